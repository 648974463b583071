// The turn and bid panels answered without a person, as the headless season
// runs (the simulation, and the tests that play seasons through) answer
// them: silent panels, matches settled at once, a squad that cannot field a
// team forfeits, a player out of contract sold (he would leave for nothing)
// and every other bid and every loan request turned down. A run that plays
// its matches instead gives the turn panels other answers.
#pragma once

#include <string_view>

#include "club/bid_prompts.h"
#include "season/turn_prompts.h"

namespace vlm2 {

class HeadlessTurnPrompts final : public TurnPrompts {
public:
    HeadlessTurnPrompts() = default;
    HeadlessTurnPrompts(SquadChoice squad, MatchStart start) : squad_(squad), start_(start) {}
    void show_next_manager(std::string_view) override {}
    void show_calculating(std::string_view) override {}
    void message_box(std::string_view) override {}
    SquadChoice choose_squad_action(std::string_view) override { return squad_; }
    MatchStart choose_match_start(bool) override { return start_; }

private:
    SquadChoice squad_ = SquadChoice::Forfeit;
    MatchStart start_ = MatchStart::Instant;
};

class HeadlessBidPrompts final : public BidPrompts {
public:
    BidAnswer answer_transfer_bid(const BidPanel& panel) override {
        return panel.out_of_contract ? BidAnswer::Accept : BidAnswer::Reject;
    }
    BidAnswer answer_loan_request(const LoanPanel&) override { return BidAnswer::Reject; }
    void view_player(int) override {}
    void message_box(std::string_view) override {}
};

}  // namespace vlm2
