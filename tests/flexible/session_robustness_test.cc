// The flexible program under faulty input: every prompt of a whole session.
#include "tests/session_robustness.h"

namespace ktz::flexible {

using namespace ktz::test;

namespace {

constexpr Prompt I = Prompt::kInteger;
constexpr Prompt R = Prompt::kReal;
constexpr Prompt O = Prompt::kOther;

// One aircraft on CBR 6 without subbases; the results on the screen, then a report to disk.
const ScriptedSession kNoSubbase = {KTZ413M_PATH,
                                    "FCRAFT.OKT",
                                    "flexible_test_aircraft.okt",
                                    {{"", O},
                                     {"1", I},
                                     {"0", R},
                                     {"250", R},
                                     {"0", I},
                                     {"2", I},
                                     {"6", R},
                                     {"0", I},
                                     {"1", I},
                                     {"18", I},
                                     {"", O},
                                     {"", O},
                                     {"6", O},
                                     {"TAXIWAY A", O},
                                     {"TWA", O},
                                     {"1", I}},
                                    {"LPT1", "TWA"}};

// A frost group and three subbases with their own frost answers; a report to the printer.
// A subbase's frost code is "other": an unreadable code goes back to that subbase's frost
// question, which then takes the next line.
const ScriptedSession kThreeSubbases = {
    KTZ413M_PATH,
    "FCRAFT.OKT",
    "flexible_test_aircraft.okt",
    {{"", O},   {"2", I},  {"0", R}, {"1200", R}, {"0", I},  {"1", I},     {"2", I}, {"3", I},
     {"2", I},  {"10", R}, {"1", I}, {"0", O},    {"15", R}, {"1", I},     {"1", O}, {"2", I},
     {"12", I}, {"18", I}, {"", O},  {"", O},     {"7", O},  {"APRON", O}, {"1", I}},
    {"LPT1"}};

// The light aircraft alone, its design on the screen and a report to disk and printer.
const ScriptedSession kLightAircraft = {KTZ413M_PATH,
                                        "FCRAFT.OKT",
                                        "flexible_optional_sections.okt",
                                        {{"", O},
                                         {"2", I},
                                         {"0", R},
                                         {"2", I},
                                         {"5", R},
                                         {"7", I},
                                         {"", O},
                                         {"8", O},
                                         {"TRAINER APRON", O},
                                         {"LIGHT", O},
                                         {"", O},
                                         {"1", O}},
                                        {"LPT1", "LIGHT"}};

TEST(FlexibleSessionRobustness, InputEndingAfterAnyLineEndsTheRunCleanly) {
  expect_every_cut_ends_cleanly(kNoSubbase);
  expect_every_cut_ends_cleanly(kThreeSubbases);
  expect_every_cut_ends_cleanly(kLightAircraft);
}

TEST(FlexibleSessionRobustness, UnreadableAnswersAreAskedAgainAtEveryNumericPrompt) {
  expect_bad_answers_are_asked_again(kNoSubbase);
  expect_bad_answers_are_asked_again(kThreeSubbases);
  expect_bad_answers_are_asked_again(kLightAircraft);
}

}  // namespace

namespace {

TEST(FlexibleFileFaults, AReportFileThatCannotBeCreatedEndsTheRunAndKeepsTheEarlierReport) {
  const SessionResult full = run_session(kNoSubbase, script(kNoSubbase, kNoSubbase.answers.size()));
  ASSERT_EQ(full.run.status, 0) << full.run.errors;
  // A name in a folder that does not exist (a name that exists is refused and asked again).
  const SessionResult r = run_session_in(
      kNoSubbase, script_then(kNoSubbase, {"6", "SECOND", "NODIR/X", "1"}), [](const TestDir&) {});
  EXPECT_EQ(r.run.status, 1);
  EXPECT_NE(r.run.errors.find("NODIR/X"), std::string::npos) << r.run.errors;
  EXPECT_EQ(std::count(r.run.errors.begin(), r.run.errors.end(), '\n'), 1) << r.run.errors;
  EXPECT_EQ(r.files, full.files);
}

TEST(FlexibleFileFaults, APrinterOnAFullDeviceEndsTheRunWithItsMessage) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const SessionResult full = run_session(kNoSubbase, script(kNoSubbase, kNoSubbase.answers.size()));
  const SessionResult r = run_session_in(
      kNoSubbase, script_then(kNoSubbase, {"7", "PRINTED", "1"}), [](const TestDir& dir) {
        std::filesystem::create_symlink("/dev/full", dir.path() / "LPT1");
      });
  EXPECT_EQ(r.run.status, 1);
  EXPECT_NE(r.run.errors.find("LPT1"), std::string::npos) << r.run.errors;
  EXPECT_EQ(r.files[1], full.files[1]);
}

}  // namespace

}  // namespace ktz::flexible
