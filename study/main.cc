// ktz-study: many rigid and flexible designs, and design curves, from one TOML file, computed
// by the design programs' own computation steps.
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <atomic>
#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>

#include "common/posix_platform.h"
#include "study/study_program.h"

namespace {

std::atomic<bool> g_stop{false};
std::atomic<int> g_signal{0};

extern "C" void on_interrupt(int signal) {
  int none = 0;
  g_signal.compare_exchange_strong(none, signal);
  g_stop.store(true);
}

/// Every signal that asks a run to end (Ctrl-C, kill, a closed terminal, Ctrl-\, SIGUSR1
/// whose default would end it unannounced) ends it the same way: the rows and reports done stay
/// whole, one line names the signal. A closed pipe and a file-size limit are write errors (EPIPE,
/// EFBIG), reported as any other.
void catch_stop_signals() {
  struct sigaction action {};
  action.sa_handler = on_interrupt;
  sigemptyset(&action.sa_mask);
  // A write to a full pipe goes on after the signal, so that the row it holds is whole.
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1})
    sigaction(signal, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

/// Each worker thread allocates from an arena of its own, which the allocator grows a few
/// pages at a time: every step is an mprotect that holds the process's memory map while the
/// other workers fault their pages in, so eight workers each ran a third slower than one.
/// Arenas made 4 MiB at a time grow once or twice in a run; the pages stay untouched, and
/// so out of the resident memory, until used.
void grow_arenas_in_large_steps() {
#if defined(__GLIBC__)
  constexpr int kArenaStep = 4 << 20;
  (void)mallopt(M_TOP_PAD, kArenaStep);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  grow_arenas_in_large_steps();
  // The rows go out in whole lines: a CSV cut by a full disk or a file-size limit ends with
  // its last whole row, never with part of one.
  ktz::common::StandardStreamBuffer rows(STDOUT_FILENO, ktz::common::StreamUse::kRows);
  std::ostream out(&rows);
  try {
    catch_stop_signals();
    ktz::common::PosixPlatform platform;
    ktz::study::StudyEnvironment env{
        platform, out, std::cerr, &g_stop, isatty(STDERR_FILENO) != 0, {}, &std::cin, &g_signal};
    return ktz::study::run_study(argc, argv, env);
  } catch (const std::exception& e) {
    out.flush();
    std::fprintf(stderr, "ktz-study: %s\n", e.what());
    return ktz::study::kBadInput;
  }
}
