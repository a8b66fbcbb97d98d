#include "rigid/traffic_conversion.h"

#include <cfloat>
#include <cmath>

#include "common/gear_conversion.h"
#include "rigid/slab_thickness.h"

namespace ktz::rigid {

using namespace ktz::common;

namespace {

/// Years of the design period: annual departures times this are departures of the life.
constexpr float kDesignYears = 20.0f;

/// A count too large for a real is held at the largest real, so that no later step works
/// from infinity.
float held_finite(float value) {
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  return value;
}

/// Coverages of the life from annual departures. A pass-to-coverage ratio that is not
/// positive cannot turn passes into coverages: such traffic counts no coverages.
float coverages_of(float annual_departures, float pass_to_coverage) {
  if (!(pass_to_coverage > 0.0f)) return 0.0f;
  return held_finite(kDesignYears * annual_departures / pass_to_coverage);
}

/// Load on one main-gear wheel; a gear of no wheels carries the main-gear load as one.
float wheel_load(float load, float main_gear_fraction, int wheels) {
  const float divisor = wheels >= 1 ? static_cast<float>(wheels) : 1.0f;
  return load * main_gear_fraction / divisor;
}

/// Departures of a gear class expressed in the controlling gear class; classes without a
/// factor keep their departures.
float gear_factor(int from, int to) {
  return has_gear_conversion_factor(from, to) ? gear_conversion_factor(from, to) : 1.0f;
}

/// Equivalent departures of the controlling aircraft for `departures` in its gear:
/// log10 R1 = log10 R2 × sqrt(Wi / Wc). No departures give none; when the controlling
/// wheel carries no load the wheel loads cannot be compared and the departures pass
/// unchanged; a wheel of negative load counts as one of no load.
float equivalent_departures(float departures, float wheel, float controlling_wheel) {
  if (!(departures > 0.0f)) return 0.0f;
  departures = held_finite(departures);
  float ratio = 1.0f;
  if (controlling_wheel > 0.0f) {
    ratio = held_finite(wheel / controlling_wheel);
    if (!(ratio > 0.0f)) ratio = 0.0f;
  }
  return held_finite(std::pow(10.0f, std::log10(departures) * std::sqrt(ratio)));
}

void write_rule(ReportOutput& out, int unit, int length) {
  out.write(unit, Record().blanks(8).repeat('-', length));
}

int mix_entries(const AircraftTraffic& t) {
  return t.mix_count < kMaxMixEntries ? t.mix_count : kMaxMixEntries;
}

}  // namespace

void convert_traffic(RigidDesignState& s, Console& console) {
  AircraftTraffic& t = s.traffic;
  const int n = mix_entries(t);
  for (int i = 1; i <= n; ++i) {
    t.coverages(i) = coverages_of(t.annual_departures(i), t.pass_to_coverage(t.mix_aircraft(i)));
    t.mix_design_load(i) = s.loads.design_load(i);
  }

  t.controlling_entry = 1;
  t.controlling_aircraft = n >= 1 ? t.mix_aircraft(1) : 1;
  if (n <= 1) {
    t.equivalent_coverages = n == 1 ? t.coverages(1) : 0.0f;
    if (n == 1) t.converted_coverages(1) = t.coverages(1);
    return;
  }

  // The controlling aircraft needs the thickest slab for its own traffic; ties (and a mix
  // needing no slab at all) keep the earlier entry.
  float largest = 0.0f;
  for (int i = 1; i <= n; ++i) {
    const float h = solve_slab_thickness(s, t.coverages(i), s.params.concrete_strength,
                                         t.mix_aircraft(i), t.mix_design_load(i), console);
    if (h > largest) {
      largest = h;
      t.controlling_entry = i;
    }
  }
  const int c = t.controlling_entry;
  const int kc = t.mix_aircraft(c);
  t.controlling_aircraft = kc;
  const float controlling_wheel =
      wheel_load(t.mix_design_load(c), t.main_gear_load_fraction(kc), t.main_gear_wheels(kc));
  const float controlling_ratio = t.pass_to_coverage(kc);

  t.equivalent_coverages = 0.0f;
  for (int i = 1; i <= n; ++i) {
    const int k = t.mix_aircraft(i);
    const float annual = t.coverages(i) * t.pass_to_coverage(k) / kDesignYears;
    const float wheel =
        wheel_load(t.mix_design_load(i), t.main_gear_load_fraction(k), t.main_gear_wheels(k));
    const float in_controlling_gear = gear_factor(t.gear_class(k), t.gear_class(kc)) * annual;
    const float equivalent = equivalent_departures(in_controlling_gear, wheel, controlling_wheel);
    t.converted_coverages(i) = controlling_ratio > 0.0f
                                   ? held_finite(equivalent * kDesignYears / controlling_ratio)
                                   : 0.0f;
    t.equivalent_coverages = held_finite(t.equivalent_coverages + t.converted_coverages(i));
  }
}

void write_departures_table(const RigidDesignState& s, ReportOutput& out, int first, int last) {
  const AircraftTraffic& t = s.traffic;
  const float controlling_ratio = t.pass_to_coverage(t.controlling_aircraft);
  out.destination_page_eject(first, last);
  if (first == kScreenUnit) out.blank_lines(kScreenUnit, 18);
  for_each_destination(first, last, [&](int unit) {
    out.blank_lines(unit, 8);
    write_rule(out, unit, 69);
    out.write(unit, Record()
                        .blanks(13)
                        .text("FOR")
                        .blanks(11)
                        .text("DESIGN LOAD")
                        .blanks(10)
                        .text("DEPARTURES      EQUIV DEPART"));
    write_rule(out, unit, 69);
    for (int i = 1; i <= mix_entries(t); ++i) {
      const float equivalent =
          held_finite(t.converted_coverages(i) * controlling_ratio / kDesignYears);
      out.write(unit, Record()
                          .blanks(9)
                          .field(s.texts.aircraft_name(t.mix_aircraft(i)).view(), 12)
                          .blanks(7)
                          .fixed(t.mix_design_load(i), 9, 0)
                          .blanks(10)
                          .fixed(t.annual_departures(i), 10, 0)
                          .blanks(8)
                          .fixed(equivalent, 9, 0));
    }
    out.blank_lines(unit, 1);
    write_rule(out, unit, 69);
  });
  if (first == kScreenUnit) out.console().continue_prompt();
}

void write_controlling_aircraft(const RigidDesignState& s, ReportOutput& out, int first, int last) {
  const AircraftTraffic& t = s.traffic;
  if (first == kScreenUnit) out.blank_lines(kScreenUnit, 18);
  for_each_destination(first, last, [&](int unit) {
    out.blank_lines(unit, 6);
    out.write(unit, Record().blanks(29).text("CONTROLLING AIRCRAFT"));
    write_rule(out, unit, 67);
    out.write(unit, Record()
                        .blanks(8)
                        .text("FOR ")
                        .field(s.texts.aircraft_name(t.controlling_aircraft).view(), 12)
                        .text("   DESIGN LOAD = ")
                        .fixed(t.mix_design_load(t.controlling_entry), 8, 0)
                        .text("    DEPARTURES = ")
                        .fixed(s.run.design_departures, 9, 0));
    write_rule(out, unit, 67);
  });
  if (first == kScreenUnit) {
    out.blank_lines(kScreenUnit, 1);
    out.console().continue_prompt();
  } else if (first == kPrinterUnit) {
    out.page_eject();
  }
}

}  // namespace ktz::rigid
