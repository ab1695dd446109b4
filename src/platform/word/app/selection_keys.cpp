#include "platform/word/app/selection_keys.h"

#include <algorithm>
#include <optional>

#include "platform/word/app/word_instance.h"
// selection_content.h needs WordInstance first.
#include "platform/word/app/selection_content.h"

#include "platform/word/app/clipboard.h"
#include "platform/word/app/word_instance.h"
#include "platform/word/constants/word_constants.h"
#include "platform/word/model/document.h"
#include "platform/word/model/table_cells.h"
#include "platform/word/model/text_units.h"
#include "platform/word/objects/cells.h"
#include "platform/word/objects/document_content.h"
#include "platform/word/objects/range.h"
#include "platform/word/objects/shapes/inline_shapes.h"
#include "platform/word/objects/shapes/shape_range.h"
#include "platform/word/objects/table_parts.h"
#include "platform/word/objects/tables.h"
#include "platform/word/open_document.h"
#include "platform/word/word_access.h"

namespace eword::keys {

using model::Pos;
using ole::MemberKind;

namespace {

// The selection as it stands, clamped to its story.
struct Here {
  std::shared_ptr<OpenDocument> doc;
  int story = 0;
  Pos start = 0, end = 0;
  model::Document& m() const { return doc->model(); }
  Pos size() const { return m().story(story).size(); }
  bool collapsed() const { return start == end; }
};

Here here(Selection& s) {
  auto sel = currentSelection(s);
  Here h;
  h.doc = selectionDocument(s);
  h.doc->requireOpen();
  h.story = h.m().hasStory(sel.story) ? sel.story : 0;
  h.start = std::clamp<Pos>(sel.start, 0, h.size());
  h.end = std::clamp<Pos>(sel.end, h.start, h.size());
  return h;
}

void put(Selection& s, const Here& h, Pos a, Pos b, const SelectionExtras& x = {}) {
  selectWithExtras(s.word(), h.doc, h.story, std::min(a, b), std::max(a, b), x);
}

void putPoint(Selection& s, const Here& h, Pos p) {
  p = std::clamp<Pos>(p, 0, h.size() - 1);
  put(s, h, p, p);
}

Variant rangeOf(const Here& h) {
  return content::storyRange(h.doc, h.story, h.start, h.end);
}

// A member of an object the selection forwards to, run inside the selection's own call (Word's
// call gate passed once).
template <class T>
Variant forward(const Variant& object, const char* member, MemberKind kind, Args& a) {
  return ole::callMember(*ole::objectIn<T>(object), member, kind, a);
}
template <class T>
Variant forward(const Variant& object, const char* member, MemberKind kind = MemberKind::Get) {
  Args none;
  return forward<T>(object, member, kind, none);
}

// A member of the Range over the selection.
Variant viaRange(Selection& s, const char* member, Args& a, MemberKind kind = MemberKind::Get) {
  return forward<content::Range>(rangeOf(here(s)), member, kind, a);
}

// The table, rows and cells the selection touches (4605 outside a table).
content::Range::TableWindow windowOf(const Here& h) {
  Variant v = rangeOf(h);
  return content::Range::from(v)->tableWindow();
}

Variant typeAt(Selection& s, const std::u16string& t) {
  Here h = here(s);
  Pos e = h.m().replaceText(h.story, h.start, h.end, t);
  h.doc->touch();
  putPoint(s, h, e);
  return Variant();
}

enum class Dir { Left, Right, Up, Down };

// One line down or up: the cell below or above in a table, else the next or previous paragraph,
// keeping the distance from the start of the paragraph (there is no line layout).
Pos lineStep(const model::Document& d, int story, Pos p, bool down) {
  const auto& st = d.story(story);
  if (auto c = d.cellAt(story, p)) {
    const auto& t = d.table(c->table);
    model::CellSpan here = d.cellSpan(*c);
    int row = c->row + (down ? 1 : -1);
    const auto& span = d.tableSpan(c->table);
    if (row >= 0 && row < static_cast<int>(t.rows.size())) {
      int cell =
          std::min(c->cell, static_cast<int>(t.rows[static_cast<size_t>(row)].cells.size()) - 1);
      model::CellSpan there = d.cellSpan({c->table, row, cell});
      return there.start + std::min(p - here.start, there.mark - there.start);
    }
    if (down) return std::min(span.end, st.size() - 1);
    return span.start > 0 ? st.paragraphStart(st.paragraphAt(span.start - 1)) : p;
  }
  size_t i = st.paragraphAt(p);
  Pos offset = p - st.paragraphStart(i);
  if (down ? i + 1 >= st.layout().marks.size() : i == 0) return p;
  size_t j = down ? i + 1 : i - 1;
  Pos q = st.paragraphStart(j);
  if (st.at(q).ch == model::kRowMark) {
    // Up into a table: its last row's first cell.
    const auto* span = st.tableAt(q);
    return span->rows.back().start;
  }
  return q + std::min(offset, st.paragraphEnd(j) - 1 - q);
}

// The cell at a position, or the first cell of its row at an end-of-row mark.
std::optional<model::CellRef> cellOrRowAt(const Here& h, Pos p) {
  model::Document& d = h.m();
  p = std::clamp<Pos>(p, 0, h.size() - 1);
  if (auto c = d.cellAt(h.story, p)) return c;
  const auto* span = d.story(h.story).tableAt(p);
  if (!span) return std::nullopt;
  return d.cellAt(h.story, span->rows[static_cast<size_t>(d.rowAt(span->id, p))].start);
}

// MoveLeft/Right wdCell: the next (previous) cell's text selected, as Tab does; Tab in the last
// cell adds a row. Extended (Shift held), the cells from the anchor's to the one reached are
// selected whole and no row is added.
Variant moveCell(Selection& s, const Here& h, bool forward, int32_t count, bool extend) {
  model::Document& d = h.m();
  SelectionExtras x = selectionExtras(s.word());
  bool startActive = extend && !h.collapsed() && x.startActive;
  Pos anchorPos = startActive ? h.end - 1 : h.start;
  Pos activePos = startActive || h.collapsed() ? h.start : h.end - 1;
  auto c = cellOrRowAt(h, extend ? activePos : h.start);
  if (!c) return Variant(int32_t{0});
  model::CellRef at = *c;
  int32_t moved = 0;
  for (int32_t i = 0; i < count; ++i) {
    const auto& t = d.table(at.table);
    model::CellRef next = at;
    bool found = false;
    while (true) {
      if (forward) {
        if (next.cell + 1 < static_cast<int>(t.rows[static_cast<size_t>(next.row)].cells.size())) {
          ++next.cell;
        } else if (next.row + 1 < static_cast<int>(t.rows.size())) {
          ++next.row;
          next.cell = 0;
        } else {
          break;
        }
      } else {
        if (next.cell > 0) {
          --next.cell;
        } else if (next.row > 0) {
          --next.row;
          next.cell = static_cast<int>(t.rows[static_cast<size_t>(next.row)].cells.size()) - 1;
        } else {
          break;
        }
      }
      if (t.rows[static_cast<size_t>(next.row)].cells[static_cast<size_t>(next.cell)].vmerge !=
          model::VMerge::Continue) {
        found = true;
        break;
      }
    }
    if (!found) {
      if (!forward || extend) break;
      d.addRow(at.table, -1);  // Tab in the last cell
      h.doc->touch();
      next = {at.table, static_cast<int>(d.table(at.table).rows.size()) - 1, 0};
    }
    at = next;
    ++moved;
  }
  model::CellSpan cs = d.cellSpan(at);
  if (!extend) {
    put(s, h, cs.start, cs.mark);
    return Variant(moved);
  }
  auto anchor = cellOrRowAt(h, anchorPos);
  model::CellSpan as = anchor && anchor->table == at.table ? d.cellSpan(*anchor) : cs;
  SelectionExtras nx;
  nx.startActive = cs.start < as.start;
  put(s, h, std::min(as.start, cs.start), std::max(as.mark, cs.mark) + 1, nx);
  return Variant(moved);
}

Variant move(Selection& s, Args& a, Dir dir) {
  Here h = here(s);
  bool horizontal = dir == Dir::Left || dir == Dir::Right;
  bool forward = dir == Dir::Right || dir == Dir::Down;
  int32_t unit = a.has(0) ? a[0].toLong() : (horizontal ? wd::wdCharacter : wd::wdLine);
  int32_t count = a.has(1) ? a[1].toLong() : 1;
  bool extend = a.has(2) && a[2].toLong() != 0;  // wdMove 0, wdExtend 1
  if (count < 0) {
    count = -count;
    forward = !forward;
  }
  if (horizontal) {
    if (unit == wd::wdCell) return moveCell(s, h, forward, count, extend);
    if (unit != wd::wdCharacter && unit != wd::wdWord && unit != wd::wdSentence)
      raiseWordError(WordError::BadParameter);
  } else if (unit != wd::wdLine && unit != wd::wdParagraph && unit != 7 && unit != 11) {
    raiseWordError(WordError::BadParameter);  // wdLine, wdParagraph, wdScreen 7, wdWindow 11
  }
  const model::Document& d = h.m();
  auto step = [&](Pos& p, int32_t n, Pos limit) -> int32_t {
    if (unit == wd::wdLine) {
      int32_t moved = 0;
      for (int32_t i = 0; i < n; ++i) {
        Pos q = lineStep(d, h.story, p, forward);
        if (q == p) break;
        p = std::min(q, limit);
        ++moved;
      }
      return moved;
    }
    if (unit == 7 || unit == 11)
      return model::moveByUnits(d, h.story, p, wd::wdStory, forward ? 1 : -1, limit);
    return model::moveByUnits(d, h.story, p, unit, forward ? n : -n, limit);
  };
  if (extend) {
    SelectionExtras x = selectionExtras(s.word());
    bool startActive = h.collapsed() ? false : x.startActive;
    Pos anchor = startActive ? h.end : h.start;
    Pos active = startActive ? h.start : h.end;
    int32_t moved = step(active, count, h.size());
    SelectionExtras nx;
    nx.startActive = active < anchor;
    put(s, h, anchor, active, nx);
    return Variant(moved);
  }
  int32_t moved = 0;
  Pos p = forward ? h.end : h.start;
  if (!h.collapsed() && horizontal) {
    moved = 1;  // the first step only collapses the selection
    --count;
  }
  p = std::min(p, h.size() - 1);
  moved += step(p, count, h.size() - 1);
  putPoint(s, h, p);
  return Variant(moved);
}

// HomeKey and EndKey: where the unit starts or ends.
Pos keyTarget(const Here& h, int32_t unit, bool end) {
  const model::Document& d = h.m();
  const auto& st = d.story(h.story);
  // From the active end; a selection ending after a mark starts from its last character.
  Pos from = end ? std::min(h.collapsed() ? h.end : h.end - 1, h.size() - 1) : h.start;
  switch (unit) {
    case wd::wdStory:
      return end ? st.size() - 1 : 0;
    case wd::wdLine: {
      size_t i = st.paragraphAt(from);
      return end ? st.paragraphEnd(i) - 1 : st.paragraphStart(i);
    }
    case wd::wdRow:
    case wd::wdColumn: {
      auto c = d.cellAt(h.story, from);
      if (!c) return from;
      const auto& t = d.table(c->table);
      model::CellRef target = *c;
      if (unit == wd::wdRow) {
        target.cell =
            end ? static_cast<int>(t.rows[static_cast<size_t>(c->row)].cells.size()) - 1 : 0;
      } else {
        const auto& g = d.geometry(c->table);
        const auto& rows = g.columnRows[static_cast<size_t>(c->cell)];
        target.row = end ? rows.back() : rows.front();
      }
      model::CellSpan cs = d.cellSpan(target);
      return end ? cs.mark : cs.start;
    }
    default:
      raiseWordError(WordError::BadParameter);
  }
}

Variant key(Selection& s, Args& a, bool end) {
  Here h = here(s);
  int32_t unit = a.has(0) ? a[0].toLong() : wd::wdLine;
  bool extend = a.has(1) && a[1].toLong() == 1;
  Pos target = keyTarget(h, unit, end);
  if (end) {
    int32_t moved = std::max<Pos>(0, target - h.end);
    if (extend)
      put(s, h, h.start, std::max(target, h.start));
    else
      putPoint(s, h, target);
    return Variant(moved);
  }
  int32_t moved = h.start - target;
  if (extend)
    put(s, h, target, h.end);
  else
    putPoint(s, h, target);
  return Variant(moved);
}

Variant moveSelectionEnd(Selection& s, Args& a, bool atStart) {
  Here h = here(s);
  int32_t unit = a.has(0) ? a[0].toLong() : wd::wdCharacter;
  int32_t count = a.has(1) ? a[1].toLong() : 1;
  Pos p = atStart ? h.start : h.end;
  int32_t moved = model::moveByUnits(h.m(), h.story, p, unit, count, h.size());
  if (atStart)
    put(s, h, p, std::max(p, h.end));
  else
    put(s, h, std::min(p, h.start), p);
  return Variant(count < 0 ? -moved : moved);
}

Variant insertRows(Selection& s, Args& a, bool above) {
  Here h = here(s);
  auto w = windowOf(h);
  int n = a.has(0) ? a[0].toLong() : w.lastRow - w.firstRow + 1;
  if (n < 1) raiseWordError(WordError::OutOfRange);
  model::Document& d = h.m();
  int at = above ? w.firstRow : w.lastRow + 1;
  for (int i = 0; i < n; ++i)
    d.addRow(w.table, at >= static_cast<int>(d.table(w.table).rows.size()) ? -1 : at);
  h.doc->touch();
  const auto& span = d.tableSpan(w.table);
  put(s, h, span.rows[static_cast<size_t>(at)].start,
      span.rows[static_cast<size_t>(at + n - 1)].rowMark + 1);
  return Variant();
}

Variant insertColumns(Selection& s, bool left) {
  Here h = here(s);
  auto w = windowOf(h);
  model::Document& d = h.m();
  int n = w.lastColumn - w.firstColumn + 1;
  int at = left ? w.firstColumn : w.lastColumn + 1;
  for (int i = 0; i < n; ++i) d.addColumn(w.table, at >= d.gridColumnCount(w.table) ? -1 : at);
  h.doc->touch();
  model::CellSpan cs = d.cellSpan({w.table, 0, at});
  putPoint(s, h, cs.start);
  return Variant();
}

Variant cellsOf(Selection& s) {
  Here h = here(s);
  SelectionExtras x = selectionExtras(s.word());
  if (x.blockTable && h.m().hasTable(x.blockTable)) {
    content::CellSet set;
    set.kind = content::CellSet::Kind::Column;
    set.table = x.blockTable;
    set.index = x.blockColumn;
    set.columns = x.blockColumns;
    return content::Cells::make(h.doc, set);
  }
  return forward<content::Range>(rangeOf(h), "Cells");
}

}  // namespace

// ---------------------------------------------------------------- typing

Variant typeText(Selection& s, Args& a) {
  return typeAt(s, a[0].toString());
}

Variant typeParagraph(Selection& s, Args&) {
  return typeAt(s, u"\r");
}

Variant typeBackspace(Selection& s, Args&) {
  Here h = here(s);
  model::Document& d = h.m();
  Pos before = h.size();
  if (h.collapsed()) {
    if (h.start == 0) return Variant();
    d.erase(h.story, h.start - 1, h.start);
    Pos p = h.start - (before - h.size());
    h.doc->touch();
    putPoint(s, h, p);
    return Variant();
  }
  d.erase(h.story, h.start, h.end);
  h.doc->touch();
  putPoint(s, h, h.start);
  return Variant();
}

Variant remove(Selection& s, Args& a) {
  Here h = here(s);
  int32_t unit = a.has(0) ? a[0].toLong() : wd::wdCharacter;
  int32_t count = a.has(1) ? a[1].toLong() : 1;
  model::Document& d = h.m();
  Pos before = h.size();
  Pos from = h.start, to = h.end;
  int32_t units = 1;
  if (h.collapsed()) {
    Pos p = h.start;
    units = model::moveByUnits(d, h.story, p, unit, count, h.size() - 1);
    from = std::min(p, h.start);
    to = std::max(p, h.start);
  }
  if (from < to) d.erase(h.story, from, to);
  h.doc->touch();
  putPoint(s, h, from);
  return Variant(h.size() < before ? units : int32_t{0});
}

Variant insertAfter(Selection& s, Args& a) {
  Here h = here(s);
  Variant v = rangeOf(h);
  auto* r = content::Range::from(v);
  r->insertAfter(a[0].toString());
  put(s, h, r->start(), r->end());
  return Variant();
}

Variant insertBefore(Selection& s, Args& a) {
  Here h = here(s);
  Variant v = rangeOf(h);
  auto* r = content::Range::from(v);
  r->insertBefore(a[0].toString());
  put(s, h, r->start(), r->end());
  return Variant();
}

Variant insertParagraphAfter(Selection& s, Args&) {
  Args a;
  a.args_.push_back(Variant(u"\r"));
  return insertAfter(s, a);
}

Variant insertParagraphBefore(Selection& s, Args&) {
  Args a;
  a.args_.push_back(Variant(u"\r"));
  return insertBefore(s, a);
}

// ---------------------------------------------------------------- the clipboard

// The clipboard carries text: a selected floating shape is refused rather than taken for the
// insertion point at its anchor.
void requireText(Selection& s) {
  if (selectionExtras(s.word()).shape)
    raiseNotAvailable(u"a drawing object is not copied to the Clipboard here");
}

Variant copy(Selection& s, Args&) {
  Here h = here(s);
  requireText(s);
  clipboard::copy(h.m(), h.story, h.start, h.end);
  return Variant();
}

Variant cut(Selection& s, Args&) {
  Here h = here(s);
  requireText(s);
  clipboard::copy(h.m(), h.story, h.start, h.end);
  h.m().erase(h.story, h.start, h.end);
  h.doc->touch();
  putPoint(s, h, h.start);
  return Variant();
}

Variant pasteAs(Selection& s, model::PasteFormatting how) {
  Here h = here(s);
  Pos end = clipboard::paste(h.m(), h.story, h.start, h.end, how);
  h.doc->touch();
  putPoint(s, h, end);
  return Variant();
}

Variant paste(Selection& s, Args&) {
  return pasteAs(s, model::PasteFormatting::Source);
}

// What Ctrl+V records since the paste options: PasteAndFormat (wdPasteDefault). The kinds of
// pasting tables, lists and charts have nothing to act on in formatted text: 5843.
Variant pasteAndFormat(Selection& s, Args& a) {
  switch (a[0].toLong()) {
    case wd::wdPasteDefault:
    case wd::wdFormatOriginalFormatting:
      return pasteAs(s, model::PasteFormatting::Source);
    case wd::wdFormatSurroundingFormattingWithEmphasis:
      return pasteAs(s, model::PasteFormatting::Surrounding);
    case wd::wdFormatPlainText:
      return pasteAs(s, model::PasteFormatting::PlainText);
    default:
      raiseWordError(WordError::OutOfRange);
  }
}

// ---------------------------------------------------------------- moving

Variant collapse(Selection& s, Args& a) {
  Here h = here(s);
  bool toEnd = a.has(0) && a[0].toLong() == 0;  // wdCollapseEnd 0, wdCollapseStart 1
  putPoint(s, h, toEnd ? h.end : h.start);
  return Variant();
}

Variant moveLeft(Selection& s, Args& a) {
  return move(s, a, Dir::Left);
}
Variant moveRight(Selection& s, Args& a) {
  return move(s, a, Dir::Right);
}
Variant moveUp(Selection& s, Args& a) {
  return move(s, a, Dir::Up);
}
Variant moveDown(Selection& s, Args& a) {
  return move(s, a, Dir::Down);
}
Variant homeKey(Selection& s, Args& a) {
  return key(s, a, false);
}
Variant endKey(Selection& s, Args& a) {
  return key(s, a, true);
}
Variant moveStart(Selection& s, Args& a) {
  return moveSelectionEnd(s, a, true);
}
Variant moveEnd(Selection& s, Args& a) {
  return moveSelectionEnd(s, a, false);
}

Variant expand(Selection& s, Args& a) {
  Here h = here(s);
  Variant v = rangeOf(h);
  Variant added = forward<content::Range>(v, "Expand", MemberKind::Method, a);
  auto* r = content::Range::from(v);
  put(s, h, r->start(), r->end());
  return added;
}

Variant wholeStory(Selection& s, Args&) {
  Here h = here(s);
  put(s, h, 0, h.size());
  return Variant();
}

Variant goTo(Selection& s, Args& a) {
  Here h = here(s);
  model::Document& d = h.m();
  int32_t what = a.has(0) ? a[0].toLong() : 1;
  int32_t which = a.has(1) ? a[1].toLong() : 1;  // wdGoToFirst / wdGoToAbsolute 1
  int32_t count = a.has(2) ? a[2].toLong() : 1;
  switch (what) {
    case -1: {  // wdGoToBookmark: the bookmark selected
      const model::Bookmark* b = d.bookmark(a.has(3) ? a[3].toString() : std::u16string());
      if (!b) raiseWordError(WordError::MemberNotFound);
      selectWithExtras(s.word(), h.doc, b->story, b->start, b->end, {});
      break;
    }
    case 2: {  // wdGoToTable
      const auto& tables = d.story(h.story).layout().tables;
      if (tables.empty()) return Variant(rangeOf(here(s)));
      int index = 0;
      int n = static_cast<int>(tables.size());
      if (which == -1) {  // wdGoToLast
        index = n - 1;
      } else if (which == 2 || which == 3) {  // wdGoToNext, wdGoToPrevious (relative)
        int cur = -1;
        for (int i = 0; i < n; ++i)
          if (tables[static_cast<size_t>(i)].start <= h.start) cur = i;
        bool inside = cur >= 0 && h.start < tables[static_cast<size_t>(cur)].end;
        index = which == 2 ? cur + count : (inside ? cur : cur + 1) - count;
        index = std::clamp(index, 0, n - 1);
      } else {
        index = std::clamp(count, 1, n) - 1;
      }
      putPoint(s, h, tables[static_cast<size_t>(index)].start);
      break;
    }
    case 0:    // wdGoToSection
    case 1:    // wdGoToPage: one page here
    case 3: {  // wdGoToLine: a line is a paragraph
      const auto& st = d.story(h.story);
      if (what == 3) {
        size_t n = st.layout().marks.size();
        size_t i = static_cast<size_t>(std::clamp<int32_t>(count, 1, static_cast<int32_t>(n)) - 1);
        if (which == -1) i = n - 1;
        putPoint(s, h, st.paragraphStart(i));
      } else {
        putPoint(s, h, 0);
      }
      break;
    }
    default:
      raiseWordError(WordError::BadParameter);
  }
  return rangeOf(here(s));
}

// ---------------------------------------------------------------- tables

Variant selectRow(Selection& s, Args&) {
  Here h = here(s);
  auto w = windowOf(h);
  const auto& span = h.m().tableSpan(w.table);
  put(s, h, span.rows[static_cast<size_t>(w.firstRow)].start,
      span.rows[static_cast<size_t>(w.lastRow)].rowMark + 1);
  return Variant();
}

// Every column the selection touches (two cells of one row: two columns), as Word's reference
// says.
Variant selectColumn(Selection& s, Args&) {
  Here h = here(s);
  SelectionExtras x = selectionExtras(s.word());
  if (x.blockTable && h.m().hasTable(x.blockTable)) {
    content::selectColumns(s.word(), h.doc, x.blockTable, x.blockColumn, x.blockColumns);
    return Variant();
  }
  auto w = windowOf(h);
  content::requireIndividualColumns(h.m(), w.table);
  content::selectColumns(s.word(), h.doc, w.table, w.firstColumn, w.lastColumn - w.firstColumn + 1);
  return Variant();
}

Variant selectCell(Selection& s, Args&) {
  Here h = here(s);
  auto c = h.m().cellAt(h.story, h.start);
  if (!c) raiseNotAvailable(kNotInTable);
  model::CellSpan cs = h.m().cellSpan(*c);
  put(s, h, cs.start, cs.mark + 1);
  return Variant();
}

Variant cells(Selection& s, Args&) {
  return cellsOf(s);
}

Variant rows(Selection& s, Args&) {
  Here h = here(s);
  auto w = windowOf(h);
  if (selectionExtras(s.word()).blockTable == w.table) {
    w.firstRow = 0;
    w.lastRow = static_cast<int>(h.m().table(w.table).rows.size()) - 1;
  }
  return Variant(
      ole::make<content::Rows>(h.doc, w.table, w.firstRow, w.lastRow - w.firstRow + 1)->ref());
}

Variant columns(Selection& s, Args&) {
  Here h = here(s);
  SelectionExtras x = selectionExtras(s.word());
  if (x.blockTable && h.m().hasTable(x.blockTable))
    return Variant(
        ole::make<content::Columns>(h.doc, x.blockTable, x.blockColumn, x.blockColumns)->ref());
  auto w = windowOf(h);
  return Variant(
      ole::make<content::Columns>(h.doc, w.table, w.firstColumn, w.lastColumn - w.firstColumn + 1)
          ->ref());
}

// Borders and shading of the selection: those of its cells (paragraph borders are not kept).
Variant borders(Selection& s, Args& a) {
  Here h = here(s);
  windowOf(h);
  return forward<content::Cells>(cellsOf(s), "Borders", MemberKind::Get, a);
}

Variant shading(Selection& s, Args&) {
  Here h = here(s);
  windowOf(h);
  return forward<content::Cells>(cellsOf(s), "Shading");
}

Variant insertRowsAbove(Selection& s, Args& a) {
  return insertRows(s, a, true);
}
Variant insertRowsBelow(Selection& s, Args& a) {
  return insertRows(s, a, false);
}
Variant insertColumnsLeft(Selection& s, Args&) {
  return insertColumns(s, true);
}
Variant insertColumnsRight(Selection& s, Args&) {
  return insertColumns(s, false);
}

// Table > Insert > Cells: as many cells as the selection has (shifted down when the argument is
// omitted, the dialog's first choice); the new cells are selected.
Variant insertCells(Selection& s, Args& a) {
  Here h = here(s);
  windowOf(h);
  int32_t shift = a.has(0) ? a[0].toLong() : wd::wdInsertCellsShiftDown;
  auto list = ole::objectIn<content::Cells>(cellsOf(s))->list();
  if (list.empty()) raiseNotAvailable(kNotInTable);
  model::Document& d = h.m();
  auto made = model::insertCells(d, list.front().table, list, shift);
  h.doc->touch();
  put(s, h, d.cellSpan(made.front()).start, d.cellSpan(made.back()).mark + 1);
  return Variant();
}

Variant insertFormula(Selection& s, Args& a) {
  Here h = here(s);
  model::Document& d = h.m();
  std::u16string formula = a.has(0) ? a[0].toString() : std::u16string();
  auto c = d.cellAt(h.story, h.start);
  if (c) {
    model::CellSpan cs = d.cellSpan(*c);
    bool wholeCell = h.start <= cs.start && h.end >= cs.mark;
    if (wholeCell || cs.start == cs.mark) {
      // An empty or wholly selected cell: Word's Table > Formula, its default formula included.
      Args formula =
          Args::of({a.has(0) ? a[0] : Variant::missing(), a.has(1) ? a[1] : Variant::missing()});
      forward<content::Cell>(content::Cell::make(h.doc, *c), "Formula", MemberKind::Method,
                             formula);
      putPoint(s, h, d.cellSpan(*c).mark);
      return Variant();
    }
  }
  if (formula.empty()) formula = u"=SUM(ABOVE)";
  if (formula[0] != u'=') formula.insert(formula.begin(), u'=');
  std::u16string code = u" " + formula;
  if (a.has(1) && !a[1].toString().empty()) code += u" \\# \"" + a[1].toString() + u"\"";
  code += u" ";
  Pos after = d.insertField(h.story, h.start, h.end, code);
  h.doc->touch();
  putPoint(s, h, after);
  return Variant();
}

namespace {
// The rows a sort of the selection takes: those it touches, or the whole table from an insertion
// point or one row.
content::Range::TableWindow sortedRows(const Here& h) {
  auto w = windowOf(h);
  if (w.firstRow == w.lastRow) {
    w.firstRow = 0;
    w.lastRow = static_cast<int>(h.m().table(w.table).rows.size()) - 1;
  }
  return w;
}

// SortAscending, SortDescending: by the first column, the first row kept as a header.
Variant sortSimply(Selection& s, int32_t order) {
  Here h = here(s);
  auto w = sortedRows(h);
  Args a = Args::of({Variant::boolean(true), Variant(int32_t{1}),
                     Variant(int32_t{wd::wdSortFieldAlphanumeric}), Variant(order)});
  content::sortTable(h.m(), w.table, w.firstRow, w.lastRow, a, 12);
  h.doc->touch();
  return Variant();
}
}  // namespace

Variant sort(Selection& s, Args& a) {
  Here h = here(s);
  auto w = sortedRows(h);
  // SortColumn True sorts the text of one column alone, which this Word does not do.
  if (a.has(10) && a[10].toBool()) raiseWordError(WordError::CommandFailed);
  content::sortTable(h.m(), w.table, w.firstRow, w.lastRow, a, 12);
  h.doc->touch();
  return Variant();
}

Variant sortAscending(Selection& s, Args&) {
  return sortSimply(s, wd::wdSortOrderAscending);
}
Variant sortDescending(Selection& s, Args&) {
  return sortSimply(s, wd::wdSortOrderDescending);
}

Variant convertToTable(Selection& s, Args& a) {
  Here h = here(s);
  Variant table = forward<content::Range>(rangeOf(h), "ConvertToTable", MemberKind::Method, a);
  Variant range = forward<content::Table>(table, "Range");
  const auto* r = content::Range::from(range);
  put(s, h, r->start(), r->end());
  return table;
}

// ---------------------------------------------------------------- through a range

Variant font(Selection& s, Args& a) {
  return viaRange(s, "Font", a);
}
Variant paragraphFormat(Selection& s, Args& a) {
  return viaRange(s, "ParagraphFormat", a);
}
Variant paragraphs(Selection& s, Args& a) {
  return viaRange(s, "Paragraphs", a);
}
Variant characters(Selection& s, Args& a) {
  return viaRange(s, "Characters", a);
}
Variant tables(Selection& s, Args& a) {
  return viaRange(s, "Tables", a);
}
Variant fields(Selection& s, Args& a) {
  return viaRange(s, "Fields", a);
}
Variant information(Selection& s, Args& a) {
  return viaRange(s, "Information", a);
}
Variant boldGet(Selection& s, Args& a) {
  return viaRange(s, "Bold", a);
}
Variant boldPut(Selection& s, Args& a) {
  viaRange(s, "Bold", a, MemberKind::Put);
  return Variant();
}
Variant styleGet(Selection& s, Args& a) {
  return viaRange(s, "Style", a);
}
Variant stylePut(Selection& s, Args& a) {
  viaRange(s, "Style", a, MemberKind::Put);
  return Variant();
}
Variant italicGet(Selection& s, Args& a) {
  return viaRange(s, "Italic", a);
}
Variant italicPut(Selection& s, Args& a) {
  viaRange(s, "Italic", a, MemberKind::Put);
  return Variant();
}

// ---------------------------------------------------------------- what is selected

Variant type(Selection& s, Args&) {
  Here h = here(s);
  SelectionExtras x = selectionExtras(s.word());
  if (x.shape) return Variant(int32_t{8});        // wdSelectionShape
  if (x.blockTable) return Variant(int32_t{4});   // wdSelectionColumn
  if (h.collapsed()) return Variant(int32_t{1});  // wdSelectionIP
  const auto& st = h.m().story(h.story);
  if (h.end == h.start + 1 && st.at(h.start).ch == model::kInlineObject)
    return Variant(int32_t{7});  // wdSelectionInlineShape
  if (const auto* span = st.tableAt(h.start)) {
    for (const auto& r : span->rows)
      if (r.start == h.start) {
        for (const auto& q : span->rows)
          if (q.rowMark + 1 == h.end) return Variant(int32_t{5});  // wdSelectionRow
      }
  }
  return Variant(int32_t{2});  // wdSelectionNormal
}

Variant shapeRange(Selection& s, Args&) {
  Here h = here(s);
  SelectionExtras x = selectionExtras(s.word());
  std::vector<model::ShapeId> ids;
  if (x.shape) ids.push_back(x.shape);
  return shapes::ShapeRange::make(s.wordPtr(), h.doc, ids);
}

Variant inlineShapes(Selection& s, Args&) {
  Here h = here(s);
  return shapes::InlineShapes::make(h.doc, h.story);
}

}  // namespace eword::keys
