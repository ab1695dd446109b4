#include "platform/automation/dispatch.h"

#include <new>

#include "platform/unicode/unicode.h"

namespace ole {

namespace {
std::string lower(std::string_view s) {
  std::string out(s);
  for (auto& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}
int64_t key(DISPID id, MemberKind k) {
  return (int64_t(id) << 8) | int64_t(k);
}
const Variant kMissing = Variant::missing();
}  // namespace

const Variant& Args::operator[](size_t i) const {
  return i < args_.size() ? args_[i].deref() : kMissing;
}

void MemberIndex::add(Row row) {
  byName_.emplace(lower(row.name), row.id);
  byIdKind_.emplace(key(row.id, row.kind), rows_.size());
  rows_.push_back(std::move(row));
}

DISPID MemberIndex::idOf(std::string_view name) const {
  auto it = byName_.find(lower(name));
  return it == byName_.end() ? DISPID_UNKNOWN : it->second;
}

const MemberIndex::Row* MemberIndex::find(DISPID id, MemberKind kind) const {
  auto it = byIdKind_.find(key(id, kind));
  return it == byIdKind_.end() ? nullptr : &rows_[it->second];
}

const MemberIndex::Row* MemberIndex::anyWithId(DISPID id) const {
  for (auto k : {MemberKind::Get, MemberKind::Method, MemberKind::Put})
    if (auto* r = find(id, k)) return r;
  return nullptr;
}

int MemberIndex::paramIndex(DISPID id, std::string_view name) const {
  for (auto k : {MemberKind::Method, MemberKind::Get, MemberKind::Put}) {
    if (auto* r = find(id, k)) {
      for (size_t i = 0; i < r->params.size(); ++i)
        if (text::equalsNoCaseAscii(r->params[i], name)) return static_cast<int>(i);
    }
  }
  return -1;
}

HRESULT idsOfNames(const MemberIndex& index, const char16_t* const* names, uint32_t count,
                   DISPID* ids) {
  if (count == 0 || !names || !ids) return E_INVALIDARG;
  std::string member = text::utf8(names[0]);
  ids[0] = index.idOf(member);
  HRESULT h = ids[0] == DISPID_UNKNOWN ? DISP_E_UNKNOWNNAME : S_OK;
  for (uint32_t i = 1; i < count; ++i) {
    int p = ids[0] == DISPID_UNKNOWN ? -1 : index.paramIndex(ids[0], text::utf8(names[i]));
    ids[i] = p;
    if (p < 0) {
      ids[i] = DISPID_UNKNOWN;
      h = DISP_E_UNKNOWNNAME;
    }
  }
  return h;
}

HRESULT exceptionResult(const Error& e, ExcepInfo* excep) {
  if (excep) {
    excep->bstrSource = e.source();
    excep->bstrDescription = e.description();
    excep->bstrHelpFile = e.info().helpFile;
    excep->dwHelpContext = static_cast<uint32_t>(e.info().helpContext);
    excep->scode = e.hresult();
  }
  setErrorInfo(e.info());
  return DISP_E_EXCEPTION;
}

namespace {

// Runs a handler; an error it raises becomes DISP_E_EXCEPTION with the EXCEPINFO and the thread's
// error information filled. No exception crosses the interface.
HRESULT guardedCall(RawHandlerCall call, void* self, MemberIndex::AnyFn fn, Args& args,
                    Variant* result, ExcepInfo* excep) {
  auto fail = [&](const Error& e) { return exceptionResult(e, excep); };
  try {
    Variant r = call(self, fn, args);
    if (result) *result = std::move(r);
    return S_OK;
  } catch (const Error& e) {
    return fail(e);
  } catch (const std::bad_alloc&) {
    return fail(Error(7));  // Out of memory
  } catch (const std::exception& e) {
    return fail(Error(E_UNEXPECTED, u"", text::utf16(e.what())));
  }
}

}  // namespace

HRESULT invokeWithIndex(const MemberIndex& index, void* self, RawHandlerCall call, DISPID id,
                        uint16_t flags, DispParams* params, Variant* result, ExcepInfo* excep,
                        uint32_t* argErr) {
  DispParams none;
  if (!params) params = &none;
  const bool isPut = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
  const MemberIndex::Row* row = nullptr;
  if (isPut) {
    row = index.find(id, MemberKind::Put);
  } else {
    if (flags & DISPATCH_PROPERTYGET) row = index.find(id, MemberKind::Get);
    if (!row && (flags & DISPATCH_METHOD)) row = index.find(id, MemberKind::Method);
    if (!row && (flags & DISPATCH_METHOD)) row = index.find(id, MemberKind::Get);
  }
  if (!row) return DISP_E_MEMBERNOTFOUND;

  Args args;
  uint32_t named = params->cNamedArgs;
  uint32_t positional = params->cArgs - named;
  for (uint32_t i = 0; i < positional; ++i)
    args.args_.push_back(params->rgvarg[params->cArgs - 1 - i]);
  for (uint32_t j = 0; j < named; ++j) {
    DISPID pid = params->rgdispidNamedArgs[j];
    if (pid == DISPID_PROPERTYPUT) {
      args.value_ = params->rgvarg[j];
      continue;
    }
    if (pid < 0 || static_cast<size_t>(pid) >= row->params.size()) return DISP_E_PARAMNOTFOUND;
    if (args.args_.size() <= static_cast<size_t>(pid))
      args.args_.resize(static_cast<size_t>(pid) + 1, Variant::missing());
    args.args_[static_cast<size_t>(pid)] = params->rgvarg[j];
  }
  if (isPut && args.value_.isEmpty() && named == 0 && !args.args_.empty()) {
    // A put without the named value argument: the last positional one is the value.
    args.value_ = args.args_.back();
    args.args_.pop_back();
  }

  if (args.args_.size() > row->params.size()) {
    // A property without parameters called with some: the arguments go to the default member of
    // what the property returns (Documents(1), Cells(2), ...).
    if (row->kind == MemberKind::Get && row->params.empty() && !isPut && named == 0) {
      Args none2;
      Variant obj;
      if (HRESULT h = guardedCall(call, self, row->fn, none2, &obj, excep); failed(h)) return h;
      // Only an object has a default member to take the arguments.
      if (!obj.isObject() || obj.isNothing()) return DISP_E_BADPARAMCOUNT;
      return obj.rawObject()->Invoke(DISPID_VALUE, IID_NULL, 0, flags, params, result, excep,
                                     argErr);
    }
    return DISP_E_BADPARAMCOUNT;
  }
  for (size_t i = 0; i < row->required; ++i) {
    if (i >= args.args_.size() || args.args_[i].isMissing()) {
      if (argErr) *argErr = static_cast<uint32_t>(i);
      return DISP_E_PARAMNOTOPTIONAL;
    }
  }
  args.args_.resize(row->params.size(), Variant::missing());
  return guardedCall(call, self, row->fn, args, result, excep);
}

bool sameObject(IUnknown* a, IUnknown* b) {
  if (!a || !b) return a == b;
  void* ua = nullptr;
  void* ub = nullptr;
  a->QueryInterface(IID_IUnknown, &ua);
  b->QueryInterface(IID_IUnknown, &ub);
  bool same = ua && ua == ub;
  if (ua) static_cast<IUnknown*>(ua)->Release();
  if (ub) static_cast<IUnknown*>(ub)->Release();
  return same;
}

}  // namespace ole
