/*
 * Compares the regular report's header and closing note, character by character, with text
 * assembled here. A hand-filled HeaderCase goes through write_report_header to the disk file, the
 * printer file or both, and no design is computed on the way. Outputs owns the folder and the
 * streams, and it closes the reports before their text is read back. Column positions matter: a
 * disk line keeps a leading carriage-control column that the printer and the screen do not show.
 */
#include "flexible/flexible_report.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "tests/support/file_platform.h"
#include "tests/support/test_dir.h"
#include "tests/support/transcript.h"

namespace ktz::flexible {

using namespace ktz::common;
using namespace ktz::test;

namespace {

/// The closing note as written with `indent` blanks (6 in the file, 5 on a screen).
std::string closing_note(int indent) {
  // The file indent is one larger than the screen indent because the carriage-control column
  // counts as a blank in the file.
  std::string note = "\n";
  note += line_at(indent, "ADDITIONAL NOTE: VALUES IN ( ) ARE SUBMINIMAL COMPUTED THICKNESSES.");
  note += "\n\n\n\n";
  return note;
}

// A new Record for each call keeps earlier text out of the result, and the copy into a string lets
// the text outlive that local record.
std::string six_columns(float value) {
  Record r;
  fixed_in_six_columns(r, value);
  return std::string(r.view());
}

/// A disk file and a printer file in a fresh folder, with the screen in memory.
struct Outputs {
  // The order of the members matters. The console refers to the two streams and the report output
  // to the console, so each must be declared after what it uses; destruction then runs the other
  // way round.
  TestDir dir;
  std::istringstream keyboard;
  std::ostringstream screen;
  Console console{keyboard, screen, true};
  ReportOutput out{console, file_platform()};
  Outputs() {
    out.disk().open(dir.file("REPORT"), OpenPolicy::kNew);
    out.printer().open(dir.file("LPT1"));
  }
  // Closing comes before reading so that all the output has reached the file. It closes both
  // reports, so nothing can be written after the first read, and a test that reads disk and
  // printer closes twice.
  std::string disk() {
    out.close_all();
    return dir.read("REPORT");
  }
  std::string printer() {
    out.close_all();
    return dir.read("LPT1");
  }
};

/// A design with three subbases and its frost depth, as the header shows them.
struct HeaderCase {
  // The frost depth stands beside the inputs because the header receives it as a separate argument
  // and prints it as given.
  FlexibleInputs in;
  std::optional<FrostDepth> frost;
  ReportTitle title{FixedText<40>("RUNWAY 09-27 EXTENSION"), FixedText<30>("MIXED AIRCRAFT")};
  void write(ReportOutput& out, DestinationRange range) const {
    write_report_header(in, frost, title, out, range);
  }
};

// The case lives on the heap, so the reference `in` keeps pointing at the same object that the
// caller receives.
std::unique_ptr<HeaderCase> three_subbase_design() {
  auto c = std::make_unique<HeaderCase>();
  FlexibleInputs& in = c->in;
  in.subgrade_frost_code = FrostCode::kGroup3;
  // For a frost group the CBR field holds the frost support index: 3.5 for group 3 and, below, 9.0
  // for group 1. The header prints such a value under an index label instead of CBR.
  in.subgrade_cbr = 3.5f;
  in.subbase_count = 3;
  in.subbase_frost_code(1) = FrostCode::kGroup1;
  in.subbase_cbr(1) = 9.0f;
  in.subbase_frost_code(2) = FrostCode::kNotConsidered;
  in.subbase_cbr(2) = 15.0f;
  in.subbase_frost_code(3) = FrostCode::kDepthComputed;
  in.subbase_cbr(3) = 30.0f;
  in.base_course = BaseCourse::kAggregate;
  in.frost_entered = true;
  in.degree_days = 1250.0f;
  in.dry_density = 125.0f;
  c->frost = FrostDepth{44.5f, FrostLookupStatus::kFound};
  return c;
}

/// The title block every regular report starts with.
std::string title_block(const std::string& project) {
  std::string block = "\n\n";
  block += line_at(16, std::string(51, '='));
  block += line_at(16, "         FLEXIBLE PAVEMENT DESIGN PROGRAM");
  block += line_at(16, "                 ( K T Z 4 1 3 M )");
  block += line_at(16, "           OSTRAVIN");
  block += line_at(16, "         VELMARIC");
  block += line_at(16, "                 TARNBECK");
  block += line_at(16, std::string(51, '='));
  block += line_at(16, "   REFERENCES: ADVISORY CIRCULAR 188/7741-2");
  block += line_at(14, std::string(52, '-'));
  block += "\n\n";
  // The title is padded to its 40-column field. `project` must not be longer than that, because
  // the subtraction is unsigned and would wrap to a huge count.
  block += line_at(22, project + std::string(40 - project.size(), ' '));
  block += "\n";
  block += line_at(14, "----------------- DESIGN PARAMETERS ----------------");
  return block;
}

// Each subbase uses two item numbers from 4 on, so the base type is item 4 + 2 * 3 = 10. Degree
// days and dry density keep 14 and 15 whatever the number of subbases.
TEST(ReportHeader, NumbersThreeSubbasesFourToNineAndTheBaseTen) {
  auto s = three_subbase_design();
  Outputs o;
  s->write(o.out, DestinationRange::only(kDiskUnit));
  const std::string expected = title_block("RUNWAY 09-27 EXTENSION") +
                               line_at(21, "   DESIGN FOR MIXED AIRCRAFT                ") +
                               line_at(14, std::string(52, '-')) + "\n" +
                               line_at(17, "<  1 >  SUBGRADE FROST CODE           =   F - 3") +
                               line_at(17, "<  2 >  FROST SUPPORT INDEX           =     3.5") +
                               line_at(17, "<  3 >  NUMBER OF SUBBASES            =      3") +
                               line_at(17, "<  4 >  SUBBASE (1) FROST CODE        =    F - 1") +
                               line_at(17, "<  5 >  SUBBASE (1) FROST INDEX       =   9.0") +
                               line_at(17, "<  6 >  SUBBASE (2) FROST CODE        =    F - *") +
                               line_at(17, "<  7 >  SUBBASE (2) CBR               =  15.0") +
                               line_at(17, "<  8 >  SUBBASE (3) FROST CODE        =    F - 0") +
                               line_at(17, "<  9 >  SUBBASE (3) CBR               =  30.0") +
                               line_at(17, "< 10 >  BASE TYPE                     =  P-208") +
                               line_at(17, "< 14 >  DEGREE DAYS                   = 1250.0") +
                               line_at(17, "< 15 >  DRY DENSITY(#/CU. FT.)        = 125.00") +
                               "\n" + line_at(14, std::string(52, '-'));
  EXPECT_EQ(o.disk(), expected);
}

// Without subbases the base follows directly as item 4. Code 0 replaces the support index by the
// CBR and adds items 16 and 17, where 65% of 44.5 is 28.925 and is expected as 28.92.
TEST(ReportHeader, FrostCodeZeroAddsTheDepthLinesAndNoSubbaseMakesTheBaseFour) {
  auto s = three_subbase_design();
  s->in.subgrade_frost_code = FrostCode::kDepthComputed;
  s->in.subgrade_cbr = 6.0f;
  s->in.subbase_count = 0;
  s->in.degree_days = 999.0f;
  Outputs o;
  s->write(o.out, DestinationRange::only(kDiskUnit));
  const std::string disk = o.disk();
  // Only this run of lines is searched for, and the whole file is printed if it is absent.
  EXPECT_NE(disk.find(line_at(17, "<  1 >  SUBGRADE FROST CODE           =   F - 0") +
                      line_at(17, "<  2 >  SUBGRADE CBR                  =     6.0") +
                      line_at(17, "<  3 >  NUMBER OF SUBBASES            =      0") +
                      line_at(17, "<  4 >  BASE TYPE                     =  P-208") +
                      line_at(17, "< 14 >  DEGREE DAYS                   = 999.00") +
                      line_at(17, "< 15 >  DRY DENSITY(#/CU. FT.)        = 125.00") +
                      line_at(17, "< 16 >  DEPTH OF FROST PENETRATION    =  44.50") +
                      line_at(17, "< 17 >  65% OF FROST PENETRATION      =  28.92") + "\n"),
            std::string::npos)
      << disk;
}

// The printer text is derived from the disk text, so any difference beyond carriage control and
// page ejects fails the test.
TEST(ReportHeader, DiskAndPrinterGetTheSameHeaderThePrinterOnItsOwnPage) {
  auto s = three_subbase_design();
  const DestinationRange range{kDiskUnit, kPrinterUnit};
  Outputs o;
  s->write(o.out, range);
  write_closing_note(o.out, range);
  const std::string note = closing_note(6);
  const std::string disk = o.disk();
  const std::string printer = o.printer();
  // The printer shows each record without its carriage control; "1" ejects a page.
  std::string printer_view;
  // The check for an empty line is needed because substr(1) throws on an empty string.
  for (const std::string& line : lines_of(disk))
    printer_view += line.empty() ? "\n" : line.substr(1) + "\n";
  // The note has one line with text, so it loses exactly one character in the printer's form. That
  // gives the place where the second page begins.
  const std::size_t header_size = printer_view.size() - (note.size() - 1);
  EXPECT_EQ(printer, "\f\n" + printer_view.substr(0, header_size) + "\f\n" +
                         printer_view.substr(header_size) + "\f\n");
  EXPECT_EQ(disk.substr(disk.size() - note.size()), note);
  EXPECT_EQ(o.screen.str(), "");
}

// The field gives up decimals before it overflows. 999.996 would round to 1000.00, which needs
// seven columns, so it becomes 1000.0; 123456 does not fit even without decimals and turns into
// asterisks.
TEST(ReportHeader, FrostValuesKeepSixColumnsWithFewerDecimals) {
  const struct {
    float value;
    const char* text;
  } cases[] = {{0.0f, "  0.00"},     {44.5f, " 44.50"},     {999.99f, "999.99"},
               {999.996f, "1000.0"}, {1250.0f, "1250.0"},   {9999.9f, "9999.9"},
               {12345.0f, "12345."}, {123456.0f, "******"}, {-0.5f, " -0.50"}};
  for (const auto& c : cases) EXPECT_EQ(six_columns(c.value), c.text) << c.value;
}

// No report file is opened, since the range names the screen alone.
TEST(ClosingNote, ToTheScreen) {
  std::istringstream keyboard;
  std::ostringstream screen;
  Console console(keyboard, screen, true);
  ReportOutput out(console, file_platform());
  write_closing_note(out, DestinationRange::only(kScreenUnit));
  EXPECT_EQ(screen.str(), closing_note(5));
}

}  // namespace

}  // namespace ktz::flexible
