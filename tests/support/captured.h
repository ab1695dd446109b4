#pragma once
#include <iostream>
#include <sstream>
#include <string>

namespace k7test {

// Standard output, standard error and standard input of one in-process command, taken over for
// the test.
class Captured {
 public:
  explicit Captured(const std::string& input = "") : in_(input) {
    oldOut_ = std::cout.rdbuf(out_.rdbuf());
    oldErr_ = std::cerr.rdbuf(err_.rdbuf());
    oldIn_ = std::cin.rdbuf(in_.rdbuf());
  }
  ~Captured() {
    std::cout.rdbuf(oldOut_);
    std::cerr.rdbuf(oldErr_);
    std::cin.rdbuf(oldIn_);
  }
  Captured(const Captured&) = delete;
  Captured& operator=(const Captured&) = delete;
  std::string out() const { return out_.str(); }
  std::string err() const { return err_.str(); }

 private:
  std::ostringstream out_, err_;
  std::istringstream in_;
  std::streambuf* oldOut_;
  std::streambuf* oldErr_;
  std::streambuf* oldIn_;
};

}  // namespace k7test
