// ktz-study's design table from a spreadsheet: each CSV row is the [[design]] table its
// header names, read by the study file's reader with its rules, errors on the row's line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/study/memory_study.h"
#include "tests/support/text_lines.h"

namespace ktz::test {

namespace {

StudyRun run_csv(MemoryStudy& study, const std::string& csv) {
  study.platform.write("sections.csv", csv);
  return study.run({"run", "-j", "1", "sections.csv"});
}

// The same designs as a CSV table and as TOML tables give the same rows, number for number:
// quoted cells, a name of digits, two traffic entries with an empty load, a list of subbase
// values, a shorter mix leaving its columns empty, and a byte order mark and CRLF lines as
// spreadsheets write them.
TEST(CsvDesignTable, RowsAreTheDesignsOfTheSameTomlTables) {
  MemoryStudy study;
  const std::string csv =
      "\xEF\xBB\xBFprogram,name,aircraft_1,departures_1,load_1,aircraft_2,departures_2,load_2,"
      "subgrade_k,concrete_strength,subgrade_cbr,subbase_count,subbase_cbr\r\n"
      "rigid,\"apron, \"\"east\"\"\",DUAL 100K,1200,,DTANDEM 400K,800,380000,150,650,,,\r\n"
      "\r\n"
      "flexible,12,DUAL 100K,1_200,,,,,,,6,2,20;12\r\n";
  const std::string toml = R"([[design]]
program = "rigid"
name = "apron, \"east\""
traffic = [{ aircraft = "DUAL 100K", departures = 1200 },
           { aircraft = "DTANDEM 400K", departures = 800, load = 380000 }]
subgrade_k = 150
concrete_strength = 650

[[design]]
program = "flexible"
name = "12"
traffic = [{ aircraft = "DUAL 100K", departures = 1_200 }]
subgrade_cbr = 6
subbase_count = 2
subbase_cbr = [20, 12]
)";
  const StudyRun from_csv = run_csv(study, csv);
  ASSERT_EQ(from_csv.status, 0) << from_csv.err;
  const StudyRun from_toml = study.run_file(toml);
  ASSERT_EQ(from_toml.status, 0) << from_toml.err;
  EXPECT_EQ(from_csv.out, from_toml.out);
  EXPECT_EQ(lines_of(from_csv.out).size(), 1U + 6U);
}

struct TableFault {
  const char* what;
  std::string csv;
  std::string error;  ///< the line on stderr
};

class CsvDesignTableFaults : public ::testing::TestWithParam<TableFault> {};

// One line naming the file, the row's line (the header's for a header fault), the key and
// the rule; the value rules are the study file's own. The rows before it are written.
TEST_P(CsvDesignTableFaults, AreOneLineNamingTheRow) {
  MemoryStudy study;
  const StudyRun run = run_csv(study, GetParam().csv);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "ktz-study: " + GetParam().error + "\n");
}

const std::string kHeader = "program,name,aircraft_1,departures_1,subgrade_k,concrete_strength\n";
const std::string kGood = "rigid,a,DUAL 100K,1200,150,650\n";

INSTANTIATE_TEST_SUITE_P(
    Faults, CsvDesignTableFaults,
    ::testing::Values(
        TableFault{"value refused on its row", kHeader + kGood + "rigid,b,DUAL 100K,1200,abc,650\n",
                   "sections.csv:3: subgrade_k: must be a number"},
        TableFault{"number as a text refused", kHeader + "rigid,b,DUAL 100K,\"1,200\",150,650\n",
                   "sections.csv:2: traffic.departures: must be a number"},
        TableFault{"unknown aircraft", kHeader + kGood + "\n\nrigid,b,DUAL 10K,1200,150,650\n",
                   "sections.csv:5: traffic.aircraft: no aircraft \"DUAL 10K\" in RCRAFT.OKT; did "
                   "you mean "
                   "\"DUAL 100K\" or \"DUAL 200K\"? (ktz-study aircraft RCRAFT.OKT lists them)"},
        TableFault{"missing traffic", "program,name,subgrade_k\nrigid,x,150\n",
                   "sections.csv:2: traffic missing: a list of { aircraft, load, departures }"},
        TableFault{"unknown column", "program,name,colour\nrigid,x,1\n",
                   "sections.csv:2: colour: unknown key for a rigid design"},
        TableFault{
            "duplicate names", kHeader + kGood + kGood,
            "sections.csv:3: name: \"a\" names two designs (reports and rows are kept by name)"},
        TableFault{"traffic as one column", "program,name,traffic\n",
                   "sections.csv:1: traffic: written as columns aircraft_1, departures_1, "
                   "load_1, ... in a design table"},
        TableFault{"traffic entry out of range", "program,name,aircraft_31\n",
                   "sections.csv:1: aircraft_31: the traffic entries are numbered 1 to 30"},
        TableFault{"column named twice", "program,name,name\n",
                   "sections.csv:1: name: named twice in the header"},
        TableFault{"column without a name", "program,,name\n",
                   "sections.csv:1: column 2 has no name"},
        TableFault{"column not a key", "program,sub grade\n",
                   "sections.csv:1: sub grade: not a key of a [[design]] table"},
        TableFault{"row of another width", kHeader + "rigid,a,DUAL 100K\n",
                   "sections.csv:2: the row has 3 cells, the header 6"},
        TableFault{"quoted cell left open", kHeader + kGood + "rigid,\"b\n,DUAL 100K\n",
                   "sections.csv:3: a quoted cell is not closed"}),
    [](const ::testing::TestParamInfo<TableFault>& param) {
      std::string name = param.param.what;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

}  // namespace

}  // namespace ktz::test
