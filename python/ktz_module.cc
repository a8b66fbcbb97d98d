// The C++ side of the Python module `ktz`: designs read by the study file's own rules from
// Python values, computed by the programs' own steps, and handed back as rows, columns and
// reports. The keyword arguments become the keys and values a TOML document would hold,
// read by the study file's own reader, so that every key, default and refusal is the study
// file's.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <toml++/toml.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <variant>
#include <vector>

#include "common/console.h"
#include "common/fatal_error.h"
#include "common/free_form_input.h"
#include "common/memory_platform.h"
#include "common/posix_platform.h"
#include "study/aircraft_data.h"
#include "study/design_curves.h"
#include "study/design_runner.h"
#include "study/result_output.h"
#include "study/study_file.h"

namespace py = pybind11;

namespace ktz::python {

namespace {

using study::AircraftCache;
using study::AircraftData;
using study::Cell;
using study::Design;
using study::DesignResult;
using study::InputError;
using study::KeyValues;
using Kind = study::KeyValues::Kind;
using study::kColumns;
using study::Program;
using study::ResultRow;
using study::StudyFile;

/// ktz.InputError, a ValueError with the key and the rule of the study file.
PyObject* g_input_error = nullptr;

/// Raises ktz.InputError(message) with its key, rule and, for a list of designs, the
/// position of the design at fault.
[[noreturn]] void raise_input_error(const std::string& message, const std::string& key,
                                    const std::string& rule, py::object index = py::none()) {
  py::object error = py::reinterpret_borrow<py::object>(g_input_error)(message);
  error.attr("key") = key;
  error.attr("rule") = rule;
  error.attr("index") = std::move(index);
  PyErr_SetObject(g_input_error, error.ptr());
  throw py::error_already_set();
}

/// The key of a fault the study file names with its design (such as "subgrade_k missing:
/// ..."): the first word when it is followed by " missing".
std::string key_of(const InputError& e) {
  if (!e.key().empty()) return e.key();
  const std::string& rule = e.rule();
  const std::size_t blank = rule.find(' ');
  if (blank != std::string::npos && rule.compare(blank, 8, " missing") == 0) {
    return rule.substr(0, blank);
  }
  return {};
}

/// A fault of a study file keeps its "FILE:LINE: KEY: RULE"; one of designs given in Python
/// reads "KEY: RULE", after `where` ("designs[3]: ") for a list.
[[noreturn]] void raise_from(const InputError& e, bool in_file, py::object index = py::none(),
                             const std::string& where = {}) {
  std::string message = e.what();
  if (!in_file) message = where + (e.key().empty() ? "" : e.key() + ": ") + e.rule();
  raise_input_error(message, key_of(e), e.rule(), std::move(index));
}

// ---------------------------------------------------------------------------------------
// Aircraft data files.

/// The files a notebook names (study files, aircraft data files) are read from the file
/// system; PosixPlatform keeps no state of its own, so one serves every thread.
common::Platform& files() {
  static common::PosixPlatform platform;
  return platform;
}

/// The aircraft of one data file, as read by its program's reader.
struct AircraftFile {
  std::shared_ptr<const AircraftData> data;
};

/// A real the data file holds, as the shortest decimal of its 32-bit value reads.
py::float_ py_real(float v) {
  return py::float_(std::strtod(study::shortest(v).c_str(), nullptr));
}

py::list aircraft_records(const AircraftFile& file) {
  const AircraftData& a = *file.data;
  py::list out;
  for (int k = 1; k <= a.count(); ++k) {
    py::dict r;
    r["name"] = std::string(a.name(k));
    if (a.program == Program::kRigid) {
      const auto& t = *a.rigid;
      r["gross_load"] = py_real(t.gross_load(k));
      r["gear_load_divisor"] = py_real(t.gear_load_divisor(k));
      r["main_gear_load_fraction"] = py_real(t.main_gear_load_fraction(k));
      r["pass_to_coverage"] = py_real(t.pass_to_coverage(k));
      r["gear_class"] = t.gear_class(k);
      r["main_gear_wheels"] = t.main_gear_wheels(k);
      for (int option = 0; option < 2; ++option) {
        py::tuple c(3);
        for (std::size_t j = 0; j < 3; ++j) {
          c[j] = py_real(t.stress_coefficients[static_cast<std::size_t>(option)](k)[j]);
        }
        r[option == 0 ? "stress_coefficients" : "angled_stress_coefficients"] = c;
      }
    } else {
      const auto& t = a.flexible->aircraft;
      r["gross_load"] = py_real(t.gross_load(k));
      r["main_gear_wheels"] = t.main_gear_wheels(k);
      r["load_repetition_row"] = t.alpha_row(k);
      r["wheel_load_multiplier"] = t.gear_wheel_multiplier(k);
      r["main_gear_load_fraction"] = py_real(t.main_gear_load_fraction(k));
      r["gear_class"] = t.gear_class(k);
      r["contact_area"] = py_real(t.contact_area(k));
      r["pass_to_coverage"] = py_real(t.pass_to_coverage(k));
      r["second_pass_to_coverage"] = py_real(t.alternate_pass_to_coverage(k));
      r["nominal_surface_thickness"] = t.nominal_surface_thickness(k);
      r["minimum_base_category"] = t.minimum_base_category(k);
      py::tuple f(flexible::kDepthFactorCount);
      for (int d = 1; d <= flexible::kDepthFactorCount; ++d) {
        f[static_cast<std::size_t>(d - 1)] = py_real(t.depth_factors(k)(d));
      }
      r["depth_factors"] = f;
    }
    out.append(r);
  }
  return out;
}

Program program_named(const std::string& name) {
  if (name == "rigid") return Program::kRigid;
  if (name == "flexible") return Program::kFlexible;
  raise_input_error("program: must be \"rigid\" or \"flexible\" (\"" + name + "\")", "program",
                    "must be \"rigid\" or \"flexible\" (\"" + name + "\")");
}

AircraftFile read_aircraft(const std::string& path, const std::string& program) {
  AircraftCache cache(files());
  try {
    return AircraftFile{cache.get(program_named(program), path)};
  } catch (const InputError& e) {
    raise_input_error(std::string("aircraft_file: ") + e.what(), "aircraft_file", e.what());
  }
}

// ---------------------------------------------------------------------------------------
// Python values as the keys and values of designs.

/// A Python real as the study file reads it when written as Python shows it (the shortest
/// decimal that reads back as the same double): the programs' free-form reader turns that
/// text into the 32-bit value the design takes.
double real_as_written(double x) {
  char text[64];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, x);
  float value = 0;
  if (ec == std::errc() && common::parse_real_token(std::string_view(text, end - text), value)) {
    return value;
  }
  // Beyond the 32-bit reals (or not a number at all): refused by the reader as no number.
  if (std::isnan(x)) return x;
  return x > 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
}

/// A key of a design as the study file names it ("traffic.load"), put together only for a
/// message.
struct KeyPath {
  std::string_view parent;
  std::string_view key;
  std::string str() const {
    return parent.empty() ? std::string(key) : std::string(parent) + "." + std::string(key);
  }
};

KeyValues::Value value_of_kind(Kind kind) {
  KeyValues::Value v;
  v.kind = kind;
  return v;
}

KeyValues::Value real_key(double x) {
  KeyValues::Value v = value_of_kind(Kind::kReal);
  v.real = real_as_written(x);
  return v;
}

/// The text of a Python str; an error is the interpreter's.
std::string_view utf8_of(PyObject* o) {
  Py_ssize_t size = 0;
  const char* text = PyUnicode_AsUTF8AndSize(o, &size);
  if (text == nullptr) throw py::error_already_set();
  return {text, static_cast<std::size_t>(size)};
}

/// Designs given as Python dicts, as the keys and values the study file's reader reads:
/// what a TOML document would hold for them.
class KeysBuilder {
 public:
  explicit KeysBuilder(AircraftCache& aircraft) : aircraft_(aircraft) {}

