#include "platform/word/app/open_document.h"

#include "platform/word/model/document.h"
#include "platform/word/word_object.h"

namespace eword {

OpenDocument::OpenDocument(std::weak_ptr<WordInstance> word,
                           std::unique_ptr<model::Document> content)
    : word_(std::move(word)), model_(std::move(content)) {}

OpenDocument::~OpenDocument() = default;

void OpenDocument::requireOpen() const {
  if (!open_) raiseWordError(5825);
}

}  // namespace eword
