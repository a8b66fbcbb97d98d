#include "study/csv_design_table.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <utility>

#include "study/study_file.h"

namespace ktz::study {

namespace {

/// The most traffic entries of a mix, as the study file's traffic list holds them.
constexpr int kMostTrafficEntries = 30;

/// The keys whose value is a text: written in quotes whatever the cell holds, so that a
/// name of digits stays a name.
bool is_text_key(std::string_view key) {
  return key == "program" || key == "name" || key == "project_title" || key == "aircraft_file";
}

/// The keys that take a list of numbers, written in a cell separated by semicolons.
bool is_list_key(std::string_view key) {
  return key == "subbase_cbr" || key == "subbase_frost_code";
}

bool is_key_character(char ch) {
  return std::isalnum(static_cast<unsigned char>(ch)) != 0 || ch == '_' || ch == '-';
}

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

/// A TOML decimal as a spreadsheet writes one: a sign, digits (with '_' between them), a
/// fraction and an exponent.
bool is_number(std::string_view text) {
  std::size_t p = 0;
  const auto digits = [&] {
    const std::size_t start = p;
    while (p < text.size() && (std::isdigit(static_cast<unsigned char>(text[p])) != 0 ||
                               (text[p] == '_' && p > start && p + 1 < text.size() &&
                                std::isdigit(static_cast<unsigned char>(text[p + 1])) != 0))) {
      ++p;
    }
    return p > start;
  };
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) ++p;
  if (!digits()) return false;
  if (p < text.size() && text[p] == '.') {
    ++p;
    if (!digits()) return false;
  }
  if (p < text.size() && (text[p] == 'e' || text[p] == 'E')) {
    ++p;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) ++p;
    if (!digits()) return false;
  }
  return p == text.size();
}

void append_quoted(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (byte < 0x20 || byte == 0x7F) {
      out += "\\u00";
      out += kHex[byte >> 4U];
      out += kHex[byte & 0xFU];
    } else {
      out += ch;
    }
  }
  out += '"';
}

/// A cell of a number key: a number or a truth value as it is, anything else as a text,
/// which the reader then refuses by the key's rule.
void append_value(std::string& out, std::string_view cell) {
  const std::string_view v = trimmed(cell);
  if (is_number(v) || v == "true" || v == "false") {
    out += v;
  } else {
    append_quoted(out, v);
  }
}

/// A traffic column: its field ("aircraft", "departures", "load") and entry number, or an
/// empty field for another column.
std::pair<std::string_view, int> traffic_column(std::string_view name) {
  for (const std::string_view field : {"aircraft", "departures", "load"}) {
    if (name.size() > field.size() + 1 && name.substr(0, field.size()) == field &&
        name[field.size()] == '_') {
      const std::string_view number = name.substr(field.size() + 1);
      if (!std::all_of(number.begin(), number.end(),
                       [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)) != 0; }) ||
          number.size() > 2) {
        return {field, 0};
      }
      return {field, std::stoi(std::string(number))};
    }
  }
  return {{}, 0};
}

}  // namespace

bool is_csv_design_table(std::string_view path) {
  if (path.size() < 4) return false;
  std::string end(path.substr(path.size() - 4));
  std::transform(end.begin(), end.end(), end.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return end == ".csv";
}

struct CsvDesignTable::Impl {
  std::unique_ptr<std::istream> in;
  std::string path;
  std::size_t line_bytes;
  int line = 1;  ///< of the next character
  bool header_read = false;
  bool done = false;
  std::vector<std::string> header;

  /// One record: its fields and the line it starts on; false at the end of the file.
  /// `fault` is set for a quoted field left open or a record longer than a line may be.
  bool record(std::vector<std::string>& fields, int& start, std::string& fault) {
    fields.clear();
    std::streambuf& buf = *in->rdbuf();
    if (buf.sgetc() == std::char_traits<char>::eof()) return false;
    start = line;
    std::string field;
    bool quoted = false;
    bool at_field_start = true;
    std::size_t bytes = 0;
    for (;;) {
      const int c = buf.sbumpc();
      if (c == std::char_traits<char>::eof()) {
        if (quoted) fault = path + ":" + std::to_string(start) + ": a quoted cell is not closed";
        break;
      }
      const char ch = static_cast<char>(c);
      if (++bytes > line_bytes) {
        fault = path + ":" + std::to_string(start) + ": a row of more than " +
                std::to_string(line_bytes) + " bytes: too long for a design table";
        return true;
      }
      if (ch == '\n') ++line;
      if (quoted) {
        if (ch != '"') {
          field += ch;
        } else if (buf.sgetc() == '"') {
          buf.sbumpc();
          field += '"';
        } else {
          quoted = false;
        }
        continue;
      }
      if (ch == '"' && at_field_start) {
        quoted = true;
        at_field_start = false;
      } else if (ch == ',') {
        fields.push_back(std::move(field));
        field.clear();
        at_field_start = true;
      } else if (ch == '\n') {
        break;
      } else if (ch == '\r' && buf.sgetc() == '\n') {
        continue;
      } else {
        field += ch;
        at_field_start = false;
      }
    }
    fields.push_back(std::move(field));
    return true;
  }

  /// The header's fault, or empty: each column a key named once, the traffic by entries.
  std::string header_fault() const {
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < header.size(); ++i) {
      const std::string& name = header[i];
      const std::string at = path + ":1: ";
      if (name.empty()) return at + "column " + std::to_string(i + 1) + " has no name";
      if (!std::all_of(name.begin(), name.end(), is_key_character)) {
        return at + name + ": not a key of a [[design]] table";
      }
      if (!seen.insert(name).second) return at + name + ": named twice in the header";
      if (name == "traffic") {
        return at +
               "traffic: written as columns aircraft_1, departures_1, load_1, ... in a "
               "design table";
      }
      const auto [field, entry] = traffic_column(name);
      if (!field.empty() && (entry < 1 || entry > kMostTrafficEntries)) {
        return at + name + ": the traffic entries are numbered 1 to " +
               std::to_string(kMostTrafficEntries);
      }
    }
    return {};
  }
};

