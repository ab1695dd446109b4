#pragma once
#include <bit>
#include <cstdint>

namespace k72058 {

// The single-precision bit pattern of a constant, so that each constant the checks compare can
// be pinned to the value Word hands back.
constexpr uint32_t bitsOf(float f) {
  return std::bit_cast<uint32_t>(f);
}

}  // namespace k72058
