#pragma once

// Watches every Fw.d field the programs format: a value that is not finite (it shows as a
// field of '*') is a fault of the computation that produced it. The watch is the observer
// of write_fixed, installed by the first call of reset or abort below.

namespace ktz_fuzz {

/// Fields formatted from a non-finite value since the last reset.
int nonfinite_field_count();
/// The last such value and its field width, for the failure message.
float last_nonfinite_value();
int last_nonfinite_width();
void reset_nonfinite_fields();
/// When set, a non-finite field aborts the run at once (a fuzz finding with its stack).
void abort_on_nonfinite_field(bool on);

}  // namespace ktz_fuzz
