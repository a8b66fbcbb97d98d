#include "study/study_file.h"

#include <toml++/toml.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <limits>
#include <set>
#include <sstream>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "common/aircraft_file_reader.h"
#include "common/fixed_text.h"
#include "common/free_form_input.h"
#include "common/gear_conversion.h"
#include "common/memory_platform.h"
#include "flexible/input_rules.h"
#include "rigid/rigid_rules.h"
#include "study/csv_design_table.h"

namespace ktz::study {

namespace {

/// Most points along one axis of a study: a mistyped step should not start a million
/// designs.
constexpr std::size_t kMostPointsPerAxis = 10000;
/// Capacity of the programs' traffic mix.
constexpr std::size_t kMostTrafficEntries = 30;
/// The longest aircraft name of the data files.
constexpr std::size_t kAircraftNameLength = 12;

/// One piece of the input file as text, for the numbers as they were written: its lines,
/// the parser's line 1 first.
struct Source {
  std::string path;
  std::vector<std::string_view> lines;
};

/// The file's line before the piece the parser reads on this thread: the parser counts the
/// lines of the piece, the errors name the file's.
thread_local int t_line_base = 0;

/// Sets the line the pieces of this thread start at while it reads one.
class PieceLines {
 public:
  explicit PieceLines(int first_line) : saved_(t_line_base) { t_line_base = first_line - 1; }
  ~PieceLines() { t_line_base = saved_; }
  PieceLines(const PieceLines&) = delete;
  PieceLines& operator=(const PieceLines&) = delete;

