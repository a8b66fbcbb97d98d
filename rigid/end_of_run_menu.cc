#include "rigid/end_of_run_menu.h"

#include <string>

#include "common/prompted_input.h"
#include "common/report_file_name.h"
#include "rigid/frost_dialogue.h"

namespace ktz::rigid {

using namespace ktz::common;

namespace {

void show_menu(Console& c) {
  c.blank_lines(5);
  c.write("                           WHAT WOULD YOU LIKE TO DO?");
  c.blank_lines(1);
  c.write("                        < 1 >  END PROGRAM");
  c.write("                        < 2 >  REVIEW INPUT DATA");
  c.write("                        < 3 >  OUTPUT RESULTS TO DISK");
  c.write("                        < 4 >  OUTPUT RESULTS TO PRINTER");
  c.write("                        < 5 >  OUTPUT RESULTS TO DISK AND PRINTER");
  c.write("                        < 6 >  FROST CODE INSTRUCTIONS");
  c.blank_lines(12);
  c.prompt(" WHAT WOULD YOU LIKE TO DO? < 1 - 6 > ====> ");
}

void ask_project_title(RigidDesignState& s, Console& c) {
  c.blank_lines(2);
  c.write(" PROJECT TITLE < 40 CHARACTER MAXIMUM >");
  c.prompt(" ====> ");
  c.read_text(s.names.project_title);
}

/// Asks the report file name and opens it: a new name closes the previous file (keeping
/// what it holds) and starts the new one from empty; the same name again adds the next
/// report after the last, unless the file was removed or renamed meanwhile (the name is
/// then opened as a new one). A name that cannot take the report (the printer's file, a folder,
/// a FIFO nobody reads, no permission) is refused on the screen and asked again, with the
/// file open before still open and nothing on disk changed.
void choose_report_file(RigidDesignState& s, ReportOutput& out) {
  Console& c = out.console();
  c.blank_lines(2);
  c.write(" DISK FILE NAME < 7 CHARACTER MAXIMUM >");
  c.write(" IF THIS FILE IS NOT A NEW FILE, OLD FILE ");
  c.write(" MAY BE ERASED OR APPENDED.");
  for (;;) {
    c.prompt(Record()
                 .text(" LAST FILE NAME WAS ( ")
                 .field(s.names.last_file_name.view(), 8)
                 .text(" ) ====> ")
                 .view());
    read_report_file_name(c, s.names.disk_file_name);
    const bool new_name = !(s.names.disk_file_name == s.names.last_file_name);
    if (!new_name && s.run.disk_file_open == 1 && out.disk().under_its_name()) break;
    const std::string name(report_file_name(s.names.disk_file_name));
    const bool printer = names_printer(name, out.printer());
    const int err = printer ? 0 : out.disk().try_open(name, OpenPolicy::kReplace);
    if (!printer && err == 0) {
      s.run.disk_file_open = 1;
      break;
    }
    c.blank_lines(1);
    c.write(refused_name_line(name, printer, err));
  }
  s.names.last_file_name = s.names.disk_file_name;
}

}  // namespace

void run_end_of_run_menu(RigidDesignState& s, ReportOutput& out) {
  Console& c = out.console();
  // The output request that led here is done: its reports go to their files now.
  out.end_request();
  if (s.run.disk_file_open == 0) s.names.last_file_name = "RADOUT  ";
  bool pause = true;
  for (;;) {
    const int choice = ask_menu_choice(
        c,
        [&] {
          if (pause && s.run.destinations.first == kScreenUnit) c.continue_prompt();
          pause = true;
          show_menu(c);
        },
        "", 1, 6);
    s.run.destinations.last = choice;
    switch (choice) {
      case 6:
        show_frost_design_notes(c);
        pause = false;
        continue;
      case 1:
        s.run.run_state = RunState::kStop;
        return;
      case 2:
        s.run.run_state = RunState::kReview;
        s.run.destinations = common::DestinationRange::only(kScreenUnit);
        return;
      case 3:
        s.run.destinations = common::DestinationRange::only(kDiskUnit);
        break;
      case 4:
        s.run.destinations = common::DestinationRange::only(kPrinterUnit);
        break;
      default:
        s.run.destinations = {kDiskUnit, kPrinterUnit};
        break;
    }
    ask_project_title(s, c);
    if (s.run.destinations.first == kDiskUnit) choose_report_file(s, out);
    return;
  }
}

}  // namespace ktz::rigid
