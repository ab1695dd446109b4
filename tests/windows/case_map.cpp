// Writes, for each line of a UTF-8 file, Visual Basic's LCase and UCase of it as the platform
// maps them ("lcase<TAB>ucase"). Built for Linux (ICU) and for Windows (the system's case
// tables); scripts/test-windows.sh compares both on tests/windows/case_table.txt.
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/unicode/unicode.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: case_map FILE\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "case_map: %s does not open\n", argv[1]);
    return 2;
  }
  std::string line, out;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::u16string s = text::utf16(line);
    out += text::utf8(text::lcase(s)) + "\t" + text::utf8(text::ucase(s)) + "\n";
  }
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);  // the lines end as on Linux
#endif
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
