#include "cli/host/word_installation.h"

#include "platform/word/app/word_instance.h"

namespace cli {

void installEmbeddedWord() {
  eword::installWord();
}

}  // namespace cli