  /// Appends a design's keys to `out`; a key whose value is None is left out, as a key not
  /// written.
  void design(py::handle keys, KeyValues& out) {
    if (!PyDict_Check(keys.ptr())) {
      raise_input_error("a design is a dict of its keys", "", "a design is a dict of its keys");
    }
    const std::size_t at = out.add({}, value_of_kind(Kind::kTable));
    table(keys, {}, out);
    out.close(at);
  }

 private:
  /// The entries of a dict, under the table just appended.
  void table(py::handle dict, std::string_view parent, KeyValues& out) {
    PyObject* key = nullptr;
    PyObject* value = nullptr;
    Py_ssize_t pos = 0;
    while (PyDict_Next(dict.ptr(), &pos, &key, &value)) {
      if (!PyUnicode_Check(key)) {
        const std::string p(parent);
        raise_input_error(p + ": the keys are texts", p, "the keys are texts");
      }
      const std::string_view k = utf8_of(key);
      if (value == Py_None) continue;
      if (parent.empty() && k == "traffic" && (PyList_Check(value) || PyTuple_Check(value))) {
        traffic(k, value, out);
        continue;
      }
      convert(k, value, KeyPath{parent, k}, out);
    }
  }

  /// The traffic list: each entry a dict, or a tuple (aircraft, departures) or (aircraft,
  /// departures, load).
  void traffic(std::string_view key, py::handle list, KeyValues& out) {
    const std::size_t at = out.add(key, value_of_kind(Kind::kList));
    for (py::handle item : py::reinterpret_borrow<py::sequence>(list)) {
      PyObject* o = item.ptr();
      if (PyTuple_Check(o) && (PyTuple_GET_SIZE(o) == 2 || PyTuple_GET_SIZE(o) == 3)) {
        static constexpr std::string_view kOrder[] = {"aircraft", "departures", "load"};
        const std::size_t entry = out.add({}, value_of_kind(Kind::kTable));
        for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(o); ++i) {
          PyObject* v = PyTuple_GET_ITEM(o, i);
          if (v == Py_None) continue;
          const std::string_view name = kOrder[static_cast<std::size_t>(i)];
          convert(name, v, KeyPath{"traffic", name}, out);
        }
        out.close(entry);
      } else {
        convert({}, item, KeyPath{"", "traffic"}, out);
      }
    }
    out.close(at);
  }

