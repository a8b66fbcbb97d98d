/*
 * Checks the printer, the report file and the ReportOutput that sends a record to either of them
 * or to the screen by unit number. The printer turns the first character of a record into paper
 * motion, while the report file stores records unchanged. Printer text is held until the end of a
 * request or the close, so a printer write error surfaces there. Tests on real files use a
 * TestDir, and those that need locks or chosen errors use a MemoryPlatform.
 */
#include "common/report_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "common/fatal_error.h"
#include "common/memory_platform.h"
#include "tests/support/file_platform.h"
#include "tests/support/test_dir.h"

namespace ktz::test {

using namespace ktz::common;

namespace {

TEST(PrinterFile, RendersCarriageControlAsAsaDoes) {
  TestDir dir;
  dir.write("LPT1", "earlier job\n");
  {
    PrinterFile printer(file_platform());
    printer.open(dir.file("LPT1"));
    printer.write(" first");
    printer.write("0second");
    printer.write("+____");
    printer.write("1");
    printer.write("");
    printer.write(" last");
    printer.close();
  }
  // How a line ends depends on the record after it: a blank gives one newline, 0 gives two, +
  // gives a bare carriage return that overprints "second" with the underscores, and 1 gives a
  // newline and a form feed. The empty record prints as a blank line, and the close ends the last
  // line.
  EXPECT_EQ(dir.read("LPT1"), "earlier job\nfirst\n\nsecond\r____\n\f\n\nlast\n");
}

TEST(ReportFile, KeepsEveryRecordAsWritten) {
  TestDir dir;
  ReportFile file(file_platform());
  file.open(dir.file("OUT"), OpenPolicy::kReplace);
  file.write("1");
  file.write(" TEXT   ");
  file.write("");
  file.close();
  EXPECT_EQ(dir.read("OUT"), "1\n TEXT   \n\n");

  file.open(dir.file("OUT"), OpenPolicy::kReplace);
  file.write(" NEW");
  file.close();
  EXPECT_EQ(dir.read("OUT"), " NEW\n");

  // try_open returns the errno where open would throw, and kNew leaves an existing file as it was.
  EXPECT_EQ(file.try_open(dir.file("OUT"), OpenPolicy::kNew), EEXIST);
  EXPECT_EQ(dir.read("OUT"), " NEW\n");
  EXPECT_EQ(file.try_open(dir.file("FRESH"), OpenPolicy::kNew), 0);
  // The successful try_open left FRESH open, so it is closed before the same object goes back to
  // OUT.
  file.close();
  file.open(dir.file("OUT"), OpenPolicy::kAppend);
  file.write(" MORE");
  file.close();
  EXPECT_EQ(dir.read("OUT"), " NEW\n MORE\n");
}

TEST(ReportFile, FailuresToOpenOrWriteAreFatal) {
  TestDir dir;
  std::filesystem::create_directory(dir.path() / "ADIR");
  ReportFile file(file_platform());
  EXPECT_THROW(file.open(dir.file("ADIR"), OpenPolicy::kReplace), FatalError);
  PrinterFile printer(file_platform());
  EXPECT_THROW(printer.open(dir.file("ADIR")), FatalError);
  // On Linux /dev/full can be opened but refuses every write with ENOSPC. Buffering decides when
  // that shows: either one of the 10000 writes of 22 bytes throws and the test ends there, or the
  // close must throw.
  if (std::filesystem::exists("/dev/full")) {
    file.open("/dev/full", OpenPolicy::kReplace);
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
  ReportOutput out(console, file_platform());
  out.printer().open(dir.file("LPT1"));
  out.disk().open(dir.file("REPORT"), OpenPolicy::kReplace);
  std::string order;
  // The disk is unit 3 and the printer unit 4, so the pair stands for the range 3 to 4 and order
  // becomes "34". A pair of equal units, as below, runs the body once.
  for_each_destination({kDiskUnit, kPrinterUnit}, [&](int unit) {
    order += std::to_string(unit);
    out.write(unit, " BLOCK");
  });
  for_each_destination({kScreenUnit, kScreenUnit}, [&](int unit) { out.write(unit, " SCREEN"); });
  // Ejects for the screen or the disk alone leave no trace; the range that ends at the printer
  // adds one form feed there and nothing to the report.
  out.destination_page_eject({kScreenUnit, kScreenUnit});
  out.destination_page_eject({kDiskUnit, kDiskUnit});
  out.destination_page_eject({kDiskUnit, kPrinterUnit});
  out.close_all();
  EXPECT_EQ(order, "34");
  EXPECT_EQ(screen.str(), "SCREEN\n");
  EXPECT_EQ(dir.read("REPORT"), " BLOCK\n");
  EXPECT_EQ(dir.read("LPT1"), "BLOCK\n\f\n");
}

TEST(ReportFile, OpenPolicyOnANewAndAnExistingName) {
  struct Case {
    OpenPolicy policy;
    bool exists;
    int error;
    const char* after;
  };
  const Case cases[] = {
      {OpenPolicy::kNew, false, 0, " R\n"},     {OpenPolicy::kNew, true, EEXIST, " OLD\n"},
      {OpenPolicy::kReplace, false, 0, " R\n"}, {OpenPolicy::kReplace, true, 0, " R\n"},
      {OpenPolicy::kAppend, false, 0, " R\n"},  {OpenPolicy::kAppend, true, 0, " OLD\n R\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.policy) * 2 + (c.exists ? 1 : 0));
    MemoryPlatform platform;
    if (c.exists) platform.write("OUT", " OLD\n");
    ReportFile file(platform);
    ASSERT_EQ(file.try_open("OUT", c.policy), c.error);
    if (c.error == 0) {
      file.write(" R");
      file.close();
    }
    EXPECT_EQ(platform.read("OUT"), c.after);
  }
}

TEST(ReportFile, ARefusedNameKeepsTheFileOpenBefore) {
  MemoryPlatform platform;
  platform.fail_opens("FIFO", ENXIO);
  ReportFile file(platform);
  file.open("FIRST", OpenPolicy::kNew);
  file.write(" ONE");
  // A refused open must come back without having closed FIRST, so that the next write goes on in
  // it.
  EXPECT_EQ(file.try_open("FIFO", OpenPolicy::kNew), ENXIO);
  EXPECT_FALSE(platform.exists("FIFO"));
  file.write(" TWO");
  file.close();
  EXPECT_EQ(platform.read("FIRST"), " ONE\n TWO\n");
}

TEST(OutputFailures, AWriteFailureIsReportedOnceWhenItHappens) {
  MemoryPlatform platform;
  // The printer takes 4 bytes and then reports a full disk, so of FIRST REPORT just "FIRS"
  // arrives.
  platform.fail_writes("LPT1", ENOSPC, 4);
  std::istringstream in;
  std::ostringstream screen;
  Console console(in, screen, true, platform);
  ReportOutput out(console, platform);
  out.printer().open("LPT1");
  out.write(kPrinterUnit, " FIRST REPORT");
  try {
    // The write above was held in memory; the end of the request sends it, and the error comes out
    // here.
    out.end_request();
    ADD_FAILURE() << "the printer write failure was not reported";
  } catch (const FatalError& e) {
    EXPECT_EQ(std::string(e.what()), "LPT1: cannot write to the printer: No space left on device");
  }
  EXPECT_EQ(platform.read("LPT1"), "FIRS");
  EXPECT_FALSE(platform.locked("LPT1"));
  // The failed printer takes nothing more and its close reports nothing a second time.
  out.write(kPrinterUnit, " MORE");
  EXPECT_NO_THROW(out.close_all());
}

TEST(PrinterFile, EachReportIsWrittenUnderItsOwnLock) {
  MemoryPlatform platform;
  PrinterFile printer(platform);
  printer.open("LPT1");
  for (const char* report : {" ONE", " TWO"}) {
    printer.write(report);
    EXPECT_FALSE(platform.locked("LPT1")) << "nothing is written before the request ends";
    printer.end_request();
    EXPECT_FALSE(platform.locked("LPT1"));
  }
  // Two requests take two locks: another program that honours the lock can print between the
  // reports but not inside one.
  EXPECT_EQ(platform.lock_count("LPT1"), 2);
  EXPECT_EQ(platform.read("LPT1"), "ONE\nTWO\n");
  printer.close();
}

TEST(PrinterFile, AFifoWithoutReaderEndsTheStartWithAdvice) {
  MemoryPlatform platform;
  // ENXIO is what a non-blocking open for writing gives on a FIFO with no reader.
  platform.fail_opens("LPT1", ENXIO);
  PrinterFile printer(platform);
  try {
    printer.open("LPT1");
    ADD_FAILURE() << "a printer FIFO nobody reads was opened";
  } catch (const FatalError& e) {
    EXPECT_NE(std::string(e.what()).find("start the print spooler"), std::string::npos);
  }
}

// A file read through the platform can be read again from its start (ktz-study reads its
// input twice rather than hold it in memory); a FIFO cannot, and its stream says so.
TEST(PosixInput, ARegularFileSeeksAndAFifoDoesNot) {
  TestDir dir;
  { std::ofstream(dir.file("data")) << "first\nsecond\n"; }
  int error = 0;
  const std::unique_ptr<std::istream> in = file_platform().open_input(dir.file("data"), error);
  ASSERT_NE(in, nullptr);
  std::string line;
  std::getline(*in, line);
  // "first" and its newline are 6 bytes; "second" and its newline add 7, which puts the end at 13.
  EXPECT_EQ(in->tellg(), std::streampos(6));
  in->seekg(0, std::ios::end);
  EXPECT_EQ(in->tellg(), std::streampos(13));
  in->seekg(0);
  std::getline(*in, line);
  EXPECT_EQ(line, "first");
  ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
  // On Linux, opening a FIFO for both reading and writing succeeds without a partner, and
  // open_input then finds a writer and need not wait for one.
  const int writer = ::open(dir.file("fifo").c_str(), O_RDWR | O_NONBLOCK);  // keeps it open
  ASSERT_GE(writer, 0);
  const std::unique_ptr<std::istream> fifo = file_platform().open_input(dir.file("fifo"), error);
  ASSERT_NE(fifo, nullptr);
  fifo->seekg(0, std::ios::end);
  EXPECT_TRUE(fifo->fail());
  ::close(writer);
}

}  // namespace

}  // namespace ktz::test
