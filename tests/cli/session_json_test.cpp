/*
 * Runs scripts through a Session and compares what it prints, as JSON lines or as readable text.
 * The Session reaches a fake module through HostCalls; a test sets the answers of that module
 * beforehand and can read its log of calls afterwards. The fixture owns the module, the host and
 * the run folder, and these outlive the single Session. A question prepared in one script is
 * therefore still known to the next, even when a new Session runs it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <sstream>

#include "cli/host/host_calls.h"
#include "cli/host/run_folder.h"
#include "cli/output/output.h"
#include "cli/session/session.h"
#include "platform/machine/machine.h"

using namespace cli;

namespace {

// A host-side view of a component: a complement list and a Module whose answers a test sets.
class FakeComplement : public ole::Dispatchable<FakeComplement, k90000::ComplementInfo> {
 public:
  // Filled directly by the tests. The JSON verdict shows these texts as an array, spaces included.
  std::vector<std::u16string> items;
  std::u16string className() const override { return u"ComplementInfo"; }
  static const ole::MemberTable<FakeComplement>& members() {
    static const ole::MemberTable<FakeComplement> t{};
    return t;
  }
  // The text is copied, so the entry does not depend on the caller's string.
  ole::HRESULT K7_STDMETHODCALLTYPE add(ole::BSTR s, ole::LONG) override {
    items.emplace_back(ole::bstrView(s));
    return ole::S_OK;
  }
  ole::HRESULT K7_STDMETHODCALLTYPE count(ole::LONG* n) override {
    *n = static_cast<ole::LONG>(items.size());
    return ole::S_OK;
  }
  // Positions count from 1: item 1 reads items[0].
  ole::HRESULT K7_STDMETHODCALLTYPE item(ole::LONG i, ole::BSTR* s) override {
    *s = ole::allocBstr(items.at(static_cast<size_t>(i - 1)));
    return ole::S_OK;
  }
};

class FakeApp : public ole::Dispatchable<FakeApp> {
 public:
  std::u16string className() const override { return u"Application"; }
  static const ole::MemberTable<FakeApp>& members() {
    // Name gives a plain string and Self gives the object again, so a test can build chains such
    // as Self.Self.Nope that fail at a chosen step. A name outside this table leads to error 438.
    static const ole::MemberTable<FakeApp> t{
        {"Name", 0, ole::MemberKind::Get,
         [](FakeApp&, ole::Args&) { return ole::Variant(u"Microsoft Word"); }},
        {"Self", 1, ole::MemberKind::Get,
         [](FakeApp& a, ole::Args&) { return ole::Variant(a.ref()); }},
    };
    return t;
  }
};

class FakeModule : public ole::Dispatchable<FakeModule, k90000::AbstractModule> {
 public:
  // general, cause and complement are what the getters answer. They are read at each call, so a
  // test may change them between two scripts.
  bool general = false;
  std::u16string cause = u"B";
  ole::ComPtr<FakeComplement> complement;
  // These two make CauseErreur and TestePoint fail instead of answering.
  bool failCause = false;
  bool failTest = false;
  ole::ComPtr<FakeApp> word = ole::make<FakeApp>();
  // Logs the four methods that act, with the arguments as they came in. The property getters leave
  // no entry.
  std::vector<std::string> calls;

  std::u16string className() const override { return u"Module"; }
  static const ole::MemberTable<FakeModule>& members() {
    static const ole::MemberTable<FakeModule> t{};
    return t;
  }
  // The cast to the interface matters because the pointer leaves as void*, and a base class may
  // sit at another address than the object itself.
  void* interfaceFor(const ole::Guid& iid) override {
    return iid == k90000::IID_AbstractModule ? static_cast<k90000::AbstractModule*>(this) : nullptr;
  }
  ole::HRESULT K7_STDMETHODCALLTYPE get_BravoNuance(ole::VARIANT_BOOL* r) override {
    *r = 0;
    return ole::S_OK;
  }
  // Without a complement the call still succeeds and hands back null, which the output shows as
  // null and not as an error. A real one gets a reference added for the caller.
  ole::HRESULT K7_STDMETHODCALLTYPE get_Complement(k90000::ComplementInfo** r) override {
    *r = complement.get();
    if (*r) (*r)->AddRef();
    return ole::S_OK;
  }
  ole::HRESULT K7_STDMETHODCALLTYPE get_CauseErreur(ole::BSTR* r) override {
    if (failCause) return ole::reportError(ole::Error(91));
    *r = ole::allocBstr(cause);
    return ole::S_OK;
  }
  // A VARIANT_BOOL is true as -1, not as 1.
  ole::HRESULT K7_STDMETHODCALLTYPE get_ErreurGenerale(ole::VARIANT_BOOL* r) override {
    *r = general ? -1 : 0;
    return ole::S_OK;
  }
  ole::HRESULT K7_STDMETHODCALLTYPE Fermer() override {
    calls.push_back("Fermer");
    return ole::S_OK;
  }
  ole::HRESULT K7_STDMETHODCALLTYPE InitQuestion(ole::LONG q, ole::BSTR folder,
                                                 ole::IDispatch** app, ole::LONG* handle,
                                                 ole::BSTR) override {
    // Each UTF-16 unit is cut down to a char, which is enough for the plain ASCII folder names
    // used here.
    std::u16string_view f = ole::bstrView(folder);
    calls.push_back("InitQuestion " + std::to_string(q) + " " + std::string(f.begin(), f.end()) +
                    " app=" + (*app ? "yes" : "no") + " handle=" + std::to_string(*handle));
    // app goes both in and out. The reference that came in is released before the pointer is
    // overwritten, and the one handed back gets its own AddRef. Without that pair the counts would
    // drift with every init.
    if (*app) (*app)->Release();
    *app = word.get();
    // The fake keeps its own reference in word, so the caller needs a second one.
    word->AddRef();
    *handle = 4242;
    return ole::S_OK;
  }
  ole::HRESULT K7_STDMETHODCALLTYPE Quitter(ole::IDispatch** app, ole::LONG* handle) override {
    calls.push_back(std::string("Quitter app=") + (*app ? "yes" : "no") +
                    " handle=" + std::to_string(*handle));
    // Takes back the reference InitQuestion gave out. The null and the zero written next are what
    // the quit result shows as "app":false and "handle":0.
    if (*app) (*app)->Release();
    *app = nullptr;
    *handle = 0;
    return ole::S_OK;
  }
  ole::HRESULT K7_STDMETHODCALLTYPE TestePoint() override {
    calls.push_back("TestePoint");
    // The error carries a number and a source but no description here; the description in the
    // expected output is added elsewhere.
    if (failTest)
      return ole::reportError(ole::Error(5941, u"DLL K72058 - CLASSE Question0405 - TestePoint"));
    return ole::S_OK;
  }
};

// The module, the host and the run folder are shared by all scripts of one test, while GoogleTest
// builds a new fixture for each test.
struct SessionJson : ::testing::Test {
  platform::Machine machine;
  RunFolder run;
  ole::ComPtr<FakeModule> module = ole::make<FakeModule>();
  // Read when the host asks for a module, not when the fixture is built, so a test can clear it
  // before its first statement.
  bool moduleAvailable = true;
  HostCalls host{[this]() -> ole::ComPtr<k90000::AbstractModule> {
    if (!moduleAvailable) throw ole::Error(429, u"k72058");
    return ole::ComPtr<k90000::AbstractModule>(static_cast<k90000::AbstractModule*>(module.get()));
  }};
  // Members are built in the order they are declared, so out exists by the time json receives it.
  std::ostringstream out;
  JsonOutput json{out};

  // Runs a script in a new Session and returns the lines it printed. out is emptied afterwards, so
  // a second call returns its own lines only. Whether a syntax error was met stays in syntax.
  std::vector<std::string> run_(const std::string& script) {
    Session s(json, host, run);
    s.runScript(script, "t.k7");
    syntax = s.hadSyntaxError();
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    out.str("");
    return lines;
  }
  bool syntax = false;
  // The body runs before the members are destroyed, so module and machine still exist while the
  // host lets go.
  ~SessionJson() override { host.release(); }
};

}  // namespace

TEST_F(SessionJson, HostCallsHaveTheirShapes) {
  // The leading space is part of the item and must come through to the JSON unchanged.
  module->complement = ole::make<FakeComplement>();
  module->complement->items = {u" 3"};
  auto lines =
      run_("init 405 files=no workdir=/w/ handle=7\ntest\nverdict\nget CauseErreur\nclose\nquit\n");
  // Six statements, one line of output for each.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(
      lines[0],
      R"j({"op":"InitQuestion","ok":true,"handle":4242,"app":true,"statement":"Give every cell of row 1 a bottom border 3 pt wide, a single top border 1/2 pt wide and a solid red shading"})j");
  EXPECT_EQ(lines[1], R"j({"op":"TestePoint","ok":true})j");
  EXPECT_EQ(
      lines[2],
      R"j({"op":"verdict","ErreurGenerale":false,"CauseErreur":"B","BravoNuance":false,"Complement":[" 3"],"explanation":"CauseErreur B — bottom borders right; a top border of row 1 is not a single 1/2 pt line · Complement [\" 3\"]"})j");
  EXPECT_EQ(lines[3], R"j({"op":"get","name":"CauseErreur","value":"B"})j");
  EXPECT_EQ(lines[4], R"j({"op":"Fermer","ok":true})j");
  EXPECT_EQ(lines[5], R"j({"op":"Quitter","ok":true,"handle":0,"app":false})j");
  EXPECT_FALSE(syntax);
  // The kept reference and handle go back in: InitQuestion got the handle it was given, Quitter
  // the Word and the handle InitQuestion handed back.
  ASSERT_EQ(module->calls.size(), 4u);
  // The folder and handle written in the script arrive as given, and no Word is passed since none
  // was held yet.
  EXPECT_EQ(module->calls[0], "InitQuestion 405 /w/ app=no handle=7");
  EXPECT_EQ(module->calls[3], "Quitter app=yes handle=4242");
}

TEST_F(SessionJson, KeptReferenceAndHandleAcrossInits) {
  // The first init starts with no Word and handle -1. The second gets back what the first
  // returned, and in the third app=none and handle=-1 override what is kept.
  auto lines = run_("init 401 files=no\ninit 402 files=no\ninit 403 files=no app=none handle=-1\n");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(module->calls[0].find("app=no handle=-1"), std::string::npos) << module->calls[0];
  EXPECT_NE(module->calls[1].find("app=yes handle=4242"), std::string::npos) << module->calls[1];
  EXPECT_NE(module->calls[2].find("app=no handle=-1"), std::string::npos) << module->calls[2];
}

TEST_F(SessionJson, FailuresAreResultsNotToolFailures) {
  // With both failures on, the verdict puts the error in the place of CauseErreur and still reads
  // the other members, while get turns into an error as a whole. The hint appears because no init
  // came before.
  module->failTest = true;
  module->failCause = true;
  auto lines = run_("test\nverdict\nget CauseErreur\nget Complement\n");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(
      lines[0],
      R"j({"op":"TestePoint","ok":false,"error":{"number":5941,"source":"DLL K72058 - CLASSE Question0405 - TestePoint","description":"The requested member of the collection does not exist."},"hint":"no question is prepared: run init N first"})j");
  EXPECT_EQ(
      lines[1],
      R"j({"op":"verdict","ErreurGenerale":false,"CauseErreur":{"error":{"number":91,"source":"","description":"Object variable or With block variable not set"}},"BravoNuance":false,"Complement":null,"explanation":"cannot be read — CauseErreur error 91: Object variable or With block variable not set · Complement none (null reference)"})j");
  EXPECT_EQ(
      lines[2],
      R"j({"op":"get","ok":false,"error":{"number":91,"source":"","description":"Object variable or With block variable not set"}})j");
  EXPECT_EQ(lines[3], R"j({"op":"get","name":"Complement","value":null})j");
  EXPECT_FALSE(syntax);
}

TEST_F(SessionJson, ModuleThatCannotBeCreated) {
  // The creator throws 429 and the statement reports it like an error from the module itself, so
  // the script still yields a normal result line.
  moduleAvailable = false;
  auto lines = run_("test\n");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(
      lines[0],
      R"j({"op":"TestePoint","ok":false,"error":{"number":429,"source":"k72058","description":"ActiveX component can't create object"},"hint":"no question is prepared: run init N first"})j");
}

TEST_F(SessionJson, SyntaxErrorsEvalAndWord) {
  auto lines = run_(
      "? 1 + 2 * 3\n"
      "# comment\n"
      "bogus\n"
      "? \"a\" & vbCr & vbLf & \"\"\"q\"\"\" & Chr(9) & Chr(1) & \"é\"\n"
      "? 7 / 2\n"
      "? True\n"
      "? Nothing\n"
      "init 401 files=no\n"
      "? Self\n"
      "? Name\n"
      "word Nope = 1\n"
      "? 1 / 0\n");
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], R"j({"op":"eval","ok":true,"value":7})j");
  EXPECT_EQ(
      lines[1],
      R"j({"op":"syntax","ok":false,"line":3,"message":"unknown statement 'bogus' (init, test, retest, verdict, get, close, quit, word, ?, sim, macro, show, exercises, help)"})j");
  // The control character comes out as an escape, while é stays as it is.
  EXPECT_EQ(lines[2], "{\"op\":\"eval\",\"ok\":true,\"value\":\"a\\r\\n\\\"q\\\"\\t\\u0001é\"}");
  EXPECT_EQ(lines[3], R"j({"op":"eval","ok":true,"value":3.5})j");
  EXPECT_EQ(lines[4], R"j({"op":"eval","ok":true,"value":true})j");
  EXPECT_EQ(lines[5], R"j({"op":"eval","ok":true,"value":null})j");
  // An object has no JSON value of its own, so it is shown by its class name.
  EXPECT_EQ(lines[7], R"j({"op":"eval","ok":true,"value":{"object":"Application"}})j");
  EXPECT_EQ(lines[8], R"j({"op":"eval","ok":true,"value":"Microsoft Word"})j");
  EXPECT_EQ(
      lines[9],
      R"j({"op":"word","ok":false,"error":{"number":438,"source":"","description":"Object doesn't support this property or method"}})j");
  // The division fails in the tool's own evaluator, so the source is k72058. The unknown member
  // above has an empty source.
  EXPECT_EQ(
      lines[10],
      R"j({"op":"eval","ok":false,"error":{"number":11,"source":"k72058","description":"Division by zero"}})j");
  EXPECT_TRUE(syntax);
}

TEST_F(SessionJson, ReadableVerdictExplainsTheCode) {
  std::ostringstream human;
  HumanOutput h{human};
  // One Session runs all three scripts. The module's answers change in between, and each verdict
  // reads them afresh.
  Session s(h, host, run);
  module->cause = u"B";
  s.runScript("init 405 files=no\ntest\nverdict\n", "");
  // With general set, the code %AL is explained as a general error and not as a CauseErreur.
  module->general = true;
  module->cause = u"%AL";
  s.runScript("verdict\n", "");
  module->general = false;
  module->cause = u"";
  s.runScript("verdict\nbad statement\n", "x.k7");
  std::string text = human.str();
  EXPECT_NE(text.find("InitQuestion 405: ok — handle 4242, Word held"), std::string::npos) << text;
  EXPECT_NE(text.find("verdict: CauseErreur B — bottom borders right; a top border of row 1 is not "
                      "a single 1/2 pt line · Complement none (null reference)"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("verdict: general error %AL — a dialog box is open over Word"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("verdict: right — nothing found wrong"), std::string::npos) << text;
  EXPECT_NE(text.find("x.k7:line 2: syntax error: unknown statement 'bad'"), std::string::npos)
      << text;
}

TEST_F(SessionJson, SeveralFilesAreOneSessionAndSyntaxErrorsNameTheirFile) {
  Session s(json, host, run);
  s.setNameFilesInJson(true);
  s.runScript("init 401 files=no\n", "a.k7");
  // The script begins with a UTF-8 byte order mark and ends its lines with CR LF. Were the mark
  // kept, the first line would not be taken for a comment and would add a result; were the CR
  // kept, it would show up in the name 'oops'.
  s.runScript("\xEF\xBB\xBF# b\r\n? Self.Name\r\noops\r\n", "b.k7");
  std::istringstream in(out.str());
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  // One line each for init, the evaluation and the syntax error.
  ASSERT_EQ(lines.size(), 3u);
  // The Word reference InitQuestion handed back in a.k7 is the one b.k7 talks to.
  EXPECT_EQ(lines[1], R"j({"op":"eval","ok":true,"value":"Microsoft Word"})j");
  // The members of every syntax error, no others; the message names the file.
  EXPECT_EQ(
      lines[2].rfind(
          R"j({"op":"syntax","ok":false,"line":3,"message":"b.k7: unknown statement 'oops')j", 0),
      0u)
      << lines[2];
  EXPECT_TRUE(s.hadSyntaxError());
}

TEST_F(SessionJson, ErrorFormsCarryExactlyOpOkError) {
  // Every failing statement, get included, answers {"op":...,"ok":false,"error":{...}} and
  // nothing more but the tool's hint, whatever it would have shown on success.
  module->failCause = true;
  // No question is prepared either, which is why the result of test may carry a hint.
  module->failTest = true;
  // The second get spells the name in lower case and must fail in the same form.
  auto lines = run_("get CauseErreur\nget causeerreur\ntest\n? 1 / 0\nword Nope = 1\n");
  ASSERT_EQ(lines.size(), 5u);
  for (const auto& l : lines) {
    Json j = Json::parse(l);
    // The comparison below includes the order, so it relies on Json keeping its members in the
    // order they were written. Sorted by name, they would come out as error, ok, op.
    std::vector<std::string> keys;
    for (auto& [k, v] : j.items()) keys.push_back(k);
    // The tool's own hint, where it gives one, comes after the error.
    if (keys.size() == 4 && keys.back() == "hint") keys.pop_back();
    EXPECT_EQ(keys, (std::vector<std::string>{"op", "ok", "error"})) << l;
    EXPECT_EQ(j["ok"], false) << l;
    std::vector<std::string> errorKeys;
    for (auto& [k, v] : j["error"].items()) errorKeys.push_back(k);
    EXPECT_EQ(errorKeys, (std::vector<std::string>{"number", "source", "description"})) << l;
    EXPECT_TRUE(j["error"]["number"].is_number_integer()) << l;
  }
  // A get that fails still says which statement it was.
  EXPECT_EQ(Json::parse(lines[0])["op"], "get");
}

TEST_F(SessionJson, NoWordHeldOrRunningSaysSo) {
  // Before any init nothing holds or runs a Word: 429 as GetObject raises it, with words that
  // tell what is missing.
  auto lines = run_("? Documents.Count\nword ActiveDocument.Close\n");
  // Both the evaluation and the word statement need a Word, and each reports its absence by
  // itself.
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& l : lines) {
    Json j = Json::parse(l);
    EXPECT_EQ(j["error"]["number"], 429) << l;
    EXPECT_EQ(j["error"]["source"], "k72058") << l;
    EXPECT_NE(j["error"]["description"].get<std::string>().find("no Word is held or running"),
              std::string::npos)
        << l;
  }
}

// The same fixture with readable output. readable returns only the text of its own script, as
// human is emptied after each call.
struct SessionHuman : SessionJson {
  std::ostringstream human;
  HumanOutput h{human};
  std::string readable(const std::string& script) {
    // The Session is new each time, but host and run are not. This is why a later call can still
    // tell which init came last and how many TestePoint calls followed it.
    Session s(h, host, run);
    s.runScript(script, "");
    std::string text = human.str();
    human.str("");
    return text;
  }
};

TEST_F(SessionHuman, VerdictBeforeAnyTestSaysNothingWasJudged) {
  // An empty code after a test means right. Before any test it means nothing, and this is the case
  // that must not be reported as right.
  module->cause = u"";
  std::string before = readable("init 405 files=no\nverdict\n");
  EXPECT_NE(before.find("verdict: not judged yet — no TestePoint since init 405"),
            std::string::npos)
      << before;
  EXPECT_EQ(before.find("right"), std::string::npos) << before;
  // This script has no init of its own; it goes on with question 405 from the previous call.
  std::string after = readable("test\nverdict\n");
  EXPECT_NE(after.find("verdict: right — nothing found wrong"), std::string::npos) << after;
  EXPECT_EQ(after.find("not judged yet"), std::string::npos) << after;
  // A new init asks again for a TestePoint.
  EXPECT_NE(readable("init 406 files=no\nverdict\n").find("no TestePoint since init 406"),
            std::string::npos);
}

TEST_F(SessionHuman, VerdictAfterSeveralTestsSaysTheCodeMayBeOld) {
  // The fake keeps its code as a question does: a second TestePoint may have found nothing wrong.
  module->cause = u"B";
  // After one TestePoint the code can only come from that call, so there is no note.
  std::string once = readable("init 405 files=no\ntest\nverdict\n");
  EXPECT_EQ(once.find("(a question keeps"), std::string::npos) << once;
  // The second TestePoint runs in another Session, and the count still reaches 2.
  std::string twice = readable("test\nverdict\n");
  EXPECT_NE(
      twice.find("verdict: CauseErreur B — bottom borders right; a top border of row 1 is "
                 "not a single 1/2 pt line · Complement none (null reference) (a question "
                 "keeps a code once written: it may come from any of the 2 TestePoint "
                 "calls since init 405; retest judges the document again on a fresh question)"),
      std::string::npos)
      << twice;
  // No note for a general error (recomputed by every TestePoint) or an empty code.
  module->general = true;
  module->cause = u"%AL";
  // Three TestePoint calls have run by now, so the count alone would bring the note; the general
  // error keeps it away.
  EXPECT_EQ(readable("test\nverdict\n").find("(a question keeps"), std::string::npos);
  module->general = false;
  module->cause = u"";
  // A fourth call, this time with an empty code: there is no old code to warn about.
  EXPECT_EQ(readable("test\nverdict\n").find("(a question keeps"), std::string::npos);
}

TEST_F(SessionHuman, ResultsStayOnOneLine) {
  // A carriage return inside a string of the statement is shown, not sent to the terminal.
  std::string text = readable("init 401 files=no\nword Nope \"a\rb\"\n");
  // The line break before the statement shows that the result starts on a line of its own.
  EXPECT_NE(text.find("\nword Nope \"a\\x0Db\": error 438"), std::string::npos) << text;
  // init's result, what the exercise asks, the failing statement.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << text;
  EXPECT_EQ(text.find('\r'), std::string::npos) << text;
}

TEST_F(SessionHuman, FailedWordOrEvalNamesTheMemberThatFailed) {
  // The member named is the one that failed, not the last one written: in Self.Self.Nope.Name it
  // is Nope. Name answers a string, so asking it for Length gives 424, Object required. In
  // Self.Self(Self.Bad) the argument fails, so Bad is named.
  const struct {
    const char* line;
    const char* expected;  // the end of the readable line
  } cases[] = {
      {"? Self.Self.Nope.Name",
       "error 438: Object doesn't support this property or method "
       "(member Nope)"},
      {"word Self.Name.Length = 2", "error 424: Object required (member Length)"},
      {"word Self.Nope 1, 2", "(member Nope)"},
      {"word Self.Nope = Self.Name", "(member Nope)"},
      {"? Self.Self(Self.Bad)", "(member Bad)"},
      // Not a member: the operator or the literal failed, after every member answered.
      {"? Self.Name * 2", "error 13 (k72058): Type mismatch"},
      {"? Chr(Self.Name)", "error 13 (k72058): Type mismatch"},
  };
  // Done once for the whole table. The host keeps the Word it got, and every case below talks to
  // it.
  readable("init 401 files=no\n");
  for (const auto& c : cases) {
    std::string text = readable(std::string(c.line) + "\n");
    // Stops here on empty text, because size() - 1 would wrap around in the next step.
    ASSERT_FALSE(text.empty()) << c.line;
    std::string line = text.substr(0, text.size() - 1);
    // Tests how the line ends. The length is compared first, since the subtraction would wrap for
    // a line shorter than the expected text.
    EXPECT_TRUE(
        line.size() >= std::strlen(c.expected) &&
        line.compare(line.size() - std::strlen(c.expected), std::string::npos, c.expected) == 0)
        << c.line << " gave: " << line;
  }
}

TEST_F(SessionHuman, FailedGetNamesTheStatement) {
  module->failCause = true;
  // Compared as a whole, so anything printed besides this one line, such as a hint, would fail the
  // test.
  std::string text = readable("get CauseErreur\n");
  EXPECT_EQ(text, "get CauseErreur: error 91: Object variable or With block variable not set\n");
}

TEST_F(SessionHuman, SimWindowsCountsInWords) {
  // No init has run, so there is no window, and the count is written as "no" instead of 0.
  EXPECT_EQ(readable("sim windows\n"), "sim windows: ok — no top-level window\n");
}

TEST_F(SessionHuman, SeveralFilesNameTheFileOnce) {
  Session s(h, host, run);
  // The readable form already puts the file before the line number. With this flag on, the message
  // must not name it a second time.
  s.setNameFilesInJson(true);
  s.runScript("oops\n", "b.k7");
  EXPECT_EQ(
      human.str(),
      "b.k7:line 1: syntax error: unknown statement 'oops' (init, test, retest, verdict, get, "
      "close, quit, word, ?, sim, macro, show, exercises, help)\n");
}

TEST_F(SessionJson, MacrosAnswerOneLineAndStopAtTheirFirstFailingStatement) {
  auto lines = run_(
      "init 401 files=no\n"   // 1
      "macro Later\n"         // 2: the Subs of a script are there from its start
      "Sub Later()\n"         // 3
      "  ' a comment line\n"  // 4
      "  If Self.Name = \"Microsoft Word\" Then Self.Name\n"  // 5
      "End Sub\n"                                             // 6
      "Sub Fails()\n"                                         // 7
      "  With Self\n"                                         // 8
      "    .Self.Name\n"                                      // 9
      "    .Nope 1, _\n"                                      // 10
      "      2\n"                                             // 11
      "    .Name\n"                                           // 12
      "  End With\n"                                          // 13
      "End Sub\n"                                             // 14
      "macro Fails\n"                                         // 15
      "macro Missing\n"                                       // 16
      "Sub Broken()\n"                                        // 17
      "  End With\n"                                          // 18
      "End Sub\n"                                             // 19
      "macro broken\n");                                      // 20
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].substr(0, 21), R"j({"op":"InitQuestion",)j");
  EXPECT_EQ(lines[1], R"j({"op":"macro","name":"Later","ok":true})j");
  EXPECT_EQ(
      lines[2],
      R"j({"op":"macro","name":"Fails","ok":false,"error":{"number":438,"source":"","description":"Object doesn't support this property or method"},"line":10})j");
  EXPECT_EQ(
      lines[3],
      R"j({"op":"macro","name":"Missing","ok":false,"error":{"number":35,"source":"k72058","description":"Sub or Function not defined: no macro Missing (Sub Missing() ... End Sub defines one)"}})j");
  // The error in Broken appears at its place in the script, after the result of macro Missing, and
  // does not keep the statements after it from running.
  EXPECT_EQ(lines[4],
            R"j({"op":"syntax","ok":false,"line":18,"message":"End With without With"})j");
  // The name is matched without regard to case. The result repeats it as typed, broken, while the
  // message gives it as defined, Broken. The line is that of the compile error, not of the macro
  // statement.
  EXPECT_EQ(
      lines[5],
      R"j({"op":"macro","name":"broken","ok":false,"error":{"number":35,"source":"k72058","description":"Sub or Function not defined: macro Broken did not compile (line 18: End With without With)"},"line":18})j");
  EXPECT_TRUE(syntax);
}

TEST_F(SessionJson, TheReplReadsASubAndAContinuedLineWhole) {
  Session s(json, host, run);
  const char* input[] = {"init 401 files=no", "Sub Go()", "  Self.Name", "End Sub",
                         "macro Go",          "? 1 + _",  "  2",         "Sub Open()"};
  // out is not emptied between lines, so these are running totals.
  std::vector<size_t> printed;  // lines of output after each input line
  size_t n = 0;
  for (const char* line : input) {
    // The session gets its line numbers from here. The eighth line, Sub Open(), is the one named
    // in the final error.
    EXPECT_TRUE(s.runLine(line, "", ++n)) << line;
    std::string sofar = out.str();
    printed.push_back(static_cast<size_t>(std::count(sofar.begin(), sofar.end(), '\n')));
  }
  // The total stays at 1 while Sub Go is being read and defined, then macro Go adds a line. The
  // line ending in _ prints nothing until its second half arrives and 1 + 2 can be evaluated.
  EXPECT_EQ(printed, (std::vector<size_t>{1, 1, 1, 1, 2, 2, 3, 3}));
  // Sub Open() is still waiting for its End Sub, and only finishInput turns that into a syntax
  // error.
  EXPECT_TRUE(s.midStatement());
  EXPECT_FALSE(s.finishInput(""));  // the Sub never ended
  std::string text = out.str();
  EXPECT_NE(text.find(R"j({"op":"macro","name":"Go","ok":true})j"), std::string::npos) << text;
  EXPECT_NE(text.find(R"j({"op":"eval","ok":true,"value":3})j"), std::string::npos) << text;
  EXPECT_NE(
      text.find(R"j({"op":"syntax","ok":false,"line":8,"message":"Sub Open without End Sub"})j"),
      std::string::npos)
      << text;
}

TEST_F(SessionHuman, FailedMacroNamesItsLineAndMember) {
  std::string text = readable(
      "init 401 files=no\n"
      "Sub Fails()\n"
      "  Self.Self.Nope = 1\n"
      "End Sub\n"
      "macro Fails\n"
      "Sub Works()\n"
      "End Sub\n"
      "macro  Works\n");
  EXPECT_NE(text.find("\nmacro Fails: error 438: Object doesn't support this property or method "
                      "(line 3, member Nope)\nmacro  Works: ok\n"),
            std::string::npos)
      << text;
}
