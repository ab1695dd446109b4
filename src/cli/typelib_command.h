#pragma once
#include <ostream>
#include <string>

namespace cli {

// `k72058 typelib [--json]`: prints the type library of the K72058 library as an object viewer
// would, readable or as JSON (docs/type-library.md). The library is the one built beside the
// tool (next to the executable, else the build's own), else the one the class registry names
// for "K72058.Module". Returns the process exit status; errors go to std::cerr.
int runTypelib(bool json, std::ostream& out);
// The same for a given library file.
int runTypelib(bool json, std::ostream& out, const std::string& libraryPath);

}  // namespace cli
