// The C++ side of the Python module `ktz`: designs read by the study file's own rules from
// Python values, computed by the programs' own steps, and handed back as rows, columns and
// reports. The keyword arguments become a TOML document built in memory, so that every key,
// default and refusal is the study file's.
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
// Python values as a TOML document.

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

/// One value of the document.
using Node = std::variant<bool, std::int64_t, double, std::string, toml::array, toml::table>;

void insert(toml::table& t, std::string_view key, Node&& node) {
  std::visit([&](auto&& n) { t.insert_or_assign(key, std::forward<decltype(n)>(n)); },
             std::move(node));
}

void push(toml::array& a, Node&& node) {
  std::visit([&](auto&& n) { a.push_back(std::forward<decltype(n)>(n)); }, std::move(node));
}

/// A key of the document as the study file names it ("traffic.load"), put together only
/// for a message.
struct KeyPath {
  std::string_view parent;
  std::string_view key;
  std::string str() const {
    return parent.empty() ? std::string(key) : std::string(parent) + "." + std::string(key);
  }
};

class TomlBuilder {
 public:
  explicit TomlBuilder(AircraftCache& aircraft) : aircraft_(aircraft) {}

  /// A design's keys; a key whose value is None is left out, as a key not written.
  toml::table design(py::handle keys) {
    if (!PyDict_Check(keys.ptr())) {
      raise_input_error("a design is a dict of its keys", "", "a design is a dict of its keys");
    }
    return table(keys, "");
  }

 private:
  toml::table table(py::handle dict, const std::string& parent) {
    toml::table t;
    PyObject* key = nullptr;
    PyObject* value = nullptr;
    Py_ssize_t pos = 0;
    while (PyDict_Next(dict.ptr(), &pos, &key, &value)) {
      if (!PyUnicode_Check(key)) {
        raise_input_error(parent + ": the keys are texts", parent, "the keys are texts");
      }
      Py_ssize_t size = 0;
      const char* text = PyUnicode_AsUTF8AndSize(key, &size);
      if (text == nullptr) throw py::error_already_set();
      const std::string_view k(text, static_cast<std::size_t>(size));
      if (value == Py_None) continue;
      if (parent.empty() && k == "traffic" && (PyList_Check(value) || PyTuple_Check(value))) {
        t.insert_or_assign(k, traffic(value));
        continue;
      }
      insert(t, k, convert(value, KeyPath{parent, k}));
    }
    return t;
  }

