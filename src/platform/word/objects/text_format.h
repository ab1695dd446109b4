#pragma once
#include <memory>

#include "platform/word/objects/content_object.h"

namespace eword::content {

// Range.Font: the character formatting of a range (mixed values read wdUndefined).
class Font : public ContentObject<Font> {
 public:
  Font(std::shared_ptr<OpenDocument> doc, std::shared_ptr<model::TrackedRange> r)
      : ContentObject(std::move(doc)), r_(std::move(r)) {}
  static const ole::MemberTable<Font>& members();
  std::u16string className() const override { return u"Font"; }
  const std::shared_ptr<model::TrackedRange>& range() const { return r_; }

 private:
  std::shared_ptr<model::TrackedRange> r_;
};

// The characters of a range whose formatting a read looks at: its text, or when it holds no
// text, its first position.
std::vector<model::Pos> formattedPositions(const model::Document& doc,
                                           const model::TrackedRange& r);
// Font.Bold / Range.Bold read and write.
ole::Variant readBold(const model::Document& doc, const model::TrackedRange& r);
void writeBold(model::Document& doc, const model::TrackedRange& r, const ole::Variant& v);
// Italic likewise: True, False or wdToggle (all italic turns off, anything else on).
ole::Variant readItalic(const model::Document& doc, const model::TrackedRange& r);
void writeItalic(model::Document& doc, const model::TrackedRange& r, const ole::Variant& v);

}  // namespace eword::content
