// The Windows side of the platform layer on the real system, one line a case ("ok ..." or
// "FAIL ..."), exit 1 when a case fails: the file functions raise Visual Basic's errors for the
// system's failures, MakeSureDirectoryPathExists and the window functions take the component's
// UTF-8 through the ANSI code page, and SendKeys "{ESC}" reaches the foreground window.
#include "platform/automation/error.h"
#include "platform/unicode/unicode.h"
#include "platform/win32/held_files.h"
#include "platform/windows/files.h"
#include "platform/windows/user32.h"

// After the platform's headers: windows.h defines the status codes as macros.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

int failures = 0;

void report(bool ok, const std::string& what) {
  std::printf("%s %s\n", ok ? "ok" : "FAIL", what.c_str());
  if (!ok) ++failures;
}

// The number the call raises (0 when it raises nothing).
int32_t raised(const std::function<void()>& f) {
  try {
    f();
  } catch (const ole::Error& e) {
    return e.number();
  }
  return 0;
}

std::u16string u16(const std::wstring& w) {
  return std::u16string(w.begin(), w.end());
}

void touch(const std::wstring& path) {
  HANDLE h = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  ::CloseHandle(h);
}

LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_KEYDOWN && w == VK_ESCAPE)
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, ::GetWindowLongPtrW(hwnd, GWLP_USERDATA) + 1);
  return ::DefWindowProcW(hwnd, msg, w, l);
}

void pump() {
  MSG m;
  while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&m);
    ::DispatchMessageW(&m);
  }
}

}  // namespace

