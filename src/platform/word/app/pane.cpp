#include "platform/word/app/pane.h"

#include "platform/word/app/document.h"
#include "platform/word/app/view.h"
#include "platform/word/constants/word_constants.h"

namespace eword {

using ole::Args;
using ole::MemberKind;
using ole::Variant;

const ole::MemberTable<Pane>& Pane::members() {
  using P = Pane;
  static const ole::MemberTable<P> t{
      {"View", 0, MemberKind::Get,
       [](P& p, Args&) { return app::newObject<View>(p.wordPtr(), p.docPtr()); }},
      {"Application", 1, MemberKind::Get, [](P& p, Args&) { return app::applicationOf(p.word()); }},
      {"Document", 2, MemberKind::Get,
       [](P& p, Args&) { return documentObject(p.wordPtr(), p.docPtr()); }},
      {"Index", 3, MemberKind::Get,
       [](P& p, Args&) {
         p.doc();
         return Variant(p.index());
       }},
      {"Close", 4, MemberKind::Method,
       [](P& p, Args&) {
         // Closing either pane of a split window leaves the other; a window's only pane closes
         // with its window, not here.
         auto& w = p.doc().window;
         if (w.splitSpecial == wd::wdPaneNone) raiseNotAvailable(u"the window has only one pane");
         if (p.index() > 2) raiseWordError(WordError::ObjectDeleted);
         w.splitSpecial = wd::wdPaneNone;
         return Variant();
       }},
  };
  return t;
}

const ole::MemberTable<Panes>& Panes::members() {
  using P = Panes;
  static const ole::MemberTable<P> t{
      {"Item",
       0,
       MemberKind::Method,
       [](P& p, Args& a) {
         int32_t n = p.doc().window.splitSpecial == wd::wdPaneNone ? 1 : 2;
         int32_t i = a[0].toLong();
         if (i < 1 || i > n) raiseWordError(WordError::MemberNotFound);
         return app::newObject<Pane>(p.wordPtr(), p.docPtr(), i);
       },
       {"Index"},
       1},
      {"Count", 1, MemberKind::Get,
       [](P& p, Args&) {
         return Variant(int32_t{p.doc().window.splitSpecial == wd::wdPaneNone ? 1 : 2});
       }},
      {"Application", 2, MemberKind::Get, [](P& p, Args&) { return app::applicationOf(p.word()); }},
  };
  return t;
}

}  // namespace eword
