// Text services on Windows: the conversions of kernel32 (MultiByteToWideChar,
// WideCharToMultiByte) and the system's case tables (LCMapStringEx on the invariant locale with
// linguistic casing, one UTF-16 unit for one).
#include "platform/unicode/unicode.h"

#include <windows.h>

namespace text {

std::u16string utf16(std::string_view s) {
  if (s.empty()) return {};
  int n = ::MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::u16string out(static_cast<size_t>(n), u'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()),
                        reinterpret_cast<wchar_t*>(out.data()), n);
  return out;
}

std::string utf8(std::u16string_view s) {
  if (s.empty()) return {};
  auto* w = reinterpret_cast<const wchar_t*>(s.data());
  int n = ::WideCharToMultiByte(CP_UTF8, 0, w, static_cast<int>(s.size()), nullptr, 0, nullptr,
                                nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, w, static_cast<int>(s.size()), out.data(), n, nullptr, nullptr);
  return out;
}

namespace {
// Unicode's simple case mapping (the linguistic casing; the system's default one is the file
// system's, which leaves letters such as U+0130 or U+01C5 as they are). The length stays, and
// the units of characters beyond the first plane keep their value, as ICU's per-unit mapping
// of the Linux build leaves them.
std::u16string mapCase(std::u16string_view s, DWORD how) {
  std::u16string out(s);
  if (out.empty()) return out;
  auto* in = reinterpret_cast<const wchar_t*>(s.data());
  auto* mapped = reinterpret_cast<wchar_t*>(out.data());
  int n = static_cast<int>(s.size());
  if (::LCMapStringEx(LOCALE_NAME_INVARIANT, how | LCMAP_LINGUISTIC_CASING, in, n, mapped, n,
                      nullptr, nullptr, 0) != n)
    return std::u16string(s);
  for (size_t i = 0; i < out.size(); ++i)
    if (s[i] >= 0xD800 && s[i] <= 0xDFFF) out[i] = s[i];
  return out;
}
}  // namespace

std::u16string lcase(std::u16string_view s) {
  return mapCase(s, LCMAP_LOWERCASE);
}
std::u16string ucase(std::u16string_view s) {
  return mapCase(s, LCMAP_UPPERCASE);
}

bool equalsNoCase(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && lcase(a) == lcase(b);
}

}  // namespace text
