// Knock-out competitions: the national cup, the league cup, the divisions'
// play-offs and the three European competitions (the Champions Cup with its
// four groups, the UEFA Cup, the Cup Winners Cup).
//
// Each competition keeps a `CupDraw`: a round counter and, per round, its
// ties, their results, the replays or second legs with their results and a
// settled-by byte per tie. The day's play lists the ties of a day with
// `list_day_cup_fixtures` and writes each result through the fixture's result
// pointer (home goals x 256 + away goals); after the match day the day
// advance runs `advance_competitions`, which sets up replays and second legs,
// moves the counters on and draws the next rounds.
//
// Every edition draws its own domestic cups through `draw_cup_round`: the
// English FA Cup and League Cup, the French Coupe de France and Coupe de
// Ligue, the German DFB-Pokal (the German edition has no league cup), each
// by its own entry rounds, with the draw news of the last rounds
// (`STORY_CUP_DRAW`) in all three; the play-offs and the European
// competitions are drawn alike in every edition that has them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "common/seam.h"
#include "editions/edition.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/fixtures.h"

namespace vlm2 {

// The second club of a tie that is a bye.
inline constexpr uint8_t BYE = 255;

// Settled-by codes. For replays and second legs 1 and 2 name the tie's first
// and second club; the play-off final alone uses 1 for its second (away) club
// and 2 for its first.
enum SettledBy : uint8_t {
    SETTLED_IN_PLAY = 0,  // in play or on aggregate
    SETTLED_FIRST_BY_SHOOT_OUT = 1,
    SETTLED_SECOND_BY_SHOOT_OUT = 2,
    SETTLED_FIRST_ON_AWAY_GOALS = 3,
    SETTLED_SECOND_ON_AWAY_GOALS = 4,
};

#pragma pack(push, 1)
template <int Rounds, int Room>
struct CupDraw {
    static constexpr int ROUNDS = Rounds;
    static constexpr int ROOM = Room;
    int32_t round_counter;      // the round drawn next and played next
    int32_t last_round_played;  // copied on each of the competition's match days
    std::array<int32_t, Rounds> ties_per_round;
    std::array<std::array<FixturePair, Room>, Rounds> ties;  // first club at home
    std::array<std::array<int16_t, Room>, Rounds> results;
    std::array<int32_t, Rounds> second_ties_per_round;
    std::array<std::array<FixturePair, Room>, Rounds> second_ties;  // replays or second legs
    std::array<std::array<int16_t, Room>, Rounds> second_results;
    std::array<std::array<uint8_t, Room>, Rounds> settled_by;
};
#pragma pack(pop)

inline constexpr int CHAMPIONS_CUP_ROUNDS = 9;  // six group matchdays, quarter-finals, semi-finals, final
inline constexpr int CHAMPIONS_CUP_GROUP_DAYS = 6;
// Points in a Champions Cup group table.
inline constexpr int GROUP_WIN_POINTS = 3;
inline constexpr int GROUP_DRAW_POINTS = 1;
inline constexpr int CHAMPIONS_CUP_CLUBS = 16;
inline constexpr int UEFA_CUP_ROUNDS = 6;
inline constexpr int CUP_WINNERS_CUP_ROUNDS = 5;
inline constexpr int PLAY_OFF_STAGES = 2;  // semi-finals, final

using NationalCupDraw = CupDraw<std::max(1, EDITION.national_cup_rounds), std::max(1, EDITION.national_cup_room)>;
using LeagueCupDraw = CupDraw<std::max(1, EDITION.league_cup_rounds), std::max(1, EDITION.league_cup_room)>;
using PlayOffDraw = CupDraw<PLAY_OFF_STAGES, 2>;
using ChampionsCupDraw = CupDraw<CHAMPIONS_CUP_ROUNDS, 8>;
using UefaCupDraw = CupDraw<UEFA_CUP_ROUNDS, 32>;
using CupWinnersCupDraw = CupDraw<CUP_WINNERS_CUP_ROUNDS, 16>;

extern NationalCupDraw national_cup;
extern LeagueCupDraw league_cup;
extern std::array<PlayOffDraw, DIVISIONS> play_offs;  // round counter = the play-off stage
extern ChampionsCupDraw champions_cup;
extern UefaCupDraw uefa_cup;
extern CupWinnersCupDraw cup_winners_cup;

// Replays or second legs are to be played (held at 1 through the Champions
// Cup's group stage).
struct CupPendingFlags {
    uint8_t national_cup;
    uint8_t league_cup;
    uint8_t champions_cup;
    uint8_t uefa_cup;
    uint8_t cup_winners_cup;
};
extern CupPendingFlags cup_pending;

// Winners and runners-up of the season (-1 until the final is decided).
struct CompetitionWinners {
    int32_t national_cup_winner, national_cup_runner_up;
    int32_t league_cup_winner, league_cup_runner_up;
    int32_t champions_cup_winner, champions_cup_runner_up;
    int32_t uefa_cup_winner, uefa_cup_runner_up;
    int32_t cup_winners_cup_winner, cup_winners_cup_runner_up;
    std::array<uint8_t, DIVISIONS> play_off_winners;  // 255 none
};
extern CompetitionWinners competition_winners;

// Next season's European entrants, written by the season end (and for the
// first season by the new game); the draws take the entries out (255 empty).
struct EuropeanQualifiers {
    uint8_t champion;
    std::array<uint8_t, 2> cup_winners;
    std::array<uint8_t, 5> uefa_places;
};
extern EuropeanQualifiers european_qualifiers;

// The Champions Cup groups: the roster (group g holds entries 4g..4g + 3),
// the group order (roster indices, each group's leader first) and a copy of
// each entrant's club record whose standings fields count the group matches.
struct ChampionsCupGroups {
    std::array<uint8_t, CHAMPIONS_CUP_CLUBS> roster;
    std::array<uint8_t, CHAMPIONS_CUP_CLUBS> order;
    std::array<Club, CHAMPIONS_CUP_CLUBS> rows;
};
extern ChampionsCupGroups champions_groups;

// The first season's group layout: offsets into the Champions Cup's pool
// clubs, -1 for the domestic champion.
extern const std::array<int8_t, CHAMPIONS_CUP_CLUBS> FIRST_SEASON_GROUP_LAYOUT;

// Competition codes of a manager's fixture and the club's progress bytes run
// in different orders; map between them explicitly.
enum CompetitionCode : uint8_t {
    COMPETITION_NATIONAL_CUP = 0,
    COMPETITION_LEAGUE_CUP = 1,
    COMPETITION_CHAMPIONS_CUP = 2,
    COMPETITION_CUP_WINNERS_CUP = 3,
    COMPETITION_UEFA_CUP = 4,
    COMPETITION_NONE = 255,  // league, play-off or friendly
};
// The club progress slot (CompetitionSlot) of a competition code; -1 for none.
int progress_slot_of_competition(int code);

// Index of the cup-win flag among a manager's advice flags.
inline constexpr int ADVICE_CUP_WIN = 9;
// The newspaper story of a semi-final or final draw.
inline constexpr int STORY_CUP_DRAW = 556;

// Kinds of `draw_cup_round` and `set_up_replays`.
enum CupKind : int {
    CUP_NATIONAL = 1,
    CUP_LEAGUE = 2,
    CUP_PLAY_OFFS = 3,
    CUP_EUROPEAN = 4,  // all three
    CUP_CHAMPIONS_AND_CUP_WINNERS = 5,
    CUP_UEFA = 6,
};

// For each competition of the kind: resolves the round before the counter
// (when the counter is not 0) and draws the round the counter names; after a
// final records the winner.
void draw_cup_round(int kind);

// Builds the replays or second legs of the current round(s) of the kind
// (1..4). The European kind sets up the Cup Winners Cup's second legs only on
// a day of type 12; this form reads today's type from the calendar.
void set_up_replays(int kind);
void set_up_replays(int kind, DayType today);

// Winners of one-match ties with replays: a level tie goes to the replay the
// second club hosts, a level replay to `decide_drawn_tie`.
void collect_winners_with_replays(int tie_count, int second_tie_count, std::span<uint8_t> winners,
                                  std::span<const FixturePair> ties, std::span<const int16_t> results,
                                  std::span<const int16_t> second_results, std::span<const FixturePair> second_ties,
                                  std::span<uint8_t> settled_by);
// Winners of single matches without a replay (the European single finals).
void collect_tie_winners(int tie_count, std::span<uint8_t> winners, std::span<const FixturePair> ties,
                         std::span<const int16_t> results, std::span<uint8_t> settled_by);
// Winners of two-legged ties: aggregate, then away goals, then
// `decide_drawn_tie` with the second leg as played.
void collect_two_leg_winners(int tie_count, std::span<uint8_t> winners, std::span<const FixturePair> ties,
                             std::span<const int16_t> results, std::span<const int16_t> second_results,
                             std::span<uint8_t> settled_by);

// The pair handed to `decide_drawn_tie`: the deciding match with its home
// club first, or the tie as drawn.
enum class TieForm { AsPlayed, AsDrawn };

// Settles a tie still level after everything else: a human manager of the
// first club, else of the second, decides by his shoot-out byte (1: his club
// won); otherwise a coin toss. The current manager is left as it was.
void decide_drawn_tie(uint8_t& settled_by, uint8_t& winner, uint8_t first, uint8_t second, TieForm form);

// Told of the winner of every tie decided by a coin toss. The default marks
// him in the day's match records (`mark_tie_won_by_toss`).
class TieTossMark {
public:
    virtual ~TieTossMark() = default;
    virtual void tie_won_by_toss(int club) = 0;
};
extern Seam<TieTossMark> tie_toss_mark_seam;
// The game's own: the mark in the day's match records.
TieTossMark& match_record_toss_mark();

// Books the Champions Cup group matchday just played (the counter's round)
// into the group rows and re-orders each group.
void update_european_groups();
// True when group row b (a roster index) belongs above row a.
bool compare_group_rows(int a, int b);

// The competition step after a match day of the given type.
void advance_competitions(int day_type);

// One tie to play today: the day's play writes the result through `result`.
struct CupFixture {
    uint8_t home;
    uint8_t away;
    int16_t* result;
    uint8_t competition;  // CompetitionCode; play-offs are COMPETITION_NONE
};
inline constexpr int MAX_DAY_CUP_FIXTURES = 64;
struct DayCupFixtures {
    std::array<CupFixture, MAX_DAY_CUP_FIXTURES> fixtures;
    int count;
};
// The cup, play-off and European ties a day of this type plays.
DayCupFixtures list_day_cup_fixtures(DayType type);

// The cup part of the new season: clears every cup table, sets the clubs'
// progress bytes to 255 and draws the national cup, the European
// competitions and the league cup (call on the season's first day, after the
// league fixtures are set up).
void start_cup_season();

// Clears every cup table, the pending flags, the winners and the groups.
void reset_cups();

}  // namespace vlm2
