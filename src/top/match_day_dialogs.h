// The screen forms of the match day's dialogs ("Match Details", the
// "Penalty Shootout" screen, the "Final Result" box, the trophy video) and
// the platform's pacing of the watched match: the 33 Hz timer and one input
// a frame.
#pragma once

#include <string>

#include "match/match_day.h"
#include "match/match_day_screens.h"

namespace vlm2 {

class ScreenMatchDayScreens final : public MatchDayScreens {
public:
    bool match_details(bool may_cancel) override;
    int choose_penalty_taker(int side, const std::array<bool, TEAM_PLAYERS>& marked) override;
    void show_shoot_out_winner(int side) override;
    void show_final_result(const FinalResultBox& box) override;
    void play_trophy_video() override;
};
ScreenMatchDayScreens& screen_match_day_screens();

class PlatformMatchClock final : public MatchFrameClock {
public:
    void start() override;
    void wait_frame() override;
    void stop() override;
    MatchInput read_input() override;
};
PlatformMatchClock& platform_match_clock();

// The lines of "Match Details" under its title, top to bottom: the clubs,
// "At", the venue, the competition, the referee and the pitch.
std::array<std::string, 6> match_details_lines();

// The rows of the "Penalty Shootout" screen's player list.
inline constexpr int SHOOT_OUT_LIST_Y = 193;
inline constexpr int SHOOT_OUT_ROW = 12;
// Its colours in the match palette: the bar under the highlighted row (a
// dark blue, readable under every line's colour whatever the kits) and the
// lines' colours (goalkeeper yellow, defenders white, midfielders green,
// attackers red).
inline constexpr int SHOOT_OUT_HIGHLIGHT_COLOUR = 11;
inline constexpr int SHOOT_OUT_KEEPER_COLOUR = 16;
inline constexpr int SHOOT_OUT_DEFENDER_COLOUR = 48;
inline constexpr int SHOOT_OUT_MIDFIELDER_COLOUR = 60;
inline constexpr int SHOOT_OUT_ATTACKER_COLOUR = 17;

// The plain ground laid under the match statistics opened from the result
// box (a dark blue once shaded), over the statistics panel's rectangle.
inline constexpr int STATISTICS_GROUND_COLOUR = 67;
inline constexpr int STATISTICS_X1 = 40, STATISTICS_Y1 = 42, STATISTICS_X2 = 600, STATISTICS_Y2 = 448;

}  // namespace vlm2
