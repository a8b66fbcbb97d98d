#pragma once

// One dialogue run over typed answers, the screen in memory.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "common/console.h"
#include "common/fatal_error.h"

namespace ktz::test {

/// Runs `dialogue` over `input` and returns the screen; fails the test when the dialogue
/// wants more answers than given or leaves some unread.
inline std::string run_dialogue(const std::string& input,
                                const std::function<void(common::Console&)>& dialogue) {
  std::istringstream in(input);
  std::ostringstream out;
  common::Console console(in, out, true);
  try {
    dialogue(console);
  } catch (const common::FatalError& e) {
    ADD_FAILURE() << "the dialogue asked for more answers: " << e.what();
  }
  EXPECT_TRUE(in.peek() == std::char_traits<char>::eof()) << "answers left over";
  return out.str();
}

}  // namespace ktz::test
