#pragma once

#include "common/fixed_text.h"
#include "common/indexed_table.h"

namespace ktz::flexible {

/// Capacity of the aircraft list, of the traffic mix and of the subbase layers.
inline constexpr int kMaxAircraft = 30;
inline constexpr int kMaxMixEntries = 30;
inline constexpr int kMaxSubbases = 3;
/// Depth factors per aircraft, at depths 0, 10, ..., 90 inches.
inline constexpr int kDepthFactorCount = 10;

/// The aircraft of the data file, indexed by file position k; read-only once filled. Every
/// front end holds one and hands it to the design.
struct AircraftTable {
  /// "LIGHT AC" marks the light aircraft.
  common::IndexedTable<common::FixedText<12>, kMaxAircraft> aircraft_name;
  common::IndexedTable<int, kMaxAircraft> main_gear_wheels;  ///< divisor of the main-gear load
  common::IndexedTable<int, kMaxAircraft> alpha_row;  ///< row 1 to 8 of the load-repetition factors
  /// Multiplier of the equivalent wheel load.
  common::IndexedTable<int, kMaxAircraft> gear_wheel_multiplier;
  /// Share of the gross load on the main gear.
  common::IndexedTable<float, kMaxAircraft> main_gear_load_fraction;
  /// 1 single, 2 dual, 3 dual tandem in the departure conversion; 1 to 5 in compaction.
  common::IndexedTable<int, kMaxAircraft> gear_class;
  common::IndexedTable<float, kMaxAircraft> contact_area;      ///< tire contact area, square inches
  common::IndexedTable<float, kMaxAircraft> gross_load;        ///< pounds; the default design load
  common::IndexedTable<float, kMaxAircraft> pass_to_coverage;  ///< passes per coverage
  common::IndexedTable<float, kMaxAircraft> alternate_pass_to_coverage;  ///< stored, not used
  common::IndexedTable<int, kMaxAircraft> nominal_surface_thickness;     ///< inches
  common::IndexedTable<int, kMaxAircraft> minimum_base_category;         ///< 1 to 6
  /// depth_factors(k)(d): equivalent-wheel-load ratio of aircraft k at depth 10 (d - 1) inches.
  common::IndexedTable<common::IndexedTable<float, kDepthFactorCount>, kMaxAircraft> depth_factors;
};

}  // namespace ktz::flexible
