// The flexible program under faulty input: every prompt of a whole session.
#include "flexible/flexible_program.h"
#include "tests/support/output_robustness.h"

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
                                    {"LPT1", "TWA"},
                                    run_flexible_program};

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
    {"LPT1"},
    run_flexible_program};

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
                                        {"LPT1", "LIGHT"},
                                        run_flexible_program};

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

// A name that cannot take the report is refused on the screen and asked again; the next
// good name gets the whole report, the printer keeps what it had.
TEST(FlexibleFileFaults, AReportNameThatCannotBeCreatedIsAskedAgain) {
  auto prepare = [](const TestDir& dir) {
    dir.write("LPT1", "EARLIER JOB\n");
    std::filesystem::create_directory(dir.path() / "ADIR");
  };
  expect_refused_names_asked_again(
      kNoSubbase, prepare,
      {{"ADIR", "FILE ADIR ALREADY EXISTS"},
       {"NODIR/X", "FILE NODIR/X CANNOT BE CREATED: NO SUCH FILE OR DIRECTORY"},
       {"Lpt1", "FILE Lpt1 IS THE PRINTER - ENTER ANOTHER NAME."}});
}

// Blanks typed before a long name are dropped before it is cut to 8 characters: the
// second report goes after the first in LONGNAME.
TEST(FlexibleFileFaults, BlanksBeforeALongNameNameTheSameFile) {
  const SessionResult r = run_session_in(
      kNoSubbase,
      script_then(kNoSubbase, {"6", "SECOND", "LONGNAME12", "6", "THIRD", "  LONGNAME12", "1"}),
      [](const TestDir&) {});
  ASSERT_EQ(r.run.status, 0) << r.run.errors;
  EXPECT_EQ(count_of(r.run.screen, "ALREADY EXISTS"), 0U);
  EXPECT_EQ(count_of(r.run.screen, "( LONGNAME )"), 1U);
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
  EXPECT_EQ(lines_in(r.run.errors), 1U) << r.run.errors;
  EXPECT_EQ(r.files[1], full.files[1]);
}

ScriptedSession with_choice(const ScriptedSession& base, std::size_t at, const char* choice) {
  ScriptedSession s = base;
  s.answers[at] = {choice, O};
  return s;
}

constexpr const char* kEndOfRunPrompt = "WHAT WOULD YOU LIKE TO DO?  < 1 - 9 > ====> ";

TEST(FlexibleOutputFaults, AStopSignalAtAPromptKeepsEveryFinishedReport) {
  expect_stop_signals_keep_finished_reports(kNoSubbase, kEndOfRunPrompt);      // disk
  expect_stop_signals_keep_finished_reports(kThreeSubbases, kEndOfRunPrompt);  // printer
  ScriptedSession both = with_choice(kNoSubbase, 12, "8");
  both.outputs = {"LPT1", "TWA"};
  expect_stop_signals_keep_finished_reports(both, kEndOfRunPrompt);
  expect_stop_signals_keep_finished_reports(kLightAircraft, kEndOfRunPrompt);
  ScriptedSession light_printer = with_choice(kLightAircraft, 7, "7");
  light_printer.answers.erase(light_printer.answers.begin() + 9);
  expect_stop_signals_keep_finished_reports(light_printer, kEndOfRunPrompt);
  expect_stop_signals_keep_finished_reports(with_choice(kLightAircraft, 7, "6"), kEndOfRunPrompt);
}

TEST(FlexibleOutputFaults, APrinterFifoWhoseReaderLeavesIsOneError) {
  expect_printer_reader_gone_is_one_error(kThreeSubbases, {"8", "SECOND", "REP2", "1"}, "REP2");
}

TEST(FlexibleOutputFaults, APrinterFifoThatNobodyReadsStopsAtStart) {
  expect_unread_printer_fifo_stops_at_start(kNoSubbase);
}

TEST(FlexibleOutputFaults, AScreenThatCannotBeWrittenEndsTheRun) {
  expect_screen_write_errors_end_the_run(kNoSubbase);
}

TEST(FlexibleOutputFaults, OutputFollowsAPrinterAndReportFileRemovedOrRenamed) {
  expect_output_follows_removed_and_renamed_files(
      with_choice(kNoSubbase, 12, "8"), {"8", "TAXIWAY A", "TWA"}, kEndOfRunPrompt, "TWA");
}

TEST(FlexibleOutputFaults, APrinterThatIsASocketIsNamedSo) {
  expect_printer_socket_is_named_a_socket(kNoSubbase);
}

