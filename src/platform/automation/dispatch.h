#pragma once
#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/automation/error.h"
#include "platform/automation/small_vector.h"
#include "platform/automation/unknown.h"
#include "platform/automation/variant.h"

namespace ole {

// EXCEPINFO: the exception an Invoke reports with DISP_E_EXCEPTION. The callee fills the
// strings with new BSTRs; the caller owns them, and this holder frees them. A callee may leave
// the filling to pfnDeferredFillIn, which the caller calls before it reads the fields.
struct ExcepInfo {
  WORD wCode = 0;  // a numbered error; scode is 0 then
  WORD wReserved = 0;
  BSTR bstrSource = nullptr;
  BSTR bstrDescription = nullptr;
  BSTR bstrHelpFile = nullptr;
  DWORD dwHelpContext = 0;
  void* pvReserved = nullptr;
  HRESULT(K7_STDMETHODCALLTYPE* pfnDeferredFillIn)(ExcepInfo*) = nullptr;
  SCODE scode = 0;

  ExcepInfo() = default;
  ExcepInfo(const ExcepInfo&) = delete;
  ExcepInfo& operator=(const ExcepInfo&) = delete;
  ~ExcepInfo() {
    if (bstrSource || bstrDescription || bstrHelpFile) clear();  // most calls raise nothing
  }
  // Frees the strings and zeroes every field.
  void clear();
  // The error it reports (after the deferred fill-in, when there is one), as the error object
  // carries it.
  ErrorInfo info();
  // Fills it from an error: new BSTRs for its texts (what it held is freed first).
  void fill(const ErrorInfo& e);
};

static_assert(sizeof(ExcepInfo) == (sizeof(void*) == 8 ? 64 : 32));
static_assert(offsetof(ExcepInfo, bstrSource) == sizeof(void*));
static_assert(offsetof(ExcepInfo, dwHelpContext) == 4 * sizeof(void*));
static_assert(offsetof(ExcepInfo, pfnDeferredFillIn) == 6 * sizeof(void*));
static_assert(offsetof(ExcepInfo, scode) == 7 * sizeof(void*));
static_assert(sizeof(DispParams) == 2 * sizeof(void*) + 8);
static_assert(offsetof(DispParams, cArgs) == 2 * sizeof(void*));

enum class MemberKind : uint8_t { Get, Put, Method };

// The arguments a member handler receives, in the member's declared parameter order
// (named arguments already placed). An omitted argument reads as missing.
class Args {
 public:
  size_t count() const { return args_.size(); }
  // The argument at a position, through any by-reference slot; missing when not given.
  const Variant& operator[](size_t i) const;
  bool has(size_t i) const { return i < args_.size() && !args_[i].isMissing(); }
  // The caller's Variant slot of a VT_BYREF | VT_VARIANT argument; nullptr otherwise.
  Variant* slot(size_t i) const { return i < args_.size() ? args_[i].refTarget() : nullptr; }
  // A by-reference argument of any type (for in/out parameters), to write the caller's slot
  // through with Variant::assignThrough; nullptr for an argument passed by value.
  Variant* byRefArg(size_t i) { return i < args_.size() && args_[i].isRef() ? &args_[i] : nullptr; }
  // The value assigned by a property put.
  const Variant& value() const { return value_.deref(); }
  // Arguments given in order, as a member that calls another one in-process passes them.
  static Args of(std::initializer_list<Variant> values) {
    Args a;
    for (const auto& v : values) a.args_.push_back(v);
    return a;
  }

  // Most calls have a few arguments: they stay inside the Args.
  SmallVector<Variant, 6> args_;
  Variant value_;
};

// One row of a class's member table.
template <class Self>
struct Member {
  using Handler = Variant (*)(Self& self, Args& args);
  const char* name;
  DISPID id;
  MemberKind kind;
  Handler fn;
  std::initializer_list<const char*> params = {};
  uint8_t required = 0;  // how many leading parameters must be given
};

// Name and id look-up over the rows, built once per class.
class MemberIndex {
 public:
  using AnyFn = void (*)();
  struct Row {
    std::string name;
    DISPID id;
    MemberKind kind;
    AnyFn fn;
    std::vector<std::string> params;
    uint8_t required;
  };
  void add(Row row);
  // Case-insensitive (ASCII letters); DISPID_UNKNOWN when there is no such member.
  DISPID idOf(std::string_view name) const;
  DISPID idOf(std::u16string_view name) const;
  DISPID idOf(const char16_t* name) const;  // NUL-terminated, as GetIDsOfNames gets it
  const Row* find(DISPID id, MemberKind kind) const;
  // The row of that id: its get, else its method, else its put.
  const Row* anyWithId(DISPID id) const;
  int paramIndex(DISPID id, std::string_view name) const;
  const std::vector<Row>& rows() const { return rows_; }

