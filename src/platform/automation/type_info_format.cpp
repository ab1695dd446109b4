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
