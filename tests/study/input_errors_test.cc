// ktz-study as a process: a faulty input file or command line gives one line on standard
// error, status 1 for bad input, 2 for bad usage, nothing on standard output; a run stopped
// by SIGINT keeps whole rows. The rules of the input files are tested in process
// (study_file_test.cc).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/study/valid_designs.h"
#include "tests/support/test_dir.h"
#include "tests/support/text_lines.h"
#include "tests/support/transcript.h"

namespace ktz::test {

namespace {

// The process ends with the status of the run and its one line on its own standard error.
TEST(StudyProcess, BadInputExitsWithOneAndOneLine) {
  TestDir dir;
  dir.write("in.toml", kRigid + "aircraft_file = \"AIRPORT.OKT\"\n");
  const ProgramRun run = run_program(KTZ_STUDY_PATH, dir, "", {"run", "in.toml"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors,
            "ktz-study: in.toml:7: aircraft_file: AIRPORT.OKT: cannot open the aircraft data file: "
            "No such file or directory\n");
  EXPECT_EQ(run.screen, "");
}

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

/// Many rigid designs in `dir`, enough rows that the output fills a pipe long before the end.
void write_many_designs(TestDir& dir) {
  std::filesystem::copy_file(std::string(SAMPLE_DATA_DIR) + "/RCRAFT.OKT", dir.file("RCRAFT.OKT"));
  std::string toml;
  for (int n = 0; n < 20000; ++n) {
    toml += "[[design]]\nprogram = \"rigid\"\nname = \"d" + std::to_string(n) +
            "\"\ntraffic = [{ aircraft = \"DUAL 100K\", departures = " + std::to_string(100 + n) +
            " }]\nsubgrade_k = 150\nconcrete_strength = 650\n";
  }
  dir.write("in.toml", toml);
}

/// ktz-study run in `dir` with its output into a pipe and its errors into the file "err".
pid_t start_study(TestDir& dir, int out[2]) {
  EXPECT_EQ(pipe(out), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.path().c_str()) != 0) _exit(126);
    dup2(out[1], 1);
    const int err = open("err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(err, 2);
    close(out[0]);
    alarm(20);
    execl(KTZ_STUDY_PATH, KTZ_STUDY_PATH, "run", "in.toml", "-j", "2", nullptr);
    _exit(127);
  }
  close(out[1]);
  return pid;
}

// Every stop signal ends the run the same way: whole rows, one line naming the signal, the
// shell's status for it.
TEST(StudyInterrupt, EveryStopSignalKeepsEveryRowWhole) {
  for (const auto& [signal, name] :
       {std::pair{SIGINT, "SIGINT"}, std::pair{SIGTERM, "SIGTERM"}, std::pair{SIGHUP, "SIGHUP"},
        std::pair{SIGQUIT, "SIGQUIT"}, std::pair{SIGUSR1, "SIGUSR1"}}) {
    TestDir dir;
    write_many_designs(dir);
    int out[2];
    const pid_t pid = start_study(dir, out);
    std::string text;
    char buffer[4096];
    // The heading and a first row are out: the run is under way.
    while (count_of(text, "\n") < 2) {
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      ASSERT_GT(n, 0);
      text.append(buffer, static_cast<std::size_t>(n));
    }
    kill(pid, signal);
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
      text.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << name;
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal) << name;
    const std::string errors = dir.read("err");
    EXPECT_EQ(count_of(errors, "\n"), 1) << errors;
    EXPECT_EQ(errors.rfind(std::string("ktz-study: interrupted by ") + name + ": ", 0), 0U)
        << errors;
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    const std::vector<std::string> lines = lines_of(text);
    EXPECT_LT(lines.size(), 1U + 3U * 20000U);
    const int columns = count_of(lines[0], ",");
    for (const std::string& line : lines) ASSERT_EQ(count_of(line, ","), columns) << line;
  }
}

// A reader that stops reading (`| head -1`) is a write error with its cause, not a death by
// SIGPIPE.
TEST(StudyInterrupt, ClosedPipeIsOneLineAndStatusOne) {
  TestDir dir;
  write_many_designs(dir);
  int out[2];
  const pid_t pid = start_study(dir, out);
  char byte = 0;
  ASSERT_EQ(read(out[0], &byte, 1), 1);
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(dir.read("err"), "ktz-study: cannot write the standard output: Broken pipe\n");
}

/// The exit status of ktz-study run in `dir` on `jobs` workers, its output in the file "out", its
/// errors in "err", under the limit `limit` on `resource`; -1 when a signal ended it.
int run_limited(TestDir& dir, int resource, rlim_t limit, const char* jobs) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.path().c_str()) != 0) _exit(126);
    const int out = open("out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open("err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(err, 2);
    const rlimit both{limit, limit};
    setrlimit(resource, &both);
    alarm(20);
    execl(KTZ_STUDY_PATH, KTZ_STUDY_PATH, "run", "in.toml", "-j", jobs, nullptr);
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file-size limit (`ulimit -f`) reached in the middle of a row is a write error with its
// cause, and the CSV is cut back to its last whole row: no row is ever cut in two.
TEST(StudyProcess, AFileSizeLimitEndsTheCsvWithAWholeRow) {
  TestDir dir;
  write_many_designs(dir);
  constexpr rlim_t kLimit = 100000;  // well inside the rows, at no row's end by chance
  EXPECT_EQ(run_limited(dir, RLIMIT_FSIZE, kLimit, "2"), 1);
  EXPECT_EQ(dir.read("err"), "ktz-study: cannot write the standard output: File too large\n");
  const std::string text = dir.read("out");
  ASSERT_GT(text.size(), kLimit / 2);
  EXPECT_LT(text.size(), kLimit);
  EXPECT_EQ(text.back(), '\n');
  const std::vector<std::string> lines = lines_of(text);
  const int columns = count_of(lines[0], ",");
  for (const std::string& line : lines) ASSERT_EQ(count_of(line, ","), columns) << line;
}

// Where the threads asked for cannot all be made (here their stacks do not fit a limit on
// the address space), the run goes on with those there are.
TEST(StudyProcess, JobsBeyondWhatCanRunAreFewerWorkersNotAnAbort) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's shadow memory does not fit a limit on the address space";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the sanitizer's shadow memory does not fit a limit on the address space";
#endif
#endif
  TestDir dir;
  std::filesystem::copy_file(std::string(SAMPLE_DATA_DIR) + "/RCRAFT.OKT", dir.file("RCRAFT.OKT"));
  dir.write("in.toml", kRigid);
  // 300 MB: room for the program, not for 1024 stacks of 8 MB.
  EXPECT_EQ(run_limited(dir, RLIMIT_AS, 300UL << 20U, "1024"), 0) << dir.read("err");
  EXPECT_EQ(dir.read("err"), "");
  EXPECT_EQ(count_of(dir.read("out"), "\n"), 4) << dir.read("out");
}

