#include "study/design_curves.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <locale>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>

#include "study/result_output.h"

namespace ktz::study {

namespace {

/// Text widths for laying out labels: a generous average advance of DejaVu Sans (about
/// 0.6 em), so that a label measured to fit does fit when rendered.
double text_width(const std::string& text, double font_size) {
  return static_cast<double>(text.size()) * font_size * 0.62;
}

// Works in one pass over the input, so the ampersand of an entity just written is not escaped
// again.
std::string escape(const std::string& text) {
  std::string out;
  for (char ch : text) {
    switch (ch) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += ch;
    }
  }
  return out;
}

/// A tick spacing of 1, 2, 2.5 or 5 times a power of ten giving about `count` ticks.
double nice_step(double range, int count) {
  // The negated test also catches a NaN range, which a plain `range <= 0` would let through to the
  // logarithm.
  if (!(range > 0)) return 1;
  const double raw = range / count;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  // Takes the first round step not below the raw one, so the range spans at most `count` steps. A
  // range of 37 with count 8 gives raw 4.625 and power 1, hence a step of 5.
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
    if (m * power >= raw) return m * power;
  }
  // Reached when rounding in the logarithm or the power leaves even ten times `power` just below
  // `raw`.
  return 10 * power;
}

/// A key as the axes and the legend name it.
std::string name_of(const std::string& key) {
  static const std::map<std::string, std::string> names = {
      {"departures", "annual departures"},
      {"degree_days", "freezing index"},
      {"load", "design load"},
      {"concrete_strength", "concrete flexural strength"},
      {"existing_slab_strength", "base slab flexural strength"},
      {"subgrade_k", "subgrade k"},
      {"subgrade_cbr", "subgrade CBR"},
      {"elastic_modulus", "modulus of elasticity"},
      {"poisson_ratio", "Poisson's ratio"},
  };
  auto found = names.find(key);
  if (found != names.end()) return found->second;
  // Keys without an entry are shown with blanks for underscores: "slab_thickness" becomes "slab
  // thickness".
  std::string text = key;
  std::replace(text.begin(), text.end(), '_', ' ');
  return text;
}

/// The names the reports give the values of a coded input ("crushed" for granular base
/// type 1); empty for an input that is a quantity.
const std::map<int, std::string>* code_names(const std::string& key) {
  static const std::map<std::string, std::map<int, std::string>> codes = {
      {"pavement_type", {{1, "new pavement"}, {2, "overlay"}}},
      {"granular_base_type", {{1, "crushed"}, {2, "uncrushed"}}},
      {"base_item", {{208, "P-208 aggregate base"}, {209, "P-209 crushed aggregate base"}}},
      {"compaction_subgrade_type", {{1, "noncohesive"}, {2, "cohesive"}}},
      {"swell_potential", {{1, "low"}, {2, "medium"}, {3, "high"}}},
      {"moisture_potential", {{1, "low"}, {2, "high"}}},
      {"base_stabilization_type",
       {{1, "P-401 bituminous surface"},
        {2, "P-215 cold laid bit. base"},
        {3, "P-216 mixed in-place base"},
        {4, "P-304 cement treated base"},
        {5, "P-301 soil cement base"},
        {6, "P-209 crushed aggregate base"}}},
  };
  auto found = codes.find(key);
  return found != codes.end() ? &found->second : nullptr;
}

/// A number as people write it: no exponent, at most six significant digits, no trailing
/// zeros (1000000, 0.25, 12.5).
std::string plain_number(double v) {
  if (v == 0 || !std::isfinite(v)) return "0";
  const int magnitude = static_cast<int>(std::floor(std::log10(std::abs(v))));
  const int decimals = std::clamp(5 - magnitude, 0, 6);
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text << std::fixed << std::setprecision(decimals) << v;
  std::string s = text.str();
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s == "-0" ? "0" : s;
}

/// A value of input `key` as the reports name it: a code by its name, a quantity as a
/// plain number.
std::string value_name(const std::string& key, double v) {
  if (const auto* names = code_names(key)) {
    auto found = names->find(static_cast<int>(std::lround(v)));
    if (found != names->end()) return found->second;
  }
  return plain_number(v);
}

std::string label_of(const std::string& key) {
  const std::string text = name_of(key);
  const std::string unit = unit_of(key);
  // "load" becomes "design load (lb)", while "poisson_ratio" has no unit and stays without
  // brackets.
  return unit.empty() ? text : text + " (" + unit + ")";
}

// Coordinates are in data units and become pixels when the curve is written. The two flags belong
// to the whole design, so every area and layer drawn from it carries the same marks.
struct Point {
  double x = 0;
  double y = 0;
  bool non_closure = false;
  bool lookup_failure = false;
};

/// One line of a chart: the value of the second input, the traffic area and the layer it
/// draws (indices into the study's), and its points.
struct Series {
  std::size_t line = 0;
  std::size_t area = 0;
  std::size_t layer = 0;
  std::vector<std::vector<Point>> pieces;  ///< a missing value breaks the line
};

}  // namespace

