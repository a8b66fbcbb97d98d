#pragma once

#include <array>
#include <istream>
#include <string>

#include "common/aircraft_file_reader.h"
#include "common/fixed_text.h"
#include "flexible/flexible_design_state.h"

namespace ktz::flexible {

/// One aircraft of the flexible aircraft data file, as the file gives it.
struct AircraftRecord {
  common::FixedText<12> name;         ///< "LIGHT AC" marks the light-aircraft entry
  int main_gear_wheels = 0;           ///< divides the main-gear load into the wheel load
  int alpha_row = 0;                  ///< row 1 to 8 of the load-repetition factors
  int gear_wheel_multiplier = 0;      ///< multiplier of the equivalent wheel load
  float main_gear_load_fraction = 0;  ///< share of the gross load on the main gear
  int gear_class = 0;                 ///< 1 single, 2 dual, 3 dual tandem, 4 and 5 other gears
  float contact_area = 0;             ///< tire contact area, square inches
  float gross_load = 0;               ///< pounds; the default design load
  float pass_to_coverage = 0;         ///< passes per coverage
  float alternate_pass_to_coverage = 0;
  int nominal_surface_thickness = 0;      ///< inches
  int minimum_base_category = 0;          ///< 1 to 6
  std::array<float, 10> depth_factors{};  ///< at depths 0, 10, ..., 90 inches
};

/// Reads the next record of the aircraft data file: the name line (columns 1 to 12) and
/// 21 numbers in free form on as many lines as needed; reading goes on at the line after
/// the 21st number. False when the file ends before the record is complete: a record cut
/// short is not a record. A number that cannot be read as the kind asked for, or a value
/// outside its range, is a FatalError naming the file, the line, the aircraft, the field
/// and what was expected.
bool read_aircraft_record(common::AircraftFileReader& file, AircraftRecord& record);

/// Fills the aircraft table and aircraft_count from the aircraft data file. Only the first
/// 30 complete records fit the table; aircraft_list_cut tells that the file held more. A
/// file without one complete record is a FatalError: no traffic could be selected.
void read_aircraft_file(FlexibleDesignState& s, std::istream& file, const std::string& file_name);

}  // namespace ktz::flexible
