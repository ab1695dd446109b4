#pragma once
#include <string>
#include <vector>

// The tool's commands; each returns the process's exit status.
namespace cli {

// The whole command line (`k72058 run ...`, `--help`, ...); the process's exit status.
int toolMain(int argc, const char* const* argv);

// `k72058 run [--json] FILE...`: the files in order, as one session ("-" is standard input).
int runCommand(const std::vector<std::string>& files, bool json);
// `k72058 repl [--json]`: the same language, a line at a time.
int replCommand(bool json);
// `k72058 demo [--json]`: every exercise, untouched, answered right, answered wrong.
int demoCommand(bool json);

}  // namespace cli
