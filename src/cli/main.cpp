// k72058: the host tool (its code is in the k72058_cli library, so that the tests reach it).
#include "cli/commands.h"
#include "cli/host/interruptions.h"

int main(int argc, char** argv) {
  cli::handleInterruptions();
  return cli::toolMain(argc, argv);
}