std::string unit_of(const std::string& key) {
  static const std::map<std::string, std::string> units = {
      {"load", "lb"},
      {"degree_days", "degree days"},
      {"dry_density", "pcf"},
      {"nonfrost_base_thickness", "in"},
      {"subgrade_k", "pci"},
      {"granular_base_thickness", "in"},
      {"stabilized_base_thickness", "in"},
      {"concrete_strength", "psi"},
      {"steel_area", "sq in per ft"},
      {"slab_length", "ft"},
      {"elastic_modulus", "psi"},
      {"base_slab_thickness", "in"},
      {"existing_slab_strength", "psi"},
  };
  auto found = units.find(key);
  if (found != units.end()) return found->second;
  // The suffix is 10 characters long, and the strict comparison asks for something in front of it.
  if (key.size() > 10 && key.substr(key.size() - 10) == "_thickness") return "in";
  return {};
}

std::vector<std::string> plotted_layers(Program program) {
  if (program == Program::kRigid) {
    return {"slab_thickness",     "unrounded_slab_thickness",
            "required_thickness", "partially_bonded_thickness",
            "unbonded_thickness", "flexible_overlay_thickness",
            "steel_area",         "slab_length"};
  }
  return {"total_thickness",
          "unrounded_total_thickness",
          "surface_thickness",
          "base_thickness",
          "subbase_1_thickness",
          "subbase_2_thickness",
          "subbase_3_thickness",
          "base_stabilized_thickness",
          "subbase_1_stabilized_thickness",
          "subbase_2_stabilized_thickness",
          "subbase_3_stabilized_thickness"};
}

std::vector<std::string> default_layers(const Design& d) {
  if (d.program == Program::kFlexible) return {"total_thickness"};
  if (d.rigid.pavement_type == rigid::PavementType::kNew) return {"slab_thickness"};
  return {"unbonded_thickness", "flexible_overlay_thickness"};
}

std::string study_csv_header(const Study& study) {
  std::string prefix_header = "study,";
  for (const StudyAxis& a : study.axes) prefix_header += a.key + ",";
  return csv_header(prefix_header);
}

std::string study_csv_rows(const Study& study, std::size_t point, const DesignResult& result) {
  std::string out;
  append_study_csv_rows(out, study, point, result);
  return out;
}

void append_study_csv_rows(std::string& out, const Study& study, std::size_t point,
                           const DesignResult& result) {
  const std::size_t per_line = study.axes[0].values.size();
  std::string prefix = csv_field(study.name);
  prefix += ',';
  prefix += shortest(study.axes[0].values[point % per_line]);
  prefix += ',';
  if (study.axes.size() == 2) {
    prefix += shortest(study.axes[1].values[point / per_line]);
    prefix += ',';
  }
  for (const ResultRow& row : result.rows) append_csv_row(out, row, prefix);
}

StudyChart::StudyChart(const Study& study, const Design& first)
    : areas_(study.areas), layers_(study.layers.empty() ? default_layers(first) : study.layers) {
  for (const std::string& layer : layers_) columns_.push_back(column(layer));
}

void StudyChart::keep(const DesignResult& result, std::vector<float>& values,
                      std::vector<unsigned char>& marks) const {
  for (const std::string& area : areas_) {
    const ResultRow* row = nullptr;
    for (const ResultRow& r : result.rows) {
      if (r.kind(col("area")) == ResultRow::Kind::kText && r.text(col("area")) == area) {
        row = &r;
        break;
      }
    }
    for (const std::size_t c : columns_) {
      const bool real =
          row != nullptr && row->kind(c) == ResultRow::Kind::kReal && std::isfinite(row->real(c));
      values.push_back(real ? row->real(c) : std::numeric_limits<float>::quiet_NaN());
    }
  }
  marks.push_back(static_cast<unsigned char>((result.non_closures > 0 ? 1U : 0U) |
                                             (result.lookup_failure ? 2U : 0U)));
}

void StudyChart::reserve_points(std::size_t points) {
  values_.assign(points * areas_.size() * layers_.size(), 0.0f);
  marks_.assign(points, 0);
}

void StudyChart::place(std::size_t first, const std::vector<float>& values,
                       const std::vector<unsigned char>& marks) {
  std::copy(values.begin(), values.end(),
            values_.begin() + static_cast<std::ptrdiff_t>(first * areas_.size() * layers_.size()));
  std::copy(marks.begin(), marks.end(), marks_.begin() + static_cast<std::ptrdiff_t>(first));
}

void StudyChart::add(const std::vector<float>& values, const std::vector<unsigned char>& marks) {
  values_.insert(values_.end(), values.begin(), values.end());
  marks_.insert(marks_.end(), marks.begin(), marks.end());
}

