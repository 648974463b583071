// The underhand dealings (see underhand.h).
#include "squad/underhand.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "club/valuation.h"
#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "season/underhand.h"
#include "season/underhand_payments.h"
#include "setup/save_blocks.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/column_menu.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/manager_question.h"
#include "shell/toolkit/message_box.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/text_field.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

namespace {

// Puts up the telephone's menu, which hands on the next hotspot, and runs three dialogs that read
// an amount and act on it. Each dialog calls start_entry first, because the drawing code and the
// click handler take their mode, step and picked outcome from this shared `entry`.
// run_amount_field starts the typing with underhand_amount_click as its handler; a press that
// changes the text leaves the new text in field_run and ends the round, and the loop then edits
// again. Offers go to another manager if one runs the club, otherwise to the computer's rules,
// while a bet goes to place_bet.
UnderhandEntry entry;

// Guards the index into `clubs`; negative numbers and those from ALL_CLUBS upwards are no club.
bool is_club(int32_t club) { return club >= 0 && club < ALL_CLUBS; }
// Gives the club's manager's name when `manager` is set, otherwise the club's own; a number that
// is no club gives an empty text instead of a read outside the table.
std::string club_text(int32_t club, bool manager) {
    if (!is_club(club)) return {};
    const Club& c = clubs[static_cast<std::size_t>(club)];
    return std::string(manager ? text_of(c.manager_name) : text_of(c.name));
}
bool rigging_on() { return saved_rigging_option != 0; }

// ------------------------------------------------------------ the menu

enum MenuItem : int32_t { MENU_RIG = 1, MENU_BUNG, MENU_BET, MENU_PHONE, MENU_EXIT };
constexpr int32_t MENU_X1 = COLUMN_MENU_X1, MENU_X2 = COLUMN_MENU_X2;
constexpr std::array<std::string_view, 5> MENU_TEXTS{"Rig Match", "Offer 'Bung'", "Place Bet", "Answerphone", "Exit"};
// The rows lie 30 pixels apart in the order of MENU_TEXTS, so ids, texts and rectangles must be
// changed together. The entry starting with -1 closes the table.
constexpr std::array<HotspotButton, 6> MENU_BUTTONS{{
    {MENU_X1, 174, MENU_X2, 196, MENU_RIG, 'R'},
    {MENU_X1, 204, MENU_X2, 226, MENU_BUNG, 'O'},
    {MENU_X1, 234, MENU_X2, 256, MENU_BET, 'P'},
    {MENU_X1, 264, MENU_X2, 286, MENU_PHONE, 'A'},
    {MENU_X1, 294, MENU_X2, 316, MENU_EXIT, 'X'},
    {-1, 0, 0, 0, 0, NO_HOT_KEY},
}};

// The shading over the first two buttons is only for the eye: they stay in MENU_BUTTONS, and
// underhand_dealings_menu drops their clicks and hot keys itself.
void draw_menu() {
    draw_column_menu(MENU_TEXTS);
    if (!rigging_on()) {
        shade_rect(229, 173, 411, 195);
        shade_rect(229, 203, 411, 225);
    }
}

// ------------------------------------------------------------ the amount field

constexpr int32_t FIELD_X1 = 270, FIELD_Y1 = 245, FIELD_X2 = 370, FIELD_Y2 = 259;
constexpr int32_t FIELD_DIGITS = 9, FIELD_CURSOR_COLOUR = 7;
constexpr int32_t DOWN_ICON = 24, UP_ICON = 25, DOWN_X = 257, UP_X = 373, ARROW_Y = 246;
constexpr int32_t CANCEL_X1 = 185, CANCEL_X2 = 265, CANCEL_TEXT_X = 225;
constexpr int32_t CONFIRM_X1 = 375, CONFIRM_X2 = 455, CONFIRM_TEXT_X = 415;
constexpr int32_t BAR_Y = 275, BAR_TEXT_Y = 279;
// The largest number that FIELD_DIGITS, nine digits, can hold; it also fits an int32_t, so the
// narrowing in run_amount_field loses nothing.
constexpr int32_t TYPED_MAX = 999'999'999;

enum FieldButton : int32_t { FIELD_DOWN = 1, FIELD_UP = 2, FIELD_CANCEL = 7, FIELD_CONFIRM = 8, FIELD_OUTCOME = 100 };
// The outcome rows are 15 pixels apart, as are the lines of draw_odds_lines, and their ids run on
// from FIELD_OUTCOME: id 102 is outcome 2, lose. The rows are in the table for all three dialogs,
// but the handler acts on them only in the bet dialog.
constexpr std::array<HotspotButton, 8> FIELD_BUTTONS{{
    {250, 244, 267, 260, FIELD_DOWN, NO_HOT_KEY},
    {371, 244, 387, 260, FIELD_UP, NO_HOT_KEY},
    {185, 275, 265, 295, FIELD_CANCEL, NO_HOT_KEY},
    {375, 275, 455, 295, FIELD_CONFIRM, NO_HOT_KEY},
    {220, 194, 420, 207, FIELD_OUTCOME, NO_HOT_KEY},
    {220, 209, 420, 222, FIELD_OUTCOME + 1, NO_HOT_KEY},
    {220, 224, 420, 237, FIELD_OUTCOME + 2, NO_HOT_KEY},
    {-1, 0, 0, 0, 0, NO_HOT_KEY},
}};

std::string_view confirm_text() {
    switch (entry.mode) {
        case UNDERHAND_RIG:
            return "Offer";
        case UNDERHAND_BUNG:
            return "'Bung'";
        default:
            return "Place Bet";
    }
}

// The odds area of the bet dialog: its clean ground, kept as the panel was
// drawn, and the three lines over it.
constexpr int32_t ODDS_X1 = 220, ODDS_Y1 = 193, ODDS_X2 = 420, ODDS_Y2 = 242;
constexpr int32_t ODDS_FILL_COLOUR = 19, ODDS_LABEL_X = 230, ODDS_Y = 195, ODDS_STEP = 15;
std::vector<uint8_t> odds_ground;

// Must run after the panel is drawn and before draw_odds_lines, or the old text and highlight
// would be kept as ground. Both edges are included: 201 bytes for each of 50 rows, 10,050 in all.
void keep_odds_ground() {
    odds_ground.clear();
    const uint8_t* a = screen_buffer(0);
    for (int32_t y = ODDS_Y1; y <= ODDS_Y2; ++y)
        odds_ground.insert(odds_ground.end(), a + y * SCREEN_W + ODDS_X1, a + y * SCREEN_W + ODDS_X2 + 1);
}

void draw_odds_lines() {
    const int32_t w = ODDS_X2 - ODDS_X1 + 1;
    // Putting the ground back first wipes the highlight of the outcome picked before. The size
    // test skips this while no full copy has been kept.
    if (odds_ground.size() == static_cast<std::size_t>(w * (ODDS_Y2 - ODDS_Y1 + 1))) {
        uint8_t* a = screen_buffer(0);
        for (int32_t y = ODDS_Y1; y <= ODDS_Y2; ++y)
            std::memcpy(a + y * SCREEN_W + ODDS_X1, odds_ground.data() + (y - ODDS_Y1) * w,
                        static_cast<std::size_t>(w));
    }
    // The highlight is 15 rows high and moves with the outcome: outcome 1 fills rows 208 to 222,
    // behind the text line at 210.
    const int32_t k = std::clamp(entry.outcome, 0, 2);
    set_colour(ODDS_FILL_COLOUR);
    fill_rect(ODDS_X1, 193 + 15 * k, ODDS_X2, 207 + 15 * k);
    select_font(&newfont);
    set_colour(DIALOG_TEXT_COLOUR);
    static constexpr std::array<std::string_view, 3> LABELS{"Odds To Win", "Odds To draw", "Odds To lose"};
    const int row = std::clamp(entry.odds_row, 0, ODDS_ROWS - 1);
    for (int i = 0; i < 3; ++i) {
        const int32_t y = ODDS_Y + ODDS_STEP * i;
        draw_text(LABELS[static_cast<std::size_t>(i)], ODDS_LABEL_X, y);
        const Odds o = UNDERHAND_ODDS[row][i];
        // Equal sides, such as 1/1, are shown as a word; otherwise the numerator ends just left of
        // the slash and the denominator starts just right of it.
        if (o.numerator == o.denominator) {
            draw_text_centred("Evens", 380, y);
        } else {
            draw_text_right(std::to_string(o.numerator), 378, y);
            draw_text("/", 380, y);
            draw_text(std::to_string(o.denominator), 387, y);
        }
    }
}

// The field's text rewritten by a press; the field takes it up when it is
// edited again.
struct FieldRun {
    std::array<char, 12> rewritten{};
    // Set by underhand_amount_click and taken back by run_amount_field at the start of the next
    // round; it tells a press that rewrote the text from one that finished the entry.
    bool edit_again = false;
};
FieldRun field_run;

// Zero and negative values give an empty field, so the down arrow at 5,000 with a step of 10,000
// clears it. The last byte stays '\0' whatever the length, since at most 11 characters are copied.
void write_amount(std::array<char, 12>& out, int64_t value) {
    out.fill('\0');
    if (value <= 0) return;
    const std::string t = std::to_string(value);
    std::memcpy(out.data(), t.data(), std::min(t.size(), out.size() - 1));
}

// Draws the field's frame, arrows and bars.
void draw_amount_field() {
    draw_framed_box(FIELD_X1, FIELD_Y1 - 1, FIELD_X2, FIELD_Y2 + 1);
    draw_icon(DOWN_ICON, DOWN_X, ARROW_Y);
    draw_icon(UP_ICON, UP_X, ARROW_Y);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_button(DIALOG_BUTTONS, CANCEL_X1, BAR_Y, CANCEL_X2, "Cancel", CANCEL_TEXT_X, BAR_TEXT_Y);
    // The label depends on entry.mode, so start_entry has to run before the field is drawn.
    draw_button(DIALOG_BUTTONS, CONFIRM_X1, BAR_Y, CONFIRM_X2, confirm_text(), CONFIRM_TEXT_X, BAR_TEXT_Y);
}

struct AmountResult {
    int32_t amount = 0;  // 0: no effect
    bool navigated = false;
};

// Runs the field from `text` (which keeps what was typed); the amount to act
// on, 0 after Cancel, Esc on an empty field or an empty field confirmed.
AmountResult run_amount_field(std::array<char, 12>& text) {
    // Esc goes back to this text, not to the last rewritten one, however many arrow presses came
    // between. The rig and bung dialogs open with an empty field, so Esc there means no offer.
    const std::array<char, 12> at_open = text;
    AmountResult r;
    for (;;) {
        // The handler gets the text as const and cannot change it, so its new text is copied in
        // here, before the editor starts again.
        if (field_run.edit_again) text = field_run.rewritten;
        field_run.edit_again = false;
        set_colour(DIALOG_TEXT_COLOUR);
        select_font(&newfont);
        edit_text_field(text, FIELD_DIGITS, FIELD_X1, FIELD_Y1, FIELD_X2, FIELD_Y2, FIELD_CURSOR_COLOUR,
                        TEXT_FIELD_DIGITS, underhand_amount_click, true);
        const TextFieldFlags flags = text_field_flags();
        // Looked at before edit_again, so leaving by the navigation bar wins over another round.
        // The amount stays 0 and the caller passes the news to the desk.
        if (flags.navigation) {
            r.navigated = true;
            return r;
        }
        if (field_run.edit_again) continue;
        if (flags.esc) text = at_open;
        break;
    }
    const long long typed = std::atoll(text.data());
    // Cancel leaves the typed digits in `text`, so the confirmed flag has to be tested as well as
    // the number.
    if (entry.confirmed == 0 || typed <= 0) return r;
    r.amount = static_cast<int32_t>(std::min<long long>(typed, TYPED_MAX));
    return r;
}

// The panel of the rig and bung dialogs, with its two or three lines.
void draw_offer_panel(std::initializer_list<std::pair<std::string_view, int32_t>> lines) {
    set_draw_target(0);
    draw_panel(170, 190, 469, 300);
    tile_background_alt(171, 267, 468, 299);
    draw_hrule(170, 267, 469);
    select_font(&newfont);
    set_colour(DIALOG_TEXT_COLOUR);
    for (const auto& [text, y] : lines) draw_text_centred(text, 320, y);
    draw_amount_field();
    present_screen();
    set_pointer_arrow();
}

// The dialog's panel taken off the screen again, with the frame line the
// panel draws a row above its top.
void clear_dialog(int32_t y1) {
    copy_rect_between_buffers(160, y1 - 1, 485, 306, 1);
    present_screen();
}

// Clears what an earlier dialog left behind, above all a Cancel, which would turn the next amount
// into 0. odds_row is not reset; the bet dialog works it out before anything draws the odds.
void start_entry(int32_t mode) {
    DeskState& desk = desk_state();
    desk.hotspot = 0;
    desk.left_by_nav_bar = false;
    entry.mode = mode;
    entry.step = 10'000;
    entry.confirmed = 1;
    entry.outcome = 0;
    field_run = FieldRun{};
}

// The current manager's own club counts as having no other manager, so nobody is asked to answer
// his own offer.
int other_manager_of(int32_t club) {
    const int m = find_manager_of_club(club);
    return m >= 0 && m != current_manager ? m : -1;
}

// Today's opponent for a rigged match or a bet; -1, told, on a day without a game.
int32_t todays_opponent() {
    const int32_t coded = current_slot().opponent;
    // A negative number holds the club as its complement: -6 stands for club 5, as ~-6 is 5.
    // NO_OPPONENT is tested on the coded number, before any club is looked up.
    const int32_t opponent = coded >= 0 ? coded : ~coded;
    if (coded == NO_OPPONENT || !is_club(opponent)) {
        message_box(NO_GAME_TODAY);
        return -1;
    }
    return opponent;
}

// Runs the amount field of the rig or bung dialog drawn by draw_offer_panel and
// takes the panel off again; the amount offered, 0 for none (Cancel, an empty
// field, or the navigation bar, which the desk is told of).
int32_t read_offer_amount() {
    std::array<char, 12> text{};
    const AmountResult r = run_amount_field(text);
    // The panel is not taken off here, and the 0 makes the calling dialog return at once without
    // an offer.
    if (r.navigated) {
        desk_state().left_by_nav_bar = true;
        return 0;
    }
    clear_dialog(190);
    return r.amount;
}

// An offer to a club another manager runs is put to him: refused, it draws the
// inquiry; accepted, it goes from one account to the other. False where no
// other manager runs the club, and the computer answers.
bool offer_to_other_manager(int32_t club, int32_t amount, InquiryTrack track, std::string_view cannot_afford) {
    const int other = other_manager_of(club);
    if (other < 0) return false;
    const int answer =
        track == InquiryTrack::Rigging ? ask_throw_match_dialog(other, amount) : ask_accept_bung_dialog(other, amount);
    if (answer == 0) {
        underhand_inquiry(track, amount, club);
        return true;
    }
    // An offer he accepts but the current manager cannot pay still counts as dealt with: true is
    // returned, so the computer is not asked about the same offer.
    if (!pay_other_manager(other, amount)) message_box(cannot_afford);
    return true;
}

}  // namespace

