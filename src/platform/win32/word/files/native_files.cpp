#include "platform/word/files/native_files.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "platform/unicode/unicode.h"
#include "platform/win32/held_files.h"

namespace eword::files {

namespace {

std::wstring wide(const std::string& utf8) {
  const std::u16string u = text::utf16(utf8);
  return std::wstring(u.begin(), u.end());
}

// Closes the handle when it goes.
struct Handle {
  HANDLE h;
  ~Handle() {
    if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
  }
};

}  // namespace

std::filesystem::path pathOf(const std::string& nativePath) {
  return wide(nativePath);
}

std::optional<std::string> readFile(const std::string& nativePath) {
  Handle f{::CreateFileW(wide(nativePath).c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (f.h == INVALID_HANDLE_VALUE || ::GetFileType(f.h) != FILE_TYPE_DISK) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(f.h, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return std::nullopt;
  std::string out;
  out.reserve(
      static_cast<size_t>(static_cast<uint64_t>(info.nFileSizeHigh) << 32 | info.nFileSizeLow));
  char buf[65536];
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(f.h, buf, sizeof buf, &got, nullptr)) return std::nullopt;
    if (got == 0) break;
    out.append(buf, got);
  }
  return out;
}

std::string temporaryBeside(const std::string& nativePath) {
  return nativePath + ".~" + std::to_string(::GetCurrentProcessId()) + ".tmp";
}

bool writeNewFile(const std::string& nativePath, std::string_view bytes, bool flush) {
  const std::wstring path = wide(nativePath);
  bool ok;
  {
    Handle f{::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (f.h == INVALID_HANDLE_VALUE) return false;
    ok = true;
    size_t done = 0;
    while (ok && done < bytes.size()) {
      DWORD put = 0;
      const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
      ok = ::WriteFile(f.h, bytes.data() + done, want, &put, nullptr) && put > 0;
      done += put;
    }
    if (ok && flush) ok = ::FlushFileBuffers(f.h);
  }
  if (!ok) ::DeleteFileW(path.c_str());
  return ok;
}

bool replaceFile(const std::string& from, const std::string& to) {
  // The Word holds its open documents: saving one over its file lets go of it meanwhile.
  return win::replacingHeldFile(text::utf16(to), [&] {
    return ::MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
  });
}

void removeFile(const std::string& nativePath) {
  ::DeleteFileW(wide(nativePath).c_str());
}

}  // namespace eword::files
