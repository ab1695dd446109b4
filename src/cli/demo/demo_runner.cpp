#include "cli/demo/demo_runner.h"

#include <chrono>

#include "cli/exercise_catalogue.h"
#include "cli/output/output.h"

namespace cli {

namespace {

bool hasError(const Json& j) {
  return j.is_object() && j.contains("error");
}

Json missing(const std::string& why) {
  Json j = Json::object();
  j["missing"] = why;
  return j;
}

}  // namespace

bool Judgement::right() const {
  return json.contains("ErreurGenerale") && json["ErreurGenerale"] == false &&
         json["CauseErreur"] == "";
}

bool Judgement::wrong() const {
  return json.contains("ErreurGenerale") && json["ErreurGenerale"] == false &&
         json["CauseErreur"].is_string() && json["CauseErreur"] != "";
}

std::string Judgement::cell() const {
  if (json.contains("missing")) return "—";
  if (json.contains("step")) {
    std::string step = json["step"].get<std::string>();
    return (step == "InitQuestion" ? "init error " : "error ") +
           std::to_string(json["error"].value("number", 0));
  }
  const Json& g = json["ErreurGenerale"];
  const Json& c = json["CauseErreur"];
  if (hasError(g)) return "error " + std::to_string(g["error"].value("number", 0));
  if (hasError(c)) return "error " + std::to_string(c["error"].value("number", 0));
  if (g == true) return "general " + c.get<std::string>();
  if (c == "") return "right";
  return "wrong " + c.get<std::string>();
}

Json DemoRunner::init(int question) {
  script::InitStatement s;
  s.question = question;
  return session_.execute(s);
}

Judgement DemoRunner::judge() {
  Json t = session_.execute(script::TestStatement{});
  if (!t.value("ok", false)) {
    Json j = Json::object();
    j["step"] = "TestePoint";
    j["error"] = t["error"];
    return {j};
  }
  Json v = session_.execute(script::VerdictStatement{});
  v.erase("op");
  return {v};
}

void DemoRunner::answer(const std::vector<script::ScriptLine>& lines, const std::string& file,
                        std::vector<std::string>* problems) {
  // The Subs of a script are there from its start.
  for (const auto& l : lines)
    if (l.ok() && std::holds_alternative<script::MacroDefinition>(*l.statement))
      session_.execute(*l.statement);
  for (const auto& l : lines) {
    std::string where = file + ":" + std::to_string(l.line) + ": ";
    if (!l.ok()) {
      problems->push_back(where + "syntax error: " + l.error);
      continue;
    }
    if (auto why = notAnAnswerStatement(*l.statement)) {
      problems->push_back(where + *why);
      continue;
    }
    Json r = session_.execute(*l.statement);
    if (!r.value("ok", true))
      problems->push_back(where + humanError(r["error"]) +
                          (r.contains("line")
                               ? " (line " + std::to_string(r["line"].get<int64_t>()) + ")"
                               : std::string()));
  }
}

DemoRow DemoRunner::run(const DemoExercise& x) {
  DemoRow row;
  row.exercise = &x;
  auto start = std::chrono::steady_clock::now();
  const int q = x.question;
  auto initFailed = [&](const Json& r) {
    Json j = Json::object();
    j["step"] = "InitQuestion";
    j["error"] = r["error"];
    return Judgement{j};
  };
  bool filesShipped = true;
  for (const auto& m : x.missing)
    if (m.rfind("exercise file", 0) == 0 || m.rfind("not described", 0) == 0) filesShipped = false;

  // Each judgement on a question object of its own: a question never clears its cause code, so
  // the model answer judged after the untouched document would keep the untouched code.
  auto attempt = [&](const std::vector<script::ScriptLine>* lines, const std::string& file,
                     const char* what) -> Judgement {
    Json r = init(q);
    if (!r.value("ok", false)) {
      row.problems.push_back(std::string("InitQuestion before the ") + what + ": " +
                             humanError(r["error"]));
      return initFailed(r);
    }
    if (lines) answer(*lines, file, &row.problems);
    Judgement j = judge();
    session_.execute(script::CloseStatement{});
    return j;
  };
  if (!filesShipped) {
    row.untouched = row.model = row.mistake = row.recorded =
        row.recordedMistake = {missing(x.missing.front())};
  } else {
    row.untouched = attempt(nullptr, "", "untouched verdict");
    row.model = x.model.empty() ? Judgement{missing(x.modelFile + " not written")}
                                : attempt(&x.model, x.modelFile, "model answer");
    row.mistake = x.mistake.empty() ? Judgement{missing(x.mistakeFile + " not written")}
                                    : attempt(&x.mistake, x.mistakeFile, "mistake");
    row.recorded = x.recorded.empty() ? Judgement{missing(x.recordedFile + " not written")}
                                      : attempt(&x.recorded, x.recordedFile, "recorded answer");
    row.recordedMistake =
        x.recordedMistake.empty()
            ? Judgement{missing(
                  x.recordedMistakeFile.empty() ? "none" : x.recordedMistakeFile + " not written")}
            : attempt(&x.recordedMistake, x.recordedMistakeFile, "recorded mistake");
  }

  for (const auto& m : x.missing) row.problems.push_back(m);
  if (!row.untouched.json.contains("missing") && !row.untouched.wrong())
    row.problems.push_back("the untouched document is not judged wrong (" + row.untouched.cell() +
                           ")");
  auto shouldBeRight = [&](const Judgement& j, const char* what) {
    if (j.json.contains("missing") || j.right()) return;
    row.problems.push_back(std::string("the ") + what + " is not judged right: " +
                           (j.json.contains("CauseErreur") && j.json["CauseErreur"].is_string()
                                ? explainVerdict(q, j.json["ErreurGenerale"] == true,
                                                 j.json["CauseErreur"].get<std::string>())
                                : j.cell()));
  };
  auto shouldBeWrong = [&](const Judgement& j, const char* what,
                           const std::optional<std::string>& cause) {
    if (j.json.contains("missing")) return;
    if (!j.wrong()) {
      row.problems.push_back(std::string("the ") + what + " is not judged wrong (" + j.cell() +
                             ")");
    } else if (cause && j.json["CauseErreur"] != *cause) {
      row.problems.push_back(std::string("the ") + what + " should get " + *cause + ", it got " +
                             j.json["CauseErreur"].get<std::string>());
    }
  };
  shouldBeRight(row.model, "model answer");
  shouldBeWrong(row.mistake, "mistake", x.mistakeCause);
  shouldBeRight(row.recorded, "recorded answer");
  shouldBeWrong(row.recordedMistake, "recorded mistake", x.recordedMistakeCause);
  row.milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return row;
}

std::optional<std::string> DemoRunner::finish() {
  Json r = session_.execute(script::QuitStatement{});
  if (r.value("ok", false)) return std::nullopt;
  return humanError(r["error"]);
}

}  // namespace cli
