#include "flexible/compute_step.h"

#include "common/non_closure_message.h"
#include "flexible/cbr_thickness.h"
#include "flexible/compaction.h"
#include "flexible/flexible_report.h"
#include "flexible/stabilized_layers.h"
#include "flexible/swelling_subgrade.h"
#include "flexible/traffic_area_table.h"
#include "flexible/traffic_conversion.h"
#include "flexible/traffic_report.h"

namespace ktz::flexible {

using namespace ktz::common;

namespace {

/// A report repeats the optional sections computed on the screen since the parameters
/// last changed, each from the values its dialogue kept.
void write_optional_sections(FlexibleDesignState& s, ReportOutput& out, int first, int last) {
  const OptionalSections& o = s.sections;
  if (o.stabilization_type != 0) stabilized_layers(s, out, first, last);
  if (o.compaction_subgrade_type != 0) compaction_requirements(s, out, first, last);
  if (o.swelling_done != 0) swelling_subgrade_treatment(s, out, first, last);
}

}  // namespace

void run_compute_step(FlexibleDesignState& s, ReportOutput& out) {
  Console& c = out.console();
  const int first = s.run.first_destination;
  const int last = s.run.last_destination;
  TrafficConversion& t = s.traffic;
  t.traffic_area_index = 1;
  t.remembered_design_departures = 0;
  show_non_closures(equivalent_traffic(s), c);
  const SectionTotals totals = section_totals(s);
  show_non_closures(totals.non_closures, c);
  LayerThicknesses& l = s.layers;
  l.total_over_subgrade = totals.over_subgrade;
  for (int j = 1; j <= s.params.subbase_count && j <= kMaxSubbases; ++j)
    l.total_over_subbase(j) = totals.over_subbase[j];
  set_design_departures(s);
  if (t.design_departures != t.remembered_design_departures) {
    if (s.mix.mix_count > 1) {
      set_equivalent_departures(s);
      show_equivalent_departures(s, out, first, last);
    }
    show_controlling_aircraft(s, out, first, last, t.design_departures);
    t.remembered_design_departures = t.design_departures;
  }
  layer_minimums(s, t.design_departures);
  split_layers(s);
  traffic_area_table(s, out, kDesignTable, first, last);
  write_closing_note(s, out);
  if (first == kDiskUnit || first == kPrinterUnit) write_optional_sections(s, out, first, last);
}

}  // namespace ktz::flexible
