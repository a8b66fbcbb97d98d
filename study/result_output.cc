#include "study/result_output.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <nlohmann/json.hpp>
#include <system_error>

namespace ktz::study {

std::size_t column(std::string_view name) {
  static const std::array<std::size_t, kColumns.size()> sorted = [] {
    std::array<std::size_t, kColumns.size()> order{};
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [](std::size_t a, std::size_t b) { return kColumns[a] < kColumns[b]; });
    return order;
  }();
  const auto* at =
      std::lower_bound(sorted.begin(), sorted.end(), name,
                       [](std::size_t i, std::string_view n) { return kColumns[i] < n; });
  return at != sorted.end() && kColumns[*at] == name ? *at : kColumns.size();
}

std::string shortest(float v) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
  return ec == std::errc() ? std::string(buffer, end) : std::string("nan");
}

std::string csv_field(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (char ch : text) {
    if (ch == '"') out += '"';
    out += ch;
  }
  return out + "\"";
}

void append_cell(std::string& line, const Cell& cell) {
  if (const auto* f = std::get_if<float>(&cell)) {
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, *f, std::chars_format::fixed);
    line.append(buffer, ec == std::errc() ? end : buffer);
  } else if (const auto* i = std::get_if<int>(&cell)) {
    char buffer[16];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *i);
    line.append(buffer, ec == std::errc() ? end : buffer);
  } else if (const auto* s = std::get_if<std::string>(&cell)) {
    line += csv_field(*s);
  }
}

std::string csv_header(std::string_view prefix) {
  std::string line(prefix);
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    if (i > 0) line += ',';
    line += kColumns[i];
  }
  return line + '\n';
}

std::string csv_row(const ResultRow& row, std::string_view prefix) {
  std::string line(prefix);
  line.reserve(prefix.size() + 256);
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    if (i > 0) line += ',';
    append_cell(line, row.cells[i]);
  }
  line += '\n';
  return line;
}

std::string json_row(const ResultRow& row) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    const Cell& cell = row.cells[i];
    const std::string key(kColumns[i]);
    if (const auto* f = std::get_if<float>(&cell)) {
      // Through the shortest decimal, so that 7.9 is written 7.9 and not 7.900000095.
      object[key] = std::stod(shortest(*f));
    } else if (const auto* n = std::get_if<int>(&cell)) {
      object[key] = *n;
    } else if (const auto* s = std::get_if<std::string>(&cell)) {
      object[key] = *s;
    }
  }
  return object.dump() + '\n';
}

}  // namespace ktz::study
