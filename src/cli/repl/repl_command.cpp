#ifndef _WIN32
#include <sys/select.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#ifdef K72058_HAVE_READLINE
#include <readline/history.h>
#include <readline/readline.h>
#endif

#include "cli/commands.h"
#include "cli/host/host_setup.h"
#include "cli/host/interruptions.h"
#include "cli/session/session.h"

namespace cli {

namespace {

enum class Input { Line, End, Interrupted };

// Waits until the input or the catcher (when there is one) has something; true for Ctrl-C, which
// it consumes.
bool interruptedWhileWaiting(InterruptCatcher* catcher) {
  if (!catcher || catcher->fd() < 0) return false;
#ifdef _WIN32
  return false;  // no catcher has a descriptor on Windows
#else
  for (;;) {
    fd_set ready;
    FD_ZERO(&ready);
    FD_SET(STDIN_FILENO, &ready);
    FD_SET(catcher->fd(), &ready);
    int n = ::select(std::max(STDIN_FILENO, catcher->fd()) + 1, &ready, nullptr, nullptr, nullptr);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || !FD_ISSET(catcher->fd(), &ready)) return false;
    catcher->take();
    return true;
  }
#endif
}

#ifdef K72058_HAVE_READLINE
// The line readline hands over through its callback.
struct ReadlineLine {
  bool done = false;
  bool end = false;
  std::string text;
};
ReadlineLine* gReadlineLine = nullptr;

extern "C" void onReadlineLine(char* l) {
  gReadlineLine->done = true;
  if (!l) {
    gReadlineLine->end = true;
  } else {
    gReadlineLine->text = l;
    if (*l) ::add_history(l);
    std::free(l);
  }
  ::rl_callback_handler_remove();
}
#endif

// One line from the person at the keyboard, or Ctrl-C: line editing and history when readline is
// there and the input is a terminal. Ctrl-C is read only with a catcher; `typed` tells whether it
// came with text on the line. The prompt reads "...>" while a Sub or a continued line waits for
// its next lines.
Input readLine(bool interactive, bool json, bool more, InterruptCatcher* catcher, std::string* line,
               bool* typed) {
  const char* prompt = more ? "...     " : "k72058> ";
  *typed = false;
#ifdef K72058_HAVE_READLINE
  if (interactive) {
    rl_outstream = json ? stderr : stdout;
    // Ctrl-C is the tool's: readline neither catches it nor cleans up after it.
    rl_catch_signals = 0;
    ReadlineLine got;
    gReadlineLine = &got;
    ::rl_callback_handler_install(prompt, onReadlineLine);
    for (;;) {
      if (interruptedWhileWaiting(catcher)) {
        *typed = rl_end > 0;
        // What was typed stays on the screen, followed by ^C; the line itself is dropped.
        ::rl_callback_sigcleanup();
        ::rl_callback_handler_remove();
        ::rl_free_line_state();
        ::rl_replace_line("", 1);
        std::fputs("^C\n", rl_outstream);
        std::fflush(rl_outstream);
        gReadlineLine = nullptr;
        return Input::Interrupted;
      }
      ::rl_callback_read_char();
      if (got.done) break;
    }
    gReadlineLine = nullptr;
    if (got.end) return Input::End;
    *line = std::move(got.text);
    return Input::Line;
  }
#endif
  if (interactive) {
    (json ? std::cerr : std::cout) << prompt << std::flush;
    // The terminal drops what was typed on the line when Ctrl-C comes.
    if (interruptedWhileWaiting(catcher)) {
      (json ? std::cerr : std::cout) << "^C\n" << std::flush;
      return Input::Interrupted;
    }
  }
  return std::getline(std::cin, *line) ? Input::Line : Input::End;
}

// Whether the line is that one word, in any letter case, blanks around it.
bool isWord(const std::string& line, const char* word) {
  size_t a = line.find_first_not_of(" \t");
  if (a == std::string::npos) return false;
  size_t b = line.find_last_not_of(" \t\r");
  std::string w = line.substr(a, b - a + 1);
  for (auto& c : w) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return w == word;
}

}  // namespace

int replCommand(bool json) {
  HostSetup setup;
  RunFolder& run = setup.run;
  HostCalls& host = setup.host;
  JsonOutput jsonOut(std::cout);
  HumanOutput humanOut(std::cout);
  Output& out = json ? static_cast<Output&>(jsonOut) : humanOut;
  bool interactive = ::isatty(STDIN_FILENO);
  if (interactive)
    std::cerr << "k72058 — the host of the K72058 exercises. `help` lists the statements; "
                 "`exit` or Ctrl-D leaves.\n";
  bool syntaxError = false;
  {
    Session session(out, host, run);
    std::string line;
    size_t n = 0;
    bool toldAboutQuit = false;
    // At a terminal Ctrl-C cancels the line being typed (and a statement read on over several
    // lines); a second one at the empty prompt leaves. Elsewhere it ends the run.
    std::optional<InterruptCatcher> catcher;
    if (interactive) catcher.emplace();
    bool leaveOnCtrlC = false;
    for (;;) {
      bool typed = false;
      Input got = readLine(interactive, json, session.midStatement(), catcher ? &*catcher : nullptr,
                           &line, &typed);
      if (got == Input::End) break;
      if (got == Input::Interrupted) {
        bool cancelled = typed || session.midStatement();
        if (!cancelled && leaveOnCtrlC) break;
        session.dropUnfinished();
        if (!cancelled) std::cerr << "(Ctrl-C again, exit or Ctrl-D leaves)\n";
        leaveOnCtrlC = true;
        continue;
      }
      leaveOnCtrlC = false;
      ++n;
      // Input piped in from a file may start with a UTF-8 byte-order mark.
      if (n == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
      if (isWord(line, "exit")) break;
      if (!session.runLine(line, "", n)) syntaxError = true;
      // `quit` is the host's Quitter, not the way out: say so once to the person at the keyboard.
      if (interactive && !toldAboutQuit && isWord(line, "quit")) {
        std::cerr << "(quit called Quitter; exit or Ctrl-D leaves the REPL)\n";
        toldAboutQuit = true;
      }
    }
    // A Sub the input left without its End Sub is reported, not dropped.
    if (!session.finishInput("")) syntaxError = true;
  }
  host.release();
  return syntaxError ? 2 : 0;
}

}  // namespace cli
