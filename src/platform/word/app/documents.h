#pragma once
#include "platform/word/word_object.h"

namespace eword {

// The open documents of a Word: Documents(1) is the newest.
class Documents : public WordObject<Documents> {
 public:
  using WordObject::WordObject;
  std::u16string className() const override { return u"Documents"; }
  static const ole::MemberTable<Documents>& members();
};

}  // namespace eword
