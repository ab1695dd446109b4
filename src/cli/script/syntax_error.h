#pragma once
#include <stdexcept>
#include <string>

namespace cli::script {

// A statement that cannot be parsed. The line is filled in by the parser of a whole line.
class SyntaxError : public std::runtime_error {
 public:
  explicit SyntaxError(const std::string& message) : std::runtime_error(printable(message)) {}

 private:
  // Messages quote the script's text, which may hold any byte: a control character in it is shown
  // as \xNN, so that a NUL does not cut the message short and the message prints on one line.
  static std::string printable(const std::string& s) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
      auto u = static_cast<unsigned char>(c);
      if (u < 0x20 && c != '\t') {
        out += "\\x";
        out += hex[u >> 4];
        out += hex[u & 0xF];
      } else {
        out += c;
      }
    }
    return out;
  }
};

}  // namespace cli::script
