#include "platform/word/objects/shapes/fill_format.h"

#include "platform/word/objects/shapes/color_format.h"

namespace eword::shapes {

const ole::MemberTable<FillFormat>& FillFormat::members() {
  using ole::Args;
  using ole::MemberKind;
  using ole::Variant;
  static const ole::MemberTable<FillFormat> table{
      {"Visible", 1, MemberKind::Get,
       [](FillFormat& self, Args&) { return triState(self.target().fill().visible); }},
      {"Visible", 1, MemberKind::Put,
       [](FillFormat& self, Args& a) {
         bool b = readTriState(a.value());
         self.target().fill().visible = b;
         self.target().changed();
         return Variant();
       }},
      {"ForeColor", 2, MemberKind::Get,
       [](FillFormat& self, Args&) {
         (void)self.target().fill();
         return ColorFormat::make(self.target(), ColorFormat::Of::FillFore);
       }},
      {"Transparency", 4, MemberKind::Get,
       [](FillFormat& self, Args&) { return single(self.target().fill().transparency); }},
      {"Transparency", 4, MemberKind::Put,
       [](FillFormat& self, Args& a) {
         float v = readFraction(a.value());
         self.target().fill().transparency = v;
         self.target().changed();
         return Variant();
       }},
      {"Solid", 3, MemberKind::Method,
       [](FillFormat& self, Args&) {
         // A uniform colour is the only kind of fill kept: Solid leaves it as it is, shown or
         // not (the recorder writes it after Visible = msoFalse for "No Fill").
         (void)self.target().fill();
         self.target().changed();
         return Variant();
       }},
  };
  return table;
}

}  // namespace eword::shapes
