#include "study/result_output.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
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

Cell ResultRow::cell(std::size_t c) const {
  switch (kind(c)) {
    case Kind::kReal:
      return real(c);
    case Kind::kCount:
      return count(c);
    case Kind::kText:
      return std::string(text(c));
    case Kind::kEmpty:
      break;
  }
  return {};
}

namespace {

/// Appends a real as the shortest decimal that reads back as the same 32-bit value.
void append_real(std::string& out, float v) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
  if (ec == std::errc()) out.append(buffer, end);
}

void append_count(std::string& out, int v) {
  char buffer[16];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  if (ec == std::errc()) out.append(buffer, end);
}

void append_csv_field(std::string& out, std::string_view text) {
  // A text a spreadsheet would take for a formula (=, +, -, @, or a tab or CR before one)
  // is led by a single quote, which shows it as text.
  const bool formula =
      !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    if (formula) out += '\'';
    out += text;
    return;
  }
  out += '"';
  if (formula) out += '\'';
  for (const char ch : text) {
    if (ch == '"') out += '"';
    out += ch;
  }
  out += '"';
}

/// A JSON string: the quote, the backslash and the control characters escaped, the other
/// bytes as they are (the texts are the file's own, in UTF-8).
void append_json_string(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    switch (ch) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (byte < 0x20) {
          out += "\\u00";
          out += kHex[byte >> 4U];
          out += kHex[byte & 0xFU];
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

/// A real as a JSON number, by the CSV's rule; null when not finite (JSON has no NaN).
void append_json_real(std::string& out, float v) {
  if (std::isfinite(v)) {
    append_real(out, v);
  } else {
    out += "null";
  }
}

/// A list of the CSV's (reals separated by semicolons) as a JSON array of numbers.
void append_json_list(std::string& out, std::string_view text) {
  out += '[';
  std::size_t start = 0;
  while (start <= text.size() && !text.empty()) {
    std::size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    if (start > 0) out += ',';
    const std::string_view part = text.substr(start, end - start);
    float v = 0;
    const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
    // The parts are the shortest decimals of reals: written as they are.
    if (ec == std::errc() && ptr == part.data() + part.size() && std::isfinite(v)) {
      out += part;
    } else {
      out += "null";
    }
    start = end + 1;
  }
  out += ']';
}

}  // namespace

std::string shortest(float v) {
  std::string out;
  append_real(out, v);
  return out.empty() ? std::string("nan") : out;
}

std::string csv_field(std::string_view text) {
  std::string out;
  append_csv_field(out, text);
  return out;
}

void append_cell(std::string& line, const Cell& cell) {
  if (const auto* f = std::get_if<float>(&cell)) {
    append_real(line, *f);
  } else if (const auto* i = std::get_if<int>(&cell)) {
    append_count(line, *i);
  } else if (const auto* t = std::get_if<std::string>(&cell)) {
    append_csv_field(line, *t);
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

void append_csv_row(std::string& out, const ResultRow& row, std::string_view prefix) {
  out += prefix;
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    if (i > 0) out += ',';
    switch (row.kind(i)) {
      case ResultRow::Kind::kReal:
        append_real(out, row.real(i));
        break;
      case ResultRow::Kind::kCount:
        append_count(out, row.count(i));
        break;
      case ResultRow::Kind::kText:
        append_csv_field(out, row.text(i));
        break;
      case ResultRow::Kind::kEmpty:
        break;
    }
  }
  out += '\n';
}

std::string csv_row(const ResultRow& row, std::string_view prefix) {
  std::string line;
  append_csv_row(line, row, prefix);
  return line;
}

void append_json_row(std::string& out, const ResultRow& row) {
  out += '{';
  bool first = true;
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    if (row.kind(i) == ResultRow::Kind::kEmpty) continue;
    if (!first) out += ',';
    first = false;
    out += '"';
    out += kColumns[i];
    out += "\":";
    switch (row.kind(i)) {
      case ResultRow::Kind::kReal:
        append_json_real(out, row.real(i));
        break;
      case ResultRow::Kind::kCount:
        append_count(out, row.count(i));
        break;
      case ResultRow::Kind::kText:
        if (i == col("equivalent_departures")) {
          append_json_list(out, row.text(i));
        } else {
          append_json_string(out, row.text(i));
        }
        break;
      case ResultRow::Kind::kEmpty:
        break;
    }
  }
  out += "}\n";
}

std::string json_row(const ResultRow& row) {
  std::string line;
  append_json_row(line, row);
  return line;
}

}  // namespace ktz::study