namespace {

// Chart geometry, in SVG pixels: the plots' left and right edges, the top of the first, the
// height of a plot alone and of each of several stacked ones, and the gap between them.
constexpr double kMinWidth = 960;
constexpr double kLeft = 90;
constexpr double kRight = 660;
constexpr double kTop = 70;
constexpr double kSingleHeight = 450;
constexpr double kPanelHeight = 300;
constexpr double kPanelGap = 80;
constexpr double kTickFont = 13;
constexpr double kLegendFont = 13;
constexpr double kLegendLine = 17;        ///< between the lines of one wrapped entry
constexpr double kLegendEntry = 22;       ///< between entries
constexpr double kLegendTextWidth = 300;  ///< an entry wraps beyond this

/// The text of a chart, written into one string: its numbers with six significant digits
/// ("%.6g", whatever the locale), without a stream's cost for each of thousands of points.
class SvgText {
 public:
  explicit SvgText(std::string buffer = {}) : text_(std::move(buffer)) { text_.clear(); }
  SvgText& operator<<(double v) {
    if (append_plain(v)) return *this;
    char buffer[32];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 6);
    if (ec == std::errc()) text_.append(buffer, end);
    return *this;
  }
  SvgText& operator<<(std::string_view text) {
    text_ += text;
    return *this;
  }
  SvgText& operator<<(const char* text) { return *this << std::string_view(text); }
  SvgText& operator<<(const std::string& text) { return *this << std::string_view(text); }
  SvgText& operator<<(char ch) {
    text_ += ch;
    return *this;
  }
  void reserve(std::size_t bytes) { text_.reserve(bytes); }
  std::string take() { return std::move(text_); }

 private:
  /// A coordinate of the usual magnitudes (1e-4 to 1e6) as "%.6g" writes it, from its six
  /// digits rounded in a double: the product v·10^k is within 1e-10 of the exact one, so
  /// that the rounding is the exact one unless the product lies that near a half, which is
  /// left to the exact formatter (false), as is every other value.
  bool append_plain(double v) {
    static constexpr double kPowers[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    static constexpr double kScales[] = {1e9, 1e8, 1e7, 1e6, 1e5, 1e4, 1e3, 1e2, 1e1, 1e0};
    const double magnitude = std::fabs(v);
    if (!(magnitude >= kPowers[0] && magnitude < kPowers[10])) return false;
    int e = 0;  // the power of ten of the leading digit, from -4
    while (magnitude >= kPowers[e + 1]) ++e;
    const double scaled = magnitude * kScales[e];
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) < 1e-6) return false;
    auto digits = static_cast<std::uint32_t>(whole) + (fraction > 0.5 ? 1U : 0U);
    int exponent = e - 4;  // of the leading digit
    if (digits == 1000000U) {
      digits = 100000U;
      ++exponent;
    }
    if (digits < 100000U || digits > 999999U || exponent >= 6) return false;
    char six[6];
    for (int i = 5; i >= 0; --i) {
      six[i] = static_cast<char>('0' + digits % 10U);
      digits /= 10U;
    }
    int last = 5;  // the last digit written: trailing zeros are not
    while (last > 0 && six[last] == '0') --last;
    if (v < 0) text_ += '-';
    if (exponent >= 0) {
      for (int i = 0; i <= std::max(last, exponent); ++i) {
        if (i == exponent + 1) text_ += '.';
        text_ += six[i];
      }
    } else {
      text_ += "0.";
      const auto zeros = static_cast<std::size_t>(-exponent) - 1;
      text_.append(zeros, '0');
      const auto written = static_cast<std::size_t>(last) + 1;
      text_.append(six, written);
    }
    return true;
  }

  std::string text_;
};

/// Colours of unordered things (codes, layers): distinct hues.
constexpr std::array<const char*, 8> kColours = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd",
                                                 "#ff7f0e", "#17becf", "#8c564b", "#e377c2"};

/// The ordered colour scale of a numeric input: from deep blue through purple and red to
/// orange, darkest at the lowest value, each step lighter; every stop reads on white.
constexpr std::array<std::array<double, 3>, 6> kScale = {
    {{13, 8, 135}, {84, 2, 163}, {139, 10, 165}, {185, 50, 137}, {219, 92, 104}, {240, 130, 60}}};

/// The dash of each traffic area: the critical area solid.
std::string dash_of_area(const std::string& area) {
  if (area == "NONCRIT") return "8,4";
  if (area == "EDGE") return "2,3";
  return {};
}

/// Point markers, told apart by shape.
constexpr std::array<const char*, 5> kMarkers = {"circle", "square", "triangle", "diamond",
                                                 "down-triangle"};

