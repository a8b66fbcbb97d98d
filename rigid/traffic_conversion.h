#pragma once

#include "common/indexed_table.h"
#include "rigid/rigid_design_state.h"
#include "rigid/slab_thickness.h"

namespace ktz::rigid {

/// The traffic mix in coverages of its controlling aircraft.
struct TrafficConversion {
  common::IndexedTable<float, kMaxMixEntries> coverages;        ///< entry i over the design life
  common::IndexedTable<float, kMaxMixEntries> mix_design_load;  ///< pounds, entry i
  common::IndexedTable<float, kMaxMixEntries> converted_coverages;  ///< of the controlling aircraft
  float equivalent_coverages = 0;                                   ///< their sum
  int controlling_entry = 1;                                        ///< mix index i
  int controlling_aircraft = 1;                                     ///< aircraft index k
  /// The slab solutions (one per entry of a mix of two or more) that did not close.
  NonClosures non_closures;
};

/// Coverages of every mix entry of `s`, the controlling entry and aircraft (the one whose
/// own coverages need the thickest slab), and every entry's coverages converted to the
/// controlling aircraft.
TrafficConversion convert_traffic(const RigidDesignState& s);

/// Equivalent annual departures of the controlling aircraft, from its converted coverages.
float design_departures(const TrafficConversion& t, const AircraftList& aircraft);

}  // namespace ktz::rigid
