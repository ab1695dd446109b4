#include "platform/automation/local_servers.h"

#include "platform/machine/machine.h"

namespace ole {

LocalServers& LocalServers::current() {
  return platform::Machine::current().service<LocalServers>();
}

void LocalServers::install(const std::string& name, LocalServerFactory factory) {
  servers_[name] = std::move(factory);
}

void LocalServers::uninstall(const std::string& name) {
  servers_.erase(name);
}

const LocalServerFactory* LocalServers::find(const std::string& name) const {
  auto it = servers_.find(name);
  return it == servers_.end() ? nullptr : &it->second;
}

}  // namespace ole
