#include "platform/word/app/window.h"

#include "platform/word/app/document.h"
#include "platform/word/app/pane.h"
#include "platform/word/app/selection.h"
#include "platform/word/app/view.h"

namespace eword {

using ole::Args;
using ole::MemberKind;
using ole::Variant;

// The document windows share Word's main window: their state is the main window's.
const ole::MemberTable<Window>& Window::members() {
  using W = Window;
  static const ole::MemberTable<W> t{
      {"Caption", 0, MemberKind::Get, [](W& w, Args&) { return Variant(w.doc().name); }},
      {"Application", 1, MemberKind::Get, [](W& w, Args&) { return app::applicationOf(w.word()); }},
      {"Document", 2, MemberKind::Get,
       [](W& w, Args&) { return documentObject(w.wordPtr(), w.docPtr()); }},
      {"View", 3, MemberKind::Get,
       [](W& w, Args&) { return app::newObject<View>(w.wordPtr(), w.docPtr()); }},
      {"ActivePane", 4, MemberKind::Get,
       [](W& w, Args&) { return app::newObject<Pane>(w.wordPtr(), w.docPtr()); }},
      {"Panes", 11, MemberKind::Get,
       [](W& w, Args&) { return app::newObject<Panes>(w.wordPtr(), w.docPtr()); }},
      {"Split", 12, MemberKind::Get,
       [](W& w, Args&) { return Variant::boolean(w.doc().window.splitSpecial != 0); }},
      {"WindowState", 5, MemberKind::Get,
       [](W& w, Args&) {
         w.doc();
         return Variant(w.word().windowState());
       }},
      {"WindowState", 5, MemberKind::Put,
       [](W& w, Args& a) {
         w.doc();
         w.word().setWindowState(a.value().toLong());
         return Variant();
       }},
      {"DisplayVerticalScrollBar", 6, MemberKind::Get,
       [](W& w, Args&) { return Variant::boolean(w.doc().window.displayVerticalScrollBar); }},
      {"DisplayVerticalScrollBar", 6, MemberKind::Put,
       [](W& w, Args& a) {
         w.doc().window.displayVerticalScrollBar = a.value().toBool();
         return Variant();
       }},
      {"DisplayScreenTips", 7, MemberKind::Get,
       [](W& w, Args&) { return Variant::boolean(w.doc().window.displayScreenTips); }},
      {"DisplayScreenTips", 7, MemberKind::Put,
       [](W& w, Args& a) {
         w.doc().window.displayScreenTips = a.value().toBool();
         return Variant();
       }},
      {"StyleAreaWidth", 8, MemberKind::Get,
       [](W& w, Args&) { return Variant(w.doc().window.styleAreaWidth); }},
      {"StyleAreaWidth", 8, MemberKind::Put,
       [](W& w, Args& a) {
         float v = a.value().toSingle();
         if (v < 0 || v > 1584)
           raiseWordError(WordError::OutOfRange);  // at most 22 inches, as Word allows
         w.doc().window.styleAreaWidth = v;
         return Variant();
       }},
      {"Activate", 9, MemberKind::Method,
       [](W& w, Args&) {
         w.word().activate(w.docPtr());
         return Variant();
       }},
      {"Selection", 10, MemberKind::Get,
       [](W& w, Args&) {
         w.word().activate(w.docPtr());
         return app::newObject<Selection>(w.wordPtr());
       }},
  };
  return t;
}

}  // namespace eword
