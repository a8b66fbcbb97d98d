/*
 * Turns a text file into names and range-checked numbers, stopping with a FatalError at the first
 * value it cannot accept. Calls follow the order of the file: the headings once, then a name and
 * its lists for each aircraft. Every read passes through next_line, which keeps line_number_ in
 * step with the text in line_; next_value draws tokens from that line and fetches another when it
 * is used up.
 */
#include "common/aircraft_file_reader.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "common/fatal_error.h"

namespace ktz::common {

namespace {

std::string number_text(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", v);
  return text;
}

// An open side of the range is an infinity, which every finite value passes, so it needs no test
// of its own.
bool accepts(const FieldRule& rule, double v) {
  const bool above_low = rule.low_excluded ? v > rule.low : v >= rule.low;
  return above_low && v <= rule.high;
}

}  // namespace

std::string expected_value(const FieldRule& rule) {
  std::string text = rule.kind == FieldKind::kInteger ? "an integer" : "a number";
  const bool has_low = std::isfinite(rule.low);
  const bool has_high = std::isfinite(rule.high);
  // Tested first because the branches below word the lower bound as included: 0 excluded with 1
  // gives "above 0 and at most 1", while 1 with 3 gives "from 1 to 3".
  if (has_low && rule.low_excluded) {
    text += " above " + number_text(rule.low);
    if (has_high) text += " and at most " + number_text(rule.high);
  } else if (has_low && has_high) {
    text += " from " + number_text(rule.low) + " to " + number_text(rule.high);
  } else if (has_low) {
    text += " of " + number_text(rule.low) + " or more";
  } else if (has_high) {
    text += " of at most " + number_text(rule.high);
  }
  return text;
}

std::string quote_file_text(std::string_view text) {
  std::string quoted = "\"";
  // The cut counts bytes before escaping, so 32 unprintable bytes still grow to 128 characters.
  const std::string_view shown = text.substr(0, kQuotedLength);
  for (const char c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      quoted += "\\\\";
    } else if (byte < 0x20 || byte > 0x7e) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(byte));
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  quoted += '"';
  if (shown.size() < text.size()) {
    quoted += "... (" + std::to_string(text.size()) + " characters)";
  }
  return quoted;
}

AircraftFileReader::AircraftFileReader(std::istream& file, std::string file_name)
    : file_(file), file_name_(std::move(file_name)) {
  line_.reserve(256);
}

bool AircraftFileReader::next_line() {
  // Dropped before line_ is overwritten, so that no token is taken from a line already replaced.
  fields_.reset();
  if (!std::getline(file_, line_)) {
    if (file_.bad()) {
      throw FatalError(file_name_ + ", line " + std::to_string(line_number_ + 1) +
                       ": the file cannot be read");
    }
    return false;
  }
  // Counted only after a successful read, which is why messages about a line that could not be had
  // add 1.
  ++line_number_;
  // A file written with DOS line ends reads the same.
  if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  return true;
}

bool AircraftFileReader::next_value(std::string_view& token) {
  for (;;) {
    if (fields_ && fields_->next(token)) return true;
    if (!next_line()) return false;
    fields_.emplace(line_);
  }
}

std::string AircraftFileReader::where() const {
  return file_name_ + ", line " + std::to_string(line_number_);
}

void AircraftFileReader::read_headings() {
  for (int heading = 1; heading <= 2; ++heading) {
    if (!next_line()) {
      throw FatalError(file_name_ + ", line " + std::to_string(heading) +
                       ": expected a heading line, found the end of the file");
    }
  }
}

bool AircraftFileReader::read_name(FixedText<12>& name) {
  if (!next_line()) return false;
  ++aircraft_number_;
  name.assign(std::string_view(line_).substr(0, 12));
  name.blank_control_characters();
  name_ = name;
  return true;
}

bool AircraftFileReader::read_fields(std::span<const FieldRule> rules,
                                     std::span<FieldValue> values) {
  for (std::size_t i = 0; i < rules.size() && i < values.size(); ++i) {
    const FieldRule& rule = rules[i];
    std::string_view token;
    if (!next_value(token)) return false;
    FieldValue& value = values[i];
    if (rule.kind == FieldKind::kInteger) {
      if (!parse_integer_token(token, value.integer)) refuse(rule, token);
      value.real = static_cast<float>(value.integer);
      // The range is tested on the integer because the float copy can round: 16777217 becomes
      // 16777216.
      if (!accepts(rule, value.integer)) refuse(rule, token);
    } else {
      if (!parse_real_token(token, value.real)) refuse(rule, token);
      value.integer = 0;
      if (!accepts(rule, value.real)) refuse(rule, token);
    }
  }
  // Without this the next list would begin with the surplus values of this line.
  fields_.reset();
  return true;
}

// The nonblank line that gives true is used up: a read_name after it would take the following
// line.
bool AircraftFileReader::more_data() {
  while (next_line()) {
    if (line_.find_first_not_of(" \t") != std::string::npos) return true;
  }
  return false;
}

// The line named is the one read last, which holds the refused token. An empty token, left by a
// doubled comma or a slash, is reported as a missing value.
void AircraftFileReader::refuse(const FieldRule& rule, std::string_view token) const {
  std::string message = where() + ": aircraft " + std::to_string(aircraft_number_);
  if (!name_.trimmed().empty()) message.append(" (").append(name_.trimmed()).append(")");
  message.append(", ").append(rule.name).append(": expected ").append(expected_value(rule));
  message.append(", found ").append(token.empty() ? "a missing value" : quote_file_text(token));
  throw FatalError(message);
}

void AircraftFileReader::no_aircraft() const {
  throw FatalError(file_name_ + ", line " + std::to_string(line_number_ + 1) +
                   ": expected an aircraft record, found the end of the file");
}

}  // namespace ktz::common
