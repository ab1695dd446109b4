// Reads the registered type library of K72058 through LoadRegTypeLib, as a client of the
// system finds it, and writes what it describes as JSON on standard output: the library, and
// every type with its GUID, flags, members (member id, name, kind, parameter names, slot) and
// implemented interfaces. compare_typelib.py holds it against `k72058 typelib --json`.
#include <windows.h>
// After windows.h.
#include <oleauto.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const GUID kLibid = {0x0af6cef4, 0x1b2c, 0x4c42, {0xb5, 0xd7, 0xd5, 0xa4, 0xd1, 0x26, 0xfc, 0xf7}};

std::string utf8(const wchar_t* s, int n = -1) {
  if (!s) return {};
  int len = ::WideCharToMultiByte(CP_UTF8, 0, s, n, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(len), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, s, n, out.data(), len, nullptr, nullptr);
  if (n < 0 && !out.empty()) out.pop_back();
  return out;
}

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string guidText(const GUID& g) {
  wchar_t buf[64];
  ::StringFromGUID2(g, buf, 64);
  return utf8(buf);
}

std::string take(BSTR b) {
  std::string s = utf8(b, b ? static_cast<int>(::SysStringLen(b)) : 0);
  ::SysFreeString(b);
  return s;
}

std::string nameOf(ITypeInfo* info, MEMBERID id) {
  BSTR name = nullptr;
  info->GetDocumentation(id, &name, nullptr, nullptr, nullptr);
  return take(name);
}

const char* invokeKind(INVOKEKIND k) {
  switch (k) {
    case INVOKE_PROPERTYGET:
      return "propget";
    case INVOKE_PROPERTYPUT:
      return "propput";
    case INVOKE_PROPERTYPUTREF:
      return "propputref";
    default:
      return "method";
  }
}

std::string flagsOf(WORD f) {
  std::vector<const char*> names;
  if (f & TYPEFLAG_FHIDDEN) names.push_back("hidden");
  if (f & TYPEFLAG_FDUAL) names.push_back("dual");
  if (f & TYPEFLAG_FNONEXTENSIBLE) names.push_back("nonextensible");
  if (f & TYPEFLAG_FOLEAUTOMATION) names.push_back("oleautomation");
  if (f & TYPEFLAG_FCANCREATE) names.push_back("cancreate");
  std::string out = "[";
  for (size_t i = 0; i < names.size(); ++i) out += (i ? "," : "") + quoted(names[i]);
  return out + "]";
}

// The members of an interface's function table, with their slots.
std::string membersOf(ITypeInfo* info, const TYPEATTR* attr) {
  std::string out = "[";
  for (UINT i = 0; i < attr->cFuncs; ++i) {
    FUNCDESC* f = nullptr;
    if (FAILED(info->GetFuncDesc(i, &f))) continue;
    BSTR names[32] = {};
    UINT count = 0;
    info->GetNames(f->memid, names, 32, &count);
    std::string params = "[";
    for (UINT p = 1; p < count; ++p) params += (p > 1 ? "," : "") + quoted(take(names[p]));
    params += "]";
    char memid[16];
    std::snprintf(memid, sizeof memid, "0x%08lX", static_cast<unsigned long>(f->memid));
    out += std::string(i ? "," : "") + "{\"memid\":" + quoted(memid) +
           ",\"name\":" + quoted(count ? take(names[0]) : "") +
           ",\"kind\":" + quoted(invokeKind(f->invkind)) + ",\"params\":" + params +
           ",\"slot\":" + std::to_string(f->oVft / static_cast<int>(sizeof(void*))) + "}";
    info->ReleaseFuncDesc(f);
  }
  return out + "]";
}

std::string implementsOf(ITypeInfo* info, const TYPEATTR* attr) {
  std::string out = "[";
  for (UINT i = 0; i < attr->cImplTypes; ++i) {
    HREFTYPE ref = 0;
    ITypeInfo* other = nullptr;
    if (FAILED(info->GetRefTypeOfImplType(i, &ref)) || FAILED(info->GetRefTypeInfo(ref, &other)))
      continue;
    INT implFlags = 0;
    info->GetImplTypeFlags(i, &implFlags);
    out += std::string(i ? "," : "") + "{\"name\":" + quoted(nameOf(other, MEMBERID_NIL)) +
           ",\"default\":" + ((implFlags & IMPLTYPEFLAG_FDEFAULT) ? "true" : "false") + "}";
    other->Release();
  }
  return out + "]";
}

