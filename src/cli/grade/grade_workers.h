#pragma once
#include <cstddef>
#include <functional>

#include "cli/output/json_values.h"

namespace cli {

// Runs `count` jobs in `workers` processes forked from this one. A worker is made with
// `makeWorker` in the child (so that each has its own machine and Word) and answers one job at
// a time; the parent hands out the next job as an answer comes back, and calls `done(index,
// record)` for each, in the order they finish. A worker that ends without answering (killed, a
// crash) leaves its job answered by `lost(index, why)`, and a new worker takes the jobs left.
// `tick` is called in the parent at least every 100 ms while jobs run.
struct WorkerPool {
  using Judge = std::function<Json(size_t index)>;
  std::function<Judge()> makeWorker;
  std::function<void(size_t index, Json record)> done;
  std::function<Json(size_t index, const std::string& why)> lost;
  std::function<void()> tick;

  void run(size_t count, int workers);
};

// The number of processors this process may run on.
int availableCores();

}  // namespace cli
