#pragma once
// Window handles between the platform's 32-bit HWND (user32.h) and the system's. Include after
// windows.h.
#include <cstdint>

#include "platform/windows/user32.h"

namespace win {

inline ::HWND sys(HWND h) {
  return reinterpret_cast<::HWND>(static_cast<intptr_t>(h));
}
inline HWND ours(::HWND h) {
  // Window handles keep their meaning in 32 bits on 64-bit Windows too.
  return static_cast<HWND>(reinterpret_cast<intptr_t>(h));
}

}  // namespace win
