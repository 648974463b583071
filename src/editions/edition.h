// The values that make an edition: one set each for the English, French and
// German league worlds. Game code is compiled once per edition, so `EDITION`
// is a constant expression and every record sized by it keeps the exact byte
// layout of its edition.
//
// Texts are 8-bit code page 437 strings, the character set of the game's
// fonts (0x81 is u-umlaut).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vlm2 {

inline constexpr int MAX_DIVISIONS = 6;
inline constexpr int EUROPEAN_POOL_CLUBS = 112;

enum class EditionId : uint8_t { English, French, German };

// The first season's European entrants, club indices of the top division:
// the data kit places its strongest clubs there and the new game enters them.
struct FirstSeasonEntrants {
    int champion;
    int cup_winner;
    std::array<int, 3> uefa_places;
};

struct WageRange {
    int32_t highest;
    int32_t lowest;
};

struct EditionSettings {
    EditionId id;
    char letter;               // letter of saved-game and temporary file names
    std::string_view program;  // program name
    int league_clubs;          // club data records that play in the leagues
    int all_clubs;             // league clubs + the European pool
    int players;               // player data records
    int divisions;
    std::array<int, MAX_DIVISIONS> division_sizes;
    int largest_division;
    int league_match_days;
    // Level of each division in the pyramid: parallel leagues (the French
    // CN1 groups, the German regional leagues) share one level.
    std::array<int, MAX_DIVISIONS> division_levels;
    int manager_slot_size;                    // bytes of one ManagerSlot
    std::array<int, MAX_DIVISIONS> promoted;  // automatic promotion places (entry 0 never read)
    std::array<int, MAX_DIVISIONS> play_off_clubs;
    std::array<int, MAX_DIVISIONS> relegated;
    int reputation_step;           // on automatic promotion or relegation
    int play_off_reputation_step;  // for play-off winners
    int national_cup_rounds;
    int league_cup_rounds;  // 0: the edition has no league cup
    int national_cup_room;  // ties per round in the national cup tables
    int league_cup_room;    // ties per round in the league cup tables
    std::string_view club_file;
    std::string_view player_file;
    std::string_view cup_final_venue;
    std::string_view cup_final_venue_short;  // as shown after a fixture: " - Wembley"
    int win_points;
    int draw_points;
    // Tie-break on equal points: 0 goal difference then goals scored,
    // 1 goals scored then fewer conceded.
    std::array<int, MAX_DIVISIONS> tie_break;
    int match_days;         // days with matches in the season calendar
    int honours_row_words;  // int16 club numbers per honours row (2 x divisions + 10)
    std::array<int, MAX_DIVISIONS> reputation_high;
    std::array<int, MAX_DIVISIONS> reputation_low;
    std::array<int, MAX_DIVISIONS> job_market_top_reputation;
    std::array<int, MAX_DIVISIONS> starting_cash_levels;  // times PRICE_LEVEL, by division
    std::array<WageRange, MAX_DIVISIONS> manager_wage_ranges;
    std::array<std::string_view, MAX_DIVISIONS> division_names;          // ^d
    std::array<std::string_view, MAX_DIVISIONS> division_names_article;  // ^e
    std::array<std::string_view, MAX_DIVISIONS> division_short_names;
    std::array<std::string_view, 3> national_squad_headings;
    int manager_of_month_story;  // newspaper message to every manager with each month's awards
    int season_close_story;      // newspaper message to every manager at the season close
    int manager_of_year_divisions;
    // First club of the European pool in the Champions Cup, Cup Winners Cup
    // and UEFA Cup draws.
    int pool_first_champions_cup;
    int pool_first_cup_winners_cup;
    int pool_first_uefa_cup;
    int config_status_hotspot;
    std::string_view national_cup_name;
    std::string_view league_cup_name;
    FirstSeasonEntrants first_season_entrants;
};

