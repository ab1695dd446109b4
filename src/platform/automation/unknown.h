#pragma once
#include <cstdint>
#include <utility>

#include "platform/automation/com_types.h"
#include "platform/automation/guid.h"
#include "platform/automation/hresult.h"

namespace ole {

class Variant;
using DISPID = int32_t;
using LCID = uint32_t;

inline constexpr DISPID DISPID_VALUE = 0;
inline constexpr DISPID DISPID_UNKNOWN = -1;
inline constexpr DISPID DISPID_PROPERTYPUT = -3;

// Invoke kinds, combinable as in COM.
inline constexpr WORD DISPATCH_METHOD = 1;
inline constexpr WORD DISPATCH_PROPERTYGET = 2;
inline constexpr WORD DISPATCH_PROPERTYPUT = 4;
inline constexpr WORD DISPATCH_PROPERTYPUTREF = 8;

// The arguments of a call, in COM's order: rgvarg holds the last argument first; named
// arguments come first in rgvarg, with their ids in rgdispidNamedArgs.
struct DispParams {
  Variant* rgvarg = nullptr;
  DISPID* rgdispidNamedArgs = nullptr;
  UINT cArgs = 0;
  UINT cNamedArgs = 0;
};

struct ExcepInfo;

// Every method of an interface is declared with K7_STDMETHODCALLTYPE and returns an HRESULT
// (AddRef and Release the new count as a ULONG), and only COM types cross a slot: the slot
// tables are the ones a caller compiled against the platform's own headers uses.

// The object-lifetime functions, slots 0 to 2.
struct IUnknown {
  virtual HRESULT K7_STDMETHODCALLTYPE QueryInterface(const Guid& iid, void** out) = 0;
  virtual ULONG K7_STDMETHODCALLTYPE AddRef() = 0;
  virtual ULONG K7_STDMETHODCALLTYPE Release() = 0;

 protected:
  ~IUnknown() = default;
};

// The late-binding functions, slots 3 to 6. The type information is not described here: its
// slot takes and gives an untyped pointer.
struct IDispatch : IUnknown {
  virtual HRESULT K7_STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) = 0;
  virtual HRESULT K7_STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, void** typeInfo) = 0;
  virtual HRESULT K7_STDMETHODCALLTYPE GetIDsOfNames(const Guid& riid, const OLECHAR* const* names,
                                                     UINT count, LCID lcid, DISPID* ids) = 0;
  virtual HRESULT K7_STDMETHODCALLTYPE Invoke(DISPID id, const Guid& riid, LCID lcid, WORD flags,
                                              DispParams* params, Variant* result, ExcepInfo* excep,
                                              UINT* argErr) = 0;

 protected:
  ~IDispatch() = default;
};

struct IClassFactory : IUnknown {
  virtual HRESULT K7_STDMETHODCALLTYPE CreateInstance(IUnknown* outer, const Guid& iid,
                                                      void** out) = 0;
  virtual HRESULT K7_STDMETHODCALLTYPE LockServer(BOOL lock) = 0;

 protected:
  ~IClassFactory() = default;
};

// An owning interface pointer: AddRef on copy, Release on destruction.
template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}
  explicit ComPtr(T* p, bool addRef = true) : p_(p) {
    if (p_ && addRef) p_->AddRef();
  }
  ComPtr(const ComPtr& o) : p_(o.p_) {
    if (p_) p_->AddRef();
  }
  ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U>
  ComPtr(const ComPtr<U>& o) : p_(o.get()) {
    if (p_) p_->AddRef();
  }
  ~ComPtr() { reset(); }
  ComPtr& operator=(ComPtr o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  void reset() {
    if (auto* p = std::exchange(p_, nullptr)) p->Release();
  }
  // Takes a pointer that already carries a reference (an out parameter).
  static ComPtr adopt(T* p) { return ComPtr(p, false); }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  T* detach() { return std::exchange(p_, nullptr); }
  friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.p_ == b.p_; }

  // QueryInterface for another interface; empty when the object does not implement it.
  template <class U>
  ComPtr<U> as(const Guid& iid) const {
    if (!p_) return {};
    void* out = nullptr;
    if (failed(p_->QueryInterface(iid, &out)) || !out) return {};
    return ComPtr<U>::adopt(static_cast<U*>(out));
  }

 private:
  T* p_ = nullptr;
};

// COM identity: two references name the same object when their IUnknown pointers are equal.
bool sameObject(IUnknown* a, IUnknown* b);
template <class A, class B>
bool sameObject(const ComPtr<A>& a, const ComPtr<B>& b) {
  return sameObject(a.get(), b.get());
}

}  // namespace ole
