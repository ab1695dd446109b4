// File operations on Windows: kernel32's wide functions, their failures mapped onto Visual
// Basic's errors as SetAttr, Kill and Name raise them.
#include "platform/windows/files.h"

#include "platform/automation/error.h"
#include "platform/unicode/unicode.h"
#include "platform/win32/held_files.h"

// After the platform's headers: windows.h defines the status codes as macros.
#include <windows.h>

#include <map>
#include <mutex>

namespace win {

namespace {

std::wstring wide(std::u16string_view path) {
  return std::wstring(path.begin(), path.end());
}

[[noreturn]] void raise(int32_t number) {
  throw ole::Error(number);
}

// The error Visual Basic raises for a system failure, with the statement's own choice for a
// refused access (Kill: 70, Name: 75).
int32_t numberOf(DWORD error, int32_t accessDenied) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return ole::vb::FileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
      return ole::vb::PathNotFound;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return ole::vb::FileAlreadyExists;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return accessDenied;
    default:
      return ole::vb::PathFileAccessError;
  }
}

DWORD attributes(std::u16string_view path) {
  if (path.empty()) return INVALID_FILE_ATTRIBUTES;
  return ::GetFileAttributesW(wide(path).c_str());
}

bool endsWithSeparator(std::u16string_view path) {
  return !path.empty() && (path.back() == u'/' || path.back() == u'\\');
}

// Files held open by programs of this process, as a count per path without regard to case, and
// the handle that holds each for the system while it is held.
struct Holds {
  std::mutex lock;
  std::map<std::u16string, int> count;
  std::map<std::u16string, HANDLE> handles;
};
Holds& holds() {
  static Holds h;
  return h;
}
std::u16string holdKey(std::u16string_view path) {
  std::u16string s = text::lcase(path);
  for (auto& c : s)
    if (c == u'/') c = u'\\';
  return s;
}

// A handle that lets others read the file and nothing else; none when the file cannot be opened
// (not there yet, or held by another program that lets nobody in).
HANDLE openHold(std::u16string_view path) {
  HANDLE h = ::CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  return h == INVALID_HANDLE_VALUE ? nullptr : h;
}

}  // namespace

std::string nativePath(std::u16string_view path) {
  std::string s = text::utf8(path);
  for (auto& c : s)
    if (c == '/') c = '\\';
  return s;
}

bool isAbsolutePath(std::u16string_view path) {
  if (path.empty()) return false;
  if (path.front() == u'/' || path.front() == u'\\') return true;  // rooted, or a network name
  const bool letter = (path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z');
  return path.size() >= 3 && letter && path[1] == u':' && (path[2] == u'\\' || path[2] == u'/');
}

bool fileExists(std::u16string_view path) {
  DWORD a = attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool folderExists(std::u16string_view path) {
  DWORD a = attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void clearAttributes(std::u16string_view path) {
  if (path.empty()) raise(ole::vb::FileNotFound);
  if (!::SetFileAttributesW(wide(path).c_str(), FILE_ATTRIBUTE_NORMAL))
    raise(numberOf(::GetLastError(), ole::vb::PathFileAccessError));
}

void setReadOnly(std::u16string_view path, bool readOnly) {
  DWORD a = attributes(path);
  if (a == INVALID_FILE_ATTRIBUTES) raise(numberOf(::GetLastError(), ole::vb::FileNotFound));
  a = readOnly ? (a | FILE_ATTRIBUTE_READONLY) : (a & ~DWORD(FILE_ATTRIBUTE_READONLY));
  if (a == 0) a = FILE_ATTRIBUTE_NORMAL;
  if (!::SetFileAttributesW(wide(path).c_str(), a))
    raise(numberOf(::GetLastError(), ole::vb::PathFileAccessError));
}

void deleteFile(std::u16string_view path) {
  if (path.empty() || !fileExists(path)) raise(ole::vb::FileNotFound);
  if (fileInUse(path)) raise(ole::vb::PermissionDenied);
  if (!::DeleteFileW(wide(path).c_str()))
    raise(numberOf(::GetLastError(), ole::vb::PermissionDenied));
}

void renameFile(std::u16string_view from, std::u16string_view to) {
  if (from.empty() || to.empty() || endsWithSeparator(to) || endsWithSeparator(from))
    raise(ole::vb::PathFileAccessError);
  if (attributes(from) == INVALID_FILE_ATTRIBUTES)
    raise(numberOf(::GetLastError(), ole::vb::PathFileAccessError));
  if (attributes(to) != INVALID_FILE_ATTRIBUTES) raise(ole::vb::FileAlreadyExists);
  if (fileInUse(from)) raise(ole::vb::PathFileAccessError);
  // Another volume: the move copies, then removes the source.
  if (!::MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_COPY_ALLOWED))
    raise(numberOf(::GetLastError(), ole::vb::PathFileAccessError));
}

void holdFile(std::u16string_view path) {
  std::lock_guard<std::mutex> g(holds().lock);
  const std::u16string key = holdKey(path);
  if (holds().count[key]++ == 0)
    if (HANDLE h = openHold(path)) holds().handles[key] = h;
}

void releaseFile(std::u16string_view path) {
  std::lock_guard<std::mutex> g(holds().lock);
  const std::u16string key = holdKey(path);
  auto it = holds().count.find(key);
  if (it == holds().count.end() || --it->second > 0) return;
  holds().count.erase(it);
  if (auto h = holds().handles.find(key); h != holds().handles.end()) {
    ::CloseHandle(h->second);
    holds().handles.erase(h);
  }
}

bool replacingHeldFile(std::u16string_view path, const std::function<bool()>& replace) {
  const std::u16string key = holdKey(path);
  {
    std::lock_guard<std::mutex> g(holds().lock);
    if (auto h = holds().handles.find(key); h != holds().handles.end()) {
      ::CloseHandle(h->second);
      holds().handles.erase(h);
    }
  }
  const bool done = replace();
  std::lock_guard<std::mutex> g(holds().lock);
  if (holds().count.count(key) && !holds().handles.count(key))
    if (HANDLE h = openHold(path)) holds().handles[key] = h;
  return done;
}

bool fileInUse(std::u16string_view path) {
  std::lock_guard<std::mutex> g(holds().lock);
  return holds().count.count(holdKey(path)) != 0;
}

}  // namespace win
