#pragma once

// Reports, printer and screen under faults a user meets: a stop signal at a prompt, a
// printer FIFO with no reader or whose reader goes away, standard output that cannot be
// written, several sessions printing at once. Shared by the tests of both programs.

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <thread>

#include "tests/support/live_session.h"
#include "tests/support/session_robustness.h"

namespace ktz::test {

/// How many line breaks `text` holds.
inline std::size_t lines_in(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

/// The contents of the session's report and printer files in `dir`.
inline std::vector<std::string> outputs_of(const ScriptedSession& session, const TestDir& dir) {
  std::vector<std::string> files;
  for (const char* name : session.outputs)
    files.push_back(dir.exists(name) ? dir.read(name) : "(none)");
  return files;
}

/// The session run live up to its last answer (the stop): waiting at `last_prompt`, its
/// reports are already whole in their files; SIGINT or SIGHUP there ends the run with one
/// line naming the signal, exit status 128 + n, and every report as a normal stop leaves it.
inline void expect_stop_signals_keep_finished_reports(const ScriptedSession& session,
                                                      const std::string& last_prompt) {
  const SessionResult full = run_session(session, script(session, session.answers.size()));
  ASSERT_EQ(full.run.status, 0) << full.run.errors;
  const std::size_t shown = count_of(full.run.screen, last_prompt);
  ASSERT_GT(shown, 0U) << last_prompt;
  for (int sig : {SIGINT, SIGHUP}) {
    TestDir dir;
    dir.write(session.aircraft_file, fixture(session.fixture));
    LiveSession live(session.program, dir);
    live.send(script(session, session.answers.size() - 1));
    ASSERT_TRUE(live.wait_for(last_prompt, shown)) << live.screen();
    EXPECT_EQ(outputs_of(session, dir), full.files) << "while waiting, signal " << sig;
    live.signal(sig);
    EXPECT_EQ(live.finish(), 128 + sig);
    const std::string errors = live.errors();
    EXPECT_EQ(lines_in(errors), 1U) << errors;
    EXPECT_NE(errors.find(sig == SIGINT ? "SIGINT" : "SIGHUP"), std::string::npos) << errors;
    EXPECT_EQ(outputs_of(session, dir), full.files) << "after signal " << sig;
  }
}

/// The program's name as its error lines begin: "KTZ412M".
inline std::string program_name(const ScriptedSession& session) {
  return std::filesystem::path(session.program).filename().string();
}

/// A session whose last request (the answers before the stop) writes the report `disk` and
/// prints it, run again with the same `request` typed at `menu_prompt` after the printer's
/// file and the report file were removed, or renamed, from a second window: the second
/// report and printout go to new files under the names (the rule for a new name), and the
/// renamed files keep the first ones untouched.
inline void expect_output_follows_removed_and_renamed_files(const ScriptedSession& session,
                                                            const std::vector<const char*>& request,
                                                            const std::string& menu_prompt,
                                                            const char* disk) {
  const SessionResult once = run_session(session, script(session, session.answers.size()));
  ASSERT_EQ(once.run.status, 0) << once.run.errors;
  std::string again;
  for (const char* line : request) again += std::string(line) + "\n";
  again += session.answers.back().text + std::string("\n");
  TestDir normal;
  normal.write(session.aircraft_file, fixture(session.fixture));
  ASSERT_EQ(
      run_program(session.program, normal, script(session, session.answers.size() - 1) + again)
          .status,
      0);
  // What the second request adds to each file in a session where nothing is moved.
  const std::string printed = once.files[0];
  const std::string written = once.files[1];
  ASSERT_TRUE(normal.read("LPT1").starts_with(printed));
  ASSERT_TRUE(normal.read(disk).starts_with(written));
  const std::string printed_again = normal.read("LPT1").substr(printed.size());
  const std::string written_again = normal.read(disk).substr(written.size());
  ASSERT_FALSE(printed_again.empty());
  ASSERT_FALSE(written_again.empty());
  const std::size_t menus = static_cast<std::size_t>(count_of(once.run.screen, menu_prompt));
  for (const bool renamed : {false, true}) {
    const char* how = renamed ? "renamed" : "removed";
    TestDir dir;
    dir.write(session.aircraft_file, fixture(session.fixture));
    LiveSession live(session.program, dir);
    live.send(script(session, session.answers.size() - 1));
    ASSERT_TRUE(live.wait_for(menu_prompt, menus)) << live.screen();
    for (const std::string& name : {std::string("LPT1"), std::string(disk)}) {
      if (renamed) {
        std::filesystem::rename(dir.path() / name, dir.path() / (name + ".OLD"));
      } else {
        std::filesystem::remove(dir.path() / name);
      }
    }
    live.send(again);
    EXPECT_EQ(live.finish(), 0) << how << ": " << live.errors();
    EXPECT_EQ(live.errors(), "") << how;
    EXPECT_EQ(dir.read("LPT1"), printed_again) << how;
    EXPECT_EQ(dir.read(disk), written_again) << how;
    if (renamed) {
      EXPECT_EQ(dir.read("LPT1.OLD"), printed);
      EXPECT_EQ(dir.read(std::string(disk) + ".OLD"), written);
    }
  }
}

/// Fills the FIFO that `writer` writes (non-blocking) until it takes no more.
inline void fill_fifo(int writer) {
  const std::string block(4096, 'x');
  while (write(writer, block.data(), block.size()) > 0) {
  }
  while (write(writer, "x", 1) > 0) {
  }
}

/// A stop signal ends each wait outside a prompt as it ends a prompt: one line naming the
/// signal, exit status 128 + n, every finished report whole. The waits: the printer's
/// lock held by another program, a printer FIFO whose reader stopped reading (both met
/// by the session's last request, to disk and printer, once its disk report `disk` is
/// written), and an aircraft data file that is a FIFO no program writes yet.
inline void expect_stop_signals_end_every_wait(const ScriptedSession& session, const char* disk) {
  const SessionResult once = run_session(session, script(session, session.answers.size()));
  ASSERT_EQ(once.run.status, 0) << once.run.errors;
  const std::string written = once.files[1];
  const std::string name = program_name(session);
  auto expect_stopped = [&](LiveSession& live, int sig, const char* what) {
    live.signal(sig);
    EXPECT_EQ(live.finish(), 128 + sig) << what;
    EXPECT_EQ(live.errors(), name + ": interrupted by SIG" + sigabbrev_np(sig) + "\n") << what;
  };
  {
    TestDir dir;
    dir.write(session.aircraft_file, fixture(session.fixture));
    dir.write("LPT1", "");
    const int held = open(dir.file("LPT1").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    LiveSession live(session.program, dir);
    live.send(script(session, session.answers.size() - 1));
    ASSERT_TRUE(wait_for_file_size(dir, disk, written.size()));
    expect_stopped(live, SIGINT, "waiting for the printer's lock");
    EXPECT_EQ(dir.read(disk), written);
    EXPECT_EQ(dir.read("LPT1"), "");
    close(held);
  }
  {
    TestDir dir;
    dir.write(session.aircraft_file, fixture(session.fixture));
    ASSERT_EQ(mkfifo(dir.file("LPT1").c_str(), 0644), 0);
    const int reader = open(dir.file("LPT1").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const int writer = open(dir.file("LPT1").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    fill_fifo(writer);
    LiveSession live(session.program, dir);
    live.send(script(session, session.answers.size() - 1));
    ASSERT_TRUE(wait_for_file_size(dir, disk, written.size()));
    expect_stopped(live, SIGTERM, "writing to a printer FIFO nobody reads");
    EXPECT_EQ(dir.read(disk), written);
    close(writer);
    close(reader);
  }
  {
    TestDir dir;
    ASSERT_EQ(mkfifo(dir.file(session.aircraft_file).c_str(), 0644), 0);
    LiveSession live(session.program, dir, {.errors_on_screen = true});
    // The title shows while the data is awaited.
    ASSERT_TRUE(live.wait_for("PRESENTS")) << live.screen();
    const std::string title = live.screen();
    live.signal(SIGHUP);
    EXPECT_EQ(live.finish(), 128 + SIGHUP);
    // The error line shares the screen; its last line was complete, so no blank line first.
    EXPECT_EQ(live.screen(), title + name + ": interrupted by SIGHUP\n");
    EXPECT_FALSE(dir.exists("LPT1"));
  }
  {
    // A data file that is a FIFO fed by another program is read as before.
    TestDir dir;
    ASSERT_EQ(mkfifo(dir.file(session.aircraft_file).c_str(), 0644), 0);
    LiveSession live(session.program, dir);
    std::ofstream(dir.path() / session.aircraft_file, std::ios::binary) << fixture(session.fixture);
    live.send(script(session, session.answers.size()));
    EXPECT_EQ(live.finish(), 0) << live.errors();
    EXPECT_EQ(dir.read(disk), written);
  }
}

/// A screen whose reader stopped reading (a pipe into a pager, a terminal held by Ctrl-S)
/// blocks the program's writes; a stop signal ends that wait too, with its one line.
inline void expect_stop_signal_ends_a_blocked_screen(const ScriptedSession& session) {
  TestDir dir;
  dir.write(session.aircraft_file, fixture(session.fixture));
  // One page of pipe: the session's screen is several times that.
  LiveSession live(session.program, dir, {.screen_pipe_size = 4096});
  live.send(script(session, session.answers.size()));
  ASSERT_TRUE(live.wait_for("PRESENTS")) << live.screen();
  live.signal(SIGTERM);
  EXPECT_EQ(live.wait_for_exit(), 128 + SIGTERM);
  EXPECT_EQ(live.errors(), program_name(session) + ": interrupted by SIGTERM\n");
}

/// A stop signal at a prompt, with the error line on the same screen (a terminal): the
/// line starts on a line of its own, after the prompt the cursor was left on.
inline void expect_interrupted_line_after_a_prompt_starts_its_own_line(
    const ScriptedSession& session) {
  TestDir dir;
  dir.write(session.aircraft_file, fixture(session.fixture));
  LiveSession live(session.program, dir, {.errors_on_screen = true});
  const std::string prompt = "Press < ENTER > to continue. ";
  ASSERT_TRUE(live.wait_for(prompt)) << live.screen();
  live.signal(SIGINT);
  EXPECT_EQ(live.finish(), 128 + SIGINT);
  EXPECT_TRUE(
      live.screen().ends_with(prompt + "\n" + program_name(session) + ": interrupted by SIGINT\n"))
      << live.screen().substr(live.screen().size() > 200 ? live.screen().size() - 200 : 0);
}

/// Under a file-size limit (`ulimit -f`) the report that outgrows it (the session's last
/// request, to disk only) ends the run with one line naming the file and the cause, exit
/// status 1, as any failed write does.
inline void expect_file_size_limit_is_a_write_error(const ScriptedSession& session,
                                                    const char* disk) {
  TestDir dir;
  dir.write(session.aircraft_file, fixture(session.fixture));
  LiveSession live(session.program, dir, {.file_size_limit = 1000});
  live.send(script(session, session.answers.size()));
  EXPECT_EQ(live.finish(), 1);
  EXPECT_EQ(live.errors(), program_name(session) + ": " + disk +
                               ": cannot write the report file: File too large\n");
  EXPECT_EQ(dir.read("LPT1"), "");
}

/// Reads `fd` until `n` bytes came or the writer closed it (or 20 s passed).
inline std::string read_bytes(int fd, std::size_t n) {
  std::string got;
  while (got.size() < n) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 20000) <= 0) break;
    char buf[4096];
    const ssize_t r = read(fd, buf, std::min(sizeof buf, n - got.size()));
    if (r <= 0) break;
    got.append(buf, static_cast<std::size_t>(r));
  }
  return got;
}

/// LPT1 a FIFO read by a spooler that takes the session's printer report and then goes
/// away: the next request (`more`, a report to disk and printer, then the stop) ends the
/// run with one line naming LPT1 and exit status 1, its disk report `disk_name` whole.
inline void expect_printer_reader_gone_is_one_error(const ScriptedSession& session,
                                                    std::initializer_list<const char*> more,
                                                    const std::string& disk_name) {
  const SessionResult first = run_session(session, script(session, session.answers.size()));
  ASSERT_EQ(first.run.status, 0);
  const std::string printed = first.files[0];  // LPT1
  ASSERT_FALSE(printed.empty());
  TestDir normal;
  normal.write(session.aircraft_file, fixture(session.fixture));
  ASSERT_EQ(run_program(session.program, normal, script_then(session, more)).status, 0);

  TestDir dir;
  dir.write(session.aircraft_file, fixture(session.fixture));
  ASSERT_EQ(mkfifo(dir.file("LPT1").c_str(), 0644), 0);
  // Not inherited by the program: its own read end would keep the FIFO read.
  const int reader = open(dir.file("LPT1").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  LiveSession live(session.program, dir);
  live.send(script(session, session.answers.size() - 1));
  EXPECT_EQ(read_bytes(reader, printed.size()), printed);
  close(reader);
  std::string rest;
  for (const char* line : more) rest += std::string(line) + "\n";
  live.send(rest);
  EXPECT_EQ(live.finish(), 1);
  const std::string errors = live.errors();
  EXPECT_EQ(lines_in(errors), 1U) << errors;
  EXPECT_NE(errors.find("LPT1"), std::string::npos) << errors;
  EXPECT_EQ(dir.read(disk_name), normal.read(disk_name));
}

/// LPT1 a FIFO that nobody reads: one line naming LPT1 and the remedy, exit status 1,
/// no prompt shown.
inline void expect_unread_printer_fifo_stops_at_start(const ScriptedSession& session) {
  TestDir dir;
  dir.write(session.aircraft_file, fixture(session.fixture));
  ASSERT_EQ(mkfifo(dir.file("LPT1").c_str(), 0644), 0);
  const ProgramRun run = run_program(session.program, dir, script(session, 3));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(lines_in(run.errors), 1U) << run.errors;
  EXPECT_NE(run.errors.find("LPT1"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("spooler"), std::string::npos) << run.errors;
  EXPECT_EQ(run.screen.find("ENTER"), std::string::npos) << run.screen;
}

/// Makes `path` the name of a Unix socket (the name stays when the socket is closed);
/// false when it cannot.
inline bool make_socket(const std::string& path) {
  const int sock = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (sock < 0 || path.size() >= sizeof address.sun_path) return false;
  path.copy(address.sun_path, path.size());
  const bool bound = bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(sock);
  return bound;
}

/// LPT1 a socket (which no program can open as a file): one line naming LPT1 that says
/// so (not a FIFO's advice), exit status 1, no prompt shown.
inline void expect_printer_socket_is_named_a_socket(const ScriptedSession& session) {
  TestDir dir;
  dir.write(session.aircraft_file, fixture(session.fixture));
  ASSERT_TRUE(make_socket(dir.file("LPT1")));
  const ProgramRun run = run_program(session.program, dir, script(session, 3));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, program_name(session) +
                            ": LPT1: cannot open the printer: it is a socket, which cannot be "
                            "written as a file; the printer must be a file, a device or a FIFO\n");
  EXPECT_EQ(run.screen.find("ENTER"), std::string::npos) << run.screen;
}

/// The whole session with standard output on `out_path` (closed when empty) and standard
/// error closed when `close_errors`.
inline ProgramRun run_with_screen(const ScriptedSession& session, const TestDir& dir,
                                  const std::string& out_path, bool close_errors) {
  dir.write(".stdin", script(session, session.answers.size()));
  const std::string in_path = dir.file(".stdin");
  const std::string err_path = dir.file(".stderr");
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.path().c_str()) != 0) _exit(126);
    // Every file is opened before a standard descriptor is closed, so none lands on it.
    const int in = open(in_path.c_str(), O_RDONLY);
    const int out = out_path.empty() ? -1 : open(out_path.c_str(), O_WRONLY);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(in, 0);
    if (out >= 0) dup2(out, 1);
    if (!close_errors) dup2(err, 2);
    for (int fd = 3; fd < 64; ++fd) close(fd);
    if (out < 0) close(1);
    if (close_errors) close(2);
    alarm(20);
    execl(session.program, session.program, static_cast<char*>(nullptr));
    _exit(127);
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  ProgramRun run;
  run.errors = close_errors ? "" : dir.read(".stderr");
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  return run;
}

/// Standard output that cannot be written (a full device, or closed at start): one line
/// naming standard output, exit status 1, and the printer never takes the screen. Standard
/// error closed at start: the printer never takes the error line.
inline void expect_screen_write_errors_end_the_run(const ScriptedSession& session) {
  const SessionResult full = run_session(session, script(session, session.answers.size()));
  ASSERT_EQ(full.run.status, 0);
  for (const std::string& out : {std::string("/dev/full"), std::string()}) {
    if (!out.empty() && !std::filesystem::exists(out)) continue;
    TestDir dir;
    dir.write(session.aircraft_file, fixture(session.fixture));
    const ProgramRun run = run_with_screen(session, dir, out, false);
    EXPECT_EQ(run.status, 1) << "screen " << (out.empty() ? "closed" : out);
    EXPECT_EQ(lines_in(run.errors), 1U) << run.errors;
    EXPECT_NE(run.errors.find("standard output"), std::string::npos) << run.errors;
    const std::string printer = dir.read("LPT1");
    EXPECT_TRUE(full.files[0].starts_with(printer)) << printer.substr(0, 200);
  }
  TestDir dir;  // no aircraft file: the run ends with an error line
  const ProgramRun run = run_with_screen(session, dir, "/dev/null", true);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(dir.exists("LPT1") ? dir.read("LPT1") : "", "");
}

/// Eight sessions printing at once into one LPT1, each `times` reports titled by itself
/// (`print` is the answers of one more printer report, "%" standing for its title): every
/// report reaches LPT1 in one piece.
inline void expect_parallel_prints_stay_whole(const ScriptedSession& session,
                                              const std::vector<const char*>& print, int times) {
  auto title = [](int run, int n) {
    return "PRINT-" + std::to_string(run) + "-" + std::to_string(n);
  };
  auto input = [&](int run) {
    std::string text = script(session, session.answers.size() - 1);
    for (int n = 0; n < times; ++n)
      for (const char* line : print)
        text += (std::string(line) == "%" ? title(run, n) : std::string(line)) + "\n";
    return text + session.answers.back().text + "\n";
  };
  // One report titled PRINT-0-0 alone, the pattern of every other one.
  TestDir single;
  single.write(session.aircraft_file, fixture(session.fixture));
  std::string one = script(session, session.answers.size() - 1);
  for (const char* line : print)
    one += (std::string(line) == "%" ? title(0, 0) : line) + std::string("\n");
  ASSERT_EQ(run_program(session.program, single, one + session.answers.back().text + "\n").status,
            0);
  const std::string pattern = single.read("LPT1");
  ASSERT_NE(pattern.find(title(0, 0)), std::string::npos);
  auto report = [&](int run, int n) {
    std::string r = pattern;
    const std::string t = title(run, n);
    r.replace(r.find(title(0, 0)), t.size(), t);
    return r;
  };

  TestDir shared;
  shared.write(session.aircraft_file, fixture(session.fixture));
  std::vector<std::thread> runs;
  std::vector<int> status(8, -1);
  for (int run = 0; run < 8; ++run) {
    shared.write(".in" + std::to_string(run), input(run));
    runs.emplace_back([&, run] {
      const std::string in_path = shared.file(".in" + std::to_string(run));
      const pid_t pid = fork();
      if (pid == 0) {
        if (chdir(shared.path().c_str()) != 0) _exit(126);
        dup2(open(in_path.c_str(), O_RDONLY), 0);
        dup2(open("/dev/null", O_WRONLY), 1);
        alarm(60);
        execl(session.program, session.program, static_cast<char*>(nullptr));
        _exit(127);
      }
      int wstatus = 0;
      waitpid(pid, &wstatus, 0);
      status[static_cast<std::size_t>(run)] = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    });
  }
  for (std::thread& t : runs) t.join();
  for (int s : status) EXPECT_EQ(s, 0);
  const std::string printed = shared.read("LPT1");
  // Titles have the same length, so every report has the pattern's length.
  ASSERT_EQ(printed.size(), 8U * static_cast<std::size_t>(times) * pattern.size());
  int split = 0;
  for (std::size_t at = 0; at < printed.size(); at += pattern.size()) {
    const std::size_t title_at = at + pattern.find(title(0, 0));
    const int run = printed[title_at + 6] - '0';
    const int n = printed[title_at + 8] - '0';
    if (run < 0 || run > 7 || n < 0 || n >= times ||
        printed.compare(at, pattern.size(), report(run, n)) != 0)
      ++split;
  }
  EXPECT_EQ(split, 0) << "reports not in one piece";
}

}  // namespace ktz::test
