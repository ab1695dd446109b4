#pragma once
#include <string>

namespace cli {

// The folder of the running executable (the component's library and the Word server are looked
// for beside it); empty when the system does not tell.
std::string executableFolder();

}  // namespace cli
