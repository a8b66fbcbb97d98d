// ktz-study's reading of a study file, run in process: each refusal is one line naming the
// file, the line, the key and the rule, with status 1 and nothing on standard output; the
// cells a design leaves empty stay empty; every number is read from its own text, whatever
// stands before it on the line; a file too large or too deep for the parser is refused
// before the parser sees it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "study/aircraft_data.h"
#include "tests/study/memory_study.h"
#include "tests/study/valid_designs.h"
#include "tests/support/text_lines.h"

namespace ktz::test {

namespace {

/// A design of `entries` traffic entries.
std::string rigid_with_traffic(int entries) {
  std::string toml = "[[design]]\nprogram = \"rigid\"\nname = \"mix\"\ntraffic = [\n";
  for (int i = 0; i < entries; ++i) toml += "  { aircraft = \"DUAL 100K\", departures = 10 },\n";
  return toml + "]\nsubgrade_k = 150\nconcrete_strength = 650\n";
}

/// `parts` parts named `part`, joined by dots.
std::string dotted(const std::string& part, int parts) {
  std::string key = part;
  for (int i = 1; i < parts; ++i) key.append(".").append(part);
  return key;
}

/// A key `levels` inline tables deep, each key of seven parts.
std::string nested_tables(int levels) {
  std::string value = "1";
  for (int i = 0; i < levels; ++i)
    value = std::string("{ a.b.c.d.e.f.g = ").append(value).append(" }");
  return value;
}

/// A name usable in a test's name: what is not a letter or digit becomes '_'.
std::string test_name(const char* what) {
  std::string name = what;
  for (char& ch : name)
    if (std::isalnum(static_cast<unsigned char>(ch)) == 0) ch = '_';
  return name;
}

struct BadInput {
  const char* what;
  std::string toml;
  const char* message;  ///< the whole line on standard error
};

void PrintTo(const BadInput& input, std::ostream* os) {
  *os << input.what;
}

class StudyRefusals : public ::testing::TestWithParam<BadInput> {};

TEST_P(StudyRefusals, OneLineNamingFileLineKeyAndRule) {
  MemoryStudy study;
  const StudyRun run = study.run_file(GetParam().toml);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, std::string("ktz-study: ") + GetParam().message + "\n");
  // The file is read as a stream: the rows of the valid designs before the fault are out
  // (the heading with the first of them), nothing of the faulty one.
  std::istringstream out(run.out);
  for (std::string line; std::getline(out, line);) {
    EXPECT_TRUE(line.rfind("design,", 0) == 0 || line.rfind("apron,", 0) == 0 ||
                line.rfind("taxiway,", 0) == 0)
        << line;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, StudyRefusals,
    ::testing::Values(
        BadInput{"unknown key", kRigid + "concrete_strenght = 700\n",
                 "in.toml:7: concrete_strenght: unknown key for a rigid design"},
        BadInput{"refused strength",
                 kRigid + "[[design]]\nprogram = \"rigid\"\nname = \"b\"\n"
                          "traffic = [{ aircraft = \"DUAL 100K\", "
                          "departures = 5 }]\nsubgrade_k = 100\n"
                          "concrete_strength = -650\n",
                 "in.toml:12: concrete_strength: the flexural strength must be greater than 0 "
                 "(-650)"},
        BadInput{"degree days outside the table",
                 kRigid + "frost_code = 0\ndegree_days = 4500.1\ndry_density = 120\n",
                 "in.toml:8: degree_days: the number of degree days must be >= 200 and <= "
                 "4500 (4500.1)"},
        BadInput{"dry density above the table",
                 kRigid + "frost_code = 0\ndegree_days = 1500\ndry_density = 155\n",
                 "in.toml:9: dry_density: the density must be >= 100 and <= 150 (155)"},
        BadInput{"rigid frost without dry density", kRigid + "frost_code = 0\ndegree_days = 1500\n",
                 "in.toml:7: frost_code: needs dry_density (100 to 150)"},
        BadInput{"rigid frost without degree days", kRigid + "frost_code = 2\ndry_density = 120\n",
                 "in.toml:7: frost_code: needs degree_days (200 to 4500)"},
        BadInput{"flexible frost without dry density",
                 kFlexible + "subgrade_frost_code = 0\ndegree_days = 1500\n",
                 "in.toml:7: subgrade_frost_code: needs dry_density"},
        BadInput{"flexible frost without degree days",
                 kFlexible + "subgrade_frost_code = 0\ndry_density = 120\n",
                 "in.toml:7: subgrade_frost_code: needs degree_days"},
        BadInput{"key of a frost design without frost", kRigid + "dry_density = 120\n",
                 "in.toml:7: dry_density: needs frost_code: frost is not considered without "
                 "one"},
        BadInput{"a 31st traffic entry", rigid_with_traffic(31),
                 "in.toml:4: traffic: holds more than the 30 aircraft of a traffic mix"},
        BadInput{"zero departures",
                 "[[design]]\nprogram = \"flexible\"\nname = \"f\"\nsubgrade_cbr = 6\n"
                 "traffic = [\n  { aircraft = \"DUAL 100K\", departures = 0 },\n]\n",
                 "in.toml:6: traffic.departures: must be greater than 0 (0)"},
        BadInput{"unknown aircraft",
                 "[[design]]\nprogram = \"flexible\"\nname = \"f\"\nsubgrade_cbr = 6\n"
                 "traffic = [{ aircraft = \"DUAL 150K\", departures = 10 }]\n",
                 "in.toml:5: traffic.aircraft: no aircraft \"DUAL 150K\" in FCRAFT.OKT; did you "
                 "mean \"DUAL 100K\" or \"DUAL 200K\"? (ktz-study aircraft FCRAFT.OKT lists them)"},
        BadInput{"aircraft in small letters",
                 "[[design]]\nprogram = \"rigid\"\nname = \"r\"\nsubgrade_k = 100\n"
                 "concrete_strength = 650\ntraffic = [{ aircraft = \"dual 100k\" }]\n",
                 "in.toml:6: traffic.aircraft: no aircraft \"dual 100k\" in RCRAFT.OKT; did you "
                 "mean \"DUAL 100K\" or \"DUAL 200K\"? (ktz-study aircraft RCRAFT.OKT lists "
                 "them)"},
        BadInput{"a design name too long for a file name",
                 "[[design]]\nprogram = \"rigid\"\nname = \"" + std::string(247, 'n') +
                     "\"\ntraffic = [{ aircraft = \"DUAL 100K\" }]\n",
                 "in.toml:3: name: longer than 246 bytes: too long for the name of its file"},
        BadInput{"a study name too long for a file name",
                 kRigid + "[[study]]\nname = \"" + std::string(247, 's') +
                     "\"\ndesign = \"apron\"\nvary = { subgrade_k = [100, 200] }\n",
                 "in.toml:8: name: longer than 246 bytes: too long for the name of its file"},
        BadInput{"aircraft far from every name",
                 "[[design]]\nprogram = \"flexible\"\nname = \"f\"\nsubgrade_cbr = 6\n"
                 "traffic = [{ aircraft = \"ZEPPELIN NT\", departures = 10 }]\n",
                 "in.toml:5: traffic.aircraft: no aircraft \"ZEPPELIN NT\" in FCRAFT.OKT "
                 "(ktz-study aircraft FCRAFT.OKT lists them)"},
        BadInput{"subbase values",
                 "[[design]]\nprogram = \"flexible\"\nname = \"f\"\n"
                 "subgrade_cbr = 6\nsubbase_count = 2\nsubbase_cbr = [12]\n"
                 "traffic = [{ aircraft = \"DUAL 100K\", departures = 10 }]\n",
                 "in.toml:6: subbase_cbr: subbase_cbr needs one value for each of the 2 "
                 "subbases"},
        BadInput{"refused equivalency factor",
                 kFlexible + "base_stabilization_type = 4\nbase_equivalency_factor = 1.4\n"
                             "subbase_stabilization_type = 5\nsubbase_equivalency_factor = 0\n",
                 "in.toml:10: subbase_equivalency_factor: the equivalency factor must be "
                 "greater than 0 (0)"},
        BadInput{"subbase stabilization without subbases",
                 "[[design]]\nprogram = \"flexible\"\nname = \"f\"\nsubgrade_cbr = 6\n"
                 "traffic = [{ aircraft = \"DUAL 100K\", departures = 10 }]\n"
                 "base_stabilization_type = 4\nbase_equivalency_factor = 1.4\n"
                 "subbase_stabilization_type = 5\n",
                 "in.toml:8: subbase_stabilization_type: asked only for a design with subbases"},
        BadInput{"refused swell potential",
                 kFlexible + "swell_potential = 4\nmoisture_potential = 1\n",
                 "in.toml:7: swell_potential: must be 1 (low), 2 (medium) or 3 (high)"},
        BadInput{"a stabilized layer of a design without one",
                 kFlexible + "[[study]]\nname = \"s\"\ndesign = \"taxiway\"\n"
                             "vary = { subgrade_cbr = [4, 8] }\n"
                             "layers = [\"base_stabilized_thickness\"]\n",
                 "in.toml:11: layers: base_stabilized_thickness needs base_stabilization_type in "
                 "the design \"taxiway\""},
        BadInput{"an unrounded total of an area without one",
                 kFlexible + "[[study]]\nname = \"s\"\ndesign = \"taxiway\"\n"
                             "vary = { subgrade_cbr = [4, 8] }\nareas = [\"EDGE\"]\n"
                             "layers = [\"unrounded_total_thickness\"]\n",
                 "in.toml:12: layers: unrounded_total_thickness is computed for the CRITICAL area "
                 "only"},
        BadInput{"a study of a missing design",
                 kRigid + "[[study]]\nname = \"s\"\ndesign = \"runway\"\n"
                          "vary = { subgrade_k = [50, 100] }\n",
                 "in.toml:9: design: no [[design]] is named \"runway\""},
        BadInput{"a varied value refused",
                 kRigid + "[[study]]\nname = \"s\"\ndesign = \"apron\"\n"
                          "vary = { poisson_ratio = [0.5, 1.5, 0.25] }\n",
                 "in.toml:10: poisson_ratio: Poisson's ratio must be >= 0 and < 1 (1)"},
        BadInput{"malformed file", kRigid + "stabilized_base_thickness = 4 inches\n",
                 "in.toml:7: not a TOML file: Error while parsing key-value pair: expected a "
                 "comment or whitespace, saw 'i'"},
        BadInput{"a line break in a quoted text",
                 "[[design]]\nprogram = \"ri\\ngid\"\nname = \"x\"\n",
                 "in.toml:2: program: must be \"rigid\" or \"flexible\" (\"ri\\x0Agid\")"},
        BadInput{"a line break in the parser's message", "[[design]]\nprogram = i\ni\n",
                 "in.toml:2: not a TOML file: Error while parsing floating-point: expected "
                 "'inf', saw 'i\\x0A'"},
        BadInput{"missing data file",
                 "[[design]]\nprogram = \"rigid\"\nname = \"a\"\n"
                 "aircraft_file = \"NONE.OKT\"\n",
                 "in.toml:4: aircraft_file: NONE.OKT: cannot open the aircraft data file: No "
                 "such file or directory"},
        BadInput{"a dotted key of 40 000 parts",
                 kRigid + "[[design]]\n" + dotted("a", 40000) + " = 1\n",
                 "in.toml:8: a key of more than 64 parts (with its table header and inline "
                 "tables): too deep for a study file"},
        BadInput{"a dotted key of 40 000 quoted parts",
                 kRigid + "[[design]]\n" + dotted("'a'", 40000) + " = 1\n",
                 "in.toml:8: a key of more than 64 parts (with its table header and inline "
                 "tables): too deep for a study file"},
        BadInput{"a table header of 40 000 parts",
                 std::string("[").append(dotted("\"a\"", 40000)).append("]\n"),
                 "in.toml:1: a key of more than 64 parts (with its table header and inline "
                 "tables): too deep for a study file"},
        BadInput{"a key deep in inline tables", kRigid + "x = " + nested_tables(10) + "\n",
                 "in.toml:7: a key of more than 64 parts (with its table header and inline "
                 "tables): too deep for a study file"},
        BadInput{"a line of more than 1 MiB",
                 kRigid + std::string("# ").append(std::size_t{1} << 20, '-').append("\n"),
                 "in.toml:7: a line of more than 1048576 bytes: too long for a study file"}),
    [](const ::testing::TestParamInfo<BadInput>& param) { return test_name(param.param.what); });

// The aircraft data file of a design is found beside the study file, wherever it is run
// from; the programs' own file names fall back on the installed sample. An error names the
// key only where the file has it, and the path as it was looked for.
TEST(StudyAircraftFile, IsTakenFromTheStudyFilesFolder) {
  MemoryStudy study;
  study.platform.write("site/in.toml", kRigid);
  const auto refusal = [&] { return study.run({"run", "-j", "1", "site/in.toml"}).err; };
  const std::string& sample = study::sample_data_folder();
  EXPECT_EQ(refusal(),
            "ktz-study: site/in.toml:1: site/RCRAFT.OKT: cannot open the aircraft data file: No "
            "such file or directory (nor in " +
                sample + ")\n");
  study.platform.write(sample + "/RCRAFT.OKT", study.platform.read("RCRAFT.OKT"));
  EXPECT_EQ(refusal(), "");  // the installed sample
  study.platform.write("site/in.toml", "[[design]]\naircraft_file = \"data/R.OKT\"\n" +
                                           kRigid.substr(kRigid.find('\n') + 1));
  EXPECT_EQ(refusal(),
            "ktz-study: site/in.toml:2: aircraft_file: site/data/R.OKT: cannot open the aircraft "
            "data file: No such file or directory\n");
  study.platform.write("site/data/R.OKT", study.platform.read("RCRAFT.OKT"));
  const StudyRun run = study.run({"run", "-j", "1", "site/in.toml"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(csv_rows(run.out).size(), 3U);
}

TEST(StudyLimits, AFileLargerThanTheLimitIsRefusedUnread) {
  MemoryStudy study;
  study::StudyLimits limits;
  limits.file_bytes = kRigid.size() - 1;
  StudyRun run = study.run_file(kRigid, limits);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "ktz-study: in.toml: larger than " + std::to_string(limits.file_bytes) +
                         " bytes: too large for a study file\n");
  limits.file_bytes = kRigid.size();
  run = study.run_file(kRigid, limits);
  EXPECT_EQ(run.status, 0) << run.err;
}

// The file is cut at its [[design]] and [[study]] headers and the pieces are read on the
// workers: a fault names its line in the whole file, the first fault in the file's order is
// the one reported, and a header only counts where TOML reads one.
TEST(StudyPieces, FaultsKeepTheirLinesAndTheirOrder) {
  MemoryStudy study;
  const std::string b = std::regex_replace(kRigid, std::regex("apron"), "b");
  const std::string c = std::regex_replace(kRigid, std::regex("apron"), "c");
  std::string many;
  for (int i = 0; i < 300; ++i) {
    std::string name = "d";
    name += std::to_string(i);
    many += std::regex_replace(kRigid, std::regex("apron"), name);
  }
  // Line 1801 + 6 of the faulty design and line 1801 + 6 + 6 of a later one.
  study.platform.write("in.toml", many + b + "slab_length = 1\n" + c + "poisson_ratio = 2\n");
  StudyRun run = study.run({"run", "-j", "4", "in.toml"});
  EXPECT_EQ(run.err,
            "ktz-study: in.toml:1807: slab_length: must be above 2.0 feet: an entry up to 2.0 is a "
            "steel area (1)\n");
  EXPECT_EQ(count_of(run.out, "\n"), 1 + 3 * 300);

  // A header inside a multi-line string, after a line continued inside an array, and
  // headers written with blanks and quotes.
  std::string tricky = kRigid;
  tricky += "project_title = \"\"\"\n[[design]]\nname = 'x'\"\"\"\n";
  tricky += "[[ design ]]\nprogram = \"rigid\"\nname = \"b\"\n";
  tricky += "traffic = [\n{ aircraft = \"DUAL 100K\", departures = 1200 },\n]\n";
  tricky += "subgrade_k = 150\nconcrete_strength = 650\n";
  tricky += std::regex_replace(c, std::regex("\\[\\[design\\]\\]"), "[[\"design\"]]");
  tricky += "x = 1\n";
  study.platform.write("in.toml", tricky);
  run = study.run({"run", "-j", "2", "in.toml"});
  EXPECT_EQ(run.err, "ktz-study: in.toml:24: x: unknown key for a rigid design\n");
  EXPECT_EQ(count_of(run.out, "\n"), 1 + 3 * 2);
}

// The designs a study varies are found before the file is read, by its header lines alone:
// a [[study]] header counts wherever TOML reads one, with blanks before it, its name quoted,
// after CRLF lines, and where it starts at, before or after a read block's end (64 KiB).
TEST(StudyPieces, AStudyIsFoundWhereverItsHeaderStands) {
  std::string many;
  for (int i = 0; many.size() < 70000; ++i) {
    std::string name = "d";
    name += std::to_string(i);
    many += std::regex_replace(kRigid, std::regex("apron"), name);
  }
  const std::string study = "name = \"s\"\ndesign = \"d0\"\nvary = { subgrade_k = [100, 200] }\n";
  struct Case {
    const char* header;
    long at;  // where the header's line starts; 0: after the designs
    bool crlf;
  };
  for (const Case c :
       {Case{"[[study]]\n", 0, false}, Case{" \t[[ study ]] # the curves\n", 0, false},
        Case{"[[\"study\"]]\n", 0, true}, Case{"[['study']]\n", 65535, false},
        Case{"  [[study]]\n", 65536, false}, Case{"[[study]]\n", 65537, true}}) {
    const auto lines = [&](std::string t) {
      return c.crlf ? std::regex_replace(t, std::regex("\n"), "\r\n") : t;
    };
    std::string text = lines(many.substr(0, many.rfind("[[design]]", 60000)));
    if (c.at != 0) {
      // A comment line that ends where the header is to start.
      const std::size_t end = c.crlf ? 2 : 1;
      text += '#';
      text.append(static_cast<std::size_t>(c.at) - text.size() - end, '-');
      text += lines("\n");
      ASSERT_EQ(text.size(), static_cast<std::size_t>(c.at));
    }
    text += lines(c.header + study);
    MemoryStudy files;
    files.platform.write("in.toml", text);
    const StudyRun run = files.run({"curves", "-j", "2", "-o", "out", "in.toml"});
    EXPECT_EQ(run.status, 0) << c.header << c.at << ": " << run.err;
    EXPECT_EQ(run.out, "out/s.svg\n") << c.header << c.at;
  }
}

/// A design or study piece followed by `comment_bytes` of comment lines.
std::string padded(std::string piece, std::size_t comment_bytes) {
  const std::string line = "# " + std::string(77, '-') + "\n";
  for (std::size_t n = 0; n < comment_bytes; n += line.size()) piece += line;
  return piece;
}

/// The file read through a StudyStream first by `readers` threads, then piece by piece:
/// its count of designs, and the names of its studies (each found its design).
std::pair<std::size_t, std::vector<std::string>> streamed(common::MemoryPlatform& files,
                                                          std::size_t readers) {
  study::AircraftCache aircraft(files);
  study::StudyStream stream(files, "in.toml", aircraft, {}, readers);
  study::FilePiece piece;
  study::PieceDesigns designs;
  while (stream.next(piece)) {
    stream.read(piece, designs);
    stream.accept(piece, designs);
  }
  std::vector<std::string> studies;
  for (study::Study s; stream.next_study(s);) studies.push_back(s.name);
  return {stream.design_headers(), studies};
}

// A large file's first reading is made in runs read at once: the designs are counted and
// the designs the studies vary found as by one reading, wherever the runs' ends fall (in a
// study whose keys follow a long comment, in a line, at a header line's start or a byte
// either side of it).
TEST(StudyPieces, AFileReadInRunsAtOnceIsReadAsWhole) {
  const auto design = [](int i) {
    std::string name = "d";
    name += std::to_string(i);
    return std::regex_replace(kRigid, std::regex("apron"), name);
  };
  const auto study = [](int i, int varied) {
    return padded("[[study]]\n", 500000) + "name = \"s" + std::to_string(i) + "\"\ndesign = \"d" +
           std::to_string(varied) + "\"\nvary = { subgrade_k = [100, 200] }\n";
  };
  // Some 17 MB, nearly all of it in the studies' comments, read in 1 to 4 runs of at least
  // 4 MiB; the first piece holds a study array.
  std::string front = padded("", 300000) +
                      "study = [{ name = \"first\", design = \"d0\", vary = { "
                      "concrete_strength = [600, 700] } }]\n";
  std::string back;
  std::vector<std::string> names = {"first"};
  constexpr int kDesigns = 34;
  for (int i = 0; i < kDesigns; ++i) {
    std::string& half = i < kDesigns / 2 ? front : back;
    half += design(i);
    half += study(i, kDesigns - 1 - i);
    std::string name = "s";
    name += std::to_string(i);
    names.push_back(name);
  }
  for (const long shift : {0L, 1L, -1L}) {
    // The back half starts with a header line: padded to start `shift` bytes after the
    // file's middle, where a second run begins.
    std::string a = front;
    std::string b = back;
    const auto pad = [](std::string& text, long bytes) {
      text += '#';
      text.append(static_cast<std::size_t>(bytes - 2), '.');
      text += '\n';
    };
    const long d = 2 * shift - (static_cast<long>(a.size()) - static_cast<long>(b.size()));
    if (d >= 2) {
      pad(a, d);
    } else if (d <= -2) {
      pad(b, -d);
    } else {
      pad(a, d + 4);
      pad(b, 4);
    }
    const std::string text = a + b;
    ASSERT_EQ(static_cast<long>(a.size()) - static_cast<long>(text.size() / 2), shift);
    common::MemoryPlatform files;
    files.write("RCRAFT.OKT", source_file(KTZ_RIGID_FIXTURE));
    files.write("in.toml", text);
    // Two runs meet at the middle; three and four elsewhere, in the comments.
    for (const std::size_t readers :
         shift == 0 ? std::vector<std::size_t>{2, 3, 4} : std::vector<std::size_t>{2}) {
      SCOPED_TRACE(std::to_string(readers) + " runs, the back half at the middle + " +
                   std::to_string(shift));
      const auto [count, studies] = streamed(files, readers);
      EXPECT_EQ(count, static_cast<std::size_t>(kDesigns));
      EXPECT_EQ(studies, names);
    }
  }
}

// The product of a study's axes counts with the designs before any point is built: a
// mistyped step is refused at once, and --max-designs raises the limit for those who mean it.
TEST(StudyLimits, DesignsAndStudyPointsAboveTheLimitAreRefusedBeforeTheyAreBuilt) {
  MemoryStudy study;
  const std::string huge = kRigid +
                           "[[study]]\nname = \"s\"\ndesign = \"apron\"\n"
                           "vary = { concrete_strength = [550, 799.975, 0.025], subgrade_k = [50, "
                           "499.955, 0.045] }\n";
  StudyRun run = study.run_file(huge);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "ktz-study: in.toml:10: vary: gives 99980001 points: more than 10000000 designs and "
            "study points in all (--max-designs raises the limit)\n");
  const std::string small =
      kRigid + "[[study]]\nname = \"s\"\ndesign = \"apron\"\nvary = { subgrade_k = [50, 100] }\n";
  study::StudyLimits limits;
  limits.designs = 2;
  run = study.run_file(small, limits);
  EXPECT_EQ(run.err,
            "ktz-study: in.toml:10: vary: gives 2 points: more than 2 designs and study points in "
            "all (--max-designs raises the limit)\n");
  study.platform.write("in.toml", kRigid + std::regex_replace(kRigid, std::regex("apron"), "b"));
  run = study.run({"run", "--max-designs", "1", "in.toml"});
  EXPECT_EQ(run.err,
            "ktz-study: in.toml:7: design: more than 1 designs and study points in all "
            "(--max-designs raises the limit)\n");
  study.platform.write("in.toml", small);
  run = study.run({"run", "--max-designs", "3", "in.toml"});
  EXPECT_EQ(run.status, 0) << run.err;
}

// Keys, strings and comments as deep as the limit, or with dots that are no key's, are the
// parser's to read.
TEST(StudyLimits, DotsOfValuesStringsAndCommentsAreNoKeyParts) {
  const std::string key = dotted("a", 62);
  const std::string dots(100000, '.');
  // A hundred inline tables side by side in a list stand at the list's depth.
  std::string tables = "[";
  for (int i = 0; i < 100; ++i) tables += "{ \"a.b\".c = [{ d = 1.5 }, [2.5]] },";
  MemoryStudy study;
  const StudyRun run = study.run_file(
      "# " + dots + "\n" + kRigid + "poisson_ratio = 0.15 # " + dots + "\n" + "project_title = \"" +
      dots + "\"\n" + "[[design]]\n" + key + " = '" + dots + "'\nb = " + tables + "]\n");
  EXPECT_EQ(run.status, 1);
  // Past the scan and the parser: the table is refused as a design would be.
  EXPECT_EQ(run.err, "ktz-study: in.toml:10: program missing: \"rigid\" or \"flexible\"\n");
}

/// One cell a design fills or leaves empty ("" for empty).
struct CellRule {
  const char* what;
  std::string toml;
  const char* area;
  const char* column;
  const char* value;
};

void PrintTo(const CellRule& rule, std::ostream* os) {
  *os << rule.what;
}

class StudyCells : public ::testing::TestWithParam<CellRule> {};

TEST_P(StudyCells, RowsHoldWhatTheirDesignComputes) {
  MemoryStudy study;
  const StudyRun run = study.run_file(GetParam().toml);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<CsvRow> rows = csv_rows(run.out);
  ASSERT_EQ(rows.size(), 3U);
  const auto row = std::find_if(rows.begin(), rows.end(),
                                [&](const CsvRow& r) { return r.at("area") == GetParam().area; });
  ASSERT_NE(row, rows.end());
  EXPECT_EQ(row->at(GetParam().column), GetParam().value);
}

// The flexible design of the sample study whose base the minimum raises above its computed
// 1.5 in, on three subbases.
const std::string kRaisedBase = R"([[design]]
program = "flexible"
name = "raised"
traffic = [{ aircraft = "DUAL 100K", departures = 1200 }]
subgrade_cbr = 4.5
subbase_cbr = [8.5, 25.5, 35.5]
)";
const std::string kFlexibleFrostGroup = R"([[design]]
program = "flexible"
name = "group"
traffic = [{ aircraft = "DUAL 100K", departures = 1200 }]
subgrade_frost_code = 2
)";

