#pragma once
#include "platform/word/objects/shapes/shape_ref.h"
#include "platform/word/word_object.h"

namespace eword::shapes {

// ColorFormat: one colour of a shape (the fill's or the outline's foreground colour, the
// outline's background colour).
class ColorFormat : public WordObject<ColorFormat> {
 public:
  enum class Of { FillFore, LineFore, LineBack };
  ColorFormat(ShapeRef ref, Of of) : WordObject(ref.doc->word()), ref_(std::move(ref)), of_(of) {}
  std::u16string className() const override { return u"ColorFormat"; }
  static const ole::MemberTable<ColorFormat>& members();
  static ole::Variant make(ShapeRef ref, Of of) {
    return ole::Variant(ole::make<ColorFormat>(std::move(ref), of)->ref());
  }
  model::ShapeColor& color() const;
  const ShapeRef& target() const { return ref_; }

 private:
  ShapeRef ref_;
  Of of_;
};

}  // namespace eword::shapes
