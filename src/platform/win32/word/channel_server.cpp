// The Word's end of the side channel: a message-only window taking WM_COPYDATA requests, carried
// out by the sim functions on the Word of this process, each answered by a WM_COPYDATA reply sent
// to the caller's window before the request returns.
#include <algorithm>

#include "platform/automation/error.h"
#include "platform/unicode/unicode.h"
#include "platform/win32/sim/word_sim_channel.h"
#include "platform/win32/word/process_end.h"
#include "platform/win32/word/word_server.h"
#include "platform/word/sim/sim.h"
// After the platform's headers, whose names some of its macros would take.
#include <windows.h>

namespace eword::server {

namespace {

constexpr ULONG_PTR kRequestTag = 0x4B375243;  // "K7RC"
constexpr ULONG_PTR kReplyTag = 0x4B375250;    // "K7RP"

::HWND gChannel = nullptr;

using Fields = std::vector<std::pair<std::string, std::string>>;

std::string field(const Fields& f, const std::string& key) {
  for (const auto& [k, v] : f)
    if (k == key) return v;
  return {};
}

int64_t integer(const Fields& f, const std::string& key, int64_t otherwise = 0) {
  std::string v = field(f, key);
  if (v.empty()) return otherwise;
  try {
    return std::stoll(v);
  } catch (const std::exception&) {
    throw ole::Error(ole::vb::TypeMismatch, u"", text::utf16("not a number: " + key + "=" + v));
  }
}

int32_t failure(const Fields& f) {
  int32_t n = static_cast<int32_t>(integer(f, "number"));
  return n ? n : WordInstance::kDefaultFailure;
}

// Carries out one request; its value (a window or a count).
int64_t carryOut(const Fields& f) {
  const std::string op = field(f, "op");
  std::shared_ptr<WordInstance> word = sim::firstRunning();
  if (!word)
    throw ole::Error(ole::vb::ServerUnavailable, u"",
                     u"This Word has ended: the sim statement has nothing to act on.");
  const std::string title = field(f, "title");
  if (op == "main") return word->mainWindow();
  if (op == "dialog")
    return sim::dialog(*word, title,
                       integer(f, "ownedByDialog") ? sim::Owner::Dialog : sim::Owner::Main);
  if (op == "toolbar") return sim::toolbar(*word, title);
  if (op == "menu") return sim::menu(*word);
  if (op == "balloon") return sim::balloon(*word);
  if (op == "escape") return sim::escape(*word);
  if (op == "closeDialog") return sim::closeDialog(*word);
  if (op == "click") return sim::click(*word);
  if (op == "hide") return sim::hide(*word), 0;
  if (op == "minimize") return sim::minimize(*word), 0;
  if (op == "failAfter") return sim::failAfter(*word, integer(f, "after"), failure(f)), 0;
  if (op == "failMember")
    return sim::failMember(*word, field(f, "member"), static_cast<int32_t>(integer(f, "times", 1)),
                           failure(f)),
           0;
  if (op == "killAfter") {
    // The Word ends its process when the call after `after` more arrives; that end is a kill:
    // the call is never answered, as when the process vanishes in the middle of it. A Quit
    // before then ends the process in order.
    const int64_t after = std::max<int64_t>(integer(f, "after"), 0);
    const int64_t last = sim::callCount(*word) + after;
    std::weak_ptr<WordInstance> weak = word;
    win::onOwnProcessEnd([weak, last] {
      auto w = weak.lock();
      if (w && sim::callCount(*w) > last) ::TerminateProcess(::GetCurrentProcess(), 1);
    });
    return sim::killAfter(*word, after), 0;
  }
  if (op == "clearFaults") return win::onOwnProcessEnd(nullptr), sim::clearFaults(*word), 0;
  if (op == "callCount") return sim::callCount(*word);
  if (op == "resetCallCount") return sim::resetCallCount(*word), 0;
  if (op == "answerPrompts") {
    int64_t a = integer(f, "answer");
    if (a < 0 || a > 2)
      throw ole::Error(ole::vb::InvalidProcedureCall, u"", u"answerPrompts: answer is 0, 1 or 2");
    return sim::answerPrompts(*word, static_cast<PromptAnswer>(a)), 0;
  }
  throw ole::Error(ole::vb::InvalidProcedureCall, u"",
                   text::utf16("The side channel knows no request \"" + op + "\"."));
}

void reply(::HWND to, const std::string& body) {
  COPYDATASTRUCT data{};
  data.dwData = kReplyTag;
  data.cbData = static_cast<DWORD>(body.size());
  data.lpData = const_cast<char*>(body.data());
  DWORD_PTR result = 0;
  ::SendMessageTimeoutW(to, WM_COPYDATA, reinterpret_cast<WPARAM>(gChannel),
                        reinterpret_cast<LPARAM>(&data), SMTO_NORMAL, 10000, &result);
}

LRESULT CALLBACK channelProc(::HWND h, UINT msg, WPARAM w, LPARAM l) {
  if (msg != WM_COPYDATA) return ::DefWindowProcW(h, msg, w, l);
  auto* data = reinterpret_cast<const COPYDATASTRUCT*>(l);
  if (!data || data->dwData != kRequestTag) return FALSE;
  Fields request =
      channel::decode(std::string(static_cast<const char*>(data->lpData), data->cbData));
  if (field(request, "op") == "kill") {
    // As the task manager ends a process: nothing is saved, revoked or answered.
    ::TerminateProcess(::GetCurrentProcess(), 1);
  }
  Fields answer;
  try {
    answer = {{"value", std::to_string(carryOut(request))}};
  } catch (const ole::Error& e) {
    answer = {{"error", std::to_string(e.number())}, {"text", text::utf8(e.description())}};
  } catch (const std::exception& e) {
    answer = {{"error", std::to_string(ole::vb::InvalidProcedureCall)}, {"text", e.what()}};
  }
  reply(reinterpret_cast<::HWND>(w), channel::encode(answer));
  return TRUE;
}

}  // namespace

bool openChannel() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = channelProc;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.lpszClassName = channel::kChannelClass;
  if (!::RegisterClassExW(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
  gChannel = ::CreateWindowExW(0, channel::kChannelClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               wc.hInstance, nullptr);
  return gChannel != nullptr;
}

void closeChannel() {
  if (gChannel) ::DestroyWindow(gChannel);
  gChannel = nullptr;
}

}  // namespace eword::server