INSTANTIATE_TEST_SUITE_P(
    Rules, StudyCells,
    ::testing::Values(
        CellRule{"computed base on the critical row", kRaisedBase, "CRITICAL",
                 "computed_base_thickness", "1.5"},
        CellRule{"no computed base on the noncritical row", kRaisedBase, "NONCRIT",
                 "computed_base_thickness", ""},
        CellRule{"no computed base on the edge row", kRaisedBase, "EDGE", "computed_base_thickness",
                 ""},
        CellRule{"raised base", kRaisedBase, "CRITICAL", "base_thickness", "8"},
        CellRule{"no frost depth of a flexible design without frost", kRaisedBase, "EDGE",
                 "frost_penetration", ""},
        CellRule{"no frost depth of a rigid design without frost", kRigid, "CRITICAL",
                 "frost_penetration", ""},
        CellRule{"no frost depth on any rigid row without frost", kRigid, "NONCRIT",
                 "frost_penetration", ""},
        CellRule{"frost depth of a rigid frost design",
                 kRigid + "frost_code = 0\ndegree_days = 1500\ndry_density = 120\n", "EDGE",
                 "frost_penetration", "69.79"},
        CellRule{"rigid dry density at the top of the table",
                 kRigid + "frost_code = 0\ndegree_days = 1500\ndry_density = 150\n", "CRITICAL",
                 "lookup_failure", "0"},
        CellRule{"frost depth of a flexible frost design",
                 kFlexible + "subgrade_frost_code = 0\ndegree_days = 1500\ndry_density = 120\n",
                 "CRITICAL", "frost_penetration", "69.79"},
        // With a frost group the review menu takes either frost input alone, and the depth is
        // looked up with the other at 0.
        CellRule{"frost group with degree days alone", kFlexibleFrostGroup + "degree_days = 1500\n",
                 "CRITICAL", "frost_penetration", "24.9"},
        CellRule{"frost group with dry density alone", kFlexibleFrostGroup + "dry_density = 120\n",
                 "NONCRIT", "lookup_failure", "1"},
        // Nothing computed, nothing written: no penetration without the frost inputs.
        CellRule{"frost group without frost inputs", kFlexibleFrostGroup, "CRITICAL",
                 "frost_penetration", ""},
        CellRule{"thirty traffic entries", rigid_with_traffic(30), "CRITICAL", "design_departures",
                 "300"}),
    [](const ::testing::TestParamInfo<CellRule>& param) { return test_name(param.param.what); });

