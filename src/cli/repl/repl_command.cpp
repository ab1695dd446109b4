#include <iostream>

#include "cli/commands.h"

namespace cli {

int replCommand(bool) {
  std::cerr << "k72058: the REPL is not built yet\n";
  return 1;
}

}  // namespace cli
