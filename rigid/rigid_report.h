#pragma once

#include "common/report_output.h"
#include "rigid/rigid_design_state.h"

namespace ktz::rigid {

using namespace ktz::common;

/// The design parameter page that opens a disk or printer report (nothing when first is
/// the screen); sets design_k back to subgrade_k for the foundation step that follows.
void write_parameter_page(RigidDesignState& s, ReportOutput& out, int first, int last);

/// New pavement: frost lines, table heading, the CRITICAL, NONCRIT and EDGE rows with steel,
/// joints and dowels, the pause on the screen, then the closing notes.
void write_new_pavement_results(RigidDesignState& s, ReportOutput& out, int first, int last);

/// Sizes the steel and slab length of one reported slab as size_steel_and_slab does; a
/// slab computed as 0 in (or less) is sized as the minimum slab it is reported and built as.
void size_reported_slab(float thickness, float& steel_area, float& slab_length,
                        float working_stress);

/// One traffic area of an overlay design, as computed (before the minimums).
struct OverlayAreaResult {
  float required_thickness = 0;        ///< hd, new pavement of the area
  bool show_partially_bonded = false;  ///< rigid condition index 0.75 or more
  float partially_bonded_thickness = 0;
  float partially_bonded_steel_area = 0;
  float partially_bonded_slab_length = 0;
  float unbonded_thickness = 0;
  float unbonded_steel_area = 0;
  float unbonded_slab_length = 0;
  float flexible_thickness = 0;
};

/// The results block of one overlay traffic area (traffic_area_name of the state).
void write_overlay_area(RigidDesignState& s, const OverlayAreaResult& area, ReportOutput& out,
                        int first, int last);

/// Notes 1 to 6, after the last traffic area of either design.
void write_closing_notes(ReportOutput& out, int first, int last);

}  // namespace ktz::rigid
