#include "platform/word/app/options.h"

#include "platform/word/app/app_object.h"
#include "platform/word/constants/word_constants.h"
#include "platform/word/word_errors.h"

namespace eword {

using ole::Args;
using ole::MemberKind;
using ole::Variant;

const ole::MemberTable<Options>& Options::members() {
  using O = Options;
  static const ole::MemberTable<O> t{
      {"MeasurementUnit", 1, MemberKind::Get,
       [](O& o, Args&) { return Variant(o.word().measurementUnit()); }},
      {"MeasurementUnit", 1, MemberKind::Put,
       [](O& o, Args& a) {
         o.word().setMeasurementUnit(a.value().toLong());
         return Variant();
       }},
      {"DefaultFilePath",
       2,
       MemberKind::Get,
       [](O& o, Args& a) { return Variant(o.word().defaultFilePath(a[0].toLong())); },
       {"Path"},
       1},
      {"DefaultFilePath",
       2,
       MemberKind::Put,
       [](O& o, Args& a) {
         o.word().setDefaultFilePath(a[0].toLong(), a.value().toString());
         return Variant();
       },
       {"Path"},
       1},
      {"Application", 3, MemberKind::Get, [](O& o, Args&) { return app::applicationOf(o.word()); }},
      // The line Word draws where a border is asked for without one (the recorder sets them
      // from the Borders and Shading dialog): a WdLineStyle 0 to 24, one of Word's nine
      // WdLineWidth (4120 otherwise, as Border.LineWidth), a colour.
      {"DefaultBorderLineStyle", 4, MemberKind::Get,
       [](O& o, Args&) { return Variant(o.word().defaultBorder.lineStyle); }},
      {"DefaultBorderLineStyle", 4, MemberKind::Put,
       [](O& o, Args& a) {
         int32_t v = a.value().toLong();
         if (v < wd::wdLineStyleNone || v > wd::wdLineStyleInset)
           raiseWordError(WordError::OutOfRange);
         o.word().defaultBorder.lineStyle = v;
         return Variant();
       }},
      {"DefaultBorderLineWidth", 5, MemberKind::Get,
       [](O& o, Args&) { return Variant(o.word().defaultBorder.lineWidth); }},
      {"DefaultBorderLineWidth", 5, MemberKind::Put,
       [](O& o, Args& a) {
         int32_t v = a.value().toLong();
         bool known = false;
         for (int32_t w : {2, 4, 6, 8, 12, 18, 24, 36, 48}) known = known || v == w;
         if (!known) raiseWordError(WordError::BadParameter);
         o.word().defaultBorder.lineWidth = v;
         return Variant();
       }},
      {"DefaultBorderColor", 6, MemberKind::Get,
       [](O& o, Args&) { return Variant(o.word().defaultBorder.color); }},
      {"DefaultBorderColor", 6, MemberKind::Put,
       [](O& o, Args& a) {
         o.word().defaultBorder.color = a.value().toLong();
         return Variant();
       }},
  };
  return t;
}

}  // namespace eword
