#pragma once

#include "common/indexed_table.h"
#include "common/non_closures.h"
#include "flexible/aircraft_table.h"
#include "flexible/flexible_inputs.h"

namespace ktz::flexible {

/// The mix reduced to the controlling aircraft and its equivalent traffic.
struct TrafficConversion {
  common::IndexedTable<float, kMaxMixEntries> coverages;  ///< coverages of entry i in 20 years
  /// Entry i in coverages of the controlling aircraft.
  common::IndexedTable<float, kMaxMixEntries> converted_coverages;
  common::IndexedTable<float, kMaxMixEntries> mix_design_load;  ///< working copy of design_load(i)
  /// Share of entry i in design_departures, for the departures table.
  common::IndexedTable<float, kMaxMixEntries> equivalent_departures;
  int controlling_aircraft = 0;    ///< file position k
  int controlling_entry = 0;       ///< mix entry i; 1 in a light-aircraft design
  float equivalent_coverages = 0;  ///< of the controlling aircraft
  float design_departures = 0;     ///< equivalent annual departures of the controlling aircraft
  /// The iterations that did not close while the controlling aircraft was sought.
  common::NonClosures non_closures;
};

/// The coverages and working loads of every mix entry, the controlling aircraft with its
/// equivalent coverages and design departures, and each entry's share of them. For a mix
/// of more than one aircraft the controlling aircraft is the one needing the thickest
/// section over the subgrade (of CBR `subgrade_cbr`) alone; every entry's departures are
/// converted to coverages of it by gear class and wheel load.
TrafficConversion equivalent_traffic(const MixInputs& mix, const AircraftTable& a,
                                     float subgrade_cbr);

}  // namespace ktz::flexible
