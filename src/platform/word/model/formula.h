#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Word's formula fields ({ = expression \# picture }): evaluation and number pictures.
namespace eword::model {

// What a formula can see: the table it sits in (rows and cells from 0) and bookmarks.
struct FormulaContext {
  int row = -1;  // the formula's cell; -1 outside a table
  int cell = -1;
  int rowCount = 0;
  std::function<int(int row)> cellCount;                      // cells of a row
  std::function<std::u16string(int row, int cell)> cellText;  // shown text, without its mark
  std::function<std::optional<std::u16string>(std::u16string_view)> bookmarkText;
};

// The result Word shows for a field code that starts with "=" (spaces allowed before it):
// the number formatted by its \# picture (or in Word's general form), or Word's error text
// ("!Syntax Error, ...", "!Zero Divide", "!Undefined Bookmark, ...",
// "!Unexpected End of Formula").
std::u16string formulaResult(std::u16string_view code, const FormulaContext& ctx);

// The number a cell's text holds, as a formula reads it: digits with an optional sign, spaces
// as thousands separators, a comma or a point before the decimals; none for other text.
std::optional<double> cellNumber(std::u16string_view text);

// A number through a numeric picture ("0", "0,00", "0.00", "# ##0", "#,##0.00", "0 %", ...).
std::u16string formatNumber(double value, std::u16string_view picture);
// A number in Word's general form: at most two decimals, a comma before them.
std::u16string formatGeneral(double value);

}  // namespace eword::model