  void convert(std::string_view key, py::handle v, const KeyPath& path, KeyValues& out) {
    // A list that holds itself would never end.
    struct Depth {
      int& depth;
      explicit Depth(int& d) : depth(++d) {}
      ~Depth() { --depth; }
    } nested(depth_);
    if (depth_ > kMostNested) {
      const std::string name = path.str();
      raise_input_error(name + ": nests lists and dicts too deep", name,
                        "nests lists and dicts too deep");
    }
    PyObject* o = v.ptr();
    if (PyBool_Check(o)) {
      KeyValues::Value b = value_of_kind(Kind::kBool);
      b.integer = o == Py_True ? 1 : 0;
      out.add(key, b);
      return;
    }
    if (PyLong_Check(o)) {
      int overflow = 0;
      const long long n = PyLong_AsLongLongAndOverflow(o, &overflow);
      // Beyond the 64-bit integers: the real it is.
      if (overflow != 0) {
        out.add(key, real_key(PyLong_AsDouble(o)));
        return;
      }
      KeyValues::Value i = value_of_kind(Kind::kInteger);
      i.integer = n;
      out.add(key, i);
      return;
    }
    if (PyFloat_Check(o)) {
      out.add(key, real_key(PyFloat_AS_DOUBLE(o)));
      return;
    }
    if (PyUnicode_Check(o)) {
      out.add(key, value_of_kind(Kind::kText), utf8_of(o));
      return;
    }
    if (py::isinstance<AircraftFile>(v)) {
      const AircraftFile& file = v.cast<const AircraftFile&>();
      aircraft_.add(file.data);
      out.add(key, value_of_kind(Kind::kText), file.data->file_name);
      return;
    }
    if (PyDict_Check(o)) {
      const std::size_t at = out.add(key, value_of_kind(Kind::kTable));
      table(v, path.str(), out);
      out.close(at);
      return;
    }
    if (PyList_Check(o) && !PyList_CheckExact(o) && PyObject_HasAttrString(o, "_handle") != 0) {
      convert(key, v.attr("_handle"), path, out);  // a ktz.AircraftList
      return;
    }
    if (PyList_Check(o) || PyTuple_Check(o)) {
      const std::size_t at = out.add(key, value_of_kind(Kind::kList));
      for (py::handle item : py::reinterpret_borrow<py::sequence>(v)) convert({}, item, path, out);
      out.close(at);
      return;
    }
    if (PyObject_HasAttrString(o, "__fspath__") != 0) {
      convert(key, py::module_::import("os").attr("fspath")(v), path, out);
      return;
    }
    if (PyIndex_Check(o) != 0) {
      PyObject* index = PyNumber_Index(o);
      if (index == nullptr) throw py::error_already_set();
      convert(key, py::reinterpret_steal<py::object>(index), path, out);
      return;
    }
    if (PyObject_HasAttrString(o, "__float__") != 0) {
      const double x = PyFloat_AsDouble(o);
      if (x == -1.0 && PyErr_Occurred() != nullptr) throw py::error_already_set();
      out.add(key, real_key(x));
      return;
    }
    const std::string type = py::str(py::type::handle_of(v).attr("__name__"));
    const std::string name = path.str();
    raise_input_error(name + ": must be a number, a text or a list, not a " + type, name,
                      "must be a number, a text or a list, not a " + type);
  }

  static constexpr int kMostNested = 16;
  AircraftCache& aircraft_;
  int depth_ = 0;
};

toml::array toml_array(const KeyValues& keys, std::size_t index);
toml::table toml_table(const KeyValues& keys, std::size_t index);

/// Hands `put` the value at `index` of `keys` as a TOML value, for a document of a study.
template <class Put>
void put_toml(const KeyValues& keys, std::size_t index, Put&& put) {
  const KeyValues::Value& v = keys.values()[index];
  switch (v.kind) {
    case Kind::kBool:
      put(v.integer != 0);
      return;
    case Kind::kInteger:
      put(v.integer);
      return;
    case Kind::kReal:
      put(v.real);
      return;
    case Kind::kText:
      put(std::string(keys.text(v)));
      return;
    case Kind::kList:
      put(toml_array(keys, index));
      return;
    case Kind::kTable:
      put(toml_table(keys, index));
      return;
    case Kind::kOther:
      return;
  }
}

toml::array toml_array(const KeyValues& keys, std::size_t index) {
  toml::array a;
  const std::size_t end = index + 1 + keys.values()[index].size;
  for (std::size_t i = index + 1; i < end; i += 1 + keys.values()[i].size) {
    put_toml(keys, i, [&](auto&& item) { a.push_back(std::forward<decltype(item)>(item)); });
  }
  return a;
}

/// The table at `index` of `keys` as a TOML table.
toml::table toml_table(const KeyValues& keys, std::size_t index) {
  toml::table t;
  const std::size_t end = index + 1 + keys.values()[index].size;
  for (std::size_t i = index + 1; i < end; i += 1 + keys.values()[i].size) {
    const std::string_view key = keys.key(keys.values()[i]);
    put_toml(keys, i,
             [&](auto&& item) { t.insert_or_assign(key, std::forward<decltype(item)>(item)); });
  }
  return t;
}

// ---------------------------------------------------------------------------------------
// Results.

/// A cell as Python holds it: the value of its CSV text.
struct Value {
  enum Kind : unsigned char { kEmpty, kReal, kInteger, kText };
  Kind kind = kEmpty;
  double number = 0;
  std::string text;
};

/// The kind of a cell of `row` and its number (the value of its CSV text).
Value::Kind number_at(const ResultRow& row, std::size_t column, double& number) {
  switch (row.kind(column)) {
    case ResultRow::Kind::kReal:
      number = study::csv_number(row.real(column), column);
      return Value::kReal;
    case ResultRow::Kind::kCount:
      number = row.count(column);
      return Value::kInteger;
    case ResultRow::Kind::kText:
      return Value::kText;
    case ResultRow::Kind::kEmpty:
      break;
  }
  return Value::kEmpty;
}

Value value_of(const ResultRow& row, std::size_t column) {
  Value v;
  v.kind = number_at(row, column, v.number);
  if (v.kind == Value::kText) v.text = row.text(column);
  return v;
}

py::object py_value(const Value& v) {
  switch (v.kind) {
    case Value::kReal:
      return py::float_(v.number);
    case Value::kInteger:
      return py::int_(static_cast<long long>(v.number));
    case Value::kText:
      return py::str(v.text);
    case Value::kEmpty:
      break;
  }
  return py::none();
}

/// One design computed: its inputs (for its report) and its rows.
struct Computed {
  Design design;
  DesignResult result;
};

struct Row {
  std::shared_ptr<const Computed> computed;
  std::size_t index = 0;
  const ResultRow& row() const { return computed->result.rows.at(index); }
};

py::object cell(const Row& r, const std::string& name) {
  const std::size_t c = study::column(name);
  if (c == kColumns.size()) throw py::attribute_error("no column " + name);
  return py_value(value_of(r.row(), c));
}

