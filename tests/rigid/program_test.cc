// Start-up, stop and fatal conditions of the whole rigid program, run as a process.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/test_dir.h"
#include "tests/support/transcript.h"

namespace ktz::rigid {

using namespace ktz::test;

namespace {

TEST(RigidProgram, MissingAircraftFileEndsTheRunWithItsName) {
  TestDir dir;
  ProgramRun run = run_program(KTZ412M_PATH, dir, "\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("RCRAFT.OKT"), std::string::npos) << run.errors;
  EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1);
}

TEST(RigidProgram, PrinterThatCannotBeOpenedEndsTheRun) {
  TestDir dir;
  dir.write("RCRAFT.OKT", fixture("rigid_two_aircraft.okt"));
  std::filesystem::create_directory(dir.path() / "LPT1");
  ProgramRun run = run_program(KTZ412M_PATH, dir, "\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("LPT1"), std::string::npos) << run.errors;
}

TEST(RigidProgram, EndOfInputAtAnyPromptExitsWithStatusOne) {
  TestDir dir;
  dir.write("RCRAFT.OKT", fixture("rigid_two_aircraft.okt"));
  // Answers cut short at the continue prompt, in the selection, and in the review menu.
  for (const char* input : {"", "\n", "\n1\n0\n", "\n1\n0\n1200\n0\n1\n2\n200\n0\n0\n650\n0\n"}) {
    ProgramRun run = run_program(KTZ412M_PATH, dir, input);
    EXPECT_EQ(run.status, 1) << "input: " << input;
    EXPECT_NE(run.errors.find("end of standard input"), std::string::npos) << run.errors;
  }
}

TEST(RigidProgram, StopFromTheFirstReviewMenuShowsTheClosingTitle) {
  TestDir dir;
  dir.write("RCRAFT.OKT", fixture("rigid_two_aircraft.okt"));
  // Aircraft 1 with its standard load, 1200 departures; new pavement, no frost, k 200,
  // no granular or stabilized base, 650 psi, no steel; then stop (22).
  ProgramRun run = run_program(
      KTZ412M_PATH, dir,
      answers({"", "1", "0", "1200", "0", "1", "2", "200", "0", "0", "650", "0", "22"}));
  EXPECT_EQ(run.status, 0) << run.errors;
  auto lines = lines_of(run.screen);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.back(), "Stop - Program terminated.");
  EXPECT_NE(run.screen.find("                                     THE\n"), std::string::npos);
  EXPECT_NE(run.screen.find("                                 HAS PRESENTED\n"), std::string::npos);
  EXPECT_NE(run.screen.find("                                   PRESENTS\n"), std::string::npos);
  EXPECT_TRUE(dir.exists("LPT1"));
  EXPECT_EQ(dir.read("LPT1"), "");
}

}  // namespace

}  // namespace ktz::rigid