// The report file renamed and another file put under its name: the same name is then a
// name that exists, refused and asked again, and the other file is left as it is.
TEST(FlexibleOutputFaults, AReportNameTakenByAnotherFileMeanwhileIsAskedAgain) {
  const ScriptedSession session = with_choice(kNoSubbase, 12, "6");
  const SessionResult once = run_session(session, script(session, session.answers.size()));
  ASSERT_EQ(once.run.status, 0) << once.run.errors;
  TestDir dir;
  dir.write(session.aircraft_file, fixture(session.fixture));
  LiveSession live(session.program, dir);
  live.send(script(session, session.answers.size() - 1));
  ASSERT_TRUE(live.wait_for(kEndOfRunPrompt, count_of(once.run.screen, kEndOfRunPrompt)));
  std::filesystem::rename(dir.path() / "TWA", dir.path() / "TWA.OLD");
  dir.write("TWA", "ANOTHER FILE\n");
  live.send("6\nTAXIWAY A\nTWA\nTWB\n1\n");
  EXPECT_EQ(live.finish(), 0) << live.errors();
  EXPECT_NE(live.screen().find("FILE TWA ALREADY EXISTS AND IS LEFT UNCHANGED - ENTER A NEW NAME."),
            std::string::npos);
  EXPECT_EQ(dir.read("TWA"), "ANOTHER FILE\n");
  EXPECT_EQ(dir.read("TWA.OLD"), once.files[1]);
  EXPECT_EQ(dir.read("TWB"), once.files[1]);
}

TEST(FlexibleOutputFaults, AStopSignalEndsEveryWait) {
  expect_stop_signals_end_every_wait(with_choice(kNoSubbase, 12, "8"), "TWA");
  expect_interrupted_line_after_a_prompt_starts_its_own_line(kNoSubbase);
  expect_stop_signal_ends_a_blocked_screen(kNoSubbase);
}

TEST(FlexibleOutputFaults, AFileSizeLimitIsAWriteError) {
  expect_file_size_limit_is_a_write_error(kNoSubbase, "TWA");
}

// The command typed at the pause starts as from a shell: no signal ignored or blocked (the
// program ignores SIGPIPE and SIGXFSZ for itself), and no descriptor of the program's files.
TEST(FlexibleOutputFaults, ThePausesCommandStartsWithDefaultSignalsAndNoOpenFile) {
  const char* command =
      "for fd in 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do"
      " [ -e /proc/$$/fd/$fd ] && echo OPEN-$fd; done;"
      " while read -r key value; do case $key in SigIgn:|SigBlk:) echo $key$value;; esac;"
      " done < /proc/$$/status";
  TestDir dir;
  dir.write("FCRAFT.OKT", fixture("flexible_test_aircraft.okt"));
  // LIGHT AC (4) in a mix is refused with a pause, where the command is typed.
  const ProgramRun run =
      run_program(KTZ413M_PATH, dir,
                  std::string("\n1\n0\n100\n4\n") + command + "\n4\n\n0\n2\n6\n0\n1\n17\n\n\n1\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.screen.find("SigBlk:0000000000000000\nSigIgn:0000000000000000\n"),
            std::string::npos)
      << run.screen.substr(0, 3000);
  EXPECT_EQ(run.screen.find("OPEN-"), std::string::npos) << run.screen.substr(0, 3000);
}

// A stop signal while the pause's command runs is passed on to it; the session then ends
// as at a prompt, without waiting for the command to end by itself.
TEST(FlexibleOutputFaults, AStopSignalEndsTheWaitForThePausesCommand) {
  TestDir dir;
  dir.write("FCRAFT.OKT", fixture("flexible_test_aircraft.okt"));
  LiveSession live(KTZ413M_PATH, dir);
  live.send("\n1\n0\n100\n4\necho COMMAND-STARTED; exec sleep 60\n");
  ASSERT_TRUE(live.wait_for("COMMAND-STARTED\n")) << live.screen();
  live.signal(SIGTERM);
  EXPECT_EQ(live.finish(), 128 + SIGTERM);
  EXPECT_EQ(live.errors(), "KTZ413M: interrupted by SIGTERM\n");
}

TEST(FlexibleOutputFaults, SessionsPrintingAtOnceKeepEachReportWhole) {
  ScriptedSession first = kThreeSubbases;
  first.answers.erase(first.answers.begin() + 20, first.answers.end() - 1);
  expect_parallel_prints_stay_whole(first, {"7", "%"}, 9);
}

}  // namespace

}  // namespace ktz::flexible
