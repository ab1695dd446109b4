#include "cli/host/word_installation.h"

namespace cli {

void installEmbeddedWord() {
  // The embedded Word of this build does not install itself yet: no Word on this machine.
}

}  // namespace cli
