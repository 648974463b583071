// The desk's screen codes (hotspot values) of each edition, one named table
// per edition. The desk's dispatch, the navigation bar and the room screens
// take their codes from here, so an edition that numbers its screens
// differently changes values, not code.
#pragma once

#include <cstdint>

#include "editions/edition.h"

namespace vlm2 {

// A run of codes, both ends included.
struct CodeRange {
    int32_t first;
    int32_t last;
    constexpr bool holds(int32_t code) const { return code >= first && code <= last; }
};

struct ScreenCodes {
    // Room 1, the main screen.
    int32_t merchandise;
    int32_t ground_improvements;       // the North Stand, the navigation bar's
    int32_t ground_stand_information;  // the North Stand from a stand
    int32_t ground_south_stand;        // then the West and East Stands
    int32_t ground_ne_corner;
    int32_t ground_sw_corner;
    int32_t ground_se_corner;
    int32_t ground_nw_corner;
    int32_t building_stats;  // the main screen's set-up is skipped for it
    // Room 2, the changing room.
    int32_t individual_training;
    int32_t bench_opponent_report;
    int32_t select_club;  // then select player, transfer negotiation
    int32_t staff;
    int32_t scouts;
    int32_t assistant_menu;
    int32_t team_selection;
    int32_t team_talk;
    int32_t assistant_training_programme;
    int32_t injuries;
    int32_t team_training;  // then training camp, assistant's team training
    int32_t tactics_editor;
    int32_t start_match;  // the changing room's set-up is skipped for it
    // Room 3, the chairman's office.
    int32_t ticket_prices;
    int32_t sponsor;
    int32_t advertising;
    int32_t honours_list;
    // Room 4, the manager's office.
    int32_t transfer_menu;
    int32_t underhand_menu;
    int32_t club_records;  // then manager records, misc information
    int32_t office_opponent_report;
    int32_t notice_board;
    int32_t transfer_list;
    int32_t loan_list;
    int32_t fax_messages;
    int32_t rig_match;  // then place a bet, offer a bung
    int32_t fixture_list;
    int32_t current_team;
    int32_t newspaper;
    int32_t phone_messages;
    int32_t arrange_friendly;
    int32_t player_information;
    int32_t sell_players;
    int32_t loan_out_players;
    int32_t transfer_history;
    int32_t sort_filter;
    int32_t loan_in_negotiation;  // the office's set-up is skipped for it
    // Room 5, the bank.
    int32_t weekly_accounts;
    int32_t yearly_accounts;
    // Room 6, teletext.
    int32_t teletext_index;
    int32_t tables_index;
    CodeRange table_pages;
    int32_t fixtures_index;
    CodeRange fixture_pages;
    CodeRange fixture_pages_more;  // a second run (French cups), empty when first > last
    CodeRange fixture_pages_last;  // a third run (German European cups)
    int32_t results_index;
    CodeRange result_pages;
    int32_t form_index;
    CodeRange form_pages;
    int32_t scorers_index;
    CodeRange scorer_pages;
    int32_t players_index;
    CodeRange player_pages;
    CodeRange month_award_pages;
    int32_t month_awards_index;
    CodeRange year_award_pages;
    int32_t year_awards_index;
    int32_t football_extra;
    int32_t national_squad;
    int32_t under21_squad;
    int32_t transfers_page;
    // Every room but the newspaper.
    int32_t config_status;

