#pragma once
#include <stdexcept>
#include <string>

namespace cli::script {

// A statement that cannot be parsed. The line is filled in by the parser of a whole line.
class SyntaxError : public std::runtime_error {
 public:
  explicit SyntaxError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace cli::script
