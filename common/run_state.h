#pragma once

namespace ktz::common {

/// Where a session goes after a menu: the value each menu leaves in its state record's
/// `run_state` for the program's run control to act on.
enum class RunState : int {
  kContinue = 1,  ///< go on with the design
  kStop = 3,      ///< the engineer ended the program
  kRestartAtPavementType =
      4,        ///< rigid review item 2: the design starts again at the pavement type
  kReview = 6,  ///< back to the review menu (or the light-aircraft menu)
};

}  // namespace ktz::common
