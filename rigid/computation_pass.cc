/*
 * Carries one design pass from the stored inputs to the written results: it raises k for the
 * bases, derives the stiffness ratio, then for each traffic area converts the traffic, solves the
 * slab thickness and writes new pavement or overlay results. The steps share the design state, so
 * their order matters. Reports go to the destinations from first to last, non-closure messages to
 * the console.
 */
#include "rigid/computation_pass.h"

#include "common/console.h"
#include "common/record.h"
#include "rigid/foundation_modulus.h"
#include "rigid/new_pavement.h"
#include "rigid/overlay_design.h"
#include "rigid/rigid_report.h"
#include "rigid/slab_thickness.h"
#include "rigid/traffic_conversion.h"

namespace ktz::rigid {

using namespace ktz::common;

namespace {

/// A slab solution that did not close is told on the screen, whatever destinations the
/// pass writes to; the design goes on with its last thickness, without a pause.
void write_non_closures(Console& console, const NonClosures& non_closures) {
  for (int n = 0; n < non_closures.count; ++n) {
    console.blank_lines(3);
    console.write(Record()
                      .text("  THICKNESS CALCULATION WILL NOT CLOSE, LAST ")
                      .text("COMPUTED THICKNESS WAS ")
                      .fixed(non_closures.last_updates[static_cast<std::size_t>(n)], 7, 4));
  }
}

}  // namespace

void run_computation_pass(RigidDesignState& s, ReportOutput& out) {
  Console& c = out.console();
  const int first = s.run.first_destination;
  const int last = s.run.last_destination;
  DesignParameters& p = s.params;
  write_parameter_page(s, out, first, last);
  // Every pass raises k from the subgrade value, however often the design is reported.
  p.design_k = p.subgrade_k;
  const BaseModulus modulus = k_on_top_of_bases(p);
  p.design_k = modulus.k;
  write_k_on_top_of_bases(modulus, out, first, last);
  // Uses the raised k, so it must follow the base calculation. With a modulus of 4000000, a
  // Poisson ratio of 0.15 and k of 200 it is 4000000 / (0.9775 * 200 * 12), about 1705.
  p.stiffness_ratio =
      p.elastic_modulus / ((1.0f - p.poisson_ratio * p.poisson_ratio) * p.design_k * 12.0f);

  AircraftTraffic& t = s.traffic;
  // The loop counter is a field of the shared state, so the functions called with s can see which
  // area is current.
  for (p.traffic_area_index = 1; p.traffic_area_index <= p.traffic_area_count;
       ++p.traffic_area_index) {
    write_non_closures(c, convert_traffic(s));
    const SlabSolution design =
        solve_slab_thickness(s, t.equivalent_coverages, p.concrete_strength, t.controlling_aircraft,
                             t.mix_design_load(t.controlling_entry));
    // A fresh collector for this solution alone keeps the messages of the traffic conversion from
    // being written twice.
    NonClosures design_non_closure;
    design_non_closure.note(design);
    write_non_closures(c, design_non_closure);
    s.run.design_thickness = design.thickness;
    s.run.design_departures = design_departures(t);
    // The previous figure lives in the state, not in this function: two successive areas with 1200
    // design departures get these pages at most once.
    if (s.run.design_departures != s.run.previous_design_departures) {
      if (t.mix_count > 1) write_departures_table(s, out, first, last);
      write_controlling_aircraft(s, out, first, last);
      out.destination_page_eject(first, last);
      s.run.previous_design_departures = s.run.design_departures;
    }
    if (p.pavement_type == 1) {
      write_new_pavement_results(s,
                                 new_pavement_rows(s.run.design_thickness, s.run.steel_area_input,
                                                   s.run.slab_length_input, p.steel_working_stress),
                                 out, first, last);
    } else {
      // Every pavement type other than 1 takes this branch.
      const OverlayDesign overlays =
          design_overlays(s, s.run.design_thickness, s.run.design_departures);
      write_non_closures(c, overlays.non_closures);
      write_overlay_design(overlays, out, first, last);
    }
  }
}

}  // namespace ktz::rigid
