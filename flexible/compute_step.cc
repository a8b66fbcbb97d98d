/*
 * Carries the dialogue state into a design and the design's results back. inputs_of gathers the
 * scattered state fields into one FlexibleInputs, design computes from that and the aircraft
 * table, and the traffic and layers go back into the state before the output is written. The
 * header routine builds its inputs the same way but runs only the frost lookup, not the whole
 * design.
 */
#include "flexible/compute_step.h"

#include "common/non_closure_message.h"
#include "flexible/flexible_design.h"
#include "flexible/flexible_report.h"
#include "flexible/stabilized_layers.h"

namespace ktz::flexible {

using namespace ktz::common;

namespace {

DestinationRange range_of(const FlexibleDesignState& s) {
  return {s.run.destinations};
}

}  // namespace

FlexibleInputs inputs_of(const FlexibleDesignState& s) {
  const DesignParameters& p = s.params;
  FlexibleInputs in;
  in.mix = mix_inputs_of(s.mix);
  in.subgrade_frost_code = static_cast<FrostCode>(p.subgrade_frost_code);
  in.subgrade_cbr = p.subgrade_cbr;
  in.frost_entered = s.frost.frost_table_ready != 0;
  in.degree_days = s.frost.degree_days;
  in.dry_density = s.frost.dry_density;
  in.subbase_count = p.subbase_count;
  // All kMaxSubbases entries are copied, used or not; subbase_count tells the design how many
  // apply.
  for (int j = 1; j <= kMaxSubbases; ++j) {
    in.subbase_frost_code(j) = static_cast<FrostCode>(p.subbase_frost_code(j));
    in.subbase_cbr(j) = p.subbase_cbr(j);
  }
  in.base_course = static_cast<BaseCourse>(p.base_item);
  const OptionalSections& o = s.sections;
  if (o.stabilization_type != 0) in.stabilization = stabilization_inputs_of(s);
  in.compaction = static_cast<CompactionSubgrade>(o.compaction_subgrade_type);
  // Left empty until the advice has been given, which makes design skip the swelling section.
  if (o.swelling_done != 0) {
    in.swelling = SwellingInputs{static_cast<SwellPotential>(s.swelling.swell_potential),
                                 static_cast<MoisturePotential>(s.swelling.moisture_potential)};
  }
  return in;
}

void run_compute_step(FlexibleDesignState& s, ReportOutput& out) {
  const FlexibleInputs in = inputs_of(s);
  const FlexibleDesign d = design(in, s.aircraft);
  show_non_closures(d.non_closures, out.console());
  s.traffic = d.traffic;
  s.layers = d.layers;
  write_design_output(in, d, s.aircraft, out, range_of(s), Pauses::kWait);
}

void write_state_report_header(const FlexibleDesignState& s, ReportOutput& out) {
  const FlexibleInputs in = inputs_of(s);
  write_report_header(in, frost_of(in), {s.files.project_title, s.mix.design_for_text}, out,
                      range_of(s));
}

}  // namespace ktz::flexible