 private:
  DISPID lookUpFolded(const char* folded, size_t size) const;
  void rehash(size_t slots);

  std::vector<Row> rows_;
  // By name: open addressing over the names with ASCII letters folded to lower case.
  struct Name {
    std::string folded;  // zero-padded to whole words of eight bytes
    size_t size;
    size_t hash;
    DISPID id;
  };
  std::vector<Name> names_;
  std::vector<int32_t> nameSlots_;  // index into names_, -1 when free; a power of two long
  // By id and kind: ids from 0 to kDenseIds straight from an array, the others by hash.
  static constexpr DISPID kDenseIds = 4096;
  std::vector<int32_t> dense_;  // [id * 3 + kind]: index into rows_, -1 when none
  std::unordered_map<int64_t, size_t> byIdKind_;
};

template <class Self>
class MemberTable {
 public:
  MemberTable(std::initializer_list<Member<Self>> rows) {
    for (const auto& r : rows) {
      std::vector<std::string> ps(r.params.begin(), r.params.end());
      index_.add({r.name, r.id, r.kind, reinterpret_cast<MemberIndex::AnyFn>(r.fn), std::move(ps),
                  r.required});
    }
  }
  const MemberIndex& index() const { return index_; }

 private:
  MemberIndex index_;
};

// The shared body of Invoke: finds the row, places the arguments, calls the handler through
// `call`, turns an Error into DISP_E_EXCEPTION with the EXCEPINFO filled.
using RawHandlerCall = Variant (*)(void* self, MemberIndex::AnyFn fn, Args& args);
HRESULT invokeWithIndex(const MemberIndex& index, void* self, RawHandlerCall call, DISPID id,
                        uint16_t flags, DispParams* params, Variant* result, ExcepInfo* excep,
                        uint32_t* argErr);
// An error leaving Invoke: DISP_E_EXCEPTION with the EXCEPINFO and the thread's error
// information filled.
HRESULT exceptionResult(const Error& e, ExcepInfo* excep);
HRESULT idsOfNames(const MemberIndex& index, const char16_t* const* names, uint32_t count,
                   DISPID* ids);

// What every object of this system can say of itself (TypeName).
struct ObjectInfo {
  virtual std::u16string className() const = 0;
  // The interface of its module's type library that describes the class (its default
  // interface), when the library has one; nullptr otherwise.
  virtual const Guid* describedBy() const { return nullptr; }

 protected:
  ~ObjectInfo() = default;
};

// IDispatch::GetTypeInfoCount and GetTypeInfo of every object of this system, the platform's
// answer. On Windows an object has one type information (index 0), an oleaut32 ITypeInfo whose
// name (GetDocumentation of MEMBERID_NIL) is its class's: the interface `describedBy` names, read
// from the type library of the module the object's code is in, else a dispatch interface of the
// class's name, made once; another index is DISP_E_BADINDEX. Elsewhere an object has none (a count
// of 0, E_NOTIMPL). A null out-pointer is E_POINTER on both.
HRESULT typeInfoCount(uint32_t* count);
HRESULT typeInfoOf(const ObjectInfo& object, uint32_t index, void** info);

// Whether the thread's error information describes the failures of an interface
// (ISupportErrorInfo): S_OK for an interface the object reports its errors through, S_FALSE
// otherwise. A host that calls through the function table asks it before it reads the error
// information.
struct ISupportErrorInfo : IUnknown {
  virtual HRESULT K7_STDMETHODCALLTYPE InterfaceSupportsErrorInfo(const Guid& iid) = 0;

 protected:
  ~ISupportErrorInfo() = default;
};

// The reference counting and IUnknown of every object of this system.
template <class Iface>
class RefCounted : public Iface {
 public:
  ULONG K7_STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG K7_STDMETHODCALLTYPE Release() override {
    uint32_t n = --refs_;
    if (n == 0) delete this;
    return n;
  }
  virtual ~RefCounted() = default;