UnderhandEntry& underhand_entry() { return entry; }

// The editor calls this with the text typed so far; null counts as an empty field. Cancel and the
// confirm button return before the rewriting below, so edit_again stays false and run_amount_field
// finishes. Confirming changes nothing in `entry`, as start_entry has already set confirmed to 1.
bool underhand_amount_click(const char* text) {
    int64_t value = text ? std::atoll(text) : 0;
    const int32_t id = hit_button_table(FIELD_BUTTONS.data());
    switch (id) {
        case FIELD_CANCEL:
            entry.confirmed = 0;
            set_colour(DIALOG_TEXT_COLOUR);
            press_button_centred(DIALOG_BUTTONS, CANCEL_X1, BAR_Y, CANCEL_X2, "Cancel", CANCEL_TEXT_X, BAR_TEXT_Y);
            return true;
        case FIELD_CONFIRM:
            set_colour(DIALOG_TEXT_COLOUR);
            press_button_centred(DIALOG_BUTTONS, CONFIRM_X1, BAR_Y, CONFIRM_X2, confirm_text(), CONFIRM_TEXT_X,
                                 BAR_TEXT_Y);
            return true;
        case FIELD_DOWN:
            press_icon(DOWN_ICON, DOWN_X, ARROW_Y);
            value -= entry.step;
            break;
        case FIELD_UP:
            press_icon(UP_ICON, UP_X, ARROW_Y);
            value += entry.step;
            break;
        case FIELD_OUTCOME:
        case FIELD_OUTCOME + 1:
        case FIELD_OUTCOME + 2:
            // In the rig and bung dialogs these rows hold the question's text, so a press there
            // picks nothing.
            if (entry.mode != UNDERHAND_BET) break;
            entry.outcome = id - FIELD_OUTCOME;
            draw_odds_lines();
            present_rect(ODDS_X1, ODDS_Y1, ODDS_X2, ODDS_Y2);
            break;
        default:
            break;
    }
    // The cap holds for typed text too, not just for the arrows: with an offer of 999,995,000 the
    // up arrow gives 999,999,999, and in the bet dialog picking an outcome also cuts a larger
    // typed amount to the arrows' maximum.
    const int64_t cap = entry.mode == UNDERHAND_BET ? bet_arrow_maximum() : TYPED_MAX;
    write_amount(field_run.rewritten, std::min(value, cap));
    // An arrow press asks for another round even when the text stays the same, for example at the
    // cap or on an empty field pressed down.
    const bool arrow = id == FIELD_DOWN || id == FIELD_UP;
    // An unchanged text on any other press leaves the field as it is (and the
    // press to the navigation bar).
    if (!arrow && std::strcmp(text ? text : "", field_run.rewritten.data()) == 0) return false;
    field_run.edit_again = true;
    return true;
}

