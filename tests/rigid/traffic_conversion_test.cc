// Reduction of the traffic mix to the controlling aircraft, and its two report blocks.
#include "rigid/traffic_conversion.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/report_output.h"
#include "rigid/computation_pass.h"
#include "rigid/rigid_report.h"
#include "tests/support/file_platform.h"
#include "tests/support/test_dir.h"
#include "tests/support/text_lines.h"

namespace ktz::rigid {

using namespace ktz::common;
using namespace ktz::test;

namespace {

struct AircraftData {
  const char* name;
  int gear_class;
  int wheels;
  float pass_to_coverage;
};

// Invented aircraft sharing one realistic edge-stress relationship, so that the heavier
// main-gear load with the more coverages needs the thicker slab.
const AircraftData kAircraft[] = {
    {"SINGLE A", 1, 1, 3.0f},   // 1
    {"DUAL B", 2, 2, 3.5f},     // 2
    {"TANDEM C", 3, 4, 1.8f},   // 3
    {"NO CLOSE", 1, 1, 3.0f},   // 4: coefficients that never close
    {"TWIN A", 1, 1, 3.0f},     // 5: the data of aircraft 1 under another name
    {"ZERO P2C", 1, 1, 0.0f},   // 6: a pass-to-coverage ratio of 0
    {"NO WHEELS", 1, 0, 3.0f},  // 7: aircraft 1 with a wheel count of 0
    {"ODD GEAR", 5, 1, 3.0f},   // 8: a gear class without conversion factors
};

struct Entry {
  int aircraft;
  float load;
  float departures;
};

struct TrafficFixture : ::testing::Test {
  TrafficFixture() : console(in, screen, false), out(console, file_platform()) {
    s.params.design_option = 1;
    s.params.concrete_strength = 650.0f;
    s.params.design_k = 200.0f;
    s.params.stiffness_ratio = 4000000.0f / ((1.0f - 0.15f * 0.15f) * 200.0f * 12.0f);
    int k = 0;
    for (const AircraftData& a : kAircraft) {
      ++k;
      AircraftList& list = s.aircraft;
      list.aircraft_name(k) = a.name;
      list.gear_class(k) = a.gear_class;
      list.main_gear_wheels(k) = a.wheels;
      list.pass_to_coverage(k) = a.pass_to_coverage;
      list.main_gear_load_fraction(k) = 0.95f;
      list.gear_load_divisor(k) = 1000.0f;
      const std::array<float, 3> c = k == 4 ? std::array<float, 3>{100.0f, -100.0f, 0.0f}
                                            : std::array<float, 3>{-300.0f, 300.0f, 15.0f};
      list.stress_coefficients[0](k) = c;
      list.stress_coefficients[1](k) = c;
    }
  }
  void mix(std::initializer_list<Entry> entries) {
    s.traffic.mix_count = 0;
    for (const Entry& e : entries) {
      const int i = ++s.traffic.mix_count;
      s.traffic.mix_aircraft(i) = e.aircraft;
      s.loads.design_load(i) = e.load;
      s.traffic.annual_departures(i) = e.departures;
    }
  }
  /// Converts the mix and sets the design departures as the computation pass does.
  void convert() {
    d.traffic = convert_traffic(s);
    d.design_departures = design_departures(d.traffic, s.aircraft);
    non_closures = d.traffic.non_closures;
  }
  /// Annual departures of the controlling aircraft that entry i stands for.
  float equivalent_departures(int i) {
    return t.converted_coverages(i) * s.aircraft.pass_to_coverage(t.controlling_aircraft) / 20.0f;
  }
  std::istringstream in;
  std::ostringstream screen;
  Console console;
  ReportOutput out;
  RigidDesignState s;
  RigidDesign d;  ///< the conversion and the design departures
  const TrafficConversion& t = d.traffic;
  NonClosures non_closures;
  TestDir dir;
};

TEST_F(TrafficFixture, OneAircraftIsControllingWithItsOwnCoverages) {
  mix({{4, 60000.0f, 1200.0f}});
  convert();
  EXPECT_FLOAT_EQ(t.coverages(1), 8000.0f);
  EXPECT_FLOAT_EQ(t.converted_coverages(1), 8000.0f);
  EXPECT_FLOAT_EQ(t.equivalent_coverages, 8000.0f);
  EXPECT_FLOAT_EQ(d.design_departures, 1200.0f);
  EXPECT_EQ(t.controlling_entry, 1);
  EXPECT_EQ(t.controlling_aircraft, 4);
  EXPECT_FLOAT_EQ(t.mix_design_load(1), 60000.0f);
  // No thickness is solved for a single aircraft (this one would not close).
  EXPECT_EQ(non_closures.count, 0);
}

TEST_F(TrafficFixture, IdenticalEntriesAddUpAndTiesKeepTheEarlierEntry) {
  mix({{1, 60000.0f, 1200.0f}, {1, 60000.0f, 1200.0f}});
  convert();
  EXPECT_EQ(t.controlling_entry, 1);
  EXPECT_NEAR(t.equivalent_coverages, 16000.0f, 0.05f);
  EXPECT_NEAR(d.design_departures, 2400.0f, 0.01f);

  // Two aircraft needing exactly the same thickness: the one entered first controls.
  mix({{5, 60000.0f, 1200.0f}, {1, 60000.0f, 1200.0f}});
  convert();
  EXPECT_EQ(t.controlling_entry, 1);
  EXPECT_EQ(t.controlling_aircraft, 5);
  mix({{1, 60000.0f, 1200.0f}, {5, 60000.0f, 1200.0f}});
  convert();
  EXPECT_EQ(t.controlling_aircraft, 1);
}

TEST_F(TrafficFixture, LighterWheelsCountForFewerDepartures) {
  // Wheel loads of a quarter of the controlling one: log10 R1 = log10 R2 / 2.
  mix({{1, 20000.0f, 10000.0f}, {1, 80000.0f, 1000.0f}, {1, 20000.0f, 0.5f}});
  convert();
  EXPECT_EQ(t.controlling_entry, 2);
  EXPECT_NEAR(equivalent_departures(1), 100.0f, 0.001f);
  EXPECT_NEAR(equivalent_departures(2), 1000.0f, 0.01f);
  // Below one departure the logarithm is negative; R1 (sqrt 0.5) still adds.
  EXPECT_NEAR(equivalent_departures(3), 0.70711f, 1e-5f);  // 10^(log10 0.5 / 2) = 0.70711
  EXPECT_NEAR(d.design_departures, 1100.70711f, 0.01f);    // 100 + 1000 + 0.70711
}

TEST_F(TrafficFixture, GearFactorConvertsDualToDualTandem) {
  // Equal wheel loads (200000 on 4 wheels, 100000 on 2): only the gear factor 0.6 acts.
  mix({{2, 100000.0f, 5000.0f}, {3, 200000.0f, 1000.0f}});
  convert();
  EXPECT_EQ(t.controlling_aircraft, 3);
  EXPECT_NEAR(equivalent_departures(1), 3000.0f, 0.01f);
  EXPECT_NEAR(t.converted_coverages(1), 3000.0f * 20.0f / 1.8f, 0.1f);
  EXPECT_NEAR(d.design_departures, 4000.0f, 0.02f);
}

TEST_F(TrafficFixture, DataOutsideTheRulesGiveFiniteTraffic) {
  auto all_finite = [&] {
    bool finite = std::isfinite(t.equivalent_coverages) && std::isfinite(d.design_departures);
    for (int i = 1; i <= s.traffic.mix_count; ++i) {
      finite = finite && std::isfinite(t.coverages(i)) && std::isfinite(t.converted_coverages(i));
    }
    return finite;
  };

  // A pass-to-coverage ratio of 0 counts every pass without bound: the largest real, so
  // that such an aircraft controls the design instead of dropping out of it. Its ratio of
  // 0 gives back no annual departures.
  mix({{6, 90000.0f, 3000.0f}, {1, 60000.0f, 1200.0f}});
  convert();
  EXPECT_TRUE(all_finite());
  EXPECT_EQ(t.coverages(1), FLT_MAX);
  EXPECT_EQ(t.controlling_aircraft, 6);
  EXPECT_EQ(t.converted_coverages(1), FLT_MAX);
  EXPECT_EQ(t.converted_coverages(2), FLT_MAX);
  EXPECT_EQ(d.design_departures, 0.0f);
  mix({{6, 90000.0f, 3000.0f}});
  convert();
  EXPECT_TRUE(all_finite());
  EXPECT_EQ(t.equivalent_coverages, FLT_MAX);
  mix({{6, 90000.0f, 3000.0f}, {6, 60000.0f, 1200.0f}});
  convert();
  EXPECT_TRUE(all_finite());
  EXPECT_EQ(t.controlling_entry, 1);
  EXPECT_EQ(t.equivalent_coverages, FLT_MAX);

  // A wheel count of 0 carries the main-gear load on one wheel.
  mix({{1, 80000.0f, 1000.0f}, {1, 20000.0f, 10000.0f}});
  convert();
  const float one_wheel = t.equivalent_coverages;
  mix({{7, 80000.0f, 1000.0f}, {7, 20000.0f, 10000.0f}});
  convert();
  EXPECT_EQ(t.equivalent_coverages, one_wheel);

  // No load anywhere: no slab is needed, the first entry controls, and with no controlling
  // wheel load the departures pass with the gear factor alone.
  mix({{1, 0.0f, 1000.0f}, {2, 0.0f, 2000.0f}});
  convert();
  EXPECT_TRUE(all_finite());
  EXPECT_EQ(t.controlling_entry, 1);
  EXPECT_NEAR(equivalent_departures(2), 1.3f * 2000.0f, 0.1f);
  // A zero load among others: the wheel-load ratio 0 leaves one departure.
  mix({{1, 60000.0f, 1200.0f}, {1, 0.0f, 5000.0f}});
  convert();
  EXPECT_TRUE(all_finite());
  EXPECT_NEAR(equivalent_departures(2), 1.0f, 1e-6f);

  // Negative departures (the traffic entry takes them) contribute nothing.
  mix({{1, 60000.0f, 1200.0f}, {1, 60000.0f, -500.0f}});
  convert();
  EXPECT_TRUE(all_finite());
  EXPECT_EQ(t.converted_coverages(2), 0.0f);

  // A gear class without a factor keeps its departures.
  mix({{1, 80000.0f, 1000.0f}, {8, 80000.0f, 400.0f}});
  convert();
  EXPECT_EQ(t.controlling_entry, 1);
  EXPECT_NEAR(equivalent_departures(2), 400.0f, 0.01f);
  EXPECT_EQ(non_closures.count, 0);
}

TEST_F(TrafficFixture, EveryNonClosingEntryReportsItself) {
  mix({{4, 60000.0f, 1200.0f}, {1, 60000.0f, 1200.0f}, {4, 30000.0f, 100.0f}});
  convert();
  ASSERT_EQ(non_closures.count, 2);
  // Entries 1 and 3, in that order, each with its own load.
  for (const auto& [n, i] : {std::pair{0, 1}, std::pair{1, 3}}) {
    const SlabSolution own =
        solve_slab_thickness(s, t.coverages(i), 650.0f, 4, t.mix_design_load(i));
    EXPECT_FALSE(own.closed);
    EXPECT_EQ(non_closures.last_thickness[static_cast<std::size_t>(n)], own.last_update) << i;
  }
  EXPECT_NE(non_closures.last_thickness[0], non_closures.last_thickness[1]);
  // Nothing is told by the conversion itself.
  EXPECT_EQ(screen.str(), "");
}

// ---- Report blocks -------------------------------------------------------------------

std::string rule(int length) {
  return std::string(8, ' ') + std::string(static_cast<std::size_t>(length), '-');
}

/// The records as a disk report file holds them.
std::string as_disk(const std::vector<std::string>& records) {
  std::string text;
  for (const std::string& r : records) text += r + "\n";
  return text;
}

/// The records as the screen and the printer show them (carriage control not shown).
std::string as_shown(const std::vector<std::string>& records) {
  std::string text;
  for (const std::string& r : records) text += (r.empty() ? r : r.substr(1)) + "\n";
  return text;
}

struct BlockFixture : TrafficFixture {
  BlockFixture() {
    mix({{3, 200000.0f, 1000.0f}, {2, 100000.0f, 5000.0f}});
    convert();
  }
  std::vector<std::string> table() const {
    std::vector<std::string> r(8, "");
    r.push_back(rule(69));
    r.push_back("             FOR           DESIGN LOAD          DEPARTURES      EQUIV DEPART");
    r.push_back(rule(69));
    // 9 blanks, A12, 7 blanks, F9.0, 10 blanks, F10.0, 8 blanks, F9.0.
    r.push_back(blanks(9) + "TANDEM C    " + blanks(7) + "  200000." + blanks(10) + "     1000." +
                blanks(8) + "    1000.");
    r.push_back(blanks(9) + "DUAL B      " + blanks(7) + "  100000." + blanks(10) + "     5000." +
                blanks(8) + "    3000.");
    r.push_back("");
    r.push_back(rule(69));
    return r;
  }
  std::vector<std::string> controlling() const {
    std::vector<std::string> r(6, "");
    r.push_back("                             CONTROLLING AIRCRAFT");
    r.push_back(rule(67));
    r.push_back("        FOR TANDEM C       DESIGN LOAD =  200000.    DEPARTURES =     4000.");
    r.push_back(rule(67));
    return r;
  }
  const std::string pause = "\nPress < ENTER > to continue. ";
};

TEST_F(BlockFixture, DeparturesTableOnTheScreenEndsWithThePause) {
  in.str("\n");
  write_departures_table(inputs_of(s), s.aircraft, d, out, DestinationRange::only(kScreenUnit));
  EXPECT_EQ(screen.str(), std::string(18, '\n') + as_shown(table()) + pause);
  EXPECT_TRUE(in.eof() || in.peek() == EOF);
}

TEST_F(BlockFixture, DeparturesTableInTheReportFileAndOnTheNewPrinterPage) {
  out.disk().open(dir.file("REPORT"), OpenPolicy::kReplace);
  out.printer().open(dir.file("LPT1"));
  write_departures_table(inputs_of(s), s.aircraft, d, out, {kDiskUnit, kPrinterUnit});
  out.close_all();
  EXPECT_EQ(dir.read("REPORT"), as_disk(table()));
  EXPECT_EQ(dir.read("LPT1"), "\f\n" + as_shown(table()));
  EXPECT_EQ(screen.str(), "");
}

TEST_F(BlockFixture, ControllingAircraftOnTheScreenEndsWithThePause) {
  in.str("\n");
  write_controlling_aircraft(s.aircraft, d, out, DestinationRange::only(kScreenUnit));
  EXPECT_EQ(screen.str(), std::string(18, '\n') + as_shown(controlling()) + "\n" + pause);
}

TEST_F(BlockFixture, ControllingAircraftEjectsThePageOnlyWhenThePrinterComesFirst) {
  out.printer().open(dir.file("LPT1"));
  write_controlling_aircraft(s.aircraft, d, out, DestinationRange::only(kPrinterUnit));
  out.disk().open(dir.file("REPORT"), OpenPolicy::kReplace);
  write_controlling_aircraft(s.aircraft, d, out, {kDiskUnit, kPrinterUnit});
  out.close_all();
  EXPECT_EQ(dir.read("REPORT"), as_disk(controlling()));
  EXPECT_EQ(dir.read("LPT1"), as_shown(controlling()) + "\f\n" + as_shown(controlling()));
  EXPECT_EQ(screen.str(), "");
}

}  // namespace

}  // namespace ktz::rigid
