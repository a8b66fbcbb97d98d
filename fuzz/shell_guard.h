#pragma once

// Linked into the fuzz targets and the corpus replay test: the flexible program's pause
// starts `/bin/sh -c LINE` through execl(); this definition of execl takes the place of the
// C library's in these executables, so no input can ever run a command. The child that
// called it leaves the file kShellCommandMarker in its working folder and exits.

namespace ktz_fuzz {

/// Name of the file that tells a command was asked for.
inline constexpr const char* kShellCommandMarker = "ktz-shell-command";

}  // namespace ktz_fuzz
