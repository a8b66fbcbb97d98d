#pragma once

#include "common/console.h"
#include "flexible/flexible_design_state.h"

namespace ktz::flexible {

/// How the aircraft selection starts: the first selection of a run keeps the (empty) mix
/// and accepts the light aircraft; a restart from the review menu empties the mix and
/// refuses it.
enum class SelectionForm { kFirst, kRestart };

/// The three-column list of the aircraft read from the data file.
void show_aircraft_list(const FlexibleDesignState& s, common::Console& console);

/// Builds the traffic mix: for each aircraft picked its design load and annual departures,
/// until 0 ends the list; or the light aircraft alone (light_aircraft_mode 1).
void select_aircraft(FlexibleDesignState& s, common::Console& console, SelectionForm form);

/// The pause of the selection: an empty line continues, any other line is run by the
/// command interpreter ("/bin/sh -c") before the dialogue goes on.
void pause_for_command(common::Console& console);

}  // namespace ktz::flexible
