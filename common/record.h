#pragma once

#include <cstdint>
#include <string_view>

#include "common/fixed_format.h"

namespace ktz::common {

/// One output line as the programs write it: the carriage-control character first
/// (' ' new line, '0' one blank line first, '1' new page, '+' overprint), then the text.
/// Built left to right field by field in a fixed buffer, so writing a report allocates
/// nothing. A record longer than the buffer is cut (no layout comes near it).
class Record {
 public:
  static constexpr int kCapacity = 256;

  Record() = default;
  explicit Record(std::string_view text) { this->text(text); }

  Record& text(std::string_view s) {
    int n = room(static_cast<int>(s.size()));
    for (int i = 0; i < n; ++i) buf_[len_ + i] = s[static_cast<std::size_t>(i)];
    len_ += n;
    return *this;
  }
  Record& blanks(int n) { return repeat(' ', n); }
  Record& repeat(char c, int n) {
    n = room(n);
    for (int i = 0; i < n; ++i) buf_[len_ + i] = c;
    len_ += n;
    return *this;
  }
  /// Fw.d of a stored (32-bit) value.
  Record& fixed(float value, int w, int d) {
    if (room(w) == w) len_ += write_fixed(buf_ + len_, value, w, d);
    return *this;
  }
  /// Iw.
  Record& integer(std::int64_t value, int w) {
    if (room(w) == w) len_ += write_integer(buf_ + len_, value, w);
    return *this;
  }
  /// Aw.
  Record& field(std::string_view s, int w) {
    if (room(w) == w) len_ += write_text_field(buf_ + len_, s, w);
    return *this;
  }

  std::string_view view() const { return {buf_, static_cast<std::size_t>(len_)}; }

 private:
  int room(int n) const {
    if (n < 0) return 0;
    return n < kCapacity - len_ ? n : kCapacity - len_;
  }

  char buf_[kCapacity]{};
  int len_ = 0;
};

}  // namespace ktz::common
