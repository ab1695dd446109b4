#include "cli/show/document_view.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <string_view>

#include "cli/output/output.h"
#include "platform/automation/error.h"
#include "platform/unicode/unicode.h"
#include "platform/word/constants/word_constants.h"

namespace cli {

namespace wd = eword::wd;

namespace {

// ---- reading ----

Json errorValue(const ole::Error& e) {
  Json j = Json::object();
  j["error"] = errorJson(e.info());
  return j;
}

// One read of Word's; the error Word raised stands in its place.
template <class F>
Json read(F&& f) {
  try {
    return f();
  } catch (const ole::Error& e) {
    return errorValue(e);
  }
}

Json value(const ole::Late& l) {
  return valueJson(l.variant());
}

// A text without the marks that end it: a paragraph's mark, a cell's end-of-cell mark.
std::u16string withoutEndMarks(std::u16string s) {
  while (!s.empty() && (s.back() == u'\r' || s.back() == u'\x07')) s.pop_back();
  return s;
}

Json text(const ole::Late& range) {
  return stringJson(withoutEndMarks(range["Text"].toString()));
}

int32_t count(const ole::Late& collection) {
  return collection["Count"].toLong();
}

// The members of a collection, Item(1) to Item(Count), each described by `f`; a collection that
// cannot be counted is its error.
template <class F>
Json each(const ole::Late& owner, std::string_view collection, F&& f) {
  try {
    int32_t n = count(owner[collection]);
    Json items = Json::array();
    for (int32_t i = 1; i <= n; ++i)
      items.push_back(read([&] { return f(owner[collection].call("Item", {i}), i); }));
    return items;
  } catch (const ole::Error& e) {
    return errorValue(e);
  }
}

struct Unit {
  const char* name;
  double points;
};

Unit unitOf(int32_t measurementUnit) {
  switch (measurementUnit) {
    case wd::wdInches:
      return {"in", 72.0};
    case wd::wdCentimeters:
      return {"cm", 72.0 / 2.54};
    case wd::wdMillimeters:
      return {"mm", 72.0 / 25.4};
    case wd::wdPicas:
      return {"pi", 12.0};
    default:
      return {"pt", 1.0};
  }
}

Json border(const ole::Late& cell, int32_t side) {
  return read([&] {
    ole::Late b = cell["Borders"].call("Item", {side});
    Json j = Json::object();
    j["lineStyle"] = read([&] { return value(b["LineStyle"]); });
    j["lineWidth"] = read([&] { return value(b["LineWidth"]); });
    j["color"] = read([&] { return value(b["Color"]); });
    return j;
  });
}

Json shading(const ole::Late& cell) {
  return read([&] {
    ole::Late s = cell["Shading"];
    Json j = Json::object();
    j["background"] = read([&] { return value(s["BackgroundPatternColor"]); });
    j["foreground"] = read([&] { return value(s["ForegroundPatternColor"]); });
    j["texture"] = read([&] { return value(s["Texture"]); });
    return j;
  });
}

Json cellJson(const ole::Late& cell) {
  Json j = Json::object();
  j["column"] = read([&] { return value(cell["ColumnIndex"]); });
  j["text"] = read([&] { return text(cell["Range"]); });
  j["width"] = read([&] { return value(cell["Width"]); });
  j["verticalAlignment"] = read([&] { return value(cell["VerticalAlignment"]); });
  Json borders = Json::object();
  borders["top"] = border(cell, wd::wdBorderTop);
  borders["left"] = border(cell, wd::wdBorderLeft);
  borders["bottom"] = border(cell, wd::wdBorderBottom);
  borders["right"] = border(cell, wd::wdBorderRight);
  j["borders"] = std::move(borders);
  j["shading"] = shading(cell);
  return j;
}

// A table read cell by cell through its range, as the checks read merged tables (the rows of a
// table with vertically merged cells cannot be reached one by one).
Json tableJson(const ole::Late& table) {
  Json j = Json::object();
  j["rows"] = read([&] { return value(table["Rows"]["Count"]); });
  j["columns"] = read([&] { return value(table["Columns"]["Count"]); });
  j["style"] = read([&] { return stringJson(table["Style"]["NameLocal"].toString()); });
  j["uniform"] = read([&] { return value(table["Uniform"]); });
  j["alignment"] = read([&] { return value(table["Rows"]["Alignment"]); });
  std::map<int32_t, Json> rows;
  Json cells = read([&] {
    ole::Late range = table["Range"];
    int32_t n = count(range["Cells"]);
    for (int32_t i = 1; i <= n; ++i) {
      ole::Late cell = range["Cells"].call("Item", {i});
      int32_t r = cell["RowIndex"].toLong();
      Json& row = rows[r];
      if (row.is_null()) {
        row = Json::object();
        row["row"] = r;
        row["height"] = read([&] { return value(cell["Height"]); });
        row["heightRule"] =
            read([&] { return value(table["Rows"].call("Item", {r})["HeightRule"]); });
        row["cells"] = Json::array();
      }
      row["cells"].push_back(cellJson(cell));
    }
    return Json::array();
  });
  if (isError(cells)) {
    j["rowsOf"] = cells;
    return j;
  }
  Json list = Json::array();
  for (auto& [r, row] : rows) {
    // Column positions a row skips are cells that continue a vertical merge from above.
    Json merged = Json::array();
    int32_t expected = 1;
    for (const auto& c : row["cells"]) {
      if (!c["column"].is_number_integer()) continue;
      int32_t col = c["column"].get<int32_t>();
      for (; expected < col; ++expected) merged.push_back(expected);
      expected = col + 1;
    }
    row["mergedFromAbove"] = std::move(merged);
    list.push_back(std::move(row));
  }
  j["rowsOf"] = std::move(list);
  return j;
}

// The names of one of Word's enumerations, read from the one table of Word's constants: the first
// name with the prefix and the value.
struct Constant {
  const char* name;
  int32_t value;
};
constexpr Constant kConstants[] = {
#define WD_CONSTANT(name, value) {#name, value},
#include "platform/word/constants/word_constants.inc"
#undef WD_CONSTANT
};

std::string constantName(std::string_view prefix, const Json& v) {
  if (!v.is_number_integer()) return "";
  auto n = v.get<int64_t>();
  for (const auto& c : kConstants)
    if (c.value == n && std::string_view(c.name).rfind(prefix, 0) == 0) return c.name;
  return "";
}

// MsoShapeType shares its prefix with other enumerations of Office: its names are listed.
std::string shapeTypeName(const Json& v) {
  static const char* const names[] = {"msoAutoShape",
                                      "msoCallout",
                                      "msoChart",
                                      "msoComment",
                                      "msoFreeform",
                                      "msoGroup",
                                      "msoEmbeddedOLEObject",
                                      "msoFormControl",
                                      "msoLine",
                                      "msoLinkedOLEObject",
                                      "msoLinkedPicture",
                                      "msoOLEControlObject",
                                      "msoPicture",
                                      "msoPlaceholder",
                                      "msoTextEffect",
                                      "msoMedia",
                                      "msoTextBox",
                                      "msoScriptAnchor",
                                      "msoTable",
                                      "msoCanvas",
                                      "msoDiagram",
                                      "msoInk",
                                      "msoInkComment"};
  if (!v.is_number_integer()) return "";
  for (const char* n : names)
    if (eword::wordConstant(n) == v.get<int64_t>()) return n;
  return "";
}

Json shapeJson(const ole::Late& shape) {
  Json j = Json::object();
  j["name"] = read([&] { return stringJson(shape["Name"].toString()); });
  j["type"] = read([&] { return value(shape["Type"]); });
  j["typeName"] = shapeTypeName(j["type"]);
  if (j["type"] == wd::msoAutoShape || j["type"] == wd::msoTextBox)
    j["autoShapeType"] = read([&] { return value(shape["AutoShapeType"]); });
  j["width"] = read([&] { return value(shape["Width"]); });
  j["height"] = read([&] { return value(shape["Height"]); });
  j["left"] = read([&] { return value(shape["Left"]); });
  j["top"] = read([&] { return value(shape["Top"]); });
  j["relativeHorizontalPosition"] =
      read([&] { return value(shape["RelativeHorizontalPosition"]); });
  j["relativeVerticalPosition"] = read([&] { return value(shape["RelativeVerticalPosition"]); });
  j["rotation"] = read([&] { return value(shape["Rotation"]); });
  j["wrap"] = read([&] { return value(shape["WrapFormat"]["Type"]); });
  j["wrapName"] = constantName("wdWrap", j["wrap"]);
  // The text of a text box or of an AutoShape that holds one; nothing for the others.
  try {
    if (shape["TextFrame"]["HasText"].toBool()) j["text"] = text(shape["TextFrame"]["TextRange"]);
  } catch (const ole::Error&) {
  }
  return j;
}

Json inlineShapeJson(const ole::Late& shape) {
  Json j = Json::object();
  j["type"] = read([&] { return value(shape["Type"]); });
  j["typeName"] = constantName("wdInlineShape", j["type"]);
  j["width"] = read([&] { return value(shape["Width"]); });
  j["height"] = read([&] { return value(shape["Height"]); });
  return j;
}

}  // namespace

Json describeDocument(const ole::Late& application) {
  ole::Late doc = application["ActiveDocument"];
  Json j = Json::object();
  j["document"] = read([&] { return stringJson(doc["Name"].toString()); });
  j["unit"] = read([&] {
    Unit u = unitOf(application["Options"]["MeasurementUnit"].toLong());
    Json unit = Json::object();
    unit["name"] = u.name;
    unit["points"] = u.points;
    return unit;
  });
  j["paragraphs"] = each(doc, "Paragraphs", [](const ole::Late& p, int32_t) {
    Json para = Json::object();
    para["text"] = read([&] { return text(p["Range"]); });
    para["alignment"] = read([&] { return value(p["Alignment"]); });
    return para;
  });
  j["tables"] = each(doc, "Tables", [](const ole::Late& t, int32_t) { return tableJson(t); });
  j["shapes"] = each(doc, "Shapes", [](const ole::Late& s, int32_t) { return shapeJson(s); });
  j["inlineShapes"] =
      each(doc, "InlineShapes", [](const ole::Late& s, int32_t) { return inlineShapeJson(s); });
  // Word hands every shape of the headers and footers to any header's Shapes.
  j["headerShapes"] = read([&] {
    ole::Late header =
        doc["Sections"].call("Item", {1})["Headers"].call("Item", {wd::wdHeaderFooterPrimary});
    return each(header, "Shapes", [](const ole::Late& s, int32_t) { return shapeJson(s); });
  });
  j["bookmarks"] = each(doc, "Bookmarks", [](const ole::Late& b, int32_t) {
    Json bm = Json::object();
    bm["name"] = read([&] { return stringJson(b["Name"].toString()); });
    bm["start"] = read([&] { return value(b["Start"]); });
    bm["end"] = read([&] { return value(b["End"]); });
    bm["text"] = read([&] { return stringJson(b["Range"]["Text"].toString()); });
    return bm;
  });
  j["fields"] = each(doc, "Fields", [](const ole::Late& f, int32_t) {
    Json field = Json::object();
    field["type"] = read([&] { return value(f["Type"]); });
    field["code"] = read([&] { return stringJson(f["Code"]["Text"].toString()); });
    field["result"] = read([&] { return stringJson(f["Result"]["Text"].toString()); });
    return field;
  });
  return j;
}

// ---- the readable form ----

namespace {

std::string quoted(const Json& v) {
  if (isError(v)) return "(" + humanError(v["error"]) + ")";
  if (!v.is_string()) return v.dump();
  return quotedText(v.get<std::string>());
}

// A number with at most two decimals, as a person reads a measure: 4.06, 1, 0.5.
std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string out = buf;
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  if (out == "-0") out = "0";
  return out;
}

struct Measures {
  std::string name = "pt";
  double points = 1.0;
  // A size or position of Word's (points) in Word's current unit.
  std::string operator()(const Json& v) const {
    if (isError(v)) return "(" + humanError(v["error"]) + ")";
    if (!v.is_number()) return v.dump();
    return number(v.get<double>() / points) + " " + name;
  }
};

// An enumeration's value by its name without the enumeration's prefix (wdLineStyleSingle:
// "Single"), its number when Word's table has no name for it.
std::string named(std::string_view prefix, const Json& v) {
  if (isError(v)) return "(" + humanError(v["error"]) + ")";
  std::string n = constantName(prefix, v);
  return n.empty() ? v.dump() : n.substr(prefix.size());
}

std::string lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string borderText(const char* side, const Json& b) {
  if (isError(b)) return std::string(side) + " (" + humanError(b["error"]) + ")";
  std::string s = std::string(side) + " " + named("wdLineStyle", b["lineStyle"]);
  if (b["lineStyle"] != wd::wdLineStyleNone) {
    const Json& w = b["lineWidth"];
    s += " " + (w.is_number() ? number(w.get<double>() / 8) + " pt" : w.dump());
    if (b["color"] != wd::wdColorAutomatic) s += " color " + b["color"].dump();
  }
  return s;
}

std::string shadingText(const Json& sh) {
  if (isError(sh)) return "shading (" + humanError(sh["error"]) + ")";
  std::string s;
  if (sh["background"] != wd::wdColorAutomatic) s += " background " + sh["background"].dump();
  if (sh["foreground"] != wd::wdColorAutomatic) s += " foreground " + sh["foreground"].dump();
  if (sh["texture"] != 0) s += " texture " + sh["texture"].dump();
  return s.empty() ? "" : "; shading" + s;
}

// The number of characters of a UTF-8 text, for the columns of a grid.
size_t width(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

std::string cellLabel(const Json& text) {
  std::string s = isError(text) ? "(error)" : quoted(text);
  s = s.substr(1, s.size() - 2);  // the quotes are the grid's bars
  if (width(s) > 24) {
    size_t bytes = 0, chars = 0;
    while (bytes < s.size() && chars < 23) {
      ++bytes;
      while (bytes < s.size() && (static_cast<unsigned char>(s[bytes]) & 0xC0) == 0x80) ++bytes;
      ++chars;
    }
    s = s.substr(0, bytes) + "…";
  }
  return s;
}

void tableText(std::string& out, const Json& t, size_t index, const Measures& m) {
  out += "table " + std::to_string(index) + ": " + t["rows"].dump() + " rows, " +
         t["columns"].dump() + " columns, style " + quoted(t["style"]) + ", rows aligned " +
         named("wdAlignRow", t["alignment"]) + "\n";
  const Json& rows = t["rowsOf"];
  if (isError(rows)) {
    out += "  cells: " + humanError(rows["error"]) + "\n";
    return;
  }
  // The grid: one line a row, a cell that continues a merge from above shown as ^.
  std::vector<std::vector<std::string>> grid;
  std::vector<size_t> widths;
  for (const auto& row : rows) {
    std::vector<std::string> line;
    for (const auto& c : row["cells"]) {
      if (c["column"].is_number_integer())
        while (line.size() + 1 < static_cast<size_t>(c["column"].get<int64_t>()))
          line.push_back("^");
      line.push_back(cellLabel(c["text"]));
    }
    for (size_t i = 0; i < line.size(); ++i) {
      if (widths.size() <= i) widths.push_back(0);
      widths[i] = std::max(widths[i], width(line[i]));
    }
    grid.push_back(std::move(line));
  }
  for (const auto& line : grid) {
    out += "  |";
    for (size_t i = 0; i < line.size(); ++i)
      out += " " + line[i] + std::string(widths[i] - width(line[i]), ' ') + " |";
    out += "\n";
  }
  for (const auto& row : rows) {
    std::string r = row["row"].dump();
    out += "  row " + r + ": height ";
    // The rule of a row that a vertical merge crosses cannot be read (Word refuses its row).
    if (row["heightRule"] == wd::wdRowHeightAuto)
      out += "auto";
    else if (isError(row["heightRule"]))
      out += m(row["height"]);
    else
      out += m(row["height"]) + " (" + named("wdRowHeight", row["heightRule"]) + ")";
    if (!row["mergedFromAbove"].empty()) {
      out += ", merged from above at column";
      for (const auto& c : row["mergedFromAbove"]) out += " " + c.dump();
    }
    out += "\n";
    for (const auto& c : row["cells"]) {
      const Json& b = c["borders"];
      out += "    cell " + r + "," + c["column"].dump() + " " + quoted(c["text"]) + ": width " +
             m(c["width"]) + ", aligned " + named("wdCellAlignVertical", c["verticalAlignment"]) +
             "; borders " + borderText("top", b["top"]) + ", " + borderText("left", b["left"]) +
             ", " + borderText("bottom", b["bottom"]) + ", " + borderText("right", b["right"]) +
             shadingText(c["shading"]) + "\n";
    }
  }
}

std::string shapeText(const Json& s, size_t index, const Measures& m) {
  std::string type = s["typeName"].get<std::string>();
  if (type.empty()) type = "type " + s["type"].dump();
  std::string out = "  " + std::to_string(index) + " " + quoted(s["name"]) + " " + type;
  if (s.contains("autoShapeType")) out += " (" + named("msoShape", s["autoShapeType"]) + ")";
  out += ": " + m(s["width"]) + " wide, " + m(s["height"]) + " high, at " + m(s["left"]) +
         " from the " +
         lower(named("wdRelativeHorizontalPosition", s["relativeHorizontalPosition"])) + ", " +
         m(s["top"]) + " from the " +
         lower(named("wdRelativeVerticalPosition", s["relativeVerticalPosition"])) + ", wrapping " +
         (s["wrapName"].get<std::string>().empty() ? s["wrap"].dump()
                                                   : s["wrapName"].get<std::string>().substr(6));
  if (s["rotation"].is_number() && s["rotation"].get<double>() != 0)
    out += ", turned " + number(s["rotation"].get<double>()) + "°";
  if (s.contains("text")) out += ", text " + quoted(s["text"]);
  return out + "\n";
}

// A list of the description: its error, or "none", or its items.
template <class F>
void listText(std::string& out, const char* title, const Json& items, F&& item) {
  out += title;
  if (isError(items)) {
    out += ": " + humanError(items["error"]) + "\n";
    return;
  }
  if (items.empty()) {
    out += ": none\n";
    return;
  }
  out += ":\n";
  for (size_t i = 0; i < items.size(); ++i) {
    if (isError(items[i])) {
      out += "  " + std::to_string(i + 1) + " " + humanError(items[i]["error"]) + "\n";
    } else {
      item(items[i], i + 1);
    }
  }
}

std::string countOf(const Json& items, const char* one, const char* many) {
  if (!items.is_array()) return std::string(many) + " unreadable";
  return std::to_string(items.size()) + " " + (items.size() == 1 ? one : many);
}

}  // namespace

std::string describeText(const Json& d) {
  Measures m;
  if (d["unit"].is_object()) {
    m.name = d["unit"]["name"].get<std::string>();
    m.points = d["unit"]["points"].get<double>();
  }
  std::string out =
      quoted(d["document"]) + ": " + countOf(d["paragraphs"], "paragraph", "paragraphs") + ", " +
      countOf(d["tables"], "table", "tables") + ", " + countOf(d["shapes"], "shape", "shapes") +
      ", " + countOf(d["inlineShapes"], "inline shape", "inline shapes") + ", " +
      countOf(d["bookmarks"], "bookmark", "bookmarks") + ", " +
      countOf(d["fields"], "field", "fields") + "; measures in " + m.name + "\n";
  listText(out, "paragraphs", d["paragraphs"], [&](const Json& p, size_t i) {
    out += "  " + std::to_string(i) + " " + quoted(p["text"]);
    if (p["alignment"] != wd::wdAlignParagraphLeft)
      out += " (" + named("wdAlignParagraph", p["alignment"]) + ")";
    out += "\n";
  });
  if (isError(d["tables"])) {
    out += "tables: " + humanError(d["tables"]["error"]) + "\n";
  } else {
    for (size_t i = 0; i < d["tables"].size(); ++i) {
      const Json& t = d["tables"][i];
      if (isError(t)) {
        out += "table " + std::to_string(i + 1) + ": " + humanError(t["error"]) + "\n";
      } else {
        tableText(out, t, i + 1, m);
      }
    }
  }
  listText(out, "shapes", d["shapes"], [&](const Json& s, size_t i) { out += shapeText(s, i, m); });
  listText(out, "inline shapes", d["inlineShapes"], [&](const Json& s, size_t i) {
    std::string type = s["typeName"].get<std::string>();
    out += "  " + std::to_string(i) + " " + (type.empty() ? "type " + s["type"].dump() : type) +
           ": " + m(s["width"]) + " wide, " + m(s["height"]) + " high\n";
  });
  listText(out, "header shapes", d["headerShapes"],
           [&](const Json& s, size_t i) { out += shapeText(s, i, m); });
  listText(out, "bookmarks", d["bookmarks"], [&](const Json& b, size_t) {
    out += "  " + (b["name"].is_string() ? b["name"].get<std::string>() : b["name"].dump()) + " " +
           b["start"].dump() + " to " + b["end"].dump() + " " + quoted(b["text"]) + "\n";
  });
  listText(out, "fields", d["fields"], [&](const Json& f, size_t i) {
    out += "  " + std::to_string(i) + " {" +
           (f["code"].is_string() ? f["code"].get<std::string>() : quoted(f["code"])) + "} shows " +
           quoted(f["result"]) + "\n";
  });
  out.pop_back();
  return out;
}

}  // namespace cli
