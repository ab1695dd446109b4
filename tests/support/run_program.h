#pragma once
#include <string>
#include <vector>

namespace k7test {

// Runs a program (argv[0] looked up on PATH) with these arguments, no shell in between, and waits
// for it. Its standard output and error go to outputPath (empty: /dev/null). Its exit status;
// -1 when it could not start or did not exit normally.
int runProgram(const std::vector<std::string>& argv, const std::string& outputPath = {});

// Runs /usr/bin/python3 on this code with these arguments (sys.argv[1:]), as runProgram does.
int runPython(const std::string& code, const std::vector<std::string>& args,
              const std::string& outputPath = {});

// Whether /usr/bin/python3 can import the module (the Debian modules the interop tests use are
// for that interpreter, not for whatever python3 comes first on PATH).
bool pythonHas(const std::string& module);

}  // namespace k7test
