// The turn and bid panels answered without a person, as the headless season
// runs answer them: matches settled at once, a squad that cannot field a
// team forfeits, a bid for a player out of contract accepted and every other
// bid and loan request turned down.
#pragma once

#include "club/bid_prompts.h"
#include "season/turn_prompts.h"

namespace vlm2::test {

class AutoTurnPrompts final : public TurnPrompts {
public:
    void show_next_manager(std::string_view) override {}
    void show_calculating(std::string_view) override {}
    void message_box(std::string_view) override {}
    SquadChoice choose_squad_action(std::string_view) override { return SquadChoice::Forfeit; }
    MatchStart choose_match_start(bool) override { return MatchStart::Instant; }
};

class AutoBidPrompts final : public BidPrompts {
public:
    BidAnswer answer_transfer_bid(const BidPanel& panel) override {
        return panel.out_of_contract ? BidAnswer::Accept : BidAnswer::Reject;
    }
    BidAnswer answer_loan_request(const LoanPanel&) override { return BidAnswer::Reject; }
    void view_player(int) override {}
    void message_box(std::string_view) override {}
};

}  // namespace vlm2::test
