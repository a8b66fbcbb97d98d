/*
 * Cuts the records at each "\n", lets one lambda turn them into lines, and joins the lines only at
 * the end, because a later '+' record may still change the last line collected.
 */
#include "common/carriage_control.h"

#include <vector>

namespace ktz::common {

std::string plain_text(std::string_view records) {
  std::vector<std::string> lines;
  const auto add = [&](std::string_view record) {
    if (record.empty()) {
      lines.emplace_back();
      return;
    }
    const char cc = record.front();
    const std::string_view text = record.substr(1);
    if (cc == '+' && !lines.empty()) {
      std::string& line = lines.back();
      // Blanks are added first so that an overprint longer than the line has places to fill: "+
      // CD" after "AB" widens the line to four columns and gives "ABCD".
      if (line.size() < text.size()) line.resize(text.size(), ' ');
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (line[i] == ' ') line[i] = text[i];
      }
      return;
    }
    if (cc == '0') lines.emplace_back();
    if (cc == '1') {
      if (!lines.empty()) lines.emplace_back();
      if (text.empty()) return;
    }
    lines.emplace_back(text);
  };
  std::size_t start = 0;
  while (start < records.size()) {
    const std::size_t end = records.find('\n', start);
    if (end == std::string_view::npos) {
      add(records.substr(start));
      break;
    }
    add(records.substr(start, end - start));
    start = end + 1;
  }
  std::string out;
  for (std::string& line : lines) {
    const std::size_t last = line.find_last_not_of(' ');
    line.erase(last == std::string::npos ? 0 : last + 1);
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace ktz::common
