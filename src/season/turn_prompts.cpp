// The turn prompts in use, and the silent ones of a run without screens.
#include "season/turn_prompts.h"

namespace vlm2 {

namespace {

// Without screens: back to the team from the squad dialog, matches settled at once.
class SilentPrompts final : public TurnPrompts {
public:
    void show_next_manager(std::string_view) override {}
    void show_calculating(std::string_view) override {}
    void message_box(std::string_view) override {}
    SquadChoice choose_squad_action(std::string_view) override { return SquadChoice::Exit; }
    MatchStart choose_match_start(bool) override { return MatchStart::Instant; }
};

SilentPrompts silent_prompts;

}  // namespace

constinit Seam<TurnPrompts> turn_prompts_seam{silent_prompts};

}  // namespace vlm2
