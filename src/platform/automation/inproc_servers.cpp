#include "platform/automation/inproc_servers.h"

#include <dlfcn.h>

#include "platform/machine/machine.h"

namespace ole {

InprocServers& InprocServers::current() {
  return platform::Machine::current().service<InprocServers>();
}

void* InprocServers::load(const std::string& path, std::string* error) {
  if (auto it = handles_.find(path); it != handles_.end()) return it->second;
  void* h = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h) {
    const char* why = ::dlerror();
    if (error) *error = why ? why : ("cannot load " + path);
    return nullptr;
  }
  handles_.emplace(path, h);
  return h;
}

void* InprocServers::symbol(const std::string& path, const char* name, std::string* error) {
  void* h = load(path, error);
  if (!h) return nullptr;
  ::dlerror();
  void* s = ::dlsym(h, name);
  if (!s && error) *error = path + " does not export " + name;
  return s;
}

}  // namespace ole
