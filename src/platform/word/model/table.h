#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/word/constants/word_constants.h"
#include "platform/word/model/positions.h"
#include "platform/word/model/twips.h"

namespace eword::model {

// Width of the text between the margins of an A4 page with 2.5 cm margins: what Tables.Add
// shares between the columns of a new table.
inline constexpr Twips kTextWidth = Twips::fromTwips(9072);  // 453.6 pt

// A border of a cell, in Word's enumerations (WdLineStyle; WdLineWidth in eighths of a point).
struct Border {
  int32_t lineStyle = 0;  // wdLineStyleNone
  int32_t lineWidth = 4;  // wdLineWidth050pt
  int32_t color = wd::wdColorAutomatic;
  friend bool operator==(const Border&, const Border&) = default;
};

// Sides of a cell, in the order of WdBorderType -1 .. -4, then its two diagonals (-7, -8).
enum class Side : int {
  Top = 0,
  Left = 1,
  Bottom = 2,
  Right = 3,
  DiagonalDown = 4,
  DiagonalUp = 5
};
inline constexpr size_t kCellSides = 6;

struct Shading {
  int32_t foreground = wd::wdColorAutomatic;  // ForegroundPatternColor
  int32_t background = wd::wdColorAutomatic;  // BackgroundPatternColor
  int32_t texture = 0;                        // WdTextureIndex: wdTextureNone
  friend bool operator==(const Shading&, const Shading&) = default;
};

// A cell that belongs to a vertical merge: the first cell of the merge restarts it, the cells
// below it continue it (they stay in their rows, empty, but are not cells of the object model).
enum class VMerge : uint8_t { None = 0, Restart = 1, Continue = 2 };

struct Cell {
  Twips width;                    // Word keeps it in whole twips
  int32_t verticalAlignment = 0;  // WdCellVerticalAlignment
  Shading shading;
  // Borders set on the cell itself; a side left unset shows the table style's border.
  std::array<std::optional<Border>, kCellSides> borders;
  VMerge vmerge = VMerge::None;
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct Row {
  Twips height;             // Word keeps it in whole twips
  int32_t heightRule = 0;   // WdRowHeightRule: wdRowHeightAuto
  int32_t alignment = 0;    // WdRowAlignment
  Twips leftIndent;         // from the left margin (Rows.LeftIndent)
  std::vector<Cell> cells;  // in story order; each ends with one end-of-cell mark
  friend bool operator==(const Row&, const Row&) = default;
};

// A table of a story. Its rows and cells line up with the marks of the story: row r holds
// rows[r].cells.size() end-of-cell marks followed by one end-of-row mark.
struct Table {
  TableId id = 0;
  StoryId story = kMainStory;
  std::u16string style;  // local name of the table style
  // Which special parts of the table its style formats (Table.ApplyStyleHeadingRows, ...): the
  // heading rows and the first column by default, as Word 2003 gives a new table.
  struct StyleParts {
    bool headingRows = true;
    bool lastRow = false;
    bool firstColumn = true;
    bool lastColumn = false;
    friend bool operator==(const StyleParts&, const StyleParts&) = default;
  } styleParts;
  std::vector<Row> rows;
};

}  // namespace eword::model
