#include "platform/word/word_errors.h"

#include "platform/automation/error.h"

namespace eword {

std::u16string wordErrorText(WordError e) {
  switch (e) {
    case WordError::DocumentNameInUse:
      return u"Word cannot give a document the same name as an open document.";
    case WordError::WrongPassword:
      return u"The password is incorrect. Word cannot open the document.";
    case WordError::BadBookmarkName:
      return u"Bad bookmark name.";
    case WordError::NoItemWithName:
      return u"Item with specified name does not exist.";
    default:
      // The texts that Visual Basic's table of errors holds too.
      return ole::standardDescription(number(e));
  }
}

void raiseWordError(WordError e) {
  raiseWordError(e, wordErrorText(e));
}

void raiseWordError(WordError e, std::u16string description) {
  throw ole::Error(number(e), u"Microsoft Word", std::move(description));
}

void raiseNotAvailable(std::u16string_view reason) {
  raiseWordError(WordError::NotAvailable, u"This method or property is not available because " +
                                              std::u16string(reason) + u".");
}

void raiseWordError(int32_t number) {
  throw ole::Error(number, u"Microsoft Word", ole::standardDescription(number));
}

}  // namespace eword
