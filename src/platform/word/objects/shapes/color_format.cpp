#include "platform/word/objects/shapes/color_format.h"

#include <iterator>

namespace eword::shapes {

namespace {

// The colours SchemeColor names: the palette of Office's colour pickers, its colour n at
// scheme index n + 7 (8 black, 9 white, 10 red, ...), as red + 256 * green + 65536 * blue.
constexpr int32_t bgr(int32_t rrggbb) {
  return ((rrggbb >> 16) & 0xFF) | (rrggbb & 0xFF00) | ((rrggbb & 0xFF) << 16);
}
constexpr int32_t kFirstSchemeColor = 8;
constexpr int32_t kPalette[] = {
    bgr(0x000000), bgr(0xFFFFFF), bgr(0xFF0000), bgr(0x00FF00), bgr(0x0000FF), bgr(0xFFFF00),
    bgr(0xFF00FF), bgr(0x00FFFF), bgr(0x800000), bgr(0x008000), bgr(0x000080), bgr(0x808000),
    bgr(0x800080), bgr(0x008080), bgr(0xC0C0C0), bgr(0x808080), bgr(0x9999FF), bgr(0x993366),
    bgr(0xFFFFCC), bgr(0xCCFFFF), bgr(0x660066), bgr(0xFF8080), bgr(0x0066CC), bgr(0xCCCCFF),
    bgr(0x000080), bgr(0xFF00FF), bgr(0xFFFF00), bgr(0x00FFFF), bgr(0x800080), bgr(0x800000),
    bgr(0x008080), bgr(0x0000FF), bgr(0x00CCFF), bgr(0xCCFFFF), bgr(0xCCFFCC), bgr(0xFFFF99),
    bgr(0x99CCFF), bgr(0xFF99CC), bgr(0xCC99FF), bgr(0xFFCC99), bgr(0x3366FF), bgr(0x33CCCC),
    bgr(0x99CC00), bgr(0xFFCC00), bgr(0xFF9900), bgr(0xFF6600), bgr(0x666699), bgr(0x969696),
    bgr(0x003366), bgr(0x339966), bgr(0x003300), bgr(0x333300), bgr(0x993300), bgr(0x993366),
    bgr(0x333399), bgr(0x333333)};
constexpr int32_t kSchemeColors = static_cast<int32_t>(std::size(kPalette));

}  // namespace

model::ShapeColor& ColorFormat::color() const {
  switch (of_) {
    case Of::FillFore:
      return ref_.fill().foreColor;
    case Of::LineFore:
      return ref_.line().foreColor;
    case Of::LineBack:
      break;
  }
  return ref_.line().backColor;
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
      {"SchemeColor", 2, MemberKind::Get,
       [](ColorFormat& self, Args&) {
         int32_t rgb = self.color().rgb;
         for (int32_t i = 0; i < kSchemeColors; ++i)
           if (kPalette[i] == rgb) return Variant(kFirstSchemeColor + i);
         return Variant(int32_t{0});  // a colour of no scheme index
       }},
      {"SchemeColor", 2, MemberKind::Put,
       [](ColorFormat& self, Args& a) {
         int32_t i = a.value().toLong() - kFirstSchemeColor;
         if (i < 0 || i >= kSchemeColors) raiseWordError(WordError::OutOfRange);
         self.color().rgb = kPalette[i];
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
