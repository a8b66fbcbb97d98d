// ktz-study's command line, run in process: each faulty command line is one line that says
// what is wrong and what is allowed; `-` reads the study file from the standard input; the
// usage names the program, not its path; a stopped run says what it wrote.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "tests/study/memory_study.h"

namespace ktz::test {

namespace {

const std::string kDesign = R"([[design]]
program = "rigid"
name = "apron"
traffic = [{ aircraft = "DUAL 100K", departures = 1200 }]
subgrade_k = 150
concrete_strength = 650

[[study]]
name = "strength"
design = "apron"
vary = { concrete_strength = [600, 700, 50] }

[[study]]
name = "k"
design = "apron"
vary = { subgrade_k = [100, 200, 50] }
)";

struct BadUsage {
  std::vector<std::string> args;
  const char* line;
};

TEST(StudyUsage, EachFaultIsOneLineThatSaysWhatIsAllowed) {
  for (const BadUsage& bad : std::vector<BadUsage>{
           {{}, "a command is required: run, curves or aircraft (ktz-study --help)"},
           {{"walk", "in.toml"},
            "unknown command \"walk\": the commands are run, curves and aircraft (ktz-study "
            "--help)"},
           {{"--colour"},
            "unknown option \"--colour\": a command is required: run, curves or aircraft "
            "(ktz-study --help)"},
           {{"run", "-j", "0", "in.toml"},
            "--jobs: must be a whole number from 1 to 1024 (0) (ktz-study --help)"},
           {{"curves", "--jobs", "many", "in.toml"},
            "--jobs: must be a whole number from 1 to 1024 (many) (ktz-study --help)"},
           {{"run", "-j", "99999999999999", "in.toml"},
            "--jobs: must be a whole number from 1 to 1024 (99999999999999) (ktz-study --help)"},
       }) {
    MemoryStudy study;
    const StudyRun run = study.run(bad.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, std::string("ktz-study: ") + bad.line + "\n");
    EXPECT_EQ(run.out, "");
  }
}

TEST(StudyUsage, TheUsageNamesTheProgramNotItsPath) {
  MemoryStudy study;
  study.program = "/usr/local/bin/ktz-study";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"run", "--help"}}) {
    const StudyRun run = study.run(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Usage: ktz-study "), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("/usr/local/bin"), std::string::npos) << run.out;
  }
}

TEST(StudyUsage, DashReadsTheStudyFileFromTheStandardInput) {
  MemoryStudy study;
  study.input = kDesign;
  const StudyRun run = study.run({"run", "-j", "1", "-"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(csv_rows(run.out).size(), 3U);
  // Its errors name it.
  study.input = "[[design]]\nprogram = \"rigid\"\nname = \"a\"\n";
  EXPECT_EQ(study.run({"curves", "-"}).err,
            "ktz-study: <stdin>:1: traffic missing: a list of { aircraft, load, departures }\n");
}

TEST(StudyUsage, AStoppedCurvesRunSaysWhatItWrote) {
  MemoryStudy study;
  study.platform.write("in.toml", kDesign);
  const std::atomic<bool> stop{true};
  study.stop = &stop;
  // Stopped while the file is read: nothing is claimed written.
  const StudyRun run = study.run({"curves", "-j", "1", "-o", "out", "in.toml"});
  EXPECT_EQ(run.status, 130);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "ktz-study: interrupted while the file was read: no chart written\n");
}

}  // namespace

}  // namespace ktz::test
