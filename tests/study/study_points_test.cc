// The points of a study are the designs the file would hold with the varied values written
// in: for each input that a point sets straight into the design of the study's first point
// (and for a pair of them), each point computes what that design computes; a value refused
// is refused with the reader's own line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "study/aircraft_data.h"
#include "study/design_runner.h"
#include "study/result_output.h"
#include "study/study_file.h"
#include "tests/study/memory_study.h"

namespace ktz::test {

namespace {

/// A design with `@` where the first varied value is written, `#` the second.
struct PointCase {
  // Doubles as the test's name suffix and as the text printed for the case, so it must stay
  // distinct from the others even after punctuation and spaces become underscores.
  const char* what;
  std::string design;
  // One or two keys. The first goes with the mark `@` and the second with `#`, wherever the marks
  // stand in the text. The test body has no mark for a third key.
  std::vector<std::string> keys;
  // Parallel to `keys`, and each list needs at least one value because the first one is written
  // into the base design. Values are kept as text so that the study's list and the design written
  // by hand hold the same characters.
  std::vector<std::vector<std::string>> values;  ///< of each key
};

// GoogleTest finds this overload through the argument's namespace and prints the short label
// instead of dumping the bytes of the struct.
void PrintTo(const PointCase& c, std::ostream* os) {
  *os << c.what;
}

// Replaces only the first occurrence of the mark, and returns the text unchanged when it has none.
std::string written(std::string text, const std::string& mark, const std::string& value) {
  const std::size_t at = text.find(mark);
  return at == std::string::npos ? text : text.replace(at, 1, value);
}

std::string list_of(const std::vector<std::string>& values) {
  std::string list = "[";
  for (const std::string& v : values) list += (list.size() > 1 ? ", " : "") + v;
  return list + "]";
}

/// The CSV rows a design computes.
std::string rows_of(const study::Design& d) {
  std::string rows;
  for (const study::ResultRow& row : study::compute_design(d).rows) rows += study::csv_row(row);
  return rows;
}

// Each instance parses one study and compares its points, one by one, with designs parsed from
// text without a study.
class StudyPoints : public ::testing::TestWithParam<PointCase> {};

TEST_P(StudyPoints, AreTheDesignsWithTheirValuesWrittenIn) {
  const PointCase& c = GetParam();
  MemoryStudy memory;
  // One cache serves the study and every design parsed alone, so both sides of the comparison take
  // their aircraft from the same source.
  study::AircraftCache aircraft(memory.platform);
  std::string vary;
  std::string design = c.design;
  for (std::size_t k = 0; k < c.keys.size(); ++k) {
    // For load and departures this builds `load = [0, 300000, 420000], departures = [600, 12000]`.
    vary += (k > 0 ? ", " : "") + c.keys[k] + " = " + list_of(c.values[k]);
    // The marks are not numbers, so the base design needs real values before it can be parsed. It
    // takes the first of each list, which makes it the same design as point 0.
    design = written(design, k == 0 ? "@" : "#", c.values[k][0]);
  }
  const study::StudyFile file = study::StudyFile::parse(
      design + "\n[[study]]\nname = \"s\"\ndesign = \"d\"\nvary = { " + vary + " }\n", "in.toml",
      aircraft);
  const std::vector<study::Design>& points = file.studies().at(0).points;
  const std::size_t per_line = c.values[0].size();
  // Fatal on purpose: with more points than combinations, the loop below would index past the end
  // of the value lists.
  ASSERT_EQ(points.size(), per_line * (c.keys.size() == 2 ? c.values[1].size() : 1));
  for (std::size_t p = 0; p < points.size(); ++p) {
    // The first key varies fastest. With three loads and two departures, point 4 takes load 4 % 3
    // = 1, which is 300000, and departures 4 / 3 = 1, which is 12000.
    std::string text = written(c.design, "@", c.values[0][p % per_line]);
    if (c.keys.size() == 2) text = written(text, "#", c.values[1][p / per_line]);
    const study::StudyFile alone = study::StudyFile::parse(text, "in.toml", aircraft);
    // Whole CSV rows are compared as text, so a difference in any printed column fails the point,
    // and the message gives its index.
    EXPECT_EQ(rows_of(points[p]), rows_of(alone.designs().at(0))) << "point " << p;
  }
}

const char* const kNew = R"([[design]]
program = "rigid"
name = "d"
traffic = [{ aircraft = "DTANDEM 400K", load = 380000, departures = 1200 }]
subgrade_k = 150
stabilized_base_thickness = 4
elastic_modulus = 4000000
poisson_ratio = 0.15
concrete_strength = 650
)";

const char* const kTraffic = R"([[design]]
program = "rigid"
name = "d"
traffic = [{ aircraft = "DTANDEM 400K", load = @, departures = # }]
subgrade_k = 150
concrete_strength = 650
)";

const char* const kFrost = R"([[design]]
program = "rigid"
name = "d"
traffic = [{ aircraft = "DUAL 100K", departures = 1200 }]
frost_code = 0
degree_days = @
dry_density = #
subgrade_k = 150
concrete_strength = 650
)";

const char* const kOverlay = R"([[design]]
program = "rigid"
name = "d"
pavement_type = 2
traffic = [{ aircraft = "DUAL 100K", departures = 8000 }]
subgrade_k = 150
concrete_strength = 700
base_slab_thickness = 10
existing_slab_strength = 600
rigid_condition_index = 0.8
flexible_condition_index = 0.9
)";

