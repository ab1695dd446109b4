// The thread's error information on Windows: oleaut32's SetErrorInfo / GetErrorInfo, with an
// error object of this library that also keeps the error's number (the system's error object
// has none; a foreign one gets it from the failure it comes with).
#include "platform/automation/error.h"

#include <windows.h>
// After windows.h.
#include <oleauto.h>

#include <atomic>
#include <string>

namespace {

using ole::ErrorInfo;

// {6B0C4F2A-91D3-4E57-8C1E-3F2A7D5B9E10}: asks an error object whether it is one of these.
const IID kIidNumberedError = {
    0x6b0c4f2a, 0x91d3, 0x4e57, {0x8c, 0x1e, 0x3f, 0x2a, 0x7d, 0x5b, 0x9e, 0x10}};

::BSTR sysString(const std::u16string& s) {
  // The length goes along, so a null character inside the text survives; an empty string still
  // gives an allocated BSTR, of length 0.
  return ::SysAllocStringLen(reinterpret_cast<const wchar_t*>(s.data()),
                             static_cast<::UINT>(s.size()));
}

// Takes ownership of `b`: copies its characters, then frees it, so the caller must not touch it
// again. Null, automation's other form of the empty string, gives an empty result.
std::u16string takeString(::BSTR b) {
  std::u16string s(reinterpret_cast<const char16_t*>(b), b ? ::SysStringLen(b) : 0);
  ::SysFreeString(b);
  return s;
}

class ErrorObject final : public ::IErrorInfo {
 public:
  explicit ErrorObject(ErrorInfo info) : info_(std::move(info)) {}
  const ErrorInfo& info() const { return info_; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // The private IID is answered with the same IErrorInfo pointer as the others; takeErrorInfo
    // relies on that when it casts back.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IErrorInfo) ||
        IsEqualIID(iid, kIidNumberedError)) {
      *out = static_cast<::IErrorInfo*>(this);
      AddRef();
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  ::ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ::ULONG STDMETHODCALLTYPE Release() override {
    ::ULONG n = --refs_;
    if (n == 0) delete this;
    // The local copy is returned because refs_ is gone once the object has deleted itself.
    return n;
  }
  HRESULT STDMETHODCALLTYPE GetGUID(GUID* guid) override {
    if (!guid) return E_INVALIDARG;
    *guid = GUID_NULL;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSource(::BSTR* out) override { return give(info_.source, out); }
  HRESULT STDMETHODCALLTYPE GetDescription(::BSTR* out) override {
    return give(info_.description, out);
  }
  HRESULT STDMETHODCALLTYPE GetHelpFile(::BSTR* out) override { return give(info_.helpFile, out); }
  HRESULT STDMETHODCALLTYPE GetHelpContext(DWORD* out) override {
    if (!out) return E_INVALIDARG;
    *out = static_cast<DWORD>(info_.helpContext);
    return S_OK;
  }

 private:
  static HRESULT give(const std::u16string& s, ::BSTR* out) {
    if (!out) return E_INVALIDARG;
    *out = sysString(s);
    // Null is a failure only when there was text to copy: for "abc" it means no memory, for an
    // empty source it passes as S_OK.
    return *out || s.empty() ? S_OK : E_OUTOFMEMORY;
  }
  ErrorInfo info_;
  // Starts at 1 for the creator's reference, which setErrorInfo gives up.
  std::atomic<::ULONG> refs_{1};
};

}  // namespace

namespace ole {

void setErrorInfo(std::optional<ErrorInfo> info) {
  if (!info) {
    ::SetErrorInfo(0, nullptr);
    return;
  }
  auto* object = new ErrorObject(std::move(*info));
  ::SetErrorInfo(0, object);
  // SetErrorInfo took a reference of its own; dropping this one leaves the object to the thread's
  // slot.
  object->Release();
}

void clearErrorInfo() {
  ::SetErrorInfo(0, nullptr);
}

std::optional<ErrorInfo> takeErrorInfo() {
  ::IErrorInfo* p = nullptr;
  // GetErrorInfo empties the thread's slot and hands its reference over, so a second call finds
  // nothing. With no error set it returns S_FALSE, which SUCCEEDED would let through.
  if (::GetErrorInfo(0, &p) != S_OK || !p) return std::nullopt;
  ErrorInfo out;
  void* ours = nullptr;
  if (SUCCEEDED(p->QueryInterface(kIidNumberedError, &ours)) && ours) {
    // The void pointer was stored from an IErrorInfo pointer, so it goes back through that type
    // first. The copy is made before the references are released.
    out = static_cast<ErrorObject*>(static_cast<::IErrorInfo*>(ours))->info();
    static_cast<::IErrorInfo*>(ours)->Release();
  } else {
    ::BSTR s = nullptr;
    // Each getter stands alone: one that fails leaves its field at the default and the others are
    // still read.
    if (SUCCEEDED(p->GetSource(&s))) out.source = takeString(s);
    s = nullptr;
    if (SUCCEEDED(p->GetDescription(&s))) out.description = takeString(s);
    s = nullptr;
    if (SUCCEEDED(p->GetHelpFile(&s))) out.helpFile = takeString(s);
    DWORD context = 0;
    if (SUCCEEDED(p->GetHelpContext(&context))) out.helpContext = static_cast<int32_t>(context);
  }
  p->Release();
  return out;
}

}  // namespace ole
