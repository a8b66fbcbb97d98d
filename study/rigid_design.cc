/*
 * Computes one study design as a rigid pavement, either as result rows or as a report on disk.
 * Both ways build the program's inputs from the design's traffic and run the design function on
 * them. For the rows, the cells that all areas share are filled once and copied, then each area
 * adds its own, from the new pavement results or the overlay results by pavement type. The
 * design's rigid aircraft list must be set before either call.
 */
#include "study/rigid_design.h"

#include <charconv>
#include <system_error>

#include "common/coverage_conversion.h"
#include "common/fixed_text.h"
#include "common/report_output.h"
#include "rigid/design.h"
#include "rigid/rigid_report.h"
#include "study/aircraft_data.h"
#include "study/result_output.h"

namespace ktz::study {

using rigid::RigidDesign;

namespace {

/// A report text without the blanks around it.
std::string trimmed(std::string_view text) {
  // For "  1.5 " the first non-blank is at 2 and the last at 4, so 3 characters are kept. A text
  // of blanks alone returns empty here, before the length is worked out.
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

/// Sets a column to the number a report text spells ("2.00", "1.5"); none for a blank.
void set_number(ResultRow& row, std::size_t column, std::string_view text) {
  // The number must take up the whole text: "2.00" sets 2, while "1 1/2" stops after the 1 and
  // leaves the cell empty. Leading blanks would also stop it, so callers trim first.
  float v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) row.set(column, v);
}

float at_least(float v, float minimum) {
  return v < minimum ? minimum : v;
}

/// The slab solutions of the design that did not close: the traffic conversion's, the
/// design thickness's and the overlay's in the existing concrete.
int non_closures_of(const RigidDesign& r) {
  // The overlay count enters only for an overlay design. With 2 from the traffic, an unclosed
  // design thickness and 1 from the overlay, the sum is 4.
  const int overlay =
      r.pavement_type == rigid::PavementType::kOverlay ? r.overlays.non_closures.count : 0;
  return r.traffic.non_closures.count + (r.design_solution.closed ? 0 : 1) + overlay;
}

/// The cells every area's row of the design shares, set once for the three.
ResultRow common_row(const Design& d, const rigid::RigidInputs& in, const RigidDesign& r) {
  ResultRow row;
  const rigid::AircraftList& aircraft = *d.aircraft->rigid;
  const rigid::TrafficConversion& t = r.traffic;
  row.set(col("design"), d.name);
  row.set(col("program"), std::string_view("rigid"));
  row.set(col("controlling_aircraft"), aircraft.aircraft_name(t.controlling_aircraft).trimmed());
  // Looked up by the entry's place in the mix, whereas the name above goes by the aircraft's index
  // in the list; the two are not interchangeable.
  row.set(col("design_load"), t.mix_design_load(t.controlling_entry));
  row.set(col("design_departures"), r.design_departures);
  row.set(col("equivalent_coverages"), t.equivalent_coverages);
  std::string per_entry;
  // The coverages were converted to the controlling aircraft, so its ratio turns every entry back
  // into departures, not the ratio of the entry's own aircraft.
  const float ratio = aircraft.pass_to_coverage(t.controlling_aircraft);
  // Converted coverages count from 1, in the order of the traffic list.
  for (int i = 1; i <= static_cast<int>(in.mix.size()); ++i) {
    if (i > 1) per_entry += ';';
    per_entry += report_number(common::annual_departures_of(t.converted_coverages(i), ratio),
                               col("equivalent_departures"));
  }
  row.set(col("equivalent_departures"), per_entry);
  row.set(col("design_k"), r.modulus.k);
  // Left empty when frost is not considered, so that a missing value is not read as a depth of 0.
  if (in.frost_considered) row.set(col("frost_penetration"), r.frost_penetration);
  row.set(col("non_closures"), non_closures_of(r));
  row.set(col("lookup_failure"), r.frost_lookup_failed ? 1 : 0);
  return row;
}

}  // namespace

// Works on a copy, so `d` stays as it was. An entry with a load of 0 takes the gross load of its
// aircraft from the list; any other load is kept as given.
rigid::RigidInputs rigid_inputs(const Design& d) {
  rigid::RigidInputs in = d.rigid;
  const rigid::AircraftList& aircraft = *d.aircraft->rigid;
  // Entries are appended below, so a mix already in the stored inputs would otherwise be counted
  // along with the traffic.
  in.mix.clear();
  for (const TrafficEntry& e : d.traffic) {
    in.mix.push_back({e.aircraft_index,
                      e.load == 0.0f ? aircraft.gross_load(e.aircraft_index) : e.load,
                      e.departures});
  }
  return in;
}

DesignResult compute_rigid(const Design& d) {
  const rigid::RigidInputs in = rigid_inputs(d);
  const RigidDesign r = rigid::design(in, *d.aircraft->rigid);
  DesignResult result;
  result.lookup_failure = r.frost_lookup_failed;
  result.non_closures = non_closures_of(r);
  // Holds no area cells; each row below starts as a copy of it, so what one area sets cannot reach
  // another.
  const ResultRow common = common_row(d, in, r);

  if (r.pavement_type == rigid::PavementType::kNew) {
    for (const rigid::NewPavementRow& p : r.new_pavement) {
      ResultRow row = common;
      row.set(col("area"), p.area_name);
      // Three stages of one thickness are kept side by side: as reported, as rounded and before
      // rounding.
      row.set(col("slab_thickness"), p.reported_thickness);
      row.set(col("computed_slab_thickness"), p.rounded_thickness);
      row.set(col("unrounded_slab_thickness"), p.unrounded_thickness);
      row.set(col("steel_area"), p.steel_area);
      row.set(col("slab_length"), p.slab_length);
      row.set(col("joint_spacing"), trimmed(p.dowels.joint_spacing_text.view()));
      // The diameter column holds a number, so its report text is parsed; the joint spacing above
      // stays text.
      set_number(row, col("dowel_diameter"), trimmed(p.dowels.dowel_diameter_text.view()));
      row.set(col("dowel_length"), p.dowels.dowel_length);
      row.set(col("dowel_spacing"), p.dowels.dowel_spacing);
      result.rows.push_back(std::move(row));
    }
  } else {
    for (const rigid::OverlayAreaResult& a : r.overlays.areas) {
      ResultRow row = common;
      row.set(col("area"), a.area_name);
      // A result below the minimum slab thickness is shown as that minimum; one at or above it is
      // unchanged. The bonded and unbonded overlays follow the same rule.
      row.set(col("required_thickness"),
              at_least(a.required_thickness, rigid::kMinimumSlabThickness));
      // Without this option its three cells stay empty, which keeps it apart from a computed
      // value.
      if (a.show_partially_bonded) {
        row.set(col("partially_bonded_thickness"),
                at_least(a.partially_bonded_thickness, rigid::kMinimumSlabThickness));
        row.set(col("partially_bonded_steel_area"), a.partially_bonded_steel_area);
        row.set(col("partially_bonded_slab_length"), a.partially_bonded_slab_length);
      }
      row.set(col("unbonded_thickness"),
              at_least(a.unbonded_thickness, rigid::kMinimumSlabThickness));
      row.set(col("unbonded_steel_area"), a.unbonded_steel_area);
      row.set(col("unbonded_slab_length"), a.unbonded_slab_length);
      // A flexible overlay has a minimum of its own, separate from the slab's.
      row.set(col("flexible_overlay_thickness"),
              at_least(a.flexible_thickness, rigid::kMinimumFlexibleOverlay));
      result.rows.push_back(std::move(row));
    }
  }
  return result;
}

// Runs the design afresh, so it does not depend on compute_rigid having been called.
void write_rigid_report(const Design& d, common::Platform& platform, const std::string& path) {
  const rigid::RigidInputs in = rigid_inputs(d);
  const rigid::AircraftList& aircraft = *d.aircraft->rigid;
  const common::FixedText<40> title(d.project_title);
  common::SessionlessOutput report(platform);
  common::ReportOutput& out = report.out();
  out.disk().open(path, common::OpenPolicy::kReplace);
  // Non-closure messages are turned off here; the count of them goes out through the result rows.
  rigid::write_design_report(in, aircraft, rigid::design(in, aircraft), title.view(), out,
                             common::DestinationRange::only(common::kDiskUnit),
                             rigid::NonClosureMessages::kNone);
  // The request is ended before the outputs are closed, after everything has been written.
  out.end_request();
  out.close_all();
}

}  // namespace ktz::study
