// The rigid program under faulty input: every prompt of a whole session.
#include "tests/session_robustness.h"

namespace ktz::rigid {

using namespace ktz::test;

namespace {

constexpr Prompt I = Prompt::kInteger;
constexpr Prompt R = Prompt::kReal;
constexpr Prompt O = Prompt::kOther;

// Two aircraft, frost code 0, granular and stabilized bases, steel; the results on the
// screen, then a report to disk and printer. The dry density is "other": an unreadable
// density goes back to the degree days, which then take the next line.
const ScriptedSession kNewPavement = {
    KTZ412M_PATH,
    "RCRAFT.OKT",
    "rigid_two_aircraft.okt",
    {{"", O},
     {"1", I},
     {"0", R},
     {"1200", R},
     {"2", I},
     {"0", R},
     {"3000", R},
     {"0", I},
     {"1", I},
     {"1", I},
     {"1", I},
     {"0", I},
     {"1500", R},
     {"125", O},
     {"200", R},
     {"4", R},
     {"650", R},
     {"0.1", R},
     {"3", I},
     {"6", I},
     {"6", R},
     {"1", I},
     {"23", I},
     {"", O},
     {"", O},
     {"", O},
     {"", O},
     // The end-of-run menu: an unreadable choice brings the continue prompt back first.
     {"5", O},
     {"RUNWAY", O},
     {"REPORT", O},
     {"1", I}},
    {"LPT1", "REPORT"}};

// The overlay design, with both condition indexes.
const ScriptedSession kOverlay = {
    KTZ412M_PATH,
    "RCRAFT.OKT",
    "rigid_two_aircraft.okt",
    {{"", O},    {"2", I},   {"0", R}, {"3000", R},    {"0", I},   {"1", I},   {"2", I},
     {"2", I},   {"200", R}, {"0", R}, {"0", R},       {"16", R},  {"650", R}, {"1.0", R},
     {"0.8", R}, {"650", R}, {"0", R}, {"23", I},      {"", O},    {"", O},    {"", O},
     {"", O},    {"", O},    {"3", O}, {"OVERLAY", O}, {"OVL", O}, {"1", I}},
    {"LPT1", "OVL"}};

// The light-aircraft path with a report to disk and printer.
const ScriptedSession kLightAircraft = {KTZ412M_PATH,
                                        "RCRAFT.OKT",
                                        "rigid_two_aircraft.okt",
                                        {{"", O},
                                         {"3", I},
                                         {"0", R},
                                         {"13", I},
                                         {"", O},
                                         {"", O},
                                         {"5", I},
                                         {"APRON", O},
                                         {"LIGHT", O},
                                         {"6", I}},
                                        {"LPT1", "LIGHT"}};

TEST(RigidSessionRobustness, InputEndingAfterAnyLineEndsTheRunCleanly) {
  expect_every_cut_ends_cleanly(kNewPavement);
  expect_every_cut_ends_cleanly(kOverlay);
  expect_every_cut_ends_cleanly(kLightAircraft);
}

TEST(RigidSessionRobustness, UnreadableAnswersAreAskedAgainAtEveryNumericPrompt) {
  expect_bad_answers_are_asked_again(kNewPavement);
  expect_bad_answers_are_asked_again(kOverlay);
  expect_bad_answers_are_asked_again(kLightAircraft);
}

}  // namespace

namespace {

// The new-pavement session ending with a report to disk only, in REPORT.
ScriptedSession disk_report_session() {
  ScriptedSession s = kNewPavement;
  s.answers[27] = {"3", O};
  return s;
}

TEST(RigidFileFaults, AReportFileThatCannotBeCreatedEndsTheRunAndKeepsTheEarlierReport) {
  const ScriptedSession session = disk_report_session();
  const SessionResult full = run_session(session, script(session, session.answers.size()));
  ASSERT_EQ(full.run.status, 0) << full.run.errors;
  const SessionResult r = run_session_in(
      session, script_then(session, {"3", "SECOND", "ADIR", "1"}),
      [](const TestDir& dir) { std::filesystem::create_directory(dir.path() / "ADIR"); });
  EXPECT_EQ(r.run.status, 1);
  EXPECT_NE(r.run.errors.find("ADIR"), std::string::npos) << r.run.errors;
  EXPECT_EQ(std::count(r.run.errors.begin(), r.run.errors.end(), '\n'), 1) << r.run.errors;
  EXPECT_EQ(r.files, full.files);  // REPORT whole, the printer untouched
}

TEST(RigidFileFaults, AFullDiskEndsTheRunWithItsMessage) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const ScriptedSession session = disk_report_session();
  const SessionResult full = run_session(session, script(session, session.answers.size()));
  // The report file on a full disk.
  SessionResult r = run_session_in(
      session, script_then(session, {"3", "SECOND", "FULL", "1"}), [](const TestDir& dir) {
        std::filesystem::create_symlink("/dev/full", dir.path() / "FULL");
      });
  EXPECT_EQ(r.run.status, 1);
  EXPECT_NE(r.run.errors.find("FULL"), std::string::npos) << r.run.errors;
  EXPECT_EQ(r.files[1], full.files[1]);
  // The printer on a full device.
  r = run_session_in(session, script_then(session, {"4", "PRINTED", "1"}), [](const TestDir& dir) {
    std::filesystem::create_symlink("/dev/full", dir.path() / "LPT1");
  });
  EXPECT_EQ(r.run.status, 1);
  EXPECT_NE(r.run.errors.find("LPT1"), std::string::npos) << r.run.errors;
  EXPECT_EQ(r.files[1], full.files[1]);
}

}  // namespace

}  // namespace ktz::rigid
