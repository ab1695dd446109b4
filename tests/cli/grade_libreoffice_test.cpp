#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/captured.h"
#include "support/files.h"
#include "support/run_program.h"
#include "support/tool.h"

namespace {

namespace fs = std::filesystem;
using k7test::Captured;
using k7test::readAll;
using k7test::tool;
using nlohmann::ordered_json;

std::string verdictOf(const ordered_json& r) {
  if (!r.value("ok", false)) return "not judged: " + r.value("explanation", std::string());
  if (r["ErreurGenerale"] == true) return "general " + r["CauseErreur"].get<std::string>();
  return r["CauseErreur"].get<std::string>();
}

// Learners who did the exercise in LibreOffice Writer on the shipped document and saved it as
// .docx and as Word 97-2003 .doc (libreoffice_learner.py), graded as Word work is graded. Where
// Writer makes what Word makes, the verdict is the model answer's: right. The other rows are
// what Writer cannot make, or what this Word does not read of what Writer writes
// (docs/grading.md, "Learners who worked in LibreOffice").
TEST(GradeLibreOffice, LearnersWhoWorkedInWriterAreJudgedAsInWord) {
  if (::access("/usr/bin/soffice", X_OK) != 0 || !k7test::pythonHas("uno"))
    GTEST_SKIP() << "no LibreOffice with python3-uno (libreoffice-writer-nogui, python3-uno)";
  const struct {
    int question;
    bool writerCan;    // false: the learner script says Writer cannot do it (exit 3)
    const char* docx;  // the verdict of the .docx: "" right, a cause code, "general D"
    const char* doc;   // of the Word 97-2003 .doc
  } cases[] = {
      {401, true, "", ""},   {403, true, "", ""},
      {405, true, "", ""},   {406, false, "", ""},  // Word's table style names
      {407, true, "", ""},   {410, true, "", ""},
      {411, true, "A", "A"},  // the bookmark s01 stays after the new table, not around it
      {413, true, "", "B"},   // the .doc export writes the formulas' results, not their fields
      {414, true, "", ""},   {415, true, "", ""},
      {417, false, "", ""},   // Writer fails to save the shape made a cloud callout
      {419, true, "", "B"},   // the .doc export drops the text frame
      {420, true, "F", "F"},  // the bookmark s01 does not take in the picture put at its start
      {422, true, "", ""},
  };
  fs::path dir = fs::temp_directory_path() / ("k72058-grade-lo-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string exercises = std::string(K72058_SOURCE_DIR) + "/data/exercises/";
  std::string learner = std::string(K72058_SOURCE_DIR) + "/tests/cli/libreoffice_learner.py";
  for (const auto& c : cases) {
    char source[32];
    std::snprintf(source, sizeof source, "072058%02d.doc", c.question - 400);
    std::string out = (dir / std::to_string(c.question)).string();
    std::string log = out + ".log";
    int rc = k7test::runProgram({"/usr/bin/python3", learner, std::to_string(c.question),
                                 exercises + source, out, exercises + "07205820.jpg"},
                                log);
    if (!c.writerCan) {
      EXPECT_EQ(rc, 3) << c.question << ": " << readAll(log);
      continue;
    }
    ASSERT_EQ(rc, 0) << c.question << ": " << readAll(log);
    Captured cap;
    tool({"grade", std::to_string(c.question), "--json", out + ".docx", out + ".doc"});
    std::vector<ordered_json> lines;
    std::istringstream in(cap.out());
    for (std::string l; std::getline(in, l);) lines.push_back(ordered_json::parse(l));
    ASSERT_EQ(lines.size(), 2u) << c.question << cap.out() << cap.err();
    EXPECT_EQ(verdictOf(lines[0]), c.docx) << c.question << " .docx: " << lines[0].dump();
    EXPECT_EQ(verdictOf(lines[1]), c.doc) << c.question << " .doc: " << lines[1].dump();
  }
  fs::remove_all(dir);
}

}  // namespace
