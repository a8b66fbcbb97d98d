#pragma once

#include <array>
#include <cstddef>

#include "common/fixed_text.h"
#include "common/indexed_table.h"

namespace ktz::rigid {

/// Capacity of the aircraft list.
inline constexpr int kMaxAircraft = 30;

/// The aircraft of the data file (index k, 1 to count), as the data file reader leaves
/// them: what every design of the run is computed from.
struct AircraftList {
  int count = 0;     ///< aircraft read, 0 to kMaxAircraft
  bool cut = false;  ///< the file held more aircraft than the list: only the first 30 were read
  common::IndexedTable<common::FixedText<12>, kMaxAircraft>
      aircraft_name;                                     ///< "LIGHT AC" marks the light aircraft
  common::IndexedTable<float, kMaxAircraft> gross_load;  ///< standard gross load, pounds
  common::IndexedTable<int, kMaxAircraft> gear_class;    ///< 1 single, 2 dual, 3 dual tandem
  common::IndexedTable<int, kMaxAircraft> main_gear_wheels;    ///< wheel-load divisor
  common::IndexedTable<float, kMaxAircraft> pass_to_coverage;  ///< passes per coverage
  common::IndexedTable<float, kMaxAircraft> gear_load_divisor;
  common::IndexedTable<float, kMaxAircraft> main_gear_load_fraction;
  /// stress_coefficients[option - 1](k)[j - 1]: j = 1 constant term, 2 term in ln l,
  /// 3 term in (ln l)^2; option 1 parallel to the joint, 2 angled.
  std::array<common::IndexedTable<std::array<float, 3>, kMaxAircraft>, 2> stress_coefficients;

  /// Coefficient j (1 to 3) of aircraft k for design option 1 or 2.
  float stress_coefficient(int j, int k, int option) const {
    return stress_coefficients[option == 2 ? 1 : 0](k)[static_cast<std::size_t>(j == 2   ? 1
                                                                                : j == 3 ? 2
                                                                                         : 0)];
  }
};

}  // namespace ktz::rigid