py::dict row_dict(const Row& r) {
  py::dict d;
  for (std::size_t c = 0; c < kColumns.size(); ++c) {
    const Value v = value_of(r.row(), c);
    if (v.kind != Value::kEmpty) d[py::str(std::string(kColumns[c]))] = py_value(v);
  }
  return d;
}

std::string row_repr(const Row& r) {
  std::string out = "Row(";
  bool first = true;
  for (auto&& [k, v] : row_dict(r)) {
    if (!first) out += ", ";
    first = false;
    out += py::str(k).cast<std::string>() + "=" + py::repr(v).cast<std::string>();
  }
  return out + ")";
}

/// The disk report of a design, the bytes the interactive program writes.
std::string report_bytes(const Design& d) {
  common::MemoryPlatform memory;
  study::write_design_report(d, memory, "report");
  return memory.read("report");
}

/// The report as the screen shows its records: a form feed for a new page, a blank line
/// before a '0' record, an overprinted line as a line of its own.
std::string plain_text(const std::string& report) {
  std::istringstream none;
  std::ostringstream text;
  common::Console screen(none, text, false);
  std::size_t at = 0;
  while (at < report.size()) {
    std::size_t end = report.find('\n', at);
    if (end == std::string::npos) end = report.size();
    screen.write(std::string_view(report).substr(at, end - at));
    at = end + 1;
  }
  return text.str();
}

py::object report(const Computed& c, bool plain) {
  std::string bytes;
  {
    const py::gil_scoped_release unlocked;
    bytes = report_bytes(c.design);
  }
  if (plain) return py::str(plain_text(bytes));
  return py::bytes(bytes);
}

std::shared_ptr<Computed> design(py::handle keys) {
  AircraftCache aircraft(files());
  KeyValues values;
  KeysBuilder(aircraft).design(keys, values);
  auto c = std::make_shared<Computed>();
  try {
    c->design = study::read_design(values, 0, "design", aircraft);
  } catch (const InputError& e) {
    raise_from(e, false);
  }
  c->result = study::compute_design(c->design);
  return c;
}

/// Seconds per computation of the design `keys` alone (read once, computed `times`), the
/// reference of the benchmark's cost of a call.
double compute_seconds(py::handle keys, int times) {
  const std::shared_ptr<Computed> c = design(keys);
  const py::gil_scoped_release unlocked;
  const auto start = std::chrono::steady_clock::now();
  std::size_t rows = 0;
  for (int i = 0; i < times; ++i) rows += study::compute_design(c->design).rows.size();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return rows == 0 ? 0.0 : took.count() / std::max(times, 1);
}

int jobs_of(const py::object& jobs) {
  if (jobs.is_none()) {
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(n);
  }
  const int n = jobs.cast<int>();
  if (n < 1) throw py::value_error("jobs must be 1 or more");
  return n;
}

/// The rows of one design or more, compact until they become Python values: per column the
/// number of each row (NaN where empty), ready to be copied into a column; per cell its kind;
/// the texts in cell order in one buffer; per column the kinds it holds.
struct Prepared {
  std::size_t rows = 0;
  std::array<std::vector<double>, kColumns.size()> numbers;
  std::vector<Value::Kind> kinds;
  std::string texts;
  std::vector<std::size_t> text_ends;
  std::array<unsigned char, kColumns.size()> column_kinds{};  ///< bits 1 << Value::Kind
  std::vector<std::size_t> row_designs;  ///< of each row, its design in Rows::prefix
};

/// A column's number where a row leaves it empty.
constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();

/// Adds the rows of `r` to `out`.
void prepare(const DesignResult& r, Prepared& out) {
  for (const ResultRow& row : r.rows) {
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
      double number = 0;
      const Value::Kind kind = number_at(row, c, number);
      out.numbers[c].push_back(kind == Value::kEmpty ? kNoNumber : number);
      out.kinds.push_back(kind);
      out.column_kinds[c] |= static_cast<unsigned char>(1U << kind);
      if (kind == Value::kText) {
        out.texts += row.text(c);
        out.text_ends.push_back(out.texts.size());
      }
    }
    ++out.rows;
  }
}

/// Rows of many designs with the columns put in front of each design's rows (a study's
/// name and varied inputs).
struct Rows {
  std::vector<Prepared> designs;  ///< one for each design, or for each part of a list
  std::vector<std::string> prefix_names;
  std::vector<std::vector<Value>> prefix;  ///< per design, for Prepared::row_designs
};

/// Runs `task(i)` for each i below `count` on `threads` threads (the calling one too).
template <class Task>
void each_on_threads(std::size_t count, int threads, Task&& task) {
  std::atomic<std::size_t> next{0};
  auto run = [&] {
    for (std::size_t i = next++; i < count; i = next++) task(i);
  };
  std::vector<std::thread> helpers;
  const auto extra = std::min<std::size_t>(static_cast<std::size_t>(threads - 1), count / 2);
  for (std::size_t t = 0; t < extra; ++t) helpers.emplace_back(run);
  run();
  for (std::thread& t : helpers) t.join();
}

/// Computes `designs` on `jobs` threads, in groups of designs, one Prepared each; `prefix`
/// (when given) holds the columns in front of each design's rows.
Rows compute_rows(const std::vector<const Design*>& designs, int jobs,
                  std::vector<std::vector<Value>> prefix = {}) {
  Rows out;
  // Groups small enough for every worker to take several.
  const std::size_t group = std::clamp<std::size_t>(
      designs.size() / (8 * static_cast<std::size_t>(std::max(jobs, 1))), 1, 256);
  const std::size_t groups = (designs.size() + group - 1) / group;
  out.designs.resize(groups);
  out.prefix = std::move(prefix);
  std::vector<std::exception_ptr> faults(groups);
  each_on_threads(groups, jobs, [&](std::size_t g) {
    Prepared& p = out.designs[g];
    try {
      for (std::size_t d = g * group; d < std::min(designs.size(), (g + 1) * group); ++d) {
        prepare(study::compute_design(*designs[d]), p);
        if (!out.prefix.empty()) p.row_designs.resize(p.rows, d);
      }
    } catch (...) {
      faults[g] = std::current_exception();
    }
  });
  for (const std::exception_ptr& fault : faults) {
    if (fault) std::rethrow_exception(fault);
  }
  return out;
}

