// k72058.exe: the host tool on Windows. The command line is taken in UTF-16 and handed on in
// UTF-8, as the tool holds every text; the standard streams carry bytes as they are (no CR
// added before LF), so that the JSON lines are those of the Linux tool.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/host/interruptions.h"
#include "cli/host/utf8_path.h"

int wmain(int argc, wchar_t** argv) {
  cli::handleInterruptions();
  ::_setmode(::_fileno(stdin), _O_BINARY);
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
  ::SetConsoleOutputCP(CP_UTF8);
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.push_back(cli::utf8Path(argv[i]));
  std::vector<const char*> pointers;
  for (const auto& a : args) pointers.push_back(a.c_str());
  pointers.push_back(nullptr);
  return cli::toolMain(argc, pointers.data());
}