 protected:
  std::atomic<uint32_t> refs_{0};
};

// Base of every automation object: IUnknown + IDispatch over the class's member table.
// Self declares `static const ole::MemberTable<Self>& members();` and may override
// `interfaceFor` to answer more IIDs and `beforeInvoke` to reject calls (a server gone away).
template <class Self, class Iface = IDispatch>
class Dispatchable : public RefCounted<Iface>, public ObjectInfo {
 public:
  HRESULT K7_STDMETHODCALLTYPE QueryInterface(const Guid& iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
      *out = static_cast<IDispatch*>(this);
    } else if (iid == IID_ISupportErrorInfo) {
      *out = static_cast<ISupportErrorInfo*>(&errorSupport_);
    } else {
      *out = interfaceFor(iid);
    }
    if (!*out) return E_NOINTERFACE;
    this->AddRef();
    return S_OK;
  }
  HRESULT K7_STDMETHODCALLTYPE GetTypeInfoCount(uint32_t* count) override {
    return typeInfoCount(count);
  }
  HRESULT K7_STDMETHODCALLTYPE GetTypeInfo(uint32_t index, LCID, void** info) override {
    return typeInfoOf(*this, index, info);
  }
  HRESULT K7_STDMETHODCALLTYPE GetIDsOfNames(const Guid&, const char16_t* const* names,
                                             uint32_t count, LCID, DISPID* ids) override {
    return idsOfNames(Self::members().index(), names, count, ids);
  }
  HRESULT K7_STDMETHODCALLTYPE Invoke(DISPID id, const Guid&, LCID, uint16_t flags,
                                      DispParams* params, Variant* result, ExcepInfo* excep,
                                      uint32_t* argErr) override {
    try {
      beforeInvoke(id);
    } catch (const Error& e) {
      return exceptionResult(e, excep);
    }
    return invokeWithIndex(Self::members().index(), static_cast<Self*>(this), &callHandler, id,
                           flags, params, result, excep, argErr);
  }

  // This object as an IDispatch reference for a Variant.
  ComPtr<IDispatch> ref() { return ComPtr<IDispatch>(static_cast<IDispatch*>(this)); }

 protected:
  virtual void* interfaceFor(const Guid&) { return nullptr; }
  virtual void beforeInvoke(DISPID) {}

 private:
  // ISupportErrorInfo of the object, sharing its identity and its count: every interface the
  // object answers reports its failures through the thread's error information.
  class ErrorSupport final : public ISupportErrorInfo {
   public:
    explicit ErrorSupport(Dispatchable* outer) : outer_(outer) {}
    HRESULT K7_STDMETHODCALLTYPE QueryInterface(const Guid& iid, void** out) override {
      return outer_->QueryInterface(iid, out);
    }
    ULONG K7_STDMETHODCALLTYPE AddRef() override { return outer_->AddRef(); }
    ULONG K7_STDMETHODCALLTYPE Release() override { return outer_->Release(); }
    HRESULT K7_STDMETHODCALLTYPE InterfaceSupportsErrorInfo(const Guid& iid) override {
      if (iid == IID_IUnknown || iid == IID_ISupportErrorInfo) return S_FALSE;
      void* p = nullptr;
      if (failed(outer_->QueryInterface(iid, &p)) || !p) return S_FALSE;
      outer_->Release();
      return S_OK;
    }

   private:
    Dispatchable* outer_;
  };
  ErrorSupport errorSupport_{this};

  static Variant callHandler(void* self, MemberIndex::AnyFn fn, Args& args) {
    auto h = reinterpret_cast<typename Member<Self>::Handler>(fn);
    return h(*static_cast<Self*>(self), args);
  }
};

// A member of an object of this server run by another member of the same server, as part of the
// call already being made: its handler runs straight, without a second Invoke, so what the
// object checks before each call (a server gone, an injected failure) is checked once and the
// call is counted once. `args` are in the member's declared order, missing where omitted. No such
// member: 438; a required argument missing: 449.
template <class Self>
Variant callMember(Self& self, std::string_view name, MemberKind kind, Args& args) {
  const MemberIndex& index = Self::members().index();
  const MemberIndex::Row* row = index.find(index.idOf(name), kind);
  if (!row) throw Error(vb::NoSuchMember);
  if (args.args_.size() > row->params.size()) throw Error(vb::WrongArgumentCount);
  for (size_t i = 0; i < row->required; ++i)
    if (!args.has(i)) throw Error(vb::ArgumentNotOptional);
  args.args_.resize(row->params.size(), Variant::missing());
  return reinterpret_cast<typename Member<Self>::Handler>(row->fn)(self, args);
}
template <class Self>
Variant callMember(Self& self, std::string_view name, MemberKind kind) {
  Args none;
  return callMember(self, name, kind, none);
}

// The object of this server a Variant holds, as its own class; nullptr when it holds none of
// that class.
template <class T>
T* objectIn(const Variant& v) {
  if (!v.isObject() || v.isNothing()) return nullptr;
  return dynamic_cast<T*>(v.rawObject().get());
}

// Makes a new object and hands out its first reference.
template <class T, class... A>
ComPtr<T> make(A&&... a) {
  return ComPtr<T>(new T(std::forward<A>(a)...));
}

}  // namespace ole
