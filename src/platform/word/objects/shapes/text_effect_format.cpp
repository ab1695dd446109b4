#include "platform/word/objects/shapes/text_effect_format.h"

#include <cmath>

#include "platform/word/constants/word_constants.h"

namespace eword::shapes {
namespace {

using ole::Args;
using ole::MemberKind;
using ole::Variant;

model::TextEffect& effectOf(const ShapeRef& ref) {
  model::TextEffect* e = ref.textEffect();
  if (!e) raiseNotAvailable(u"the object is not WordArt");
  return *e;
}

}  // namespace

const ole::MemberTable<TextEffectFormat>& TextEffectFormat::members() {
  static const ole::MemberTable<TextEffectFormat> table{
      {"Text", 1, MemberKind::Get,
       [](TextEffectFormat& self, Args&) { return Variant(effectOf(self.target()).text); }},
      {"Text", 1, MemberKind::Put,
       [](TextEffectFormat& self, Args& a) {
         std::u16string t = a.value().toString();
         effectOf(self.target()).text = t;
         self.target().changed();
         return Variant();
       }},
      {"FontName", 2, MemberKind::Get,
       [](TextEffectFormat& self, Args&) { return Variant(effectOf(self.target()).fontName); }},
      {"FontName", 2, MemberKind::Put,
       [](TextEffectFormat& self, Args& a) {
         std::u16string t = a.value().toString();
         effectOf(self.target()).fontName = t;
         self.target().changed();
         return Variant();
       }},
      {"FontSize", 3, MemberKind::Get,
       [](TextEffectFormat& self, Args&) { return single(effectOf(self.target()).fontSize); }},
      {"FontSize", 3, MemberKind::Put,
       [](TextEffectFormat& self, Args& a) {
         float f = a.value().toSingle();
         if (!(f >= 1.0f && f <= 1638.0f)) raiseWordError(WordError::OutOfRange);
         effectOf(self.target()).fontSize = f;
         self.target().changed();
         return Variant();
       }},
      {"FontBold", 4, MemberKind::Get,
       [](TextEffectFormat& self, Args&) { return triState(effectOf(self.target()).bold); }},
      {"FontBold", 4, MemberKind::Put,
       [](TextEffectFormat& self, Args& a) {
         bool b = readTriState(a.value());
         effectOf(self.target()).bold = b;
         self.target().changed();
         return Variant();
       }},
      {"FontItalic", 5, MemberKind::Get,
       [](TextEffectFormat& self, Args&) { return triState(effectOf(self.target()).italic); }},
      {"FontItalic", 5, MemberKind::Put,
       [](TextEffectFormat& self, Args& a) {
         bool b = readTriState(a.value());
         effectOf(self.target()).italic = b;
         self.target().changed();
         return Variant();
       }},
      {"PresetTextEffect", 6, MemberKind::Get,
       [](TextEffectFormat& self, Args&) { return Variant(effectOf(self.target()).preset); }},
      {"PresetTextEffect", 6, MemberKind::Put,
       [](TextEffectFormat& self, Args& a) {
         int32_t p = a.value().toLong();
         if (p < wd::msoTextEffect1 || p > wd::msoTextEffect30)
           raiseWordError(WordError::OutOfRange);
         effectOf(self.target()).preset = p;
         self.target().changed();
         return Variant();
       }},
  };
  return table;
}

}  // namespace eword::shapes
