#pragma once

// The fixed sessions an accepted rigid aircraft file is put through, by the aircraft-file
// fuzz target and by the corpus replay test.

namespace ktz_fuzz {

/// Aircraft 1 and 2 at their standard loads, then a new pavement with a granular and a
/// stabilized base, steel, a report to disk and printer, and the stop. Aircraft files with
/// other gears or fewer aircraft take other turns; the end of the input then ends the run.
inline constexpr const char* kRigidNewPavementSession =
    "\n1\n0\n1200\n2\n0\n3000\n0\n1\n1\n2\n200\n6\n1\n4\n650\n0."
    "1\n3\n23\n\n\n\n\n\n5\nT\nREPORT\n1\n";
/// One aircraft, the optional design, an overlay with frost code 0, the results on the
/// printer, then back to the review menu and the stop.
inline constexpr const char* kRigidOverlaySession =
    "\n1\n0\n3000\n0\n2\n2\n1\n0\n1500\n125\n150\n0\n0\n12\n600\n0.75\n0.8\n650\n60\n3\n23\n"
    "\n\n\n\n\n\n4\nT\n2\n22\n";

inline constexpr const char* kRigidFileSessions[] = {kRigidNewPavementSession,
                                                     kRigidOverlaySession};

}  // namespace ktz_fuzz
