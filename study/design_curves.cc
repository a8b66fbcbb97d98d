#include "study/design_curves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iomanip>
#include <limits>
#include <locale>
#include <map>
#include <optional>
#include <sstream>

#include "study/result_output.h"

namespace ktz::study {

namespace {

// Chart geometry, in SVG pixels.
constexpr double kWidth = 960;
constexpr double kHeight = 600;
constexpr double kLeft = 90;
constexpr double kRight = 660;
constexpr double kTop = 70;
constexpr double kBottom = 520;

constexpr std::array<const char*, 8> kColours = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd",
                                                 "#ff7f0e", "#17becf", "#8c564b", "#e377c2"};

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
  if (!(range > 0)) return 1;
  const double raw = range / count;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
    if (m * power >= raw) return m * power;
  }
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
  std::string text = key;
  std::replace(text.begin(), text.end(), '_', ' ');
  return text;
}

std::string label_of(const std::string& key) {
  const std::string text = name_of(key);
  const std::string unit = unit_of(key);
  return unit.empty() ? text : text + " (" + unit + ")";
}

struct Point {
  double x = 0;
  double y = 0;
  bool non_closure = false;
  bool lookup_failure = false;
};

struct Series {
  std::string label;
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
  if (key.size() > 10 && key.substr(key.size() - 10) == "_thickness") return "in";
  return {};
}

std::vector<std::string> plotted_layers(Program program) {
  if (program == Program::kRigid) {
    return {"slab_thickness",     "required_thickness",         "partially_bonded_thickness",
            "unbonded_thickness", "flexible_overlay_thickness", "steel_area",
            "slab_length"};
  }
  return {"total_thickness",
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
  if (d.rigid.pavement_type == 1) return {"slab_thickness"};
  return {"unbonded_thickness", "flexible_overlay_thickness"};
}

std::string study_csv_header(const Study& study) {
  std::string prefix_header = "study,";
  for (const StudyAxis& a : study.axes) prefix_header += a.key + ",";
  return csv_header(prefix_header);
}

std::string study_csv_rows(const Study& study, std::size_t point, const DesignResult& result) {
  const std::size_t per_line = study.axes[0].values.size();
  std::string prefix = csv_field(study.name);
  prefix += ',';
  prefix += shortest(study.axes[0].values[point % per_line]);
  prefix += ',';
  if (study.axes.size() == 2) {
    prefix += shortest(study.axes[1].values[point / per_line]);
    prefix += ',';
  }
  std::string out;
  for (const ResultRow& row : result.rows) append_csv_row(out, row, prefix);
  return out;
}

StudyChart::StudyChart(const Study& study, const Design& first)
    : areas_(study.areas), layers_(study.layers.empty() ? default_layers(first) : study.layers) {
  for (const std::string& layer : layers_) columns_.push_back(column(layer));
}

void StudyChart::keep(const DesignResult& result, std::vector<float>& values,
                      unsigned char& marks) const {
  values.clear();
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
  marks = static_cast<unsigned char>((result.non_closures > 0 ? 1U : 0U) |
                                     (result.lookup_failure ? 2U : 0U));
}

void StudyChart::add(const std::vector<float>& values, unsigned char marks) {
  values_.insert(values_.end(), values.begin(), values.end());
  marks_.push_back(marks);
}

namespace {

/// The curves of a study: one series for each line of the second input, traffic area and
/// layer, in that order, and what they hold.
struct Curves {
  std::vector<Series> series;
  bool any_non_closure = false;
  bool any_lookup_failure = false;
  double y_low = std::numeric_limits<double>::infinity();
  double y_high = -std::numeric_limits<double>::infinity();
};

/// The legend text of one series: the second input's value, the area and the layer, each
/// when it tells the series apart.
std::string series_label(const Study& study, std::size_t line, const std::string& area,
                         const std::string& layer, std::size_t layer_count) {
  std::vector<std::string> parts;
  if (study.axes.size() == 2) {
    std::string part = name_of(study.axes[1].key);
    part += " = ";
    part += shortest(study.axes[1].values[line]);
    const std::string unit = unit_of(study.axes[1].key);
    if (!unit.empty()) {
      part += ' ';
      part += unit;
    }
    parts.push_back(part);
  }
  if (study.areas.size() > 1 || (parts.empty() && layer_count == 1)) parts.push_back(area);
  if (layer_count > 1) parts.push_back(name_of(layer));
  std::string label;
  for (const std::string& p : parts) {
    if (!label.empty()) label += ", ";
    label += p;
  }
  return label;
}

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
        s.label = series_label(study, o, study.areas[a], layers[l], layers.size());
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
          c.y_low = std::min(c.y_low, pt.y);
          c.y_high = std::max(c.y_high, pt.y);
          piece.push_back(pt);
        }
        if (!piece.empty()) s.pieces.push_back(std::move(piece));
        c.series.push_back(std::move(s));
      }
    }
  }
  return c;
}

/// Where the chart puts its values: the y range rounded out to whole ticks, the x range of
/// the first input, on a log scale when it spans more than a factor of 20.
struct Scale {
  double y0 = 0;
  double y1 = 1;
  double y_step = 1;
  double x_low = 0;
  double x_high = 0;
  bool log_x = false;