// On a terminal the progress bar shows from the first half second of a run, the reading of
// the file included: here the file comes on standard input and is held back until the bar
// is drawn.
TEST(StudyProgress, TheBarShowsWhileTheFileIsStillRead) {
  TestDir dir;
  std::filesystem::copy_file(std::string(SAMPLE_DATA_DIR) + "/RCRAFT.OKT", dir.file("RCRAFT.OKT"));
  int in[2];
  ASSERT_EQ(pipe(in), 0);
  int master = -1;
  int slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.path().c_str()) != 0) _exit(126);
    const int out = open("out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(in[0], 0);
    dup2(out, 1);
    dup2(slave, 2);
    close(in[1]);
    close(master);
    alarm(20);
    execl(KTZ_STUDY_PATH, KTZ_STUDY_PATH, "run", "-", "-j", "1", nullptr);
    _exit(127);
  }
  close(in[0]);
  close(slave);
  ASSERT_EQ(write(in[1], kRigid.data(), kRigid.size()), static_cast<ssize_t>(kRigid.size()));
  std::string screen;
  char buffer[4096];
  while (screen.find("] 0/? designs") == std::string::npos) {
    const ssize_t n = read(master, buffer, sizeof buffer);
    ASSERT_GT(n, 0) << "no bar while the file was read: " << screen;
    screen.append(buffer, static_cast<std::size_t>(n));
  }
  close(in[1]);
  for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) {
    screen.append(buffer, static_cast<std::size_t>(n));
  }
  close(master);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << screen;
  EXPECT_NE(screen.find("1/1 designs"), std::string::npos) << screen;
  EXPECT_EQ(count_of(dir.read("out"), "\n"), 4);
}

}  // namespace

}  // namespace ktz::test
