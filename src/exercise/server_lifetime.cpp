#include "exercise/server_lifetime.h"

namespace k72058 {

std::atomic<int32_t>& liveObjects() {
  static std::atomic<int32_t> objects{0};
  return objects;
}

std::atomic<int32_t>& serverLocks() {
  static std::atomic<int32_t> locks{0};
  return locks;
}

}  // namespace k72058
