#pragma once
#include <memory>

#include "platform/word/open_document.h"
#include "platform/word/word_object.h"

namespace eword::shapes {

// HeaderFooter: one header or footer of a section (index 1 primary, 2 first page, 3 even pages).
class HeaderFooter : public WordObject<HeaderFooter> {
 public:
  HeaderFooter(std::shared_ptr<OpenDocument> doc, int32_t section, bool isHeader, int32_t index)
      : WordObject(doc->word()),
        doc_(std::move(doc)),
        section_(section),
        isHeader_(isHeader),
        index_(index) {}
  std::u16string className() const override { return u"HeaderFooter"; }
  static const ole::MemberTable<HeaderFooter>& members();
  static ole::Variant make(std::shared_ptr<OpenDocument> doc, int32_t section, bool isHeader,
                           int32_t index) {
    return ole::Variant(ole::make<HeaderFooter>(std::move(doc), section, isHeader, index)->ref());
  }
  const std::shared_ptr<OpenDocument>& doc() const { return doc_; }
  int32_t section() const { return section_; }
  bool isHeader() const { return isHeader_; }
  int32_t index() const { return index_; }

 private:
  std::shared_ptr<OpenDocument> doc_;
  int32_t section_;
  bool isHeader_;
  int32_t index_;
};

}  // namespace eword::shapes
