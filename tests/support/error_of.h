#pragma once
#include <cstdint>
#include <functional>

#include "platform/automation/error.h"

namespace k7test {

// The number of the automation error that `f` raises; 0 when it raises none.
inline int32_t errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const ole::Error& e) {
    return e.number();
  }
  return 0;
}

}  // namespace k7test
