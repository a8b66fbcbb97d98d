#pragma once

#include <optional>
#include <string_view>

#include "common/non_closures.h"
#include "flexible/aircraft_table.h"
#include "flexible/cbr_thickness.h"
#include "flexible/compaction_table.h"
#include "flexible/flexible_frost.h"
#include "flexible/flexible_inputs.h"
#include "flexible/stabilized_section.h"
#include "flexible/swelling_treatment.h"
#include "flexible/traffic_area_rows.h"
#include "flexible/traffic_conversion.h"

namespace ktz::flexible {

/// The "DESIGN FOR" text of a mix of more than one aircraft.
inline constexpr std::string_view kMixedAircraftText = "MIXED AIRCRAFT";

/// The text after "DESIGN FOR": the aircraft of a mix of one, else kMixedAircraftText.
std::string_view design_for_text(const MixInputs& mix, const AircraftTable& a);

/// The depth of frost penetration of `inputs` once the frost inputs are entered.
std::optional<FrostDepth> frost_of(const FlexibleInputs& inputs);

/// The stabilized section of a design, with whether a report repeats it.
struct StabilizedDesign {
  StabilizedSection section;
  bool reported = false;  ///< the type entered last is not 0
};

/// Every number a front end shows of one flexible design.
struct FlexibleDesign {
  TrafficConversion traffic;   ///< controlling aircraft, coverages, departures table
  float controlling_load = 0;  ///< design load of the controlling entry, pounds
  SectionTotals totals;        ///< over the subgrade and each subbase
  LayerMinimums minimums;
  LayerThicknesses layers;  ///< the split of the critical area
  TrafficAreaRows rows;     ///< critical, noncritical and edge, with the parentheses
  /// The depth of frost penetration once the frost inputs are entered.
  std::optional<FrostDepth> frost;
  /// The iterations that did not close, in the order they ran: the controlling aircraft's
  /// search, then the totals.
  common::NonClosures non_closures;
  std::optional<StabilizedDesign> stabilized;
  std::optional<CompactionRequirements> compaction;
  std::optional<SwellingAdvice> swelling;
};

/// The stabilized section of a design split into `layers` for the controlling aircraft of
/// `traffic`; `light`: the light-aircraft design, which keeps no minimum total thickness.
StabilizedSection stabilized_design(const StabilizationInputs& inputs, const AircraftTable& a,
                                    const TrafficConversion& traffic,
                                    const LayerThicknesses& layers, int subbase_count, bool light);

/// The compaction requirements of a subgrade of type `subgrade` under the controlling entry
/// of `traffic` (the light aircraft at its design load in its own design).
CompactionRequirements compaction_design(int subgrade, const MixInputs& mix, const AircraftTable& a,
                                         const TrafficConversion& traffic);

/// The fixed section of the light-aircraft design: a 2-inch surface, a base of CBR 80 at
/// least 3 inches thick and one subbase of CBR 20 over the subgrade.
inline constexpr float kLightMinimumBase = 3.0f;
inline constexpr float kLightBaseCbr = 80.0f;
inline constexpr float kLightSubbaseCbr = 20.0f;
inline constexpr float kLightSurface = 2.0f;

/// The light-aircraft design: the totals over the subgrade and the subbase from the chart
/// and their split.
struct LightAircraftDesign {
  SectionTotals totals;
  /// A reading outside the chart keeps the total of `previous`; one failure screen each.
  int chart_failures = 0;
  LayerThicknesses layers;
};

/// The light-aircraft design of a load of `load` pounds on a subgrade of CBR `subgrade_cbr`.
LightAircraftDesign light_aircraft_design(float subgrade_cbr, float load,
                                          const SectionTotals& previous);

/// The design of `inputs` on the aircraft `a`: traffic conversion, totals, layer split and
/// rows, frost depth and the optional sections the inputs ask for.
FlexibleDesign design(const FlexibleInputs& inputs, const AircraftTable& a);

}  // namespace ktz::flexible
