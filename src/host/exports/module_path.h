#pragma once
#include <string>

namespace k72058 {

// The full path of the library file this code was loaded from (UTF-8); empty when the system
// does not tell.
std::string thisModulePath();

}  // namespace k72058
