#include "platform/word/objects/shapes/sections.h"

#include "platform/word/objects/shapes/section.h"
#include "platform/word/objects/shapes/section_layout.h"

namespace eword::shapes {

const ole::MemberTable<Sections>& Sections::members() {
  using ole::Args;
  using ole::MemberKind;
  using ole::Variant;
  static const ole::MemberTable<Sections> table{
      {"Item",
       0,
       MemberKind::Method,
       [](Sections& self, Args& a) {
         self.doc()->requireOpen();
         int32_t i = a[0].toLong();
         if (i < 1 || i > sectionCount(*self.doc())) raiseWordError(WordError::MemberNotFound);
         return Section::make(self.doc(), i - 1);
       },
       {"Index"},
       1},
      {"Count", 1, MemberKind::Get,
       [](Sections& self, Args&) {
         self.doc()->requireOpen();
         return Variant(sectionCount(*self.doc()));
       }},
      {"First", 2, MemberKind::Get,
       [](Sections& self, Args&) {
         self.doc()->requireOpen();
         return Section::make(self.doc(), 0);
       }},
      {"Last", 3, MemberKind::Get,
       [](Sections& self, Args&) {
         self.doc()->requireOpen();
         return Section::make(self.doc(), sectionCount(*self.doc()) - 1);
       }},
  };
  return table;
}

}  // namespace eword::shapes
