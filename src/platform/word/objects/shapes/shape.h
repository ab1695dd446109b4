#pragma once
#include "platform/word/objects/shapes/shape_ref.h"
#include "platform/word/word_object.h"

namespace eword::shapes {

// Shape: one floating shape of the drawing layer (an AutoShape, a text box, a picture, a WordArt).
class Shape : public WordObject<Shape> {
 public:
  explicit Shape(ShapeRef ref) : WordObject(ref.doc->word()), ref_(std::move(ref)) {}
  std::u16string className() const override { return u"Shape"; }
  static const ole::MemberTable<Shape>& members();
  const ShapeRef& target() const { return ref_; }
  static ole::Variant make(ShapeRef ref) {
    return ole::Variant(ole::make<Shape>(std::move(ref))->ref());
  }

 private:
  ShapeRef ref_;
};

// Shape.Select: the shape becomes the selection (the insertion point at its anchor, the shape
// what Selection.ShapeRange answers).
void selectShape(const ShapeRef& ref);

}  // namespace eword::shapes