/// A point marker of `shape` (an index into kMarkers) centred on (x, y).
void marker(SvgText& svg, std::size_t shape, double x, double y, const std::string& colour) {
  const double r = 3.5;
  switch (shape % kMarkers.size()) {
    case 0:
      svg << "<circle class=\"point\" cx=\"" << x << "\" cy=\"" << y << "\" r=\"3\" fill=\""
          << colour << "\"/>\n";
      return;
    case 1:
      svg << "<rect class=\"point\" x=\"" << x - 3 << "\" y=\"" << y - 3
          << "\" width=\"6\" height=\"6\" fill=\"" << colour << "\"/>\n";
      return;
    case 2:
      svg << "<polygon class=\"point\" points=\"" << x << ',' << y - r - 0.5 << ' ' << x + r << ','
          << y + r - 0.5 << ' ' << x - r << ',' << y + r - 0.5 << "\" fill=\"" << colour
          << "\"/>\n";
      return;
    case 3:
      svg << "<polygon class=\"point\" points=\"" << x << ',' << y - r - 0.5 << ' ' << x + r + 0.5
          << ',' << y << ' ' << x << ',' << y + r + 0.5 << ' ' << x - r - 0.5 << ',' << y
          << "\" fill=\"" << colour << "\"/>\n";
      return;
    default:
      svg << "<polygon class=\"point\" points=\"" << x << ',' << y + r + 0.5 << ' ' << x + r << ','
          << y - r + 0.5 << ' ' << x - r << ',' << y - r + 0.5 << "\" fill=\"" << colour
          << "\"/>\n";
  }
}

/// How the lines of a study are told apart: the colour follows the value of the second input
/// (an ordered scale for a quantity, distinct hues for a code), the dash the traffic area, the
/// marker the layer. Without a second input the colour follows the layer; with one layer the
/// marker steps with the value too, so that neighbouring values differ in shape as well.
struct Styles {
  std::size_t lines = 1;
  bool by_value = false;     ///< the colour follows the second input
  bool ordered = false;      ///< ... on the ordered scale
  bool layer_shape = false;  ///< the marker follows the layer

  std::string colour(const Series& s) const {
    if (by_value && ordered) return scale_colour(s.line);
    if (by_value) return kColours[s.line % kColours.size()];
    return kColours[s.layer % kColours.size()];
  }
  std::size_t shape(const Series& s) const {
    if (layer_shape) return s.layer;
    return by_value ? s.line : 0;
  }

  std::string scale_colour(std::size_t line) const {
    const double t = lines > 1 ? static_cast<double>(line) / static_cast<double>(lines - 1) : 0;
    const double at = t * static_cast<double>(kScale.size() - 1);
    const auto low = std::min(static_cast<std::size_t>(at), kScale.size() - 2);
    const double f = at - static_cast<double>(low);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string colour = "#";
    for (std::size_t c = 0; c < 3; ++c) {
      const auto v = static_cast<unsigned>(
          std::lround(kScale[low][c] + f * (kScale[low + 1][c] - kScale[low][c])));
      colour += kHex[(v >> 4U) & 0xFU];
      colour += kHex[v & 0xFU];
    }
    return colour;
  }
};

Styles styles_of(const Study& study, std::size_t layer_count) {
  Styles st;
  if (study.axes.size() == 2) {
    st.lines = study.axes[1].values.size();
    st.by_value = true;
    st.ordered = code_names(study.axes[1].key) == nullptr;
  }
  st.layer_shape = layer_count > 1;
  return st;
}

/// The layers of one unit, drawn on one y axis: quantities of different units never share
/// an axis.
struct Panel {
  std::string unit;
  std::vector<std::size_t> layers;  ///< indices into the study's layers
  std::string y_title;
  double top = 0;
  double bottom = 0;
  double y0 = 0;
  double y1 = 1;
  double y_step = 1;

  double y_pos(double y) const { return bottom - (y - y0) / (y1 - y0) * (bottom - top); }
};

/// The curves of a study: one series for each line of the second input, traffic area and
/// layer, in that order, and what they hold.
struct Curves {
  std::vector<Series> series;
  bool any_non_closure = false;
  bool any_lookup_failure = false;
};

Curves collect_curves(const Study& study, const StudyChart& chart) {
  const std::vector<std::string>& layers = chart.layers();
  const StudyAxis& xa = study.axes[0];
  const std::size_t per_line = xa.values.size();
  const std::size_t lines = study.axes.size() == 2 ? study.axes[1].values.size() : 1;
  Curves c;
  for (std::size_t o = 0; o < lines; ++o) {
    for (std::size_t a = 0; a < study.areas.size(); ++a) {
      for (std::size_t l = 0; l < layers.size(); ++l) {
        Series s;
        s.line = o;
        s.area = a;
        s.layer = l;
        std::vector<Point> piece;
        for (std::size_t i = 0; i < per_line; ++i) {
          const std::size_t p = o * per_line + i;
          const float v = chart.value(p, a, l);
          if (std::isnan(v)) {
            if (!piece.empty()) s.pieces.push_back(std::move(piece));
            piece.clear();
            continue;
          }
          Point pt{xa.values[i], v, chart.non_closure(p), chart.lookup_failure(p)};
          c.any_non_closure = c.any_non_closure || pt.non_closure;
          c.any_lookup_failure = c.any_lookup_failure || pt.lookup_failure;
          piece.push_back(pt);
        }
        if (!piece.empty()) s.pieces.push_back(std::move(piece));
        c.series.push_back(std::move(s));
      }
    }
  }
  return c;
}