/// Python texts of one column, the same object for a text repeated (the design's name on
/// each of its rows, the program, the area). The texts it is given outlive it.
class TextCache {
 public:
  PyObject* get(std::string_view text) {
    if (last_ != nullptr && text == last_text_) return Py_NewRef(last_);
    auto found = cache_.find(text);
    if (found == cache_.end()) {
      if (cache_.size() > kMostKept) cache_.clear();
      py::str s(text.data(), text.size());
      found = cache_.emplace(text, std::move(s)).first;
    }
    last_text_ = text;
    last_ = found->second.ptr();
    return Py_NewRef(last_);
  }

 private:
  static constexpr std::size_t kMostKept = 256;
  std::unordered_map<std::string_view, py::object> cache_;
  std::string_view last_text_;
  PyObject* last_ = nullptr;
};

/// Walks the cells of every row, row by row: each row's prefix values, then its columns.
template <typename Visit>
void each_cell(const Rows& rows, Visit&& visit) {
  std::size_t r = 0;
  for (std::size_t i = 0; i < rows.designs.size(); ++i) {
    const Prepared& p = rows.designs[i];
    std::size_t text = 0;
    std::size_t text_start = 0;
    const std::string_view texts(p.texts);
    for (std::size_t k = 0; k < p.rows; ++k, ++r) {
      std::size_t c = 0;
      if (!rows.prefix.empty()) {
        for (const Value& v : rows.prefix[p.row_designs[k]]) {
          visit(r, c++, v.kind, v.number, v.text);
        }
      }
      const std::size_t first = k * kColumns.size();
      for (std::size_t j = 0; j < kColumns.size(); ++j) {
        const Value::Kind kind = p.kinds[first + j];
        std::string_view t;
        if (kind == Value::kText) {
          t = texts.substr(text_start, p.text_ends[text] - text_start);
          text_start = p.text_ends[text++];
        }
        visit(r, c++, kind, p.numbers[j][k], t);
      }
    }
  }
}

PyObject* new_value(Value::Kind kind, double number, std::string_view text) {
  switch (kind) {
    case Value::kReal:
      return PyFloat_FromDouble(number);
    case Value::kInteger:
      return PyLong_FromLongLong(static_cast<long long>(number));
    case Value::kText:
      return PyUnicode_FromStringAndSize(text.data(), static_cast<Py_ssize_t>(text.size()));
    case Value::kEmpty:
      break;
  }
  return Py_NewRef(Py_None);
}

std::vector<std::string> names_of(const Rows& rows) {
  std::vector<std::string> names = rows.prefix_names;
  for (std::string_view c : kColumns) names.emplace_back(c);
  return names;
}

/// The rows as columns, for pandas (and so numpy) only: a list of (name, column), a column a
/// numpy array of objects (texts) or (dtype, the bytes of its float64 or int64 values, NaN
/// for an empty cell). The numbers are written on `threads` threads without the GIL, the
/// texts' objects then on the calling thread.
py::list columns(const Rows& rows, int threads) {
  const std::vector<std::string> names = names_of(rows);
  const std::size_t prefix = rows.prefix_names.size();
  std::vector<std::size_t> first_rows;  // of each Prepared
  std::size_t n = 0;
  std::vector<unsigned> kinds(names.size(), 0);
  for (const Prepared& p : rows.designs) {
    first_rows.push_back(n);
    n += p.rows;
    for (std::size_t c = 0; c < kColumns.size(); ++c) kinds[prefix + c] |= p.column_kinds[c];
  }
  for (const std::vector<Value>& values : rows.prefix) {
    for (std::size_t c = 0; c < values.size(); ++c) kinds[c] |= 1U << values[c].kind;
  }
  enum class Type { kInteger, kReal, kText };
  std::vector<Type> types(names.size(), Type::kInteger);
  std::vector<std::size_t> text_columns;
  for (std::size_t c = 0; c < names.size(); ++c) {
    if ((kinds[c] & (1U << Value::kText)) != 0) {
      types[c] = Type::kText;
      text_columns.push_back(c);
    } else if ((kinds[c] & ~(1U << Value::kInteger)) != 0) {
      types[c] = Type::kReal;
    }
  }
  std::vector<py::object> columns(names.size());
  std::vector<char*> data(names.size(), nullptr);
  std::vector<PyObject**> cells(names.size(), nullptr);
  for (std::size_t c = 0; c < names.size(); ++c) {
    if (types[c] == Type::kText) {
      columns[c] =
          py::array(py::dtype("O"), py::array::ShapeContainer{static_cast<py::ssize_t>(n)});
      cells[c] =
          static_cast<PyObject**>(py::reinterpret_borrow<py::array>(columns[c]).mutable_data());
    } else {
      columns[c] = py::bytes(nullptr, n * sizeof(double));
      data[c] = PyBytes_AS_STRING(columns[c].ptr());
    }
  }
  auto put_number = [&](std::size_t c, std::size_t r, Value::Kind kind, double number) {
    if (types[c] == Type::kInteger) {
      const auto i = static_cast<std::int64_t>(number);
      std::memcpy(data[c] + r * sizeof i, &i, sizeof i);
    } else {
      const double d = kind == Value::kEmpty ? kNoNumber : number;
      std::memcpy(data[c] + r * sizeof d, &d, sizeof d);
    }
  };
  {
    const py::gil_scoped_release unlocked;
    each_on_threads(rows.designs.size(), threads, [&](std::size_t i) {
      const Prepared& p = rows.designs[i];
      // Column by column: each column's bytes written in order.
      for (std::size_t c = 0; c < prefix && !rows.prefix.empty(); ++c) {
        if (types[c] == Type::kText) continue;
        for (std::size_t k = 0; k < p.rows; ++k) {
          const Value& v = rows.prefix[p.row_designs[k]][c];
          put_number(c, first_rows[i] + k, v.kind, v.number);
        }
      }
      for (std::size_t j = 0; j < kColumns.size(); ++j) {
        const std::size_t c = prefix + j;
        const std::vector<double>& numbers = p.numbers[j];
        if (types[c] == Type::kReal) {
          std::memcpy(data[c] + first_rows[i] * sizeof(double), numbers.data(),
                      numbers.size() * sizeof(double));
        } else if (types[c] == Type::kInteger) {
          for (std::size_t k = 0; k < p.rows; ++k) {
            put_number(c, first_rows[i] + k, Value::kInteger, numbers[k]);
          }
        }
      }
    });
  }
  // A text column's cells in row order: the texts of a row are held in column order.
  std::vector<TextCache> caches(names.size());
  for (std::size_t i = 0; i < rows.designs.size(); ++i) {
    const Prepared& p = rows.designs[i];
    const std::string_view texts(p.texts);
    std::size_t text = 0;
    std::size_t text_start = 0;
    for (std::size_t k = 0; k < p.rows; ++k) {
      const auto r = static_cast<Py_ssize_t>(first_rows[i] + k);
      for (std::size_t c : text_columns) {
        PyObject* item = nullptr;
        if (c < prefix) {
          const Value& v = rows.prefix[p.row_designs[k]][c];
          item = v.kind == Value::kText ? caches[c].get(v.text) : new_value(v.kind, v.number, {});
        } else {
          const std::size_t cell = k * kColumns.size() + (c - prefix);
          const Value::Kind kind = p.kinds[cell];
          if (kind == Value::kText) {
            const std::size_t end = p.text_ends[text++];
            item = caches[c].get(texts.substr(text_start, end - text_start));
            text_start = end;
          } else {
            item = new_value(kind, p.numbers[c - prefix][k], {});
          }
        }
        // The array is made holding None: the object put in its place takes its reference.
        PyObject* none = cells[c][r];
        cells[c][r] = item;
        Py_XDECREF(none);
      }
    }
  }
  py::list out;
  for (std::size_t c = 0; c < names.size(); ++c) {
    py::object column = columns[c];
    if (types[c] != Type::kText) {
      column = py::make_tuple(types[c] == Type::kInteger ? "int64" : "float64", column);
    }
    out.append(py::make_tuple(names[c], column));
  }
  return out;
}

