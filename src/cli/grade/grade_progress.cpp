/*
 * Keeps one status line on a terminal by rewriting it in place and wiping it before other text
 * appears. Finished files and ticks both go through due(), which decides whether to draw, while
 * shown_ remembers whether there is anything to wipe. A line for standard output belongs between
 * beforeOutput() and afterOutput(), or it would run into the bar.
 */
#include "cli/grade/grade_progress.h"

#include <sys/stat.h>
#include <unistd.h>

#include <iostream>

namespace cli {

namespace {

void writeErr(const std::string& s) {
  // Straight to the terminal: the bar is no part of what standard error logs.
  std::cerr.flush();
  // A write may take only part of the text, so the rest is sent in another round; on an error the
  // bar is given up.
  for (size_t off = 0; off < s.size();) {
    ssize_t w = ::write(2, s.data() + off, s.size() - off);
    if (w <= 0) return;
    off += static_cast<size_t>(w);
  }
}

bool sameFile(int a, int b) {
  struct stat sa {
  }, sb{};
  return ::fstat(a, &sa) == 0 && ::fstat(b, &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

}  // namespace

// sharesTerminal_ is computed from terminal_, so terminal_ must stay declared before it in the
// class.
GradeProgress::GradeProgress(size_t total)
    : total_(total),
      terminal_(::isatty(2) == 1),
      sharesTerminal_(terminal_ && ::isatty(1) == 1 && sameFile(1, 2)),
      start_(std::chrono::steady_clock::now()) {}

GradeProgress::~GradeProgress() {
  erase();
}

bool GradeProgress::due() const {
  if (!terminal_ || done_ >= total_) return false;
  return total_ > kLongBatch ||
         std::chrono::steady_clock::now() - start_ >= std::chrono::seconds(1);
}

void GradeProgress::done(bool notJudged) {
  ++done_;
  if (notJudged) ++notJudged_;
  if (done_ >= total_)
    erase();
  else if (due())
    draw();
}

void GradeProgress::tick() {
  if (due()) draw();
}

void GradeProgress::beforeOutput() {
  if (sharesTerminal_) erase();
}

void GradeProgress::afterOutput() {
  // Text still buffered here would otherwise reach the terminal after the bar and land behind it.
  std::cout.flush();
  if (sharesTerminal_ && due()) draw();
}

void GradeProgress::draw() {
  constexpr size_t width = 30;
  // due() lets a draw through only while done_ < total_, so filled stays below width and the
  // subtraction cannot wrap: 20 of 60 files fill 10 places of 30.
  size_t filled = total_ ? done_ * width / total_ : width;
  std::string bar = "\r\033[K[" + std::string(filled, '#') + std::string(width - filled, '.') +
                    "] " + std::to_string(done_) + "/" + std::to_string(total_) + " files";
  if (notJudged_) bar += ", " + std::to_string(notJudged_) + " not judged";
  writeErr(bar);
  shown_ = true;
}

void GradeProgress::erase() {
  if (!shown_) return;
  writeErr("\r\033[K");
  shown_ = false;
}

}  // namespace cli
