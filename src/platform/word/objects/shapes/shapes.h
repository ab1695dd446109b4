#pragma once
#include <memory>
#include <vector>

#include "platform/word/model/shapes/floating_shape.h"
#include "platform/word/open_document.h"
#include "platform/word/word_object.h"

namespace eword::shapes {

// Shapes: the floating shapes of the main text (Document.Shapes), or those of every header and
// footer of the document (HeaderFooter.Shapes, whichever header it was asked of), in z-order.
// New shapes of a header's collection are anchored in that header's story.
class Shapes : public WordObject<Shapes> {
 public:
  enum class Scope { MainText, HeadersFooters };
  Shapes(std::shared_ptr<OpenDocument> doc, Scope scope, model::StoryId addTo)
      : WordObject(doc->word()), doc_(std::move(doc)), scope_(scope), addTo_(addTo) {}
  std::u16string className() const override { return u"Shapes"; }
  static const ole::MemberTable<Shapes>& members();
  static ole::Variant make(std::shared_ptr<OpenDocument> doc, Scope scope, model::StoryId addTo) {
    return ole::Variant(ole::make<Shapes>(std::move(doc), scope, addTo)->ref());
  }

  const std::shared_ptr<OpenDocument>& doc() const { return doc_; }
  // The shapes of the collection, in order (valid until the shapes change).
  const std::vector<model::ShapeId>& items() const;
  model::StoryId addTo() const { return addTo_; }

 private:
  std::shared_ptr<OpenDocument> doc_;
  Scope scope_;
  model::StoryId addTo_;
};

}  // namespace eword::shapes
