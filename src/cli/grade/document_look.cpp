/*
 * Reads from the active Word document what a question's checks look at, and returns it as JSON.
 * lookAtDocument picks tables or shapes by the question number and hands each object to a helper
 * that reads its properties through late-bound calls. Word may refuse a single property, so most
 * reads are guarded one by one and a refusal costs just that member; errors on a collection are
 * caught further out.
 */
#include "cli/grade/document_look.h"

#include <algorithm>
#include <functional>

#include "platform/automation/error.h"
#include "platform/unicode/unicode.h"
#include "platform/word/constants/word_constants.h"

namespace cli {

namespace {

// Enough of a class's tables and shapes to show what the checks saw.
constexpr int32_t kMaxTables = 3;
constexpr int32_t kMaxCells = 80;
constexpr int32_t kMaxShapes = 12;

// One read, or nothing when Word refuses it.
template <class F>
void tryRead(Json& into, const char* key, F&& read) {
  // C++17 evaluates the right side before into[key], so a read that throws leaves no null member
  // behind. Exceptions other than ole::Error pass through.
  try {
    into[key] = read();
  } catch (const ole::Error&) {
  }
}

// The loop takes off every trailing mark, so empty paragraphs at the end go too: "Total\r\r\a"
// gives "Total". Breaks inside the text stay.
std::string cellText(const ole::Late& cell) {
  std::string t = text::utf8(cell["Range"]["Text"].toString());
  // The end-of-cell mark reads as characters 13 and 7.
  while (!t.empty() && (t.back() == '\a' || t.back() == '\r')) t.pop_back();
  return t;
}

Json borders(const ole::Late& cell) {
  static const struct {
    const char* name;
    int32_t index;
  } sides[] = {{"top", eword::wd::wdBorderTop},
               {"left", eword::wd::wdBorderLeft},
               {"bottom", eword::wd::wdBorderBottom},
               {"right", eword::wd::wdBorderRight}};
  Json j = Json::object();
  for (const auto& s : sides) {
    // A side is stored after its style was read: a refused style drops the whole side, while a
    // refused width leaves the style in place.
    try {
      ole::Late b = cell["Borders"].call("Item", {s.index});
      Json side = Json::object();
      side["style"] = b["LineStyle"].toLong();
      tryRead(side, "width", [&] { return b["LineWidth"].toLong(); });
      j[s.name] = side;
    } catch (const ole::Error&) {
    }
  }
  return j;
}

Json tableLook(const ole::Late& table) {
  Json t = Json::object();
  tryRead(t, "rows", [&] { return table["Rows"]["Count"].toLong(); });
  tryRead(t, "columns", [&] { return table["Columns"]["Count"].toLong(); });
  tryRead(t, "style", [&] { return text::utf8(table["Style"].toString()); });
  tryRead(t, "alignment", [&] { return table["Rows"]["Alignment"].toLong(); });
  Json cells = Json::array();
  try {
    // Range.Cells is one flat list that also works where merged cells make Word refuse single rows
    // or columns, so the position is asked of the cell itself.
    ole::Late all = table["Range"]["Cells"];
    int32_t n = std::min(all["Count"].toLong(), kMaxCells);
    // Word's collections count from 1. A table of 100 cells stops at 80, and an error on the way
    // keeps the cells read so far.
    for (int32_t i = 1; i <= n; ++i) {
      ole::Late cell = all.call("Item", {i});
      Json c = Json::object();
      tryRead(c, "row", [&] { return cell["RowIndex"].toLong(); });
      tryRead(c, "column", [&] { return cell["ColumnIndex"].toLong(); });
      tryRead(c, "text", [&] { return cellText(cell); });
      c["borders"] = borders(cell);
      tryRead(c, "shading", [&] { return cell["Shading"]["BackgroundPatternColor"].toLong(); });
      tryRead(c, "width", [&] { return cell["Width"].toDouble(); });
      cells.push_back(std::move(c));
    }
  } catch (const ole::Error&) {
  }
  t["cells"] = std::move(cells);
  return t;
}

Json shapeLook(const ole::Late& s, bool floating) {
  Json j = Json::object();
  // In Word's model a shape in the line of text has no name, position or AutoShape type, so those
  // are read for floating shapes only.
  if (floating) tryRead(j, "name", [&] { return text::utf8(s["Name"].toString()); });
  tryRead(j, "type", [&] { return s["Type"].toLong(); });
  if (floating) {
    tryRead(j, "autoShapeType", [&] { return s["AutoShapeType"].toLong(); });
    tryRead(j, "left", [&] { return s["Left"].toDouble(); });
    tryRead(j, "top", [&] { return s["Top"].toDouble(); });
  }
  tryRead(j, "width", [&] { return s["Width"].toDouble(); });
  tryRead(j, "height", [&] { return s["Height"].toDouble(); });
  return j;
}

Json shapesOf(const ole::Late& collection, bool floating) {
  Json list = Json::array();
  try {
    int32_t n = std::min(collection["Count"].toLong(), kMaxShapes);
    for (int32_t i = 1; i <= n; ++i)
      list.push_back(shapeLook(collection.call("Item", {i}), floating));
  } catch (const ole::Error&) {
  }
  return list;
}

}  // namespace

Json lookAtDocument(const ole::Late& word, int question) {
  Json look = Json::object();
  try {
    ole::Late doc = word["ActiveDocument"];
    if (question <= 413) {
      Json tables = Json::array();
      ole::Late all = doc["Tables"];
      int32_t n = std::min(all["Count"].toLong(), kMaxTables);
      for (int32_t i = 1; i <= n; ++i) tables.push_back(tableLook(all.call("Item", {i})));
      // The list is stored once it is full, so an error while fetching a table leaves out the
      // whole member.
      look["tables"] = std::move(tables);
    } else {
      // The collection is fetched here, outside the try in shapesOf: an error at this point goes
      // to the outer catch and skips the lists that follow.
      look["shapes"] = shapesOf(doc["Shapes"], true);
      look["inlineShapes"] = shapesOf(doc["InlineShapes"], false);
      try {
        ole::Late header = doc["Sections"].call("Item", {1})["Headers"].call(
            "Item", {eword::wd::wdHeaderFooterPrimary});
        look["headerShapes"] = shapesOf(header["Shapes"], true);
      } catch (const ole::Error&) {
      }
    }
  } catch (const ole::Error&) {
  }
  return look;
}

}  // namespace cli
