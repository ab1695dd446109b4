// Scratch folders on Windows: made under the user's temporary folder (GetTempPathW), named by the
// prefix and six random characters, the paths in UTF-8 as the rest of the platform keeps them.
#include "platform/machine/scratch_folders.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <random>
#include <system_error>
#include <vector>

#include "platform/unicode/unicode.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

struct ScratchFolders {
  std::mutex lock;
  std::vector<std::string> folders;
  bool ending = false;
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
  static std::mt19937 random(std::random_device{}() ^ ::GetCurrentProcessId());
  const wchar_t letters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::wstring candidate = base;
    for (int i = 0; i < 6; ++i) candidate += letters[random() % 36];
    if (::CreateDirectoryW(candidate.c_str(), nullptr)) {
      r.folders.push_back(utf8(candidate));
      return r.folders.back();
    }
    if (::GetLastError() != ERROR_ALREADY_EXISTS) return {};
  }
  return {};
}

void removeScratchFolder(const std::string& path) {
  ScratchFolders& r = registry();
  std::lock_guard<std::mutex> hold(r.lock);
  auto it = std::find(r.folders.begin(), r.folders.end(), path);
  if (it == r.folders.end()) return;
  removeTree(path);
  r.folders.erase(it);
}

void removeEveryScratchFolder() {
  ScratchFolders& r = registry();
  std::lock_guard<std::mutex> hold(r.lock);
  r.ending = true;
  for (const auto& f : r.folders) removeTree(f);
  r.folders.clear();
}

}  // namespace platform
