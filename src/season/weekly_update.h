// The weekly tick: every seventh day (and once at the end of the new-season
// set-up) it settles the money of every human manager's club, moves the base
// interest rate, processes every player of the world, recomputes each
// manager's board confidence (and sacks him when it is too low), gives the
// monthly awards and picks the national squads, then runs the weekly steps of
// the club model in a fixed order.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/seam.h"
#include "records/stadium_records.h"

namespace vlm2 {

// The base interest rate (percent) and the weeks until it may move again.
inline constexpr int32_t BASE_RATE_LOWEST = 6;
inline constexpr int32_t BASE_RATE_HIGHEST = 20;
extern int32_t base_interest_rate;
extern int32_t base_rate_countdown;

// Set by the new game, cleared at the end of every weekly update: set only
// during the first update of a new game.
extern uint8_t first_week_flag;
// How many weekly updates have run since the program started (a trace for the
// runs that check the calendar's seven-day rhythm).
extern int weekly_updates_run;

// Set by the turn end to 1 when managers' matches were played today.
extern uint8_t played_today_flag;

// Season price tables the weekly money steps read (new-game figures below;
// the new season raises them).
inline constexpr int SHOP_STAFF_KINDS = 10;  // nine outlet kinds, then car parks
extern std::array<int32_t, SHOP_STAFF_KINDS> shop_staff_wages;
extern std::array<int32_t, 3> staff_wage_expectations;  // by rating: average, good, superb
extern std::array<int32_t, 7> stand_work_prices;
extern std::array<int32_t, 4> box_prices;  // the first row of the box-price matrix
extern int32_t safety_fine;

// Every global above at its new-game figure (the base rate at 9).
void reset_weekly_update();

// The whole tick. Leaves the current manager at 0 and the first-week flag clear.
void run_weekly_update();

// Steps of the tick, for the current manager where it says so.
void clear_chairman_advice_flags();  // the nine weekly advice flags
void clear_weekly_ledger();          // current manager: week totals and notices
void settle_manager_finances();      // current manager: loans to notices
void drift_base_rate();
void run_player_pass();  // contracts, loans, clauses, assessments, injuries
void recover_fitness();  // every player of a league club

// The building's finished codes stamped over its footprint in the current
// manager's ground map (cells off the map skipped).
void stamp_building_tiles(const BuildingEntry& building);

// The assistant manager's view of the line-up: mode 0 answers the current
// manager aloud (two opinions a week, then "I'm not sure, Boss"); mode 1 is
// the weekly check (notice 605 when half the best eleven are left out while
// results are poor).
inline constexpr int NOTICE_ASSISTANT_LINEUP = 605;
inline constexpr int ASSISTANT_OPINIONS_A_WEEK = 2;
inline constexpr int32_t SPEECH_OUGHT_TO_BE_IN = 133, SPEECH_SEEMS_OK = 134, SPEECH_NOT_SURE = 140;
void assistant_team_opinion(int mode);
// The club's squad in the assistant's order: the best goalkeeper, one pick
// per place of the club's formation, a second goalkeeper, then the rest by
// all-round rating. The first eleven are his best eleven.
std::vector<int32_t> best_eleven_order(int club);
// How many of the club's best eleven are not among its first eleven slots.
int count_best_eleven_missing(int club);

// Where the assistant's spoken answers go: a message box with its speech
// sample on the screen; by default nowhere.
class AssistantVoice {
public:
    virtual ~AssistantVoice() = default;
    virtual void say(std::string_view text, int32_t speech_sample) = 0;
};
extern Seam<AssistantVoice> assistant_voice_seam;
inline AssistantVoice& assistant_voice() { return assistant_voice_seam.get(); }

}  // namespace vlm2
