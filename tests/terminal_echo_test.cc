// The echo of Enter: on a terminal the typed line break shows the answer's end, so the program
// writes none of its own; from a pipe it writes one after every line read. The same session
// run both ways must differ by exactly those line breaks.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_dir.h"
#include "tests/support/transcript.h"

namespace ktz::test {

namespace {

/// Runs `program` in `dir` with standard input and output on a pseudo-terminal in raw mode
/// (no echo, no output translation), so the master side receives exactly what the program
/// writes. All of `input` is typed at once; it fits the terminal's input buffer.
ProgramRun run_on_terminal(const std::string& program, const TestDir& dir,
                           const std::string& input) {
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return {};
  termios mode{};
  tcgetattr(slave, &mode);
  cfmakeraw(&mode);
  tcsetattr(slave, TCSANOW, &mode);
  std::string err_path = dir.file(".stderr");
  pid_t pid = fork();
  if (pid == 0) {
    close(master);
    if (chdir(dir.path().c_str()) != 0) _exit(126);
    FILE* err = std::fopen(err_path.c_str(), "w");
    if (err == nullptr) _exit(126);
    dup2(slave, 0);
    dup2(slave, 1);
    dup2(fileno(err), 2);
    close(slave);
    alarm(20);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(slave);
  EXPECT_EQ(write(master, input.data(), input.size()), static_cast<ssize_t>(input.size()));
  ProgramRun run;
  char buf[4096];
  for (;;) {
    ssize_t n = read(master, buf, sizeof buf);
    if (n > 0) {
      run.screen.append(buf, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // EIO once the program has closed the terminal
    }
  }
  close(master);
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  run.errors = dir.read(".stderr");
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  return run;
}

/// Whether `piped` is `terminal` with exactly `breaks` line breaks put in.
bool differs_by_line_breaks(const std::string& piped, const std::string& terminal,
                            std::size_t breaks) {
  if (piped.size() != terminal.size() + breaks) return false;
  std::size_t t = 0, extra = 0;
  for (char c : piped) {
    if (t < terminal.size() && c == terminal[t]) {
      ++t;
    } else if (c == '\n') {
      ++extra;
    } else {
      return false;
    }
  }
  return t == terminal.size() && extra == breaks;
}

struct Session {
  const char* program;
  const char* data_file;
  std::vector<const char*> answers;  ///< every line is read before the stop
};

// The first designs of the README, from the title screen to the stop.
const Session kSessions[] = {
    {KTZ412M_PATH, "RCRAFT.OKT", {"",  "3",  "0", "1200", "5", "0", "800", "0",
                                  "1", "1",  "2", "150",  "6", "1", "0",   "650",
                                  "0", "23", "",  "",     "",  "",  "1"}},
    {KTZ413M_PATH,
     "FCRAFT.OKT",
     {"", "3", "0", "1200", "0", "2", "6", "1", "15", "1", "18", "", "", "", "", "1"}},
};

TEST(TerminalEcho, ATerminalSessionLacksOnlyTheEchoedLineBreaksOfAPipedOne) {
  for (const Session& session : kSessions) {
    SCOPED_TRACE(session.program);
    std::string input;
    for (const char* a : session.answers) input += std::string(a) + "\n";
    TestDir piped_dir, terminal_dir;
    for (const TestDir* dir : {&piped_dir, &terminal_dir}) {
      std::filesystem::copy_file(std::filesystem::path(SAMPLE_DATA_DIR) / session.data_file,
                                 dir->path() / session.data_file);
    }
    ProgramRun piped = run_program(session.program, piped_dir, input);
    ProgramRun terminal = run_on_terminal(session.program, terminal_dir, input);
    ASSERT_EQ(piped.status, 0) << piped.errors;
    ASSERT_EQ(terminal.status, 0) << terminal.errors;
    EXPECT_NE(terminal.screen.find("Stop - Program terminated.\n"), std::string::npos);
    EXPECT_TRUE(differs_by_line_breaks(piped.screen, terminal.screen, session.answers.size()));
  }
}

}  // namespace

}  // namespace ktz::test
