// ktz-study against the interactive programs: random designs of both programs are written
// once as [[design]] tables and once as the answer file of an interactive session that
// enters the same design and outputs it to disk. The disk reports of --reports must equal
// the programs' byte for byte, and every number of the CSV must be the one the report
// prints (to its printed decimals).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_dir.h"
#include "tests/support/text_lines.h"
#include "tests/support/transcript.h"

namespace ktz::test {

namespace {

/// The aircraft of the sample data files in file order (the light aircraft left out) and
/// their gear classes.
struct SampleAircraft {
  const char* name;
  int gear_class;
};
constexpr SampleAircraft kRigidAircraft[] = {{"SINGLE 30K", 1},   {"SINGLE 60K", 1},
                                             {"DUAL 100K", 2},    {"DUAL 200K", 2},
                                             {"DTANDEM 400K", 3}, {"DTANDEM 800K", 3}};
constexpr SampleAircraft kFlexibleAircraft[] = {{"SINGLE 30K", 1},   {"SINGLE 60K", 1},
                                                {"DUAL 100K", 2},    {"DUAL 200K", 2},
                                                {"DTANDEM 400K", 3}, {"DTANDEM 600K", 3}};
constexpr std::uint32_t kSeed = 20261225;
constexpr int kDesignsPerProgram = 160;

/// A design written twice: as a [[design]] table and as the answers of a session.
struct RandomDesign {
  std::string name;
  bool rigid = true;
  std::string toml;
  std::string answers;
  std::string data_file;          ///< the aircraft data file, copied to the program's own name
  std::vector<int> gear_classes;  ///< of the traffic entries, in order
  /// The stabilized layers were asked with a last type other than 0, which a report repeats.
  bool stabilization_reported = false;
  int passes = 2;  ///< computations shown: on the screen, then for each report request
};

class Dice {
 public:
  explicit Dice(std::uint32_t seed) : engine_(seed) {}
  int between(int low, int high) {
    return low + static_cast<int>(engine_() % static_cast<std::uint32_t>(high - low + 1));
  }
  bool chance(int percent) { return between(1, 100) <= percent; }
  /// A number from low to high in steps of 1/scale, as text.
  std::string number(int low, int high, int scale) {
    return scaled(between(low * scale, high * scale), scale);
  }
  /// v / scale as text with its decimals (scale 1, 10 or 100).
  static std::string scaled(int v, int scale) {
    std::ostringstream s;
    if (scale == 1) {
      s << v;
    } else {
      s << v / scale << '.' << std::string(scale == 100 && v % scale < 10 ? "0" : "") << v % scale;
    }
    return s.str();
  }

