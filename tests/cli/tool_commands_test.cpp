/*
 * Drives the command-line tool and checks its exit status, what it writes to each output stream,
 * and the JSON lines that scripts yield. Each test creates a Captured before the call it watches,
 * handing it any standard input as the constructor argument, and afterwards reads out() and err().
 * Scripts come either from files in the fixture's folder or from standard input with "-". Exit
 * status 2 goes with bad command lines, unreadable files and syntax errors, while a statement that
 * merely raises an error leaves it at 0. Statements of one script share a session, so the outcome
 * of a later one can depend on those before it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "support/captured.h"
#include "support/tool.h"

namespace {

namespace fs = std::filesystem;

using k7test::Captured;
using k7test::jsonLines;
using k7test::tool;

// Gives each test a scratch folder that exists before its body runs and is gone afterwards.
// googletest calls TearDown even when an ASSERT has ended the body early, so files do not leak
// into the next test.
struct ToolCommands : ::testing::Test {
  // The process id keeps test processes that run at the same time out of each other's folder;
  // within one process the tests run one after another and can reuse the name.
  fs::path dir = fs::temp_directory_path() / ("k72058-tool-test-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  // Returns the full path as a string, ready to be a tool argument. Binary mode keeps CR, LF and a
  // byte order mark exactly as given. The stream is a temporary that closes at the end of its
  // statement, so the text is on disk before the path is returned.
  std::string write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  }
};

}  // namespace

TEST_F(ToolCommands, CommandLinesTheToolDoesNotKnow) {
  {
    Captured c;
    EXPECT_EQ(tool({"bogus"}), 2);
    EXPECT_NE(c.err().find("unknown command 'bogus'"), std::string::npos) << c.err();
    EXPECT_NE(c.err().find("run, repl, demo, exercises, typelib and grade"), std::string::npos)
        << c.err();
    // The complaint belongs on the error stream alone, so a caller that reads standard output gets
    // nothing to misparse.
    EXPECT_EQ(c.out(), "");
  }
  {
    Captured c;
    EXPECT_EQ(tool({}), 2);
    EXPECT_NE(c.err().find("a command is needed"), std::string::npos) << c.err();
    EXPECT_NE(c.err().find("typelib"), std::string::npos) << c.err();
  }
  {
    Captured c;
    EXPECT_EQ(tool({"run", "--jsn", "x"}), 2);
  }
  {
    Captured c;
    // Help that was asked for is a success on standard output; the list printed when no command is
    // given goes to the error stream with status 2.
    EXPECT_EQ(tool({"--help"}), 0);
    EXPECT_NE(c.out().find("run"), std::string::npos);
  }
  {
    Captured c;
    EXPECT_EQ(tool({"help"}), 0);
    EXPECT_NE(c.out().find("Subcommands:"), std::string::npos) << c.out();
    EXPECT_NE(c.out().find("typelib"), std::string::npos) << c.out();
  }
}

TEST_F(ToolCommands, FilesThatCannotBeReadExitTwoAndTheOthersStillRun) {
  // One valid script that prints a single known line, used as the second file of every case below.
  std::string good = write("good.k7", "? 1\n");
  const struct {
    std::string path;
    const char* why;
  } cases[] = {
      {(dir / "missing.k7").string(), "No such file or directory"},
      {dir.string(), "it is a folder"},  // opens as a stream on Linux and reads as nothing
  };
  // The unreadable path comes first and the good script second. The eval line therefore shows that
  // the run went on after the failure, and the status 2 shows that the later success did not
  // cancel it.
  for (const auto& c : cases) {
    Captured cap;
    EXPECT_EQ(tool({"run", "--json", c.path, good}), 2) << c.path;
    EXPECT_NE(cap.err().find("k72058: cannot read " + c.path + ": " + c.why), std::string::npos)
        << cap.err();
    // Comparing the whole output also proves that the unreadable file leaves no trace among the
    // JSON lines.
    EXPECT_EQ(cap.out(), "{\"op\":\"eval\",\"ok\":true,\"value\":1}\n") << c.path;
  }
}

TEST_F(ToolCommands, WindowsLineEndsAndByteOrderMark) {
  // A script saved by a Windows editor: BOM, CR LF, the last line without its line end. A CR
  // inside a line survives; the line ends do not reach the statements.
  std::string script = write("crlf.k7",
                             "\xEF\xBB\xBF# comment\r\n"
                             "? \"a\" & vbCr & \"b\"\r\n"
                             "\r\n"
                             "  ? 1 + 2   \r\n"
                             "get Nothing\r\n"
                             "? \"x\ry\"\r\n"
                             "INIT\r\n"
                             "? \"last\"");
  Captured c;
  // The two lines that do not parse, 5 and 7, are enough for status 2, although the other
  // statements succeed.
  EXPECT_EQ(tool({"run", "--json", script}), 2);
  auto lines = jsonLines(c.out());
  ASSERT_EQ(lines.size(), 6u) << c.out();
  EXPECT_EQ(lines[0].dump(), R"({"op":"eval","ok":true,"value":"a\rb"})");
  EXPECT_EQ(lines[1].dump(), R"({"op":"eval","ok":true,"value":3})");
  EXPECT_EQ(lines[2]["op"], "syntax");
  EXPECT_EQ(lines[2]["line"], 5);
  EXPECT_EQ(lines[3].dump(), R"({"op":"eval","ok":true,"value":"x\ry"})");
  EXPECT_EQ(lines[4]["line"], 7);
  // A message that quotes the statement must not carry the CR of the line end along with it.
  EXPECT_EQ(lines[4]["message"].get<std::string>().find('\r'), std::string::npos);
  EXPECT_EQ(lines[5].dump(), R"({"op":"eval","ok":true,"value":"last"})");
  // With --json, syntax errors are reported as lines on standard output, so the error stream stays
  // empty.
  EXPECT_EQ(c.err(), "");
}

TEST_F(ToolCommands, StandardInputWithJsonPrintsOnlyJson) {
  // Mixes line ends on purpose: the first line ends in CR LF, the others in LF alone. The byte
  // order mark must be dropped, or the first statement would not begin with its question mark.
  Captured c("\xEF\xBB\xBF? Chr(10) & Chr(13)\r\n? 1 / 0\nnonsense here\n? \"caf\xC3\xA9\"\n");
  EXPECT_EQ(tool({"run", "--json", "-"}), 2);
  auto lines = jsonLines(c.out());
  ASSERT_EQ(lines.size(), 4u) << c.out();
  // The value itself holds a line feed and a CR. JSON escapes both, so the result still fits on
  // one output line.
  EXPECT_EQ(lines[0]["value"], "\n\r");
  // A division by zero is an error of that statement only; the two lines after it are still
  // processed.
  EXPECT_EQ(lines[1]["error"]["number"], 11);
  // Searching backwards from position 0 makes this a starts-with test: it fixes the keys, their
  // order and the line number, and leaves the wording of the message free.
  EXPECT_EQ(lines[2].dump().rfind(R"({"op":"syntax","ok":false,"line":3,"message":)", 0), 0u);
  EXPECT_EQ(lines[3]["value"], "caf\xC3\xA9");
}

TEST_F(ToolCommands, ReplReadsPipedInputWithByteOrderMark) {
  Captured c("\xEF\xBB\xBF? 1\r\n? 2\r\nexit\r\n? 3\n");
  EXPECT_EQ(cli::replCommand(true), 0);
  auto lines = jsonLines(c.out());
  // Two results from three expressions: exit stops the session before "? 3" is read, and it has to
  // be recognised although its line ends in CR LF.
  ASSERT_EQ(lines.size(), 2u) << c.out();
  EXPECT_EQ(lines[0]["value"], 1);
  EXPECT_EQ(lines[1]["value"], 2);
}

// The demo judges every shipped exercise through the tool, each time on a fresh copy of its
// document: the untouched document, the model answer (data/answers/04NN-model.k7), the shipped
// typical mistake (04NN-mistake.k7), the recorded answer (04NN-recorded.k7, a macro as Word's
// recorder writes it) and, for 405 and 412, a recorded mistake, with the four verdict fields
// each must give.
TEST_F(ToolCommands, DemoJudgesEveryExerciseUntouchedModelAndMistake) {
  struct Verdict {
    bool general;
    std::string cause;
    std::vector<std::string> complement;
  };
  // Only these two verdicts differ from question to question. The model and recorded answers must
  // give an empty cause everywhere, so they have no column here.
  struct Row {
    int question;
    Verdict untouched, mistake;
  };
  // Rows are matched to output lines by position, so they must stay in the order in which the demo
  // prints the questions. For 401, the untouched document must give cause A with an empty
  // complement, and the mistake cause D with the one item " 3", whose leading space counts.
  const Row rows[] = {
      {401, {false, "A", {}}, {false, "D", {" 3"}}},
      {402, {false, "F", {}}, {false, "C", {}}},
      {403, {false, "A", {"  2"}}, {false, "D", {" Tunis"}}},
      {404, {false, "A", {"  4"}}, {false, "B", {}}},
      {405, {false, "A", {}}, {false, "C", {}}},
      {406, {false, "A", {}}, {false, "A", {}}},
      {407, {false, "A", {}}, {false, "A", {}}},
      {408, {false, "A", {}}, {false, "C", {}}},
      {409, {false, "A", {}}, {false, "B", {}}},
      {410, {false, "A", {}}, {false, "A", {}}},
      {411, {false, "A", {}}, {false, "B", {}}},
      {412, {false, "A", {}}, {false, "A", {}}},
      {413, {false, "A", {}}, {false, "F", {}}},
      {414, {false, "A", {}}, {false, "A", {}}},
      {415, {false, "A", {}}, {false, "B", {}}},
      {416, {false, "A", {}}, {false, "D", {}}},
      {417, {false, "E", {}}, {false, "A", {}}},
      {418, {false, "B", {}}, {false, "D", {}}},
      {419, {false, "A", {}}, {false, "E", {}}},
      {420, {false, "A", {}}, {false, "C", {}}},
      {421, {false, "A", {}}, {false, "D", {}}},
      {422, {false, "C", {}}, {false, "D", {}}},
      {423, {false, "A", {}}, {false, "B", {}}},
  };
  // BravoNuance is expected to be false even for a right answer, so success shows as no general
  // error and an empty cause. An empty complement converts to an empty JSON array, so a null there
  // would fail.
  auto expectVerdict = [](const nlohmann::ordered_json& j, const Verdict& v, const char* what) {
    EXPECT_EQ(j["ErreurGenerale"], v.general) << what;
    EXPECT_EQ(j["CauseErreur"], v.cause) << what;
    EXPECT_EQ(j["BravoNuance"], false) << what;
    EXPECT_EQ(j["Complement"], nlohmann::ordered_json(v.complement)) << what;
  };
  Captured c;
  // Status 0 means that each verdict came out as expected, not that each document was right: the
  // untouched and mistaken ones do carry causes.
  EXPECT_EQ(tool({"demo", "--json"}), 0) << c.out();
  auto lines = jsonLines(c.out());
  // One line for each question plus the summary. This has to stop the test on a mismatch, because
  // the loop indexes lines by row.
  ASSERT_EQ(lines.size(), std::size(rows) + 1) << c.out();
  for (size_t i = 0; i < std::size(rows); ++i) {
    const auto& line = lines[i];
    SCOPED_TRACE(line.dump());
    ASSERT_EQ(line["op"], "demo");
    ASSERT_EQ(line["question"], rows[i].question);
    EXPECT_TRUE(line["ok"].get<bool>());
    expectVerdict(line["untouched"], rows[i].untouched, "untouched");
    expectVerdict(line["model"], Verdict{false, "", {}}, "model answer");
    expectVerdict(line["mistake"], rows[i].mistake, "mistake");
    expectVerdict(line["recorded"], Verdict{false, "", {}}, "recorded answer");
    int q = rows[i].question;
    if (q == 405 || q == 412)
      expectVerdict(line["recordedMistake"], Verdict{false, q == 405 ? "C" : "A", {}},
                    "recorded mistake");
    else
      EXPECT_FALSE(line.contains("recordedMistake"));
  }
  const auto& summary = lines.back();
  EXPECT_EQ(summary["op"], "demo-summary");
  EXPECT_EQ(summary["ok"], true);
  // Counts questions, not the separate verdicts judged for each of them.
  EXPECT_EQ(summary["passed"], 23);
  EXPECT_EQ(summary["missing"].size(), 0u);
  EXPECT_EQ(summary["failing"].size(), 0u);
}

TEST_F(ToolCommands, VersionAndHelpOfTheRepl) {
  {
    Captured c;
    EXPECT_EQ(tool({"--version"}), 0);
    EXPECT_EQ(c.out(), "k72058 1.0 (K72058 type library 1.0)\n");
  }
  // There is no exit in the input, so the end of input must also end the session with status 0.
  Captured c("help\n");
  EXPECT_EQ(cli::replCommand(false), 0);
  // The leading line break ties each name to the start of a line, so a mention inside a sentence
  // of the help does not count.
  for (const char* statement :
       {"\nexit ", "\nretest ", "\nshow [--json|--html P] ", "\nexercises "})
    EXPECT_NE(c.out().find(statement), std::string::npos) << statement << c.out();
}

// Where the component's own error does not tell a person what is wrong, the tool adds its hint;
// the component's error stays as it was raised.
TEST_F(ToolCommands, HintsBesideTheComponentsCrypticErrors) {
  // The rows form one session and their order matters. "test" occurs three times with different
  // results: before any init it hints at init N, after init 405 it has no hint, and after close it
  // names the failed or closed init. The last "quit" differs from the first because a quit has
  // succeeded in between. 400 and 424 lie just outside the valid range at either end.
  const struct {
    const char* statement;
    bool ok;
    const char* hint;  // nullptr: none
  } rows[] = {
      {"test", true, "no question is prepared: run init N first"},
      {"quit", false, "nothing to quit: no init since the start of the session"},
      {"init 400", false, "the exercises are numbered 401 to 423"},
      {"init 424", false, "the exercises are numbered 401 to 423"},
      {"init 405", true, nullptr},
      {"test", true, nullptr},
      {"close", true, nullptr},
      {"test", true,
       "no question is prepared since the last init failed or was closed: run init N"},
      {"init 406", true, nullptr},
      {"quit", true, nullptr},
      {"quit", false, "nothing to quit: no init since the last quit"},
  };
  std::string input;
  for (const auto& r : rows) input += std::string(r.statement) + "\n";
  Captured c(input);
  // Four rows fail, yet the status is 0, since their statements parse and only the component
  // refuses them.
  EXPECT_EQ(tool({"run", "--json", "-"}), 0);
  auto lines = jsonLines(c.out());
  ASSERT_EQ(lines.size(), std::size(rows)) << c.out();
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(std::to_string(i) + ": " + rows[i].statement + " -> " + lines[i].dump());
    EXPECT_EQ(lines[i]["ok"], rows[i].ok);
    if (rows[i].hint) {
      // The empty default turns a missing hint into a failed comparison that the trace explains,
      // instead of an exception.
      EXPECT_EQ(lines[i].value("hint", ""), rows[i].hint);
    } else {
      EXPECT_FALSE(lines[i].contains("hint"));
    }
    // The component's error is the one it raised, not the hint.
    if (!rows[i].ok) {
      // Both refused inits and both refused quits carry the same number, so only the hint tells
      // them apart.
      EXPECT_EQ(lines[i]["error"]["number"], 91);
    }
  }
}

// The readable `show`: a table as a grid (a cell that continues a vertical merge as ^), each
// row's height and each cell's measures in Word's current unit, borders and shading, shapes with
// their place and wrapping, the header's shapes, the fields with code and result.
TEST_F(ToolCommands, ShowDrawsTheDocumentAsTheChecksReadIt) {
  // Four documents in one session, each prepared, changed and shown. The measurement unit is
  // switched only before the last show, so the earlier ones still print centimetres and the last
  // one inches.
  std::string script =
      write("show.k7",
            "init 405\n"
            "word ActiveDocument.Tables(1).Rows(1).Cells.Borders(-3).LineStyle = 1\n"
            "word ActiveDocument.Tables(1).Rows(1).Cells.Borders(-3).LineWidth = 24\n"
            "word ActiveDocument.Tables(1).Cell(1, 2).Shading.BackgroundPatternColor = 255\n"
            "word ActiveDocument.Tables(1).Rows(1).HeightRule = 2\n"
            "word ActiveDocument.Tables(1).Rows(1).Height = 28.35\n"
            "show\n"
            "init 407\n"
            "word ActiveDocument.Tables(1).Columns(1).Cells.Merge\n"
            "show\n"
            "init 413\n"
            "word ActiveDocument.Tables(1).Cell(7, 2).Formula Formula:=\"=SUM(ABOVE)\"\n"
            "show\n"
            "init 423\n"
            "word ActiveWindow.ActivePane.View.SeekView = 9\n"
            "word Selection.HeaderFooter.Shapes.AddTextEffect 0, \"Hi\", \"Arial\", 24, "
            "False, False, 144, 0\n"
            "word ActiveWindow.ActivePane.View.SeekView = 0\n"
            "word Options.MeasurementUnit = 0\n"
            "show\n");
  Captured c;
  EXPECT_EQ(tool({"run", script}), 0);
  // The expected measures follow from the script: a line width of 24 is in eighths of a point,
  // giving 3 pt, and a height of 28.35 points is 1 cm. Merging the first column makes row 2 start
  // with ^ and adds the note about column 1.
  const char* lines[] = {
      "table 1: 3 rows, 3 columns, style \"Tableau Normal\", rows aligned Left",
      "  | Au 01/01 | Destinations | Inscriptions |",
      "  row 1: height 1 cm (Exactly)",
      "    cell 1,1 \"Au 01/01\": width 5.33 cm, aligned Top; borders top None, left None, bottom "
      "Single 3 pt, right None",
      "    cell 1,2 \"Destinations\": width 5.33 cm, aligned Top; borders top None, left None, "
      "bottom Single 3 pt, right None; shading background 255",
      "  row 2: height auto",
      "  | ^        | Tunis        | 1250         |",
      "  row 2: height 0 cm, merged from above at column 1",
      "  1 { =SUM(ABOVE) } shows \"66670\"",
      "\"Inscriptions.doc\": 5 paragraphs, 0 tables, 1 shape, 0 inline shapes, 1 bookmark, 0 "
      "fields; measures in in",
      "  1 \"AutoShape 2\" msoAutoShape (RightArrow): 0.59 in wide, 0.3 in high, at 0 in from the "
      "column, 0.04 in from the paragraph, wrapping None",
  };
  // The appended line break requires each text to reach the end of its output line, so extra
  // trailing details would fail.
  for (const char* l : lines)
    EXPECT_NE(c.out().find(std::string(l) + "\n"), std::string::npos) << l;
  // Parts of lines: the header's shape after the document's, its place on the page.
  const char* parts[] = {
      "header shapes:\n  1 \"WordArt 3\" msoTextEffect: ",
      "at 2 in from the page, 0 in from the page, wrapping None\nbookmarks:\n  e01 39 to 130 ",
  };
  for (const char* p : parts) EXPECT_NE(c.out().find(p), std::string::npos) << p;
  EXPECT_EQ(c.err(), "");
}

// `init N` says what the exercise asks; `exercises` (a statement and a command) lists the 23
// with their statements, files and cause codes.
TEST_F(ToolCommands, ExercisesAndWhatInitSaysTheyAsk) {
  {
    Captured c("init 402\nexercises\ninit 400\n");
    EXPECT_EQ(tool({"run", "--json", "-"}), 0);
    auto lines = jsonLines(c.out());
    ASSERT_EQ(lines.size(), 3u) << c.out();
    EXPECT_NE(lines[0]["statement"].get<std::string>().find("one cell to the right"),
              std::string::npos)
        << lines[0].dump();
    const auto& all = lines[1]["exercises"];
    ASSERT_EQ(all.size(), 23u);
    // The list starts at 401, so index 19 is question 420, and index 4 below is 405.
    EXPECT_EQ(all[19]["question"], 420);
    EXPECT_EQ(all[19]["files"][1].dump(), R"({"source":"07205820.jpg","name":"Salto Angel.jpg"})");
    EXPECT_EQ(all[4]["causes"][0]["code"], "A");
    EXPECT_EQ(all[0]["validity"][0].dump(), R"({"code":"C","rule":"Inscriptions.doc is open"})");
    // A failed init says nothing of an exercise.
    EXPECT_FALSE(lines[2].contains("statement"));
  }
  {
    Captured c("init 406\n");
    EXPECT_EQ(tool({"run", "-"}), 0);
    // The complete output is compared, handle included, so that number has to come out the same on
    // each run.
    EXPECT_EQ(c.out(),
              "InitQuestion 406: ok — handle 65552, Word held\n"
              "  Apply the table style \"Tableau liste 2\" to the table\n");
  }
  Captured c;
  EXPECT_EQ(tool({"exercises"}), 0);
  // Nothing may be printed before the first exercise, not even a heading.
  EXPECT_EQ(c.out().rfind("401  Convert the two tab-separated lines", 0), 0u) << c.out();
  EXPECT_NE(c.out().find("\n423  Put a WordArt text effect into the page header\n"
                         "     files: 07205823.doc as Inscriptions.doc\n"
                         "     A  no shape in the header of the current page\n"),
            std::string::npos);
}

// The JSON verdict carries the explanation the readable one prints; before any TestePoint of
// the question it reads "not judged yet", not as a pass.
TEST_F(ToolCommands, TheVerdictExplainsItselfInBothForms) {
  // Each script gets a final "verdict" line below. The third row shows a count of two TestePoint
  // calls for one question; the last shows that a new init of the same question discards the
  // earlier judgement.
  const struct {
    const char* statements;  // the lines before the verdict
    const char* explanation;
  } rows[] = {
      {"init 405\n", "not judged yet — no TestePoint since init 405 (test judges the document)"},
      {"init 405\ntest\n",
       "CauseErreur A — a cell of row 1 has no bottom border, or one that is not 3 pt wide"},
      {"init 405\ntest\ntest\n",
       "CauseErreur A — a cell of row 1 has no bottom border, or one that is not 3 pt wide (a "
       "question keeps a code once written: it may come from any of the 2 TestePoint calls since "
       "init 405; retest judges the document again on a fresh question)"},
      {"init 405\nword ActiveDocument.Close SaveChanges:=0\ntest\n",
       "general error C — the exercise document Inscriptions.doc is not open · Complement none "
       "(null reference)"},
      {"init 406\ntest\ninit 406\n",
       "not judged yet — no TestePoint since init 406 (test judges the document)"},
  };
  for (const auto& r : rows) {
    std::string script = std::string(r.statements) + "verdict\n";
    // The script runs twice, once for each form of output, and each run needs its own capture
    // because the script is its standard input.
    Captured json(script);
    EXPECT_EQ(tool({"run", "--json", "-"}), 0);
    auto lines = jsonLines(json.out());
    // Stops the test here because back() on an empty list is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["explanation"], r.explanation) << script;
    Captured human(script);
    EXPECT_EQ(tool({"run", "-"}), 0);
    std::string out = human.out();
    // Taking everything from the last "verdict: " onwards checks both the text and that nothing is
    // printed after it.
    EXPECT_EQ(out.substr(out.rfind("verdict: ")), "verdict: " + std::string(r.explanation) + "\n")
        << script;
  }
}

// `show --html PATH` draws the document on the grading report's page, with the verdict the
// question holds; a page that cannot be written is the tool's error 75.
TEST_F(ToolCommands, ShowDrawsTheGradingPage) {
  std::string page = (dir / "look.html").string();
  // The second page goes into a folder that was never created, which forces the write to fail
  // after the first page has succeeded.
  Captured c("init 405\ntest\nshow --html " + page + "\nshow --html " + dir.string() +
             "/none/x.html\n");
  // A page that cannot be written is an error of that statement, so the run as a whole still ends
  // with 0.
  EXPECT_EQ(tool({"run", "--json", "-"}), 0);
  auto lines = jsonLines(c.out());
  ASSERT_EQ(lines.size(), 4u) << c.out();
  EXPECT_EQ(lines[2]["html"], page);
  EXPECT_EQ(lines[3]["error"]["number"], 75);
  std::ifstream in(page);
  std::string html(std::istreambuf_iterator<char>(in), {});
  // The page must show cause A, the code that the untouched document of 405 earns from the "test"
  // before it.
  EXPECT_NE(html.find("data-cause=\"A\""), std::string::npos);
  EXPECT_NE(html.find("Au 01/01"), std::string::npos);  // a cell of the table the checks read
}