// The title names the manager being asked, so that the right person at the shared screen answers.
// An index outside the managers in play counts as No.
int ask_throw_match_dialog(int manager, int32_t amount) {
    if (manager < 0 || manager >= manager_count) return 0;
    const std::string title = club_text(manager_slots[static_cast<std::size_t>(manager)].club, true);
    const std::string line1 = "Will you accept " + money_text(amount);
    return ask_manager_question({185, title, line1, "to throw your next match?"});
}

// Works like ask_throw_match_dialog, but the last line also names the current manager as the one
// who offers.
int ask_accept_bung_dialog(int manager, int32_t amount) {
    if (manager < 0 || manager >= manager_count) return 0;
    const std::string title = club_text(manager_slots[static_cast<std::size_t>(manager)].club, true);
    const std::string line1 = "Do you want to accept " + money_text(amount);
    const std::string line2 = "from " + club_text(current_slot().club, true) + "?";
    return ask_manager_question({185, title, line1, line2});
}

void underhand_dealings_menu() {
    DeskState& desk = desk_state();
    const ScreenCodes& c = SCREEN_CODES;
    desk.hotspot = 0;
    draw_menu();
    show_room_screen();
    for (;;) {
        const int32_t code = poll_input();
        // The icon bar gets each input before the menu's own buttons and hot keys, and the menu
        // closes once the bar has taken it.
        if (icon_bar(code)) return;
        if (code == KEY_ESC) return;
        const int32_t id = button_for_input(code, MENU_BUTTONS.data());
        if (id <= 0) continue;
        // Rigging and bungs are only there with the rigging option on.
        if ((id == MENU_RIG || id == MENU_BUNG) && !rigging_on()) continue;
        press_column_menu_button(MENU_TEXTS, id);
        switch (id) {
            case MENU_RIG:
                desk.hotspot = c.rig_match;
                break;
            case MENU_BUNG:
                // The bung needs a club first, so the menu leads to Select Club and leaves the
                // bung dialog as the follow-up; offer_bung_dialog then reads the choice from
                // selected_club.
                desk.follow_up_hotspot = c.offer_bung();
                desk.hotspot = c.select_club;
                break;
            case MENU_BET:
                desk.hotspot = c.place_bet();
                break;
            case MENU_PHONE:
                desk.hotspot = c.phone_messages;
                break;
            default:
                desk.hotspot = 0;
                break;
        }
        return;
    }
}