CsvDesignTable::CsvDesignTable(std::unique_ptr<std::istream> in, std::string path,
                               const StudyLimits& limits)
    : impl_(std::make_unique<Impl>()) {
  impl_->in = std::move(in);
  impl_->path = std::move(path);
  impl_->line_bytes = limits.line_bytes;
}

CsvDesignTable::~CsvDesignTable() = default;

bool CsvDesignTable::next(FilePiece& piece) {
  Impl& m = *impl_;
  piece = FilePiece{};
  if (m.done) return false;
  std::vector<std::string> fields;
  int start = 0;
  const auto fault = [&](std::string message) {
    piece.first_line = start;
    piece.fault = std::move(message);
    m.done = true;
    return true;
  };
  if (!m.header_read) {
    m.header_read = true;
    std::string error;
    if (!m.record(fields, start, error)) {
      m.done = true;
      return false;
    }
    if (!error.empty()) return fault(error);
    // A spreadsheet may start its text with the byte order mark.
    if (fields[0].rfind("\xEF\xBB\xBF", 0) == 0) fields[0].erase(0, 3);
    for (std::string& name : fields) name = std::string(trimmed(name));
    m.header = std::move(fields);
    const std::string header_error = m.header_fault();
    if (!header_error.empty()) return fault(header_error);
  }
  for (;;) {
    std::string error;
    if (!m.record(fields, start, error)) {
      m.done = true;
      return false;
    }
    if (!error.empty()) return fault(error);
    // A blank line holds no design.
    if (fields.size() == 1 && trimmed(fields[0]).empty()) continue;
    if (fields.size() != m.header.size()) {
      return fault(m.path + ":" + std::to_string(start) + ": the row has " +
                   std::to_string(fields.size()) + " cells, the header " +
                   std::to_string(m.header.size()));
    }
    piece.first_line = start;
    piece.text = toml_of(m.header, fields);
    return true;
  }
}

std::string CsvDesignTable::toml_of(const std::vector<std::string>& header,
                                    const std::vector<std::string>& row) {
  struct Entry {
    std::string_view aircraft;
    std::string_view departures;
    std::string_view load;
  };
  std::map<int, Entry> traffic;
  std::vector<std::string> parts;  // "key = value", in the order of the columns
  std::size_t traffic_part = std::string::npos;
  for (std::size_t i = 0; i < header.size() && i < row.size(); ++i) {
    const std::string& name = header[i];
    const std::string_view cell = row[i];
    const auto [field, entry] = traffic_column(name);
    if (!field.empty()) {
      Entry& e = traffic[entry];
      (field == "aircraft" ? e.aircraft : field == "departures" ? e.departures : e.load) = cell;
      // The traffic list stands where its first column does.
      if (traffic_part == std::string::npos) {
        traffic_part = parts.size();
        parts.emplace_back();
      }
      continue;
    }
    if (trimmed(cell).empty()) continue;
    std::string part = name + " = ";
    if (is_text_key(name)) {
      append_quoted(part, cell);
    } else if (is_list_key(name)) {
      part += '[';
      for (std::size_t from = 0;;) {
        const std::size_t end = cell.find(';', from);
        if (from > 0) part += ", ";
        append_value(part, cell.substr(from, end == std::string_view::npos ? end : end - from));
        if (end == std::string_view::npos) break;
        from = end + 1;
      }
      part += ']';
    } else {
      append_value(part, cell);
    }
    parts.push_back(std::move(part));
  }
  if (traffic_part != std::string::npos) {
    std::string list;
    for (const auto& [number, e] : traffic) {
      std::string fields;
      for (const auto& [name, cell] : {std::pair{std::string_view("aircraft"), e.aircraft},
                                       std::pair{std::string_view("departures"), e.departures},
                                       std::pair{std::string_view("load"), e.load}}) {
        if (trimmed(cell).empty()) continue;
        fields += fields.empty() ? "" : ", ";
        fields += name;
        fields += " = ";
        if (name == "aircraft") {
          append_quoted(fields, trimmed(cell));
        } else {
          append_value(fields, cell);
        }
      }
      // An entry of empty cells is no entry: a shorter mix leaves its last columns empty.
      if (fields.empty()) continue;
      list += list.empty() ? "{ " : ", { ";
      list += fields + " }";
    }
    // No entry at all: no traffic key, as in a table without one.
    parts[traffic_part] = list.empty() ? std::string() : "traffic = [" + list + "]";
  }
  std::string out = "design = [{ ";
  bool first = true;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!first) out += ", ";
    first = false;
    out += part;
  }
  out += " }]\n";
  return out;
}

}  // namespace ktz::study
