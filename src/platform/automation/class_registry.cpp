/*
 * Keeps registered classes and type libraries in two layers: lists in memory, and a JSON file that
 * is read again whenever a look-up needs it. A look-up tries memory first, so an entry there hides
 * one with the same key in the file. A persistent registration reads the whole file, changes the
 * list and writes everything back; one that is not persistent changes memory alone. Unregistering
 * clears both layers. Trouble with the file leaves as an Error with REGDB_E_READREGDB or
 * REGDB_E_WRITEREGDB.
 */
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/automation/activation.h"
#include "platform/machine/machine.h"
#include "platform/unicode/unicode.h"

namespace ole {

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// The registry file's format number; a file of another format is not read (nor overwritten).
constexpr int kFormat = 1;

// The verb in the message follows from the HRESULT: every code but REGDB_E_READREGDB is worded as
// a failed write.
[[noreturn]] void fail(HRESULT h, const std::string& path, const std::string& why) {
  std::string verb = h == REGDB_E_READREGDB ? "read" : "write";
  throw Error(h, u"",
              text::utf16("Could not " + verb + " the class registry " + path + ": " + why));
}

// An absent key and an explicit null both give the empty string. A value that is not a string
// makes get throw, which read() turns into a failure of the whole file.
std::string field(const ordered_json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return {};
  return it->get<std::string>();
}

// An optional key may be absent or empty and then gives a default Guid; text that is there but
// does not parse throws for optional keys too.
Guid guid(const ordered_json& j, const char* key, bool required) {
  std::string s = field(j, key);
  if (s.empty() && !required) return Guid{};
  auto g = Guid::parse(s);
  if (!g) throw std::runtime_error(std::string("malformed ") + key + " \"" + s + "\"");
  return *g;
}

// Empty fields are left out; field() reads an absent key as empty, so the entry comes back the
// same.
ordered_json toJson(const ClassEntry& e) {
  ordered_json j;
  j["clsid"] = e.clsid.str();
  if (!e.progId.empty()) j["progId"] = e.progId;
  if (!e.inprocServer.empty()) j["inprocServer"] = e.inprocServer;
  if (!e.localServer.empty()) j["localServer"] = e.localServer;
  if (!e.threadingModel.empty()) j["threadingModel"] = e.threadingModel;
  if (!e.typeLib.isNull()) j["typeLib"] = e.typeLib.str();
  return j;
}

ordered_json toJson(const TypeLibEntry& e) {
  ordered_json j;
  j["libid"] = e.libid.str();
  j["version"] = e.version;
  j["path"] = e.path;
  if (!e.helpString.empty()) j["helpString"] = e.helpString;
  return j;
}

// key is a predicate that picks the entries to drop, not a key value; the others keep their order.
template <class E, class K>
void eraseKey(std::vector<E>& v, K key) {
  v.erase(std::remove_if(v.begin(), v.end(), [&](const E& e) { return key(e); }), v.end());
}

// Keeps one entry per clsid and one owner per ProgID. If class A holds "App.Doc" and class B
// registers "APP.DOC", A stays in the list but loses its ProgID and is found by clsid only.
void putEntry(std::vector<ClassEntry>& v, const ClassEntry& e) {
  eraseKey(v, [&](const ClassEntry& x) { return x.clsid == e.clsid; });
  if (!e.progId.empty())
    for (auto& x : v)
      if (text::equalsNoCaseAscii(x.progId, e.progId)) x.progId.clear();
  v.push_back(e);
}

// The libid alone is the key, so another version of the same library replaces the earlier entry.
void putEntry(std::vector<TypeLibEntry>& v, const TypeLibEntry& e) {
  eraseKey(v, [&](const TypeLibEntry& x) { return x.libid == e.libid; });
  v.push_back(e);
}

}  // namespace

ClassRegistry& ClassRegistry::current() {
  return platform::Machine::current().service<ClassRegistry>();
}

