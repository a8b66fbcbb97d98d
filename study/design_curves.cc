#include "study/design_curves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>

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

std::string number_text(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6g", v);
  return buffer;
}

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

std::optional<float> value_in(const ResultRow& row, const std::string& layer) {
  const Cell& cell = row.get(layer);
  if (const auto* f = std::get_if<float>(&cell)) {
    if (std::isfinite(*f)) return *f;
  }
  return std::nullopt;
}

const ResultRow* row_of(const DesignResult& r, const std::string& area) {
  for (const ResultRow& row : r.rows) {
    const Cell& cell = row.get("area");
    if (const auto* s = std::get_if<std::string>(&cell); s != nullptr && *s == area) return &row;
  }
  return nullptr;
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
    return {"slab_thickness",       "required_thickness", "partially_bonded_thickness",
            "unbonded_thickness",   "flexible_overlay_thickness", "steel_area",
            "slab_length"};
  }
  return {"total_thickness",     "surface_thickness",   "base_thickness",
          "subbase_1_thickness", "subbase_2_thickness", "subbase_3_thickness"};
}

std::vector<std::string> default_layers(const Design& d) {
  if (d.program == Program::kFlexible) return {"total_thickness"};
  if (d.rigid.pavement_type == 1) return {"slab_thickness"};
  return {"unbonded_thickness", "flexible_overlay_thickness"};
}

std::string study_csv(const Study& study, const std::vector<DesignResult>& results) {
  std::string prefix_header = "study,";
  for (const StudyAxis& a : study.axes) prefix_header += a.key + ",";
  std::string out = csv_header(prefix_header);
  const std::size_t per_line = study.axes[0].values.size();
  for (std::size_t p = 0; p < results.size(); ++p) {
    std::string prefix = csv_field(study.name);
    prefix += ',';
    prefix += shortest(study.axes[0].values[p % per_line]);
    prefix += ',';
    if (study.axes.size() == 2) {
      prefix += shortest(study.axes[1].values[p / per_line]);
      prefix += ',';
    }
    for (const ResultRow& row : results[p].rows) out += csv_row(row, prefix);
  }
  return out;
}