/// The panels of a chart, one per unit in the order the layers name them, stacked; each y
/// axis starts at 0, so that a half-inch step is a small step.
std::vector<Panel> panels_of(const std::vector<std::string>& layers, const Curves& c) {
  std::vector<Panel> panels;
  std::vector<std::size_t> panel_of(layers.size());
  for (std::size_t l = 0; l < layers.size(); ++l) {
    const std::string unit = unit_of(layers[l]);
    auto found =
        std::find_if(panels.begin(), panels.end(), [&](const Panel& p) { return p.unit == unit; });
    if (found == panels.end()) {
      panels.push_back(Panel{unit, {}, {}, 0, 0, 0, 1, 1});
      found = panels.end() - 1;
    }
    found->layers.push_back(l);
    panel_of[l] = static_cast<std::size_t>(found - panels.begin());
  }
  std::vector<double> high(panels.size(), 0);
  std::vector<double> low(panels.size(), 0);
  for (const Series& s : c.series) {
    for (const std::vector<Point>& piece : s.pieces) {
      for (const Point& p : piece) {
        high[panel_of[s.layer]] = std::max(high[panel_of[s.layer]], p.y);
        low[panel_of[s.layer]] = std::min(low[panel_of[s.layer]], p.y);
      }
    }
  }
  const double height = panels.size() == 1 ? kSingleHeight : kPanelHeight;
  for (std::size_t k = 0; k < panels.size(); ++k) {
    Panel& p = panels[k];
    p.y_title = p.layers.size() == 1 ? label_of(layers[p.layers[0]])
                : p.unit == "in"     ? "thickness (in)"
                                     : name_of(layers[p.layers[0]]) + " (" + p.unit + ")";
    p.top = kTop + static_cast<double>(k) * (height + kPanelGap);
    p.bottom = p.top + height;
    const double span = high[k] - low[k];
    p.y_step = span > 0 ? nice_step(span, 8) : std::max(1.0, std::abs(high[k]));
    p.y0 = std::floor(low[k] / p.y_step) * p.y_step;
    p.y1 = std::ceil(high[k] / p.y_step) * p.y_step;
    if (p.y1 <= p.y0) p.y1 = p.y0 + p.y_step;
  }
  return panels;
}

/// The x axis: the first input's range, on a log scale only for departures that span a
/// factor of 20 or more.
struct XScale {
  double low = 0;
  double high = 0;
  bool log = false;

  double pos(double x) const {
    if (high == low) return (kLeft + kRight) / 2;
    const double f = log ? (std::log10(x) - std::log10(low)) / (std::log10(high) - std::log10(low))
                         : (x - low) / (high - low);
    return kLeft + f * (kRight - kLeft);
  }
};

XScale x_scale_of(const StudyAxis& xa) {
  XScale sc;
  sc.low = xa.values.front();
  sc.high = xa.values.back();
  sc.log = xa.key == "departures" && sc.low > 0 && sc.high / sc.low >= 20;
  return sc;
}

struct Tick {
  double value = 0;
  std::string label;
};

/// Whether the labels of `ticks`, centred on their positions, keep a gap between them.
bool ticks_apart(const XScale& sc, const std::vector<Tick>& ticks) {
  for (std::size_t i = 1; i < ticks.size(); ++i) {
    const double room = sc.pos(ticks[i].value) - sc.pos(ticks[i - 1].value);
    const double need =
        (text_width(ticks[i].label, kTickFont) + text_width(ticks[i - 1].label, kTickFont)) / 2 +
        10;
    if (room < need) return false;
  }
  return true;
}

