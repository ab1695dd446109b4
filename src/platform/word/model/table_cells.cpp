#include "platform/word/model/table_cells.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/word/constants/word_constants.h"
#include "platform/word/model/document.h"
#include "platform/word/word_errors.h"

namespace eword::model {
namespace {

int rowCount(const Document& d, TableId id) {
  return static_cast<int>(d.table(id).rows.size());
}

// Cells move up or down only in a table of plain columns.
void requirePlainColumns(const Document& d, TableId id) {
  if (d.hasVerticalMerges(id) || !d.columnsUniform(id)) raiseWordError(WordError::CommandFailed);
}

// The text and the properties of one cell put in place of another's; the width and the place in
// a merge stay the target's.
void copyCell(Document& d, const CellRef& from, const CellRef& to) {
  StoryId s = d.table(from.table).story;
  CellSpan f = d.cellSpan(from);
  const auto& all = d.story(s).units();
  std::vector<Unit> units(all.begin() + f.start, all.begin() + f.mark);
  CellSpan t = d.cellSpan(to);
  d.replaceUnits(s, t.start, t.mark - t.start, units);
  auto& rows = d.table(from.table).rows;
  const Cell& src = rows[static_cast<size_t>(from.row)].cells[static_cast<size_t>(from.cell)];
  Cell& dst = rows[static_cast<size_t>(to.row)].cells[static_cast<size_t>(to.cell)];
  Cell moved = src;
  moved.width = dst.width;
  moved.vmerge = dst.vmerge;
  dst = moved;
}

void clearCell(Document& d, const CellRef& c) {
  StoryId s = d.table(c.table).story;
  CellSpan span = d.cellSpan(c);
  d.replaceUnits(s, span.start, span.mark - span.start, {});
}

void checkShift(int32_t shift) {
  if (shift < 0 || shift > 3) raiseWordError(WordError::OutOfRange);
}

// The selected rows of each cell index.
std::map<int, std::set<int>> rowsByColumn(const std::vector<CellRef>& cells) {
  std::map<int, std::set<int>> out;
  for (const auto& c : cells) out[c.cell].insert(c.row);
  return out;
}

}  // namespace

void deleteCells(Document& d, TableId id, const std::vector<CellRef>& cells, int32_t shift) {
  checkShift(shift);
  if (cells.empty()) return;
  std::vector<CellRef> order = cells;
  std::sort(order.begin(), order.end(), [](const CellRef& a, const CellRef& b) {
    return a.row != b.row ? a.row > b.row : a.cell > b.cell;
  });
  switch (shift) {
    case wd::wdDeleteCellsShiftLeft:
      for (const auto& c : order) {
        if (!d.hasTable(id)) return;  // the last cell went with the table
        d.deleteCell(id, c.row, c.cell);
      }
      return;
    case wd::wdDeleteCellsShiftUp: {
      requirePlainColumns(d, id);
      int last = rowCount(d, id) - 1;
      for (const auto& [column, rows] : rowsByColumn(cells)) {
        // From the bottom selected cell up: each one's column below it moves up by one.
        for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
          for (int i = *r; i < last; ++i) copyCell(d, {id, i + 1, column}, {id, i, column});
          clearCell(d, {id, last, column});
        }
      }
      d.tableGeometryChanged();
      return;
    }
    case wd::wdDeleteCellsEntireRow: {
      std::set<int> rows;
      for (const auto& c : cells) rows.insert(c.row);
      for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
        if (!d.hasTable(id)) return;
        d.deleteRow(id, *r);
      }
      return;
    }
    default: {  // wdDeleteCellsEntireColumn
      std::set<int> columns;
      for (const auto& c : cells) columns.insert(c.cell);
      for (auto k = columns.rbegin(); k != columns.rend(); ++k) {
        if (!d.hasTable(id)) return;
        d.deleteColumn(id, *k);
      }
      return;
    }
  }
}

std::vector<CellRef> insertCells(Document& d, TableId id, const std::vector<CellRef>& cells,
                                 int32_t shift) {
  checkShift(shift);
  std::vector<CellRef> made;
  if (cells.empty()) return made;
  std::set<int> rows, columns;
  std::map<int, std::pair<int, int>> perRow;  // row: first cell index, how many cells
  for (const auto& c : cells) {
    rows.insert(c.row);
    columns.insert(c.cell);
    auto [it, fresh] = perRow.try_emplace(c.row, c.cell, 0);
    it->second.first = std::min(it->second.first, c.cell);
    ++it->second.second;
  }
  int n = static_cast<int>(rows.size());
  int firstRow = *rows.begin();
  switch (shift) {
    case wd::wdInsertCellsShiftRight:
      for (const auto& [row, at] : perRow) {
        for (int k = 0; k < at.second; ++k) d.addCell(id, row, at.first);  // empty cells
        for (int k = 0; k < at.second; ++k) made.push_back({id, row, at.first + k});
      }
      break;
    case wd::wdInsertCellsShiftDown: {
      requirePlainColumns(d, id);
      for (int k = 0; k < n; ++k) d.addRow(id, -1);
      int last = rowCount(d, id) - 1;
      for (int column : columns) {
        for (int i = last; i >= firstRow + n; --i)
          copyCell(d, {id, i - n, column}, {id, i, column});
        for (int i = firstRow; i < firstRow + n; ++i) {
          clearCell(d, {id, i, column});
          made.push_back({id, i, column});
        }
      }
      std::sort(made.begin(), made.end(), [](const CellRef& a, const CellRef& b) {
        return a.row != b.row ? a.row < b.row : a.cell < b.cell;
      });
      break;
    }
    case wd::wdInsertCellsEntireRow:
      for (int k = 0; k < n; ++k) d.addRow(id, firstRow);
      made.push_back({id, firstRow, 0});
      made.push_back(
          {id, firstRow + n - 1,
           static_cast<int>(d.table(id).rows[static_cast<size_t>(firstRow + n - 1)].cells.size()) -
               1});
      break;
    default: {  // wdInsertCellsEntireColumn
      int first = *columns.begin();
      int count = static_cast<int>(columns.size());
      for (int k = 0; k < count; ++k) d.addColumn(id, first);  // empty cells
      made.push_back({id, 0, first});
      made.push_back({id, rowCount(d, id) - 1, first + count - 1});
      break;
    }
  }
  d.tableGeometryChanged();
  return made;
}

}  // namespace eword::model
