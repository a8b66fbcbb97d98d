// ktz-study aircraft, run in process: the aircraft of a data file as an aligned table or as
// CSV, the programs' own files when none is named, and one line for a file it cannot read.
#include <gtest/gtest.h>

#include <string>

#include "tests/study/memory_study.h"
#include "tests/support/text_lines.h"

namespace ktz::test {

namespace {

TEST(StudyAircraft, ATableOfTheFilesAircraft) {
  MemoryStudy study;
  const StudyRun run = study.run({"aircraft", "RCRAFT.OKT"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The whole output is compared, so column widths, padding and row order are all fixed here.
  // LIGHT AC comes last although it is the lightest, so the rows are not sorted by load.
  EXPECT_EQ(run.out,
            "RCRAFT.OKT: 7 aircraft of the rigid program\n"
            "aircraft      gross load (lb)  gear         main-gear wheels\n"
            "SINGLE 30K              30000  single                      2\n"
            "SINGLE 60K              60000  single                      2\n"
            "DUAL 100K              100000  dual                        4\n"
            "DUAL 200K              200000  dual                        4\n"
            "DTANDEM 400K           400000  dual tandem                 8\n"
            "DTANDEM 800K           800000  dual tandem                16\n"
            "LIGHT AC                12500  single                      2\n");
}

TEST(StudyAircraft, CsvOfBothProgramsFilesWhenNoneIsNamed) {
  MemoryStudy study;
  const StudyRun run = study.run({"aircraft", "--csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<CsvRow> rows = csv_rows(run.out);
  // Seven rigid aircraft and then seven flexible ones, so rows 0 to 6 come from the first file and
  // 7 to 13 from the second.
  ASSERT_EQ(rows.size(), 14U);
  // CSV gives the gear as its code, 1, where the table prints "single".
  EXPECT_EQ(rows[0], (CsvRow{{"file", "RCRAFT.OKT"},
                             {"program", "rigid"},
                             {"aircraft", "SINGLE 30K"},
                             {"gross_load", "30000"},
                             {"gear_class", "1"},
                             {"main_gear_wheels", "2"}}));
  // Index 12 is 7 + 5, the sixth flexible aircraft; the sixth rigid one is DTANDEM 800K, so this
  // also shows which file the row came from.
  EXPECT_EQ(rows[12].at("aircraft"), "DTANDEM 600K");
  EXPECT_EQ(rows[12].at("program"), "flexible");
  EXPECT_EQ(rows[12].at("gear_class"), "3");
}

TEST(StudyAircraft, AFileOfAnotherNameIsReadByTheReaderThatTakesIt) {
  MemoryStudy study;
  // The flexible file's bytes under a name that says nothing of the program, so the heading has to
  // follow from the content.
  study.platform.write("site/apron.okt", study.platform.read("FCRAFT.OKT"));
  const StudyRun run = study.run({"aircraft", "site/apron.okt"});
  ASSERT_EQ(run.status, 0) << run.err;
  // rfind from position 0 gives 0 only when the output starts with this text.
  EXPECT_EQ(run.out.rfind("site/apron.okt: 7 aircraft of the flexible program\n", 0), 0U);
  EXPECT_NE(run.out.find("LIGHT AC                12500  class 5"), std::string::npos);
}

TEST(StudyAircraft, AFileItCannotReadIsOneLine) {
  MemoryStudy study;
  study.platform.write("notes.txt", "RUNWAY NOTES\nnone\n");
  // The files before the one that fails are listed whole.
  const StudyRun missing = study.run({"aircraft", "RCRAFT.OKT", "none.okt"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err,
            "ktz-study: none.okt: cannot open the aircraft data file: No such file or directory\n");
  // One title line, one line of column headings and 7 aircraft make 9; the missing file adds
  // nothing to stdout.
  EXPECT_EQ(count_of(missing.out, "\n"), 9);
  const StudyRun run = study.run({"aircraft", "notes.txt"});
  EXPECT_EQ(run.status, 1);
  // Only the end of the message is held, leaving the wording of the fault itself free to change.
  EXPECT_NE(run.err.find("(read as a rigid data file; --program flexible reads it as a flexible "
                         "one)\n"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(count_of(run.err, "\n"), 1);
}

}  // namespace

}  // namespace ktz::test
