#include "rigid/traffic_selection.h"

#include <limits>

#include "common/aircraft_list.h"
#include "common/design_constants.h"
#include "common/fatal_error.h"
#include "common/prompted_input.h"
#include "rigid/light_aircraft_chart.h"

namespace ktz::rigid {

using namespace ktz::common;

namespace {

/// Entry of aircraft k in a list row: index I2, 2 blanks, name A12.
void append_entry(Record& row, const RigidDesignState& s, int k) {
  row.integer(k, 2).blanks(2).field(s.aircraft.aircraft_name(k).view(), 12);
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

/// Each of the questions of a mix entry starts on a line of its own and is asked whole
/// again, after the refusal's message, if any.
constexpr AskPolicy kEntryQuestion{.after_refusal = AskAgain::kWholeScreen};

void blank_line(Console& c) {
  c.blank_lines(1);
}

/// The design load of entry i: a new load, or 0 for the standard gross load of aircraft
/// v. Negative and unreadable answers ask again; so does a load above `most`, with
/// `too_heavy` before the question.
void ask_design_load(RigidDesignState& s, Console& c, int i, int v,
                     float most = std::numeric_limits<float>::infinity(),
                     std::string_view too_heavy = {}) {
  const float gross = s.aircraft.gross_load(v);
  const Record prompt = Record()
                            .text(" STANDARD LOAD IS ")
                            .fixed(gross, 8, 0)
                            .text(" NEW DESIGN LOAD < 0 IF NO CHANGE > ====> ");
  auto design_load = [&](float x) { return x == 0.0f ? gross : x; };
  const float answer = ask_real(
      c, [&] { blank_line(c); }, prompt.view(),
      [&](float x) {
        if (x < 0.0f) return refuse();
        return design_load(x) > most ? refuse(too_heavy) : kAccepted;
      },
      AskPolicy{.after_refusal = AskAgain::kWholeScreen, .blank_lines_after_message = 1});
  s.loads.design_load(i) = design_load(answer);
}

/// The annual departures of entry i: zero and negative numbers are refused with a message
/// (the coverages of a mix entry must be positive), unreadable answers ask again.
void ask_departures(RigidDesignState& s, Console& c, int i) {
  s.traffic.annual_departures(i) = ask_real(
      c, [&] { blank_line(c); }, " ENTER NUMBER OF DESIGN (ANNUAL) DEPARTURES. ====> ",
      [](float x) {
        if (x == 0.0f) return refuse(" NUMBER OF DEPARTURES EQUAL ZERO, S E L E C T  A G A I N");
        if (x < 0.0f) {
          return refuse(" NUMBER OF DEPARTURES MAY NOT BE NEGATIVE, S E L E C T  A G A I N");
        }
        return kAccepted;
      },
      kEntryQuestion);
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
  const bool light = s.aircraft.aircraft_name(v).equals(kLightAircraftName);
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
    ask_design_load(s, c, i, v, kMaxLightLoad,
                    " FOR LIGHT AIRCRAFT, LOAD MAY NOT EXCEED 30000 LBS.");
    s.light_result.light_slab_thickness = light_slab_thickness_for(s.loads.design_load(i));
    return Pick::kFinished;
  }
  ask_design_load(s, c, i, v);
  ask_departures(s, c, i);
  return Pick::kShowList;
}

}  // namespace

void show_aircraft_list(const RigidDesignState& s, Console& c) {
  const int n = s.aircraft.count;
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
  const AircraftListLayout list(n);
  for (int r = 1; r <= list.rows(); ++r) {
    Record row;
    row.blanks(10);
    append_entry(row, s, list.entry(r, 1));
    for (int col = 2; col <= 3; ++col) {
      if (list.entry(r, col) != 0) append_entry(row.blanks(6), s, list.entry(r, col));
    }
    c.write(row);
  }
  if (s.aircraft.cut) c.write(" ONLY THE FIRST 30 AIRCRAFT OF THE FILE ARE LISTED.");
}

void select_traffic(RigidDesignState& s, Console& c, int mode) {
  const int n = s.aircraft.count;
  if (n < 1) throw FatalError("RCRAFT.OKT: the file lists no aircraft");
  c.blank_lines(5);
  if (mode == kReselection) s.traffic.mix_count = 0;
  bool show_list = true;
  bool finished = false;
  while (!finished) {
    // An answer off the list shows the list again.
    const int v = ask_menu_choice(
        c,
        [&] {
          if (show_list) show_aircraft_list(s, c);
          show_list = true;
          prompt_for_aircraft(s, c, n);
        },
        "", 0, n);
    show_list = false;
    if (v == 0) {
      if (s.traffic.mix_count > 0) {
        finished = true;
      } else {
        say_nothing_selected(c);
      }
    } else {
      switch (add_entry(s, c, mode, v)) {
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
}

}  // namespace ktz::rigid
