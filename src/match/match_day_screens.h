// The dialogs of a match day that cover the match screen: "Match Details"
// before the kick-off, the "Penalty Shootout" screen where a manager picks
// his takers, and the "Final Result" box. The default answers OK, lets the
// computer's order pick the takers and shows and plays nothing; start-up installs the
// screen forms (shell/ui/match_day_dialogs.h).
#pragma once

#include <array>

#include "common/seam.h"
#include "match/engine/match_state.h"

namespace vlm2 {

// What the "Final Result" box shows besides match_state's lists.
struct FinalResultBox {
    bool statistics;         // false after a forfeit
    PerSide<int> goals;      // the score
    bool second_leg;         // the scores are followed by the aggregate
    PerSide<int> aggregate;  // of a second leg
    int away_goals_side;     // the side through on away goals, -1 none
    bool shoot_out;          // " PEN " and the shoot-out scores
    int attendance;
    int height;  // final_result_height of what is shown
};

class MatchDayScreens {
public:
    virtual ~MatchDayScreens() = default;
    // "Match Details" for the match set up in match_state: true for OK.
    // `may_cancel` only when one manager plays; otherwise Cancel is greyed
    // and Esc does nothing.
    virtual bool match_details(bool may_cancel) {
        (void)may_cancel;
        return true;
    }
    // "Penalty Shootout": the slot (0-10) of the side's next taker among
    // those not marked, or -1 for the computer's order.
    virtual int choose_penalty_taker(int side, const std::array<bool, TEAM_PLAYERS>& marked) {
        (void)side;
        (void)marked;
        return -1;
    }
    // The shoot-out screen with the winner's name and " Have won on penalties".
    virtual void show_shoot_out_winner(int side) { (void)side; }
    // The "Final Result" box, until Exit ("View Player Stats" opens the
    // match statistics from it).
    virtual void show_final_result(const FinalResultBox& box) { (void)box; }
    // The trophy video over the saved screen, the music faded and restarted.
    virtual void play_trophy_video() {}
};

extern Seam<MatchDayScreens> match_day_screens_seam;
inline MatchDayScreens& match_day_screens() { return match_day_screens_seam.get(); }

}  // namespace vlm2
