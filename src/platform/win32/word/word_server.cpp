// WINWORD.EXE: the embedded Word as a COM local server on Windows.
//   WINWORD.EXE /regserver | /unregserver   registration (see word_server.h)
//   WINWORD.EXE ... -Embedding              started by COM: serves one Application
//   WINWORD.EXE                             started by the learner: visible, with a blank document
// One thread, a single-threaded apartment: the Word's windows, its automation objects and the
// side channel all live on it, served by one message loop.
#include <atomic>
#include <memory>
#include <new>
#include <string>

#include "platform/automation/error.h"
#include "platform/machine/machine.h"
#include "platform/win32/word/word_server.h"
#include "platform/word/app/word_instance.h"
#include "platform/word/sim/sim.h"
// After the platform's headers, whose names some of its macros would take.
#include <windows.h>
// After windows.h.
#include <objbase.h>
#include <shellapi.h>

namespace {

using eword::WordInstance;

const GUID& sysGuid(const ole::Guid& g) {
  static_assert(sizeof(ole::Guid) == sizeof(GUID));
  return *reinterpret_cast<const GUID*>(&g);
}

// True while a modal dialog, the balloon or a menu of a Word of this process is open.
bool wordBlocked() {
  for (const auto& w : WordInstance::running())
    if (w->blocked()) return true;
  return false;
}

// The system's remote IUnknown, through which a client in another process counts its references
// and asks for interfaces (IRemUnknown and IRemUnknown2 of the DCOM protocol).
constexpr GUID kRemUnknown = {0x00000131, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr GUID kRemUnknown2 = {0x00000143, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

bool referencesOnly(REFIID iid) {
  return IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, kRemUnknown) ||
         IsEqualIID(iid, kRemUnknown2);
}

// Word's message filter: an incoming call is rejected while Word shows something modal, so the
// caller gets RPC_E_CALL_REJECTED (its own message filter may retry).
class MessageFilter final : public IMessageFilter {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IMessageFilter)) {
      *out = static_cast<IMessageFilter*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }  // a static object
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  DWORD STDMETHODCALLTYPE HandleInComingCall(DWORD, HTASK, DWORD, LPINTERFACEINFO call) override {
    // What only counts references or asks for an interface is served even then: a client can
    // still find Word (GetObject) and let it go, and its calls are what is rejected.
    if (call && referencesOnly(call->iid)) return SERVERCALL_ISHANDLED;
    return wordBlocked() ? SERVERCALL_REJECTED : SERVERCALL_ISHANDLED;
  }
  DWORD STDMETHODCALLTYPE RetryRejectedCall(HTASK, DWORD, DWORD) override {
    return static_cast<DWORD>(-1);  // Word makes no outgoing calls worth retrying
  }
  DWORD STDMETHODCALLTYPE MessagePending(HTASK, DWORD, DWORD) override {
    return PENDINGMSG_WAITDEFPROCESS;
  }
};

// A Word started for a client quits once every client has let its Application go, unless the
// Word has been shown (the learner has it then) or a document has changes (Word would ask). The
// running-object table holds the Application weakly: what the Application counts beyond the
// references it had when it was handed out are the clients' connections.
struct Watched {
  std::weak_ptr<WordInstance> word;
  ULONG baseline = 0;
};
Watched gWatched;
// The server keeps the Application of its Word for as long as it serves, so that the object the
// running-object table names lives on between clients.
ole::ComPtr<ole::IDispatch> gHeld;

// The references to the Word's Application held outside the caller's own `app`.
ULONG outsideReferences(const ole::ComPtr<ole::IDispatch>& app) {
  ULONG n = app->AddRef();
  app->Release();
  return n - 2;
}

void CALLBACK checkReleased(::HWND, UINT, UINT_PTR timer, DWORD) {
  std::shared_ptr<WordInstance> word = gWatched.word.lock();
  if (!word || !word->alive()) {
    ::KillTimer(nullptr, timer);
    return;
  }
  if (word->visible() || outsideReferences(word->application()) > gWatched.baseline) return;
  ::KillTimer(nullptr, timer);
  try {
    word->quit(-2);  // wdPromptToSaveChanges: a changed document keeps Word running
  } catch (const std::exception&) {
  }
}

// The class factory of Word's Application: each activation starts this process's Word (the
// class is registered for a single use, so the next activation starts another process).
class ApplicationFactory final : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
      *out = static_cast<IClassFactory*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs_; }  // a static object
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    try {
      std::shared_ptr<WordInstance> word = eword::sim::firstRunning();
      if (!word) word = WordInstance::start();
      ole::ComPtr<ole::IDispatch> app = word->application();
      HRESULT h = app->QueryInterface(*reinterpret_cast<const ole::Guid*>(&iid), out);
      if (SUCCEEDED(h) && !gWatched.word.lock()) {
        gHeld = app;
        gWatched = {word, outsideReferences(app) - 1};  // less the reference handed out
        ::SetTimer(nullptr, 0, 250, checkReleased);
      }
      return h;
    } catch (const ole::Error& e) {
      return ole::reportError(e);  // the Word that could not start says why
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    } catch (const std::exception&) {
      return E_UNEXPECTED;
    }
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    if (lock)
      ::CoAddRefServerProcess();
    else
      ::CoReleaseServerProcess();
    return S_OK;
  }

 private:
  std::atomic<ULONG> refs_{1};
};

std::wstring programPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

bool hasSwitch(int argc, wchar_t** argv, const wchar_t* name) {
  for (int i = 1; i < argc; ++i) {
    const wchar_t* a = argv[i];
    if ((a[0] == L'/' || a[0] == L'-') && _wcsicmp(a + 1, name) == 0) return true;
  }
  return false;
}

void runMessageLoop() {
  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

int serve(bool embedded) {
  if (FAILED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  static MessageFilter filter;
  IMessageFilter* previous = nullptr;
  ::CoRegisterMessageFilter(&filter, &previous);
  int rc = 0;
  {
    platform::Machine machine;
    eword::server::openChannel();
    static ApplicationFactory factory;
    DWORD cookie = 0;
    if (embedded) {
      HRESULT h = ::CoRegisterClassObject(sysGuid(eword::CLSID_WordApplication), &factory,
                                          CLSCTX_LOCAL_SERVER, REGCLS_SINGLEUSE, &cookie);
      if (FAILED(h)) rc = 2;
    } else {
      gHeld = eword::sim::start()->application();
      // The running-object table holds the Application weakly, and the system lets go of an
      // object's stub once its last client has: a Word the learner started stays until the
      // learner quits it, so it keeps the stub itself for every client that comes to GetObject.
      ::CoLockObjectExternal(reinterpret_cast<::IUnknown*>(gHeld.get()), TRUE, FALSE);
    }
    if (rc == 0) runMessageLoop();
    if (!embedded && gHeld)
      ::CoLockObjectExternal(reinterpret_cast<::IUnknown*>(gHeld.get()), FALSE, TRUE);
    gHeld = nullptr;
    if (cookie) ::CoRevokeClassObject(cookie);
    eword::server::closeChannel();
  }
  ::CoRegisterMessageFilter(previous, nullptr);
  ::CoUninitialize();
  return rc;
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
  int rc = 0;
  if (hasSwitch(argc, argv, L"regserver"))
    rc = eword::server::registerServer(programPath()) == ERROR_SUCCESS ? 0 : 1;
  else if (hasSwitch(argc, argv, L"unregserver"))
    rc = eword::server::unregisterServer() == ERROR_SUCCESS ? 0 : 1;
  else
    rc = serve(hasSwitch(argc, argv, L"Embedding"));
  ::LocalFree(argv);
  return rc;
}
