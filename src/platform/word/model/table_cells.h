#pragma once
#include <cstdint>
#include <vector>

#include "platform/word/model/positions.h"

namespace eword::model {

class Document;
struct CellRef;

// Table > Delete > Cells: the cells go, and what is left moves as WdDeleteCells says:
// wdDeleteCellsShiftLeft 0 (the cells to their right move left, the rows get shorter),
// wdDeleteCellsShiftUp 1 (the texts below move up, the bottom cells of the column are left empty,
// the table keeps its rows), wdDeleteCellsEntireRow 2, wdDeleteCellsEntireColumn 3 (the rows or
// columns the cells touch). Another value is out of range (5843). Shifting up a table with
// vertically merged cells or rows of different cells is refused (4198).
void deleteCells(Document& d, TableId id, const std::vector<CellRef>& cells, int32_t shift);

// Table > Insert > Cells, as many new cells as given, as WdInsertCells says:
// wdInsertCellsShiftRight 0 (new cells to the left of the given ones, the rows get longer),
// wdInsertCellsShiftDown 1 (new empty cells above them, the texts below move down into as many
// new rows at the end of the table), wdInsertCellsEntireRow 2 (rows above),
// wdInsertCellsEntireColumn 3 (columns to the left). Another value: 5843; shifting down as for
// deleteCells. Returns the new cells (for shifts 0 and 1) or the first and last cells of the new
// rows or columns.
std::vector<CellRef> insertCells(Document& d, TableId id, const std::vector<CellRef>& cells,
                                 int32_t shift);

}  // namespace eword::model
