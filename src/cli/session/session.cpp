#include "cli/session/session.h"

#include <filesystem>
#include <iostream>
#include <sstream>

#include "cli/exercise_catalogue.h"
#include "cli/exercises_command.h"
#include "cli/grade/grade_report.h"
#include "cli/host/exercise_files.h"
#include "cli/host/utf8_path.h"
#include "cli/show/document_view.h"
#include "platform/automation/activation.h"
#include "platform/automation/error.h"
#include "platform/unicode/unicode.h"
#include "platform/windows/files.h"

namespace cli {

namespace {

namespace fs = std::filesystem;

// The ProgID under which the embedded Word runs.
constexpr const char* kWordProgId = "Word.Application.11";

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

Json failure(const char* op, const ole::ErrorInfo& e) {
  Json j = Json::object();
  j["op"] = op;
  j["ok"] = false;
  j["error"] = errorJson(e);
  return j;
}

template <class F>
Json attempt(const char* op, F&& f) {
  try {
    ole::setErrorInfo(std::nullopt);
    return f();
  } catch (const ole::Error& e) {
    return failure(op, e.info());
  } catch (const std::exception& e) {
    ole::ErrorInfo info = ole::errorFromHresult(ole::E_UNEXPECTED).info();
    info.description = text::utf16(e.what());
    return failure(op, info);
  }
}

}  // namespace

const std::vector<std::string>& Session::helpLines() {
  static const std::vector<std::string> lines{
      "init N [workdir=PATH] [app=keep|none] [handle=keep|-1|<n>] [files=yes|no]  "
      "deliver question N's files, then InitQuestion",
      "test                     TestePoint",
      "retest                   the document as it is now, judged by a fresh question: "
      "saved, InitQuestion on it, TestePoint, verdict",
      "verdict                  ErreurGenerale, CauseErreur, BravoNuance, Complement",
      "get NAME                 one of ErreurGenerale, CauseErreur, BravoNuance, Complement",
      "close                    Fermer",
      "quit                     Quitter with the kept Word reference and handle",
      "word PATH = EXPR         assign in the held Word (ActiveDocument.Range.Text = \"x\")",
      "word PATH ARG, ARG       call in the held Word (Documents.Add , , , True; "
      "ActiveDocument.Close SaveChanges:=0)",
      "? EXPR                   evaluate and print (? ActiveDocument.Tables.Count)",
      "sim start | dialog \"T\" [owner=main|dialog] | toolbar \"T\" | window \"T\" exstyle=N "
      "[owner=none|main]",
      "sim menu | balloon | hide | minimize | kill | uninstall | install | windows",
      "sim escape | closedialog | click   the learner's ways out of a dialog or menu",
      "sim fail after=N [number=E] | sim fail member=NAME [times=K] [number=E]",
      "Sub NAME() ... End Sub   define a macro: VBA statements, With, If, one a line or with ':'",
      "macro NAME               run a macro, as Tools > Macro > Run does",
      "show [--json|--html P]   the active document as the checks see it: paragraphs, tables, "
      "shapes, bookmarks, fields (--html: the grading report's page)",
      "exercises                the 23 exercises: what each asks, its files, its cause codes",
      "help                     this list",
      "exit                     leave the REPL (Ctrl-D too)",
      "# comment                (blank lines too); keywords in any letter case",
  };
  return lines;
}

Session::Session(Output& out, HostCalls& host, RunFolder& run)
    : out_(out), host_(host), run_(run), evaluator_([this] { return heldWord(); }), sim_([this] {
        return host_.application();
      }) {}

ole::Late Session::heldWord() {
  // The Word the last InitQuestion or Quitter handed back; without one, the running Word.
  if (host_.application()) return ole::Late(host_.application());
  try {
    return ole::Late(ole::getObject(kWordProgId));
  } catch (const ole::Error& e) {
    // GetObject's own words do not tell a newcomer what is missing.
    if (e.number() != ole::vb::CantCreateObject) throw;
    throw ole::Error(ole::vb::CantCreateObject, u"k72058",
                     u"ActiveX component can't create object: no Word is held or running "
                     u"(run init N, or sim start, first)");
  }
}

Json Session::init(const script::InitStatement& s) {
  std::string folder = s.workdir ? *s.workdir : run_.workFolder();
  folder_ = folder;
  if (s.files) {
    try {
      for (const auto& name : deliverExerciseFiles(s.question, folder))
        std::cerr << "k72058: the exercise file " << name << " of question " << s.question
                  << " is not shipped in " << dataFolder() << "/exercises\n";
    } catch (const ole::Error& e) {
      std::cerr << "k72058: " << text::utf8(e.description()) << '\n';
    }
  }
  return host_.initQuestion(s.question, folder, s.app == script::InitStatement::App::Keep,
                            s.handle);
}

Json Session::show(const script::ShowStatement& s) {
  Json j = Json::object();
  j["op"] = "show";
  j["ok"] = true;
  Json document = describeDocument(heldWord());
  if (s.html) {
    // The page of the grading report, with one row: the document, the verdict the question
    // holds now (not judged when it cannot be read) and what the checks read.
    Json record = Json::object();
    record["file"] = document["document"].is_string() ? document["document"] : Json("document");
    Json verdict = host_.verdict();
    bool readable = true;
    for (const char* g : {"ErreurGenerale", "CauseErreur", "BravoNuance", "Complement"})
      readable = readable && !(verdict[g].is_object() && verdict[g].contains("error")) &&
                 !verdict[g].is_null();
    record["ok"] = readable;
    if (readable)
      for (const char* g : {"ErreurGenerale", "CauseErreur", "BravoNuance", "Complement"})
        record[g] = verdict[g];
    record["explanation"] = verdict["explanation"];
    record["look"] = document;
    std::ostringstream side;
    auto page = htmlReport(*s.html, host_.question(), side);
    GradeSummary summary;
    summary.add(record);
    page->record(record);
    page->finish(summary);
    if (page->failed())
      throw ole::Error(ole::vb::PathFileAccessError, u"k72058",
                       u"show --html cannot write the page " + text::utf16(*s.html));
    j["html"] = *s.html;
  }
  j["document"] = std::move(document);
  return j;
}

Json Session::retest() {
  // A question keeps the first cause code it wrote, so a corrected document is judged right only
  // by a fresh question. The learner's document is saved, delivered as the exercise's own file
  // and prepared by a new InitQuestion, which then judges it.
  const Exercise* e = exercise(host_.question());
  if (!e || !host_.prepared())
    throw ole::Error(ole::vb::ObjectNotSet, u"k72058",
                     u"retest needs a prepared question whose document is open: run init N first");
  std::u16string name = text::utf16(e->files.front().name);
  ole::Late doc;
  try {
    doc = heldWord()["Documents"].call("Item", {name});
  } catch (const ole::Error& error) {
    Json j = failure("retest", error.info());
    j["hint"] = "the exercise document " + e->files.front().name + " is not open: nothing to judge";
    return j;
  }
  std::u16string saved = doc["FullName"].toString();
  doc.call("Save");
  // The other files of the exercise as shipped, then the learner's document as its own.
  deliverExerciseFiles(e->question, folder_);
  fs::path target =
      pathFromUtf8(win::nativePath(text::utf16(folder_))) / pathFromUtf8(e->files.front().source);
  std::error_code ec;
  // Removed first: a copy over an existing file is refused by some systems' C++ libraries
  // (mingw-w64's) even when told to overwrite it.
  fs::remove(target, ec);
  fs::copy_file(pathFromUtf8(win::nativePath(saved)), target, fs::copy_options::overwrite_existing,
                ec);
  if (ec)
    throw ole::Error(ole::vb::PathFileAccessError, u"k72058",
                     u"retest cannot copy the learner's document to " +
                         text::utf16(utf8Path(target)) + u": " + text::utf16(ec.message()));
  Json init = host_.initQuestion(e->question, folder_, true, std::nullopt);
  if (!init["ok"].get<bool>()) {
    init["op"] = "retest";
    init["step"] = "InitQuestion";
    return init;
  }
  Json test = host_.testePoint();
  if (!test["ok"].get<bool>()) {
    test["op"] = "retest";
    test["step"] = "TestePoint";
    return test;
  }
  Json j = Json::object();
  j["op"] = "retest";
  j["ok"] = true;
  j["handle"] = init["handle"];
  j["app"] = init["app"];
  Json verdict = host_.verdict();
  verdict.erase("op");
  j["verdict"] = std::move(verdict);
  return j;
}

Json Session::execute(const script::Statement& statement) {
  using namespace script;
  return std::visit(
      [&](const auto& s) -> Json {
        using S = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<S, InitStatement>) {
          return attempt("InitQuestion", [&] { return init(s); });
        } else if constexpr (std::is_same_v<S, TestStatement>) {
          return host_.testePoint();
        } else if constexpr (std::is_same_v<S, VerdictStatement>) {
          return host_.verdict();
        } else if constexpr (std::is_same_v<S, GetStatement>) {
          return host_.get(s.name);
        } else if constexpr (std::is_same_v<S, CloseStatement>) {
          return host_.fermer();
        } else if constexpr (std::is_same_v<S, QuitStatement>) {
          return host_.quitter();
        } else if constexpr (std::is_same_v<S, WordStatement>) {
          evaluator_.forget();
          return attempt("word", [&] {
            evaluator_.execute(s);
            Json j = Json::object();
            j["op"] = "word";
            j["ok"] = true;
            return j;
          });
        } else if constexpr (std::is_same_v<S, EvalStatement>) {
          evaluator_.forget();
          return attempt("eval", [&] {
            ole::Variant v = evaluator_.evaluate(*s.value);
            Json j = Json::object();
            j["op"] = "eval";
            j["ok"] = true;
            j["value"] = valueJson(v);
            return j;
          });
        } else if constexpr (std::is_same_v<S, SimStatement>) {
          return attempt("sim", [&] { return sim_.run(s); });
        } else if constexpr (std::is_same_v<S, MacroDefinition>) {
          evaluator_.define(s);
          Json j = Json::object();
          j["op"] = "define";
          j["name"] = s.name;
          j["ok"] = true;
          return j;
        } else if constexpr (std::is_same_v<S, MacroStatement>) {
          return runMacro(s);
        } else if constexpr (std::is_same_v<S, RetestStatement>) {
          return attempt("retest", [&] { return retest(); });
        } else if constexpr (std::is_same_v<S, ExercisesStatement>) {
          Json j = Json::object();
          j["op"] = "exercises";
          j["ok"] = true;
          j["exercises"] = exercisesJson();
          return j;
        } else if constexpr (std::is_same_v<S, ShowStatement>) {
          return attempt("show", [&] { return show(s); });
        } else {
          Json j = Json::object();
          j["op"] = "help";
          j["ok"] = true;
          j["statements"] = helpLines();
          return j;
        }
      },
      statement);
}

