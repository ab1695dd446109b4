#pragma once
#include <memory>
#include <utility>

#include "platform/automation/dispatch.h"
#include "platform/word/open_document.h"
#include "platform/word/app/word_instance.h"
#include "platform/word/word_object.h"

// What the application objects share: making objects, the active document, option values.
namespace eword::app {

template <class T, class... A>
ole::Variant newObject(A&&... a) {
  return ole::Variant(ole::ComPtr<ole::IDispatch>(ole::make<T>(std::forward<A>(a)...)));
}

// The active document; Word's 4248 when no document is open.
std::shared_ptr<OpenDocument> activeDocumentOrRaise(WordInstance& word);

// A SaveChanges argument: omitted means wdPromptToSaveChanges (-2).
int32_t saveOption(const ole::Variant& v);

// An index argument (1-based number) of a collection of `count` items: 5941 when out of range.
size_t collectionIndex(const ole::Variant& index, size_t count);

// The Application object of the object's Word (the Application and Parent rows).
ole::Variant applicationOf(WordInstance& word);

// Base of the objects that belong to one document (its window, view, mail merge, ...): they
// answer Word's 5825 once the document is closed.
template <class Self>
class DocumentObject : public WordObject<Self> {
 public:
  DocumentObject(std::shared_ptr<WordInstance> word, std::shared_ptr<OpenDocument> doc)
      : WordObject<Self>(std::move(word)), doc_(std::move(doc)) {}
  // The document, once checked open.
  OpenDocument& doc() const {
    doc_->requireOpen();
    return *doc_;
  }
  const std::shared_ptr<OpenDocument>& docPtr() const {
    doc_->requireOpen();
    return doc_;
  }

 private:
  std::shared_ptr<OpenDocument> doc_;
};

}  // namespace eword::app