  /// The traffic list: each entry a dict, or a tuple (aircraft, departures) or (aircraft,
  /// departures, load).
  toml::array traffic(py::handle list) {
    toml::array a;
    for (py::handle item : py::reinterpret_borrow<py::sequence>(list)) {
      PyObject* o = item.ptr();
      if (PyTuple_Check(o) && (PyTuple_GET_SIZE(o) == 2 || PyTuple_GET_SIZE(o) == 3)) {
        toml::table entry;
        static const char* const kOrder[] = {"aircraft", "departures", "load"};
        for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(o); ++i) {
          PyObject* v = PyTuple_GET_ITEM(o, i);
          if (v == Py_None) continue;
          insert(entry, kOrder[i], convert(v, KeyPath{"traffic", kOrder[i]}));
        }
        a.push_back(std::move(entry));
      } else {
        push(a, convert(item, KeyPath{"", "traffic"}));
      }
    }
    return a;
  }

  Node convert(py::handle v, const KeyPath& path) {
    // A list that holds itself would never end.
    struct Depth {
      int& depth;
      explicit Depth(int& d) : depth(++d) {}
      ~Depth() { --depth; }
    } nested(depth_);
    if (depth_ > kMostNested) {
      const std::string key = path.str();
      raise_input_error(key + ": nests lists and dicts too deep", key,
                        "nests lists and dicts too deep");
    }
    PyObject* o = v.ptr();
    if (PyBool_Check(o)) return o == Py_True;
    if (PyLong_Check(o)) {
      int overflow = 0;
      const long long n = PyLong_AsLongLongAndOverflow(o, &overflow);
      // Beyond the 64-bit integers: the real it is.
      if (overflow != 0) return real_as_written(PyLong_AsDouble(o));
      return static_cast<std::int64_t>(n);
    }
    if (PyFloat_Check(o)) return real_as_written(PyFloat_AS_DOUBLE(o));
    if (PyUnicode_Check(o)) {
      Py_ssize_t size = 0;
      const char* text = PyUnicode_AsUTF8AndSize(o, &size);
      if (text == nullptr) throw py::error_already_set();
      return std::string(text, static_cast<std::size_t>(size));
    }
    if (py::isinstance<AircraftFile>(v)) {
      const AircraftFile& file = v.cast<const AircraftFile&>();
      aircraft_.add(file.data);
      return file.data->file_name;
    }
    if (PyDict_Check(o)) return table(v, path.str());
    if (PyList_Check(o) && !PyList_CheckExact(o) && PyObject_HasAttrString(o, "_handle") != 0) {
      return convert(v.attr("_handle"), path);  // a ktz.AircraftList
    }
    if (PyList_Check(o) || PyTuple_Check(o)) {
      toml::array a;
      for (py::handle item : py::reinterpret_borrow<py::sequence>(v)) push(a, convert(item, path));
      return a;
    }
    if (PyObject_HasAttrString(o, "__fspath__") != 0) {
      return convert(py::module_::import("os").attr("fspath")(v), path);
    }
    if (PyIndex_Check(o) != 0) {
      PyObject* index = PyNumber_Index(o);
      if (index == nullptr) throw py::error_already_set();
      return convert(py::reinterpret_steal<py::object>(index), path);
    }
    if (PyObject_HasAttrString(o, "__float__") != 0) {
      const double x = PyFloat_AsDouble(o);
      if (x == -1.0 && PyErr_Occurred() != nullptr) throw py::error_already_set();
      return real_as_written(x);
    }
    const std::string type = py::str(py::type::handle_of(v).attr("__name__"));
    const std::string key = path.str();
    raise_input_error(key + ": must be a number, a text or a list, not a " + type, key,
                      "must be a number, a text or a list, not a " + type);
  }

  static constexpr int kMostNested = 16;
  AircraftCache& aircraft_;
  int depth_ = 0;
};

// ---------------------------------------------------------------------------------------
// Results.

/// A cell as Python holds it: the value of its CSV text.
struct Value {
  enum Kind : unsigned char { kEmpty, kReal, kInteger, kText };
  Kind kind = kEmpty;
  double number = 0;
  std::string text;
};

Value value_of(const Cell& cell, std::size_t column) {
  Value v;
  if (std::holds_alternative<std::monostate>(cell)) return v;
  if (const auto* s = std::get_if<std::string>(&cell)) {
    v.kind = Value::kText;
    v.text = *s;
    return v;
  }
  std::string text;
  study::append_cell(text, cell, column);
  v.kind = std::holds_alternative<int>(cell) ? Value::kInteger : Value::kReal;
  if (v.kind == Value::kReal) {
    std::from_chars(text.data(), text.data() + text.size(), v.number);
  } else {
    long long n = 0;
    std::from_chars(text.data(), text.data() + text.size(), n);
    v.number = static_cast<double>(n);
  }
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
  return py_value(value_of(r.row().cell(c), c));
}

