/*
 * Prints two blocks of the design report, the equivalent departures table and the controlling
 * aircraft, on each unit of a destination range. The code only formats: the traffic conversion
 * must be worked out beforehand, as its results are read as they stand.
 */
#include "flexible/traffic_report.h"

#include "common/record.h"

namespace ktz::flexible {

using namespace ktz::common;

namespace {

void write_rule(ReportOutput& out, int unit, int indent, int length) {
  out.write(unit, Record().blanks(indent).repeat('-', length));
}

}  // namespace

void show_equivalent_departures(const MixInputs& mix, const AircraftTable& a,
                                const TrafficConversion& t, ReportOutput& out,
                                DestinationRange range) {
  // Keeps the 1-based loop within the mix entries: a count of -1 becomes 0, which prints the
  // headings and rules without rows.
  const int n = mix.count < 0 ? 0 : mix.count < kMaxMixEntries ? mix.count : kMaxMixEntries;
  for_each_destination(range, [&](int unit) {
    out.blank_lines(unit, 5);
    write_rule(out, unit, 8, 58);
    out.write(unit, Record().blanks(8).text(
                        "   FOR          DESIGN         DESIGN       EQUIV.  ANNUAL"));
    out.write(unit,
              Record().blanks(8).text("                 LOAD        DEPARTURES       DEPARTURES"));
    write_rule(out, unit, 8, 58);
    for (int i = 1; i <= n; ++i) {
      // The fields take 55 columns after the indent (12+3+8+7+8+9+8), inside the 58-dash rule; a
      // changed width moves the numbers away from the fixed headings.
      out.write(unit, Record()
                          .blanks(8)
                          .field(a.aircraft_name(mix.aircraft(i)).view(), 12)
                          .blanks(3)
                          .fixed(t.mix_design_load(i), 8, 0)
                          .blanks(7)
                          .fixed(mix.annual_departures(i), 8, 0)
                          .blanks(9)
                          .fixed(t.equivalent_departures(i), 8, 0));
    }
    write_rule(out, unit, 8, 58);
  });
}

void show_controlling_aircraft(const AircraftTable& a, const TrafficConversion& t,
                               ReportOutput& out, DestinationRange range) {
  for_each_destination(range, [&](int unit) {
    out.blank_lines(unit, 6);
    out.write(unit, Record().blanks(30).text("CONTROLLING AIRCRAFT"));
    write_rule(out, unit, 15, 50);
    // Two different indexes: the name goes by aircraft number, the load by position in the mix.
    // For aircraft 7 held as entry 2 they are 7 and 2.
    out.write(unit, Record()
                        .blanks(20)
                        .text("FOR ")
                        .field(a.aircraft_name(t.controlling_aircraft).view(), 12)
                        .text(" DESIGN LOAD = ")
                        .fixed(t.mix_design_load(t.controlling_entry), 8, 0));
    out.write(unit, Record()
                        .blanks(20)
                        .text("DESIGN ANNUAL DEPARTURES     = ")
                        .fixed(t.design_departures, 8, 0));
    write_rule(out, unit, 15, 50);
  });
  // Outside the loop, so the pause comes once, after the last unit.
  if (range.first == kScreenUnit) out.console().continue_prompt();
}

}  // namespace ktz::flexible