/// The rows as a list of dicts, every column in each.
py::list row_dicts(const Rows& rows) {
  std::vector<py::str> names;
  for (const std::string& name : names_of(rows)) names.emplace_back(name);
  py::list out;
  py::dict row;
  each_cell(rows, [&](std::size_t, std::size_t c, Value::Kind kind, double number,
                      std::string_view text) {
    if (c == 0) {
      row = py::dict();
      out.append(row);
    }
    row[names[c]] = py::reinterpret_steal<py::object>(new_value(kind, number, text));
  });
  return out;
}

py::object output(const Rows& rows, bool as_columns, int threads) {
  return as_columns ? py::object(columns(rows, threads)) : py::object(row_dicts(rows));
}

/// A part of a list of designs: its keys, read by the study file's rules and computed on a
/// worker thread while the next part is taken from Python.
struct Part {
  std::size_t offset = 0;                 ///< position of its first design in the list
  KeyValues keys;                         ///< dropped once read
  Prepared prepared;                      ///< the rows of its designs
  std::vector<std::string> names;         ///< of the designs read, in order
  std::vector<std::string> report_names;  ///< of the same
  std::exception_ptr fault;  ///< of the design after the last read, which stops the part
};

/// Reads and computes the designs of a part, up to the first fault.
void process(Part& part, AircraftCache& aircraft) {
  const std::vector<KeyValues::Value>& values = part.keys.values();
  std::size_t designs = 0;
  for (std::size_t i = 0; i < values.size(); i += 1 + values[i].size) ++designs;
  // Three rows (the traffic areas) a design, each with four texts or so.
  Prepared& out = part.prepared;
  for (std::vector<double>& column : out.numbers) column.reserve(3 * designs);
  out.kinds.reserve(3 * kColumns.size() * designs);
  out.text_ends.reserve(12 * designs);
  part.names.reserve(designs);
  part.report_names.reserve(designs);
  try {
    for (std::size_t i = 0; i < values.size(); i += 1 + values[i].size) {
      Design d = study::read_design(part.keys, i, "designs", aircraft);
      prepare(study::compute_design(d), part.prepared);
      part.names.push_back(std::move(d.name));
      part.report_names.push_back(std::move(d.report_name));
    }
  } catch (...) {
    part.fault = std::current_exception();
  }
  part.keys = KeyValues();
}

