#include "platform/word/app/command_bar.h"

#include "platform/unicode/unicode.h"
#include "platform/word/app/app_object.h"

namespace eword {

using ole::Args;
using ole::MemberKind;
using ole::Variant;

namespace {

// Office's failure of a command-bar property: "Method 'Visible' of object 'CommandBar' failed".
[[noreturn]] void failed(const char* member) {
  std::u16string d = u"Method '" + text::utf16(member) + u"' of object 'CommandBar' failed";
  throw ole::Error(ole::E_FAIL, u"Microsoft Office 2003", d);
}

}  // namespace

const ole::MemberTable<CommandBar>& CommandBar::members() {
  using C = CommandBar;
  static const ole::MemberTable<C> t{
      {"Name", 0, MemberKind::Get, [](C& c, Args&) { return Variant(c.bar().name); }},
      {"NameLocal", 1, MemberKind::Get, [](C& c, Args&) { return Variant(c.bar().nameLocal); }},
      {"Index", 2, MemberKind::Get,
       [](C& c, Args&) { return Variant(static_cast<int32_t>(c.index() + 1)); }},
      {"Enabled", 3, MemberKind::Get,
       [](C& c, Args&) { return Variant::boolean(c.bar().enabled); }},
      {"Enabled", 3, MemberKind::Put,
       [](C& c, Args& a) {
         bool v = a.value().toBool();
         c.bar().enabled = v;
         if (!v) c.bar().visible = false;  // a disabled bar is not shown
         return Variant();
       }},
      {"Visible", 4, MemberKind::Get,
       [](C& c, Args&) { return Variant::boolean(c.bar().visible); }},
      {"Visible", 4, MemberKind::Put,
       [](C& c, Args& a) {
         bool v = a.value().toBool();
         if (v && !c.bar().enabled) failed("Visible");
         c.bar().visible = v;
         return Variant();
       }},
      {"Position", 5, MemberKind::Get, [](C& c, Args&) { return Variant(c.bar().position); }},
      {"Position", 5, MemberKind::Put,
       [](C& c, Args& a) {
         int32_t v = a.value().toLong();
         // msoBarLeft 0 to msoBarFloating 4; a toolbar is never a pop-up.
         if (v < 0 || v > 4) failed("Position");
         c.bar().position = v;
         return Variant();
       }},
      {"Application", 6, MemberKind::Get, [](C& c, Args&) { return app::applicationOf(c.word()); }},
  };
  return t;
}

}  // namespace eword
