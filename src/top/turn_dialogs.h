// The turn end's panels and dialogs drawn on the screen: "Next Manager",
// "Calculating", the message box, the squad check's Forfeit / Resign / Exit
// choice and the kick-off choice of a manager's match.
#pragma once

#include <string_view>

#include "season/turn_prompts.h"

namespace vlm2 {

class ScreenTurnPrompts final : public TurnPrompts {
public:
    void show_next_manager(std::string_view manager_name) override;
    void show_calculating(std::string_view results_title) override;
    void message_box(std::string_view text) override;
    SquadChoice choose_squad_action(std::string_view message) override;
    MatchStart choose_match_start(bool may_cancel) override;
};

// The screen prompts, which start-up installs behind `turn_prompts_seam`.
ScreenTurnPrompts& screen_turn_prompts();

}  // namespace vlm2