void rig_match_dialog() {
    start_entry(UNDERHAND_RIG);
    const int32_t opponent = todays_opponent();
    if (opponent < 0) return;
    // Tested before the panel opens, so no amount is asked for a match that is already rigged.
    if (clubs[static_cast<std::size_t>(opponent)].rigged) {
        message_box(ALREADY_RIGGED);
        return;
    }
    draw_offer_panel({{"How Much Do You Wish To offer", 200}, {"them to lose the match?", 217}});
    const int32_t amount = read_offer_amount();
    if (amount == 0) return;
    // True means another manager has given his answer, whatever it was; the computer's rules below
    // are for clubs without one.
    if (offer_to_other_manager(opponent, amount, InquiryTrack::Rigging, CANNOT_AFFORD_RIG)) return;
    switch (offer_rig_to_computer(opponent, amount)) {
        case UnderhandOutcome::Paid:
            message_box(RIG_ACCEPTED);
            return;
        case UnderhandOutcome::CannotAfford:
            message_box(CANNOT_AFFORD_RIG);
            return;
        case UnderhandOutcome::WantMore:
            message_box(THEY_WANT_MORE);
            return;
        case UnderhandOutcome::Refused:
        case UnderhandOutcome::RefusedInquiry:
            message_box(THEY_REFUSE);
            return;
    }
}

