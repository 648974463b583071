// Arrange Friendly (see friendlies.h).
#include "squad/friendlies.h"

#include <array>
#include <string>

#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "season/friendly_bookings.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/layout.h"
#include "shell/toolkit/manager_question.h"
#include "shell/toolkit/message_box.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/number_drawing.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

namespace {

// Lets the current manager book or replace a friendly against the club held in the desk's
// selected_club. arrange_friendly_screen runs an input loop in which the venue bars only set a
// local flag and ask for a redraw, while a click on a date leads to the booking. A date already
// taken first needs a Yes in cancel_friendly_dialog. Then ask_for_date gets the answer, from
// another manager through friendly_offer_dialog or from the division rule, and its message ends
// the screen.
constexpr int32_t CLUB_COLOUR = 29, HEADING_COLOUR = 11;
constexpr int32_t DATE_COLOUR = 48, PASSED_COLOUR = 63;
constexpr int32_t DATE_X = 180, CLUB_X = 295, VENUE_X = 430, DATE_Y = 230, DATE_STEP = 15;
constexpr int32_t CHOSEN_STYLE = 2, OTHER_STYLE = 3;

constexpr std::array<LayoutRecord, 7> SCREEN_LAYOUT{{
    layout_record(170, 157, 470, 324, LayoutKind::Panel),
    layout_record(171, 158, 469, 182, LayoutKind::Tiles),
    layout_record(171, 291, 469, 323, LayoutKind::TilesAlt),
    layout_record(170, 182, 470, 0, LayoutKind::HRule),
    layout_record(170, 203, 470, 0, LayoutKind::HRule),
    layout_record(170, 224, 470, 0, LayoutKind::HRule),
    layout_record(170, 291, 470, 0, LayoutKind::HRule),
}};

enum Button : int32_t { BUTTON_HOME = 5, BUTTON_AWAY = 6, BUTTON_EXIT = 99 };
// The date rows carry ids 1 to 4, so id - 1 is the index of the date. Their boxes must stay in
// step with DATE_Y and DATE_STEP: date 2 is drawn at y = 230 + 15 * 2 = 260, inside the third box
// of 259 to 272. The lookup gets a bare pointer without a length, so the record with x1 of -1
// closes the table.
constexpr std::array<HotspotButton, 8> BUTTONS{{
    {172, 229, 468, 242, 1, '1'},
    {172, 244, 468, 257, 2, '2'},
    {172, 259, 468, 272, 3, '3'},
    {172, 274, 468, 287, 4, '4'},
    {183, 297, 246, 319, BUTTON_HOME, 'H'},
    {269, 297, 331, 319, BUTTON_AWAY, 'A'},
    {383, 297, 466, 319, BUTTON_EXIT, 'X'},
    {-1, 0, 0, 0, 0, NO_HOT_KEY},
}};

struct Bar {
    int32_t x1, x2, text_x;
    std::string_view text;
};
constexpr Bar HOME_BAR{185, 245, 215, "Home"}, AWAY_BAR{270, 330, 300, "Away"}, EXIT_BAR{385, 465, 425, "Exit"};
constexpr int32_t BAR_Y = 299, BAR_TEXT_Y = 303;

// Keeps club numbers from indexing outside the clubs table; club_name turns a number that fails
// the test into an empty string.
bool is_club(int32_t club) { return club >= 0 && club < ALL_CLUBS; }
std::string club_name(int32_t club) {
    return is_club(club) ? std::string(text_of(clubs[static_cast<std::size_t>(club)].name)) : std::string();
}

void draw_bar(const Bar& b, int32_t style) {
    set_colour(DIALOG_TEXT_COLOUR);
    draw_button(style, b.x1, BAR_Y, b.x2, b.text, b.text_x, BAR_TEXT_Y);
}
void press_bar(const Bar& b, int32_t style) {
    set_colour(DIALOG_TEXT_COLOUR);
    press_button_centred(style, b.x1, BAR_Y, b.x2, b.text, b.text_x, BAR_TEXT_Y);
}

void draw_screen(int32_t club, bool away) {
    set_draw_target(0);
    draw_layout(SCREEN_LAYOUT);
    // The band of "Select Date": a light strip for the dark heading colour.
    draw_heading_band(171, 204, 469, 223);
    draw_title_text_centred("Arrange Friendly Against", 320, 164);
    select_font(&newfont);
    set_colour(CLUB_COLOUR);
    draw_text_centred(club_name(club), 320, 187);
    set_colour(HEADING_COLOUR);
    draw_text_centred("Select Date", 320, 210);
    select_font(&newfont8);
    const ManagerSlot& slot = current_slot();
    for (int d = 0; d < FRIENDLY_DATES; ++d) {
        const int32_t y = DATE_Y + DATE_STEP * d;
        // The last date is never shown as passed.
        set_colour(d < FRIENDLY_DATES - 1 && friendly_date_passed(d) ? PASSED_COLOUR : DATE_COLOUR);
        draw_date_short(FRIENDLY_DAYS[static_cast<std::size_t>(d)], calendar.season, DATE_X, y);
        const int32_t booked = slot.friendlies[d];
        // A booked club outside the club table is drawn as none.
        if (!is_club(booked)) continue;
        draw_text(club_name(booked), CLUB_X, y);
        draw_text(slot.friendly_venues[d] ? "Away" : "Home", VENUE_X, y);
    }
    // The date rows were written in newfont8, so the larger font has to come back before the bars
    // are drawn.
    select_font(&newfont);
    draw_bar(HOME_BAR, away ? OTHER_STYLE : CHOSEN_STYLE);
    draw_bar(AWAY_BAR, away ? CHOSEN_STYLE : OTHER_STYLE);
    draw_bar(EXIT_BAR, OTHER_STYLE);
    present_screen();
    set_pointer_arrow();
}

// The chosen club asked for the date; the message of its answer.
std::string ask_for_date(int32_t club, int date, bool away) {
    const int me = current_manager;
    const int other = find_manager_of_club(club);
    bool accepted = false;
    // A club run by another manager is answered by that manager in person. His own booking on the
    // date is looked at first, so a clash is reported without putting the question to him.
    if (other >= 0 && other != me) {
        if (friendly_booking(other, date) != NO_OPPONENT) return club_name(club) + std::string(FRIENDLY_CLASH);
        accepted = friendly_offer_dialog(other, FRIENDLY_DAYS[static_cast<std::size_t>(date)]) == 1;
    } else {
        // Otherwise the rule decides from both divisions and the venue. The own club is tested
        // first because its division is read from the table; without a valid one the answer stays
        // a rejection.
        const int32_t own = current_slot().club;
        accepted = is_club(own) && computer_accepts_friendly(clubs[static_cast<std::size_t>(own)].division,
                                                             clubs[static_cast<std::size_t>(club)].division, away);
    }
    if (!accepted) return club_name(club) + std::string(FRIENDLY_REJECTED);
    book_friendly(me, date, club, away);
    return club_name(club) + std::string(FRIENDLY_ACCEPTED);
}

}  // namespace

