// Modulus of reaction on top of granular and stabilized base courses.
#include "rigid/foundation_modulus.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "common/fixed_format.h"
#include "common/report_output.h"
#include "rigid/rigid_report.h"
#include "tests/support/file_platform.h"
#include "tests/support/test_dir.h"

namespace ktz::rigid {

using namespace ktz::common;
using namespace ktz::test;

namespace {

struct BaseCase {
  float k;
  float thickness;
  int type;
  const char* expected;  // F8.2 of the result
};

TEST(KOnTopOfBase, RaisesBothWeakAndStrongSubgrades) {
  const BaseCase cases[] = {
      {100.0f, 6.0f, 1, "  157.00"},  // K10 195, straight line from k at 0 in
      {100.0f, 6.0f, 2, "  145.00"},  // K10 175
      {100.0f, 10.0f, 1, "  195.00"},
      {100.0f, 4.0f, 1, "  138.00"},
      {200.0f, 12.0f, 1, "  314.94"},  // 10 pci per inch beyond 10 in
      {30.0f, 8.0f, 1, "   59.03"},    // weak subgrade drawn toward log10 720
      {30.0f, 8.0f, 2, "   58.38"},    // toward log10 500
      {49.9f, 10.0f, 1, "   99.54"},   // the two rules meet unevenly at 50
      {50.0f, 10.0f, 1, "   95.06"},
      {500.0f, 10.0f, 1, "  427.06"},  // a high subgrade k comes out lower
      {500.0f, 5.0f, 1, "  463.53"},
      {157.0f, 8.0f, 1, "  239.43"},
      {450.0f, 20.0f, 1, "  500.00"},  // capped
      {30.0f, 8.0f, 7, "   58.38"},    // every type other than 1 is uncrushed
  };
  for (const BaseCase& c : cases) {
    EXPECT_EQ(fixed_field(k_on_top_of_base(c.k, c.thickness, c.type), 8, 2), c.expected)
        << "k " << c.k << ", " << c.thickness << " in, type " << c.type;
  }
}

TEST(KOnTopOfBase, NoBaseLeavesKAndNoSubgradeIsTakenAtTheLeastModulus) {
  EXPECT_NEAR(k_on_top_of_base(30.0f, 0.0f, 1), 30.0f, 1e-4f);
  EXPECT_NEAR(k_on_top_of_base(120.0f, 0.0f, 2), 120.0f, 1e-4f);
  // A subgrade of no (or negative) modulus works from 0.001 pci.
  const float from_least = k_on_top_of_base(0.001f, 6.0f, 1);
  EXPECT_EQ(k_on_top_of_base(0.0f, 6.0f, 1), from_least);
  EXPECT_EQ(k_on_top_of_base(-40.0f, 6.0f, 1), from_least);
  EXPECT_GT(from_least, 0.001f);
}

const std::string kBaseLabel = "                <16 >  K AT SURF OF BASE              =     ";

struct FoundationFixture : ::testing::Test {
  FoundationFixture() : console(in, screen, false), out(console, file_platform()) {
    s.params.subgrade_k = 100.0f;
    s.params.design_k = 100.0f;
    s.params.granular_base_thickness = 6.0f;
    s.params.granular_base_type = 1;
    s.params.stabilized_base_thickness = 4.0f;
  }
  std::istringstream in;
  std::ostringstream screen;
  Console console;
  ReportOutput out;
  RigidDesignState s;
  TestDir dir;
};

/// The foundation step as a pass makes it: design_k raised and the lines written.
void raise_design_k_by_bases(RigidDesignState& s, ReportOutput& out, int first, int last) {
  const BaseModulus modulus = k_on_top_of_bases(s.params);
  s.params.design_k = modulus.k;
  write_k_on_top_of_bases(modulus, out, {first, last});
}

TEST_F(FoundationFixture, BothLayersWriteOneLineEachToEveryReportDestination) {
  out.disk().open(dir.file("REPORT"), OpenPolicy::kReplace);
  out.printer().open(dir.file("LPT1"));
  raise_design_k_by_bases(s, out, kDiskUnit, kPrinterUnit);
  out.close_all();
  // The stabilized base counts as 8 in of crushed base on the 157.0 of the granular base.
  EXPECT_NEAR(s.params.design_k, 239.43f, 0.005f);
  EXPECT_EQ(dir.read("REPORT"), kBaseLabel + " 157.0\n" + kBaseLabel + " 239.4\n");
  EXPECT_EQ(dir.read("LPT1"),
            kBaseLabel.substr(1) + " 157.0\n" + kBaseLabel.substr(1) + " 239.4\n");
  EXPECT_EQ(screen.str(), "");
}

TEST_F(FoundationFixture, ScreenPassRaisesKWithoutWriting) {
  raise_design_k_by_bases(s, out, kScreenUnit, kScreenUnit);
  EXPECT_NEAR(s.params.design_k, 239.43f, 0.005f);
  EXPECT_EQ(screen.str(), "");
}

TEST_F(FoundationFixture, LayerThresholdsAndStabilizedBaseAlwaysCrushed) {
  out.disk().open(dir.file("REPORT"), OpenPolicy::kReplace);
  // At the thresholds neither layer counts.
  s.params.granular_base_thickness = 0.05f;
  s.params.stabilized_base_thickness = 1.0f;
  raise_design_k_by_bases(s, out, kDiskUnit, kDiskUnit);
  EXPECT_EQ(s.params.design_k, 100.0f);

  // Only the stabilized base, on a subgrade whose granular type is uncrushed.
  s.params.granular_base_type = 2;
  s.params.stabilized_base_thickness = 3.0f;
  raise_design_k_by_bases(s, out, kDiskUnit, kDiskUnit);
  EXPECT_NEAR(s.params.design_k, 157.0f, 0.005f);

  s.params.design_k = 450.0f;
  s.params.stabilized_base_thickness = 10.0f;
  raise_design_k_by_bases(s, out, kDiskUnit, kDiskUnit);
  out.close_all();
  EXPECT_EQ(dir.read("REPORT"), kBaseLabel + " 157.0\n" + kBaseLabel + " 500.0\n");
}

TEST(KOnTopOfBases, EachLayerOverItsThresholdRaisesKInTurn) {
  struct Case {
    float granular;
    int granular_type;
    float stabilized;
    int layers;
    const char* k;  // F8.2 on top of every layer
  };
  // On a subgrade of 100 pci: 6 in of crushed base give 157.00, 6 in of uncrushed 145.00;
  // 1.5 in of stabilized base count as 3 in of crushed base (128.50).
  const Case cases[] = {
      {0.0f, 1, 0.0f, 0, "  100.00"},  {0.05f, 1, 1.0f, 0, "  100.00"},
      {0.06f, 1, 0.0f, 1, "  100.57"}, {6.0f, 2, 0.0f, 1, "  145.00"},
      {0.0f, 2, 1.5f, 1, "  128.50"},  {0.0f, 1, 1.01f, 1, "  119.19"},
      {6.0f, 1, 4.0f, 2, "  239.43"},
  };
  for (const Case& c : cases) {
    DesignParameters p;
    p.design_k = 100.0f;
    p.granular_base_thickness = c.granular;
    p.granular_base_type = c.granular_type;
    p.stabilized_base_thickness = c.stabilized;
    const BaseModulus m = k_on_top_of_bases(p);
    const std::string where =
        std::to_string(c.granular) + " in granular, " + std::to_string(c.stabilized) + " in stab";
    EXPECT_EQ(m.layer_count, c.layers) << where;
    EXPECT_EQ(fixed_field(m.k, 8, 2), c.k) << where;
    if (c.layers > 0) {
      EXPECT_EQ(m.layer_k[static_cast<std::size_t>(c.layers - 1)], m.k) << where;
    }
  }
  // The first of two layers is reported on its own.
  DesignParameters p;
  p.design_k = 100.0f;
  p.granular_base_thickness = 6.0f;
  p.granular_base_type = 1;
  p.stabilized_base_thickness = 4.0f;
  EXPECT_EQ(fixed_field(k_on_top_of_bases(p).layer_k[0], 8, 2), "  157.00");
}

}  // namespace

}  // namespace ktz::rigid
