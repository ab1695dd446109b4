#include "platform/word/app/app_object.h"

namespace eword::app {

std::shared_ptr<OpenDocument> activeDocumentOrRaise(WordInstance& word) {
  auto d = word.activeDocument();
  if (!d) raiseWordError(WordError::NoDocumentOpen);
  return d;
}

int32_t saveOption(const ole::Variant& v) {
  return v.isMissing() ? -2 : v.toLong();
}

size_t collectionIndex(const ole::Variant& index, size_t count) {
  int32_t i = index.toLong();
  if (i < 1 || static_cast<size_t>(i) > count) raiseWordError(WordError::MemberNotFound);
  return static_cast<size_t>(i - 1);
}

ole::Variant applicationOf(WordInstance& word) {
  return ole::Variant(word.application());
}

}  // namespace eword::app