/// The x ticks, as plain numbers (or the names of a code), as many as fit without their
/// labels touching: on a log scale 1, 2 and 5 of each decade, else 1 and 3, else each
/// decade, else every second or fifth decade; on a linear scale a nice step, widened until the
/// labels fit.
std::vector<Tick> x_ticks(const XScale& sc, const StudyAxis& xa) {
  std::vector<Tick> ticks;
  if (code_names(xa.key) != nullptr) {
    for (const float v : xa.values) ticks.push_back({v, value_name(xa.key, v)});
    return ticks;
  }
  if (sc.log) {
    const int first_decade = static_cast<int>(std::floor(std::log10(sc.low)));
    const int last_decade = static_cast<int>(std::ceil(std::log10(sc.high)));
    const std::vector<std::vector<double>> choices = {{1, 2, 5}, {1, 3}, {1}};
    for (const int every : {1, 2, 5, 10}) {
      for (const std::vector<double>& multiples : choices) {
        if (every > 1 && multiples.size() > 1) continue;
        ticks.clear();
        for (int e = first_decade; e <= last_decade; ++e) {
          if (e % every != 0) continue;
          for (const double m : multiples) {
            const double x = m * std::pow(10.0, e);
            if (x >= sc.low * 0.9999 && x <= sc.high * 1.0001)
              ticks.push_back({x, plain_number(x)});
          }
        }
        if (ticks_apart(sc, ticks)) return ticks;
      }
    }
    return ticks;
  }
  if (!(sc.high > sc.low)) return {{sc.low, plain_number(sc.low)}};
  for (int count = 8; count >= 1; --count) {
    ticks.clear();
    const double step = nice_step(sc.high - sc.low, count);
    const double start = std::ceil(sc.low / step - 1e-9) * step;
    const int n = static_cast<int>(std::floor((sc.high - start) / step + 1e-6));
    for (int i = 0; i <= n; ++i) {
      const double x = start + i * step;
      ticks.push_back({x, plain_number(x)});
    }
    if (ticks_apart(sc, ticks)) return ticks;
  }
  return ticks;
}

/// One entry of the legend: its sample (a line of a colour and dash, a marker, or a mark)
/// and its text, wrapped to lines.
struct LegendEntry {
  enum class Kind { kHeading, kSample, kNonClosure, kLookupFailure } kind = Kind::kSample;
  std::string colour = "#333";
  std::string dash;
  std::optional<std::size_t> shape;
  bool line = true;
  std::vector<std::string> text;
};

/// `text` in lines of at most kLegendTextWidth, broken at spaces (a word longer than that
/// is broken where it must be).
std::vector<std::string> wrapped(const std::string& text, double font_size) {
  const auto max_chars =
      std::max<std::size_t>(8, static_cast<std::size_t>(kLegendTextWidth / (font_size * 0.62)));
  std::vector<std::string> lines;
  std::string rest = text;
  while (rest.size() > max_chars) {
    std::size_t cut = rest.rfind(' ', max_chars);
    if (cut == std::string::npos || cut == 0) cut = max_chars;
    lines.push_back(rest.substr(0, cut));
    rest = rest.substr(cut);
    if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
  }
  lines.push_back(rest);
  return lines;
}

/// The legend, factored as the styles are: the values of the second input by colour, the
/// traffic areas by dash, the layers by marker (or colour), then the marks the chart shows.
std::vector<LegendEntry> legend_of(const Study& study, const std::vector<std::string>& layers,
                                   const Curves& c, const Styles& st) {
  std::vector<LegendEntry> entries;
  using Kind = LegendEntry::Kind;
  const auto heading = [&](const std::string& text) {
    LegendEntry e;
    e.kind = Kind::kHeading;
    e.text = wrapped(text, kLegendFont);
    entries.push_back(e);
  };
  if (study.axes.size() == 2) {
    const StudyAxis& ya = study.axes[1];
    heading(label_of(ya.key));
    for (std::size_t o = 0; o < ya.values.size(); ++o) {
      Series s;
      s.line = o;
      LegendEntry e;
      e.colour = st.colour(s);
      if (!st.layer_shape) e.shape = st.shape(s);
      e.text = wrapped(value_name(ya.key, ya.values[o]), kLegendFont);
      entries.push_back(e);
    }
  }
  if (study.areas.size() > 1) {
    heading("traffic area");
    for (const std::string& area : study.areas) {
      LegendEntry e;
      e.dash = dash_of_area(area);
      e.text = {area};
      entries.push_back(e);
    }
  }
  if (layers.size() > 1) {
    heading("layer");
    for (std::size_t l = 0; l < layers.size(); ++l) {
      Series s;
      s.layer = l;
      LegendEntry e;
      e.colour = st.by_value ? "#333" : st.colour(s);
      e.line = !st.by_value;
      e.shape = st.shape(s);
      e.text = wrapped(name_of(layers[l]), kLegendFont);
      entries.push_back(e);
    }
  }
  if (entries.empty()) {
    LegendEntry e;
    e.colour = st.colour(Series{});
    e.shape = 0;
    e.dash = dash_of_area(study.areas[0]);
    e.text = wrapped(study.areas[0] + ", " + name_of(layers[0]), kLegendFont);
    entries.push_back(e);
  }
  if (c.any_non_closure) {
    LegendEntry e;
    e.kind = Kind::kNonClosure;
    e.text = {"thickness did not close"};
    entries.push_back(e);
  }
  if (c.any_lookup_failure) {
    LegendEntry e;
    e.kind = Kind::kLookupFailure;
    e.text = {"frost lookup failed"};
    entries.push_back(e);
  }
  return entries;
}

