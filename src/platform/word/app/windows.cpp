#include "platform/word/app/windows.h"

#include "platform/word/app/app_object.h"
#include "platform/word/app/window.h"

namespace eword {

using ole::Args;
using ole::MemberKind;
using ole::Variant;

const ole::MemberTable<Windows>& Windows::members() {
  using W = Windows;
  static const ole::MemberTable<W> t{
      {"Item",
       0,
       MemberKind::Method,
       [](W& w, Args& a) {
         const auto& docs = w.word().documents();
         return app::newObject<Window>(w.wordPtr(), docs[app::collectionIndex(a[0], docs.size())]);
       },
       {"Index"},
       1},
      {"Count", 1, MemberKind::Get,
       [](W& w, Args&) { return Variant(static_cast<int32_t>(w.word().documents().size())); }},
      {"Application", 2, MemberKind::Get, [](W& w, Args&) { return app::applicationOf(w.word()); }},
  };
  return t;
}

}  // namespace eword
