// k72058: the host tool. It plays the host application: creates Module, drives it through
// AbstractModule, and lets a script or a person act as the learner in the embedded Word.
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "cli/typelib_command.h"

int main(int argc, char** argv) {
  CLI::App app{
      "k72058 — the host tool of the K72058 exercise component: session scripts, an interactive "
      "session, the demo of every exercise.\nThe session language is described in "
      "docs/session-scripts.md."};
  app.require_subcommand(1);

  bool runJson = false;
  std::vector<std::string> files;
  auto* run = app.add_subcommand("run", "Run session scripts, in order, as one session");
  run->add_flag("--json", runJson, "One JSON object a statement on standard output");
  run->add_option("FILE", files, "Session scripts; - reads standard input")->required();

  bool replJson = false;
  auto* repl = app.add_subcommand(
      "repl", "The session language interactively (help lists the statements, exit leaves)");
  repl->add_flag("--json", replJson, "Answer with JSON objects instead of readable lines");

  bool demoJson = false;
  auto* demo = app.add_subcommand(
      "demo", "Every exercise 401 to 423: untouched, model answer and a typical mistake, judged");
  demo->add_flag("--json", demoJson, "One JSON object an exercise, then a summary");

  bool typelibJson = false;
  auto* typelib = app.add_subcommand("typelib", "Print the K72058 type library");
  typelib->add_flag("--json", typelibJson, "As JSON");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return 2;
  }

  if (*run) return cli::runCommand(files, runJson);
  if (*repl) return cli::replCommand(replJson);
  if (*demo) return cli::demoCommand(demoJson);
  if (*typelib) return cli::runTypelib(typelibJson, std::cout);
  return 2;
}
