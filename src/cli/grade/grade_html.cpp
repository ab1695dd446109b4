/*
 * Builds the HTML report of a grading run: a table that counts the files by verdict, then one row
 * for each learner's file with a drawing of the tables and shapes that were read. Records are kept
 * in memory as they come, because the counts stand above the rows and are known only at the end.
 * finish then joins the page into one string, writes it under a temporary name and renames it into
 * place. The helpers turn a record's JSON into HTML and put a fallback where a value is missing or
 * has another type.
 */
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <vector>

#include "cli/exercise_catalogue.h"
#include "cli/grade/grade_report.h"
#include "cli/host/utf8_path.h"
#include "cli/output/output.h"
#include "platform/word/constants/word_constants.h"

namespace cli {

namespace {

namespace wd = eword::wd;

// Enough of a learner's tables to show what the checks saw.
constexpr size_t kMaxTables = 3;
// Rows drawn for one table; the ones after it are left out without a note on the page.
constexpr size_t kMaxRows = 20;

// Works character by character, so the & of an entity just added is not escaped again: a<b becomes
// a&lt;b. Both quotes are covered because the result also goes into attribute values such as title
// and data-file.
std::string esc(const std::string& s) {
  std::string o;
  for (char c : s) {
    switch (c) {
      case '&':
        o += "&amp;";
        break;
      case '<':
        o += "&lt;";
        break;
      case '>':
        o += "&gt;";
        break;
      case '"':
        o += "&quot;";
        break;
      case '\'':
        o += "&#39;";
        break;
      default:
        o += c;
    }
  }
  return o;
}

// Drops the zeros after the point, and the point itself when nothing is left: 12.50 gives 12.5 and
// 3.00 gives 3. The search for a point keeps the zeros of a whole number such as 100 when decimals
// is 0.
std::string number(double v, int decimals = 2) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s = buf;
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

// Word's colours are 0x00BBGGRR; automatic is none.
std::string cssColor(int64_t c) {
  // Red is the lowest byte, so the bytes are written in reverse: 255 gives #ff0000 and 65535 gives
  // #ffff00. An empty result tells the caller to use its own default. The buffer holds exactly the
  // mark, six digits and the closing null.
  if (c == wd::wdColorAutomatic || c < 0 || c > 0xFFFFFF) return "";
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", static_cast<unsigned>(c & 0xFF),
                static_cast<unsigned>((c >> 8) & 0xFF), static_cast<unsigned>((c >> 16) & 0xFF));
  return buf;
}

// A number of the description, or nothing where Word refused it ({"error":...}).
std::optional<double> num(const Json& j, const char* key) {
  if (!j.is_object() || !j.contains(key) || !j[key].is_number()) return std::nullopt;
  return j[key].get<double>();
}

// A missing member and one of another type both give an empty string, so callers test just for
// empty.
std::string str(const Json& j, const char* key) {
  if (!j.is_object() || !j.contains(key) || !j[key].is_string()) return "";
  return j[key].get<std::string>();
}

// Both dash styles share one word. A style outside the map is shown by its number, so it can still
// be told apart.
std::string lineStyleName(int64_t style) {
  static const std::map<int64_t, const char*> names{
      {wd::wdLineStyleNone, "none"},           {wd::wdLineStyleSingle, "single"},
      {wd::wdLineStyleDot, "dotted"},          {wd::wdLineStyleDashSmallGap, "dashed"},
      {wd::wdLineStyleDashLargeGap, "dashed"}, {wd::wdLineStyleDouble, "double"},
  };
  auto it = names.find(style);
  return it == names.end() ? "style " + std::to_string(style) : it->second;
}

// Turns one side's description into a CSS border value. An unknown style and no border both give a
// faint dotted line, which keeps the cell's outline visible. A lineWidth of 12 gives 1.5pt, and a
// missing one counts as half a point. Styles without a close CSS match are drawn solid.
std::string cssBorder(const Json& side) {
  auto style = num(side, "lineStyle");
  if (!style || *style == wd::wdLineStyleNone) return "1px dotted #bbb";
  // LineWidth counts eighths of a point.
  double pt = num(side, "lineWidth").value_or(wd::wdLineWidth050pt) / 8.0;
  auto st = static_cast<int64_t>(*style);
  std::string kind = st == wd::wdLineStyleDot ? "dotted"
                     : st == wd::wdLineStyleDashSmallGap || st == wd::wdLineStyleDashLargeGap
                         ? "dashed"
                     : st == wd::wdLineStyleDouble ? "double"
                                                   : "solid";
  // CSS needs 3 pixels, which is 2.25pt, to show two lines with a gap; a thinner double border
  // would look single. The cell's title still gives the real width.
  if (kind == "double") pt = std::max(pt, 2.25);
  std::string color = cssColor(static_cast<int64_t>(num(side, "color").value_or(0)));
  return number(pt) + "pt " + kind + " " + (color.empty() ? "#000" : color);
}

// Words for the cell's title: "top: single 0.5 pt" for a width of 4, "top: none" for no border,
// and "top: ?" where no style was read, which the drawing alone does not tell apart from none.
std::string borderWords(const char* side, const Json& b) {
  const Json& s = b.is_object() && b.contains(side) ? b[side] : Json();
  auto style = num(s, "lineStyle");
  if (!style) return std::string(side) + ": ?";
  if (*style == wd::wdLineStyleNone) return std::string(side) + ": none";
  return std::string(side) + ": " + lineStyleName(static_cast<int64_t>(*style)) + " " +
         number(num(s, "lineWidth").value_or(0) / 8.0) + " pt";
}

// The member rows is a count, while rowsOf is the list of rows with their cells. n is the table's
// number on the page, from 1.
std::string tableLook(const Json& t, size_t n) {
  std::string h = "<div class=\"look-table\"><p>Table " + std::to_string(n);
  if (num(t, "rows") && num(t, "columns"))
    h += ": " + number(*num(t, "rows")) + " rows × " + number(*num(t, "columns")) + " columns";
  if (!str(t, "style").empty()) h += ", style “" + esc(str(t, "style")) + "”";
  h += "</p><table class=\"cells\">";
  size_t rowsDrawn = 0;
  for (const auto& row : t.value("rowsOf", Json::array())) {
    // An entry that is not an object ends the drawing, as the row limit does; the rows already
    // drawn stay.
    if (!row.is_object() || ++rowsDrawn > kMaxRows) break;
    h += "<tr>";
    auto r = num(row, "row").value_or(0);
    for (const auto& c : row.value("cells", Json::array())) {
      const Json& b = c.is_object() && c.contains("borders") ? c["borders"] : Json();
      std::string style;
      for (const char* side : {"top", "left", "bottom", "right"})
        if (b.is_object() && b.contains(side))
          style += std::string("border-") + side + ":" + cssBorder(b[side]) + ";";
      const Json& sh = c.is_object() && c.contains("shading") ? c["shading"] : Json();
      // A missing background counts as automatic, which gives no colour, so the cell stays
      // unpainted and its title says none.
      std::string shading =
          cssColor(static_cast<int64_t>(num(sh, "background").value_or(wd::wdColorAutomatic)));
      if (!shading.empty()) style += "background:" + shading + ";";
      std::string title = "row " + number(r) + ", column " + number(num(c, "column").value_or(0)) +
                          " — " + borderWords("top", b) + "; " + borderWords("left", b) + "; " +
                          borderWords("bottom", b) + "; " + borderWords("right", b) +
                          "; shading: " + (shading.empty() ? "none" : shading);
      h += "<td style=\"" + style + "\" title=\"" + esc(title) + "\">" + esc(str(c, "text")) +
           "</td>";
    }
    h += "</tr>";
  }
  return h + "</table></div>";
}

// "msoAutoShape" is an AutoShape, "wdInlineShapePicture" a Picture.
std::string kindName(const Json& s) {
  // Takes the first matching prefix off. Without a type name the number is shown, as in "type 3",
  // and without either a question mark.
  std::string name = str(s, "typeName");
  for (const char* prefix : {"wdInlineShape", "mso"})
    if (name.rfind(prefix, 0) == 0) return name.substr(std::string(prefix).size());
  auto type = num(s, "type");
  return name.empty() ? (type ? "type " + number(*type) : "?") : name;
}

std::string size(const Json& s, const char* key) {
  auto pt = num(s, key);
  if (!pt) return "?";
  // An inch is 72 points or 2.54 cm, so 36 points read "36 pt (1.27 cm)".
  return number(*pt) + " pt (" + number(*pt / 72 * 2.54) + " cm)";
}

// An empty list gives no table at all, which lets look() notice that nothing was drawn. Shapes in
// the text have no position, so the two position columns appear in the header and in the rows
// under the same flag. A shape without a name is shown by its place in the list, such as #2.
std::string shapesLook(const Json& list, const char* caption, bool floating) {
  if (!list.is_array() || list.empty()) return "";
  std::string h = "<table class=\"shapes\"><caption>" + std::string(caption) +
                  "</caption><tr><th>shape</th><th>kind</th><th>width</th><th>height</th>" +
                  (floating ? "<th>left</th><th>top</th>" : "") + "</tr>";
  int i = 0;
  for (const auto& s : list) {
    ++i;
    std::string name = str(s, "name");
    h += "<tr><td>" + esc(name.empty() ? "#" + std::to_string(i) : name) + "</td><td>" +
         esc(kindName(s)) + "</td><td>" + size(s, "width") + "</td><td>" + size(s, "height") +
         "</td>";
    if (floating) h += "<td>" + size(s, "left") + "</td><td>" + size(s, "top") + "</td>";
    h += "</tr>";
  }
  return h + "</table>";
}

// A record without a look gives an empty cell, and one whose look holds an error gives that error
// in words. Otherwise tables and shapes are both tried, whatever the question, and the closing
// sentence appears when neither gave any output.
std::string look(const Json& r) {
  if (!r.contains("look")) return "";
  const Json& l = r["look"];
  if (!l.is_object()) return "";
  if (l.contains("error")) return "<p>" + esc(humanError(l["error"])) + "</p>";
  std::string h;
  size_t n = 0;
  if (l.contains("tables") && l["tables"].is_array())
    for (const auto& t : l["tables"])
      if (++n <= kMaxTables) h += tableLook(t, n);
  h += shapesLook(l.value("shapes", Json::array()), "Floating shapes", true);
  h += shapesLook(l.value("inlineShapes", Json::array()), "Shapes in the text", false);
  h += shapesLook(l.value("headerShapes", Json::array()), "Shapes in the header", true);
  if (h.empty()) h = "<p>No table and no shape in the document.</p>";
  return h;
}

// The row classes right, wrong, general and not-judged must match those set in row(). The child
// selectors on table.learners keep its borders off the tables nested in its last column, where the
// cell borders are part of what is shown.
const char* kStyle =
    "body{font-family:sans-serif;margin:2em;color:#222}"
    "h1{font-size:1.4em}table{border-collapse:collapse}"
    "table.learners>tbody>tr>td,table.learners>thead>tr>th,table.causes td,table.causes th{"
    "border:1px solid #999;padding:.3em .5em;vertical-align:top;text-align:left}"
    "tr.right td.verdict{color:#060}tr.wrong td.verdict,tr.general td.verdict{color:#a00}"
    "tr.not-judged td.verdict{color:#666;font-style:italic}"
    "table.cells td{min-width:4em;height:1.6em;padding:.1em .3em;font-size:.85em}"
    "table.shapes{font-size:.85em;margin:.3em 0}table.shapes td,table.shapes th{"
    "border:1px solid #ccc;padding:.1em .4em}caption{text-align:left;font-weight:bold}"
    ".look-table p{margin:.2em 0;font-size:.85em}td.zero{color:#999}";

// Used as record() for each file and then finish() once; failed() has its meaning after that. The
// stream is held by reference and must outlive the report.
class HtmlReport : public GradeReport {
 public:
  HtmlReport(std::string path, int question, std::ostream& side)
      : path_(std::move(path)), question_(question), side_(side) {}
  void record(const Json& r) override { records_.push_back(r); }
  void finish(const GradeSummary& s) override {
    std::string h =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>"
        "Question " +
        std::to_string(question_) + " — grading report</title><style>" + kStyle +
        "</style></head><body>\n<h1>Question " + std::to_string(question_) + ": " +
        std::to_string(records_.size()) + " learners' files</h1>\n<p id=\"summary\">" +
        esc(s.line()) + "</p>\n";
    h += causes(s);
    h += "<table class=\"learners\"><thead><tr><th>file</th><th>verdict</th><th>complement</th>"
         "<th>ms</th><th>what the checks read</th></tr></thead><tbody>\n";
    for (const auto& r : records_) h += row(r);
    h += "</tbody></table>\n</body></html>\n";
    const std::filesystem::path target = pathFromUtf8(path_);
    // The temporary file lies in the target's folder, so the rename stays on one file system and
    // an earlier page remains until the new one is complete. The process number keeps two runs
    // with the same target from sharing it.
    const std::filesystem::path tmp = pathFromUtf8(path_ + ".tmp" + std::to_string(::getpid()));
    {
      std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
      out << h;
      // Closing flushes the buffer, so a full disk may show only here; the stream is tested
      // afterwards for that reason.
      out.close();
      if (!out) {
        std::filesystem::remove(tmp);
        failed_ = true;
      }
    }
    std::error_code ec;
    if (!failed_) std::filesystem::rename(tmp, target, ec);
    if (ec) {
      // This call overwrites ec, so the failure of the rename is kept in failed_.
      std::filesystem::remove(tmp, ec);
      failed_ = true;
    }
    if (failed_) side_ << "k72058 grade: the report " << path_ << " cannot be written\n";
    // The summary line goes out even when the page could not be written.
    side_ << s.line() << '\n' << std::flush;
  }
  bool failed() const override { return failed_; }

