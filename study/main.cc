// ktz-study: many rigid and flexible designs, and design curves, from one TOML file, computed
// by the design programs' own computation steps.
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>

#include "common/posix_platform.h"
#include "study/study_program.h"

namespace {

std::atomic<bool> g_stop{false};

extern "C" void on_interrupt(int /*signal*/) {
  g_stop.store(true);
}

void catch_interrupt() {
  struct sigaction action {};
  action.sa_handler = on_interrupt;
  sigemptyset(&action.sa_mask);
  // A write to a full pipe goes on after the signal, so that the row it holds is whole.
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    catch_interrupt();
    ktz::common::PosixPlatform platform;
    ktz::study::StudyEnvironment env{
        platform, std::cout, std::cerr, &g_stop, isatty(STDERR_FILENO) != 0, {}, &std::cin};
    return ktz::study::run_study(argc, argv, env);
  } catch (const std::exception& e) {
    std::fflush(stdout);
    std::fprintf(stderr, "ktz-study: %s\n", e.what());
    return ktz::study::kBadInput;
  }
}
