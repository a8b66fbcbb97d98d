#pragma once

#include "common/console.h"
#include "common/report_output.h"
#include "flexible/flexible_design_state.h"

namespace ktz::flexible {

/// The fixed section of the light-aircraft design: a 2-inch surface, a base of CBR 80 at
/// least 3 inches thick and one subbase of CBR 20 over the subgrade. The "DESIGN FOR" text
/// names the light aircraft.
void set_light_aircraft_section(FlexibleDesignState& s);

/// "LIGHT AC DESIGN PARAMETERS": load, subgrade and frost values, each changed by its item
/// number, until 6 (stop: RunState::kStop) or 7 (continue). Both destinations are left
/// on the screen. run_state is kContinue on entry and kReview while the last frost lookup
/// of the visit failed.
void run_light_aircraft_menu(FlexibleDesignState& s, common::Console& console);

/// Totals over the subgrade and over the subbase from the light-aircraft chart, then the
/// layer split with the fixed surface and minimum base.
void light_aircraft_computation(FlexibleDesignState& s, common::Console& console);

/// The six thickness and CBR lines of the design, to every destination of the output
/// request; the printer page ends after them.
void write_light_aircraft_results(const FlexibleDesignState& s, common::ReportOutput& out);

/// The report header of a light-aircraft design (title block, project title, design
/// parameters), to every destination of the output request; the printer copy starts on a
/// new page.
void write_light_aircraft_header(const FlexibleDesignState& s, common::ReportOutput& out);

/// The first design: fixed section, parameter menu and, unless the engineer stopped there,
/// the computation with its results on the screen.
void first_light_aircraft_design(FlexibleDesignState& s, common::ReportOutput& out);

/// After an end-of-run menu choice other than a stop: the parameter menu and a new
/// computation after "REVIEW INPUT DATA" (RunState::kReview), otherwise the report of the
/// last computation to the destinations chosen.
void light_aircraft_follow_up(FlexibleDesignState& s, common::ReportOutput& out);

/// The whole light-aircraft run: the first design, then end-of-run menu and follow-up
/// until a stop is chosen.
void run_light_aircraft_design(FlexibleDesignState& s, common::ReportOutput& out);

}  // namespace ktz::flexible
