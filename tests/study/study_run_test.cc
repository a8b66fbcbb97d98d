// ktz-study's outputs, run in process: the rows on standard output, a report for each design
// and a CSV and chart for each study, all through the platform; a file or folder that cannot
// be made ends the run with one line naming it and the cause.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include "common/carriage_control.h"
#include "study/design_result.h"
#include "tests/study/memory_study.h"
#include "tests/support/text_lines.h"

namespace ktz::test {

namespace {

const std::string kDesigns = R"([[design]]
program = "rigid"
name = "apron"
project_title = "APRON EAST"
traffic = [{ aircraft = "DUAL 100K", departures = 1200 }]
subgrade_k = 150
concrete_strength = 650

[[design]]
program = "flexible"
name = "taxiway"
traffic = [{ aircraft = "DUAL 100K", departures = 1200 }]
subgrade_cbr = 6

[[study]]
name = "k"
design = "apron"
vary = { subgrade_k = [100, 200] }
)";

TEST(StudyRun, RowsGoOutAndEachDesignsReportIntoTheFolder) {
  MemoryStudy study;
  study.platform.write("in.toml", kDesigns);
  const StudyRun run = study.run({"run", "-j", "1", "--reports", "out/reports", "in.toml"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<CsvRow> rows = csv_rows(run.out);
  ASSERT_EQ(rows.size(), 6U);
  EXPECT_EQ(rows[0].at("design"), "apron");
  EXPECT_EQ(rows[5].at("design"), "taxiway");
  const std::string apron = study.platform.read("out/reports/apron.txt");
  EXPECT_NE(apron.find("RIGID PAVEMENT DESIGN PROGRAM"), std::string::npos);
  EXPECT_NE(apron.find("APRON EAST"), std::string::npos);
  EXPECT_NE(study.platform.read("out/reports/taxiway.txt").find("taxiway"), std::string::npos);
}

// The summary of a run, aligned for a terminal and as Markdown for a document: the design,
// the area, the aircraft and the thicknesses any row holds, as the reports print them.
TEST(StudyRun, ASummaryTableAlignedOrInMarkdown) {
  MemoryStudy study;
  study.platform.write("in.toml", kDesigns);
  const StudyRun table = study.run({"run", "-j", "1", "--format", "table", "in.toml"});
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_EQ(table.out,
            "design   area      aircraft   slab (in)  surface (in)  base (in)  total (in)\n"
            "apron    CRITICAL  DUAL 100K       13.0\n"
            "apron    NONCRIT   DUAL 100K       11.5\n"
            "apron    EDGE      DUAL 100K        9.0\n"
            "taxiway  CRITICAL  DUAL 100K                      4.0       17.5        21.5\n"
            "taxiway  NONCRIT   DUAL 100K                      3.0       15.8        18.8\n"
            "taxiway  EDGE      DUAL 100K                      2.8       18.7        21.5\n");
  const StudyRun markdown = study.run({"run", "-j", "2", "--format", "markdown", "in.toml"});
  ASSERT_EQ(markdown.status, 0) << markdown.err;
  const std::vector<std::string> lines = lines_of(markdown.out);
  ASSERT_EQ(lines.size(), 8U);
  EXPECT_EQ(lines[0],
            "| design | area | aircraft | slab (in) | surface (in) | base (in) | total (in) |");
  EXPECT_EQ(lines[1], "|---|---|---|--:|--:|--:|--:|");
  EXPECT_EQ(lines[5], "| taxiway | CRITICAL | DUAL 100K |  | 4.0 | 17.5 | 21.5 |");
  // A summary keeps every row until the end: a file too large for one is refused at once.
  std::string many;
  for (int i = 0; i <= 100000; ++i) {
    many += "[[design]]\nprogram = \"rigid\"\nname = \"d" + std::to_string(i) +
            "\"\ntraffic = [{ aircraft = \"DUAL 100K\", departures = 1200 }]\nsubgrade_k = "
            "150\nconcrete_strength = 650\n";
  }
  study.platform.write("many.toml", many);
  const StudyRun large = study.run({"run", "--format", "table", "many.toml"});
  EXPECT_EQ(large.status, 1);
  EXPECT_EQ(large.out, "");
  EXPECT_EQ(large.err,
            "ktz-study: many.toml: 100001 designs: a summary table holds at most 100000 "
            "(--format csv has no such limit)\n");
  const StudyRun both = study.run({"run", "--json", "--format", "table", "in.toml"});
  EXPECT_EQ(both.status, 2);
  EXPECT_EQ(both.err, "ktz-study: --json and --format table: one format only (ktz-study --help)\n");
}

// Plain-text reports: the program's report with its carriage control applied; the default
// keeps the program's bytes.
TEST(StudyRun, ReportsInPlainText) {
  MemoryStudy study;
  study.platform.write("in.toml", kDesigns);
  ASSERT_EQ(study.run({"run", "-j", "1", "--reports", "bytes", "in.toml"}).status, 0);
  ASSERT_EQ(
      study.run({"run", "-j", "1", "--reports", "plain", "--report-format", "plain", "in.toml"})
          .status,
      0);
  for (const char* name : {"apron.txt", "taxiway.txt"}) {
    const std::string bytes = study.platform.read(std::string("bytes/") + name);
    EXPECT_EQ(study.platform.read(std::string("plain/") + name), common::plain_text(bytes)) << name;
    EXPECT_NE(common::plain_text(bytes), bytes);
  }
  const StudyRun bad = study.run({"run", "--report-format", "pdf", "in.toml"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err, "ktz-study: --report-format: pdf not in {program,plain} (ktz-study --help)\n");
}

// A JSON row holds the CSV row's cells, each as the CSV writes it: the numbers as numbers
// by the same shortest rule, the texts as strings, the equivalent departures of the traffic
// entries as an array of numbers; the empty cells left out.
TEST(StudyRun, JsonRowsHoldTheCsvCellsAsJsonValues) {
  MemoryStudy study;
  study.platform.write(
      "in.toml",
      std::string("[[design]]\nprogram = \"rigid\"\nname = \"a\\\\b\"\n") +
          "traffic = [{ aircraft = \"DUAL 200K\", departures = 3000 }, { aircraft = \"SINGLE "
          "60K\", departures = 6000 }]\nsubgrade_k = 100\nconcrete_strength = 650\n" +
          kDesigns.substr(
              kDesigns.find("[[design]]\nprogram = \"flexible\""),
              kDesigns.find("[[study]]") - kDesigns.find("[[design]]\nprogram = \"flexible\"")));
  const StudyRun csv = study.run({"run", "-j", "2", "in.toml"});
  const StudyRun json = study.run({"run", "-j", "2", "--json", "in.toml"});
  ASSERT_EQ(json.status, 0) << json.err;
  const std::vector<CsvRow> rows = csv_rows(csv.out);
  std::vector<std::string> objects;
  for (std::size_t at = 0; at < json.out.size();) {
    const std::size_t end = json.out.find('\n', at);
    objects.push_back(json.out.substr(at, end - at));
    at = end + 1;
  }
  ASSERT_EQ(objects.size(), rows.size());
  const std::set<std::string> texts = {"design", "program", "area", "controlling_aircraft",
                                       "joint_spacing"};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::string expected = "{";
    for (const std::string_view column : study::kColumns) {
      const std::string name(column);
      std::string cell = rows[r].at(name);
      if (cell.empty()) continue;
      if (cell == "a\\b") cell = "a\\\\b";  // a backslash escaped
      if (name == "equivalent_departures") {
        std::replace(cell.begin(), cell.end(), ';', ',');
        cell = "[" + cell + "]";
      } else if (texts.count(name) != 0) {
        cell = "\"" + cell + "\"";
      }
      expected += (expected.size() > 1 ? ",\"" : "\"") + name + "\":" + cell;
    }
    EXPECT_EQ(objects[r], expected + "}");
  }
  // The departures as the report prints them (F9.0), the dowel diameter as a number.
  EXPECT_NE(json.out.find("\"equivalent_departures\":[3000,710]"), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"dowel_diameter\":1.5,"), std::string::npos) << json.out;
}

/// A file or folder made to fail, and the line that says so.
struct OutputFault {
  const char* what;
  std::vector<std::string> args;
  const char* name;
  int error;
  const char* message;
};

void PrintTo(const OutputFault& fault, std::ostream* os) {
  *os << fault.what;
}

class StudyOutputFaults : public ::testing::TestWithParam<OutputFault> {};

TEST_P(StudyOutputFaults, EndTheRunWithOneLine) {
  MemoryStudy study;
  study.platform.write("in.toml", kDesigns);
  study.platform.fail_opens(GetParam().name, GetParam().error);
  const StudyRun run = study.run(GetParam().args);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, std::string("ktz-study: ") + GetParam().message + "\n");
  // A folder that cannot be written is told before anything is computed.
  if (std::string(GetParam().what).find("folder") != std::string::npos) {
    EXPECT_EQ(run.out, "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, StudyOutputFaults,
    ::testing::Values(
        OutputFault{"input file",
                    {"run", "in.toml"},
                    "in.toml",
                    EACCES,
                    "in.toml: cannot open the input file"},
        OutputFault{"aircraft data file",
                    {"run", "in.toml"},
                    "FCRAFT.OKT",
                    EACCES,
                    "in.toml:9: FCRAFT.OKT: cannot open the aircraft data file: "
                    "Permission denied"},
        OutputFault{"report folder",
                    {"run", "--reports", "reports", "in.toml"},
                    "reports",
                    EACCES,
                    "reports: cannot create the folder: Permission denied"},
        OutputFault{"report",
                    {"run", "-j", "1", "--reports", "reports", "in.toml"},
                    "reports/taxiway.txt.part",
                    ENOSPC,
                    "reports/taxiway.txt: cannot open the report file: No space left on device"},
        OutputFault{"report folder that cannot be written",
                    {"run", "--reports", "reports", "in.toml"},
                    "reports/.ktz-study-probe",
                    EACCES,
                    "reports: cannot write into the folder: Permission denied"},
        OutputFault{"chart folder that cannot be written",
                    {"curves", "-o", "charts", "in.toml"},
                    "charts/.ktz-study-probe",
                    EROFS,
                    "charts: cannot write into the folder: Read-only file system"},
        OutputFault{"chart folder",
                    {"curves", "-o", "charts", "in.toml"},
                    "charts",
                    EROFS,
                    "charts: cannot create the folder: Read-only file system"},
        OutputFault{"chart",
                    {"curves", "-o", "charts", "in.toml"},
                    "charts/k.svg.part",
                    EIO,
                    "charts/k.svg: cannot write the file: Input/output error"}),
    [](const ::testing::TestParamInfo<OutputFault>& param) {
      std::string name = param.param.what;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

// A file cut by a full device never stands under its name, nor as its partial file; the
// rows and reports finished before it are kept.
TEST(StudyRun, AFileCutByAFullDeviceIsRemovedAndTheWorkBeforeItKept) {
  {
    MemoryStudy study;
    study.platform.write("in.toml", kDesigns);
    study.platform.fail_writes("reports/taxiway.txt.part", ENOSPC, 100);
    const StudyRun run = study.run({"run", "-j", "1", "--reports", "reports", "in.toml"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(count_of(run.err, "\n"), 1) << run.err;
    EXPECT_EQ(run.err.rfind("ktz-study: reports/taxiway.txt: ", 0), 0U) << run.err;
    EXPECT_NE(run.out.find("\napron,"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\ntaxiway,"), std::string::npos) << run.out;
    EXPECT_TRUE(study.platform.exists("reports/apron.txt"));
    EXPECT_FALSE(study.platform.exists("reports/taxiway.txt"));
    EXPECT_FALSE(study.platform.exists("reports/taxiway.txt.part"));
  }
  {
    MemoryStudy study;
    study.platform.write("in.toml", kDesigns);
    study.platform.fail_writes("charts/k.csv.part", ENOSPC, 10);
    const StudyRun run = study.run({"curves", "-o", "charts", "in.toml"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "ktz-study: charts/k.csv: cannot write the file: No space left on device\n");
    EXPECT_FALSE(study.platform.exists("charts/k.csv"));
    EXPECT_FALSE(study.platform.exists("charts/k.csv.part"));
    EXPECT_FALSE(study.platform.exists("charts/k.svg"));
  }
}

// A stream of one worker is made on the calling thread while it is short and handed to the
// threads once it is longer; either way the rows, the reports and the first failure come out
// in the file's order, as with several workers.
TEST(StudyRun, ShortAndLongStreamsGiveTheSameRowsAtAnyWorkers) {
  const std::string apron = kDesigns.substr(0, kDesigns.find("[[design]]", 1));
  for (const std::size_t count : {3U, 200U}) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
      std::string one = apron;
      one.replace(one.find("\"apron\""), 7, "\"apron" + std::to_string(i) + "\"");
      text += one;
    }
    std::string faulty = text;
    const std::size_t last = faulty.rfind("subgrade_k = 150");
    faulty.replace(last, 16, "subgrade_k = -1");
    std::vector<StudyRun> runs;
    for (const char* jobs : {"1", "3"}) {
      MemoryStudy study;
      study.platform.write("in.toml", text);
      study.platform.write("faulty.toml", faulty);
      runs.push_back(study.run({"run", "-j", jobs, "--reports", "r", "in.toml"}));
      ASSERT_EQ(runs.back().status, 0) << runs.back().err;
      EXPECT_EQ(csv_rows(runs.back().out).size(), 3 * count);
      EXPECT_NE(study.platform.read("r/apron" + std::to_string(count - 1) + ".txt"), "");
      runs.push_back(study.run({"run", "-j", jobs, "faulty.toml"}));
      EXPECT_NE(runs.back().status, 0);
      EXPECT_EQ(csv_rows(runs.back().out).size(), 3 * (count - 1)) << jobs;
    }
    EXPECT_EQ(runs[0].out, runs[2].out);
    EXPECT_EQ(runs[1].out, runs[3].out);
    EXPECT_EQ(runs[1].err, runs[3].err);
    EXPECT_NE(runs[1].err.find("subgrade_k"), std::string::npos) << runs[1].err;
  }
}

// Each thread remembers the last data file a run's cache gave it; a later run on another
// platform reads its own file of the same name, never what the run before it remembered.
TEST(StudyRun, EachRunReadsItsOwnDataFileOfTheSameName) {
  MemoryStudy first;
  first.platform.write("in.toml", kDesigns);
  ASSERT_EQ(first.run({"run", "-j", "1", "in.toml"}).status, 0);
  MemoryStudy second;
  std::string renamed = second.platform.read("RCRAFT.OKT");
  renamed.replace(renamed.find("DUAL 100K"), 9, "DUAL 101K");
  second.platform.write("RCRAFT.OKT", renamed);
  second.platform.write("in.toml", kDesigns);
  const StudyRun run = second.run({"run", "-j", "1", "in.toml"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("DUAL 100K"), std::string::npos) << run.err;
}

}  // namespace

}  // namespace ktz::test
