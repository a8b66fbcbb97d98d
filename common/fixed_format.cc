/*
 * Lays numbers and texts into fields of fixed width. The numeric writers format into a local
 * buffer first and compare the length with the width, so that nothing is written past the field;
 * right_align then places the text, or fill_stars marks a number that does not fit.
 */
#include "common/fixed_format.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace ktz::common {

namespace {

void fill_stars(char* out, int w) {
  std::memset(out, '*', static_cast<std::size_t>(w));
}

// Needs len to be at most w: a longer text would make the blank count wrap to a huge size.
void right_align(char* out, const char* text, int len, int w) {
  std::memset(out, ' ', static_cast<std::size_t>(w - len));
  std::memcpy(out + (w - len), text, static_cast<std::size_t>(len));
}

NonfiniteFieldObserver g_nonfinite_observer = nullptr;

}  // namespace

void set_nonfinite_field_observer(NonfiniteFieldObserver observer) {
  g_nonfinite_observer = observer;
}

int write_fixed(char* out, float value, int w, int d) {
  if (!std::isfinite(value)) {
    if (g_nonfinite_observer != nullptr) g_nonfinite_observer(value, w, d);
    fill_stars(out, w);
    return w;
  }
  // Long enough for any float printed with up to 40 decimals.
  char text[96];
  // The # flag keeps the decimal point when d is 0, so 5 prints as "5.".
  int len = std::snprintf(text, sizeof text, "%#.*f", d, static_cast<double>(value));
  if (len < 0 || len >= static_cast<int>(sizeof text)) {
    fill_stars(out, w);
    return w;
  }
  if (len > w && std::fabs(value) < 1.0f) {
    // "0.12" -> ".12", "-0.04" -> "-.04": the leading zero is optional.
    char* zero = text[0] == '-' ? text + 1 : text;
    // The text is checked as well as the value, because rounding can carry: 0.999 with two
    // decimals is "1.00" and has no zero to drop.
    if (zero[0] == '0' && zero[1] == '.') {
      // The count takes in the terminating NUL.
      std::memmove(zero, zero + 1, static_cast<std::size_t>(len - (zero - text)));
      --len;
    }
  }
  if (len > w) {
    fill_stars(out, w);
    return w;
  }
  right_align(out, text, len, w);
  return w;
}

int write_integer(char* out, std::int64_t value, int w) {
  char text[32];
  int len = std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
  if (len > w) {
    fill_stars(out, w);
    return w;
  }
  right_align(out, text, len, w);
  return w;
}

int write_text_field(char* out, std::string_view text, int w) {
  if (static_cast<int>(text.size()) >= w) {
    std::memcpy(out, text.data(), static_cast<std::size_t>(w));
    return w;
  }
  right_align(out, text.data(), static_cast<int>(text.size()), w);
  return w;
}

std::string fixed_field(float value, int w, int d) {
  std::string s(static_cast<std::size_t>(w), ' ');
  write_fixed(s.data(), value, w, d);
  return s;
}

std::string integer_field(std::int64_t value, int w) {
  std::string s(static_cast<std::size_t>(w), ' ');
  write_integer(s.data(), value, w);
  return s;
}

}  // namespace ktz::common
