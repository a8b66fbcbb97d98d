// ktz-study's outputs, run in process: the rows on standard output, a report for each design
// and a CSV and chart for each study, all through the platform; a file or folder that cannot
// be made ends the run with one line naming it and the cause.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "tests/study/memory_study.h"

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
                    "reports/taxiway.txt",
                    ENOSPC,
                    "reports/taxiway.txt: cannot open the report file: No space left on device"},
        OutputFault{"chart folder",
                    {"curves", "-o", "charts", "in.toml"},
                    "charts",
                    EROFS,
                    "charts: cannot create the folder: Read-only file system"},
        OutputFault{"chart",
                    {"curves", "-o", "charts", "in.toml"},
                    "charts/k.svg",
                    EIO,
                    "charts/k.svg: cannot write the file"}),
    [](const ::testing::TestParamInfo<OutputFault>& param) {
      std::string name = param.param.what;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

}  // namespace

}  // namespace ktz::test
