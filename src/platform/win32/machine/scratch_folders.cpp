// Scratch folders on Windows: made under the user's temporary folder (GetTempPathW), named by the
// prefix and six random characters, the paths in UTF-8 as the rest of the platform keeps them.
// A process ended at once (a killed Word) removes nothing: beside each folder lies a lock file
// ("<folder>.lock") that its process keeps open, sharing nothing, for as long as the folder is
// in use, and the first folder of a prefix a process makes removes the folders of the same prefix
// whose lock file nobody holds any more.
#include "platform/machine/scratch_folders.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <mutex>
#include <random>
#include <set>
#include <system_error>
#include <vector>

#include "platform/unicode/unicode.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

struct Folder {
  std::string path;
  HANDLE lock;
};

struct ScratchFolders {
  std::mutex lock;
  std::vector<Folder> folders;
  bool ending = false;
  std::set<std::wstring> swept;  // the prefixes swept
};

// Never destroyed: the process may end while static objects are being destroyed.
ScratchFolders& registry() {
  static ScratchFolders* r = new ScratchFolders;
  return *r;
}

fs::path native(const std::string& utf8) {
  std::u16string w = text::utf16(utf8);
  return fs::path(std::wstring(w.begin(), w.end()));
}

std::string utf8(const std::wstring& w) {
  return text::utf8(std::u16string(w.begin(), w.end()));
}

void removeTree(const std::string& path) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    std::error_code ec;
    fs::remove_all(native(path), ec);
    if (!fs::exists(native(path), ec)) return;
  }
}

const wchar_t* const kLockSuffix = L".lock";

// The lock file of a folder, opened for good: no other handle may open it, nor delete it.
HANDLE takeLock(const std::wstring& folder) {
  HANDLE h = ::CreateFileW((folder + kLockSuffix).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  return h == INVALID_HANDLE_VALUE ? nullptr : h;
}

void dropLock(const Folder& f) {
  if (!f.lock) return;
  ::CloseHandle(f.lock);
  ::DeleteFileW((native(f.path).wstring() + kLockSuffix).c_str());
}

// Removes the folders of `base`'s prefix that their processes left behind: their lock file can
// be deleted, as no process holds it. A folder whose lock file is held, or that has none (its
// process is making it), is left alone.
void sweepAbandoned(const std::wstring& base) {
  const std::wstring folder = base.substr(0, base.find_last_of(L'\\') + 1);
  WIN32_FIND_DATAW found;
  HANDLE search = ::FindFirstFileW((base + L"*" + kLockSuffix).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  std::vector<std::wstring> locks;
  do {
    locks.push_back(folder + found.cFileName);
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  const size_t suffix = std::wcslen(kLockSuffix);
  for (const std::wstring& lock : locks)
    if (::DeleteFileW(lock.c_str())) removeTree(utf8(lock.substr(0, lock.size() - suffix)));
}

}  // namespace

std::string makeScratchFolder(const std::string& prefix) {
  ScratchFolders& r = registry();
  std::lock_guard<std::mutex> hold(r.lock);
  if (r.ending) return {};
  wchar_t tmp[MAX_PATH + 1] = {};
  DWORD n = ::GetTempPathW(MAX_PATH + 1, tmp);
  if (n == 0 || n > MAX_PATH) return {};
  std::wstring base(tmp, n);
  std::u16string p16 = text::utf16(prefix);
  base += std::wstring(p16.begin(), p16.end());
  if (r.swept.insert(base).second) sweepAbandoned(base);
  static std::mt19937 random(std::random_device{}() ^ ::GetCurrentProcessId());
  const wchar_t letters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::wstring candidate = base;
    for (int i = 0; i < 6; ++i) candidate += letters[random() % 36];
    if (::CreateDirectoryW(candidate.c_str(), nullptr)) {
      r.folders.push_back({utf8(candidate), takeLock(candidate)});
      return r.folders.back().path;
    }
    if (::GetLastError() != ERROR_ALREADY_EXISTS) return {};
  }
  return {};
}

void removeScratchFolder(const std::string& path) {
  ScratchFolders& r = registry();
  std::lock_guard<std::mutex> hold(r.lock);
  auto it = std::find_if(r.folders.begin(), r.folders.end(),
                         [&](const Folder& f) { return f.path == path; });
  if (it == r.folders.end()) return;
  removeTree(path);
  dropLock(*it);
  r.folders.erase(it);
}

void removeEveryScratchFolder() {
  ScratchFolders& r = registry();
  std::lock_guard<std::mutex> hold(r.lock);
  r.ending = true;
  for (const auto& f : r.folders) {
    removeTree(f.path);
    dropLock(f);
  }
  r.folders.clear();
}

}  // namespace platform
