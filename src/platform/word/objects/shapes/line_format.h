#pragma once
#include "platform/word/objects/shapes/shape_ref.h"
#include "platform/word/word_object.h"

namespace eword::shapes {

// LineFormat: the outline of a shape.
class LineFormat : public WordObject<LineFormat> {
 public:
  explicit LineFormat(ShapeRef ref) : WordObject(ref.doc->word()), ref_(std::move(ref)) {}
  std::u16string className() const override { return u"LineFormat"; }
  static const ole::MemberTable<LineFormat>& members();
  const ShapeRef& target() const { return ref_; }
  static ole::Variant make(ShapeRef ref) {
    return ole::Variant(ole::make<LineFormat>(std::move(ref))->ref());
  }

 private:
  ShapeRef ref_;
};

}  // namespace eword::shapes
