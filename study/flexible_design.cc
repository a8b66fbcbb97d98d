/*
 * Computes one study design as a flexible pavement, either as result rows or as a report on disk.
 * Both ways first merge the design's traffic into a copy of its stored inputs, then run the design
 * function on that copy with the same aircraft table. The rows come from spreading the one outcome
 * over three areas, with values that belong to the whole section kept to the critical row. Neither
 * way reuses the other's outcome, so they can be called in either order, but the design's aircraft
 * data must be set before both.
 */
#include "study/flexible_design.h"

#include <array>
#include <sstream>
#include <string_view>

#include "common/report_output.h"
#include "flexible/flexible_design.h"
#include "flexible/flexible_report.h"
#include "study/aircraft_data.h"
#include "study/result_output.h"

namespace ktz::study {

using namespace ktz::flexible;

namespace {

// Entry j - 1 is the column of subbase j, so the order here pairs each thickness with its heading.
constexpr std::array<std::size_t, kMaxSubbases> kSubbaseColumns = {
    col("subbase_1_thickness"), col("subbase_2_thickness"), col("subbase_3_thickness")};
// In the order of the compaction depths, which are counted from 0, unlike the subbases.
constexpr std::array<std::size_t, 4> kCompactionColumns = {
    col("compaction_depth_1"), col("compaction_depth_2"), col("compaction_depth_3"),
    col("compaction_depth_4")};
constexpr std::array<std::size_t, kMaxSubbases> kStabilizedSubbaseColumns = {
    col("subbase_1_stabilized_thickness"), col("subbase_2_stabilized_thickness"),
    col("subbase_3_stabilized_thickness")};

// The reference points into the data reached through `d.aircraft` and must not outlive it.
const AircraftTable& aircraft_of(const Design& d) {
  return d.aircraft->flexible->aircraft;
}

}  // namespace

// Works on a copy, so `d` keeps its own mix; whatever mix `d.flexible` held is replaced by the
// traffic list.
FlexibleInputs flexible_inputs_of(const Design& d) {
  FlexibleInputs in = d.flexible;
  const AircraftTable& a = aircraft_of(d);
  MixInputs& mix = in.mix;
  // Emptied as a whole, so that no entry of the old mix survives beyond the new count.
  mix = {};
  mix.count = static_cast<int>(d.traffic.size());
  // The mix counts from 1 and the traffic list from 0: mix entry 1 is `d.traffic[0]`.
  for (int i = 1; i <= mix.count; ++i) {
    const TrafficEntry& e = d.traffic[static_cast<std::size_t>(i - 1)];
    mix.aircraft(i) = e.aircraft_index;
    mix.design_load(i) = e.load == 0.0f ? a.gross_load(e.aircraft_index) : e.load;
    mix.annual_departures(i) = e.departures;
  }
  return in;
}

DesignResult compute_flexible(const Design& d) {
  const FlexibleInputs in = flexible_inputs_of(d);
  const AircraftTable& a = aircraft_of(d);
  const FlexibleDesign fd = design(in, a);
  DesignResult result;
  // A design without a frost result is no failure; only a frost lookup that was made and found
  // nothing is.
  result.lookup_failure = fd.frost && !fd.frost->found();
  result.non_closures = fd.non_closures.count;
  // The stabilized section keeps its own count: 2 in the main design and 1 there give 3.
  if (fd.stabilized) result.non_closures += fd.stabilized->section.non_closures.count;

  const TrafficConversion& t = fd.traffic;
  const TrafficAreaRows& rows = fd.rows;
  const TrafficAreaRows* stabilized_rows = fd.stabilized ? &fd.stabilized->section.rows : nullptr;
  const int n = in.subbase_count;
  // One text for the whole mix, repeated in each row. The semicolon is the separator at which the
  // JSON writer splits it again, so three entries are joined by two of them.
  std::string per_entry;
  for (int i = 1; i <= in.mix.count; ++i) {
    if (i > 1) per_entry += ';';
    per_entry += report_number(t.equivalent_departures(i), col("equivalent_departures"));
  }
  // The pointers borrow from `fd`, which must stay alive while the rows are filled; a null
  // `stabilized` means the design has no stabilized section.
  struct Area {
    std::string_view name;
    const AreaRow* layers;
    const AreaRow* stabilized;
  };
  const Area areas[] = {
      {"CRITICAL", &rows.critical, stabilized_rows ? &stabilized_rows->critical : nullptr},
      {"NONCRIT", &rows.noncritical, stabilized_rows ? &stabilized_rows->noncritical : nullptr},
      {"EDGE", &rows.edge, stabilized_rows ? &stabilized_rows->edge : nullptr}};
  for (const auto& [name, layers, stabilized_layers] : areas) {
    // Guards the values computed once for the section, not per area: their cells stay empty in the
    // other two rows.
    const bool critical = name == "CRITICAL";
    ResultRow row;
    row.set(col("design"), d.name);
    row.set(col("program"), std::string("flexible"));
    row.set(col("area"), std::string(name));
    row.set(col("controlling_aircraft"),
            std::string(a.aircraft_name(t.controlling_aircraft).trimmed()));
    row.set(col("design_load"), fd.controlling_load);
    row.set(col("design_departures"), t.design_departures);
    row.set(col("equivalent_coverages"), t.equivalent_coverages);
    row.set(col("equivalent_departures"), per_entry);
    // Frost groups without degree days compute no penetration: the cell stays empty.
    if (in.subgrade_frost_code != FrostCode::kNotConsidered && fd.frost) {
      row.set(col("frost_penetration"), fd.frost->depth);
    }
    row.set(col("surface_thickness"), layers->surface);
    row.set(col("base_thickness"), layers->base);
    if (critical && rows.base_shown) row.set(col("computed_base_thickness"), rows.base_before);
    // Sums the layers of this area as designed, without the stabilized equivalents: surface 4,
    // base 6 and subbases 8 and 10 give 28. With no subbase it is surface plus base.
    float total = layers->surface + layers->base;
    for (int j = 1; j <= n; ++j) {
      const float v = layers->subbase[j];
      row.set(kSubbaseColumns[static_cast<std::size_t>(j - 1)], v);
      total += v;
    }
    row.set(col("total_thickness"), total);
    if (critical) row.set(col("unrounded_total_thickness"), fd.totals.unrounded_over_subgrade);
    if (critical && fd.compaction) {
      row.set(col("compaction_category"), fd.compaction->category);
      for (std::size_t zone = 0; zone < kCompactionColumns.size(); ++zone) {
        row.set(kCompactionColumns[zone], fd.compaction->depths->depth[zone]);
      }
    }
    if (stabilized_layers != nullptr) {
      row.set(col("base_stabilized_thickness"), stabilized_layers->base);
      for (int j = 1; j <= n; ++j) {
        row.set(kStabilizedSubbaseColumns[static_cast<std::size_t>(j - 1)],
                stabilized_layers->subbase[j]);
      }
      if (critical) {
        row.set(col("minimum_total_thickness"), fd.stabilized->section.minimum_total_thickness);
      }
    }
    if (critical && fd.swelling) {
      row.set(col("swelling_treatment"), fd.swelling->treatment);
      // A depth of 0 leaves the cell empty instead of showing a zero.
      if (fd.swelling->lime_depth != 0) row.set(col("lime_depth"), fd.swelling->lime_depth);
    }
    // Both outcomes describe the whole design and are repeated in its three rows, so adding this
    // column up over the rows would count each non-closure three times.
    row.set(col("non_closures"), result.non_closures);
    row.set(col("lookup_failure"), result.lookup_failure ? 1 : 0);
    result.rows.push_back(std::move(row));
  }
  return result;
}

// Runs the design again from `d`, so no earlier call to compute_flexible is needed.
void write_flexible_report(const Design& d, common::Platform& platform, const std::string& path) {
  const FlexibleInputs in = flexible_inputs_of(d);
  const AircraftTable& a = aircraft_of(d);
  const FlexibleDesign fd = design(in, a);
  const common::DestinationRange disk = common::DestinationRange::only(common::kDiskUnit);
  const ReportTitle title{common::FixedText<40>(d.project_title),
                          common::FixedText<30>(design_for_text(in.mix, a))};
  // The screen of a batch report is thrown away: it holds only the non-closure messages.
  common::SessionlessOutput report(platform);
  common::ReportOutput& out = report.out();
  // The file has to be open before the header is written; the header goes first, then the design
  // output, and closing comes last.
  out.disk().open(path, common::OpenPolicy::kReplace);
  write_report_header(in, fd.frost, title, out, disk);
  write_design_output(in, fd, a, out, disk, Pauses::kNone);
  out.end_request();
  out.close_all();
}

}  // namespace ktz::study
