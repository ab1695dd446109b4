#include "platform/word/app/selection.h"

#include <algorithm>

#include "platform/word/app/app_object.h"
#include "platform/word/app/document.h"
#include "platform/word/app/selection_content.h"
#include "platform/word/model/document.h"
#include "platform/word/objects/document_content.h"

namespace eword {

using ole::Args;
using ole::MemberKind;
using ole::Variant;

namespace {

constexpr int32_t kLine = 5, kStory = 6, kRow = 10, kColumn = 9;
constexpr int32_t kExtend = 1;

struct Where {
  std::shared_ptr<OpenDocument> doc;
  WordInstance::Selection sel;
};

// The selection, in a document still open: the active one (4248 when none).
Where where(Selection& s) {
  auto sel = s.word().selection();
  auto doc = sel.document.lock();
  if (!doc || !doc->isOpen()) {
    doc = app::activeDocumentOrRaise(s.word());
    sel = WordInstance::Selection{doc, 0, 0, 0};
  }
  return {doc, sel};
}

int32_t clampTo(const Where& w, int32_t p) {
  const auto& m = w.doc->model();
  int32_t size = m.hasStory(w.sel.story) ? m.story(w.sel.story).size() : 0;
  return std::clamp<int32_t>(p, 0, std::max<int32_t>(size - 1, 0));
}

// WdStoryType of the story the selection is in.
int32_t storyType(const Where& w) {
  using K = model::StoryKind;
  const auto& m = w.doc->model();
  if (!m.hasStory(w.sel.story)) return 1;
  switch (m.story(w.sel.story).kind()) {
    case K::Main:
      return 1;
    case K::PrimaryHeader:
      return 7;
    case K::EvenPagesHeader:
      return 6;
    case K::PrimaryFooter:
      return 9;
    case K::EvenPagesFooter:
      return 8;
    case K::FirstPageHeader:
      return 10;
    case K::FirstPageFooter:
      return 11;
    case K::TextFrame:
      return 5;
  }
  return 1;
}

}  // namespace

WordInstance::Selection currentSelection(Selection& s) {
  return where(s).sel;
}

std::shared_ptr<OpenDocument> selectionDocument(Selection& s) {
  return where(s).doc;
}

const ole::MemberTable<Selection>& Selection::members() {
  using S = Selection;
  static const ole::MemberTable<S> t{
      {"Start", 1, MemberKind::Get, [](S& s, Args&) { return Variant(where(s).sel.start); }},
      {"Start", 1, MemberKind::Put,
       [](S& s, Args& a) {
         Where w = where(s);
         int32_t p = clampTo(w, a.value().toLong());
         s.word().select(w.doc, w.sel.story, p, std::max(p, w.sel.end));
         return Variant();
       }},
      {"End", 2, MemberKind::Get, [](S& s, Args&) { return Variant(where(s).sel.end); }},
      {"End", 2, MemberKind::Put,
       [](S& s, Args& a) {
         Where w = where(s);
         int32_t p = clampTo(w, a.value().toLong());
         s.word().select(w.doc, w.sel.story, std::min(p, w.sel.start), p);
         return Variant();
       }},
      {"HomeKey",
       3,
       MemberKind::Method,
       [](S& s, Args& a) {
         Where w = where(s);
         int32_t unit = a.has(0) ? a[0].toLong() : kLine;
         int32_t extend = a.has(1) ? a[1].toLong() : 0;
         int32_t target = 0;
         const auto& m = w.doc->model();
         switch (unit) {
           case kStory:
             target = 0;
             break;
           case kLine:
           case kRow:
           case kColumn:
             // Without page layout a line starts where its paragraph starts.
             if (m.hasStory(w.sel.story)) {
               const auto& st = m.story(w.sel.story);
               target = st.paragraphStart(st.paragraphAt(w.sel.start));
             }
             break;
           default:
             raiseWordError(4120);
         }
         int32_t moved = w.sel.start - target;
         if (extend == kExtend)
           s.word().select(w.doc, w.sel.story, target, w.sel.end);
         else
           s.word().select(w.doc, w.sel.story, target, target);
         return Variant(moved);
       },
       {"Unit", "Extend"}},
      {"StoryType", 4, MemberKind::Get, [](S& s, Args&) { return Variant(storyType(where(s))); }},
      {"Document", 5, MemberKind::Get,
       [](S& s, Args&) { return documentObject(s.wordPtr(), where(s).doc); }},
      {"Application", 6, MemberKind::Get, [](S& s, Args&) { return app::applicationOf(s.word()); }},
      {"Range", 7, MemberKind::Get,
       [](S& s, Args&) {
         Where w = where(s);
         return content::storyRange(w.doc, w.sel.story, w.sel.start, w.sel.end);
       }},
      {"Text", 8, MemberKind::Get,
       [](S& s, Args&) {
         Where w = where(s);
         return Variant(w.doc->model().text(w.sel.story, w.sel.start, w.sel.end,
                                            w.doc->window.showFieldCodes));
       }},
      {"Text", 8, MemberKind::Put,
       [](S& s, Args& a) {
         Where w = where(s);
         // Typing over the selection: the new text stays selected.
         int32_t end =
             w.doc->model().replaceText(w.sel.story, w.sel.start, w.sel.end, a.value().toString());
         w.doc->touch();
         s.word().select(w.doc, w.sel.story, w.sel.start, end);
         return Variant();
       }},
      {"HeaderFooter", 9, MemberKind::Get,
       [](S& s, Args&) {
         Where w = where(s);
         return content::headerFooterOfStory(w.doc, w.sel.story);
       }},
  };
  return t;
}

}  // namespace eword
