/*
 * Runs the shell around a two-step program on in-memory files and compares status, screen, error
 * stream and printer text exactly. A test first puts DATA and the wanted failures into a
 * MemoryPlatform, then calls run_shell, whose load step keeps the line that its session step
 * prints. What the platform holds afterwards shows how the shell left the printer.
 */
#include "common/program_shell.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <new>
#include <sstream>
#include <string>

#include "common/fatal_error.h"
#include "common/memory_platform.h"

namespace ktz::test {

using namespace ktz::common;

namespace {

// The first number is the count of blank lines above the title line, the second its indent. The
// fourth value is the text shown instead at the stop: SHOWS at the start, SHOWED at the end, while
// TITLE, without one, repeats.
constexpr TitleLine kTitle[] = {{1, 2, "TITLE"}, {0, 4, "SHOWS", "SHOWED"}};

/// What the shell left: status, screen and error stream.
struct ShellRun {
  int status;
  std::string screen;
  std::string errors;
};

/// A small program: its data file is one line, echoed to the printer by the session, which
/// then throws `thrown` when set.
ShellRun run_shell(MemoryPlatform& platform, const std::string& input, void (*thrown)() = nullptr) {
  // Both steps below capture this by reference, so the load must come before the session, or the
  // printer would get an empty line.
  std::string data_line;
  const ProgramSteps program{
      "TEST1M",
      "DATA",
      {kTitle, 1},
      [&](std::istream& data, const char* name) {
        // A data file of no bytes has no line to get, which makes it the "unusable data" of the
        // failed starts below.
        if (!std::getline(data, data_line)) throw FatalError(std::string(name) + ": empty");
      },
      [&](ReportOutput& out) {
        out.write(kPrinterUnit, " " + data_line);
        out.write(kScreenUnit, " SESSION");
        if (thrown != nullptr) thrown();
      },
  };
  std::istringstream in(input);
  std::ostringstream screen;
  std::ostringstream errors;
  const int status = run_program_shell(program, platform, in, screen, errors, true);
  return {status, screen.str(), errors.str()};
}

// Records start with their carriage-control character, so an indent of 2 shows as 1.
const std::string kTitleScreen = "\n TITLE\n   SHOWS\n\n";
const std::string kStartScreen = kTitleScreen + "\nPress < ENTER > to continue. \n";

TEST(ProgramShell, StartsInOrderAndStopsWithEveryFileClosed) {
  MemoryPlatform platform;
  platform.write("DATA", "FIRST LINE\n");
  // Text from an earlier job must stay ahead of the new line, as the printer file is appended to.
  platform.write("LPT1", "EARLIER\n");
  const ShellRun run = run_shell(platform, "\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.screen,
            kStartScreen + "SESSION\n\n TITLE\n   SHOWED\n\nStop - Program terminated.\n");
  EXPECT_EQ(platform.read("LPT1"), "EARLIER\nFIRST LINE\n");
  EXPECT_FALSE(platform.locked("LPT1"));
}

TEST(ProgramShell, AFailedStartIsOneErrorLineAndLeavesNoPrinterFile) {
  struct Case {
    const char* name;
    const char* data;  // null: no data file
    int printer_error;
    bool title_shown;
    const char* error;
  };
  // The screen shows the order of the start: a missing file stops it before the title, bad data or
  // a refused printer after the title but before the ENTER prompt.
  const Case cases[] = {
      {"no data file", nullptr, 0, false,
       "TEST1M: DATA: cannot open the aircraft data file: No such file or directory (a sample is "
       "in " SAMPLE_DATA_DIR "; scripts/run copies it)\n"},
      {"unusable data", "", 0, true, "TEST1M: DATA: empty\n"},
      {"printer a folder", "LINE\n", EISDIR, true,
       "TEST1M: LPT1: cannot open the printer: Is a directory\n"},
      {"printer FIFO unread", "LINE\n", ENXIO, true,
       "TEST1M: LPT1: the printer is a FIFO that no program reads: start the print spooler, or "
       "remove the FIFO to print into a file\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryPlatform platform;
    if (c.data != nullptr) platform.write("DATA", c.data);
    if (c.printer_error != 0) platform.fail_opens("LPT1", c.printer_error);
    const ShellRun run = run_shell(platform, "\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.screen, c.title_shown ? kTitleScreen : "");
    EXPECT_EQ(run.errors, c.error);
    // This holds for the data failures too, so the printer must not be opened before the data has
    // been read.
    EXPECT_FALSE(platform.exists("LPT1"));
  }
}

TEST(ProgramShell, AnErrorInTheSessionEndsItWithTheErrorsStatus) {
  struct Case {
    const char* name;
    void (*thrown)();
    int status;
    const char* error;
  };
  // A FatalError without a status gives 1; the signal case passes 129, the usual 128 plus signal
  // number 1 for SIGHUP.
  const Case cases[] = {
      {"fatal", [] { throw FatalError("DISK: cannot write"); }, 1, "TEST1M: DISK: cannot write\n"},
      {"signal", [] { throw FatalError("interrupted by SIGHUP", 129); }, 129,
       "TEST1M: interrupted by SIGHUP\n"},
      {"no memory", [] { throw std::bad_alloc(); }, 1, "TEST1M: std::bad_alloc\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryPlatform platform;
    platform.write("DATA", "LINE\n");
    const ShellRun run = run_shell(platform, "\n", c.thrown);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.errors, c.error);
    EXPECT_EQ(run.screen, kStartScreen + "SESSION\n");
    // The printer keeps what the session sent before the error.
    EXPECT_EQ(platform.read("LPT1"), "LINE\n");
  }
}

TEST(ProgramShell, APrinterWriteFailureAtTheStopIsReportedOnce) {
  MemoryPlatform platform;
  platform.write("DATA", "LINE\n");
  platform.fail_writes("LPT1", EIO);
  const ShellRun run = run_shell(platform, "\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "TEST1M: LPT1: cannot write to the printer: Input/output error\n");
  // The closing line must wait until the printer has taken its text, otherwise the user would read
  // of a normal end after a lost report.
  EXPECT_EQ(run.screen.find("Stop - Program terminated."), std::string::npos);
}

}  // namespace

}  // namespace ktz::test
