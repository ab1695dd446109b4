#include "platform/word/files/programs.h"

#include <windows.h>

#include <cstdlib>
#include <random>

#include "platform/unicode/unicode.h"

namespace eword::files {

namespace {

std::wstring wide(std::string_view utf8) {
  const std::u16string u = text::utf16(utf8);
  return std::wstring(u.begin(), u.end());
}

// One argument of a command line, quoted as the C run time's parser reads it back.
void appendArgument(std::wstring& line, const std::wstring& arg) {
  if (!line.empty()) line += L' ';
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += arg;
    return;
  }
  line += L'"';
  for (size_t i = 0;; ++i) {
    size_t slashes = 0;
    while (i < arg.size() && arg[i] == L'\\') {
      ++i;
      ++slashes;
    }
    if (i == arg.size()) {
      line.append(slashes * 2, L'\\');
      break;
    }
    if (arg[i] == L'"') {
      line.append(slashes * 2 + 1, L'\\');
    } else {
      line.append(slashes, L'\\');
    }
    line += arg[i];
  }
  line += L'"';
}

struct Handle {
  HANDLE h = nullptr;
  ~Handle() {
    if (h && h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
  }
};

}  // namespace

std::string programFileName(std::string_view name) {
  return std::string(name) + ".exe";
}

std::string converterAdvice(std::string_view) {
  return "Install LibreOffice, with the folder of its soffice.exe in PATH or K72058_SOFFICE "
         "naming that program,";
}

bool isExecutable(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

std::vector<std::filesystem::path> searchFolders() {
  std::vector<std::filesystem::path> out;
  const DWORD n = ::GetEnvironmentVariableW(L"PATH", nullptr, 0);
  if (n == 0) return out;
  std::wstring path(n, L'\0');
  path.resize(::GetEnvironmentVariableW(L"PATH", path.data(), n));
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(L';', start);
    if (end == std::wstring::npos) end = path.size();
    if (end > start) out.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

std::string utf8Of(const std::filesystem::path& p) {
  const std::wstring& w = p.native();
  return text::utf8(std::u16string(w.begin(), w.end()));
}

std::optional<int> runProgram(const std::vector<std::string>& args, std::chrono::seconds timeout,
                              bool& started) {
  started = false;
  if (args.empty()) return std::nullopt;
  std::wstring line;
  for (const std::string& a : args) appendArgument(line, wide(a));
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  Handle nul{::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           &inherit, OPEN_EXISTING, 0, nullptr)};
  // A job that ends every process in it when its last handle is closed: what the program starts
  // goes with it.
  Handle job{::CreateJobObjectW(nullptr, nullptr)};
  if (!job.h || nul.h == INVALID_HANDLE_VALUE) return std::nullopt;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  ::SetInformationJobObject(job.h, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = si.hStdOutput = si.hStdError = nul.h;
  PROCESS_INFORMATION pi{};
  if (!::CreateProcessW(wide(args[0]).c_str(), line.data(), nullptr, nullptr, TRUE,
                        CREATE_SUSPENDED | CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi))
    return std::nullopt;
  started = true;
  Handle process{pi.hProcess};
  Handle thread{pi.hThread};
  ::AssignProcessToJobObject(job.h, pi.hProcess);
  ::ResumeThread(pi.hThread);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(timeout).count();
  const DWORD wait = ms >= static_cast<long long>(INFINITE) ? INFINITE - 1 : static_cast<DWORD>(ms);
  if (::WaitForSingleObject(pi.hProcess, wait) != WAIT_OBJECT_0) {
    ::TerminateJobObject(job.h, 1);
    ::WaitForSingleObject(pi.hProcess, INFINITE);
    return std::nullopt;
  }
  DWORD code = 0;
  if (!::GetExitCodeProcess(pi.hProcess, &code)) return -1;
  return static_cast<int>(code);
}

std::string makeTemporaryFolder(const std::string& prefix) {
  wchar_t temp[MAX_PATH + 1];
  const DWORD n = ::GetTempPathW(MAX_PATH + 1, temp);
  if (n == 0 || n > MAX_PATH) return {};
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = prefix;
    for (int i = 0; i < 6; ++i) name += kChars[random() % (sizeof kChars - 1)];
    const std::wstring path = std::wstring(temp, n) + wide(name);
    if (::CreateDirectoryW(path.c_str(), nullptr)) return utf8Of(std::filesystem::path(path));
    if (::GetLastError() != ERROR_ALREADY_EXISTS) return {};
  }
  return {};
}

void removeTemporaryFolder(const std::string& path) {
  if (path.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(std::filesystem::path(wide(path)), ec);
}

}  // namespace eword::files