inline constexpr EditionSettings ENGLISH_EDITION{
    .id = EditionId::English,
    .letter = 'e',
    .program = "vlm2e",
    .league_clubs = 114,
    .all_clubs = 226,
    .players = 4500,
    .divisions = 5,
    .division_sizes = {20, 24, 24, 24, 22, 0},
    .largest_division = 24,
    .league_match_days = 46,
    .division_levels = {0, 1, 2, 3, 4, 0},
    .manager_slot_size = 64735,
    .promoted = {0, 2, 2, 3, 1, 0},
    .play_off_clubs = {0, 4, 4, 4, 0, 0},
    .relegated = {3, 3, 4, 1, 0, 0},
    .reputation_step = 2,
    .play_off_reputation_step = 1,
    .national_cup_rounds = 8,
    .league_cup_rounds = 7,
    .national_cup_room = 40,
    .league_cup_room = 32,
    .club_file = "teamn.dat",
    .player_file = "playern.dat",
    .cup_final_venue = "Wembley Stadium",
    .cup_final_venue_short = " - Wembley",
    .win_points = 3,
    .draw_points = 1,
    .tie_break = {0, 1, 1, 1, 0, 0},
    .match_days = 96,
    .honours_row_words = 20,
    .reputation_high = {20, 17, 11, 8, 6, 0},
    .reputation_low = {13, 8, 5, 3, 1, 0},
    .job_market_top_reputation = {20, 17, 11, 8, 6, 0},
    .starting_cash_levels = {50, 10, 5, 3, 3, 0},
    .manager_wage_ranges = {{{250000, 50000}, {70000, 30000}, {40000, 20000}, {22000, 13000}, {15000, 8000}, {0, 0}}},
    .division_names = {"Premiership", "Division 1", "Division 2", "Division 3", "Conference", ""},
    .division_names_article = {"The Premiership", "Division 1", "Division 2", "Division 3", "The Conference", ""},
    .division_short_names = {"Prem", "Div1", "Div2", "Div3", "Conf", ""},
    .national_squad_headings = {"England Squad", "England International Squad", "England Under 21 Squad"},
    .manager_of_month_story = 787,
    .season_close_story = 788,
    .manager_of_year_divisions = 5,
    .pool_first_champions_cup = 114,
    .pool_first_cup_winners_cup = 130,
    .pool_first_uefa_cup = 162,
    .config_status_hotspot = 128,
    .national_cup_name = "FA Cup",
    .league_cup_name = "League Cup",
    .first_season_entrants = {59, 55, {64, 1, 2}},
};

inline constexpr EditionSettings FRENCH_EDITION{
    .id = EditionId::French,
    .letter = 'f',
    .program = "vlm2f",
    .league_clubs = 78,
    .all_clubs = 190,
    .players = 4100,
    .divisions = 4,
    .division_sizes = {20, 22, 18, 18, 0, 0},
    .largest_division = 22,
    .league_match_days = 42,
    .division_levels = {0, 1, 2, 2, 0, 0},
    .manager_slot_size = 63211,
    .promoted = {0, 3, 2, 2, 0, 0},
    .play_off_clubs = {0, 0, 0, 0, 0, 0},
    .relegated = {3, 4, 0, 0, 0, 0},
    .reputation_step = 5,
    .play_off_reputation_step = 5,
    .national_cup_rounds = 8,
    .league_cup_rounds = 6,
    .national_cup_room = 36,
    .league_cup_room = 32,
    .club_file = "teamf.dat",
    .player_file = "playerf.dat",
    .cup_final_venue = "Parc Des Princes",
    .cup_final_venue_short = " - Parc Des Princes",
    .win_points = 3,
    .draw_points = 1,
    .tie_break = {0, 0, 0, 0, 0, 0},
    .match_days = 87,
    .honours_row_words = 18,
    .reputation_high = {20, 15, 11, 11, 0, 0},
    .reputation_low = {13, 8, 4, 4, 0, 0},
    .job_market_top_reputation = {20, 15, 11, 8, 0, 0},
    .starting_cash_levels = {50, 10, 5, 5, 0, 0},
    .manager_wage_ranges = {{{250000, 50000}, {70000, 30000}, {40000, 20000}, {22000, 13000}, {0, 0}, {0, 0}}},
    .division_names = {"Division 1", "Division 2", "CN1 Groupe A", "CN1 Groupe B", "", ""},
    .division_names_article = {"Division 1", "Division 2", "CN1 Groupe A", "CN1 Groupe B", "", ""},
    .division_short_names = {"Div1", "Div2", "CN1a", "CN1b", "", ""},
    .national_squad_headings = {"French Squad", "French International Squad", "French Under 21 Squad"},
    .manager_of_month_story = 789,
    .season_close_story = 790,
    .manager_of_year_divisions = 4,
    .pool_first_champions_cup = 78,
    .pool_first_cup_winners_cup = 94,
    .pool_first_uefa_cup = 126,
    .config_status_hotspot = 128,
    .national_cup_name = "Coupe de France",
    .league_cup_name = "Coupe de Ligue",
    .first_season_entrants = {41, 12, {30, 5, 66}},
};

