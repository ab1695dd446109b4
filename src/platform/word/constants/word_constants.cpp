#include "platform/word/constants/word_constants.h"

#include <algorithm>
#include <array>
#include <string>

namespace eword {
namespace {

struct Named {
  std::string_view name;
  int32_t value;
};

constexpr Named kTable[] = {
#define WD_CONSTANT(name, value) {#name, value},
#include "platform/word/constants/word_constants.inc"
#undef WD_CONSTANT
};

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool lessNoCase(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return lower(x) < lower(y); });
}

// The table sorted by name without regard to case, made once.
const std::array<Named, std::size(kTable)>& sorted() {
  static const auto table = [] {
    std::array<Named, std::size(kTable)> t;
    std::copy(std::begin(kTable), std::end(kTable), t.begin());
    std::sort(t.begin(), t.end(),
              [](const Named& a, const Named& b) { return lessNoCase(a.name, b.name); });
    return t;
  }();
  return table;
}

}  // namespace

std::optional<int32_t> wordConstant(std::string_view name) {
  const auto& t = sorted();
  auto it = std::lower_bound(t.begin(), t.end(), name, [](const Named& n, std::string_view key) {
    return lessNoCase(n.name, key);
  });
  if (it == t.end() || lessNoCase(name, it->name)) return std::nullopt;
  return it->value;
}

}  // namespace eword
