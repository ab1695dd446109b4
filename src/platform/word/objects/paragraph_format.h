#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/word/objects/content_object.h"

namespace eword::content {

// Range.ParagraphFormat: the formatting of the paragraphs a range touches.
class ParagraphFormat : public ContentObject<ParagraphFormat> {
 public:
  ParagraphFormat(std::shared_ptr<OpenDocument> doc, std::shared_ptr<model::TrackedRange> r)
      : ContentObject(std::move(doc)), r_(std::move(r)) {}
  static const ole::MemberTable<ParagraphFormat>& members();
  std::u16string className() const override { return u"ParagraphFormat"; }

 private:
  std::shared_ptr<model::TrackedRange> r_;
};

// Reads and writes shared by ParagraphFormat, Paragraphs and Paragraph.
ole::Variant readAlignment(const model::Document& doc, const model::TrackedRange& r);
void writeAlignment(model::Document& doc, const model::TrackedRange& r, int32_t v);
ole::Variant readHyphenation(const model::Document& doc, const model::TrackedRange& r);
void writeHyphenation(model::Document& doc, const model::TrackedRange& r, const ole::Variant& v);
// The paragraph style of the paragraphs a range touches (empty when they differ), and a style
// given to them.
std::optional<std::u16string> readParagraphStyle(const model::Document& doc,
                                                 const model::TrackedRange& r);
void writeParagraphStyle(model::Document& doc, const model::TrackedRange& r,
                         const std::u16string& localName);

}  // namespace eword::content
