#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace ktz::test {

using namespace ktz::common;

/// Rows of a tab-separated reference table, comment lines ('#') left out.
inline std::vector<std::vector<std::string>> read_golden_table(const std::string& name) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(std::string(GOLDEN_DIR) + "/" + name);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cols;
    std::size_t start = 0;
    for (;;) {
      std::size_t tab = line.find('\t', start);
      cols.push_back(
          line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    rows.push_back(cols);
  }
  return rows;
}

/// The text between the outer double quotes of a table cell.
inline std::string unquote(const std::string& cell) {
  if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"')
    return cell.substr(1, cell.size() - 2);
  return cell;
}

}  // namespace ktz::test
