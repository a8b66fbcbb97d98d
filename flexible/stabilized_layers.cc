/*
 * Replaces the base and subbase of a finished design with stabilized materials and reports the
 * resulting thicknesses. The dialogue stores a material type and an equivalency factor for each
 * layer in the design state, a snapshot of these goes to the design calculation, and the resulting
 * section is written as a summary followed by a table by traffic area. Calculation and output are
 * separate steps, so a section can be written to other destinations without asking the questions
 * again. The layer thicknesses of the ordinary design must already be in the state, because the
 * calculation starts from them.
 */
#include "flexible/stabilized_layers.h"

#include <optional>

#include "common/indented_line.h"
#include "common/non_closure_message.h"
#include "common/prompted_input.h"
#include "common/record.h"
#include "flexible/flexible_design.h"
#include "flexible/input_rules.h"
#include "flexible/traffic_area_table.h"

namespace ktz::flexible {

using namespace ktz::common;

namespace {

void show_material_list(Console& c) {
  c.blank_lines(4);
  write_indented(c, 20, "TYPES OF STABILIZED THAT CAN BE USED:");
  c.blank_lines(1);
  write_indented(c, 20, "< 1 >  P-401, BITUMINOUS SURFACE COURSE");
  write_indented(c, 20, "< 2 >  P-215, COLD LAID BITUMINOUS BASE COURSE");
  write_indented(c, 20, "< 3 >  P-216, MIXED IN-PLACE BASE COURSE");
  write_indented(c, 20, "< 4 >  P-304, CEMENT TREATED BASE COURSE");
  write_indented(c, 20, "< 5 >  P-301, SOIL CEMENT BASE COURSE");
  write_indented(c, 20, "< 6 >  P-209, CRUSHED AGGREGATE BASE COURSE");
  c.blank_lines(7);
}

/// The material chosen and its allowable factors, then the factor; an unreadable factor
/// shows the step again, one of 0 or less (no stabilized thickness follows from it) is
/// refused and asked again.
float ask_equivalency_factor(Console& c, std::string_view material_label, std::string_view material,
                             std::string_view range_label, std::string_view range,
                             std::string_view prompt) {
  return ask_real(
      c,
      [&] {
        c.blank_lines(10);
        c.write(Record().text(material_label).text(FixedText<45>(material).view()));
        c.write(Record().text(range_label).text(FixedText<10>(range).view()));
        c.blank_lines(11);
      },
      prompt,
      [](float factor) {
        // The allowable range on the screen is guidance only: a factor outside it is accepted as
        // long as it passes this test.
        return equivalency_factor_accepted(factor)
                   ? kAccepted
                   : refuse(" THE EQUIVALENCY FACTOR MUST BE GREATER THAN 0.");
      },
      AskPolicy{.blank_lines_before_message = 0});
}

// Fills the stabilization data in order, base first and then subbase, each as a type followed by
// its factor. The type must come first because the material name and allowable range shown with
// the factor question are looked up from it.
void run_stabilization_dialogue(FlexibleDesignState& s, Console& c) {
  StabilizationData& d = s.stabilization;
  // Any number is taken (one outside 1 to 6 stands for the first material); only an unreadable
  // answer asks again, here the prompt alone.
  int type = ask<std::int32_t>(
      c,
      [&] {
        c.blank_lines(4);
        write_indented(c, 20, "SELECT TYPE OF STABILIZATION FOR BASE");
        show_material_list(c);
        c.blank_lines(2);
      },
      " ENTER TYPE OF BASE STABILIZATION <1 - 6> ====> ", accept_any<std::int32_t>,
      AskPolicy{.after_unreadable = AskAgain::kPromptOnly});
  // Holds the base type for now. When there are subbases, the subbase type overwrites it below, so
  // after the dialogue it is the last type chosen; the separate type fields keep both.
  s.sections.stabilization_type = type;
  d.base_type = type;
  const StabilizationMaterial& base = stabilization_material(type);
  d.base_equivalency_factor =
      ask_equivalency_factor(c, " MATERIAL FOR BASE STABILIZATION ==> ", base.material,
                             " ALLOWABLE RANGE FOR EQ. FACTORS ==> ", base.base_range,
                             " ENTER EQUIL. FACTOR FOR STABILIZED BASE ===> ");
  // Without subbases the dialogue ends here, and the subbase type and factor keep whatever values
  // they had before.
  if (s.params.subbase_count <= 0) return;
  type = ask<std::int32_t>(
      c,
      [&] {
        c.blank_lines(4);
        write_indented(c, 20, "SELECT TYPE OF STABILIZATION FOR SUBBASE.");
        show_material_list(c);
        c.blank_lines(2);
      },
      " ENTER TYPE OF SUBBASE STAB. <1 - 6> ====> ", accept_any<std::int32_t>);
  s.sections.stabilization_type = type;
  d.subbase_type = type;
  const StabilizationMaterial& subbase = stabilization_material(type);
  // The range shown is the material's subbase range, which is kept apart from its base range, so
  // the same material can be listed with different factors in the two layers.
  d.subbase_equivalency_factor =
      ask_equivalency_factor(c, " MATERIAL FOR SUBBASE STABILIZATION ==> ", subbase.material,
                             " ALLOWABLE RANGE FOR EQ. FACTORS =====> ", subbase.subbase_range,
                             " ENTER EQUIL. FACTOR FOR STABILIZED SUBBASE ===> ");
}

/// "THICKNESSES FOR STABILIZATION": materials and minimum total thickness on each
/// destination.
void write_summary(const StabilizedSection& section, ReportOutput& out, DestinationRange range) {
  // A section may come without a subbase material, and its line is then printed with a blank name.
  // The base material has no such check and must be set.
  const std::string_view subbase_material =
      section.subbase_material != nullptr ? section.subbase_material->material : "";
  for_each_destination(range, [&](int unit) {
    out.blank_lines(unit, 15);
    out.write(unit, Record().blanks(8).repeat('-', 68));
    out.blank_lines(unit, 1);
    out.write(unit, Record().blanks(10).text("THICKNESSES FOR STABILIZATION"));
    out.blank_lines(unit, 1);
    out.write(unit, Record()
                        .blanks(10)
                        .text("BASE STABILIZATION ==> ")
                        .field(FixedText<45>(section.base_material->material).view(), 45));
    out.blank_lines(unit, 1);
    out.write(unit, Record()
                        .blanks(10)
                        .text("SUBBASE STAB. =======> ")
                        .field(FixedText<45>(subbase_material).view(), 45));
    out.blank_lines(unit, 1);
    out.write(unit, Record()
                        .blanks(10)
                        .text("NOTE:  MIN. TOTAL PAVEMENT THICKNESS ==> ")
                        .fixed(section.minimum_total_thickness, 6, 1)
                        .text(" INCHES"));
    out.write(unit, Record().blanks(8).repeat('-', 68));
  });
}

/// The note that points to the guidance on soil stabilization, on each destination.
void write_note(ReportOutput& out, DestinationRange range) {
  for_each_destination(range, [&](int unit) {
    out.blank_lines(unit, 2);
    out.write(unit, Record().blanks(11).text(
                        "NOTE: FOR ADDITIONAL NOTES CONCERNING SOIL STABILIZATION,"));
    out.write(unit,
              Record().blanks(11).text("      PLEASE REFER TO AC 188/7741-2C. SPECIFICALLY,"));
    out.write(unit, Record().blanks(11).text("      CHAPTER 5, ITEM #82 ON PAGES 128 - 134."));
    out.blank_lines(unit, 1);
  });
}

}  // namespace

// Gathers the stored answers into the form the calculation takes. It must be called after the
// dialogue, or the values of an earlier run are used.
StabilizationInputs stabilization_inputs_of(const FlexibleDesignState& s) {
  const StabilizationData& d = s.stabilization;
  return {d.base_type, d.base_equivalency_factor, d.subbase_type, d.subbase_equivalency_factor,
          s.sections.stabilization_type};
}

// Writes one section in a fixed order: messages, summary, optional pause, table, note. It asks for
// no design input and changes no design state, so the same section can be written again to another
// range.
void write_stabilized_layers(const StabilizedSection& section, int subbase_count, bool light,
                             ReportOutput& out, DestinationRange range, Pauses pauses) {
  // The ejection comes before anything is written, so that the printed summary starts on a new
  // page. It depends on the last unit of the range, so a range running from screen to printer
  // ejects too.
  if (range.last == kPrinterUnit) out.page_eject();
  // These messages go to the console whatever the range is, even when the report itself is sent
  // elsewhere.
  show_non_closures(section.non_closures, out.console());
  write_summary(section, out, range);
  // Holds the summary on the screen until the engineer continues, before the table follows.
  // Callers that must not stop for an answer pass another value.
  if (pauses == Pauses::kWait) out.console().continue_prompt();
  write_traffic_area_table(out, section.rows, subbase_count, light, range);
  // The note is left out when the range ends at the screen. In a range that goes further, it is
  // written to every unit, the screen included.
  if (range.last != kScreenUnit) write_note(out, range);
}

// The interactive path: ask, calculate, show. The section is a local value and is not stored; what
// remains in the state is the answers, from which it can be calculated again.
void run_stabilized_layers(FlexibleDesignState& s, ReportOutput& out) {
  run_stabilization_dialogue(s, out.console());
  const bool light = s.mix.light_aircraft_mode != 0;
  // The layers, traffic and number of subbases are taken as they stand, so a parameter changed
  // since the last ordinary design needs that design run again first.
  const StabilizedSection section = stabilized_design(
      stabilization_inputs_of(s), s.aircraft, s.traffic, s.layers, s.params.subbase_count, light);
  // Screen only, with the pause; the guidance note is therefore not written here.
  write_stabilized_layers(section, s.params.subbase_count, light, out,
                          DestinationRange::only(kScreenUnit), Pauses::kWait);
}

}  // namespace ktz::flexible