Json Session::runMacro(const script::MacroStatement& s) {
  evaluator_.forget();
  Json j = Json::object();
  j["op"] = "macro";
  j["name"] = s.name;
  j["ok"] = true;
  try {
    ole::setErrorInfo(std::nullopt);
    evaluator_.runMacro(s.name);
    return j;
  } catch (const ole::Error& e) {
    j["ok"] = false;
    j["error"] = errorJson(e.info());
  } catch (const std::exception& e) {
    ole::ErrorInfo info = ole::errorFromHresult(ole::E_UNEXPECTED).info();
    info.description = text::utf16(e.what());
    j["ok"] = false;
    j["error"] = errorJson(info);
  }
  // The line of the statement that failed; none when the macro itself is missing.
  if (evaluator_.failedLine() > 0) j["line"] = evaluator_.failedLine();
  return j;
}

void Session::run(const script::ScriptLine& line, std::string_view text, const std::string& file) {
  // A Sub defines a macro and prints nothing, as a comment does.
  if (line.ok() && std::holds_alternative<script::MacroDefinition>(*line.statement)) {
    execute(*line.statement);
    return;
  }
  StatementContext ctx;
  ctx.file = file;
  ctx.line = line.line;
  ctx.text = std::string(trimmed(text));
  if (line.ok())
    if (const auto* show = std::get_if<script::ShowStatement>(&*line.statement))
      ctx.asJson = show->json;
  if (!line.ok()) {
    ++syntaxErrors_;
    Json j = Json::object();
    j["op"] = "syntax";
    j["ok"] = false;
    j["line"] = line.line;
    // With several files the line number alone is ambiguous: the message names the file (the
    // object keeps the members every syntax error has).
    j["message"] = nameFiles_ && !file.empty() ? file + ": " + line.error : line.error;
    ctx.syntaxError = line.error;
    ctx.question = host_.question();
    ctx.testsSinceInit = host_.testsSinceInit();
    out_.result(j, ctx);
    return;
  }
  Json result = execute(*line.statement);
  if (!result.value("ok", true)) ctx.failedMember = evaluator_.failedMember();
  ctx.question = host_.question();
  ctx.testsSinceInit = host_.testsSinceInit();
  out_.result(result, ctx);
}

