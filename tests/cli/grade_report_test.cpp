/*
 * Checks the reports the grade command makes for a whole class: CSV on standard output, and an
 * HTML page written to a file. The fixture makes the learners' documents once through the tool's
 * run command, and the tests grade them and take the reports apart, the CSV with a small parser of
 * their own and the HTML by searching its text. The last test has a browser load the page and
 * reads the table rows from the resulting document, so it also shows that the markup parses as
 * meant. One file name holds a comma and double quotes, which puts the quoting of both formats to
 * work in each test that grades it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/captured.h"
#include "support/files.h"
#include "support/run_program.h"
#include "support/tool.h"

namespace {

namespace fs = std::filesystem;
using k7test::Captured;
using k7test::readAll;
using k7test::tool;

// RFC 4180 records: fields split on commas outside quotes, "" inside quotes a quote.
std::vector<std::vector<std::string>> parseCsv(const std::string& text, bool* crlf) {
  // There is always a last record with a last field, so the branches below can append without
  // checking for an empty list.
  std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
  bool quoted = false;
  *crlf = true;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      // The doubled quote has to be tested before the closing one. In "a ""b""" the pairs each
      // give one quote character and only the last quote closes the field, which leaves a "b".
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        rows.back().back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        // Commas and line breaks inside quotes are plain data here; a bare line feed in a quoted
        // field therefore does not clear crlf.
        rows.back().back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      // The new field starts empty, so "a,,b" gives three fields with an empty one in the middle.
      rows.back().emplace_back();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      rows.emplace_back(1);
    } else if (c == '\n') {
      *crlf = false;
      // A bare line feed still ends the record, so the caller gets usable rows and learns of the
      // wrong line ending through crlf alone.
      rows.emplace_back(1);
    } else {
      rows.back().back() += c;
    }
  }
  // The line break after the last record has already opened another one with a single empty field;
  // it is dropped, so "a" with its line break gives one row and an empty text gives none.
  if (rows.back() == std::vector<std::string>(1)) rows.pop_back();
  return rows;
}

class GradeReports : public ::testing::Test {
 protected:
  static inline fs::path dir;

  // The name goes between double quotes in the script, so it cannot contain any itself, and work
  // must be empty or end with a line break.
  static void learner(int question, const std::string& name, const std::string& work) {
    std::string script = "init " + std::to_string(question) + "\n" + work +
                         "word ActiveDocument.SaveAs \"" + (dir / name).string() +
                         "\"\nclose\nquit\n";
    Captured c(script);
    ASSERT_EQ(tool({"run", "--json", "-"}), 0) << c.out() << c.err();
    ASSERT_EQ(c.out().find("\"ok\":false"), std::string::npos) << c.out();
  }

  static void SetUpTestSuite() {
    dir = fs::temp_directory_path() / ("k72058-grade-report-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string bottom =
        "word ActiveDocument.Tables(1).Rows(1).Cells.Borders(-3).LineStyle = 1\n"
        "word ActiveDocument.Tables(1).Rows(1).Cells.Borders(-3).LineWidth = 24\n";
    learner(405, "ana.doc",
            bottom +
                "word ActiveDocument.Tables(1).Rows(1).Cells.Borders(-1).LineStyle = 1\n"
                "word ActiveDocument.Tables(1).Rows(1).Cells.Borders(-1).LineWidth = 4\n"
                "word ActiveDocument.Tables(1).Rows(1).Cells.Shading.BackgroundPatternColor = "
                "255\n");
    // Saved under a plain name and renamed afterwards, because the quotes in the final name would
    // end the string in the SaveAs statement.
    learner(405, "bruno.doc", bottom);
    // A name that CSV has to quote and HTML to escape.
    fs::rename(dir / "bruno.doc", dir / "bruno, \"the quick\".doc");
    learner(405, "chloe.doc", "");
    // At 72 points to 2.54 cm, 28.35 pt is 1 cm and 141.75 pt is 5 cm, the figures the HTML test
    // looks for.
    learner(415, "shape.doc",
            "word ActiveDocument.Shapes(1).Height = 28.35\n"
            "word ActiveDocument.Shapes(1).Width = 141.75\n");
    std::ofstream(dir / "junk.doc") << "no document";
    ready = !::testing::Test::HasFatalFailure();
  }
  static void TearDownTestSuite() { fs::remove_all(dir); }
  // A failure while the learners' files are made would otherwise leave every test skipped.
  static inline bool ready = false;
  void SetUp() override { ASSERT_TRUE(ready) << "the learners' files could not be made"; }
  static std::string at(const std::string& name) { return (dir / name).string(); }
};

// The records must keep the order of the arguments with -j 2 as well. junk.doc cannot be judged,
// hence the status 1, but it still gets its record.
TEST_F(GradeReports, CsvHasAHeaderAndARecordAFile) {
  Captured c;
  EXPECT_EQ(tool({"grade", "405", "--csv", "-j", "2", at("bruno, \"the quick\".doc"),
                  at("junk.doc"), at("ana.doc")}),
            1);
  bool crlf = false;
  auto rows = parseCsv(c.out(), &crlf);
  EXPECT_TRUE(crlf) << c.out();
  // One header and three files; the loop below reads rows[i + 1] and relies on this count.
  ASSERT_EQ(rows.size(), 4u) << c.out();
  EXPECT_EQ(rows[0],
            (std::vector<std::string>{"file", "judged", "ErreurGenerale", "CauseErreur",
                                      "BravoNuance", "Complement", "error", "explanation", "ms"}));
  // A file that was not judged leaves the verdict columns empty instead of saying "false", and
  // only then is the error column filled. Columns 4 and 5, BravoNuance and Complement, are not
  // compared.
  const struct {
    std::string file, judged, general, cause, error, explanationStart;
  } expected[] = {
      {at("bruno, \"the quick\".doc"), "true", "false", "B", "", "wrong B — bottom borders right"},
      {at("junk.doc"), "false", "", "", "5792", "not judged — not a Word document"},
      {at("ana.doc"), "true", "false", "", "", "right — nothing found wrong"},
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    const auto& r = rows[i + 1];
    const auto& e = expected[i];
    ASSERT_EQ(r.size(), 9u) << i;
    EXPECT_EQ(r[0], e.file);
    EXPECT_EQ(r[1], e.judged);
    EXPECT_EQ(r[2], e.general);
    EXPECT_EQ(r[3], e.cause);
    EXPECT_EQ(r[6], e.error);
    EXPECT_EQ(r[7].rfind(e.explanationStart, 0), 0u) << r[7];
    EXPECT_TRUE(std::regex_match(r[8], std::regex("[0-9]+"))) << r[8];
  }
  // Standard output is the CSV alone; the summary is on standard error.
  EXPECT_EQ(c.err(), "judged 2: right 1, wrong 1 (B 1); not judged 1\n");
}

TEST_F(GradeReports, TheHtmlPageStandsAloneAndShowsWhatTheChecksRead) {
  fs::path page = dir / "class.html";
  {
    Captured c;
    EXPECT_EQ(tool({"grade", "405", "--html", page.string(), at("chloe.doc"), at("ana.doc"),
                    at("missing.doc"), at("bruno, \"the quick\".doc")}),
              1);
    // With --html the page goes to its file, so standard output holds the summary and nothing
    // else. chloe gives the A, bruno the B, ana is right and missing.doc is not judged.
    EXPECT_EQ(c.out(), "judged 3: right 1, wrong 2 (A 1, B 1); not judged 1\n");
  }
  std::string html = readAll(page);
  // Self-contained: nothing is fetched from elsewhere.
  for (const char* outside : {"<script", "<link", "src=", "url(", "http:", "https:"})
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
  // Ana's first row as she left it: a 3 pt bottom border, a 1/2 pt top border, shaded red.
  EXPECT_NE(html.find("border-top:0.5pt solid #000;border-left:1px dotted #bbb;border-bottom:3pt "
                      "solid #000;border-right:1px dotted #bbb;background:#ff0000;"),
            std::string::npos);
  // The same borders and shading are also spelled out in words for each cell; the column number
  // shows that the whole row was treated, not just its first cell.
  EXPECT_NE(html.find("row 1, column 2 — top: single 0.5 pt; left: none; bottom: single 3 pt; "
                      "right: none; shading: #ff0000"),
            std::string::npos);
  // The causes counted, each code of the question with its meaning.
  EXPECT_TRUE(std::regex_search(
      html, std::regex("data-cause=\"A\"><td>A</td><td>a cell of row 1 has no bottom border[^<]*"
                       "</td><td>1</td>")));
  // No learner here has cause C, yet it must be listed with a count of 0. The dot does not match a
  // line break, so the count has to be on the same line as the code.
  EXPECT_TRUE(std::regex_search(html, std::regex("data-cause=\"C\">.*?class=\"zero\">0</td>")));

  // Shapes: their size and position, in points and centimetres.
  fs::path shapes = dir / "shapes.html";
  {
    Captured c;
    EXPECT_EQ(tool({"grade", "415", "--html", shapes.string(), at("shape.doc")}), 0);
  }
  std::string s = readAll(shapes);
  // The width comes before the height, the reverse of the order in which the fixture sets them.
  EXPECT_NE(s.find("<td>141.75 pt (5 cm)</td><td>28.35 pt (1 cm)</td>"), std::string::npos) << s;
  EXPECT_NE(s.find("AutoShape"), std::string::npos);
}

TEST_F(GradeReports, ChromiumShowsARowALearnerInTheFilesOrder) {
  std::string chromium;
  for (const char* c : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
    if (::access(c, X_OK) == 0) chromium = c;
  // The browser is optional on a test machine, so its absence skips this test instead of failing
  // it.
  if (chromium.empty()) GTEST_SKIP() << "no Chromium: the page is not opened in a browser";
  fs::path page = dir / "chromium.html";
  // The files are in neither alphabetical nor verdict order, so a page that sorted its rows would
  // fail the comparison below.
  std::vector<std::string> files{at("ana.doc"), at("junk.doc"), at("bruno, \"the quick\".doc"),
                                 at("chloe.doc")};
  {
    std::vector<std::string> args{"grade", "405", "-j", "3", "--html", page.string()};
    args.insert(args.end(), files.begin(), files.end());
    Captured c;
    EXPECT_EQ(tool(args), 1);
  }
  fs::path dom = dir / "dom.html";
  // --dump-dom prints the document after the browser has parsed it, and runProgram collects that
  // in dom.html. The profile lies inside dir, which keeps it apart from the user's own and has it
  // removed with the rest.
  int rc = k7test::runProgram({chromium, "--headless", "--no-sandbox", "--disable-gpu",
                               "--user-data-dir=" + (dir / "chromium-profile").string(),
                               "--dump-dom", "file://" + page.string()},
                              dom.string());
  ASSERT_EQ(rc, 0) << readAll(dom);
  std::string shown = readAll(dom);
  // The rows of the learners' table as the browser parsed them: class, file, cause.
  std::regex row("<tr class=\"([a-z-]+)\" data-file=\"([^\"]*)\" data-cause=\"([A-Z]*)\">");
  std::vector<std::string> got;
  for (std::sregex_iterator it(shown.begin(), shown.end(), row), end; it != end; ++it)
    got.push_back((*it)[1].str() + " " + (*it)[2].str() + " " + (*it)[3].str());
  // The browser writes a double quote inside an attribute as &quot;, so the expected name needs
  // the same form; this is also why the pattern's [^"]* can take in the whole of bruno's name.
  auto attr = [](std::string s) { return std::regex_replace(s, std::regex("\""), "&quot;"); };
  // Each entry is class, file and cause joined by spaces, so a learner without a cause code ends
  // in a space.
  EXPECT_EQ(
      got, (std::vector<std::string>{"right " + files[0] + " ", "not-judged " + files[1] + " ",
                                     "wrong " + attr(files[2]) + " B", "wrong " + files[3] + " A"}))
      << shown;
  EXPECT_NE(shown.find("<title>Question 405 — grading report</title>"), std::string::npos);
}

}  // namespace