inline constexpr EditionSettings GERMAN_EDITION{
    .id = EditionId::German,
    .letter = 'g',
    .program = "vlm2g",
    .league_clubs = 108,
    .all_clubs = 220,
    .players = 4400,
    .divisions = 6,
    .division_sizes = {18, 18, 18, 18, 18, 18},
    .largest_division = 18,
    .league_match_days = 34,
    .division_levels = {0, 1, 2, 2, 2, 2},
    .manager_slot_size = 60163,
    .promoted = {0, 3, 1, 1, 1, 1},
    .play_off_clubs = {0, 0, 0, 0, 0, 0},
    .relegated = {3, 4, 0, 0, 0, 0},
    .reputation_step = 5,
    .play_off_reputation_step = 5,
    .national_cup_rounds = 7,
    .league_cup_rounds = 0,
    .national_cup_room = 64,
    .league_cup_room = 0,
    .club_file = "teamg.dat",
    .player_file = "playerg.dat",
    .cup_final_venue = "Olympia-Stadion",
    .cup_final_venue_short = " - Olympia-Stadion",
    .win_points = 3,
    .draw_points = 1,
    .tie_break = {0, 0, 0, 0, 0, 0},
    .match_days = 58,
    .honours_row_words = 22,
    .reputation_high = {20, 15, 12, 12, 12, 12},
    .reputation_low = {13, 9, 4, 4, 4, 4},
    .job_market_top_reputation = {20, 17, 11, 11, 11, 11},
    .starting_cash_levels = {50, 10, 4, 4, 4, 4},
    .manager_wage_ranges =
        {{{250000, 50000}, {70000, 30000}, {40000, 20000}, {40000, 20000}, {40000, 20000}, {40000, 20000}}},
    .division_names = {"1. Bundesliga", "2. Bundesliga",
                       "Regionalliga S\x81"
                       "dwest",
                       "Regionalliga S\x81"
                       "d",
                       "Regionalliga Nord", "Regionalliga Nordost"},
    .division_names_article = {"1. Bundesliga", "2. Bundesliga",
                               "Regionalliga S\x81"
                               "dwest",
                               "Regionalliga S\x81"
                               "d",
                               "Regionalliga Nord", "Regionalliga Nordost"},
    .division_short_names = {"1.BL", "2.BL", "RLWS", "RL-S", "RL-N", "RLNO"},
    .national_squad_headings = {"German Squad", "German International Squad", "German Under 21 Squad"},
    .manager_of_month_story = 791,
    .season_close_story = 792,
    .manager_of_year_divisions = 6,
    .pool_first_champions_cup = 108,
    .pool_first_cup_winners_cup = 124,
    .pool_first_uefa_cup = 156,
    .config_status_hotspot = 135,
    .national_cup_name = "DFB-Pokal",
    .league_cup_name = "",
    .first_season_entrants = {3, 88, {25, 47, 70}},
};

#if defined(VLM2_EDITION_E)
inline constexpr const EditionSettings& EDITION = ENGLISH_EDITION;
#elif defined(VLM2_EDITION_F)
inline constexpr const EditionSettings& EDITION = FRENCH_EDITION;
#elif defined(VLM2_EDITION_G)
inline constexpr const EditionSettings& EDITION = GERMAN_EDITION;
#endif

#if defined(VLM2_EDITION_E) || defined(VLM2_EDITION_F) || defined(VLM2_EDITION_G)
// The counts used to size tables, as plain constants.
inline constexpr int LEAGUE_CLUBS = EDITION.league_clubs;
inline constexpr int ALL_CLUBS = EDITION.all_clubs;
inline constexpr int PLAYERS = EDITION.players;
inline constexpr int DIVISIONS = EDITION.divisions;
inline constexpr int LARGEST_DIVISION = EDITION.largest_division;
inline constexpr int LEAGUE_MATCH_DAYS = EDITION.league_match_days;
inline constexpr int MATCH_DAYS = EDITION.match_days;
inline constexpr char EDITION_LETTER = EDITION.letter;

// The level of a division (the division itself outside the range). Tables
// given per division of the five-division pyramid are read at the level's
// row, so parallel leagues read one row.
constexpr int division_level(int division) {
    return division >= 0 && division < DIVISIONS ? EDITION.division_levels[static_cast<std::size_t>(division)]
                                                 : division;
}
#endif

}  // namespace vlm2
