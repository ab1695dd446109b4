#pragma once
#include <memory>

#include "platform/word/open_document.h"
#include "platform/word/word_object.h"

namespace eword::shapes {

// HeadersFooters: the three headers (or footers) of a section.
class HeadersFooters : public WordObject<HeadersFooters> {
 public:
  HeadersFooters(std::shared_ptr<OpenDocument> doc, int32_t section, bool headers)
      : WordObject(doc->word()), doc_(std::move(doc)), section_(section), headers_(headers) {}
  std::u16string className() const override { return u"HeadersFooters"; }
  static const ole::MemberTable<HeadersFooters>& members();
  static ole::Variant make(std::shared_ptr<OpenDocument> doc, int32_t section, bool headers) {
    return ole::Variant(ole::make<HeadersFooters>(std::move(doc), section, headers)->ref());
  }
  const std::shared_ptr<OpenDocument>& doc() const { return doc_; }
  int32_t section() const { return section_; }
  bool headers() const { return headers_; }

 private:
  std::shared_ptr<OpenDocument> doc_;
  int32_t section_;
  bool headers_;
};

}  // namespace eword::shapes
