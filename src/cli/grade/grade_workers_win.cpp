// Grading's workers on Windows: no process is forked here. The jobs are judged one after another
// by one worker in this process (each Word is a server process of its own anyway).
#include "cli/grade/grade_workers.h"

namespace cli {

void WorkerPool::run(size_t count, int) {
  Judge judge = makeWorker();
  for (size_t i = 0; i < count; ++i) {
    if (tick) tick();
    done(i, judge(i));
  }
}

int availableCores() {
  return 1;
}

}  // namespace cli
