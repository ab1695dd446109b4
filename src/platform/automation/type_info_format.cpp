#include "platform/automation/type_info_format.h"

#include <cstdio>
#include <sstream>

namespace ole {

using nlohmann::ordered_json;

std::string memidString(DISPID id) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08X", static_cast<uint32_t>(id));
  return buf;
}

namespace {

std::string lcidString(LCID lcid) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%04X", lcid);
  return buf;
}

ordered_json paramJson(const ParamDesc& p) {
  return {{"name", p.name}, {"type", p.type}, {"dir", toString(p.dir)}, {"optional", p.optional}};
}

ordered_json memberJson(const MemberDesc& m) {
  ordered_json params = ordered_json::array();
  for (auto& p : m.params) params.push_back(paramJson(p));
  return {{"slot", m.slot},   {"memid", memidString(m.memid)},
          {"name", m.name},   {"kind", toString(m.kind)},
          {"params", params}, {"result", m.result},
          {"flags", m.flags}};
}

}  // namespace

ordered_json toJson(const TypeLibrary& t) {
  ordered_json imports = ordered_json::array();
  for (auto& i : t.library.imports)
    imports.push_back({{"name", i.name}, {"guid", i.guid.str()}, {"version", i.version}});
  ordered_json lib = {{"name", t.library.name},
                      {"guid", t.library.guid.str()},
                      {"version", t.library.version},
                      {"lcid", t.library.lcid},
                      {"helpstring", t.library.helpString},
                      {"threadingModel", t.library.threadingModel},
                      {"imports", imports}};

  ordered_json classes = ordered_json::array();
  for (auto& c : t.classes)
    classes.push_back({{"name", c.name},
                       {"clsid", c.clsid.str()},
                       {"interface", c.defaultInterface},
                       {"iid", c.iid.str()},
                       {"creatable", c.creatable},
                       {"implements", c.implements},
                       {"helpstring", c.helpString}});

  ordered_json interfaces = ordered_json::array();
  for (auto& i : t.interfaces) {
    ordered_json members = ordered_json::array();
    for (auto& m : i.members) members.push_back(memberJson(m));
    interfaces.push_back({{"name", i.name},
                          {"iid", i.iid.str()},
                          {"library", i.library},
                          {"flags", i.flags},
                          {"members", members}});
  }

  ordered_json records = ordered_json::array();
  for (auto& r : t.records) {
    ordered_json fields = ordered_json::array();
    for (auto& f : r.fields) fields.push_back({{"name", f.name}, {"type", f.type}});
    records.push_back({{"name", r.name},
                       {"guid", r.guid.str()},
                       {"helpstring", r.helpString},
                       {"fields", fields}});
  }
  return {{"library", lib}, {"classes", classes}, {"interfaces", interfaces}, {"records", records}};
}

namespace {

std::string quoted(const std::string& s) {
  return "\"" + s + "\"";
}

std::string joined(const std::vector<std::string>& v, const char* sep) {
  std::string out;
  for (auto& x : v) out += (out.empty() ? "" : sep) + x;
  return out;
}

std::string signature(const MemberDesc& m) {
  std::string s = m.result + " " + m.name + "(";
  for (size_t i = 0; i < m.params.size(); ++i) {
    auto& p = m.params[i];
    std::vector<std::string> attrs;
    if (p.dir == ParamDir::In || p.dir == ParamDir::InOut) attrs.push_back("in");
    if (p.dir == ParamDir::Out || p.dir == ParamDir::InOut) attrs.push_back("out");
    if (p.optional) attrs.push_back("optional");
    s += (i ? ", " : "") + std::string("[") + joined(attrs, ", ") + "] " + p.type + " " + p.name;
  }
  return s + ")";
}

}  // namespace

