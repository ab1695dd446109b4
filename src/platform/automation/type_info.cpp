#include "platform/automation/type_info.h"

namespace ole {

namespace {
template <class T>
const T* byName(const std::vector<T>& v, std::string_view name) {
  for (auto& x : v)
    if (x.name == name) return &x;
  return nullptr;
}
}  // namespace

const ClassDesc* TypeLibrary::findClass(std::string_view name) const {
  return byName(classes, name);
}
const InterfaceDesc* TypeLibrary::findInterface(std::string_view name) const {
  return byName(interfaces, name);
}
const RecordDesc* TypeLibrary::findRecord(std::string_view name) const {
  return byName(records, name);
}

}  // namespace ole
