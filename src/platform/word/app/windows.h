#pragma once
#include "platform/word/word_object.h"

namespace eword {

// The document windows of a Word, one per open document, in Documents order.
class Windows : public WordObject<Windows> {
 public:
  using WordObject::WordObject;
  std::u16string className() const override { return u"Windows"; }
  static const ole::MemberTable<Windows>& members();
};

}  // namespace eword
