// ktz-study curves, run in process: the points of a study, its CSV, and a chart that keeps
// and marks the points whose thickness did not close or whose frost lookup failed.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "common/forwarding_platform.h"
#include "tests/study/memory_study.h"
#include "tests/support/text_lines.h"

namespace ktz::test {

namespace {

// A flexible design on aircraft whose solutions do not close; the study varies the subgrade
// CBR over a range (2, 4, ..., 12: six points) and the dry density over a list whose second
// value lies outside the frost table.
const char* const kStudy = R"([[design]]
program = "flexible"
name = "swing"
aircraft_file = "SWING.OKT"
traffic = [{ aircraft = "DTANDEM 600K", departures = 1000 }]
subgrade_frost_code = 0
degree_days = 1500
dry_density = 120
subgrade_cbr = 4

[[study]]
name = "cbr & density"
design = "swing"
vary = { subgrade_cbr = [2, 12, 2], dry_density = [120, 160] }
areas = ["CRITICAL", "EDGE"]
)";

TEST(StudyCurves, EveryPointIsKeptAndTheFailuresAreMarked) {
  MemoryStudy study;
  study.platform.write("SWING.OKT", source_file(KTZ_STUDY_FIXTURE_DIR "/SWING.OKT"));
  study.platform.write("in.toml", kStudy);
  const StudyRun run = study.run({"curves", "-o", "out", "in.toml"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "out/cbr___density.svg\n");

  const std::vector<std::string> csv = lines_of(study.platform.read("out/cbr___density.csv"));
  ASSERT_EQ(csv.size(), 1U + 12U * 3U);  // 6 x 2 points, three areas each
  EXPECT_EQ(csv[0].rfind("study,subgrade_cbr,dry_density,design,", 0), 0U);
  EXPECT_EQ(csv[1].rfind("cbr & density,2,120,swing,flexible,CRITICAL,", 0), 0U);
  EXPECT_EQ(csv.back().rfind("cbr & density,12,160,swing,flexible,EDGE,", 0), 0U);

  const std::string svg = study.platform.read("out/cbr___density.svg");
  // Four lines (two densities, two areas), each through its six points.
  EXPECT_EQ(count_of(svg, "<polyline"), 4);
  EXPECT_EQ(count_of(svg, "class=\"point\""), 24 + 2);  // and the densities' legend samples
  for (const char* label : {"dry density (pcf)", ">120<", ">160<", ">CRITICAL<", ">EDGE<"}) {
    EXPECT_NE(svg.find(label), std::string::npos) << label;
  }
  // From CBR 8 up the solutions of these aircraft do not close: a ring at each of those
  // points of the four lines, and one in the legend; the twelve points at 160 pcf have a box
  // each, and one in the legend.
  EXPECT_EQ(count_of(svg, "r=\"8\""), 4 * 3 + 1);
  EXPECT_EQ(count_of(svg, "width=\"16\""), 12 + 1);
  EXPECT_NE(svg.find("thickness did not close"), std::string::npos);
  EXPECT_NE(svg.find("frost lookup failed"), std::string::npos);
  EXPECT_NE(svg.find("subgrade CBR"), std::string::npos);
  EXPECT_NE(svg.find("total thickness (in)"), std::string::npos);
}

// The equivalency factor of a stabilized base, varied: each point divides the granular base
// by its own factor, and the stabilized base is a layer the chart can draw.
TEST(StudyCurves, AVariedEquivalencyFactorReachesTheStabilizedBase) {
  MemoryStudy study;
  study.platform.write("in.toml", R"([[design]]
program = "flexible"
name = "road"
traffic = [{ aircraft = "DUAL 100K", departures = 1200 }]
subgrade_cbr = 6
base_stabilization_type = 4
base_equivalency_factor = 1.2

[[study]]
name = "factor"
design = "road"
vary = { base_equivalency_factor = [1.0, 2.0, 0.5] }
layers = ["base_thickness", "base_stabilized_thickness"]
)");
  const StudyRun run = study.run({"curves", "-o", "out", "in.toml"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> csv = lines_of(study.platform.read("out/factor.csv"));
  ASSERT_EQ(csv.size(), 1U + 3U * 3U);
  const std::vector<std::string> header = csv_fields(csv[0]);
  const auto at = [&](const std::string& name) {
    return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
  };
  for (std::size_t point = 0; point < 3; ++point) {
    const std::vector<std::string> critical = csv_fields(csv[1 + 3 * point]);
    const double factor = std::stod(critical.at(at("base_equivalency_factor")));
    const double base = std::stod(critical.at(at("base_thickness")));
    // To the nearest half inch, a quarter rounding up.
    EXPECT_EQ(std::stod(critical.at(at("base_stabilized_thickness"))),
              std::trunc((base / factor + 0.25) * 2) / 2)
        << "factor " << factor;
  }
  const std::string svg = study.platform.read("out/factor.svg");
  EXPECT_EQ(count_of(svg, "<polyline"), 2);
  EXPECT_NE(svg.find("base stabilized thickness"), std::string::npos);
}

// The unrounded thicknesses are layers of their own: each point's value lies within a
// quarter inch of the half-inch design value it rounds to, and a small change of strength
// moves it though the rounded value stays.
TEST(StudyCurves, UnroundedThicknessesAreDrawnBesideTheRoundedOnes) {
  MemoryStudy study;
  study.platform.write("in.toml", R"([[design]]
program = "rigid"
name = "apron"
traffic = [{ aircraft = "DUAL 100K", departures = 1200 }]
subgrade_k = 150
concrete_strength = 650

[[design]]
program = "flexible"
name = "road"
traffic = [{ aircraft = "DUAL 100K", departures = 1200 }]
subgrade_cbr = 6

[[study]]
name = "slab"
design = "apron"
vary = { concrete_strength = [650, 651] }
layers = ["slab_thickness", "unrounded_slab_thickness"]

[[study]]
name = "total"
design = "road"
vary = { subgrade_cbr = [6, 6.1] }
layers = ["total_thickness", "unrounded_total_thickness"]
)");
  const StudyRun run = study.run({"curves", "-o", "out", "in.toml"});
  ASSERT_EQ(run.status, 0) << run.err;
  const struct {
    const char* study;
    const char* rounded;
    const char* unrounded;
  } kCurves[] = {{"slab", "computed_slab_thickness", "unrounded_slab_thickness"},
                 {"total", "total_thickness", "unrounded_total_thickness"}};
  for (const auto& c : kCurves) {
    const std::vector<std::string> csv =
        lines_of(study.platform.read(std::string("out/") + c.study + ".csv"));
    ASSERT_EQ(csv.size(), 1U + 2U * 3U) << c.study;
    const std::vector<std::string> header = csv_fields(csv[0]);
    const auto at = [&](const std::string& name) {
      return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) -
                                      header.begin());
    };
    std::vector<double> unrounded;
    for (std::size_t point = 0; point < 2; ++point) {
      const std::vector<std::string> critical = csv_fields(csv[1 + 3 * point]);
      const double value = std::stod(critical.at(at(c.unrounded)));
      EXPECT_LE(std::fabs(value - std::stod(critical.at(at(c.rounded)))), 0.25) << c.study;
      unrounded.push_back(value);
    }
    EXPECT_NE(unrounded[0], unrounded[1]) << c.study;
    EXPECT_EQ(count_of(study.platform.read(std::string("out/") + c.study + ".svg"), "<polyline"), 2)
        << c.study;
  }
}

/// The in-memory files, with a stop asked for the moment a file is given its own name.
class StopAtRename final : public common::ForwardingPlatform {
 public:
  StopAtRename(common::Platform& base, std::string name, std::atomic<bool>& stop)
      : ForwardingPlatform(base), name_(std::move(name)), stop_(stop) {}
  int rename_file(const std::string& from, const std::string& to) override {
    if (to == name_) stop_ = true;
    return ForwardingPlatform::rename_file(from, to);
  }

 private:
  std::string name_;
  std::atomic<bool>& stop_;
};

// A stop between a study's last row and its chart keeps the whole CSV and says that the
// chart was not written: every point was computed, yet the run did not end. Short studies
// are made on the calling thread, long ones on the workers.
TEST(StudyCurves, AStopBeforeTheChartSaysTheChartIsMissing) {
  struct Case {
    const char* jobs;
    const char* cbr;  // the range of subgrade CBR
    int points;
  };
  for (const Case c : {Case{"1", "[2, 12, 2]", 12}, Case{"3", "[2, 12, 2]", 12},
                       Case{"3", "[2, 12, 0.004]", 5000}}) {
    std::string toml = kStudy;
    toml.replace(toml.find("[2, 12, 2]"), 10, c.cbr);
    common::MemoryPlatform files;
    files.write("SWING.OKT", source_file(KTZ_STUDY_FIXTURE_DIR "/SWING.OKT"));
    files.write("in.toml", toml);
    std::atomic<bool> stop{false};
    StopAtRename platform(files, "out/cbr___density.csv", stop);
    std::ostringstream out;
    std::ostringstream err;
    study::StudyEnvironment env{platform, out, err, &stop, false, {}, nullptr};
    const char* argv[] = {"ktz-study", "curves", "-j", c.jobs, "-o", "out", "in.toml"};
    const std::string points = std::to_string(c.points);
    SCOPED_TRACE(std::string("-j ") + c.jobs + ", " + points + " points");
    EXPECT_EQ(study::run_study(7, argv, env), 130);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "ktz-study: interrupted: the charts of 0 of 1 studies written (" + points +
                             " of " + points + " designs computed)\n");
    EXPECT_EQ(lines_of(files.read("out/cbr___density.csv")).size(),
              1U + 3U * static_cast<std::size_t>(c.points));
    EXPECT_FALSE(files.exists("out/cbr___density.svg"));
  }
}
}  // namespace

}  // namespace ktz::test
