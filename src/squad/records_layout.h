// The records screens' edition tables: the names of divisions and cup rounds
// as Club Records and Manager Records show them, the first page's labels at
// their places and the history tables' columns. Each edition lays its pages
// out by these values; the screens' code is the same for all.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "editions/edition.h"

namespace vlm2 {

// A text at its place.
struct RecordsLabel {
    std::string_view text;
    int32_t x, y;
};

// One column of the club history and career tables: its heading, the
// heading's x, the value's x, and whether the value is right-aligned there.
struct RecordsColumn {
    std::string_view heading;
    int32_t heading_x;
    int32_t value_x;
    bool right_aligned;
};

// The columns in order: year, division, position, won, drawn, lost, goals
// for, goals against, points, then one column per domestic cup.
enum RecordsColumnKind : int32_t {
    COLUMN_YEAR = 0,
    COLUMN_DIVISION,
    COLUMN_POSITION,
    COLUMN_WON,
    COLUMN_DRAWN,
    COLUMN_LOST,
    COLUMN_FOR,
    COLUMN_AGAINST,
    COLUMN_POINTS,
    COLUMN_FIRST_CUP,
};
inline constexpr int32_t MAX_RECORDS_COLUMNS = 11;
inline constexpr int32_t MAX_CUP_ROUND_NAMES = 9;
inline constexpr int32_t MAX_PAGE_ONE_LABELS = 24;

using RoundNames = std::array<std::string_view, MAX_CUP_ROUND_NAMES>;

// A domestic cup as the records show it: its label and value places on the
// first page, and its round names by progress value, long and short (an
// empty name shows nothing).
struct RecordsCup {
    int32_t value_x, value_y;
    RoundNames long_names;
    RoundNames short_names;
};

struct RecordsLayout {
    std::array<std::string_view, MAX_DIVISIONS> division_names;
    std::array<std::string_view, MAX_DIVISIONS> division_short_names;
    // The first page's labels (header, results, players, records, the
    // league position lines and the cup lines).
    std::array<RecordsLabel, MAX_PAGE_ONE_LABELS> page_one_labels;
    int32_t page_one_label_count;
    // The line of the highest league position: this season's value x, the
    // record's first x, and their y.
    int32_t this_season_x, ever_x, highest_y;
    std::array<RecordsCup, 2> cups;
    int32_t cup_count;
    std::array<RecordsColumn, MAX_RECORDS_COLUMNS> columns;
    int32_t column_count;
    // The club history's heading line on Club Records and the career's on
    // Manager Records.
    int32_t history_heading_y, career_heading_y;
    // The x of a career's club line.
    int32_t career_club_x;
};

inline constexpr RoundNames ENGLISH_NATIONAL_ROUNDS_LONG{
    "1st Round", "2nd Round", "3rd Round", "4th Round", "5th Round", "6th Round", "Semi final", "Final", "Winner"};
inline constexpr RoundNames ENGLISH_NATIONAL_ROUNDS_SHORT{"1st R", "2nd R", "3rd R", "4th R", "5th R",
                                                          "6th R", "Semi",  "Final", "Won"};
inline constexpr RoundNames ENGLISH_LEAGUE_ROUNDS_LONG{"1st Round", "2nd Round",  "3rd Round", "4th Round",
                                                       "5th Round", "Semi final", "Final",     "Winner"};
inline constexpr RoundNames ENGLISH_LEAGUE_ROUNDS_SHORT{"1st R", "2nd R", "3rd R", "4th R",
                                                        "5th R", "Semi",  "Final", "Won"};

// The labels every edition shows in the same places.
#define VLM2_RECORDS_COMMON_LABELS                                                                               \
    RecordsLabel{"Club Name", 30, 96}, RecordsLabel{"Ground Name", 30, 111}, RecordsLabel{"Nickname", 30, 126},  \
        RecordsLabel{"Capacity", 330, 96}, RecordsLabel{"League", 330, 111}, RecordsLabel{"Position", 330, 126}, \
        RecordsLabel{"Played", 40, 151}, RecordsLabel{"Won", 185, 151}, RecordsLabel{"Drawn", 320, 151},         \
        RecordsLabel{"Lost", 475, 151}, RecordsLabel{"Top Scorer", 30, 174}, RecordsLabel{"Goals", 320, 174},    \
        RecordsLabel{"Top Player", 30, 189}, RecordsLabel{"Record In", 30, 204}, RecordsLabel {                  \
        "Record Out", 30, 219                                                                                    \
    }

inline constexpr RecordsLayout ENGLISH_RECORDS_LAYOUT{
    .division_names = {"Premiership", "Division 1", "Division 2", "Division 3", "Conference", ""},
    .division_short_names = {"Prem", "Div1", "Div2", "Div3", "Conf", ""},
    .page_one_labels = {VLM2_RECORDS_COMMON_LABELS, RecordsLabel{"Highest League Position", 30, 243},
                        RecordsLabel{"This Season", 30, 258}, RecordsLabel{"Ever", 320, 258},
                        RecordsLabel{"FA Cup", 30, 273}, RecordsLabel{"League Cup", 30, 288}},
    .page_one_label_count = 20,
    .this_season_x = 150,
    .ever_x = 380,
    .highest_y = 258,
    .cups = {{{150, 273, ENGLISH_NATIONAL_ROUNDS_LONG, ENGLISH_NATIONAL_ROUNDS_SHORT},
              {150, 288, ENGLISH_LEAGUE_ROUNDS_LONG, ENGLISH_LEAGUE_ROUNDS_SHORT}}},
    .cup_count = 2,
    .columns = {{{"Year", 50, 50, false},
                 {"Lge", 100, 100, false},
                 {"Pos", 170, 170, false},
                 {"W", 220, 220, false},
                 {"D", 270, 270, false},
                 {"L", 320, 320, false},
                 {"F", 370, 370, false},
                 {"A", 420, 420, false},
                 {"Pts", 470, 470, false},
                 {"FAC", 500, 500, false},
                 {"LGC", 550, 550, false}}},
    .column_count = 11,
    .history_heading_y = 312,
    .career_heading_y = 161,
    .career_club_x = 30,
};

// The French cups' headings and the Coupe de Ligue's six rounds.
inline constexpr RoundNames FRENCH_LEAGUE_ROUNDS_LONG{"1st Round",  "2nd Round", "3rd Round", "4th Round",
                                                      "Semi final", "Final",     "Winner"};
inline constexpr RoundNames FRENCH_LEAGUE_ROUNDS_SHORT{"1st R", "2nd R", "3rd R", "4th R", "Semi", "Final", "Won"};

// The French pages are laid out as the English: only the names of the
// divisions, of the second cup and its rounds, and the cups' headings differ.
inline constexpr RecordsLayout FRENCH_RECORDS_LAYOUT = [] {
    RecordsLayout l = ENGLISH_RECORDS_LAYOUT;
    l.division_names = {"Division 1", "Division 2", "CN1 Groupe A", "CN1 Groupe B", "", ""};
    l.division_short_names = {"Div1", "Div2", "CN1a", "CN1b", "", ""};
    l.page_one_labels[18].text = "Coupe de France";
    l.page_one_labels[19].text = "Coupe de Ligue";
    l.cups[1].long_names = FRENCH_LEAGUE_ROUNDS_LONG;
    l.cups[1].short_names = FRENCH_LEAGUE_ROUNDS_SHORT;
    l.columns[COLUMN_FIRST_CUP].heading = "CDF";
    l.columns[COLUMN_FIRST_CUP + 1].heading = "CDL";
    return l;
}();
static_assert(ENGLISH_RECORDS_LAYOUT.page_one_labels[18].text == "FA Cup" &&
                  ENGLISH_RECORDS_LAYOUT.page_one_labels[19].text == "League Cup",
              "the French cups' labels stand where the English cups' do");

// The DFB-Pokal's rounds by progress value.
inline constexpr RoundNames GERMAN_CUP_ROUNDS_LONG{"1st Round", "2nd Round",  "3rd Round", "4th Round",
                                                   "5th Round", "Semi final", "Final",     "Winner"};
inline constexpr RoundNames GERMAN_CUP_ROUNDS_SHORT{"1st R", "2nd R", "3rd R", "4th R",
                                                    "5th R", "Semi",  "Final", "Won"};

inline constexpr RecordsLayout GERMAN_RECORDS_LAYOUT{
    .division_names = {"1. Bundesliga", "2. Bundesliga",
                       "Rl West/S\x81"
                       "dwest",
                       "Rl S\x81"
                       "d",
                       "Rl Nord", "Rl Nord/Ost"},
    .division_short_names = {"1.BL", "2.BL", "RLWS", "RL-S", "RL-N", "RLNO"},
    .page_one_labels = {VLM2_RECORDS_COMMON_LABELS, RecordsLabel{"Highest League Position", 30, 253},
                        RecordsLabel{"This Season", 30, 268}, RecordsLabel{"Ever", 320, 268},
                        RecordsLabel{"DFB-pokal", 30, 283}},
    .page_one_label_count = 19,
    .this_season_x = 150,
    .ever_x = 380,
    .highest_y = 268,
    .cups = {{{150, 283, GERMAN_CUP_ROUNDS_LONG, GERMAN_CUP_ROUNDS_SHORT}, {}}},
    .cup_count = 1,
    .columns = {{{"Year", 68, 68, false},
                 {"Lge", 118, 118, false},
                 {"Pos", 168, 188, false},
                 {"W", 224, 238, true},
                 {"D", 277, 288, true},
                 {"L", 327, 338, true},
                 {"F", 377, 388, true},
                 {"A", 427, 438, true},
                 {"Pts", 468, 488, true},
                 {"DFB", 518, 518, false}}},
    .column_count = 10,
    .history_heading_y = 312,
    .career_heading_y = 161,
    .career_club_x = 48,
};

#undef VLM2_RECORDS_COMMON_LABELS

#if defined(VLM2_EDITION_E)
inline constexpr const RecordsLayout& RECORDS_LAYOUT = ENGLISH_RECORDS_LAYOUT;
#elif defined(VLM2_EDITION_F)
inline constexpr const RecordsLayout& RECORDS_LAYOUT = FRENCH_RECORDS_LAYOUT;
#elif defined(VLM2_EDITION_G)
inline constexpr const RecordsLayout& RECORDS_LAYOUT = GERMAN_RECORDS_LAYOUT;
#endif

}  // namespace vlm2
