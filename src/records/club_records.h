// The world's two big tables: the clubs and the players, as fixed-size packed
// records. These are also the byte layouts of the club and player data files
// and of the saved game's two table blocks, so every field keeps its offset,
// width and signedness.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "common/packed.h"
#include "editions/edition.h"

namespace vlm2 {

inline constexpr int SQUAD_MAX = 28;
inline constexpr int FIRST_REAL_PLAYER = 28;  // records 0..27 of the player table are not players
inline constexpr uint8_t NO_CLUB = 255;
inline constexpr uint16_t NO_SCORE_WORD = 0xFFFF;
inline constexpr uint16_t NO_LOWEST_CROWD = 65000;

// Results in the last-six / last-four arrays.
enum ResultCode : uint8_t { RESULT_NONE = 0, RESULT_WIN = 1, RESULT_DRAW = 2, RESULT_DEFEAT = 3 };

// Competition progress slots of a club.
enum CompetitionSlot : int {
    PROGRESS_NATIONAL_CUP = 0,
    PROGRESS_LEAGUE_CUP = 1,
    PROGRESS_CHAMPIONS_CUP = 2,
    PROGRESS_UEFA_CUP = 3,
    PROGRESS_CUP_WINNERS_CUP = 4,
};

#pragma pack(push, 1)

struct Club {
    char name[20];
    char manager_name[20];
    char third_name[20];
    char ground_name[19];
    uint8_t kit_colours;  // low nibble home first colour, high nibble change kit first colour
    uint8_t reputation;   // 1..20
    uint8_t league_points;
    uint8_t stadium_layout;
    int8_t rival_group;  // -1 none
    int16_t standing_points;
    uint8_t team_training;  // 0..100
    uint8_t division;
    uint8_t matches_played;
    uint8_t league_matches_played;
    uint8_t home_won;
    uint8_t home_drawn;
    uint8_t home_lost;
    uint8_t away_won;
    uint8_t away_drawn;
    uint8_t away_lost;
    int16_t away_goals_for;
    int16_t away_goals_against;
    int16_t home_goals_for;
    int16_t home_goals_against;
    uint8_t last_six[6];        // newest at [5]
    uint8_t last_four_home[4];  // newest at [3]
    uint8_t last_four_away[4];  // newest at [3]
    int16_t squad[SQUAD_MAX];
    uint8_t squad_size;
    uint8_t team_style;  // 0 normal, 1 defensive, 2 attacking
    uint8_t managed;
    uint8_t best_place_season;
    uint8_t best_position;
    uint8_t best_division;
    uint8_t season_of_best;
    uint8_t rigged;
    uint8_t bribery;      // bit 7 takes bribes, bit 6 favour bought, bits 0..5 the buyer
    uint8_t progress[5];  // see CompetitionSlot; 255 not entered
    char formation_name[16];
    uint8_t offside_trap;
    uint8_t captain;  // squad slot 0..10, 255 none
    uint8_t passing_style;
    uint8_t tackling_style;
    int16_t result_score;
    int8_t awards_count;
    uint8_t result_count;
    uint16_t season_highest_crowd;
    uint16_t season_lowest_crowd;
    uint16_t season_biggest_win;
    uint16_t season_heaviest_defeat;
    uint8_t season_highest_crowd_opponent;
    uint8_t season_lowest_crowd_opponent;
    uint8_t season_biggest_win_opponent;
    uint8_t season_heaviest_defeat_opponent;
    uint16_t record_highest_crowd;
    uint16_t record_lowest_crowd;
    uint16_t record_win;
    uint16_t record_defeat;
    uint8_t record_highest_crowd_opponent;
    uint8_t record_lowest_crowd_opponent;
    uint8_t record_win_opponent;
    uint8_t record_defeat_opponent;
    uint8_t record_highest_crowd_season;
    uint8_t record_lowest_crowd_season;
    uint8_t reserved_238[2];
    uint8_t out_on_loan;
    uint8_t defenders;
    uint8_t midfielders;
    uint8_t attackers;
    uint8_t second_kit_colours;
    uint8_t loans_this_season;
};

// Season statistics are kept per competition in this order.
enum StatColumn : int { STAT_LEAGUE = 0, STAT_CUPS = 1, STAT_EUROPE = 2, STAT_TOTAL = 3 };

// Skills by number 1..10 (skill k lies at skills[k - 1]).
enum Skill : int {
    SKILL_KEEPING = 1,
    SKILL_TACKLING,
    SKILL_PASSING,
    SKILL_SHOOTING,
    SKILL_PACE,
    SKILL_FITNESS,
    SKILL_THROWING,
    SKILL_STAMINA,
    SKILL_INSPIRATION,
    SKILL_BALL_CONTROL,
};

enum PlayerPosition : uint8_t { POSITION_KEEPER = 0, POSITION_DEFENDER, POSITION_MIDFIELDER, POSITION_ATTACKER };

// Player flag bits.
inline constexpr uint8_t PLAYER_TRANSFER_LISTED = 0x01;
inline constexpr uint8_t PLAYER_CARDED_THIS_MATCH = 0x02;
inline constexpr uint8_t PLAYER_JUST_SOLD = 0x08;
inline constexpr uint8_t PLAYER_LOAN_LISTED = 0x10;

struct Player {
    char first_name[14];
    char surname[14];
    uint8_t age;
    uint8_t nationality;
    uint8_t reserved_30;
    uint8_t history_byte;
    int16_t club;        // club index + 1; 0 empty record; negative abroad
    int16_t loan_owner;  // -1 when not on loan
    int32_t wage;
    int16_t contract_weeks;
    int16_t kept_contract_weeks;
    uint8_t insured;
    uint8_t games_clause;  // 255 no clause
    int32_t extra_fee;
    int16_t selling_club;
    uint8_t injury_kind;  // 255 none
    uint8_t injury_length;
    uint8_t injury_weeks;
    uint8_t recovery_stage;
    uint8_t available;
    int16_t injured_weeks;
    uint8_t diagnosis_pending;
    uint8_t injury_risk;
    uint8_t matches_banned;
    uint8_t morale;
    int16_t appearances[4];
    int16_t sub_appearances[4];
    int16_t assists[4];
    int16_t goals[4];
    uint8_t performance[4];
    uint8_t man_of_match[4];
    uint8_t yellow_cards[4];
    uint8_t red_cards[4];
    uint8_t reserved_111;
    uint8_t day_joined;
    uint8_t seasons_at_club;
    int32_t fee_paid;  // -1 none
    uint8_t flags;
    uint8_t reserved_119[4];
    uint8_t skills[10];
    uint8_t character;
    uint8_t contentment_reason;
    uint8_t transfer_wish_reason;
    uint8_t personality;
    uint8_t assessment[3];
    uint8_t weeks_to_assessment;
    uint8_t position;
    uint8_t signing_draw_weeks;
    uint8_t signing_draw_count;

