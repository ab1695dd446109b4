/*
 * Drives running Words from another process: each command becomes a text of key=value lines, sent
 * by WM_COPYDATA to the message-only window the Word keeps for it. The small functions at the end
 * all go through request, which picks the Word, sends, and turns the reply into a number or a
 * thrown ole::Error. The reply comes back as a second WM_COPYDATA to a window of the calling
 * thread and must arrive before the send returns. That window and its last reply are kept per
 * thread, so threads need no lock between them. A process id of 0 means the Word that has run
 * longest.
 */
#include "platform/win32/sim/word_sim_channel.h"

#include <algorithm>
#include <optional>

#include "platform/automation/error.h"
#include "platform/unicode/unicode.h"
// After the platform's headers, whose names some of its macros would take.
#include <windows.h>

namespace eword::channel {

namespace {

constexpr ULONG_PTR kRequestTag = 0x4B375243;  // "K7RC"
constexpr ULONG_PTR kReplyTag = 0x4B375250;    // "K7RP"
constexpr const wchar_t* kReplyClass = L"K72058WordSimReply";
// CLSID of Word's Application, whose LocalServer32 names the program start() runs.
constexpr const wchar_t* kWordServerKey =
    L"CLSID\\{000209FF-0000-0000-C000-000000000046}\\LocalServer32";

[[noreturn]] void raise(int32_t number, const std::string& why) {
  throw ole::Error(number, u"", text::utf16(why));
}

ProcessId processOf(::HWND h) {
  DWORD pid = 0;
  ::GetWindowThreadProcessId(h, &pid);
  // Stays 0 when the window has gone in the meantime.
  return pid;
}

// When the process was made, for ordering the Words; the largest value when it cannot be read.
uint64_t startTime(ProcessId pid) {
  HANDLE p = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (!p) return UINT64_MAX;
  FILETIME made{}, exited{}, kernel{}, user{};
  uint64_t t = UINT64_MAX;
  // The two halves are joined into one number that orders by time: high 1 and low 5 give
  // 4294967301.
  if (::GetProcessTimes(p, &made, &exited, &kernel, &user))
    t = (uint64_t(made.dwHighDateTime) << 32) | made.dwLowDateTime;
  ::CloseHandle(p);
  return t;
}

struct Channel {
  ::HWND hwnd;
  ProcessId pid;
};

// Each found window is handed back to FindWindowExW as the place to go on from, until none
// follows. The result is ordered oldest process first; those whose time cannot be read come last,
// and the stable sort keeps equals in the order found.
std::vector<Channel> channels() {
  std::vector<Channel> out;
  for (::HWND h = nullptr;;) {
    h = ::FindWindowExW(HWND_MESSAGE, h, kChannelClass, nullptr);
    if (!h) break;
    out.push_back({h, processOf(h)});
  }
  std::stable_sort(out.begin(), out.end(), [](const Channel& a, const Channel& b) {
    return startTime(a.pid) < startTime(b.pid);
  });
  return out;
}

// Takes the first match in channels' order, so 0 yields the oldest Word. Raises instead of
// returning an empty channel.
Channel find(ProcessId pid) {
  for (const Channel& c : channels())
    if (pid == 0 || c.pid == pid) return c;
  raise(ole::vb::ObjectNotSet,
        pid ? "No embedded Word runs in process " + std::to_string(pid) + "."
            : "No embedded Word is running: the sim statement has nothing to act on.");
}

// The reply window of the calling thread: it keeps the last reply it was sent.
struct ReplyWindow {
  ::HWND hwnd = nullptr;
  // Optional, so that no reply at all can be told from an empty one.
  std::optional<std::string> reply;
};
// A window's messages are handled on the thread that made it, so replyProc fills the same instance
// that request reads.
thread_local ReplyWindow replyWindow;

LRESULT CALLBACK replyProc(::HWND h, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_COPYDATA) {
    auto* data = reinterpret_cast<const COPYDATASTRUCT*>(l);
    if (data && data->dwData == kReplyTag) {
      // Copied at once: the sender's data is valid only while this message is being handled.
      replyWindow.reply = std::string(static_cast<const char*>(data->lpData), data->cbData);
      return TRUE;
    }
    return FALSE;
  }
  return ::DefWindowProcW(h, msg, w, l);
}

::HWND replyHandle() {
  if (replyWindow.hwnd && ::IsWindow(replyWindow.hwnd)) return replyWindow.hwnd;
  // Registered once for the process, whichever thread comes first. A failure is remembered too:
  // every later call that needs a new window raises.
  static const ATOM atom = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = replyProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kReplyClass;
    return ::RegisterClassExW(&wc);
  }();
  if (!atom) raise(ole::vb::ServerUnavailable, "The side channel's reply window has no class.");
  replyWindow.hwnd = ::CreateWindowExW(0, kReplyClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                       ::GetModuleHandleW(nullptr), nullptr);
  if (!replyWindow.hwnd)
    raise(ole::vb::ServerUnavailable, "The side channel's reply window fails.");
  return replyWindow.hwnd;
}

