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
#include "tests/support/file_platform.h"
#include "tests/support/test_dir.h"
#include "tests/support/text_lines.h"
#include "tests/support/transcript.h"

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

/// The printer output of records written with blank carriage control: each shown line
/// and its line break.
inline std::string printed(const std::vector<std::string>& records) {
  std::string text;
  for (const std::string& line : shown(records)) text += line + "\n";
  return text;
}

/// A fresh design state (too large for the stack of a test).
inline std::unique_ptr<FlexibleDesignState> fresh_state() {
  return std::make_unique<FlexibleDesignState>();
}

}  // namespace ktz::flexible