/// Reads and computes the parts handed to it on `workers` threads, and on the calling
/// thread when the workers fall behind and once every part is in.
class PartPipeline {
 public:
  PartPipeline(int workers, AircraftCache& aircraft) : aircraft_(aircraft) {
    for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
  }
  PartPipeline(const PartPipeline&) = delete;
  PartPipeline& operator=(const PartPipeline&) = delete;
  ~PartPipeline() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    ready_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  /// Hands a part over (with the GIL held); the calling thread reads one part itself, the
  /// GIL released, when more wait than the workers will soon take, so that few parts'
  /// keys are held at once.
  void add(Part part) {
    bool behind = false;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      parts_.push_back(std::move(part));
      queue_.push_back(&parts_.back());
      behind = queue_.size() > 2 * threads_.size();
    }
    ready_.notify_one();
    if (behind) {
      const py::gil_scoped_release unlocked;
      take_one();
    }
  }

  /// Every part read and computed, in list order (the GIL released).
  std::deque<Part>& finish() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    ready_.notify_all();
    while (take_one()) {
    }
    for (std::thread& t : threads_) t.join();
    threads_.clear();
    return parts_;
  }

 private:
  bool take_one() {
    Part* part = nullptr;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (queue_.empty()) return false;
      part = queue_.front();
      queue_.pop_front();
    }
    process(*part, aircraft_);
    return true;
  }

  void work() {
    for (;;) {
      Part* part = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [&] { return stop_ || done_ || !queue_.empty(); });
        if (stop_ || queue_.empty()) return;
        part = queue_.front();
        queue_.pop_front();
      }
      process(*part, aircraft_);
    }
  }

  AircraftCache& aircraft_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Part> parts_;
  std::deque<Part*> queue_;
  std::vector<std::thread> threads_;
  bool done_ = false;
  bool stop_ = false;
};

/// A fault of a list of designs: the position of the design and its error.
struct Fault {
  std::size_t index = 0;
  std::exception_ptr error;
};

/// The first fault of the list in list order: a design refused, or a name a design before
/// it took.
std::optional<Fault> first_fault(const std::deque<Part>& parts) {
  study::DesignNames names;
  for (const Part& part : parts) {
    std::size_t at = part.offset;
    for (std::size_t i = 0; i < part.names.size(); ++i, ++at) {
      try {
        names.add(part.names[i], part.report_names[i], "designs", 0);
      } catch (const InputError&) {
        return Fault{at, std::current_exception()};
      }
    }
    if (part.fault) return Fault{at, part.fault};
  }
  return std::nullopt;
}

/// Raises a fault of a list: ktz.InputError with the design's position for a refusal.
[[noreturn]] void raise_fault(const Fault& fault) {
  try {
    std::rethrow_exception(fault.error);
  } catch (const InputError& e) {
    raise_from(e, false, py::int_(fault.index), "designs[" + std::to_string(fault.index) + "]: ");
  }
}

py::object designs(const py::iterable& list, const py::object& jobs, bool as_columns) {
  const int threads = jobs_of(jobs);
  // Parts of a few hundred designs: the workers start on the first while the rest are
  // taken from Python.
  const auto expected =
      static_cast<std::size_t>(std::max<Py_ssize_t>(PyObject_LengthHint(list.ptr(), 0), 0));
  const std::size_t per_part =
      std::clamp<std::size_t>(expected / (4 * static_cast<std::size_t>(threads)) + 1, 64, 1024);
  AircraftCache aircraft(files());
  KeysBuilder builder(aircraft);
  PartPipeline pipeline(threads - 1, aircraft);
  std::size_t count = 0;
  Part part;
  std::size_t in_part = 0;
  auto hand_over = [&] {
    part.offset = count - in_part;
    pipeline.add(std::move(part));
    part = Part();
    in_part = 0;
  };
  for (py::handle keys : list) {
    try {
      builder.design(keys, part.keys);
    } catch (py::error_already_set& e) {
      if (e.matches(g_input_error)) e.value().attr("index") = py::int_(count);
      throw;
    }
    ++count;
    if (++in_part == per_part) hand_over();
  }
  if (in_part != 0) hand_over();
  Rows rows;
  std::optional<Fault> fault;
  {
    const py::gil_scoped_release unlocked;
    std::deque<Part>& parts = pipeline.finish();
    fault = first_fault(parts);
    for (Part& p : parts) rows.designs.push_back(std::move(p.prepared));
  }
  if (fault) raise_fault(*fault);
  return output(rows, as_columns, threads);
}

/// A study file from a path or its text.
StudyFile study_file(const std::string& source, bool is_path, AircraftCache& aircraft) {
  try {
    const py::gil_scoped_release unlocked;
    return is_path ? StudyFile::load(files(), source, aircraft)
                   : StudyFile::parse(source, "<text>", aircraft);
  } catch (const InputError& e) {
    raise_from(e, true);
  }
}

py::object study(const std::string& source, bool is_path, const py::object& jobs, bool as_columns) {
  const int threads = jobs_of(jobs);
  AircraftCache aircraft(files());
  const StudyFile file = study_file(source, is_path, aircraft);
  Rows rows;
  {
    const py::gil_scoped_release unlocked;
    std::vector<const Design*> pointers;
    for (const Design& d : file.designs()) pointers.push_back(&d);
    rows = compute_rows(pointers, threads);
  }
  return output(rows, as_columns, threads);
}

Value real_value(float v) {
  Value out;
  out.kind = Value::kReal;
  out.number = std::strtod(study::shortest(v).c_str(), nullptr);
  return out;
}

/// Each study's points: (name, areas, layers, columns or rows), the study's name and
/// varied inputs in front of each design row, as in the study's CSV.
py::list curves_of(const StudyFile& file, int threads, bool as_columns) {
  py::list out;
  for (const study::Study& s : file.studies()) {
    Rows rows;
    {
      const py::gil_scoped_release unlocked;
      std::vector<const Design*> pointers;
      std::vector<std::vector<Value>> prefix;
      const std::size_t per_line = s.axes[0].values.size();
      for (std::size_t p = 0; p < s.points.size(); ++p) {
        pointers.push_back(&s.points[p]);
        std::vector<Value> pre;
        Value name;
        name.kind = Value::kText;
        name.text = s.name;
        pre.push_back(name);
        pre.push_back(real_value(s.axes[0].values[p % per_line]));
        if (s.axes.size() == 2) pre.push_back(real_value(s.axes[1].values[p / per_line]));
        prefix.push_back(std::move(pre));
      }
      rows = compute_rows(pointers, threads, std::move(prefix));
      rows.prefix_names.emplace_back("study");
      for (const study::StudyAxis& a : s.axes) rows.prefix_names.push_back(a.key);
    }
    const std::vector<std::string> layers =
        s.layers.empty() ? study::default_layers(s.points.front()) : s.layers;
    out.append(py::make_tuple(s.name, s.areas, layers, output(rows, as_columns, threads)));
  }
  return out;
}

