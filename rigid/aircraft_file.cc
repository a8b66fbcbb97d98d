#include "rigid/aircraft_file.h"

#include <array>
#include <cstdint>
#include <optional>

#include "common/fatal_error.h"
#include "common/free_form_input.h"
#include "common/gear_conversion.h"

namespace ktz::rigid {

using namespace ktz::common;

namespace {

/// Lines of the aircraft data file with their numbers, and the values of its free-form
/// number lists, which may run on over several lines.
class AircraftFileReader {
 public:
  AircraftFileReader(std::istream& file, const std::string& file_name)
      : file_(file), file_name_(file_name) {
    line_.reserve(256);
  }

  /// The next whole line (its line break and a DOS carriage return removed); false at the
  /// end of the file.
  bool next_line(std::string_view& line) {
    fields_.reset();
    if (!std::getline(file_, line_)) {
      if (file_.bad()) throw FatalError(file_name_ + ": the aircraft data file cannot be read");
      return false;
    }
    ++line_number_;
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    line = line_;
    return true;
  }

  /// The next value of the list being read, going on to further lines as needed (lines
  /// holding no value are passed over); false at the end of the file.
  bool next_value(std::string_view& token) {
    for (;;) {
      if (fields_ && fields_->next(token)) return true;
      std::string_view line;
      if (!next_line(line)) return false;
      fields_.emplace(line);
    }
  }

  /// The list is complete: what is left of its last line is ignored.
  void end_list() { fields_.reset(); }

  /// Whether anything but blank lines follows.
  bool more_data() {
    std::string_view line;
    while (next_line(line)) {
      if (line.find_first_not_of(" \t") != std::string_view::npos) return true;
    }
    return false;
  }

  [[noreturn]] void unreadable(std::string_view what, int aircraft, std::string_view expected,
                               std::string_view token) const {
    std::string message = file_name_;
    message.append(" line ").append(std::to_string(line_number_)).append(": ").append(what);
    message.append(" of aircraft ").append(std::to_string(aircraft)).append(" must be ");
    message.append(expected).append(", found ");
    if (token.empty()) {
      message.append("a missing value");
    } else {
      message.append("\"").append(token).append("\"");
    }
    throw FatalError(message);
  }

  [[noreturn]] void missing_heading(int heading) const {
    throw FatalError(file_name_ + ": heading line " + std::to_string(heading) +
                     " is missing (the file ends before it)");
  }

 private:
  std::istream& file_;
  const std::string& file_name_;
  std::string line_;
  int line_number_ = 0;
  std::optional<FreeFormFields> fields_;
};

/// One aircraft as read, committed to the tables only when it is complete.
struct AircraftRecord {
  FixedText<12> name;
  float gross_load = 0;
  float gear_load_divisor = 0;
  float main_gear_load_fraction = 0;
  float pass_to_coverage = 0;
  std::int32_t gear_class = 0;
  std::int32_t main_gear_wheels = 0;
  std::array<float, 3> parallel{};
  std::array<float, 3> angled{};
};

/// Reads a real of the current list; false at the end of the file.
bool read_real(AircraftFileReader& r, float& value, std::string_view what, int aircraft) {
  std::string_view token;
  if (!r.next_value(token)) return false;
  if (!parse_real_token(token, value)) r.unreadable(what, aircraft, "a number", token);
  return true;
}

/// Reads an integer of the current list; false at the end of the file.
bool read_integer(AircraftFileReader& r, std::int32_t& value, std::string_view what, int aircraft) {
  std::string_view token;
  if (!r.next_value(token)) return false;
  if (!parse_integer_token(token, value)) r.unreadable(what, aircraft, "an integer", token);
  return true;
}

/// Record B (9 values) and, for dual-tandem gear, record C (3 values); false when the
/// file ends before the aircraft is complete.
bool read_numbers(AircraftFileReader& r, AircraftRecord& a, int k) {
  if (!read_real(r, a.gross_load, "field 1 (standard gross load)", k) ||
      !read_real(r, a.gear_load_divisor, "field 2 (gear load divisor)", k) ||
      !read_real(r, a.main_gear_load_fraction, "field 3 (main gear load fraction)", k) ||
      !read_real(r, a.pass_to_coverage, "field 4 (pass-to-coverage ratio)", k) ||
      !read_integer(r, a.gear_class, "field 5 (gear class)", k) ||
      !read_integer(r, a.main_gear_wheels, "field 6 (main gear wheels)", k) ||
      !read_real(r, a.parallel[0], "field 7 (stress coefficient 1)", k) ||
      !read_real(r, a.parallel[1], "field 8 (stress coefficient 2)", k) ||
      !read_real(r, a.parallel[2], "field 9 (stress coefficient 3)", k)) {
    return false;
  }
  r.end_list();
  if (a.gear_class != kDualTandemGear) {
    a.angled = a.parallel;
    return true;
  }
  if (!read_real(r, a.angled[0], "angled-gear stress coefficient 1", k) ||
      !read_real(r, a.angled[1], "angled-gear stress coefficient 2", k) ||
      !read_real(r, a.angled[2], "angled-gear stress coefficient 3", k)) {
    return false;
  }
  r.end_list();
  return true;
}

void store_aircraft(RigidDesignState& s, int k, const AircraftRecord& a) {
  s.texts.aircraft_name(k) = a.name;
  s.loads.gross_load(k) = a.gross_load;
  s.traffic.gear_load_divisor(k) = a.gear_load_divisor;
  s.traffic.main_gear_load_fraction(k) = a.main_gear_load_fraction;
  s.traffic.pass_to_coverage(k) = a.pass_to_coverage;
  s.traffic.gear_class(k) = a.gear_class;
  s.traffic.main_gear_wheels(k) = a.main_gear_wheels;
  s.traffic.stress_coefficients[0](k) = a.parallel;
  s.traffic.stress_coefficients[1](k) = a.angled;
}

}  // namespace

void read_aircraft_list(RigidDesignState& s, std::istream& file, const std::string& file_name) {
  AircraftFileReader reader(file, file_name);
  std::string_view line;
  // The two headings describe the file for a reader; their text is not used.
  for (int heading = 1; heading <= 2; ++heading) {
    if (!reader.next_line(line)) reader.missing_heading(heading);
  }
  s.params.aircraft_count = 1;
  s.run.aircraft_list_cut = false;
  for (;;) {
    if (s.params.aircraft_count > kMaxAircraft) {
      s.run.aircraft_list_cut = reader.more_data();
      break;
    }
    const int k = s.params.aircraft_count;
    AircraftRecord aircraft;
    if (!reader.next_line(line)) break;
    aircraft.name.assign(line.substr(0, 12));
    if (!read_numbers(reader, aircraft, k)) break;
    store_aircraft(s, k, aircraft);
    ++s.params.aircraft_count;
  }
  if (s.params.aircraft_count == 1) throw FatalError(file_name + ": the file lists no aircraft");
}

}  // namespace ktz::rigid
