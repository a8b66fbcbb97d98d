// ktz-study's answers to faulty input files and command lines: one line on standard error
// naming the file, the line, the key and the rule; status 1 for bad input, 2 for bad usage;
// nothing on standard output. And a run stopped by SIGINT keeps whole rows.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/test_dir.h"
#include "tests/support/text_lines.h"
#include "tests/support/transcript.h"

namespace ktz::test {

namespace {

/// A valid rigid design to break one line of.
const std::string kRigid = R"([[design]]
program = "rigid"
name = "apron"
traffic = [{ aircraft = "DUAL 100K", departures = 1200 }]
subgrade_k = 150
concrete_strength = 650
)";

/// A valid flexible design on one subbase, to break one line of.
const std::string kFlexible = R"([[design]]
program = "flexible"
name = "taxiway"
traffic = [{ aircraft = "DUAL 100K", departures = 1200 }]
subgrade_cbr = 6
subbase_cbr = [15]
)";

// One broken input with the answer it must get. Each entry puts a fault into otherwise valid text,
// so the expected message can be tied to that fault alone.
struct BadInput {
  // Doubles as the test's name once the generator below has cleaned it, so two entries must still
  // differ after every space and punctuation mark has become an underscore.
  const char* what;
  std::string toml;
  const char* message;  ///< the whole line on standard error
};

class StudyErrors : public ::testing::TestWithParam<BadInput> {};

TEST_P(StudyErrors, OneLineNamingFileLineKeyAndRule) {
  TestDir dir;
  // Both aircraft files are copied because the table mixes rigid and flexible designs. A missing
  // sample makes `copy_file` throw, which fails the test before the program is started.
  std::filesystem::copy_file(std::string(SAMPLE_DATA_DIR) + "/RCRAFT.OKT", dir.file("RCRAFT.OKT"));
  std::filesystem::copy_file(std::string(SAMPLE_DATA_DIR) + "/FCRAFT.OKT", dir.file("FCRAFT.OKT"));
  dir.write("in.toml", GetParam().toml);
  const ProgramRun run = run_program(KTZ_STUDY_PATH, dir, "", {"run", "in.toml"});
  EXPECT_EQ(run.status, 1);
  // Table messages omit the program's name and the final newline, which are added here. Comparing
  // the whole of standard error also fails the test when a second line follows the right one.
  EXPECT_EQ(run.errors, std::string("ktz-study: ") + GetParam().message + "\n");
  EXPECT_EQ(run.screen, "");
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, StudyErrors,
    ::testing::Values(
        BadInput{"unknown key", kRigid + "concrete_strenght = 700\n",
                 "in.toml:7: concrete_strenght: unknown key for a rigid design"},
        BadInput{"refused strength",
                 kRigid + "[[design]]\nprogram = \"rigid\"\nname = \"b\"\n"
                          "traffic = [{ aircraft = \"DUAL 100K\", "
                          "departures = 5 }]\nsubgrade_k = 100\n"
                          "concrete_strength = -650\n",
                 "in.toml:12: concrete_strength: the flexural strength must be greater than 0 "
                 "(-650)"},
        BadInput{"degree days outside the table",
                 kRigid + "frost_code = 0\ndegree_days = 4500.1\ndry_density = 120\n",
                 "in.toml:8: degree_days: the number of degree days must be >= 200 and <= "
                 "4500 (4500.1)"},
        BadInput{"key of a frost design without frost", kRigid + "dry_density = 120\n",
                 "in.toml:7: dry_density: needs frost_code: frost is not considered without "
                 "one"},
        BadInput{"zero departures",
                 "[[design]]\nprogram = \"flexible\"\nname = \"f\"\nsubgrade_cbr = 6\n"
                 "traffic = [\n  { aircraft = \"DUAL 100K\", departures = 0 },\n]\n",
                 "in.toml:6: traffic.departures: must be greater than 0 (0)"},
        BadInput{"unknown aircraft",
                 "[[design]]\nprogram = \"flexible\"\nname = \"f\"\nsubgrade_cbr = 6\n"
                 "traffic = [{ aircraft = \"DUAL 150K\", departures = 10 }]\n",
                 "in.toml:5: traffic.aircraft: no aircraft \"DUAL 150K\" in FCRAFT.OKT"},
        BadInput{"subbase values",
                 "[[design]]\nprogram = \"flexible\"\nname = \"f\"\n"
                 "subgrade_cbr = 6\nsubbase_count = 2\nsubbase_cbr = [12]\n"
                 "traffic = [{ aircraft = \"DUAL 100K\", departures = 10 }]\n",
                 "in.toml:6: subbase_cbr: subbase_cbr needs one value for each of the 2 "
                 "subbases"},
        BadInput{"refused equivalency factor",
                 kFlexible + "base_stabilization_type = 4\nbase_equivalency_factor = 1.4\n"
                             "subbase_stabilization_type = 5\nsubbase_equivalency_factor = 0\n",
                 "in.toml:10: subbase_equivalency_factor: the equivalency factor must be "
                 "greater than 0 (0)"},
        BadInput{"subbase stabilization without subbases",
                 "[[design]]\nprogram = \"flexible\"\nname = \"f\"\nsubgrade_cbr = 6\n"
                 "traffic = [{ aircraft = \"DUAL 100K\", departures = 10 }]\n"
                 "base_stabilization_type = 4\nbase_equivalency_factor = 1.4\n"
                 "subbase_stabilization_type = 5\n",
                 "in.toml:8: subbase_stabilization_type: asked only for a design with subbases"},
        BadInput{"refused swell potential",
                 kFlexible + "swell_potential = 4\nmoisture_potential = 1\n",
                 "in.toml:7: swell_potential: must be 1 (low), 2 (medium) or 3 (high)"},
        BadInput{"a stabilized layer of a design without one",
                 kFlexible + "[[study]]\nname = \"s\"\ndesign = \"taxiway\"\n"
                             "vary = { subgrade_cbr = [4, 8] }\n"
                             "layers = [\"base_stabilized_thickness\"]\n",
                 "in.toml:11: layers: base_stabilized_thickness needs base_stabilization_type in "
                 "the design \"taxiway\""},
        BadInput{"a study of a missing design",
                 kRigid + "[[study]]\nname = \"s\"\ndesign = \"runway\"\n"
                          "vary = { subgrade_k = [50, 100] }\n",
                 "in.toml:9: design: no [[design]] is named \"runway\""},
        BadInput{"a varied value refused",
                 kRigid + "[[study]]\nname = \"s\"\ndesign = \"apron\"\n"
                          "vary = { poisson_ratio = [0.5, 1.5, 0.25] }\n",
                 "in.toml:10: poisson_ratio: Poisson's ratio must be >= 0 and < 1 (1)"},
        BadInput{"malformed file", kRigid + "stabilized_base_thickness = 4 inches\n",
                 "in.toml:7: not a TOML file: Error while parsing key-value pair: expected a "
                 "comment or whitespace, saw 'i'"},
        BadInput{"missing data file",
                 "[[design]]\nprogram = \"rigid\"\nname = \"a\"\n"
                 "aircraft_file = \"NONE.OKT\"\n",
                 "in.toml:4: aircraft_file: NONE.OKT: cannot open the aircraft data file: No "
                 "such file or directory"}),
    [](const ::testing::TestParamInfo<BadInput>& param) {
      std::string name = param.param.what;
      // GoogleTest accepts only letters, digits and underscores in a parameter name, so "unknown
      // key" becomes "unknown_key". The cast is needed because `isalnum` is undefined for a
      // negative `char`.
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// The cases are no command, an unknown command, a missing file name, a zero job count and an
// unknown option. The test writes no in.toml, so the status 2 has to come from the arguments and
// not from a file's content.
TEST(StudyUsage, BadCommandLinesExitWithTwo) {
  TestDir dir;
  // The first element spells out its type so that the compiler can deduce the list's element type;
  // the braced lists after it have no type of their own.
  for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                               {"walk", "in.toml"},
                                               {"run"},
                                               {"run", "in.toml", "-j", "0"},
                                               {"run", "in.toml", "--colour"}}) {
    const ProgramRun run = run_program(KTZ_STUDY_PATH, dir, "", args);
    // Indexing an empty vector is undefined, hence the guard for the case without arguments.
    EXPECT_EQ(run.status, 2) << (args.empty() ? "" : args[0]);
    EXPECT_EQ(count_of(run.errors, "\n"), 1) << run.errors;
    EXPECT_EQ(run.screen, "");
  }
}