py::dict row_dict(const Row& r) {
  py::dict d;
  for (std::size_t c = 0; c < kColumns.size(); ++c) {
    const Value v = value_of(r.row().cell(c), c);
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

/// A document of designs.
toml::table document_of(std::vector<toml::table>::iterator first,
                        std::vector<toml::table>::iterator last) {
  toml::array list;
  for (auto t = first; t != last; ++t) list.push_back(std::move(*t));
  toml::table root;
  root.insert("design", std::move(list));
  return root;
}

/// Raises the fault of a document of designs that starts at design `offset` of the list:
/// the designs are read one by one to find the one at fault.
[[noreturn]] void raise_fault(const toml::table& root, std::size_t offset, const InputError& whole,
                              AircraftCache& aircraft) {
  const toml::array& list = *root["design"].as_array();
  for (std::size_t i = 0; i < list.size(); ++i) {
    toml::table one;
    toml::array single;
    single.push_back(*list[i].as_table());
    one.insert("design", std::move(single));
    try {
      StudyFile::read(one, "designs", aircraft);
    } catch (const InputError& e) {
      const py::gil_scoped_acquire locked;
      raise_from(e, false, py::int_(offset + i), "designs[" + std::to_string(offset + i) + "]: ");
    }
  }
  const py::gil_scoped_acquire locked;
  raise_from(whole, false);
}

std::shared_ptr<Computed> design(py::handle keys) {
  AircraftCache aircraft(files());
  TomlBuilder builder(aircraft);
  toml::table root;
  toml::array list;
  list.push_back(builder.design(keys));
  root.insert("design", std::move(list));
  auto c = std::make_shared<Computed>();
  try {
    StudyFile file = StudyFile::read(root, "design", aircraft);
    c->design = file.designs().front();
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

/// The rows of one design or more, compact until they become Python values: per cell its
/// kind and number, the texts in cell order.
struct Prepared {
  std::size_t rows = 0;
  std::vector<double> numbers;
  std::vector<Value::Kind> kinds;
  std::vector<std::string> texts;
};

/// Adds the rows of `r` to `out`.
void prepare(const DesignResult& r, Prepared& out) {
  const std::size_t first = out.rows * kColumns.size();
  out.rows += r.rows.size();
  out.numbers.resize(out.rows * kColumns.size());
  out.kinds.resize(out.rows * kColumns.size());
  for (std::size_t k = 0; k < r.rows.size(); ++k) {
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
      Value v = value_of(r.rows[k].cell(c), c);
      out.numbers[first + k * kColumns.size() + c] = v.number;
      out.kinds[first + k * kColumns.size() + c] = v.kind;
      if (v.kind == Value::kText) out.texts.push_back(std::move(v.text));
    }
  }
}

/// Rows of many designs with the columns put in front of each design's rows (a study's
/// name and varied inputs).
struct Rows {
  std::vector<Prepared> designs;  ///< one for each design, or for each part of a list
  std::vector<std::string> prefix_names;
  std::vector<std::vector<Value>> prefix;  ///< per design
};

Rows compute_rows(const std::vector<const Design*>& designs, int jobs,
                  std::vector<std::vector<Value>> prefix = {}) {
  Rows out;
  out.designs.resize(designs.size());
  out.prefix = std::move(prefix);
  study::RunOptions options;
  options.jobs = jobs;
  std::size_t given = 0;
  study::run_stream(
      options, designs.size(),
      [&](study::StreamItem& item) {
        if (given == designs.size()) return false;
        item.point = given++;
        return true;
      },
      [&](study::StreamItem& item) {
        prepare(study::compute_design(*designs[item.point]), out.designs[item.point]);
      },
      [](study::StreamItem&) { return std::size_t{1}; });
  return out;
}

/// Python texts of one column, the same object for a text repeated.
class TextCache {
 public:
  PyObject* get(const std::string& text) {
    auto found = cache_.find(text);
    if (found != cache_.end()) return found->second.inc_ref().ptr();
    if (cache_.size() > kMostKept) cache_.clear();
    py::str s(text);
    cache_.emplace(text, s);
    return s.release().ptr();
  }

 private:
  static constexpr std::size_t kMostKept = 256;
  std::unordered_map<std::string, py::object> cache_;
};

/// Walks the cells of every row, row by row: each row's prefix values, then its columns.
template <typename Visit>
void each_cell(const Rows& rows, Visit&& visit) {
  std::size_t r = 0;
  for (std::size_t i = 0; i < rows.designs.size(); ++i) {
    const Prepared& p = rows.designs[i];
    std::size_t text = 0;
    for (std::size_t k = 0; k < p.rows; ++k, ++r) {
      std::size_t c = 0;
      if (!rows.prefix.empty()) {
        for (const Value& v : rows.prefix[i]) {
          visit(r, c++, v.kind, v.number, v.kind == Value::kText ? &v.text : nullptr);
        }
      }
      for (std::size_t j = 0; j < kColumns.size(); ++j) {
        const Value::Kind kind = p.kinds[k * kColumns.size() + j];
        const std::string* t = kind == Value::kText ? &p.texts[text++] : nullptr;
        visit(r, c++, kind, p.numbers[k * kColumns.size() + j], t);
      }
    }
  }
}

PyObject* new_value(Value::Kind kind, double number, const std::string* text) {
  switch (kind) {
    case Value::kReal:
      return PyFloat_FromDouble(number);
    case Value::kInteger:
      return PyLong_FromLongLong(static_cast<long long>(number));
    case Value::kText:
      return PyUnicode_FromStringAndSize(text->data(), static_cast<Py_ssize_t>(text->size()));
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

/// The rows as columns: a list of (name, column), a column a list (texts) or (dtype, the
/// bytes of its float64 or int64 values, NaN for an empty cell).
py::list columns(const Rows& rows) {
  const std::vector<std::string> names = names_of(rows);
  std::size_t n = 0;
  for (const Prepared& p : rows.designs) n += p.rows;
  enum class Type { kInteger, kReal, kText };
  std::vector<Type> types(names.size(), Type::kInteger);
  each_cell(rows, [&](std::size_t, std::size_t c, Value::Kind kind, double, const std::string*) {
    if (kind == Value::kText) {
      types[c] = Type::kText;
    } else if (kind != Value::kInteger && types[c] == Type::kInteger) {
      types[c] = Type::kReal;
    }
  });
  std::vector<py::object> columns(names.size());
  std::vector<char*> data(names.size(), nullptr);
  std::vector<TextCache> caches(names.size());
  for (std::size_t c = 0; c < names.size(); ++c) {
    if (types[c] == Type::kText) {
      columns[c] = py::reinterpret_steal<py::object>(PyList_New(static_cast<Py_ssize_t>(n)));
    } else {
      columns[c] = py::bytes(nullptr, n * sizeof(double));
      data[c] = PyBytes_AS_STRING(columns[c].ptr());
    }
  }
  each_cell(rows, [&](std::size_t r, std::size_t c, Value::Kind kind, double number,
                      const std::string* text) {
    if (types[c] == Type::kText) {
      PyObject* item = text != nullptr ? caches[c].get(*text) : new_value(kind, number, nullptr);
      PyList_SET_ITEM(columns[c].ptr(), static_cast<Py_ssize_t>(r), item);
    } else if (types[c] == Type::kInteger) {
      const auto i = static_cast<std::int64_t>(number);
      std::memcpy(data[c] + r * sizeof i, &i, sizeof i);
    } else {
      const double d = kind == Value::kEmpty ? std::nan("") : number;
      std::memcpy(data[c] + r * sizeof d, &d, sizeof d);
    }
  });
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
                      const std::string* text) {
    if (c == 0) {
      row = py::dict();
      out.append(row);
    }
    row[names[c]] = py::reinterpret_steal<py::object>(new_value(kind, number, text));
  });
  return out;
}

py::object output(const Rows& rows, bool as_columns) {
  return as_columns ? py::object(columns(rows)) : py::object(row_dicts(rows));
}

/// A part of a list of designs: its document, read by the study file's rules and computed
/// on a worker thread while the next part is taken from Python.
struct Part {
  std::size_t offset = 0;  ///< position of its first design in the list
  toml::table root;
  std::optional<StudyFile> file;
  Prepared prepared;  ///< the rows of all its designs
  std::exception_ptr fault;
};

/// Reads and computes the parts handed to it on `workers` threads, and on the calling
/// thread once every part is in.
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

  void add(Part part) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      parts_.push_back(std::move(part));
      queue_.push_back(&parts_.back());
    }
    ready_.notify_one();
  }

  /// Every part read and computed, in list order.
  std::deque<Part>& finish() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    ready_.notify_all();
    work();
    for (std::thread& t : threads_) t.join();
    threads_.clear();
    return parts_;
  }

 private:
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
      try {
        part->file.emplace(StudyFile::read(part->root, "designs", aircraft_));
        const std::vector<Design>& designs = part->file->designs();
        // Three rows (the traffic areas) a design.
        part->prepared.numbers.reserve(3 * kColumns.size() * designs.size());
        part->prepared.kinds.reserve(3 * kColumns.size() * designs.size());
        for (const Design& d : designs) prepare(study::compute_design(d), part->prepared);
      } catch (...) {
        part->fault = std::current_exception();
      }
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

