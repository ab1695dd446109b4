#pragma once

namespace cli {

// How the host tool ends when it is interrupted. SIGINT (Ctrl-C), SIGTERM, SIGHUP and SIGPIPE (a
// closed pipe on the other end of the output) end the run after its scratch folders are removed
// (the run's work folder, the embedded Word's user folders, a conversion's folder); the process
// then ends by that signal, as it would have without the tool's handling. Installed by main
// before anything else runs.
void handleInterruptions();
// In a process forked from one that handles interruptions (a grading worker), first thing: the
// same handling, of its own. Until then its signals act as if the tool handled none (never on
// its parent). Does nothing when the parent did not handle them.
void handleInterruptionsInForkedChild();

// While an object of this class lives, SIGINT does not end the run: each one makes fd()
// readable with one byte, which take() consumes. The REPL at a terminal reads it as Ctrl-C.
class InterruptCatcher {
 public:
  InterruptCatcher();
  ~InterruptCatcher();
  InterruptCatcher(const InterruptCatcher&) = delete;
  InterruptCatcher& operator=(const InterruptCatcher&) = delete;

  // -1 when interruptions are not handled (handleInterruptions was not called).
  int fd() const { return read_; }
  // Consumes one interrupt; false when none is waiting.
  bool take();

 private:
  int read_ = -1;
  int write_ = -1;
};

}  // namespace cli
