#include "platform/word/app/mail_merge.h"

namespace eword {

using ole::Args;
using ole::MemberKind;
using ole::Variant;

const ole::MemberTable<MailMerge>& MailMerge::members() {
  using M = MailMerge;
  static const ole::MemberTable<M> t{
      {"MainDocumentType", 1, MemberKind::Get,
       [](M& m, Args&) { return Variant(m.doc().mailMergeMainDocumentType); }},
      {"MainDocumentType", 1, MemberKind::Put,
       [](M& m, Args& a) {
         int32_t v = a.value().toLong();
         // wdNotAMergeDocument -1 to wdFax 5.
         if (v < -1 || v > 5) raiseWordError(WordError::OutOfRange);
         m.doc().mailMergeMainDocumentType = v;
         m.doc().touch();
         return Variant();
       }},
      {"Application", 2, MemberKind::Get, [](M& m, Args&) { return app::applicationOf(m.word()); }},
  };
  return t;
}

}  // namespace eword