/// The first fault of the parts in list order; then two designs of one name in different
/// parts, read side by side so that the study file's own rule refuses them.
void refuse_faults(std::deque<Part>& parts, AircraftCache& aircraft) {
  for (Part& part : parts) {
    if (!part.fault) continue;
    try {
      std::rethrow_exception(part.fault);
    } catch (const InputError& e) {
      raise_fault(part.root, part.offset, e, aircraft);
    }
  }
  std::unordered_map<std::string, const toml::table*> names;
  for (Part& part : parts) {
    const std::vector<Design>& designs = part.file->designs();
    const toml::array& tables = *part.root["design"].as_array();
    for (std::size_t i = 0; &part != &parts.front() && i < designs.size(); ++i) {
      for (const std::string* name : {&designs[i].name, &designs[i].report_name}) {
        auto seen = names.find(*name);
        if (seen == names.end()) continue;
        std::vector<toml::table> pair = {*seen->second, *tables[i].as_table()};
        const toml::table root = document_of(pair.begin(), pair.end());
        const std::size_t at = part.offset + i;
        try {
          StudyFile::read(root, "designs", aircraft);
        } catch (const InputError& e) {
          raise_from(e, false, py::int_(at), "designs[" + std::to_string(at) + "]: ");
        }
      }
    }
    for (std::size_t i = 0; i < designs.size(); ++i) {
      names.emplace(designs[i].name, tables[i].as_table());
      names.emplace(designs[i].report_name, tables[i].as_table());
    }
  }
}

