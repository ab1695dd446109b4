#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#ifdef K72058_HAVE_READLINE
#include <readline/history.h>
#include <readline/readline.h>
#endif

#include "cli/commands.h"
#include "cli/host/host_setup.h"
#include "cli/session/session.h"

namespace cli {

namespace {

// One line from the person at the keyboard (line editing and history when readline is there and
// the input is a terminal); false at the end of the input. The prompt reads "...>" while a Sub or
// a continued line waits for its next lines.
bool readLine(bool interactive, bool json, bool more, std::string* line) {
  const char* prompt = more ? "...     " : "k72058> ";
#ifdef K72058_HAVE_READLINE
  if (interactive) {
    rl_outstream = json ? stderr : stdout;
    char* l = ::readline(prompt);
    if (!l) return false;
    *line = l;
    if (*l) ::add_history(l);
    std::free(l);
    return true;
  }
#else
  if (interactive) {
    (json ? std::cerr : std::cout) << prompt << std::flush;
  }
#endif
  return static_cast<bool>(std::getline(std::cin, *line));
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
    while (readLine(interactive, json, session.midStatement(), &line)) {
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
