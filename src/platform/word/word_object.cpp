#include "platform/word/word_object.h"

#include "platform/automation/error.h"

namespace eword {

void raiseWordError(int32_t number) { raiseWordError(number, ole::standardDescription(number)); }

void raiseWordError(int32_t number, std::u16string description) {
  throw ole::Error(number, u"Microsoft Word", std::move(description));
}

}  // namespace eword
