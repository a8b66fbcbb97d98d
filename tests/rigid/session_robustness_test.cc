// The rigid program under faulty input: every prompt of a whole session.
#include "rigid/rigid_program.h"
#include "tests/support/output_robustness.h"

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
    {"LPT1", "REPORT"},
    run_rigid_program};

// The overlay design, with both condition indexes.
const ScriptedSession kOverlay = {
    KTZ412M_PATH,
    "RCRAFT.OKT",
    "rigid_two_aircraft.okt",
    {{"", O},    {"2", I},   {"0", R}, {"3000", R},    {"0", I},   {"1", I},   {"2", I},
     {"2", I},   {"200", R}, {"0", R}, {"0", R},       {"16", R},  {"650", R}, {"1.0", R},
     {"0.8", R}, {"650", R}, {"0", R}, {"23", I},      {"", O},    {"", O},    {"", O},
     {"", O},    {"", O},    {"3", O}, {"OVERLAY", O}, {"OVL", O}, {"1", I}},
    {"LPT1", "OVL"},
    run_rigid_program};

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
                                        {"LPT1", "LIGHT"},
                                        run_rigid_program};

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

// A name that cannot take the report is refused on the screen and asked again; the next
// good name gets the whole report, the printer keeps what it had, nothing else changes.
TEST(RigidFileFaults, AReportNameThatCannotBeCreatedIsAskedAgain) {
  const ScriptedSession session = disk_report_session();
  auto prepare = [](const TestDir& dir) {
    dir.write("LPT1", "EARLIER JOB\n");
    std::filesystem::create_directory(dir.path() / "ADIR");
    mkfifo(dir.file("PIPE").c_str(), 0644);
    make_socket(dir.file("SOCK"));
  };
  expect_refused_names_asked_again(
      session, prepare,
      {{"ADIR", "FILE ADIR CANNOT BE CREATED: IS A DIRECTORY"},
       {"NO/X", "FILE NO/X CANNOT BE CREATED: NO SUCH FILE OR DIRECTORY"},
       {"lpt1", "FILE lpt1 IS THE PRINTER - ENTER ANOTHER NAME."},
       {"LPT1", "FILE LPT1 IS THE PRINTER - ENTER ANOTHER NAME."},
       {"PIPE", "FILE PIPE IS A FIFO THAT NO PROGRAM READS"},
       {"SOCK", "FILE SOCK IS A SOCKET - ENTER ANOTHER NAME."}});
}

// Blanks typed before a long name are dropped before it is cut to 8 characters.
TEST(RigidFileFaults, BlanksBeforeALongNameNameTheSameFile) {
  const ScriptedSession session = disk_report_session();
  const SessionResult r = run_session_in(
      session,
      script_then(session, {"3", "SECOND", "LONGNAME12", "3", "THIRD", "  LONGNAME12", "1"}),
      [](const TestDir&) {});
  ASSERT_EQ(r.run.status, 0) << r.run.errors;
  EXPECT_EQ(count_of(r.run.screen, "LAST FILE NAME WAS ( LONGNAME )"), 1U);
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
  EXPECT_EQ(lines_in(r.run.errors), 1U) << r.run.errors;
  EXPECT_EQ(r.files[1], full.files[1]);
  // The printer on a full device.
  r = run_session_in(session, script_then(session, {"4", "PRINTED", "1"}), [](const TestDir& dir) {
    std::filesystem::create_symlink("/dev/full", dir.path() / "LPT1");
  });
  EXPECT_EQ(r.run.status, 1);
  EXPECT_NE(r.run.errors.find("LPT1"), std::string::npos) << r.run.errors;
  EXPECT_EQ(lines_in(r.run.errors), 1U) << r.run.errors;
  EXPECT_EQ(r.files[1], full.files[1]);
}

ScriptedSession with_choice(const ScriptedSession& base, std::size_t at, const char* choice) {
  ScriptedSession s = base;
  s.answers[at] = {choice, O};
  return s;
}

ScriptedSession printer_report_session() {
  ScriptedSession s = with_choice(kNewPavement, 27, "4");
  s.answers.erase(s.answers.begin() + 29);  // no file name
  return s;
}

constexpr const char* kEndOfRunPrompt = "WHAT WOULD YOU LIKE TO DO? < 1 - 6 > ====> ";
constexpr const char* kLightMenuPrompt = "OR < 6 > TO QUIT ====> ";

TEST(RigidOutputFaults, AStopSignalAtAPromptKeepsEveryFinishedReport) {
  expect_stop_signals_keep_finished_reports(disk_report_session(), kEndOfRunPrompt);
  expect_stop_signals_keep_finished_reports(printer_report_session(), kEndOfRunPrompt);
  expect_stop_signals_keep_finished_reports(kNewPavement, kEndOfRunPrompt);
  ScriptedSession light_printer = with_choice(kLightAircraft, 6, "3");
  light_printer.answers.erase(light_printer.answers.begin() + 8);
  expect_stop_signals_keep_finished_reports(light_printer, kLightMenuPrompt);
  expect_stop_signals_keep_finished_reports(with_choice(kLightAircraft, 6, "4"), kLightMenuPrompt);
  expect_stop_signals_keep_finished_reports(kLightAircraft, kLightMenuPrompt);
}

TEST(RigidOutputFaults, APrinterFifoWhoseReaderLeavesIsOneError) {
  expect_printer_reader_gone_is_one_error(printer_report_session(), {"5", "SECOND", "REP2", "1"},
                                          "REP2");
}

TEST(RigidOutputFaults, APrinterFifoThatNobodyReadsStopsAtStart) {
  expect_unread_printer_fifo_stops_at_start(kNewPavement);
}

TEST(RigidOutputFaults, AScreenThatCannotBeWrittenEndsTheRun) {
  expect_screen_write_errors_end_the_run(kNewPavement);
}

TEST(RigidOutputFaults, OutputFollowsAPrinterAndReportFileRemovedOrRenamed) {
  expect_output_follows_removed_and_renamed_files(kNewPavement, {"5", "RUNWAY", "REPORT"},
                                                  "< 1 - 6 > ====> ", "REPORT");
}

TEST(RigidOutputFaults, APrinterThatIsASocketIsNamedSo) {
  expect_printer_socket_is_named_a_socket(kNewPavement);
}

TEST(RigidOutputFaults, AStopSignalEndsEveryWait) {
  expect_stop_signals_end_every_wait(kNewPavement, "REPORT");
  expect_interrupted_line_after_a_prompt_starts_its_own_line(kNewPavement);
  expect_stop_signal_ends_a_blocked_screen(kNewPavement);
}

TEST(RigidOutputFaults, AFileSizeLimitIsAWriteError) {
  expect_file_size_limit_is_a_write_error(disk_report_session(), "REPORT");
}

TEST(RigidOutputFaults, SessionsPrintingAtOnceKeepEachReportWhole) {
  ScriptedSession first = kNewPavement;
  first.answers.erase(first.answers.begin() + 27, first.answers.end() - 1);
  expect_parallel_prints_stay_whole(first, {"4", "%"}, 9);
}

}  // namespace

}  // namespace ktz::rigid