 private:
  int saved_;
};

/// The line of the file a node of the piece starts on.
int line_of(const toml::node& n) {
  return static_cast<int>(n.source().begin.line) + t_line_base;
}

int column_of(const toml::node& n) {
  return static_cast<int>(n.source().begin.column);
}

/// The byte of `line` where the parser's `column` starts: the parser counts one column for
/// each UTF-8 character, however many bytes it takes.
std::size_t byte_of_column(std::string_view line, int column) {
  std::size_t at = 0;
  for (int c = 1; c < column && at < line.size(); ++c) {
    ++at;
    while (at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0U) == 0x80U) ++at;
  }
  return at;
}

/// The text of the number that starts at the node's position, its digit separators left
/// out.
std::string number_text(const Source& src, const toml::node& n) {
  const auto line = static_cast<int>(n.source().begin.line);
  const int column = column_of(n);
  std::string token;
  if (line < 1 || static_cast<std::size_t>(line) > src.lines.size() || column < 1) return token;
  const std::string_view text = src.lines[static_cast<std::size_t>(line - 1)];
  for (std::size_t p = byte_of_column(text, column); p < text.size(); ++p) {
    const char ch = text[p];
    if (ch == ' ' || ch == '\t' || ch == ',' || ch == ']' || ch == '}' || ch == '#' || ch == '\r')
      break;
    if (ch != '_') token += ch;
  }
  return token;
}

/// A number as the dialogue would read it when typed as written in the file: the text is
/// read by the programs' own free-form reader, so that 0.1 is the same 32-bit value.
struct Number {
  // The value in the 32-bit precision the programs calculate with.
  float real = 0;
  bool integer = false;  ///< written as an integer
};

/// An integer of the file as the design takes it.
Number integer_number(std::int64_t v) {
  // A whole number the 32-bit integers (and a float) hold exactly enough to convert back.
  return Number{static_cast<float>(v), v > -2000000000 && v < 2000000000};
}

std::optional<Number> number_of(const Source& src, const toml::node& n) {
  if (const auto* i = n.as_integer()) return integer_number(i->get());
  const auto* f = n.as_floating_point();
  if (f == nullptr) return std::nullopt;
  Number number{static_cast<float>(f->get()), false};
  // The text is taken only when it is the parser's own number: read as a double it gives
  // the parser's value exactly (both round correctly).
  const std::string token = number_text(src, n);
  float exact = 0;
  if (!token.empty() && std::strtod(token.c_str(), nullptr) == f->get() &&
      common::parse_real_token(token, exact)) {
    number.real = exact;
  }
  if (!std::isfinite(number.real)) return std::nullopt;
  return number;
}

/// A value of designs given as keys, as number_of reads the TOML node it stands for.
std::optional<Number> number_of(const KeyValues::Value& v) {
  if (v.kind == KeyValues::Kind::kInteger) return integer_number(v.integer);
  if (v.kind != KeyValues::Kind::kReal) return std::nullopt;
  const auto real = static_cast<float>(v.real);
  if (!std::isfinite(real)) return std::nullopt;
  return Number{real, false};
}

/// Appends the TOML value `n` (under `key` in a table) to `out`, its reals read from the
/// file's text as number_of reads them.
void add_node(const Source& src, std::string_view key, const toml::node& n, KeyValues& out) {
  using Kind = KeyValues::Kind;
  KeyValues::Value v;
  v.line = line_of(n);
  std::string_view text;
  if (const auto* i = n.as_integer()) {
    v.kind = Kind::kInteger;
    v.integer = i->get();
  } else if (n.is_floating_point()) {
    v.kind = Kind::kReal;
    const std::optional<Number> number = number_of(src, n);
    v.real = number ? number->real : std::numeric_limits<double>::infinity();
  } else if (const auto* b = n.as_boolean()) {
    v.kind = Kind::kBool;
    v.integer = b->get() ? 1 : 0;
  } else if (const auto* t = n.as_string()) {
    v.kind = Kind::kText;
    text = t->get();
  } else if (const auto* a = n.as_array()) {
    v.kind = Kind::kList;
    const std::size_t at = out.add(key, v);
    for (const toml::node& item : *a) add_node(src, {}, item, out);
    out.close(at);
    return;
  } else if (const auto* table = n.as_table()) {
    v.kind = Kind::kTable;
    const std::size_t at = out.add(key, v);
    for (auto&& [k, item] : *table) add_node(src, k.str(), item, out);
    out.close(at);
    return;
  }
  out.add(key, v, text);
}

// Serves the error messages. The stream's default precision is six significant digits, so 1234567
// appears as 1.23457e+06, and the text is not meant to be read back as a value.
std::string format_number(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

/// A study's value for one key of the design it varies.
struct Override {
  // Either a key of the design table or "load" or "departures", which belong to the traffic entry
  // and are picked up by read_traffic.
  std::string key;
  float value = 0;
  // Line of the study's vary entry, so that a value refused at a study point is reported there and
  // not at the design.
  int line = 0;
};

// Keys a design of either program may have. They are not offered to studies, because varied_keys
// builds its list from the program's own keys.
const std::vector<std::string>& common_keys() {
  static const std::vector<std::string> keys = {"program", "name", "aircraft_file", "project_title",
                                                "traffic"};
  return keys;
}

// Used twice: check_keys accepts these keys in a rigid design, and varied_keys offers them to
// studies. A key added here therefore becomes variable as well, and needs to be read through
// number(), real() or integer() for an override to take effect.
const std::vector<std::string>& rigid_keys() {
  static const std::vector<std::string> keys = {"pavement_type",
                                                "frost_code",
                                                "degree_days",
                                                "dry_density",
                                                "nonfrost_base_thickness",
                                                "subgrade_k",
                                                "granular_base_thickness",
                                                "granular_base_type",
                                                "stabilized_base_thickness",
                                                "design_option",
                                                "concrete_strength",
                                                "steel_area",
                                                "slab_length",
                                                "steel_type",
                                                "elastic_modulus",
                                                "poisson_ratio",
                                                "base_slab_thickness",
                                                "existing_slab_strength",
                                                "rigid_condition_index",
                                                "flexible_condition_index"};
  return keys;
}

// Has the same two uses as rigid_keys. The two subbase lists are accepted in a design but filtered
// out by varied_keys, since an override carries a single number.
const std::vector<std::string>& flexible_keys() {
  static const std::vector<std::string> keys = {"subgrade_frost_code",
                                                "subgrade_cbr",
                                                "degree_days",
                                                "dry_density",
                                                "subbase_count",
                                                "subbase_frost_code",
                                                "subbase_cbr",
                                                "base_item",
                                                "compaction_subgrade_type",
                                                "base_stabilization_type",
                                                "base_equivalency_factor",
                                                "subbase_stabilization_type",
                                                "subbase_equivalency_factor",
                                                "swell_potential",
                                                "moisture_potential"};
  return keys;
}

bool contains(const std::vector<std::string>& keys, std::string_view key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

/// The keys a design of `program` may hold, sorted for a binary search.
const std::vector<std::string_view>& design_keys(Program program) {
  auto sorted = [](const std::vector<std::string>& own) {
    std::vector<std::string_view> keys(common_keys().begin(), common_keys().end());
    keys.insert(keys.end(), own.begin(), own.end());
    std::sort(keys.begin(), keys.end());
    return keys;
  };
  static const std::vector<std::string_view> rigid = sorted(rigid_keys());
  static const std::vector<std::string_view> flexible = sorted(flexible_keys());
  return program == Program::kRigid ? rigid : flexible;
}

/// The values directly under the list or table at `index` of `keys`, in order.
template <class Visit>
void each_child(const KeyValues& keys, std::size_t index, Visit&& visit) {
  const std::vector<KeyValues::Value>& values = keys.values();
  const std::size_t end = index + 1 + values[index].size;
  for (std::size_t i = index + 1; i < end; i += 1 + values[i].size) visit(values[i]);
}

/// The value of `key` in the table at `index`; nullptr when it has none.
const KeyValues::Value* value_of(const KeyValues& keys, std::size_t index, std::string_view key) {
  const std::vector<KeyValues::Value>& values = keys.values();
  const std::size_t end = index + 1 + values[index].size;
  for (std::size_t i = index + 1; i < end; i += 1 + values[i].size) {
    if (values[i].key_size != key.size()) continue;
    const std::string_view k = keys.key(values[i]);
    if (!k.empty() && k.front() != key.front()) continue;
    if (k == key) return &values[i];
  }
  return nullptr;
}

/// The first key of the table at `index` (in the order of a TOML table, by its bytes) that
/// `known` does not hold, with its value; nullptr when every key is known.
template <class Known>
const KeyValues::Value* first_unknown(const KeyValues& keys, std::size_t index, Known&& known) {
  const KeyValues::Value* first = nullptr;
  each_child(keys, index, [&](const KeyValues::Value& v) {
    const std::string_view k = keys.key(v);
    if (!known(k) && (first == nullptr || k < keys.key(*first))) first = &v;
  });
  return first;
}

/// The keys of one [[design]] table, with a study's overrides in front of them.
class DesignReader {
 public:
  DesignReader(const Source& src, const KeyValues& keys, std::size_t table, int line,
               const std::vector<Override>& overrides)
      : src_(src), keys_(keys), table_(table), line_(line), overrides_(overrides) {
    each_child(keys_, table_, [&](const KeyValues::Value& v) { present_ |= bit_of(keys_.key(v)); });
  }

  const Override* override_of(std::string_view key) const {
    for (const Override& o : overrides_)
      if (o.key == key) return &o;
    return nullptr;
  }
  const KeyValues::Value* get(std::string_view key) const {
    // Most keys asked for are absent: a key whose bit is not set is not looked for.
    if ((present_ & bit_of(key)) == 0) return nullptr;
    return value_of(keys_, table_, key);
  }
  bool has(std::string_view key) const {
    return override_of(key) != nullptr || get(key) != nullptr;
  }
  int line(std::string_view key) const {
    if (const Override* o = override_of(key)) return o->line;
    const KeyValues::Value* n = get(key);
    return n != nullptr ? n->line : line_;
  }
  [[noreturn]] void refuse(std::string_view key, const std::string& rule) const {
    fail(src_.path, line(key), std::string(key), rule);
  }
  [[noreturn]] void refuse_design(const std::string& rule) const {
    fail(src_.path, line_, "", rule);
  }

  std::optional<Number> number(std::string_view key) const {
    if (const Override* o = override_of(key)) {
      // Whole and within the 32-bit integers, as the dialogue reads a menu answer.
      const bool whole = o->value == std::trunc(o->value) && std::fabs(o->value) < 2.0e9f;
      return Number{o->value, whole};
    }
    const KeyValues::Value* n = get(key);
    if (n == nullptr) return std::nullopt;
    std::optional<Number> v = number_of(*n);
    if (!v) refuse(key, "must be a number");
    return v;
  }
  float real(std::string_view key, float fallback) const {
    std::optional<Number> v = number(key);
    return v ? v->real : fallback;
  }
  int integer(std::string_view key, int fallback) const {
    std::optional<Number> v = number(key);
    if (!v) return fallback;
    if (!v->integer) refuse(key, "must be a whole number (" + format_number(v->real) + ")");
    return static_cast<int>(v->real);
  }
  std::string text(std::string_view key, const std::string& fallback) const {
    const KeyValues::Value* n = get(key);
    if (n == nullptr) return fallback;
    if (n->kind != KeyValues::Kind::kText) refuse(key, "must be a text in quotes");
    return std::string(keys_.text(*n));
  }
  /// An array of numbers (subbase values); empty when absent.
  std::vector<Number> numbers(std::string_view key) const {
    std::vector<Number> out;
    const KeyValues::Value* n = get(key);
    if (n == nullptr) return out;
    if (n->kind != KeyValues::Kind::kList) {
      refuse(key, "must be a list of numbers, one for each subbase");
    }
    each_child(keys_, static_cast<std::size_t>(n - keys_.values().data()),
               [&](const KeyValues::Value& item) {
                 std::optional<Number> v = number_of(item);
                 if (!v) refuse(key, "must be a list of numbers, one for each subbase");
                 out.push_back(*v);
               });
    return out;
  }

  const KeyValues& keys() const { return keys_; }
  std::size_t table() const { return table_; }
  const Source& source() const { return src_; }
  int design_line() const { return line_; }

 private:
  const Source& src_;
  const KeyValues& keys_;
  std::size_t table_;
  int line_;
  const std::vector<Override>& overrides_;
  std::uint64_t present_ = 0;  ///< bit_of of each key of the table

  /// One of 64 bits for a key, from its length and its first and last bytes.
  static std::uint64_t bit_of(std::string_view key) {
    if (key.empty()) return 1;
    const std::size_t mix = key.size() * 7 +
                            std::size_t{static_cast<unsigned char>(key.front())} * 3 +
                            std::size_t{static_cast<unsigned char>(key.back())};
    return std::uint64_t{1} << (mix % 64);
  }
};

Program program_of(const DesignReader& r) {
  if (!r.has("program")) r.refuse_design("program missing: \"rigid\" or \"flexible\"");
  const std::string p = r.text("program", "");
  if (p == "rigid") return Program::kRigid;
  if (p == "flexible") return Program::kFlexible;
  r.refuse("program", "must be \"rigid\" or \"flexible\" (\"" + p + "\")");
}

void check_keys(const DesignReader& r, Program program) {
  const std::vector<std::string_view>& known = design_keys(program);
  const KeyValues::Value* unknown = first_unknown(r.keys(), r.table(), [&](std::string_view k) {
    return std::binary_search(known.begin(), known.end(), k);
  });
  if (unknown != nullptr) {
    fail(r.source().path, unknown->line, std::string(r.keys().key(*unknown)),
         std::string("unknown key for a ") + (program == Program::kRigid ? "rigid" : "flexible") +
             " design");
  }
}

/// The refusal of an aircraft name the data file lacks, with the file's nearest names.
std::string unknown_aircraft(const AircraftData& data, const std::string& name,
                             const std::string& file) {
  std::string rule = "no aircraft \"" + name + "\" in " + file;
  const std::vector<std::string> near = data.nearest(name, 3);
  // The names are the data file's bytes, quoted as its messages quote them.
  for (std::size_t i = 0; i < near.size(); ++i) {
    rule += i == 0 ? "; did you mean " : i + 1 == near.size() ? " or " : ", ";
    rule += common::quote_file_text(near[i]);
  }
  if (!near.empty()) rule += "?";
  return rule + " (ktz-study aircraft " + file + " lists them)";
}

/// A traffic entry's design load: 0 (or none) is the gross load of the data file.
bool load_accepted(float load) {
  return !(load < 0.0f);
}

/// A traffic entry's annual departures.
bool departures_accepted(float departures) {
  return departures > 0.0f;
}

void read_traffic(const DesignReader& r, Design& d, const std::vector<Override>& overrides) {
  const Source& src = r.source();
  const KeyValues& keys = r.keys();
  const KeyValues::Value* n = r.get("traffic");
  if (n == nullptr) r.refuse_design("traffic missing: a list of { aircraft, load, departures }");
  const std::size_t list = static_cast<std::size_t>(n - keys.values().data());
  std::size_t entries = 0;
  if (n->kind == KeyValues::Kind::kList) each_child(keys, list, [&](auto&) { ++entries; });
  if (entries == 0) {
    fail(src.path, n->line, "traffic", "must be a list of { aircraft, load, departures }");
  }
  if (entries > kMostTrafficEntries) {
    fail(src.path, n->line, "traffic", "holds more than the 30 aircraft of a traffic mix");
  }
  const Override* load_override = nullptr;
  const Override* departures_override = nullptr;
  for (const Override& o : overrides) {
    if (o.key == "load") load_override = &o;
    if (o.key == "departures") departures_override = &o;
  }
  each_child(keys, list, [&](const KeyValues::Value& item) {
    const int line = item.line;
    if (item.kind != KeyValues::Kind::kTable)
      fail(src.path, line, "traffic", "each entry is { aircraft, load, departures }");
    const std::size_t t = static_cast<std::size_t>(&item - keys.values().data());
    TrafficEntry e;
    const KeyValues::Value* unknown = first_unknown(keys, t, [](std::string_view k) {
      return k == "aircraft" || k == "load" || k == "departures";
    });
    if (unknown != nullptr) {
      fail(src.path, unknown->line, "traffic." + std::string(keys.key(*unknown)),
           "unknown key of a traffic entry (aircraft, load, departures)");
    }
    const KeyValues::Value* aircraft = value_of(keys, t, "aircraft");
    if (aircraft == nullptr || aircraft->kind != KeyValues::Kind::kText) {
      fail(src.path, line, "traffic.aircraft", "missing: the aircraft's name in the data file");
    }
    e.aircraft = keys.text(*aircraft);
    e.aircraft_index = e.aircraft.size() <= kAircraftNameLength ? d.aircraft->find(e.aircraft) : 0;
    if (e.aircraft_index == 0) {
      fail(src.path, aircraft->line, "traffic.aircraft",
           unknown_aircraft(*d.aircraft, e.aircraft, d.aircraft_file));
    }
    if (d.aircraft->name(e.aircraft_index) == "LIGHT AC") {
      fail(src.path, aircraft->line, "traffic.aircraft",
           "the light aircraft has a design of its own, run by the interactive program");
    }
    auto number_at = [&](const char* key, int& at) -> std::optional<float> {
      const KeyValues::Value* v = value_of(keys, t, key);
      if (v == nullptr) return std::nullopt;
      at = v->line;
      std::optional<Number> num = number_of(*v);
      if (!num) fail(src.path, at, std::string("traffic.") + key, "must be a number");
      return num->real;
    };
    int load_line = line;
    int departures_line = line;
    std::optional<float> load = number_at("load", load_line);
    std::optional<float> departures = number_at("departures", departures_line);
    if (load_override != nullptr) {
      load = load_override->value;
      load_line = load_override->line;
    }
    if (departures_override != nullptr) {
      departures = departures_override->value;
      departures_line = departures_override->line;
    }
    e.load = load.value_or(0.0f);
    if (!load_accepted(e.load)) {
      fail(src.path, load_line, "traffic.load",
           "may not be negative (0 or none: the gross load of the data file)");
    }
    if (!departures) fail(src.path, line, "traffic.departures", "missing: annual departures");
    e.departures = *departures;
    if (!departures_accepted(e.departures)) {
      fail(src.path, departures_line, "traffic.departures",
           "must be greater than 0 (" + format_number(e.departures) + ")");
    }
    d.traffic.push_back(e);
  });
  if ((load_override != nullptr || departures_override != nullptr) && d.traffic.size() != 1) {
    const Override* o = load_override != nullptr ? load_override : departures_override;
    fail(src.path, o->line, o->key, "varies only a design whose traffic is one aircraft");
  }
}

/// Refuses `key` when present: it has no use under the condition `why` names.
void refuse_present(const DesignReader& r, std::string_view key, const std::string& why) {
  if (r.has(key)) r.refuse(key, why);
}

void read_rigid(const DesignReader& r, Design& d) {
  rigid::RigidInputs& in = d.rigid;
  // Each value is checked by the rule of the dialogue that would ask for it.
  using rigid::RigidInput;
  auto accepts = [](RigidInput input, float v) { return rigid::rule_of(input).accepts(v); };
  auto choice_accepted = [&](RigidInput input, int v) {
    return accepts(input, static_cast<float>(v));
  };
  auto check = [&](std::string_view key, RigidInput input, float v, const std::string& text) {
    if (!accepts(input, v)) r.refuse(key, text + " (" + format_number(v) + ")");
  };
  auto above_zero = [&](std::string_view key, RigidInput input, float v, const std::string& what) {
    check(key, input, v, what + " must be greater than 0");
  };
  auto not_negative = [&](std::string_view key, RigidInput input, float v,
                          const std::string& what) {
    check(key, input, v, what + " may not be negative");
  };

  const int pavement_type = r.integer("pavement_type", 1);
  if (!choice_accepted(RigidInput::kPavementType, pavement_type)) {
    r.refuse("pavement_type", "must be 1 (new pavement) or 2 (overlay)");
  }
  in.pavement_type = pavement_type == 1 ? rigid::PavementType::kNew : rigid::PavementType::kOverlay;

  const bool frost = r.has("frost_code");
  in.frost_considered = frost;
  if (frost) {
    in.frost_code = r.integer("frost_code", 0);
    if (!choice_accepted(RigidInput::kFrostCode, in.frost_code)) {
      r.refuse("frost_code", "must be from 0 to 4");
    }
    if (!r.has("degree_days")) r.refuse("frost_code", "needs degree_days (200 to 4500)");
    if (!r.has("dry_density")) r.refuse("frost_code", "needs dry_density (100 to 150)");
    in.degree_days = r.real("degree_days", 0);
    check("degree_days", RigidInput::kDegreeDays, in.degree_days,
          "the number of degree days must be >= 200 and <= 4500");
    in.dry_density = r.real("dry_density", 0);
    check("dry_density", RigidInput::kDryDensity, in.dry_density,
          "the density must be >= 100 and <= 150");
  } else {
    refuse_present(r, "degree_days", "needs frost_code: frost is not considered without one");
    refuse_present(r, "dry_density", "needs frost_code: frost is not considered without one");
  }
  const bool frost_group = frost && in.frost_code >= 1;
  if (frost_group) {
    refuse_present(r, "subgrade_k",
                   "not used with frost codes 1 to 4: the frost index of reaction replaces it");
    refuse_present(r, "granular_base_thickness",
                   "not used with frost codes 1 to 4: the non-frost base takes its place");
    refuse_present(r, "granular_base_type",
                   "not used with frost codes 1 to 4: the non-frost base takes its place");
    in.nonfrost_base_thickness = r.real("nonfrost_base_thickness", 0);
    not_negative("nonfrost_base_thickness", RigidInput::kNonfrostBaseThickness,
                 in.nonfrost_base_thickness, "the non-frost base thickness");
    in.subgrade_k = rigid::frost_index_of_reaction(in.frost_code, in.nonfrost_base_thickness, 0.0f);
  } else {
    refuse_present(r, "nonfrost_base_thickness", "used only with frost codes 1 to 4");
    if (!r.has("subgrade_k"))
      r.refuse_design("subgrade_k missing: the modulus of subgrade reaction");
    const float k = r.real("subgrade_k", 0);
    above_zero("subgrade_k", RigidInput::kSubgradeK, k, "the modulus of subgrade reaction");
    in.subgrade_k = k > rigid::kMaximumSubgradeK ? rigid::kMaximumSubgradeK : k;
    in.granular_base_thickness = r.real("granular_base_thickness", 0);
    not_negative("granular_base_thickness", RigidInput::kGranularBaseThickness,
                 in.granular_base_thickness, "the granular base thickness");
    if (!(in.granular_base_thickness > 0.0f)) {
      refuse_present(r, "granular_base_type", "needs a granular_base_thickness above 0");
    }
    const int base_type = r.integer("granular_base_type", 1);
    if (!choice_accepted(RigidInput::kGranularBaseType, base_type)) {
      r.refuse("granular_base_type", "must be 1 (crushed) or 2 (uncrushed)");
    }
    // The base type is asked only for a base that is there.
    if (in.granular_base_thickness > 0.0f) {
      in.granular_base_type =
          base_type == 1 ? rigid::GranularBaseType::kCrushed : rigid::GranularBaseType::kUncrushed;
    }
  }
  in.stabilized_base_thickness = r.real("stabilized_base_thickness", 0);
  not_negative("stabilized_base_thickness", RigidInput::kStabilizedBaseThickness,
               in.stabilized_base_thickness, "the stabilized subbase thickness");

  const int design_option = r.integer("design_option", 1);
  if (!choice_accepted(RigidInput::kDesignOption, design_option)) {
    r.refuse("design_option", "must be 1 (standard) or 2 (optional, angled gear)");
  }
  const bool dual_tandem = std::any_of(d.traffic.begin(), d.traffic.end(), [&](const auto& e) {
    return d.aircraft->gear_class(e.aircraft_index) == common::kDualTandemGear;
  });
  if (design_option == 2 && !dual_tandem) {
    r.refuse("design_option", "2 is offered only for traffic with a dual-tandem aircraft");
  }
  in.design_option =
      design_option == 2 ? rigid::DesignOption::kOptional : rigid::DesignOption::kStandard;

  if (!r.has("concrete_strength")) {
    r.refuse_design("concrete_strength missing: the flexural strength of the new concrete");
  }
  in.concrete_strength = r.real("concrete_strength", 0);
  above_zero("concrete_strength", RigidInput::kConcreteStrength, in.concrete_strength,
             "the flexural strength");

  if (r.has("steel_area") && r.has("slab_length")) {
    r.refuse("slab_length", "give either steel_area or slab_length, not both");
  }
  in.steel_area = std::max(r.real("steel_area", 0), 0.0f);
  if (in.steel_area > rigid::kLargestSteelArea) {
    r.refuse("steel_area", "above 2.0 the entry is a slab length: use slab_length");
  }
  in.slab_length = r.real("slab_length", 0);
  if (r.has("slab_length") && !(in.slab_length > rigid::kLargestSteelArea)) {
    r.refuse("slab_length", "must be above 2.0 feet: an entry up to 2.0 is a steel area (" +
                                format_number(in.slab_length) + ")");
  }
  const bool steel = in.steel_area > 0.0f || in.slab_length > 0.0f;
  if (!steel) refuse_present(r, "steel_type", "needs steel_area or slab_length above 0");
  const int steel_type = r.integer("steel_type", 1);
  if (!choice_accepted(RigidInput::kSteelType, steel_type)) {
    r.refuse("steel_type", "must be from 1 to 6");
  }
  in.steel_working_stress =
      steel ? rigid::kSteelTypes[static_cast<std::size_t>(steel_type - 1)].working_stress : 0.0f;
  if (in.slab_length > 0.0f) in.steel_area = 0.0f;

  in.elastic_modulus = r.real("elastic_modulus", 4000000.0f);
  above_zero("elastic_modulus", RigidInput::kElasticModulus, in.elastic_modulus,
             "the modulus of elasticity");
  in.poisson_ratio = r.real("poisson_ratio", 0.15f);
  check("poisson_ratio", RigidInput::kPoissonRatio, in.poisson_ratio,
        "Poisson's ratio must be >= 0 and < 1");

  if (in.pavement_type == rigid::PavementType::kOverlay) {
    in.base_slab_thickness = r.real("base_slab_thickness", 0);
    not_negative("base_slab_thickness", RigidInput::kBaseSlabThickness, in.base_slab_thickness,
                 "the base slab thickness");
    if (!r.has("existing_slab_strength")) {
      r.refuse_design("existing_slab_strength missing: the flexural strength of the base slab");
    }
    in.existing_slab_strength = r.real("existing_slab_strength", 0);
    above_zero("existing_slab_strength", RigidInput::kExistingSlabStrength,
               in.existing_slab_strength, "the flexural strength");
    in.rigid_condition_index = r.real("rigid_condition_index", 0);
    check("rigid_condition_index", RigidInput::kConditionIndex, in.rigid_condition_index,
          "a condition index must be from 0 to 1");
    in.flexible_condition_index = r.real("flexible_condition_index", 0);
    check("flexible_condition_index", RigidInput::kConditionIndex, in.flexible_condition_index,
          "a condition index must be from 0 to 1");
  } else {
    for (const char* key : {"base_slab_thickness", "existing_slab_strength",
                            "rigid_condition_index", "flexible_condition_index"}) {
      refuse_present(r, key, "used only for an overlay (pavement_type = 2)");
    }
  }
}

/// The stabilized layers: a base type and factor and, on subbases, a subbase type and
/// factor, as the dialogue asks them. Any whole type is taken, as the dialogue takes it.
void read_stabilization(const DesignReader& r, flexible::FlexibleInputs& in) {
  if (!r.has("base_stabilization_type")) {
    for (const char* key :
         {"base_equivalency_factor", "subbase_stabilization_type", "subbase_equivalency_factor"}) {
      refuse_present(r, key, "needs base_stabilization_type: the stabilized layers are not asked");
    }
    return;
  }
  auto factor = [&](const char* key) {
    const float v = r.real(key, 0);
    if (!flexible::equivalency_factor_accepted(v)) {
      r.refuse(key, "the equivalency factor must be greater than 0 (" + format_number(v) + ")");
    }
    return v;
  };
  flexible::StabilizationInputs st;
  st.base_type = r.integer("base_stabilization_type", 0);
  if (!r.has("base_equivalency_factor")) {
    r.refuse("base_stabilization_type", "needs base_equivalency_factor");
  }
  st.base_factor = factor("base_equivalency_factor");
  // The type entered last decides whether a report repeats the section.
  st.last_type = st.base_type;
  if (in.subbase_count == 0) {
    refuse_present(r, "subbase_stabilization_type", "asked only for a design with subbases");
    refuse_present(r, "subbase_equivalency_factor", "asked only for a design with subbases");
    in.stabilization = st;
    return;
  }
  if (!r.has("subbase_stabilization_type")) {
    r.refuse("base_stabilization_type",
             "the subbases are stabilized too: needs subbase_stabilization_type");
  }
  st.subbase_type = r.integer("subbase_stabilization_type", 0);
  if (!r.has("subbase_equivalency_factor")) {
    r.refuse("subbase_stabilization_type", "needs subbase_equivalency_factor");
  }
  st.subbase_factor = factor("subbase_equivalency_factor");
  st.last_type = st.subbase_type;
  in.stabilization = st;
}

/// The swelling-subgrade advice: both ratings of its two menus, or neither.
void read_swelling(const DesignReader& r, flexible::FlexibleInputs& in) {
  if (!r.has("swell_potential") && !r.has("moisture_potential")) return;
  if (!r.has("moisture_potential")) r.refuse("swell_potential", "needs moisture_potential");
  if (!r.has("swell_potential")) r.refuse("moisture_potential", "needs swell_potential");
  const int swell = r.integer("swell_potential", 0);
  if (!flexible::kSwellPotentials.holds(swell)) {
    r.refuse("swell_potential", "must be 1 (low), 2 (medium) or 3 (high)");
  }
  const int moisture = r.integer("moisture_potential", 0);
  if (!flexible::kMoisturePotentials.holds(moisture)) {
    r.refuse("moisture_potential", "must be 1 (low) or 2 (high)");
  }
  in.swelling = flexible::SwellingInputs{static_cast<flexible::SwellPotential>(swell),
                                         static_cast<flexible::MoisturePotential>(moisture)};
}

void read_flexible(const DesignReader& r, Design& d) {
  using flexible::FrostCode;
  flexible::FlexibleInputs& in = d.flexible;
  const bool frost = r.has("subgrade_frost_code");
  int subgrade_code = flexible::code_number(FrostCode::kNotConsidered);
  if (frost) {
    subgrade_code = r.integer("subgrade_frost_code", 0);
    if (!flexible::kFrostCodes.holds(subgrade_code)) {
      r.refuse("subgrade_frost_code", "must be from 0 to 4");
    }
  }
  in.subgrade_frost_code = static_cast<FrostCode>(subgrade_code);
  const bool frost_group = flexible::is_frost_group(in.subgrade_frost_code);
  if (frost_group) {
    refuse_present(r, "subgrade_cbr",
                   "not used with frost codes 1 to 4: the frost support index replaces it");
    in.subgrade_cbr = flexible::frost_support_index(subgrade_code);
  } else {
    if (!r.has("subgrade_cbr")) r.refuse_design("subgrade_cbr missing: the CBR of the subgrade");
    in.subgrade_cbr = r.real("subgrade_cbr", 0);
    if (!flexible::cbr_accepted(in.subgrade_cbr)) {
      r.refuse("subgrade_cbr",
               "the CBR must be greater than 0 (" + format_number(in.subgrade_cbr) + ")");
    }
  }
  if (frost) {
    if (in.subgrade_frost_code == FrostCode::kDepthComputed) {
      if (!r.has("degree_days")) r.refuse("subgrade_frost_code", "needs degree_days");
      if (!r.has("dry_density")) r.refuse("subgrade_frost_code", "needs dry_density");
    }
    in.degree_days = r.real("degree_days", 0);
    in.dry_density = r.real("dry_density", 0);
    // The frost inputs are asked with frost code 0, and taken from the review menu with
    // the frost groups.
    in.frost_entered = in.subgrade_frost_code == FrostCode::kDepthComputed ||
                       in.degree_days != 0.0f || in.dry_density != 0.0f;
  } else {
    refuse_present(r, "degree_days", "needs subgrade_frost_code: frost is not considered");
    refuse_present(r, "dry_density", "needs subgrade_frost_code: frost is not considered");
  }

  const std::vector<Number> cbr = r.numbers("subbase_cbr");
  const std::vector<Number> codes = r.numbers("subbase_frost_code");
  in.subbase_count = r.integer("subbase_count", static_cast<int>(cbr.size()));
  if (!flexible::kSubbaseCounts.holds(in.subbase_count)) {
    r.refuse("subbase_count", "must be from 0 to 3");
  }
  const auto count = static_cast<std::size_t>(in.subbase_count);
  if (cbr.size() != count) {
    r.refuse(r.has("subbase_cbr") ? "subbase_cbr" : "subbase_count",
             "subbase_cbr needs one value for each of the " + std::to_string(count) + " subbases");
  }
  if (!codes.empty() && !frost_group) {
    r.refuse("subbase_frost_code", "asked only when subgrade_frost_code is from 1 to 4");
  }
  if (!codes.empty() && codes.size() != count) {
    r.refuse("subbase_frost_code",
             "needs one value for each of the " + std::to_string(count) + " subbases");
  }
  for (std::size_t j = 0; j < count; ++j) {
    const int at = static_cast<int>(j) + 1;
    // Without a frost group the dialogue asks no subbase frost code: each is CBR-based.
    int code = flexible::code_number(FrostCode::kDepthComputed);
    if (!codes.empty()) {
      if (!codes[j].integer ||
          !flexible::subbase_frost_code_accepted(static_cast<int>(codes[j].real))) {
        r.refuse("subbase_frost_code", "each must be -1 (frost not considered) or from 0 to 4");
      }
      code = static_cast<int>(codes[j].real);
    }
    in.subbase_frost_code(at) = static_cast<FrostCode>(code);
    if (code >= 1) {
      if (cbr[j].real != 0.0f) {
        r.refuse("subbase_cbr", "subbase " + std::to_string(j + 1) +
                                    " of a frost group takes its frost support index: write 0");
      }
      in.subbase_cbr(at) = flexible::frost_support_index(code);
    } else if (!flexible::cbr_accepted(cbr[j].real)) {
      r.refuse("subbase_cbr", "the CBR of subbase " + std::to_string(j + 1) +
                                  " must be greater than 0 (" + format_number(cbr[j].real) + ")");
    } else {
      in.subbase_cbr(at) = cbr[j].real;
    }
  }
  const int base_item = r.integer("base_item", flexible::kCrushedAggregateBaseItem);
  if (!flexible::base_item_accepted(base_item)) {
    r.refuse("base_item", "must be 209 (crushed aggregate base) or 208 (aggregate base)");
  }
  in.base_course = static_cast<flexible::BaseCourse>(base_item);
  const int compaction = r.integer("compaction_subgrade_type", 0);
  if (r.has("compaction_subgrade_type") && !flexible::kCompactionSubgradeTypes.holds(compaction)) {
    r.refuse("compaction_subgrade_type", "must be 1 (cohesionless) or 2 (cohesive)");
  }
  in.compaction = static_cast<flexible::CompactionSubgrade>(compaction);
  read_stabilization(r, in);
  read_swelling(r, in);
}

/// `path` of a study file's key, from the study file's folder when relative.
std::string beside(const std::string& study_path, const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  const std::size_t slash = study_path.rfind('/');
  return slash == std::string::npos ? path : study_path.substr(0, slash + 1) + path;
}

/// The longest name a design or study may have: its file (NAME.txt.part, NAME.svg.part)
/// must fit the 255 bytes of a file name.
constexpr std::size_t kLongestName = 246;

std::string name_too_long() {
  return "longer than " + std::to_string(kLongestName) +
         " bytes: too long for the name of its file";
}

Design build_design(const Source& src, const KeyValues& keys, std::size_t table, int line,
                    AircraftCache& aircraft, const std::vector<Override>& overrides) {
  DesignReader r(src, keys, table, line, overrides);
  Design d;
  d.line = line;
  d.program = program_of(r);
  check_keys(r, d.program);
  if (!r.has("name")) r.refuse_design("name missing");
  d.name = r.text("name", "");
  if (d.name.empty()) r.refuse("name", "may not be empty");
  common::blank_control_characters(d.name);
  d.report_name = file_name_of(d.name);
  if (d.report_name.size() > kLongestName) r.refuse("name", name_too_long());
  d.project_title = r.text("project_title", d.name);
  common::blank_control_characters(d.project_title);
  const std::string default_file = d.program == Program::kRigid ? "RCRAFT.OKT" : "FCRAFT.OKT";
  const std::string named = r.text("aircraft_file", default_file);
  // A relative path is taken from the study file's folder, so that a study runs from any
  // folder; the programs' own data file names fall back on the installed sample.
  d.aircraft_file = beside(src.path, named);
  const bool own_name = named == "RCRAFT.OKT" || named == "FCRAFT.OKT";
  const std::string sample = sample_data_folder() + "/" + named;
  const bool none_here = own_name && aircraft.absent(d.aircraft_file);
  const bool to_sample = none_here && !aircraft.absent(sample);
  if (to_sample) d.aircraft_file = sample;
  try {
    d.aircraft = aircraft.get(d.program, d.aircraft_file);
  } catch (const InputError& e) {
    // The key is named only where the file has it.
    const bool keyed = r.has("aircraft_file");
    std::string rule = e.rule();  // the whole text: a path may hold a NUL
    if (none_here && !to_sample) rule += " (nor in " + sample_data_folder() + ")";
    fail(src.path, r.line("aircraft_file"), keyed ? "aircraft_file" : "", rule);
  }
  read_traffic(r, d, overrides);
  if (d.program == Program::kRigid) {
    read_rigid(r, d);
  } else {
    read_flexible(r, d);
  }
  return d;
}

/// A [[design]] table of the file, read as its keys and values.
Design build_design(const Source& src, const toml::table& table, int line, AircraftCache& aircraft,
                    const std::vector<Override>& overrides) {
  // Kept from design to design of the thread: the keys of one design need no allocation.
  thread_local KeyValues keys;
  keys.clear();
  add_node(src, {}, table, keys);
  return build_design(src, keys, 0, line, aircraft, overrides);
}

/// The values of one vary entry: a strictly increasing list, or [from, to, step] with a
/// step below `to` (so that it can never be read as a list).
std::vector<float> axis_values(const Source& src, const std::string& key, const toml::node& n) {
  // One line serves all errors of the entry, including those caused by a single item in the list.
  const int line = line_of(n);
  const toml::array* a = n.as_array();
  const std::string rule =
      "must be a rising list of values or [from, to, step] with a step below 'to'";
  if (a == nullptr || a->empty()) fail(src.path, line, "vary." + key, rule);
  std::vector<float> values;
  for (const toml::node& item : *a) {
    std::optional<Number> v = number_of(src, item);
    if (!v) fail(src.path, line, "vary." + key, rule);
    values.push_back(v->real);
  }
  // Finds the first neighbours where the left is not below the right, so equal values also break
  // the rise. A single value has no neighbours and is accepted as an axis with one point.
  const bool rising =
      std::adjacent_find(values.begin(), values.end(), std::greater_equal<>()) == values.end();
  if (rising) return values;
  // Reached only by lists that do not rise, so [1, 2, 3] remains three values, while [550, 800,
  // 25] falls at the end and is read as a range: 250 / 25 gives 10 steps and 11 points.
  if (values.size() == 3 && values[0] < values[1] && values[2] > 0.0f && values[2] < values[1]) {
    const double from = values[0];
    const double to = values[1];
    const double step = values[2];
    // The small addition makes up for rounding. For [0.1, 0.7, 0.1] the 32-bit values give about
    // 5.9999998 steps, which would be cut to 5 and lose the point at 0.7. If the step does not
    // meet the end, the range stops short: [500, 620, 50] gives 500, 550 and 600.
    const double steps = std::floor((to - from) / step + 1e-6);
    // Tested while the count is still a double, before the cast to int and before any point is
    // stored. Exactly 10000 points are still accepted.
    if (steps + 1 > static_cast<double>(kMostPointsPerAxis)) {
      fail(src.path, line, "vary." + key, "gives more than 10000 points");
    }
    std::vector<float> range;
    for (int i = 0; i <= static_cast<int>(steps); ++i) {
      // Each point is worked out from the start value in double precision, so rounding does not
      // add up along the axis as it would with repeated addition.
      range.push_back(static_cast<float>(from + i * step));
    }
    return range;
  }
  fail(src.path, line, "vary." + key, rule);
}

// Returns an empty list only when the key is absent, which lets the caller apply its own default;
// a written but empty list is refused. Order and repeated entries are kept as written.
std::vector<std::string> text_list(const Source& src, const toml::table& t, const char* key,
                                   const std::vector<std::string>& allowed) {
  std::vector<std::string> out;
  const toml::node* n = t.get(key);
  if (n == nullptr) return out;
  std::string choices;
  for (const std::string& a : allowed) choices += (choices.empty() ? "" : ", ") + a;
  const toml::array* a = n->as_array();
  if (a == nullptr || a->empty()) {
    fail(src.path, line_of(*n), key, "must be a list of some of: " + choices);
  }
  for (const toml::node& item : *a) {
    if (!item.is_string() || !contains(allowed, item.as_string()->get())) {
      fail(src.path, line_of(item), key, "must be a list of some of: " + choices);
    }
    out.push_back(item.as_string()->get());
  }
  return out;
}

}  // namespace

void fail(const std::string& file, int line, const std::string& key, const std::string& rule) {
  std::string message = file + ":" + std::to_string(line) + ": ";
  if (!key.empty()) message += key + ": ";
  throw InputError(message + rule, key, rule);
}

std::string file_name_of(const std::string& name) {
  std::string out = name;
  for (char& ch : out) {
    const bool safe = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
                      (ch >= '0' && ch <= '9') || ch == '-' || ch == '_' || ch == '.';
    if (!safe) ch = '_';
  }
  // The dots that lead a name would make a hidden file ("." and ".." a hidden "..txt").
  for (std::size_t i = 0; i < out.size() && out[i] == '.'; ++i) out[i] = '_';
  return out;
}

// The keys that may stand in a study's vary table. The two traffic keys come first and are the
// same for both programs; the rest follow the order of the program's own key list.
std::vector<std::string> varied_keys(Program program) {
  std::vector<std::string> keys = {"load", "departures"};
  for (const std::string& k : program == Program::kRigid ? rigid_keys() : flexible_keys()) {
    // These two hold one value for each subbase and are read by numbers(), which does not look at
    // overrides.
    if (k != "subbase_frost_code" && k != "subbase_cbr") keys.push_back(k);
  }
  return keys;
}

// Supplies the layer names that load accepts in a study's layers list, according to the program of
// its base design.
std::vector<std::string> plotted_layers(Program program);

namespace {

/// Refuses a file whose lines or keys exceed the limits, before the TOML parser sees it: the
/// parser descends once for each part of a dotted key or a table header, and a key of tens
/// of thousands of parts overflows its stack. A key's depth counts the parts of the table
/// header it stands under and of the keys of the inline tables around it. The scan follows
/// TOML's lexical rules only as far as telling keys from values, strings and comments;
/// whatever else is wrong in the file is left to the parser to say.
class ShapeCheck {
 public:
  ShapeCheck(const std::string& path, std::string_view text, const StudyLimits& limits,
             int first_line)
      : path_(path), text_(text), limits_(limits), line_(first_line) {}

  void run() {
    check_lines();
    while (at_ < text_.size()) step();
  }

 private:
  /// An open inline table or array, and the depth of the keys written in it.
  struct Open {
    char bracket;
    std::size_t depth;
  };

  void check_lines() const {
    int line = line_;
    std::size_t start = 0;
    for (std::size_t p = 0; p <= text_.size(); ++p) {
      if (p < text_.size() && text_[p] != '\n') continue;
      if (p - start > limits_.line_bytes) {
        fail(path_, line, "",
             "a line of more than " + std::to_string(limits_.line_bytes) +
                 " bytes: too long for a study file");
      }
      ++line;
      start = p + 1;
    }
  }

  char peek(std::size_t ahead = 0) const {
    return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0';
  }

  void advance() {
    if (text_[at_] == '\n') ++line_;
    ++at_;
  }

  void skip_comment() {
    while (at_ < text_.size() && text_[at_] != '\n') ++at_;
  }

  /// Skips a string that starts here: basic or literal, on one line or three-quoted.
  void skip_string() {
    const char quote = peek();
    const bool multi = peek(1) == quote && peek(2) == quote;
    const std::size_t marks = multi ? 3 : 1;
    for (std::size_t i = 0; i < marks; ++i) advance();
    while (at_ < text_.size()) {
      if (quote == '"' && peek() == '\\') {
        advance();
        if (at_ < text_.size()) advance();
        continue;
      }
      if (!multi && peek() == '\n') return;
      if (peek() == quote && (!multi || (peek(1) == quote && peek(2) == quote))) {
        for (std::size_t i = 0; i < marks; ++i) advance();
        return;
      }
      advance();
    }
  }

  /// One more part of the key being read, at `depth` in all.
  void count_part(std::size_t depth) const {
    if (depth > limits_.key_parts) {
      fail(path_, line_, "",
           "a key of more than " + std::to_string(limits_.key_parts) +
               " parts (with its table header and inline tables): too deep for a study file");
    }
  }

  /// Reads a key or a table header up to `end` ('=' or ']'), counting its parts.
  std::size_t read_key(std::size_t base, char end) {
    std::size_t depth = base + 1;
    count_part(depth);
    while (at_ < text_.size() && peek() != end && peek() != '\n') {
      if (peek() == '"' || peek() == '\'') {
        skip_string();
        continue;
      }
      if (peek() == '#') return depth;
      if (peek() == '.') count_part(++depth);
      advance();
    }
    return depth;
  }

  void step() {
    const char ch = peek();
    if (ch == '#') {
      skip_comment();
      return;
    }
    if (ch == ' ' || ch == '\t' || ch == '\r') {
      advance();
      return;
    }
    if (ch == '\n') {
      advance();
      if (open_.empty()) expect_key_ = true;
      return;
    }
    const std::size_t depth = open_.empty() ? section_depth_ : open_.back().depth;
    if (expect_key_ && open_.empty() && ch == '[') {
      // A table header, [name] or [[name]].
      advance();
      if (peek() == '[') advance();
      section_depth_ = read_key(0, ']');
      expect_key_ = false;
      return;
    }
    if (expect_key_ && ch != '}' && ch != ',') {
      key_depth_ = read_key(depth, '=');
      expect_key_ = false;
      return;
    }
    if (ch == '"' || ch == '\'') {
      skip_string();
      return;
    }
    advance();
    // A value in an array stands at the array's depth; any other after the key just read.
    const std::size_t value_depth =
        !open_.empty() && open_.back().bracket == '[' ? open_.back().depth : key_depth_;
    switch (ch) {
      case '[':
        open_.push_back({'[', value_depth});
        break;
      case '{':
        open_.push_back({'{', value_depth});
        expect_key_ = true;
        break;
      case ']':
      case '}':
        if (!open_.empty()) open_.pop_back();
        break;
      case ',':
        expect_key_ = !open_.empty() && open_.back().bracket == '{';
        break;
      default:
        break;
    }
  }

  const std::string& path_;
  std::string_view text_;
  const StudyLimits& limits_;
  std::size_t at_ = 0;
  int line_;
  bool expect_key_ = true;
  std::size_t section_depth_ = 0;  ///< parts of the last table header
  std::size_t key_depth_ = 0;      ///< depth of the last key read, for the value after it
  std::vector<Open> open_;
};

toml::table parse_toml(const std::string& path, std::string_view text) {
  try {
    return toml::parse(text, path);
  } catch (const toml::parse_error& e) {
    fail(path, static_cast<int>(e.source().begin.line) + t_line_base, "",
         "not a TOML file: " + std::string(e.description()));
  }
}

/// The lines of the file as the parser counts them (after a byte order mark it skips).
std::vector<std::string_view> lines_of(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

/// The file holds [[design]] and [[study]] tables and nothing else.
void check_top_level(const std::string& path, const toml::table& root) {
  for (auto&& [key, node] : root) {
    if (key.str() != "design" && key.str() != "study") {
      fail(path, line_of(node), std::string(key.str()),
           "unknown table: the file holds [[design]] and [[study]] tables");
    }
    if (!node.is_array_of_tables()) {
      fail(path, line_of(node), std::string(key.str()),
           "must be written [[" + std::string(key.str()) + "]], once for each");
    }
  }
}

/// A [[design]] a study varies: its parsed piece, kept to the end of the file.
struct ParsedPiece {
  FilePiece piece;
  Source src;
  toml::table root;
};

struct NamedDesign {
  std::shared_ptr<const ParsedPiece> piece;
  const toml::table* table;
  int line;
  Design design;
};

/// Refuses more designs in all than the limit, before they are built: `more` designs (one
/// [[design]], or the points of a study, the product of its axes) at `line` under `key`.
void count_designs(const Source& src, int line, const std::string& key, std::size_t& count,
                   std::size_t more, const StudyLimits& limits) {
  if (more > limits.designs || count > limits.designs - more) {
    fail(src.path, line, key,
         (more > 1 ? "gives " + std::to_string(more) + " points: " : std::string()) + "more than " +
             std::to_string(limits.designs) +
             " designs and study points in all (--max-designs raises the limit)");
  }
  count += more;
}

void check_study_keys(const Source& src, const toml::table& t) {
  for (auto&& [key, value] : t) {
    const std::string k(key.str());
    if (k != "name" && k != "design" && k != "vary" && k != "areas" && k != "layers") {
      fail(src.path, line_of(value), k,
           "unknown key for a study (name, design, vary, areas, layers)");
    }
  }
}

/// The study's name, unique among the studies as a file name.
std::string study_name(const Source& src, const toml::table& t, int line,
                       std::set<std::string>& names) {
  const toml::node* name = t.get("name");
  if (name == nullptr || !name->is_string()) fail(src.path, line, "name", "missing");
  std::string text = name->as_string()->get();
  common::blank_control_characters(text);
  if (text.size() > kLongestName) fail(src.path, line_of(*name), "name", name_too_long());
  if (!names.insert(file_name_of(text)).second) {
    fail(src.path, line_of(*name), "name",
         "\"" + text + "\" names two studies (their charts are kept by name)");
  }
  return text;
}

/// The [[design]] a study varies.
const NamedDesign& varied_design(const Source& src, const toml::table& t, Study& s,
                                 const std::unordered_map<std::string, NamedDesign>& by_name) {
  const toml::node* design = t.get("design");
  if (design == nullptr || !design->is_string()) {
    fail(src.path, s.line, "design", "missing: the name of the [[design]] to vary");
  }
  s.design = design->as_string()->get();
  common::blank_control_characters(s.design);
  auto base = by_name.find(s.design);
  if (base == by_name.end()) {
    fail(src.path, line_of(*design), "design", "no [[design]] is named \"" + s.design + "\"");
  }
  return base->second;
}

/// The one or two inputs a study varies, the first written first.
std::vector<StudyAxis> study_axes(const Source& src, const toml::table& t, int line,
                                  Program program) {
  const toml::node* vary = t.get("vary");
  const toml::table* vt = vary != nullptr ? vary->as_table() : nullptr;
  if (vt == nullptr || vt->empty() || vt->size() > 2) {
    fail(src.path, vary != nullptr ? line_of(*vary) : line, "vary",
         "must name one or two inputs: vary = { concrete_strength = [550, 800, 25] }");
  }
  const std::vector<std::string> allowed = varied_keys(program);
  std::vector<StudyAxis> axes;
  for (auto&& [key, value] : *vt) {
    StudyAxis axis;
    axis.key = std::string(key.str());
    axis.line = line_of(value);
    if (!contains(allowed, axis.key)) {
      fail(src.path, axis.line, "vary." + axis.key, "not an input a study can vary");
    }
    axis.values = axis_values(src, axis.key, value);
    axes.push_back(std::move(axis));
  }
  // The table keeps its keys sorted: the first input is the one written first.
  std::vector<std::pair<int, int>> positions;
  for (auto&& [key, value] : *vt) positions.emplace_back(line_of(value), column_of(value));
  if (axes.size() == 2 && positions[1] < positions[0]) std::swap(axes[0], axes[1]);
  return axes;
}

/// The areas and layers a study draws.
void study_drawing(const Source& src, const toml::table& t, Study& s, const Design& base) {
  s.areas = text_list(src, t, "areas", {"CRITICAL", "NONCRIT", "EDGE"});
  if (s.areas.empty()) s.areas = {"CRITICAL"};
  s.layers = text_list(src, t, "layers", plotted_layers(base.program));
  for (const std::string& layer : s.layers) {
    if (layer.find("_stabilized_") != std::string::npos && !base.flexible.stabilization) {
      fail(src.path, line_of(*t.get("layers")), "layers",
           layer + " needs base_stabilization_type in the design \"" + s.design + "\"");
    }
    // The method splits the rounded total into the areas' layers: only the critical area
    // has a total before rounding.
    if (layer == "unrounded_total_thickness" &&
        std::any_of(s.areas.begin(), s.areas.end(),
                    [](const std::string& a) { return a != "CRITICAL"; })) {
      fail(src.path, line_of(*t.get("layers")), "layers",
           layer + " is computed for the CRITICAL area only");
    }
  }
}

}  // namespace

namespace {

/// The kind of a table header line: "[[design]]", "[[study]]" (bare or quoted, blanks
/// allowed inside the brackets) or any other line.
/// The bytes of the file read at a time: large enough that the reads cost nothing beside
/// the parsing, small enough that a small file is not given a large buffer to clear.
constexpr std::size_t kReadBlock = std::size_t{1} << 16;

enum class Header { kNone, kDesign, kStudy };

Header header_of(std::string_view line) {
  std::size_t p = 0;
  auto blanks = [&] {
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
  };
  blanks();
  if (line.substr(p, 2) != "[[") return Header::kNone;
  p += 2;
  blanks();
  const char quote = p < line.size() && (line[p] == '"' || line[p] == '\'') ? line[p] : '\0';
  if (quote != '\0') ++p;
  Header kind = Header::kNone;
  for (const auto& [name, k] : {std::pair{std::string_view("design"), Header::kDesign},
                                std::pair{std::string_view("study"), Header::kStudy}}) {
    if (line.substr(p, name.size()) == name) {
      kind = k;
      p += name.size();
      break;
    }
  }
  if (kind == Header::kNone) return kind;
  if (quote != '\0') {
    if (p >= line.size() || line[p] != quote) return Header::kNone;
    ++p;
  }
  blanks();
  return line.substr(p, 2) == "]]" ? kind : Header::kNone;
}

/// Cuts the file into pieces at its [[design]] and [[study]] header lines, reading it a
/// block at a time: a header counts only where TOML would read one, at the start of a line
/// outside strings, comments, arrays and inline tables. Holds a block and the piece being
/// cut, whatever the size of the file.
class PieceCutter {
 public:
  PieceCutter(std::unique_ptr<std::istream> in, const std::string& path, const StudyLimits& limits)
      : in_(std::move(in)), path_(path), limits_(limits) {}

  /// The next piece and the kind of its header; false after the last.
  bool next(FilePiece& piece, Header& kind) {
    if (done_) return false;
    for (;;) {
      if (at_ + 2 >= buf_.size() && !eof_) {
        fill();
        continue;
      }
      if (at_ >= buf_.size()) {
        // The last line, without its line break, may be a header too.
        if (!last_line_read_) {
          last_line_read_ = true;
          if (line_start_ < at_ && end_line()) return take(piece, kind);
        }
        done_ = true;
        return emit(piece, kind, buf_.size());
      }
      if (step()) return take(piece, kind);
      if (at_ - line_start_ > limits_.line_bytes) {
        done_ = true;
        piece = FilePiece{};
        piece.first_line = line_;
        piece.fault = path_ + ":" + std::to_string(line_) + ": a line of more than " +
                      std::to_string(limits_.line_bytes) + " bytes: too long for a study file";
        kind = Header::kNone;
        return true;
      }
    }
  }

 private:
  enum class State { kCode, kComment, kBasic, kLiteral, kMultiBasic, kMultiLiteral };

  void fill() {
    // The bytes before the piece being cut are no longer needed.
    if (piece_start_ > 0) {
      buf_.erase(0, piece_start_);
      at_ -= piece_start_;
      line_start_ -= piece_start_;
      piece_start_ = 0;
    }
    const std::size_t had = buf_.size();
    buf_.resize(had + kBlock);
    in_->read(buf_.data() + had, static_cast<std::streamsize>(kBlock));
    buf_.resize(had + static_cast<std::size_t>(in_->gcount()));
    if (in_->gcount() == 0) eof_ = true;
  }

  bool triple(char quote) const {
    return at_ + 2 < buf_.size() && buf_[at_ + 1] == quote && buf_[at_ + 2] == quote;
  }

  /// Steps over a backslash and the character it escapes, unless that is a line break.
  bool escapes_one() {
    if (at_ + 1 >= buf_.size() || buf_[at_ + 1] == '\n') return false;
    at_ += 2;
    return true;
  }

  /// Reads one byte; true when a piece ends before the line just finished.
  bool step() {
    const char ch = buf_[at_];
    switch (state_) {
      case State::kComment:
        break;
      case State::kBasic:
      case State::kLiteral:
        if (state_ == State::kBasic && ch == '\\' && escapes_one()) return false;
        if (ch == (state_ == State::kBasic ? '"' : '\'')) state_ = State::kCode;
        break;
      case State::kMultiBasic:
      case State::kMultiLiteral: {
        const char quote = state_ == State::kMultiBasic ? '"' : '\'';
        if (state_ == State::kMultiBasic && ch == '\\' && escapes_one()) return false;
        if (ch == quote && triple(quote)) {
          at_ += 3;
          state_ = State::kCode;
          return false;
        }
        break;
      }
      case State::kCode:
        if (ch == '#') {
          state_ = State::kComment;
        } else if (ch == '"' || ch == '\'') {
          if (triple(ch)) {
            state_ = ch == '"' ? State::kMultiBasic : State::kMultiLiteral;
            at_ += 3;
            blank_ = false;
            return false;
          }
          state_ = ch == '"' ? State::kBasic : State::kLiteral;
        } else if (ch == '[' || ch == '{') {
          if (blank_ && depth_ == 0 && ch == '[') header_line_ = true;
          ++depth_;
        } else if ((ch == ']' || ch == '}') && depth_ > 0) {
          --depth_;
        }
        break;
    }
    if (ch != ' ' && ch != '\t' && ch != '\r' && ch != '\n') blank_ = false;
    ++at_;
    if (ch != '\n') return false;
    return end_line();
  }

  /// At the end of a line: true when it is a header that starts a new piece.
  bool end_line() {
    bool cut = false;
    if (state_ == State::kComment || state_ == State::kBasic || state_ == State::kLiteral) {
      state_ = State::kCode;
    }
    if (header_line_) {
      const Header kind = header_of(std::string_view(buf_).substr(line_start_, at_ - line_start_));
      if (kind != Header::kNone && line_start_ == piece_start_) {
        piece_kind_ = kind;  // the piece starts with this header
        piece_line_ = line_;
      } else if (kind != Header::kNone) {
        cut_at_ = line_start_;
        cut_line_ = line_;
        cut_kind_ = kind;
        cut = true;
      }
    }
    header_line_ = false;
    blank_ = true;
    ++line_;
    line_start_ = at_;
    return cut;
  }

  /// Hands over the piece before the cut; the cut's header starts the next.
  bool take(FilePiece& piece, Header& kind) {
    emit(piece, kind, cut_at_);
    piece_start_ = cut_at_;
    piece_line_ = cut_line_;
    piece_kind_ = cut_kind_;
    return true;
  }

  bool emit(FilePiece& piece, Header& kind, std::size_t end) {
    piece.text.assign(buf_, piece_start_, end - piece_start_);
    piece.first_line = piece_line_;
    piece.fault.clear();
    kind = piece_kind_;
    return true;
  }

  static constexpr std::size_t kBlock = kReadBlock;
  std::unique_ptr<std::istream> in_;
  const std::string& path_;
  const StudyLimits& limits_;
  std::string buf_;
  std::size_t at_ = 0;
  std::size_t line_start_ = 0;
  std::size_t piece_start_ = 0;
  int line_ = 1;
  int piece_line_ = 1;
  Header piece_kind_ = Header::kNone;
  State state_ = State::kCode;
  int depth_ = 0;
  bool blank_ = true;
  bool header_line_ = false;
  bool last_line_read_ = false;
  std::size_t cut_at_ = 0;
  int cut_line_ = 1;
  Header cut_kind_ = Header::kNone;
  bool eof_ = false;
  bool done_ = false;
};

/// The input file, refused when larger than the limit: unread when its size is known at
/// once. A file is opened again for each reading; a pipe, which can be read once only, is
/// held whole in memory and read from there.
class InputSource {
 public:
  InputSource(common::Platform& platform, const std::string& path, const StudyLimits& limits)
      : platform_(platform), path_(path) {
    std::unique_ptr<std::istream> file = open();
    file->seekg(0, std::ios::end);
    const std::streamoff size = file->good() ? static_cast<std::streamoff>(file->tellg()) : -1;
    if (size >= 0 && static_cast<std::uint64_t>(size) > limits.file_bytes) too_large(limits);
    if (size >= 0) {
      size_ = static_cast<std::uint64_t>(size);
      return;
    }
    file->clear();
    held_ = std::make_unique<std::string>();
    char buffer[65536];
    while (file->read(buffer, sizeof buffer) || file->gcount() > 0) {
      held_->append(buffer, static_cast<std::size_t>(file->gcount()));
      if (held_->size() > limits.file_bytes) too_large(limits);
    }
  }

  /// The file from its start.
  std::unique_ptr<std::istream> read() const {
    if (held_ != nullptr) return std::make_unique<std::istringstream>(*held_);
    return open();
  }
  /// The file from byte `at` on, for a file that can be read from any place (not one held
  /// in memory: nullptr).
  std::unique_ptr<std::istream> read_from(std::uint64_t at) const {
    if (held_ != nullptr) return nullptr;
    std::unique_ptr<std::istream> file = open();
    file->seekg(static_cast<std::streamoff>(at));
    return file->good() ? std::move(file) : nullptr;
  }
  /// The bytes of a file that can be read from any place; 0 for one held in memory.
  std::uint64_t size() const { return held_ != nullptr ? 0 : size_; }

 private:
  std::unique_ptr<std::istream> open() const {
    int error = 0;
    std::unique_ptr<std::istream> file = platform_.open_input(path_, error);
    if (file == nullptr) throw InputError(path_ + ": cannot open the input file");
    return file;
  }
  [[noreturn]] void too_large(const StudyLimits& limits) const {
    throw InputError(path_ + ": larger than " + std::to_string(limits.file_bytes) +
                     " bytes: too large for a study file");
  }

  common::Platform& platform_;
  const std::string& path_;
  std::unique_ptr<std::string> held_;
  std::uint64_t size_ = 0;
};

/// A 64-bit hash of a name (FNV-1a), for the names of a file of millions of designs.
std::uint64_t name_hash(std::string_view text) {
  std::uint64_t h = 14695981039346656037ULL;
  for (const char ch : text) {
    h ^= static_cast<unsigned char>(ch);
    h *= 1099511628211ULL;
  }
  return h;
}

/// A set of 64-bit hashes in one open-addressed table, at most four fifths full: some 10
/// bytes a name, for the names of a file of millions of designs.
class HashSet {
 public:
  void reserve(std::size_t n) {
    if (n + n / 4 > slots_.size()) grow(n + n / 4 + 64);
  }
  /// False when `h` was in the set already.
  bool insert(std::uint64_t h) {
    if (h == 0) h = 1;  // 0 marks an empty slot
    if (5 * (size_ + 1) > 4 * slots_.size()) grow(2 * slots_.size() + 64);
    std::size_t i = h % slots_.size();
    for (;; i = i + 1 == slots_.size() ? 0 : i + 1) {
      if (slots_[i] == h) return false;
      if (slots_[i] == 0) {
        slots_[i] = h;
        ++size_;
        return true;
      }
    }
  }

 private:
  void grow(std::size_t capacity) {
    std::vector<std::uint64_t> old(capacity, 0);
    old.swap(slots_);
    size_ = 0;
    for (const std::uint64_t h : old) {
      if (h != 0) insert(h);
    }
  }
  std::vector<std::uint64_t> slots_;
  std::size_t size_ = 0;
};

/// The designs a study varies, by the [[study]] tables' `design` keys (as far as they can
/// be read: the faults are found again in their place).
/// Adds the designs the [[study]] tables of a piece vary (as far as they can be read: the
/// faults are found again in their place).
void parse_varied(const FilePiece& piece, const std::string& path, const StudyLimits& limits,
                  std::set<std::string>& names) {
  try {
    // Only a piece the parser's stack is safe with is parsed.
    ShapeCheck(path, piece.text, limits, piece.first_line).run();
    const toml::table root = toml::parse(piece.text);
    if (const toml::array* list = root["study"].as_array()) {
      for (const toml::node& node : *list) {
        if (const auto* t = node.as_table()) {
          if (const auto* d = t->get_as<std::string>("design")) names.insert(d->get());
        }
      }
    }
  } catch (const InputError&) {
    // Reported in its place when the file is read.
  } catch (const toml::parse_error&) {
    // Reported in its place when the file is read.
  }
}

/// The designs a study varies, by the [[study]] tables' `design` keys, and the [[design]]
/// headers of the file.
std::set<std::string> varied_names(PieceCutter& cutter, const std::string& path,
                                   const StudyLimits& limits, std::size_t& design_headers) {
  std::set<std::string> names;
  FilePiece piece;
  Header kind = Header::kNone;
  while (cutter.next(piece, kind)) {
    if (kind == Header::kDesign) ++design_headers;
    // Studies stand under their headers, or in the file's first piece as an array.
    if (kind == Header::kDesign || !piece.fault.empty()) continue;
    parse_varied(piece, path, limits, names);
  }
  return names;
}

/// The line breaks in `text`, sixteen bytes at a time: each byte's count of one lane kept
/// in a byte, added up before it could wrap.
std::size_t newlines(std::string_view text) {
  constexpr std::size_t kLanes = 16;
  constexpr std::size_t kRounds = 255;  // a byte counts this many before it is added up
  std::size_t n = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t stop = std::min(text.size(), i + kLanes * kRounds);
    std::array<unsigned char, kLanes> lanes{};
    for (; i + kLanes <= stop; i += kLanes) {
      for (std::size_t k = 0; k < kLanes; ++k) {
        lanes[k] = static_cast<unsigned char>(lanes[k] + (text[i + k] == '\n' ? 1 : 0));
      }
    }
    for (const unsigned char count : lanes) n += count;
    for (; i < stop; ++i) n += text[i] == '\n' ? 1 : 0;
  }
  return n;
}

/// What the quick first reading finds in the lines that start in one run of the file's
/// bytes: the runs of a file are read apart (on threads of their own) and then joined in
/// order, since no line belongs to two runs.
struct LineRun {
  /// False where the quick reading cannot tell: a multi-line string, a line longer than the
  /// limit, or (in a run after the first) a head too long to hold.
  bool quick = true;
  std::size_t design_headers = 0;
  int line_breaks = 0;
  bool headed = false;  ///< a header starts one of its lines
  std::string head;     ///< its text before its first header: the piece it continues
  /// The [[study]] pieces that start and end in it, their lines counted from its first (0).
  std::vector<FilePiece> studies;
  bool open_study = false;  ///< its last header is a [[study]]'s, whose piece goes on
  FilePiece open;           ///< that piece, so far
};

/// The longest head a run after the first holds: the text of a piece that began in an
/// earlier run, which is most often a design's, not kept.
constexpr std::size_t kMostHead = std::size_t{1} << 20;

/// The quick reading of the lines that start in the bytes [`begin`, `end`) of the file, `in`
/// standing at byte `begin` - 1 (at 0 for the first run): for a file without multi-line
/// strings (so that every line that reads as a header is one: the others would be faults of
/// the parser's), the whole lines of a block at a time, hopping from one '[' to the next,
/// since only a line whose first mark is '[' can be a header.
LineRun read_line_run(std::istream& in, std::uint64_t begin, std::uint64_t end,
                      const StudyLimits& limits) {
  static constexpr std::size_t kBlock = kReadBlock;
  LineRun run;
  std::string buf;
  std::uint64_t buf_at = begin == 0 ? 0 : begin - 1;  // where buf starts in the file
  bool skipping = begin != 0;  // the line that ends at or after begin - 1 is the run before's
  bool in_head = true;
  bool keeping = false;       // a [[study]] piece is being kept
  std::size_t kept_from = 0;  // where the kept text of this block starts
  int line = 0;               // the line breaks before `counted`
  std::size_t counted = 0;
  auto line_at = [&](std::size_t at) {
    line += static_cast<int>(newlines(std::string_view(buf).substr(counted, at - counted)));
    counted = at;
    return line;
  };
  auto keep = [&](std::string_view text) {
    if (in_head) {
      run.head.append(text);
      if (begin != 0 && run.head.size() > kMostHead) run.quick = false;
    } else if (keeping) {
      run.open.text.append(text);
    }
  };
  for (bool last = false; !last && run.quick;) {
    const std::size_t had = buf.size();
    buf.resize(had + kBlock);
    in.read(buf.data() + had, static_cast<std::streamsize>(kBlock));
    buf.resize(had + static_cast<std::size_t>(in.gcount()));
    const bool eof = in.gcount() == 0;
    last = eof;
    if (skipping) {
      const std::size_t first = buf.find('\n');
      const std::size_t skipped = first == std::string::npos ? buf.size() : first + 1;
      buf.erase(0, skipped);
      buf_at += skipped;
      skipping = first == std::string::npos;
      if (buf_at >= end) break;  // no line starts in the run
      if (skipping) continue;
    }
    // A line longer than the limit is the reader's fault to tell: the exact scan says it.
    if (buf.size() > limits.line_bytes + kBlock) {
      run.quick = false;
      break;
    }
    // The whole lines read so far (all of it at the end of the file), up to the end of the
    // line where the run ends.
    const std::size_t break_at = buf.rfind('\n');
    std::size_t whole = eof ? buf.size() : break_at == std::string::npos ? 0 : break_at + 1;
    if (buf_at + whole >= end) {
      const std::size_t ends = buf.find('\n', static_cast<std::size_t>(end - 1 - buf_at));
      whole = ends == std::string::npos ? whole : std::min(whole, ends + 1);
      last = true;
    }
    const std::string_view lines(buf.data(), whole);
    if (lines.find("\"\"\"") != std::string_view::npos ||
        lines.find("\'\'\'") != std::string_view::npos) {
      run.quick = false;
      break;
    }
    for (std::size_t mark = lines.find('['); mark != std::string_view::npos;
         mark = lines.find('[', mark)) {
      std::size_t start = mark;  // of the line, if only blanks stand before the mark
      while (start > 0 && (lines[start - 1] == ' ' || lines[start - 1] == '\t')) --start;
      const std::size_t next_line = lines.find('\n', mark);
      const std::size_t line_end = next_line == std::string_view::npos ? whole : next_line + 1;
      const Header kind = start == 0 || lines[start - 1] == '\n'
                              ? header_of(lines.substr(start, line_end - start))
                              : Header::kNone;
      mark = line_end;
      if (kind == Header::kNone) continue;
      keep(lines.substr(kept_from, start - kept_from));
      if (keeping) run.studies.push_back(std::move(run.open));
      run.open = FilePiece();
      in_head = false;
      run.headed = true;
      keeping = kind == Header::kStudy;
      kept_from = start;
      if (keeping) run.open.first_line = line_at(start);
      if (kind == Header::kDesign) ++run.design_headers;
    }
    keep(lines.substr(kept_from));
    line_at(whole);
    buf.erase(0, whole);
    buf_at += whole;
    counted = 0;
    kept_from = 0;
  }
  run.line_breaks = line;
  run.open_study = keeping;
  return run;
}

/// The same as varied_names without the lexical scan (see read_line_run), the file read in
/// `runs` runs at once where it can be read from any place. False where the quick reading
/// cannot tell (a multi-line string).
bool quick_varied_names(const InputSource& input, std::size_t runs, const std::string& path,
                        const StudyLimits& limits, std::size_t& design_headers,
                        std::set<std::string>& names) {
  // A run of less than this is read faster than a thread is made for it.
  constexpr std::uint64_t kLeastRun = std::uint64_t{4} << 20;
  const std::uint64_t size = input.size();
  runs = static_cast<std::size_t>(
      std::clamp<std::uint64_t>(std::min<std::uint64_t>(runs, size / kLeastRun), 1, 64));
  std::vector<LineRun> found(runs);
  std::vector<std::exception_ptr> failures(runs);
  auto read_run = [&](std::size_t k) {
    try {
      const std::uint64_t begin = size * k / runs;
      const std::uint64_t end =
          k + 1 == runs ? std::numeric_limits<std::uint64_t>::max() : size * (k + 1) / runs;
      const std::unique_ptr<std::istream> in =
          runs == 1 ? input.read() : input.read_from(begin == 0 ? 0 : begin - 1);
      if (in == nullptr) {
        found[k].quick = false;
        return;
      }
      found[k] = read_line_run(*in, begin, end, limits);
    } catch (...) {
      failures[k] = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  for (std::size_t k = 1; k < runs; ++k) {
    try {
      threads.emplace_back(read_run, k);
    } catch (const std::system_error&) {
      read_run(k);  // no thread to be had: read here
    }
  }
  read_run(0);
  for (std::thread& t : threads) t.join();
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
  // Joined in order: a piece kept (the file's first, a [[study]]) goes on through the heads
  // of the runs after it until a header ends it.
  auto flush_piece = [&](FilePiece& piece) {
    if (piece.text.find_first_not_of(" \t\r\n") != std::string::npos) {
      parse_varied(piece, path, limits, names);
    }
  };
  for (const LineRun& run : found) {
    // A run after the first may have found a head too long to hold: the file is read in
    // one run then, before it is left to the exact reading.
    if (!run.quick) {
      return runs > 1 && quick_varied_names(input, 1, path, limits, design_headers, names);
    }
  }
  bool keeping = true;  // the first piece is kept: it may hold a study array
  FilePiece piece;
  int first_line = 1;  // of the run
  for (LineRun& run : found) {
    if (keeping) piece.text += run.head;
    if (run.headed) {
      if (keeping) flush_piece(piece);
      for (FilePiece& study : run.studies) {
        study.first_line += first_line;
        flush_piece(study);
      }
      keeping = run.open_study;
      if (keeping) {
        piece = std::move(run.open);
        piece.first_line += first_line;
      }
    }
    design_headers += run.design_headers;
    first_line += run.line_breaks;
  }
  if (keeping) flush_piece(piece);
  return true;
}

}  // namespace

namespace {

/// An input a study varies that the reader takes as one field of the design and checks by
/// one rule of its own value, whatever the other inputs: a point varying only such inputs
/// is the design of the study's first point with those fields set, once their rules accept
/// the values. (The other inputs, such as the subgrade k that is capped or a frost code
/// that decides what else is asked, make each point by the reader.)
struct PlainInput {
  std::string_view key;
  Program program;
  bool (*accepts)(float);
  void (*set)(Design&, float);
};

template <rigid::RigidInput input>
bool rigid_accepts(float v) {
  return rigid::rule_of(input).accepts(v);
}

constexpr PlainInput kPlainInputs[] = {
    {"load", Program::kRigid, load_accepted, [](Design& d, float v) { d.traffic[0].load = v; }},
    {"load", Program::kFlexible, load_accepted, [](Design& d, float v) { d.traffic[0].load = v; }},
    {"departures", Program::kRigid, departures_accepted,
     [](Design& d, float v) { d.traffic[0].departures = v; }},
    {"departures", Program::kFlexible, departures_accepted,
     [](Design& d, float v) { d.traffic[0].departures = v; }},
    {"degree_days", Program::kRigid, rigid_accepts<rigid::RigidInput::kDegreeDays>,
     [](Design& d, float v) { d.rigid.degree_days = v; }},
    {"dry_density", Program::kRigid, rigid_accepts<rigid::RigidInput::kDryDensity>,
     [](Design& d, float v) { d.rigid.dry_density = v; }},
    {"stabilized_base_thickness", Program::kRigid,
     rigid_accepts<rigid::RigidInput::kStabilizedBaseThickness>,
     [](Design& d, float v) { d.rigid.stabilized_base_thickness = v; }},
    {"concrete_strength", Program::kRigid, rigid_accepts<rigid::RigidInput::kConcreteStrength>,
     [](Design& d, float v) { d.rigid.concrete_strength = v; }},
    {"elastic_modulus", Program::kRigid, rigid_accepts<rigid::RigidInput::kElasticModulus>,
     [](Design& d, float v) { d.rigid.elastic_modulus = v; }},
    {"poisson_ratio", Program::kRigid, rigid_accepts<rigid::RigidInput::kPoissonRatio>,
     [](Design& d, float v) { d.rigid.poisson_ratio = v; }},
    {"base_slab_thickness", Program::kRigid, rigid_accepts<rigid::RigidInput::kBaseSlabThickness>,
     [](Design& d, float v) { d.rigid.base_slab_thickness = v; }},
    {"existing_slab_strength", Program::kRigid,
     rigid_accepts<rigid::RigidInput::kExistingSlabStrength>,
     [](Design& d, float v) { d.rigid.existing_slab_strength = v; }},
    {"rigid_condition_index", Program::kRigid, rigid_accepts<rigid::RigidInput::kConditionIndex>,
     [](Design& d, float v) { d.rigid.rigid_condition_index = v; }},
    {"flexible_condition_index", Program::kRigid, rigid_accepts<rigid::RigidInput::kConditionIndex>,
     [](Design& d, float v) { d.rigid.flexible_condition_index = v; }},
    {"subgrade_cbr", Program::kFlexible, flexible::cbr_accepted,
     [](Design& d, float v) { d.flexible.subgrade_cbr = v; }},
    {"base_equivalency_factor", Program::kFlexible, flexible::equivalency_factor_accepted,
     [](Design& d, float v) { d.flexible.stabilization->base_factor = v; }},
    {"subbase_equivalency_factor", Program::kFlexible, flexible::equivalency_factor_accepted,
     [](Design& d, float v) { d.flexible.stabilization->subbase_factor = v; }},
};

const PlainInput* plain_input(std::string_view key, Program program) {
  for (const PlainInput& p : kPlainInputs)
    if (p.key == key && p.program == program) return &p;
  return nullptr;
}

/// A study whose inputs are all plain: its first point, read in full, and the inputs.
struct PlainPoints {
  /// Holds its aircraft by a pointer that owns nothing, so that the points copied from it
  /// on every worker do not all count the owners of one shared block.
  Design first;
  std::shared_ptr<const AircraftData> aircraft;  ///< owns the first point's aircraft
  std::vector<const PlainInput*> inputs;         ///< of each axis
};

/// The values of point `index` of a study: the first axis fastest.
std::vector<float> point_values(const Study& study, std::size_t index) {
  const std::size_t per_line = study.axes[0].values.size();
  std::vector<float> values = {study.axes[0].values[index % per_line]};
  if (study.axes.size() == 2) values.push_back(study.axes[1].values[index / per_line]);
  return values;
}

}  // namespace

struct StudyStream::Impl {
  common::Platform& platform;
  std::string path;
  AircraftCache& aircraft;
  StudyLimits limits;
  std::unique_ptr<PieceCutter> cutter;
  std::unique_ptr<CsvDesignTable> csv;  ///< in place of the cutter for a design table
  std::size_t design_headers = 0;
  std::set<std::string> varied;  ///< the designs the studies vary
  HashSet report_names;
  std::unordered_map<std::string, NamedDesign> by_name;
  std::vector<std::shared_ptr<const ParsedPiece>> study_pieces;
  std::size_t count = 0;  ///< designs and study points so far
  std::size_t headers_seen = 0;
  bool any_design = false;
  // The studies being read.
  std::size_t piece_index = 0;
  std::size_t table_index = 0;
  int study_number = 0;
  std::set<std::string> study_names;

  Impl(common::Platform& p, const std::string& file, AircraftCache& a, const StudyLimits& l)
      : platform(p), path(file), aircraft(a), limits(l) {}
};

StudyStream::StudyStream(common::Platform& platform, const std::string& path,
                         AircraftCache& aircraft, const StudyLimits& limits, std::size_t readers)
    : impl_(std::make_unique<Impl>(platform, path, aircraft, limits)) {
  Impl& m = *impl_;
  // The first reading: the designs the studies vary, and the designs in all; by the lines
  // alone unless the file has multi-line strings.
  const InputSource input(platform, m.path, limits);
  if (is_csv_design_table(m.path)) {
    // A design table varies nothing: the first reading counts its rows.
    CsvDesignTable rows(input.read(), m.path, m.limits);
    FilePiece piece;
    while (rows.next(piece)) m.design_headers += piece.fault.empty() ? 1 : 0;
    m.csv = std::make_unique<CsvDesignTable>(input.read(), m.path, m.limits);
    return;
  }
  if (!quick_varied_names(input, readers, m.path, m.limits, m.design_headers, m.varied)) {
    m.design_headers = 0;
    m.varied.clear();
    PieceCutter first(input.read(), m.path, m.limits);
    m.varied = varied_names(first, m.path, m.limits, m.design_headers);
  }
  m.report_names.reserve(m.design_headers);
  m.cutter = std::make_unique<PieceCutter>(input.read(), m.path, m.limits);
}

StudyStream::~StudyStream() = default;

std::size_t StudyStream::design_headers() const {
  return impl_->design_headers;
}

bool StudyStream::next(FilePiece& piece) {
  Impl& m = *impl_;
  Header kind = Header::kNone;
  if (m.csv != nullptr) {
    if (!m.csv->next(piece)) return false;
    kind = Header::kDesign;
  } else if (!m.cutter->next(piece, kind)) {
    return false;
  }
  if (kind == Header::kDesign && piece.fault.empty()) {
    // Counted before the piece is read, so that no work is done past the limit.
    ++m.headers_seen;
    if (m.headers_seen > m.limits.designs) {
      piece.fault = m.path + ":" + std::to_string(piece.first_line) + ": design: more than " +
                    std::to_string(m.limits.designs) +
                    " designs and study points in all (--max-designs raises the limit)";
      piece.text.clear();
    }
  }
  return true;
}

PieceDesigns StudyStream::read(const FilePiece& piece) const {
  PieceDesigns out;
  read(piece, out);
  return out;
}

void StudyStream::read(const FilePiece& piece, PieceDesigns& out) const {
  const Impl& m = *impl_;
  out.designs.clear();
  out.name_lines.clear();
  out.report_hashes.clear();
  out.kept.reset();
  out.kept_designs.clear();
  out.studies = false;
  std::size_t named = 0;
  // The names are written over the last piece's, so that their memory stays in use.
  const auto keep_names = [&] { out.names.resize(named); };
  if (!piece.fault.empty()) {
    keep_names();
    throw InputError(piece.fault);
  }
  const PieceLines lines(piece.first_line);
  try {
    ShapeCheck(m.path, piece.text, m.limits, piece.first_line).run();
    auto parsed = std::make_shared<ParsedPiece>();
    parsed->root = parse_toml(m.path, piece.text);
    check_top_level(m.path, parsed->root);
    out.studies = parsed->root.contains("study");
    const toml::array* list = parsed->root["design"].as_array();
    if (list == nullptr && !out.studies) {
      keep_names();
      return;
    }
    parsed->piece.first_line = piece.first_line;
    parsed->src.path = m.path;
    parsed->src.lines = lines_of(piece.text);
    if (list != nullptr) {
      for (const toml::node& node : *list) {
        const toml::table& t = *node.as_table();
        out.designs.push_back(build_design(parsed->src, t, line_of(node), m.aircraft, {}));
        const Design& d = out.designs.back();
        if (named < out.names.size()) {
          out.names[named].assign(d.name);
        } else {
          out.names.push_back(d.name);
        }
        ++named;
        out.name_lines.push_back(line_of(*t.get("name")));
        out.report_hashes.push_back(name_hash(d.report_name));
        if (m.varied.count(d.name) != 0) {
          out.kept_designs.emplace_back(out.designs.size() - 1, d);
        }
      }
    }
    keep_names();
    if (!out.kept_designs.empty() || out.studies) {
      // Kept to the end of the file: the lines point into a copy of the text of its own.
      parsed->piece.text = piece.text;
      parsed->src.lines = lines_of(parsed->piece.text);
      out.kept = parsed;
    }
  } catch (...) {
    keep_names();
    throw;
  }
}

void StudyStream::accept(const FilePiece& piece, PieceDesigns& designs) {
  Impl& m = *impl_;
  const auto parsed = std::static_pointer_cast<const ParsedPiece>(designs.kept);
  const PieceLines lines(piece.first_line);
  const toml::array* list = parsed ? parsed->root["design"].as_array() : nullptr;
  for (std::size_t i = 0; i < designs.names.size(); ++i) {
    // Two names that differ name the same report when they differ only in the characters a
    // file name cannot hold: the report names are kept unique, and with them the names.
    if (!m.report_names.insert(designs.report_hashes[i])) {
      fail(m.path, designs.name_lines[i], "name",
           "\"" + designs.names[i] + "\" names two designs (reports and rows are kept by name)");
    }
    m.any_design = true;
  }
  for (auto& [i, d] : designs.kept_designs) {
    const int line = d.line;
    std::string name = d.name;
    m.by_name.emplace(std::move(name),
                      NamedDesign{parsed, (*list)[i].as_table(), line, std::move(d)});
  }
  m.count += designs.names.size();
  if (designs.studies) m.study_pieces.push_back(parsed);
}

bool StudyStream::next_study(Study& study) {
  Impl& m = *impl_;
  while (m.piece_index < m.study_pieces.size()) {
    const ParsedPiece& piece = *m.study_pieces[m.piece_index];
    const toml::array& list = *piece.root["study"].as_array();
    if (m.table_index >= list.size()) {
      ++m.piece_index;
      m.table_index = 0;
      continue;
    }
    const PieceLines lines(piece.piece.first_line);
    const Source& src = piece.src;
    const toml::node& node = list[m.table_index++];
    const toml::table& t = *node.as_table();
    Study s;
    s.line = line_of(node);
    s.number = m.study_number++;
    check_study_keys(src, t);
    s.name = study_name(src, t, s.line, m.study_names);
    const NamedDesign& base = varied_design(src, t, s, m.by_name);
    s.axes = study_axes(src, t, s.line, base.design.program);
    study_drawing(src, t, s, base.design);
    count_designs(src, s.axes[0].line, "vary", m.count, point_count(s), m.limits);
    auto plain = std::make_shared<PlainPoints>();
    for (const StudyAxis& axis : s.axes) {
      if (const PlainInput* input = plain_input(axis.key, base.design.program)) {
        plain->inputs.push_back(input);
      }
    }
    if (plain->inputs.size() == s.axes.size()) {
      try {
        plain->first = read_point(s, 0);
        plain->aircraft = plain->first.aircraft;
        plain->first.aircraft = std::shared_ptr<const AircraftData>(
            std::shared_ptr<const AircraftData>(), plain->aircraft.get());
        s.plain = std::move(plain);
      } catch (const InputError&) {
        // The first point is refused when its turn comes, by the reader.
      }
    }
    study = std::move(s);
    return true;
  }
  if (!m.any_design) throw InputError(m.path + ": no [[design]] table");
  return false;
}

std::size_t StudyStream::point_count(const Study& study) {
  const std::size_t outer = study.axes.size() == 2 ? study.axes[1].values.size() : 1;
  return outer * study.axes[0].values.size();
}

Design StudyStream::read_point(const Study& study, std::size_t index) const {
  const NamedDesign& base = impl_->by_name.at(study.design);
  const PieceLines lines(base.piece->piece.first_line);
  const std::vector<float> values = point_values(study, index);
  std::vector<Override> overrides;
  for (std::size_t a = 0; a < study.axes.size(); ++a) {
    overrides.push_back({study.axes[a].key, values[a], study.axes[a].line});
  }
  return build_design(base.piece->src, *base.table, base.line, impl_->aircraft, overrides);
}

Design StudyStream::point(const Study& study, std::size_t index) const {
  if (const auto* plain = static_cast<const PlainPoints*>(study.plain.get())) {
    const std::vector<float> values = point_values(study, index);
    bool accepted = true;
    for (std::size_t a = 0; a < values.size(); ++a) {
      accepted = accepted && plain->inputs[a]->accepts(values[a]);
    }
    // A value refused is read in full, for the reader's own words on it.
    if (accepted) {
      Design d = plain->first;
      for (std::size_t a = 0; a < values.size(); ++a) plain->inputs[a]->set(d, values[a]);
      return d;
    }
  }
  return read_point(study, index);
}

StudyFile StudyFile::load(common::Platform& platform, const std::string& path,
                          AircraftCache& aircraft, const StudyLimits& limits) {
  StudyStream stream(platform, path, aircraft, limits);
  StudyFile out;
  FilePiece piece;
  while (stream.next(piece)) {
    PieceDesigns designs = stream.read(piece);
    stream.accept(piece, designs);
    for (Design& d : designs.designs) out.designs_.push_back(std::move(d));
  }
  Study s;
  while (stream.next_study(s)) {
    const std::size_t n = StudyStream::point_count(s);
    for (std::size_t i = 0; i < n; ++i) s.points.push_back(stream.point(s, i));
    // The points kept own their aircraft, as every design does.
    if (const auto* plain = static_cast<const PlainPoints*>(s.plain.get())) {
      for (Design& d : s.points) {
        if (d.aircraft.get() == plain->aircraft.get()) d.aircraft = plain->aircraft;
      }
    }
    out.studies_.push_back(std::move(s));
  }
  return out;
}

StudyFile StudyFile::parse(const std::string& text, const std::string& path,
                           AircraftCache& aircraft, const StudyLimits& limits) {
  common::MemoryPlatform memory;
  memory.write(path, text);
  return load(memory, path, aircraft, limits);
}

StudyFile StudyFile::read(const toml::table& root, const std::string& path, AircraftCache& aircraft,
                          const StudyLimits& limits) {
  if (root.contains("study")) {
    // Studies are read as the file they stand for, whose reals are written with every
    // digit of their double (read back as the same 32-bit values).
    std::ostringstream text;
    text << root;
    return parse(text.str(), path, aircraft, limits);
  }
  // Designs alone are read from the document itself, their reals taken as it holds them.
  check_top_level(path, root);
  const Source src{path, {}};
  KeyValues keys;
  if (const toml::array* list = root["design"].as_array()) {
    for (const toml::node& node : *list) add_node(src, {}, node, keys);
  }
  return read(keys, path, aircraft);
}

StudyFile StudyFile::read(const KeyValues& designs, const std::string& path,
                          AircraftCache& aircraft) {
  const Source src{path, {}};
  StudyFile out;
  DesignNames names;
  for (std::size_t i = 0; i < designs.size(); i += 1 + designs.values()[i].size) {
    const KeyValues::Value& table = designs.values()[i];
    Design d = build_design(src, designs, i, table.line, aircraft, {});
    names.add(d.name, d.report_name, path, value_of(designs, i, "name")->line);
    out.designs_.push_back(std::move(d));
  }
  if (out.designs_.empty()) throw InputError(path + ": no [[design]] table");
  return out;
}

std::size_t KeyValues::add(std::string_view key, Value value, std::string_view text) {
  value.key_at = static_cast<std::uint32_t>(texts_.size());
  value.key_size = static_cast<std::uint32_t>(key.size());
  value.text_size = static_cast<std::uint32_t>(text.size());
  texts_ += key;
  texts_ += text;
  value.size = 0;
  values_.push_back(value);
  return values_.size() - 1;
}

void DesignNames::add(const std::string& name, const std::string& report_name,
                      const std::string& path, int line) {
  if (!report_names_.insert(report_name).second) {
    fail(path, line, "name",
         "\"" + name + "\" names two designs (reports and rows are kept by name)");
  }
}

Design read_design(const KeyValues& keys, std::size_t index, const std::string& path,
                   AircraftCache& aircraft) {
  const Source src{path, {}};
  return build_design(src, keys, index, keys.values()[index].line, aircraft, {});
}

}  // namespace ktz::study
