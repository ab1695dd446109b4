#pragma once
#include <cstdint>
#include <vector>

#include "platform/automation/error.h"

namespace k72058 {

// The storage of both lists: an array indexed from 0 whose index 0 is allocated but never
// filled, the items occupying 1 to count(). Before the first add nothing is allocated.
// Each add after the first grows the array by exactly one element, keeping its contents.
template <class T>
class GrowingArray {
 public:
  GrowingArray() = default;

  // Appends one item. A count that would pass the largest 32-bit integer raises the overflow
  // error (6) and stores nothing.
  void add(T item) {
    int32_t next = 0;
    if (__builtin_add_overflow(mNombre, 1, &next)) throw ole::Error(ole::vb::Overflow);
    mNombre = next;
    if (mNombre == 1) {
      mTableau.assign(2, T{});  // allocated afresh: indices 0 and 1
    } else {
      mTableau.resize(static_cast<size_t>(mNombre) + 1);
    }
    mTableau[static_cast<size_t>(mNombre)] = std::move(item);
  }

  int32_t count() const { return mNombre; }

  // The element at a position counted from 1; position 0 is the empty element. Anything outside
  // 0 to count(), or any position before the first add, raises the subscript error (9).
  const T& at(int32_t noItem) const {
    if (mTableau.empty() || noItem < 0 || noItem > mNombre)
      throw ole::Error(ole::vb::SubscriptOutOfRange);
    return mTableau[static_cast<size_t>(noItem)];
  }

  bool allocated() const { return !mTableau.empty(); }

  // Test seam: a list whose count already stands at `nombre`, nothing allocated (the overflow
  // of the count cannot be reached by adding items one by one in a test).
  static GrowingArray withCountForTests(int32_t nombre) {
    GrowingArray a;
    a.mNombre = nombre;
    return a;
  }

 private:
  std::vector<T> mTableau;
  int32_t mNombre = 0;
};

}  // namespace k72058
