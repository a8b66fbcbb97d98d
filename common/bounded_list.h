#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>

namespace ktz::common {

/// A list of at most N items held in the object itself, so that filling it never allocates
/// (a design pass runs without touching the heap).
template <class T, std::size_t N>
class BoundedList {
 public:
  BoundedList() = default;
  BoundedList(std::initializer_list<T> items) {
    for (const T& item : items) push_back(item);
  }

  /// Adds `item` at the end; false, and nothing added, when the list is full.
  bool push_back(const T& item) {
    if (size_ == N) return false;
    items_[size_++] = item;
    return true;
  }
  void clear() { size_ = 0; }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  static constexpr std::size_t capacity() { return N; }

  T& operator[](std::size_t i) { return items_[i]; }
  const T& operator[](std::size_t i) const { return items_[i]; }
  T* begin() { return items_.data(); }
  T* end() { return items_.data() + size_; }
  const T* begin() const { return items_.data(); }
  const T* end() const { return items_.data() + size_; }

 private:
  std::array<T, N> items_{};
  std::size_t size_ = 0;
};

}  // namespace ktz::common