std::string toText(const TypeLibrary& t) {
  std::ostringstream o;
  auto& l = t.library;
  o << "library " << l.name << " " << l.guid.str() << "\n";
  o << "  version " << l.version << ", lcid " << lcidString(l.lcid) << ", file " << l.file
    << ", threading model " << l.threadingModel << "\n";
  o << "  helpstring " << quoted(l.helpString) << "\n";
  for (auto& i : l.imports)
    o << "  importlib " << i.name << " " << i.guid.str() << " " << i.version << "  "
      << quoted(i.helpString) << "\n";

  for (auto& c : t.classes) {
    o << "\ncoclass " << c.name << " " << c.clsid.str() << (c.creatable ? "  [creatable]" : "")
      << "\n";
    if (!c.helpString.empty()) o << "  helpstring " << quoted(c.helpString) << "\n";
    o << "  [default] interface " << c.defaultInterface << " " << c.iid.str() << "\n";
    for (auto& i : c.implements) {
      const InterfaceDesc* d = t.findInterface(i);
      o << "  interface " << i;
      if (d && d->library != l.name) o << " " << d->iid.str() << "  (" << d->library << ")";
      o << "\n";
    }
  }

  for (auto& i : t.interfaces) {
    o << "\ninterface " << i.name << " " << i.iid.str() << "  (" << i.library << ")  ["
      << joined(i.flags, ", ") << "]\n";
    if (i.members.empty()) o << "  (no members)\n";
    for (auto& m : i.members) {
      char head[48];
      std::snprintf(head, sizeof head, "  %2d  %s  %-8s ", m.slot, memidString(m.memid).c_str(),
                    toString(m.kind));
      o << head << signature(m);
      if (!m.flags.empty()) o << "  [" << joined(m.flags, ", ") << "]";
      o << "\n";
    }
  }

  for (auto& r : t.records) {
    o << "\nrecord " << r.name << " " << r.guid.str() << "\n";
    if (!r.helpString.empty()) o << "  helpstring " << quoted(r.helpString) << "\n";
    for (auto& f : r.fields) o << "  " << f.type << " " << f.name << "\n";
  }
  return o.str();
}

}  // namespace ole

