#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/word/model/positions.h"

namespace eword::model {

class Document;

// One key of Table.Sort: a column (cell index of the row, from 0), a WdSortFieldType
// (0 alphanumeric, 1 numeric, 2 date) and a WdSortOrder (0 ascending, 1 descending).
struct SortKey {
  int column = 0;
  int32_t type = 0;
  int32_t order = 0;
};

// Puts the rows firstRow..lastRow (from 0) of a table in the order of the keys, stable. Each row
// moves whole: its text with its formatting, its cells' properties, the bookmarks and inline
// objects inside it. A table with vertically merged cells cannot be sorted (4198, as Word refuses).
void sortTableRows(Document& d, TableId id, int firstRow, int lastRow,
                   const std::vector<SortKey>& keys, bool caseSensitive);

// The number a cell's text holds for a numeric sort (the first number in it: digits with blanks
// between thousands, "," or "." before decimals, a leading minus), or none.
bool sortNumber(const std::u16string& text, double& out);

}  // namespace eword::model
