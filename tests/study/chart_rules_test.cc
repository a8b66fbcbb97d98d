// The rules a ktz-study chart keeps, held on the SVG it writes: one unit per y axis, a style
// of its own for every line however many, a legend inside the canvas, a y axis from 0, log
// ticks that are plain numbers and never touch, code values by their names.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "study/chart_image.h"
#include "tests/study/memory_study.h"

namespace ktz::test {

namespace {

/// A rigid design a study varies; it has a granular base and a slab length.
const std::string kApron = R"([[design]]
program = "rigid"
name = "apron"
traffic = [{ aircraft = "DUAL 100K", departures = 1200 }]
subgrade_k = 150
concrete_strength = 650
steel_type = 1
slab_length = 50
granular_base_thickness = 6
granular_base_type = 1
)";

/// A flexible design.
const std::string kRoad = R"([[design]]
program = "flexible"
name = "road"
traffic = [{ aircraft = "DUAL 100K", departures = 1200 }]
subgrade_cbr = 6
)";

/// The chart of the one study `study` (a [[study]] table of `design`, "apron" or "road").
std::string chart_of(const std::string& study, const std::string& design = "apron") {
  MemoryStudy run;
  run.platform.write("in.toml", kApron + kRoad + "\n[[study]]\nname = \"chart\"\ndesign = \"" +
                                    design + "\"\n" + study);
  const StudyRun r = run.run({"curves", "-j", "1", "-o", "out", "in.toml"});
  EXPECT_EQ(r.status, 0) << r.err;
  return run.platform.read("out/chart.svg");
}

/// The start tags that begin with `tag` (a name, or a name and its first attributes).
std::vector<std::string> tags(const std::string& svg, const std::string& tag) {
  std::vector<std::string> out;
  const std::regex re("<" + tag + "(?=[\\s/>])[^>]*>");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), re); it != std::sregex_iterator();
       ++it) {
    out.push_back(it->str());
  }
  return out;
}

std::string attribute(const std::string& tag, const std::string& name) {
  std::smatch m;
  if (std::regex_search(tag, m, std::regex(" " + name + "=\"([^\"]*)\""))) return m[1];
  return {};
}

double number(const std::string& tag, const std::string& name) {
  return std::stod(attribute(tag, name));
}

/// The text elements of a class: their start tag and their text.
std::vector<std::pair<std::string, std::string>> texts(const std::string& svg,
                                                       const std::string& cls) {
  std::vector<std::pair<std::string, std::string>> out;
  const std::regex re("(<text class=\"" + cls + "\"[^>]*>)([^<]*)</text>");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), re); it != std::sregex_iterator();
       ++it) {
    out.emplace_back((*it)[1], (*it)[2]);
  }
  return out;
}

/// The width DejaVu Sans gives a text at most (its widest common glyphs are about 0.62 em).
double width_of(const std::string& text, double font_size) {
  return static_cast<double>(text.size()) * font_size * 0.62;
}

/// Every line has its own colour, dash and marker.
void expect_distinct_styles(const std::string& svg, std::size_t lines) {
  std::set<std::tuple<std::string, std::string, std::string>> styles;
  const std::vector<std::string> polylines = tags(svg, "polyline");
  ASSERT_EQ(polylines.size(), lines);
  for (const std::string& p : polylines) {
    styles.emplace(attribute(p, "stroke"), attribute(p, "stroke-dasharray"),
                   attribute(p, "data-marker"));
  }
  EXPECT_EQ(styles.size(), lines);
}

/// Every legend text lies inside the canvas.
void expect_legend_inside(const std::string& svg) {
  const std::string root = tags(svg, "svg").at(0);
  const double width = number(root, "width");
  const double height = number(root, "height");
  const auto legend = texts(svg, "legend");
  ASSERT_FALSE(legend.empty());
  for (const auto& [tag, text] : legend) {
    EXPECT_LE(number(tag, "x") + width_of(text, 13), width) << text;
    EXPECT_LE(number(tag, "y"), height - 4) << text;
  }
}

TEST(StudyChart, QuantitiesOfDifferentUnitsGetAPanelEach) {
  const std::string svg = chart_of(
      "vary = { concrete_strength = [550, 800, 50] }\n"
      "layers = [\"slab_thickness\", \"slab_length\", \"steel_area\"]\n");
  std::vector<std::string> titles;
  for (const auto& t : texts(svg, "y-title")) titles.push_back(t.second);
  EXPECT_EQ(titles, (std::vector<std::string>{"slab thickness (in)", "slab length (ft)",
                                              "steel area (sq in per ft)"}));
  // Each line is drawn within the frame of its own panel.
  const std::vector<std::string> frames = tags(svg, "rect class=\"frame\"");
  ASSERT_EQ(frames.size(), 3U);
  const std::vector<std::string> lines = tags(svg, "polyline");
  ASSERT_EQ(lines.size(), 3U);
  for (std::size_t k = 0; k < 3; ++k) {
    const double top = number(frames[k], "y");
    const double bottom = top + number(frames[k], "height");
    const std::string points = attribute(lines[k], "points");
    const std::regex y_of_point(",([-0-9.]+)");
    for (auto it = std::sregex_iterator(points.begin(), points.end(), y_of_point);
         it != std::sregex_iterator(); ++it) {
      const double y = std::stod((*it)[1]);
      EXPECT_GE(y, top - 0.01) << titles[k];
      EXPECT_LE(y, bottom + 0.01) << titles[k];
    }
  }
  expect_legend_inside(svg);
}

