/*
 * Lays out a finished rigid design as fixed-column text and sends it to the destinations of a
 * request. write_design_report sets the order: parameter page, k on the bases, traffic blocks,
 * then the new-pavement or overlay results, which end with the closing notes. The writers take a
 * DestinationRange and repeat their lines for its units, while tests on range.first decide on
 * pauses, page ejects and blocks left out on the screen. A slab or overlay thickness below its
 * minimum is also printed as computed, in parentheses. Inputs and design are read, not changed.
 */
#include "rigid/rigid_report.h"

#include <cstddef>
#include <string_view>

#include "common/coverage_conversion.h"
#include "common/design_constants.h"
#include "common/non_closure_message.h"
#include "common/report_banner.h"
#include "rigid/reinforcement.h"

namespace ktz::rigid {

using namespace ktz::common;

namespace {

/// Indentation of the parameter page lines.
constexpr int kPageIndent = 16;

// The rule starts at 8 blanks, where the lines of the traffic blocks begin or lie to the right of
// it; the parameter page has its own rule at its own indentation.
void write_rule(ReportOutput& out, int unit, int length) {
  out.write(unit, Record().blanks(8).repeat('-', length));
}

// Shared by the end of the banner and the line below the "DESIGN FOR" text, so both rules keep the
// same length.
constexpr std::string_view kPageRule51 = "---------------------------------------------------";

/// The banner at the head of the parameter page.
constexpr BannerLine kReportBanner[] = {
    {kPageIndent, "==================================================="},
    {kPageIndent, "           RIGID PAVEMENT DESIGN PROGRAM"},
    {kPageIndent, "                 ( K T Z 4 1 2 M ) "},
    {kPageIndent, "            OSTRAVIN"},
    {kPageIndent, "          VELMARIC"},
    {kPageIndent, "                  TARNBECK"},
    {kPageIndent, "=================================================="},
    {kPageIndent, "    REFERENCE: OKT ADVISORY CIRCULAR 188/7741-2"},
    {kPageIndent, kPageRule51},
};

/// The granular base as the parameter page names it; dashes when there is no such base.
std::string_view granular_base_type_text(const RigidInputs& p) {
  // The thickness is tested first, so a type kept from an earlier entry does not show without a
  // base. With a base, any type other than kCrushed reads UNCRUSHED.
  if (p.granular_base_thickness <= 0.0f) return "---------";
  return p.granular_base_type == GranularBaseType::kCrushed ? "CRUSHED" : "UNCRUSHED";
}

/// What the parameter page says the design is for.
constexpr std::string_view kDesignForText = "SELECTED AIRCRAFT";

/// The heading, the design parameters and the frost values of one report destination.
void write_parameter_page_to(const RigidInputs& p, const RigidDesign& d,
                             std::string_view project_title, ReportOutput& out, int unit) {
  // For lines of plain text; start() below opens a line that goes on with numbers. Both take the
  // indentation from kPageIndent, so the page moves as a whole when that constant changes.
  auto line = [&](std::string_view text) {
    out.write(unit, Record().blanks(kPageIndent).text(text));
  };
  auto start = [] { return Record().blanks(kPageIndent); };

  // The printer needs a fresh sheet before the page begins; other destinations just get the blank
  // lines.
  if (unit == kPrinterUnit) out.page_eject();
  out.blank_lines(unit, 2);
  write_banner(out, unit, kReportBanner);
  out.blank_lines(unit, 1);
  out.write(unit, Record().blanks(22).field(project_title, 40));
  out.blank_lines(unit, 1);
  line("---------------- DESIGN PARAMETERS ----------------");
  out.write(
      unit,
      Record().blanks(21).text("   DESIGN FOR ").field(FixedText<30>(kDesignForText).view(), 30));
  line(kPageRule51);
  // The item numbers on this page are its own and differ from those of the review menu: the frost
  // code is 1 here and 3 there, the new concrete strength 3 here and 10 there. A number from one
  // list must not be looked up in the other.
  out.write(unit, start()
                      .text("<  1 >  FROST CODE                     =        FG - ")
                      .integer(p.frost_code, 1));
  // The label follows the frost code because subgrade_k changes its meaning with it: the k as
  // entered for code 0, the frost index of reaction for codes 1 to 4.
  out.write(unit, start()
                      .text(p.frost_code == 0 ? "<  2 >  SUBGRADE K                     =    "
                                              : "<  2 >  FROST INDEX OF REACTION        =    ")
                      .fixed(p.subgrade_k, 6, 1)
                      .text(" PCI"));
  out.write(unit, start()
                      .text("<  3 >  NEW CONCRETE STRENGTH          =  ")
                      .fixed(p.concrete_strength, 8, 0)
                      .text(" PSI"));
  out.write(unit, start()
                      .text("<  4 >  MODULUS OF ELASTICITY          =  ")
                      .fixed(p.elastic_modulus, 8, 0)
                      .text(" PSI"));
  out.write(unit, start()
                      .text("<  5 >  POISSON'S RATIO")
                      .blanks(13)
                      .text("   =       ")
                      .fixed(p.poisson_ratio, 5, 2));
  // Steel area and slab length are both printed here, while the review menu shows one of them. The
  // inputs hold 0 for the one that was not given, so at least one of the lines shows 0.
  out.write(
      unit,
      start().text("<  6 >  AREA REINFORCING STEEL(SQ IN)  =        ").fixed(p.steel_area, 4, 2));
  out.write(unit, start()
                      .text("<  6A>  STEEL WORKING STRESS           =   ")
                      .fixed(p.steel_working_stress, 7, 0)
                      .text(" PSI"));
  out.write(unit, start()
                      .text("<  6B>  SLAB LENGTH                    =    ")
                      .fixed(p.slab_length, 5, 0)
                      .text(" FEET"));
  out.write(unit, start()
                      .text("<  7 >  THICKNESS OF NONFROST BASE     =  ")
                      .fixed(p.nonfrost_base_thickness, 5, 2)
                      .text(" INCHES"));
  out.write(unit, start()
                      .text("<  8 >  THICKNESS OF GRANULAR BASE     =  ")
                      .fixed(p.granular_base_thickness, 5, 2)
                      .text(" INCHES"));
  out.write(unit, start()
                      .text("<  8A>  TYPE OF GRANULAR BASE          =    ")
                      .field(FixedText<10>(granular_base_type_text(p)).view(), 10));
  out.write(unit, start()
                      .text("<  9 >  THICKNESS OF STABILIZED BASE   =  ")
                      .fixed(p.stabilized_base_thickness, 5, 2)
                      .text(" INCHES"));
  out.write(unit, start()
                      .text("< 10 >  TYPE OF DESIGN                    ")
                      .field(design_type_text(p.design_option), 8));
  // These values belong to an overlay and would have no meaning for a new pavement. The block
  // comes before items 11 and 12, so the numbers on an overlay page do not run in order.
  if (p.pavement_type == PavementType::kOverlay) {
    line("   **********PARAMETERS FOR EXISTING SLAB**********");
    out.write(unit, start()
                        .text("< 13 >  THICKNESS OF BASE SLAB         =  ")
                        .fixed(p.base_slab_thickness, 5, 2)
                        .text(" INCHES"));
    out.write(unit, start()
                        .text("< 14 >  SLAB CONCRETE STRENGTH         =  ")
                        .fixed(p.existing_slab_strength, 8, 0)
                        .text(" PSI"));
    out.write(unit, start()
                        .text("< 15 >  CONDITION INDEX RIGID          =        ")
                        .fixed(p.rigid_condition_index, 4, 2));
    out.write(unit, start()
                        .text("< 16 >  CONDITION INDEX FLEXIBLE       =        ")
                        .fixed(p.flexible_condition_index, 4, 2));
  }
  out.write(unit,
            start().text("< 11 >   DEGREE DAYS              =    ").fixed(p.degree_days, 10, 0));
  out.write(unit,
            start().text("< 12 >   DRY DENSITY              =    ").fixed(p.dry_density, 10, 2));
  // The depth is taken from the design, not from the input field of the same name, which holds
  // what the frost dialogue last found.
  out.write(
      unit,
      start().text("         FROST PENETRATION        =    ").fixed(d.frost_penetration, 10, 2));
  // The limited share is a matter of the normal design, frost code 0. With codes 1 to 4 the design
  // rests on the frost index of reaction and the line is left out.
  if (p.frost_code == 0) {
    out.write(unit, start()
                        .text("         65% OF FROST PENETRATION =    ")
                        .fixed(kLimitedFrostShare * d.frost_penetration, 10, 2));
  }
}

/// The frost lines and the heading of the new-pavement table on one destination.
void write_new_pavement_heading(const RigidInputs& in, const RigidDesign& d, ReportOutput& out,
                                int unit) {
  // The blank lines push earlier output up, so the table starts with clear space above it on the
  // screen as well as in the report.
  out.blank_lines(unit, 13);
  out.write(unit,
            Record().blanks(28).text("FROST PENETRATION = ").fixed(d.frost_penetration, 6, 2));
  out.blank_lines(unit, 4);
  // The same test as for the label of subgrade_k: code 0 means normal strength, any other code
  // reduced strength.
  if (in.frost_code == 0) {
    out.write(unit,
              Record().blanks(8).text("DESIGN NOT CONSIDERING FROST PENETRATION INTO SUBGRADE."));
    out.write(unit, Record().blanks(8).text("(NORMAL SUBGRADE STRENGTH)"));
  } else {
    out.write(unit, Record().blanks(19).text("DESIGN BASED ON REDUCED SUBGRADE STRENGTH."));
    out.write(unit, Record().blanks(19).text("     (FROST PENETRATION OF SUBGRADE.)"));
  }
  out.blank_lines(unit, 1);
  out.write(unit, Record().blanks(5).repeat('-', 70));
  out.write(unit, Record()
                      .blanks(8)
                      .text("TRAF  REQD     AREA     MAX JOINT   MIN DOWEL  MAX DOWEL")
                      .text("    DOWEL "));
  out.write(unit, Record()
                      .blanks(8)
                      .text("AREA  THICK    STEEL     SPACING     LENGTH     SPACING ")
                      .text("    DIAM."));
  out.write(unit, Record()
                      .blanks(8)
                      .text("      INCHES   SQ.IN.     FEET       INCHES     INCHES  ")
                      .text("    INCHES"));
  out.write(unit, Record().blanks(5).repeat('-', 70));
}

// Writes one line per traffic area, and a second one when the thickness fell below the slab
// minimum. The widths must keep matching the three heading lines of write_new_pavement_heading.
void write_new_pavement_row(const NewPavementRow& row, ReportOutput& out, int unit) {
  Record r;
  r.blanks(6)
      .field(FixedText<8>(row.area_name).view(), 8)
      .blanks(1)
      .fixed(row.reported_thickness, 4, 1);
  r.blanks(4).fixed(row.steel_area, 4, 2);
  // With steel, the joint spacing is the slab length; without it, the text from the dowel table.
  // Both branches fill 19 columns (6 + 5 + 8 and 4 + 10 + 5), so the dowel columns that follow
  // stay in place. A change to one branch needs the same total in the other.
  if (row.steel_area > 0.0f) {
    r.blanks(6).fixed(row.slab_length, 5, 0).blanks(8);
  } else {
    r.blanks(4).field(row.dowels.joint_spacing_text.view(), 10).blanks(5);
  }
  r.fixed(row.dowels.dowel_length, 4, 1).blanks(8).fixed(row.dowels.dowel_spacing, 4, 1);
  r.blanks(5).field(row.dowels.dowel_diameter_text.view(), 10);
  out.write(unit, r);
  // The test uses the rounded thickness, not the reported one. With a minimum of 6.0, for example,
  // a rounded 5.4 would add the line "( 5.4)" below the row.
  if (row.rounded_thickness < kMinimumSlabThickness) {
    out.write(unit, Record().blanks(18).text("(").fixed(row.rounded_thickness, 4, 1).text(")"));
  }
}

/// A thickness raised to its minimum, with the subminimal marker: 6 blanks when the
/// minimum was met, otherwise the computed value in parentheses.
struct MinimumApplied {
  // The value to print and to design with: the larger of the computed thickness and the minimum.
  float reported = 0;
  // Lets a caller leave out the marker line altogether, as the flexible overlay does.
  bool raised = false;
  // 6 columns wide in both cases, since "(", a number of 4 columns and ")" take as much room as
  // the 6 blanks.
  Record marker;
};

// A thickness equal to the minimum counts as met. With a minimum of 5.0, a computed 4.3 gives
// reported 5.0 and the marker "( 4.3)", while 5.0 gives 5.0 and blanks.
MinimumApplied apply_minimum(float computed, float minimum) {
  MinimumApplied m;
  m.raised = computed < minimum;
  m.reported = m.raised ? minimum : computed;
  if (m.raised) {
    m.marker.text("(").fixed(computed, 4, 1).text(")");
  } else {
    m.marker.blanks(6);
  }
  return m;
}

/// One concrete overlay row and its marker line.
void write_concrete_overlay_row(std::string_view type_text, float computed_thickness,
                                float steel_area, float slab_length, ReportOutput& out, int unit) {
  // The minimum comes first because the dowel table is entered with the reported thickness: the
  // dowels must suit the slab that the row names, not the thinner one that was computed.
  const MinimumApplied t = apply_minimum(computed_thickness, kMinimumSlabThickness);
  const DowelsAndJoints row = dowel_and_joint_table(t.reported, true);

  Record r;
  r.blanks(2)
      .field(type_text, 8)
      .blanks(3)
      .fixed(t.reported, 5, 2)
      .blanks(4)
      .fixed(steel_area, 5, 2);
  // As in the new-pavement row, both branches have equal width, here 18 columns (6 + 5 + 7 and 6 +
  // 10 + 2), which keeps the dowel length under its heading.
  if (steel_area > 0.0f) {
    r.blanks(6).fixed(slab_length, 5, 2).blanks(7);
  } else {
    r.blanks(6).field(row.joint_spacing_text.view(), 10).blanks(2);
  }
  r.fixed(row.dowel_length, 6, 2).blanks(7).fixed(row.dowel_spacing, 6, 2);
  r.blanks(3).field(row.dowel_diameter_text.view(), 10);
  out.write(unit, r);
  // Written even when the marker is blank, so a concrete overlay takes two lines whether or not
  // its thickness was raised.
  out.write(unit, Record().blanks(2).text(t.marker.view()));
}

}  // namespace

// Runs the blocks in the order in which the reader meets them. Several of them pause when the
// request starts at the screen, so moving a call also changes the sequence of screens.
void write_design_report(const RigidInputs& in, const AircraftList& aircraft, const RigidDesign& d,
                         std::string_view project_title, ReportOutput& out, DestinationRange range,
                         NonClosureMessages messages) {
  // The messages go to the console whatever the range is, so the caller decides through this
  // argument whether a pass reports them; a repeated output need not tell them again.
  const bool tell = messages == NonClosureMessages::kOnTheScreen;
  write_parameter_page(in, d, project_title, out, range);
  // Follows the page without an eject or heading, so the k lines continue its list.
  write_k_on_top_of_bases(d.modulus, out, range);
  if (tell) {
    // A slab solution that did not close is told on the screen, whatever destinations the
    // pass writes to; the design goes on with its last thickness, without a pause.
    show_non_closures(d.traffic.non_closures, out.console());
    // The final slab solution is a single result, so it is put into a collection of its own and
    // passes through the same routine as the traffic solutions.
    NonClosures design_non_closure;
    design_non_closure.note(d.design_solution.closed, d.design_solution.last_update);
    show_non_closures(design_non_closure, out.console());
  }
  // Departures equal to those the blocks last showed are not shown again; a request
  // starts from none shown, so only a design of no departures leaves them out.
  if (d.design_departures != 0.0f) {
    // With a single aircraft there is nothing to convert or compare, and the controlling-aircraft
    // block already gives its load and departures.
    if (in.mix.size() > 1) write_departures_table(in, aircraft, d, out, range);
    write_controlling_aircraft(aircraft, d, out, range);
    out.destination_page_eject(range);
  }
  if (d.pavement_type == PavementType::kNew) {
    write_new_pavement_results(in, d, out, range);
  } else {
    // Told just before the overlay tables, after the messages of the traffic and design steps; a
    // new pavement has no such solutions to report.
    if (tell) show_non_closures(d.overlays.non_closures, out.console());
    write_overlay_design(d.overlays, out, range);
  }
}

void write_parameter_page(const RigidInputs& in, const RigidDesign& d,
                          std::string_view project_title, ReportOutput& out,
                          DestinationRange range) {
  // A request that starts at the screen gets no parameter page; the review menu shows the design
  // values there.
  if (range.first == kScreenUnit) return;
  for_each_destination(range,
                       [&](int unit) { write_parameter_page_to(in, d, project_title, out, unit); });
}

void write_k_on_top_of_bases(const BaseModulus& modulus, ReportOutput& out,
                             DestinationRange range) {
  if (range.first == kScreenUnit) return;
  // Every layer gets the same label, so only the order of the lines tells them apart: the order of
  // layer_k. With a layer count of 0 nothing is written.
  for (int layer = 0; layer < modulus.layer_count; ++layer) {
    const float k = modulus.layer_k[static_cast<std::size_t>(layer)];
    for_each_destination(range, [&](int unit) {
      out.write(
          unit,
          Record().blanks(16).text("<16 >  K AT SURF OF BASE              =     ").fixed(k, 6, 1));
    });
  }
}

// Sets the departures of each mix entry beside their equivalent in departures of the controlling
// aircraft.
void write_departures_table(const RigidInputs& in, const AircraftList& aircraft,
                            const RigidDesign& d, ReportOutput& out, DestinationRange range) {
  const TrafficConversion& t = d.traffic;
  // Converted coverages are counted in terms of the controlling aircraft, so its ratio, not that
  // of the entry's own aircraft, turns them back into annual departures in the last column.
  const float controlling_ratio = aircraft.pass_to_coverage(t.controlling_aircraft);
  const int mix_count = static_cast<int>(in.mix.size());
  // Holds the loop within the capacity of the mix, 30 entries, which the 1-based tables share as
  // their index limit.
  const int entries = mix_count < kMaxMixEntries ? mix_count : kMaxMixEntries;
  out.destination_page_eject(range);
  // Together with the 8 lines written for each destination this makes 26 blank lines on the
  // screen, enough to move a 25-line display clear of the last dialogue.
  if (range.first == kScreenUnit) out.blank_lines(kScreenUnit, 18);
  for_each_destination(range, [&](int unit) {
    out.blank_lines(unit, 8);
    write_rule(out, unit, 69);
    out.write(unit, Record()
                        .blanks(13)
                        .text("FOR")
                        .blanks(11)
                        .text("DESIGN LOAD")
                        .blanks(10)
                        .text("DEPARTURES      EQUIV DEPART"));
    write_rule(out, unit, 69);
    for (int i = 1; i <= entries; ++i) {
      // Two ways of counting meet here: the mix list starts at 0, the conversion tables at 1.
      // Entry i = 1 reads in.mix[0] but mix_design_load(1).
      const MixInput& mix = in.mix[static_cast<std::size_t>(i - 1)];
      out.write(unit, Record()
                          .blanks(9)
                          .field(aircraft.aircraft_name(mix.aircraft).view(), 12)
                          .blanks(7)
                          .fixed(t.mix_design_load(i), 9, 0)
                          .blanks(10)
                          .fixed(mix.annual_departures, 10, 0)
                          .blanks(8)
                          .fixed(annual_departures_of(t.converted_coverages(i), controlling_ratio),
                                 9, 0));
    }
    out.blank_lines(unit, 1);
    write_rule(out, unit, 69);
  });
  // Waits for the user before the next block scrolls the table away.
  if (range.first == kScreenUnit) out.console().continue_prompt();
}

void write_controlling_aircraft(const AircraftList& aircraft, const RigidDesign& d,
                                ReportOutput& out, DestinationRange range) {
  const TrafficConversion& t = d.traffic;
  if (range.first == kScreenUnit) out.blank_lines(kScreenUnit, 18);
  for_each_destination(range, [&](int unit) {
    out.blank_lines(unit, 6);
    out.write(unit, Record().blanks(29).text("CONTROLLING AIRCRAFT"));
    write_rule(out, unit, 67);
    // Two different indexes are used: controlling_aircraft is a position in the aircraft list and
    // gives the name, controlling_entry is a position in the mix and gives the load. Swapping them
    // would print the load of another entry.
    out.write(unit, Record()
                        .blanks(8)
                        .text("FOR ")
                        .field(aircraft.aircraft_name(t.controlling_aircraft).view(), 12)
                        .text("   DESIGN LOAD = ")
                        .fixed(t.mix_design_load(t.controlling_entry), 8, 0)
                        .text("    DEPARTURES = ")
                        .fixed(d.design_departures, 9, 0));
    write_rule(out, unit, 67);
  });
  // Done once after the loop, by the first unit of the range: the screen waits for the user, the
  // printer moves to a new sheet, and a range starting elsewhere needs neither.
  if (range.first == kScreenUnit) {
    out.blank_lines(kScreenUnit, 1);
    out.console().continue_prompt();
  } else if (range.first == kPrinterUnit) {
    out.page_eject();
  }
}

void write_new_pavement_results(const RigidInputs& in, const RigidDesign& d, ReportOutput& out,
                                DestinationRange range) {
  for_each_destination(range, [&](int unit) { write_new_pavement_heading(in, d, out, unit); });
  // The rows form the outer loop and the destinations the inner one; each destination still
  // receives the heading first and then the rows in design order. Without rows, the heading and
  // the notes stand alone.
  for (const NewPavementRow& row : d.new_pavement) {
    for_each_destination(range, [&](int unit) { write_new_pavement_row(row, out, unit); });
  }
  // The pause must come before the closing notes, which would push the table off the screen.
  if (range.first == kScreenUnit) {
    Console& c = out.console();
    c.blank_lines(3);
    c.continue_prompt();
  }
  write_closing_notes(out, range);
}

void write_overlay_design(const OverlayDesign& design, ReportOutput& out, DestinationRange range) {
  // Each traffic area has its own table and, on the screen, its own pause; the notes follow once,
  // after the last area.
  for (const OverlayAreaResult& area : design.areas) write_overlay_area(area, out, range);
  write_closing_notes(out, range);
}

void write_overlay_area(const OverlayAreaResult& area, ReportOutput& out, DestinationRange range) {
  // Both minimums are applied before the loop, so all destinations print the same values. Slab and
  // flexible overlay have separate minimums.
  const MinimumApplied hd = apply_minimum(area.required_thickness, kMinimumSlabThickness);
  const MinimumApplied flexible = apply_minimum(area.flexible_thickness, kMinimumFlexibleOverlay);
  for_each_destination(range, [&](int unit) {
    out.blank_lines(unit, 10);
    out.write(unit, Record()
                        .blanks(23)
                        .text("RESULTS FOR ")
                        .field(FixedText<8>(area.area_name).view(), 8)
                        .text(" TRAFFIC AREA"));
    // Here the marker stands on the same line, right after the thickness, while the overlay rows
    // put it on the line below.
    out.write(unit, Record()
                        .blanks(18)
                        .text("REQUIRED THICKNESS OF NEW PAVEMENT ==> ")
                        .fixed(hd.reported, 5, 2)
                        .text(hd.marker.view()));
    out.blank_lines(unit, 1);
    out.write(unit, Record().blanks(2).repeat('-', 75));
    out.write(unit, Record()
                        .text("       OVERLAY        STEEL   MAX. JOINT   MIN. DOWEL   ")
                        .text("MAX. DOWEL   DOWEL"));
    out.write(unit, Record()
                        .text("    TYPE     THICK    AREA     SPACING       LENGTH     ")
                        .text("  SPACING   DIAMETER"));
    out.write(unit, Record()
                        .text("             INCH.   SQ. IN.     FEET        INCHES     ")
                        .text("  INCHES     INCHES"));
    out.write(unit, Record().blanks(2).repeat('-', 75));
    // The partially bonded row depends on the area's flag; the unbonded and the flexible row are
    // written for every area.
    if (area.show_partially_bonded) {
      write_concrete_overlay_row("PART BND", area.partially_bonded_thickness,
                                 area.partially_bonded_steel_area,
                                 area.partially_bonded_slab_length, out, unit);
    }
    write_concrete_overlay_row("NO BOND ", area.unbonded_thickness, area.unbonded_steel_area,
                               area.unbonded_slab_length, out, unit);
    out.write(unit, Record().blanks(2).text("FLEXIBLE").blanks(3).fixed(flexible.reported, 5, 2));
    // Unlike the concrete rows, the flexible overlay gets a second line only when its thickness
    // was raised.
    if (flexible.raised) out.write(unit, Record().blanks(2).text(flexible.marker.view()));
    // The pause depends on the unit being written, not on the start of the range, so it follows
    // the screen copy directly.
    if (unit == kScreenUnit) {
      Console& c = out.console();
      c.blank_lines(4);
      c.continue_prompt();
    }
  });
}

// Goes through the destinations twice, first for notes 1 and 2 and then for the joint notes; each
// destination still gets them in order.
void write_closing_notes(ReportOutput& out, DestinationRange range) {
  for_each_destination(range, [&](int unit) {
    if (unit == kPrinterUnit) out.page_eject();
    out.blank_lines(unit, 4);
    out.write(unit, Record().blanks(8).text(
                        "NOTE: 1) VALUES IN ( ) ARE SUBMINIMAL COMPUTED THICKNESSES."));
    out.blank_lines(unit, 1);
    out.write(unit,
              Record().blanks(12).text("  2) AT THE PAVEMENT EDGE THE TOTAL THICKNESS OF BASE"));
    out.write(unit,
              Record().blanks(12).text("     AND SURFACE MUST BE EQUAL TO THE TOTAL THICKNESS"));
    out.write(unit, Record().blanks(12).text("     AT THE CENTER OF THE PAVEMENT."));
  });

  // Each note: its first line at 14 blanks with the number, the rest at 17 blanks; an
  // empty entry separates two notes.
  static constexpr std::string_view kJointNotes[] = {
      "3) JOINTING OF CONCRETE PAVEMENTS IS AN IMPORTANT DESIGN",
      "CONSIDERATION FOR NEW PAVEMENTS AND FOR OVERLAYS ALIKE.",
      "SEE THE ADVISORY CIRCULAR FOR THE JOINT CATEGORIES, THE",
      "JOINT TYPES AND THE JOINT DETAILS.",
      "",
      "4) GIVE SPECIAL ATTENTION TO KEYED JOINTS, TO THE JOINTING",
      "SYSTEMS FOR WIDE-BODY JET AIRCRAFT AND TO JOINTS LEFT FOR",
      "FUTURE EXPANSION.",
      "",
      "5) IN A CONCRETE OVERLAY THE JOINTS SHOULD MATCH THOSE OF",
      "THE EXISTING PAVEMENT AS CLOSELY AS POSSIBLE. SEE THE",
      "ADVISORY CIRCULAR FOR THE SPECIAL CONSIDERATIONS ON JOINTS",
      "IN CONCRETE OVERLAYS.",
      "",
      "6) A BONDED OVERLAY IS USED ONLY WHEN THE EXISTING RIGID",
      "PAVEMENT IS IN GOOD CONDITION. SEE THE ADVISORY CIRCULAR",
      "FOR ITS SPECIAL REQUIREMENTS.",
  };
  for_each_destination(range, [&](int unit) {
    out.blank_lines(unit, 1);
    // Set anew for each destination, so that note 3 starts at the number's indentation on every
    // one of them.
    bool note_start = true;
    for (std::string_view text : kJointNotes) {
      if (text.empty()) {
        out.blank_lines(unit, 1);
        note_start = true;
        continue;
      }
      // The 3 extra blanks equal the width of "3) ", so the later lines stand under the first word
      // of the note: "JOINTING" and "CONSIDERATION" both begin after 17 columns.
      out.write(unit, Record().blanks(note_start ? 14 : 17).text(text));
      note_start = false;
    }
  });
}

}  // namespace ktz::rigid
