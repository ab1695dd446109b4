#include "platform/windows/files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>

#include "platform/automation/error.h"
#include "platform/machine/machine.h"
#include "platform/unicode/unicode.h"

namespace fs = std::filesystem;

namespace win {

namespace {

// The open-file table of the machine: lexically normal native path -> holds.
struct FileHolds {
  std::map<std::string, int> holds;
};

std::string key(std::u16string_view path) {
  return fs::path(nativePath(path)).lexically_normal().string();
}

[[noreturn]] void raise(int32_t number) {
  throw ole::Error(number);
}

bool isFile(const std::string& p) {
  std::error_code ec;
  auto st = fs::status(p, ec);
  return !ec && fs::exists(st) && !fs::is_directory(st);
}

bool exists(const std::string& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

bool parentExists(const std::string& p) {
  fs::path parent = fs::path(p).parent_path();
  if (parent.empty()) return true;
  std::error_code ec;
  return fs::is_directory(parent, ec);
}

bool endsWithSeparator(std::u16string_view path) {
  return !path.empty() && (path.back() == u'/' || path.back() == u'\\');
}

bool readOnly(const std::string& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return false;
  return (st.st_mode & S_IWUSR) == 0;
}

// The folder of a path gives no right to write in it (no write permission for its owner): a
// read-only medium, or a folder of another user. Checked here and not only by the system, so that
// it holds for a process the system lets write anywhere, as it does for read-only files.
bool folderReadOnly(const std::string& p) {
  fs::path parent = fs::path(p).parent_path();
  return readOnly(parent.empty() ? std::string(".") : parent.string());
}

}  // namespace

std::string nativePath(std::u16string_view path) {
  std::string s = text::utf8(path);
  for (auto& c : s)
    if (c == '\\') c = '/';
  return s;
}

bool isAbsolutePath(std::u16string_view path) {
  return !path.empty() && (path.front() == u'/' || path.front() == u'\\');
}

bool fileExists(std::u16string_view path) {
  return !path.empty() && isFile(nativePath(path));
}

bool folderExists(std::u16string_view path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(nativePath(path), ec);
}

void clearAttributes(std::u16string_view path) {
  std::string p = nativePath(path);
  if (path.empty() || !exists(p)) raise(ole::vb::FileNotFound);
  std::error_code ec;
  fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
  if (ec) raise(ole::vb::PathFileAccessError);
}

void setReadOnly(std::u16string_view path, bool ro) {
  std::string p = nativePath(path);
  if (path.empty() || !exists(p)) raise(ole::vb::FileNotFound);
  std::error_code ec;
  fs::permissions(p, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  ro ? fs::perm_options::remove : fs::perm_options::add, ec);
  if (ec) raise(ole::vb::PathFileAccessError);
}

void deleteFile(std::u16string_view path) {
  std::string p = nativePath(path);
  if (path.empty() || !isFile(p)) raise(ole::vb::FileNotFound);
  if (readOnly(p) || folderReadOnly(p) || fileInUse(path)) raise(ole::vb::PermissionDenied);
  std::error_code ec;
  fs::remove(p, ec);
  if (ec) raise(ole::vb::PermissionDenied);
}

void renameFile(std::u16string_view from, std::u16string_view to) {
  if (from.empty() || to.empty() || endsWithSeparator(to) || endsWithSeparator(from))
    raise(ole::vb::PathFileAccessError);
  std::string a = nativePath(from), b = nativePath(to);
  if (!parentExists(a)) raise(ole::vb::PathNotFound);
  if (!exists(a)) raise(ole::vb::FileNotFound);
  if (exists(b)) raise(ole::vb::FileAlreadyExists);
  if (!parentExists(b)) raise(ole::vb::PathNotFound);
  if (fileInUse(from) || folderReadOnly(a) || folderReadOnly(b))
    raise(ole::vb::PathFileAccessError);
  std::error_code ec;
  fs::rename(a, b, ec);
  if (ec == std::errc::cross_device_link) {
    // Another file system: a move is a copy followed by the removal of the source.
    ec.clear();
    fs::copy(a, b, fs::copy_options::recursive, ec);
    if (!ec) fs::remove_all(a, ec);
  }
  if (ec) raise(ole::vb::PathFileAccessError);
}

void holdFile(std::u16string_view path) {
  platform::Machine::current().service<FileHolds>().holds[key(path)]++;
}

void releaseFile(std::u16string_view path) {
  auto* m = platform::Machine::currentOrNull();
  if (!m) return;
  auto& h = m->service<FileHolds>().holds;
  auto it = h.find(key(path));
  if (it != h.end() && --it->second <= 0) h.erase(it);
}

bool fileInUse(std::u16string_view path) {
  auto& h = platform::Machine::current().service<FileHolds>().holds;
  return h.count(key(path)) != 0;
}

}  // namespace win
