#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

#include "common/console.h"

namespace ktz::common {

/// What is shown again before the prompt after an answer that is not taken.
enum class AskAgain {
  kWholeScreen,  ///< the question's screen, then its prompt
  kPromptOnly,   ///< the prompt alone
};

/// A rule's verdict on a readable answer: taken, or refused with a line saying why (an
/// empty line: refused without a word).
struct Refusal {
  bool refused = false;
  std::string_view message;
};

inline constexpr Refusal kAccepted{};

constexpr Refusal refuse(std::string_view message = {}) {
  return Refusal{true, message};
}

/// How a question is asked again. A refusal's message stands between the given numbers of
/// blank lines.
struct AskPolicy {
  AskAgain after_unreadable = AskAgain::kWholeScreen;
  AskAgain after_refusal = AskAgain::kPromptOnly;
  int blank_lines_before_message = 1;
  int blank_lines_after_message = 0;
};

/// A question whose screen is empty: only its prompt is shown.
inline void no_screen() {}

/// A rule that takes every readable answer.
template <typename T>
Refusal accept_any(T) {
  return kAccepted;
}

namespace detail {

template <typename T>
std::optional<T> read_answer(Console& c) {
  static_assert(std::is_same_v<T, std::int32_t> || std::is_same_v<T, float>);
  if constexpr (std::is_same_v<T, float>) {
    return c.read_real();
  } else {
    return c.read_integer();
  }
}

/// The question loop; with `give_up_when_unreadable` an unreadable answer ends it empty.
template <typename T, typename ShowScreen, typename Rule>
std::optional<T> ask_loop(Console& c, ShowScreen& show_screen, std::string_view prompt, Rule& rule,
                          const AskPolicy& policy, bool give_up_when_unreadable) {
  bool whole_screen = true;
  for (;;) {
    if (whole_screen) show_screen();
    c.prompt(prompt);
    const std::optional<T> answer = read_answer<T>(c);
    if (!answer) {
      if (give_up_when_unreadable) return std::nullopt;
      whole_screen = policy.after_unreadable == AskAgain::kWholeScreen;
      continue;
    }
    const Refusal verdict = rule(*answer);
    if (!verdict.refused) return answer;
    if (!verdict.message.empty()) {
      c.blank_lines(policy.blank_lines_before_message);
      c.write(verdict.message);
      c.blank_lines(policy.blank_lines_after_message);
    }
    whole_screen = policy.after_refusal == AskAgain::kWholeScreen;
  }
}

}  // namespace detail

/// One question asked until an answer is taken: `show_screen`, then `prompt` (empty when
/// the screen ends with its own prompt), then one answer read. An unreadable answer and an
/// answer `rule` refuses are asked again as `policy` says; a refusal with a message shows
/// it first.
template <typename T, typename ShowScreen, typename Rule>
T ask(Console& c, ShowScreen show_screen, std::string_view prompt, Rule rule,
      const AskPolicy& policy = {}) {
  // Only an accepted answer ends the loop.
  for (;;) {
    if (const std::optional<T> answer =
            detail::ask_loop<T>(c, show_screen, prompt, rule, policy, false)) {
      return *answer;
    }
  }
}

/// A question that an unreadable answer ends: empty, for the caller to go back a step
/// (or keep the value it had). Refused answers are asked again as in `ask`.
template <typename T, typename ShowScreen, typename Rule>
std::optional<T> ask_unless_unreadable(Console& c, ShowScreen show_screen, std::string_view prompt,
                                       Rule rule, const AskPolicy& policy = {}) {
  return detail::ask_loop<T>(c, show_screen, prompt, rule, policy, true);
}

/// A real number asked until `rule` takes it.
template <typename ShowScreen, typename Rule>
float ask_real(Console& c, ShowScreen show_screen, std::string_view prompt, Rule rule,
               const AskPolicy& policy = {}) {
  return ask<float>(c, show_screen, prompt, rule, policy);
}

/// A menu choice from `low` to `high`: any other answer shows the whole screen again.
template <typename ShowScreen>
int ask_menu_choice(Console& c, ShowScreen show_screen, std::string_view prompt, int low,
                    int high) {
  return ask<std::int32_t>(
      c, show_screen, prompt,
      [&](std::int32_t n) { return n >= low && n <= high ? kAccepted : refuse(); },
      AskPolicy{.after_refusal = AskAgain::kWholeScreen});
}

}  // namespace ktz::common
