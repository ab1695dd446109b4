#include "platform/word/app/selection.h"

#include <algorithm>

#include "platform/word/app/app_object.h"
#include "platform/word/app/document.h"
#include "platform/word/app/selection_content.h"
#include "platform/word/app/selection_keys.h"
#include "platform/word/model/document.h"
#include "platform/word/objects/document_content.h"
#include "platform/word/word_access.h"

namespace eword {

using ole::Args;
using ole::MemberKind;
using ole::Variant;

namespace {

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
         selectText(s.word(), w.doc, w.sel.story, p, std::max(p, w.sel.end));
         return Variant();
       }},
      {"End", 2, MemberKind::Get, [](S& s, Args&) { return Variant(where(s).sel.end); }},
      {"End", 2, MemberKind::Put,
       [](S& s, Args& a) {
         Where w = where(s);
         int32_t p = clampTo(w, a.value().toLong());
         selectText(s.word(), w.doc, w.sel.story, std::min(p, w.sel.start), p);
         return Variant();
       }},
      {"HomeKey", 3, MemberKind::Method, &keys::homeKey, {"Unit", "Extend"}},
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
         selectText(s.word(), w.doc, w.sel.story, w.sel.start, end);
         return Variant();
       }},
      {"HeaderFooter", 9, MemberKind::Get,
       [](S& s, Args&) {
         Where w = where(s);
         return content::headerFooterOfStory(w.doc, w.sel.story);
       }},
      // What a learner's macro types, moves and formats through the selection
      // (selection_keys.cpp).
      {"TypeText", 20, MemberKind::Method, &keys::typeText, {"Text"}, 1},
      {"TypeParagraph", 21, MemberKind::Method, &keys::typeParagraph},
      {"TypeBackspace", 22, MemberKind::Method, &keys::typeBackspace},
      {"Delete", 23, MemberKind::Method, &keys::remove, {"Unit", "Count"}},
      {"InsertAfter", 24, MemberKind::Method, &keys::insertAfter, {"Text"}, 1},
      {"InsertBefore", 25, MemberKind::Method, &keys::insertBefore, {"Text"}, 1},
      {"InsertParagraphAfter", 26, MemberKind::Method, &keys::insertParagraphAfter},
      {"InsertParagraphBefore", 27, MemberKind::Method, &keys::insertParagraphBefore},
      {"Collapse", 28, MemberKind::Method, &keys::collapse, {"Direction"}},
      {"MoveLeft", 29, MemberKind::Method, &keys::moveLeft, {"Unit", "Count", "Extend"}},
      {"MoveRight", 30, MemberKind::Method, &keys::moveRight, {"Unit", "Count", "Extend"}},
      {"MoveUp", 31, MemberKind::Method, &keys::moveUp, {"Unit", "Count", "Extend"}},
      {"MoveDown", 32, MemberKind::Method, &keys::moveDown, {"Unit", "Count", "Extend"}},
      {"EndKey", 33, MemberKind::Method, &keys::endKey, {"Unit", "Extend"}},
      {"Expand", 34, MemberKind::Method, &keys::expand, {"Unit"}},
      {"WholeStory", 35, MemberKind::Method, &keys::wholeStory},
      {"GoTo", 36, MemberKind::Method, &keys::goTo, {"What", "Which", "Count", "Name"}},
      {"MoveStart", 37, MemberKind::Method, &keys::moveStart, {"Unit", "Count"}},
      {"MoveEnd", 38, MemberKind::Method, &keys::moveEnd, {"Unit", "Count"}},
      {"SelectRow", 39, MemberKind::Method, &keys::selectRow},
      {"SelectColumn", 40, MemberKind::Method, &keys::selectColumn},
      {"SelectCell", 41, MemberKind::Method, &keys::selectCell},
      {"Cells", 42, MemberKind::Get, &keys::cells},
      {"Rows", 43, MemberKind::Get, &keys::rows},
      {"Columns", 44, MemberKind::Get, &keys::columns},
      {"Borders", 45, MemberKind::Get, &keys::borders},
      {"Shading", 46, MemberKind::Get, &keys::shading},
      {"InsertRowsAbove", 47, MemberKind::Method, &keys::insertRowsAbove, {"NumRows"}},
      {"InsertRowsBelow", 48, MemberKind::Method, &keys::insertRowsBelow, {"NumRows"}},
      {"InsertColumnsLeft", 49, MemberKind::Method, &keys::insertColumnsLeft},
      {"InsertColumnsRight", 50, MemberKind::Method, &keys::insertColumnsRight},
      {"InsertCells", 80, MemberKind::Method, &keys::insertCells, {"ShiftCells"}},
      {"SortAscending", 81, MemberKind::Method, &keys::sortAscending},
      {"SortDescending", 82, MemberKind::Method, &keys::sortDescending},
      {"Style", 83, MemberKind::Get, &keys::styleGet},
      {"Style", 83, MemberKind::Put, &keys::stylePut},
      {"InsertFormula", 51, MemberKind::Method, &keys::insertFormula, {"Formula", "NumberFormat"}},
      {"Sort",
       52,
       MemberKind::Method,
       &keys::sort,
       {"ExcludeHeader", "FieldNumber", "SortFieldType", "SortOrder", "FieldNumber2",
        "SortFieldType2", "SortOrder2", "FieldNumber3", "SortFieldType3", "SortOrder3",
        "SortColumn", "Separator", "CaseSensitive", "BidiSort", "IgnoreThe", "IgnoreKashida",
        "IgnoreDiacritics", "IgnoreHe", "LanguageID"}},
      {"ConvertToTable",
       53,
       MemberKind::Method,
       &keys::convertToTable,
       {"Separator", "NumRows", "NumColumns", "InitialColumnWidth", "Format", "ApplyBorders",
        "ApplyShading", "ApplyFont", "ApplyColor", "ApplyHeadingRows", "ApplyLastRow",
        "ApplyFirstColumn", "ApplyLastColumn", "AutoFit", "AutoFitBehavior",
        "DefaultTableBehavior"}},
      {"Font", 54, MemberKind::Get, &keys::font},
      {"ParagraphFormat", 55, MemberKind::Get, &keys::paragraphFormat},
      {"Paragraphs", 56, MemberKind::Get, &keys::paragraphs},
      {"Characters", 57, MemberKind::Get, &keys::characters},
      {"Tables", 58, MemberKind::Get, &keys::tables},
      {"Fields", 59, MemberKind::Get, &keys::fields},
      {"Information", 60, MemberKind::Get, &keys::information, {"Type"}, 1},
      {"Bold", 61, MemberKind::Get, &keys::boldGet},
      {"Bold", 61, MemberKind::Put, &keys::boldPut},
      {"Italic", 62, MemberKind::Get, &keys::italicGet},
      {"Italic", 62, MemberKind::Put, &keys::italicPut},
      {"Type", 63, MemberKind::Get, &keys::type},
      {"ShapeRange", 64, MemberKind::Get, &keys::shapeRange},
      {"InlineShapes", 65, MemberKind::Get, &keys::inlineShapes},
      {"Copy", 66, MemberKind::Method, &keys::copy},
      {"Cut", 67, MemberKind::Method, &keys::cut},
      {"Paste", 68, MemberKind::Method, &keys::paste},
      {"PasteAndFormat", 69, MemberKind::Method, &keys::pasteAndFormat, {"Type"}, 1},
  };
  return t;
}

}  // namespace eword
