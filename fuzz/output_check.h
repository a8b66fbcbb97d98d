#pragma once

// Checks shared by the fuzz targets and the corpus replay test: what a run shows or writes
// must hold no "nan" or "inf" printed in place of a number, and its exit must be one of the
// two the programs define.

#include <cctype>
#include <string>
#include <string_view>

namespace ktz_fuzz {

/// The first word of `text` that reads as a non-finite number ("nan", "-inf", "Infinity",
/// in any case), or an empty view. A word is bounded by characters that are neither letters
/// nor digits. Words that the typed input itself holds are not counted (a project title may
/// be "INFIELD" or even "NAN").
inline std::string_view nonfinite_word(std::string_view text, std::string_view typed = {}) {
  auto is_word_char = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) != 0; };
  auto same = [](std::string_view w, std::string_view lower) {
    if (w.size() != lower.size()) return false;
    for (std::size_t k = 0; k < w.size(); ++k) {
      if (std::tolower(static_cast<unsigned char>(w[k])) != lower[k]) return false;
    }
    return true;
  };
  auto typed_holds = [&](std::string_view lower) {
    for (std::size_t k = 0; k + lower.size() <= typed.size(); ++k) {
      if (same(typed.substr(k, lower.size()), lower)) return true;
    }
    return false;
  };
  std::size_t i = 0;
  while (i < text.size()) {
    if (!is_word_char(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && is_word_char(text[end])) ++end;
    const std::string_view word = text.substr(i, end - i);
    for (std::string_view lower : {"nan", "inf", "infinity"}) {
      if (same(word, lower) && !typed_holds(lower)) return word;
    }
    i = end;
  }
  return {};
}

/// What is wrong with the end of a run, or an empty string: status 0 after the closing
/// "Stop - Program terminated." line, or status 1 with one line on standard error.
inline std::string exit_fault(int status, std::string_view screen, std::string_view errors) {
  constexpr std::string_view kStop = "Stop - Program terminated.\n";
  if (status == 0) {
    if (screen.size() < kStop.size() || screen.substr(screen.size() - kStop.size()) != kStop) {
      return "status 0 without the closing stop line";
    }
    if (!errors.empty()) return "status 0 with errors: " + std::string(errors);
    return {};
  }
  if (status == 1) {
    if (errors.empty() || errors.back() != '\n') return "status 1 without an error line";
    return {};
  }
  return "exit status " + std::to_string(status);
}

}  // namespace ktz_fuzz

#include <utility>
#include <vector>

namespace ktz_fuzz {

/// Everything wrong with one run, or an empty string: its exit, and a non-finite number on
/// the screen, on standard error or in any file it left (`files`: name and content).
inline std::string run_fault(int status, std::string_view screen, std::string_view errors,
                             const std::vector<std::pair<std::string, std::string>>& files,
                             std::string_view typed) {
  std::string fault = exit_fault(status, screen, errors);
  if (!fault.empty()) return fault;
  auto found = [](std::string_view word, std::string_view where) {
    std::string text(1, '"');
    text.append(word).append("\" ").append(where);
    return text;
  };
  if (std::string_view w = nonfinite_word(screen, typed); !w.empty()) {
    return found(w, "on the screen");
  }
  if (std::string_view w = nonfinite_word(errors, typed); !w.empty()) {
    return found(w, "on standard error");
  }
  for (const auto& [name, content] : files) {
    if (std::string_view w = nonfinite_word(content, typed); !w.empty()) {
      return found(w, "in " + name);
    }
  }
  return {};
}

}  // namespace ktz_fuzz
