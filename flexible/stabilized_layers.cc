#include "flexible/stabilized_layers.h"

#include <optional>

#include "common/indented_line.h"
#include "common/non_closure_message.h"
#include "common/prompted_input.h"
#include "common/record.h"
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
float ask_equivalency_factor(Console& c, std::string_view material_label,
                             const FixedText<45>& material, std::string_view range_label,
                             const FixedText<10>& range, std::string_view prompt) {
  return ask_real(
      c,
      [&] {
        c.blank_lines(10);
        c.write(Record().text(material_label).text(material.view()));
        c.write(Record().text(range_label).text(range.view()));
        c.blank_lines(11);
      },
      prompt,
      [](float factor) {
        return factor > 0.0f ? kAccepted
                             : refuse(" THE EQUIVALENCY FACTOR MUST BE GREATER THAN 0.");
      },
      AskPolicy{.blank_lines_before_message = 0});
}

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
  s.sections.stabilization_type = type;
  const StabilizationMaterial& base = stabilization_material(type);
  d.base_material_text = base.material;
  d.base_range_text = base.base_range;
  d.base_equivalency_factor =
      ask_equivalency_factor(c, " MATERIAL FOR BASE STABILIZATION ==> ", d.base_material_text,
                             " ALLOWABLE RANGE FOR EQ. FACTORS ==> ", d.base_range_text,
                             " ENTER EQUIL. FACTOR FOR STABILIZED BASE ===> ");
  if (s.params.subbase_count <= 0) {
    d.subbase_material_text = "";
    return;
  }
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
  const StabilizationMaterial& subbase = stabilization_material(type);
  d.subbase_material_text = subbase.material;
  d.subbase_range_text = subbase.subbase_range;
  d.subbase_equivalency_factor =
      ask_equivalency_factor(c, " MATERIAL FOR SUBBASE STABILIZATION ==> ", d.subbase_material_text,
                             " ALLOWABLE RANGE FOR EQ. FACTORS =====> ", d.subbase_range_text,
                             " ENTER EQUIL. FACTOR FOR STABILIZED SUBBASE ===> ");
}

}  // namespace

void stabilization_summary(const FlexibleDesignState& s, ReportOutput& out, int first, int last) {
  const StabilizationData& d = s.stabilization;
  for_each_destination(first, last, [&](int unit) {
    out.blank_lines(unit, 15);
    out.write(unit, Record().blanks(8).repeat('-', 68));
    out.blank_lines(unit, 1);
    out.write(unit, Record().blanks(10).text("THICKNESSES FOR STABILIZATION"));
    out.blank_lines(unit, 1);
    out.write(
        unit,
        Record().blanks(10).text("BASE STABILIZATION ==> ").field(d.base_material_text.view(), 45));
    out.blank_lines(unit, 1);
    out.write(unit, Record()
                        .blanks(10)
                        .text("SUBBASE STAB. =======> ")
                        .field(d.subbase_material_text.view(), 45));
    out.blank_lines(unit, 1);
    out.write(unit, Record()
                        .blanks(10)
                        .text("NOTE:  MIN. TOTAL PAVEMENT THICKNESS ==> ")
                        .fixed(d.minimum_total_thickness, 6, 1)
                        .text(" INCHES"));
    out.write(unit, Record().blanks(8).repeat('-', 68));
  });
  out.console().continue_prompt();
}

void stabilization_note(ReportOutput& out, int first, int last) {
  for_each_destination(first, last, [&](int unit) {
    out.blank_lines(unit, 2);
    out.write(unit, Record().blanks(11).text(
                        "NOTE: FOR ADDITIONAL NOTES CONCERNING SOIL STABILIZATION,"));
    out.write(unit,
              Record().blanks(11).text("      PLEASE REFER TO AC 188/7741-2C. SPECIFICALLY,"));
    out.write(unit, Record().blanks(11).text("      CHAPTER 5, ITEM #82 ON PAGES 128 - 134."));
    out.blank_lines(unit, 1);
  });
}

void stabilized_layers(FlexibleDesignState& s, ReportOutput& out, int first, int last) {
  Console& c = out.console();
  if (last == kPrinterUnit) out.page_eject();
  if (last == kScreenUnit) run_stabilization_dialogue(s, c);

  const StabilizedSection section = stabilized_section(s);
  show_non_closures(section.non_closures, c);
  s.stabilization.minimum_total_thickness = section.minimum_total_thickness;
  stabilization_summary(s, out, first, last);
  traffic_area_table(s, out, kStabilizedTable, first, last, section.layers);
  if (last != kScreenUnit) stabilization_note(out, first, last);
}

}  // namespace ktz::flexible
