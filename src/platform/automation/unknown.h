#pragma once
#include <cstdint>
#include <utility>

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
inline constexpr uint16_t DISPATCH_METHOD = 1;
inline constexpr uint16_t DISPATCH_PROPERTYGET = 2;
inline constexpr uint16_t DISPATCH_PROPERTYPUT = 4;
inline constexpr uint16_t DISPATCH_PROPERTYPUTREF = 8;

// The arguments of a call, in COM's order: rgvarg holds the last argument first; named
// arguments come first in rgvarg, with their ids in rgdispidNamedArgs.
struct DispParams {
  Variant* rgvarg = nullptr;
  DISPID* rgdispidNamedArgs = nullptr;
  uint32_t cArgs = 0;
  uint32_t cNamedArgs = 0;
};

struct ExcepInfo;

// The object-lifetime functions, slots 0 to 2.
struct IUnknown {
  virtual HRESULT QueryInterface(const Guid& iid, void** out) = 0;
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

 protected:
  ~IUnknown() = default;
};

// The late-binding functions, slots 3 to 6.
struct IDispatch : IUnknown {
  virtual HRESULT GetTypeInfoCount(uint32_t* count) = 0;
  virtual HRESULT GetTypeInfo(uint32_t index, LCID lcid, void** typeInfo) = 0;
  virtual HRESULT GetIDsOfNames(const Guid& riid, const char16_t* const* names, uint32_t count,
                                LCID lcid, DISPID* ids) = 0;
  virtual HRESULT Invoke(DISPID id, const Guid& riid, LCID lcid, uint16_t flags, DispParams* params,
                         Variant* result, ExcepInfo* excep, uint32_t* argErr) = 0;

 protected:
  ~IDispatch() = default;
};

struct IClassFactory : IUnknown {
  virtual HRESULT CreateInstance(IUnknown* outer, const Guid& iid, void** out) = 0;
  virtual HRESULT LockServer(int32_t lock) = 0;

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