const char* const kFlexible = R"([[design]]
program = "flexible"
name = "d"
traffic = [{ aircraft = "DUAL 100K", load = 90000, departures = 1200 }]
subgrade_cbr = 6
subbase_cbr = [12, 25]
base_stabilization_type = 4
base_equivalency_factor = 1.4
subbase_stabilization_type = 5
subbase_equivalency_factor = 1.8
)";

// Here `#` stands before `@`, as the marks follow the order of the keys in the case and not their
// place in the file.
const char* const kStrengthAndModulus = R"([[design]]
program = "rigid"
name = "d"
traffic = [{ aircraft = "DUAL 100K", departures = 1200 }]
subgrade_k = 150
elastic_modulus = #
concrete_strength = @
)";

/// `design` with the line of `key` written `key = @`.
std::string varying(const char* design, const std::string& key) {
  // The key must start a line other than the first, since the search includes the newline before
  // it. That newline also stops a key from matching the tail of a longer one.
  std::string text = design;
  const std::size_t at = text.find("\n" + key + " = ");
  const std::size_t end = text.find('\n', at + 1);
  // Both newlines stay and the old value is dropped: `subgrade_cbr = 6` becomes `subgrade_cbr =
  // @`.
  return text.replace(at + 1, end - at - 1, key + " = @");
}

PointCase one(const char* what, const char* design, const std::string& key,
              std::vector<std::string> values) {
  // The key and its values are each wrapped in a list of one, so the test body expects as many
  // points as there are values.
  return {what, varying(design, key), {key}, {std::move(values)}};
}

INSTANTIATE_TEST_SUITE_P(
    PlainInputs, StudyPoints,
    ::testing::Values(
        one("concrete strength", kNew, "concrete_strength", {"500", "650.5", "900"}),
        one("stabilized base", kNew, "stabilized_base_thickness", {"0", "3.5", "8"}),
        one("modulus", kNew, "elastic_modulus", {"3000000", "5000000"}),
        one("Poisson's ratio", kNew, "poisson_ratio", {"0", "0.2", "0.35"}),
        PointCase{"load and departures",
                  kTraffic,
                  {"load", "departures"},
                  {{"0", "300000", "420000"}, {"600", "12000"}}},
        PointCase{"freezing index and density",
                  kFrost,
                  {"degree_days", "dry_density"},
                  {{"200", "1500", "4500"}, {"100", "150"}}},
        one("base slab", kOverlay, "base_slab_thickness", {"6", "12"}),
        one("base slab strength", kOverlay, "existing_slab_strength", {"500", "750"}),
        one("rigid condition", kOverlay, "rigid_condition_index", {"0", "0.35", "1"}),
        one("flexible condition", kOverlay, "flexible_condition_index", {"0", "0.6", "1"}),
        one("subgrade CBR", kFlexible, "subgrade_cbr", {"3", "9.5", "20"}),
        one("base factor", kFlexible, "base_equivalency_factor", {"1", "1.6", "2"}),
        one("subbase factor", kFlexible, "subbase_equivalency_factor", {"1.2", "2.4"}),
        PointCase{"strength and modulus",
                  kStrengthAndModulus,
                  {"concrete_strength", "elastic_modulus"},
                  {{"550", "800"}, {"3500000", "4500000"}}}),
    [](const ::testing::TestParamInfo<PointCase>& param) {
      std::string name = param.param.what;
      for (char& ch : name)
        if (std::isalnum(static_cast<unsigned char>(ch)) == 0) ch = '_';
      // Test names may hold only letters, digits and underscores, so "Poisson's ratio" becomes
      // `Poisson_s_ratio`.
      return name;
    });

TEST(StudyPointRefusals, AreTheReadersLine) {
  MemoryStudy memory;
  const StudyRun run = memory.run_file(std::string(kNew) +
                                       "\n[[study]]\nname = \"s\"\ndesign = \"d\"\n"
                                       "vary = { concrete_strength = [600, 700], "
                                       "poisson_ratio = [0.1, 0.5, 1] }\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "ktz-study: in.toml:14: poisson_ratio: Poisson's ratio must be >= 0 and < 1 (1)\n");
}

}  // namespace

}  // namespace ktz::test
