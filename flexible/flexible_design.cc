/*
 * Computes a complete flexible design from plain inputs and the aircraft table, with no console or
 * state object involved. The traffic conversion comes first, since its controlling aircraft, load
 * and coverages feed the thickness totals. The totals and the layer minimums then give the layer
 * split, from which the rows and the stabilized section follow. Frost, compaction and swelling are
 * filled only when their inputs are present. The light-aircraft design is a separate path that
 * takes its totals from a chart but shares split_layers.
 */
#include "flexible/flexible_design.h"

#include "flexible/light_aircraft_chart.h"

namespace ktz::flexible {

std::string_view design_for_text(const MixInputs& mix, const AircraftTable& a) {
  return mix.count == 1 ? a.aircraft_name(mix.aircraft(1)).view() : kMixedAircraftText;
}

std::optional<FrostDepth> frost_of(const FlexibleInputs& in) {
  if (!in.frost_entered) return std::nullopt;
  return frost_depth(in.degree_days, in.dry_density);
}

StabilizedSection stabilized_design(const StabilizationInputs& inputs, const AircraftTable& a,
                                    const TrafficConversion& traffic,
                                    const LayerThicknesses& layers, int subbase_count, bool light) {
  const int k = traffic.controlling_aircraft;
  // The light design passes a default CbrSolution, thickness 0 and marked closed, in place of a
  // computed minimum.
  const CbrSolution minimum =
      light ? CbrSolution{}
            : minimum_stabilized_total(a, k, traffic.mix_design_load(traffic.controlling_entry),
                                       traffic.equivalent_coverages);
  return stabilized_section(inputs, layers, subbase_count, minimum);
}

CompactionRequirements compaction_design(int subgrade, const MixInputs& mix, const AircraftTable& a,
                                         const TrafficConversion& traffic) {
  // ic counts mix entries, not aircraft of the table, so mix.aircraft(ic) is needed to reach the
  // gear class. Both loads are passed on because gear class 5 uses the entered one.
  const int ic = traffic.controlling_entry;
  const int category = controlling_compaction_category(
      a.gear_class(mix.aircraft(ic)), traffic.mix_design_load(ic), mix.design_load(ic));
  return compaction_requirements_of(subgrade, category);
}

LightAircraftDesign light_aircraft_design(float subgrade_cbr, float load,
                                          const SectionTotals& previous) {
  LightAircraftDesign d;
  // Starting from the old totals lets each reading fail on its own: if only the subbase reading
  // fails, the split combines a new subgrade total with the old subbase total and chart_failures
  // is 1.
  d.totals = previous;
  const LightChartReading over_subgrade = light_aircraft_chart(subgrade_cbr, load);
  if (over_subgrade.found) {
    d.totals.over_subgrade = over_subgrade.thickness;
    d.totals.unrounded_over_subgrade = over_subgrade.thickness;
  } else {
    ++d.chart_failures;
  }
  const LightChartReading over_subbase = light_aircraft_chart(kLightSubbaseCbr, load);
  if (over_subbase.found) {
    d.totals.over_subbase[1] = over_subbase.thickness;
  } else {
    ++d.chart_failures;
  }
  d.layers = split_layers(d.totals, 1, {kLightMinimumBase, kLightSurface});
  return d;
}

FlexibleDesign design(const FlexibleInputs& in, const AircraftTable& a) {
  FlexibleDesign d;
  d.traffic = equivalent_traffic(in.mix, a, in.subgrade_cbr);
  const TrafficConversion& t = d.traffic;
  d.controlling_load = t.mix_design_load(t.controlling_entry);
  d.totals = section_totals(a, t.controlling_aircraft, d.controlling_load, t.equivalent_coverages,
                            in.subgrade_cbr, in.subbase_count, in.subbase_cbr);
  d.non_closures = t.non_closures;
  d.non_closures.append(d.totals.non_closures);
  d.minimums = layer_minimums(a, t.controlling_aircraft, d.controlling_load, t.design_departures,
                              static_cast<int>(in.base_course));
  d.layers = split_layers(d.totals, in.subbase_count, d.minimums);
  d.rows = design_area_rows(d.layers, in.subbase_count);
  d.frost = frost_of(in);
  if (in.stabilization) {
    // With a last type of 0 the section is still computed, only marked as not reported.
    d.stabilized = StabilizedDesign{
        stabilized_design(*in.stabilization, a, t, d.layers, in.subbase_count, false),
        in.stabilization->last_type != 0};
  }
  if (in.compaction != CompactionSubgrade::kNotAsked) {
    d.compaction = compaction_design(static_cast<int>(in.compaction), in.mix, a, t);
  }
  if (in.swelling) {
    d.swelling = swelling_advice(static_cast<int>(in.swelling->swell),
                                 static_cast<int>(in.swelling->moisture));
  }
  return d;
}

}  // namespace ktz::flexible
