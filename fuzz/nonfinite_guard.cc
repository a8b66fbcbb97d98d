/*
 * Keeps a process-wide record of the non-finite values that field formatting reports: the observer
 * stores the count, latest value and width before it tests whether to abort, and the accessors
 * read them back.
 */
#include "fuzz/nonfinite_guard.h"

#include <cstdio>
#include <cstdlib>

#include "common/fixed_format.h"

namespace {

int g_count = 0;
float g_value = 0;
int g_width = 0;
bool g_abort = false;

void on_nonfinite_field(float value, int w, int d) {
  ++g_count;
  g_value = value;
  g_width = w;
  if (g_abort) {
    std::fprintf(stderr, "ktz-fuzz: non-finite value %g formatted as F%d.%d\n",
                 static_cast<double>(value), w, d);
    std::abort();
  }
}

}  // namespace

namespace ktz_fuzz {

int nonfinite_field_count() {
  return g_count;
}
float last_nonfinite_value() {
  return g_value;
}
int last_nonfinite_width() {
  return g_width;
}
void reset_nonfinite_fields() {
  ktz::common::set_nonfinite_field_observer(on_nonfinite_field);
  // The last value and width are left as they were, so they describe the current run only while
  // the count is above zero.
  g_count = 0;
}
void abort_on_nonfinite_field(bool on) {
  ktz::common::set_nonfinite_field_observer(on_nonfinite_field);
  g_abort = on;
}

}  // namespace ktz_fuzz