/// Text of several bytes a character, written before numbers on their line.
struct WideText {
  const char* what;
  const char* name;
};

void PrintTo(const WideText& text, std::ostream* os) {
  *os << text.what;
}

class StudyNumbers : public ::testing::TestWithParam<WideText> {};

/// Just below the midpoint of two 32-bit reals, of which the lower is the one with an odd
/// last bit: read from its text it is the lower, 1200.0001; read through the double, which
/// is the midpoint itself, it rounds to the even one, 1200.0002. Only its own text gives the
/// dialogue's value.
constexpr const char* kNearMidpoint = "1200.0001831054687499";

/// Designs and a study on one line each, numbers of inline tables and arrays after `name`.
std::string one_line_designs(const std::string& name) {
  return "design = [{ program = \"flexible\", name = \"" + name +
         "\", traffic = [{ aircraft = \"DUAL 100K\", departures = " + kNearMidpoint +
         " }], subgrade_cbr = 4.5, "
         "subbase_cbr = [8.5, 25.5, 35.5] }, { program = \"rigid\", name = \"" +
         name + " rigid\", project_title = \"" + name +
         "\", traffic = [{ aircraft = \"DUAL 100K\", load = 90000.5, departures = 1200.5 }], "
         "subgrade_k = 150.5, concrete_strength = 650.5, steel_area = 0.12 }]\n"
         "study = [{ name = \"" +
         name + "\", design = \"" + name +
         "\", vary = { subgrade_cbr = [4.5, 6.5, 0.5], departures = [" + kNearMidpoint +
         ", 2400.5] } }]\n";
}

