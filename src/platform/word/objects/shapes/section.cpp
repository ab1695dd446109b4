#include "platform/word/objects/shapes/section.h"

#include "platform/word/objects/document_content.h"
#include "platform/word/objects/shapes/headers_footers.h"
#include "platform/word/objects/shapes/section_layout.h"

namespace eword::shapes {
namespace {

// The section still there: 5941 once its break has gone.
void check(Section& self) {
  self.doc()->requireOpen();
  if (self.index() >= sectionCount(*self.doc())) raiseWordError(WordError::MemberNotFound);
}

}  // namespace

const ole::MemberTable<Section>& Section::members() {
  using ole::Args;
  using ole::MemberKind;
  using ole::Variant;
  static const ole::MemberTable<Section> table{
      {"Range", 1, MemberKind::Get,
       [](Section& self, Args&) {
         check(self);
         SectionSpan s = sectionSpan(*self.doc(), self.index());
         return content::storyRange(self.doc(), 0, s.start, s.end);
       }},
      {"Headers", 2, MemberKind::Get,
       [](Section& self, Args&) {
         check(self);
         return HeadersFooters::make(self.doc(), self.index(), true);
       }},
      {"Footers", 3, MemberKind::Get,
       [](Section& self, Args&) {
         check(self);
         return HeadersFooters::make(self.doc(), self.index(), false);
       }},
      {"Index", 4, MemberKind::Get,
       [](Section& self, Args&) {
         check(self);
         return Variant(self.index() + 1);
       }},
  };
  return table;
}

}  // namespace eword::shapes
