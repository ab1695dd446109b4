#include "platform/word/objects/shapes/header_footer.h"

#include "platform/word/model/document.h"
#include "platform/word/objects/document_content.h"
#include "platform/word/objects/shapes/section_layout.h"
#include "platform/word/objects/shapes/shapes.h"

namespace eword::shapes {
namespace {

using ole::Args;
using ole::MemberKind;
using ole::Variant;

model::StoryId story(HeaderFooter& self) {
  self.doc()->requireOpen();
  return headerFooterStory(*self.doc(), self.section(), self.isHeader(), self.index());
}

}  // namespace

const ole::MemberTable<HeaderFooter>& HeaderFooter::members() {
  static const ole::MemberTable<HeaderFooter> table{
      {"Range", 1, MemberKind::Get,
       [](HeaderFooter& self, Args&) {
         model::StoryId s = story(self);
         return content::storyRange(self.doc(), s, 0, self.doc()->model().story(s).size());
       }},
      {"Shapes", 2, MemberKind::Get,
       [](HeaderFooter& self, Args&) {
         return Shapes::make(self.doc(), Shapes::Scope::HeadersFooters, story(self));
       }},
      {"Index", 3, MemberKind::Get,
       [](HeaderFooter& self, Args&) {
         self.doc()->requireOpen();
         return Variant(self.index());
       }},
      {"IsHeader", 4, MemberKind::Get,
       [](HeaderFooter& self, Args&) {
         self.doc()->requireOpen();
         return Variant::boolean(self.isHeader());
       }},
      {"Exists", 5, MemberKind::Get,
       [](HeaderFooter& self, Args&) {
         self.doc()->requireOpen();
         const auto& sections = self.doc()->model().sections();
         if (self.section() >= static_cast<int32_t>(sections.size()))
           raiseWordError(WordError::MemberNotFound);
         const auto& sec = sections[static_cast<size_t>(self.section())];
         model::StoryId s =
             self.isHeader() ? sec.headers[self.index() - 1] : sec.footers[self.index() - 1];
         return Variant::boolean(s >= 0);
       }},
  };
  return table;
}

}  // namespace eword::shapes
