#pragma once
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/windows/window_system.h"

namespace win {

// Reads keys as SendKeys writes them and hands each to press(msg, code) as the message the
// window gets: "{ESC}" (or "{ESCAPE}"), "{ENTER}", "{TAB}" and "~" (Enter) as WM_KEYDOWN, a
// character in braces or on its own as WM_CHAR. A brace left open ends the keys; an unknown name
// in braces is no key.
template <class Press>
void forEachTypedKey(std::string_view keys, Press&& press) {
  for (size_t i = 0; i < keys.size(); ++i) {
    char c = keys[i];
    if (c == '{') {
      size_t close = keys.find('}', i + 1);
      if (close == std::string_view::npos) return;
      std::string name(keys.substr(i + 1, close - i - 1));
      for (auto& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      if (name == "ESC" || name == "ESCAPE")
        press(WM_KEYDOWN, VK_ESCAPE);
      else if (name == "ENTER")
        press(WM_KEYDOWN, VK_RETURN);
      else if (name == "TAB")
        press(WM_KEYDOWN, VK_TAB);
      else if (name.size() == 1)
        press(WM_CHAR, static_cast<unsigned char>(name[0]));
      i = close;
    } else if (c == '~') {
      press(WM_KEYDOWN, VK_RETURN);
    } else {
      press(WM_CHAR, static_cast<unsigned char>(c));
    }
  }
}

}  // namespace win
