#pragma once
#include "platform/word/word_object.h"

namespace eword {

// The selection of the active window.
class Selection : public WordObject<Selection> {
 public:
  using WordObject::WordObject;
  std::u16string className() const override { return u"Selection"; }
  static const ole::MemberTable<Selection>& members();
};

}  // namespace eword
