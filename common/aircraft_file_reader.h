#pragma once

#include <cstdint>
#include <istream>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/fixed_text.h"
#include "common/free_form_input.h"

namespace ktz::common {

// Reading of the aircraft data files that both programs load at start: two heading lines,
// then per aircraft a name line (columns 1 to 12) and lists of numbers in free form. Each
// program gives the lists of its records as tables of field rules; every refusal is worded
// the same way, "FILE, line N: ...", naming the aircraft, the field and what was expected.

enum class FieldKind {
  kInteger,  ///< written without a decimal point
  kReal,     ///< written with or without one
};

constexpr double kUnbounded = std::numeric_limits<double>::infinity();

/// One number of an aircraft record: how it is written and which values the design can
/// work with (a divisor must not be 0, a table index must lie within its table). Values
/// from `low` (or only above it, when `low_excluded`) up to `high` inclusive are accepted.
struct FieldRule {
  std::string_view name;  ///< as the messages show it: "gross load"
  FieldKind kind = FieldKind::kReal;
  double low = -kUnbounded;
  bool low_excluded = false;
  double high = kUnbounded;
};

constexpr FieldRule any_integer(std::string_view name) {
  return {name, FieldKind::kInteger};
}
constexpr FieldRule integer_from(std::string_view name, double low) {
  return {name, FieldKind::kInteger, low};
}
constexpr FieldRule integer_in(std::string_view name, double low, double high) {
  return {name, FieldKind::kInteger, low, false, high};
}
constexpr FieldRule any_real(std::string_view name) {
  return {name, FieldKind::kReal};
}
constexpr FieldRule real_above(std::string_view name, double low) {
  return {name, FieldKind::kReal, low, true};
}
constexpr FieldRule real_above_up_to(std::string_view name, double low, double high) {
  return {name, FieldKind::kReal, low, true, high};
}

/// What a rule accepts, as the messages word it: "an integer from 1 to 3", "a number above 0".
std::string expected_value(const FieldRule& rule);

/// A number as read; `real` holds an integer field's value too.
struct FieldValue {
  std::int32_t integer = 0;
  float real = 0;
};

/// Text of the file as a message quotes it: in double quotes, cut after its first
/// kQuotedLength characters (the full length then follows), every byte outside printable
/// ASCII shown as \xHH and a backslash as \\, so that a damaged file can neither flood
/// the error output nor send control sequences to the terminal.
constexpr std::size_t kQuotedLength = 32;
std::string quote_file_text(std::string_view text);

class AircraftFileReader {
 public:
  AircraftFileReader(std::istream& file, std::string file_name);

  /// Reads the two heading lines, whose text describes the file for a person and is not
  /// used. FatalError when the file ends before them.
  void read_headings();

  /// Starts the next aircraft: its name line, cut to 12 characters, control characters
  /// turned into blanks. False at the end of the file.
  bool read_name(FixedText<12>& name);

  /// Reads one list of the current aircraft, one value per rule, going on over further
  /// lines as needed (lines holding no value are passed over). What is left of the line
  /// of the last value is ignored: the next read starts on the next line. False when the
  /// file ends first. A value that is not written as its rule's kind or lies outside its
  /// range is a FatalError.
  bool read_fields(std::span<const FieldRule> rules, std::span<FieldValue> values);

  /// Whether anything but blank lines follows.
  bool more_data();

  /// The file ended before its first complete aircraft: a FatalError.
  [[noreturn]] void no_aircraft() const;

  /// Position in the file of the aircraft being read (1 = the first).
  int aircraft_number() const { return aircraft_number_; }

 private:
  bool next_line();
  bool next_value(std::string_view& token);
  [[noreturn]] void refuse(const FieldRule& rule, std::string_view token) const;
  std::string where() const;

  std::istream& file_;
  std::string file_name_;
  std::string line_;
  int line_number_ = 0;
  std::optional<FreeFormFields> fields_;
  int aircraft_number_ = 0;
  FixedText<12> name_;
};

}  // namespace ktz::common
