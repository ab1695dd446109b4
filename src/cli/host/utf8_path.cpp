#include "cli/host/utf8_path.h"

#include <cstdlib>

namespace cli {

std::string environmentUtf8(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace cli