// The first variable names the file itself, the second only a base directory: XDG_CONFIG_HOME=/cfg
// gives /cfg/k72058/registry.json. A variable set to nothing counts as unset, and without HOME the
// path starts at the working directory.
std::string ClassRegistry::defaultPath() {
  if (const char* p = std::getenv("K72058_REGISTRY"); p && *p) return p;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
    return (fs::path(x) / "k72058" / "registry.json").string();
  const char* home = std::getenv("HOME");
  return (fs::path(home && *home ? home : ".") / ".config" / "k72058" / "registry.json").string();
}

// Entries in memory stay as they are. An empty path brings the default back at the next call of
// file().
void ClassRegistry::useFile(std::string path) {
  path_ = std::move(path);
}

// The default is worked out at first use and then kept in path_, so later changes of the
// environment have no effect.
const std::string& ClassRegistry::file() const {
  if (path_.empty()) path_ = defaultPath();
  return path_;
}

// No file means an empty registry, not an error. One malformed entry rejects the whole file, so
// callers never get part of the contents.
ClassRegistry::Contents ClassRegistry::read() const {
  const std::string& path = file();
  Contents c;
  std::error_code ec;
  if (!fs::exists(path, ec)) return c;
  std::ifstream in(path, std::ios::binary);
  if (!in) fail(REGDB_E_READREGDB, path, "the file cannot be opened");
  std::stringstream buf;
  buf << in.rdbuf();
  try {
    auto j = ordered_json::parse(buf.str());
    if (!j.is_object()) throw std::runtime_error("not a JSON object");
    // A file without a format key reads as 0 and is refused like one of another format.
    if (j.value("format", 0) != kFormat)
      throw std::runtime_error("format is not " + std::to_string(kFormat));
    for (auto& e : j.value("classes", ordered_json::array())) {
      ClassEntry x;
      x.clsid = guid(e, "clsid", true);
      x.progId = field(e, "progId");
      x.inprocServer = field(e, "inprocServer");
      x.localServer = field(e, "localServer");
      x.threadingModel = field(e, "threadingModel");
      x.typeLib = guid(e, "typeLib", false);
      c.classes.push_back(std::move(x));
    }
    for (auto& e : j.value("typeLibs", ordered_json::array())) {
      TypeLibEntry x;
      x.libid = guid(e, "libid", true);
      x.version = field(e, "version");
      x.path = field(e, "path");
      x.helpString = field(e, "helpString");
      c.typeLibs.push_back(std::move(x));
    }
  } catch (const std::exception& e) {
    fail(REGDB_E_READREGDB, path, e.what());
  }
  return c;
}

void ClassRegistry::write(const Contents& c) const {
  const std::string& path = file();
  // A count of 2 lets two writes pass and fails the third, which leaves -1 and so switches the
  // failure off. It strikes before the disk is touched.
  if (failWriteAfter_ >= 0 && failWriteAfter_-- == 0) fail(REGDB_E_WRITEREGDB, path, "disk full");
  // Sorting copies makes the file independent of the order of registration and leaves the caller's
  // lists alone.
  auto classes = c.classes;
  auto libs = c.typeLibs;
  std::sort(classes.begin(), classes.end(),
            [](auto& a, auto& b) { return a.clsid.str() < b.clsid.str(); });
  std::sort(libs.begin(), libs.end(),
            [](auto& a, auto& b) { return a.libid.str() < b.libid.str(); });
  ordered_json j;
  j["format"] = kFormat;
  j["classes"] = ordered_json::array();
  for (auto& e : classes) j["classes"].push_back(toJson(e));
  j["typeLibs"] = ordered_json::array();
  for (auto& e : libs) j["typeLibs"].push_back(toJson(e));

  // Written beside the file, then renamed over it, so that a reader never sees half a file.
  std::error_code ec;
  fs::path target(path);
  // An error here is not looked at: a directory that is still missing shows up when the temporary
  // file is opened.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // The process id keeps two processes from writing the same temporary file. It lies beside the
  // target because a rename cannot cross file systems.
  std::string tmp = path + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) fail(REGDB_E_WRITEREGDB, path, "the file cannot be created");
    out << j.dump(2) << "\n";
    // Closed before the test, since buffered data may reach the disk, and fail there, only now.
    out.close();
    if (!out) {
      fs::remove(tmp, ec);
      fail(REGDB_E_WRITEREGDB, path, "the file cannot be written");
    }
  }
  fs::rename(tmp, target, ec);
  if (ec) {
    fs::remove(tmp, ec);
    fail(REGDB_E_WRITEREGDB, path, "the file cannot be replaced");
  }
}

