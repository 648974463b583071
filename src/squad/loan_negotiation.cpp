// The loan-in dialog (see loan_negotiation.h): one question (how many
// weeks), one answer, and on success the loan itself.
#include "squad/loan_negotiation.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

#include "club/offers.h"
#include "club/squad_membership.h"
#include "common/fixed_text.h"
#include "season/club_records.h"
#include "season/ledger.h"
#include "season/manager_slot.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/ui/desk.h"
#include "shell/ui/dialog_buttons.h"
#include "shell/ui/message_box.h"
#include "shell/ui/screen_codes.h"
#include "shell/ui/text.h"
#include "shell/ui/text_field.h"
#include "shell/ui/widgets.h"
#include "squad/market_lists.h"
#include "squad/negotiation.h"

namespace vlm2 {

namespace {

constexpr int32_t ICON_DOWN = 24, ICON_UP = 25;
constexpr int32_t DOWN_X = 287, UP_X = 343, ARROW_Y = 246;
constexpr int32_t BOX_X1 = 300, BOX_Y1 = 244, BOX_X2 = 340, BOX_Y2 = 260;
constexpr int32_t BUTTON_Y = 275;
constexpr int32_t CURSOR_COLOUR = 11;

enum LoanButton : int32_t { LOAN_CANCEL = 1, LOAN_OFFER, LOAN_DOWN, LOAN_UP };

constexpr std::array<HotspotButton, 5> HOTSPOTS{{
    {185, BUTTON_Y, 265, BUTTON_Y + 21, LOAN_CANCEL, NO_HOT_KEY},
    {375, BUTTON_Y, 455, BUTTON_Y + 21, LOAN_OFFER, NO_HOT_KEY},
    {DOWN_X, ARROW_Y, DOWN_X + 12, ARROW_Y + 11, LOAN_DOWN, NO_HOT_KEY},
    {UP_X, ARROW_Y, UP_X + 12, ARROW_Y + 11, LOAN_UP, NO_HOT_KEY},
    {-1, 0, 0, 0, 0, NO_HOT_KEY},
}};
constexpr std::array<DialogButton, 2> BUTTONS{{
    {185, BUTTON_Y, 265, BUTTON_Y + 21, LOAN_CANCEL, 0, "Cancel"},
    {375, BUTTON_Y, 455, BUTTON_Y + 21, LOAN_OFFER, 0, "Offer"},
}};

// The weeks field and what the callback decided.
struct LoanDialog {
    std::array<char, 4> text{};
    // The text rewritten by a click; the field takes it up when it is edited
    // again (the field writes its own text back as it ends).
    std::array<char, 4> rewritten{};
    bool withdrawn = false;
    bool edit_again = false;  // an arrow or the cap changed the text
};
LoanDialog dialog;

Player& player_ref(int n) { return players()[static_cast<std::size_t>(n)]; }

std::string names_of(const Player& p) {
    return std::string(text_of(p.first_name)) + " " + std::string(text_of(p.surname));
}

void set_weeks_text(std::array<char, 4>& out, int32_t weeks) {
    out.fill('\0');
    if (weeks <= 0) return;
    const std::string t = std::to_string(weeks);
    std::memcpy(out.data(), t.data(), std::min(t.size(), out.size() - 1));
}

void draw_dialog(const Player& p) {
    draw_panel(170, 190, 469, 300);
    draw_hrule(171, 267, 468);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_centred("Approaching " + names_of(p) + " for loan.", 320, 200);
    draw_text_centred("How many weeks for loan?", 320, 217);
    draw_framed_box(BOX_X1, BOX_Y1, BOX_X2, BOX_Y2);
    draw_icon(ICON_DOWN, DOWN_X, ARROW_Y);
    draw_icon(ICON_UP, UP_X, ARROW_Y);
    draw_dialog_buttons(BUTTONS);
    present_screen();
    set_pointer_arrow();
}

// The loan itself: the player moves to the borrower for `weeks`, keeping the
// contract weeks he had for his return.
void make_loan(int player, int32_t weeks, int owner_manager) {
    Player& p = player_ref(player);
    const int lender = p.club_index();
    const int borrower = current_slot().club;
    push_transfer_news(player, lender, borrower, LOAN_FEE);
    log_manager_transfer(player, LOAN_FEE, 0);
    p.kept_contract_weeks = p.contract_weeks;
    p.contract_weeks = static_cast<int16_t>(weeks);
    // The loan club is a plain club index, the club field is index + 1.
    p.loan_owner = static_cast<int16_t>(lender);
    if (lender >= 0) ++clubs[static_cast<std::size_t>(lender)].out_on_loan;
    remove_from_club(player);
    add_to_club(player, borrower, LOAN_FEE);
    const int slot = squad_slot_of_player(borrower, player);
    if (slot >= 0) {
        ManagerSlot& ms = current_slot();
        ms.purchase_fee[slot] = p.fee_paid;
        ms.signing_weight[slot] = 0;
    }
    ++clubs[static_cast<std::size_t>(borrower)].loans_this_season;
    if (owner_manager >= 0) {
        CurrentManagerScope as_owner(owner_manager);
        log_manager_transfer(player, LOAN_FEE, SOLD_OR_LOANED_OUT);
    }
}

// The weeks asked for, or 0 when nothing is to be offered; `navigated` is set
// when the edit ended through the navigation bar.
int32_t ask_weeks(const Player& p, bool& navigated) {
    dialog = LoanDialog{};
    set_weeks_text(dialog.text, LOAN_WEEKS_START);
    draw_dialog(p);
    for (;;) {
        if (dialog.edit_again) dialog.text = dialog.rewritten;
        dialog.edit_again = false;
        set_colour(DIALOG_TEXT_COLOUR);
        edit_text_field(dialog.text, 2, BOX_X1 + 1, BOX_Y1 + 1, BOX_X2 - 1, BOX_Y2 - 1, CURSOR_COLOUR,
                        TEXT_FIELD_DIGITS, loan_weeks_edit_click, true);
        const TextFieldFlags flags = text_field_flags();
        if (flags.navigation) {
            navigated = true;
            return 0;
        }
        if (dialog.edit_again) continue;
        // Esc takes the question back, as Cancel does.
        if (flags.esc || dialog.withdrawn) return 0;
        return std::atoi(dialog.text.data());
    }
}

}  // namespace

bool loan_weeks_edit_click(const char* text) {
    int32_t weeks = text ? std::atoi(text) : 0;
    const int32_t id = hit_button_table(HOTSPOTS.data());
    if (id == LOAN_CANCEL || id == LOAN_OFFER) {
        const DialogButton& b = BUTTONS[static_cast<std::size_t>(id - 1)];
        set_colour(DIALOG_TEXT_COLOUR);
        press_button_centred(PLAIN_BUTTONS, b.x1, b.y1, b.x2, b.text, (b.x1 + b.x2) / 2,
                             b.y1 + (b.y2 - b.y1 + 1 - font_height()) / 2);
        dialog.withdrawn = id == LOAN_CANCEL;
        return true;
    }
    if (id == LOAN_DOWN) {
        press_icon(ICON_DOWN, DOWN_X, ARROW_Y);
        --weeks;
    } else if (id == LOAN_UP) {
        press_icon(ICON_UP, UP_X, ARROW_Y);
        ++weeks;
    }
    // The arrows and any other click hold the weeks to the cap; typed weeks
    // above it stand when Offer or Enter follows at once.
    if (weeks > LOAN_WEEKS_ARROW_CAP) weeks = LOAN_WEEKS_ARROW_CAP;
    const std::string before(text ? text : "");
    set_weeks_text(dialog.rewritten, weeks);
    if (id == LOAN_DOWN || id == LOAN_UP || before != dialog.rewritten.data()) {
        dialog.edit_again = true;
        return true;
    }
    return false;
}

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
    if (test_loan_acceptance(player, own, weeks) == 0) {
        text += loan_refused_as_too_long ? " does not wish to leave\nhis club for that long."
                                         : " does not wish to join\nyour team.";
    } else if (club.squad_size + club.out_on_loan >= SQUAD_LIMIT_WITH_LOANS) {
        text = heading + "You Have Too Many Players";
    } else if (owner_manager >= 0 && ask_human_seller(player, weeks, TransferOffer{}) == 0) {
        text += " does not wish to join\nyour team.";
    } else {
        make_loan(player, weeks, owner_manager);
        text += " joins your team.";
    }
    message_box(text);
    if (desk.hotspot != c.loan_list) reset_list_view();
}

}  // namespace vlm2
