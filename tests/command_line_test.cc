// The command line of both programs and what a start that fails leaves behind, each program
// run as a process in a folder of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/test_dir.h"
#include "tests/support/transcript.h"

namespace ktz::test {

namespace {

struct Program {
  const char* name;
  const char* path;
  const char* data_file;
};

const Program kPrograms[] = {
    {"KTZ412M", KTZ412M_PATH, "RCRAFT.OKT"},
    {"KTZ413M", KTZ413M_PATH, "FCRAFT.OKT"},
};

/// The files in `dir` apart from the run's own standard streams (the dot files).
std::set<std::string> files_in(const TestDir& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    std::string name = entry.path().filename().string();
    if (name.front() != '.') names.insert(name);
  }
  return names;
}

/// A folder holding the program's sample data file, ready for a session.
void add_sample_data(const TestDir& dir, const Program& program) {
  std::filesystem::copy_file(std::filesystem::path(SAMPLE_DATA_DIR) / program.data_file,
                             dir.path() / program.data_file);
}

class CommandLine : public testing::TestWithParam<Program> {};

TEST_P(CommandLine, HelpAndVersionPrintAndExitWithoutASession) {
  const Program& p = GetParam();
  TestDir dir;
  add_sample_data(dir, p);
  // A session would show its title and wait; these runs get input they must not read.
  ProgramRun help = run_program(p.path, dir, "\n", {"--help"});
  EXPECT_EQ(help.status, 0) << help.errors;
  EXPECT_EQ(help.errors, "");
  EXPECT_EQ(help.screen.rfind(std::string("usage: ") + p.name + " [--help | --version]\n", 0), 0u)
      << help.screen;
  EXPECT_NE(help.screen.find(p.data_file), std::string::npos);
  EXPECT_NE(help.screen.find(std::string("man ") + p.name), std::string::npos);

  ProgramRun version = run_program(p.path, dir, "\n", {"--version"});
  EXPECT_EQ(version.status, 0) << version.errors;
  EXPECT_EQ(version.errors, "");
  ASSERT_EQ(lines_of(version.screen).size(), 1u) << version.screen;
  const std::string expected = std::string(p.name) + " " + KTZ_VERSION;
  EXPECT_EQ(version.screen.substr(0, expected.size()), expected) << version.screen;
  // "1.0.0" or "1.0.0 (git <commit>)", nothing else after the version.
  const std::string rest = version.screen.substr(expected.size());
  EXPECT_TRUE(rest == "\n" || rest.rfind(" (git ", 0) == 0) << version.screen;

  EXPECT_EQ(files_in(dir), std::set<std::string>{p.data_file});
}

TEST_P(CommandLine, AnyOtherArgumentIsAUsageErrorThatOpensNothing) {
  const Program& p = GetParam();
  const std::vector<std::vector<std::string>> argument_lists = {
      {"answers.txt"}, {"-h"}, {"--versio"}, {"--help", "extra"}, {"--version", "--help"}, {""},
  };
  for (const auto& arguments : argument_lists) {
    TestDir dir;
    add_sample_data(dir, p);
    ProgramRun run = run_program(p.path, dir, "\n", arguments);
    const std::string shown = arguments.front();
    EXPECT_EQ(run.status, 2) << shown;
    EXPECT_EQ(run.screen, "") << shown;
    EXPECT_EQ(run.errors, std::string("usage: ") + p.name + " [--help | --version]\n") << shown;
    EXPECT_EQ(files_in(dir), std::set<std::string>{p.data_file}) << shown;
  }
}

TEST_P(CommandLine, FailedStartLeavesNoPrinterFile) {
  const Program& p = GetParam();
  TestDir missing;
  ProgramRun run = run_program(p.path, missing, "\n");
  EXPECT_EQ(run.status, 1);
  // The one error line also says where a data file can be found: started from the build
  // tree, the checkout's sample that scripts/run copies.
  EXPECT_NE(run.errors.find(std::string(p.data_file) + ": cannot open the aircraft data file"),
            std::string::npos)
      << run.errors;
  EXPECT_NE(run.errors.find(" (a sample is in " SAMPLE_DATA_DIR "; scripts/run copies it)\n"),
            std::string::npos)
      << run.errors;
  EXPECT_EQ(lines_of(run.errors).size(), 1u) << run.errors;
  EXPECT_TRUE(files_in(missing).empty());

  // A data file whose first aircraft has a letter where its first number belongs.
  TestDir damaged;
  damaged.write(p.data_file, "HEADING 1\nHEADING 2\nBROKEN      \nX\n");
  run = run_program(p.path, damaged, "\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find(p.data_file), std::string::npos) << run.errors;
  EXPECT_EQ(files_in(damaged), std::set<std::string>{p.data_file});
}

void PrintTo(const Program& program, std::ostream* os) {
  *os << program.name;
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, CommandLine, testing::ValuesIn(kPrograms),
                         [](const testing::TestParamInfo<Program>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace

}  // namespace ktz::test
