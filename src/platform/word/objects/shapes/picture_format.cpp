#include "platform/word/objects/shapes/picture_format.h"

#include <cmath>

#include "platform/word/constants/word_constants.h"

namespace eword::shapes {
namespace {

using ole::Args;
using ole::MemberKind;
using ole::Variant;

model::Picture& pictureOf(const ShapeRef& ref) {
  model::Picture* p = ref.picture();
  if (!p) raiseNotAvailable(u"the drawing object is not a picture");
  return *p;
}

template <float model::Picture::*Field>
Variant get(PictureFormat& self, Args&) {
  return single(pictureOf(self.target()).*Field);
}

// Contrast and brightness go from 0 to 1.
template <float model::Picture::*Field>
Variant putLevel(PictureFormat& self, Args& a) {
  float f = a.value().toSingle();
  if (!(f >= 0.0f && f <= 1.0f)) raiseWordError(WordError::OutOfRange);
  pictureOf(self.target()).*Field = f;
  self.target().changed();
  return Variant();
}

template <float model::Picture::*Field>
Variant increment(PictureFormat& self, Args& a) {
  float f = pictureOf(self.target()).*Field + a[0].toSingle();
  pictureOf(self.target()).*Field = std::fmin(1.0f, std::fmax(0.0f, f));
  self.target().changed();
  return Variant();
}

template <float model::Picture::*Field>
Variant putCrop(PictureFormat& self, Args& a) {
  float f = a.value().toSingle();
  if (!std::isfinite(f)) raiseWordError(WordError::OutOfRange);
  pictureOf(self.target()).*Field = f;
  self.target().changed();
  return Variant();
}

}  // namespace

const ole::MemberTable<PictureFormat>& PictureFormat::members() {
  using P = model::Picture;
  static const ole::MemberTable<PictureFormat> table{
      {"Contrast", 1, MemberKind::Get, &get<&P::contrast>},
      {"Contrast", 1, MemberKind::Put, &putLevel<&P::contrast>},
      {"Brightness", 2, MemberKind::Get, &get<&P::brightness>},
      {"Brightness", 2, MemberKind::Put, &putLevel<&P::brightness>},
      {"CropLeft", 3, MemberKind::Get, &get<&P::cropLeft>},
      {"CropLeft", 3, MemberKind::Put, &putCrop<&P::cropLeft>},
      {"CropRight", 4, MemberKind::Get, &get<&P::cropRight>},
      {"CropRight", 4, MemberKind::Put, &putCrop<&P::cropRight>},
      {"CropTop", 5, MemberKind::Get, &get<&P::cropTop>},
      {"CropTop", 5, MemberKind::Put, &putCrop<&P::cropTop>},
      {"CropBottom", 6, MemberKind::Get, &get<&P::cropBottom>},
      {"CropBottom", 6, MemberKind::Put, &putCrop<&P::cropBottom>},
      {"ColorType", 9, MemberKind::Get,
       [](PictureFormat& self, Args&) { return Variant(pictureOf(self.target()).colorType); }},
      {"ColorType", 9, MemberKind::Put,
       [](PictureFormat& self, Args& a) {
         int32_t v = a.value().toLong();
         if (v < wd::msoPictureAutomatic || v > wd::msoPictureWatermark)
           raiseWordError(WordError::OutOfRange);
         pictureOf(self.target()).colorType = v;
         self.target().changed();
         return Variant();
       }},
      {"IncrementContrast", 7, MemberKind::Method, &increment<&P::contrast>, {"Increment"}, 1},
      {"IncrementBrightness", 8, MemberKind::Method, &increment<&P::brightness>, {"Increment"}, 1},
  };
  return table;
}

}  // namespace eword::shapes
