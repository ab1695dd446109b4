#include "platform/word/objects/range.h"

#include "platform/word/word_access.h"

#include <algorithm>

#include "platform/word/constants/word_constants.h"
#include "platform/word/model/text_units.h"
#include "platform/word/objects/bookmarks.h"
#include "platform/word/objects/cells.h"
#include "platform/word/objects/fields.h"
#include "platform/word/objects/paragraph_format.h"
#include "platform/word/objects/paragraphs.h"
#include "platform/word/objects/table_parts.h"
#include "platform/word/objects/tables.h"
#include "platform/word/objects/text_format.h"

namespace eword::content {

using namespace eword::model;
using ole::Args;
using ole::MemberKind;
using ole::Variant;

namespace {

char16_t separatorOf(const Variant& v) {
  if (v.isMissing()) return u'\t';
  if (v.isString()) {
    const auto& s = v.rawString();
    return s.empty() ? u'\t' : s[0];
  }
  switch (v.toLong()) {
    case 0:
      return kParagraphMark;  // wdSeparateByParagraphs
    case 1:
      return u'\t';  // wdSeparateByTabs
    case 2:
      return u',';  // wdSeparateByCommas
    case 3:
      return u';';  // wdSeparateByDefaultListSeparator (French: ;)
    default:
      raiseWordError(WordError::OutOfRange);
  }
}
}  // namespace

Variant Range::make(const std::shared_ptr<OpenDocument>& doc, StoryId story, Pos start, Pos end) {
  auto r = doc->model().track(story, start, end);
  return Variant(ole::make<Range>(doc, std::move(r))->ref());
}

Range* Range::from(const Variant& v) {
  if (!v.isObject() || v.isNothing()) return nullptr;
  return dynamic_cast<Range*>(v.rawObject().get());
}

Pos Range::start() const {
  const Story& st = model().story(r_->story);
  return std::clamp(r_->start, 0, st.size());
}

Pos Range::end() const {
  const Story& st = model().story(r_->story);
  return std::clamp(r_->end, start(), st.size());
}

std::u16string Range::text() const {
  return model().text(r_->story, start(), end(), showsFieldCodes(word()));
}

void Range::setText(const std::u16string& t) {
  Pos s = start();
  Pos e = model().replaceText(r_->story, s, end(), t);
  r_->start = s;
  r_->end = e;
  changed();
}

void Range::insertAfter(const std::u16string& t) {
  Document& d = model();
  Pos e = end();
  Pos at = std::min(e, d.story(r_->story).size() - 1);
  Pos s = start();
  Pos n = d.insertText(r_->story, at, t);
  r_->start = std::min(s, r_->start);
  r_->end = std::max(r_->end, at + n);
  changed();
}

void Range::insertBefore(const std::u16string& t) {
  Document& d = model();
  Pos s = std::min(start(), d.story(r_->story).size() - 1);
  Pos e = end();
  Pos n = d.insertText(r_->story, s, t);
  r_->start = s;
  r_->end = std::max(e + n, s + n);
  changed();
}

int32_t Range::remove() {
  Document& d = model();
  Pos s = start(), e = end();
  Pos before = d.story(r_->story).size();
  d.erase(r_->story, s, s == e ? s + 1 : e);
  changed();
  r_->start = r_->end = s;
  return d.story(r_->story).size() < before ? 1 : 0;
}

Variant Range::information(int32_t type) const {
  const Document& d = model();
  const Story& st = d.story(r_->story);
  Pos s = start();
  Pos last = std::max(s, end() - 1);
  const auto* span = st.tableAt(std::min(s, st.size() - 1));
  const auto* endSpan = st.tableAt(std::min(last, st.size() - 1));
  auto cellNumber = [&](Pos p) -> int32_t {
    auto c = d.cellAt(r_->story, p);
    return c ? c->cell + 1 : -1;
  };
  switch (type) {
    case 1:  // wdActiveEndAdjustedPageNumber
    case 2:  // wdActiveEndSectionNumber
    case 3:  // wdActiveEndPageNumber
    case 4:  // wdNumberOfPagesInDocument
      return Variant(int32_t{1});
    case 5:
    case 6:
      return Variant(0.0f);
    case 12:  // wdWithInTable
      return Variant::boolean(span != nullptr);
    case 13:  // wdStartOfRangeRowNumber
      return Variant(span ? d.rowAt(span->id, s) + 1 : -1);
    case 14:  // wdEndOfRangeRowNumber
      return Variant(endSpan ? d.rowAt(endSpan->id, last) + 1 : -1);
    case 15:  // wdMaximumNumberOfRows
      return Variant(span ? static_cast<int32_t>(d.table(span->id).rows.size()) : -1);
    case 16:  // wdStartOfRangeColumnNumber
      return Variant(span ? cellNumber(s) : -1);
    case 17:  // wdEndOfRangeColumnNumber
      return Variant(endSpan ? cellNumber(last) : -1);
    case 18:  // wdMaximumNumberOfColumns
      return Variant(span ? d.maxCellsInRow(span->id) : -1);
    case 28: {  // wdInHeaderFooter
      StoryKind k = st.kind();
      return Variant::boolean(k != StoryKind::Main && k != StoryKind::TextFrame);
    }
    case 31:  // wdAtEndOfRowMarker
      return Variant::boolean(s < st.size() && st.at(s).ch == kRowMark);
    default:
      raiseWordError(WordError::BadParameter);
  }
}

Range::TableWindow Range::tableWindow() const {
  const Document& d = model();
  const Story& st = d.story(r_->story);
  const auto* span = st.tableAt(std::min(start(), st.size() - 1));
  if (!span) raiseNotAvailable(kNotInTable);
  TableWindow w;
  w.table = span->id;
  Pos last = std::min(std::max(start(), end() - 1), span->end - 1);
  w.firstRow = d.rowAt(span->id, start());
  w.lastRow = d.rowAt(span->id, last);
  CellSet set;
  set.kind = CellSet::Kind::Range;
  set.range = r_;
  auto cells = set.resolve(d);
  w.firstColumn = 1 << 30;
  w.lastColumn = 0;
  for (const auto& c : cells) {
    if (c.table != span->id) continue;
    w.firstColumn = std::min(w.firstColumn, c.cell);
    w.lastColumn = std::max(w.lastColumn, c.cell);
  }
  if (w.firstColumn > w.lastColumn) w.firstColumn = w.lastColumn = 0;
  return w;
}

namespace {
// MoveStart, MoveEnd: one end of the range moved by units; the other follows when passed.
Variant moveEnd(Range& r, Args& a, bool atStart) {
  int32_t unit = a.has(0) ? a[0].toLong() : wd::wdCharacter;
  int32_t count = a.has(1) ? a[1].toLong() : 1;
  const Document& d = r.model();
  Pos size = d.story(r.story()).size();
  Pos p = atStart ? r.start() : r.end();
  int32_t moved = moveByUnits(d, r.story(), p, unit, count, size);
  auto& t = *r.tracked();
  if (atStart) {
    t.start = p;
    t.end = std::max(t.end, p);
  } else {
    t.end = p;
    t.start = std::min(t.start, p);
  }
  return Variant(count < 0 ? -moved : moved);
}
}  // namespace

const ole::MemberTable<Range>& Range::members() {
  static const ole::MemberTable<Range> t{
      {"Text", 0, MemberKind::Get, [](Range& r, Args&) { return Variant(r.text()); }},
      {"Text", 0, MemberKind::Put,
       [](Range& r, Args& a) {
         r.setText(a.value().toString());
         return Variant();
       }},
      {"Start", 1, MemberKind::Get, [](Range& r, Args&) { return Variant(r.start()); }},
      {"Start", 1, MemberKind::Put,
       [](Range& r, Args& a) {
         Pos size = r.model().story(r.story()).size();
         r.r_->start = std::clamp(a.value().toLong(), 0, size);
         r.r_->end = std::max(r.r_->end, r.r_->start);
         return Variant();
       }},
      {"End", 2, MemberKind::Get, [](Range& r, Args&) { return Variant(r.end()); }},
      {"End", 2, MemberKind::Put,
       [](Range& r, Args& a) {
         Pos size = r.model().story(r.story()).size();
         r.r_->end = std::clamp(a.value().toLong(), 0, size);
         r.r_->start = std::min(r.r_->start, r.r_->end);
         return Variant();
       }},
      {"Font", 3, MemberKind::Get,
       [](Range& r, Args&) {
         r.model();
         return Variant(ole::make<Font>(r.doc(), r.r_)->ref());
       }},
      {"Bold", 4, MemberKind::Get, [](Range& r, Args&) { return readBold(r.model(), *r.r_); }},
      {"Bold", 4, MemberKind::Put,
       [](Range& r, Args& a) {
         writeBold(r.model(), *r.r_, a.value());
         r.changed();
         return Variant();
       }},
      {"Cells", 5, MemberKind::Get,
       [](Range& r, Args&) {
         const Story& st = r.model().story(r.story());
         if (!st.tableAt(std::min(r.start(), st.size() - 1))) raiseNotAvailable(kNotInTable);
         CellSet set;
         set.kind = CellSet::Kind::Range;
         set.range = r.r_;
         return Cells::make(r.doc(), set);
       }},
      {"Tables", 6, MemberKind::Get,
       [](Range& r, Args&) {
         r.model();
         return Variant(ole::make<Tables>(r.doc(), r.story(), r.r_)->ref());
       }},
      {"Characters", 7, MemberKind::Get,
       [](Range& r, Args&) {
         r.model();
         return Variant(ole::make<Characters>(r.doc(), r.r_)->ref());
       }},
      {"Paragraphs", 8, MemberKind::Get,
       [](Range& r, Args&) {
         r.model();
         return Variant(ole::make<Paragraphs>(r.doc(), r.r_)->ref());
       }},
      {"ParagraphFormat", 9, MemberKind::Get,
       [](Range& r, Args&) {
         r.model();
         return Variant(ole::make<ParagraphFormat>(r.doc(), r.r_)->ref());
       }},
      {"Information",
       10,
       MemberKind::Get,
       [](Range& r, Args& a) { return r.information(a[0].toLong()); },
       {"Type"},
       1},
      {"Select", 11, MemberKind::Method,
       [](Range& r, Args&) {
         selectText(r.word(), r.doc(), r.story(), r.start(), r.end());
         return Variant();
       }},
      {"InsertAfter",
       12,
       MemberKind::Method,
       [](Range& r, Args& a) {
         r.insertAfter(a[0].toString());
         return Variant();
       },
       {"Text"},
       1},
      {"InsertBefore",
       13,
       MemberKind::Method,
       [](Range& r, Args& a) {
         r.insertBefore(a[0].toString());
         return Variant();
       },
       {"Text"},
       1},
      {"InsertParagraphAfter", 14, MemberKind::Method,
       [](Range& r, Args&) {
         r.insertAfter(u"\r");
         return Variant();
       }},
      {"InsertParagraphBefore", 15, MemberKind::Method,
       [](Range& r, Args&) {
         r.insertBefore(u"\r");
         return Variant();
       }},
      {"Delete",
       16,
       MemberKind::Method,
       [](Range& r, Args&) { return Variant(r.remove()); },
       {"Unit", "Count"}},
      {"ConvertToTable",
       17,
       MemberKind::Method,
       [](Range& r, Args& a) {
         int rows = a.has(1) ? a[1].toLong() : 0;
         int cols = a.has(2) ? a[2].toLong() : 0;
         TableId id =
             r.model().convertToTable(r.story(), r.start(), r.end(), separatorOf(a[0]), rows, cols);
         r.changed();
         const auto& span = r.model().tableSpan(id);
         r.r_->start = span.start;
         r.r_->end = span.end;
         return Table::make(r.doc(), id);
       },
       {"Separator", "NumRows", "NumColumns", "InitialColumnWidth", "Format", "ApplyBorders",
        "ApplyShading", "ApplyFont", "ApplyColor", "ApplyHeadingRows", "ApplyLastRow",
        "ApplyFirstColumn", "ApplyLastColumn", "AutoFit", "AutoFitBehavior",
        "DefaultTableBehavior"}},
      {"Fields", 18, MemberKind::Get,
       [](Range& r, Args&) {
         r.model();
         return Variant(ole::make<Fields>(r.doc(), r.r_)->ref());
       }},
      {"Collapse",
       19,
       MemberKind::Method,
       [](Range& r, Args& a) {
         bool toEnd = a.has(0) && a[0].toLong() == 0;  // wdCollapseEnd 0, wdCollapseStart 1
         Pos p = toEnd ? r.end() : r.start();
         r.r_->start = r.r_->end = p;
         return Variant();
       },
       {"Direction"}},
      {"SetRange",
       20,
       MemberKind::Method,
       [](Range& r, Args& a) {
         Pos size = r.model().story(r.story()).size();
         Pos s = std::clamp(a[0].toLong(), 0, size), e = std::clamp(a[1].toLong(), 0, size);
         r.r_->start = std::min(s, e);
         r.r_->end = std::max(s, e);
         return Variant();
       },
       {"Start", "End"},
       2},
      {"Duplicate", 21, MemberKind::Get,
       [](Range& r, Args&) { return Range::make(r.doc(), r.story(), r.start(), r.end()); }},
      {"StoryType", 22, MemberKind::Get,
       [](Range& r, Args&) {
         switch (r.model().story(r.story()).kind()) {
           case StoryKind::Main:
             return Variant(int32_t{1});  // wdMainTextStory
           case StoryKind::PrimaryHeader:
             return Variant(int32_t{7});  // wdPrimaryHeaderStory
           case StoryKind::EvenPagesHeader:
             return Variant(int32_t{6});
           case StoryKind::FirstPageHeader:
             return Variant(int32_t{10});
           case StoryKind::PrimaryFooter:
             return Variant(int32_t{9});
           case StoryKind::EvenPagesFooter:
             return Variant(int32_t{8});
           case StoryKind::FirstPageFooter:
             return Variant(int32_t{11});
           case StoryKind::TextFrame:
             return Variant(int32_t{5});  // wdTextFrameStory
         }
         return Variant(int32_t{1});
       }},
      {"Italic", 23, MemberKind::Get,
       [](Range& r, Args&) {
         const Document& d = r.model();
         std::optional<bool> v;
         for (Pos p : formattedPositions(d, *r.r_)) {
           bool x = d.charFormat(d.story(r.story()).at(p).font).italic;
           if (v && *v != x) return Variant(wd::wdUndefined);
           v = x;
         }
         return Variant(v.value_or(false) ? int32_t{-1} : int32_t{0});
       }},
      {"Italic", 23, MemberKind::Put,
       [](Range& r, Args& a) {
         writeItalic(r.model(), *r.r_, a.value());
         r.changed();
         return Variant();
       }},
      {"MoveStart",
       24,
       MemberKind::Method,
       [](Range& r, Args& a) { return moveEnd(r, a, true); },
       {"Unit", "Count"}},
      {"MoveEnd",
       25,
       MemberKind::Method,
       [](Range& r, Args& a) { return moveEnd(r, a, false); },
       {"Unit", "Count"}},
      {"Move",
       26,
       MemberKind::Method,
       [](Range& r, Args& a) {
         // Collapses the range at the end it moves towards, then moves it.
         int32_t unit = a.has(0) ? a[0].toLong() : wd::wdCharacter;
         int32_t count = a.has(1) ? a[1].toLong() : 1;
         const Document& d = r.model();
         Pos size = d.story(r.story()).size();
         bool collapsed = r.start() == r.end();
         Pos p = count > 0 ? r.end() : r.start();
         int32_t moved = 0;
         if (!collapsed && count != 0) {
           moved = 1;  // collapsing counts as one unit
           count += count > 0 ? -1 : 1;
         }
         moved += moveByUnits(d, r.story(), p, unit, count, size);
         r.tracked()->start = r.tracked()->end = p;
         return Variant(a.has(1) && a[1].toLong() < 0 ? -moved : moved);
       },
       {"Unit", "Count"}},
      {"Expand",
       27,
       MemberKind::Method,
       [](Range& r, Args& a) {
         int32_t unit = a.has(0) ? a[0].toLong() : wd::wdWord;
         const Document& d = r.model();
         Pos s = r.start(), e = r.end();
         auto first = unitAt(d, r.story(), s, unit);
         auto last = unitAt(d, r.story(), e > s ? e - 1 : s, unit);
         if (!first || !last) return Variant(int32_t{0});
         Pos ns = std::min(s, first->start), ne = std::max(e, last->end);
         r.tracked()->start = ns;
         r.tracked()->end = ne;
         return Variant((s - ns) + (ne - e));
       },
       {"Unit"}},
      {"Rows", 28, MemberKind::Get,
       [](Range& r, Args&) {
         auto w = r.tableWindow();
         return Variant(
             ole::make<Rows>(r.doc(), w.table, w.firstRow, w.lastRow - w.firstRow + 1)->ref());
       }},
      {"Columns", 29, MemberKind::Get,
       [](Range& r, Args&) {
         auto w = r.tableWindow();
         return Variant(
             ole::make<Columns>(r.doc(), w.table, w.firstColumn, w.lastColumn - w.firstColumn + 1)
                 ->ref());
       }},
      // The paragraph style of the range's paragraphs (empty when they differ). A table style
      // given to a range goes to the tables it touches (4198 outside any table).
      {"Style", 30, MemberKind::Get,
       [](Range& r, Args&) {
         auto name = readParagraphStyle(r.model(), *r.tracked());
         if (!name) return Variant();
         return Variant(ole::make<TableStyle>(r.doc(), *name)->ref());
       }},
      {"Style", 30, MemberKind::Put,
       [](Range& r, Args& a) {
         const model::TableStyleInfo& style = styleArgument(a.value());
         Document& d = r.model();
         if (style.table) {
           bool any = false;
           const auto& st = d.story(r.story());
           for (const auto& span : st.layout().tables) {
             if (span.start < std::max(r.end(), r.start() + 1) && span.end > r.start()) {
               d.table(span.id).style = style.localName;
               any = true;
             }
           }
           if (!any) raiseWordError(WordError::CommandFailed);
         } else {
           writeParagraphStyle(d, *r.tracked(), style.localName);
         }
         r.changed();
         return Variant();
       }},
  };
  return t;
}

}  // namespace eword::content
