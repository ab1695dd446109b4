#include "cli/host/interruptions.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <future>
#include <mutex>
#include <thread>

#include "platform/machine/scratch_folders.h"

namespace cli {

namespace {

// The handlers only write the signal's number into this pipe; a thread of the tool's own reads
// it and does the rest, outside the handler.
int gSignals[2] = {-1, -1};
// The write end of the catcher's pipe while a catcher lives, else -1.
std::mutex gCatcherLock;
int gCatcher = -1;

constexpr int kHandled[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

extern "C" void onSignal(int sig) {
  int saved = errno;
  unsigned char n = static_cast<unsigned char>(sig);
  (void)!::write(gSignals[1], &n, 1);
  errno = saved;
}

// Held by the watching thread once it ends the process (it allocates from then on), and by a
// fork: no process is forked while the process is being ended.
std::mutex gEndingLock;

// Removes the scratch folders, then ends the process by the signal itself.
[[noreturn]] void endBy(int sig) {
  gEndingLock.lock();
  platform::removeEveryScratchFolder();
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(sig, &dfl, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(sig);
  ::_exit(128 + sig);
}

void watch() {
  for (;;) {
    unsigned char n = 0;
    ssize_t got = ::read(gSignals[0], &n, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got != 1) return;
    int sig = n;
    if (sig == SIGINT) {
      std::lock_guard<std::mutex> hold(gCatcherLock);
      if (gCatcher >= 0) {
        (void)!::write(gCatcher, &n, 1);
        continue;
      }
    }
    endBy(sig);
  }
}

// The pipe and the thread that reads it; false when there is no pipe.
bool startWatching() {
  if (::pipe2(gSignals, O_CLOEXEC) != 0) {
    gSignals[0] = gSignals[1] = -1;
    return false;
  }
  ::fcntl(gSignals[1], F_SETFL, O_NONBLOCK);
  // The watching thread takes none of the signals itself: they reach the other threads, whose
  // blocking calls are restarted.
  sigset_t all, previous;
  sigemptyset(&all);
  for (int sig : kHandled) sigaddset(&all, sig);
  ::pthread_sigmask(SIG_BLOCK, &all, &previous);
  // Waited for: a thread starting up allocates, and a process forked meanwhile (a grading worker)
  // would inherit the allocator's lock held by a thread it does not have.
  std::promise<void> started;
  std::future<void> running = started.get_future();
  std::thread([ready = std::move(started)]() mutable {
    ready.set_value();
    watch();
  }).detach();
  running.wait();
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return true;
}

// A process forked from this one (a grading worker) has no watching thread, and the pipe is its
// parent's: its signals would end the parent. Until it calls handleInterruptionsInForkedChild
// (which gives it a pipe and a thread of its own) they act as if the tool handled none. Nothing
// here may allocate: the child runs it inside fork.
void beforeFork() {
  gEndingLock.lock();
  gCatcherLock.lock();
}
void afterForkInParent() {
  gCatcherLock.unlock();
  gEndingLock.unlock();
}
void afterForkInChild() {
  gCatcher = -1;
  gCatcherLock.unlock();
  gEndingLock.unlock();
  for (int sig : kHandled) {
    struct sigaction now {};
    if (::sigaction(sig, nullptr, &now) == 0 && now.sa_handler == onSignal) ::signal(sig, SIG_DFL);
  }
  ::close(gSignals[0]);
  ::close(gSignals[1]);
  gSignals[0] = gSignals[1] = -1;
}

bool gHandled = false;  // handleInterruptions was called (a forked child inherits it)

void install() {
  if (!startWatching()) return;
  for (int sig : kHandled) {
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(sig, &sa, nullptr);
  }
}

}  // namespace

void handleInterruptions() {
  if (gHandled) return;
  gHandled = true;
  ::pthread_atfork(beforeFork, afterForkInParent, afterForkInChild);
  install();
}

void handleInterruptionsInForkedChild() {
  if (gHandled && gSignals[0] < 0) install();
}

InterruptCatcher::InterruptCatcher() {
  if (gSignals[0] < 0) return;
  int p[2];
  if (::pipe2(p, O_CLOEXEC | O_NONBLOCK) != 0) return;
  read_ = p[0];
  write_ = p[1];
  std::lock_guard<std::mutex> hold(gCatcherLock);
  gCatcher = write_;
}

InterruptCatcher::~InterruptCatcher() {
  if (read_ < 0) return;
  {
    std::lock_guard<std::mutex> hold(gCatcherLock);
    gCatcher = -1;
  }
  ::close(read_);
  ::close(write_);
}

bool InterruptCatcher::take() {
  if (read_ < 0) return false;
  unsigned char n = 0;
  return ::read(read_, &n, 1) == 1;
}

}  // namespace cli
