#include <stdlib.h>

#include <cstring>

#include "cli/host/utf8_path.h"
#include "platform/unicode/unicode.h"

namespace cli {

std::string environmentUtf8(const char* name) {
  // The variables' names are ASCII.
  std::wstring wide(name, name + std::strlen(name));
  const wchar_t* value = ::_wgetenv(wide.c_str());
  if (!value) return {};
  return text::utf8(std::u16string(value, value + std::wcslen(value)));
}

}  // namespace cli
