#pragma once
#include <memory>

#include "platform/automation/variant.h"
#include "platform/word/model/shapes/drawing.h"
#include "platform/word/open_document.h"

namespace eword::model {
class Document;
}

namespace eword::shapes {

// What a drawing automation object stands for: a floating shape or an inline object of an
// open document, by identity. Every read walks to the model again; a shape that has been
// deleted (or a closed document) answers 5825.
struct ShapeRef {
  std::shared_ptr<OpenDocument> doc;
  bool isInline = false;
  int32_t id = 0;  // model::ShapeId or model::ObjectId

  model::Document& document() const;
  model::Drawing& drawing() const;
  model::FloatingShape& shape() const;  // raises 5825 when gone; 4605 for an inline object
  model::InlineObject& object() const;  // raises 5825 when gone
  model::Picture* picture() const;      // nullptr when it is no picture
  // The fill and the outline, of a floating shape or of an inline shape.
  model::ShapeFill& fill() const;
  model::ShapeLine& line() const;
  model::TextEffect* textEffect() const;  // nullptr when it carries no text effect
  bool exists() const;
  // A change through automation: the document is no longer saved.
  void changed() const { doc->touch(); }
};

// Member values as Word gives them.
inline ole::Variant single(float v) {
  return ole::Variant(v);
}
inline ole::Variant triState(bool b) {
  return ole::Variant(static_cast<int32_t>(b ? -1 : 0));
}
// A MsoTriState argument: msoTrue (-1) and msoCTrue (1) are true, msoFalse (0) false; any other
// value raises 5843.
bool readTriState(const ole::Variant& v);
// A size or weight argument: a number of points, not negative (5843 otherwise).
float readPoints(const ole::Variant& v);
// A transparency: from 0 to 1 (5843 otherwise).
float readFraction(const ole::Variant& v);

}  // namespace eword::shapes