void place_bet_dialog() {
    start_entry(UNDERHAND_BET);
    const ManagerSlot& slot = current_slot();
    const int32_t opponent = todays_opponent();
    if (opponent < 0) return;
    if (day_type_of(calendar.day) == DayType::Friendly) {
        message_box(NO_BETS_ON_FRIENDLIES);
        return;
    }
    // Has to be set before draw_odds_lines runs, and the same row goes to place_bet, so the bet is
    // made at the odds shown.
    entry.odds_row = bet_odds_row(slot.club, opponent);
    if (slot.bet_outcome != 0) {
        message_box(BET_ALREADY_PLACED);
        return;
    }
    // Kept outside the loop, so a bet that was too large is back in the field, ready to be
    // changed, when the panel is drawn again.
    std::array<char, 12> text{};
    AmountResult r;
    for (;;) {
        set_draw_target(0);
        draw_panel(170, 170, 469, 300);
        tile_background_alt(171, 267, 468, 299);
        draw_hrule(170, 267, 469);
        keep_odds_ground();
        draw_odds_lines();
        select_font(&newfont);
        set_colour(DIALOG_TEXT_COLOUR);
        draw_text_centred("How Much Do You Wish To Bet?", 320, 175);
        draw_amount_field();
        present_screen();
        set_pointer_arrow();
        r = run_amount_field(text);
        if (r.navigated) {
            desk_state().left_by_nav_bar = true;
            return;
        }
        if (r.amount <= bet_maximum()) break;
        message_box(std::string(BET_TOO_LARGE) + money_text(bet_maximum()));
        entry.confirmed = 1;
    }
    clear_dialog(170);
    // Cancel and an empty field end here, after the panel is gone and before the manager is asked
    // whether he is sure.
    if (r.amount == 0) return;
    if (!ask_are_you_sure()) return;
    // The picked line counts from 0 but the bet from 1, as 0 in the slot's bet_outcome means no
    // bet: win goes on as 1, draw as 2, lose as 3.
    if (place_bet(r.amount, entry.outcome + 1, entry.odds_row) == BetOutcome::CannotAfford)
        message_box(CANNOT_AFFORD_BET);
}

void offer_bung_dialog() {
    start_entry(UNDERHAND_BUNG);
    const int32_t club = desk_state().selected_club;
    if (!is_club(club)) return;
    draw_offer_panel({{"How much do you wish to offer", 195},
                      {"them for preferential", 210},
                      {"treatment in the transfer market?", 225}});
    const int32_t amount = read_offer_amount();
    if (amount == 0) return;
    if (offer_to_other_manager(club, amount, InquiryTrack::Bungs, CANNOT_AFFORD_BUNG)) return;
    // The answers are worded differently from a rig's: here a plain Refused also reads as wanting
    // more, and only RefusedInquiry shows the refusal.
    switch (offer_bung_to_computer(club, amount)) {
        case UnderhandOutcome::Paid:
            message_box(BUNG_ACCEPTED);
            return;
        case UnderhandOutcome::CannotAfford:
            message_box(CANNOT_AFFORD_BUNG);
            return;
        case UnderhandOutcome::WantMore:
        case UnderhandOutcome::Refused:
            message_box(THEY_WANT_MORE);
            return;
        case UnderhandOutcome::RefusedInquiry:
            message_box(THEY_REFUSE);
            return;
    }
}

}  // namespace vlm2