    // The codes that follow one of a run.
    constexpr int32_t ground_west_stand() const { return ground_south_stand + 1; }
    constexpr int32_t ground_east_stand() const { return ground_south_stand + 2; }
    constexpr int32_t select_player() const { return select_club + 1; }
    constexpr int32_t transfer_negotiation() const { return select_club + 2; }
    constexpr int32_t training_camp() const { return team_training + 1; }
    constexpr int32_t assistant_team_training() const { return team_training + 2; }
    constexpr int32_t manager_records() const { return club_records + 1; }
    constexpr int32_t misc_information() const { return club_records + 2; }
    constexpr int32_t place_bet() const { return rig_match + 1; }
    constexpr int32_t offer_bung() const { return rig_match + 2; }
};

inline constexpr ScreenCodes ENGLISH_SCREEN_CODES{
    .merchandise = 37,
    .ground_improvements = 62,
    .ground_stand_information = 77,
    .ground_south_stand = 78,
    .ground_ne_corner = 97,
    .ground_sw_corner = 98,
    .ground_se_corner = 99,
    .ground_nw_corner = 100,
    .building_stats = 127,
    .individual_training = 38,
    .bench_opponent_report = 42,
    .select_club = 47,
    .staff = 57,
    .scouts = 58,
    .assistant_menu = 61,
    .team_selection = 74,
    .team_talk = 75,
    .assistant_training_programme = 93,
    .injuries = 94,
    .team_training = 101,
    .tactics_editor = 104,
    .start_match = 105,
    .ticket_prices = 36,
    .sponsor = 44,
    .advertising = 45,
    .honours_list = 106,
    .transfer_menu = 1,
    .underhand_menu = 2,
    .club_records = 39,
    .office_opponent_report = 42,
    .notice_board = 43,
    .transfer_list = 46,
    .loan_list = 123,
    .fax_messages = 50,
    .rig_match = 51,
    .fixture_list = 54,
    .current_team = 55,
    .newspaper = 56,
    .phone_messages = 69,
    .arrange_friendly = 70,
    .player_information = 76,
    .sell_players = 95,
    .loan_out_players = 124,
    .transfer_history = 96,
    .sort_filter = 122,
    .loan_in_negotiation = 125,
    .weekly_accounts = 72,
    .yearly_accounts = 73,
    .teletext_index = 3,
    .tables_index = 4,
    .table_pages = {5, 10},
    .fixtures_index = 11,
    .fixture_pages = {12, 22},
    .fixture_pages_more = {1, 0},
    .fixture_pages_last = {1, 0},
    .results_index = 23,
    .result_pages = {24, 28},
    .form_index = 30,
    .form_pages = {31, 35},
    .scorers_index = 81,
    .scorer_pages = {82, 86},
    .players_index = 87,
    .player_pages = {88, 92},
    .month_award_pages = {107, 111},
    .month_awards_index = 112,
    .year_award_pages = {113, 117},
    .year_awards_index = 118,
    .football_extra = 119,
    .national_squad = 120,
    .under21_squad = 121,
    .transfers_page = 126,
    .config_status = ENGLISH_EDITION.config_status_hotspot,
};

// The French edition numbers its rooms as the English one; only the
// teletext's per-division and cup pages run differently (four divisions, two
// cups of its own, no play-offs).
inline constexpr ScreenCodes FRENCH_SCREEN_CODES = [] {
    ScreenCodes c = ENGLISH_SCREEN_CODES;
    c.table_pages = {5, 9};
    c.fixture_pages = {12, 15};
    c.fixture_pages_more = {17, 21};
    c.result_pages = {24, 27};
    c.form_pages = {31, 34};
    c.scorer_pages = {82, 85};
    c.player_pages = {88, 91};
    c.month_award_pages = {107, 110};
    c.year_award_pages = {113, 116};
    c.year_awards_index = 117;
    c.config_status = FRENCH_EDITION.config_status_hotspot;
    return c;
}();

// The German edition has six divisions: every code after a per-division
// group is shifted.
inline constexpr ScreenCodes GERMAN_SCREEN_CODES{
    .merchandise = 40,
    .ground_improvements = 65,
    .ground_stand_information = 80,
    .ground_south_stand = 81,
    .ground_ne_corner = 102,
    .ground_sw_corner = 103,
    .ground_se_corner = 104,
    .ground_nw_corner = 105,
    .building_stats = 134,
    .individual_training = 41,
    .bench_opponent_report = 45,
    .select_club = 50,
    .staff = 60,
    .scouts = 61,
    .assistant_menu = 64,
    .team_selection = 77,
    .team_talk = 78,
    .assistant_training_programme = 98,
    .injuries = 99,
    .team_training = 106,
    .tactics_editor = 109,
    .start_match = 110,
    .ticket_prices = 39,
    .sponsor = 47,
    .advertising = 48,
    .honours_list = 111,
    .transfer_menu = 1,
    .underhand_menu = 2,
    .club_records = 42,
    .office_opponent_report = 45,
    .notice_board = 46,
    .transfer_list = 49,
    .loan_list = 130,
    .fax_messages = 53,
    .rig_match = 54,
    .fixture_list = 57,
    .current_team = 58,
    .newspaper = 59,
    .phone_messages = 72,
    .arrange_friendly = 73,
    .player_information = 79,
    .sell_players = 100,
    .loan_out_players = 131,
    .transfer_history = 101,
    .sort_filter = 129,
    .loan_in_negotiation = 132,
    .weekly_accounts = 75,
    .yearly_accounts = 76,
    .teletext_index = 3,
    .tables_index = 4,
    .table_pages = {5, 11},
    .fixtures_index = 12,
    .fixture_pages = {13, 18},  // the six divisions; 19 and 21 have no page
    .fixture_pages_more = {20, 20},
    .fixture_pages_last = {22, 24},
    .results_index = 25,
    .result_pages = {26, 31},
    .form_index = 32,
    .form_pages = {33, 38},
    .scorers_index = 84,
    .scorer_pages = {85, 90},
    .players_index = 91,
    .player_pages = {92, 97},
    .month_award_pages = {112, 117},
    .month_awards_index = 118,
    .year_award_pages = {119, 124},
    .year_awards_index = 125,
    .football_extra = 126,
    .national_squad = 127,
    .under21_squad = 128,
    .transfers_page = 133,
    .config_status = GERMAN_EDITION.config_status_hotspot,
};

inline constexpr const ScreenCodes& SCREEN_CODES = EDITION.id == EditionId::German   ? GERMAN_SCREEN_CODES
                                                   : EDITION.id == EditionId::French ? FRENCH_SCREEN_CODES
                                                                                     : ENGLISH_SCREEN_CODES;

// The desk's rooms.
inline constexpr int32_t ROOM_MAIN = 1, ROOM_BENCH = 2, ROOM_CHAIRMAN = 3, ROOM_OFFICE = 4, ROOM_BANK = 5,
                         ROOM_TELETEXT = 6, ROOM_NEWSPAPER = 7;
inline constexpr int32_t ROOM_FRONT_END = 254, ROOM_QUIT = 255;

}  // namespace vlm2
