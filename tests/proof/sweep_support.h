#pragma once
// What the fault sweeps share: the watchdog that bounds a run, the kinds of fault, how a host
// call's outcome is judged, and what a document's file holds after the run.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/automation/error.h"
#include "platform/unicode/unicode.h"
#include "platform/word/format/document_file.h"

namespace k7proof {

// Ends the process when a run takes longer than its bound: a hang is a failure the test itself
// cannot report otherwise.
class Watchdog {
 public:
  Watchdog() : thread_([this] { watch(); }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> l(m_);
      stop_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }
  void arm(std::string what, std::chrono::seconds bound) {
    std::lock_guard<std::mutex> l(m_);
    what_ = std::move(what);
    deadline_ = std::chrono::steady_clock::now() + bound;
    armed_ = true;
    cv_.notify_all();
  }
  void disarm() {
    std::lock_guard<std::mutex> l(m_);
    armed_ = false;
  }

 private:
  void watch() {
    std::unique_lock<std::mutex> l(m_);
    while (!stop_) {
      if (!armed_) {
        cv_.wait(l);
        continue;
      }
      if (cv_.wait_until(l, deadline_) == std::cv_status::timeout && armed_ && !stop_ &&
          std::chrono::steady_clock::now() >= deadline_) {
        std::fprintf(stderr, "fault sweep: the run did not end within its bound: %s\n",
                     what_.c_str());
        std::fflush(stderr);
        std::abort();
      }
    }
  }
  std::mutex m_;
  std::condition_variable cv_;
  bool stop_ = false, armed_ = false;
  std::string what_;
  std::chrono::steady_clock::time_point deadline_;
  std::thread thread_;
};

enum class Fault { None, FailOnce, Kill };
inline const char* faultName(Fault f) {
  return f == Fault::None ? "clean" : f == Fault::FailOnce ? "fail-once" : "kill";
}

// How a host call ended.
enum class Outcome { Ok, Located, Word, Unlocated };
inline const char* outcomeName(Outcome o) {
  switch (o) {
    case Outcome::Ok:
      return "ok";
    case Outcome::Located:
      return "located";
    case Outcome::Word:
      return "word";
    case Outcome::Unlocated:
      return "unlocated";
  }
  return "?";
}

inline const std::u16string kLocated = u"DLL K72058 - CLASSE ";
inline const std::u16string kWordSource = u"Microsoft Word";

struct CallResult {
  std::string call;
  ole::HRESULT h = ole::S_OK;
  ole::ErrorInfo info;
};

// A host call as a sweep keeps it: its name, what it returned, and the error the host was given
// with it (none when it succeeded).
inline CallResult callResult(const char* call, ole::HRESULT h,
                             const std::optional<ole::ErrorInfo>& error) {
  CallResult c;
  c.call = call;
  c.h = h;
  if (error) c.info = *error;
  return c;
}

inline Outcome classify(const CallResult& c) {
  if (ole::succeeded(c.h)) return Outcome::Ok;
  if (c.info.source.rfind(kLocated, 0) == 0) return Outcome::Located;
  if (c.info.source == kWordSource) return Outcome::Word;
  return Outcome::Unlocated;
}
// Errors that pass to the host as the run time raised them, with no source of Word's or of the
// reporter: the getters read the question object late-bound and trap nothing (91 when there is
// no question, after an InitQuestion that failed), and a Word whose process has ended answers
// nothing, so its 462 carries no source of Word's.
inline bool allowedUnlocated(const CallResult& c) {
  bool getter = c.call == "ErreurGenerale" || c.call == "CauseErreur" || c.call == "BravoNuance" ||
                c.call == "Complement";
  if (getter && c.info.number == ole::vb::ObjectNotSet) return true;
  return c.info.number == ole::vb::ServerUnavailable;
}

// A host call ended soundly: in success, or in an error with a number, a description and a source
// that locates it or is Word's own (or one of the admitted unlocated errors).
inline void expectHostCallSound(const CallResult& c, const std::string& where) {
  if (ole::succeeded(c.h)) return;
  EXPECT_NE(c.info.number, 0) << where << ", " << c.call << ": an error without a number";
  EXPECT_FALSE(c.info.description.empty())
      << where << ", " << c.call << ": error " << c.info.number << " without a description";
  Outcome o = classify(c);
  EXPECT_TRUE(o != Outcome::Unlocated || allowedUnlocated(c))
      << where << ", " << c.call << ": error " << c.info.number << " with the source \""
      << text::utf8(c.info.source) << "\"";
}

// The text of the main story of the document file at `path`, as a new Word would read it; nothing
// when the file is gone or damaged.
inline std::optional<std::u16string> textOnDisk(const std::filesystem::path& path) {
  try {
    auto doc = eword::format::loadDocument(path.string());
    return doc->text(eword::model::kMainStory, 0, doc->mainStory().size(), false);
  } catch (const ole::Error&) {
    return std::nullopt;
  }
}

}  // namespace k7proof
