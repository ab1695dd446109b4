#include "platform/automation/running_objects.h"

#include <algorithm>

#include "platform/machine/machine.h"

namespace ole {

namespace {
// The table being torn down, while its objects are released.
RunningObjects* gDying = nullptr;
}  // namespace

RunningObjects::~RunningObjects() {
  RunningObjects* previous = std::exchange(gDying, this);
  auto doomed = std::move(entries_);
  entries_.clear();
  while (!doomed.empty()) doomed.pop_back();
  gDying = previous;
}

RunningObjects& RunningObjects::current() {
  if (gDying) return *gDying;
  return platform::Machine::current().service<RunningObjects>();
}

void RunningObjects::add(const Guid& clsid, ComPtr<IDispatch> object) {
  if (!object || gDying == this) return;
  entries_.emplace_back(clsid, std::move(object));
}

void RunningObjects::revoke(const Guid& clsid, IUnknown* object) {
  // Released after the table is consistent again: a release may call back into it.
  std::vector<ComPtr<IDispatch>> released;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->first == clsid && (!object || sameObject(it->second.get(), object))) {
      released.push_back(std::move(it->second));
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

ComPtr<IDispatch> RunningObjects::find(const Guid& clsid) const {
  for (auto& [c, o] : entries_)
    if (c == clsid) return o;
  return {};
}

}  // namespace ole
