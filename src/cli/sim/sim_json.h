#pragma once
#include "cli/output/json_values.h"
#include "platform/windows/user32.h"

// The answers of `sim` statements, the same on every system.
namespace cli::sim_json {

inline Json ok() {
  Json j = Json::object();
  j["op"] = "sim";
  j["ok"] = true;
  return j;
}

// The window the learner's key or click closed, 0 when it closed none.
inline Json closed(win::HWND hwnd) {
  Json j = ok();
  j["closed"] = hwnd;
  return j;
}

// The window a statement made.
inline Json made(win::HWND hwnd) {
  Json j = ok();
  j["hwnd"] = hwnd;
  return j;
}

}  // namespace cli::sim_json
