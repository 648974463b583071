// The newspaper, fax, phone and notice-board screens (see message_screens.h).
#include "top/message_screens.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "common/fixed_text.h"
#include "news/newspaper_text.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/message_queues.h"
#include "records/number_text.h"
#include "setup/load_file.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/palette.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/dos/sound.h"
#include "shell/toolkit/layout.h"
#include "shell/toolkit/message_box.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/rooms.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"
#include "squad/player_card.h"
#include "top/desk.h"

namespace vlm2 {

namespace {

// Runs the newspaper, fax, phone and notice-board screens as loops that take one item off a queue,
// draw it, wait for input, and then go on to the next item or leave. Item text comes from the
// message and news record functions as a text number with arguments, which render_message draws.
// Drawing and input share one button numbering, and the count left after a pop decides whether
// Next is shown and accepted. The desk state carries the result out: its room and hotspot fields
// say where control goes when a loop returns. newspaper_setup loads the page picture that the
// newspaper loop copies back under its items.
constexpr int NEWSPAPER_PALETTE = 4;
constexpr int32_t PAGE_COLOUR = 79;
constexpr int32_t DATE_COLOUR = 48;
constexpr int32_t FIRST_SPEECH_CALL = 609, LAST_SPEECH_CALL = 617, FIRST_CALL_SPEECH = 22;

// The default font's line gap for as long as a message screen runs.
class MessageLineGap {
public:
    // The gap is set on the shared newfont object, so text drawn in bigfont does not get it. The
    // destructor puts back 0 rather than the earlier value, so a second object nested inside a
    // running screen would end the gap early for the outer one.
    MessageLineGap() { newfont.line_gap = MESSAGE_LINE_GAP; }
    ~MessageLineGap() { newfont.line_gap = 0; }
    MessageLineGap(const MessageLineGap&) = delete;
    MessageLineGap& operator=(const MessageLineGap&) = delete;
};

// Which button of a screen's table was hit by a click or named by a key.
enum MessageButton : int32_t {
    // The values double as the results of read_page_input, where 0 and -1 have meanings of their
    // own, so button ids must stay above 0. Pay and Player Details can share 3 because draw_fax
    // shows Details only on faxes other than the repair demand, and the two cases are read by
    // different functions.
    BUTTON_NEXT = 1,
    BUTTON_EXIT = 2,
    BUTTON_PAY = 3,
    BUTTON_DETAILS = 3,  // the same place on the faxes that offer it
    BUTTON_DONT_PAY = 4,
};

// The fax, phone and notice screens' layout and buttons. The page between
// its rules is a solid ground: the page covers most of the room, whose
// pictures would otherwise show through the text.
constexpr std::array<LayoutRecord, 7> MESSAGE_LAYOUT{{
    layout_record(100, 60, 540, 420, LayoutKind::Panel),
    layout_record(100, 86, 540, 386, LayoutKind::Fill, SOLID_PANEL_COLOUR),
    layout_record(100, 387, 540, 420, LayoutKind::TilesAlt),
    layout_record(100, 60, 540, 85, LayoutKind::Tiles),
    layout_record(100, 85, 540, 0, LayoutKind::HRule),
    layout_record(100, 387, 540, 0, LayoutKind::HRule),
    LAYOUT_END,
}};
// The Don't Pay button is drawn from x 420 to 520, but its own record covers only 420 to 445; the
// rest falls to the Exit record at 440 to 520. ask_pay_or_not therefore takes both ids as a
// refusal. The record starting with -1 ends the table. No hot keys are given here because
// read_page_input handles the letters itself.
constexpr std::array<HotspotButton, 5> MESSAGE_BUTTONS{{
    {340, 395, 420, 418, BUTTON_NEXT, NO_HOT_KEY},
    {440, 395, 520, 418, BUTTON_EXIT, NO_HOT_KEY},
    {120, 395, 220, 418, BUTTON_PAY, NO_HOT_KEY},
    {420, 395, 445, 418, BUTTON_DONT_PAY, NO_HOT_KEY},
    {-1, 0, 0, 0, 0, NO_HOT_KEY},
}};
constexpr std::array<HotspotButton, 3> NEWSPAPER_BUTTONS{{
    {395, 452, 465, 474, BUTTON_NEXT, NO_HOT_KEY},
    {495, 452, 565, 474, BUTTON_EXIT, NO_HOT_KEY},
    {-1, 0, 0, 0, 0, NO_HOT_KEY},
}};

// The x positions repeat those in the hotspot tables, so moving a button means changing both. cx
// is the centre of the label: for Next, (340 + 420) / 2 = 380.
struct ButtonLook {
    int32_t x1, x2, cx;
    std::string_view text;
};
constexpr ButtonLook NEXT_LOOK{340, 420, 380, "Next"};
constexpr ButtonLook EXIT_LOOK{440, 520, 480, "Exit"};
constexpr ButtonLook PAY_LOOK{120, 220, 170, "Pay"};
constexpr ButtonLook DONT_PAY_LOOK{420, 520, 470, "Don't Pay"};
constexpr ButtonLook DETAILS_LOOK{120, 220, 170, "Player Details"};
constexpr int32_t MESSAGE_BUTTON_Y = 395, MESSAGE_BUTTON_TEXT_Y = 399;
constexpr ButtonLook NEWS_NEXT_LOOK{395, 465, 430, "Next"};
constexpr ButtonLook NEWS_EXIT_LOOK{495, 565, 530, "Exit"};
constexpr int32_t NEWS_BUTTON_Y = 452, NEWS_BUTTON_TEXT_Y = 456;

void draw_look(const ButtonLook& b, int32_t y, int32_t ty) {
    set_colour(DIALOG_TEXT_COLOUR);
    draw_button(DIALOG_BUTTONS, b.x1, y, b.x2, b.text, b.cx, ty);
}
void press_look(const ButtonLook& b, int32_t y, int32_t ty) {
    set_colour(DIALOG_TEXT_COLOUR);
    press_button_centred(DIALOG_BUTTONS, b.x1, y, b.x2, b.text, b.cx, ty);
}

int32_t manager_club() { return current_slot().club; }

// The message box of an empty queue, over the screen as it is.
void show_empty_queue(std::string_view text) {
    // The page is put on screen first, because the box is drawn over it and nothing here presents
    // the screen again afterwards.
    show_room_screen();
    draw_message_box(text);
    for (;;) {
        const int32_t code = poll_input();
        // Any positive code or either mouse press closes the box; other codes keep it waiting.
        if (code > 0 || code == INPUT_LEFT_PRESS || code == INPUT_RIGHT_PRESS) break;
    }
    // This replaces whatever the calling screen had put in hotspot, including the transfer menu
    // code set by the fax screen.
    desk_state().hotspot = 0;
}

// The input of an item's page: a button id, 0 to leave (Esc or the bar took
// it, the bar's room and hotspot standing), and -1 for nothing yet.
struct PageKeys {
    // When false, both N and a click on the Next area give -1, so the page cannot advance to an
    // item that is not there.
    bool next_shown;
    bool letters;          // X and N act
    bool details = false;  // the fax's Player Details button (V)
};
int32_t read_page_input(const HotspotButton* buttons, const PageKeys& keys, bool& bar_took) {
    const int32_t code = poll_input();
    // The icon bar gets the code before the page does. bar_took tells the caller that the 0 means
    // the bar has chosen, and that room and hotspot must be left alone.
    if (icon_bar(code)) {
        bar_took = true;
        return 0;
    }
    // Esc is reported as the Exit button, so callers run the same pressed-button and leaving steps
    // as for a click.
    if (code == KEY_ESC) return BUTTON_EXIT;
    if (keys.letters && (code == 'x' || code == 'X')) return BUTTON_EXIT;
    if (keys.letters && (code == 'n' || code == 'N')) return keys.next_shown ? BUTTON_NEXT : -1;
    if (keys.details && (code == 'v' || code == 'V')) return BUTTON_DETAILS;
    if (code != INPUT_LEFT_PRESS) return -1;
    const int32_t id = hit_button_table(buttons);
    // The hotspot table holds all the buttons whether or not they are drawn, so hits on hidden
    // ones are filtered out here. Id 3 counts only when the page offers Player Details, and
    // anything else but Next and Exit becomes -1.
    if (id == BUTTON_NEXT && !keys.next_shown) return -1;
    if (id == BUTTON_DETAILS && keys.details) return id;
    return id == BUTTON_NEXT || id == BUTTON_EXIT ? id : -1;
}

void draw_date_text(int32_t day, int32_t season, int32_t x, int32_t y) {
    std::array<char, DATE_TEXT_SIZE> buffer{};
    draw_text(format_date_long(buffer, day, season), x, y);
}

// Stands in for the body when an item has no text to render: the item's number is shown where the
// text would have started.
void draw_bare_number(int32_t number) {
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text(number_string(number), 120, 95);
}

// The common frame of a fax, phone message or notice.
void draw_message_frame(std::string_view title, int32_t title_x, const MessageItem& item, int32_t date_y) {
    select_font(&newfont);
    draw_layout(MESSAGE_LAYOUT);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_title_text(title, title_x, 67);
    set_colour(DATE_COLOUR);
    draw_date_text(item.day, item.season, 320, date_y);
    set_colour(DIALOG_TEXT_COLOUR);
    set_text_wrap(120, 520, WRAP_MODE_LEFT);
}

void draw_next_and_exit(bool next_shown) {
    if (next_shown) draw_look(NEXT_LOOK, MESSAGE_BUTTON_Y, MESSAGE_BUTTON_TEXT_Y);
    draw_look(EXIT_LOOK, MESSAGE_BUTTON_Y, MESSAGE_BUTTON_TEXT_Y);
}

// Renders a message with its arguments; the y below it (-1 when it could
// not be read).
int32_t render_message(int32_t x, int32_t y, const MessageText& m) {
    return render_screen_text(x, y, m.number, GameTextArgs(m.args.data(), m.args.size())).y;
}

// A plain linear search, so the sets below need no particular order.
bool in(int32_t n, std::initializer_list<int32_t> set) { return std::find(set.begin(), set.end(), n) != set.end(); }
bool between(int32_t n, int32_t a, int32_t b) { return n >= a && n <= b; }

// Returns null for an index outside the player table, so a message parameter can be tested without
// checking it first.
const Player* player_of(int32_t p) {
    if (p < 0 || p >= static_cast<int32_t>(players().size())) return nullptr;
    return &players()[static_cast<std::size_t>(p)];
}

// ------------------------------------------------------------------ newspaper

bool is_match_report_first(int32_t n) { return between(n, 0, 84) || n == 414; }

// Goes by the number of the first story only. Some of these, such as 65 and 67, are match reports
// as well, so they are set in the big font and still start below the score line.
bool is_big_headline(int32_t n) {
    return in(n, {65,  67,  443, 445, 447, 452, 454, 465, 467, 469, 471, 473, 475, 477, 479, 481,
                  486, 488, 493, 495, 497, 499, 503, 507, 509, 511, 515, 519, 523, 525, 529, 531,
                  533, 535, 537, 539, 568, 570, 572, 574, 576, 578, 583, 585, 587, 1285});
}

// Body texts that follow a big headline start 4 pixels higher.
bool is_headline_body(int32_t n) {
    return in(n, {444, 446, 453, 455, 466, 468, 470, 472, 474, 476, 478, 480, 482, 487, 489,
                  494, 496, 498, 500, 504, 508, 510, 512, 516, 520, 524, 526, 530, 532, 534,
                  536, 538, 540, 569, 571, 573, 575, 577, 579, 584, 586, 588, 1286});
}

void draw_club_and_goals(int32_t club, int32_t goals, int32_t x) {
    // A club number outside the table gives no name instead of an out-of-range read, and the goals
    // are still drawn 8 pixels after the point where the name ended.
    const std::string_view name =
        club >= 0 && club < ALL_CLUBS ? text_of(clubs[static_cast<std::size_t>(club)].name) : std::string_view("");
    const int32_t end = draw_text(name, x, 173);
    draw_text(number_string(goals), end + 8, 173);
}

// Redraws the whole page from the stored picture, which wipes the previous item's text. The venue
// flag is lowered first so that one final does not mark the next item, and it is raised before the
// paragraphs are built and rendered.
void draw_news_page(const NewsItem& item, bool next_shown) {
    final_venue_flag = false;
    set_draw_target(0);
    if (const uint8_t* picture = picture_buffer()) copy_image_to_buffer(picture);
    draw_top_bar();
    select_font(&newfont);
    set_colour(PAGE_COLOUR);
    // Reports and stories are dated the day after the day they were written.
    const int32_t day = item.kind == 0 ? item.day : item.day + 1;
    std::array<char, DATE_TEXT_SIZE> date{};
    draw_text_right(format_date_long(date, day, item.season), 564, 72);
    if (item.kind == 1) {
        draw_club_and_goals(item.club1, item.goals1, 80);
        draw_club_and_goals(item.club2, item.goals2, 330);
        // The domestic and play-off finals are played at the final's venue.
        if (item.fixture_kind >= -1 && item.fixture_kind <= 1 && item.stage == 0) final_venue_flag = true;
    }
    set_text_wrap(80, 550, WRAP_MODE_LEFT);
    set_colour(PAGE_COLOUR);

    const std::vector<NewsParagraph> paragraphs = news_item_paragraphs(item, manager_club());
    const std::array<int32_t, 3> numbers{item.story1, item.story2, item.story3};
    // Holds the y where the last rendered text ended. A used second or third story adds 18 first:
    // if the first ends at 240, the second starts at 258, or at 254 when it is a headline body. An
    // unused story, marked -1, adds nothing.
    int32_t running = 173;
    for (int slot = 1; slot <= 3; ++slot) {
        const int32_t n = numbers[static_cast<std::size_t>(slot - 1)];
        if (slot > 1 && n != -1) running += 18;
        if (n == -1) continue;
        for (std::size_t i = 0; i < paragraphs.size(); ++i) {
            const NewsParagraph& p = paragraphs[i];
            // Lines marked under_headline are passed over here because they are drawn together
            // with the paragraph before them. Only the first paragraph matching both slot and
            // number is drawn.
            if (p.slot != slot || p.under_headline || p.number != n) continue;
            int32_t y = running;
            // A match report starts at 197 to clear the row of clubs and goals at 173; other first
            // stories start at 173 itself.
            if (slot == 1) y = is_match_report_first(n) ? 197 : 173;
            if (slot == 2 && is_headline_body(n)) y = running - 4;
            const bool big = slot == 1 && is_big_headline(n);
            if (big) select_font(&bigfont);
            const int32_t below = render_message(80, y, {p.number, p.args});
            if (big) select_font(&newfont);
            // A text that could not be read returns -1, and keeping the old y then lets the
            // following stories still be placed on the page.
            if (below >= 0) running = below;
            // The line under a giant-killing headline.
            if (i + 1 < paragraphs.size() && paragraphs[i + 1].under_headline) {
                const NewsParagraph& line = paragraphs[i + 1];
                const int32_t under = render_message(80, running + 2, {line.number, line.args});
                if (under >= 0) running = under;
            }
            break;
        }
    }
    if (next_shown) draw_look(NEWS_NEXT_LOOK, NEWS_BUTTON_Y, NEWS_BUTTON_TEXT_Y);
    draw_look(NEWS_EXIT_LOOK, NEWS_BUTTON_Y, NEWS_BUTTON_TEXT_Y);
}

// ------------------------------------------------------------------ faxes

// The demand fax's answer: Pay (true) or Don't Pay, by click only.
bool ask_pay_or_not() {
    // Loops until one of the two answers is clicked. Keys are dropped and the icon bar is never
    // offered the code, so the demand cannot be left unanswered.
    for (;;) {
        const int32_t code = poll_input();
        if (code != INPUT_LEFT_PRESS) continue;
        const int32_t id = hit_button_table(MESSAGE_BUTTONS.data());
        if (id == BUTTON_PAY) {
            press_look(PAY_LOOK, MESSAGE_BUTTON_Y, MESSAGE_BUTTON_TEXT_Y);
            return true;
        }
        if (id == BUTTON_EXIT || id == BUTTON_DONT_PAY) {
            press_look(DONT_PAY_LOOK, MESSAGE_BUTTON_Y, MESSAGE_BUTTON_TEXT_Y);
            return false;
        }
    }
}

void draw_fax(const MessageItem& fax, bool next_shown, bool details) {
    draw_message_frame("Fax Message", 120, fax, 68);
    const MessageText text = fax_text(fax);
    if (text.number == 0) {
        draw_bare_number(fax.number);
    } else {
        const int32_t below = render_message(120, 95, text);
        // These faxes have a second text, placed 14 pixels under the first: a first part ending at
        // 200 puts it at 214. It is left out if the first part could not be rendered, since there
        // is then no y to start from.
        if (between(fax.number, 742, 747)) {
            const MessageText second = fax_second_text();
            if (second.number != 0 && below >= 0) render_message(120, below + 14, second);
        }
    }
    // The demand shows neither Next nor Exit, because Don't Pay takes up the place of Exit and
    // both answers lead on by themselves.
    if (fax.number == FAX_REPAIR_DEMAND) {
        draw_look(PAY_LOOK, MESSAGE_BUTTON_Y, MESSAGE_BUTTON_TEXT_Y);
        draw_look(DONT_PAY_LOOK, MESSAGE_BUTTON_Y, MESSAGE_BUTTON_TEXT_Y);
    } else {
        draw_next_and_exit(next_shown);
        if (details) {
            draw_look(DETAILS_LOOK, MESSAGE_BUTTON_Y, MESSAGE_BUTTON_TEXT_Y);
        }
    }
}

// ------------------------------------------------------------------ phone and notices

void draw_phone(const MessageItem& call, bool next_shown) {
    draw_message_frame("Phone Message", 127, call, 67);
    if (between(call.number, FIRST_SPEECH_CALL, LAST_SPEECH_CALL))
        render_message(120, 95, {call.number, {call.parameter}});
    else
        draw_bare_number(call.number);
    draw_next_and_exit(next_shown);
}

void draw_notice(const MessageItem& notice, bool next_shown) {
    draw_message_frame("Notice Board", 120, notice, 67);
    const MessageText text = notice_text(notice);
    if (text.number == 0)
        draw_bare_number(notice.number);
    else
        render_message(120, 95, text);
    draw_next_and_exit(next_shown);
}

// The loop shared by the phone and the notice board: pop, draw, read.
enum class QueueKind { Phone, Notices };
// The item is taken off its queue before it is drawn, so leaving the screen does not bring it
// back, while items not yet reached stay queued. An item number of 0 means the queue was empty,
// which also happens when Next has been followed to the end.
void show_queue(QueueKind kind) {
    MessageLineGap gap;
    DeskState& desk = desk_state();
    select_font(&newfont);
    desk.hotspot = 0;
    const bool phone = kind == QueueKind::Phone;
    for (;;) {
        MessageItem item{};
        if (phone)
            pop_phone_message(item);
        else
            pop_notice(item);
        if (item.number == 0) {
            show_empty_queue(phone ? "No Phone Calls Received" : "No Messages Received");
            return;
        }
        // Read after the pop, so it counts only the items still waiting: with two calls queued,
        // the first page shows Next and the second does not.
        const bool more = (phone ? current_slot().phone_count : current_slot().notice_count) > 0;
        if (phone)
            draw_phone(item, more);
        else
            draw_notice(item, more);
        show_room_screen();
        // Speech starts after the page is on screen. Calls outside the speech range give 0 and
        // play nothing.
        if (phone && phone_call_speech(item.number) != 0) play_speech(phone_call_speech(item.number));
        int32_t id = -1;
        bool bar_took = false;
        while (id < 0) id = read_page_input(MESSAGE_BUTTONS.data(), {more, !phone}, bar_took);
        // Returns before hotspot is touched, since the bar's own choice is standing there.
        if (bar_took) return;
        press_look(id == BUTTON_NEXT ? NEXT_LOOK : EXIT_LOOK, MESSAGE_BUTTON_Y, MESSAGE_BUTTON_TEXT_Y);
        if (id != BUTTON_NEXT) {
            desk.hotspot = 0;
            return;
        }
    }
}

}  // namespace

// ------------------------------------------------------------------ interfaces

void newspaper_setup() {
    DeskState& desk = desk_state();
    // The fade, palette change and picture load are skipped when the newspaper is already the
    // drawn room. Code that overwrites the picture buffer must therefore change drawn_room too, or
    // the pages will be drawn over the wrong picture.
    if (desk.drawn_room != ROOM_NEWSPAPER) {
        fade_to_black();
        select_palette(NEWSPAPER_PALETTE);
        // The buffer must hold at least PICTURE_BYTES, as the span claims that size without
        // checking. With no buffer, loading and copying are both skipped.
        if (uint8_t* picture = picture_buffer())
            load_picture("news.pic",
                         std::span<std::byte, PICTURE_BYTES>(reinterpret_cast<std::byte*>(picture), PICTURE_BYTES));
        set_draw_target(0);
        if (const uint8_t* picture = picture_buffer()) copy_image_to_buffer(picture);
        draw_top_bar();
        copy_target_to_buffer_b();
        set_room_title_strip(0, 0, 0, 0, PAGE_COLOUR);
    }
    desk.drawn_room = ROOM_NEWSPAPER;
}

void show_newspaper() {
    MessageLineGap gap;
    DeskState& desk = desk_state();
    select_font(&newfont);
    desk.hotspot = 0;
    for (;;) {
        NewsItem item{};
        pop_news(item);
        // For news, the empty mark is a first story of -1, not a number of 0 as in the other
        // queues.
        if (item.story1 == -1) {
            show_empty_queue("No Newspaper Today");
            desk.room = ROOM_OFFICE;
            break;
        }
        const bool more = current_slot().news_count > 0;
        draw_news_page(item, more);
        show_room_screen();
        int32_t id = -1;
        bool bar_took = false;
        while (id < 0) {
            // The bar's choices are taken as from the manager's office.
            desk.room = ROOM_OFFICE;
            id = read_page_input(NEWSPAPER_BUTTONS.data(), {more, true}, bar_took);
            // The office is set only while the input is being read. If the bar took the input,
            // room is left as the bar handled it; otherwise the newspaper is put back before the
            // next poll or the button handling.
            if (!bar_took) desk.room = ROOM_NEWSPAPER;
        }
        if (bar_took) break;
        press_look(id == BUTTON_NEXT ? NEWS_NEXT_LOOK : NEWS_EXIT_LOOK, NEWS_BUTTON_Y, NEWS_BUTTON_TEXT_Y);
        if (id != BUTTON_NEXT) {
            // The newspaper always closes into the manager's office.
            desk.room = ROOM_OFFICE;
            desk.hotspot = 0;
            break;
        }
    }
    // All ways out of the loop are breaks, so the flag is lowered here however the newspaper is
    // left.
    final_venue_flag = false;
}

void show_fax_messages() {
    MessageLineGap gap;
    DeskState& desk = desk_state();
    select_font(&newfont);
    // Leaving the fax machine goes back to the transfer menu.
    desk.hotspot = SCREEN_CODES.transfer_menu;
    for (;;) {
        MessageItem fax{};
        pop_fax(fax);
        if (fax.number == 0) {
            show_empty_queue("No Faxes Received");
            return;
        }
        const bool more = current_slot().fax_count > 0;
        const bool details = fax_offers_player_details(fax);
        draw_fax(fax, more, details);
        show_room_screen();
        // Settling the demand comes before the next pop. If it was the last fax the screen closes
        // at once, which avoids a "No Faxes Received" box straight after the answer; otherwise the
        // next fax follows without a Next click.
        if (fax.number == FAX_REPAIR_DEMAND) {
            // A demand is answered before anything else: no bar, no keys.
            const bool pay = ask_pay_or_not();
            if (pay)
                pay_ground_repairs();
            else
                refuse_ground_repairs();
            if (current_slot().fax_count == 0) return;
            continue;
        }
        int32_t id = -1;
        bool bar_took = false;
        // Keeps the current fax in hand while its details are looked at: the card can be opened
        // repeatedly and the fax is redrawn from the local copy, with no new pop. -1 polls again,
        // and Next or Exit ends the loop.
        for (;;) {
            id = read_page_input(MESSAGE_BUTTONS.data(), {more, true, details}, bar_took);
            if (bar_took) return;
            if (id != BUTTON_DETAILS) {
                if (id > 0) break;
                continue;
            }
            // The player's card, then the same fax again.
            press_look(DETAILS_LOOK, MESSAGE_BUTTON_Y, MESSAGE_BUTTON_TEXT_Y);
            const uint8_t left = player_card(fax.parameter, CARD_MODE_OWN_BY_PLAYER, CARD_CONTEXT_PLAIN);
            // Leaves the fax screen too when the card was left by a navigation bar choice other
            // than its exit. In the other cases the card closes back to the fax.
            if (left == 1 && desk.left_by_nav_bar && !nav_exit_chosen()) return;
            draw_fax(fax, more, details);
            show_room_screen();
        }
        press_look(id == BUTTON_NEXT ? NEXT_LOOK : EXIT_LOOK, MESSAGE_BUTTON_Y, MESSAGE_BUTTON_TEXT_Y);
        if (id != BUTTON_NEXT) return;
    }
}

// The parameter is read as a player index only for these fax numbers. The player must also be at
// the manager's club at the moment of asking, so an old fax about a player who has since left
// offers no details.
bool fax_offers_player_details(const MessageItem& fax) {
    if (!between(fax.number, 734, 741) && fax.number != 761 && fax.number != 765) return false;
    const Player* p = player_of(fax.parameter);
    return p && p->club_index() == manager_club();
}

// Maps calls to consecutive speeches: 609 gives 22 and 617 gives 22 + 617 - 609 = 30. A result of
// 0 means no speech, so the first speech number must stay above 0.
int32_t phone_call_speech(int32_t number) {
    return between(number, FIRST_SPEECH_CALL, LAST_SPEECH_CALL) ? FIRST_CALL_SPEECH + number - FIRST_SPEECH_CALL : 0;
}

void show_phone_messages() { show_queue(QueueKind::Phone); }
void show_notice_board() { show_queue(QueueKind::Notices); }

}  // namespace vlm2
