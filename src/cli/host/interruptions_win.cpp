// Interruptions on Windows: the console's Ctrl-C, Ctrl-Break and the closing of its window end
// the run after the scratch folders are removed, with the status a process ended by Ctrl-C has.
// The REPL's Ctrl-C is not caught apart: the catcher has no descriptor here.
#include <windows.h>

#include "cli/host/interruptions.h"
#include "platform/machine/scratch_folders.h"

namespace cli {

namespace {

// STATUS_CONTROL_C_EXIT: what a console process ended by Ctrl-C reports.
constexpr UINT kEndedByCtrlC = 0xC000013AU;

BOOL WINAPI onConsoleEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
      platform::removeEveryScratchFolder();
      ::ExitProcess(kEndedByCtrlC);
    default:
      return FALSE;
  }
}

}  // namespace

void handleInterruptions() {
  ::SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

void handleInterruptionsInForkedChild() {}

InterruptCatcher::InterruptCatcher() = default;
InterruptCatcher::~InterruptCatcher() = default;

bool InterruptCatcher::take() {
  return false;
}

}  // namespace cli