py::object designs(const py::iterable& list, const py::object& jobs, bool as_columns) {
  const int threads = jobs_of(jobs);
  // Parts of a few hundred designs: small documents read fast, and the workers start on
  // the first while the rest are taken from Python.
  const auto expected =
      static_cast<std::size_t>(std::max<Py_ssize_t>(PyObject_LengthHint(list.ptr(), 0), 0));
  const std::size_t per_part =
      std::clamp<std::size_t>(expected / (4 * static_cast<std::size_t>(threads)) + 1, 64, 1024);
  AircraftCache aircraft(files());
  TomlBuilder builder(aircraft);
  PartPipeline pipeline(threads - 1, aircraft);
  std::size_t count = 0;
  toml::array tables;
  auto hand_over = [&] {
    Part part;
    part.offset = count - tables.size();
    part.root.insert("design", std::move(tables));
    tables = toml::array();
    pipeline.add(std::move(part));
  };
  for (py::handle keys : list) {
    try {
      tables.push_back(builder.design(keys));
    } catch (py::error_already_set& e) {
      if (e.matches(g_input_error)) e.value().attr("index") = py::int_(count);
      throw;
    }
    ++count;
    if (tables.size() == per_part) hand_over();
  }
  if (!tables.empty()) hand_over();
  Rows rows;
  {
    const py::gil_scoped_release unlocked;
    std::deque<Part>& parts = pipeline.finish();
    {
      const py::gil_scoped_acquire locked;
      refuse_faults(parts, aircraft);
    }
    for (Part& part : parts) {
      rows.designs.push_back(std::move(part.prepared));
    }
  }
  return output(rows, as_columns);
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
  return output(rows, as_columns);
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
    out.append(py::make_tuple(s.name, s.areas, layers, output(rows, as_columns)));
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
  TomlBuilder builder(aircraft);
  toml::table root;
  toml::array designs;
  designs.push_back(builder.design(design_keys));
  toml::array studies;
  studies.push_back(builder.design(study_keys));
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
