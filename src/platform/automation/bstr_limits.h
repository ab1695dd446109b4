#pragma once
// The layout limits of a BSTR, the same for both systems' BSTR functions.
#include <cstddef>
#include <cstdint>

#include "platform/automation/bstr.h"

namespace ole {

// The length prefix before the text.
constexpr size_t kBstrPrefix = sizeof(uint32_t);
// The longest text whose byte length, prefix and NUL fit the 32-bit length.
constexpr size_t kBstrMaxChars = (UINT32_MAX - kBstrPrefix - sizeof(OLECHAR)) / sizeof(OLECHAR);

}  // namespace ole
