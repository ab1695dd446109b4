#include "platform/automation/bstr.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace ole {

namespace {
// The length prefix before the text.
constexpr size_t kPrefix = sizeof(uint32_t);
// The longest text whose byte length, prefix and NUL fit the 32-bit length.
constexpr size_t kMaxChars = (UINT32_MAX - kPrefix - sizeof(OLECHAR)) / sizeof(OLECHAR);

char* blockOf(BSTR bstr) {
  return reinterpret_cast<char*>(bstr) - kPrefix;
}
}  // namespace

BSTR SysAllocStringLen(const OLECHAR* text, UINT len) {
  if (len > kMaxChars) return nullptr;
  const uint32_t bytes = len * static_cast<uint32_t>(sizeof(OLECHAR));
  // malloc and free, so that the memory checker sees a BSTR freed twice or never.
  char* block = static_cast<char*>(std::malloc(kPrefix + bytes + sizeof(OLECHAR)));
  if (!block) return nullptr;
  std::memcpy(block, &bytes, kPrefix);
  auto* chars = reinterpret_cast<OLECHAR*>(block + kPrefix);
  if (text)
    std::memcpy(chars, text, bytes);
  else
    std::memset(chars, 0, bytes);
  chars[len] = u'\0';
  return chars;
}

BSTR SysAllocString(const OLECHAR* text) {
  if (!text) return nullptr;
  return SysAllocStringLen(text, static_cast<UINT>(std::char_traits<char16_t>::length(text)));
}

BOOL SysReAllocStringLen(BSTR* bstr, const OLECHAR* text, UINT len) {
  if (!bstr) return 0;
  BSTR fresh = SysAllocStringLen(text, len);
  if (!fresh) return 0;
  SysFreeString(*bstr);  // after the copy: text may be the old string itself
  *bstr = fresh;
  return 1;
}

BOOL SysReAllocString(BSTR* bstr, const OLECHAR* text) {
  if (!text) {
    if (!bstr) return 0;
    SysFreeString(*bstr);
    *bstr = nullptr;
    return 1;
  }
  return SysReAllocStringLen(bstr, text,
                             static_cast<UINT>(std::char_traits<char16_t>::length(text)));
}

void SysFreeString(BSTR bstr) {
  if (bstr) std::free(blockOf(bstr));
}

UINT SysStringByteLen(BSTR bstr) {
  if (!bstr) return 0;
  uint32_t bytes;
  std::memcpy(&bytes, blockOf(bstr), kPrefix);
  return bytes;
}

UINT SysStringLen(BSTR bstr) {
  return SysStringByteLen(bstr) / static_cast<UINT>(sizeof(OLECHAR));
}

BSTR allocBstr(std::u16string_view text) {
  if (text.size() > kMaxChars) throw std::bad_alloc();
  BSTR b = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  if (!b) throw std::bad_alloc();
  return b;
}

}  // namespace ole