    uint8_t skill(int k) const { return skills[k - 1]; }
    void set_skill(int k, uint8_t value) { skills[k - 1] = value; }
    // The club index the player belongs to, or -1 (empty record or abroad).
    int club_index() const { return club > 0 ? club - 1 : -1; }
};

struct RefereeEntry {
    char name[20];
    int16_t reserved;
    int16_t strictness;
};

#pragma pack(pop)

static_assert(sizeof(Club) == 246);
static_assert(sizeof(Player) == 144);
static_assert(sizeof(RefereeEntry) == 24);

inline constexpr int REFEREE_COUNT = 17;
extern const std::array<RefereeEntry, REFEREE_COUNT> REFEREES;

// The world tables. The club table is static; the player table is allocated at
// start-up by `allocate_player_table` and lives until `release_player_table`.
extern std::array<Club, ALL_CLUBS> clubs;
// The player table's records while it is allocated, null otherwise (set only
// by `allocate_player_table` and `release_player_table`). The two look-ups
// below are inline: the season's passes call them for every player.
extern Player* player_table_records;
inline std::span<Player> players() {
    if (!player_table_records) return {};
    return std::span<Player>(player_table_records, PLAYERS);
}
// The record number of a player in the table; -1 for a copy held elsewhere.
inline int player_record_number(const Player& player) {
    if (!player_table_records) return -1;
    const Player* at = &player;
    // Compared as addresses: a copy held elsewhere lies outside the table.
    const auto address = reinterpret_cast<std::uintptr_t>(at);
    const auto begin = reinterpret_cast<std::uintptr_t>(player_table_records);
    if (address < begin || address >= begin + sizeof(Player) * PLAYERS) return -1;
    return static_cast<int>((address - begin) / sizeof(Player));
}
void allocate_player_table();
void release_player_table();

// Rebuild every squad list from the players' club fields, walking the players
// from index 0 upwards (the data file stores every squad size as 0).
void rebuild_squads();

}  // namespace vlm2