// The first field of that key; a missing key and an empty value both give an empty string.
std::string field(const std::vector<std::pair<std::string, std::string>>& fields,
                  const std::string& key) {
  for (const auto& [k, v] : fields)
    if (k == key) return v;
  return {};
}

bool processEnded(ProcessId pid, DWORD waitMs) {
  HANDLE p = ::OpenProcess(SYNCHRONIZE, FALSE, pid);
  // A process that cannot be opened counts as ended. With waitMs 0 the function only looks and
  // does not wait.
  if (!p) return true;
  bool ended = ::WaitForSingleObject(p, waitMs) == WAIT_OBJECT_0;
  ::CloseHandle(p);
  return ended;
}

std::string boolText(bool b) {
  return b ? "1" : "0";
}

win::HWND asWindow(int64_t v) {
  return static_cast<win::HWND>(v);
}

}  // namespace

// Values are escaped so that each field stays on one line: a, line break, b goes out as a\nb, and
// a backslash is doubled. Keys are written as they are, so they must hold neither an equals sign
// nor a line break.
std::string encode(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string out;
  for (const auto& [k, v] : fields) {
    out += k;
    out += '=';
    for (char c : v) {
      if (c == '\\')
        out += "\\\\";
      else if (c == '\n')
        out += "\\n";
      else
        out += c;
    }
    out += '\n';
  }
  return out;
}

// The inverse of encode. A last line without its line break is still read, and a line without an
// equals sign is skipped.
std::vector<std::pair<std::string, std::string>> decode(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    // Cut at the first equals sign, so a value may contain more: k=a=b gives k and a=b.
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string value;
    for (size_t i = eq + 1; i < line.size(); ++i) {
      // A backslash at the very end of the line has nothing to escape and is kept.
      if (line[i] == '\\' && i + 1 < line.size()) {
        ++i;
        value += line[i] == 'n' ? '\n' : line[i];
      } else {
        value += line[i];
      }
    }
    out.emplace_back(line.substr(0, eq), std::move(value));
  }
  return out;
}

int64_t request(const Request& r, ProcessId pid) {
  Channel c = find(pid);
  std::vector<std::pair<std::string, std::string>> fields{{"op", r.op}};
  fields.insert(fields.end(), r.args.begin(), r.args.end());
  std::string body = encode(fields);
  ::HWND reply = replyHandle();
  // Drops what an earlier request that gave up may have left; the check after the send would take
  // it for this answer.
  replyWindow.reply.reset();
  COPYDATASTRUCT data{};
  data.dwData = kRequestTag;
  data.cbData = static_cast<DWORD>(body.size());
  // Points into `body`, which must stay unchanged until the send returns.
  data.lpData = body.data();
  // The Word's thread may be busy with an automation call; the request waits for it. A Word whose
  // process ends on the way (kill) gives no reply.
  DWORD_PTR result = 0;
  // The reply window travels in WPARAM, so the Word knows where to answer. SMTO_NORMAL lets this
  // thread run replyProc while it waits, for up to 60 seconds.
  LRESULT sent =
      ::SendMessageTimeoutW(c.hwnd, WM_COPYDATA, reinterpret_cast<WPARAM>(reply),
                            reinterpret_cast<LPARAM>(&data), SMTO_NORMAL, 60000, &result);
  // The send's own result means nothing here; what counts is that the process ends within 10
  // seconds.
  if (r.op == "kill") {
    if (!processEnded(c.pid, 10000))
      raise(ole::vb::ServerUnavailable, "Word's process did not end.");
    return 0;
  }
  if (!sent || !replyWindow.reply) {
    // Only the message depends on this; the error number is the same either way.
    if (!::IsWindow(c.hwnd) || processEnded(c.pid, 0))
      raise(ole::vb::ServerUnavailable, "Word's process ended before it answered.");
    raise(ole::vb::ServerUnavailable, "Word did not answer on its side channel.");
  }
  auto answer = decode(*replyWindow.reply);
  replyWindow.reply.reset();
  // An error reported by the Word is thrown here as if raised in this process: error=91 becomes
  // ole::Error 91, with its text if one came.
  if (std::string e = field(answer, "error"); !e.empty()) {
    int32_t number = static_cast<int32_t>(std::stol(e));
    std::string why = field(answer, "text");
    if (why.empty()) throw ole::Error(number);
    throw ole::Error(number, u"", text::utf16(why));
  }
  std::string v = field(answer, "value");
  // Commands that send no value back give 0, which the window functions pass on as a null window.
  return v.empty() ? 0 : std::stoll(v);
}

