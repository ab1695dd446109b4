/*
 * Ties a document's model to its Word instance, guards against use after closing, and keeps
 * password hash and package key in the model's settings, set and cleared together.
 */
#include "platform/word/open_document.h"

#include "platform/word/format/office_crypto.h"
#include "platform/word/model/document.h"
#include "platform/word/word_object.h"

namespace eword {

// The public references bind to settings inside *content, which must not be null. They are
// declared before model_, so they are initialised while content still owns the document; moving
// the pointer leaves the document in place and the references valid.
OpenDocument::OpenDocument(std::weak_ptr<WordInstance> word,
                           std::unique_ptr<model::Document> content)
    : mailMergeMainDocumentType(content->settings().mailMergeMainDocumentType),
      attachedTemplate(content->settings().attachedTemplate),
      showSpellingErrors(content->settings().showSpellingErrors),
      showGrammaticalErrors(content->settings().showGrammaticalErrors),
      word_(std::move(word)),
      model_(std::move(content)) {}

OpenDocument::~OpenDocument() = default;

void OpenDocument::requireOpen() const {
  if (!open_) raiseWordError(WordError::ObjectDeleted);
}

}  // namespace eword

namespace eword {

bool OpenDocument::hasPassword() const {
  return model_->settings().password.has_value();
}

void OpenDocument::setPassword(std::u16string_view password) {
  auto& s = model_->settings();
  if (password.empty()) {
    s.password.reset();
    s.packageKey.reset();
  } else {
    s.password = model::PasswordHash::of(password);
    s.packageKey =
        std::make_shared<const format::PackageKey>(format::PackageKey::forPassword(password));
  }
}

bool OpenDocument::opensWith(std::u16string_view password) const {
  const auto& kept = model_->settings().password;
  // Without a stored hash, every password is accepted.
  return !kept || kept->matches(password);
}

}  // namespace eword
