#include <cstdio>

int main(int argc, char** argv) {
  std::puts("k72058");
  return 0;
}
