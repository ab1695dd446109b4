// k72058: the host tool. It plays the host application: creates Module, drives it through
// AbstractModule, and lets a script or a person act as the learner in the embedded Word.
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "cli/exercises_command.h"
#include "cli/grade/grade_command.h"
#include "cli/typelib_command.h"
#include "contract/type_library.h"

namespace cli {

int toolMain(int argc, const char* const* argv) {
  CLI::App app{
      "k72058 — the host tool of the K72058 exercise component: session scripts, an interactive "
      "session, the demo of every exercise, the grading of learners' files.\nThe session language "
      "is described in "
      "docs/session-scripts.md."};
  app.name("k72058");
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("k72058 ") + k72058::kLibraryVersion +
                                        " (K72058 type library " + k72058::kLibraryVersion + ")");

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
  bool typelibIdl = false;
  auto* typelibJsonFlag = typelib->add_flag("--json", typelibJson, "As JSON");
  typelib->add_flag("--idl", typelibIdl, "As IDL, for widl or midl to make the .tlb")
      ->excludes(typelibJsonFlag);

  bool exercisesJsonForm = false, exercisesMarkdownForm = false;
  auto* exercisesCmd = app.add_subcommand(
      "exercises",
      "The 23 exercises: what each asks, its files, its cause codes and validity rules");
  auto* exercisesJsonFlag = exercisesCmd->add_flag("--json", exercisesJsonForm, "As JSON");
  exercisesCmd->add_flag("--markdown", exercisesMarkdownForm, "As docs/exercises.md")
      ->excludes(exercisesJsonFlag);

  GradeOptions gradeOptions;
  auto* grade = addGradeCommand(app, gradeOptions);

  // Without a command, or with one it does not know, the tool says so and shows what it knows
  // (the parser alone would only say that a command is required).
  if (argc < 2) {
    std::cerr << app.help()
              << "k72058: a command is needed: run, repl, demo, exercises, typelib or grade\n";
    return 2;
  }
  // `k72058 help` is what a newcomer types first: the same as --help.
  if (std::strcmp(argv[1], "help") == 0 && argc == 2) {
    std::cout << app.help();
    return 0;
  }
  static const char* const commands[] = {"run", "repl", "demo", "exercises", "typelib", "grade"};
  bool known = false;
  for (const char* c : commands) known = known || std::strcmp(argv[1], c) == 0;
  if (argv[1][0] != '-' && !known) {
    std::cerr
        << "k72058: unknown command '" << argv[1]
        << "': the commands are run, repl, demo, exercises, typelib and grade (k72058 --help)\n";
    return 2;
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // The parser names an argument it did not expect as it was typed; an option's value given
    // with '=' may be a password under a mistyped name, so only the option's name is shown.
    std::string message = e.what();
    for (int i = 1; i < argc; ++i) {
      std::string_view arg = argv[i];
      size_t eq = arg.find('=');
      if (arg.rfind("--", 0) != 0 || eq == std::string_view::npos) continue;
      std::string shown = std::string(arg.substr(0, eq)) + "=...";
      for (size_t at = message.find(arg); at != std::string::npos;
           at = message.find(arg, at + shown.size()))
        message.replace(at, arg.size(), shown);
    }
    std::cerr << message << "\nRun with --help for more information.\n";
    return 2;
  }

  if (*run) return runCommand(files, runJson);
  if (*repl) return replCommand(replJson);
  if (*demo) return demoCommand(demoJson);
  if (*exercisesCmd)
    return exercisesCommand(exercisesJsonForm       ? ExercisesForm::Json
                            : exercisesMarkdownForm ? ExercisesForm::Markdown
                                                    : ExercisesForm::Text);
  if (*grade) return gradeCommand(gradeOptions);
  if (*typelib)
    return runTypelib(typelibIdl    ? TypelibForm::Idl
                      : typelibJson ? TypelibForm::Json
                                    : TypelibForm::Text,
                      std::cout);
  return 2;
}

}  // namespace cli
