#include "cli/grade/grade_workers.h"

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "cli/host/interruptions.h"
#include "platform/automation/error.h"

namespace cli {

namespace {

struct Worker {
  pid_t pid = -1;
  int tasks = -1;    // the parent writes job numbers here
  int answers = -1;  // and reads "index json\n" lines here
  std::string buffer;
  std::deque<size_t> jobs;  // handed to it and not answered yet, in its order
};

bool writeAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

bool readAll(int fd, char* p, size_t n) {
  while (n > 0) {
    ssize_t r = ::read(fd, p, n);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= static_cast<size_t>(r);
  }
  return true;
}

// The life of a worker process: jobs in, answers out, until the parent closes its pipe.
[[noreturn]] void serve(const std::function<WorkerPool::Judge()>& make, int tasks, int answers) {
  int status = 0;
  try {
    WorkerPool::Judge judge = make();
    for (uint32_t index = 0; readAll(tasks, reinterpret_cast<char*>(&index), sizeof index);) {
      std::string line = std::to_string(index) + ' ' + dumpLine(judge(index)) + '\n';
      if (!writeAll(answers, line.data(), line.size())) break;
    }
    // The worker's own machine and Word end here, and its temporary folder goes with them.
    judge = nullptr;
  } catch (...) {
    status = 1;
  }
  // The parent's buffers and objects are copies that belong to the parent: leave without
  // running their destructors or flushing them.
  ::_exit(status);
}

std::string howItEnded(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status))
    return std::string("the worker judging it was ended by signal ") +
           std::to_string(WTERMSIG(status)) + " (" + ::strsignal(WTERMSIG(status)) + ")";
  return "the worker judging it ended with status " + std::to_string(WEXITSTATUS(status)) +
         " before answering";
}

}  // namespace

int availableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0) {
    int n = CPU_COUNT(&set);
    if (n > 0) return n;
  }
  long n = ::sysconf(_SC_NPROCESSORS_ONLN);
  return n > 0 ? static_cast<int>(n) : 1;
}

void WorkerPool::run(size_t count, int workers) {
  // A worker that dies would otherwise end the parent at the next job written to it.
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &previous);

  std::vector<Worker> pool;
  size_t next = 0;
  // Jobs handed back by a worker that died before reaching them.
  std::deque<size_t> again;
  auto jobsLeft = [&] { return next < count || !again.empty(); };
  auto closeWorker = [](Worker& w) {
    if (w.tasks >= 0) ::close(w.tasks);
    if (w.answers >= 0) ::close(w.answers);
    w.tasks = w.answers = -1;
  };
  auto start = [&](Worker& w) {
    int down[2], up[2];
    if (::pipe(down) != 0)
      throw ole::Error(ole::vb::PathFileAccessError, u"k72058",
                       u"No pipe can be made for a grading worker.");
    if (::pipe(up) != 0) {
      ::close(down[0]);
      ::close(down[1]);
      throw ole::Error(ole::vb::PathFileAccessError, u"k72058",
                       u"No pipe can be made for a grading worker.");
    }
    pid_t pid = ::fork();
    if (pid < 0) {
      for (int fd : {down[0], down[1], up[0], up[1]}) ::close(fd);
      throw ole::Error(ole::vb::PathFileAccessError, u"k72058",
                       u"No process can be started for a grading worker.");
    }
    if (pid == 0) {
      // A signal sent to the worker ends it alone, after its own folders are removed.
      handleInterruptionsInForkedChild();
      for (auto& other : pool) closeWorker(other);
      ::close(down[1]);
      ::close(up[0]);
      serve(makeWorker, down[0], up[1]);
    }
    ::close(down[0]);
    ::close(up[1]);
    w = Worker{};
    w.pid = pid;
    w.tasks = down[1];
    w.answers = up[0];
  };
  // Each worker has its next job waiting while it works on one, so that it never waits for the
  // parent to be scheduled between two files.
  constexpr size_t kInFlight = 2;
  auto give = [&](Worker& w) {
    while (w.tasks >= 0 && w.jobs.size() < kInFlight) {
      if (!jobsLeft()) {
        // No job left: the closed pipe tells the worker to finish what it has.
        ::close(w.tasks);
        w.tasks = -1;
        return;
      }
      size_t index;
      if (!again.empty()) {
        index = again.front();
        again.pop_front();
      } else {
        index = next++;
      }
      w.jobs.push_back(index);
      uint32_t wire = static_cast<uint32_t>(index);
      if (!writeAll(w.tasks, reinterpret_cast<const char*>(&wire), sizeof wire)) {
        // The worker is gone; its end of the answers pipe reports it below.
        ::close(w.tasks);
        w.tasks = -1;
      }
    }
  };

  int n = static_cast<int>(std::min<size_t>(static_cast<size_t>(std::max(workers, 1)), count));
  pool.resize(static_cast<size_t>(n));
  for (auto& w : pool) start(w);
  for (auto& w : pool) give(w);

  size_t finished = 0;
  while (finished < count) {
    std::vector<pollfd> fds;
    std::vector<Worker*> owners;
    for (auto& w : pool)
      if (w.answers >= 0) {
        fds.push_back({w.answers, POLLIN, 0});
        owners.push_back(&w);
      }
    if (fds.empty()) break;
    int ready = ::poll(fds.data(), fds.size(), 100);
    if (tick) tick();
    if (ready <= 0) continue;
    for (size_t i = 0; i < fds.size(); ++i) {
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Worker& w = *owners[i];
      char chunk[65536];
      ssize_t r = ::read(w.answers, chunk, sizeof chunk);
      if (r < 0 && errno == EINTR) continue;
      if (r > 0) {
        w.buffer.append(chunk, static_cast<size_t>(r));
        for (size_t eol; (eol = w.buffer.find('\n')) != std::string::npos;) {
          std::string line = w.buffer.substr(0, eol);
          w.buffer.erase(0, eol + 1);
          size_t space = line.find(' ');
          size_t index = std::stoul(line.substr(0, space));
          if (!w.jobs.empty() && w.jobs.front() == index) w.jobs.pop_front();
          ++finished;
          done(index, Json::parse(line.substr(space + 1)));
          give(w);
        }
        continue;
      }
      // The worker's end closed: it finished, or it died in the middle of a job.
      closeWorker(w);
      std::string why = howItEnded(w.pid);
      w.pid = -1;
      if (!w.jobs.empty()) {
        // The first was being judged; the others were only waiting, and go to another worker.
        size_t index = w.jobs.front();
        w.jobs.pop_front();
        again.insert(again.begin(), w.jobs.begin(), w.jobs.end());
        w.jobs.clear();
        ++finished;
        done(index, lost(index, why));
      }
      if (jobsLeft()) {
        start(w);
        give(w);
        // Workers whose pipes were closed for want of jobs cannot take those handed back.
      }
    }
  }
  for (auto& w : pool) {
    closeWorker(w);
    if (w.pid > 0) howItEnded(w.pid);
  }
  ::sigaction(SIGPIPE, &previous, nullptr);
}

}  // namespace cli
