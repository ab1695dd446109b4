#pragma once
#include <chrono>
#include <cstddef>
#include <string>

namespace cli {

// A progress bar on standard error, when standard error is a terminal and the batch is long:
// more than kLongBatch files, or still running a second after its start. Lines written to
// standard output in between are kept clear of it when both are the same terminal.
class GradeProgress {
 public:
  static constexpr size_t kLongBatch = 50;

  explicit GradeProgress(size_t total);
  ~GradeProgress();
  // One more file done (notJudged: it could not be judged).
  void done(bool notJudged);
  // Redraws when the bar is due (called while files run).
  void tick();
  // Around a line of the report written to standard output.
  void beforeOutput();
  void afterOutput();

 private:
  void draw();
  void erase();
  bool due() const;

  size_t total_;
  size_t done_ = 0;
  size_t notJudged_ = 0;
  bool terminal_ = false;
  bool sharesTerminal_ = false;
  bool shown_ = false;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace cli
