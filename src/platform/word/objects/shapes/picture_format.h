#pragma once
#include "platform/word/objects/shapes/shape_ref.h"
#include "platform/word/word_object.h"

namespace eword::shapes {

// PictureFormat: the picture settings of a floating or an inline picture.
class PictureFormat : public WordObject<PictureFormat> {
 public:
  explicit PictureFormat(ShapeRef ref) : WordObject(ref.doc->word()), ref_(std::move(ref)) {}
  std::u16string className() const override { return u"PictureFormat"; }
  static const ole::MemberTable<PictureFormat>& members();
  const ShapeRef& target() const { return ref_; }
  static ole::Variant make(ShapeRef ref) {
    return ole::Variant(ole::make<PictureFormat>(std::move(ref))->ref());
  }

 private:
  ShapeRef ref_;
};

}  // namespace eword::shapes
