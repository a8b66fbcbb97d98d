#pragma once

// Whole scripted sessions replayed with faults: the input cut after every line, and bad
// answers typed before every numeric answer. Shared by the tests of both programs.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/memory_session.h"
#include "tests/support/test_dir.h"
#include "tests/support/transcript.h"

namespace ktz::test {

/// What kind of prompt an answer of a scripted session goes to.
enum class Prompt {
  kInteger,  ///< a menu or count: an unreadable answer asks again
  kReal,     ///< a value: an unreadable answer asks again
  kOther,    ///< a pause, a text, or a number whose unreadable answer moves the dialogue elsewhere
};

struct Answer {
  const char* text;
  Prompt prompt;
};

/// A scripted session: the aircraft file fixture, the answers, the files it writes.
struct ScriptedSession {
  const char* program;
  const char* aircraft_file;  ///< name in the program's folder
  const char* fixture;        ///< file under tests/fixtures
  std::vector<Answer> answers;
  std::vector<const char*> outputs;  ///< files the session writes (LPT1, report files)
  ProgramEntry entry = nullptr;      ///< the program's entry point, for runs in memory
};

/// The answers from `from` to `to` (exclusive), with `extra` typed before answer `before`.
inline std::string script(const ScriptedSession& session, std::size_t to,
                          std::size_t before = SIZE_MAX, const std::string& extra = {}) {
  std::string text;
  for (std::size_t i = 0; i < to && i < session.answers.size(); ++i) {
    if (i == before) text += extra + "\n";
    text += std::string(session.answers[i].text) + "\n";
  }
  return text;
}

/// Runs the session's input in a fresh folder and returns the run with the files it wrote.
struct SessionResult {
  ProgramRun run;
  std::vector<std::string> files;
};

/// Runs `session` as a process on `input` in a fresh folder: its screen, status and files.
inline SessionResult run_session(const ScriptedSession& session, const std::string& input) {
  TestDir dir;
  dir.write(session.aircraft_file, fixture(session.fixture));
  SessionResult result;
  result.run = run_program(session.program, dir, input);
  for (const char* name : session.outputs)
    result.files.push_back(dir.exists(name) ? dir.read(name) : "(none)");
  return result;
}

/// The same run in this process on the in-memory platform (the input faults need no
/// process: they meet the dialogues, not the files).
inline SessionResult run_session_in_memory(const ScriptedSession& session,
                                           const std::string& input) {
  common::MemoryPlatform files;
  files.write(session.aircraft_file, fixture(session.fixture));
  SessionResult result;
  result.run = run_in_memory(session.entry, files, input);
  for (const char* name : session.outputs)
    result.files.push_back(files.exists(name) ? files.read(name) : "(none)");
  return result;
}

/// The first "nan" or "inf" (any case) standing alone as a number would, not inside a word
/// such as "reinforced"; empty when there is none.
inline std::string non_finite_number_in(const std::string& text) {
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
    const std::string word = {lower(text[i]), lower(text[i + 1]), lower(text[i + 2])};
    if (word != "nan" && word != "inf") continue;
    if (i > 0 && letter(text[i - 1])) continue;
    if (i + 3 < text.size() && letter(text[i + 3]) && text.compare(i, 8, "infinity") != 0 &&
        text.compare(i, 8, "Infinity") != 0 && text.compare(i, 8, "INFINITY") != 0)
      continue;
    return text.substr(i, 8);
  }
  return {};
}

/// Unreadable answers of every kind a user can type by mistake.
inline std::vector<std::string> bad_answers(Prompt prompt) {
  std::vector<std::string> bad = {"abc",
                                  "nan",
                                  "inf",
                                  "-Infinity",
                                  "1e39",
                                  ",",
                                  "/",
                                  "3*4",
                                  std::string(100000, '9'),
                                  std::string("7\0", 2),
                                  "\xff\xfe\x80"};
  if (prompt == Prompt::kInteger) bad.push_back("2.5");
  return bad;
}

