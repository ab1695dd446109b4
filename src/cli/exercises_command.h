#pragma once
#include <string>

#include "cli/output/json_values.h"

// The exercises of the catalogue as the tool shows them: the `exercises` statement and command,
// and docs/exercises.md.
namespace cli {

// [{"question":401,"statement":"...","files":[{"source":"07205801.doc","name":"Inscriptions.doc"}],
//   "causes":[{"code":"A","meaning":"..."}],"validity":[{"code":"C","rule":"..."}]}, ...]
Json exercisesJson();
// One block an exercise: its number and statement, its files, its cause codes.
std::string exercisesText();
// docs/exercises.md.
std::string exercisesMarkdown();

enum class ExercisesForm { Text, Json, Markdown };
// `k72058 exercises [--json | --markdown]`.
int exercisesCommand(ExercisesForm form);

}  // namespace cli
