// What a host or a script may hand in that is wrong: each case ends in a clear error with the right
// number and the place that reported it (or in the sound behaviour where the host's argument is
// one the component knows how to handle), nothing is touched outside the work and template
// folders, and the component goes on working for the next, sound InitQuestion.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <variant>

#include "cli/script/parser.h"
#include "platform/windows/user32.h"
#include "proof/proof_fixture.h"

using namespace k7proof;
using k7test::Host;
using k7test::located;
using ole::Late;

namespace {

class BadInput : public ProofMachine {
 public:
  Host host;

  // After a bad call the component still serves a sound one, in a folder of its own.
  void soundInitQuestionStillWorks() {
    std::u16string good = workFolder("sound");
    deliver(401, native(good));
    ASSERT_EQ(host.init(401, good), ole::S_OK) << text::utf8(host.source());
    EXPECT_EQ(host.word()["ActiveDocument"]["FullName"].toString(), good + u"Inscriptions.doc");
    EXPECT_EQ(host.quitter(), ole::S_OK) << text::utf8(host.source());
  }
  void expectError(int32_t number, const std::u16string& cls, const std::u16string& proc,
                   const std::u16string& tail) {
    EXPECT_EQ(host.number(), number) << text::utf8(host.error ? host.error->description : u"");
    EXPECT_EQ(host.source(), located(cls, proc, tail));
    ASSERT_TRUE(host.error.has_value());
    if (tail.empty())  // an error of the run time or the file system: its standard text
      EXPECT_EQ(host.error->description, ole::standardDescription(number));
    else
      EXPECT_FALSE(host.error->description.empty());
  }
};

// ---- InitQuestion with a wrong question number, work folder or exercise file

struct InitCase {
  std::string name;
  int32_t question;
  // Makes the work folder of the case; returns what the host passes.
  std::function<std::u16string(BadInput&)> folder;
  int32_t number;                  // 0: the call succeeds
  std::u16string cls, proc, tail;  // where the error is reported
  // What the work folder holds afterwards.
  std::function<void(BadInput&, const std::u16string& folder)> after;
};

std::ostream& operator<<(std::ostream& o, const InitCase& c) {
  return o << c.name;
}

std::u16string delivered(BadInput& t, const std::string& name) {
  std::u16string w = t.workFolder(name);
  BadInput::deliver(401, BadInput::native(w));
  return w;
}
std::u16string withFile(BadInput& t, const std::string& name, const std::string& bytes) {
  std::u16string w = t.workFolder(name);
  std::ofstream(BadInput::native(w) / "07205801.doc", std::ios::binary) << bytes;
  return w;
}
std::string shipped(int question) {
  std::ifstream in(fs::path(K72058_SOURCE_DIR) / "data/exercises" /
                       ("072058" + std::to_string(question - 400 + 100).substr(1) + ".doc"),
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void stillDelivered(BadInput&, const std::u16string& folder) {
  EXPECT_TRUE(fs::exists(BadInput::native(folder) / "07205801.doc"));
  EXPECT_FALSE(fs::exists(BadInput::native(folder) / "Inscriptions.doc"));
}
void folderStillMissing(BadInput&, const std::u16string& folder) {
  EXPECT_FALSE(fs::exists(BadInput::native(folder)));
}

InitCase noQuestion(const std::string& name, int32_t n) {
  // No question object: the first step that needs it is the clean-up, which reads its files.
  return {name,
          n,
          [](BadInput& t) { return delivered(t, "work"); },
          ole::vb::ObjectNotSet,
          u"Module",
          u"Nettoyage",
          u"",
          stillDelivered};
}

const InitCase kInitCases[] = {
    noQuestion("QuestionZero", 0),
    noQuestion("QuestionMinusOne", -1),
    noQuestion("Question400", 400),
    noQuestion("Question424", 424),
    noQuestion("QuestionLongMax", INT_MAX),
    {"WorkFolderMissing", 401, [](BadInput& t) { return t.workFolder("absent", false); },
     ole::vb::FileNotFound, u"Module", u"Renomme", u"", folderStillMissing},
    {"WorkFolderWithoutFinalSeparator", 401,
     [](BadInput& t) {
       std::u16string w = delivered(t, "sans");
       return w.substr(0, w.size() - 1);
     },
     ole::vb::FileNotFound, u"Module", u"Renomme", u"",
     [](BadInput& t, const std::u16string& f) { stillDelivered(t, f + u"/"); }},
    {"WorkFolderReadOnly", 401,
     [](BadInput& t) {
       std::u16string w = delivered(t, "lecture");
       fs::permissions(BadInput::native(w),
                       fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                       fs::perm_options::remove);
       return w;
     },
     ole::vb::PathFileAccessError, u"Module", u"Renomme", u"", stillDelivered},
    {"WorkFolderWithNonAsciiName", 401,
     [](BadInput& t) { return delivered(t, "Élève Ærøskøbing ü 東京 «exercices»"); }, 0, u"", u"",
     u"",
     [](BadInput&, const std::u16string& f) {
       EXPECT_TRUE(fs::exists(BadInput::native(f) / "Inscriptions.doc"));
     }},
    {"WorkFolderLongerThanTheSystemAllows", 401,
     [](BadInput& t) { return t.workFolder(std::string(300, 'x'), false); }, ole::vb::FileNotFound,
     u"Module", u"Renomme", u"", nullptr},
    {"ExerciseFileMissing", 401, [](BadInput& t) { return t.workFolder("vide"); },
     ole::vb::FileNotFound, u"Module", u"Renomme", u"",
     [](BadInput&, const std::u16string& f) { EXPECT_TRUE(fs::is_empty(BadInput::native(f))); }},
    {"ExerciseFileEmpty", 401, [](BadInput& t) { return withFile(t, "zero", ""); }, 5792,
     u"Question0401", u"Prepare", u"Microsoft Word", nullptr},
    {"ExerciseFileTruncated", 401,
     [](BadInput& t) {
       std::string s = shipped(401);
       return withFile(t, "tronque", s.substr(0, s.size() / 2));
     },
     5792, u"Question0401", u"Prepare", u"Microsoft Word", nullptr},
    {"ExerciseFileNotADocument", 401,
     [](BadInput& t) {
       std::ifstream in(fs::path(K72058_SOURCE_DIR) / "data/exercises/07205820.jpg",
                        std::ios::binary);
       return withFile(t, "image", std::string(std::istreambuf_iterator<char>(in), {}));
     },
     5792, u"Question0401", u"Prepare", u"Microsoft Word", nullptr},
    {"ExerciseFileIsAFolder", 401,
     [](BadInput& t) {
       std::u16string w = t.workFolder("dossier");
       fs::create_directories(BadInput::native(w) / "07205801.doc");
       return w;
     },
     5174, u"Question0401", u"Prepare", u"Microsoft Word", nullptr},
};

class BadInitQuestion : public BadInput, public ::testing::WithParamInterface<InitCase> {};

TEST_P(BadInitQuestion, EndsInAClearErrorAndTouchesNothingElse) {
  const InitCase& c = GetParam();
  std::u16string folder = c.folder(*this);
  watch();
  ole::HRESULT h = host.init(c.question, folder);
  if (c.number == 0) {
    ASSERT_EQ(h, ole::S_OK) << text::utf8(host.source());
    EXPECT_EQ(host.word()["ActiveDocument"]["Name"].toString(), u"Inscriptions.doc");
  } else {
    EXPECT_TRUE(ole::failed(h));
    expectError(c.number, c.cls, c.proc, c.tail);
  }
  if (c.after) c.after(*this, folder);
  EXPECT_EQ(touched(), "");
  // The host goes on: the component closes what the bad call left and serves a sound one.
  soundInitQuestionStillWorks();
  EXPECT_EQ(touched(), "");
}

INSTANTIATE_TEST_SUITE_P(Table, BadInitQuestion, ::testing::ValuesIn(kInitCases),
                         [](const auto& info) { return info.param.name; });

// ---- InitQuestion with a window handle that is not Word's main window

struct HandleCase {
  std::string name;
  // The handle the host passes, given the Word the learner works in.
  std::function<int32_t(eword::WordInstance&)> handle;
  bool hostKeepsReference;  // the host passes the learner's Word along with the handle
};
std::ostream& operator<<(std::ostream& o, const HandleCase& c) {
  return o << c.name;
}

int32_t closedWindow(eword::WordInstance& word) {
  win::HWND h = eword::sim::window(word, "Bloc-notes", 0, false);
  win::SendMessageA(h, win::WM_CLOSE, 0, 0);
  return h;
}

const HandleCase kHandleCases[] = {
    {"Zero", [](eword::WordInstance&) { return 0; }, false},
    {"MinusOne", [](eword::WordInstance&) { return -1; }, false},
    {"StaleHandle", closedWindow, true},
    {"NeverAWindow", [](eword::WordInstance&) { return 0x7ffffff0; }, true},
    {"WindowOfAnotherProgram",
     [](eword::WordInstance& word) {
       return eword::sim::window(word, "Sans titre - Bloc-notes", 0, false);
     },
     true},
};

class BadHandle : public BadInput, public ::testing::WithParamInterface<HandleCase> {};

// The component knows these: a handle that names no window makes it forget the host's Word and
// obtain Word itself; a window that is not Word's is replaced by Word's main window. Either way
// the host gets back Word's main window and a prepared exercise, and the other window is left.
TEST_P(BadHandle, TheHostGetsWordsOwnWindowBack) {
  const HandleCase& c = GetParam();
  std::u16string w = delivered(*this, "work");
  std::shared_ptr<eword::WordInstance> learner = eword::sim::start();
  int32_t handle = c.handle(*learner);
  win::HWND other = handle > 0 && win::IsWindow(handle) ? handle : 0;
  if (c.hostKeepsReference) host.application = learner->application();
  host.handle = handle;
  watch();
  ASSERT_EQ(host.init(401, w), ole::S_OK) << text::utf8(host.source());
  std::shared_ptr<eword::WordInstance> word = eword::sim::instanceOf(host.application);
  ASSERT_NE(word, nullptr);
  EXPECT_EQ(host.handle, word->mainWindow());
  EXPECT_EQ(host.word()["ActiveDocument"]["FullName"].toString(), w + u"Inscriptions.doc");
  if (other) {
    EXPECT_TRUE(win::IsWindow(other));
    EXPECT_TRUE(win::IsWindowVisible(other));
  }
  EXPECT_EQ(host.fermer(), ole::S_OK);
  EXPECT_EQ(touched(), "");
}

INSTANTIATE_TEST_SUITE_P(Table, BadHandle, ::testing::ValuesIn(kHandleCases),
                         [](const auto& info) { return info.param.name; });

// ---- session scripts the host tool cannot read

struct ScriptCase {
  std::string name;
  std::string line;
  std::string message;  // part of the syntax error
};
std::ostream& operator<<(std::ostream& o, const ScriptCase& c) {
  return o << c.name;
}

const ScriptCase kScriptCases[] = {
    {"BadSyntax", "? (1 + ", "expected a value"},
    {"MissingParenthesis", "word ActiveDocument.Tables(1.Rows(1).Height = 2",
     "expected ',' or ')'"},
    {"AssignmentWithoutValue", "word ActiveDocument.Name =", "expected a value"},
    {"UnknownStatement", "ouvrir Inscriptions.doc", "unknown statement 'ouvrir'"},
    {"UnknownStatementGluedToAnother", "init401", "unknown statement 'init401'"},
    {"UnknownSimAction", "sim explode", "unknown sim action 'explode'"},
    {"UnterminatedString", "word Selection.TypeText \"Monterey", "closing quote"},
    {"UnterminatedWorkFolder", "init 401 workdir=\"/tmp/mes exercices/", "closing quote"},
    {"UnterminatedTitle", "sim dialog \"Enregistrer sous", "closing quote"},
    {"QuestionBeyondLong", "init 2147483648", "needs a question number"},
    {"LongLineOfParentheses", "? " + std::string(100000, '(') + "1" + std::string(100000, ')'),
     "nested too deeply"},
    {"LongChainOfOperators",
     "? 1" +
         [] {
           std::string s;
           for (int i = 0; i < 200000; ++i) s += " + 1";
           return s;
         }(),
     "nested too deeply"},
    {"LongChainOfSigns", "? " + std::string(200000, '-') + "1", "nested too deeply"},
    {"LongLineWithAStrayCharacter", "? \"" + std::string(1000000, 'a') + "\" $", "$"},
};

class BadScriptLine : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(BadScriptLine, IsThatLinesSyntaxErrorAndTheOthersStillRead) {
  const ScriptCase& c = GetParam();
  std::string text = "? 1\n" + c.line + "\ntest\n";
  auto lines = cli::script::parseScript(text);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[0].ok());
  EXPECT_EQ(lines[1].line, 2u);
  EXPECT_FALSE(lines[1].ok());
  EXPECT_NE(lines[1].error.find(c.message), std::string::npos) << lines[1].error.substr(0, 300);
  EXPECT_TRUE(lines[2].ok());
  EXPECT_TRUE(std::holds_alternative<cli::script::TestStatement>(*lines[2].statement));
}

INSTANTIATE_TEST_SUITE_P(Table, BadScriptLine, ::testing::ValuesIn(kScriptCases),
                         [](const auto& info) { return info.param.name; });

// Long lines that are sound are read whole.
TEST(LongScriptLine, AStringOfAMillionLettersAndDeepButBoundedNestingAreRead) {
  auto lines = cli::script::parseScript("? \"" + std::string(1000000, 'a') + "\"\n? " +
                                        std::string(200, '(') + "1" + std::string(200, ')') +
                                        "\nword " + std::string(100000, 'a') + " = 1\n");
  ASSERT_EQ(lines.size(), 3u);
  for (const auto& l : lines) EXPECT_TRUE(l.ok()) << l.error.substr(0, 200);
}

// The same script through the tool: every bad line is reported with its file and line, the
// statements around it run, and the tool says so by its exit status (2).
TEST(BadScriptThroughTheTool, ReportsEachBadLineRunsTheRestAndExitsWith2) {
  fs::path dir = fs::temp_directory_path() / ("k7proof-script-tool-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path script = dir / "mauvais.k7";
  {
    std::ofstream out(script);
    out << "? 40 + 2\n";
    for (const auto& c : kScriptCases) out << c.line << "\n";
    out << "? \"fin\"\n";
  }
  std::string cmd = std::string(K72058_BINARY_DIR) + "/k72058 run " + script.string() + " 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[65536];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  int status = ::pclose(p);
  ASSERT_TRUE(WIFEXITED(status)) << "the tool did not end normally: " << status;
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(out.rfind("42\n", 0), 0u) << out.substr(0, 300);
  for (size_t i = 0; i < std::size(kScriptCases); ++i)
    EXPECT_NE(out.find("mauvais.k7:line " + std::to_string(i + 2) + ": syntax error"),
              std::string::npos)
        << kScriptCases[i].name;
  EXPECT_NE(out.find("\"fin\"\n"), std::string::npos)
      << out.substr(out.size() > 300 ? out.size() - 300 : 0);
  fs::remove_all(dir);
}

}  // namespace
