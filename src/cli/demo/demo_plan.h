#pragma once
#include <optional>
#include <string>
#include <vector>

#include "cli/script/parser.h"

namespace cli {

// One exercise of the demo, from data/answers/demo.json and the answer scripts beside it.
struct DemoExercise {
  int question = 0;
  std::string asks;                         // what the exercise asks, in a few words
  std::string modelFile;                    // data/answers/04NN-model.k7
  std::string mistakeFile;                  // data/answers/04NN-mistake.k7
  std::optional<std::string> mistakeCause;  // the code the mistake should get, when known
  // The second model answer, a macro as Word's recorder writes it (data/answers/04NN-recorded.k7),
  // and, for some exercises, a recorded mistake with the code it should get.
  std::string recordedFile;
  std::string recordedMistakeFile;  // empty: none
  std::optional<std::string> recordedMistakeCause;
  // Why the exercise cannot be demonstrated (files not shipped, answers not written); empty when
  // it can.
  std::vector<std::string> missing;
  std::vector<script::ScriptLine> model;
  std::vector<script::ScriptLine> mistake;
  std::vector<script::ScriptLine> recorded;
  std::vector<script::ScriptLine> recordedMistake;
};

// The exercises 401 to 423 in order; those not described in demo.json are there with what is
// missing. Raises std::runtime_error when demo.json cannot be read.
std::vector<DemoExercise> loadDemoPlan(const std::string& answersFolder);

// An answer script acts as the learner: word, sim, ?, Sub and macro statements only. Returns why
// a line is not allowed, or nothing.
std::optional<std::string> notAnAnswerStatement(const script::Statement& s);

}  // namespace cli
