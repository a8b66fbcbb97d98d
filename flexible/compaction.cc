#include "flexible/compaction.h"

#include <optional>

#include "common/prompted_input.h"
#include "common/record.h"

namespace ktz::flexible {

using namespace ktz::common;

namespace {

/// Depth bounds by category, cohesionless subgrade first, then cohesive.
constexpr CompactionDepths kDepths[16][2] = {
    {{{8, 18, 32, 44}}, {{6, 9, 12, 17}}},   {{{10, 24, 36, 48}}, {{6, 9, 16, 20}}},
    {{{12, 30, 40, 52}}, {{6, 12, 19, 25}}}, {{{12, 28, 38, 50}}, {{6, 10, 17, 22}}},
    {{{17, 30, 42, 55}}, {{6, 12, 19, 25}}}, {{{19, 32, 46, 60}}, {{7, 14, 21, 28}}},
    {{{21, 37, 53, 69}}, {{8, 16, 24, 32}}}, {{{14, 26, 38, 49}}, {{6, 10, 17, 22}}},
    {{{17, 30, 43, 56}}, {{6, 12, 18, 26}}}, {{{20, 34, 48, 63}}, {{7, 14, 22, 29}}},
    {{{23, 41, 59, 76}}, {{9, 18, 27, 36}}}, {{{21, 36, 55, 70}}, {{8, 15, 20, 28}}},
    {{{23, 41, 59, 76}}, {{9, 18, 27, 36}}}, {{{23, 41, 59, 76}}, {{9, 18, 27, 36}}},
    {{{6, 9, 18, 24}}, {{4, 8, 12, 15}}},    {{{8, 12, 24, 36}}, {{6, 9, 12, 15}}},
};

/// Gear class 5, the light aircraft: below this load the shallower depths apply.
constexpr float kLightLoadLimit = 12500.0f;

void ask_subgrade_type(FlexibleDesignState& s, Console& c) {
  if (s.sections.compaction_subgrade_type <= 0) {
    s.sections.compaction_subgrade_type = ask_menu_choice(
        c,
        [&] {
          c.blank_lines(4);
          c.write(Record().blanks(12).text(
              "DEPTH OF SUBGRADE COMPACTION DEPENDS ON TYPE OF SUBGRADE."));
          c.blank_lines(6);
          c.write(Record().blanks(24).text("TYPE OF SUBGRADE MAY BE EITHER:"));
          c.blank_lines(1);
          c.write(Record().blanks(24).text("      < 1 >  COHESIONLESS"));
          c.write(Record().blanks(24).text("      < 2 >  COHESIVE"));
          c.blank_lines(12);
        },
        " ENTER TYPE OF SUBGRADE.  < 1 OR 2 > ====> ", kCohesionlessSubgrade, kCohesiveSubgrade);
  }
  s.compaction.soil_text = s.sections.compaction_subgrade_type == kCohesionlessSubgrade
                               ? "NONCOHESIVE "
                               : "  COHESIVE  ";
}

void write_notes(const FlexibleDesignState& s, ReportOutput& out, int unit) {
  const auto note = [&](std::string_view text) { out.write(unit, Record().blanks(10).text(text)); };
  out.blank_lines(unit, 4);
  out.write(unit, Record().blanks(15).text("C O M P A C T I O N   R E Q U I R E M E N T S"));
  out.write(unit, Record().blanks(15).repeat('-', 45));
  note("(1) ITEM P-152 COVERS THE CONSTRUCTION AND DENSITY CONTROL OF");
  note("   SUBGRADE SOILS.  COMPACTION IS CONTROLLED BY TEST OKT T-611.");
  out.blank_lines(unit, 1);
  note("(2) FILLS: AT LEAST 90 % DENSITY FOR COHESIVE AND 95 % FOR");
  note("   NONCOHESIVE SOILS, THE TOP 9 INCHES OF FILL 5 % MORE.");
  note("   NONCOHESIVE SOILS HAVE A PLASTICITY INDEX BELOW 6.");
  out.blank_lines(unit, 1);
  note("(3) CUTS: THE NATURAL DENSITIES MUST BE AT LEAST THOSE SHOWN");
  note("   BELOW, OR THE SOIL MUST BE TREATED TO REACH THEM.");
  out.blank_lines(unit, 1);
  note("(4) SWELLING SOILS MAY BE COMPACTED TO REDUCED DENSITIES.");
  out.write(unit, Record()
                      .blanks(10)
                      .text("   COMPACTION REQUIREMENTS FOR ")
                      .text(s.compaction.soil_text.view())
                      .text("SUBGRADE SOILS"));
  out.blank_lines(unit, 1);
  out.write(unit,
            Record().blanks(11).text("DEPTH BELOW ** T O P   O F   S U B G R A D E ** IN INCHES"));
  out.write(unit, Record().blanks(10).text(
                      " TRAF      FOR DEGREE OF COMPACTION AS % OF OKT T-611 DENSITY"));
}

void write_depth_table(const FlexibleDesignState& s, ReportOutput& out, int unit) {
  const bool cohesionless = s.sections.compaction_subgrade_type == kCohesionlessSubgrade;
  const char* degrees[4] = {"100", "95", "90", "85"};
  if (!cohesionless) {
    degrees[0] = " 95";
    degrees[1] = "90";
    degrees[2] = "85";
    degrees[3] = "80";
  }
  out.write(unit, Record()
                      .blanks(11)
                      .text("AREA    ")
                      .text(degrees[0])
                      .blanks(12)
                      .text(degrees[1])
                      .blanks(13)
                      .text(degrees[2])
                      .blanks(13)
                      .text(degrees[3]));
  out.write(unit, Record().blanks(10).repeat('-', 62));
  const CompactionDepths& d =
      compaction_depths(s.compaction.compaction_category, s.sections.compaction_subgrade_type);
  Record row;
  row.blanks(4).text("CRITICAL").blanks(3).text("0.0 TO ").fixed(d.depth[0], 5, 1);
  for (int zone = 1; zone < 4; ++zone) {
    row.blanks(1).fixed(d.depth[zone - 1], 5, 1).text(" TO ").fixed(d.depth[zone], 5, 1);
  }
  out.write(unit, row);
}

}  // namespace

int compaction_category(int gear_class, float design_load) {
  const float w = design_load;
  switch (gear_class) {
    case 2:
      if (w <= 50000.0f) return 4;
      if (w <= 100000.0f) return 5;
      if (w <= 150000.0f) return 6;
      return 7;
    case 3:
      if (w <= 100000.0f) return 8;
      if (w <= 200000.0f) return 9;
      if (w <= 300000.0f) return 10;
      return 11;
    case 4:
      if (w <= 400000.0f) return 12;
      if (w <= 600000.0f) return 13;
      return 14;
    case 5:
      return w < kLightLoadLimit ? 15 : 16;
    default:
      if (w <= 30000.0f) return 1;
      if (w <= 50000.0f) return 2;
      return 3;
  }
}

const CompactionDepths& compaction_depths(int category, int subgrade_type) {
  const int row = category >= 1 && category <= 16 ? category - 1 : 0;
  return kDepths[row][subgrade_type == kCohesiveSubgrade ? 1 : 0];
}

void compaction_requirements(FlexibleDesignState& s, ReportOutput& out, int first, int last) {
  if (last == kPrinterUnit) out.page_eject();
  ask_subgrade_type(s, out.console());
  // The controlling aircraft of the compute step just run (the light aircraft in its own
  // design, which fills only the design load).
  const int ic = s.traffic.controlling_entry;
  const int k = s.mix.mix_aircraft(ic);
  const int gear = s.aircraft.gear_class(k);
  const float load = gear == 5 ? s.mix.design_load(ic) : s.traffic.mix_design_load(ic);
  s.compaction.compaction_category = compaction_category(gear, load);
  for_each_destination(first, last, [&](int unit) {
    write_notes(s, out, unit);
    write_depth_table(s, out, unit);
  });
}

}  // namespace ktz::flexible
