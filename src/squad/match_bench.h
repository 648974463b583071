// The bench of a side during a match, as the Team Selection and team talk
// screens see it when a human manager asks for his bench: which side asked
// and the rows of his eleven and his three substitutes (the bench's state
// and the seam of the two match operations the screens ask for are the
// match's, match/substitutions.h); and the screen forms of what the match's
// bench visit shows.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/seam.h"
#include "match/engine/match_state.h"
#include "match/substitutions.h"

namespace vlm2 {

inline constexpr int32_t BENCH_ROWS = TEAM_PLAYERS + BENCH_SLOTS;  // 14 rows in a match

// The engine index of the open side's first player + 1: 1 home, 12 away.
int32_t bench_side_base();

// A row of the selection table in a match: 0..10 the side's players on the
// pitch, 11..13 its bench places. Their Player index, -1 when none; a bench
// place holds the squad slot of its substitute, or of the player he
// replaced once he has come on.
int32_t bench_row_player(int32_t row);
// The shirt number shown for the row (a bench place's squad slot + 1).
int32_t bench_row_shirt(int32_t row);
// True when the row is a pitch row whose player has left the pitch.
bool bench_row_off_pitch(int32_t row);
// The match rating of the row's line-up entry.
int32_t bench_row_rating(int32_t row);
// The club of the side whose bench is open.
int32_t bench_club();

// The screens of a bench visit: the take-off question and its refusal, the
// side question with two human clubs, and the bench itself (the busy
// pointer, the bench sheet and the team talk of the side, which will not
// close while the side has no goalkeeper).
class ScreenBenchScreens final : public BenchScreens {
public:
    bool confirm_take_off(int32_t slot) override;
    void show_message(std::string_view text) override;
    int32_t ask_subs_team() override;
    void visit_bench() override;
};
ScreenBenchScreens& screen_bench_screens();

inline constexpr std::string_view TEXT_NEED_GOALIE = "You must have a goalie in the team";
inline constexpr int32_t SPEECH_NEED_GOALIE = 142;

}  // namespace vlm2
