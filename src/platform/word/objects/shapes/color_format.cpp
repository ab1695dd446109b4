#include "platform/word/objects/shapes/color_format.h"

namespace eword::shapes {

model::ShapeColor& ColorFormat::color() const {
  auto& s = ref_.shape();
  return of_ == Of::FillFore ? s.fill.foreColor : s.line.foreColor;
}

const ole::MemberTable<ColorFormat>& ColorFormat::members() {
  using ole::Args;
  using ole::MemberKind;
  using ole::Variant;
  static const ole::MemberTable<ColorFormat> table{
      {"RGB", 0, MemberKind::Get,
       [](ColorFormat& self, Args&) { return Variant(self.color().rgb); }},
      {"RGB", 0, MemberKind::Put,
       [](ColorFormat& self, Args& a) {
         int32_t rgb = a.value().toLong();
         if (rgb < 0 || rgb > 0xFFFFFF) raiseWordError(WordError::OutOfRange);
         self.color().rgb = rgb;
         self.target().changed();
         return Variant();
       }},
      {"Type", 1, MemberKind::Get,
       [](ColorFormat& self, Args&) {
         (void)self.color();
         return Variant(int32_t{1});  // msoColorTypeRGB
       }},
  };
  return table;
}

}  // namespace eword::shapes
