/*
 * Builds one table of strings, the heading first and then a line per result row, and lays it out
 * in either style. The layer columns are chosen once, over all rows, and the same indices serve
 * the heading and every line, so all lines have equally many cells. Both layouts rely on that, as
 * they index the columns by position.
 */
#include "study/summary_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace ktz::study {

namespace {

/// The layer columns a summary may show: the thicknesses, as designed (not the computed
/// values before the minimums, nor the unrounded ones).
std::vector<std::size_t> layer_columns(const std::vector<ResultRow>& rows) {
  std::vector<std::size_t> shown;
  constexpr std::string_view kSuffix = "_thickness";
  for (std::size_t c = 0; c < kColumns.size(); ++c) {
    const std::string_view name = kColumns[c];
    // A name that is only the suffix is passed over too, as its heading would be empty.
    if (name.size() <= kSuffix.size() || name.substr(name.size() - kSuffix.size()) != kSuffix ||
        name.rfind("computed_", 0) == 0 || name.rfind("unrounded_", 0) == 0) {
      continue;
    }
    // One row with a value is enough; rows without one show a blank cell there.
    const bool held = std::any_of(rows.begin(), rows.end(), [&](const ResultRow& r) {
      return r.kind(c) != ResultRow::Kind::kEmpty;
    });
    if (held) shown.push_back(c);
  }
  return shown;
}

// The column must end in "_thickness", as those from layer_columns do: "a_b_thickness" gives "a
// b".
std::string heading_of(std::string_view column) {
  std::string text(column.substr(0, column.size() - std::string_view("_thickness").size()));
  std::replace(text.begin(), text.end(), '_', ' ');
  return text;
}

std::string text_of(const Cell& cell) {
  if (const auto* s = std::get_if<std::string>(&cell)) return *s;
  if (const auto* i = std::get_if<int>(&cell)) return std::to_string(*i);
  if (const auto* f = std::get_if<float>(&cell)) {
    if (!std::isfinite(*f)) return "*";
    // The largest float has 39 digits before the point, so sign, point, decimal and terminator
    // fit.
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(*f));
    return text;
  }
  return {};
}

std::string markdown_cell(const std::string& text) {
  std::string out;
  for (const char ch : text) {
    // A bare bar would end the cell and shift the rest of the row.
    if (ch == '|') out += '\\';
    out += ch;
  }
  return out;
}

}  // namespace

std::string summary_table(const std::vector<ResultRow>& rows, TableStyle style) {
  const std::vector<std::size_t> layers = layer_columns(rows);
  std::vector<std::vector<std::string>> table;
  std::vector<std::string> heading = {"design", "area", "aircraft"};
  for (const std::size_t c : layers) heading.push_back(heading_of(kColumns[c]) + " (in)");
  table.push_back(heading);
  for (const ResultRow& r : rows) {
    std::vector<std::string> line = {text_of(r.get("design")), text_of(r.get("area")),
                                     text_of(r.get("controlling_aircraft"))};
    for (const std::size_t c : layers) line.push_back(text_of(r.cell(c)));
    table.push_back(line);
  }
  constexpr std::size_t kTextColumns = 3;  // left-aligned; the thicknesses to the right
  std::string out;
  if (style == TableStyle::kMarkdown) {
    for (std::size_t i = 0; i < table.size(); ++i) {
      out += '|';
      for (const std::string& cell : table[i]) out += ' ' + markdown_cell(cell) + " |";
      out += '\n';
      // Markdown needs this delimiter row right after the heading; "--:" aligns a column right.
      if (i == 0) {
        out += '|';
        for (std::size_t c = 0; c < heading.size(); ++c) out += c < kTextColumns ? "---|" : "--:|";
        out += '\n';
      }
    }
    return out;
  }
  std::vector<std::size_t> width(heading.size(), 0);
  // The heading is measured too, so no cell exceeds its width and the subtraction for the padding
  // cannot wrap.
  for (const auto& line : table)
    for (std::size_t c = 0; c < line.size(); ++c) width[c] = std::max(width[c], line[c].size());
  for (const auto& line : table) {
    std::string text;
    for (std::size_t c = 0; c < line.size(); ++c) {
      const std::string pad(width[c] - line[c].size(), ' ');
      if (c > 0) text += "  ";
      text += c < kTextColumns ? line[c] + pad : pad + line[c];
    }
    // For a line all of blanks, npos + 1 wraps to 0 and the whole text goes.
    text.erase(text.find_last_not_of(' ') + 1);
    out += text + '\n';
  }
  return out;
}

}  // namespace ktz::study
