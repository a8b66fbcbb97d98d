#include "study/flexible_design.h"

#include <array>
#include <cmath>
#include <memory>
#include <sstream>
#include <string_view>

#include "common/console.h"
#include "common/report_output.h"
#include "common/run_state.h"
#include "flexible/cbr_thickness.h"
#include "flexible/compaction_table.h"
#include "flexible/compute_step.h"
#include "flexible/flexible_frost.h"
#include "flexible/flexible_report.h"
#include "flexible/parameter_dialogues.h"
#include "flexible/stabilized_section.h"
#include "flexible/swelling_subgrade.h"
#include "flexible/swelling_treatment.h"
#include "flexible/traffic_area_rows.h"
#include "flexible/traffic_conversion.h"
#include "study/aircraft_data.h"
#include "study/result_output.h"

namespace ktz::study {

using namespace ktz::flexible;

namespace {

constexpr std::array<std::size_t, kMaxSubbases> kSubbaseColumns = {
    col("subbase_1_thickness"), col("subbase_2_thickness"), col("subbase_3_thickness")};
constexpr std::array<std::size_t, 4> kCompactionColumns = {
    col("compaction_depth_1"), col("compaction_depth_2"), col("compaction_depth_3"),
    col("compaction_depth_4")};
constexpr std::array<std::size_t, kMaxSubbases> kStabilizedSubbaseColumns = {
    col("subbase_1_stabilized_thickness"), col("subbase_2_stabilized_thickness"),
    col("subbase_3_stabilized_thickness")};

/// Inches of subgrade the swelling advice treats with lime, by treatment 1 to 4: the first
/// only compacts the soil wet of optimum, the last may instead bury or replace the soil to
/// the same depth.
constexpr std::array<int, 4> kLimeDepth = {0, 6, 12, 18};

}  // namespace

bool fill_flexible_state(const Design& d, FlexibleDesignState& s) {
  s = *d.aircraft->flexible;
  const FlexibleInputs& in = d.flexible;
  TrafficMix& mix = s.mix;
  mix.mix_count = static_cast<int>(d.traffic.size());
  for (int i = 1; i <= mix.mix_count; ++i) {
    const TrafficEntry& e = d.traffic[static_cast<std::size_t>(i - 1)];
    mix.mix_aircraft(i) = e.aircraft_index;
    mix.design_load(i) = e.load == 0.0f ? s.aircraft.gross_load(e.aircraft_index) : e.load;
    mix.annual_departures(i) = e.departures;
  }
  mix.mix_title_mode = 0;
  if (mix.mix_count == 1) {
    mix.design_for_text = s.aircraft.aircraft_name(mix.mix_aircraft(1)).view();
  } else {
    mix.design_for_text = "MIXED AIRCRAFT";
  }

  DesignParameters& p = s.params;
  p.subgrade_frost_code = in.subgrade_frost_code;
  p.subgrade_cbr =
      in.subgrade_frost_code >= 1 ? frost_support_index(in.subgrade_frost_code) : in.subgrade_cbr;
  bool looked_up = true;
  // The frost inputs are asked with frost code 0, and taken from the review menu with
  // the frost groups.
  const bool frost_inputs =
      in.subgrade_frost_code == 0 ||
      (in.subgrade_frost_code >= 1 && (in.degree_days != 0.0f || in.dry_density != 0.0f));
  if (frost_inputs) {
    s.frost.degree_days = in.degree_days;
    s.frost.dry_density = in.dry_density;
    looked_up = update_frost_penetration(s.frost) == FrostLookupStatus::kFound;
  }
  p.subbase_count = in.subbase_count;
  for (int j = 1; j <= in.subbase_count; ++j) {
    const auto at = static_cast<std::size_t>(j - 1);
    p.subbase_frost_code(j) = in.subbase_frost_code[at];
    p.subbase_cbr(j) = in.subbase_frost_code[at] >= 1
                           ? frost_support_index(in.subbase_frost_code[at])
                           : in.subbase_cbr[at];
  }
  p.base_item = in.base_item;
  // The compaction requirements asked at the end-of-run menu, repeated by a report.
  s.sections.compaction_subgrade_type = in.compaction_subgrade_type;
  // The stabilized layers as their dialogue leaves them: the materials and the allowable
  // ranges of the types entered, the factors, and the last type entered, which a report
  // compares with 0 (a last type 0 stands for the first material on the screen, but
  // leaves the section out of the reports).
  if (in.stabilization_asked) {
    StabilizationData& st = s.stabilization;
    const StabilizationMaterial& base = stabilization_material(in.base_stabilization_type);
    st.base_material_text = base.material;
    st.base_range_text = base.base_range;
    st.base_equivalency_factor = in.base_equivalency_factor;
    s.sections.stabilization_type = in.base_stabilization_type;
    st.subbase_material_text = "";
    if (in.subbase_count > 0) {
      const StabilizationMaterial& subbase = stabilization_material(in.subbase_stabilization_type);
      st.subbase_material_text = subbase.material;
      st.subbase_range_text = subbase.subbase_range;
      st.subbase_equivalency_factor = in.subbase_equivalency_factor;
      s.sections.stabilization_type = in.subbase_stabilization_type;
    }
  }
  s.run.run_state = RunState::kContinue;
  s.run.first_destination = s.run.last_destination = kScreenUnit;
  return looked_up;
}

DesignResult compute_flexible(const Design& d) {
  auto state = std::make_unique<FlexibleDesignState>();
  FlexibleDesignState& s = *state;
  DesignResult result;
  result.lookup_failure = !fill_flexible_state(d, s);

  TrafficConversion& t = s.traffic;
  t.traffic_area_index = 1;
  result.non_closures += equivalent_traffic(s).count;
  const SectionTotals totals = section_totals(s);
  result.non_closures += totals.non_closures.count;
  LayerThicknesses& l = s.layers;
  l.total_over_subgrade = totals.over_subgrade;
  for (int j = 1; j <= s.params.subbase_count; ++j)
    l.total_over_subbase(j) = totals.over_subbase[j];
  set_design_departures(s);
  set_equivalent_departures(s);
  layer_minimums(s, t.design_departures);
  split_layers(s);
  const int n = s.params.subbase_count;
  const TrafficAreaRows rows = design_area_rows(l, n);
  // The stabilized section replaces the critical base and subbases by their stabilized
  // thicknesses; the other areas follow from them as in the design table.
  StabilizedSection stabilized;
  TrafficAreaRows stabilized_rows;
  if (d.flexible.stabilization_asked) {
    stabilized = stabilized_section(s);
    result.non_closures += stabilized.non_closures.count;
    stabilized_rows = stabilized_area_rows(l.surface_thickness, stabilized.layers, n);
  }

  std::string per_entry;
  for (int i = 1; i <= s.mix.mix_count; ++i) {
    if (i > 1) per_entry += ';';
    per_entry += shortest(t.equivalent_departures(i));
  }
  struct Area {
    std::string_view name;
    const AreaRow* layers;
    const AreaRow* stabilized;
  };
  const Area areas[] = {{"CRITICAL", &rows.critical, &stabilized_rows.critical},
                        {"NONCRIT", &rows.noncritical, &stabilized_rows.noncritical},
                        {"EDGE", &rows.edge, &stabilized_rows.edge}};
  for (const auto& [name, layers, stabilized_layers] : areas) {
    ResultRow row;
    row.set(col("design"), d.name);
    row.set(col("program"), std::string("flexible"));
    row.set(col("area"), std::string(name));
    row.set(col("controlling_aircraft"),
            std::string(s.aircraft.aircraft_name(t.controlling_aircraft).trimmed()));
    row.set(col("design_load"), t.mix_design_load(t.controlling_entry));
    row.set(col("design_departures"), t.design_departures);
    row.set(col("equivalent_coverages"), t.equivalent_coverages);
    row.set(col("equivalent_departures"), per_entry);
    if (s.params.subgrade_frost_code >= 0)
      row.set(col("frost_penetration"), s.frost.frost_penetration);
    row.set(col("surface_thickness"), layers->surface);
    row.set(col("base_thickness"), layers->base);
    if (name == "CRITICAL" && rows.base_shown)
      row.set(col("computed_base_thickness"), rows.base_before);
    float total = layers->surface + layers->base;
    for (int j = 1; j <= n; ++j) {
      const float v = layers->subbase[j];
      row.set(kSubbaseColumns[static_cast<std::size_t>(j - 1)], v);
      total += v;
    }
    row.set(col("total_thickness"), total);
    if (name == "CRITICAL" && d.flexible.compaction_subgrade_type != 0) {
      const int category = controlling_compaction_category(s);
      row.set(col("compaction_category"), category);
      const CompactionDepths& depths =
          compaction_depths(category, d.flexible.compaction_subgrade_type);
      for (std::size_t zone = 0; zone < kCompactionColumns.size(); ++zone) {
        row.set(kCompactionColumns[zone], depths.depth[zone]);
      }
    }
    if (d.flexible.stabilization_asked) {
      row.set(col("base_stabilized_thickness"), stabilized_layers->base);
      for (int j = 1; j <= n; ++j) {
        row.set(kStabilizedSubbaseColumns[static_cast<std::size_t>(j - 1)],
                stabilized_layers->subbase[j]);
      }
      if (name == "CRITICAL")
        row.set(col("minimum_total_thickness"), stabilized.minimum_total_thickness);
    }
    if (name == "CRITICAL" && d.flexible.swell_potential != 0) {
      const int treatment =
          swelling_treatment_number(d.flexible.swell_potential, d.flexible.moisture_potential);
      row.set(col("swelling_treatment"), treatment);
      const int depth = kLimeDepth.at(static_cast<std::size_t>(treatment - 1));
      if (depth != 0) row.set(col("lime_depth"), depth);
    }
    row.set(col("non_closures"), result.non_closures);
    row.set(col("lookup_failure"), result.lookup_failure ? 1 : 0);
    result.rows.push_back(std::move(row));
  }
  return result;
}

void write_flexible_report(const Design& d, common::Platform& platform, const std::string& path) {
  auto state = std::make_unique<FlexibleDesignState>();
  FlexibleDesignState& s = *state;
  fill_flexible_state(d, s);
  s.files.project_title = d.project_title;
  // The keyboard holds the answers of the swelling-subgrade menus, which the report then
  // repeats, and the pause after the stabilization summary, which a report makes too.
  std::string answers;
  if (d.flexible.swell_potential != 0) {
    answers = std::to_string(d.flexible.swell_potential) + "\n" +
              std::to_string(d.flexible.moisture_potential) + "\n";
  }
  if (s.sections.stabilization_type != 0) answers += "\n";
  std::istringstream keyboard(answers);
  std::ostringstream screen;
  common::Console console(keyboard, screen, false);
  common::ReportOutput out(console, platform);
  if (d.flexible.swell_potential != 0) {
    // The advice's texts are set by its own dialogue, run on the screen as the menu does.
    s.sections.swelling_done = 1;
    swelling_subgrade_treatment(s, out, kScreenUnit, kScreenUnit);
  }
  out.disk().open(path, common::OpenPolicy::kReplace);
  s.run.disk_file_open = 1;
  s.run.first_destination = s.run.last_destination = kDiskUnit;
  write_report_header(s, out);
  run_compute_step(s, out);
  out.end_request();
  out.close_all();
}

}  // namespace ktz::study