TEST(StudyInterrupt, SigintKeepsEveryRowWhole) {
  TestDir dir;
  std::filesystem::copy_file(std::string(SAMPLE_DATA_DIR) + "/RCRAFT.OKT", dir.file("RCRAFT.OKT"));
  // Enough rows that the output fills the pipe long before the end.
  std::string toml;
  // Names run from d0 to d19999 and departures from 100 to 20099, so no two designs are alike.
  for (int n = 0; n < 20000; ++n) {
    toml += "[[design]]\nprogram = \"rigid\"\nname = \"d" + std::to_string(n) +
            "\"\ntraffic = [{ aircraft = \"DUAL 100K\", departures = " + std::to_string(100 + n) +
            " }]\nsubgrade_k = 150\nconcrete_strength = 650\n";
  }
  dir.write("in.toml", toml);
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    // The child leaves by `_exit` so that it neither runs the test program's exit handlers nor
    // flushes its copied buffers. 126 and 127 differ from the expected 130, so a failed start
    // cannot pass for an interrupted run.
    if (chdir(dir.path().c_str()) != 0) _exit(126);
    dup2(out[1], 1);
    close(out[0]);
    // A pending alarm survives `execl`, so it limits the program itself to 20 seconds.
    alarm(20);
    execl(KTZ_STUDY_PATH, KTZ_STUDY_PATH, "run", "in.toml", "-j", "2", nullptr);
    _exit(127);
  }
  // The parent must give up its write end, or the read loop after the signal would never see the
  // end of the pipe.
  close(out[1]);
  std::string text;
  char buffer[4096];
  // The heading and a first row are out: the run is under way.
  while (count_of(text, "\n") < 2) {
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    // Zero means the output ended too early and would loop forever here; a negative count would
    // turn into a huge length in `append`.
    ASSERT_GT(n, 0);
    text.append(buffer, static_cast<std::size_t>(n));
  }
  kill(pid, SIGINT);
  // Draining comes before `waitpid`: a program blocked on a full pipe could not exit, and both
  // sides would wait for each other.
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(n));
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // The program has to catch the signal and exit by itself with 130, which is 128 plus SIGINT's 2.
  // Being killed by the signal fails here, even though a shell would report the same number.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 130);
  ASSERT_FALSE(text.empty());
  // Catches a last row cut inside its final field, which would still have the right number of
  // commas.
  EXPECT_EQ(text.back(), '\n');
  const std::vector<std::string> lines = lines_of(text);
  // A full output is taken as one heading and three rows for each design, 60001 lines; fewer show
  // that the signal stopped the run early.
  EXPECT_LT(lines.size(), 1U + 3U * 20000U);
  // The heading sets the comma count for every row. `lines[0]` exists because the first loop
  // waited for two newlines.
  const int columns = count_of(lines[0], ",");
  for (const std::string& line : lines) ASSERT_EQ(count_of(line, ","), columns) << line;
}

}  // namespace

}  // namespace ktz::test
