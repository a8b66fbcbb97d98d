#pragma once

#include <string_view>

#include "common/destination_range.h"
#include "common/report_output.h"
#include "rigid/aircraft_list.h"
#include "rigid/design.h"
#include "rigid/rigid_inputs.h"

namespace ktz::rigid {

using common::DestinationRange;
using common::ReportOutput;

/// Whether the slab solutions that did not close are told on the screen (the programs do,
/// whatever the destinations) or not at all (a report written without a session).
enum class NonClosureMessages { kOnTheScreen, kNone };

/// The output of one computation pass of `d` to `range`: the parameter page and the
/// foundation modulus (reports only), the departures and controlling-aircraft blocks,
/// then the new-pavement or overlay results.
void write_design_report(const RigidInputs& in, const AircraftList& aircraft, const RigidDesign& d,
                         std::string_view project_title, ReportOutput& out, DestinationRange range,
                         NonClosureMessages messages);

/// The design parameter page that opens a disk or printer report (nothing when first is
/// the screen).
void write_parameter_page(const RigidInputs& in, const RigidDesign& d,
                          std::string_view project_title, ReportOutput& out,
                          DestinationRange range);

/// The "<16 >  K AT SURF OF BASE" line of each raising base layer on each destination of
/// the range, unless it starts with the screen.
void write_k_on_top_of_bases(const BaseModulus& modulus, ReportOutput& out, DestinationRange range);

/// Equivalent departures table (only called when the mix has more than one aircraft):
/// the destination page eject, on the screen 18 blank lines first, the block on each
/// destination, on the screen the pause.
void write_departures_table(const RigidInputs& in, const AircraftList& aircraft,
                            const RigidDesign& d, ReportOutput& out, DestinationRange range);

/// Controlling-aircraft block: on the screen 18 blank lines first, the block on each
/// destination, then on the screen the pause, or a page eject when first is the printer.
void write_controlling_aircraft(const AircraftList& aircraft, const RigidDesign& d,
                                ReportOutput& out, DestinationRange range);

/// New pavement: frost lines, table heading, the CRITICAL, NONCRIT and EDGE rows with steel,
/// joints and dowels, the pause on the screen, then the closing notes.
void write_new_pavement_results(const RigidInputs& in, const RigidDesign& d, ReportOutput& out,
                                DestinationRange range);

/// The results block of one overlay traffic area.
void write_overlay_area(const OverlayAreaResult& area, ReportOutput& out, DestinationRange range);

/// The three overlay traffic areas, then the closing notes.
void write_overlay_design(const OverlayDesign& design, ReportOutput& out, DestinationRange range);

/// Notes 1 to 6, after the last traffic area of either design.
void write_closing_notes(ReportOutput& out, DestinationRange range);

}  // namespace ktz::rigid
