#pragma once
#include <map>
#include <string>

namespace ole {

// The libraries the machine has loaded as in-process servers (dlopen). A library stays loaded
// until the process ends: objects it served may outlive the machine's references to them, and
// unloading code that is still referenced is never safe.
class InprocServers {
 public:
  static InprocServers& current();

  // The library's handle, loading it at the first request; nullptr with the loader's message in
  // *error when it does not load.
  void* load(const std::string& path, std::string* error);
  // An exported symbol of the library; nullptr with a message when the library does not load or
  // does not export it.
  void* symbol(const std::string& path, const char* name, std::string* error);

 private:
  std::map<std::string, void*> handles_;
};

}  // namespace ole
