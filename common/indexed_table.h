#pragma once

#include <array>
#include <cstddef>

#include "common/fatal_error.h"

namespace ktz::common {

/// A fixed-capacity table indexed from 1, as the engineering tables are numbered
/// (aircraft k = 1..30, mix entry i = 1..30). An index outside 1..N is a program fault
/// and ends the run instead of touching memory outside the table.
template <typename T, int N>
class IndexedTable {
 public:
  static constexpr int kCapacity = N;

  T& operator()(int i) { return items_[slot(i)]; }
  const T& operator()(int i) const { return items_[slot(i)]; }

 private:
  static std::size_t slot(int i) {
    if (i < 1 || i > N) throw FatalError("internal error: table index out of range");
    return static_cast<std::size_t>(i - 1);
  }

  std::array<T, N> items_{};
};

}  // namespace ktz::common
