#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// The tool holds its paths as UTF-8 strings. A std::filesystem::path made from a narrow string
// takes it in the system's narrow encoding, which on Windows is the ANSI code page (a folder
// "Δοκιμή" would not be found), and a path's string() gives that encoding back. Every string the
// tool turns into a path, and every path it turns into a string, goes through these two: the
// same code on both systems, UTF-8 bytes as they are on Linux, the wide names on Windows.
namespace cli {

inline std::filesystem::path pathFromUtf8(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string utf8Path(const std::filesystem::path& path) {
  std::u8string s = path.u8string();
  return std::string(s.begin(), s.end());
}

// The value of an environment variable in UTF-8, "" when it is not set. Windows keeps the
// environment in UTF-16; its narrow getenv gives the ANSI code page.
std::string environmentUtf8(const char* name);

}  // namespace cli
