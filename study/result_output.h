#pragma once

#include <string>
#include <string_view>

#include "study/design_result.h"

namespace ktz::study {

/// A real as the shortest decimal that reads back as the same 32-bit value.
std::string shortest(float v);

/// A real of column `column` as the CSV and JSON write it: with the decimals of the report
/// field that prints it (trailing zeros and point dropped), or 6 significant digits for a
/// value no report prints.
std::string report_number(float v, std::size_t column);

/// The number a reader of the CSV takes from the cell of a real of column `column` (as the
/// double its text reads as), found without writing the text for the usual values.
double csv_number(float v, std::size_t column);

/// The CSV heading line and one row, each ended by a line break. `prefix` columns (a
/// study's name and varied inputs) come first.
std::string csv_header(std::string_view prefix = {});
std::string csv_row(const ResultRow& row, std::string_view prefix = {});
/// The same row appended to `out`.
void append_csv_row(std::string& out, const ResultRow& row, std::string_view prefix = {});

/// Appends one cell of column `column` as the CSV shows it.
void append_cell(std::string& line, const Cell& cell, std::size_t column);

/// One JSON object on one line, without the empty cells: the numbers written as in the
/// CSV, the equivalent departures of the traffic entries as an array of numbers.
std::string json_row(const ResultRow& row);
void append_json_row(std::string& out, const ResultRow& row);

/// A CSV field: quoted when it holds a comma, a quote or a line break; led by a single
/// quote when it begins with =, +, -, @, a tab or a CR, so that a spreadsheet shows it as
/// text, not a formula.
std::string csv_field(std::string_view text);

}  // namespace ktz::study
