#include "platform/automation/late.h"

#include "platform/unicode/unicode.h"

namespace ole {

namespace {

ComPtr<IDispatch> targetObject(const Variant& target) {
  const Variant& t = target.deref();
  if (t.type() != VarType::Dispatch) throw Error(vb::ObjectRequired);
  if (!t.rawObject()) throw Error(vb::ObjectNotSet);
  return t.rawObject();
}

Variant doInvoke(const ComPtr<IDispatch>& obj, DISPID id, const std::vector<DISPID>& namedIds,
                 uint16_t flags, const std::vector<Arg>& args, const Variant* putValue) {
  // COM order: named arguments first (in their order), then positional ones last to first.
  std::vector<Variant> rg;
  std::vector<DISPID> ids;
  size_t namedCount = 0;
  for (auto& a : args)
    if (a.name()) ++namedCount;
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
  for (auto it = args.rbegin(); it != args.rend(); ++it)
    if (!it->name()) rg.push_back(it->value());
  DispParams p;
  p.rgvarg = rg.data();
  p.cArgs = static_cast<uint32_t>(rg.size());
  p.rgdispidNamedArgs = ids.data();
  p.cNamedArgs = static_cast<uint32_t>(ids.size());
  Variant result;
  ExcepInfo ex;
  uint32_t argErr = 0;
  setErrorInfo(std::nullopt);
  HRESULT h = obj->Invoke(id, IID_NULL, 0, flags, &p, &result, &ex, &argErr);
  if (h == DISP_E_EXCEPTION) {
    takeErrorInfo();
    throw Error(ErrorInfo{numberFromHresult(ex.scode), ex.bstrSource, ex.bstrDescription,
                          ex.bstrHelpFile, static_cast<int32_t>(ex.dwHelpContext)});
  }
  if (failed(h)) {
    takeErrorInfo();
    throw errorFromHresult(h);
  }
  return result;
}

Variant invokeNamed(const ComPtr<IDispatch>& obj, std::string_view member, uint16_t flags,
                    const std::vector<Arg>& args, const Variant* putValue) {
  std::vector<std::u16string> names{text::utf16(member)};
  for (auto& a : args)
    if (a.name()) names.push_back(text::utf16(a.name()));
  std::vector<const char16_t*> ptrs;
  for (auto& n : names) ptrs.push_back(n.c_str());
  std::vector<DISPID> ids(names.size(), DISPID_UNKNOWN);
  HRESULT h =
      obj->GetIDsOfNames(IID_NULL, ptrs.data(), static_cast<uint32_t>(ptrs.size()), 0, ids.data());
  if (failed(h)) {
    if (ids[0] != DISPID_UNKNOWN) throw Error(448);  // a named argument the member lacks
    throw Error(vb::NoSuchMember);
  }
  std::vector<DISPID> namedIds(ids.begin() + 1, ids.end());
  return doInvoke(obj, ids[0], namedIds, flags, args, putValue);
}

}  // namespace

Variant invoke(const Variant& target, std::string_view member, uint16_t flags,
               const std::vector<Arg>& args) {
  return invokeNamed(targetObject(target), member, flags, args, nullptr);
}

Variant invokeId(const ComPtr<IDispatch>& obj, DISPID id, uint16_t flags,
                 const std::vector<Arg>& args) {
  if (!obj) throw Error(vb::ObjectNotSet);
  for (auto& a : args)
    if (a.name()) throw Error(448);
  return doInvoke(obj, id, {}, flags, args, nullptr);
}

Variant defaultValue(const ComPtr<IDispatch>& obj) {
  return invokeId(obj, DISPID_VALUE, DISPATCH_PROPERTYGET, {});
}

std::u16string typeName(const ComPtr<IDispatch>& obj) {
  if (!obj) return u"Nothing";
  if (auto* info = dynamic_cast<ObjectInfo*>(obj.get())) return info->className();
  return u"Object";
}

void Late::put(std::string_view member, Variant value, std::vector<Arg> index) const {
  invokeNamed(targetObject(v_), member, DISPATCH_PROPERTYPUT, index, &value);
}

ComPtr<IDispatch> Late::object() const {
  return targetObject(v_);
}

}  // namespace ole
