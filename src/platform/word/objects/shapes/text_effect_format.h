#pragma once
#include "platform/word/objects/shapes/shape_ref.h"
#include "platform/word/word_object.h"

namespace eword::shapes {

// TextEffectFormat: the text of a WordArt, floating or converted to an inline shape.
class TextEffectFormat : public WordObject<TextEffectFormat> {
 public:
  explicit TextEffectFormat(ShapeRef ref) : WordObject(ref.doc->word()), ref_(std::move(ref)) {}
  std::u16string className() const override { return u"TextEffectFormat"; }
  static const ole::MemberTable<TextEffectFormat>& members();
  const ShapeRef& target() const { return ref_; }
  static ole::Variant make(ShapeRef ref) {
    return ole::Variant(ole::make<TextEffectFormat>(std::move(ref))->ref());
  }

 private:
  ShapeRef ref_;
};

}  // namespace eword::shapes
