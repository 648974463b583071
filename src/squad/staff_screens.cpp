// The staff screen and its dialogs (see staff_screens.h).
#include "squad/staff_screens.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "club/staff_contracts.h"
#include "club/staff_pay_off.h"
#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "records/random.h"
#include "shell/dos/clock.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/dialog_buttons.h"
#include "shell/toolkit/layout.h"
#include "shell/toolkit/message_box.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/number_entry.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/text_field.h"
#include "shell/toolkit/widgets.h"
#include "squad/bench_room.h"

namespace vlm2 {

namespace {

// Runs the staff screen, where the manager hires, fires, and changes the wages and contracts of
// his staff. staff_screen loops over input, keeps the chosen row in a StaffScreen, and hands the
// chosen member to a dialog that draws itself over the screen and waits for its own answer.
// draw_staff also counts the offers shown, and the row tests and hiring rely on that count, so it
// has to run after any change. The dialogs report a use of the navigation bar through the shared
// dialog_navigated flag, which the screen clears before opening one and tests afterwards.
constexpr int32_t TEXT_COLOUR = 48, HEADING_COLOUR = 16, SELECTED_COLOUR = 11;
constexpr int32_t PHYSIO_COLOUR = 45, SCOUT_COLOUR = 32, COACH_COLOUR = 36;

// The word for speciality s stands at s - 1: 1 gives "Keeping" and 13 gives "Physio".
constexpr std::array<std::string_view, 13> SPECIALITY_WORDS{
    "Keeping", "Tackling", "Passing",      "Shooting", "Pace",  "Fitness", "Throwing",
    "Stamina", "",         "Ball Control", "All",      "Scout", "Physio"};
constexpr std::array<std::string_view, 3> RATING_WORDS{"Average", "Good", "Superb"};
// Indexed by morale / 33: 0 to 32 is "Unhappy", 33 to 65 "OK", 66 to 98 "Good". The fourth entry
// catches 99 and above, where the division gives 3.
constexpr std::array<std::string_view, 4> MORALE_WORDS{"Unhappy", "OK", "Good", "Good"};

// Row y by row number: physio, three scouts, five coaches, five market rows.
constexpr std::array<int32_t, 14> ROW_Y{123, 168, 182, 196, 233, 247, 261, 275, 289, 353, 367, 381, 395, 409};

// Values outside the table, 0 included, give an empty text instead of reading past it. On the
// market the word for all skills is spelled out as "All Training".
std::string_view speciality_word(uint8_t s, bool market) {
    if (market && s == SPECIALITY_ALL_SKILLS) return "All Training";
    return s >= 1 && s <= SPECIALITY_WORDS.size() ? SPECIALITY_WORDS[s - 1u] : "";
}

// Whoever is neither physio nor scout counts as a coach; member_colour splits the staff the same
// way. The trailing dash leads on to the name in the dialogs.
std::string_view kind_label(const StaffMember& m) {
    return m.speciality == SPECIALITY_PHYSIO ? "Physio -" : m.speciality == SPECIALITY_SCOUT ? "Scout -" : "Coach -";
}

int32_t member_colour(const StaffMember& m) {
    return m.speciality == SPECIALITY_PHYSIO  ? PHYSIO_COLOUR
           : m.speciality == SPECIALITY_SCOUT ? SCOUT_COLOUR
                                              : COACH_COLOUR;
}

// The offers the screen shows, packed: their entry numbers in staff_offers.
std::vector<int> shown_offers() {
    // Empty entries are skipped, so the market rows have no gaps. With offers in entries 0, 2 and
    // 4 the result is {0, 2, 4}, and the second market row stands for entry 2. A row must
    // therefore be translated through this list before staff_offers is indexed.
    std::vector<int> out;
    const ManagerSlot& ms = current_slot();
    for (int k = 0; k < MARKET_ROWS; ++k)
        if (staff_member_at(ms.staff_offers[k])) out.push_back(k);
    return out;
}

// ------------------------------------------------------------------ the screen

enum StaffButton : int32_t { B_HIRE = 1, B_WAGES, B_FIRE, B_CONTRACT, B_EXIT };
struct ButtonPlace {
    int32_t x1, x2;
    std::string_view text;
    char key;
};
// The order must match StaffButton: draw_staff_button reads entry id - 1, and staff_screen gives
// entry k the id k + 1.
constexpr std::array<ButtonPlace, 5> BUTTONS{{{54, 145, "Hire", 'H'},
                                              {184, 276, "Wages", 'W'},
                                              {294, 387, "Fire", 'F'},
                                              {404, 497, "Contract", 'C'},
                                              {548, 582, "Exit", 'X'}}};
constexpr int32_t BUTTON_Y = 431;

// The tiled strips carry the two titles and the button row. draw_staff fills the ground between
// them, from 76 to 304 and from 331 to 425, so moving a strip means changing those fills too.
constexpr std::array<LayoutRecord, 8> STAFF_LAYOUT{{
    layout_record(40, 50, 599, 459, LayoutKind::Panel),
    layout_record(40, 50, 599, 75, LayoutKind::Tiles),
    layout_record(40, 305, 599, 330, LayoutKind::Tiles),
    layout_record(40, 426, 599, 459, LayoutKind::TilesAlt),
    layout_record(40, 75, 599, 0, LayoutKind::HRule),
    layout_record(40, 305, 599, 0, LayoutKind::HRule),
    layout_record(40, 330, 599, 0, LayoutKind::HRule),
    LAYOUT_END,
}};

// selected is a row number into ROW_Y, own staff first and then the offers, or -1 for none. shown
// is the number of offers at the last draw_staff.
struct StaffScreen {
    int selected = -1;
    int shown = 0;
};

// Hire needs a market row; Wages, Fire and Contract need a row of the club's own staff. With
// nothing selected, Exit alone works.
bool button_enabled(const StaffScreen& s, int id) {
    const bool own = s.selected >= 0 && s.selected < STAFF_ROW_FIRST_OFFER;
    if (id == B_HIRE) return s.selected >= STAFF_ROW_FIRST_OFFER;
    if (id == B_EXIT) return true;
    return own;
}

void draw_staff_button(const StaffScreen& s, int id, bool pressed) {
    const ButtonPlace& b = BUTTONS[static_cast<std::size_t>(id - 1)];
    // Set here because draw_staff writes its rows in the small font before it draws the buttons.
    select_font(&newfont);
    set_colour(TEXT_COLOUR);
    if (pressed)
        press_button_centred(DIALOG_BUTTONS, b.x1, BUTTON_Y, b.x2, b.text, (b.x1 + b.x2) / 2, BUTTON_Y + 4);
    else
        draw_button(DIALOG_BUTTONS, b.x1, BUTTON_Y, b.x2, b.text, (b.x1 + b.x2) / 2, BUTTON_Y + 4);
    // The shade goes over the finished button, so it has to come last.
    if (!button_enabled(s, id)) shade_rect(b.x1 - 1, BUTTON_Y, b.x2 + 1, BUTTON_Y + 22);
}

void draw_member_row(const StaffMember& m, int32_t y, bool market) {
    set_colour(member_colour(m));
    draw_text(text_of(m.name), 50, y);
    draw_text_right(std::to_string(m.age), 179, y);
    draw_text_centred(speciality_word(m.speciality, market), 240, y);
    // The clamp keeps a rating above 2 inside the table, shown as "Superb".
    draw_text_centred(RATING_WORDS[std::min<std::size_t>(m.rating, 2)], 320, y);
    draw_text_right(money_text(m.wage), 400, y);
    if (market) {
        // An offer shows its length in whole years, the rest dropped: 104 weeks give "2 Years", 52
        // give "1 Year". The club's own staff get the end date instead.
        const int32_t years = m.contract_weeks / 52;
        draw_text_centred(std::to_string(years) + (years == 1 ? " Year" : " Years"), 470, y);
    } else {
        draw_text_centred(contract_end_text(calendar.day, m.contract_weeks), 470, y);
        draw_text_centred(MORALE_WORDS[std::min<std::size_t>(m.morale / 33u, 3)], 560, y);
    }
}

// Draws the whole screen into the buffer but does not show it; the caller presents it afterwards.
// It also refreshes s.shown.
void draw_staff(StaffScreen& s) {
    const ManagerSlot& ms = current_slot();
    set_draw_target(0);
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    copy_buffer_whole(1);
    draw_layout(STAFF_LAYOUT);
    set_colour(SOLID_PANEL_COLOUR);
    fill_rect(41, 76, 598, 304);
    fill_rect(41, 331, 598, 425);
    set_colour(TEXT_COLOUR);
    draw_title_text_centred("Existing Staff", 320, 56);
    draw_title_text_centred("Available Staff", 320, 311);
    // The bar is filled after the ground and before the texts, so the chosen row's words stay
    // readable on it.
    if (s.selected >= 0) {
        const int32_t y = ROW_Y[static_cast<std::size_t>(s.selected)];
        set_colour(SELECTED_COLOUR);
        fill_rect(43, y - 2, 596, y + 10);
    }
    select_font(&newfont8);
    // The same headings serve both tables. The upper one, at 80, differs in its contract heading
    // and has the extra Morale column.
    for (const int32_t y : {80, 335}) {
        set_colour(HEADING_COLOUR);
        draw_text("Name", 50, y);
        draw_text_centred("Age", 172, y);
        draw_text_centred("Speciality", 240, y);
        draw_text_centred("Rating", 320, y);
        draw_text_centred("Wages", 380, y);
        draw_text_centred(y == 80 ? "Contract Expires" : "Contract", 470, y);
        if (y == 80) draw_text_centred("Morale", 560, y);
    }
    set_colour(HEADING_COLOUR);
    draw_text("Club Physio", 50, 105);
    draw_text("Talent Scouts", 50, 150);
    draw_text("Training Coaches", 50, 215);
    // A vacant place is skipped but keeps its line, so physio, scouts and coaches stay under their
    // own headings.
    for (int row = 0; row < STAFF_ROW_FIRST_OFFER; ++row)
        if (const StaffMember* m = staff_member_at(own_staff_at_row(row)))
            draw_member_row(*m, ROW_Y[static_cast<std::size_t>(row)], false);
    const std::vector<int> offers = shown_offers();
    s.shown = static_cast<int>(offers.size());
    // The pointer needs no test here, as shown_offers has kept just the entries that have a
    // member.
    for (std::size_t k = 0; k < offers.size(); ++k)
        draw_member_row(*staff_member_at(ms.staff_offers[offers[k]]), ROW_Y[STAFF_ROW_FIRST_OFFER + k], true);
    for (int id = B_HIRE; id <= B_EXIT; ++id) draw_staff_button(s, id, false);
}

// A market row is filled when its position lies below the count from the last draw: with two
// offers shown, the first two market rows can be chosen and the rest cannot.
bool row_filled(const StaffScreen& s, int row) {
    if (row < STAFF_ROW_FIRST_OFFER) return own_staff_at_row(row) >= 0;
    return row - STAFF_ROW_FIRST_OFFER < s.shown;
}

void hire_selected(StaffScreen& s) {
    // The list is built again so that the row's position leads to the entry number hire_staff
    // expects.
    const std::vector<int> offers = shown_offers();
    const int k = s.selected - STAFF_ROW_FIRST_OFFER;
    if (k < 0 || k >= static_cast<int>(offers.size())) return;
    switch (hire_staff(offers[static_cast<std::size_t>(k)])) {
        case HireResult::PhysioHeld:
            message_box("You already have a physio.\nYou will have to fire the current one first.");
            break;
        case HireResult::ScoutsFull:
            message_box("You will need to fire one of your\ncurrent scouts first.");
            break;
        case HireResult::CoachesFull:
            message_box("You have 5 coaches already. You'll\nneed to get rid of one before buying another.");
            break;
        default:
            break;
    }
    // The selection moves up a row, staying on the market.
    if (s.selected > STAFF_ROW_FIRST_OFFER)
        --s.selected;
    else if (s.shown <= 1)
        s.selected = -1;
}

// ------------------------------------------------------------------ the dialogs

constexpr int32_t DIALOG_X1 = 100, DIALOG_Y1 = 160, DIALOG_X2 = 539, DIALOG_Y2 = 320;

// Shows just the area around the standard dialog panel, with a margin to the right and below it. A
// dialog of another size needs its own rectangle or present_screen, as the termination question
// uses.
void present_dialog() { present_rect(99, 159, 554, 335); }

// A dialog's panel on a solid ground.
void draw_dialog_panel(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    draw_panel(x1, y1, x2, y2);
    set_colour(SOLID_PANEL_COLOUR);
    // Inset by 3 pixels so that the panel's border stays visible.
    fill_rect(x1 + 3, y1 + 3, x2 - 3, y2 - 3);
}

// The navigation bar took an input inside a dialog.
bool& dialog_navigated() {
    // One flag for the dialogs here, because their return values do not tell the bar from a plain
    // cancel. It stays set until someone clears it, so clear it before opening a dialog.
    static bool navigated = false;
    return navigated;
}

// Waits for one of the buttons, Esc (0) or the bar (-1, the flag set).
int32_t wait_dialog(std::span<const DialogButton> buttons) {
    // Button ids must differ from 0 and -1, which stand for Esc and the bar. Callers compare with
    // the id they want and treat the rest as a refusal.
    std::vector<HotspotButton> spots;
    for (const DialogButton& b : buttons)
        spots.push_back({b.x1, b.y1, b.x2, b.y2, b.id, static_cast<uint8_t>(b.hot_key ? b.hot_key : NO_HOT_KEY)});
    // The closing entry of the table, with -1 as its left edge; staff_screen ends its own table
    // the same way.
    spots.push_back({-1, 0, 0, 0, 0, NO_HOT_KEY});
    for (;;) {
        const int32_t code = poll_input();
        // The bar is asked first, so an input it takes never reaches the dialog's buttons.
        if (icon_bar(code)) {
            dialog_navigated() = true;
            return -1;
        }
        if (code == KEY_ESC) return 0;
        const int32_t id = button_for_input(code, spots.data());
        for (const DialogButton& b : buttons)
            if (b.id == id) {
                press_dialog_button(b);
                return id;
            }
    }
}

std::string member_title(const StaffMember& m) {
    return std::string(kind_label(m)) + " " + std::string(text_of(m.name));
}

}  // namespace

// The end day is moved to a fixed day of its week: today 10 with 2 weeks left gives 24, rounded
// down to 21, plus 5 makes 26. Negative weeks count as 0. The year is cut to two digits with a
// leading zero where needed, as in '05.
std::string contract_end_text(int32_t today, int32_t weeks) {
    // Worked out in 64 bits so that a large week count cannot overflow before the cap of 365 * 50
    // days is applied.
    const int64_t day64 = static_cast<int64_t>(today) + 7 * static_cast<int64_t>(std::max(weeks, 0));
    const auto day = static_cast<int32_t>(std::min<int64_t>(day64, 365 * 50));
    DateRecord date{};
    date_of_day(date, day - day % 7 + 5);
    const int32_t yy = date.year % 100;
    return std::to_string(date.day_of_month) + std::string(ordinal_suffix(date.day_of_month)) + " " +
           std::string(month_short_name(date.month)) + " '" + (yy < 10 ? "0" : "") + std::to_string(yy);
}

// Returns 1 when the member may go. Any payment is made here, but the dismissal is left to the
// caller, who must do it after this returns.
uint8_t confirm_early_termination(int kind, StaffMember& member) {
    (void)kind;
    const int32_t payment = termination_payment(member);
    // With nothing to pay, a plain yes or no question is enough and no money moves.
    if (payment <= 0) return ask_are_you_sure() ? 1 : 0;
    draw_dialog_panel(170, 180, 469, 289);
    select_font(&newfont);
    set_colour(TEXT_COLOUR);
    draw_text_centred("You will have to pay him " + money_text(payment) + " to", 320, 190);
    draw_text_centred("terminate his contract early. Go ahead?", 320, 214);
    const std::array<DialogButton, 2> buttons{
        {{262, 258, 295, 280, 1, 'Y', "Yes"}, {346, 258, 372, 280, 2, 'N', "No"}}};
    draw_dialog_buttons(buttons);
    present_screen();
    // "No", Esc and the navigation bar all end here, before any payment.
    if (wait_dialog(buttons) != 1) return 0;
    pay_off_staff(member);
    return 1;
}

// Shows the member's terms, or his refusal to renew, and changes his contract only on Accept.
void renew_staff_contract(StaffMember& member) {
    DeskState& desk = desk_state();
    // Set before waiting so that staff_screen can tell afterwards whether the navigation bar chose
    // another screen: the code then differs from this one.
    desk.hotspot = SCREEN_CODES.staff;
    draw_dialog_panel(DIALOG_X1, DIALOG_Y1, DIALOG_X2, DIALOG_Y2);
    select_font(&newfont);
    set_colour(TEXT_COLOUR);
    draw_text_centred("New Contract", 320, 170);
    draw_text_right(kind_label(member), 320, 190);
    draw_text(text_of(member.name), 326, 190);
    // The draw is made only when the renewal depends on it, so other renewals take nothing from
    // the random numbers.
    const int32_t years_draw = renewal_needs_years_draw(member) ? random_below(2) : 0;
    const RenewalTerms terms = renewal_terms(member, years_draw);
    // staff_screen sets this back to false once the dialog is over, on both of its ways out.
    bench_keep_screen() = true;
    if (!terms.willing) {
        draw_text_centred("He doesn't wish to renew his contract", 320, 230);
        const std::array<DialogButton, 1> ok{{{304, 284, 334, 307, 1, 'O', "OK"}}};
        draw_dialog_buttons(ok);
        present_dialog();
        // The answer does not matter: OK and Esc just close the dialog, and the bar is noted in
        // the flag.
        wait_dialog(ok);
        return;
    }
    // Each draw_text result is the x for the next piece, so the line closes up whatever the length
    // of the date.
    int32_t x = draw_text("Current contract expires - ", 140, 220);
    x = draw_text(contract_end_text(calendar.day, member.contract_weeks), x, 220);
    x = draw_text("Wages", x + 18, 220);
    draw_text(money_text(member.wage), x + 6, 220);
    draw_text("He wants a " + std::to_string(terms.years) + " year contract with wages of " + money_text(terms.wage),
              160, 250);
    const std::array<DialogButton, 2> buttons{
        {{152, 284, 205, 307, 1, 'A', "Accept"}, {434, 284, 484, 307, 2, 'R', "Reject"}}};
    draw_dialog_buttons(buttons);
    present_dialog();
    // Reject, Esc and the bar leave the contract as it was.
    if (wait_dialog(buttons) == 1) accept_renewal(member, terms);
}

namespace {

constexpr int32_t WAGE_BOX_X1 = 270, WAGE_BOX_Y1 = 250, WAGE_BOX_X2 = 370, WAGE_BOX_Y2 = 266;
constexpr int32_t WAGE_OK = 1, WAGE_CANCEL = 2;
constexpr std::array<DialogButton, 2> WAGE_BUTTONS{
    {{150, 287, 210, 309, WAGE_OK, 0, "OK"}, {425, 287, 495, 309, WAGE_CANCEL, 0, "Cancel"}}};

}  // namespace

bool wage_field_click(const char* text) { return number_entry_click(text); }

// Lets the manager type a wage, starting from the wage the member wants, and passes it to
// offer_wage, which accepts or refuses it.
void staff_wage_dialog(StaffMember& member) {
    DeskState& desk = desk_state();
    desk.hotspot = SCREEN_CODES.staff;
    const int32_t wanted = wanted_wage(member);
    draw_dialog_panel(DIALOG_X1, DIALOG_Y1, DIALOG_X2, DIALOG_Y2);
    select_font(&newfont);
    set_colour(TEXT_COLOUR);
    draw_text_centred("Input New Wages", 320, 170);
    draw_text_centred(member_title(member), 320, 190);
    draw_text("Current Wages - " + money_text(member.wage), 160, 210);
    draw_text("Wages Wanted - " + money_text(wanted), 330, 210);
    draw_text_centred("Wages Offered", 320, 235);
    const NumberEntry entry{WAGE_BOX_X1, WAGE_BOX_Y1, WAGE_BOX_X2, WAGE_BOX_Y2,  256,
                            373,         252,         9,           WAGE_BUTTONS, wage_offer_step(member),
                            999'999'999, false};
    const NumberEntryResult r = run_number_entry(entry, wanted);
    present_dialog();
    // The number entry runs its own input loop instead of wait_dialog, so its bar result is copied
    // into the shared flag by hand.
    if (r.navigated) {
        dialog_navigated() = true;
        return;
    }
    if (r.esc || r.button != WAGE_OK) return;
    // An empty field reads as 0 and is offered as such. The clamp comes before the cast, so the
    // value fits 32 bits.
    const int64_t offer = std::atoll(r.text.data());
    if (!offer_wage(member, static_cast<int32_t>(std::clamp<int64_t>(offer, 0, 999'999'999))))
        message_box("He refuses to accept a decrease\nin wages.");
}

// Runs until Exit, Esc or the navigation bar. Each pass takes one input, finds the button or row
// it means, acts on it and redraws.
void staff_screen() {
    DeskState& desk = desk_state();
    const ScreenCodes& codes = SCREEN_CODES;
    desk.hotspot = 0;
    stop_short_timer();
    StaffScreen s;
    // Must come before the input loop, since it sets the offer count that row_filled needs for the
    // first click.
    draw_staff(s);
    show_room_screen();
    std::array<HotspotButton, 6> buttons{};
    for (std::size_t k = 0; k < BUTTONS.size(); ++k)
        buttons[k] = {BUTTONS[k].x1,
                      BUTTON_Y,
                      BUTTONS[k].x2,
                      BUTTON_Y + 23,
                      static_cast<int32_t>(k + 1),
                      static_cast<uint8_t>(BUTTONS[k].key)};
    buttons[5] = {-1, 0, 0, 0, 0, NO_HOT_KEY};
    for (;;) {
        const int32_t code = poll_input();
        if (icon_bar(code)) return;
        if (code == KEY_ESC) return;
        int32_t id = -1;
        if (code == INPUT_LEFT_PRESS) {
            id = hit_button_table(buttons.data());
            // The buttons are tried first; a press that misses them is tested against the rows.
            if (id <= 0) {
                const PointerState& p = pointer_state();
                for (int row = 0; row < static_cast<int>(ROW_Y.size()); ++row) {
                    const int32_t y = ROW_Y[static_cast<std::size_t>(row)];
                    // A row takes clicks from 2 pixels above its text line to 9 below. Lines lie
                    // at least 14 apart, so no two rows overlap. Empty rows cannot be chosen,
                    // which keeps the selection on a real member or offer.
                    if (p.x >= 40 && p.x <= 599 && p.y >= y - 2 && p.y < y + 10 && row_filled(s, row)) {
                        s.selected = row;
                        draw_staff(s);
                        present_screen();
                    }
                }
                continue;
            }
        } else if (code > 0) {
            id = find_button_by_key(code, buttons.data());
        }
        // Hot keys pass through here as well as clicks, so a greyed button does not react to its
        // letter either.
        if (id <= 0 || !button_enabled(s, id)) continue;
        draw_staff_button(s, id, true);
        if (id == B_EXIT) return;
        if (id == B_HIRE) {
            hire_selected(s);
        } else if (StaffMember* m = staff_member_at(own_staff_at_row(s.selected))) {
            if (id == B_FIRE) {
                // 0 for the physio, 1 for a scout, 2 for a coach, worked out from the row.
                const int kind = s.selected == STAFF_ROW_PHYSIO ? 0 : s.selected < STAFF_ROW_FIRST_COACH ? 1 : 2;
                dialog_navigated() = false;
                // Only a firing clears the selection: after "No" the row stays chosen.
                if (confirm_early_termination(kind, *m) == 1) {
                    // Comes after the confirmation, which still needs the member to pay him off; m
                    // is not used again after it.
                    dismiss_staff(s.selected);
                    s.selected = -1;
                }
                // After a firing dialog the bar always leaves the screen, without the comparison
                // of codes made for the other two dialogs.
                if (dialog_navigated()) return;
            } else {
                dialog_navigated() = false;
                if (id == B_WAGES)
                    staff_wage_dialog(*m);
                else
                    renew_staff_contract(*m);
                if (dialog_navigated()) {
                    dialog_navigated() = false;
                    // The dialog had set the staff code. If it is unchanged, the bar did not lead
                    // elsewhere and the screen goes on; otherwise it closes so that the new choice
                    // can be followed.
                    if (desk.hotspot != codes.staff) {
                        bench_keep_screen() = false;
                        return;
                    }
                }
                // The screen stays: the room under it is redrawn when it is left.
                desk.hotspot = 0;
                bench_keep_screen() = false;
            }
        }
        // Paints over the closed dialog and shows the new wages, contracts and rows, with the
        // offer count brought up to date for the next click.
        draw_staff(s);
        present_screen();
    }
}

}  // namespace vlm2
