#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/word/model/table.h"

// The built-in styles of this French Word that a table can carry, by local name.
namespace eword::model {

struct TableStyleInfo {
  const char16_t* localName;  // as Word shows it ("Grille du tableau")
  const char16_t* name;       // Word's English name ("Table Grid")
  bool table;                 // a table style (false: a paragraph style a table can be given)
  bool gridBorders;           // every side of every cell a single 1/2 pt line
};

// The style of that local name (compared without regard to case), or nullptr.
const TableStyleInfo* findTableStyle(std::u16string_view localName);
// The style of that English name, as a file stores it ("Table List 2"), or nullptr.
const TableStyleInfo* findTableStyleByName(std::u16string_view name);
// The styles of the catalogue, in its order (Document.Styles).
size_t styleCount();
const TableStyleInfo& styleAt(size_t index);
// The default style of Tables.Add: "Tableau Normal".
const TableStyleInfo& defaultTableStyle();
// The border a style shows on a side of a cell with no border of its own.
Border styleBorder(std::u16string_view localName, Side side);

}  // namespace eword::model
