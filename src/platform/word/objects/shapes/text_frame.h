#pragma once
#include "platform/word/objects/shapes/shape_ref.h"
#include "platform/word/word_object.h"

namespace eword::shapes {

// TextFrame: the text of a text box or of an AutoShape, a story of its own.
class TextFrame : public WordObject<TextFrame> {
 public:
  explicit TextFrame(ShapeRef ref) : WordObject(ref.doc->word()), ref_(std::move(ref)) {}
  std::u16string className() const override { return u"TextFrame"; }
  static const ole::MemberTable<TextFrame>& members();
  const ShapeRef& target() const { return ref_; }
  static ole::Variant make(ShapeRef ref) {
    return ole::Variant(ole::make<TextFrame>(std::move(ref))->ref());
  }

 private:
  ShapeRef ref_;
};

}  // namespace eword::shapes
