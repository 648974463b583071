// What every match leaves behind, viewed or calculated: the clubs'
// `MatchRecord`s of the day, the played marks, the players' season figures,
// the scout reports, the win bonuses, and discipline (`record_card`: bans at
// the disciplinary thresholds and the managers' suspension lists).
#pragma once

#include <array>
#include <cstdint>

#include "common/packed.h"
#include "editions/edition.h"
#include "records/fixtures.h"
#include "records/manager_slot.h"

namespace vlm2 {

inline constexpr int MATCH_RECORD_SLOTS = 14;  // squad slots 0..13: the eleven and three substitutes
inline constexpr int SUSPENSION_LIST_SIZE = 8;
inline constexpr uint8_t SHOOT_OUT_NONE = 255;  // a manager's shoot-out byte when there was none

// The statistics column today's matches count in besides the total: 0 league
// and play-offs, 1 national and league cup, 2 European matches. Set before
// each competition's fixtures.
extern int32_t today_competition_column;

#pragma pack(push, 1)
// One club's record of one match day.
struct MatchRecord {
    int16_t opponent;  // home record: the opponent; away record: -1 - opponent
    uint8_t club;
    uint8_t goals;  // 255 - goals for the club that went through a level tie by shoot-out or toss
    uint8_t shots_off_target;
    uint8_t shots_on_target;
    uint8_t free_kicks;
    uint8_t corners;
    uint8_t possession;  // per cent
    uint32_t entries[MATCH_RECORD_SLOTS];
};
#pragma pack(pop)

static_assert(sizeof(MatchRecord) == 65);
VLM2_CHECK_OFFSET(MatchRecord, goals, 3);
VLM2_CHECK_OFFSET(MatchRecord, possession, 8);
VLM2_CHECK_OFFSET(MatchRecord, entries, 9);

// One squad slot's entry of a MatchRecord.
struct MatchRecordEntry {
    int player;  // 0..8191
    bool injured;
    int card;     // 0 none, 1 booked, 2 sent off
    int goals;    // 0..7
    int rating;   // 0..255; 0 he did not take part
    int assists;  // 0..31
};

// Packs an entry; fields too large for their bits are held at their largest
// value (eight goals count as seven) rather than spill into the next field.
uint32_t pack_match_entry(const MatchRecordEntry& entry);
MatchRecordEntry unpack_match_entry(uint32_t bits);

// Today's records, one per club; a club that did not play has an all-zero one.
extern std::array<MatchRecord, ALL_CLUBS> today_match_records;

// The played marks of each day (played_marks) are in records/fixtures.h.

// New bans of one day for one manager's club.
struct SuspensionEntry {
    int32_t player;
    int32_t matches_banned;  // after the new ban
    int32_t kind;            // 0 from a booking, 1 from a sending-off
};
struct SuspensionList {
    std::array<SuspensionEntry, SUSPENSION_LIST_SIZE> entries;
    int32_t count;
};
extern std::array<SuspensionList, MANAGER_SLOTS> suspension_lists;

// x / d for a count d of at least 2 and x at most 255 d, as a running mean of
// bytes over d values divides: up to COUNT_RECIPROCALS by a multiply with d's
// reciprocal from a table (the divide, with a divisor known only at run
// time, is the slow step), past it by dividing.
inline constexpr uint32_t COUNT_RECIPROCALS = 1024;
uint32_t quotient_by_count(uint32_t x, uint32_t d);

// The factors a result (home goals x 256 + away goals) rescales its sides'
// ratings by: a winner's 110, a loser's 95 when he scored fewer than 2 and
// lost by 2 or more, otherwise 100.
struct RatingFactors {
    int home, away;
};
RatingFactors rating_factors_of_result(int result);

// One rating rescaled by its side's factor: nothing above 99, and a player
// who took part (a rating above 0) keeps at least 1, as 0 reads "did not
// take part".
constexpr int scale_rating(int before, int factor) {
    // At 100 a rating only holds at 99.
    int r = factor == 100 ? before : before * factor / 100;
    if (r > 99) r = 99;
    if (r == 0 && before > 0) r = 1;
    return r;
}

// Rescales the 28 performance ratings of the match state by the result
// (home goals x 256 + away goals): a winner's side x 110 / 100, a loser who
// scored fewer than 2 and lost by 2 or more x 95 / 100; nothing above 99.
void scale_ratings_by_result(int result);

// Writes both clubs' records of today, the played marks, the players'
// performance, fitness and man-of-the-match figures, the scout reports and
// the managed clubs' win bonuses, from the match state's result fields.
void record_match_statistics(int home, int away, int home_goals, int away_goals);

// After a card has been counted in the player's totals: bans at the
// disciplinary thresholds (7, 12 and 15 points: 3, 3 and 4 matches), and a new
// ban listed for the manager of the player's club. Kind 1 is a booking, any
// other a sending-off.
void record_card(int player, int kind);

// A booking of player (whose record is p) counted in his totals, the
// season's and the competition's column, then its bans.
void count_booking(Player& p, int player, int column);

// A second booking in one match: his booking becomes a sending-off in his
// totals, with the two-match ban it carries and the mark that keeps the ban
// from counting down this match, then its bans.
void count_second_booking(Player& p, int player, int column);

// On a match day that is not a friendly day: an invented match line in every
// scout report on a watched player who plays abroad.
void report_players_abroad();

// The goals byte of a club in today's records becomes 255 minus its goals:
// it went through a level tie by the toss.
void mark_tie_won_by_toss(int club);

// Today's records cleared (after the turn end has stored them).
void clear_today_match_records();
// Every manager's suspension list emptied (the daily fixture set-up).
void empty_suspension_lists();
// All of the above (the world reset).
void reset_match_stats();

}  // namespace vlm2
