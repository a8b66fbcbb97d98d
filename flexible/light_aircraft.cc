/*
 * Runs the design for a light aircraft, which has a fixed section of surface, base and one subbase
 * and takes its load from mix entry 1. The first pass sets that section, shows the parameter menu,
 * computes from the chart and writes the results; after that the end-of-run menu and a follow-up
 * alternate until a stop. The steps talk to each other through the shared design state: run_state
 * says whether to stop, review or report, destinations says where the writers write, and layers
 * holds the last computed thicknesses. A report is written from those stored values, so the
 * computation has to come before it.
 */
#include "flexible/light_aircraft.h"

#include <optional>

#include "common/design_constants.h"
#include "common/interpolation_failure.h"
#include "common/prompted_input.h"
#include "common/record.h"
#include "common/report_banner.h"
#include "flexible/cbr_thickness.h"
#include "flexible/end_of_run_menu.h"
#include "flexible/flexible_design.h"
#include "flexible/frost_dialogue.h"
#include "flexible/light_aircraft_chart.h"
#include "flexible/parameter_dialogues.h"

namespace ktz::flexible {

using namespace ktz::common;

namespace {

/// The banner at the head of the light-aircraft report.
constexpr BannerLine kLightReportBanner[] = {
    banner_rule(14, '=', 52),
    {14, "         FLEXIBLE PAVEMENT DESIGN PROGRAM"},
    {14, "                 ( K T Z 4 1 3 M )"},
    {14, "           OSTRAVIN"},
    {14, "         VELMARIC"},
    {14, "                 TARNBECK"},
    banner_rule(14, '=', 52),
    {14, "   REFERENCES: ADVISORY CIRCULAR 188/7741-2"},
    banner_rule(14, '-', 52),
};

// These two match the numbers typed into the menu text below, and kContinueItem is also the
// highest answer the menu takes.
constexpr int kStopItem = 6;
constexpr int kContinueItem = 7;

// Draws the current values afresh from the state, so a change shows as soon as the menu comes
// back. The last two lines are the prompt itself, which is why the caller passes an empty one.
void show_light_aircraft_menu(const FlexibleDesignState& s, Console& c) {
  const DesignParameters& p = s.params;
  const FrostData& f = s.frost;
  c.blank_lines(6);
  c.write(Record().blanks(16).text("******** LIGHT AC DESIGN PARAMETERS ********"));
  c.write(Record()
              .blanks(17)
              .text("< 1 >  LIGHT AIRCRAFT LOAD      =")
              .fixed(s.mix.design_load(1), 10, 0));
  c.write(Record()
              .blanks(17)
              .text("< 2 >  SUBGRADE FROST CODE      =")
              .blanks(4)
              .text("F - ")
              .integer(p.subgrade_frost_code, 2));
  c.write(Record()
              .blanks(17)
              .text(p.subgrade_frost_code > 0 ? "< 3 >  FROST SUPPORT INDEX      ="
                                              : "< 3 >  SUBGRADE CBR             =")
              .fixed(p.subgrade_cbr, 10, 1));
  c.write(
      Record().blanks(17).text("< 4 >  DEGREE DAYS              =").fixed(f.degree_days, 10, 0));
  c.write(
      Record().blanks(17).text("< 5 >  DRY DENSITY              =").fixed(f.dry_density, 10, 2));
  c.write(Record().blanks(24).text("FROST PENETRATION        =").fixed(f.frost_penetration, 10, 2));
  // The 65% line is shown for frost code 0 alone, while the penetration above it appears for every
  // code.
  if (p.subgrade_frost_code == 0) {
    c.write(Record()
                .blanks(24)
                .text("65% OF FROST PENETRATION =")
                .fixed(kLimitedFrostShare * f.frost_penetration, 10, 2));
  }
  c.write(Record().blanks(17).text("< 6 >  *******     STOP PROGRAM     *******"));
  c.write(Record().blanks(17).text("< 7 >  ****** CONTINUE  CALCULATIONS ******"));
  c.blank_lines(8);
  c.write(" SELECT NUMBER TO CHANGE < 1 - 5 >, < 6 > TO EXIT PROGRAM,");
  c.prompt(" OR < 7 > TO CONTINUE WITH THE CALCULATIONS ====> ");
}

// Every label is 20 characters long, so after 27 blanks the values line up in columns 48 to 52. A
// label of another length would shift its value.
void write_results_to(const FlexibleDesignState& s, ReportOutput& out, int unit) {
  const LayerThicknesses& l = s.layers;
  const auto value_line = [&](std::string_view label, float value) {
    out.write(unit, Record().blanks(27).text(label).fixed(value, 5, 1));
  };
  out.blank_lines(unit, 13);
  value_line("SURFACE THICKNESS = ", l.surface_thickness);
  value_line("BASE CBR          = ", s.params.light_base_cbr);
  value_line("BASE THICKNESS    = ", l.base_thickness);
  value_line("SUBBASE CBR       = ", s.params.subbase_cbr(1));
  value_line("SUBBASE THICKNESS = ", l.subbase_thickness(1));
  value_line("SUBGRADE CBR      = ", s.params.subgrade_cbr);
  out.blank_lines(unit, 5);
  // Ends the printer page that the header opened, so header and results share one sheet.
  if (unit == kPrinterUnit) out.page_eject();
}

// Ejects before the header but not after it, because the results are meant to follow on the same
// page.
void write_header_to(const FlexibleDesignState& s, ReportOutput& out, int unit) {
  const DesignParameters& p = s.params;
  const FrostData& f = s.frost;
  const auto line = [&](int blanks, std::string_view text) {
    out.write(unit, Record().blanks(blanks).text(text));
  };
  const auto rule = [&](char c) { out.write(unit, Record().blanks(14).repeat(c, 52)); };
  if (unit == kPrinterUnit) out.page_eject();
  out.blank_lines(unit, 2);
  write_banner(out, unit, kLightReportBanner);
  out.blank_lines(unit, 2);
  out.write(unit, Record().blanks(22).field(s.files.project_title.view(), 40));
  out.blank_lines(unit, 1);
  line(14, "----------------- DESIGN  PARAMETERS ---------------");
  line(14, "----------------- FOR LIGHT AIRCRAFT ---------------");
  out.write(unit,
            Record().blanks(21).text("   DESIGN FOR ").field(s.mix.design_for_text.view(), 30));
  rule('-');
  out.write(unit, Record()
                      .blanks(18)
                      .text("< 1 >  AIRCRAFT LOAD            =")
                      .fixed(s.mix.design_load(1), 10, 2));
  out.write(unit, Record()
                      .blanks(18)
                      .text("< 2 >  SUBGRADE FROST CODE      =  F - ")
                      .integer(p.subgrade_frost_code, 1));
  out.write(unit, Record()
                      .blanks(18)
                      .text(p.subgrade_frost_code > 0 ? "< 3 >  FROST SUPPORT INDEX      ="
                                                      : "< 3 >  SUBGRADE CBR             =")
                      .fixed(p.subgrade_cbr, 10, 2));
  out.write(
      unit,
      Record().blanks(18).text("< 4 >  DEGREE DAYS              =").fixed(f.degree_days, 10, 2));
  out.write(
      unit,
      Record().blanks(18).text("< 5 >  DRY DENSITY(#/CU. FT.)   =").fixed(f.dry_density, 10, 2));
  out.write(
      unit,
      Record().blanks(25).text("FROST PENETRATION        =").fixed(f.frost_penetration, 10, 2));
  out.write(unit, Record()
                      .blanks(25)
                      .text("65% OF FROST PENETRATION =")
                      .fixed(kLimitedFrostShare * f.frost_penetration, 10, 2));
  rule('-');
}

/// The computation and its results block, for the destinations of the output request.
void design_and_show(FlexibleDesignState& s, ReportOutput& out) {
  // Must run first: it replaces s.layers, from which the results are written.
  light_aircraft_computation(s, out.console());
  write_light_aircraft_results(s, out);
}

}  // namespace

// Fills in what the engineer is not asked for. The two CBRs set here are printed with the results
// but are not passed to the chart computation, and the layer values hold until
// light_aircraft_computation replaces s.layers as a whole.
void set_light_aircraft_section(FlexibleDesignState& s) {
  s.layers.minimum_base_thickness = kLightMinimumBase;
  s.params.light_base_cbr = kLightBaseCbr;
  s.params.subbase_count = 1;
  s.params.subbase_cbr(1) = kLightSubbaseCbr;
  s.layers.surface_thickness = kLightSurface;
  s.mix.design_for_text = s.aircraft.aircraft_name(s.mix.mix_aircraft(1)).view();
}

void run_light_aircraft_menu(FlexibleDesignState& s, Console& c) {
  // Clears a review request left by the last pass, so that a kReview found on leaving comes from a
  // frost lookup made in this visit.
  s.run.run_state = RunState::kContinue;
  for (;;) {
    const int choice = ask_menu_choice(
        c, [&] { show_light_aircraft_menu(s, c); }, "", 1, kContinueItem);
    switch (choice) {
      case kStopItem:
      case kContinueItem:
        // Item 7 leaves the run state as it is, so a kReview from a failed frost lookup outlives
        // the menu.
        if (choice == kStopItem) s.run.run_state = RunState::kStop;
        // Sends the coming results to the screen, even if the previous output was a report.
        s.run.destinations = common::DestinationRange::only(kScreenUnit);
        return;
      case 1: {
        // Every number is taken; an unreadable answer keeps the load.
        const std::optional<float> load = ask_unless_unreadable<float>(
            c, no_screen, " ENTER THE NEW LIGHT AIRCRAFT LOAD. ====> ", accept_any<float>);
        if (load) s.mix.design_load(1) = *load;
        break;
      }
      case 2:
        run_subgrade_parameters(s, c);
        break;
      case 3:
        // In a frost group the strength is a support index that goes with the frost code, so the
        // whole subgrade dialogue is run; otherwise the CBR alone is asked for.
        if (s.params.subgrade_frost_code > 0) {
          run_subgrade_parameters(s, c);
        } else {
          enter_subgrade_cbr(c, s.params.subgrade_cbr);
        }
        break;
      case 4:
        run_frost_inputs(s, c, FrostInputs::kDegreeDays);
        break;
      // This is item 5, the one number from 1 to 7 without a case of its own. Like item 4 it looks
      // the depth up again with the other value unchanged.
      default:
        run_frost_inputs(s, c, FrostInputs::kDryDensity);
        break;
    }
  }
}

// Designs from the subgrade strength, the load and the totals of the previous computation. The new
// totals go back into the state for the next one, so skipping that step would change the input of
// later designs.
void light_aircraft_computation(FlexibleDesignState& s, Console& c) {
  const LightAircraftDesign d =
      light_aircraft_design(s.params.subgrade_cbr, s.mix.design_load(1), s.light_totals);
  s.frost.light_chart_ready = 1;
  // Outside the chart the failure screen is shown and no report follows.
  for (int i = 0; i < d.chart_failures; ++i) {
    s.run.run_state = RunState::kReview;
    show_interpolation_failure(c);
  }
  s.light_totals = d.totals;
  // Stored after a chart failure too; kReview is then the sign that tells such a result apart.
  s.layers = d.layers;
}

void write_light_aircraft_results(const FlexibleDesignState& s, ReportOutput& out) {
  for_each_destination(s.run.destinations, [&](int unit) { write_results_to(s, out, unit); });
}

void write_light_aircraft_header(const FlexibleDesignState& s, ReportOutput& out) {
  for_each_destination(s.run.destinations, [&](int unit) { write_header_to(s, out, unit); });
}

void first_light_aircraft_design(FlexibleDesignState& s, ReportOutput& out) {
  set_light_aircraft_section(s);
  run_light_aircraft_menu(s, out.console());
  // A stop chosen in the menu leaves before anything is computed or written.
  if (s.run.run_state == RunState::kStop) return;
  design_and_show(s, out);
}

// Acts on what the end-of-run menu left in the run state. A review goes through the parameter menu
// and computes again, with output to the screen; otherwise the header and the stored results go to
// the current destinations without a new computation.
void light_aircraft_follow_up(FlexibleDesignState& s, ReportOutput& out) {
  if (s.run.run_state == RunState::kReview) {
    run_light_aircraft_menu(s, out.console());
    if (s.run.run_state == RunState::kStop) return;
    design_and_show(s, out);
    return;
  }
  write_light_aircraft_header(s, out);
  write_light_aircraft_results(s, out);
}

void run_light_aircraft_design(FlexibleDesignState& s, ReportOutput& out) {
  first_light_aircraft_design(s, out);
  while (s.run.run_state != RunState::kStop) {
    // The design rests on mix entry 1 alone, so that entry is named as the controlling one before
    // each end-of-run menu.
    s.traffic.controlling_entry = 1;
    run_end_of_run_menu(s, out);
    // Needed besides the loop condition, since the follow-up would take a stop for a report
    // request and write one.
    if (s.run.run_state == RunState::kStop) return;
    light_aircraft_follow_up(s, out);
    // Takes the output back to the screen after a report, so the disk or printer is not still
    // selected on the next turn.
    s.run.destinations = common::DestinationRange::only(kScreenUnit);
  }
}

}  // namespace ktz::flexible
