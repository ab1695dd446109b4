#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/automation/error.h"

namespace k7test {

// The automation error that `f` raises, whole (number, source, description); nothing when it
// raises none. A test asserts that there is one before it reads it.
inline std::optional<ole::Error> caught(const std::function<void()>& f) {
  try {
    f();
  } catch (const ole::Error& e) {
    return e;
  }
  return std::nullopt;
}

// The number of the automation error that `f` raises; 0 when it raises none.
inline int32_t errorOf(const std::function<void()>& f) {
  auto e = caught(f);
  return e ? e->number() : 0;
}

}  // namespace k7test
