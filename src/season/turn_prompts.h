// The panels, message boxes and choices of the turn end, the squad check and
// the match day, behind one interface: the screens draw them, tests and the
// headless runs answer them by script.
#pragma once

#include <string_view>

#include "common/seam.h"

namespace vlm2 {

// The squad check's choice when no full team can be fielded.
enum class SquadChoice { Forfeit, Resign, Exit };
// How a manager's match is to be settled before kick-off: played by the
// engine, settled at once, or called off.
enum class MatchStart { Instant, Cancel, KickOff };

class TurnPrompts {
public:
    virtual ~TurnPrompts() = default;
    // The "Next Manager" panel with the next manager's name.
    virtual void show_next_manager(std::string_view manager_name) = 0;
    // The "Calculating" panel with the day's results title.
    virtual void show_calculating(std::string_view results_title) = 0;
    virtual void message_box(std::string_view text) = 0;
    // The Forfeit / Resign / Exit dialog with its message.
    virtual SquadChoice choose_squad_action(std::string_view message) = 0;
    // The kick-off choice of a manager's match; `may_cancel` only when one
    // manager plays.
    virtual MatchStart choose_match_start(bool may_cancel) = 0;
};

// The prompts in use. The default is a silent one that sends a manager back
// from the squad dialog and settles matches at once; start-up installs the
// screen dialogs.
extern Seam<TurnPrompts> turn_prompts_seam;
inline TurnPrompts& turn_prompts() { return turn_prompts_seam.get(); }

}  // namespace vlm2
