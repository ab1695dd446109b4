// `typelib` on Windows: the type library of the sources the tool was built from, which is the
// one K72058.dll beside it holds as its TYPELIB resource (the build compiles that resource from
// this tool's --idl). The library exports only the four entry points of an in-process server.
#include <iostream>

#include "cli/typelib_command.h"
#include "contract/type_library.h"
#include "platform/automation/type_info_format.h"

namespace cli {

int runTypelib(TypelibForm form, std::ostream& out) {
  const ole::TypeLibrary& lib = k72058::typeLibrary();
  switch (form) {
    case TypelibForm::Json:
      out << ole::toJson(lib).dump(2) << "\n";
      break;
    case TypelibForm::Idl:
      out << ole::toIdl(lib);
      break;
    case TypelibForm::Text:
      out << ole::toText(lib);
      break;
  }
  return 0;
}

int runTypelib(TypelibForm, std::ostream&, const std::string& libraryPath) {
  // The library's own C++ entry point is not exported here: its type library is read by COM.
  std::cerr << "k72058 typelib: " << libraryPath
            << " is not read on Windows; its type library is the registered one\n";
  return 1;
}

}  // namespace cli
