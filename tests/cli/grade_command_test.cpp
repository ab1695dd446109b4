/*
 * Runs the tool's grade command on real documents and checks its exit status, its JSON or readable
 * lines and its summary. The fixture first makes the learners' files by feeding Word scripts to
 * the tool's run command, and the tests then grade them through tool(), except for one that calls
 * cli::gradeInputs directly to check file order. The files are made once and shared, so their
 * verdicts are fixed facts for the tests: ana is right, bruno gets B, chloe gets A, and denis
 * cannot be opened without the password. A test that adds files to the shared folder must not
 * disturb those the others grade.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/grade/grade_inputs.h"
#include "support/captured.h"
#include "support/tool.h"

namespace {

namespace fs = std::filesystem;
using k7test::Captured;
using k7test::jsonLines;
using k7test::tool;
using nlohmann::ordered_json;

// The answer of question 405 as far as each learner went, saved by the learner in Word.
const char* const kBottom =
    "word ActiveDocument.Tables(1).Rows(1).Cells.Borders(-3).LineStyle = 1\n"
    "word ActiveDocument.Tables(1).Rows(1).Cells.Borders(-3).LineWidth = 24\n";
// Added to kBottom, this completes the answer; kBottom alone is judged B, and no work at all is
// judged A. Word counts line widths in eighths of a point, so 4 is 1/2 pt and the 24 of kBottom is
// 3 pt. Colour 255 is pure red, because Word keeps red in the low byte.
const char* const kTopAndShading =
    "word ActiveDocument.Tables(1).Rows(1).Cells.Borders(-1).LineStyle = 1\n"
    "word ActiveDocument.Tables(1).Rows(1).Cells.Borders(-1).LineWidth = 4\n"
    "word ActiveDocument.Tables(1).Rows(1).Cells.Shading.BackgroundPatternColor = 255\n";

// Learners' files of question 405, made once: each learner prepares the exercise, works in Word
// and saves the document under a name of their own.
class GradeCommand : public ::testing::Test {
 protected:
  // The process id in the folder's name keeps test processes that run at the same time out of each
  // other's files.
  static inline fs::path dir;

  // Both name and work are pasted into the script as they are: name is relative to dir, and work
  // must be empty or end with a line break, or its last statement would run into the SaveAs.
  // saveArgs follows the quoted file name, so ", , , \"x\"" leaves two arguments out and gives the
  // fourth one of SaveAs, the password.
  static void learner(const std::string& name, const std::string& work,
                      const std::string& saveArgs = "") {
    std::string script = "init 405\n" + work + "word ActiveDocument.SaveAs \"" +
                         (dir / name).string() + "\"" + saveArgs + "\nclose\nquit\n";
    Captured c(script);
    ASSERT_EQ(tool({"run", "--json", "-"}), 0) << c.out() << c.err();
    // A statement that failed is also looked for in the output, so that a half-made document is
    // not taken for a learner's answer.
    ASSERT_EQ(c.out().find("\"ok\":false"), std::string::npos) << c.out();
  }

  // The folders come first, since both SaveAs and the streams need them to exist. junk.doc lies
  // outside "class", so that grading that folder meets denis's file as its only unreadable
  // document.
  static void SetUpTestSuite() {
    dir = fs::temp_directory_path() / ("k72058-grade-test-" + std::to_string(::getpid()));
    fs::create_directories(dir / "class" / "group b");
    fs::create_directories(dir / "empty");
    learner("class/ana.doc", std::string(kBottom) + kTopAndShading);
    learner("class/group b/bruno.doc", kBottom);
    learner("class/chloe.doc", "");
    learner("class/denis.doc", std::string(kBottom) + kTopAndShading, ", , , \"s3cr\u00e8t\"");
    std::ofstream(dir / "class" / "notes.txt") << "not a learner's file";
    std::ofstream(dir / "junk.doc") << "this is no Word document";
    // A fatal assertion inside learner() returns only from learner(), so the later files are still
    // attempted and the failure has to be picked up here.
    ready = !::testing::Test::HasFatalFailure();
  }
  static void TearDownTestSuite() { fs::remove_all(dir); }
  // A failure while the learners' files are made would otherwise leave every test skipped.
  static inline bool ready = false;
  void SetUp() override { ASSERT_TRUE(ready) << "the learners' files could not be made"; }

  static std::string at(const std::string& name) { return (dir / name).string(); }
};

// Files that can and cannot be judged are mixed on purpose: a failure in the second place must
// neither stop the rest nor shift their lines. The status is 1 because three of the six are not
// judged.
TEST_F(GradeCommand, EachFileHasItsLineInInputOrderAndTheOthersGoOn) {
  Captured c;
  int rc =
      tool({"grade", "405", "--json", at("class/group b/bruno.doc"), at("missing.doc"),
            at("junk.doc"), at("class/denis.doc"), at("class/chloe.doc"), at("class/ana.doc")});
  EXPECT_EQ(rc, 1);
  auto lines = jsonLines(c.out());
  struct Expected {
    std::string file;
    bool ok;
    std::string cause;  // judged: the cause code; not judged: a piece of the explanation
    int error;          // not judged: the error number
  };
  // The rows follow the order of the command's arguments, because line i is compared with row i.
  const Expected expected[] = {
      {"class/group b/bruno.doc", true, "B", 0},
      {"missing.doc", false, "the file does not exist", 53},
      {"junk.doc", false, "not a Word document", 5792},
      {"class/denis.doc", false, "protected by a password (give it with --password)", 5408},
      {"class/chloe.doc", true, "A", 0},
      {"class/ana.doc", true, "", 0},
  };
  // This has to be fatal, since the loop below runs over lines and indexes expected with the same
  // i.
  ASSERT_EQ(lines.size(), std::size(expected)) << c.out();
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto& l = lines[i];
    const auto& e = expected[i];
    EXPECT_EQ(l["file"], at(e.file));
    EXPECT_EQ(l["ok"], e.ok) << l.dump();
    EXPECT_TRUE(l["ms"].is_number()) << l.dump();
    std::string explanation = l["explanation"];
    if (e.ok) {
      std::vector<std::string> keys;
      // An ordered_json keeps its keys as they were written, so this comparison fixes their order
      // as well as their names.
      for (auto& [k, v] : l.items()) keys.push_back(k);
      EXPECT_EQ(keys, (std::vector<std::string>{"file", "ok", "ErreurGenerale", "CauseErreur",
                                                "BravoNuance", "Complement", "explanation", "ms"}));
      EXPECT_EQ(l["ErreurGenerale"], false);
      EXPECT_EQ(l["CauseErreur"], e.cause) << l.dump();
      EXPECT_EQ(l["BravoNuance"], false);
      EXPECT_EQ(l["Complement"], ordered_json::array());
      // rfind with position 0 can match only at the start, which makes it a prefix test: an empty
      // cause needs "right", and cause B needs "wrong B".
      EXPECT_EQ(explanation.rfind(e.cause.empty() ? "right" : "wrong " + e.cause, 0), 0)
          << explanation;
    } else {
      EXPECT_EQ(l["error"]["number"], e.error) << l.dump();
      EXPECT_EQ(explanation.rfind("not judged — ", 0), 0) << explanation;
      EXPECT_NE(explanation.find(e.cause), std::string::npos) << explanation;
    }
  }
  // The summary goes beside the JSON lines, on standard error.
  auto summary = jsonLines(c.err());
  ASSERT_EQ(summary.size(), 1u) << c.err();
  EXPECT_EQ(summary[0]["summary"]["judged"], 3);
  EXPECT_EQ(summary[0]["summary"]["right"], 1);
  // bruno gives the B and chloe the A; ana's empty cause counts as right and has no entry here.
  EXPECT_EQ(summary[0]["summary"]["wrongByCause"], (ordered_json{{"A", 1}, {"B", 1}}));
  EXPECT_EQ(summary[0]["summary"]["notJudged"], 3);
}

// The status is 0 although bruno's answer is wrong, since both files were judged. The expected
// starts of the lines stop at the opening parenthesis, so what follows it is left unchecked.
TEST_F(GradeCommand, ReadableLinesTellTheVerdictAndTheSummaryEnds) {
  Captured c;
  EXPECT_EQ(tool({"grade", "405", at("class/group b/bruno.doc"), at("class/ana.doc")}), 0);
  std::istringstream out(c.out());
  std::vector<std::string> lines;
  for (std::string l; std::getline(out, l);) lines.push_back(l);
  // Without --json the summary shares standard output with the verdicts: two files and one summary
  // make three lines.
  ASSERT_EQ(lines.size(), 3u) << c.out();
  EXPECT_EQ(lines[0].rfind(at("class/group b/bruno.doc") +
                               ": wrong B — bottom borders right; a top border of row 1 is not "
                               "a single 1/2 pt line (",
                           0),
            0)
      << lines[0];
  EXPECT_EQ(lines[1].rfind(at("class/ana.doc") + ": right — nothing found wrong (", 0), 0)
      << lines[1];
  EXPECT_EQ(lines[2], "judged 2: right 1, wrong 1 (B 1); not judged 0");
}

// Status 0 means that every file was judged, 1 that some file was not or that --fail-on-wrong met
// a wrong answer, and 2 that the command could not start on its work: an unknown question or
// option, no input, or an unusable password choice.
TEST_F(GradeCommand, ExitStatuses) {
  const struct {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"grade", "405", at("class/chloe.doc")}, 0},  // judged, whatever the verdict
      {{"grade", "405", "--fail-on-wrong", at("class/chloe.doc")}, 1},
      {{"grade", "405", "--fail-on-wrong", at("class/ana.doc")}, 0},
      {{"grade", "405", at("class/ana.doc"), at("missing.doc")}, 1},
      {{"grade", "405", at("junk.doc")}, 1},
      {{"grade", "399", at("class/ana.doc")}, 2},
      {{"grade", "405"}, 2},
      {{"grade", "405", "--jsno", at("class/ana.doc")}, 2},
      {{"grade", "405", at("class/notes.txt"), "--password", "x", "--password-file",
        at("class/notes.txt")},
       2},
      {{"grade", "405", "--password-file", at("nowhere"), at("class/ana.doc")}, 2},
      {{"grade", "405", at("class/group b")}, 0},  // a folder: its *.doc* files
      {{"grade", "405", at("class")}, 1},          // denis's file is protected
      {{"grade", "405", at("class/group b/..")}, 1},
      {{"grade", "405", at("empty")}, 2},  // no learner's file at all
  };
  for (const auto& c : cases) {
    // A fresh capture for each case keeps the failure message to that case's own output.
    Captured cap;
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    EXPECT_EQ(tool(c.args), c.status) << line << "\n" << cap.out() << cap.err();
  }
}

TEST_F(GradeCommand, AFolderGivesItsLearnersFilesInAStableOrder) {
  fs::path d = dir / "order";
  fs::create_directories(d / "b");
  fs::create_directories(d / "a");
  // Names outside ASCII are found and given back in UTF-8, after the ASCII ones byte by byte.
  const std::string greek = "\u0394\u03bf\u03ba\u03b9\u03bc\u03ae";
  const std::string learner = "\u00c9l\u00e8ve 1.docx";
  fs::create_directories(d / greek);
  // Only four of these seven are expected back: the "~$" name, the .txt and the .rtf are left out,
  // while .DOCX counts despite its capitals.
  for (std::string f : {"b/z.doc", "a/y.DOCX", "a/x.docm", "m.doc", "~$m.doc", "n.txt", "a/w.rtf"})
    std::ofstream(d / f) << "x";
  for (std::string f : {learner, "~$" + learner}) std::ofstream(d / greek / f) << "x";
  // m.doc is given by itself and again through its folder, and is expected twice: duplicates stay.
  // gone.doc does not exist but must keep its place, so that grading can report it there.
  std::vector<std::string> got = cli::gradeInputs({(d / "m.doc").string(), d.string(), "gone.doc"});
  std::vector<std::string> want{(d / "m.doc").string(),
                                (d / "a/x.docm").string(),
                                (d / "a/y.DOCX").string(),
                                (d / "b/z.doc").string(),
                                (d / "m.doc").string(),
                                d.string() + "/" + greek + "/" + learner,
                                "gone.doc"};
  EXPECT_EQ(got, want);
  fs::remove_all(d);
}

TEST_F(GradeCommand, ThePasswordOpensProtectedFilesAndIsNeverShown) {
  const std::string password = "s3cr\u00e8t";
  std::string file = (dir / "password.txt").string();
  // The file ends with a line break that is not part of the password, and it must still open the
  // document.
  std::ofstream(file) << password << "\n";
  const struct {
    const char* how;
    std::vector<std::string> args;
    bool environment;
    bool judged;
  } cases[] = {
      {"on the command line", {"--password", password}, false, true},
      {"from a file", {"--password-file", file}, false, true},
      {"from the environment", {}, true, true},
      {"a wrong one", {"--password", "s3cret"}, false, false},
  };
  for (const auto& c : cases) {
    // The variable is removed again after the run; otherwise the wrong password's case and the
    // last check would also find the right one in the environment.
    if (c.environment) ::setenv("K72058_PASSWORD", password.c_str(), 1);
    // ana's file has no password, and giving one for denis must not keep it from being judged.
    std::vector<std::string> args{"grade", "405", "--json", at("class/denis.doc"),
                                  at("class/ana.doc")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Captured cap;
    int rc = tool(args);
    ::unsetenv("K72058_PASSWORD");
    EXPECT_EQ(rc, c.judged ? 0 : 1) << c.how << cap.out() << cap.err();
    auto lines = jsonLines(cap.out());
    ASSERT_EQ(lines.size(), 2u) << c.how << cap.out();
    EXPECT_EQ(lines[0]["ok"], c.judged) << c.how << lines[0].dump();
    if (c.judged) {
      EXPECT_EQ(lines[0]["CauseErreur"], "") << c.how << lines[0].dump();
    } else {
      EXPECT_EQ(lines[0]["error"]["number"], 5408) << c.how << lines[0].dump();
    }
    EXPECT_EQ(lines[1]["CauseErreur"], "") << c.how;
    // "s3cr" begins both the right and the wrong password and stops before the accented letter, so
    // a leak is found however that letter is written or escaped.
    EXPECT_EQ(cap.out().find("s3cr"), std::string::npos) << c.how;
    EXPECT_EQ(cap.err().find("s3cr"), std::string::npos) << c.how;
  }
  // The learner's own file stays protected.
  Captured cap;
  // Without a password the file is refused again, which shows that the runs above did not save it
  // back unprotected.
  EXPECT_EQ(tool({"grade", "405", at("class/denis.doc")}), 1);
}

// The value is joined to the option by "=", so an error message that repeated the unknown argument
// whole would print the password.
TEST_F(GradeCommand, AMistypedPasswordOptionDoesNotShowItsValue) {
  for (const std::string arg : {"--pasword=s3cr\u00e8t", "--password-fle=s3cr\u00e8t"}) {
    Captured cap;
    EXPECT_EQ(tool({"grade", "405", arg, at("class/denis.doc")}), 2) << arg;
    EXPECT_EQ(cap.err().find("s3cr"), std::string::npos) << cap.err();
    // The name up to "=" must still be shown, as in "--pasword=...", so that the user can see what
    // was mistyped.
    EXPECT_NE(cap.err().find(arg.substr(0, arg.find('=')) + "=..."), std::string::npos)
        << cap.err();
  }
}

}  // namespace
