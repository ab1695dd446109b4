#include "platform/unicode/unicode.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace text {

std::u16string utf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  int32_t i = 0, n = static_cast<int32_t>(s.size());
  const auto* p = reinterpret_cast<const uint8_t*>(s.data());
  while (i < n) {
    UChar32 c;
    U8_NEXT(p, i, n, c);
    if (c < 0) c = 0xFFFD;
    if (c <= 0xFFFF) {
      out.push_back(static_cast<char16_t>(c));
    } else {
      out.push_back(static_cast<char16_t>(U16_LEAD(c)));
      out.push_back(static_cast<char16_t>(U16_TRAIL(c)));
    }
  }
  return out;
}

std::string utf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  int32_t i = 0, n = static_cast<int32_t>(s.size());
  while (i < n) {
    UChar32 c;
    U16_NEXT(s.data(), i, n, c);
    if (U_IS_SURROGATE(c)) c = 0xFFFD;
    uint8_t buf[4];
    int32_t len = 0;
    U8_APPEND_UNSAFE(buf, len, c);
    out.append(reinterpret_cast<const char*>(buf), static_cast<size_t>(len));
  }
  return out;
}

namespace {
template <class F>
std::u16string mapEach(std::u16string_view s, F f) {
  std::u16string out(s);
  for (auto& ch : out) {
    if (U16_IS_SURROGATE(ch)) continue;
    UChar32 m = f(static_cast<UChar32>(ch));
    if (m <= 0xFFFF) ch = static_cast<char16_t>(m);
  }
  return out;
}
}  // namespace

std::u16string lcase(std::u16string_view s) {
  return mapEach(s, [](UChar32 c) { return u_tolower(c); });
}
std::u16string ucase(std::u16string_view s) {
  return mapEach(s, [](UChar32 c) { return u_toupper(c); });
}

bool equalsNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  // Names are mostly ASCII: compared in place. From the first other character on, a lower-case
  // form may differ in length, so the whole strings are compared in lower case.
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= 0x80 || y >= 0x80) return lcase(a) == lcase(b);
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x - u'A' + u'a');
    if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y - u'A' + u'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace text
