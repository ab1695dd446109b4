#include "platform/word/objects/content_object.h"

#include <algorithm>

#include "platform/word/constants/word_constants.h"

namespace eword::content {

using namespace eword::model;

std::shared_ptr<WordInstance> wordOf(const std::shared_ptr<OpenDocument>& doc) {
  auto w = doc ? doc->word() : nullptr;
  if (!w) throw ole::Error(ole::vb::ServerUnavailable);
  return w;
}

std::vector<CellRef> CellSet::resolve(const Document& doc) const {
  std::vector<CellRef> out;
  auto add = [&](int r, int c) {
    const Table& t = doc.table(table);
    if (t.rows[static_cast<size_t>(r)].cells[static_cast<size_t>(c)].vmerge != VMerge::Continue)
      out.push_back({table, r, c});
  };
  switch (kind) {
    case Kind::Cell: {
      const Table& t = doc.table(table);
      if (index < 0 || index >= static_cast<int>(t.rows.size()) || cell < 0 ||
          cell >= static_cast<int>(t.rows[static_cast<size_t>(index)].cells.size()))
        raiseWordError(WordError::ObjectDeleted);
      out.push_back({table, index, cell});
      break;
    }
    case Kind::Row: {
      const Table& t = doc.table(table);
      if (index >= static_cast<int>(t.rows.size())) raiseWordError(WordError::ObjectDeleted);
      for (size_t c = 0; c < t.rows[static_cast<size_t>(index)].cells.size(); ++c)
        add(index, static_cast<int>(c));
      break;
    }
    case Kind::Column: {
      const Table& t = doc.table(table);
      for (size_t r = 0; r < t.rows.size(); ++r)
        for (int c = index; c < index + columns; ++c)
          if (c < static_cast<int>(t.rows[r].cells.size())) add(static_cast<int>(r), c);
      break;
    }
    case Kind::Table: {
      const Table& t = doc.table(table);
      for (size_t r = 0; r < t.rows.size(); ++r)
        for (size_t c = 0; c < t.rows[r].cells.size(); ++c)
          add(static_cast<int>(r), static_cast<int>(c));
      break;
    }
    case Kind::Range: {
      const Story& st = doc.story(range->story);
      Pos a = range->start, b = std::max(range->end, range->start + 1);
      for (Pos p = a; p < b && p < st.size();) {
        const auto* span = st.tableAt(p);
        if (!span) {
          ++p;
          continue;
        }
        auto cell = doc.cellAt(range->story, p);
        if (cell) {
          const Table& t = doc.table(cell->table);
          if (t.rows[static_cast<size_t>(cell->row)]
                  .cells[static_cast<size_t>(cell->cell)]
                  .vmerge != VMerge::Continue)
            out.push_back(*cell);
          p = doc.cellSpan(*cell).mark + 1;
        } else {
          ++p;  // an end-of-row mark
        }
      }
      break;
    }
  }
  return out;
}

int32_t CellSet::count(const Document& doc) const {
  if (kind == Kind::Column && columns == 1) {
    const auto& g = doc.geometry(table);
    return index < static_cast<int>(g.columnRows.size())
               ? static_cast<int32_t>(g.columnRows[static_cast<size_t>(index)].size())
               : 0;
  }
  return static_cast<int32_t>(resolve(doc).size());
}

CellRef CellSet::item(const Document& doc, int32_t i) const {
  if (kind == Kind::Column && columns == 1)
    return {table,
            doc.geometry(table).columnRows[static_cast<size_t>(index)][static_cast<size_t>(i)],
            index};
  return resolve(doc)[static_cast<size_t>(i)];
}

void requireIndividualRows(const Document& doc, TableId table) {
  if (doc.hasVerticalMerges(table)) raiseWordError(WordError::RowsVerticallyMerged);
}

void requireIndividualColumns(const Document& doc, TableId table) {
  if (!doc.columnsUniform(table)) raiseWordError(WordError::ColumnsMixedWidths);
}

bool wordBool(const ole::Variant& v, bool current) {
  if (v.isNumeric() && !v.isString() && v.toLong() == 9999998) return !current;
  return v.toBool();
}

namespace {
// The palette in the order of WdColorIndex 1 to 16, as WdColor values.
constexpr int32_t kPalette[] = {
    wd::wdColorBlack,    wd::wdColorBlue,       wd::wdColorTurquoise, wd::wdColorBrightGreen,
    wd::wdColorPink,     wd::wdColorRed,        wd::wdColorYellow,    wd::wdColorWhite,
    wd::wdColorDarkBlue, wd::wdColorTeal,       wd::wdColorGreen,     wd::wdColorViolet,
    wd::wdColorDarkRed,  wd::wdColorDarkYellow, wd::wdColorGray50,    wd::wdColorGray25};
}  // namespace

int32_t colorOfIndex(int32_t index) {
  if (index == wd::wdAuto) return wd::wdColorAutomatic;
  if (index < wd::wdBlack || index > wd::wdGray25) raiseWordError(WordError::OutOfRange);
  return kPalette[index - 1];
}

int32_t indexOfColor(int32_t color) {
  if (color == wd::wdColorAutomatic) return wd::wdAuto;
  for (size_t i = 0; i < std::size(kPalette); ++i)
    if (kPalette[i] == color) return static_cast<int32_t>(i) + 1;
  return wd::wdUndefined;
}

void checkCellWidth(float points) {
  if (!(points >= 1.5f && points <= 1584)) raiseWordError(WordError::OutOfRange);
}

void checkPreferredWidthType(int32_t type) {
  if (type < wd::wdPreferredWidthAuto || type > wd::wdPreferredWidthPoints)
    raiseWordError(WordError::OutOfRange);
}

void checkRulerStyle(const ole::Args& a, size_t at) {
  if (!a.has(at)) return;
  int32_t v = a[at].toLong();
  if (v < wd::wdAdjustNone || v > wd::wdAdjustSameWidth) raiseWordError(WordError::OutOfRange);
  if (v != wd::wdAdjustNone) raiseWordError(WordError::CommandFailed);
}

}  // namespace eword::content