 private:
  // Lists the right files first, then the question's own codes in the order of its checks, with a
  // zero where no file had the code, so the table keeps the same rows from run to run. Codes
  // outside the catalogue, general codes and the files not judged follow.
  std::string causes(const GradeSummary& s) const {
    std::string h =
        "<table class=\"causes\"><thead><tr><th>verdict</th><th>meaning</th><th>files</th></tr>"
        "</thead><tbody>";
    auto line = [&](const std::string& code, const std::string& meaning, int n) {
      h += "<tr data-cause=\"" + esc(code) + "\"><td>" + esc(code) + "</td><td>" + esc(meaning) +
           "</td><td" + (n ? "" : " class=\"zero\"") + ">" + std::to_string(n) + "</td></tr>";
    };
    line("right", "nothing found wrong", s.right);
    for (const auto& c : questionCauses(question_)) {
      auto it = s.wrongByCause.find(c.code);
      line(c.code, c.meaning, it == s.wrongByCause.end() ? 0 : it->second);
    }
    // Without this pass, files with a code missing from the catalogue would not appear in the
    // table, and its counts would not add up to the number of files.
    for (const auto& [code, n] : s.wrongByCause)
      if (!questionCause(question_, code)) line(code, "a code this question does not have", n);
    // The prefix keeps a general B apart from the question's own B, which may mean something else.
    for (const auto& [code, n] : s.generalByCause)
      line("general " + code, generalCause(code, question_).value_or("a general error"), n);
    line("not judged", "the file could not be judged", s.notJudged);
    return h + "</tbody></table>\n<h2>Learners</h2>\n";
  }

