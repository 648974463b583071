// The panels a computer club's bid or loan request puts before a human
// manager, drawn on the screen and answered with the mouse or hot keys.
#pragma once

#include <cstdint>
#include <string_view>

#include "club/bid_prompts.h"

namespace vlm2 {

class ScreenBidPrompts final : public BidPrompts {
public:
    BidAnswer answer_transfer_bid(const BidPanel& panel) override;
    BidAnswer answer_loan_request(const LoanPanel& panel) override;
    // The player card over the panel; the panel is drawn again afterwards.
    void view_player(int player) override;
    void message_box(std::string_view text) override;
};

ScreenBidPrompts& screen_bid_prompts();

}  // namespace vlm2
