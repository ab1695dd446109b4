#include "platform/automation/bstr.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/automation/bstr_limits.h"

namespace ole {

namespace {
char* blockOf(BSTR bstr) {
  return reinterpret_cast<char*>(bstr) - kBstrPrefix;
}
}  // namespace

BSTR SysAllocStringLen(const OLECHAR* text, UINT len) {
  if (len > kBstrMaxChars) return nullptr;
  const uint32_t bytes = len * static_cast<uint32_t>(sizeof(OLECHAR));
  // malloc and free, so that the memory checker sees a BSTR freed twice or never.
  char* block = static_cast<char*>(std::malloc(kBstrPrefix + bytes + sizeof(OLECHAR)));
  if (!block) return nullptr;
  std::memcpy(block, &bytes, kBstrPrefix);
  auto* chars = reinterpret_cast<OLECHAR*>(block + kBstrPrefix);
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
  std::memcpy(&bytes, blockOf(bstr), kBstrPrefix);
  return bytes;
}

UINT SysStringLen(BSTR bstr) {
  return SysStringByteLen(bstr) / static_cast<UINT>(sizeof(OLECHAR));
}

}  // namespace ole