std::string study_svg(const Study& study, const std::vector<DesignResult>& results) {
  const std::vector<std::string> layers =
      study.layers.empty() ? default_layers(study.points.front()) : study.layers;
  const StudyAxis& xa = study.axes[0];
  const std::size_t per_line = xa.values.size();
  const std::size_t lines = study.axes.size() == 2 ? study.axes[1].values.size() : 1;

  std::vector<Series> series;
  bool any_non_closure = false;
  bool any_lookup_failure = false;
  double y_low = std::numeric_limits<double>::infinity();
  double y_high = -std::numeric_limits<double>::infinity();
  for (std::size_t o = 0; o < lines; ++o) {
    for (const std::string& area : study.areas) {
      for (const std::string& layer : layers) {
        Series s;
        std::vector<std::string> parts;
        if (study.axes.size() == 2) {
          std::string part = name_of(study.axes[1].key);
          part += " = ";
          part += shortest(study.axes[1].values[o]);
          const std::string unit = unit_of(study.axes[1].key);
          if (!unit.empty()) {
            part += ' ';
            part += unit;
          }
          parts.push_back(part);
        }
        if (study.areas.size() > 1 || (parts.empty() && layers.size() == 1)) parts.push_back(area);
        if (layers.size() > 1) parts.push_back(name_of(layer));
        for (const std::string& p : parts) {
          if (!s.label.empty()) s.label += ", ";
          s.label += p;
        }
        std::vector<Point> piece;
        for (std::size_t i = 0; i < per_line; ++i) {
          const DesignResult& r = results[o * per_line + i];
          const ResultRow* row = row_of(r, area);
          std::optional<float> v = row != nullptr ? value_in(*row, layer) : std::nullopt;
          if (!v) {
            if (!piece.empty()) s.pieces.push_back(std::move(piece));
            piece.clear();
            continue;
          }
          Point pt{xa.values[i], *v, r.non_closures > 0, r.lookup_failure};
          any_non_closure = any_non_closure || pt.non_closure;
          any_lookup_failure = any_lookup_failure || pt.lookup_failure;
          y_low = std::min(y_low, pt.y);
          y_high = std::max(y_high, pt.y);
          piece.push_back(pt);
        }
        if (!piece.empty()) s.pieces.push_back(std::move(piece));
        series.push_back(std::move(s));
      }
    }
  }
  if (!std::isfinite(y_low)) {
    y_low = 0;
    y_high = 1;
  }

  // Thickness axes start at 0 unless the curves lie far above it.
  if (y_low > 0 && y_low < 0.6 * y_high) y_low = 0;
  double y_step = nice_step(y_high - y_low, 8);
  if (y_high - y_low < 1e-9) y_step = std::max(1.0, std::abs(y_high) * 0.1);
  const double y0 = std::floor(y_low / y_step) * y_step;
  double y1 = std::ceil(y_high / y_step) * y_step;
  if (y1 <= y0) y1 = y0 + y_step;

  const double x_low = xa.values.front();
  const double x_high = xa.values.back();
  const bool log_x = x_low > 0 && x_high / x_low >= 20;
  auto x_pos = [&](double x) {
    if (x_high == x_low) return (kLeft + kRight) / 2;
    const double f = log_x ? (std::log10(x) - std::log10(x_low)) /
                                 (std::log10(x_high) - std::log10(x_low))
                           : (x - x_low) / (x_high - x_low);
    return kLeft + f * (kRight - kLeft);
  };
  auto y_pos = [&](double y) { return kBottom - (y - y0) / (y1 - y0) * (kBottom - kTop); };

  std::string svg;
  auto add = [&](const std::string& s) { svg += s + "\n"; };
  add("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number_text(kWidth) +
      "\" height=\"" + number_text(kHeight) + "\" viewBox=\"0 0 " + number_text(kWidth) + " " +
      number_text(kHeight) + "\" font-family=\"DejaVu Sans, Arial, sans-serif\">");
  add("<rect width=\"100%\" height=\"100%\" fill=\"white\"/>");
  const std::string y_title = layers.size() == 1 ? label_of(layers[0]) : "thickness (in)";
  add("<text x=\"" + number_text(kLeft) + "\" y=\"30\" font-size=\"20\" font-weight=\"bold\">" +
      escape(study.name) + "</text>");
  add("<text x=\"" + number_text(kLeft) + "\" y=\"52\" font-size=\"14\" fill=\"#444\">" +
      escape("design \"" + study.design + "\": " + y_title + " against " + label_of(xa.key)) +
      "</text>");

  // Grid and ticks.
  for (double y = y0; y <= y1 + y_step * 1e-6; y += y_step) {
    const std::string p = number_text(y_pos(y));
    add("<line x1=\"" + number_text(kLeft) + "\" y1=\"" + p + "\" x2=\"" + number_text(kRight) +
        "\" y2=\"" + p + "\" stroke=\"#ddd\"/>");
    add("<text x=\"" + number_text(kLeft - 8) + "\" y=\"" + number_text(y_pos(y) + 5) +
        "\" font-size=\"13\" text-anchor=\"end\">" + number_text(y) + "</text>");
  }
  std::vector<double> x_ticks;
  if (log_x) {
    for (double decade = std::pow(10.0, std::floor(std::log10(x_low))); decade <= x_high * 1.0001;
         decade *= 10) {
      for (double m : {1.0, 2.0, 5.0}) {
        const double x = m * decade;
        if (x >= x_low * 0.9999 && x <= x_high * 1.0001) x_ticks.push_back(x);
      }
    }
  } else if (x_high > x_low) {
    const double step = nice_step(x_high - x_low, 8);
    for (double x = std::ceil(x_low / step) * step; x <= x_high + step * 1e-6; x += step) {
      x_ticks.push_back(x);
    }
  } else {
    x_ticks.push_back(x_low);
  }
  for (double x : x_ticks) {
    const std::string p = number_text(x_pos(x));
    add("<line x1=\"" + p + "\" y1=\"" + number_text(kTop) + "\" x2=\"" + p + "\" y2=\"" +
        number_text(kBottom) + "\" stroke=\"#ddd\"/>");
    add("<text x=\"" + p + "\" y=\"" + number_text(kBottom + 20) +
        "\" font-size=\"13\" text-anchor=\"middle\">" + number_text(x) + "</text>");
  }
  add("<rect x=\"" + number_text(kLeft) + "\" y=\"" + number_text(kTop) + "\" width=\"" +
      number_text(kRight - kLeft) + "\" height=\"" + number_text(kBottom - kTop) +
      "\" fill=\"none\" stroke=\"#333\"/>");
  add("<text x=\"" + number_text((kLeft + kRight) / 2) + "\" y=\"" + number_text(kBottom + 48) +
      "\" font-size=\"15\" text-anchor=\"middle\">" +
      escape(label_of(xa.key) + (log_x ? ", log scale" : "")) + "</text>");
  add("<text transform=\"translate(24," + number_text((kTop + kBottom) / 2) +
      ") rotate(-90)\" font-size=\"15\" text-anchor=\"middle\">" + escape(y_title) + "</text>");

  // Curves: colour by line, dash by traffic area.
  auto dash_of = [&](std::size_t index) {
    const std::size_t per_area = layers.size();
    const std::string& area = study.areas[(index / per_area) % study.areas.size()];
    return area == "CRITICAL" ? std::string() : area == "NONCRIT" ? "8,4" : "2,3";
  };
  for (std::size_t i = 0; i < series.size(); ++i) {
    const std::string colour = kColours[i % kColours.size()];
    const std::string dash = dash_of(i);
    for (const std::vector<Point>& piece : series[i].pieces) {
      std::string points;
      for (const Point& p : piece) points += number_text(x_pos(p.x)) + "," + number_text(y_pos(p.y)) + " ";
      add("<polyline fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"2.5\"" +
          (dash.empty() ? "" : " stroke-dasharray=\"" + dash + "\"") + " points=\"" + points +
          "\"/>");
      for (const Point& p : piece) {
        const std::string cx = number_text(x_pos(p.x));
        const std::string cy = number_text(y_pos(p.y));
        add("<circle cx=\"" + cx + "\" cy=\"" + cy + "\" r=\"3\" fill=\"" + colour + "\"/>");
        if (p.non_closure) {
          add("<circle cx=\"" + cx + "\" cy=\"" + cy +
              "\" r=\"8\" fill=\"none\" stroke=\"black\" stroke-width=\"2\"/>");
        }
        if (p.lookup_failure) {
          const double x = x_pos(p.x);
          const double y = y_pos(p.y);
          add("<rect x=\"" + number_text(x - 8) + "\" y=\"" + number_text(y - 8) +
              "\" width=\"16\" height=\"16\" fill=\"none\" stroke=\"#c00\" stroke-width=\"2\"/>");
        }
      }
    }
  }

  // Legend.
  double ly = kTop + 10;
  const double lx = kRight + 24;
  add("<text x=\"" + number_text(lx) + "\" y=\"" + number_text(ly + 4) +
      "\" font-size=\"14\" font-weight=\"bold\">legend</text>");
  ly += 24;
  for (std::size_t i = 0; i < series.size(); ++i) {
    const std::string colour = kColours[i % kColours.size()];
    const std::string dash = dash_of(i);
    add("<line x1=\"" + number_text(lx) + "\" y1=\"" + number_text(ly) + "\" x2=\"" +
        number_text(lx + 34) + "\" y2=\"" + number_text(ly) + "\" stroke=\"" + colour +
        "\" stroke-width=\"2.5\"" + (dash.empty() ? "" : " stroke-dasharray=\"" + dash + "\"") +
        "/>");
    add("<text x=\"" + number_text(lx + 42) + "\" y=\"" + number_text(ly + 5) +
        "\" font-size=\"13\">" + escape(series[i].label) + "</text>");
    ly += 22;
  }
  if (any_non_closure) {
    ly += 8;
    add("<circle cx=\"" + number_text(lx + 17) + "\" cy=\"" + number_text(ly) +
        "\" r=\"8\" fill=\"none\" stroke=\"black\" stroke-width=\"2\"/>");
    add("<text x=\"" + number_text(lx + 42) + "\" y=\"" + number_text(ly + 5) +
        "\" font-size=\"13\">thickness did not close</text>");
    ly += 24;
  }
  if (any_lookup_failure) {
    ly += 8;
    add("<rect x=\"" + number_text(lx + 9) + "\" y=\"" + number_text(ly - 8) +
        "\" width=\"16\" height=\"16\" fill=\"none\" stroke=\"#c00\" stroke-width=\"2\"/>");
    add("<text x=\"" + number_text(lx + 42) + "\" y=\"" + number_text(ly + 5) +
        "\" font-size=\"13\">frost lookup failed</text>");
  }
  add("</svg>");
  return svg;
}

}  // namespace ktz::study
