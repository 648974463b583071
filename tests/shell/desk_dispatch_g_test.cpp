// The German desk's dispatch over its whole code table: every code of every
// room runs the handler its screen has, with or without the room drawn
// first, and every other code is an unhandled pass.
#include <gtest/gtest.h>

#include <map>
#include <string_view>
#include <utility>

#include "shell/toolkit/screen_codes.h"
#include "top/desk.h"

namespace vlm2::test {
namespace {

// Stops the build under another edition, because the numbers below are literals rather than names
// from the edition's code list. A code can change meaning between editions: 44 in room 4 is a
// screen here, while the shared desk test uses 44 as its unhandled office code outside the German
// edition.
static_assert(EDITION.id == EditionId::German, "the German codes: built into the German edition only");

using Codes = std::map<std::pair<int32_t, int32_t>, std::string_view>;

// The German code table, room by room.
Codes german_codes() {
    // The key is room and code together, since the same number recurs across rooms: 45 is listed
    // in rooms 2 and 4, and 59 in rooms 4 and 7.
    Codes t;
    // Assignment through the subscript means a pair listed twice keeps its last handler without
    // complaint. The map stores views, not copies, so handler names must outlive it; string
    // literals do.
    const auto add = [&t](int32_t room, std::initializer_list<int32_t> codes, std::string_view handler) {
        for (const int32_t code : codes) t[{room, code}] = handler;
    };
    // Both ends are included: 5 to 11 enters seven codes.
    const auto add_run = [&t](int32_t room, int32_t first, int32_t last, std::string_view handler) {
        for (int32_t code = first; code <= last; ++code) t[{room, code}] = handler;
    };
    add(1, {0}, "main_screen");
    add(1, {40}, "merchandise_screen");
    add(1, {65, 80, 81, 82, 83, 102, 103, 104, 105}, "ground_improvements_screen");
    add(1, {134}, "building_stats_screen");
    add(2, {0}, "bench_loop");
    add(2, {41}, "individual_training_screen");
    add(2, {45}, "next_opponent_report");
    add(2, {50}, "select_club_screen");
    add(2, {51}, "select_player_screen");
    add(2, {52}, "transfer_negotiation_screen");
    add(2, {60}, "staff_screen");
    add(2, {61}, "scouts_screen");
    add(2, {64}, "assistant_manager_menu");
    add(2, {77}, "team_selection_screen");
    add(2, {78}, "team_talk_screen");
    add(2, {98}, "assistant_training_programme");
    add(2, {99}, "injuries_screen");
    add(2, {106}, "team_training_screen");
    add(2, {107}, "training_camp_screen");
    add(2, {108}, "assistant_team_training_screen");
    add(2, {109}, "tactics_editor");
    add(2, {110}, "bench_start_match");
    add(3, {0}, "chairman_office_loop");
    add(3, {39}, "ticket_prices_screen");
    add(3, {47}, "sponsor_dialog");
    add(3, {48}, "advertising_screen");
    add(3, {111}, "honours_list_screen");
    add(4, {0}, "office_loop");
    add(4, {1}, "transfer_menu");
    add(4, {2}, "underhand_dealings_menu");
    add(4, {42}, "club_records_screen");
    add(4, {43}, "manager_records_screen");
    add(4, {44}, "misc_information_screen");
    add(4, {45}, "next_opponent_report");
    add(4, {46}, "show_notice_board");
    add(4, {49, 130}, "transfer_list_screen");
    add(4, {50}, "select_club_screen");
    add(4, {51}, "select_player_screen");
    add(4, {52}, "transfer_negotiation_screen");
    add(4, {53}, "show_fax_messages");
    add(4, {54}, "rig_match_dialog");
    add(4, {55}, "place_bet_dialog");
    add(4, {56}, "offer_bung_dialog");
    add(4, {57}, "fixture_list_screen");
    add(4, {58}, "current_team_screen");
    add(4, {59}, "show_newspaper");
    add(4, {72}, "show_phone_messages");
    add(4, {73}, "arrange_friendly_screen");
    add(4, {79}, "player_information_screen");
    add(4, {100, 131}, "sell_loan_players_screen");
    add(4, {101}, "transfer_history_screen");
    add(4, {129}, "sort_filter_criteria_screen");
    add(4, {132}, "loan_in_negotiation");
    add(5, {0}, "bank_loop");
    add(5, {75}, "weekly_accounts_screen");
    add(5, {76}, "yearly_accounts_screen");
    add(6, {0, 3}, "show_teletext_index");
    add(6, {4}, "show_tables_index");
    add_run(6, 5, 11, "show_league_table_page");
    add(6, {12}, "show_fixtures_index");
    add_run(6, 13, 18, "show_fixtures_page");
    // Continues the run above with gaps: 19 and 21 are left out of room 6, so the test expects no
    // handler for them.
    add(6, {20, 22, 23, 24}, "show_fixtures_page");
    add(6, {25}, "show_results_index");
    add_run(6, 26, 31, "show_results_page");
    add(6, {32}, "show_form_index");
    add_run(6, 33, 38, "show_form_page");
    add(6, {84}, "show_scorers_index");
    add_run(6, 85, 90, "show_top_scorers_page");
    add(6, {91}, "show_top_players_index");
    add_run(6, 92, 97, "show_top_players_page");
    // From here the index follows its pages, 112 to 117 and then 118, whereas the earlier groups
    // put it just before them, as 84 before 85 to 90.
    add_run(6, 112, 117, "show_month_awards_page");
    add(6, {118}, "show_month_awards_index");
    add_run(6, 119, 124, "show_year_awards_page");
    add(6, {125}, "show_year_awards_index");
    add(6, {126}, "show_football_extra_menu");
    add(6, {127}, "show_national_squad_page");
    add(6, {128}, "show_under21_squad_page");
    add(6, {133}, "show_transfers_page");
    // Room 7 has this one code. Even code 0, which rooms 1 to 6 all handle, must find nothing
    // here.
    add(7, {59}, "show_newspaper");
    // Stops at 6 on purpose of the table: code 135 in room 7 is expected to be unhandled.
    for (int32_t room = 1; room <= 6; ++room) add(room, {135}, "config_status_screen");
    return t;
}

// Only looks handlers up and compares their names; no screen is opened, so no game or host has to
// be started.
TEST(GermanDeskDispatch, EveryCodeOfEveryRoomRunsItsScreenAndNoOtherCodeIsHandled) {
    const Codes table = german_codes();
    // Going on to 255, well past the highest listed code, 135, also catches handlers registered
    // for codes the table lacks.
    for (int32_t room = 1; room <= 7; ++room)
        for (int32_t code = 0; code <= 255; ++code) {
            SCOPED_TRACE(testing::Message() << "room " << room << " code " << code);
            const DeskHandler* h = find_desk_handler(room, code);
            const auto want = table.find({room, code});
            if (want == table.end()) {
                // The message is evaluated only when the check fails, and then the pointer is not
                // null, so reading the name is valid.
                EXPECT_EQ(h, nullptr) << "handled by " << h->name;
                continue;
            }
            // Must be an assertion that ends the test, because the lines below read through the
            // pointer.
            ASSERT_NE(h, nullptr);
            EXPECT_EQ(h->name, want->second);
            // The building statistics, the match start from the bench and the
            // loan-in negotiation draw over the screen they were called from.
            const bool skips = (room == 1 && code == 134) || (room == 2 && code == 110) || (room == 4 && code == 132);
            // These are the rooms with a code that skips the set-up. Every other listed code in
            // them must have the flag false, such as room 4 code 1; for the remaining rooms the
            // flag is not compared.
            if (room == 1 || room == 2 || room == 4) {
                EXPECT_EQ(h->skips_setup, skips);
            }
        }
}

}  // namespace
}  // namespace vlm2::test
