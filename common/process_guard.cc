#include "common/process_guard.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "common/fatal_error.h"

namespace ktz::common {

namespace {

volatile std::sig_atomic_t g_caught_signal = 0;
// /dev/null, read only: what standard input becomes when a signal stops the session.
int g_null_input = -1;
// A pipe written once per stop signal and never read: its read end polls readable from
// the first stop on, so no wait can miss a signal that came just before it began.
int g_stop_pipe[2] = {-1, -1};
bool g_errors_share_the_screen = false;

extern "C" void on_stop_signal(int signal_number) {
  const int saved_errno = errno;
  g_caught_signal = signal_number;
  // Only async-signal-safe calls: the blocked read of the answer (retried by the stream
  // library after EINTR) now reads the end of /dev/null and returns.
  if (g_null_input >= 0) dup2(g_null_input, STDIN_FILENO);
  if (g_stop_pipe[1] >= 0) {
    const char mark = 1;
    // A full pipe is readable already; nothing to do when the write fails.
    if (write(g_stop_pipe[1], &mark, 1) < 0) {
    }
  }
  errno = saved_errno;
}

const char* signal_name(int signal_number) {
  switch (signal_number) {
    case SIGINT:
      return "SIGINT";
    case SIGHUP:
      return "SIGHUP";
    case SIGTERM:
      return "SIGTERM";
    default:
      return "a signal";
  }
}

}  // namespace

void prepare_process() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0) continue;
    // Opened read only: a write to a closed standard output or error fails (EBADF).
    const int null = open("/dev/null", O_RDONLY);
    if (null >= 0 && null != fd) {
      dup2(null, fd);
      close(null);
    }
  }
  if (g_null_input < 0) g_null_input = open("/dev/null", O_RDONLY | O_CLOEXEC);
  struct stat out {};
  struct stat err {};
  g_errors_share_the_screen = fstat(STDOUT_FILENO, &out) == 0 && fstat(STDERR_FILENO, &err) == 0 &&
                              out.st_dev == err.st_dev && out.st_ino == err.st_ino;
  if (g_stop_pipe[0] < 0 && pipe2(g_stop_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    g_stop_pipe[0] = g_stop_pipe[1] = -1;
  }

  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
  sigaction(SIGXFSZ, &ignore, nullptr);

  // No SA_RESTART: a call that waits (a lock, a write to a full FIFO, a child) returns
  // EINTR, and its caller sees the stop.
  struct sigaction stop {};
  stop.sa_handler = on_stop_signal;
  sigemptyset(&stop.sa_mask);
  stop.sa_flags = 0;
  for (int s : {SIGINT, SIGHUP, SIGTERM}) sigaction(s, &stop, nullptr);
}

int caught_signal() {
  return g_caught_signal;
}

bool errors_share_the_screen() {
  return g_errors_share_the_screen;
}

int stop_signal_descriptor() {
  return g_stop_pipe[0];
}

std::optional<FatalError> interruption() {
  const int s = g_caught_signal;
  if (s == 0) return std::nullopt;
  return FatalError(std::string("interrupted by ") + signal_name(s), 128 + s);
}

void throw_if_interrupted() {
  if (std::optional<FatalError> stop = interruption()) throw *stop;
}

}  // namespace ktz::common
