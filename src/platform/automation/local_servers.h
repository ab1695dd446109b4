#pragma once
#include <map>
#include <string>

#include "platform/automation/activation.h"

namespace ole {

// The local servers installed on the machine (behind installLocalServer): a class entry names
// one in its localServer field, and activation asks its factory for a new instance.
class LocalServers {
 public:
  static LocalServers& current();

  void install(const std::string& name, LocalServerFactory factory);
  void uninstall(const std::string& name);
  // nullptr when no server of that name is installed.
  const LocalServerFactory* find(const std::string& name) const;

 private:
  std::map<std::string, LocalServerFactory> servers_;
};

}  // namespace ole
