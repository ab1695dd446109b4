#include "platform/word/objects/shapes/line_format.h"

#include "platform/word/constants/word_constants.h"
#include "platform/word/objects/shapes/color_format.h"

namespace eword::shapes {

const ole::MemberTable<LineFormat>& LineFormat::members() {
  using ole::Args;
  using ole::MemberKind;
  using ole::Variant;
  static const ole::MemberTable<LineFormat> table{
      {"Visible", 1, MemberKind::Get,
       [](LineFormat& self, Args&) { return triState(self.target().line().visible); }},
      {"Visible", 1, MemberKind::Put,
       [](LineFormat& self, Args& a) {
         bool b = readTriState(a.value());
         self.target().line().visible = b;
         self.target().changed();
         return Variant();
       }},
      {"Weight", 2, MemberKind::Get,
       [](LineFormat& self, Args&) { return single(self.target().line().weight); }},
      {"Weight", 2, MemberKind::Put,
       [](LineFormat& self, Args& a) {
         float w = readPoints(a.value());
         self.target().line().weight = w;
         self.target().changed();
         return Variant();
       }},
      {"ForeColor", 3, MemberKind::Get,
       [](LineFormat& self, Args&) {
         (void)self.target().fill();
         return ColorFormat::make(self.target(), ColorFormat::Of::LineFore);
       }},
      {"BackColor", 4, MemberKind::Get,
       [](LineFormat& self, Args&) {
         (void)self.target().fill();
         return ColorFormat::make(self.target(), ColorFormat::Of::LineBack);
       }},
      {"DashStyle", 5, MemberKind::Get,
       [](LineFormat& self, Args&) { return Variant(self.target().line().dashStyle); }},
      {"DashStyle", 5, MemberKind::Put,
       [](LineFormat& self, Args& a) {
         int32_t v = a.value().toLong();
         if (v < wd::msoLineSolid || v > wd::msoLineLongDashDotDot)
           raiseWordError(WordError::OutOfRange);
         self.target().line().dashStyle = v;
         self.target().changed();
         return Variant();
       }},
      {"Style", 6, MemberKind::Get,
       [](LineFormat& self, Args&) { return Variant(self.target().line().style); }},
      {"Style", 6, MemberKind::Put,
       [](LineFormat& self, Args& a) {
         int32_t v = a.value().toLong();
         if (v < wd::msoLineSingle || v > wd::msoLineThickBetweenThin)
           raiseWordError(WordError::OutOfRange);
         self.target().line().style = v;
         self.target().changed();
         return Variant();
       }},
      {"Transparency", 7, MemberKind::Get,
       [](LineFormat& self, Args&) { return single(self.target().line().transparency); }},
      {"Transparency", 7, MemberKind::Put,
       [](LineFormat& self, Args& a) {
         float v = readFraction(a.value());
         self.target().line().transparency = v;
         self.target().changed();
         return Variant();
       }},
  };
  return table;
}

}  // namespace eword::shapes
