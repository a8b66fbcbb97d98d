/*
 * Splits a line into values parted by blanks or commas and converts them to numbers.
 * FreeFormFields hands out one token per call and keeps its place in pos_; an empty token stands
 * for a missing value, which both parsers reject. The parsers set their result only on success,
 * and the two read functions apply them to the first value of a line.
 */
#include "common/free_form_input.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace ktz::common {

namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}
bool ends_value(char c) {
  return is_blank(c) || c == ',' || c == '/';
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

// In "1,,2" the first call takes "1" and one comma, the second finds the other comma and gives an
// empty token, the third gives "2". A comma at the very end adds no value, since it goes with the
// one before it.
bool FreeFormFields::next(std::string_view& token) {
  while (pos_ < line_.size() && is_blank(line_[pos_])) ++pos_;
  if (pos_ >= line_.size()) return false;
  char c = line_[pos_];
  // A value stops in front of a slash, so "1/2" gives "1", then an empty token, then false.
  if (c == '/') {
    // A slash ends the list: no further values on this line.
    pos_ = line_.size();
    token = {};
    return true;
  }
  if (c == ',') {
    // A comma where a value should start (a leading comma, or two separators in a row):
    // the value is missing. A comma right after a value was consumed with it.
    ++pos_;
    token = {};
    return true;
  }
  std::size_t start = pos_;
  while (pos_ < line_.size() && !ends_value(line_[pos_])) ++pos_;
  token = line_.substr(start, pos_ - start);
  // One comma (with blanks around it) separates this value from the next.
  std::size_t after = pos_;
  while (after < line_.size() && is_blank(line_[after])) ++after;
  if (after < line_.size() && line_[after] == ',') pos_ = after + 1;
  return true;
}

bool parse_integer_token(std::string_view token, std::int32_t& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
    negative = token[i] == '-';
    ++i;
  }
  if (i >= token.size()) return false;
  std::int64_t magnitude = 0;
  for (; i < token.size(); ++i) {
    if (!is_digit(token[i])) return false;
    magnitude = magnitude * 10 + (token[i] - '0');
    // Checked at each digit, so a long run of digits cannot overflow the 64-bit sum. The limit is
    // one above the largest positive value to let -2147483648 through; the test after the loop
    // refuses it without the minus sign.
    if (magnitude > 2147483648LL) return false;
  }
  std::int64_t v = negative ? -magnitude : magnitude;
  if (v > 2147483647LL || v < -2147483648LL) return false;
  value = static_cast<std::int32_t>(v);
  return true;
}

bool parse_real_token(std::string_view token, float& value) {
  // Rewritten into C syntax ("1.5+2" -> "1.5e+2") and converted once, correctly rounded.
  char text[128];
  std::size_t n = 0;
  std::size_t i = 0;
  auto put = [&](char c) {
    if (n + 1 < sizeof text) text[n++] = c;
  };
  // Leaves room for the "e" that may be added and the closing NUL, so put never drops a character.
  if (token.size() >= sizeof text - 8) return false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) put(token[i++]);
  int digits = 0;
  while (i < token.size() && is_digit(token[i])) {
    put(token[i++]);
    ++digits;
  }
  if (i < token.size() && token[i] == '.') {
    put(token[i++]);
    while (i < token.size() && is_digit(token[i])) {
      put(token[i++]);
      ++digits;
    }
  }
  if (digits == 0) return false;
  if (i < token.size()) {
    char c = token[i];
    if (c == 'e' || c == 'E' || c == 'd' || c == 'D') {
      ++i;
    } else if (c != '+' && c != '-') {
      return false;
    }
    // Whatever letter was used, or none, becomes "e": "1D3" is converted as "1e3", which is 1000.
    put('e');
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) put(token[i++]);
    int exponent_digits = 0;
    while (i < token.size() && is_digit(token[i])) {
      put(token[i++]);
      ++exponent_digits;
    }
    if (exponent_digits == 0 || i != token.size()) return false;
  }
  text[n] = '\0';
  // strtof sets errno on a range error but does not clear it on success.
  errno = 0;
  char* end = nullptr;
  float v = std::strtof(text, &end);
  if (end != text + n) return false;
  if (!std::isfinite(v)) return false;
  // ERANGE is also set for values too small for a normal float; those are kept as strtof returns
  // them, as tiny numbers or 0.
  if (errno == ERANGE && std::fabs(v) > 1.0f) return false;
  value = v;
  return true;
}

FreeFormInt read_free_integer(std::string_view line) {
  FreeFormFields fields(line);
  std::string_view token;
  FreeFormInt result;
  // A line with no value at all returns the default result, apart from the unreadable status that
  // a missing value before a comma gets.
  if (!fields.next(token)) return result;
  result.status = parse_integer_token(token, result.value) ? FreeFormStatus::kValue
                                                           : FreeFormStatus::kUnreadable;
  return result;
}

FreeFormReal read_free_real(std::string_view line) {
  FreeFormFields fields(line);
  std::string_view token;
  FreeFormReal result;
  if (!fields.next(token)) return result;
  result.status =
      parse_real_token(token, result.value) ? FreeFormStatus::kValue : FreeFormStatus::kUnreadable;
  return result;
}

}  // namespace ktz::common
