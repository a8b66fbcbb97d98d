#pragma once

#include "common/destination_range.h"
#include "common/report_output.h"
#include "flexible/aircraft_table.h"
#include "flexible/flexible_inputs.h"
#include "flexible/traffic_conversion.h"

namespace ktz::flexible {

/// Equivalent annual departures table of the mix, on each destination of `range`.
void show_equivalent_departures(const MixInputs& mix, const AircraftTable& a,
                                const TrafficConversion& t, common::ReportOutput& out,
                                common::DestinationRange range);

/// Controlling-aircraft block on each destination of `range`, then the standard pause when
/// the range starts on the screen.
void show_controlling_aircraft(const AircraftTable& a, const TrafficConversion& t,
                               common::ReportOutput& out, common::DestinationRange range);

}  // namespace ktz::flexible