py::list curves(const std::string& source, bool is_path, const py::object& jobs, bool as_columns) {
  const int threads = jobs_of(jobs);
  AircraftCache aircraft(files());
  const StudyFile file = study_file(source, is_path, aircraft);
  return curves_of(file, threads, as_columns);
}

/// One study of one design given as Python values.
py::list curve(py::handle design_keys, py::handle study_keys, const py::object& jobs,
               bool as_columns) {
  const int threads = jobs_of(jobs);
  AircraftCache aircraft(files());
  KeysBuilder builder(aircraft);
  KeyValues keys;
  builder.design(design_keys, keys);
  const std::size_t study_table = keys.size();
  builder.design(study_keys, keys);
  toml::table root;
  toml::array designs;
  designs.push_back(toml_table(keys, 0));
  toml::array studies;
  studies.push_back(toml_table(keys, study_table));
  root.insert("design", std::move(designs));
  root.insert("study", std::move(studies));
  try {
    const StudyFile file = [&] {
      const py::gil_scoped_release unlocked;
      return StudyFile::read(root, "curve", aircraft);
    }();
    return curves_of(file, threads, as_columns);
  } catch (const InputError& e) {
    raise_from(e, false);
  }
}

}  // namespace

}  // namespace ktz::python

PYBIND11_MODULE(_ktz, m) {
  using namespace ktz::python;
  m.doc() = "The C++ engine of the ktz package (use the package ktz).";

  g_input_error = PyErr_NewExceptionWithDoc(
      "ktz.InputError",
      "A value the study file refuses: .key names the key ('' for the design as a whole), "
      ".rule the rule it breaks, .index the position of the design in a list.",
      PyExc_ValueError, nullptr);
  m.add_object("InputError", py::handle(g_input_error));

  // NOLINTNEXTLINE(performance-unnecessary-value-param): the signature pybind11 takes
  py::register_exception_translator([](std::exception_ptr p) {
    try {
      if (p) std::rethrow_exception(p);
    } catch (const ktz::study::InputError& e) {
      raise_input_error(e.what(), key_of(e), e.rule());
    } catch (const ktz::common::FatalError& e) {
      PyErr_SetString(PyExc_OSError, e.what());
    }
  });

  py::class_<AircraftFile>(m, "AircraftFile")
      .def_property_readonly("program",
                             [](const AircraftFile& f) {
                               return f.data->program == Program::kRigid ? "rigid" : "flexible";
                             })
      .def_property_readonly("path", [](const AircraftFile& f) { return f.data->file_name; })
      .def("records", &aircraft_records);
  m.def("read_aircraft", &read_aircraft, py::arg("path"), py::arg("program"));

  py::class_<Row>(m, "Row", R"(One traffic area of a design: the ktz-study columns as attributes
(row.slab_thickness), or row["slab_thickness"]; None where the design computes nothing.
.to_dict(): the columns it fills.)")
      .def("__getattr__", &cell)
      .def("__getitem__", &cell)
      .def("to_dict", &row_dict)
      .def("__repr__", &row_repr)
      .def("__dir__", [](const Row&) {
        std::vector<std::string> names(kColumns.begin(), kColumns.end());
        names.emplace_back("to_dict");
        return names;
      });

  py::class_<Computed, std::shared_ptr<Computed>>(
      m, "Design", R"(One design computed: the rows of its traffic areas and its report.

.name, .program; .rows (CRITICAL, NONCRIT, EDGE), also as .critical, .noncrit, .edge and
d["CRITICAL"]: each row has the ktz-study columns as attributes (None where the design
computes nothing). .non_closures counts the thickness solutions that did not close and
.lookup_failure says whether the frost penetration lookup failed; the program's messages
are not printed. .report() is the disk report; .to_dict() the values.)")
      .def_property_readonly("name", [](const Computed& c) { return c.design.name; })
      .def_property_readonly("program",
                             [](const Computed& c) {
                               return c.design.program == Program::kRigid ? "rigid" : "flexible";
                             })
      .def_property_readonly("non_closures",
                             [](const Computed& c) { return c.result.non_closures; })
      .def_property_readonly("lookup_failure",
                             [](const Computed& c) { return c.result.lookup_failure; })
      .def_property_readonly("rows",
                             [](const std::shared_ptr<Computed>& c) {
                               std::vector<Row> rows;
                               for (std::size_t i = 0; i < c->result.rows.size(); ++i) {
                                 rows.push_back(Row{c, i});
                               }
                               return rows;
                             })
      .def("report", &report, py::arg("plain") = false,
           R"(The disk report of the design, the bytes the program writes to disk (each line
with its carriage-control character in column 1). plain=True: a str with the carriage
control acted on as the screen shows it: a form feed for a new page, a blank line before a
'0' line, an overprinted line as a line of its own.)");

  m.def("design", &design, py::arg("keys"));
  m.def("compute_seconds", &compute_seconds, py::arg("keys"), py::arg("times"));
  m.def("designs", &designs, py::arg("designs"), py::arg("jobs"), py::arg("as_columns"));
  m.def("study", &study, py::arg("source"), py::arg("is_path"), py::arg("jobs"),
        py::arg("as_columns"));
  m.def("curves", &curves, py::arg("source"), py::arg("is_path"), py::arg("jobs"),
        py::arg("as_columns"));
  m.def("curve", &curve, py::arg("design"), py::arg("study"), py::arg("jobs"),
        py::arg("as_columns"));
}
