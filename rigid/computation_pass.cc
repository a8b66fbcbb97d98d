#include "rigid/computation_pass.h"

#include <algorithm>
#include <cfloat>

#include "common/console.h"
#include "rigid/foundation_modulus.h"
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
  write_parameter_page(s, out, first, last);
  raise_design_k_by_bases(s, out, first, last);
  DesignParameters& p = s.params;
  p.stiffness_ratio =
      p.elastic_modulus / ((1.0f - p.poisson_ratio * p.poisson_ratio) * p.design_k * 12.0f);

  AircraftTraffic& t = s.traffic;
  for (p.traffic_area_index = 1; p.traffic_area_index <= p.traffic_area_count;
       ++p.traffic_area_index) {
    convert_traffic(s, c);
    s.run.design_thickness =
        solve_slab_thickness(s, t.equivalent_coverages, p.concrete_strength, t.controlling_aircraft,
                             t.mix_design_load(t.controlling_entry), c);
    // Coverages held at the largest real may not overflow into infinite departures.
    s.run.design_departures = std::min(
        t.pass_to_coverage(t.controlling_aircraft) * t.equivalent_coverages / 20.0f, FLT_MAX);
    if (s.run.design_departures != s.run.previous_design_departures) {
      if (t.mix_count > 1) write_departures_table(s, out, first, last);
      write_controlling_aircraft(s, out, first, last);
      out.destination_page_eject(first, last);
      s.run.previous_design_departures = s.run.design_departures;
    }
    if (p.pavement_type == 1) {
      write_new_pavement_results(s, out, first, last);
    } else {
      design_overlays(s, out, first, last);
    }
  }
}

}  // namespace ktz::rigid
