#include "study/flexible_design.h"

#include <cfloat>
#include <cmath>
#include <memory>
#include <sstream>
#include <string_view>

#include "common/console.h"
#include "common/frost_penetration.h"
#include "common/report_output.h"
#include "flexible/cbr_thickness.h"
#include "flexible/compute_step.h"
#include "flexible/flexible_report.h"
#include "flexible/parameter_dialogues.h"
#include "flexible/traffic_conversion.h"
#include "study/aircraft_data.h"
#include "study/result_output.h"

namespace ktz::study {

using namespace ktz::flexible;

namespace {

/// Thickness factors of the noncritical and edge areas, and the inch of surface the
/// noncritical area gives up, as the traffic-area table applies them.
constexpr float kNoncriticalFactor = 0.9f;
constexpr float kEdgeFactor = 0.7f;
constexpr float kNoncriticalSurfaceReduction = 1.0f;

/// One area's layers; subbase j at index j - 1.
struct Layers {
  float surface = 0;
  float base = 0;
  std::array<float, kMaxSubbases> subbase{};
};

/// Thickness solutions that did not close, told on the screen by the computation steps.
int count_non_closures(const std::string& screen) {
  int n = 0;
  for (std::size_t at = screen.find("WILL NOT CLOSE"); at != std::string::npos;
       at = screen.find("WILL NOT CLOSE", at + 1)) {
    ++n;
  }
  return n;
}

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
  if (in.subgrade_frost_code == 0 || in.degree_days != 0.0f || in.dry_density != 0.0f) {
    if (in.subgrade_frost_code >= 0) {
      FrostData& f = s.frost;
      f.degree_days = in.degree_days;
      f.dry_density = in.dry_density;
      f.frost_penetration = 0.0f;
      looked_up = lookup_frost_penetration(f.degree_days, f.frost_penetration, f.dry_density,
                                           f.frost_table_ready);
      // Far below the table the depth runs past the largest real: that is no depth.
      if (looked_up && !std::isfinite(f.frost_penetration)) looked_up = false;
      if (!looked_up) f.frost_penetration = 0.0f;
    }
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
  s.run.run_state = 1;
  s.run.first_destination = s.run.last_destination = kScreenUnit;
  return looked_up;
}

DesignResult compute_flexible(const Design& d) {
  auto state = std::make_unique<FlexibleDesignState>();
  FlexibleDesignState& s = *state;
  DesignResult result;
  result.lookup_failure = !fill_flexible_state(d, s);

  // The steps tell their non-closures on the console. One console per thread: building
  // streams for every design would serialise the threads on the shared locale.
  thread_local std::istringstream no_input;
  thread_local std::ostringstream screen;
  thread_local common::Console console(no_input, screen, false);
  screen.str(std::string());
  TrafficConversion& t = s.traffic;
  t.traffic_area_index = 1;
  equivalent_traffic(s, console);
  section_totals(s, console);
  set_design_departures(s);
  layer_minimums(s, t.design_departures);
  split_layers(s);
  result.non_closures = count_non_closures(screen.str());

  const LayerThicknesses& l = s.layers;
  const int n = s.params.subbase_count;
  Layers critical;
  critical.surface = l.surface_thickness;
  critical.base = l.base_thickness;
  for (int j = 1; j <= n; ++j) critical.subbase[static_cast<std::size_t>(j - 1)] = l.subbase_thickness(j);
  Layers noncritical;
  noncritical.surface = critical.surface - kNoncriticalSurfaceReduction;
  noncritical.base = kNoncriticalFactor * critical.base;
  for (int j = 0; j < n; ++j) {
    noncritical.subbase[static_cast<std::size_t>(j)] =
        kNoncriticalFactor * critical.subbase[static_cast<std::size_t>(j)];
  }
  // The edge keeps the critical total: what its thinner surface and base give up goes into
  // the top subbase, or into the base when there is none.
  Layers edge = critical;
  edge.surface = kEdgeFactor * critical.surface;
  const float surface_given_up = critical.surface - kEdgeFactor * critical.surface;
  if (n == 0) {
    edge.base = critical.base + surface_given_up;
  } else {
    edge.base = kEdgeFactor * critical.base;
    const auto top = static_cast<std::size_t>(n - 1);
    edge.subbase[top] =
        critical.subbase[top] + surface_given_up + (critical.base - kEdgeFactor * critical.base);
  }

  const float ratio = s.aircraft.pass_to_coverage(t.controlling_aircraft);
  std::string per_entry;
  for (int i = 1; i <= s.mix.mix_count; ++i) {
    // As the departures table shows it: held at the largest real.
    const float equivalent = t.converted_coverages(i) * ratio / kDesignYears;
    if (i > 1) per_entry += ';';
    per_entry += shortest(std::isfinite(equivalent) ? equivalent : FLT_MAX);
  }
  const std::pair<std::string_view, const Layers*> areas[] = {
      {"CRITICAL", &critical}, {"NONCRIT", &noncritical}, {"EDGE", &edge}};
  for (const auto& [name, layers] : areas) {
    ResultRow row;
    row.set("design", d.name);
    row.set("program", std::string("flexible"));
    row.set("area", std::string(name));
    row.set("controlling_aircraft",
            std::string(s.aircraft.aircraft_name(t.controlling_aircraft).trimmed()));
    row.set("design_load", t.mix_design_load(t.controlling_entry));
    row.set("design_departures", t.design_departures);
    row.set("equivalent_coverages", t.equivalent_coverages);
    row.set("equivalent_departures", per_entry);
    if (s.params.subgrade_frost_code >= 0) row.set("frost_penetration", s.frost.frost_penetration);
    row.set("surface_thickness", layers->surface);
    row.set("base_thickness", layers->base);
    if (name == "CRITICAL" && l.computed_base_thickness != 0.0f) {
      row.set("computed_base_thickness", l.computed_base_thickness);
    }
    float total = layers->surface + layers->base;
    for (int j = 1; j <= n; ++j) {
      const float v = layers->subbase[static_cast<std::size_t>(j - 1)];
      row.set("subbase_" + std::to_string(j) + "_thickness", v);
      total += v;
    }
    row.set("total_thickness", total);
    row.set("non_closures", result.non_closures);
    row.set("lookup_failure", result.lookup_failure ? 1 : 0);
    result.rows.push_back(std::move(row));
  }
  return result;
}

void write_flexible_report(const Design& d, const std::string& path) {
  auto state = std::make_unique<FlexibleDesignState>();
  FlexibleDesignState& s = *state;
  fill_flexible_state(d, s);
  s.files.project_title = d.project_title;
  std::istringstream no_input;
  std::ostringstream screen;
  common::Console console(no_input, screen, false);
  common::ReportOutput out(console);
  out.disk().open_replacing(path);
  s.run.disk_file_open = 1;
  s.run.first_destination = s.run.last_destination = kDiskUnit;
  write_report_header(s, out);
  run_compute_step(s, out);
  out.end_request();
  out.close_all();
}

}  // namespace ktz::study
