#pragma once
#include "platform/word/word_object.h"

namespace eword {

// Word's add-ins: the global templates it loaded.
class AddIns : public WordObject<AddIns> {
 public:
  using WordObject::WordObject;
  std::u16string className() const override { return u"AddIns"; }
  static const ole::MemberTable<AddIns>& members();
};

}  // namespace eword
