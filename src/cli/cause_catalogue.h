#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What every cause code means: the general codes of an evaluation that could not judge, and the
// codes of each question's own checks. The host tool explains verdicts with it.
namespace cli {

// The exercises the component holds.
inline constexpr int kFirstExercise = 401;
inline constexpr int kLastExercise = 423;

struct CauseMeaning {
  std::string code;
  std::string meaning;
};

// The general codes (while ErreurGenerale is True): "AM", "%AL", "AN" and the document codes
// "C", "A", "B", "D"; "B" and "D" are told for the question when it is known (0: unknown).
std::optional<std::string> generalCause(std::string_view code, int question = 0);
// A question's own code; nothing when the question has no such code.
std::optional<std::string> questionCause(int question, std::string_view code);
// Every code of a question, in the order of its checks.
const std::vector<CauseMeaning>& questionCauses(int question);

// One readable sentence for a verdict: "CauseErreur B — bottom borders right; ...".
std::string explainVerdict(int question, bool generalError, std::string_view cause);

}  // namespace cli
