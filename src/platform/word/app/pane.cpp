#include "platform/word/app/pane.h"

#include "platform/word/app/document.h"
#include "platform/word/app/view.h"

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
  };
  return t;
}

}  // namespace eword