std::vector<ProcessId> running() {
  std::vector<ProcessId> out;
  for (const Channel& c : channels()) out.push_back(c.pid);
  return out;
}

win::HWND start() {
  // The program registered as Word's local server, without its arguments.
  wchar_t value[MAX_PATH * 2] = {};
  // In bytes, as RegQueryValueW counts: 520 characters of two bytes are 1040.
  LONG size = sizeof value;
  if (::RegQueryValueW(HKEY_CLASSES_ROOT, kWordServerKey, value, &size) != ERROR_SUCCESS)
    raise(ole::vb::CantCreateObject, "Word is not registered as a local server.");
  std::wstring command = value;
  if (command.empty()) raise(ole::vb::CantCreateObject, "Word's local server names no program.");
  std::wstring program;
  // A quoted program ends at its closing quote, so "C:\A B\w.exe" /x gives C:\A B\w.exe; an
  // unquoted one ends at the first space, or is the whole text when there is none.
  if (command.front() == L'"') {
    program = command.substr(1, command.find(L'"', 1) - 1);
  } else {
    size_t space = command.find(L' ');
    program = command.substr(0, space);
  }
  // Quoted again so that a path with spaces stays one argument. CreateProcessW may write into the
  // command line, hence a buffer of its own.
  std::wstring line = L"\"" + program + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &si, &pi))
    raise(ole::vb::CantCreateObject, "Word's program does not start.");
  ::CloseHandle(pi.hThread);
  ProcessId pid = pi.dwProcessId;
  ::WaitForInputIdle(pi.hProcess, 30000);
  ::CloseHandle(pi.hProcess);
  // Up to 300 looks, 50 ms apart, about 15 seconds. The id is compared because other Words may be
  // running, and the loop stops early once the new process has ended.
  for (int i = 0; i < 300; ++i) {
    for (const Channel& c : channels())
      if (c.pid == pid) return mainWindow(pid);
    if (processEnded(pid, 0)) break;
    ::Sleep(50);
  }
  raise(ole::vb::CantCreateObject, "Word started but does not answer on its side channel.");
}

win::HWND mainWindow(ProcessId pid) {
  return asWindow(request({"main", {}}, pid));
}
win::HWND dialog(const std::string& title, bool ownedByDialog, ProcessId pid) {
  return asWindow(
      request({"dialog", {{"title", title}, {"ownedByDialog", boolText(ownedByDialog)}}}, pid));
}
win::HWND toolbar(const std::string& title, ProcessId pid) {
  return asWindow(request({"toolbar", {{"title", title}}}, pid));
}
win::HWND menu(ProcessId pid) {
  return asWindow(request({"menu", {}}, pid));
}
win::HWND balloon(ProcessId pid) {
  return asWindow(request({"balloon", {}}, pid));
}
win::HWND escape(ProcessId pid) {
  return asWindow(request({"escape", {}}, pid));
}
win::HWND closeDialog(ProcessId pid) {
  return asWindow(request({"closeDialog", {}}, pid));
}
win::HWND click(ProcessId pid) {
  return asWindow(request({"click", {}}, pid));
}
void hide(ProcessId pid) {
  request({"hide", {}}, pid);
}
void minimize(ProcessId pid) {
  request({"minimize", {}}, pid);
}
// Returns only after the process has ended; otherwise it raises.
void kill(ProcessId pid) {
  request({"kill", {}}, pid);
}
void failAfter(int64_t after, int32_t number, ProcessId pid) {
  request({"failAfter", {{"after", std::to_string(after)}, {"number", std::to_string(number)}}},
          pid);
}
void failMember(const std::string& member, int32_t times, int32_t number, ProcessId pid) {
  request(
      {"failMember",
       {{"member", member}, {"times", std::to_string(times)}, {"number", std::to_string(number)}}},
      pid);
}
void killAfter(int64_t after, ProcessId pid) {
  request({"killAfter", {{"after", std::to_string(after)}}}, pid);
}
void clearFaults(ProcessId pid) {
  request({"clearFaults", {}}, pid);
}
int64_t callCount(ProcessId pid) {
  return request({"callCount", {}}, pid);
}
void resetCallCount(ProcessId pid) {
  request({"resetCallCount", {}}, pid);
}
void answerPrompts(Answer answer, ProcessId pid) {
  // The enumerator travels as its number, so both sides must agree on the values of Answer.
  request({"answerPrompts", {{"answer", std::to_string(static_cast<int32_t>(answer))}}}, pid);
}

}  // namespace eword::channel
