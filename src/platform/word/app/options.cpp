#include "platform/word/app/options.h"

#include "platform/word/app/app_object.h"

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
  };
  return t;
}

}  // namespace eword
