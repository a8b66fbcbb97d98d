#pragma once

// Building and searching expected screen and report lines in the whole-session tests.

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace ktz::test {

/// n blanks.
inline std::string blanks(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

/// `text` after n blanks.
inline std::string at(int n, const std::string& text) {
  return blanks(n) + text;
}

/// `text` after n blanks, as one screen line with its line break.
inline std::string line_at(int n, const std::string& text) {
  return at(n, text) + "\n";
}

/// The lines of a text, without their line breaks.
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// Answers typed at successive prompts, one per line.
inline std::string answers(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* l : lines) text += std::string(l) + "\n";
  return text;
}
/// The same, for answers collected in a list.
inline std::string answers(const std::vector<const char*>& lines) {
  std::string text;
  for (const char* l : lines) text += std::string(l) + "\n";
  return text;
}

/// `text` blank-padded (or cut) to `width` characters, as a text field holds it.
inline std::string padded(const std::string& text, std::size_t width) {
  std::string s = text;
  s.resize(width, ' ');
  return s;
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

/// Records as the screen and the printer show them: without the carriage control.
inline std::vector<std::string> shown(const std::vector<std::string>& records) {
  std::vector<std::string> lines;
  lines.reserve(records.size());
  for (const std::string& r : records) lines.push_back(r.empty() ? r : r.substr(1));
  return lines;
}

/// Index of the first run of `part` in `lines` at or after `from`; -1 when there is none.
inline int find_lines(const std::vector<std::string>& lines, const std::vector<std::string>& part,
                      int from = 0) {
  for (std::size_t i = static_cast<std::size_t>(from); i + part.size() <= lines.size(); ++i) {
    bool same = true;
    for (std::size_t j = 0; j < part.size() && same; ++j) same = lines[i + j] == part[j];
    if (same) return static_cast<int>(i);
  }
  return -1;
}

/// How many times `part` stands in `text` (overlapping runs counted).
inline int count_of(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
  return n;
}

}  // namespace ktz::test
