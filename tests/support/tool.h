#pragma once
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/commands.h"

namespace k7test {

// The host tool run in this process with these arguments; its exit status.
inline int tool(const std::vector<std::string>& args) {
  std::vector<const char*> argv{"k72058"};
  for (const auto& a : args) argv.push_back(a.c_str());
  return cli::toolMain(static_cast<int>(argv.size()), argv.data());
}

// The tool's JSON output, a value a line.
inline std::vector<nlohmann::ordered_json> jsonLines(const std::string& out) {
  std::vector<nlohmann::ordered_json> lines;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::ordered_json::parse(l));
  return lines;
}

}  // namespace k7test
