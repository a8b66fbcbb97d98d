#include "flexible/aircraft_file.h"

#include <string_view>
#include <utility>

#include "common/fatal_error.h"
#include "common/free_form_input.h"

namespace ktz::flexible {

using namespace ktz::common;

namespace {

enum class Kind { kInteger, kReal };

/// What each of the 21 numbers of a record is, and the range the design can work with
/// (the integers index tables or divide loads; the contact area is a divisor; the gross
/// load is the default design load, which must be positive).
struct FieldRule {
  const char* meaning;
  Kind kind;
  double low;
  double high;
};

constexpr double kNoLimit = 3.4e38;

constexpr FieldRule kFieldRules[21] = {
    {"the number of main-gear wheels (an integer of 1 or more)", Kind::kInteger, 1, kNoLimit},
    {"the load-repetition row (an integer from 1 to 8)", Kind::kInteger, 1, 8},
    {"the wheel-load multiplier (an integer of 1 or more)", Kind::kInteger, 1, kNoLimit},
    {"the main-gear load fraction (a number)", Kind::kReal, -kNoLimit, kNoLimit},
    {"the gear class (an integer from 1 to 5)", Kind::kInteger, 1, 5},
    {"the tire contact area (a number above 0)", Kind::kReal, 0, kNoLimit},
    {"the gross load (a number above 0)", Kind::kReal, 0, kNoLimit},
    {"the pass-to-coverage ratio (a number)", Kind::kReal, -kNoLimit, kNoLimit},
    {"the second pass-to-coverage ratio (a number)", Kind::kReal, -kNoLimit, kNoLimit},
    {"the nominal surface thickness (an integer)", Kind::kInteger, -kNoLimit, kNoLimit},
    {"the minimum-base category (an integer)", Kind::kInteger, -kNoLimit, kNoLimit},
    {"depth factor 1 (a number)", Kind::kReal, -kNoLimit, kNoLimit},
    {"depth factor 2 (a number)", Kind::kReal, -kNoLimit, kNoLimit},
    {"depth factor 3 (a number)", Kind::kReal, -kNoLimit, kNoLimit},
    {"depth factor 4 (a number)", Kind::kReal, -kNoLimit, kNoLimit},
    {"depth factor 5 (a number)", Kind::kReal, -kNoLimit, kNoLimit},
    {"depth factor 6 (a number)", Kind::kReal, -kNoLimit, kNoLimit},
    {"depth factor 7 (a number)", Kind::kReal, -kNoLimit, kNoLimit},
    {"depth factor 8 (a number)", Kind::kReal, -kNoLimit, kNoLimit},
    {"depth factor 9 (a number)", Kind::kReal, -kNoLimit, kNoLimit},
    {"depth factor 10 (a number)", Kind::kReal, -kNoLimit, kNoLimit},
};

/// Stores number `index` (0-based) of a record in its field.
void store(AircraftRecord& r, int index, std::int32_t integer, float real) {
  switch (index) {
    case 0:
      r.main_gear_wheels = integer;
      break;
    case 1:
      r.alpha_row = integer;
      break;
    case 2:
      r.gear_wheel_multiplier = integer;
      break;
    case 3:
      r.main_gear_load_fraction = real;
      break;
    case 4:
      r.gear_class = integer;
      break;
    case 5:
      r.contact_area = real;
      break;
    case 6:
      r.gross_load = real;
      break;
    case 7:
      r.pass_to_coverage = real;
      break;
    case 8:
      r.alternate_pass_to_coverage = real;
      break;
    case 9:
      r.nominal_surface_thickness = integer;
      break;
    case 10:
      r.minimum_base_category = integer;
      break;
    default:
      r.depth_factors[static_cast<std::size_t>(index - 11)] = real;
      break;
  }
}

}  // namespace

AircraftFileReader::AircraftFileReader(std::istream& file, std::string file_name)
    : file_(file), file_name_(std::move(file_name)) {}

bool AircraftFileReader::next_line() {
  if (!std::getline(file_, line_)) return false;
  if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  ++line_number_;
  return true;
}

void AircraftFileReader::fail(const std::string& expected, std::string_view found) const {
  std::string message =
      file_name_ + ", line " + std::to_string(line_number_) + ": expected " + expected;
  if (!found.empty()) message += ", found \"" + std::string(found) + "\"";
  throw FatalError(message);
}

void AircraftFileReader::read_headings() {
  for (int heading = 1; heading <= 2; ++heading) {
    if (!next_line()) {
      throw FatalError(file_name_ + ", line " + std::to_string(heading) +
                       ": expected a heading line, found the end of the file");
    }
  }
}

bool AircraftFileReader::next(AircraftRecord& record) {
  if (!next_line()) return false;
  record = AircraftRecord{};
  record.name.assign(std::string_view(line_).substr(0, 12));
  int index = 0;
  while (index < 21) {
    if (!next_line()) return false;
    FreeFormFields fields(line_);
    std::string_view token;
    while (index < 21 && fields.next(token)) {
      const FieldRule& rule = kFieldRules[index];
      std::int32_t integer = 0;
      float real = 0;
      double value = 0;
      if (rule.kind == Kind::kInteger) {
        if (!parse_integer_token(token, integer)) fail(rule.meaning, token);
        value = integer;
      } else {
        if (!parse_real_token(token, real)) fail(rule.meaning, token);
        value = real;
      }
      // The contact area and the gross load must lie above 0; the other limits are inclusive.
      bool in_range = (index == 5 || index == 6) ? value > rule.low : value >= rule.low;
      if (!in_range || value > rule.high) fail(rule.meaning, token);
      store(record, index, integer, real);
      ++index;
    }
  }
  return true;
}

void read_aircraft_file(FlexibleDesignState& s, std::istream& file, const std::string& file_name) {
  AircraftFileReader reader(file, file_name);
  reader.read_headings();
  AircraftTable& t = s.aircraft;
  s.run.aircraft_count = 0;
  s.run.aircraft_list_cut = false;
  AircraftRecord r;
  while (reader.next(r)) {
    if (s.run.aircraft_count == kMaxAircraft) {
      // Records past the table are read (and checked) only to tell that they exist.
      s.run.aircraft_list_cut = true;
      continue;
    }
    const int k = ++s.run.aircraft_count;
    t.aircraft_name(k) = r.name;
    t.main_gear_wheels(k) = r.main_gear_wheels;
    t.alpha_row(k) = r.alpha_row;
    t.gear_wheel_multiplier(k) = r.gear_wheel_multiplier;
    t.main_gear_load_fraction(k) = r.main_gear_load_fraction;
    t.gear_class(k) = r.gear_class;
    t.contact_area(k) = r.contact_area;
    t.gross_load(k) = r.gross_load;
    t.pass_to_coverage(k) = r.pass_to_coverage;
    t.alternate_pass_to_coverage(k) = r.alternate_pass_to_coverage;
    t.nominal_surface_thickness(k) = r.nominal_surface_thickness;
    t.minimum_base_category(k) = r.minimum_base_category;
    for (int d = 1; d <= kDepthFactorCount; ++d)
      t.depth_factors(k)(d) = r.depth_factors[static_cast<std::size_t>(d - 1)];
  }
  if (s.run.aircraft_count == 0) {
    throw FatalError(file_name + ", line " + std::to_string(reader.line_number() + 1) +
                     ": expected an aircraft record, found the end of the file");
  }
}

}  // namespace ktz::flexible