std::string fieldsOf(ITypeInfo* info, const TYPEATTR* attr) {
  std::string out = "[";
  for (UINT i = 0; i < attr->cVars; ++i) {
    VARDESC* v = nullptr;
    if (FAILED(info->GetVarDesc(i, &v))) continue;
    out += std::string(i ? "," : "") + quoted(nameOf(info, v->memid));
    info->ReleaseVarDesc(v);
  }
  return out + "]";
}

}  // namespace

int main() {
  ::CoInitialize(nullptr);
  ITypeLib* lib = nullptr;
  HRESULT h = ::LoadRegTypeLib(kLibid, 1, 0, 0x409, &lib);
  if (FAILED(h)) {
    std::fprintf(stderr, "LoadRegTypeLib: 0x%08lX\n", static_cast<unsigned long>(h));
    return 1;
  }
  TLIBATTR* la = nullptr;
  lib->GetLibAttr(&la);
  BSTR libName = nullptr, libDoc = nullptr;
  lib->GetDocumentation(-1, &libName, &libDoc, nullptr, nullptr);
  std::string out =
      "{\"library\":{\"name\":" + quoted(take(libName)) +
      ",\"guid\":" + quoted(guidText(la->guid)) + ",\"version\":" +
      quoted(std::to_string(la->wMajorVerNum) + "." + std::to_string(la->wMinorVerNum)) +
      ",\"lcid\":" + std::to_string(la->lcid) + ",\"helpstring\":" + quoted(take(libDoc)) +
      "},\"types\":[";
  lib->ReleaseTLibAttr(la);
  UINT n = lib->GetTypeInfoCount();
  for (UINT i = 0; i < n; ++i) {
    ITypeInfo* info = nullptr;
    if (FAILED(lib->GetTypeInfo(i, &info))) continue;
    TYPEATTR* attr = nullptr;
    info->GetTypeAttr(&attr);
    const char* kind = attr->typekind == TKIND_DISPATCH    ? "dispatch"
                       : attr->typekind == TKIND_INTERFACE ? "interface"
                       : attr->typekind == TKIND_COCLASS   ? "coclass"
                       : attr->typekind == TKIND_RECORD    ? "record"
                                                           : "other";
    BSTR doc = nullptr;
    info->GetDocumentation(MEMBERID_NIL, nullptr, &doc, nullptr, nullptr);
    out += std::string(i ? "," : "") + "{\"name\":" + quoted(nameOf(info, MEMBERID_NIL)) +
           ",\"kind\":" + quoted(kind) + ",\"guid\":" + quoted(guidText(attr->guid)) +
           ",\"flags\":" + flagsOf(attr->wTypeFlags) + ",\"helpstring\":" + quoted(take(doc));
    if (attr->typekind == TKIND_COCLASS) out += ",\"implements\":" + implementsOf(info, attr);
    if (attr->typekind == TKIND_RECORD) out += ",\"fields\":" + fieldsOf(info, attr);
    // A dual interface: the members with their slots are those of its function table.
    ITypeInfo* table = nullptr;
    HREFTYPE ref = 0;
    if (attr->typekind == TKIND_DISPATCH && (attr->wTypeFlags & TYPEFLAG_FDUAL) &&
        SUCCEEDED(info->GetRefTypeOfImplType(static_cast<UINT>(-1), &ref)) &&
        SUCCEEDED(info->GetRefTypeInfo(ref, &table))) {
      TYPEATTR* tattr = nullptr;
      table->GetTypeAttr(&tattr);
      out += ",\"members\":" + membersOf(table, tattr);
      table->ReleaseTypeAttr(tattr);
      table->Release();
    } else if (attr->typekind == TKIND_DISPATCH || attr->typekind == TKIND_INTERFACE) {
      out += ",\"members\":" + membersOf(info, attr);
    }
    out += "}";
    info->ReleaseTypeAttr(attr);
    info->Release();
  }
  out += "]}\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  lib->Release();
  ::CoUninitialize();
  return 0;
}