/// The session cut after each of its lines ends with exit
/// status 1 and the end-of-input message, never hangs; the
/// whole session stops normally. Reports written before
/// the cut are kept whole: once all of a report's answers
/// are in, the file equals the full run's.
inline void expect_every_cut_ends_cleanly(const ScriptedSession& session) {
  const SessionResult full =
      run_session_in_memory(session, script(session, session.answers.size()));
  ASSERT_EQ(full.run.status, 0) << full.run.errors;
  for (std::size_t cut = 0; cut < session.answers.size(); ++cut) {
    const SessionResult r = run_session_in_memory(session, script(session, cut));
    EXPECT_EQ(r.run.status, 1) << "cut after " << cut << " lines";
    EXPECT_NE(r.run.errors.find("end of standard input"), std::string::npos) << "cut after " << cut;
    EXPECT_EQ(std::count(r.run.errors.begin(), r.run.errors.end(), '\n'), 1) << r.run.errors;
  }
  // Cut before the very last answer (the stop): every
  // report is complete.
  const SessionResult last =
      run_session_in_memory(session, script(session, session.answers.size() - 1));
  EXPECT_EQ(last.files, full.files);
}

/// A bad answer typed before any numeric answer is refused
/// and the same prompt (or its screen) comes again: the
/// session then goes on and writes exactly the same
/// reports.
inline void expect_bad_answers_are_asked_again(const ScriptedSession& session) {
  const SessionResult full =
      run_session_in_memory(session, script(session, session.answers.size()));
  ASSERT_EQ(full.run.status, 0) << full.run.errors;
  for (std::size_t i = 0; i < session.answers.size(); ++i) {
    const Prompt prompt = session.answers[i].prompt;
    if (prompt == Prompt::kOther) continue;
    for (const std::string& bad : bad_answers(prompt)) {
      const SessionResult r =
          run_session_in_memory(session, script(session, session.answers.size(), i, bad));
      EXPECT_EQ(r.run.status, 0) << "bad answer \"" << bad.substr(0, 12) << "\" before answer " << i
                                 << ": " << r.run.errors;
      EXPECT_EQ(r.files, full.files)
          << "bad answer \"" << bad.substr(0, 12) << "\" before answer " << i;
      EXPECT_EQ(non_finite_number_in(r.run.screen), "")
          << "on the screen after a bad answer before "
             "answer "
          << i;
    }
  }
}

/// A session run in a folder prepared by `prepare` (after
/// the aircraft file is written).
template <typename Prepare>
SessionResult run_session_in(const ScriptedSession& session, const std::string& input,
                             Prepare prepare) {
  TestDir dir;
  dir.write(session.aircraft_file, fixture(session.fixture));
  prepare(dir);
  SessionResult result;
  result.run = run_program(session.program, dir, input);
  // A file replaced by a link to a device (/dev/full reads
  // as endless zeros) is not read.
  for (const char* name : session.outputs) {
    const bool link = std::filesystem::is_symlink(dir.path() / name);
    result.files.push_back(link ? "(link)" : dir.exists(name) ? dir.read(name) : "(none)");
  }
  return result;
}

/// A report name typed where the session names its report file, and the line the screen
/// shows when that name is refused.
struct RefusedName {
  const char* name;
  const char* screen;
};

/// Each refused name, typed before the good name of the session's report (the answer two
/// before the stop), shows its line and is asked again; the good name then gets the whole
/// report and every output file ends as in the session without the refused name.
template <typename Prepare>
void expect_refused_names_asked_again(const ScriptedSession& session, Prepare prepare,
                                      std::initializer_list<RefusedName> refused) {
  const SessionResult full =
      run_session_in(session, script(session, session.answers.size()), prepare);
  ASSERT_EQ(full.run.status, 0) << full.run.errors;
  for (const RefusedName& c : refused) {
    ScriptedSession retyped = session;
    retyped.answers.insert(retyped.answers.end() - 2, Answer{c.name, Prompt::kOther});
    const SessionResult r =
        run_session_in(retyped, script(retyped, retyped.answers.size()), prepare);
    EXPECT_EQ(r.run.status, 0) << c.name << ": " << r.run.errors;
    EXPECT_NE(r.run.screen.find(c.screen), std::string::npos) << c.name;
    EXPECT_EQ(r.files, full.files) << c.name;
  }
}

/// The answers of a session without its last one (the
/// stop), followed by `more`.
inline std::string script_then(const ScriptedSession& session,
                               std::initializer_list<const char*> more) {
  std::string text = script(session, session.answers.size() - 1);
  for (const char* line : more) text += std::string(line) + "\n";
  return text;
}

}  // namespace ktz::test
