/*
 * Loads the aircraft data file into the design's aircraft table, one record at a time. The reader
 * takes a name and then 21 numbers checked against `kFieldRules`; `store` puts each number in its
 * field by position, and `read_aircraft_file` copies the finished record to the next table row.
 * The order of the rules and the cases of `store` must therefore agree with the order of numbers
 * in the file.
 */
#include "flexible/aircraft_file.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace ktz::flexible {

using namespace ktz::common;

namespace {

/// The 21 numbers of a record and the values the design can work with: the integers
/// index tables or divide loads, the contact area is a divisor, and the gross load is the
/// default design load, which must be positive.
constexpr std::array<FieldRule, 21> kFieldRules = {
    integer_from("number of main-gear wheels", 1),
    integer_in("load-repetition row", 1, 8),
    integer_from("wheel-load multiplier", 1),
    any_real("main-gear load fraction"),
    integer_in("gear class", 1, 5),
    real_above("tire contact area", 0),
    real_above("gross load", 0),
    any_real("pass-to-coverage ratio"),
    any_real("second pass-to-coverage ratio"),
    any_integer("nominal surface thickness"),
    any_integer("minimum-base category"),
    any_real("depth factor 1"),
    any_real("depth factor 2"),
    any_real("depth factor 3"),
    any_real("depth factor 4"),
    any_real("depth factor 5"),
    any_real("depth factor 6"),
    any_real("depth factor 7"),
    any_real("depth factor 8"),
    any_real("depth factor 9"),
    any_real("depth factor 10"),
};

/// Stores number `index` (0-based) of a record in its field.
void store(AircraftRecord& r, int index, std::int32_t integer, float real) {
  // `index` must lie in 0 to 20. Each case takes the integer or the real to suit its field, so the
  // rule at the same position in `kFieldRules` must ask for that kind.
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
      // Numbers 11 to 20 are the depth factors: index 14 goes to element 3, the factor at 30
      // inches.
      r.depth_factors[static_cast<std::size_t>(index - 11)] = real;
      break;
  }
}

}  // namespace

bool read_aircraft_record(AircraftFileReader& file, AircraftRecord& record) {
  // The caller reuses one record, so it is reset before each read. After a false return it may
  // hold a name without its numbers and must not be used.
  record = AircraftRecord{};
  if (!file.read_name(record.name)) return false;
  std::array<FieldValue, kFieldRules.size()> values{};
  if (!file.read_fields(kFieldRules, values)) return false;
  for (std::size_t i = 0; i < values.size(); ++i) {
    store(record, static_cast<int>(i), values[i].integer, values[i].real);
  }
  return true;
}

void read_aircraft_file(FlexibleDesignState& s, std::istream& file, const std::string& file_name) {
  AircraftFileReader reader(file, file_name);
  reader.read_headings();
  AircraftTable& t = s.aircraft;
  // Rows are not cleared here, so after a second load only rows 1 to `aircraft_count` belong to
  // the new file.
  s.run.aircraft_count = 0;
  s.run.aircraft_list_cut = false;
  AircraftRecord r;
  while (read_aircraft_record(reader, r)) {
    // Tested before the count goes up, so a file that exactly fills the table does not set the
    // flag; one more complete record does.
    if (s.run.aircraft_count == kMaxAircraft) {
      // Records past the table are read (and checked) only to tell that they exist.
      s.run.aircraft_list_cut = true;
      continue;
    }
    // Table rows count from 1: the first record raises the count from 0 to 1 and goes to row 1.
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
  // A file that ends inside its first record also arrives here with a count of 0.
  if (s.run.aircraft_count == 0) reader.no_aircraft();
}

}  // namespace ktz::flexible
