#include "rigid/traffic_selection.h"

#include "common/fatal_error.h"

namespace ktz::rigid {

using namespace ktz::common;

namespace {

constexpr std::string_view kLightAircraftName = "LIGHT AC";
/// Heaviest light aircraft for the simplified design, and the load up to which 5 in of
/// concrete suffice (6 in above), pounds.
constexpr float kLightAircraftLoadLimit = 30000.0f;
constexpr float kLightAircraftThinSlabLimit = 12500.0f;

/// Entry of aircraft k in a list row: index I2, 2 blanks, name A12.
void append_entry(Record& row, const RigidDesignState& s, int k) {
  row.integer(k, 2).blanks(2).field(s.texts.aircraft_name(k).view(), 12);
}

/// " WHICH AIRCRAFT ..." for the first entry, " ADDITIONAL AIRCRAFT. ..." afterwards.
void prompt_for_aircraft(const RigidDesignState& s, Console& c, int n) {
  c.blank_lines(5);
  c.blank_lines(1);
  if (s.traffic.mix_count == 0) {
    c.prompt(Record().text(" WHICH AIRCRAFT < 1 - ").integer(n, 2).text(" > ====> ").view());
  } else {
    c.prompt(Record()
                 .text(" ADDITIONAL AIRCRAFT. < 1 - ")
                 .integer(n, 2)
                 .text(", 0 TO END SELECTION > ====> ")
                 .view());
  }
}

void say_nothing_selected(Console& c) {
  c.blank_lines(1);
  c.write(" NO AIRCRAFT HAS BEEN SELECTED, C H O O S E  A G A I N");
}

/// The design load of entry i: a new load, or 0 for the standard gross load of aircraft
/// v. Negative and unreadable answers ask again.
void ask_design_load(RigidDesignState& s, Console& c, int i, int v) {
  for (;;) {
    c.blank_lines(1);
    c.prompt(Record()
                 .text(" STANDARD LOAD IS ")
                 .fixed(s.loads.gross_load(v), 8, 0)
                 .text(" NEW DESIGN LOAD < 0 IF NO CHANGE > ====> ")
                 .view());
    std::optional<float> x = c.read_real();
    if (!x || *x < 0.0f) continue;
    s.loads.design_load(i) = *x == 0.0f ? s.loads.gross_load(v) : *x;
    return;
  }
}

/// The annual departures of entry i: zero and negative numbers are refused with a message
/// (the coverages of a mix entry must be positive), unreadable answers ask again.
void ask_departures(RigidDesignState& s, Console& c, int i) {
  for (;;) {
    c.blank_lines(1);
    c.prompt(" ENTER NUMBER OF DESIGN (ANNUAL) DEPARTURES. ====> ");
    std::optional<float> x = c.read_real();
    if (!x) continue;
    if (*x == 0.0f) {
      c.blank_lines(1);
      c.write(" NUMBER OF DEPARTURES EQUAL ZERO, S E L E C T  A G A I N");
      continue;
    }
    if (*x < 0.0f) {
      c.blank_lines(1);
      c.write(" NUMBER OF DEPARTURES MAY NOT BE NEGATIVE, S E L E C T  A G A I N");
      continue;
    }
    s.traffic.annual_departures(i) = *x;
    return;
  }
}

/// What became of one pick from the list.
enum class Pick { kShowList, kAskAgain, kFinished };

/// Handles aircraft v picked (1 to n) as the next mix entry.
Pick add_entry(RigidDesignState& s, Console& c, int mode, int v) {
  AircraftTraffic& t = s.traffic;
  if (t.mix_count == kMaxMixEntries) {
    c.write(" THE TRAFFIC MIX IS FULL (30 AIRCRAFT); SELECTION ENDED.");
    return Pick::kFinished;
  }
  const bool light = s.texts.aircraft_name(v).equals(kLightAircraftName);
  // The light-aircraft design is for a single aircraft: it is never mixed with others,
  // and is not offered once the design is under way (re-selection).
  if (light && (t.mix_count > 0 || mode == kReselection)) {
    c.blank_lines(2);
    c.write(" YOU MAY NOT MIX A LIGHT AIRCRAFT WITH OTHER AIRCRAFT");
    c.continue_prompt();
    if (t.mix_count > 0) return Pick::kFinished;
    say_nothing_selected(c);
    return Pick::kAskAgain;
  }
  const int i = ++t.mix_count;
  t.mix_aircraft(i) = v;
  if (light) {
    s.light.light_aircraft_mode = 1;
    for (;;) {
      ask_design_load(s, c, i, v);
      const float load = s.loads.design_load(i);
      if (load <= kLightAircraftLoadLimit) {
        s.light_result.light_slab_thickness = load <= kLightAircraftThinSlabLimit ? 5.0f : 6.0f;
        return Pick::kFinished;
      }
      c.blank_lines(1);
      c.write(" FOR LIGHT AIRCRAFT, LOAD MAY NOT EXCEED 30000 LBS.");
      c.blank_lines(1);
    }
  }
  ask_design_load(s, c, i, v);
  ask_departures(s, c, i);
  return Pick::kShowList;
}

}  // namespace

void show_aircraft_list(const RigidDesignState& s, Console& c) {
  const int n = s.params.aircraft_count - 1;
  c.blank_lines(5);
  c.blank_lines(3);
  c.write(Record()
              .blanks(10)
              .text("ID")
              .blanks(4)
              .text("AIRCRAFT")
              .blanks(8)
              .text("ID")
              .blanks(4)
              .text("AIRCRAFT")
              .blanks(8)
              .text("ID")
              .blanks(4)
              .text("AIRCRAFT"));
  c.write(Record().blanks(10).repeat('-', 60));
  c.blank_lines(1);
  // The list runs down the columns; a short last row leaves out column 3 (and column 2
  // when only one aircraft is left over).
  const int rows = (n + 2) / 3;
  const int second_column = n % 3 == 1 ? rows - 1 : rows;
  const int third_column = n - rows - second_column;
  for (int r = 1; r <= rows; ++r) {
    Record row;
    row.blanks(10);
    append_entry(row, s, r);
    if (r <= second_column) append_entry(row.blanks(6), s, rows + r);
    if (r <= third_column) append_entry(row.blanks(6), s, rows + second_column + r);
    c.write(row);
  }
  if (s.run.aircraft_list_cut) c.write(" ONLY THE FIRST 30 AIRCRAFT OF THE FILE ARE LISTED.");
}

void select_traffic(RigidDesignState& s, Console& c, int mode) {
  const int n = s.params.aircraft_count - 1;
  if (n < 1) throw FatalError("RCRAFT.OKT: the file lists no aircraft");
  c.blank_lines(5);
  if (mode == kReselection) s.traffic.mix_count = 0;
  bool show_list = true;
  bool finished = false;
  while (!finished) {
    if (show_list) show_aircraft_list(s, c);
    show_list = false;
    prompt_for_aircraft(s, c, n);
    std::optional<std::int32_t> v = c.read_integer();
    if (!v || *v < 0 || *v > n) {
      show_list = true;
    } else if (*v == 0) {
      if (s.traffic.mix_count > 0) {
        finished = true;
      } else {
        say_nothing_selected(c);
      }
    } else {
      switch (add_entry(s, c, mode, *v)) {
        case Pick::kShowList:
          show_list = true;
          break;
        case Pick::kAskAgain:
          break;
        case Pick::kFinished:
          finished = true;
          break;
      }
    }
  }
  s.texts.design_for_text = "SELECTED AIRCRAFT";
}

}  // namespace ktz::rigid