double legend_height(const std::vector<LegendEntry>& entries) {
  double h = 0;
  for (const LegendEntry& e : entries) {
    h += kLegendEntry + static_cast<double>(e.text.size() - 1) * kLegendLine;
    if (e.kind == LegendEntry::Kind::kHeading) h += 6;
  }
  return h;
}

double legend_text_width(const std::vector<LegendEntry>& entries) {
  double w = 0;
  for (const LegendEntry& e : entries)
    for (const std::string& t : e.text) w = std::max(w, text_width(t, kLegendFont));
  return w;
}

/// The canvas: wide enough for the legend's longest line, tall enough for the panels and
/// for the whole legend.
struct Canvas {
  double width = kMinWidth;
  double height = 0;
};

Canvas canvas_of(const std::vector<Panel>& panels, const std::vector<LegendEntry>& legend,
                 const std::string& title, const std::string& subtitle) {
  Canvas cv;
  cv.width = std::max({kMinWidth, kRight + 24 + 42 + legend_text_width(legend) + 24,
                       kLeft + text_width(title, 20) + 24, kLeft + text_width(subtitle, 14) + 24});
  cv.height = std::max(panels.back().bottom + 80, kTop + 10 + legend_height(legend) + 24);
  return cv;
}

/// The line under the title: the design, what is drawn against what.
std::string subtitle_of(const Study& study, const std::vector<Panel>& panels) {
  std::string drawn;
  for (std::size_t k = 0; k < panels.size(); ++k) {
    if (k > 0) drawn += k + 1 == panels.size() ? " and " : ", ";
    drawn += panels[k].y_title;
  }
  return "design \"" + study.design + "\": " + drawn + " against " + label_of(study.axes[0].key);
}

void write_heading(SvgText& svg, const Study& study, const Canvas& cv,
                   const std::string& subtitle) {
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << cv.width << "\" height=\""
      << cv.height << "\" viewBox=\"0 0 " << cv.width << ' ' << cv.height
      << "\" font-family=\"DejaVu Sans, Arial, sans-serif\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
      << "<text x=\"" << kLeft << "\" y=\"30\" font-size=\"20\" font-weight=\"bold\">"
      << escape(study.name) << "</text>\n"
      << "<text x=\"" << kLeft << "\" y=\"52\" font-size=\"14\" fill=\"#444\">" << escape(subtitle)
      << "</text>\n";
}

/// A panel's grid with its ticks, its frame and its y axis title; the x axis title under the
/// last panel.
void write_axes(SvgText& svg, const Panel& p, const XScale& sc, const std::vector<Tick>& ticks,
                const std::string& x_key, bool last) {
  const int y_ticks = static_cast<int>(std::lround((p.y1 - p.y0) / p.y_step));
  for (int i = 0; i <= y_ticks; ++i) {
    const double y = p.y0 + i * p.y_step;
    svg << "<line x1=\"" << kLeft << "\" y1=\"" << p.y_pos(y) << "\" x2=\"" << kRight << "\" y2=\""
        << p.y_pos(y) << "\" stroke=\"#ddd\"/>\n"
        << "<text class=\"y-tick\" x=\"" << kLeft - 8 << "\" y=\"" << p.y_pos(y) + 5
        << "\" font-size=\"" << kTickFont << "\" text-anchor=\"end\">" << plain_number(y)
        << "</text>\n";
  }
  for (const Tick& t : ticks) {
    svg << "<line x1=\"" << sc.pos(t.value) << "\" y1=\"" << p.top << "\" x2=\"" << sc.pos(t.value)
        << "\" y2=\"" << p.bottom << "\" stroke=\"#ddd\"/>\n"
        << "<text class=\"x-tick\" x=\"" << sc.pos(t.value) << "\" y=\"" << p.bottom + 20
        << "\" font-size=\"" << kTickFont << "\" text-anchor=\"middle\">" << escape(t.label)
        << "</text>\n";
  }
  svg << "<rect class=\"frame\" x=\"" << kLeft << "\" y=\"" << p.top << "\" width=\""
      << kRight - kLeft << "\" height=\"" << p.bottom - p.top
      << "\" fill=\"none\" stroke=\"#333\"/>\n"
      << "<text class=\"y-title\" transform=\"translate(24," << (p.top + p.bottom) / 2
      << ") rotate(-90)\" font-size=\"15\" text-anchor=\"middle\">" << escape(p.y_title)
      << "</text>\n";
  if (last) {
    svg << "<text class=\"x-title\" x=\"" << (kLeft + kRight) / 2 << "\" y=\"" << p.bottom + 48
        << "\" font-size=\"15\" text-anchor=\"middle\">" << escape(label_of(x_key))
        << (sc.log ? ", log scale" : "") << "</text>\n";
  }
}

/// A ring around a point whose thickness did not close.
void non_closure_mark(SvgText& svg, double x, double y) {
  svg << "<circle cx=\"" << x << "\" cy=\"" << y
      << "\" r=\"8\" fill=\"none\" stroke=\"black\" stroke-width=\"2\"/>\n";
}

