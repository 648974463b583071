// The bid and loan panels: the manager's name as the title, the offer in
// three lines, and the answer buttons 200 x 22 at x 220.
#include "top/bid_dialogs.h"

#include <array>
#include <string>

#include "common/fixed_text.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "shell/dos/fonts.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/dialog_buttons.h"
#include "shell/toolkit/message_box.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"
#include "squad/player_card.h"

namespace vlm2 {

namespace {

// These ids tie the buttons in run_panel to the cases in answer_of, so a new button needs an entry
// in both.
enum ButtonId : int32_t { VIEW = 0, ACCEPT = 1, REJECT = 2, REJECT_TRANSFER = 3 };

// An index outside the player list gives an empty string, so the panel still opens with a blank
// middle line.
std::string player_names(int player) {
    if (player < 0 || static_cast<std::size_t>(player) >= players().size()) return {};
    const Player& p = players()[static_cast<std::size_t>(player)];
    return std::string(text_of(p.first_name)) + " " + std::string(text_of(p.surname));
}

// An id that belongs to no button counts as Escape, so the caller always gets a valid answer.
BidAnswer answer_of(int32_t id) {
    switch (id) {
        case VIEW:
            return BidAnswer::ViewPlayer;
        case ACCEPT:
            return BidAnswer::Accept;
        case REJECT:
            return BidAnswer::Reject;
        case REJECT_TRANSFER:
            return BidAnswer::RejectTransfer;
        default:
            return BidAnswer::Escape;
    }
}

// The caller picks y2 to suit the buttons: the last one ends at 322 with four and at 292 with
// three, so 330 and 300 both leave 8 pixels below it.
BidAnswer run_panel(int32_t y2, std::string_view title, const std::array<std::string, 3>& lines, bool transfer) {
    draw_panel(160, 100, 480, y2);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_centred(title, 320, 110);
    draw_hrule(170, 128, 470);
    for (int i = 0; i < 3; ++i) draw_text_centred(lines[static_cast<std::size_t>(i)], 320, 140 + 20 * i);
    const std::array<DialogButton, 4> all = {{
        {220, 211, 419, 232, VIEW, 'V', "View Player"},
        {220, 241, 419, 262, ACCEPT, 'A', "Accept Offer"},
        {220, 271, 419, 292, REJECT, 'R', "Reject Offer"},
        {220, 301, 419, 322, REJECT_TRANSFER, 'T', "Reject Transfer"},
    }};
    // The span only looks into the local array, which therefore has to last until the buttons have
    // been answered. A loan takes the first three entries, so Reject Transfer must stay last.
    const std::span<const DialogButton> buttons(all.data(), transfer ? 4 : 3);
    draw_dialog_buttons(buttons);
    present_screen();
    set_pointer_arrow();
    return answer_of(run_dialog_buttons(buttons, true));
}

}  // namespace

BidAnswer ScreenBidPrompts::answer_transfer_bid(const BidPanel& panel) {
    // Working space for format_number; its text is copied into the third line at once, so nothing
    // points into the buffer afterwards.
    std::array<char, NUMBER_TEXT_SIZE> money{};
    std::string names = player_names(panel.player);
    if (panel.out_of_contract) names += " (OC)";
    const std::array<std::string, 3> lines = {
        std::string(panel.club_name) + " wish to buy", names,
        "They offer you " + std::string(format_number(money, panel.bid, NUMBER_GROUPED | NUMBER_MONEY))};
    return run_panel(330, panel.manager_name, lines, true);
}

// No Reject Transfer button is offered here, so that answer cannot come back from a loan request.
BidAnswer ScreenBidPrompts::answer_loan_request(const LoanPanel& panel) {
    const std::array<std::string, 3> lines = {std::string(panel.club_name) + " wish to loan",
                                              player_names(panel.player),
                                              "For " + std::to_string(panel.weeks) + " weeks."};
    return run_panel(300, panel.manager_name, lines, false);
}

// The card over the panel, left standing when it closes: the panel's loop
// draws the panel again. No navigation bar, as the panel must be answered.
void ScreenBidPrompts::view_player(int player) { player_card(player, CARD_MODE_NO_BAR, CARD_CONTEXT_NO_RESTORE); }

// Without the vlm2 qualifier the name would find this method itself, and the call would never end.
void ScreenBidPrompts::message_box(std::string_view text) { vlm2::message_box(text); }

// The single object is made at the first call and lasts until the program ends, so callers may
// keep the reference.
ScreenBidPrompts& screen_bid_prompts() {
    static ScreenBidPrompts prompts;
    return prompts;
}

}  // namespace vlm2
