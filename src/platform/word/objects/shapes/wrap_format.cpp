#include "platform/word/objects/shapes/wrap_format.h"

#include "platform/word/constants/word_constants.h"

namespace eword::shapes {

namespace {
// The distances to the text, in points as given (not negative).
template <float model::FloatingShape::*Field>
ole::Variant getDistance(WrapFormat& self, ole::Args&) {
  return single(self.target().shape().*Field);
}
template <float model::FloatingShape::*Field>
ole::Variant putDistance(WrapFormat& self, ole::Args& a) {
  float f = readPoints(a.value());
  self.target().shape().*Field = f;
  self.target().changed();
  return ole::Variant();
}
}  // namespace

const ole::MemberTable<WrapFormat>& WrapFormat::members() {
  using ole::Args;
  using ole::MemberKind;
  using ole::Variant;
  static const ole::MemberTable<WrapFormat> table{
      {"Type", 1, MemberKind::Get,
       [](WrapFormat& self, Args&) { return Variant(self.target().shape().wrapType); }},
      {"Type", 1, MemberKind::Put,
       [](WrapFormat& self, Args& a) {
         int32_t t = a.value().toLong();
         // Word 2003's wrapping types: square, tight, through, none (in front), top and
         // bottom, behind, inline.
         if (t < wd::wdWrapSquare || t > wd::wdWrapInline || t == 6)
           raiseWordError(WordError::OutOfRange);
         self.target().shape().wrapType = t;
         self.target().changed();
         return Variant();
       }},
      {"Side", 2, MemberKind::Get,
       [](WrapFormat& self, Args&) { return Variant(self.target().shape().wrapSide); }},
      {"Side", 2, MemberKind::Put,
       [](WrapFormat& self, Args& a) {
         int32_t v = a.value().toLong();
         if (v < wd::wdWrapBoth || v > wd::wdWrapLargest) raiseWordError(WordError::OutOfRange);
         self.target().shape().wrapSide = v;
         self.target().changed();
         return Variant();
       }},
      {"DistanceTop", 3, MemberKind::Get, &getDistance<&model::FloatingShape::wrapDistanceTop>},
      {"DistanceTop", 3, MemberKind::Put, &putDistance<&model::FloatingShape::wrapDistanceTop>},
      {"DistanceBottom", 4, MemberKind::Get,
       &getDistance<&model::FloatingShape::wrapDistanceBottom>},
      {"DistanceBottom", 4, MemberKind::Put,
       &putDistance<&model::FloatingShape::wrapDistanceBottom>},
      {"DistanceLeft", 5, MemberKind::Get, &getDistance<&model::FloatingShape::wrapDistanceLeft>},
      {"DistanceLeft", 5, MemberKind::Put, &putDistance<&model::FloatingShape::wrapDistanceLeft>},
      {"DistanceRight", 6, MemberKind::Get, &getDistance<&model::FloatingShape::wrapDistanceRight>},
      {"DistanceRight", 6, MemberKind::Put, &putDistance<&model::FloatingShape::wrapDistanceRight>},
      {"AllowOverlap", 7, MemberKind::Get,
       [](WrapFormat& self, Args&) { return triState(self.target().shape().allowOverlap); }},
      {"AllowOverlap", 7, MemberKind::Put,
       [](WrapFormat& self, Args& a) {
         bool b = readTriState(a.value());
         self.target().shape().allowOverlap = b;
         self.target().changed();
         return Variant();
       }},
  };
  return table;
}

}  // namespace eword::shapes