// The member pointer selects the list, so classes and type libraries share one path and overloads
// of putEntry apply their own key rules.
template <class Entry>
void ClassRegistry::put(std::vector<Entry> Contents::*list, const Entry& entry, bool persist) {
  if (!persist) {
    putEntry(memory_.*list, entry);
    return;
  }
  Contents c;
  try {
    c = read();
  } catch (const Error& e) {
    // A file that cannot be read, or has another format, stops the registration here, before
    // write() could replace it. The caller asked for a change, so it is reported as a write error.
    fail(REGDB_E_WRITEREGDB, file(), text::utf8(e.description()));
  }
  putEntry(c.*list, entry);
  write(c);
}

// Memory is cleared first, so its entry goes even when reading the file then fails.
template <class Entry, class Same>
void ClassRegistry::erase(std::vector<Entry> Contents::*list, const Same& same) {
  eraseKey(memory_.*list, same);
  Contents c = read();
  // With no match in the file nothing is written: unregistering an unknown class succeeds and does
  // not create a file.
  if (std::none_of((c.*list).begin(), (c.*list).end(), same)) return;
  eraseKey(c.*list, same);
  write(c);
}

void ClassRegistry::registerClass(const ClassEntry& entry, bool persist) {
  put(&Contents::classes, entry, persist);
}

void ClassRegistry::unregisterClass(const Guid& clsid) {
  erase(&Contents::classes, [&](const ClassEntry& x) { return x.clsid == clsid; });
}

void ClassRegistry::registerTypeLib(const TypeLibEntry& entry, bool persist) {
  put(&Contents::typeLibs, entry, persist);
}

void ClassRegistry::unregisterTypeLib(const Guid& libid) {
  erase(&Contents::typeLibs, [&](const TypeLibEntry& x) { return x.libid == libid; });
}

// The file is read only when memory has no match, so an unreadable file does not hinder classes
// registered in memory.
std::optional<ClassEntry> ClassRegistry::findClass(const Guid& clsid) const {
  for (auto& e : memory_.classes)
    if (e.clsid == clsid) return e;
  for (auto& e : read().classes)
    if (e.clsid == clsid) return e;
  return std::nullopt;
}

std::optional<ClassEntry> ClassRegistry::findProgId(std::string_view progId) const {
  // Entries without a ProgID hold an empty string and would match an empty search.
  if (progId.empty()) return std::nullopt;
  for (auto& e : memory_.classes)
    if (text::equalsNoCaseAscii(e.progId, progId)) return e;
  for (auto& e : read().classes)
    if (text::equalsNoCaseAscii(e.progId, progId)) return e;
  return std::nullopt;
}

std::optional<TypeLibEntry> ClassRegistry::findTypeLib(const Guid& libid) const {
  for (auto& e : memory_.typeLibs)
    if (e.libid == libid) return e;
  for (auto& e : read().typeLibs)
    if (e.libid == libid) return e;
  return std::nullopt;
}

// Entries in memory come first, in order of registration, then those of the file by clsid. The
// test runs against the growing result, so a clsid that stands twice in the file is listed once.
std::vector<ClassEntry> ClassRegistry::classes() const {
  auto out = memory_.classes;
  auto file = read().classes;
  std::sort(file.begin(), file.end(),
            [](auto& a, auto& b) { return a.clsid.str() < b.clsid.str(); });
  for (auto& e : file)
    if (std::none_of(out.begin(), out.end(), [&](auto& m) { return m.clsid == e.clsid; }))
      out.push_back(e);
  return out;
}

std::vector<TypeLibEntry> ClassRegistry::typeLibs() const {
  auto out = memory_.typeLibs;
  auto file = read().typeLibs;
  std::sort(file.begin(), file.end(),
            [](auto& a, auto& b) { return a.libid.str() < b.libid.str(); });
  for (auto& e : file)
    if (std::none_of(out.begin(), out.end(), [&](auto& m) { return m.libid == e.libid; }))
      out.push_back(e);
  return out;
}

}  // namespace ole