/// `text` with every `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
    text.replace(at, from.size(), to), at += to.size();
  return text;
}

TEST_P(StudyNumbers, EachNumberIsReadFromItsOwnText) {
  const std::string plain = "AAAAAA";
  MemoryStudy study;
  const StudyRun expected = study.run_file(one_line_designs(plain));
  ASSERT_EQ(expected.status, 0) << expected.err;
  // The design of the issue: a base raised from 1.5 in.
  EXPECT_EQ(csv_rows(expected.out).at(0).at("computed_base_thickness"), "1.5");
  EXPECT_EQ(csv_rows(expected.out).at(3).at("slab_thickness"), "12");
  EXPECT_EQ(csv_rows(expected.out).at(0).at("equivalent_departures"), "1200");

  const std::string name = GetParam().name;
  const StudyRun run = study.run_file(one_line_designs(name));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(replaced(run.out, name, plain), expected.out);

  study.platform.write("in.toml", one_line_designs(plain));
  ASSERT_EQ(study.run({"curves", "-j", "1", "-o", "plain", "in.toml"}).status, 0);
  study.platform.write("in.toml", one_line_designs(name));
  const StudyRun curves = study.run({"curves", "-j", "1", "-o", "wide", "in.toml"});
  ASSERT_EQ(curves.status, 0) << curves.err;
  const std::string wide_csv = study.platform.read("wide/" + study::file_name_of(name) + ".csv");
  EXPECT_EQ(replaced(wide_csv, name, plain), study.platform.read("plain/AAAAAA.csv"));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StudyNumbers,
    ::testing::Values(WideText{"accented", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
                      WideText{"dashes",
                               "a\xE2\x80\x93"
                               "b\xE2\x80\x94"
                               "c\xE2\x80\x95"},
                      WideText{"cjk",
                               "\xE6\xBB\x91\xE8\xB5\xB0\xE8\xB7\xAF\xE3\x81\xAE\xE8\xA8"
                               "\xAD\xE8\xA8\x88"},
                      WideText{"four byte characters", "\xF0\x9F\x9B\xAB\xF0\x9F\x9B\xAC"}),
    [](const ::testing::TestParamInfo<WideText>& param) { return test_name(param.param.what); });

// A byte order mark is skipped by the parser before it counts the columns of the first line.
TEST(StudyNumbersAfterAByteOrderMark, AreReadFromTheirOwnText) {
  MemoryStudy study;
  const StudyRun expected = study.run_file(one_line_designs("AAAAAA"));
  const StudyRun run = study.run_file("\xEF\xBB\xBF" + one_line_designs("AAAAAA"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, expected.out);
}

// Every text of a study keeps the dialogues' byte rules: control characters of names and
// titles blanked as typed text is, a name that would start a spreadsheet formula shown as
// text, no hidden report file for a name of dots, no control byte in a chart, and a data
// file's bytes quoted back escaped.
TEST(StudyTexts, KeepTheDialoguesByteRules) {
  MemoryStudy study;
  study.platform.write("in.toml",
                       "[[design]]\nprogram = \"rigid\"\nname = \"=1+1\\u0001\"\n"
                       "project_title = \"A\\fB\\u0000C\"\n"
                       "traffic = [{ aircraft = \"DUAL 100K\", departures = 5 }]\n"
                       "subgrade_k = 150\nconcrete_strength = 650\n"
                       "[[design]]\nprogram = \"rigid\"\nname = \".\"\n"
                       "traffic = [{ aircraft = \"DUAL 100K\", departures = 5 }]\n"
                       "subgrade_k = 150\nconcrete_strength = 650\n"
                       "[[design]]\nprogram = \"rigid\"\nname = \"..\"\n"
                       "traffic = [{ aircraft = \"DUAL 100K\", departures = 5 }]\n"
                       "subgrade_k = 150\nconcrete_strength = 650\n"
                       "[[study]]\nname = \"k\\u0001\"\ndesign = \".\"\n"
                       "vary = { subgrade_k = [100, 200] }\n");
  const StudyRun run = study.run({"run", "-j", "1", "--reports", "r", "in.toml"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(lines_of(run.out).at(1).rfind("'=1+1 ,", 0), 0U) << run.out;
  const std::string report = study.platform.read("r/_1_1_.txt");
  EXPECT_NE(report.find("A B C"), std::string::npos) << report;
  EXPECT_TRUE(study.platform.exists("r/_.txt"));
  EXPECT_TRUE(study.platform.exists("r/__.txt"));
  for (const auto& [name, bytes] : study.platform.files()) {
    EXPECT_NE(name.rfind("r/.", 0), 0U) << name;
  }

  const StudyRun curves = study.run({"curves", "-o", "c", "in.toml"});
  ASSERT_EQ(curves.status, 0) << curves.err;
  const std::string svg = study.platform.read("c/k_.svg");
  ASSERT_FALSE(svg.empty());
  EXPECT_EQ(
      std::count_if(svg.begin(), svg.end(),
                    [](char ch) { return ch != '\n' && static_cast<unsigned char>(ch) < 0x20; }),
      0);

  std::string data = study.platform.read("RCRAFT.OKT");
  const std::size_t at = data.find("DUAL 200K");
  ASSERT_NE(at, std::string::npos);
  data.replace(at, 9,
               "DUAL 2\xFF"
               "0K");
  study.platform.write("RCRAFT.OKT", data);
  const StudyRun named = study.run_file(
      "[[design]]\nprogram = \"rigid\"\nname = \"r\"\nsubgrade_k = 100\n"
      "concrete_strength = 650\ntraffic = [{ aircraft = \"DUAL 200k\" }]\n");
  EXPECT_NE(named.err.find("\"DUAL 2\\xFF0K\""), std::string::npos) << named.err;
}

}  // namespace

}  // namespace ktz::test
