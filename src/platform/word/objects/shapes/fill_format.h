#pragma once
#include "platform/word/objects/shapes/shape_ref.h"
#include "platform/word/word_object.h"

namespace eword::shapes {

// FillFormat: the fill of a shape.
class FillFormat : public WordObject<FillFormat> {
 public:
  explicit FillFormat(ShapeRef ref) : WordObject(ref.doc->word()), ref_(std::move(ref)) {}
  std::u16string className() const override { return u"FillFormat"; }
  static const ole::MemberTable<FillFormat>& members();
  const ShapeRef& target() const { return ref_; }
  static ole::Variant make(ShapeRef ref) {
    return ole::Variant(ole::make<FillFormat>(std::move(ref))->ref());
  }

 private:
  ShapeRef ref_;
};

}  // namespace eword::shapes
