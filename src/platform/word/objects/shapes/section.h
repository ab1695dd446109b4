#pragma once
#include <memory>

#include "platform/word/open_document.h"
#include "platform/word/word_object.h"

namespace eword::shapes {

// Section: one section, by its place (from 0).
class Section : public WordObject<Section> {
 public:
  Section(std::shared_ptr<OpenDocument> doc, int32_t index)
      : WordObject(doc->word()), doc_(std::move(doc)), index_(index) {}
  std::u16string className() const override { return u"Section"; }
  static const ole::MemberTable<Section>& members();
  static ole::Variant make(std::shared_ptr<OpenDocument> doc, int32_t index) {
    return ole::Variant(ole::make<Section>(std::move(doc), index)->ref());
  }
  const std::shared_ptr<OpenDocument>& doc() const { return doc_; }
  int32_t index() const { return index_; }

 private:
  std::shared_ptr<OpenDocument> doc_;
  int32_t index_;
};

}  // namespace eword::shapes
