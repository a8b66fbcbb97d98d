/*
 * Feeds scripted answers to the question helpers and compares the exact screen text, which shows
 * what is repeated after a bad answer. Unreadable text and a refused value are separate cases,
 * each with its own rule in the policy. The check function decides on refusal, and the screen
 * callback is called again only when the whole screen is to be repeated.
 */
#include "common/prompted_input.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "common/fatal_error.h"

namespace ktz::test {

using namespace ktz::common;

namespace {

/// A negative value is refused with a message, 0 without one.
Refusal positive(float v) {
  // The two kinds of refusal let the tests tell a message with its blank lines from a bare repeat
  // of the question.
  if (v < 0.0f) return refuse(" NEGATIVE");
  if (v == 0.0f) return refuse();
  return kAccepted;
}

struct RealCase {
  const char* what;
  const char* input;
  AskPolicy policy;
  const char* screen;
  float value;
};

TEST(PromptedInput, AsksARealAgainAsItsPolicySays) {
  const AskPolicy prompt_only{.after_unreadable = AskAgain::kPromptOnly};
  // Moves the blank line from before the message to after it. By default "-1" gives an empty line,
  // NEGATIVE and the prompt; here it gives NEGATIVE, an empty line, the screen and the prompt.
  const AskPolicy whole{.after_refusal = AskAgain::kWholeScreen,
                        .blank_lines_before_message = 0,
                        .blank_lines_after_message = 1};
  const RealCase cases[] = {
      {"accepted at once", "2.5\n", {}, "SCREEN\nASK> ", 2.5f},
      {"blank lines are no answer", "  \n\n2.5\n", {}, "SCREEN\nASK> ", 2.5f},
      {"unreadable: whole screen", "x\n2.5\n", {}, "SCREEN\nASK> SCREEN\nASK> ", 2.5f},
      {"unreadable: prompt only", "x\n2.5\n", prompt_only, "SCREEN\nASK> ASK> ", 2.5f},
      {"refused with message: prompt only",
       "-1\n2.5\n",
       {},
       "SCREEN\nASK> \nNEGATIVE\nASK> ",
       2.5f},
      {"refused silently: no blank line either", "0\n2.5\n", {}, "SCREEN\nASK> ASK> ", 2.5f},
      {"refused with message: whole screen", "-1\n2.5\n", whole,
       "SCREEN\nASK> NEGATIVE\n\nSCREEN\nASK> ", 2.5f},
      {"refused silently: whole screen", "0\n2.5\n", whole, "SCREEN\nASK> SCREEN\nASK> ", 2.5f},
      {"every way in turn", "x\n-3\n0\n7\n", prompt_only,
       "SCREEN\nASK> ASK> \nNEGATIVE\nASK> ASK> ", 7.0f},
  };
  for (const RealCase& t : cases) {
    std::istringstream in(t.input);
    std::ostringstream out;
    // With false, no line break is written after an answer, so a repeated prompt follows "ASK> "
    // directly in the expected text.
    Console c(in, out, false);
    const float v = ask_real(
        c, [&] { c.write(" SCREEN"); }, " ASK> ", positive, t.policy);
    EXPECT_EQ(v, t.value) << t.what;
    EXPECT_EQ(out.str(), t.screen) << t.what;
  }
}

TEST(PromptedInput, MenuChoiceShowsTheScreenAgainUntilInRange) {
  struct Case {
    const char* input;
    int value;
    // One showing for each rejected answer plus one for the accepted: 4, x and -1 fail before 3,
    // which makes four.
    int screens;
  };
  const Case cases[] = {
      {"1\n", 1, 1},
      {"3\n", 3, 1},
      {"0\n2\n", 2, 2},
      {"4\nx\n-1\n3\n", 3, 4},
  };
  for (const Case& t : cases) {
    std::istringstream in(t.input);
    std::ostringstream out;
    Console c(in, out, false);
    int screens = 0;
    // The screen ends with its own prompt: the reader writes no prompt of its own.
    const int v = ask_menu_choice(
        c,
        [&] {
          ++screens;
          c.prompt(" PICK < 1 - 3 > ");
        },
        "", 1, 3);
    EXPECT_EQ(v, t.value) << t.input;
    EXPECT_EQ(screens, t.screens) << t.input;
    std::string expected;
    for (int i = 0; i < t.screens; ++i) expected += "PICK < 1 - 3 > ";
    EXPECT_EQ(out.str(), expected) << t.input;
  }
}

TEST(PromptedInput, AnUnreadableAnswerCanEndTheQuestion) {
  const struct {
    const char* input;
    // No value means the question ended on an unreadable answer. In the second case the 4 is still
    // waiting in the input, as the single prompt shows.
    std::optional<float> value;
    const char* screen;
  } cases[] = {
      {"4\n", 4.0f, "SCREEN\nASK> "},
      {"x\n4\n", std::nullopt, "SCREEN\nASK> "},
      // Refusals are asked again as ever; only an unreadable answer ends the question.
      {"-1\n0\nx\n", std::nullopt, "SCREEN\nASK> \nNEGATIVE\nASK> ASK> "},
  };
  for (const auto& t : cases) {
    std::istringstream in(t.input);
    std::ostringstream out;
    Console c(in, out, false);
    const std::optional<float> v = ask_unless_unreadable<float>(
        c, [&] { c.write(" SCREEN"); }, " ASK> ", positive);
    EXPECT_EQ(v, t.value) << t.input;
    EXPECT_EQ(out.str(), t.screen) << t.input;
  }
}

TEST(PromptedInput, EndOfInputEndsTheRunInsteadOfAskingForever) {
  // Neither answer is acceptable, so the helper asks a third time and meets the end of input;
  // without the exception it would loop forever.
  std::istringstream in("x\n-1\n");
  std::ostringstream out;
  Console c(in, out, false);
  EXPECT_THROW(ask_real(c, no_screen, " ASK> ", positive), FatalError);
}

}  // namespace

}  // namespace ktz::test
