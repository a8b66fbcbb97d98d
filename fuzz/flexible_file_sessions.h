#pragma once

// The fixed sessions an accepted flexible aircraft file is put through, by the
// aircraft-file fuzz target and by the corpus replay test.

namespace ktz_fuzz {

/// Aircraft 1 at its gross load, 250 departures, CBR 6 without frost, no subbase, P-209;
/// the results, a report to disk and the stop.
inline constexpr const char* kFlexibleNoSubbaseSession =
    "\n1\n0\n250\n0\n2\n6\n0\n1\n18\n\n\n6\nTAXIWAY A\nTWA\n1\n";
/// Aircraft 2 with 1200 departures on FG-2 with three subbases, P-208, the printer, the stop.
inline constexpr const char* kFlexibleThreeSubbaseSession =
    "\n2\n0\n1200\n0\n1\n2\n3\n2\n10\n1\n0\n15\n1\n1\n2\n12\n18\n\n\n7\nAPRON\n1\n";

inline constexpr const char* kFlexibleFileSessions[] = {kFlexibleNoSubbaseSession,
                                                        kFlexibleThreeSubbaseSession};

}  // namespace ktz_fuzz
