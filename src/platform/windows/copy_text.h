#pragma once
// How both systems' user32 functions hand a UTF-8 text to the caller's "A" buffer.
#include <algorithm>
#include <cstring>
#include <string>

namespace win {

// Copies at most maxCount - 1 bytes without cutting a character in two, then a zero; the bytes
// copied. Nothing when there is no buffer or no room.
inline int copyText(const std::string& s, char* buffer, int maxCount) {
  if (!buffer || maxCount <= 0) return 0;
  size_t n = std::min(s.size(), static_cast<size_t>(maxCount - 1));
  while (n > 0 && n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  std::memcpy(buffer, s.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

}  // namespace win
