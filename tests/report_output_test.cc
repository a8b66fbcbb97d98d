#include "common/report_output.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/fatal_error.h"
#include "tests/test_dir.h"

namespace ktz::test {

using namespace ktz::common;

namespace {

TEST(PrinterFile, RendersCarriageControlAsAsaDoes) {
  TestDir dir;
  dir.write("LPT1", "earlier job\n");
  {
    PrinterFile printer;
    printer.open(dir.file("LPT1"));
    printer.write(" first");
    printer.write("0second");
    printer.write("+____");
    printer.write("1");
    printer.write("");
    printer.write(" last");
    printer.close();
  }
  EXPECT_EQ(dir.read("LPT1"), "earlier job\nfirst\n\nsecond\r____\n\f\n\nlast\n");
}

TEST(ReportFile, KeepsEveryRecordAsWritten) {
  TestDir dir;
  ReportFile file;
  file.open_replacing(dir.file("OUT"));
  file.write("1");
  file.write(" TEXT   ");
  file.write("");
  file.close();
  EXPECT_EQ(dir.read("OUT"), "1\n TEXT   \n\n");

  file.open_replacing(dir.file("OUT"));
  file.write(" NEW");
  file.close();
  EXPECT_EQ(dir.read("OUT"), " NEW\n");

  EXPECT_FALSE(file.open_new(dir.file("OUT")));
  EXPECT_EQ(dir.read("OUT"), " NEW\n");
  EXPECT_TRUE(file.open_new(dir.file("FRESH")));
  file.close();
  file.open_appending(dir.file("OUT"));
  file.write(" MORE");
  file.close();
  EXPECT_EQ(dir.read("OUT"), " NEW\n MORE\n");
}

TEST(ReportFile, FailuresToOpenOrWriteAreFatal) {
  TestDir dir;
  std::filesystem::create_directory(dir.path() / "ADIR");
  ReportFile file;
  EXPECT_THROW(file.open_replacing(dir.file("ADIR")), FatalError);
  PrinterFile printer;
  EXPECT_THROW(printer.open(dir.file("ADIR")), FatalError);
  if (std::filesystem::exists("/dev/full")) {
    file.open_replacing("/dev/full");
    for (int i = 0; i < 10000 && file.is_open(); ++i) {
      try {
        file.write(" A LINE OF THE REPORT");
      } catch (const FatalError&) {
        SUCCEED();
        return;
      }
    }
    EXPECT_THROW(file.close(), FatalError);
  }
}

TEST(ReportOutput, WalksADestinationRangeInOrder) {
  TestDir dir;
  std::istringstream in;
  std::ostringstream screen;
  Console console(in, screen, true);
  ReportOutput out(console);
  out.printer().open(dir.file("LPT1"));
  out.disk().open_replacing(dir.file("REPORT"));
  std::string order;
  for_each_destination(kDiskUnit, kPrinterUnit, [&](int unit) {
    order += std::to_string(unit);
    out.write(unit, " BLOCK");
  });
  for_each_destination(kScreenUnit, kScreenUnit, [&](int unit) { out.write(unit, " SCREEN"); });
  out.destination_page_eject(kScreenUnit, kScreenUnit);
  out.destination_page_eject(kDiskUnit, kDiskUnit);
  out.destination_page_eject(kDiskUnit, kPrinterUnit);
  out.close_all();
  EXPECT_EQ(order, "34");
  EXPECT_EQ(screen.str(), "SCREEN\n");
  EXPECT_EQ(dir.read("REPORT"), " BLOCK\n");
  EXPECT_EQ(dir.read("LPT1"), "BLOCK\n\f\n");
}

}  // namespace

}  // namespace ktz::test
