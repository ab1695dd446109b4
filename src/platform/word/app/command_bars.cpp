#include "platform/word/app/command_bars.h"

#include "platform/word/app/app_object.h"
#include "platform/word/app/command_bar.h"

namespace eword {

using ole::Args;
using ole::MemberKind;
using ole::Variant;

const ole::MemberTable<CommandBars>& CommandBars::members() {
  using C = CommandBars;
  static const ole::MemberTable<C> t{
      {"Item",
       0,
       MemberKind::Method,
       [](C& c, Args& a) {
         auto& bars = c.word().commandBars();
         int index = -1;
         if (a[0].isString()) {
           index = c.word().findCommandBar(a[0].rawString());
         } else {
           int32_t n = a[0].toLong();
           if (n >= 1 && static_cast<size_t>(n) <= bars.size()) index = n - 1;
         }
         // Office answers a bar it does not have with "Invalid procedure call or argument".
         if (index < 0) throw ole::Error(ole::vb::InvalidProcedureCall, u"Microsoft Office 2003");
         return app::newObject<CommandBar>(c.wordPtr(), static_cast<size_t>(index));
       },
       {"Index"},
       1},
      {"Count", 1, MemberKind::Get,
       [](C& c, Args&) { return Variant(static_cast<int32_t>(c.word().commandBars().size())); }},
      {"DisplayTooltips", 2, MemberKind::Get,
       [](C& c, Args&) { return Variant::boolean(c.word().displayTooltips); }},
      {"DisplayTooltips", 2, MemberKind::Put,
       [](C& c, Args& a) {
         c.word().displayTooltips = a.value().toBool();
         return Variant();
       }},
      {"Application", 3, MemberKind::Get, [](C& c, Args&) { return app::applicationOf(c.word()); }},
  };
  return t;
}

}  // namespace eword
