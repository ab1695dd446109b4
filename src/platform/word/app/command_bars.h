#pragma once
#include "platform/word/word_object.h"

namespace eword {

// The command bars (toolbars) of Word.
class CommandBars : public WordObject<CommandBars> {
 public:
  using WordObject::WordObject;
  std::u16string className() const override { return u"CommandBars"; }
  static const ole::MemberTable<CommandBars>& members();
};

}  // namespace eword
