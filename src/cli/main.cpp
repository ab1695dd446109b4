// k72058: the host tool (its code is in the k72058_cli library, so that the tests reach it).
#include "cli/commands.h"

int main(int argc, char** argv) {
  return cli::toolMain(argc, argv);
}