  double x_pos(double x) const {
    if (x_high == x_low) return (kLeft + kRight) / 2;
    const double f =
        log_x ? (std::log10(x) - std::log10(x_low)) / (std::log10(x_high) - std::log10(x_low))
              : (x - x_low) / (x_high - x_low);
    return kLeft + f * (kRight - kLeft);
  }
  double y_pos(double y) const { return kBottom - (y - y0) / (y1 - y0) * (kBottom - kTop); }
};

Scale scale_of(const Curves& c, const StudyAxis& xa) {
  double y_low = c.y_low;
  double y_high = c.y_high;
  if (!std::isfinite(y_low)) {
    y_low = 0;
    y_high = 1;
  }
  // Thickness axes start at 0 unless the curves lie far above it; a level curve is shown
  // against 0 as well, so that its height reads at a glance.
  if (y_low > 0 && (y_low < 0.6 * y_high || y_high - y_low < 1e-9)) y_low = 0;
  Scale sc;
  sc.y_step = nice_step(y_high - y_low, 8);
  if (y_high - y_low < 1e-9) sc.y_step = std::max(1.0, std::abs(y_high) * 0.1);
  sc.y0 = std::floor(y_low / sc.y_step) * sc.y_step;
  sc.y1 = std::ceil(y_high / sc.y_step) * sc.y_step;
  if (sc.y1 <= sc.y0) sc.y1 = sc.y0 + sc.y_step;
  sc.x_low = xa.values.front();
  sc.x_high = xa.values.back();
  sc.log_x = sc.x_low > 0 && sc.x_high / sc.x_low >= 20;
  return sc;
}

/// The x ticks: 1, 2 and 5 of each decade on a log scale, else a nice step.
std::vector<double> x_ticks(const Scale& sc) {
  std::vector<double> ticks;
  if (sc.log_x) {
    const int first_decade = static_cast<int>(std::floor(std::log10(sc.x_low)));
    const int last_decade = static_cast<int>(std::ceil(std::log10(sc.x_high)));
    for (int e = first_decade; e <= last_decade; ++e) {
      for (double m : {1.0, 2.0, 5.0}) {
        const double x = m * std::pow(10.0, e);
        if (x >= sc.x_low * 0.9999 && x <= sc.x_high * 1.0001) ticks.push_back(x);
      }
    }
  } else if (sc.x_high > sc.x_low) {
    const double step = nice_step(sc.x_high - sc.x_low, 8);
    const double start = std::ceil(sc.x_low / step) * step;
    const int count = static_cast<int>(std::floor((sc.x_high - start) / step + 1e-6));
    for (int i = 0; i <= count; ++i) ticks.push_back(start + i * step);
  } else {
    ticks.push_back(sc.x_low);
  }
  return ticks;
}

void write_heading(std::ostream& svg, const Study& study, const std::string& y_title) {
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
      << "\" viewBox=\"0 0 " << kWidth << ' ' << kHeight
      << "\" font-family=\"DejaVu Sans, Arial, sans-serif\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
      << "<text x=\"" << kLeft << "\" y=\"30\" font-size=\"20\" font-weight=\"bold\">"
      << escape(study.name) << "</text>\n"
      << "<text x=\"" << kLeft << "\" y=\"52\" font-size=\"14\" fill=\"#444\">design \""
      << escape(study.design) << "\": " << escape(y_title) << " against "
      << escape(label_of(study.axes[0].key)) << "</text>\n";
}

/// The grid with its ticks, the frame and the axis titles.
void write_axes(std::ostream& svg, const Scale& sc, const std::string& x_key,
                const std::string& y_title) {
  const int y_ticks = static_cast<int>(std::lround((sc.y1 - sc.y0) / sc.y_step));
  for (int i = 0; i <= y_ticks; ++i) {
    const double y = sc.y0 + i * sc.y_step;
    svg << "<line x1=\"" << kLeft << "\" y1=\"" << sc.y_pos(y) << "\" x2=\"" << kRight << "\" y2=\""
        << sc.y_pos(y) << "\" stroke=\"#ddd\"/>\n"
        << "<text x=\"" << kLeft - 8 << "\" y=\"" << sc.y_pos(y) + 5
        << "\" font-size=\"13\" text-anchor=\"end\">" << y << "</text>\n";
  }
  for (double x : x_ticks(sc)) {
    svg << "<line x1=\"" << sc.x_pos(x) << "\" y1=\"" << kTop << "\" x2=\"" << sc.x_pos(x)
        << "\" y2=\"" << kBottom << "\" stroke=\"#ddd\"/>\n"
        << "<text x=\"" << sc.x_pos(x) << "\" y=\"" << kBottom + 20
        << "\" font-size=\"13\" text-anchor=\"middle\">" << x << "</text>\n";
  }
  svg << "<rect x=\"" << kLeft << "\" y=\"" << kTop << "\" width=\"" << kRight - kLeft
      << "\" height=\"" << kBottom - kTop << "\" fill=\"none\" stroke=\"#333\"/>\n"
      << "<text x=\"" << (kLeft + kRight) / 2 << "\" y=\"" << kBottom + 48
      << "\" font-size=\"15\" text-anchor=\"middle\">" << escape(label_of(x_key))
      << (sc.log_x ? ", log scale" : "") << "</text>\n"
      << "<text transform=\"translate(24," << (kTop + kBottom) / 2
      << ") rotate(-90)\" font-size=\"15\" text-anchor=\"middle\">" << escape(y_title)
      << "</text>\n";
}

