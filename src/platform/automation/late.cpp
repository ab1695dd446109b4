#include "platform/automation/late.h"

#include <memory>

#include "platform/unicode/unicode.h"

namespace ole {

namespace {

ComPtr<IDispatch> targetObject(const Variant& target) {
  const Variant& t = target.deref();
  if (t.type() != VarType::Dispatch) throw Error(vb::ObjectRequired);
  if (!t.rawObject()) throw Error(vb::ObjectNotSet);
  return t.rawObject();
}

// A member name in UTF-16 for GetIDsOfNames: an ASCII name of usual length stays on the stack.
class WideName {
 public:
  explicit WideName(std::string_view name) {
    if (name.size() < sizeof buf_ / sizeof buf_[0]) {
      size_t i = 0;
      for (; i < name.size() && static_cast<unsigned char>(name[i]) < 0x80; ++i)
        buf_[i] = static_cast<char16_t>(name[i]);
      if (i == name.size()) {
        buf_[i] = 0;
        return;
      }
    }
    long_ = std::make_unique<std::u16string>(text::utf16(name));
    p_ = long_->c_str();
  }
  WideName(const WideName&) = delete;
  WideName& operator=(const WideName&) = delete;
  const char16_t* c_str() const { return p_; }

 private:
  char16_t buf_[64];
  std::unique_ptr<std::u16string> long_;
  const char16_t* p_ = buf_;
};

Variant doInvoke(IDispatch* obj, DISPID id, const DISPID* namedIds, uint16_t flags, ArgList args,
                 const Variant* putValue) {
  // COM order: named arguments first (in their order), then positional ones last to first.
  SmallVector<Variant, 6> rg;
  SmallVector<DISPID, 6> ids;
  rg.reserve(args.size() + 1);
  if (putValue) {
    rg.push_back(*putValue);
    ids.push_back(DISPID_PROPERTYPUT);
  }
  size_t k = 0;
  for (auto& a : args) {
    if (a.name()) {
      rg.push_back(a.value());
      ids.push_back(namedIds[k++]);
    }
  }
  for (size_t i = args.size(); i-- > 0;)
    if (!args[i].name()) rg.push_back(args[i].value());
  DispParams p;
  p.rgvarg = rg.data();
  p.cArgs = static_cast<uint32_t>(rg.size());
  p.rgdispidNamedArgs = ids.data();
  p.cNamedArgs = static_cast<uint32_t>(ids.size());
  Variant result;
  ExcepInfo ex;
  uint32_t argErr = 0;
  clearErrorInfo();
  HRESULT h = obj->Invoke(id, IID_NULL, 0, flags, &p, &result, &ex, &argErr);
  if (h == DISP_E_EXCEPTION) {
    takeErrorInfo();
    throw Error(ex.info());
  }
  if (failed(h)) {
    takeErrorInfo();
    throw errorFromHresult(h);
  }
  return result;
}

// The error of a failed GetIDsOfNames: a name the object does not know is 438 (448 for a named
// argument of a member it knows); any other failure is the call's own, as when the object's
// server rejects the call or has gone away.
Error namesError(HRESULT h, bool memberKnown) {
  if (h == DISP_E_UNKNOWNNAME || h == DISP_E_MEMBERNOTFOUND)
    return Error(memberKnown ? vb::NamedArgumentNotFound : vb::NoSuchMember);
  return errorFromHresult(h);
}

Variant invokeNamed(IDispatch* obj, std::string_view member, uint16_t flags, ArgList args,
                    const Variant* putValue) {
  size_t namedCount = 0;
  for (auto& a : args)
    if (a.name()) ++namedCount;
  WideName name(member);
  if (namedCount == 0) {
    const char16_t* names[1] = {name.c_str()};
    DISPID id = DISPID_UNKNOWN;
    HRESULT h = obj->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
    if (failed(h)) throw namesError(h, false);
    return doInvoke(obj, id, nullptr, flags, args, putValue);
  }
  std::vector<std::u16string> argNames;
  argNames.reserve(namedCount);
  std::vector<const char16_t*> ptrs{name.c_str()};
  for (auto& a : args)
    if (a.name()) ptrs.push_back(argNames.emplace_back(text::utf16(a.name())).c_str());
  std::vector<DISPID> ids(ptrs.size(), DISPID_UNKNOWN);
  HRESULT h =
      obj->GetIDsOfNames(IID_NULL, ptrs.data(), static_cast<uint32_t>(ptrs.size()), 0, ids.data());
  if (failed(h)) throw namesError(h, ids[0] != DISPID_UNKNOWN);
  return doInvoke(obj, ids[0], ids.data() + 1, flags, args, putValue);
}

// The object a call goes to. The caller's reference lasts the whole call unless the callee can
// rewrite it: a target in a by-reference slot, or a call passing a slot by reference. The call
// keeps its own reference then.
template <class F>
Variant onTarget(const Variant& target, ArgList args, bool slots, F&& body) {
  for (auto& a : args) slots = slots || a.value().type() == VarType::ByRef;
  if (!slots && target.type() == VarType::Dispatch && target.rawObject())
    return body(target.rawObject().get());
  ComPtr<IDispatch> obj = targetObject(target);
  return body(obj.get());
}

}  // namespace

Variant invoke(const Variant& target, std::string_view member, uint16_t flags, ArgList args) {
  return onTarget(target, args, false,
                  [&](IDispatch* obj) { return invokeNamed(obj, member, flags, args, nullptr); });
}

Variant invokeId(const ComPtr<IDispatch>& obj, DISPID id, uint16_t flags, ArgList args) {
  if (!obj) throw Error(vb::ObjectNotSet);
  for (auto& a : args)
    if (a.name()) throw Error(vb::NamedArgumentNotFound);
  return doInvoke(obj.get(), id, nullptr, flags, args, nullptr);
}

Variant defaultValue(const ComPtr<IDispatch>& obj) {
  return invokeId(obj, DISPID_VALUE, DISPATCH_PROPERTYGET, {});
}

std::u16string typeName(const ComPtr<IDispatch>& obj) {
  if (!obj) return u"Nothing";
#ifdef _WIN32
  // On Windows an object may be another module's or another process's (a proxy): no C++ type
  // of this module may be assumed of it. Its type information names its class.
  std::u16string name = typeInfoName(obj.get());
  return name.empty() ? u"Object" : name;
#else
  if (auto* info = dynamic_cast<ObjectInfo*>(obj.get())) return info->className();
  return u"Object";
#endif
}

void Late::put(std::string_view member, Variant value, ArgList index) const {
  onTarget(v_, index, value.type() == VarType::ByRef, [&](IDispatch* obj) {
    return invokeNamed(obj, member, DISPATCH_PROPERTYPUT, index, &value);
  });
}

ComPtr<IDispatch> Late::object() const {
  return targetObject(v_);
}

}  // namespace ole
