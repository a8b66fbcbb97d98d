#pragma once

// Programs run as processes in a temporary folder, and the fixture files they read.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_dir.h"
#include "tests/support/text_lines.h"

namespace ktz::test {

/// The content of a file in tests/fixtures.
inline std::string fixture(const std::string& name) {
  std::ifstream in(std::string(FIXTURE_DIR) + "/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

/// What a program run left behind: its screen (standard output), standard error and exit
/// status.
struct ProgramRun {
  std::string screen;
  std::string errors;
  int status = -1;
};

/// Runs `program` with `arguments` in `dir` with `input` as its standard input (a file, so
/// the program echoes a line break after each line it reads). Killed after 20 s so that a
/// program waiting forever fails the test instead of hanging it.
inline ProgramRun run_program(const std::string& program, const TestDir& dir,
                              const std::string& input,
                              const std::vector<std::string>& arguments = {}) {
  std::string in_path = dir.file(".stdin"), out_path = dir.file(".stdout"),
              err_path = dir.file(".stderr");
  dir.write(".stdin", input);
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.path().c_str()) != 0) _exit(126);
    int in = open(in_path.c_str(), O_RDONLY);
    int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    alarm(20);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  ProgramRun run;
  run.screen = dir.read(".stdout");
  run.errors = dir.read(".stderr");
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  return run;
}

}  // namespace ktz::test
