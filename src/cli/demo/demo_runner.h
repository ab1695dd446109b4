#pragma once
#include <string>
#include <vector>

#include "cli/demo/demo_plan.h"
#include "cli/output/json_values.h"
#include "cli/session/session.h"

namespace cli {

// How one judgement came out: the four getters (as `verdict` gives them, without "op"), or why
// there is none ({"missing":"..."}, {"error":{...},"step":"TestePoint"}).
struct Judgement {
  Json json;
  bool right() const;        // no general error, empty cause
  bool wrong() const;        // no general error, a cause
  std::string cell() const;  // "right", "wrong B", "general AM", "error 91", "—"
};

struct DemoRow {
  const DemoExercise* exercise = nullptr;
  Judgement untouched, model, mistake;
  Judgement recorded;         // the recorded answer
  Judgement recordedMistake;  // the recorded mistake; {"missing":...} when the exercise has none
  double milliseconds = 0;
  std::vector<std::string> problems;  // why the row does not pass; empty when it does
  bool ok() const { return problems.empty(); }
};

// Runs the exercises through a session as a host and a learner would. Each judgement (the
// untouched document, the model answer, the typical mistake, the recorded answer and, when there
// is one, the recorded mistake) has an InitQuestion
// of its own and ends with Fermer: a question never clears its own cause code, so judging the
// model answer on the object that judged the untouched document would keep the untouched code.
// `quit` once at the end.
class DemoRunner {
 public:
  explicit DemoRunner(Session& session) : session_(session) {}
  DemoRow run(const DemoExercise& x);
  // Quitter at the end of the demo; its error, when it fails.
  std::optional<std::string> finish();

 private:
  Judgement judge();
  // Runs an answer script; the problems it met go to `problems`.
  void answer(const std::vector<script::ScriptLine>& lines, const std::string& file,
              std::vector<std::string>* problems);
  Json init(int question);
  Session& session_;
};

}  // namespace cli