namespace ole {

namespace {

// A GUID as IDL writes it: without braces.
std::string uuidOf(const Guid& g) {
  std::string s = g.str();
  return s.substr(1, s.size() - 2);
}

std::string idlString(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The automation types the library's slots use, declared here so that the IDL compiles on its
// own; with K72058_USE_OAIDL defined, the platform's oaidl.idl and stdole2.tlb give them instead.
constexpr const char* kPrelude = R"(#ifdef K72058_USE_OAIDL
import "oaidl.idl";
#else
typedef struct _GUID {
  unsigned long Data1;
  unsigned short Data2;
  unsigned short Data3;
  unsigned char Data4[8];
} GUID;
typedef GUID* REFIID;
typedef long HRESULT;
typedef unsigned long ULONG;
typedef short VARIANT_BOOL;
typedef wchar_t OLECHAR;
typedef OLECHAR* BSTR;

[object, uuid(00000000-0000-0000-C000-000000000046), local]
interface IUnknown {
  HRESULT QueryInterface([in] REFIID riid, [out] void** ppvObject);
  ULONG AddRef();
  ULONG Release();
};

[object, uuid(00020400-0000-0000-C000-000000000046), local]
interface IDispatch : IUnknown {
  HRESULT GetTypeInfoCount([out] unsigned int* pctinfo);
  HRESULT GetTypeInfo([in] unsigned int iTInfo, [in] unsigned long lcid, [out] void** ppTInfo);
  HRESULT GetIDsOfNames([in] REFIID riid, [in] OLECHAR** rgszNames, [in] unsigned int cNames,
                        [in] unsigned long lcid, [out] long* rgDispId);
  HRESULT Invoke([in] long dispIdMember, [in] REFIID riid, [in] unsigned long lcid,
                 [in] unsigned short wFlags, [in] void* pDispParams, [out] void* pVarResult,
                 [out] void* pExcepInfo, [out] unsigned int* puArgErr);
};
#endif

)";

// The name an interface has in the IDL: its own, or for one that another library defines
// (the host's AbstractModule and ComplementInfo) that library's name and its own
// ("K90000_ComplementInfo"): the other library's type library is not imported, and its names
// may be taken by this library's classes.
std::string idlName(const TypeLibrary& t, const InterfaceDesc& i) {
  return i.library == t.library.name ? i.name : i.library + "_" + i.name;
}

// A type of the data as this IDL can name it: a type qualified by a library whose interfaces
// are defined here takes their IDL name ("K90000.ComplementInfo*"); one from a library that is
// not ("Word._Application*") is passed as the IDispatch* it is at run time.
std::string idlType(const TypeLibrary& t, const std::string& type) {
  auto dot = type.find('.');
  if (dot == std::string::npos) return type;
  std::string bare = type.substr(dot + 1);
  std::string name = bare.substr(0, bare.find('*'));
  std::string stars = bare.substr(name.size());
  if (const InterfaceDesc* i = t.findInterface(name)) return idlName(t, *i) + stars;
  return "IDispatch" + stars + " /* " + type + " */";
}

std::string idlMember(const TypeLibrary& t, const MemberDesc& m) {
  std::vector<std::string> attrs = {"id(" + memidString(m.memid) + ")"};
  if (m.kind == InvokeKind::PropGet) attrs.push_back("propget");
  if (m.kind == InvokeKind::PropPut) attrs.push_back("propput");
  for (auto& f : m.flags) attrs.push_back(f);
  std::vector<std::string> params;
  for (auto& p : m.params) {
    std::vector<std::string> pa;
    if (p.dir == ParamDir::In || p.dir == ParamDir::InOut) pa.push_back("in");
    if (p.dir == ParamDir::Out || p.dir == ParamDir::InOut) pa.push_back("out");
    if (p.optional) pa.push_back("optional");
    std::string type = idlType(t, p.type);
    // In/out and out parameters are passed by reference.
    if (p.dir != ParamDir::In) {
      auto comment = type.find(" /*");
      type = comment == std::string::npos ? type + "*" : type.insert(comment, "*");
    }
    params.push_back("[" + joined(pa, ", ") + "] " + type + " " + p.name);
  }
  if (m.result != "void") {
    std::string type = idlType(t, m.result);
    auto comment = type.find(" /*");
    type = comment == std::string::npos ? type + "*" : type.insert(comment, "*");
    params.push_back("[out, retval] " + type + " result");
  }
  return "    [" + joined(attrs, ", ") + "]\n    HRESULT " + m.name + "(" + joined(params, ", ") +
         ");\n";
}

}  // namespace

std::string toIdl(const TypeLibrary& t) {
  std::ostringstream o;
  auto& l = t.library;
  o << "// The type library of " << l.file << ", written by `k72058 typelib --idl`.\n\n";
  o << kPrelude;
  o << "[\n  uuid(" << uuidOf(l.guid) << "),\n  version(" << l.version << "),\n  lcid("
    << lcidString(l.lcid) << "),\n  helpstring(" << idlString(l.helpString) << ")\n]\n";
  o << "library " << l.name << "\n{\n";
  o << "#ifdef K72058_USE_OAIDL\n  importlib(\"stdole2.tlb\");\n#endif\n\n";
  for (auto& i : t.interfaces) o << "  interface " << idlName(t, i) << ";\n";
  o << "\n";
  for (auto& r : t.records) {
    o << "  typedef [uuid(" << uuidOf(r.guid) << ")";
    if (!r.helpString.empty()) o << ", helpstring(" << idlString(r.helpString) << ")";
    o << "]\n  struct " << r.name << " {\n";
    for (auto& f : r.fields) o << "    " << idlType(t, f.type) << " " << f.name << ";\n";
    o << "  } " << r.name << ";\n\n";
  }
  for (auto& i : t.interfaces) {
    o << "  // " << (i.library == l.name ? "" : "defined by " + i.library + "; ") << "slots 7 to "
      << (6 + i.members.size()) << "\n";
    std::vector<std::string> attrs = {"odl", "uuid(" + uuidOf(i.iid) + ")"};
    for (auto& f : i.flags) attrs.push_back(f);
    o << "  [" << joined(attrs, ", ") << "]\n  interface " << idlName(t, i) << " : IDispatch {\n";
    for (auto& m : i.members) o << idlMember(t, m);
    o << "  };\n\n";
  }
  for (auto& c : t.classes) {
    std::vector<std::string> attrs = {"uuid(" + uuidOf(c.clsid) + ")"};
    if (!c.helpString.empty()) attrs.push_back("helpstring(" + idlString(c.helpString) + ")");
    if (!c.creatable) attrs.push_back("noncreatable");
    o << "  [" << joined(attrs, ", ") << "]\n  coclass " << c.name << " {\n";
    o << "    [default] interface " << c.defaultInterface << ";\n";
    for (auto& i : c.implements) {
      const InterfaceDesc* d = t.findInterface(i);
      o << "    interface " << (d ? idlName(t, *d) : i) << ";\n";
    }
    o << "  };\n\n";
  }
  o << "};\n";
  return o.str();
}

}  // namespace ole
