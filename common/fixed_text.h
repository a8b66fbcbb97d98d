#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace ktz::common {

/// Turns every control character of `text` (below 32, and DEL) into a blank, as a typed
/// title or name holds only what shows.
template <typename Chars>
void blank_control_characters(Chars& text) {
  for (char& c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) c = ' ';
  }
}

/// A text field of exactly N characters, blank-padded on the right when set from a
/// shorter text and cut when set from a longer one, as the design records hold them.
template <std::size_t N>
class FixedText {
 public:
  FixedText() { chars_.fill(' '); }
  FixedText(std::string_view s) { assign(s); }  // NOLINT(google-explicit-constructor)

  void assign(std::string_view s) {
    std::size_t n = std::min(N, s.size());
    std::copy_n(s.data(), n, chars_.data());
    std::fill(chars_.begin() + static_cast<std::ptrdiff_t>(n), chars_.end(), ' ');
  }
  FixedText& operator=(std::string_view s) {
    assign(s);
    return *this;
  }

  /// Turns every control character of the field (below 32, and DEL) into a blank.
  void blank_control_characters() { common::blank_control_characters(chars_); }

  /// The whole field, trailing blanks included.
  std::string_view view() const { return {chars_.data(), N}; }
  /// The field without its trailing blanks (a file name, for example).
  std::string_view trimmed() const {
    std::string_view v = view();
    std::size_t end = v.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : v.substr(0, end + 1);
  }
  /// Compares as the fixed-length texts do: the shorter text is padded with blanks.
  bool equals(std::string_view s) const { return *this == FixedText(s); }

  friend bool operator==(const FixedText& a, const FixedText& b) { return a.chars_ == b.chars_; }

 private:
  std::array<char, N> chars_{};
};

}  // namespace ktz::common
