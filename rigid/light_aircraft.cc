/*
 * Carries a light-aircraft design from the soil question to its reports, in a loop around one
 * menu. Soil condition and load are the inputs; the chart functions turn them into descriptive
 * texts, a subbase flag and a slab thickness, all held in RigidDesignState. The menu and the
 * report only print what is stored there, so whatever changes an input must also refresh the
 * values derived from it. Only the soil is asked on entry, so load and thickness must already be
 * in the state. Reports go to the printer or to a disk file that is opened, written and closed for
 * each one.
 */
#include "rigid/light_aircraft.h"

#include <cerrno>
#include <optional>
#include <string>

#include "common/prompted_input.h"
#include "common/report_banner.h"
#include "common/report_file_name.h"
#include "rigid/light_aircraft_chart.h"

namespace ktz::rigid {

using namespace ktz::common;

namespace {

/// The banner at the head of the light-aircraft report.
constexpr BannerLine kLightReportBanner[] = {
    banner_rule(16, '=', 51),
    {16, "           RIGID PAVEMENT DESIGN PROGRAM"},
    {16, "                 ( K T Z 4 1 2 M )"},
    {16, "           OSTRAVIN"},
    {16, "         VELMARIC"},
    {16, "                 TARNBECK"},
    banner_rule(16, '=', 51),
    {16, "   REFERENCES: ADVISORY CIRCULAR 188/7741-2"},
};

/// The report files of this path: the last one written is closed after each report, so a
/// report to the same name again is added after what it already holds.
struct LightReportFiles {
  // Lives only as long as one run of run_light_aircraft_design, so a file left by an earlier run
  // is treated as an existing file and not added to.
  bool file_written = false;  ///< a report file was written under `last_file_name`
};

// The grid numbers the conditions row by row, four to a soil class: good drainage without and with
// frost, then poor drainage likewise. light_soil_texts_for and light_subbase_required decode the
// same numbering, so the table cannot be rearranged alone. The closing prompt is written here,
// hence the empty prompt in the caller.
void show_soil_conditions_screen(Console& c) {
  c.blank_lines(10);
  c.write("                             SOIL CONDITIONS");
  c.blank_lines(1);
  c.write("           HERE YOU ARE ASKED TO ENTER THE NUMBER CORRESPONDING TO ");
  c.write("           THE CONDITIONS FOR THIS DESIGN.");
  c.blank_lines(1);
  c.write("           EXAMPLE #1 - TO CHOOSE A \"GP\" TYPE SOIL WITH POOR DRAINAGE");
  c.write("                        AND NO FROST, YOU WOULD ENTER \"7\".");
  c.write("           EXAMPLE #2 - TO CHOOSE A \"GC\" TYPE SOIL WITH GOOD DRAINAGE");
  c.write("                        AND FROST, YOU WOULD ENTER \"10\".");
  c.blank_lines(2);
  c.write("               SOIL           GOOD DRAINAGE         POOR DRAINAGE");
  c.write("          CLASSIFICATION     NO FROST  FROST       NO FROST  FROST");
  c.blank_lines(1);
  c.write("                GW               1       2             3       4");
  c.write("                GP               5       6             7       8");
  c.write("            GM, GC, SW           9      10            11      12");
  c.write("          CH, MH, OH, OL        13      14            15      16");
  c.blank_lines(2);
  c.write(" PLEASE ENTER THE NUMBER CORRESPONDING TO THE CONDITIONS ");
  c.prompt(" FOR THIS DESIGN:");
}

// Stores the condition number together with its texts, but leaves the subbase flag alone; callers
// run apply_subbase_rule next to bring it up to date.
void ask_soil_conditions(RigidDesignState& s, Console& c) {
  // These three texts stand only while the question is open; the accepted number replaces all of
  // them below.
  s.light_soil_texts.drainage_text = "POOR";
  s.light_soil_texts.frost_text = " NO";
  s.light_soil_texts.soil_class_text = "CH,MH,OH,OL";
  s.light_soil.soil_condition = ask_menu_choice(
      c, [&] { show_soil_conditions_screen(c); }, "", 1, 16);
  // Condition 10, for example, falls in the 9 to 12 group and gives GM, GC, SW; it is even, so
  // frost is YES; and (10 - 1) % 4 is 1, so drainage is GOOD.
  s.light_soil_texts = light_soil_texts_for(s.light_soil.soil_condition);
}

// Needs the new soil condition and the load already in the state. Condition 8 requires a subbase
// at 20000 lb but not at 12500 lb, since the heavier range starts above that load; conditions 13
// to 16 require it at either.
void apply_subbase_rule(RigidDesignState& s, Console& c) {
  s.light_soil.subbase_required =
      light_subbase_required(s.light_soil.soil_condition, s.loads.design_load(1)) ? 1 : 0;
  if (s.light_soil.subbase_required == 1) {
    // Only a required subbase interrupts the engineer with a notice. Otherwise the flag becomes 0
    // and the next screen follows directly.
    c.blank_lines(25);
    c.write(" A MINIMUM SUB-BASE THICKNESS OF 4 IN. IS  REQUIRED UNDER THESE CONDITIONS.");
    c.continue_prompt();
  }
}

// Fixed advice, independent of the soil and load entered. It is shown once per run, before the
// menu loop, and waits for ENTER so that the menu does not push it away.
void show_jointing_notes(Console& c) {
  c.blank_lines(11);
  c.write("             The spacing of joints for rigid pavements for light");
  c.write("             aircraft should be 12.5 feet (3.8 m) for longitudinal");
  c.write("             joints and 15 feet (4.6 m) for transverse joints.");
  c.blank_lines(1);
  c.write("             Butt-type construction joints are permitted when a");
  c.write("             bituminous or cement stabilized subbase is provided.");
  c.write("             Keyed construction joints are not allowed on slabs");
  c.write("             less than 9 in. (23 cm) thick.");
  c.blank_lines(1);
  c.write("             Thickened edges are not required when the design is");
  c.write("             based on aircraft weighing 12,500 lbs. (5,700 kg)");
  c.write("             or less.");
  c.blank_lines(1);
  c.write("             The last three transverse joints of a runway or");
  c.write("             taxiway should be doweled TYPE D contraction joints.");
  c.write("             The outer lanes of all pavement features should be");
  c.write("             tied to the inner lanes with a TYPE C hinged joint.");
  c.blank_lines(1);
  c.write("             Odd-shaped slabs should be reinforced with 0.05%");
  c.write("             steel in both directions. A slab is odd-shaped when");
  c.write("             it is not rectangular or when its length-to-width");
  c.write("             ratio exceeds 1.25.");
  c.blank_lines(3);
  c.prompt(" Press < ENTER > to continue. ");
  c.read_line();
}

// Computes nothing: load, texts, thickness and subbase flag are printed as last stored. The
// numbers 1 to 6 in the text must agree with the range and the case labels in
// run_light_aircraft_design.
void show_menu(const RigidDesignState& s, Console& c) {
  c.blank_lines(10);
  c.write("                 ****** LIGHT AC DESIGN PARAMETERS ******");
  c.blank_lines(1);
  c.write(Record()
              .blanks(17)
              .text("< 1 >  LIGHT AIRCRAFT LOAD = ")
              .fixed(s.loads.design_load(1), 11, 0));
  c.write("                 < 2 >  SUBGRADE CONDITIONS");
  c.write(Record()
              .blanks(26)
              .text("a. CLASSIFICATION = ")
              .field(s.light_soil_texts.soil_class_text.view(), 11));
  c.write(Record()
              .blanks(26)
              .text("b. DRAINAGE       = ")
              .blanks(7)
              .field(s.light_soil_texts.drainage_text.view(), 4));
  c.write(Record()
              .blanks(26)
              .text("c. FROST          = ")
              .blanks(8)
              .field(s.light_soil_texts.frost_text.view(), 3));
  c.blank_lines(1);
  c.write(Record()
              .blanks(24)
              .text("CONCRETE THICKNESS  = ")
              .fixed(s.light_result.light_slab_thickness, 11, 1));
  // The thickness is fixed text, not a stored value; the flag only decides whether the line
  // appears. write_report repeats the same rule.
  if (s.light_soil.subbase_required == 1)
    c.write("                        SUBBASE THICKNESS   = 4.0 MINIMUM");
  c.blank_lines(1);
  c.write("                 < 3 >  SEND RESULTS TO PRINTER");
  c.write("                 < 4 >  SEND RESULTS TO DISK");
  c.write("                 < 5 >  SEND RESULTS TO DISK & PRINTER");
  c.write("                 < 6 >  ********* STOP  PROGRAM *********");
  c.blank_lines(4);
  c.blank_lines(1);
  c.write("           SELECT FROM NUMBERS < 1 - 2 > TO CHANGE A PARAMETER,");
  c.write("           OR FROM NUMBERS < 3 - 5 > TO PRODUCE OUTPUT,");
  c.prompt("           OR < 6 > TO QUIT ====> ");
}

/// Menu choice 1. A refused load is never stored, so the menu goes on showing the last
/// accepted load with its thickness. The subbase stays as last decided from the soil.
void change_load(RigidDesignState& s, Console& c) {
  // An unreadable answer leaves the load as it was.
  const std::optional<float> load = ask_unless_unreadable<float>(
      c, no_screen, " ENTER THE NEW LIGHT AIRCRAFT LOAD ====> ",
      [](float x) {
        // Zero is refused and 30000 is accepted. Zero and negative loads get the same message as
        // loads that are too heavy, and a NaN is refused too because both comparisons fail.
        return x > 0.0f && x <= kMaxLightLoad
                   ? kAccepted
                   : refuse(" FOR LIGHT AIRCRAFT, LOAD MAY NOT EXCEED 30000 LBS. ");
      },
      AskPolicy{.blank_lines_after_message = 1});
  if (!load) return;
  // Load and thickness are replaced as a pair, so the menu and the report never show a new load
  // beside an old slab. A load of 12500 gives 5.0 in, 12501 gives 6.0 in.
  s.loads.design_load(1) = *load;
  s.light_result.light_slab_thickness = light_slab_thickness_for(*load);
}

// Kept apart from the file name instructions because it is repeated for each attempt, while the
// instructions are written once.
void show_file_name_prompt(const RigidDesignState& s, Console& c) {
  c.prompt(Record()
               .text(" LAST FILE NAME WAS ( ")
               .field(s.names.last_file_name.view(), 8)
               .text(" ) ====> ")
               .view());
}

/// Asks the report file name and opens the file. A new name must not be an existing file:
/// an existing file is never touched, and the name is asked again, as it is for a name
/// that cannot be created (the printer's file, a folder, no permission). The name of the
/// report written last in this path is reopened to add the new report after the old one,
/// since each report closes its file and nothing already written may be lost.
void open_report_file(RigidDesignState& s, ReportOutput& out, LightReportFiles& files) {
  Console& c = out.console();
  c.blank_lines(2);
  c.write(" DISK FILE NAME < 7 CHARACTER MAXIMUM >");
  c.write(" IF THIS FILE IS NOT A NEW FILE, OLD FILE MAY BE ERASED OR APPENDED.");
  for (;;) {
    show_file_name_prompt(s, c);
    read_report_file_name(c, s.names.disk_file_name);
    const std::string name(report_file_name(s.names.disk_file_name));
    // Checked before any open, so a name that means the printer is not opened as a report file. In
    // that case err stays 0, which is why the tests below look at `printer` as well.
    const bool printer = names_printer(name, out.printer());
    int err = 0;
    if (!printer) {
      // Only the name written last in this run qualifies for appending. After reports to A and
      // then B, asking for A again is treated as a new name and so meets the existing file.
      const bool again = files.file_written && name == report_file_name(s.names.last_file_name);
      err = out.disk().try_open(name, again ? OpenPolicy::kAppend : OpenPolicy::kNew);
      // The only way out of the loop: the caller can rely on an open file when this function
      // returns.
      if (err == 0) return;
    }
    c.blank_lines(1);
    // An existing file gets its own message because another name solves it; the remaining
    // refusals, including the printer's name, are worded by refused_name_line.
    if (!printer && err == EEXIST) {
      c.write(
          Record().text(" FILE ").text(name).text(" ALREADY EXISTS - PLEASE ENTER ANOTHER NAME."));
    } else {
      c.write(refused_name_line(name, printer, err));
    }
  }
}

// Writes the same body to whichever unit `u` names. Opening, closing and page ejects belong to
// write_light_output, so this can serve printer and disk alike.
void write_report(const RigidDesignState& s, ReportOutput& out, int u) {
  out.blank_lines(u, 2);
  write_banner(out, u, kLightReportBanner);
  out.blank_lines(u, 1);
  out.write(u, Record().blanks(19).field(s.names.project_title.view(), 40));
  out.blank_lines(u, 1);
  out.write(u, Record().blanks(14).text("----------------- DESIGN  PARAMETERS ----------------"));
  out.write(u, Record().blanks(14).text("----------------- FOR LIGHT AIRCRAFT ----------------"));
  out.write(u, Record()
                   .blanks(17)
                   .text(" LIGHT AIRCRAFT LOAD      =  ")
                   .fixed(s.loads.design_load(1), 10, 0));
  out.write(u, Record().blanks(17).text(" SUBGRADE CONDITIONS"));
  out.write(u, Record()
                   .blanks(17)
                   .text("   a. CLASSIFICATION      = ")
                   .field(s.light_soil_texts.soil_class_text.view(), 11));
  out.write(u, Record()
                   .blanks(17)
                   .text("   b. DRAINAGE            =        ")
                   .field(s.light_soil_texts.drainage_text.view(), 4));
  out.write(u, Record()
                   .blanks(17)
                   .text("   c. FROST               =         ")
                   .field(s.light_soil_texts.frost_text.view(), 3));
  out.blank_lines(u, 1);
  out.write(u, Record()
                   .blanks(17)
                   .text(" CONCRETE THICKNESS       =  ")
                   .fixed(s.light_result.light_slab_thickness, 10, 1));
  if (s.light_soil.subbase_required == 1) {
    out.write(u, Record().blanks(17).text(" SUBBASE THICKNESS        = 4.0 MINIMUM"));
  }
  out.blank_lines(u, 1);
  out.write(u, Record().blanks(14).repeat('-', 52));
}

/// One report to the printer or the disk file; the title is asked unless this menu choice
/// has asked it already.
void write_light_output(RigidDesignState& s, ReportOutput& out, LightReportFiles& files,
                        bool title_asked, int u) {
  Console& c = out.console();
  if (!title_asked) {
    c.blank_lines(2);
    c.prompt(" PROJECT TITLE < 40 CHARACTER MAXIMUM > ====> ");
    c.read_text(s.names.project_title);
  }
  if (u == kDiskUnit) open_report_file(s, out, files);
  // Must follow the open: open_report_file compares the new name with the previous one, and
  // copying earlier in that exchange would make any name look like the last. For a printer report
  // no name is asked, so the current one is simply copied again.
  s.names.last_file_name = s.names.disk_file_name;
  // The eject before and the one after give the printed report pages of its own, apart from
  // whatever precedes or follows it.
  if (u == kPrinterUnit) out.page_eject();
  write_report(s, out, u);
  if (u == kPrinterUnit) out.page_eject();
  if (u == kDiskUnit) {
    // Closing here completes the file on disk before the menu returns, and the flag then allows
    // the next report under the same name to be appended.
    out.disk().close();
    files.file_written = true;
  }
}

}  // namespace

// The opening order matters: the subbase rule reads the soil condition just asked. After that the
// menu repeats until choice 6, the only exit.
void run_light_aircraft_design(RigidDesignState& s, ReportOutput& out) {
  Console& c = out.console();
  LightReportFiles files;
  ask_soil_conditions(s, c);
  apply_subbase_rule(s, c);
  show_jointing_notes(c);
  // Replaces whatever state the caller left; it stays at continue until choice 6 sets stop.
  s.run.run_state = RunState::kContinue;
  for (;;) {
    const int choice = ask_menu_choice(
        c,
        [&] {
          // The report of the last choice goes to the printer whole before the menu comes back.
          out.end_request();
          show_menu(s, c);
        },
        "", 1, 6);
    if (choice == 6) s.run.run_state = RunState::kStop;
    switch (choice) {
      case 1:
        change_load(s, c);
        break;
      case 2:
        ask_soil_conditions(s, c);
        // A new soil can change the need for a subbase, so the rule runs again with the current
        // load. The slab thickness is left alone because it depends on the load only.
        apply_subbase_rule(s, c);
        break;
      case 3:
        write_light_output(s, out, files, false, kPrinterUnit);
        break;
      case 4:
        write_light_output(s, out, files, false, kDiskUnit);
        break;
      case 5:
        // The disk report comes first and asks the title; the printer call passes true to skip
        // that question, so both copies carry the same title.
        write_light_output(s, out, files, false, kDiskUnit);
        write_light_output(s, out, files, true, kPrinterUnit);
        break;
      case 6:
        // Leaves the screen as the only destination for the caller, whatever reports were sent
        // from this menu.
        s.run.destinations = common::DestinationRange::only(kScreenUnit);
        return;
      default:
        break;
    }
  }
}

}  // namespace ktz::rigid
