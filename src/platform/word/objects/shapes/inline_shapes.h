#pragma once
#include <memory>

#include "platform/word/model/positions.h"
#include "platform/word/open_document.h"
#include "platform/word/word_object.h"

namespace eword::shapes {

// InlineShapes: the inline shapes of a story (the main text for Document.InlineShapes), in the
// order of their positions.
class InlineShapes : public WordObject<InlineShapes> {
 public:
  InlineShapes(std::shared_ptr<OpenDocument> doc, model::StoryId story)
      : WordObject(doc->word()), doc_(std::move(doc)), story_(story) {}
  std::u16string className() const override { return u"InlineShapes"; }
  static const ole::MemberTable<InlineShapes>& members();
  static ole::Variant make(std::shared_ptr<OpenDocument> doc, model::StoryId story) {
    return ole::Variant(ole::make<InlineShapes>(std::move(doc), story)->ref());
  }
  const std::shared_ptr<OpenDocument>& doc() const { return doc_; }
  model::StoryId story() const { return story_; }

 private:
  std::shared_ptr<OpenDocument> doc_;
  model::StoryId story_;
};

}  // namespace eword::shapes
