#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "cli/output/json_values.h"

namespace cli {

struct HostSetup;

// Judges learners' files as the exercise document of one question, the way the host judges the
// learner's work: each file is placed in a fresh work folder under the exercise's source name,
// then InitQuestion, TestePoint, the four getters and Fermer. One machine and one Word serve the
// files of a grader in turn, as one host and one Word serve a learner after another; after a
// file that could not be judged they are started afresh, so that nothing it left carries over.
class Grader {
 public:
  // `password` opens protected files; it is never written anywhere. With `look`, a judged
  // file's record also tells what the checks read ("look": the document's description,
  // show/document_view.h).
  Grader(int question, std::optional<std::string> password, bool look = false);
  ~Grader();
  Grader(const Grader&) = delete;
  Grader& operator=(const Grader&) = delete;

  // The record of one file: {"file", "ok", the four getters as `verdict` writes them,
  // "explanation", "ms"}, or for a file not judged {"file", "ok":false, "error":{number, source,
  // description}, "explanation", "ms"}.
  Json judge(const std::string& file);

 private:
  HostSetup& setup();
  void restart();
  // Puts the learner's file into the work folder as `target`; opens it with the password first
  // when one is given, and saves a copy without the protection when the file has one.
  void place(const std::string& file, const std::string& target);
  Json judgeIn(const std::string& file, const std::string& folder);

  // Where the fresh work folders are made: a scratch folder of the grader's own under the
  // temporary folder (made on first use, removed with the grader).
  const std::string& workRoot();

  int question_;
  std::optional<std::string> password_;
  bool look_ = false;
  std::unique_ptr<HostSetup> setup_;
  int folders_ = 0;
  std::string workRoot_;
};

// For the time of a grading run, the temporary folder (of the work folders, the embedded Word's
// own folders, conversions) is a memory file system when the machine has one (/dev/shm) and
// $TMPDIR does not name another: a class is hundreds of files each placed, moved, opened, saved
// and deleted, which costs a fraction there of what it costs on a disk.
class ScratchInMemory {
 public:
  ScratchInMemory();
  ~ScratchInMemory();
  ScratchInMemory(const ScratchInMemory&) = delete;
  ScratchInMemory& operator=(const ScratchInMemory&) = delete;

 private:
  bool set_ = false;
};

// The record of a file that could not be judged: {"file", "ok":false, "error", "explanation":
// "not judged — <why>"}.
Json notJudgedRecord(const std::string& file, const Json& error, const std::string& why);
// An error of the tool itself, as errorJson writes the component's.
Json toolErrorJson(int32_t number, const std::string& description);

// The readable explanation of a judged verdict (the four getters): "right — nothing found
// wrong", "wrong B — <what B means>", "general error D — ...".
std::string verdictExplanation(int question, const Json& record);

}  // namespace cli
