// The loan-in dialog (see loan_negotiation.h): one question (how many
// weeks), one answer, and on success the loan itself.
#include "squad/loan_negotiation.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

#include "club/manager_deals.h"
#include "common/fixed_text.h"
#include "records/club_records.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/dialog_buttons.h"
#include "shell/toolkit/message_box.h"
#include "shell/toolkit/number_entry.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/text_field.h"
#include "shell/toolkit/widgets.h"
#include "squad/market_lists.h"
#include "squad/negotiation.h"

namespace vlm2 {

namespace {

constexpr int32_t BUTTON_Y = 275;

enum LoanButton : int32_t { LOAN_CANCEL = 1, LOAN_OFFER };

constexpr std::array<DialogButton, 2> BUTTONS{{
    {185, BUTTON_Y, 265, BUTTON_Y + 21, LOAN_CANCEL, 0, "Cancel"},
    {375, BUTTON_Y, 455, BUTTON_Y + 21, LOAN_OFFER, 0, "Offer"},
}};

// The weeks box: one week an arrow, the arrows and any other click holding
// the weeks to the cap; typed weeks above it stand when Offer or Enter
// follows at once.
constexpr NumberEntry WEEKS_ENTRY{
    .box_x1 = 300,
    .box_y1 = 244,
    .box_x2 = 340,
    .box_y2 = 260,
    .down_x = 287,
    .up_x = 343,
    .arrow_y = 246,
    .digits = 2,
    .buttons = BUTTONS,
    .step = 1,
    .max = LOAN_WEEKS_ARROW_CAP,
    .bound_every_click = true,
};

Player& player_ref(int n) { return players()[static_cast<std::size_t>(n)]; }

std::string names_of(const Player& p) {
    return std::string(text_of(p.first_name)) + " " + std::string(text_of(p.surname));
}

void draw_dialog(const Player& p) {
    draw_panel(170, 190, 469, 300);
    draw_hrule(171, 267, 468);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_centred("Approaching " + names_of(p) + " for loan.", 320, 200);
    draw_text_centred("How many weeks for loan?", 320, 217);
}

// The weeks asked for, or 0 when nothing is to be offered; `navigated` is set
// when the edit ended through the navigation bar.
int32_t ask_weeks(const Player& p, bool& navigated) {
    draw_dialog(p);
    const NumberEntryResult r = run_number_entry(WEEKS_ENTRY, LOAN_WEEKS_START);
    if (r.navigated) {
        navigated = true;
        return 0;
    }
    // Esc takes the question back, as Cancel does.
    if (r.esc || r.button == LOAN_CANCEL) return 0;
    return std::atoi(r.text.data());
}

}  // namespace

bool loan_weeks_edit_click(const char* text) { return number_entry_click(text); }

void loan_in_negotiation() {
    DeskState& desk = desk_state();
    const ScreenCodes& c = SCREEN_CODES;
    desk.hotspot = c.loan_list;
    const int own = current_slot().club;
    if (clubs[static_cast<std::size_t>(own)].loans_this_season >= LOANS_PER_SEASON) {
        message_box("You have loaned 5 players\nthis season already.");
        return;
    }
    const int player = desk.approach_player;
    if (player < 0 || static_cast<std::size_t>(player) >= players().size()) return;
    const Player& p = player_ref(player);
    const int lender = p.club_index();
    const int owner_manager = lender >= 0 && lender < LEAGUE_CLUBS ? find_manager_of_club(lender) : -1;

    bool navigated = false;
    const int32_t weeks = ask_weeks(p, navigated);
    if (navigated) {
        if (desk.hotspot != c.loan_list) reset_list_view();
        return;
    }
    if (weeks <= 0) return;

    const Club& club = clubs[static_cast<std::size_t>(own)];
    const std::string heading = std::string(text_of(club.manager_name)) + "\n";
    std::string text = heading + names_of(p);
    const LoanAnswer answer = answer_loan_request(player, weeks);
    if (answer == LoanAnswer::Refused || answer == LoanAnswer::RefusedTooLong) {
        text += answer == LoanAnswer::RefusedTooLong ? " does not wish to leave\nhis club for that long."
                                                     : " does not wish to join\nyour team.";
    } else if (answer == LoanAnswer::TooManyPlayers) {
        text = heading + "You Have Too Many Players";
    } else if (owner_manager >= 0 && ask_human_seller(player, weeks, TransferOffer{}) == 0) {
        text += " does not wish to join\nyour team.";
    } else {
        complete_loan(player, weeks);
        text += " joins your team.";
    }
    message_box(text);
    if (desk.hotspot != c.loan_list) reset_list_view();
}

}  // namespace vlm2