int main() {
  wchar_t tmp[MAX_PATH];
  ::GetTempPathW(MAX_PATH, tmp);
  std::wstring dir = std::wstring(tmp) + L"k72058 platform check \u00e9\\";
  ::CreateDirectoryW(dir.c_str(), nullptr);
  std::wstring a = dir + L"a.doc", b = dir + L"b.doc", ro = dir + L"lecture seule.doc";
  std::wstring held = dir + L"ouvert.doc", missing = dir + L"absent.doc";
  std::wstring noFolder = dir + L"nulle part\\x.doc";
  touch(a);
  touch(b);
  touch(ro);
  touch(held);
  ::SetFileAttributesW(ro.c_str(), FILE_ATTRIBUTE_READONLY);
  HANDLE open = ::CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);

  // Kill, Name and SetAttr as Visual Basic raises their failures.
  const struct {
    const char* what;
    std::function<void()> call;
    int32_t number;
  } files[] = {
      {"Kill of a missing file: 53", [&] { win::deleteFile(u16(missing)); }, 53},
      {"Kill in a missing folder: 53", [&] { win::deleteFile(u16(noFolder)); }, 53},
      {"Kill of a read-only file: 70", [&] { win::deleteFile(u16(ro)); }, 70},
      {"Kill of a file another program holds open: 70", [&] { win::deleteFile(u16(held)); }, 70},
      {"Name of a missing file: 53", [&] { win::renameFile(u16(missing), u16(dir + L"c")); }, 53},
      {"Name onto an existing file: 58", [&] { win::renameFile(u16(a), u16(b)); }, 58},
      {"Name into a missing folder: 76", [&] { win::renameFile(u16(a), u16(noFolder)); }, 76},
      {"Name from a missing folder: 76", [&] { win::renameFile(u16(noFolder), u16(a)); }, 76},
      {"Name of a file held open: 75", [&] { win::renameFile(u16(held), u16(dir + L"d.doc")); },
       75},
      {"SetAttr of a missing file: 53", [&] { win::clearAttributes(u16(missing)); }, 53},
      {"SetAttr clears read-only", [&] { win::clearAttributes(u16(ro)); }, 0},
      {"Kill once read-only is cleared", [&] { win::deleteFile(u16(ro)); }, 0},
      {"Name to an accented name", [&] { win::renameFile(u16(a), u16(dir + L"mod\u00e8le.doc")); },
       0},
  };
  for (const auto& c : files) {
    int32_t n = raised(c.call);
    report(n == c.number, std::string(c.what) + " (raised " + std::to_string(n) + ")");
  }
  ::CloseHandle(open);

  // A file the Word holds (an open document) is held for the system: others may read it, not
  // write, delete or rename it, until it is let go; the holder saves over it meanwhile.
  {
    std::wstring doc = dir + L"document ouvert.doc", copy = dir + L"nouvelle version.doc";
    touch(doc);
    win::holdFile(u16(doc));
    win::holdFile(u16(doc));  // held twice: by a document and by an add-in, say
    auto refused = [&] {
      HANDLE w = ::CreateFileW(doc.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, 0, nullptr);
      if (w != INVALID_HANDLE_VALUE) ::CloseHandle(w);
      return w == INVALID_HANDLE_VALUE && !::DeleteFileW(doc.c_str()) &&
             !::MoveFileExW(doc.c_str(), copy.c_str(), 0);
    };
    HANDLE r = ::CreateFileW(doc.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
    report(r != INVALID_HANDLE_VALUE && refused(),
           "a held file is read by others, not written, deleted or renamed");
    if (r != INVALID_HANDLE_VALUE) ::CloseHandle(r);
    touch(copy);
    bool saved = win::replacingHeldFile(u16(doc), [&] {
      return ::MoveFileExW(copy.c_str(), doc.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
    });
    report(saved && !win::fileExists(u16(copy)) && refused(),
           "the holder saves over its held file, which is held again afterwards");
    win::releaseFile(u16(doc));
    report(refused(), "a file held twice and let go once is still held");
    win::releaseFile(u16(doc));
    report(::DeleteFileW(doc.c_str()) != FALSE, "a file let go is deleted");
  }

  // Paths named from a root, not from a current folder.
  const struct {
    const char16_t* path;
    bool absolute;
  } paths[] = {
      {u"C:\\Mes documents\\a.doc", true},
      {u"c:/a.doc", true},
      {u"\\\\serveur\\partage", true},
      {u"\\Windows", true},
      {u"C:a.doc", false},
      {u"a.doc", false},
      {u"Mes documents\\a.doc", false},
      {u"", false},
  };
  for (const auto& c : paths)
    report(win::isAbsolutePath(c.path) == c.absolute,
           "isAbsolutePath " + text::utf8(c.path) + ": " + (c.absolute ? "yes" : "no"));

  report(win::fileExists(u16(dir + L"mod\u00e8le.doc")) && !win::fileExists(u16(a)),
         "the renamed file is there under its accented name");

  // The template folder: UTF-8 in, the ANSI code page to imagehlp, the accented name on disk.
  std::wstring modeles = dir + L"Corvat Mod\u00e8les\\";
  std::string utf8 = text::utf8(u16(modeles));
  report(win::MakeSureDirectoryPathExists(utf8.c_str()) == 1,
         "MakeSureDirectoryPathExists of ...\\Corvat Mod\u00e8les\\ (code page " +
             std::to_string(::GetACP()) + ")");
  report(win::folderExists(u16(modeles)), "the folder is named Corvat Mod\u00e8les on disk");

  // A window with an accented title, found and read through the "A" functions.
  WNDCLASSW wc{};
  wc.lpfnWndProc = windowProc;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.lpszClassName = L"K72058Check";
  ::RegisterClassW(&wc);
  HWND w = ::CreateWindowExW(0, L"K72058Check", L"Mod\u00e8les - v\u00e9rification",
                             WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                             wc.hInstance, nullptr);
  report(w != nullptr, "a window is made");
  const std::string title8 = text::utf8(u"Mod\u00e8les - v\u00e9rification");
  win::HWND found = win::FindWindowA("K72058Check", title8.c_str());
  report(found == static_cast<win::HWND>(reinterpret_cast<intptr_t>(w)),
         "FindWindowA finds it by its accented title");
  char title[64];
  win::GetWindowTextA(found, title, sizeof title);
  report(std::string(title) == title8, "GetWindowTextA reads the title back in UTF-8");
  char shortTitle[4];
  int n = win::GetWindowTextA(found, shortTitle, sizeof shortTitle);
  report(n == 3 && std::string(shortTitle) == "Mod", "GetWindowTextA cuts at the buffer's size");
  char cls[32];
  win::GetClassNameA(found, cls, sizeof cls);
  report(std::string(cls) == "K72058Check", "GetClassNameA");

  // "{ESC}" through SendInput, waited for, reaches the foreground window.
  win::SetForegroundWindow(found);
  pump();
  win::SendKeys("{ESC}", true);
  for (int i = 0; i < 50 && ::GetWindowLongPtrW(w, GWLP_USERDATA) == 0; ++i) {
    pump();
    ::Sleep(10);
  }
  report(::GetWindowLongPtrW(w, GWLP_USERDATA) == 1, "SendKeys {ESC} reaches the window once");
  ::DestroyWindow(w);

  for (const wchar_t* f : {L"b.doc", L"mod\u00e8le.doc", L"ouvert.doc"})
    ::DeleteFileW((dir + f).c_str());
  ::RemoveDirectoryW(modeles.c_str());
  ::RemoveDirectoryW(dir.c_str());
  return failures ? 1 : 0;
}
