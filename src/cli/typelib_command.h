#pragma once
#include <ostream>
#include <string>

namespace cli {

// The printed forms of `k72058 typelib`: readable, --json, --idl.
enum class TypelibForm { Text, Json, Idl };

// `k72058 typelib [--json | --idl]`: prints the type library of the K72058 library as an object
// viewer would, readable, as JSON, or as the IDL an IDL compiler turns into the binary type
// library (docs/type-library.md). The library is the one built beside the tool (next to the
// executable, else the build's own), else the one the class registry names for "K72058.Module".
// Returns the process exit status; errors go to std::cerr.
int runTypelib(TypelibForm form, std::ostream& out);
// The same for a given library file.
int runTypelib(TypelibForm form, std::ostream& out, const std::string& libraryPath);
inline int runTypelib(bool json, std::ostream& out) {
  return runTypelib(json ? TypelibForm::Json : TypelibForm::Text, out);
}
inline int runTypelib(bool json, std::ostream& out, const std::string& libraryPath) {
  return runTypelib(json ? TypelibForm::Json : TypelibForm::Text, out, libraryPath);
}

}  // namespace cli
