#pragma once
#include "platform/word/objects/shapes/shape_ref.h"
#include "platform/word/word_object.h"

namespace eword::shapes {

// InlineShape: a shape in the text layer, taking one character position.
class InlineShape : public WordObject<InlineShape> {
 public:
  explicit InlineShape(ShapeRef ref) : WordObject(ref.doc->word()), ref_(std::move(ref)) {}
  std::u16string className() const override { return u"InlineShape"; }
  static const ole::MemberTable<InlineShape>& members();
  const ShapeRef& target() const { return ref_; }
  static ole::Variant make(ShapeRef ref) {
    return ole::Variant(ole::make<InlineShape>(std::move(ref))->ref());
  }

 private:
  ShapeRef ref_;
};

}  // namespace eword::shapes
