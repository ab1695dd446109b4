// Fuzz target of the class registry's file: whatever another program or a damaged disk left in
// it. Reading it either gives entries or fails with REGDB_E_READREGDB and a description; a change
// made over a file it cannot read fails with REGDB_E_WRITEREGDB and leaves the file as it was;
// a file it can read takes a registration and gives it back.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/automation/activation.h"
#include "platform/automation/hresult.h"
#include "platform/machine/machine.h"

namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "class registry: %s\n", what);
  std::abort();
}

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

const ole::Guid kClsid = ole::Guid::of("{0F0F0F0F-1111-2222-3333-444455556666}");

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path dir =
      fs::temp_directory_path() / ("k72058-registry-fuzz-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "registry.json";
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

  platform::Machine machine;
  auto& registry = ole::ClassRegistry::current();
  registry.useFile(file.string());
  bool readable = true;
  try {
    for (const auto& c : registry.classes()) (void)registry.findClass(c.clsid);
    for (const auto& t : registry.typeLibs()) (void)registry.findTypeLib(t.libid);
    (void)registry.findProgId("K72058.Module");
  } catch (const ole::Error& e) {
    if (e.hresult() != ole::REGDB_E_READREGDB) fail("a read failed with another error");
    if (e.description().empty()) fail("a read failed without a description");
    readable = false;
  }

  ole::ClassEntry entry;
  entry.clsid = kClsid;
  entry.progId = "Fuzz.Thing";
  entry.inprocServer = "/opt/fuzz/libthing.so";
  entry.threadingModel = "Apartment";
  try {
    registry.registerClass(entry);
    if (!readable) fail("a change went through over a file that cannot be read");
    auto back = registry.findProgId("fuzz.thing");
    if (!back || back->clsid != kClsid) fail("a registration is not found again");
    registry.unregisterClass(kClsid);
    if (registry.findClass(kClsid)) fail("an unregistered class is still found");
  } catch (const ole::Error& e) {
    if (readable) fail("a change failed over a file that reads");
    if (e.hresult() != ole::REGDB_E_WRITEREGDB) fail("a change failed with another error");
    if (read(file) != bytes) fail("a failed change wrote the file");
  }
  std::error_code ec;
  fs::remove(file, ec);
  return 0;
}