/// A box around a point whose frost lookup failed.
void lookup_failure_mark(SvgText& svg, double x, double y) {
  svg << "<rect x=\"" << x - 8 << "\" y=\"" << y - 8
      << "\" width=\"16\" height=\"16\" fill=\"none\" stroke=\"#c00\" stroke-width=\"2\"/>\n";
}

std::string dash_attribute(const std::string& dash) {
  return dash.empty() ? std::string() : " stroke-dasharray=\"" + dash + "\"";
}

/// The curves of one panel, each point marked.
void write_curves(SvgText& svg, const Study& study, const Curves& c, const Panel& p,
                  const XScale& sc, const Styles& st) {
  for (const Series& s : c.series) {
    if (std::find(p.layers.begin(), p.layers.end(), s.layer) == p.layers.end()) continue;
    const std::string colour = st.colour(s);
    const std::size_t shape = st.shape(s);
    for (const std::vector<Point>& piece : s.pieces) {
      svg << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"2.5\""
          << dash_attribute(dash_of_area(study.areas[s.area])) << " data-marker=\""
          << kMarkers[shape % kMarkers.size()] << "\" points=\"";
      for (const Point& pt : piece) svg << sc.pos(pt.x) << ',' << p.y_pos(pt.y) << ' ';
      svg << "\"/>\n";
      for (const Point& pt : piece) {
        marker(svg, shape, sc.pos(pt.x), p.y_pos(pt.y), colour);
        if (pt.non_closure) non_closure_mark(svg, sc.pos(pt.x), p.y_pos(pt.y));
        if (pt.lookup_failure) lookup_failure_mark(svg, sc.pos(pt.x), p.y_pos(pt.y));
      }
    }
  }
}

/// The legend right of the plots.
void write_legend(SvgText& svg, const std::vector<LegendEntry>& entries) {
  const double lx = kRight + 24;
  double ly = kTop + 10;
  for (const LegendEntry& e : entries) {
    const bool heading = e.kind == LegendEntry::Kind::kHeading;
    if (heading) ly += 6;
    switch (e.kind) {
      case LegendEntry::Kind::kHeading:
        break;
      case LegendEntry::Kind::kNonClosure:
        non_closure_mark(svg, lx + 17, ly);
        break;
      case LegendEntry::Kind::kLookupFailure:
        lookup_failure_mark(svg, lx + 17, ly);
        break;
      case LegendEntry::Kind::kSample:
        if (e.line) {
          svg << "<line x1=\"" << lx << "\" y1=\"" << ly << "\" x2=\"" << lx + 34 << "\" y2=\""
              << ly << "\" stroke=\"" << e.colour << "\" stroke-width=\"2.5\""
              << dash_attribute(e.dash) << "/>\n";
        }
        if (e.shape) marker(svg, *e.shape, lx + 17, ly, e.colour);
        break;
    }
    const double tx = heading ? lx : lx + 42;
    for (std::size_t i = 0; i < e.text.size(); ++i) {
      svg << "<text class=\"legend\" x=\"" << tx << "\" y=\""
          << ly + 5 + static_cast<double>(i) * kLegendLine << "\" font-size=\"" << kLegendFont
          << "\"" << (heading ? " font-weight=\"bold\"" : "") << ">" << escape(e.text[i])
          << "</text>\n";
    }
    ly += kLegendEntry + static_cast<double>(e.text.size() - 1) * kLegendLine;
  }
}

}  // namespace

std::string study_svg(const Study& study, const StudyChart& chart) {
  return study_svg(study, chart, std::string());
}

std::string study_svg(const Study& study, const StudyChart& chart, std::string buffer) {
  const std::vector<std::string>& layers = chart.layers();
  const Curves curves = collect_curves(study, chart);
  const std::vector<Panel> panels = panels_of(layers, curves);
  const XScale x_scale = x_scale_of(study.axes[0]);
  const std::vector<Tick> ticks = x_ticks(x_scale, study.axes[0]);
  const Styles styles = styles_of(study, layers.size());
  const std::vector<LegendEntry> legend = legend_of(study, layers, curves, styles);
  const std::string subtitle = subtitle_of(study, panels);
  const Canvas canvas = canvas_of(panels, legend, study.name, subtitle);

  SvgText svg(std::move(buffer));
  // Some 80 bytes a point of each line: reserved, not grown a doubling at a time.
  svg.reserve(8192 + chart.size() * curves.series.size() * 100);
  write_heading(svg, study, canvas, subtitle);
  for (std::size_t k = 0; k < panels.size(); ++k) {
    write_axes(svg, panels[k], x_scale, ticks, study.axes[0].key, k + 1 == panels.size());
    write_curves(svg, study, curves, panels[k], x_scale, styles);
  }
  write_legend(svg, legend);
  svg << "</svg>\n";
  return svg.take();
}

}  // namespace ktz::study
