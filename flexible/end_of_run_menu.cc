#include "flexible/end_of_run_menu.h"

#include <cerrno>
#include <string>

#include "common/indented_line.h"
#include "common/prompted_input.h"
#include "common/record.h"
#include "common/report_file_name.h"
#include "flexible/compaction.h"
#include "flexible/frost_dialogue.h"
#include "flexible/stabilized_layers.h"
#include "flexible/swelling_subgrade.h"

namespace ktz::flexible {

using namespace ktz::common;

namespace {

void show_menu(Console& c) {
  c.blank_lines(4);
  write_indented(c, 27, "WHAT WOULD YOU LIKE TO DO?");
  c.blank_lines(3);
  write_indented(c, 21, "< 1 >  END PROGRAM");
  write_indented(c, 21, "< 2 >  REVIEW INPUT DATA");
  write_indented(c, 21, "< 3 > *COMPUTE FOR STABILIZED LAYERS");
  write_indented(c, 21, "< 4 >  COMPUTE COMPACTION REQUIREMENTS");
  write_indented(c, 21, "< 5 >  TREATMENT OF SWELLING SUBGRADES");
  write_indented(c, 21, "< 6 >  OUTPUT RESULTS TO DISK");
  write_indented(c, 21, "< 7 >  OUTPUT RESULTS TO PRINTER");
  write_indented(c, 21, "< 8 >  OUTPUT RESULTS TO DISK AND PRINTER");
  write_indented(c, 21, "< 9 >  OBTAIN INSTRUCTIONS FOR FROST");
  c.blank_lines(3);
  write_indented(c, 15, "* -  STABILIZATION OF BASE AND SUBBASE IS REQUIRED");
  write_indented(c, 20, "FOR JET AIRCRAFT OVER 100000 LBS.");
  c.blank_lines(5);
  c.prompt(" WHAT WOULD YOU LIKE TO DO?  < 1 - 9 > ====> ");
}

void ask_project_title(FlexibleDesignState& s, Console& c) {
  c.blank_lines(2);
  c.prompt(" PROJECT TITLE < 40 CHARACTER MAXIMUM > ====> ");
  c.read_text(s.files.project_title);
}

/// The report file name: the file open for the same name takes the new report after the
/// last one (unless it was removed or renamed meanwhile: the name is then a new one);
/// another name closes it and creates a new file. A file that exists already is
/// never overwritten, and a name that cannot be created (the printer's file, a missing
/// folder, no permission) is refused: the name is asked again, the open file kept open.
void choose_report_file(FlexibleDesignState& s, ReportOutput& out) {
  Console& c = out.console();
  for (;;) {
    c.blank_lines(2);
    c.write(" DISK FILE NAME < 7 CHARACTER MAXIMUM >");
    c.prompt(Record()
                 .text(" THIS FILE MUST BE A NEW FILE  ( ")
                 .field(s.files.disk_file_name.view(), 8)
                 .text(" )  ====> ")
                 .view());
    read_report_file_name(c, s.files.disk_file_name);
    if (s.run.disk_file_open == 1 && s.files.disk_file_name == s.files.last_file_name &&
        out.disk().under_its_name()) {
      return;
    }
    const std::string path(report_file_name(s.files.disk_file_name));
    const bool printer = names_printer(path, out.printer());
    const int err = printer ? 0 : out.disk().try_open(path, OpenPolicy::kNew);
    if (!printer && err == 0) {
      s.run.disk_file_open = 1;
      return;
    }
    if (!printer && err == EEXIST) {
      c.write(Record().text(" FILE ").text(path).text(
          " ALREADY EXISTS AND IS LEFT UNCHANGED - ENTER A NEW NAME."));
    } else {
      c.write(refused_name_line(path, printer, err));
    }
  }
}

}  // namespace

void run_end_of_run_menu(FlexibleDesignState& s, ReportOutput& out) {
  Console& c = out.console();
  // The output request that led here is done: its reports go to their files now.
  out.end_request();
  RunControl& run = s.run;
  for (;;) {
    const int choice = ask_menu_choice(
        c,
        [&] {
          if (run.destinations.first == kScreenUnit) c.continue_prompt();
          show_menu(c);
        },
        "", 1, 9);
    switch (choice) {
      case 1:
        run.run_state = RunState::kStop;
        return;
      case 2:
        run.run_state = RunState::kReview;
        run.destinations = common::DestinationRange::only(kScreenUnit);
        return;
      case 3:
        run.destinations = common::DestinationRange::only(kScreenUnit);
        s.sections.stabilization_type = 0;
        run_stabilized_layers(s, out);
        continue;
      case 4:
        s.sections.compaction_subgrade_type = 0;
        run.destinations = common::DestinationRange::only(kScreenUnit);
        run_compaction_requirements(s, out);
        continue;
      case 5:
        run.destinations = common::DestinationRange::only(kScreenUnit);
        s.sections.swelling_done = 1;
        run_swelling_subgrade_treatment(s, out);
        continue;
      case 9:
        show_frost_notes(c);
        continue;
      case 6:
        run.destinations = common::DestinationRange::only(kDiskUnit);
        break;
      case 7:
        run.destinations = common::DestinationRange::only(kPrinterUnit);
        run.run_state = RunState::kContinue;
        break;
      default:
        run.destinations = {kDiskUnit, kPrinterUnit};
        break;
    }
    if (run.run_state == RunState::kReview) {
      // The last lookup of the inputs failed: the review comes back instead of a report,
      // before a title or a file is asked for.
      c.write(" NO REPORT WRITTEN: THE INPUT DATA LIE OUTSIDE THE TABLES - REVIEW THEM.");
      return;
    }
    ask_project_title(s, c);
    if (run.destinations.first == kDiskUnit) choose_report_file(s, out);
    s.files.last_file_name = s.files.disk_file_name;
    return;
  }
}

}  // namespace ktz::flexible
