#include <iostream>

#include "cli/commands.h"

namespace cli {

int demoCommand(bool) {
  std::cerr << "k72058: the demo is not built yet\n";
  return 1;
}

}  // namespace cli
