#include "common/process_guard.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "common/fatal_error.h"

namespace ktz::common {

namespace {

volatile std::sig_atomic_t g_caught_signal = 0;
// /dev/null, read only: what standard input becomes when a signal stops the session.
int g_null_input = -1;

extern "C" void on_stop_signal(int signal_number) {
  g_caught_signal = signal_number;
  // Only async-signal-safe calls: the blocked read of the answer (retried by the stream
  // library after EINTR) now reads the end of /dev/null and returns.
  if (g_null_input >= 0) dup2(g_null_input, STDIN_FILENO);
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

  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);

  struct sigaction stop {};
  stop.sa_handler = on_stop_signal;
  sigemptyset(&stop.sa_mask);
  stop.sa_flags = SA_RESTART;
  for (int s : {SIGINT, SIGHUP, SIGTERM}) sigaction(s, &stop, nullptr);
}

int caught_signal() {
  return g_caught_signal;
}

void throw_if_interrupted() {
  const int s = g_caught_signal;
  if (s != 0) throw FatalError(std::string("interrupted by ") + signal_name(s), 128 + s);
}

}  // namespace ktz::common
