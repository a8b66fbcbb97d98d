#include "common/fixed_format.h"

#include <bit>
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

/// The decimal digits of `n`, written backwards from `end`; returns where they start.
char* digits_before(char* end, std::uint64_t n) {
  do {
    *--end = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  return end;
}

constexpr std::uint64_t kPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                          100000, 1000000, 10000000, 100000000, 1000000000};
constexpr int kMaxExactDecimals = 9;
constexpr int kMaxExactScale = 9;

/// `value` with d decimals as printf's "%#.*f" writes it, for the fields of the layouts (d up
/// to 9, magnitude below 2^33), without the C library's formatter. A float is m·2^e exactly
/// (m below 2^24), so value·10^d = m·10^d·2^e (below 2^63) is formed in integers and rounded
/// half to even on that exact product, the rounding printf applies. Returns the length of
/// the text, or -1 outside that range (the caller formats with printf).
int format_exact(char* text, float value, int d) {
  if (d < 0 || d > kMaxExactDecimals) return -1;
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const int biased_exponent = static_cast<int>((bits >> 23) & 0xFFU);
  std::uint64_t mantissa = bits & 0x7FFFFFU;
  int exponent = -149;  // subnormal: m·2^-149
  if (biased_exponent != 0) {
    mantissa |= 0x800000U;
    exponent = biased_exponent - 150;
  }
  if (exponent > kMaxExactScale) return -1;
  const std::uint64_t scaled = mantissa * kPowersOfTen[d];
  std::uint64_t units = 0;  // value·10^d rounded to an integer
  if (exponent >= 0) {
    units = scaled << exponent;
  } else if (exponent > -64) {
    const int shift = -exponent;
    units = scaled >> shift;
    const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (units & 1U) != 0)) ++units;
  }  // else below 2^-10 of a unit: rounds to 0
  // Digits right to left: the d decimals, the point, then at least one digit before it.
  char buffer[32];
  char* const end = buffer + sizeof buffer;
  char* start = digits_before(end, units);
  while (end - start < d + 1) *--start = '0';
  const char* const point = end - d;
  int len = 0;
  if (std::signbit(value)) text[len++] = '-';
  for (const char* c = start; c != point; ++c) text[len++] = *c;
  text[len++] = '.';
  for (const char* c = point; c != end; ++c) text[len++] = *c;
  return len;
}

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
  int len = format_exact(text, value, d);
  if (len < 0) len = std::snprintf(text, sizeof text, "%#.*f", d, static_cast<double>(value));
  if (len < 0 || len >= static_cast<int>(sizeof text)) {
    fill_stars(out, w);
    return w;
  }
  if (len > w && std::fabs(value) < 1.0f) {
    // "0.12" -> ".12", "-0.04" -> "-.04": the leading zero is optional.
    char* zero = text[0] == '-' ? text + 1 : text;
    if (zero[0] == '0' && zero[1] == '.') {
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
  char* const end = text + sizeof text;
  // The magnitude as unsigned, so that the most negative value has one too.
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  char* start = digits_before(end, magnitude);
  if (value < 0) *--start = '-';
  const int len = static_cast<int>(end - start);
  if (len > w) {
    fill_stars(out, w);
    return w;
  }
  right_align(out, start, len, w);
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
