#include "platform/automation/record_info.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "platform/automation/dispatch.h"
#include "platform/automation/variant.h"
#include "platform/unicode/unicode.h"

namespace ole {

const Guid IID_IRecordInfo = Guid::of("{0000002F-0000-0000-C000-000000000046}");

namespace {

enum class FieldKind : uint8_t { Bstr, Bool, Short, Long, Float, Double, Variant, Dispatch };

struct FieldLayout {
  std::u16string name;
  FieldKind kind;
  size_t offset;
};

// Size and alignment of a field as a C compiler lays out the struct.
std::pair<size_t, size_t> sizeOf(FieldKind k) {
  switch (k) {
    case FieldKind::Bstr:
      return {sizeof(BSTR), alignof(BSTR)};
    case FieldKind::Bool:
    case FieldKind::Short:
      return {2, 2};
    case FieldKind::Long:
    case FieldKind::Float:
      return {4, 4};
    case FieldKind::Double:
      return {sizeof(double), alignof(double)};
    case FieldKind::Variant:
      return {sizeof(ole::Variant), alignof(ole::Variant)};
    case FieldKind::Dispatch:
      return {sizeof(IDispatch*), alignof(IDispatch*)};
  }
  return {0, 1};
}

FieldKind kindOf(const std::string& type) {
  if (type == "BSTR") return FieldKind::Bstr;
  if (type == "VARIANT_BOOL") return FieldKind::Bool;
  if (type == "short") return FieldKind::Short;
  if (type == "long") return FieldKind::Long;
  if (type == "float") return FieldKind::Float;
  if (type == "double") return FieldKind::Double;
  if (type == "VARIANT") return FieldKind::Variant;
  if (type == "IDispatch*") return FieldKind::Dispatch;
  throw Error(E_INVALIDARG, u"", u"Unsupported record field type: " + text::utf16(type));
}

VarType varTypeOf(FieldKind k) {
  switch (k) {
    case FieldKind::Bstr:
      return VarType::BStr;
    case FieldKind::Bool:
      return VarType::Bool;
    case FieldKind::Short:
      return VarType::I2;
    case FieldKind::Long:
      return VarType::I4;
    case FieldKind::Float:
      return VarType::R4;
    case FieldKind::Double:
      return VarType::R8;
    case FieldKind::Variant:
      return VarType::Variant;
    case FieldKind::Dispatch:
      return VarType::Dispatch;
  }
  return VarType::Empty;
}

// An error inside a record function leaves it as a status code.
template <class F>
HRESULT guarded(F&& f) {
  try {
    f();
    return S_OK;
  } catch (const Error& e) {
    return reportError(e);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

class RecordType final : public RefCounted<IRecordInfo> {
 public:
  explicit RecordType(const RecordDesc& d) : guid_(d.guid), name_(text::utf16(d.name)) {
    size_t offset = 0, align = 1;
    for (const auto& f : d.fields) {
      FieldKind k = kindOf(f.type);
      auto [size, a] = sizeOf(k);
      offset = (offset + a - 1) / a * a;
      fields_.push_back({text::utf16(f.name), k, offset});
      offset += size;
      align = std::max(align, a);
    }
    size_ = std::max<size_t>((offset + align - 1) / align * align, 1);
  }

  HRESULT K7_STDMETHODCALLTYPE QueryInterface(const Guid& iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IRecordInfo) return E_NOINTERFACE;
    *out = static_cast<IRecordInfo*>(this);
    AddRef();
    return S_OK;
  }

  HRESULT K7_STDMETHODCALLTYPE RecordInit(void* pv) override {
    if (!pv) return E_INVALIDARG;
    // All zeros is every field's empty value: a null BSTR, False, 0, an Empty VARIANT, Nothing.
    std::memset(pv, 0, size_);
    return S_OK;
  }
  HRESULT K7_STDMETHODCALLTYPE RecordClear(void* pv) override {
    if (!pv) return E_INVALIDARG;
    for (const auto& f : fields_) clearField(pv, f);
    return S_OK;
  }
  HRESULT K7_STDMETHODCALLTYPE RecordCopy(void* from, void* to) override {
    if (!from || !to) return E_INVALIDARG;
    if (from == to) return S_OK;
    return guarded([&] {
      // Copies into a fresh instance first, so that a failure leaves the target as it was.
      std::unique_ptr<char, void (*)(void*)> fresh(static_cast<char*>(std::calloc(1, size_)),
                                                   std::free);
      if (!fresh) throw std::bad_alloc();
      for (const auto& f : fields_) {
        try {
          copyField(from, fresh.get(), f);
        } catch (...) {
          RecordClear(fresh.get());
          throw;
        }
      }
      RecordClear(to);
      std::memcpy(to, fresh.get(), size_);
    });
  }
  HRESULT K7_STDMETHODCALLTYPE GetGuid(Guid* g) override {
    if (!g) return E_POINTER;
    *g = guid_;
    return S_OK;
  }
  HRESULT K7_STDMETHODCALLTYPE GetName(BSTR* name) override {
    if (!name) return E_POINTER;
    *name = SysAllocStringLen(name_.data(), static_cast<UINT>(name_.size()));
    return *name ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT K7_STDMETHODCALLTYPE GetSize(ULONG* size) override {
    if (!size) return E_POINTER;
    *size = static_cast<ULONG>(size_);
    return S_OK;
  }
  HRESULT K7_STDMETHODCALLTYPE GetTypeInfo(void** info) override {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  HRESULT K7_STDMETHODCALLTYPE GetField(void* pv, LPCOLESTR name, Variant* out) override {
    const FieldLayout* f = find(name);
    if (!pv || !out) return E_INVALIDARG;
    if (!f) return DISP_E_UNKNOWNNAME;
    return guarded([&] { *out = read(pv, *f); });
  }
  HRESULT K7_STDMETHODCALLTYPE GetFieldNoCopy(void* pv, LPCOLESTR name, Variant* out,
                                              void** carray) override {
    const FieldLayout* f = find(name);
    if (!pv || !out) return E_INVALIDARG;
    if (!f) return DISP_E_UNKNOWNNAME;
    if (carray) *carray = nullptr;
    void* at = static_cast<char*>(pv) + f->offset;
    *out = f->kind == FieldKind::Variant ? Variant::byRef(static_cast<Variant*>(at))
                                         : Variant::byRef(varTypeOf(f->kind), at);
    return S_OK;
  }
  HRESULT K7_STDMETHODCALLTYPE PutField(ULONG, void* pv, LPCOLESTR name, Variant* in) override {
    const FieldLayout* f = find(name);
    if (!pv || !in) return E_INVALIDARG;
    if (!f) return DISP_E_UNKNOWNNAME;
    return guarded([&] { write(pv, *f, *in); });
  }
  HRESULT K7_STDMETHODCALLTYPE PutFieldNoCopy(ULONG flags, void* pv, LPCOLESTR name,
                                              Variant* in) override {
    HRESULT h = PutField(flags, pv, name, in);
    if (succeeded(h)) *in = Variant();  // the field took the value over
    return h;
  }
  HRESULT K7_STDMETHODCALLTYPE GetFieldNames(ULONG* count, BSTR* names) override {
    if (!count) return E_INVALIDARG;
    if (!names) {
      *count = static_cast<ULONG>(fields_.size());
      return S_OK;
    }
    ULONG n = std::min<ULONG>(*count, static_cast<ULONG>(fields_.size()));
    for (ULONG i = 0; i < n; ++i) {
      names[i] =
          SysAllocStringLen(fields_[i].name.data(), static_cast<UINT>(fields_[i].name.size()));
      if (!names[i]) {
        for (ULONG j = 0; j < i; ++j) SysFreeString(std::exchange(names[j], nullptr));
        return E_OUTOFMEMORY;
      }
    }
    *count = n;
    return S_OK;
  }
  BOOL K7_STDMETHODCALLTYPE IsMatchingType(IRecordInfo* other) override {
    Guid g;
    return other && succeeded(other->GetGuid(&g)) && g == guid_;
  }
  void* K7_STDMETHODCALLTYPE RecordCreate() override { return std::calloc(1, size_); }
  HRESULT K7_STDMETHODCALLTYPE RecordCreateCopy(void* from, void** to) override {
    if (!from || !to) return E_INVALIDARG;
    *to = nullptr;
    void* fresh = RecordCreate();
    if (!fresh) return E_OUTOFMEMORY;
    HRESULT h = RecordCopy(from, fresh);
    if (failed(h)) {
      std::free(fresh);
      return h;
    }
    *to = fresh;
    return S_OK;
  }
  HRESULT K7_STDMETHODCALLTYPE RecordDestroy(void* pv) override {
    if (!pv) return S_OK;
    RecordClear(pv);
    std::free(pv);
    return S_OK;
  }

 private:
  const FieldLayout* find(LPCOLESTR name) const {
    if (!name) return nullptr;
    std::u16string_view n(name);
    for (const auto& f : fields_)
      if (text::equalsNoCase(f.name, n)) return &f;
    return nullptr;
  }
  template <class T>
  static T& at(void* pv, const FieldLayout& f) {
    return *reinterpret_cast<T*>(static_cast<char*>(pv) + f.offset);
  }
  static void clearField(void* pv, const FieldLayout& f) {
    switch (f.kind) {
      case FieldKind::Bstr:
        SysFreeString(std::exchange(at<BSTR>(pv, f), nullptr));
        break;
      case FieldKind::Variant:
        at<Variant>(pv, f) = Variant();
        break;
      case FieldKind::Dispatch:
        if (IDispatch* d = std::exchange(at<IDispatch*>(pv, f), nullptr)) d->Release();
        break;
      default:
        std::memset(static_cast<char*>(pv) + f.offset, 0, sizeOf(f.kind).first);
    }
  }
  static void copyField(void* from, void* to, const FieldLayout& f) {
    switch (f.kind) {
      case FieldKind::Bstr: {
        BSTR s = at<BSTR>(from, f);
        at<BSTR>(to, f) = s ? allocBstr(bstrView(s)) : nullptr;
        break;
      }
      case FieldKind::Variant:
        new (&at<Variant>(to, f)) Variant(at<Variant>(from, f));
        break;
      case FieldKind::Dispatch:
        at<IDispatch*>(to, f) = at<IDispatch*>(from, f);
        if (IDispatch* d = at<IDispatch*>(to, f)) d->AddRef();
        break;
      default:
        std::memcpy(static_cast<char*>(to) + f.offset, static_cast<char*>(from) + f.offset,
                    sizeOf(f.kind).first);
    }
  }
  static Variant read(void* pv, const FieldLayout& f) {
    switch (f.kind) {
      case FieldKind::Bstr:
        return Variant(bstrView(at<BSTR>(pv, f)));
      case FieldKind::Bool:
        return Variant::boolean(at<VARIANT_BOOL>(pv, f) != 0);
      case FieldKind::Short:
        return Variant(at<int16_t>(pv, f));
      case FieldKind::Long:
        return Variant(at<int32_t>(pv, f));
      case FieldKind::Float:
        return Variant(at<float>(pv, f));
      case FieldKind::Double:
        return Variant(at<double>(pv, f));
      case FieldKind::Variant:
        return at<Variant>(pv, f);
      case FieldKind::Dispatch:
        return Variant(ComPtr<IDispatch>(at<IDispatch*>(pv, f)));
    }
    return Variant();
  }
  static void write(void* pv, const FieldLayout& f, const Variant& v) {
    switch (f.kind) {
      case FieldKind::Variant:
        at<Variant>(pv, f) = v.deref();
        break;
      default:
        // The field's own slot takes the value as a by-reference argument would.
        Variant::byRef(varTypeOf(f.kind), static_cast<char*>(pv) + f.offset).assignThrough(v);
    }
  }

  Guid guid_;
  std::u16string name_;
  std::vector<FieldLayout> fields_;
  size_t size_ = 0;
};

}  // namespace

ComPtr<IRecordInfo> recordInfoFor(const RecordDesc& desc) {
  return ComPtr<IRecordInfo>(new RecordType(desc));
}

}  // namespace ole
