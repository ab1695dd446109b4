// A client of the embedded Word's local server (WINWORD.EXE, registered) under the system's COM:
// activation by ProgID, the running-object table, automation through the standard IDispatch
// proxy, the message filter while something modal is open, Word's errors crossing, the side
// channel, and what a client sees of a Word that was killed or quit. Prints a line per failed
// check ("FAIL ...") and a few "seen ..." lines of what the system gave; exits with 1 on a failure.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/automation/error.h"
#include "platform/win32/sim/other_program.h"
#include "platform/win32/sim/word_sim_channel.h"
// After the platform's headers, whose names some of its macros would take.
#include <windows.h>
// After windows.h.
#include <objbase.h>
#include <oleauto.h>

namespace {

int failures = 0;

void check(bool ok, const std::string& what) {
  if (!ok) {
    std::printf("FAIL %s\n", what.c_str());
    ++failures;
  }
}

const CLSID kWord = {0x000209FF, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// One late-bound call: its status, result and exception information.
struct Call {
  HRESULT hr = E_FAIL;
  VARIANT result{};
  EXCEPINFO excep{};
  Call() { ::VariantInit(&result); }
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;
  ~Call() {
    ::VariantClear(&result);
    ::SysFreeString(excep.bstrSource);
    ::SysFreeString(excep.bstrDescription);
    ::SysFreeString(excep.bstrHelpFile);
  }
  IDispatch* object() const { return result.vt == VT_DISPATCH ? result.pdispVal : nullptr; }
  std::wstring text() const {
    return result.vt == VT_BSTR && result.bstrVal ? result.bstrVal : L"";
  }
  long number() const {
    VARIANT v;
    ::VariantInit(&v);
    long n = -1;
    if (SUCCEEDED(::VariantChangeType(&v, const_cast<VARIANT*>(&result), 0, VT_I4))) n = v.lVal;
    return n;
  }
  // The error's number as a Visual Basic client reads it.
  long errorNumber() const {
    HRESULT code = excep.scode ? excep.scode : hr;
    if (hr == DISP_E_EXCEPTION && excep.wCode) return excep.wCode;
    if ((static_cast<unsigned long>(code) & 0xFFFF0000u) == 0x800A0000u) return code & 0xFFFF;
    return code;
  }
  std::wstring source() const { return excep.bstrSource ? excep.bstrSource : L""; }
};

// args: the call's arguments in their natural order.
void invoke(Call& c, IDispatch* object, const wchar_t* name, WORD flags,
            std::vector<VARIANT> args = {}) {
  if (!object) {
    c.hr = E_POINTER;
    return;
  }
  DISPID id = 0;
  LPOLESTR n = const_cast<LPOLESTR>(name);
  c.hr = object->GetIDsOfNames(IID_NULL, &n, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(c.hr)) return;
  std::vector<VARIANT> reversed(args.rbegin(), args.rend());
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(),
                    flags == DISPATCH_PROPERTYPUT ? &put : nullptr,
                    static_cast<UINT>(reversed.size()), flags == DISPATCH_PROPERTYPUT ? 1u : 0u};
  UINT argErr = 0;
  c.hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                        flags == DISPATCH_PROPERTYPUT ? nullptr : &c.result, &c.excep, &argErr);
}

VARIANT text(const wchar_t* s) {
  VARIANT v;
  v.vt = VT_BSTR;
  v.bstrVal = ::SysAllocString(s);
  return v;
}

VARIANT boolean(bool b) {
  VARIANT v;
  v.vt = VT_BOOL;
  v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

long documentCount(IDispatch* app, HRESULT* hr = nullptr) {
  Call docs, count;
  invoke(docs, app, L"Documents", DISPATCH_PROPERTYGET);
  invoke(count, docs.object(), L"Count", DISPATCH_PROPERTYGET);
  if (hr) *hr = FAILED(docs.hr) ? docs.hr : count.hr;
  return SUCCEEDED(count.hr) ? count.number() : -1;
}

bool sameObject(IUnknown* a, IUnknown* b) {
  IUnknown *ua = nullptr, *ub = nullptr;
  a->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&ua));
  b->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&ub));
  bool same = ua && ua == ub;
  if (ua) ua->Release();
  if (ub) ub->Release();
  return same;
}

