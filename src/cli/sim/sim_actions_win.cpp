// `sim` on Windows: the Word server (WINWORD.EXE) is a process of its own, and what a learner or
// an accident does to it goes through the Word's side channel (eword::channel), outside
// automation, so that it works while Word rejects automation calls. The statements act on the
// Word started first among those running: the channel knows Words by their process, and a
// reference to another process's object does not tell which process serves it.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/host/executable_folder.h"
#include "cli/host/utf8_path.h"
#include "cli/sim/sim_actions.h"
#include "cli/sim/sim_json.h"
#include "platform/automation/activation.h"
#include "platform/automation/error.h"
#include "platform/unicode/unicode.h"
#include "platform/win32/sim/other_program.h"
#include "platform/win32/sim/word_sim_channel.h"

// After the automation layer's headers, whose names the system's macros would replace.
#include <windows.h>
// After windows.h.
#include "platform/win32/window_handles.h"

namespace cli {

namespace {

namespace fs = std::filesystem;
namespace channel = eword::channel;
using Kind = script::SimStatement::Kind;

constexpr const char* kWordProgId = "Word.Application.11";
// A server's registration is a few registry writes; one that takes longer is not waited for.
constexpr DWORD kRegistrationWait = 60000;

using sim_json::closed;
using sim_json::made;
using sim_json::ok;

std::string utf8(const wchar_t* s, int n) {
  return text::utf8(std::u16string(s, s + n));
}

// The program registered as Word's local server, else WINWORD.EXE beside the tool.
fs::path wordProgram() {
  try {
    if (auto e = ole::ClassRegistry::current().findProgId(kWordProgId);
        e && !e->localServer.empty()) {
      std::wstring command = pathFromUtf8(e->localServer).wstring();
      if (!command.empty() && command.front() == L'"')
        return command.substr(1, command.find(L'"', 1) - 1);
      return command.substr(0, command.find(L' '));
    }
  } catch (const ole::Error&) {
    // An unreadable registry names no program.
  }
  return pathFromUtf8(executableFolder()) / L"WINWORD.EXE";
}

// Runs the Word's program with one switch (/regserver, /unregserver) and waits for it.
void runWordProgram(const wchar_t* sw) {
  fs::path program = wordProgram();
  std::error_code ec;
  if (!fs::is_regular_file(program, ec))
    throw ole::Error(ole::vb::FileNotFound, u"k72058",
                     text::utf16("The Word server " + utf8Path(program) + " is not there."));
  std::wstring command = L"\"" + program.wstring() + L"\" " + sw;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi))
    throw ole::Error(
        ole::vb::PathFileAccessError, u"k72058",
        text::utf16("The Word server " + utf8Path(program) + " cannot be started (error " +
                    std::to_string(::GetLastError()) + ")."));
  ::WaitForSingleObject(pi.hProcess, kRegistrationWait);
  ::CloseHandle(pi.hThread);
  ::CloseHandle(pi.hProcess);
}

struct WindowSearch {
  std::vector<channel::ProcessId> words;
  Json rows = Json::array();
};

BOOL CALLBACK addWindowRow(::HWND h, LPARAM p) {
  auto& s = *reinterpret_cast<WindowSearch*>(p);
  DWORD pid = 0;
  ::GetWindowThreadProcessId(h, &pid);
  bool listed = eword::other_program::owns(win::ours(h));
  for (auto w : s.words) listed = listed || w == pid;
  if (!listed) return TRUE;
  wchar_t cls[256] = {}, title[512] = {};
  int nc = ::GetClassNameW(h, cls, 256);
  // The system's own input-method window of each thread is none of Word's windows.
  if (std::wstring_view(cls, nc) == L"IME") return TRUE;
  int nt = ::GetWindowTextW(h, title, 512);
  Json r = Json::object();
  r["hwnd"] = win::ours(h);
  r["class"] = utf8(cls, nc);
  r["title"] = utf8(title, nt);
  r["visible"] = ::IsWindowVisible(h) != FALSE;
  r["exstyle"] = static_cast<int32_t>(::GetWindowLongW(h, GWL_EXSTYLE));
  r["owner"] = win::ours(::GetWindow(h, GW_OWNER));
  r["parent"] = win::ours(::GetParent(h));
  s.rows.push_back(std::move(r));
  return TRUE;
}

// The top-level windows of the running Words and of the other program the statements open
// beside them, top to bottom, with what the system says of them
// (it adds WS_EX_WINDOWEDGE to a window with a raised edge, for one).
Json windowRows() {
  WindowSearch search{channel::running()};
  ::EnumWindows(addWindowRow, reinterpret_cast<LPARAM>(&search));
  return std::move(search.rows);
}

}  // namespace

Json SimActions::run(const script::SimStatement& s) {
  switch (s.kind) {
    case Kind::Start:
      return made(channel::start());
    case Kind::Uninstall:
      runWordProgram(L"/unregserver");
      return ok();
    case Kind::Install:
      runWordProgram(L"/regserver");
      return ok();
    case Kind::Windows: {
      Json j = ok();
      j["windows"] = windowRows();
      return j;
    }
    default:
      break;
  }

  // The rest acts on a running Word.
  if (channel::running().empty())
    throw ole::Error(ole::vb::ObjectNotSet, u"k72058",
                     u"No Word is held or running: the sim statement has nothing to act on.");
  std::string title = text::utf8(s.title);
  switch (s.kind) {
    case Kind::Dialog:
      return made(channel::dialog(title, s.owner == script::SimStatement::Owner::Dialog));
    case Kind::Toolbar:
      return made(channel::toolbar(title));
    case Kind::Window:
      return made(eword::other_program::openWindow(
          title, s.exStyle,
          s.owner == script::SimStatement::Owner::Main ? channel::mainWindow() : 0));
    case Kind::Menu:
      return made(channel::menu());
    case Kind::Balloon:
      return made(channel::balloon());
    case Kind::Escape:
      return closed(channel::escape());
    case Kind::CloseDialog:
      return closed(channel::closeDialog());
    case Kind::Click:
      return closed(channel::click());
    case Kind::Hide:
      channel::hide();
      return ok();
    case Kind::Minimize:
      channel::minimize();
      return ok();
    case Kind::Kill:
      channel::kill();
      return ok();
    case Kind::FailAfter:
      channel::failAfter(s.after, s.errorNumber.value_or(0));
      return ok();
    case Kind::FailMember:
      channel::failMember(s.member, s.times.value_or(1), s.errorNumber.value_or(0));
      return ok();
    default:
      return ok();
  }
}

}  // namespace cli