/// The dash of series `index`: by traffic area, none for the critical area.
std::string dash_of(const Study& study, std::size_t layer_count, std::size_t index) {
  const std::string& area = study.areas[(index / layer_count) % study.areas.size()];
  if (area == "CRITICAL") return {};
  return area == "NONCRIT" ? " stroke-dasharray=\"8,4\"" : " stroke-dasharray=\"2,3\"";
}

const char* colour_of(std::size_t index) {
  return kColours[index % kColours.size()];
}

/// A ring around a point whose thickness did not close.
void non_closure_mark(std::ostream& svg, double x, double y) {
  svg << "<circle cx=\"" << x << "\" cy=\"" << y
      << "\" r=\"8\" fill=\"none\" stroke=\"black\" stroke-width=\"2\"/>\n";
}

/// A box around a point whose frost lookup failed.
void lookup_failure_mark(std::ostream& svg, double x, double y) {
  svg << "<rect x=\"" << x - 8 << "\" y=\"" << y - 8
      << "\" width=\"16\" height=\"16\" fill=\"none\" stroke=\"#c00\" stroke-width=\"2\"/>\n";
}

/// The curves: colour by line, dash by traffic area, each point marked.
void write_curves(std::ostream& svg, const Study& study, const Curves& c, const Scale& sc,
                  std::size_t layer_count) {
  for (std::size_t i = 0; i < c.series.size(); ++i) {
    const char* colour = colour_of(i);
    for (const std::vector<Point>& piece : c.series[i].pieces) {
      svg << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"2.5\""
          << dash_of(study, layer_count, i) << " points=\"";
      for (const Point& p : piece) svg << sc.x_pos(p.x) << ',' << sc.y_pos(p.y) << ' ';
      svg << "\"/>\n";
      for (const Point& p : piece) {
        svg << "<circle cx=\"" << sc.x_pos(p.x) << "\" cy=\"" << sc.y_pos(p.y)
            << "\" r=\"3\" fill=\"" << colour << "\"/>\n";
        if (p.non_closure) non_closure_mark(svg, sc.x_pos(p.x), sc.y_pos(p.y));
        if (p.lookup_failure) lookup_failure_mark(svg, sc.x_pos(p.x), sc.y_pos(p.y));
      }
    }
  }
}

/// The legend right of the chart: each series, then each mark the chart shows.
void write_legend(std::ostream& svg, const Study& study, const Curves& c, std::size_t layer_count) {
  const double lx = kRight + 24;
  double ly = kTop + 10;
  svg << "<text x=\"" << lx << "\" y=\"" << ly + 4
      << "\" font-size=\"14\" font-weight=\"bold\">legend</text>\n";
  ly += 24;
  const auto legend_text = [&](const std::string& text) {
    svg << "<text x=\"" << lx + 42 << "\" y=\"" << ly + 5 << "\" font-size=\"13\">" << escape(text)
        << "</text>\n";
  };
  for (std::size_t i = 0; i < c.series.size(); ++i) {
    svg << "<line x1=\"" << lx << "\" y1=\"" << ly << "\" x2=\"" << lx + 34 << "\" y2=\"" << ly
        << "\" stroke=\"" << colour_of(i) << "\" stroke-width=\"2.5\""
        << dash_of(study, layer_count, i) << "/>\n";
    legend_text(c.series[i].label);
    ly += 22;
  }
  if (c.any_non_closure) {
    ly += 8;
    non_closure_mark(svg, lx + 17, ly);
    legend_text("thickness did not close");
    ly += 24;
  }
  if (c.any_lookup_failure) {
    ly += 8;
    lookup_failure_mark(svg, lx + 17, ly);
    legend_text("frost lookup failed");
  }
}

}  // namespace

std::string study_svg(const Study& study, const StudyChart& chart) {
  const std::vector<std::string>& layers = chart.layers();
  const Curves curves = collect_curves(study, chart);
  const Scale scale = scale_of(curves, study.axes[0]);
  const std::string y_title = layers.size() == 1 ? label_of(layers[0]) : "thickness (in)";

  std::ostringstream svg;
  // Numbers in the SVG: six significant digits, whatever the locale.
  svg.imbue(std::locale::classic());
  svg << std::setprecision(6);
  write_heading(svg, study, y_title);
  write_axes(svg, scale, study.axes[0].key, y_title);
  write_curves(svg, study, curves, scale, layers.size());
  write_legend(svg, study, curves, layers.size());
  svg << "</svg>\n";
  return svg.str();
}

}  // namespace ktz::study
