#pragma once
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace ole {

// A vector that keeps its first N elements inside itself: the arguments of a call, the names of a
// look-up. A call with few arguments then costs no allocation; more spill to the heap.
template <class T, size_t N>
class SmallVector {
 public:
  SmallVector() noexcept = default;
  SmallVector(std::initializer_list<T> items) {
    reserve(items.size());
    for (const auto& v : items) push_back(v);
  }
  SmallVector(const SmallVector& o) {
    reserve(o.size_);
    for (const auto& v : o) push_back(v);
  }
  SmallVector(SmallVector&& o) noexcept(std::is_nothrow_move_constructible_v<T>) {
    takeFrom(std::move(o));
  }
  SmallVector& operator=(const SmallVector& o) {
    if (this != &o) {
      SmallVector copy(o);
      *this = std::move(copy);
    }
    return *this;
  }
  SmallVector& operator=(SmallVector&& o) noexcept(std::is_nothrow_move_constructible_v<T>) {
    if (this != &o) {
      clear();
      release();
      takeFrom(std::move(o));
    }
    return *this;
  }
  ~SmallVector() {
    clear();
    release();
  }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  size_t capacity() const { return cap_; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }
  T& back() { return data_[size_ - 1]; }
  const T& back() const { return data_[size_ - 1]; }

  void reserve(size_t n) {
    if (n > cap_) grow(n);
  }
  template <class... A>
  T& emplace_back(A&&... a) {
    if (size_ == cap_) {
      // The new element may be made from one of ours: make it before moving them.
      T item(std::forward<A>(a)...);
      grow(std::max<size_t>(cap_ * 2, N));
      return *new (data_ + size_++) T(std::move(item));
    }
    return *new (data_ + size_++) T(std::forward<A>(a)...);
  }
  void push_back(const T& v) { emplace_back(v); }
  void push_back(T&& v) { emplace_back(std::move(v)); }
  void pop_back() { data_[--size_].~T(); }
  void resize(size_t n, const T& fill) {
    if (n < size_) {
      while (size_ > n) pop_back();
      return;
    }
    if (n > cap_) {
      T item(fill);  // fill may be one of ours
      grow(n);
      while (size_ < n) new (data_ + size_++) T(item);
      return;
    }
    while (size_ < n) new (data_ + size_++) T(fill);
  }
  void resize(size_t n) { resize(n, T()); }
  void clear() {
    while (size_ > 0) pop_back();
  }

 private:
  T* inlineData() { return reinterpret_cast<T*>(inline_); }
  bool onHeap() const { return data_ != reinterpret_cast<const T*>(inline_); }
  void grow(size_t n) {
    T* fresh = static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(alignof(T))));
    for (size_t i = 0; i < size_; ++i) {
      new (fresh + i) T(std::move(data_[i]));
      data_[i].~T();
    }
    release();
    data_ = fresh;
    cap_ = n;
  }
  // Frees the heap block (the elements are already gone).
  void release() {
    if (onHeap()) ::operator delete(data_, std::align_val_t(alignof(T)));
    data_ = inlineData();
    cap_ = N;
  }
  void takeFrom(SmallVector&& o) {
    if (o.onHeap()) {
      data_ = std::exchange(o.data_, o.inlineData());
      cap_ = std::exchange(o.cap_, N);
      size_ = std::exchange(o.size_, 0);
      return;
    }
    for (size_t i = 0; i < o.size_; ++i) new (data_ + i) T(std::move(o.data_[i]));
    size_ = o.size_;
    o.clear();
  }

  alignas(T) unsigned char inline_[N * sizeof(T)];
  T* data_ = inlineData();
  size_t size_ = 0;
  size_t cap_ = N;
};

}  // namespace ole
