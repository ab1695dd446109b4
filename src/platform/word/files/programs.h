#pragma once
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Other programs this Word runs (LibreOffice converting a Word 97-2003 document) and the
// temporary folders they work in, one implementation for each system: POSIX on Linux (the
// machine's scratch folders), kernel32 on Windows.
namespace eword::files {

// The file name of a program called name on this system ("soffice", "soffice.exe").
std::string programFileName(std::string_view name);

// What to do to have the converter on this system, whose Debian package is named: "Install the
// package P (apt-get install P)" on Linux; on Windows, LibreOffice's own installer.
std::string converterAdvice(std::string_view debianPackage);

// Whether the file can be run.
bool isExecutable(const std::filesystem::path& p);

// The folders of the PATH variable, in order.
std::vector<std::filesystem::path> searchFolders();

// A path as UTF-8 (the native path of this Word's files).
std::string utf8Of(const std::filesystem::path& p);

// Runs the program (args[0], a path) with the arguments, no shell, no window, its input and
// output on the null device, with whatever it starts in a group of its own so that a timeout
// ends them all. Its exit status; nullopt after the timeout (everything ended) or when it
// could not be started (started false).
std::optional<int> runProgram(const std::vector<std::string>& args, std::chrono::seconds timeout,
                              bool& started);

// A new folder under the system's temporary folder, named prefix and random characters; empty
// when it cannot be made. removeTemporaryFolder removes it with what it holds.
std::string makeTemporaryFolder(const std::string& prefix);
void removeTemporaryFolder(const std::string& path);

}  // namespace eword::files
