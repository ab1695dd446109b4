#include "platform/word/app/add_in.h"

#include "platform/windows/files.h"
#include "platform/word/app/app_object.h"

namespace eword {

using ole::Args;
using ole::MemberKind;
using ole::Variant;

AddInState& AddIn::state() const {
  if (state_->deleted) raiseWordError(WordError::ObjectDeleted);
  return *state_;
}

const ole::MemberTable<AddIn>& AddIn::members() {
  using A = AddIn;
  static const ole::MemberTable<A> t{
      {"Name", 0, MemberKind::Get, [](A& x, Args&) { return Variant(x.state().name); }},
      {"Path", 1, MemberKind::Get, [](A& x, Args&) { return Variant(x.state().path); }},
      {"FullName", 2, MemberKind::Get,
       [](A& x, Args&) { return Variant(x.state().path + u"/" + x.state().name); }},
      {"Installed", 3, MemberKind::Get,
       [](A& x, Args&) { return Variant::boolean(x.state().installed); }},
      {"Installed", 3, MemberKind::Put,
       [](A& x, Args& a) {
         bool v = a.value().toBool();
         AddInState& s = x.state();
         // A loaded add-in keeps its file open.
         if (v && !s.installed) win::holdFile(s.path + u"/" + s.name);
         if (!v && s.installed) win::releaseFile(s.path + u"/" + s.name);
         s.installed = v;
         return Variant();
       }},
      {"Delete", 4, MemberKind::Method,
       [](A& x, Args&) {
         x.state();
         x.word().deleteAddIn(x.statePtr());
         return Variant();
       }},
      {"Application", 5, MemberKind::Get, [](A& x, Args&) { return app::applicationOf(x.word()); }},
  };
  return t;
}

}  // namespace eword
