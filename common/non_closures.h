#pragma once

#include <array>
#include <cstddef>

namespace ktz::common {

/// The last thicknesses of the thickness iterations of one design that did not close, in
/// the order they ran; the program tells each of them on the screen and goes on with the
/// last thickness. Holds one for each entry of a full traffic mix (30 in both programs) and
/// four more (the design section and its subbases).
struct NonClosures {
  static constexpr int kCapacity = 30 + 4;
  std::array<float, kCapacity> last_thickness{};
  int count = 0;

  /// Keeps `last` when its iteration did not close.
  void note(bool closed, float last) {
    if (!closed && count < kCapacity) last_thickness[static_cast<std::size_t>(count++)] = last;
  }
  /// Appends the notes of a later step.
  void append(const NonClosures& later) {
    for (int i = 0; i < later.count; ++i)
      note(false, later.last_thickness[static_cast<std::size_t>(i)]);
  }
};

}  // namespace ktz::common
