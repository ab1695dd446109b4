#include "platform/word/app/view.h"

#include "platform/word/constants/word_constants.h"
#include "platform/word/model/document.h"

namespace eword {

using ole::Args;
using ole::MemberKind;
using ole::Variant;

namespace {

// The section of the main text that holds a position: the section breaks before it.
size_t sectionAt(const model::Document& doc, int32_t pos) {
  const auto& units = doc.mainStory().units();
  size_t section = 0;
  for (int32_t p = 0; p < pos && p < static_cast<int32_t>(units.size()); ++p)
    if (units[static_cast<size_t>(p)].ch == model::kSectionBreak) ++section;
  return std::min(section, doc.sections().size() - 1);
}

// The story a SeekView value shows in a section, made (empty) when the section has none yet,
// as Word makes a header when it is opened.
model::StoryId seekStory(model::Document& doc, size_t section, int32_t seek) {
  using K = model::StoryKind;
  auto& sec = doc.sections()[section];
  model::StoryId* slot = nullptr;
  K kind = K::PrimaryHeader;
  switch (seek) {
    case 1:
    case 9:
      slot = &sec.headers[0];
      kind = K::PrimaryHeader;
      break;
    case 2:
      slot = &sec.headers[1];
      kind = K::FirstPageHeader;
      break;
    case 3:
      slot = &sec.headers[2];
      kind = K::EvenPagesHeader;
      break;
    case 4:
    case 10:
      slot = &sec.footers[0];
      kind = K::PrimaryFooter;
      break;
    case 5:
      slot = &sec.footers[1];
      kind = K::FirstPageFooter;
      break;
    case 6:
      slot = &sec.footers[2];
      kind = K::EvenPagesFooter;
      break;
    default:
      raiseWordError(WordError::NotAvailable);  // footnotes and endnotes: this document has none
  }
  if (*slot < 0 || !doc.hasStory(*slot)) *slot = doc.addStory(kind);
  return *slot;
}

void setSeekView(View& v, int32_t seek) {
  OpenDocument& doc = v.doc();
  if (seek < 0 || seek > 10) raiseWordError(WordError::OutOfRange);
  WordInstance& word = v.word();
  if (seek == 0) {
    if (doc.window.seekView != 0) {
      // Back to the body, where the selection was before the header was opened.
      doc.window.seekView = 0;
      auto body = word.bodySelection();
      if (body.document.lock() == v.docPtr())
        word.select(v.docPtr(), 0, body.start, body.end);
      else
        word.select(v.docPtr(), 0, 0, 0);
    }
    return;
  }
  // Headers and footers are shown in print layout only.
  if (doc.window.viewType == wd::wdNormalView || doc.window.viewType == wd::wdOutlineView)
    raiseWordError(WordError::NotAvailable);
  const auto& sel = word.selection();
  int32_t at =
      sel.document.lock() == v.docPtr() && sel.story == 0 ? sel.start : word.bodySelection().start;
  if (doc.window.seekView != 0) at = word.bodySelection().start;
  model::StoryId story = seekStory(doc.model(), sectionAt(doc.model(), at), seek);
  word.activate(v.docPtr());
  word.select(v.docPtr(), story, 0, 0);
  doc.window.seekView = seek;
}

}  // namespace

const ole::MemberTable<View>& View::members() {
  static const ole::MemberTable<View> t{
      {"Type", 0, MemberKind::Get, [](View& v, Args&) { return Variant(v.doc().window.viewType); }},
      {"Type", 0, MemberKind::Put,
       [](View& v, Args& a) {
         int32_t type = a.value().toLong();
         if (type < 1 || type > 7) raiseWordError(WordError::OutOfRange);
         if ((type == wd::wdNormalView || type == wd::wdOutlineView) &&
             v.doc().window.seekView != 0)
           setSeekView(v, 0);
         v.doc().window.viewType = type;
         return Variant();
       }},
      {"ShowAll", 1, MemberKind::Get,
       [](View& v, Args&) { return Variant::boolean(v.doc().window.showAll); }},
      {"ShowAll", 1, MemberKind::Put,
       [](View& v, Args& a) {
         v.doc().window.showAll = a.value().toBool();
         return Variant();
       }},
      {"ShowFieldCodes", 2, MemberKind::Get,
       [](View& v, Args&) { return Variant::boolean(v.doc().window.showFieldCodes); }},
      {"ShowFieldCodes", 2, MemberKind::Put,
       [](View& v, Args& a) {
         v.doc().window.showFieldCodes = a.value().toBool();
         return Variant();
       }},
      {"SeekView", 3, MemberKind::Get,
       [](View& v, Args&) { return Variant(v.doc().window.seekView); }},
      {"SeekView", 3, MemberKind::Put,
       [](View& v, Args& a) {
         setSeekView(v, a.value().toLong());
         return Variant();
       }},
      {"Application", 4, MemberKind::Get,
       [](View& v, Args&) { return app::applicationOf(v.word()); }},
      {"SplitSpecial", 5, MemberKind::Get,
       [](View& v, Args&) { return Variant(v.doc().window.splitSpecial); }},
      {"SplitSpecial", 5, MemberKind::Put,
       [](View& v, Args& a) {
         int32_t pane = a.value().toLong();
         if (pane < wd::wdPaneNone || pane > wd::wdPaneRevisionsVert)
           raiseWordError(WordError::OutOfRange);
         v.doc().window.splitSpecial = pane;
         return Variant();
       }},
  };
  return t;
}

}  // namespace eword
