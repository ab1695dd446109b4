// Word on Windows is a program of its own, a COM local server: the tool installs nothing into
// itself. When no Word is registered as "Word.Application.11" (or the program registered is
// gone), the Word server beside the tool registers itself (WINWORD.EXE /regserver); without one
// there, the component finds no Word, as on a computer without Word.
#include <filesystem>
#include <string>
#include <system_error>

#include "cli/host/executable_folder.h"
#include "cli/host/utf8_path.h"
#include "cli/host/word_installation.h"
#include "platform/automation/activation.h"
#include "platform/automation/error.h"

// After the automation layer's headers, whose names the system's macros would replace.
#include <windows.h>

namespace cli {

namespace fs = std::filesystem;

namespace {

constexpr const char* kWordProgId = "Word.Application.11";
constexpr const wchar_t* kWordProgram = L"WINWORD.EXE";
// A server's registration is a few registry writes; one that takes longer is not waited for.
constexpr DWORD kRegistrationWait = 60000;

// The program of a LocalServer32 value: quoted, or what comes before its arguments.
std::wstring programOf(const std::wstring& command) {
  if (!command.empty() && command.front() == L'"') {
    auto end = command.find(L'"', 1);
    return command.substr(1, end == std::wstring::npos ? std::wstring::npos : end - 1);
  }
  std::wstring lower = command;
  for (auto& c : lower) c = static_cast<wchar_t>(::towlower(c));
  auto exe = lower.find(L".exe");
  return exe == std::wstring::npos ? command : command.substr(0, exe + 4);
}

bool wordIsRegistered() {
  try {
    auto entry = ole::ClassRegistry::current().findProgId(kWordProgId);
    std::error_code ec;
    return entry && !entry->localServer.empty() &&
           fs::is_regular_file(programOf(pathFromUtf8(entry->localServer).wstring()), ec);
  } catch (const ole::Error&) {
    return false;
  }
}

}  // namespace

void installEmbeddedWord() {
  if (wordIsRegistered()) return;
  std::string folder = executableFolder();
  if (folder.empty()) return;
  fs::path program = pathFromUtf8(folder) / kWordProgram;
  std::error_code ec;
  if (!fs::is_regular_file(program, ec)) return;
  std::wstring command = L"\"" + program.wstring() + L"\" /regserver";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi))
    return;
  ::WaitForSingleObject(pi.hProcess, kRegistrationWait);
  ::CloseHandle(pi.hThread);
  ::CloseHandle(pi.hProcess);
}

}  // namespace cli
