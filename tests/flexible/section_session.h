#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/fatal_error.h"
#include "common/report_output.h"
#include "flexible/flexible_design_state.h"
#include "tests/file_platform.h"
#include "tests/test_dir.h"
#include "tests/transcript.h"

namespace ktz::flexible {

using namespace ktz::common;
using namespace ktz::test;

/// A section of the flexible program run in memory: typed answers in, the screen out,
/// the disk report file and the printer as files of a temporary folder.
class SectionSession {
 public:
  explicit SectionSession(const std::string& input = "") : in_(input) {}
  ~SectionSession() { out.close_all(); }

  /// Opens the disk report file and the printer, as after an output choice.
  void open_reports() {
    out.disk().open(dir_.file("REPORT"), OpenPolicy::kReplace);
    out.printer().open(dir_.file("LPT1"));
  }

  /// Runs `section`; fails the test when it asks for more answers than typed or leaves
  /// some unread.
  template <typename F>
  void run(F&& section) {
    try {
      section();
    } catch (const FatalError& e) {
      ADD_FAILURE() << "the section asked for more answers: " << e.what();
    }
    EXPECT_TRUE(in_.peek() == std::char_traits<char>::eof()) << "answers left over";
  }

  std::string screen() const { return screen_.str(); }
  std::vector<std::string> screen_lines() const { return lines_of(screen_.str()); }
  /// The disk report file as records (files closed first).
  std::vector<std::string> disk() {
    out.close_all();
    return lines_of(dir_.read("REPORT"));
  }
  /// The printer output as written to its device (files closed first).
  std::string printer() {
    out.close_all();
    return dir_.read("LPT1");
  }

 private:
  TestDir dir_;
  std::istringstream in_;
  std::ostringstream screen_;
  Console console_{in_, screen_, true};

 public:
  ReportOutput out{console_, file_platform()};
  Console& console() { return console_; }
};

inline std::string blanks(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

/// Records as the screen or printer shows them: without the carriage-control character.
inline std::vector<std::string> as_shown(const std::vector<std::string>& records) {
  std::vector<std::string> shown;
  for (const std::string& r : records) shown.push_back(r.empty() ? r : r.substr(1));
  return shown;
}

/// The printer output of records written with blank carriage control: each shown line
/// and its line break.
inline std::string printed(const std::vector<std::string>& records) {
  std::string text;
  for (const std::string& line : as_shown(records)) text += line + "\n";
  return text;
}

/// Index of the first line of `block` as a run within `lines` from `from` on, or -1.
inline int find_block(const std::vector<std::string>& lines, const std::vector<std::string>& block,
                      int from = 0) {
  auto start =
      lines.begin() + std::min<std::ptrdiff_t>(from, static_cast<std::ptrdiff_t>(lines.size()));
  auto at = std::search(start, lines.end(), block.begin(), block.end());
  return at == lines.end() ? -1 : static_cast<int>(at - lines.begin());
}

inline int count_of(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

/// A fresh design state (too large for the stack of a test).
inline std::unique_ptr<FlexibleDesignState> fresh_state() {
  return std::make_unique<FlexibleDesignState>();
}

/// n empty records.
inline std::vector<std::string> empty_lines(int n) {
  return std::vector<std::string>(static_cast<std::size_t>(n));
}

/// The concatenation of blocks of lines.
inline std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> blocks) {
  std::vector<std::string> all;
  for (const auto& b : blocks) all.insert(all.end(), b.begin(), b.end());
  return all;
}

}  // namespace ktz::flexible
