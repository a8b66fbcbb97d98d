#include "rigid/computation_pass.h"

#include "common/console.h"
#include "common/non_closure_message.h"
#include "rigid/foundation_modulus.h"
#include "rigid/new_pavement.h"
#include "rigid/overlay_design.h"
#include "rigid/rigid_report.h"
#include "rigid/slab_thickness.h"
#include "rigid/traffic_conversion.h"

namespace ktz::rigid {

using namespace ktz::common;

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
  p.stiffness_ratio =
      p.elastic_modulus / ((1.0f - p.poisson_ratio * p.poisson_ratio) * p.design_k * 12.0f);

  AircraftTraffic& t = s.traffic;
  for (p.traffic_area_index = 1; p.traffic_area_index <= p.traffic_area_count;
       ++p.traffic_area_index) {
    show_non_closures(convert_traffic(s), c);
    const SlabSolution design =
        solve_slab_thickness(s, t.equivalent_coverages, p.concrete_strength, t.controlling_aircraft,
                             t.mix_design_load(t.controlling_entry));
    NonClosures design_non_closure;
    design_non_closure.note(design.closed, design.last_update);
    show_non_closures(design_non_closure, c);
    s.run.design_thickness = design.thickness;
    s.run.design_departures = design_departures(t);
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
      const OverlayDesign overlays =
          design_overlays(s, s.run.design_thickness, s.run.design_departures);
      show_non_closures(overlays.non_closures, c);
      write_overlay_design(overlays, out, first, last);
    }
  }
}

}  // namespace ktz::rigid
