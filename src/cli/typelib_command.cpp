#include "cli/typelib_command.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "cli/host/executable_folder.h"
#include "cli/host/utf8_path.h"
#include "platform/automation/activation.h"
#include "platform/automation/type_info.h"
#include "platform/automation/type_info_format.h"
#include "platform/machine/machine.h"

namespace cli {

namespace {

namespace fs = std::filesystem;

constexpr const char* kLibraryFile = "libK72058.so";
constexpr const char* kTypeLibrarySymbol = "K72058_TypeLibrary";

// The registered library of "K72058.Module": its type library's file, else its server's.
std::optional<std::string> registeredLibrary() {
  try {
    auto& registry = ole::ClassRegistry::current();
    auto entry = registry.findProgId("K72058.Module");
    if (!entry) return std::nullopt;
    if (!entry->typeLib.isNull())
      if (auto lib = registry.findTypeLib(entry->typeLib); lib && !lib->path.empty())
        return lib->path;
    if (!entry->inprocServer.empty()) return entry->inprocServer;
  } catch (const ole::Error& e) {
    std::cerr << "k72058 typelib: " << e.what() << "\n";
  }
  return std::nullopt;
}

std::vector<std::string> candidates() {
  std::vector<std::string> out;
  std::error_code ec;
  if (auto dir = executableFolder(); !dir.empty()) {
    auto beside = pathFromUtf8(dir) / kLibraryFile;
    if (fs::exists(beside, ec)) out.push_back(utf8Path(beside));
  }
#ifdef K72058_LIBRARY_PATH
  if (fs::exists(pathFromUtf8(K72058_LIBRARY_PATH), ec)) out.push_back(K72058_LIBRARY_PATH);
#endif
  if (auto reg = registeredLibrary()) out.push_back(*reg);
  return out;
}

// Runs body with a machine in force (the tool's own, or one made for this command).
template <class F>
int onMachine(F&& body) {
  std::unique_ptr<platform::Machine> own;
  if (!platform::Machine::currentOrNull()) own = std::make_unique<platform::Machine>();
  return body();
}

int print(TypelibForm form, std::ostream& out, const std::string& path) {
  std::string why;
  void* sym = ole::loadLibrarySymbol(path, kTypeLibrarySymbol, &why);
  if (!sym) {
    std::cerr << "k72058 typelib: " << why << "\n";
    return 1;
  }
  const ole::TypeLibrary* lib = reinterpret_cast<ole::TypeLibraryFn>(sym)();
  if (!lib) {
    std::cerr << "k72058 typelib: " << path << " holds no type library\n";
    return 1;
  }
  switch (form) {
    case TypelibForm::Json:
      out << ole::toJson(*lib).dump(2) << "\n";
      break;
    case TypelibForm::Idl:
      out << ole::toIdl(*lib);
      break;
    case TypelibForm::Text:
      out << ole::toText(*lib);
      break;
  }
  return 0;
}

}  // namespace

int runTypelib(TypelibForm form, std::ostream& out, const std::string& libraryPath) {
  return onMachine([&] { return print(form, out, libraryPath); });
}

int runTypelib(TypelibForm form, std::ostream& out) {
  return onMachine([&] {
    auto paths = candidates();
    if (paths.empty()) {
      std::cerr << "k72058 typelib: " << kLibraryFile
                << " is neither beside the tool nor registered\n";
      return 1;
    }
    return print(form, out, paths.front());
  });
}

}  // namespace cli
