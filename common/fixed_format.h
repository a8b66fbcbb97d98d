#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ktz::common {

// Field editing of the report and screen layouts. Each writer appends exactly w characters
// to `out` (which must have room for them) and returns the number written (w).

/// Fw.d: `value` rounded to d decimals (round half to even on the exact binary value),
/// right-aligned in w columns with the point always printed. The "0" before the point of
/// a value below 1 in magnitude is dropped when only it keeps the text from fitting; a
/// value that still does not fit, or is not finite, fills the field with '*'.
int write_fixed(char* out, float value, int w, int d);

/// Called for every Fw.d field formatted from a value that is not finite. The programs
/// install none; fuzzing and the corpus replay treat such a field as a fault of the
/// computation that produced the value.
using NonfiniteFieldObserver = void (*)(float value, int w, int d);
void set_nonfinite_field_observer(NonfiniteFieldObserver observer);

/// Iw: right-aligned integer; a value that does not fit fills the field with '*'.
int write_integer(char* out, std::int64_t value, int w);

/// Aw: a shorter text is right-aligned after blanks, a longer one cut to its first w.
int write_text_field(char* out, std::string_view text, int w);

/// Convenience forms for tests and one-off texts.
std::string fixed_field(float value, int w, int d);
std::string integer_field(std::int64_t value, int w);

}  // namespace ktz::common