 private:
  std::mt19937 engine_;
};

struct Lines {
  std::string text;
  Lines& operator<<(const std::string& line) {
    text += line + "\n";
    return *this;
  }
};

/// The traffic of a design: aircraft 1 to 6 of the file with a load (0: the gross load)
/// and departures.
struct Pick {
  int index;
  std::string load;
  std::string departures;
};

std::vector<Pick> random_traffic(Dice& dice) {
  std::vector<Pick> picks(static_cast<std::size_t>(dice.between(1, 4)));
  for (Pick& p : picks) {
    p.index = dice.between(1, 6);
    p.load = dice.chance(50) ? "0" : dice.number(20, 900, 1) + "000";
    p.departures = dice.number(10, 40000, 1);
  }
  return picks;
}

std::string traffic_toml(const std::vector<Pick>& picks, const SampleAircraft* aircraft) {
  std::string t = "traffic = [\n";
  for (const Pick& p : picks) {
    t += std::string("  { aircraft = \"") + aircraft[p.index - 1].name + "\"";
    if (p.load != "0") t += ", load = " + p.load;
    t += ", departures = " + p.departures + " },\n";
  }
  return t + "]\n";
}

void traffic_answers(Lines& a, const std::vector<Pick>& picks) {
  for (const Pick& p : picks) a << std::to_string(p.index) << p.load << p.departures;
  a << "0";
}

RandomDesign random_rigid(Dice& dice, int n) {
  RandomDesign d;
  d.name = "rigid-" + std::to_string(n);
  d.data_file = "RCRAFT.OKT";
  Lines a;
  std::string t = "[[design]]\nprogram = \"rigid\"\nname = \"" + d.name + "\"\n";
  a << "";  // the continue prompt after the aircraft list is read
  const std::vector<Pick> picks = random_traffic(dice);
  t += traffic_toml(picks, kRigidAircraft);
  traffic_answers(a, picks);
  for (const Pick& p : picks) d.gear_classes.push_back(kRigidAircraft[p.index - 1].gear_class);
  bool dual_tandem = false;
  for (const Pick& p : picks)
    dual_tandem = dual_tandem || kRigidAircraft[p.index - 1].gear_class == 3;
  if (dual_tandem) {
    const int option = dice.between(1, 2);
    if (option == 2) t += "design_option = 2\n";
    a << std::to_string(option);
  }
  const bool overlay = dice.chance(35);
  if (overlay) t += "pavement_type = 2\n";
  a << (overlay ? "2" : "1");

  const int frost_code = dice.chance(45) ? -1 : dice.between(0, 4);
  std::string granular;
  std::string granular_type;
  if (frost_code >= 0) {
    const std::string degree_days = dice.number(200, 4500, 1);
    const std::string density = dice.number(100, 150, 1);
    t += "frost_code = " + std::to_string(frost_code) + "\ndegree_days = " + degree_days +
         "\ndry_density = " + density + "\n";
    // An empty line for the pause of a failed frost lookup; the number prompts skip it.
    a << "1" << std::to_string(frost_code) << degree_days << density << "";
    if (frost_code == 0) {
      const std::string k = dice.number(25, 600, 1);
      t += "subgrade_k = " + k + "\n";
      a << k;
      if (dice.chance(50)) {
        granular = dice.number(2, 12, 1);
        granular_type = std::to_string(dice.between(1, 2));
      }
    } else {
      const std::string nonfrost = dice.chance(30) ? "0" : dice.number(0, 16, 10);
      t += "nonfrost_base_thickness = " + nonfrost + "\n";
      a << nonfrost;
      if (frost_code == 1) a << "";  // the frost penetration screen
    }
  } else {
    const std::string k = dice.number(25, 600, 1);
    t += "subgrade_k = " + k + "\n";
    a << "2" << k;
    if (dice.chance(60)) {
      granular = dice.number(2, 12, 1);
      granular_type = std::to_string(dice.between(1, 2));
      a << granular << granular_type;
    } else {
      a << "0";
    }
  }
  if (!granular.empty()) {
    t += "granular_base_thickness = " + granular + "\ngranular_base_type = " + granular_type + "\n";
  }
  const std::string stabilized = dice.chance(50) ? "0" : dice.number(1, 10, 1);
  if (stabilized != "0") t += "stabilized_base_thickness = " + stabilized + "\n";
  a << stabilized;
  if (overlay) {
    const std::string slab = dice.number(6, 16, 1);
    const std::string strength = dice.number(500, 750, 1);
    const std::string rigid_index = dice.number(0, 1, 100);
    const std::string flexible_index = dice.number(0, 1, 100);
    t += "base_slab_thickness = " + slab + "\nexisting_slab_strength = " + strength +
         "\nrigid_condition_index = " + rigid_index +
         "\nflexible_condition_index = " + flexible_index + "\n";
    a << slab << strength << rigid_index << flexible_index;
  }
  const std::string strength = dice.number(500, 850, 1);
  t += "concrete_strength = " + strength + "\n";
  a << strength;
  const int steel = dice.between(0, 2);
  if (steel == 0) {
    a << "0";
  } else {
    const std::string amount =
        steel == 1 ? Dice::scaled(dice.between(1, 200), 100) : dice.number(15, 70, 1);
    const std::string type = std::to_string(dice.between(1, 6));
    t += std::string(steel == 1 ? "steel_area = " : "slab_length = ") + amount +
         "\nsteel_type = " + type + "\n";
    a << amount << type;
  }
  if (dice.chance(20)) {
    t += "elastic_modulus = 4500000\npoisson_ratio = 0.2\n";
    a << "12"
      << "4500000"
      << "13"
      << "0.2";
  }
  // A frost code 0 design takes its granular base through the review menu.
  if (frost_code == 0 && !granular.empty()) a << "6" << granular << granular_type;
  a << "23";
  for (int i = 0; i < 12; ++i) a << "";  // the pauses of the screen pass, whatever they are
  a << "3" << d.name << "REPORT"
    << "1";
  d.toml = t + "project_title = \"" + d.name + "\"\n\n";
  d.answers = a.text;
  return d;
}

RandomDesign random_flexible(Dice& dice, int n) {
  RandomDesign d;
  d.rigid = false;
  d.name = "flexible-" + std::to_string(n);
  Lines a;
  std::string t = "[[design]]\nprogram = \"flexible\"\nname = \"" + d.name + "\"\n";
  // A quarter of them on aircraft whose thickness solutions do not close.
  d.data_file = dice.chance(25) ? "SWING.OKT" : "FCRAFT.OKT";
  if (d.data_file != "FCRAFT.OKT") t += "aircraft_file = \"" + d.data_file + "\"\n";
  a << "";
  const std::vector<Pick> picks = random_traffic(dice);
  t += traffic_toml(picks, kFlexibleAircraft);
  traffic_answers(a, picks);
  for (const Pick& p : picks) d.gear_classes.push_back(kFlexibleAircraft[p.index - 1].gear_class);

  const int code = dice.chance(40) ? -1 : dice.between(0, 4);
  std::vector<std::string> review;
  bool review_lookup_fails = false;
  if (code == -1) {
    const std::string cbr = dice.number(2, 20, 10);
    t += "subgrade_cbr = " + cbr + "\n";
    a << "2" << cbr;
  } else {
    t += "subgrade_frost_code = " + std::to_string(code) + "\n";
    a << "1" << std::to_string(code);
    // Now and then a density outside the table, which fails the lookup.
    const std::string degree_days = dice.number(200, 4500, 1);
    const std::string density = dice.chance(10) ? "160" : dice.number(100, 150, 1);
    if (code == 0) {
      const std::string cbr = dice.number(2, 20, 10);
      t += "degree_days = " + degree_days + "\ndry_density = " + density +
           "\nsubgrade_cbr = " + cbr + "\n";
      a << degree_days << density << "" << cbr;
    } else if (dice.chance(50)) {
      t += "degree_days = " + degree_days + "\ndry_density = " + density + "\n";
      review = {"15", degree_days, "", "16", density, ""};
      review_lookup_fails = density == "160";
    }
  }
  const int subbases = dice.between(0, 3);
  a << std::to_string(subbases);
  std::string cbr_list;
  std::string code_list;
  for (int j = 1; j <= subbases; ++j) {
    const std::string cbr = dice.number(8 + 8 * j, 12 + 8 * j, 1);
    std::string value = cbr;
    if (code >= 1) {
      const int sub = dice.between(-1, 4);
      code_list += (j > 1 ? ", " : "") + std::to_string(sub);
      if (sub == -1) {
        a << "2" << cbr;
      } else {
        a << "1" << std::to_string(sub);
        if (sub == 0) {
          a << cbr;
        } else {
          value = "0";
        }
      }
    } else {
      a << cbr;
    }
    cbr_list += (j > 1 ? ", " : "") + value;
  }
  if (subbases > 0) t += "subbase_cbr = [" + cbr_list + "]\n";
  if (!code_list.empty()) t += "subbase_frost_code = [" + code_list + "]\n";
  const int base = dice.between(1, 2);
  t += base == 1 ? "base_item = 209\n" : "base_item = 208\n";
  a << std::to_string(base);
  for (const std::string& r : review) a << r;
  a << "18";
  for (int i = 0; i < 6; ++i) a << "";
  // Now and then each optional section of the end-of-run menu, asked in any order; the
  // report repeats them in its own order.
  std::vector<std::vector<std::string>> sections;
  if (dice.chance(30)) {
    const std::string type = std::to_string(dice.between(1, 2));
    t += "compaction_subgrade_type = " + type + "\n";
    sections.push_back({"4", type, ""});
  }
  if (dice.chance(35)) {
    // A type outside 1 to 6 stands for the first material; a last type of 0 leaves the
    // section out of the report.
    auto type = [&] { return dice.chance(15) ? dice.between(0, 1) * 9 : dice.between(1, 6); };
    auto factor = [&] { return Dice::scaled(dice.between(50, 250), 100); };
    int last = type();
    const std::string base_factor = factor();
    t += "base_stabilization_type = " + std::to_string(last) +
         "\nbase_equivalency_factor = " + base_factor + "\n";
    std::vector<std::string> answers = {"3", std::to_string(last), base_factor};
    if (subbases > 0) {
      last = type();
      const std::string subbase_factor = factor();
      t += "subbase_stabilization_type = " + std::to_string(last) +
           "\nsubbase_equivalency_factor = " + subbase_factor + "\n";
      answers.insert(answers.end(), {std::to_string(last), subbase_factor});
    }
    // The pause after the summary, then the one before the menu.
    answers.insert(answers.end(), {"", ""});
    sections.push_back(answers);
    d.stabilization_reported = last != 0;
  }
  if (dice.chance(35)) {
    const std::string swell = std::to_string(dice.between(1, 3));
    const std::string moisture = std::to_string(dice.between(1, 2));
    t += "swell_potential = " + swell + "\nmoisture_potential = " + moisture + "\n";
    sections.push_back({"5", swell, moisture, ""});
  }
  for (std::size_t i = sections.size(); i > 1; --i) {
    std::swap(sections[i - 1],
              sections[static_cast<std::size_t>(dice.between(0, static_cast<int>(i) - 1))]);
  }
  for (const std::vector<std::string>& section : sections) {
    for (const std::string& answer : section) a << answer;
  }
  // Inputs outside the frost table are refused for a report: the review menu comes back,
  // and the next request (the inputs left as they are) writes it.
  if (review_lookup_fails) {
    d.passes = 3;
    a << "6"
      << "18";
    for (int i = 0; i < 6; ++i) a << "";
  }
  a << "6" << d.name << "REPORT";
  // The report pauses after the stabilization summary as the screen does.
  if (d.stabilization_reported) a << "";
  a << "1";
  d.toml = t + "project_title = \"" + d.name + "\"\n\n";
  d.answers = a.text;
  return d;
}

/// The CSV rows by design name and area; each row as column name to text.
using CsvRow = std::map<std::string, std::string>;

std::vector<std::string> split(const std::string& line, char sep) {
  std::vector<std::string> out(1);
  for (char ch : line) {
    if (ch == sep) {
      out.emplace_back();
    } else {
      out.back() += ch;
    }
  }
  return out;
}

std::map<std::string, std::vector<CsvRow>> read_csv(const std::string& text) {
  std::map<std::string, std::vector<CsvRow>> rows;
  const std::vector<std::string> lines = lines_of(text);
  const std::vector<std::string> header = split(lines.at(0), ',');
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> cells = split(lines[i], ',');
    CsvRow row;
    for (std::size_t c = 0; c < header.size() && c < cells.size(); ++c) row[header[c]] = cells[c];
    rows[row["design"]].push_back(row);
  }
  return rows;
}

std::vector<std::string> tokens(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

/// `csv` printed with as many decimals as `printed` has (the report's F formats end in a
/// point when they have none); an asterisk field is not a number to compare.
void expect_printed(const std::string& printed, const std::string& csv, const std::string& what) {
  if (printed.find('*') != std::string::npos) return;
  // The CSV holds the report's digits, its trailing zeros and point dropped.
  std::string expected = printed;
  const std::size_t sign = expected[0] == '-' ? 1 : 0;
  if (expected.size() > sign && expected[sign] == '.') expected.insert(sign, "0");
  if (expected.find('.') != std::string::npos) {
    while (expected.back() == '0') expected.pop_back();
    if (expected.back() == '.') expected.pop_back();
  }
  if (expected == "-0") expected = "0";
  EXPECT_EQ(csv.empty() ? "0" : csv, expected) << what << " (report " << printed << ")";
}

/// The first report line at or after `from` whose tokens start with `head`.
int find_row(const std::vector<std::string>& report, const std::vector<std::string>& head,
             int from = 0) {
  for (std::size_t i = static_cast<std::size_t>(from); i < report.size(); ++i) {
    const std::vector<std::string> t = tokens(report[i]);
    if (t.size() >= head.size() && std::equal(head.begin(), head.end(), t.begin())) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void check_departures(const std::vector<std::string>& report, const std::vector<CsvRow>& rows,
                      const std::string& name) {
  const CsvRow& r = rows.at(0);
  const std::vector<std::string> per_entry = split(r.at("equivalent_departures"), ';');
  if (per_entry.size() > 1) {
    int at = -1;
    for (std::size_t i = 0; i < report.size() && at < 0; ++i) {
      if (report[i].find("EQUIV") != std::string::npos) at = static_cast<int>(i);
    }
    ASSERT_GE(at, 0) << name;
    std::size_t entry = 0;
    for (std::size_t i = static_cast<std::size_t>(at) + 1;
         i < report.size() && entry < per_entry.size(); ++i) {
      const std::vector<std::string> t = tokens(report[i]);
      if (t.size() < 4 || t[0].find("---") == 0 || t[0] == "LOAD") continue;
      expect_printed(t.back(), per_entry[entry],
                     name + " equivalent departures " + std::to_string(entry + 1));
      ++entry;
    }
    EXPECT_EQ(entry, per_entry.size()) << name;
  }
  int line = -1;
  for (std::size_t i = 0; i < report.size() && line < 0; ++i) {
    if (report[i].find("DESIGN LOAD =") != std::string::npos) line = static_cast<int>(i);
  }
  ASSERT_GE(line, 0) << name;
  EXPECT_NE(report[static_cast<std::size_t>(line)].find(r.at("controlling_aircraft")),
            std::string::npos)
      << name;
  const std::vector<std::string> t = tokens(report[static_cast<std::size_t>(line)]);
  const auto load_at = std::find(t.begin(), t.end(), "LOAD");
  ASSERT_NE(load_at, t.end());
  expect_printed(*(load_at + 2), r.at("design_load"), name + " design load");
  std::string departures;
  if (r.at("program") == "rigid") {
    departures = t.back();
  } else {
    const int next = line + 1;
    departures = tokens(report.at(static_cast<std::size_t>(next))).back();
  }
  expect_printed(departures, r.at("design_departures"), name + " design departures");
}

void check_rigid_rows(const std::vector<std::string>& report, const std::vector<CsvRow>& rows,
                      const std::string& name) {
  for (const CsvRow& r : rows) {
    const std::string area = r.at("area");
    const std::string what = name + " " + area;
    if (!r.at("slab_thickness").empty()) {
      const int at = find_row(report, {area});
      ASSERT_GE(at, 0) << what;
      const std::vector<std::string> t = tokens(report[static_cast<std::size_t>(at)]);
      ASSERT_GE(t.size(), 7U) << what;
      expect_printed(t[1], r.at("slab_thickness"), what + " slab");
      expect_printed(t[2], r.at("steel_area"), what + " steel");
      std::size_t next = 3;
      if (std::stod(r.at("steel_area")) > 0) {
        expect_printed(t[next++], r.at("slab_length"), what + " slab length");
      } else {
        EXPECT_EQ(t[3] + " " + t[4] + " " + t[5], r.at("joint_spacing")) << what;
        next = 6;
      }
      expect_printed(t.at(next), r.at("dowel_length"), what + " dowel length");
      expect_printed(t.at(next + 1), r.at("dowel_spacing"), what + " dowel spacing");
      expect_printed(t.at(next + 2), r.at("dowel_diameter"), what + " dowel diameter");
    } else {
      const int block = find_row(report, {"RESULTS", "FOR", area});
      ASSERT_GE(block, 0) << what;
      const std::vector<std::string> hd = tokens(report.at(static_cast<std::size_t>(block) + 1));
      const auto arrow = std::find(hd.begin(), hd.end(), "==>");
      ASSERT_TRUE(arrow != hd.end() && arrow + 1 != hd.end()) << what;
      // A raised thickness is followed at once by its computed value in parentheses.
      const std::string printed = (arrow + 1)->substr(0, (arrow + 1)->find('('));
      expect_printed(printed, r.at("required_thickness"), what + " required");
      const int pb = find_row(report, {"PART", "BND"}, block);
      const int nb = find_row(report, {"NO", "BOND"}, block);
      const int fl = find_row(report, {"FLEXIBLE"}, block);
      ASSERT_GE(nb, 0) << what;
      ASSERT_GE(fl, 0) << what;
      if (!r.at("partially_bonded_thickness").empty()) {
        ASSERT_TRUE(pb >= 0 && pb < nb) << what;
        const std::vector<std::string> t = tokens(report[static_cast<std::size_t>(pb)]);
        expect_printed(t[2], r.at("partially_bonded_thickness"), what + " partially bonded");
        expect_printed(t[3], r.at("partially_bonded_steel_area"), what + " partially bonded steel");
      } else {
        EXPECT_TRUE(pb < 0 || pb > nb) << what << ": a partially bonded row not in the CSV";
      }
      const std::vector<std::string> t = tokens(report[static_cast<std::size_t>(nb)]);
      expect_printed(t[2], r.at("unbonded_thickness"), what + " unbonded");
      expect_printed(t[3], r.at("unbonded_steel_area"), what + " unbonded steel");
      expect_printed(tokens(report[static_cast<std::size_t>(fl)]).at(1),
                     r.at("flexible_overlay_thickness"), what + " flexible overlay");
    }
  }
}

/// The thickness table that starts at or after `from`: each area's row against the CSV's
/// base and subbase columns named `prefix` + layer + `suffix`.
void check_area_table(const std::vector<std::string>& report, const std::vector<CsvRow>& rows,
                      const std::string& name, int from, const std::string& suffix) {
  for (const CsvRow& r : rows) {
    const std::string area = r.at("area");
    const std::string what = name + " " + area + suffix;
    const int at = find_row(report, {area}, from);
    ASSERT_GE(at, 0) << what;
    const std::vector<std::string> t = tokens(report[static_cast<std::size_t>(at)]);
    expect_printed(t.at(1), r.at("surface_thickness"), what + " surface");
    expect_printed(t.at(2), r.at("base" + suffix + "_thickness"), what + " base");
    // The table shows the subbases from the top one down.
    std::size_t column = 3;
    for (int j = 3; j >= 1; --j) {
      const std::string& v = r.at("subbase_" + std::to_string(j) + suffix + "_thickness");
      if (v.empty()) continue;
      expect_printed(t.at(column++), v, what + " subbase " + std::to_string(j));
    }
    EXPECT_EQ(column, t.size()) << what;
  }
}

/// The stabilized section (its minimum total thickness and its table) and the swelling
/// advice (its treatment and lime depth) against the critical row.
void check_optional_sections(const std::vector<std::string>& report,
                             const std::vector<CsvRow>& rows, const std::string& name,
                             bool stabilization_reported) {
  const CsvRow& critical = rows.at(0);
  const int summary = find_row(report, {"THICKNESSES", "FOR", "STABILIZATION"});
  if (!stabilization_reported) {
    EXPECT_EQ(summary, -1) << name;
  } else {
    ASSERT_GE(summary, 0) << name;
    const int note = find_row(report, {"NOTE:", "MIN.", "TOTAL"}, summary);
    ASSERT_GE(note, 0) << name;
    const std::vector<std::string> t = tokens(report[static_cast<std::size_t>(note)]);
    expect_printed(t.at(t.size() - 2), critical.at("minimum_total_thickness"),
                   name + " minimum total thickness");
    check_area_table(report, rows, name, summary, "_stabilized");
  }
  const int advice = find_row(report, {"SUBGRADE", "TREATMENT", "FOR"});
  if (critical.at("swelling_treatment").empty()) {
    EXPECT_EQ(advice, -1) << name;
    return;
  }
  ASSERT_GE(advice, 0) << name;
  const int treatment = std::stoi(critical.at("swelling_treatment"));
  const int lime = find_row(report, {"STABILIZE", "SOIL", "WITH", "LIME"}, advice);
  EXPECT_EQ(find_row(report, {"COMPACT", "SOIL"}, advice) >= 0, treatment == 1) << name;
  EXPECT_EQ(find_row(report, {"OR", "RAISE", "GRADE"}, advice) >= 0, treatment == 4) << name;
  if (critical.at("lime_depth").empty()) {
    EXPECT_EQ(lime, -1) << name;
  } else {
    ASSERT_GE(lime, 0) << name;
    const std::vector<std::string> t = tokens(report[static_cast<std::size_t>(lime)]);
    EXPECT_EQ(t.at(10), critical.at("lime_depth")) << name;
  }
}

void check_flexible_rows(const std::vector<std::string>& report, const std::vector<CsvRow>& rows,
                         const std::string& name) {
  check_area_table(report, rows, name, 0, "");
  // The compaction table: "CRITICAL 0.0 TO d1 d1 TO d2 d2 TO d3 d3 TO d4".
  const CsvRow& critical = rows.at(0);
  if (critical.at("compaction_depth_1").empty()) {
    EXPECT_EQ(find_row(report, {"COMPACTION"}), -1) << name;
    return;
  }
  int at = -1;
  for (int from = 0; (from = find_row(report, {"CRITICAL"}, from)) >= 0 && at < 0; ++from) {
    const std::vector<std::string> t = tokens(report[static_cast<std::size_t>(from)]);
    if (t.size() > 2 && t[2] == "TO") at = from;
  }
  ASSERT_GE(at, 0) << name << ": no compaction table";
  const std::vector<std::string> t = tokens(report[static_cast<std::size_t>(at)]);
  ASSERT_EQ(t.size(), 13U) << name;
  for (std::size_t zone = 1; zone <= 4; ++zone) {
    expect_printed(t[3 * zone], critical.at("compaction_depth_" + std::to_string(zone)),
                   name + " compaction depth " + std::to_string(zone));
  }
}

TEST(StudyEquivalence, RandomDesignsGiveTheProgramsNumbersAndReports) {
  Dice dice(kSeed);
  std::vector<RandomDesign> designs;
  for (int n = 1; n <= kDesignsPerProgram; ++n) {
    designs.push_back(random_rigid(dice, n));
    designs.push_back(random_flexible(dice, n));
  }
  TestDir dir;
  std::string toml;
  for (const RandomDesign& d : designs) toml += d.toml;
  dir.write("designs.toml", toml);
  std::filesystem::copy_file(std::string(SAMPLE_DATA_DIR) + "/RCRAFT.OKT", dir.file("RCRAFT.OKT"));
  std::filesystem::copy_file(std::string(SAMPLE_DATA_DIR) + "/FCRAFT.OKT", dir.file("FCRAFT.OKT"));
  std::filesystem::copy_file(std::string(FIXTURE_DIR) + "/SWING.OKT", dir.file("SWING.OKT"));
  const ProgramRun study = run_program(KTZ_STUDY_PATH, dir, "",
                                       {"run", "--reports", "reports", "designs.toml", "-j", "4"});
  ASSERT_EQ(study.status, 0) << study.errors;
  const auto csv = read_csv(study.screen);
  ASSERT_EQ(csv.size(), designs.size());

  int non_closures = 0;
  int lookup_failures = 0;
  std::set<std::pair<int, int>> conversions[2];
  int stabilized_reported = 0;
  int stabilized_left_out = 0;
  std::set<std::string> treatments;
  for (const RandomDesign& d : designs) {
    SCOPED_TRACE(d.name + "\n" + d.toml);
    TestDir session;
    std::filesystem::copy_file(dir.file(d.data_file),
                               session.file(d.rigid ? "RCRAFT.OKT" : "FCRAFT.OKT"));
    const ProgramRun run = run_program(d.rigid ? KTZ412M_PATH : KTZ413M_PATH, session, d.answers);
    ASSERT_EQ(run.status, 0) << run.errors
                             << run.screen.substr(
                                    run.screen.size() > 3000 ? run.screen.size() - 3000 : 0);
    const std::string report = session.read("REPORT");
    ASSERT_EQ(dir.read("reports/" + d.name + ".txt"), report);

    const std::vector<CsvRow>& rows = csv.at(d.name);
    ASSERT_EQ(rows.size(), 3U);
    const std::vector<std::string> lines = lines_of(report);
    check_departures(lines, rows, d.name);
    if (d.rigid) {
      check_rigid_rows(lines, rows, d.name);
    } else {
      check_flexible_rows(lines, rows, d.name);
      check_optional_sections(lines, rows, d.name, d.stabilization_reported);
    }
    // The screen shows each non-closure of the design once for every pass (the screen, the
    // disk, and a second screen pass when the first report was refused for its frost
    // inputs), the one of the stabilized section's minimum thickness for its dialogue and
    // its report, and a failed frost lookup once in the dialogue.
    const int shown = count_of(run.screen, "WILL NOT CLOSE");
    const int counted = std::stoi(rows[0].at("non_closures"));
    const bool stabilized = !rows[0].at("base_stabilized_thickness").empty();
    const int section_shows = 1 + (d.stabilization_reported ? 1 : 0);
    bool explained = false;
    for (int in_section = 0; in_section <= (stabilized ? 1 : 0); ++in_section) {
      explained =
          explained || shown == d.passes * (counted - in_section) + section_shows * in_section;
    }
    EXPECT_TRUE(explained) << shown << " shown, " << counted << " counted";
    const bool failed = count_of(run.screen, "INTERPOLATION ROUTINE FAILURE") > 0;
    EXPECT_EQ(failed, rows[0].at("lookup_failure") == "1");
    non_closures += shown > 0 ? 1 : 0;
    // The gear classes each mix entry is converted between (controlling, entry).
    int controlling = 0;
    for (const SampleAircraft& k : d.rigid ? kRigidAircraft : kFlexibleAircraft) {
      if (rows[0].at("controlling_aircraft") == k.name) controlling = k.gear_class;
    }
    if (d.gear_classes.size() > 1) {
      for (int g : d.gear_classes) conversions[d.rigid ? 0 : 1].insert({controlling, g});
    }
    lookup_failures += failed ? 1 : 0;
    if (!d.rigid && !rows[0].at("base_stabilized_thickness").empty()) {
      ++(d.stabilization_reported ? stabilized_reported : stabilized_left_out);
    }
    if (!d.rigid) treatments.insert(rows[0].at("swelling_treatment"));
  }
  // The random designs reach the failure paths too.
  EXPECT_GT(lookup_failures, 0);
  EXPECT_GT(non_closures, 0);
  EXPECT_EQ(conversions[0].size(), 9U) << "rigid gear conversions";
  EXPECT_EQ(conversions[1].size(), 9U) << "flexible gear conversions";
  EXPECT_GT(stabilized_reported, 0);
  EXPECT_GT(stabilized_left_out, 0) << "a last stabilization type of 0";
  EXPECT_EQ(treatments, (std::set<std::string>{"", "1", "2", "3", "4"}));
}

}  // namespace

}  // namespace ktz::test
