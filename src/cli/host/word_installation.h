#pragma once

namespace cli {

// Installs the embedded Word into the machine in force, as Word is installed on the host's
// computer: its local server and its ProgID, so that the component can start or find it.
void installEmbeddedWord();

}  // namespace cli
