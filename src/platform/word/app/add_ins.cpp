#include "platform/word/app/add_ins.h"

#include "platform/unicode/unicode.h"
#include "platform/word/app/add_in.h"
#include "platform/word/app/app_object.h"

namespace eword {

using ole::Args;
using ole::MemberKind;
using ole::Variant;

const ole::MemberTable<AddIns>& AddIns::members() {
  using A = AddIns;
  static const ole::MemberTable<A> t{
      {"Item",
       0,
       MemberKind::Method,
       [](A& x, Args& a) {
         auto& list = x.word().addIns();
         if (a[0].isString()) {
           // By name, without regard to case.
           for (auto& s : list)
             if (text::equalsNoCase(s->name, a[0].rawString()))
               return app::newObject<AddIn>(x.wordPtr(), s);
           raiseWordError(WordError::MemberNotFound);
         }
         return app::newObject<AddIn>(x.wordPtr(), list[app::collectionIndex(a[0], list.size())]);
       },
       {"Index"},
       1},
      {"Count", 1, MemberKind::Get,
       [](A& x, Args&) { return Variant(static_cast<int32_t>(x.word().addIns().size())); }},
      {"Add",
       2,
       MemberKind::Method,
       [](A& x, Args& a) {
         bool install = a.has(1) ? a[1].toBool() : true;
         return app::newObject<AddIn>(x.wordPtr(), x.word().addAddIn(a[0].toString(), install));
       },
       {"FileName", "Install"},
       1},
      {"Application", 3, MemberKind::Get, [](A& x, Args&) { return app::applicationOf(x.word()); }},
  };
  return t;
}

}  // namespace eword
