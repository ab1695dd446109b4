#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The files of this Word's documents and pictures, by native path (UTF-8, the system's
// separators), one implementation for each system: POSIX on Linux, kernel32's wide functions on
// Windows (so that a name outside the ANSI code page is found).
namespace eword::files {

// The path as the standard library takes it on this system.
std::filesystem::path pathOf(const std::string& nativePath);

// The bytes of a regular file; nullopt when there is none or it cannot be read.
std::optional<std::string> readFile(const std::string& nativePath);

// The name of a temporary file beside the target, for a save that renames it over the target.
std::string temporaryBeside(const std::string& nativePath);

// Creates (or truncates) the file and writes the bytes, flushed to the disk when flush is set.
// False when it cannot be written (what was made of it is removed).
bool writeNewFile(const std::string& nativePath, std::string_view bytes, bool flush);

// Renames the file over the target, which is replaced when it exists.
bool replaceFile(const std::string& from, const std::string& to);

void removeFile(const std::string& nativePath);

}  // namespace eword::files
