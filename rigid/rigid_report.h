#pragma once

#include "common/report_output.h"
#include "rigid/foundation_modulus.h"
#include "rigid/new_pavement.h"
#include "rigid/overlay_design.h"
#include "rigid/rigid_design_state.h"

namespace ktz::rigid {

using namespace ktz::common;

/// The design parameter page that opens a disk or printer report (nothing when first is
/// the screen).
void write_parameter_page(const RigidDesignState& s, ReportOutput& out, int first, int last);

/// The "<16 >  K AT SURF OF BASE" line of each raising base layer on each destination from
/// first to last, unless first is the screen.
void write_k_on_top_of_bases(const BaseModulus& modulus, ReportOutput& out, int first, int last);

/// Equivalent departures table (only called when the mix has more than one aircraft):
/// the destination page eject, on the screen 18 blank lines first, the block on each
/// destination, on the screen the pause.
void write_departures_table(const RigidDesignState& s, ReportOutput& out, int first, int last);

/// Controlling-aircraft block: on the screen 18 blank lines first, the block on each
/// destination, then on the screen the pause, or a page eject when first is the printer.
void write_controlling_aircraft(const RigidDesignState& s, ReportOutput& out, int first, int last);

/// New pavement: frost lines, table heading, the CRITICAL, NONCRIT and EDGE rows with steel,
/// joints and dowels, the pause on the screen, then the closing notes.
void write_new_pavement_results(const RigidDesignState& s, const NewPavementRows& rows,
                                ReportOutput& out, int first, int last);

/// The results block of one overlay traffic area.
void write_overlay_area(const OverlayAreaResult& area, ReportOutput& out, int first, int last);

/// The three overlay traffic areas, then the closing notes.
void write_overlay_design(const OverlayDesign& design, ReportOutput& out, int first, int last);

/// Notes 1 to 6, after the last traffic area of either design.
void write_closing_notes(ReportOutput& out, int first, int last);

}  // namespace ktz::rigid
