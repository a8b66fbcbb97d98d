#include "study/result_output.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "common/fixed_format.h"

namespace ktz::study {

// Binary search over indices sorted by name, built once on the first call; kColumns itself keeps
// its output order. With names b, a the sorted indices are 1, 0, and a search for a returns 1. An
// unknown name returns kColumns.size().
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
void append_shortest(std::string& out, float v) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
  if (ec == std::errc()) out.append(buffer, end);
}

/// Drops the trailing zeros of a decimal text with a point, and then the point.
void drop_trailing_zeros(std::string& out, std::size_t start) {
  if (out.find('.', start) == std::string::npos) return;
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  if (out.size() == start + 2 && out.compare(start, 2, "-0") == 0) out.erase(start, 1);
}

/// The decimals that keep 6 significant digits of `v`, or the negative power of ten its
/// integer part is rounded to when it has more than 6 digits.
int significant_decimals(float v) {
  constexpr int kDigits = 6;
  if (v == 0.0f) return 0;
  const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(static_cast<double>(v)))));
  return kDigits - 1 - magnitude;
}

/// The most decimals the report writer forms by itself, without the C library's formatter.
constexpr int kExactDecimals = 9;

/// Appends a real by its column's rule: the report field's decimals through the report
/// writer's own rounding, or 6 significant digits; trailing zeros dropped. A value that is
/// not finite keeps its plain spelling ("inf", "nan").
void append_real(std::string& out, float v, int decimals) {
  if (!std::isfinite(v) || decimals == kNotReal) {
    append_shortest(out, v);
    return;
  }
  const std::size_t start = out.size();
  if (decimals == kSignificant) {
    // The common case by the report writer's exact rounding: "%.*f" of the value, but for
    // the point it always writes, which goes with the trailing zeros. Zero keeps printf's
    // spelling ("-0" for a negative zero).
    const int d = significant_decimals(v);
    if (d >= 0 && d <= kExactDecimals && v != 0.0f) {
      append_real(out, v, d);
      return;
    }
    char buffer[64];
    const double scale = d < 0 ? std::pow(10.0, -d) : 1.0;
    const double rounded = d < 0 ? std::nearbyint(static_cast<double>(v) / scale) * scale : v;
    const int n = std::snprintf(buffer, sizeof buffer, "%.*f", d < 0 ? 0 : d, rounded);
    if (n > 0) out.append(buffer, static_cast<std::size_t>(n));
  } else {
    // Wide enough for the largest real with the point and the decimals a report uses; a
    // narrower field for the usual magnitudes, fewer blanks to pass over.
    constexpr int kWidth = 48;
    const int width = std::fabs(v) < 1e9f && decimals <= kExactDecimals ? 12 + decimals : kWidth;
    char field[kWidth];
    common::write_fixed(field, v, width, decimals);
    std::string_view text(field, static_cast<std::size_t>(width));
    text.remove_prefix(text.find_first_not_of(' '));
    // The field always holds the point (or stars, where no number fits): its trailing
    // zeros and then the point go before the text is appended.
    if (text.back() != '*') {
      while (text.back() == '0') text.remove_suffix(1);
      if (text.back() == '.') text.remove_suffix(1);
      if (text == "-0") text.remove_prefix(1);
    }
    out += text;
    return;
  }
  drop_trailing_zeros(out, start);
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
  // Looked for byte by byte: the fields are short, a search for each of four bytes is not.
  const bool plain = std::none_of(text.begin(), text.end(), [](char ch) {
    return ch == ',' || ch == '"' || ch == '\r' || ch == '\n';
  });
  if (plain) {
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
void append_json_real(std::string& out, float v, int decimals) {
  if (std::isfinite(v)) {
    append_real(out, v, decimals);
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
    // The parts are decimals written by the column's rule: written as they are.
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
  append_shortest(out, v);
  return out.empty() ? std::string("nan") : out;
}

std::string report_number(float v, std::size_t column) {
  std::string out;
  append_real(out, v, kColumnSpecs.at(column).decimals);
  return out.empty() ? std::string("nan") : out;
}

double csv_number(float v, std::size_t column) {
  const int decimals = kColumnSpecs.at(column).decimals;
  auto read_text = [&] {
    std::string text;
    append_real(text, v, decimals);
    double number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
  };
  if (!std::isfinite(v) || decimals == kNotReal) return read_text();
  const int d = decimals == kSignificant ? significant_decimals(v) : decimals;
  if (d < 0) {
    // Rounded to a power of ten in doubles, as append_real rounds it: an integer, written
    // with all its digits.
    const double scale = std::pow(10.0, -d);
    return std::nearbyint(static_cast<double>(v) / scale) * scale;
  }
  // 10^d, and v·10^d, are exact doubles: a float's 24 bits times 5^d (below 2^28) fit 53.
  // The text is v·10^d rounded half to even (as both writers round the exact value) over
  // 10^d; the quotient of these two exact doubles is that decimal correctly rounded, as
  // reading the text gives it. A "-0" with a point is written "0" (6 significant digits
  // of 0 have none).
  constexpr std::array<double, 13> kScales = {1e0, 1e1, 1e2, 1e3,  1e4,  1e5, 1e6,
                                              1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
  if (static_cast<std::size_t>(d) >= kScales.size()) return read_text();
  const double scale = kScales[static_cast<std::size_t>(d)];
  const double units = std::nearbyint(static_cast<double>(v) * scale);
  const bool point = decimals != kSignificant || d > 0;
  return units == 0.0 && point ? 0.0 : units / scale;
}

std::string csv_field(std::string_view text) {
  std::string out;
  append_csv_field(out, text);
  return out;
}

void append_cell(std::string& line, const Cell& cell, std::size_t column) {
  if (const auto* f = std::get_if<float>(&cell)) {
    append_real(line, *f, kColumnSpecs.at(column).decimals);
  } else if (const auto* i = std::get_if<int>(&cell)) {
    append_count(line, *i);
  } else if (const auto* t = std::get_if<std::string>(&cell)) {
    append_csv_field(line, *t);
  }
}

std::string csv_header(std::string_view prefix) {
  // No comma is added after the prefix, so a nonempty one must bring its own.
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
        append_real(out, row.real(i), kColumnSpecs[i].decimals);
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
        append_json_real(out, row.real(i), kColumnSpecs[i].decimals);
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
