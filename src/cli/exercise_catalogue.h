#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The catalogue of the exercises: one record per exercise, what it asks of the learner, the
// files it works on, the validity rules the general check holds its document to, and what each
// of its cause codes means. The host tool explains verdicts with it, lists the exercises with it,
// and docs/exercises.md is made from it.
namespace cli {

// The exercises the component holds.
inline constexpr int kFirstExercise = 401;
inline constexpr int kLastExercise = 423;

struct CauseMeaning {
  std::string code;
  std::string meaning;
};

// A file the host delivers into the work folder and the name the question uses it under.
struct ExerciseFile {
  std::string source;  // as shipped and delivered: "07205801.doc"
  std::string name;    // as the question places it: "Inscriptions.doc"
};

struct Exercise {
  int question = 0;
  std::string statement;  // what the exercise asks, one readable line
  std::vector<ExerciseFile> files;
  std::vector<CauseMeaning> causes;  // the question's own codes, in the order its checks run
  // Whether the general check holds the document to its paragraph count at preparation ("B").
  bool keepsParagraphCount = true;
  // What the general check needs of the document beyond its bookmark e01 (each failure: "D"),
  // in the order it looks.
  std::vector<std::string> structure;
};

// The 23 exercises, 401 to 423, in order.
const std::vector<Exercise>& exercises();
// One of them; none outside 401 to 423.
const Exercise* exercise(int question);

// One rule of the general validity check: the general code its failure gives, and the rule.
struct ValidityRule {
  std::string code;
  std::string rule;
};
// Every rule the general check holds the exercise's document to, in the order it checks them.
std::vector<ValidityRule> validityRules(const Exercise& e);

// The general codes (while ErreurGenerale is True): "AM", "%AL", "AN" and the document codes
// "C", "A", "B", "D"; "D" is told for the question when it is known (0: unknown).
std::optional<std::string> generalCause(std::string_view code, int question = 0);
// A question's own code; nothing when the question has no such code.
std::optional<std::string> questionCause(int question, std::string_view code);
// Every code of a question, in the order of its checks.
const std::vector<CauseMeaning>& questionCauses(int question);

// One readable sentence for a verdict: "CauseErreur B — bottom borders right; ...".
std::string explainVerdict(int question, bool generalError, std::string_view cause);

}  // namespace cli
