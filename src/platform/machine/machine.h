#pragma once
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace platform {

// Everything the stand-ins simulate (windows, the class registry, running objects, embedded Word
// instances and their processes) belongs to one machine. A test makes a fresh one; the host tool
// makes one per run. Each subsystem keeps its state in a service of the machine, made on first
// use and destroyed with the machine, last made first destroyed.
class Machine {
 public:
  Machine();
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // The machine the platform functions act on. Aborts when none is in force.
  static Machine& current();
  static Machine* currentOrNull();

  template <class T>
  T& service() {
    auto key = std::type_index(typeid(T));
    for (auto& s : services_)
      if (s.key == key) return *static_cast<T*>(s.ptr.get());
    auto p = std::shared_ptr<void>(new T(), [](void* x) { delete static_cast<T*>(x); });
    T* raw = static_cast<T*>(p.get());
    services_.push_back({key, std::move(p)});
    return *raw;
  }

 private:
  struct Slot {
    std::type_index key;
    std::shared_ptr<void> ptr;
  };
  std::vector<Slot> services_;
  Machine* previous_ = nullptr;
};

}  // namespace platform
