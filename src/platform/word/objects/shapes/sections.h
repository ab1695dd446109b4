#pragma once
#include <memory>

#include "platform/word/open_document.h"
#include "platform/word/word_object.h"

namespace eword::shapes {

// Sections: the sections of a document, from 1.
class Sections : public WordObject<Sections> {
 public:
  explicit Sections(std::shared_ptr<OpenDocument> doc)
      : WordObject(doc->word()), doc_(std::move(doc)) {}
  std::u16string className() const override { return u"Sections"; }
  static const ole::MemberTable<Sections>& members();
  static ole::Variant make(std::shared_ptr<OpenDocument> doc) {
    return ole::Variant(ole::make<Sections>(std::move(doc))->ref());
  }
  const std::shared_ptr<OpenDocument>& doc() const { return doc_; }

 private:
  std::shared_ptr<OpenDocument> doc_;
};

}  // namespace eword::shapes
