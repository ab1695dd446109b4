#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ole {

// A 128-bit identifier (CLSID, IID, LIBID) in COM's binary layout.
struct Guid {
  uint32_t data1 = 0;
  uint16_t data2 = 0;
  uint16_t data3 = 0;
  std::array<uint8_t, 8> data4{};

  // Accepts the registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" and the same without braces.
  static std::optional<Guid> parse(std::string_view text);
  // Parses a literal known to be valid; aborts on a malformed one (a programming error).
  static Guid of(std::string_view text);
  // Registry form, upper case, with braces.
  std::string str() const;

  bool isNull() const { return *this == Guid{}; }
  friend bool operator==(const Guid&, const Guid&) = default;
};

inline const Guid IID_NULL{};
extern const Guid IID_IUnknown;
extern const Guid IID_IDispatch;
extern const Guid IID_IClassFactory;
extern const Guid IID_ISupportErrorInfo;

struct GuidHash {
  size_t operator()(const Guid& g) const noexcept;
};

}  // namespace ole
