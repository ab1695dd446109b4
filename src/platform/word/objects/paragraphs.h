#pragma once
#include <memory>

#include "platform/word/objects/content_object.h"

namespace eword::content {

// The paragraphs of a range (of the main text for Document.Paragraphs): cell paragraphs and
// the end-of-row marks count, as in Word.
class Paragraphs : public ContentObject<Paragraphs> {
 public:
  Paragraphs(std::shared_ptr<OpenDocument> doc, std::shared_ptr<model::TrackedRange> r)
      : ContentObject(std::move(doc)), r_(std::move(r)) {}
  static const ole::MemberTable<Paragraphs>& members();
  std::u16string className() const override { return u"Paragraphs"; }
  // First and last paragraph index of the range.
  std::pair<size_t, size_t> span() const;
  const std::shared_ptr<model::TrackedRange>& range() const { return r_; }

 private:
  std::shared_ptr<model::TrackedRange> r_;
};

// One paragraph: the stretch it had when it was reached, following the edits.
class Paragraph : public ContentObject<Paragraph> {
 public:
  Paragraph(std::shared_ptr<OpenDocument> doc, std::shared_ptr<model::TrackedRange> r)
      : ContentObject(std::move(doc)), r_(std::move(r)) {}
  static const ole::MemberTable<Paragraph>& members();
  std::u16string className() const override { return u"Paragraph"; }

 private:
  std::shared_ptr<model::TrackedRange> r_;
};

// Range.Characters: one item per position.
class Characters : public ContentObject<Characters> {
 public:
  Characters(std::shared_ptr<OpenDocument> doc, std::shared_ptr<model::TrackedRange> r)
      : ContentObject(std::move(doc)), r_(std::move(r)) {}
  static const ole::MemberTable<Characters>& members();
  std::u16string className() const override { return u"Characters"; }

 private:
  std::shared_ptr<model::TrackedRange> r_;
};

}  // namespace eword::content