std::string hex(HRESULT h) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08lX", static_cast<unsigned long>(h));
  return buf;
}

bool waitForWords(size_t count) {
  for (int i = 0; i < 200; ++i) {
    if (eword::channel::running().size() == count) return true;
    ::Sleep(50);
  }
  return false;
}

std::string narrow(const std::wstring& w) {
  std::string s;
  for (wchar_t c : w) s += c < 128 ? static_cast<char>(c) : '?';
  return s;
}

// The statuses a client gets from a server that is gone, as the system gives them.
bool serverGone(HRESULT h) {
  return h == static_cast<HRESULT>(0x800706BA) ||  // RPC_S_SERVER_UNAVAILABLE
         h == static_cast<HRESULT>(0x800706BE) ||  // RPC_S_CALL_FAILED
         h == RPC_E_SERVER_DIED || h == RPC_E_SERVER_DIED_DNE || h == RPC_E_DISCONNECTED;
}

void session() {
  namespace channel = eword::channel;
  CLSID byProgId{}, byVersion{};
  check(SUCCEEDED(::CLSIDFromProgID(L"Word.Application", &byProgId)) && byProgId == kWord,
        "Word.Application names Word's class");
  check(SUCCEEDED(::CLSIDFromProgID(L"Word.Application.11", &byVersion)) && byVersion == kWord,
        "Word.Application.11 names Word's class");

  // CreateObject("Word.Application") starts the server; GetObject(, ...) finds the same Word.
  IDispatch* app = nullptr;
  HRESULT h = ::CoCreateInstance(kWord, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                 reinterpret_cast<void**>(&app));
  check(SUCCEEDED(h) && app, "CoCreateInstance starts Word: " + hex(h));
  if (!app) return;
  check(waitForWords(1), "one Word answers on its side channel");
  IUnknown* active = nullptr;
  h = ::GetActiveObject(kWord, nullptr, &active);
  check(SUCCEEDED(h) && active && sameObject(app, active),
        "GetActiveObject finds the same Application: " + hex(h));
  if (active) active->Release();

  Call name;
  invoke(name, app, L"Name", DISPATCH_PROPERTYGET);
  check(name.text() == L"Microsoft Word", "Application.Name: " + narrow(name.text()));
  check(documentCount(app) == 0, "a Word started through automation has no document");
  {
    // The user's templates folder ("...\Modèles") is there under its own name.
    Call options, path;
    VARIANT which;
    which.vt = VT_I4;
    which.lVal = 2;  // wdUserTemplatesPath
    invoke(options, app, L"Options", DISPATCH_PROPERTYGET);
    invoke(path, options.object(), L"DefaultFilePath", DISPATCH_PROPERTYGET, {which});
    DWORD a = ::GetFileAttributesW(path.text().c_str());
    check(path.text().find(L"Mod\u00e8les") != std::wstring::npos && a != INVALID_FILE_ATTRIBUTES &&
              (a & FILE_ATTRIBUTE_DIRECTORY),
          "the user's templates folder exists under its name: " + narrow(path.text()));
  }
  ::HWND main = ::FindWindowW(L"OpusApp", nullptr);
  check(main && !::IsWindowVisible(main), "its main window, OpusApp, is hidden");
  check(main && channel::mainWindow() == static_cast<win::HWND>(reinterpret_cast<intptr_t>(main)),
        "the side channel names the same main window");

  // Documents.Add, typing, reading the text back.
  Call docs, doc, selection, typed, content, textOf;
  invoke(docs, app, L"Documents", DISPATCH_PROPERTYGET);
  invoke(doc, docs.object(), L"Add", DISPATCH_METHOD);
  check(SUCCEEDED(doc.hr) && doc.object(), "Documents.Add: " + hex(doc.hr));
  invoke(selection, app, L"Selection", DISPATCH_PROPERTYGET);
  invoke(typed, selection.object(), L"TypeText", DISPATCH_METHOD, {text(L"Bonjour à tous")});
  check(SUCCEEDED(typed.hr), "Selection.TypeText: " + hex(typed.hr));
  invoke(content, doc.object(), L"Content", DISPATCH_PROPERTYGET);
  invoke(textOf, content.object(), L"Text", DISPATCH_PROPERTYGET);
  check(textOf.text() == L"Bonjour \u00e0 tous\r",
        "the text typed reads back: " + narrow(textOf.text()));
  {
    // Each object names its class in its type information, across the process (Visual Basic's
    // TypeName reads it), and calls still bind by name afterwards.
    Call tables, table, rows, rowCount;
    invoke(tables, doc.object(), L"Tables", DISPATCH_PROPERTYGET);
    VARIANT where, two;
    where.vt = VT_DISPATCH;
    where.pdispVal = content.object();  // borrowed: the arguments are not cleared
    two.vt = VT_I4;
    two.lVal = 2;
    invoke(table, tables.object(), L"Add", DISPATCH_METHOD, {where, two, two});
    check(SUCCEEDED(table.hr) && table.object(), "Tables.Add: " + hex(table.hr));
    struct Named {
      const wchar_t* name;
      IDispatch* object;
    };
    const Named named[] = {{L"Application", app},
                           {L"Documents", docs.object()},
                           {L"Document", doc.object()},
                           {L"Range", content.object()},
                           {L"Table", table.object()}};
    for (const Named& n : named) {
      std::string what = narrow(n.name);
      if (!n.object) continue;
      UINT count = 0;
      HRESULT counted = n.object->GetTypeInfoCount(&count);
      ITypeInfo* info = nullptr;
      HRESULT got = n.object->GetTypeInfo(0, LOCALE_USER_DEFAULT, &info);
      BSTR name = nullptr;
      if (info) info->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr);
      check(counted == S_OK && count == 1,
            what + ": one type information, got " + hex(counted) + " " + std::to_string(count));
      check(got == S_OK && name && std::wstring(name) == n.name,
            what + ": its type information names it, got " + hex(got) + " " +
                narrow(name ? name : L""));
      ::SysFreeString(name);
      if (info) info->Release();
      ITypeInfo* beyond = nullptr;
      HRESULT bad = n.object->GetTypeInfo(1, LOCALE_USER_DEFAULT, &beyond);
      check(bad == DISP_E_BADINDEX && !beyond,
            what + ": index 1 is DISP_E_BADINDEX, got " + hex(bad));
      if (beyond) beyond->Release();
    }
    invoke(rows, table.object(), L"Rows", DISPATCH_PROPERTYGET);
    invoke(rowCount, rows.object(), L"Count", DISPATCH_PROPERTYGET);
    check(rowCount.number() == 2,
          "Table.Rows.Count after its type information: " + std::to_string(rowCount.number()));
  }
  {
    Call visible;
    invoke(visible, app, L"Visible", DISPATCH_PROPERTYPUT, {boolean(true)});
    check(SUCCEEDED(visible.hr) && ::IsWindowVisible(main), "Visible = True shows the main window");
  }

  // A Word error crosses with its number, "Microsoft Word" as source and its description.
  {
    Call open;
    invoke(open, docs.object(), L"Open", DISPATCH_METHOD, {text(L"C:\\nowhere\\absent.doc")});
    check(open.hr == DISP_E_EXCEPTION && open.errorNumber() == 5174 &&
              open.source() == L"Microsoft Word" && open.excep.bstrDescription &&
              *open.excep.bstrDescription,
          "Documents.Open of a missing file: 5174 from Microsoft Word, got " + hex(open.hr) + " " +
              std::to_string(open.errorNumber()) + " " + narrow(open.source()));
    // Whether the server's error object also crosses as the thread's error information (Wine's
    // channel does not carry it: the exception information above is what a client reads).
    IErrorInfo* info = nullptr;
    BSTR source = nullptr;
    HRESULT got = ::GetErrorInfo(0, &info);
    if (info) info->GetSource(&source);
    std::printf("seen GetErrorInfo after a Word error: %s %s\n", hex(got).c_str(),
                source ? narrow(source).c_str() : "");
    ::SysFreeString(source);
    if (info) info->Release();
  }

  // While a modal dialog, a menu or the balloon is open, calls are rejected; the learner's way
  // out through the channel lets them through again.
  struct Blocker {
    const char* what;
    win::HWND (*open)();
    win::HWND (*close)();
  };
  const Blocker blockers[] = {
      {"a dialog", [] { return channel::dialog("Police"); }, [] { return channel::escape(); }},
      {"the balloon", [] { return channel::balloon(); }, [] { return channel::closeDialog(); }},
      {"a menu", [] { return channel::menu(); }, [] { return channel::click(); }},
  };
  for (const Blocker& b : blockers) {
    win::HWND opened = b.open();
    check(opened != 0, std::string(b.what) + " opens through the channel");
    HRESULT rejected = S_OK;
    documentCount(app, &rejected);
    check(rejected == RPC_E_CALL_REJECTED,
          std::string("a call while ") + b.what + " is open is rejected: " + hex(rejected));
    check(b.close() == opened, std::string(b.what) + " is closed through the channel");
    HRESULT after = E_FAIL;
    check(documentCount(app, &after) == 1 && after == S_OK,
          std::string("calls go through again once ") + b.what + " is closed: " + hex(after));
  }
  {
    ::HWND dialog = reinterpret_cast<::HWND>(static_cast<intptr_t>(channel::dialog("Police")));
    check(::GetWindow(dialog, GW_OWNER) == main && !::IsWindowEnabled(main) &&
              (::GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME),
          "the dialog is owned by the main window, with the modal frame, its owner disabled");
    ::SendMessageW(dialog, WM_CLOSE, 0, 0);  // the learner's click on its close button
    check(!::IsWindow(dialog) && ::IsWindowEnabled(main),
          "WM_CLOSE from another process closes it");
  }
  {
    win::HWND balloon = channel::balloon();
    ::HWND b = reinterpret_cast<::HWND>(static_cast<intptr_t>(balloon));
    wchar_t cls[64] = {};
    ::GetClassNameW(b, cls, 64);
    check(std::wstring(cls) == L"MSOBALLOON" && ::FindWindowExW(b, nullptr, L"Button", L"OK"),
          "the balloon: MSOBALLOON with its OK button");
    channel::escape();
  }

  // What does not block Word: a floating toolbar, a window of another program.
  {
    ::HWND bar = reinterpret_cast<::HWND>(static_cast<intptr_t>(channel::toolbar("Dessin")));
    ::HWND other = reinterpret_cast<::HWND>(
        static_cast<intptr_t>(eword::other_program::openWindow("Autre", 0)));
    HRESULT through = E_FAIL;
    documentCount(app, &through);
    check(::GetWindow(bar, GW_OWNER) == main &&
              (::GetWindowLongW(bar, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) &&
              !(::GetWindowLongW(bar, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME) && ::IsWindow(other) &&
              !::GetWindow(other, GW_OWNER) && through == S_OK,
          "a toolbar owned by the main window and another program's window block nothing: " +
              hex(through));
    DWORD otherProcess = 0;
    ::GetWindowThreadProcessId(other, &otherProcess);
    check(otherProcess == ::GetCurrentProcessId(), "another program's window is not Word's");
    ::SendMessageW(bar, WM_CLOSE, 0, 0);
    ::SendMessageW(other, WM_CLOSE, 0, 0);
  }
  // Hidden, then minimised, through the channel.
  channel::hide();
  check(!::IsWindowVisible(main), "hide: the main window is hidden");
  channel::minimize();
  check(::IsIconic(main), "minimize: the main window is minimised");

  // Injected failures and the call count, through the channel.
  channel::failMember("Count", 1, 4198);
  {
    Call count;
    invoke(count, docs.object(), L"Count", DISPATCH_PROPERTYGET);
    check(count.errorNumber() == 4198 && count.source() == L"Microsoft Word",
          "failMember: the next Count fails with 4198 from Microsoft Word, got " +
              std::to_string(count.errorNumber()));
  }
  channel::resetCallCount();
  documentCount(app);
  check(channel::callCount() == 2,
        "callCount: Documents and Count, got " + std::to_string(channel::callCount()));
  try {
    channel::request({"nothing", {}});
    check(false, "an unknown request fails");
  } catch (const ole::Error& e) {
    check(e.number() == ole::vb::InvalidProcedureCall, "an unknown request fails with 5");
  }

  // killAfter: the calls before the count go through; the Word's process ends when the next one
  // arrives, which the client sees as a call whose server vanished, and so the calls after it.
  channel::killAfter(2);
  HRESULT first = E_FAIL, dying = S_OK, after = S_OK;
  documentCount(app, &first);
  documentCount(app, &dying);
  check(first == S_OK, "killAfter 2: the two calls before go through: " + hex(first));
  std::printf("seen the call that meets killAfter: %s\n", hex(dying).c_str());
  check(serverGone(dying) && channel::running().empty(),
        "killAfter 2: the third call ends Word's process: " + hex(dying));
  documentCount(app, &after);
  check(serverGone(after), "after killAfter: " + hex(after));
  app->Release();
  app = nullptr;
  h = ::CoCreateInstance(kWord, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                         reinterpret_cast<void**>(&app));
  check(SUCCEEDED(h) && app && waitForWords(1), "a new Word after killAfter: " + hex(h));
  if (!app) return;

  // kill: the process ends at once; the client then gets what COM gives for a vanished server.
  channel::kill();
  check(channel::running().empty(), "after kill no Word runs");
  HRESULT gone = S_OK;
  documentCount(app, &gone);
  std::printf("seen a call on a killed Word: %s\n", hex(gone).c_str());
  check(serverGone(gone), "a call on a killed Word fails as for a server gone: " + hex(gone));
  app->Release();
  try {
    channel::escape();
    check(false, "the channel fails without a Word");
  } catch (const ole::Error& e) {
    check(e.number() == ole::vb::ObjectNotSet, "the channel without a Word: 91");
  }

  // Each CreateObject starts a Word of its own; Quit ends its process.
  IDispatch* second = nullptr;
  h = ::CoCreateInstance(kWord, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                         reinterpret_cast<void**>(&second));
  check(SUCCEEDED(h) && second && waitForWords(1), "a new Word starts: " + hex(h));
  if (!second) return;
  Call quit;
  invoke(quit, second, L"Quit", DISPATCH_METHOD);
  check(SUCCEEDED(quit.hr) || serverGone(quit.hr), "Quit: " + hex(quit.hr));
  check(waitForWords(0), "Quit ends Word's process");
  second->Release();

  // A Word every client has let go without Quit ends (a hidden Word without changes).
  IDispatch* released = nullptr;
  h = ::CoCreateInstance(kWord, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                         reinterpret_cast<void**>(&released));
  check(SUCCEEDED(h) && released && waitForWords(1), "another Word starts: " + hex(h));
  if (released) {
    documentCount(released);
    released->Release();
    check(waitForWords(0), "a Word released by all its clients ends");
  }
  // Not while a document has changes: Word would ask first.
  h = ::CoCreateInstance(kWord, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                         reinterpret_cast<void**>(&released));
  if (released) {
    Call ds, added, sel, typing;
    invoke(ds, released, L"Documents", DISPATCH_PROPERTYGET);
    invoke(added, ds.object(), L"Add", DISPATCH_METHOD);
    invoke(sel, released, L"Selection", DISPATCH_PROPERTYGET);
    invoke(typing, sel.object(), L"TypeText", DISPATCH_METHOD, {text(L"changes")});
  }
  if (released) released->Release();
  ::Sleep(1000);
  check(channel::running().size() == 1, "a Word with a changed document stays when released");
  if (!channel::running().empty()) channel::kill();

  // A Word the learner started: visible, maximised, with a blank document, found as running.
  ::HWND started = reinterpret_cast<::HWND>(static_cast<intptr_t>(channel::start()));
  check(::IsWindowVisible(started) && ::IsZoomed(started), "a learner's Word: shown maximised");
  IUnknown* learners = nullptr;
  IDispatch* learner = nullptr;
  h = ::GetActiveObject(kWord, nullptr, &learners);
  if (learners) learners->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&learner));
  check(learner && documentCount(learner) == 1,
        "GetActiveObject finds the learner's Word and its blank document: " + hex(h));
  if (learner) learner->Release();
  if (learners) learners->Release();
  channel::kill();
  check(channel::running().empty(), "the learner's Word killed");
}

}  // namespace

int main() {
  ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  try {
    session();
  } catch (const ole::Error& e) {
    check(false, std::string("an error escaped: ") + e.what());
  }
  ::CoUninitialize();
  std::printf("%s\n", failures ? "word_client_check: failures" : "word_client_check: ok");
  return failures ? 1 : 0;
}
