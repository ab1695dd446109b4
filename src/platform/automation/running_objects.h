#pragma once
#include <utility>
#include <vector>

#include "platform/automation/guid.h"
#include "platform/automation/unknown.h"

namespace ole {

// The machine's running-object table (behind registerActiveObject / getActiveObject).
class RunningObjects {
 public:
  RunningObjects() = default;
  RunningObjects(const RunningObjects&) = delete;
  RunningObjects& operator=(const RunningObjects&) = delete;
  // Releases what is still registered. An object released here may revoke itself on its way
  // out; that reaches this table, not a new one.
  ~RunningObjects();

  // The table of the machine in force.
  static RunningObjects& current();

  void add(const Guid& clsid, ComPtr<IDispatch> object);
  // Revokes the registrations of `object` (compared by identity) for the class; a null object
  // revokes them all.
  void revoke(const Guid& clsid, IUnknown* object);
  // The earliest registration still in the table; empty when none.
  ComPtr<IDispatch> find(const Guid& clsid) const;

 private:
  std::vector<std::pair<Guid, ComPtr<IDispatch>>> entries_;
};

}  // namespace ole