TEST(StudyChart, TwelveAndFortyLinesEachHaveAStyleAndALegendThatFits) {
  // 12 values of k, then 40 values of k on two areas (80 lines).
  const std::string twelve =
      chart_of("vary = { concrete_strength = [600, 800, 100], subgrade_k = [25, 300, 25] }\n");
  expect_distinct_styles(twelve, 12);
  expect_legend_inside(twelve);
  const std::string forty = chart_of(
      "vary = { concrete_strength = [600, 800, 100], subgrade_k = [10, 400, 10] }\n"
      "areas = [\"CRITICAL\", \"EDGE\"]\n");
  expect_distinct_styles(forty, 80);
  expect_legend_inside(forty);
  // The colour follows k: the same for the CRITICAL and the EDGE line of one value, and the
  // scale is ordered (each step lighter: the sum of the channels rises).
  const std::vector<std::string> lines = tags(forty, "polyline");
  double previous = -1;
  for (std::size_t k = 0; k < 40; ++k) {
    const std::string colour = attribute(lines[2 * k], "stroke");
    EXPECT_EQ(attribute(lines[2 * k + 1], "stroke"), colour);
    const double brightness = std::stoi(colour.substr(1, 2), nullptr, 16) +
                              std::stoi(colour.substr(3, 2), nullptr, 16) +
                              std::stoi(colour.substr(5, 2), nullptr, 16);
    EXPECT_GT(brightness, previous) << colour;
    previous = brightness;
  }
}

TEST(StudyChart, LayersAndAreasOfOneInputEachHaveAStyle) {
  const std::string svg = chart_of(
      "vary = { subgrade_cbr = [4, 12, 2] }\n"
      "layers = [\"total_thickness\", \"surface_thickness\", \"base_thickness\"]\n"
      "areas = [\"CRITICAL\", \"NONCRIT\", \"EDGE\"]\n",
      "road");
  expect_distinct_styles(svg, 9);
  expect_legend_inside(svg);
}

TEST(StudyChart, ThicknessAxesStartAtZero) {
  // Slabs of 12.5 to 14 in: a half-inch step stays a small step of an axis from 0.
  const std::string svg = chart_of("vary = { concrete_strength = [550, 800, 50] }\n");
  const auto ticks = texts(svg, "y-tick");
  ASSERT_GE(ticks.size(), 3U);
  EXPECT_EQ(ticks.front().second, "0");
  EXPECT_LE(std::stod(ticks[1].second), 5);
}

TEST(StudyChart, OnlyDeparturesGoLogarithmicWithPlainTicksApart) {
  // Six decades of departures: ticks that are plain numbers and never touch.
  const std::string svg = chart_of("vary = { departures = [10, 10000000, 50000] }\n");
  EXPECT_NE(svg.find("annual departures, log scale"), std::string::npos);
  const auto ticks = texts(svg, "x-tick");
  ASSERT_GE(ticks.size(), 4U);
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    EXPECT_TRUE(std::regex_match(ticks[i].second, std::regex("[0-9]+"))) << ticks[i].second;
    if (i == 0) continue;
    const double gap = number(ticks[i].first, "x") - number(ticks[i - 1].first, "x");
    EXPECT_GT(gap, (width_of(ticks[i].second, 13) + width_of(ticks[i - 1].second, 13)) / 2)
        << ticks[i - 1].second << " and " << ticks[i].second;
  }
  // A factor of 20 in k is drawn on a linear axis.
  const std::string k = chart_of("vary = { subgrade_k = [25, 500, 25] }\n");
  EXPECT_EQ(k.find("log scale"), std::string::npos);
  EXPECT_NE(k.find("subgrade k (pci)</text>"), std::string::npos);
}

TEST(StudyChart, CodesAreNamedAsTheReportsNameThem) {
  const std::string svg =
      chart_of("vary = { concrete_strength = [600, 800, 100], granular_base_type = [1, 2] }\n");
  std::set<std::string> legend;
  for (const auto& t : texts(svg, "legend")) legend.insert(t.second);
  EXPECT_EQ(legend, (std::set<std::string>{"granular base type", "crushed", "uncrushed"}));
}

// PNG and PDF beside the SVG, rendered from it; a build without librsvg says so in one line
// before it computes anything.
TEST(StudyChart, PngAndPdfBesideTheSvg) {
  MemoryStudy run;
  run.platform.write("in.toml", kApron + R"(
[[study]]
name = "chart"
design = "apron"
vary = { concrete_strength = [600, 800, 100] }
)");
  const StudyRun r = run.run({"curves", "--png", "--pdf", "-o", "out", "in.toml"});
  if (!study::chart_images_available()) {
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "ktz-study: --png: this ktz-study was built without librsvg: SVG charts only\n");
    return;
  }
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "out/chart.svg\nout/chart.png\nout/chart.pdf\n");
  const std::string png = run.platform.read("out/chart.png");
  ASSERT_GT(png.size(), 24U);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // The PNG is twice the chart's size: 1920 by 1200 pixels (big-endian, in its IHDR).
  const auto word = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8U | static_cast<unsigned char>(png[at + i]);
    return v;
  };
  EXPECT_EQ(word(16), 1920U);
  EXPECT_EQ(word(20), 1200U);
  const std::string pdf = run.platform.read("out/chart.pdf");
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0U);
  EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
}

}  // namespace

}  // namespace ktz::test
