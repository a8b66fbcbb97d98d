#include "fuzz/nonfinite_guard.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

int g_count = 0;
float g_value = 0;
int g_width = 0;
bool g_abort = false;

}  // namespace

// The real write_fixed(char*, float, int, int) and the wrapper the linker substitutes.
extern "C" int __real__ZN3ktz6common11write_fixedEPcfii(char* out, float value, int w, int d);

extern "C" int __wrap__ZN3ktz6common11write_fixedEPcfii(char* out, float value, int w, int d) {
  if (!std::isfinite(value)) {
    ++g_count;
    g_value = value;
    g_width = w;
    if (g_abort) {
      std::fprintf(stderr, "ktz-fuzz: non-finite value %g formatted as F%d.%d\n",
                   static_cast<double>(value), w, d);
      std::abort();
    }
  }
  return __real__ZN3ktz6common11write_fixedEPcfii(out, value, w, d);
}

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
  g_count = 0;
}
void abort_on_nonfinite_field(bool on) {
  g_abort = on;
}

}  // namespace ktz_fuzz