void Session::runScript(std::string_view text, const std::string& file) {
  auto lines = script::parseScript(text);
  // The Subs of a script are there from its start, as those of a module are in VBA.
  for (const auto& l : lines)
    if (l.ok())
      if (const auto* m = std::get_if<script::MacroDefinition>(&*l.statement))
        evaluator_.define(*m);
  for (const auto& l : lines) run(l, l.text, file);
}

bool Session::runLine(std::string_view text, const std::string& file, size_t lineNo) {
  // A Sub, or a line ending in " _", goes on over the next lines: they are read together.
  if (!pending_.empty() || script::needsMoreLines(text)) {
    if (pending_.empty())
      pendingLine_ = lineNo;
    else
      pending_ += '\n';
    pending_ += text;
    if (script::needsMoreLines(pending_)) return true;
    return finishInput(file);
  }
  script::ScriptLine line;
  line.line = lineNo;
  try {
    line.statement = script::parseStatement(text);
    if (!line.statement) return true;
  } catch (const script::SyntaxError& e) {
    line.error = e.what();
  }
  run(line, text, file);
  return line.ok();
}

bool Session::finishInput(const std::string& file) {
  if (pending_.empty()) return true;
  std::string text = std::move(pending_);
  pending_.clear();
  bool ok = true;
  for (const auto& l : script::parseScript(text, pendingLine_)) {
    ok = ok && l.ok();
    run(l, l.text, file);
  }
  return ok;
}

}  // namespace cli
