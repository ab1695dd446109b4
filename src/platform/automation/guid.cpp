#include "platform/automation/guid.h"

#include <cstdio>
#include <cstdlib>

namespace ole {

const Guid IID_IUnknown = Guid::of("{00000000-0000-0000-C000-000000000046}");
const Guid IID_IDispatch = Guid::of("{00020400-0000-0000-C000-000000000046}");
const Guid IID_IClassFactory = Guid::of("{00000001-0000-0000-C000-000000000046}");
const Guid IID_ISupportErrorInfo = Guid::of("{DF0B3D60-548F-101B-8E65-08002B2BD119}");

namespace {
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<Guid> Guid::parse(std::string_view t) {
  if (t.size() == 38) {
    if (t.front() != '{' || t.back() != '}') return std::nullopt;
    t = t.substr(1, 36);
  }
  if (t.size() != 36) return std::nullopt;
  if (t[8] != '-' || t[13] != '-' || t[18] != '-' || t[23] != '-') return std::nullopt;
  uint8_t bytes[16];
  size_t b = 0;
  for (size_t i = 0; i < 36;) {
    if (t[i] == '-') {
      ++i;
      continue;
    }
    int hi = hexValue(t[i]), lo = hexValue(t[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[b++] = static_cast<uint8_t>(hi * 16 + lo);
    i += 2;
  }
  Guid g;
  g.data1 = (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) |
            bytes[3];
  g.data2 = static_cast<uint16_t>((bytes[4] << 8) | bytes[5]);
  g.data3 = static_cast<uint16_t>((bytes[6] << 8) | bytes[7]);
  for (int i = 0; i < 8; ++i) g.data4[i] = bytes[8 + i];
  return g;
}

Guid Guid::of(std::string_view text) {
  auto g = parse(text);
  if (!g) {
    std::fprintf(stderr, "malformed GUID literal %.*s\n", int(text.size()), text.data());
    std::abort();
  }
  return *g;
}

std::string Guid::str() const {
  char buf[40];
  std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", data1, data2,
                data3, data4[0], data4[1], data4[2], data4[3], data4[4], data4[5], data4[6],
                data4[7]);
  return buf;
}

size_t GuidHash::operator()(const Guid& g) const noexcept {
  uint64_t a = (uint64_t(g.data1) << 32) | (uint64_t(g.data2) << 16) | g.data3;
  uint64_t b = 0;
  for (auto x : g.data4) b = (b << 8) | x;
  return std::hash<uint64_t>{}(a ^ (b * 0x9E3779B97F4A7C15ull));
}

}  // namespace ole