// A manager number out of range counts as No. The title names the asked club's manager, but the
// offering club comes from current_slot(), so the one who makes the offer must still be the
// current manager during the call.
int friendly_offer_dialog(int manager, int32_t day) {
    if (manager < 0 || manager >= manager_count) return 0;
    const int32_t asked_club = manager_slots[static_cast<std::size_t>(manager)].club;
    const std::string title =
        is_club(asked_club) ? std::string(text_of(clubs[static_cast<std::size_t>(asked_club)].manager_name)) : "";
    std::array<char, 40> date{};
    const std::string line1 = club_name(current_slot().club) + " have offered to play";
    const std::string line2 = "against you on " + std::string(format_date_long(date, day, calendar.season));
    return ask_manager_question({185, title, line1, line2});
}

// A date out of range returns 0, the same as No, so the caller keeps the booking.
int cancel_friendly_dialog(int date) {
    if (date < 0 || date >= FRIENDLY_DATES) return 0;
    const std::string club = club_name(current_slot().friendlies[date]);
    return ask_manager_question({210, {}, "Cancel Friendly Against", club});
}

void arrange_friendly_screen() {
    DeskState& desk = desk_state();
    const ScreenCodes& c = SCREEN_CODES;
    desk.follow_up_hotspot = c.arrange_friendly;
    // Set before anything can return, so that a missing club, Esc and a finished request all lead
    // back to Select Club. Only the Exit bar replaces it, with 0.
    desk.hotspot = c.select_club;
    const int32_t club = desk.selected_club;
    if (!is_club(club)) return;
    bool away = false;
    bool redraw = true;
    for (;;) {
        if (redraw) draw_screen(club, away);
        redraw = false;
        const int32_t code = poll_input();
        if (icon_bar(code)) return;
        if (code == KEY_ESC) return;
        const int32_t id = button_for_input(code, BUTTONS.data());
        if (id <= 0) continue;
        if (id == BUTTON_HOME || id == BUTTON_AWAY) {
            // The bar is pressed in the style it is showing now, before the flag changes. With
            // away false, a click on Home compares false with false and gives CHOSEN_STYLE; a
            // click on Away compares true with false and gives OTHER_STYLE.
            press_bar(id == BUTTON_HOME ? HOME_BAR : AWAY_BAR,
                      (id == BUTTON_AWAY) == away ? CHOSEN_STYLE : OTHER_STYLE);
            away = id == BUTTON_AWAY;
            redraw = true;
            continue;
        }
        if (id == BUTTON_EXIT) {
            press_bar(EXIT_BAR, OTHER_STYLE);
            desk.hotspot = 0;
            return;
        }
        const int date = id - 1;
        if (friendly_date_passed(date)) continue;
        if (current_slot().friendlies[date] != NO_OPPONENT) {
            if (cancel_friendly_dialog(date) == 0) {
                redraw = true;
                continue;
            }
            // The old booking goes before the new club is asked, and a rejection does not bring it
            // back.
            cancel_friendly(current_manager, date);
        }
        message_box(ask_for_date(club, date, away));
        return;
    }
}

}  // namespace vlm2