  // Every record needs file and explanation as strings, read here without a test. The verdict
  // members are read only when ok is true, so a file that was not judged may lack them. The
  // general error is tested before the cause, because CauseErreur then holds a general code.
  std::string row(const Json& r) const {
    bool judged = r.value("ok", false);
    std::string kind = !judged                       ? "not-judged"
                       : r["ErreurGenerale"] == true ? "general"
                       : r["CauseErreur"] == ""      ? "right"
                                                     : "wrong";
    std::string complement;
    if (judged)
      for (const auto& item : r["Complement"])
        complement += (complement.empty() ? "" : "; ") + item.get<std::string>();
    // data-cause holds the bare code, empty for a right answer and for a file not judged; the
    // row's class tells these two apart.
    return "<tr class=\"" + kind + "\" data-file=\"" + esc(r["file"].get<std::string>()) +
           "\" data-cause=\"" + esc(judged ? r["CauseErreur"].get<std::string>() : "") +
           "\"><td class=\"file\">" + esc(r["file"].get<std::string>()) +
           "</td><td class=\"verdict\">" + esc(r["explanation"].get<std::string>()) + "</td><td>" +
           esc(complement) + "</td><td>" +
           std::to_string(static_cast<long long>(std::llround(r.value("ms", 0.0)))) +
           "</td><td class=\"look\">" + look(r) + "</td></tr>\n";
  }

  std::string path_;
  int question_;
  std::ostream& side_;
  std::vector<Json> records_;
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<GradeReport> htmlReport(std::string path, int question, std::ostream& side) {
  return std::make_unique<HtmlReport>(std::move(path), question, side);
}

}  // namespace cli
