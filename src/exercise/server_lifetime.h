#pragma once
#include <atomic>
#include <cstdint>

namespace k72058 {

// What keeps the library in use: its objects alive (class factories, modules, questions and the
// lists they hand out) and the server locks a host holds (IClassFactory::LockServer).
// DllCanUnloadNow answers S_OK only when neither is left.
std::atomic<int32_t>& liveObjects();
std::atomic<int32_t>& serverLocks();
inline bool libraryInUse() {
  return liveObjects() > 0 || serverLocks() > 0;
}

// A member that counts the object holding it among the live ones, from its making to its end.
struct LiveObject {
  LiveObject() noexcept { ++liveObjects(); }
  LiveObject(const LiveObject&) noexcept { ++liveObjects(); }
  LiveObject& operator=(const LiveObject&) noexcept = default;
  ~LiveObject() { --liveObjects(); }
};

}  // namespace k72058
