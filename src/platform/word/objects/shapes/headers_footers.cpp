#include "platform/word/objects/shapes/headers_footers.h"

#include "platform/word/objects/shapes/header_footer.h"
#include "platform/word/objects/shapes/section_layout.h"

namespace eword::shapes {

const ole::MemberTable<HeadersFooters>& HeadersFooters::members() {
  using ole::Args;
  using ole::MemberKind;
  using ole::Variant;
  static const ole::MemberTable<HeadersFooters> table{
      {"Item",
       0,
       MemberKind::Method,
       [](HeadersFooters& self, Args& a) {
         self.doc()->requireOpen();
         int32_t i = a[0].toLong();
         if (i < 1 || i > 3 || self.section() >= sectionCount(*self.doc()))
           raiseWordError(WordError::MemberNotFound);
         return HeaderFooter::make(self.doc(), self.section(), self.headers(), i);
       },
       {"Index"},
       1},
      {"Count", 1, MemberKind::Get,
       [](HeadersFooters& self, Args&) {
         self.doc()->requireOpen();
         return Variant(int32_t{3});
       }},
  };
  return table;
}

}  // namespace eword::shapes
