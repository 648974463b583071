// The panels a computer club's bid or loan request puts before a human
// manager behind one interface: the
// screens draw and answer them, tests and headless runs answer them by script.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/seam.h"

namespace vlm2 {

// The manager's answer on a bid or loan panel. A loan panel has no
// RejectTransfer.
enum class BidAnswer { ViewPlayer, Accept, Reject, RejectTransfer, Escape };

// What a bid panel shows: its title is the manager's name.
struct BidPanel {
    std::string_view manager_name;
    std::string_view club_name;  // followed by " wish to buy"
    int player;                  // his first name and surname
    bool out_of_contract;        // " (OC)" after the names
    int32_t bid;                 // "They offer you " and the amount
};

struct LoanPanel {
    std::string_view manager_name;
    std::string_view club_name;  // followed by " wish to loan"
    int player;
    int32_t weeks;  // "For " weeks " weeks."
};

class BidPrompts {
public:
    virtual ~BidPrompts() = default;
    virtual BidAnswer answer_transfer_bid(const BidPanel& panel) = 0;
    virtual BidAnswer answer_loan_request(const LoanPanel& panel) = 0;
    // "View Player": the player card over the panel.
    virtual void view_player(int player) = 0;
    virtual void message_box(std::string_view text) = 0;
};

// The prompts in use. The default is a silent one that closes every panel
// with Esc; start-up installs the screen dialogs.
extern Seam<BidPrompts> bid_prompts_seam;
inline BidPrompts& bid_prompts() { return bid_prompts_seam.get(); }

}  // namespace vlm2
