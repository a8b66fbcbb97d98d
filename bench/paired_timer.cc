// Paired timing of two commands for scripts/time_sessions: runs A and B alternately
// (A B A B ...), each by fork and exec with its standard input from a file and its standard
// output to /dev/null, and prints the median of the pairwise ratios A/B. Alternating keeps
// slow drifts of the machine (frequency, cache, other load) out of the ratio.
//   ktz_paired_timer RUNS  A_FOLDER A_INPUT A_PROGRAM A_CLEAN  B_FOLDER B_INPUT B_PROGRAM B_CLEAN
// FOLDER is the working folder of the run; CLEAN a comma-separated list of files removed
// from it before every run (not timed), or "-" for none. Two untimed pairs come first.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Command {
  std::string folder;
  std::string input;
  std::string program;
  std::vector<std::string> clean;
};

std::vector<std::string> split_list(const std::string& list) {
  std::vector<std::string> items;
  if (list == "-") return items;
  std::stringstream s(list);
  for (std::string item; std::getline(s, item, ',');) {
    if (!item.empty()) items.push_back(item);
  }
  return items;
}

/// One run of `c`, its wall time in seconds; exits the timer when the run fails.
double run_once(const Command& c) {
  for (const std::string& name : c.clean) std::remove((c.folder + "/" + name).c_str());
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("fork");
    std::exit(1);
  }
  if (pid == 0) {
    const int in = open(c.input.c_str(), O_RDONLY);
    const int out = open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0 || chdir(c.folder.c_str()) != 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    execl(c.program.c_str(), c.program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      std::perror("waitpid");
      std::exit(1);
    }
  }
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed in %s (status %d)\n", c.program.c_str(), c.folder.c_str(),
                 WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    std::exit(1);
  }
  return std::chrono::duration<double>(end - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 10) {
    std::fprintf(stderr,
                 "usage: ktz_paired_timer RUNS A_FOLDER A_INPUT A_PROGRAM A_CLEAN B_FOLDER "
                 "B_INPUT B_PROGRAM B_CLEAN\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  if (runs <= 0) {
    std::fprintf(stderr, "ktz_paired_timer: RUNS must be a positive number\n");
    return 2;
  }
  const Command a{argv[2], argv[3], argv[4], split_list(argv[5])};
  const Command b{argv[6], argv[7], argv[8], split_list(argv[9])};
  for (int i = 0; i < 2; ++i) {
    run_once(a);
    run_once(b);
  }
  std::vector<double> times_a, times_b, ratios;
  for (int i = 0; i < runs; ++i) {
    const double ta = run_once(a);
    const double tb = run_once(b);
    times_a.push_back(ta);
    times_b.push_back(tb);
    ratios.push_back(ta / tb);
  }
  std::printf("median times: %.3f ms and %.3f ms\n", median(times_a) * 1000,
              median(times_b) * 1000);
  std::printf("median of %d pairwise ratios: %.2f\n", runs, median(ratios));
  return 0;
}
