#pragma once

// A program run as a live process: answers sent when the test decides, the screen read as
// it comes, so that a test can act (send a signal, close a FIFO) exactly when the program
// has shown a given prompt. Nothing here waits a fixed time.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/test_dir.h"

namespace ktz::test {

/// How a live session's program is started.
struct LiveOptions {
  /// Standard error onto the screen (as on a terminal), not into `dir`/.stderr.
  bool errors_on_screen = false;
  /// The largest file the program may write (`ulimit -f`), none when negative; the
  /// screen and the input are pipes, which it does not limit.
  long file_size_limit = -1;
  /// The capacity of the screen's pipe when above 0 (one page at least).
  int screen_pipe_size = 0;
};
class LiveSession {
 public:
  /// Starts `program` in `dir`. Killed after 20 s so that a program waiting forever fails
  /// the test instead of hanging it.
  LiveSession(const std::string& program, const TestDir& dir, LiveOptions options = {})
      : err_path_(dir.file(".stderr")) {
    int in[2];
    int out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    if (options.screen_pipe_size > 0) fcntl(out[0], F_SETPIPE_SZ, options.screen_pipe_size);
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(dir.path().c_str()) != 0) _exit(126);
      const int err = open(err_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(in[0], 0);
      dup2(out[1], 1);
      dup2(options.errors_on_screen ? out[1] : err, 2);
      close(in[1]);
      close(out[0]);
      if (options.file_size_limit >= 0) {
        const rlimit limit{static_cast<rlim_t>(options.file_size_limit),
                           static_cast<rlim_t>(options.file_size_limit)};
        setrlimit(RLIMIT_FSIZE, &limit);
      }
      alarm(20);
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_program_ = in[1];
    from_program_ = out[0];
  }
  ~LiveSession() {
    if (to_program_ >= 0) close(to_program_);
    if (from_program_ >= 0) close(from_program_);
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  LiveSession(const LiveSession&) = delete;
  LiveSession& operator=(const LiveSession&) = delete;

  void send(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = write(to_program_, text.data() + done, text.size() - done);
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  }

  /// Reads the screen until `text` has appeared `times` times in all of it; false when
  /// the program ends (or 20 s pass) first.
  bool wait_for(const std::string& text, std::size_t times = 1) {
    for (;;) {
      std::size_t seen = 0;
      for (std::size_t at = screen_.find(text); at != std::string::npos;
           at = screen_.find(text, at + text.size()))
        ++seen;
      if (seen >= times) return true;
      pollfd p{from_program_, POLLIN, 0};
      if (poll(&p, 1, 20000) <= 0) return false;
      char buf[4096];
      const ssize_t n = read(from_program_, buf, sizeof buf);
      if (n <= 0) return false;
      screen_.append(buf, static_cast<std::size_t>(n));
    }
  }

  void signal(int number) const { kill(pid_, number); }

  /// Closes standard input and waits for the end; the exit status (128 + n for a signal n
  /// that ended the process).
  int finish() {
    close(to_program_);
    to_program_ = -1;
    char buf[4096];
    ssize_t n = 0;
    while ((n = read(from_program_, buf, sizeof buf)) > 0)
      screen_.append(buf, static_cast<std::size_t>(n));
    int wstatus = 0;
    waitpid(pid_, &wstatus, 0);
    status_ = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    return status_;
  }

  /// Waits for the end without reading the screen first (a program blocked on a full
  /// screen must end by itself), then takes what the screen holds; the exit status.
  int wait_for_exit() {
    int wstatus = 0;
    waitpid(pid_, &wstatus, 0);
    status_ = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    char buf[4096];
    ssize_t n = 0;
    while ((n = read(from_program_, buf, sizeof buf)) > 0)
      screen_.append(buf, static_cast<std::size_t>(n));
    return status_;
  }

  const std::string& screen() const { return screen_; }
  std::string errors() const {
    std::ifstream in(err_path_, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  std::string err_path_;
  pid_t pid_ = -1;
  int to_program_ = -1;
  int from_program_ = -1;
  int status_ = -1;
  std::string screen_;
};

/// Waits until the file `name` in `dir` holds at least `size` bytes, woken by the file
/// system's own notice of each write (inotify); false when 20 s pass first.
inline bool wait_for_file_size(const TestDir& dir, const std::string& name, std::uintmax_t size) {
  const int watch = inotify_init1(IN_CLOEXEC);
  if (watch < 0) return false;
  inotify_add_watch(watch, dir.path().c_str(), IN_MODIFY | IN_CREATE | IN_CLOSE_WRITE);
  bool reached = false;
  for (;;) {
    std::error_code ec;
    const std::uintmax_t now = std::filesystem::file_size(dir.path() / name, ec);
    if (!ec && now >= size) {
      reached = true;
      break;
    }
    pollfd p{watch, POLLIN, 0};
    if (poll(&p, 1, 20000) <= 0) break;
    char events[4096];
    if (read(watch, events, sizeof events) <= 0) break;
  }
  close(watch);
  return reached;
}

}  // namespace ktz::test
