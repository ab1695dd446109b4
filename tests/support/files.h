#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace k7test {

// The bytes of a file; empty when there is none.
inline std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes these bytes as the whole file.
inline void writeAll(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

}  // namespace k7test
