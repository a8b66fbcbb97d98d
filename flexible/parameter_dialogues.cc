/*
 * Asks for the subgrade, subbase and base course inputs on the console and stores them in the
 * design parameters. A layer's strength field holds either a CBR typed in or a frost support index
 * looked up from its frost code, and the code tells which: above 0 means an index, 0 or -1 a CBR.
 * The subbase questions depend on the subgrade's frost code, so the subgrade has to be settled
 * first. A changed number of subbases leads straight into the subbase dialogue.
 */
#include "flexible/parameter_dialogues.h"

#include <string_view>

#include "common/indented_line.h"
#include "common/prompted_input.h"
#include "common/record.h"
#include "flexible/frost_dialogue.h"
#include "flexible/input_rules.h"

namespace ktz::flexible {

using namespace ktz::common;

namespace {

/// A CBR of 0 or less has no thickness: it is refused with a line of its own, right under
/// the answer, and its prompt is asked again.
Refusal positive_cbr(float cbr) {
  return cbr_accepted(cbr) ? kAccepted : refuse(" THE CBR MUST BE GREATER THAN 0.");
}
constexpr AskPolicy kCbrRefusal{.blank_lines_before_message = 0};

/// The frost code of the subgrade, 0 to 4, after the table of frost groups for code 5.
int ask_subgrade_frost_code(Console& c) {
  c.blank_lines(5);
  for (;;) {
    const int code = ask_menu_choice(
        c,
        [&] {
          write_indented(c, 34, "SUBGRADE FROST CODE");
          show_frost_code_menu(c);
          c.blank_lines(4);
        },
        " SELECT FROST CODE FOR SUBGRADE < 0 - 5 > ====> ", kFrostCodes.low,
        kFrostGroupTableChoice);
    // Codes 0 to 4 leave the loop. The table choice only shows the soil groups and comes round to
    // the menu again, so the caller never receives it.
    if (code != kFrostGroupTableChoice) return code;
    show_soil_frost_groups(c);
    c.blank_lines(5);
  }
}

void show_subbase_heading(Console& c, int j) {
  c.blank_lines(5);
  c.write(Record().blanks(35).text("SUBBASE #").integer(j, 1));
}

/// "ENTER CBR FOR SUBBASE (j)": a CBR above 0.
float ask_subbase_cbr(Console& c, int j) {
  return ask_real(
      c, [&] { c.blank_lines(24); },
      Record().text(" ENTER CBR FOR SUBBASE (").integer(j, 1).text(") ====> ").view(), positive_cbr,
      AskPolicy{.after_unreadable = AskAgain::kPromptOnly, .blank_lines_before_message = 0});
}

}  // namespace

void enter_subgrade_cbr(Console& c, float& cbr) {
  cbr = ask_real(
      c,
      [&] {
        c.blank_lines(12);
        write_indented(c, 20, "THE MINIMUM THICKNESS PAVEMENT IS THAT");
        write_indented(c, 20, "THICKNESS REQUIRED FOR A 20 CBR SUBGRADE.");
        c.blank_lines(10);
      },
      " ENTER CBR FOR SUBGRADE ====> ", positive_cbr, kCbrRefusal);
}

void run_subgrade_parameters(FlexibleDesignState& s, Console& c) {
  c.blank_lines(4);
  // Stays -1 when the frost question is answered with 2, which skips the frost code menu and goes
  // straight to the CBR.
  int code = -1;
  float value = s.params.subgrade_cbr;
  if (ask_frost_question(c) == 2) {
    enter_subgrade_cbr(c, value);
  } else {
    code = ask_subgrade_frost_code(c);
    // Code 0 has no support index to use, so the frost inputs are collected and a CBR is typed in.
    // For codes 1 to 4 the index takes the place of the CBR, which is then not asked.
    if (code == 0) {
      run_frost_inputs(s, c, FrostInputs::kBoth);
      enter_subgrade_cbr(c, value);
    } else {
      value = frost_support_index(code);
    }
  }
  // Code and value are stored together once both are known, since the value can only be read
  // correctly with its code.
  s.params.subgrade_frost_code = code;
  s.params.subgrade_cbr = value;
}

void run_subbase_count_dialogue(FlexibleDesignState& s, Console& c) {
  const int previous = s.params.subbase_count;
  s.params.subbase_count = ask_menu_choice(
      c,
      [&] {
        c.blank_lines(10);
        write_indented(c, 30, "NUMBER OF SUBBASES?");
        c.blank_lines(1);
        write_indented(c, 18, "UP TO 3 SUBBASES ARE ALLOWED IN A DESIGN.");
        c.blank_lines(1);
        write_indented(c, 18, "IN NUMBERING THE SUBBASES, THE FIRST SUBBASE");
        write_indented(c, 18, "(SUBBASE #1) IS IMMEDIATELY ABOVE THE SUBGRADE");
        write_indented(c, 18, "AND THE LAST SUBBASE IS JUST BELOW THE BASE.");
        c.blank_lines(8);
      },
      " ENTER THE NUMBER OF SUBBASES. ====> ", kSubbaseCounts.low, kSubbaseCounts.high);
  // Going from 2 to 3 asks subbases 1 to 3, not just the new one. An unchanged count or a count of
  // 0 asks nothing and leaves the stored subbase values as they were.
  if (s.params.subbase_count != previous && s.params.subbase_count != 0) {
    run_subbase_dialogue(s, c, 1, s.params.subbase_count);
  }
}

void run_subbase_dialogue(FlexibleDesignState& s, Console& c, int first, int last) {
  for (int j = first; j <= last; ++j) {
    int code = 0;
    float value = 0.0f;
    bool value_known = false;
    // Frost codes of subbases matter here only under a subgrade with a code above 0. Otherwise the
    // code stays 0 and the CBR is the one question asked.
    if (s.params.subgrade_frost_code > 0) {
      for (;;) {
        show_subbase_heading(c, j);
        if (ask_frost_question(c) == 2) {
          code = -1;
          break;
        }
        const std::optional<std::int32_t> chosen = ask_unless_unreadable<std::int32_t>(
            c,
            [&] {
              show_subbase_heading(c, j);
              show_frost_code_menu(c);
              c.blank_lines(4);
            },
            Record()
                .text(" SELECT FROST CODE FOR SUBBASE (")
                .integer(j, 1)
                .text(")  < 0 - 4 > ====> ")
                .view(),
            [](std::int32_t n) { return kFrostCodes.holds(n) ? kAccepted : refuse(); },
            AskPolicy{.after_refusal = AskAgain::kWholeScreen});
        if (!chosen) continue;  // not a number: the frost question again
        code = *chosen;
        // Code 0 leaves value_known false and so, like -1, still leads to the CBR question. Code
        // 3, for example, takes its index and skips that question.
        if (code > 0) {
          value = frost_support_index(code);
          value_known = true;
        }
        break;
      }
    }
    if (!value_known) value = ask_subbase_cbr(c, j);
    s.params.subbase_frost_code(j) = code;
    s.params.subbase_cbr(j) = value;
  }
}

void run_base_course_dialogue(FlexibleDesignState& s, Console& c) {
  const int type = ask_menu_choice(
      c,
      [&] {
        c.blank_lines(6);
        write_indented(c, 31, "BASE COURSE REQUIREMENTS");
        c.blank_lines(1);
        write_indented(c, 20, "EITHER ITEM P-209,CRUSHED AGGREGATE BASE, OR");
        write_indented(c, 20, "ITEM P-208, AGGREGATE BASE, MAY BE SPECIFIED FOR");
        write_indented(c, 20, "THE BASE COURSE MATERIAL.  MAKE THE SELECTION OF:");
        c.blank_lines(2);
        write_indented(c, 26, "< 1 >  P-209, CRUSHED AGGREGATE BASE");
        write_indented(c, 26, "< 2 >  P-208, AGGREGATE BASE");
        c.blank_lines(9);
      },
      "  ENTER BASE TYPE < 1 OR 2 > ====> ", kBaseCourseChoices.low, kBaseCourseChoices.high);
  s.params.base_item = base_item_of_choice(type);
}

}  // namespace ktz::flexible
