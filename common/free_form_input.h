#pragma once

#include <cstdint>
#include <string_view>

namespace ktz::common {

// Free-form (list-directed) reading of numbers: one answer per typed line, or the value
// lists of the aircraft data files. A value ends at a blank, tab, comma, slash or the end
// of the line.

enum class FreeFormStatus {
  kNoValue,     ///< the line holds only blanks: the reader goes on to the next line
  kValue,       ///< a value was read
  kUnreadable,  ///< the first value on the line is not a number of the kind asked
};

struct FreeFormInt {
  FreeFormStatus status = FreeFormStatus::kNoValue;
  std::int32_t value = 0;
};

struct FreeFormReal {
  FreeFormStatus status = FreeFormStatus::kNoValue;
  float value = 0.0f;
};

/// An integer token: optional sign and decimal digits within the 32-bit range.
bool parse_integer_token(std::string_view token, std::int32_t& value);

/// A real token: optional sign, digits with an optional point, an optional exponent
/// ("E" or "D" in either case with optional sign, or a bare signed exponent as in
/// "1.5+2"); the value rounded to 32 bits must be finite.
bool parse_real_token(std::string_view token, float& value);

/// The first value of a typed line, read as an integer or as a real. The rest of the
/// line is ignored.
FreeFormInt read_free_integer(std::string_view line);
FreeFormReal read_free_real(std::string_view line);

/// Splits values off a line one at a time, as a list-directed read does.
class FreeFormFields {
 public:
  explicit FreeFormFields(std::string_view line) : line_(line) {}

  /// The next value's text. Returns false when the line holds no further value.
  /// A value missing between separators (",," or a leading comma) or a slash gives
  /// an empty token, which no number parser accepts.
  bool next(std::string_view& token);

 private:
  std::string_view line_;
  std::size_t pos_ = 0;
};

}  // namespace ktz::common
