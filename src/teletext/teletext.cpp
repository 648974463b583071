// The teletext frame: the page table, the room set-up, the header and
// fastext, page numbers typed and stepped, the shared input loop, and the
// index and Football Extra menus.
#include "teletext/teletext.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/fixed_text.h"
#include "platform/host.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "setup/load_file.h"
#include "shell/dos/fonts.h"
#include "shell/dos/palette.h"
#include "shell/dos/screen.h"
#include "shell/dos/startup.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/rooms.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/text_field.h"
#include "teletext/teletext_frame.h"
#include "teletext/teletext_pages.h"

namespace vlm2 {

namespace {

// Runs the frame that teletext pages share, and two of its menus. A table built at compile time
// links page numbers with screen codes; typed numbers, arrows, menu items and fastext keys change
// page by writing a code to the desk's hotspot and returning. teletext_setup has to prepare the
// room picture before a page begins, since begin_page copies it back and draws the header over it.
// The shared state keeps the screen shown and the x of the header's page number, both of which
// number entry relies on. wait_for_page_input reduces input to a button id, Esc or leave, and
// run_menu acts on that.
constexpr int TELETEXT_PALETTE = 4;

// The page table of an edition's screen codes: each section's menu page and
// then its content pages, numbered on from the menu's page by their codes.
struct PageTable {
    // Eighty places, of which `count` are filled. Filling does not test the bound, but the table
    // is a constant expression, so one entry too many stops the build.
    std::array<TeletextPage, 80> pages{};
    int count = 0;
};
constexpr PageTable build_page_table(const ScreenCodes& c) {
    PageTable t;
    auto add = [&t](int32_t page, int32_t screen) { t.pages[static_cast<std::size_t>(t.count++)] = {page, screen}; };
    // Numbers a run by the distance of its codes from first_code, so a gap in the codes stays a
    // gap in the page numbers. A run whose last code lies below its first adds nothing.
    auto add_run = [&add](int32_t first_page, int32_t first_code, CodeRange run) {
        for (int32_t code = run.first; code <= run.last; ++code) add(first_page + code - first_code, code);
    };
    // The order of these calls is the order in which the arrows step through the pages, so a new
    // section belongs between its neighbours and not simply at the end.
    add(300, c.teletext_index);
    add(310, c.fixtures_index);
    add_run(311, c.fixture_pages.first, c.fixture_pages);
    // The German DFB-Pokal and European pages (codes 20 and 22 to 24) stand
    // at 317 and 319 to 321, right after the divisions' 311 to 316.
    const int32_t extra_first = EDITION.id == EditionId::German ? 310 : 311;
    // Both later runs still count from the first fixture code. With that code at 13, the German
    // code 20 gives 310 + 20 - 13 = 317 and code 22 gives 319.
    add_run(extra_first, c.fixture_pages.first, c.fixture_pages_more);
    add_run(extra_first, c.fixture_pages.first, c.fixture_pages_last);
    add(330, c.results_index);
    add_run(331, c.result_pages.first, c.result_pages);
    add(340, c.tables_index);
    add_run(341, c.table_pages.first, c.table_pages);
    add(350, c.form_index);
    add_run(351, c.form_pages.first, c.form_pages);
    add(360, c.scorers_index);
    add_run(361, c.scorer_pages.first, c.scorer_pages);
    add(370, c.players_index);
    add_run(371, c.player_pages.first, c.player_pages);
    add(400, c.football_extra);
    add(410, c.month_awards_index);
    add_run(411, c.month_award_pages.first, c.month_award_pages);
    add(420, c.year_awards_index);
    add_run(421, c.year_award_pages.first, c.year_award_pages);
    add(430, c.national_squad);
    add(431, c.under21_squad);
    add(440, c.transfers_page);
    return t;
}
constexpr PageTable PAGE_TABLE = build_page_table(SCREEN_CODES);

TeletextState state;

// The header's fixed places.
constexpr int32_t HEADER_Y = 48, HEADER_ARROW_X = 30, HEADER_NEXT_X = 77, HEADER_TITLE_X = 200, HEADER_DATE_X = 420;
// The labels stand inside the fastext buttons, which finish() lays from y 460 to 479.
constexpr int32_t FASTEXT_Y = 463;

// The sections whose page ranges turn a fastext label into "Menu".
struct FastextLabel {
    const char* text;
    int32_t colour;
    int32_t cx;
    // Both ends belong to the range.
    int32_t first_page, last_page;
};
// Page 300 lies in no range, so the index shows the four plain labels. The last range runs on past
// the form pages: 360 to 440 also read "Menu" in the fourth place.
constexpr std::array<FastextLabel, 4> FASTEXT_LABELS{{
    {"Fixtures", TT_RED, 80, 310, 329},
    {"Results", TT_CYAN, 240, 330, 339},
    {"Tables", TT_YELLOW, 400, 340, 349},
    {"Form", TT_BLUE, 560, 350, 99999},
}};

}  // namespace

// The span ends at the filled places, so searches and stepping do not meet the zeroed rest of the
// array.
std::span<const TeletextPage> teletext_page_table() {
    return std::span<const TeletextPage>(PAGE_TABLE.pages.data(), static_cast<std::size_t>(PAGE_TABLE.count));
}

// Walks the table and takes the first match. The -1 is how the number field tells an unlisted
// number from a page.
int32_t teletext_screen_of_page(int32_t page) {
    for (const TeletextPage& p : teletext_page_table())
        if (p.page == page) return p.screen;
    return -1;
}

int32_t teletext_page_of_screen(int32_t screen) {
    for (const TeletextPage& p : teletext_page_table())
        if (p.screen == screen) return p.page;
    return -1;
}

TeletextState& teletext_state() { return state; }
// show_results_index takes this pair as the room for the navigation bar and as its Esc target, so
// it has to be set before the hotspot leads there.
void set_teletext_return_to_index() { teletext_return() = {ROOM_TELETEXT, SCREEN_CODES.teletext_index}; }

void reset_teletext() {
    state = TeletextState{};
    teletext_return() = TeletextReturn{};
    home_away_tables = {};
}

void teletext_setup() {
    DeskState& desk = desk_state();
    // drawn_room tells the first round of a visit from the later ones. The fade, the palette and
    // the loading happen on the first; later rounds copy the picture already in memory.
    if (desk.drawn_room != ROOM_TELETEXT) {
        fade_to_black();
        select_palette(TELETEXT_PALETTE);
        if (uint8_t* picture = picture_buffer())
            load_picture("tv.pic",
                         std::span<std::byte, PICTURE_BYTES>(reinterpret_cast<std::byte*>(picture), PICTURE_BYTES));
        set_room_title_strip(0, 0, 0, 0, TT_WHITE);
    }
    set_draw_target(0);
    // Without a picture buffer both the loading and this copy are skipped, and the top bar goes
    // over whatever the target holds.
    if (const uint8_t* picture = picture_buffer()) copy_image_to_buffer(picture);
    draw_top_bar();
    // Taken after the top bar and before a page draws anything, because restore_room brings this
    // copy back under a new page. A header drawn earlier would show through on the next one.
    copy_target_to_buffer_b();
    desk.drawn_room = ROOM_TELETEXT;
}

// A key outside 0 to 3 gives false. Page 335 gives true for key 1 alone, as 330 to 339 holds it
// and the other ranges do not.
bool fastext_reads_menu(int32_t page, int key) {
    if (key < 0 || key >= 4) return false;
    const FastextLabel& l = FASTEXT_LABELS[static_cast<std::size_t>(key)];
    return page >= l.first_page && page <= l.last_page;
}

void draw_teletext_header(int32_t page) {
    std::array<char, NUMBER_TEXT_SIZE> number{};
    std::array<char, DATE_TEXT_SIZE> date{};
    select_font(&newfont);
    set_colour(TT_WHITE);
    // The x where "< P" ended is kept for enter_teletext_page_number, which clears and edits from
    // one pixel left of it. A header must therefore have been drawn before a number is typed.
    state.page_number_x = draw_text("< P", HEADER_ARROW_X, HEADER_Y);
    draw_text(int_to_text(page, number), state.page_number_x, HEADER_Y);
    draw_text(" >", HEADER_NEXT_X, HEADER_Y);
    set_colour(TT_YELLOW);
    const int32_t after_title = draw_text("ZIZEZEVEZE", HEADER_TITLE_X, HEADER_Y);
    draw_text(int_to_text(page, number), after_title + 15, HEADER_Y);
    set_colour(TT_RED);
    draw_text(format_date_long(date, calendar.day, calendar.season), HEADER_DATE_X, HEADER_Y);
    for (int k = 0; k < 4; ++k) {
        const FastextLabel& l = FASTEXT_LABELS[static_cast<std::size_t>(k)];
        set_colour(l.colour);
        draw_text_centred(fastext_reads_menu(page, k) ? "Menu" : l.text, l.cx, FASTEXT_Y);
    }
    set_colour(TT_WHITE);
}

// A cell covers 16 x 16 pixels in four blocks of 8 x 8, so 40 columns fill the width of 640 and 6
// rows the band from y 65 to 160. The cell in row 1, column 2 starts at (32, 81). The background
// goes down first, as the blocks are filled over it.
void draw_mosaic_title(int title, int32_t block_colour, int32_t background_colour) {
    set_colour(background_colour);
    fill_rect(0, 65, 639, 160);
    set_colour(block_colour);
    const auto cells = mosaic_title_cells(title);
    for (int j = 0; j < MOSAIC_ROWS; ++j)
        for (int k = 0; k < MOSAIC_COLUMNS; ++k) {
            const uint8_t blocks = mosaic_blocks_of_code(cells[static_cast<std::size_t>(j * MOSAIC_COLUMNS + k)]);
            const int32_t x = 16 * k, y = 65 + 16 * j;
            if (blocks & 1) fill_rect(x, y, x + 7, y + 7);
            if (blocks & 2) fill_rect(x + 8, y, x + 15, y + 7);
            if (blocks & 4) fill_rect(x, y + 8, x + 7, y + 15);
            if (blocks & 8) fill_rect(x + 8, y + 8, x + 15, y + 15);
        }
    set_colour(background_colour);
    // The frame round the body: 16 pixels on either side and a band that ends at 458, just above
    // the fastext buttons. The middle keeps the room picture.
    fill_rect(0, 161, 15, 458);
    fill_rect(624, 161, 639, 458);
    fill_rect(0, 442, 639, 458);
    select_font(&newfont);
}

// Draws in whatever font the caller has selected, so menus pick the big font first to match their
// items. Red stays selected afterwards.
void draw_page_numbers(std::span<const PageNumberMark> marks) {
    std::array<char, NUMBER_TEXT_SIZE> number{};
    set_colour(TT_RED);
    for (const PageNumberMark& m : marks) draw_text(int_to_text(m.number, number), m.x, m.y);
}

void draw_club_name_marked(int club, int32_t x, int32_t y, int32_t right) {
    if (club < 0 || club >= ALL_CLUBS) return;
    // Works on a copy, because the cutting below shortens the text and the club's record must keep
    // its full name.
    std::string name(text_of(clubs[static_cast<std::size_t>(club)].name));
    FontDescriptor* const font = current_font();
    int32_t text_y = y;
    // The limit applies to the end of the text: from x 160 with a limit of 303, a name may be 143
    // pixels wide before the narrower font is taken.
    if (x + text_width(name) > right) {
        // Too wide for its room: the narrower font of the lists, on the
        // row's middle, and cut at the room's end when even that is too wide.
        select_font(&newfont8);
        // The cutting that follows drops characters from the end, and trailing spaces with them,
        // so the marking band ends at a letter. It tests for an empty name first, since back()
        // needs a character.
        text_y = y + 2;
        while (!name.empty() && (x + text_width(name) > right || name.back() == ' ')) name.pop_back();
    }
    // The count is tested first, so the current slot is consulted only when there is a manager.
    if (manager_count > 0 && club == current_slot().club) {
        // The caller's row colour is put back after the band and the edge, since the name itself
        // is drawn in it.
        const int32_t colour = get_colour();
        set_colour(TT_MARK);
        fill_rect(x - 1, y - 1, x + text_width(name), y + 13);
        // A dark edge keeps the name legible on the light band.
        set_colour(0);
        draw_text(name, x + 1, text_y + 1);
        set_colour(colour);
    }
    draw_text(name, x, text_y);
    // Gives the caller its font back, so one narrow name does not change the rows after it. If
    // none was selected, newfont is taken.
    select_font(font != nullptr ? font : &newfont);
}

namespace {

// The buttons of the page under a typed number: a press on one of them ends
// the number, and the page then acts on the press.
const HotspotButton* number_field_buttons = nullptr;

// The field's callback receives a text and no other context, which is why the table reaches it
// through the variable above. Ids above 0 count as a press; while no table is set the answer is
// false.
bool press_on_page_button(const char*) {
    return number_field_buttons != nullptr && hit_button_table(number_field_buttons) > 0;
}

}  // namespace

// The result tells the page what to do next: on false the desk's target is settled and the page
// should return, on true the page stays and looks up the press in its own table.
bool enter_teletext_page_number(int32_t first_digit, const HotspotButton* page_buttons) {
    DeskState& desk = desk_state();
    // Set before the field runs, because the navigation bar may choose another room during the
    // entry and that choice has to stand.
    desk.room = ROOM_TELETEXT;
    select_font(&newfont);
    set_colour(0);
    fill_rect(state.page_number_x - 1, 46, HEADER_NEXT_X, 60);
    present_rect(state.page_number_x - 1, 46, HEADER_NEXT_X, 60);
    // Three digits and the closing zero. The array starts zeroed, so a first digit of -1 leaves an
    // empty text.
    std::array<char, 4> text{};
    if (first_digit >= 0 && first_digit <= 9) text[0] = static_cast<char>('0' + first_digit);
    set_colour(TT_ENTRY);
    // Set for the length of the edit alone; the pointer is cleared right after it, so it does not
    // outlive the page's button table.
    number_field_buttons = page_buttons;
    const int left = edit_text_field(text, 3, state.page_number_x - 1, 46, HEADER_NEXT_X, 60, TT_ENTRY,
                                     TEXT_FIELD_DIGITS_FULL, page_buttons ? press_on_page_button : nullptr, true);
    number_field_buttons = nullptr;
    set_colour(TT_WHITE);
    if (left && text_field_flags().navigation) return false;  // the navigation bar has set where the desk goes
    if (left) {
        // A press on the page ended the number: the page's own number again,
        // and the page acts on the press.
        std::array<char, NUMBER_TEXT_SIZE> number{};
        set_colour(0);
        fill_rect(state.page_number_x - 1, 46, HEADER_NEXT_X, 60);
        set_colour(TT_WHITE);
        draw_text(int_to_text(teletext_page_of_screen(state.current_screen), number), state.page_number_x, HEADER_Y);
        present_rect(state.page_number_x - 1, 46, HEADER_NEXT_X, 60);
        return true;
    }
    // An empty field reads as 0, which is in no table entry, so the current screen becomes the
    // hotspot and is drawn anew. Typing 340 finds the tables menu.
    const int32_t page = static_cast<int32_t>(std::strtol(text.data(), nullptr, 10));
    const int32_t screen = teletext_screen_of_page(page);
    desk.hotspot = screen >= 0 ? screen : state.current_screen;
    return false;
}

void step_teletext_page(int32_t direction) {
    const std::span<const TeletextPage> table = teletext_page_table();
    const int n = static_cast<int>(table.size());
    // A current screen that is missing from the table counts as the first entry.
    int at = 0;
    for (int i = 0; i < n; ++i)
        if (table[static_cast<std::size_t>(i)].screen == state.current_screen) at = i;
    // Wraps at both ends: with 50 entries, place 0 steps back to 49 and place 49 steps on to 0. A
    // direction of 0 counts as forward.
    const int to = direction < 0 ? (at == 0 ? n - 1 : at - 1) : (at == n - 1 ? 0 : at + 1);
    desk_state().hotspot = table[static_cast<std::size_t>(to)].screen;
}

// ------------------------------------------------------------------ shared frame

namespace teletext {

void PageButtons::add(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t id) {
    // Eight places stay reserved for three header buttons, four fastext keys and the end mark.
    // With a capacity of 40, a page has room for 32 buttons of its own; further ones are dropped
    // without notice.
    if (own_ >= CAPACITY - 8) return;
    buttons_[static_cast<std::size_t>(own_++)] = {x1, y1, x2, y2, id, NO_HOT_KEY};
    // Writes the shared buttons again behind the new one, over the old end mark, so the table is
    // complete after each add.
    finish();
}

void PageButtons::finish() {
    // The header's number field lies over the "<" button's right part: it is
    // tried first, so only the "<" itself steps back.
    std::size_t k = static_cast<std::size_t>(own_);
    buttons_[k++] = {43, 45, 77, 59, BUTTON_TYPE_NUMBER, NO_HOT_KEY};
    buttons_[k++] = {27, 45, 77, 59, BUTTON_PREVIOUS, NO_HOT_KEY};
    buttons_[k++] = {79, 45, 91, 59, BUTTON_NEXT, NO_HOT_KEY};
    // Four keys of 160 pixels side by side: f = 2 covers x 320 to 479 and has id 993.
    for (int32_t f = 0; f < 4; ++f)
        buttons_[k++] = {160 * f, 460, 160 * f + 159, 479, BUTTON_FASTEXT_1 + f, NO_HOT_KEY};
    buttons_[k] = {-1, 0, 0, 0, 0, NO_HOT_KEY};
}

int32_t wait_for_page_input(const PageButtons& buttons, int32_t bar_room) {
    DeskState& desk = desk_state();
    for (;;) {
        const int32_t code = poll_input();
        // bar_room stands in the desk only while the bar looks at the input. If the bar takes it,
        // the room found there afterwards is kept; otherwise the teletext's room returns below.
        desk.room = bar_room;
        if (icon_bar(code)) return PAGE_LEAVE;
        desk.room = ROOM_TELETEXT;
        if (code == KEY_ESC) return PAGE_ESC;
        int32_t id = -1;
        if (code >= '0' && code <= '9') {
            // A press on the page while the number is typed ends it and
            // counts as that press.
            if (!enter_teletext_page_number(code - '0', buttons.table())) return PAGE_LEAVE;
            id = hit_button_table(buttons.table());
        } else if (code == INPUT_LEFT_PRESS) {
            id = hit_button_table(buttons.table());
        }
        // The press that ends a number may itself fall on the number field, which then opens
        // again, empty this time. Hence a loop and not a single test.
        while (id == BUTTON_TYPE_NUMBER) {
            if (!enter_teletext_page_number(-1, buttons.table())) return PAGE_LEAVE;
            id = hit_button_table(buttons.table());
        }
        // Id 0 has the value of PAGE_LEAVE, so it must not reach the caller as a button. Pages
        // number their own buttons from 1.
        switch (id) {
            case -1:  // a click on no button does nothing
            case 0:
                continue;
            case BUTTON_PREVIOUS:
                step_teletext_page(-1);
                return PAGE_LEAVE;
            case BUTTON_NEXT:
                step_teletext_page(1);
                return PAGE_LEAVE;
            default:
                return id;
        }
    }
}

void restore_room() {
    set_draw_target(0);
    copy_buffer_whole(1);
}

void begin_page(int32_t screen, int32_t page) {
    // Recorded before any input is read, as stepping and unlisted numbers work from it. The header
    // has to follow the restore, which would wipe it out.
    state.current_screen = screen;
    restore_room();
    draw_teletext_header(page);
}

void begin_menu_page(int32_t screen, int32_t page, int title, int32_t back) {
    begin_page(screen, page);
    // Stored before the menu waits, so leaving without a choice leads to `back` unless the input
    // handling writes another target.
    desk_state().hotspot = back;
    draw_mosaic_title(title, MENU_BLOCK_COLOUR, MENU_BACKGROUND_COLOUR);
}

int32_t show_page_and_wait(bool first, const PageButtons& buttons) {
    if (first)
        show_screen();
    else
        present_screen();
    return wait_for_page_input(buttons, ROOM_TELETEXT);
}

void draw_menu_item(std::string_view text, int32_t x, int32_t y) {
    if (text.empty()) return;
    select_font(&bigfont);
    set_colour(TT_WHITE);
    draw_text(text, x, y);
    select_font(&newfont);
}

void draw_centred_menu_item(std::string_view text, int32_t number, int32_t cx, int32_t y) {
    select_font(&bigfont);
    set_colour(TT_WHITE);
    // draw_text_centred hands back the right end of the text, so taking off the width gives its
    // left edge. Widths belong to the selected font, so measuring must happen while the big font
    // is on. With a left edge of 250, a zero 16 wide and a number 48 wide, the number starts at
    // 186.
    const int32_t x = draw_text_centred(text, cx, y) - text_width(text);
    const int32_t char_width = char_advance('0');
    std::array<char, NUMBER_TEXT_SIZE> digits{};
    const std::string_view number_text = int_to_text(number, digits);
    set_colour(TT_RED);
    draw_text(number_text, x - char_width - text_width(number_text), y);
    select_font(&newfont);
    set_colour(TT_WHITE);
}

void draw_page_title(std::string_view text) {
    select_font(&newfont);
    set_colour(TT_WHITE);
    draw_text_centred(text, 320, 70);
}

int32_t page_of(int32_t screen) {
    const int32_t page = teletext_page_of_screen(screen);
    return page >= 0 ? page : screen;
}

std::string_view division_name(int d) {
    // An index outside the divisions gives an empty name, which draw_menu_item leaves undrawn.
    if (d < 0 || d >= DIVISIONS) return {};
    return TELETEXT_DIVISION_NAMES[static_cast<std::size_t>(d)];
}

std::string joined(std::string_view head, std::string_view tail) {
    std::string s(head);
    s += tail;
    return s;
}

void draw_number_right(int32_t value, int32_t x, int32_t y) {
    std::array<char, NUMBER_TEXT_SIZE> n{};
    draw_text_right(int_to_text(value, n), x, y);
}

int32_t screen_of_fastext(int32_t id, const Fastext& keys) {
    int32_t screen = 0;
    switch (id) {
        case BUTTON_FASTEXT_1:
            screen = keys.fixtures;
            break;
        case BUTTON_FASTEXT_1 + 1:
            screen = keys.results;
            break;
        case BUTTON_FASTEXT_1 + 2:
            screen = keys.tables;
            break;
        case BUTTON_FASTEXT_1 + 3:
            screen = keys.form;
            break;
        default:
            // Sends the caller on to its own buttons, so 0 cannot serve as a screen code here.
            return 0;
    }
    // The way back is needed by the results menu; a key that opens a single results page leaves it
    // as it was.
    if (screen == SCREEN_CODES.results_index) set_teletext_return_to_index();
    return screen;
}

}  // namespace teletext

// ------------------------------------------------------------------ the two menus

namespace {

using namespace teletext;

// Runs a menu's input until it leaves: `choices` maps a button id (1..) to a
// screen code. Esc leaves with `esc_room` and `esc_hotspot`.
void run_menu(const PageButtons& buttons, std::span<const int32_t> choices, const Fastext& keys, int32_t bar_room,
              int32_t esc_room, int32_t esc_hotspot) {
    DeskState& desk = desk_state();
    const int32_t input = wait_for_page_input(buttons, bar_room);
    // The bar, the typed number or the arrows have already written the target, so the desk must
    // not be touched here.
    if (input == PAGE_LEAVE) return;
    if (input == PAGE_ESC) {
        desk.room = esc_room;
        desk.hotspot = esc_hotspot;
        return;
    }
    int32_t screen = screen_of_fastext(input, keys);
    // Ids count from 1 and choices from 0, so id 3 takes choices[2]. The bound keeps other ids
    // from reading past the list.
    if (screen == 0 && input >= 1 && input <= static_cast<int32_t>(choices.size()))
        screen = choices[static_cast<std::size_t>(input - 1)];
    if (screen == 0) return;
    if (screen == SCREEN_CODES.results_index) set_teletext_return_to_index();
    desk.hotspot = screen;
}

}  // namespace

void show_teletext_index() {
    const ScreenCodes& c = SCREEN_CODES;
    begin_menu_page(c.teletext_index, 300, MOSAIC_FOOTBALL, 0);
    draw_menu_item("Fixtures", 128, 190);
    draw_menu_item("Results", 408, 190);
    draw_menu_item("League Tables", 128, 250);
    draw_menu_item("Current Form", 408, 250);
    draw_menu_item("Top Scorers", 128, 310);
    draw_menu_item("Top Players", 408, 310);
    constexpr std::array<PageNumberMark, 6> NUMBERS{
        {{310, 80, 190}, {330, 360, 190}, {340, 80, 250}, {350, 360, 250}, {360, 80, 310}, {370, 360, 310}}};
    // draw_menu_item leaves newfont selected, so the big font is chosen again for the numbers.
    select_font(&bigfont);
    draw_page_numbers(NUMBERS);
    draw_centred_menu_item("Football Extra", 400, 344, 370);
    show_screen();

    PageButtons buttons;
    // The seven ids follow the order of `choices` below, so the two lists have to change together.
    buttons.add(40, 180, 320, 220, 1);
    buttons.add(320, 180, 600, 220, 2);
    buttons.add(40, 240, 320, 280, 3);
    buttons.add(320, 240, 600, 280, 4);
    buttons.add(40, 300, 320, 340, 5);
    buttons.add(320, 300, 600, 340, 6);
    buttons.add(40, 360, 600, 400, 7);
    const std::array<int32_t, 7> choices{c.fixtures_index, c.results_index, c.tables_index,  c.form_index,
                                         c.scorers_index,  c.players_index, c.football_extra};
    run_menu(buttons, choices, {c.fixtures_index, c.results_index, c.tables_index, c.form_index}, ROOM_OFFICE,
             ROOM_OFFICE, 0);
}

void show_football_extra_menu() {
    const ScreenCodes& c = SCREEN_CODES;
    begin_menu_page(c.football_extra, 400, MOSAIC_FOOTBALL, c.teletext_index);
    draw_menu_item("Manager Of The Month Awards", 168, 190);
    draw_menu_item("Manager Of The Year Awards", 168, 220);
    draw_menu_item(EDITION.national_squad_headings[0], 168, 250);
    draw_menu_item("Under 21 Squad", 168, 280);
    draw_menu_item("Transfers", 168, 310);
    constexpr std::array<PageNumberMark, 5> NUMBERS{
        {{410, 120, 190}, {420, 120, 220}, {430, 120, 250}, {431, 120, 280}, {440, 120, 310}}};
    select_font(&bigfont);
    draw_page_numbers(NUMBERS);
    select_font(&newfont);
    show_screen();

    PageButtons buttons;
    // Bands of 30 pixels round items 30 apart: k = 2 spans y 240 to 270 round the item at 250,
    // with id 3, which choices[2] sends to the national squad.
    for (int32_t k = 0; k < 5; ++k) buttons.add(40, 180 + 30 * k, 600, 210 + 30 * k, k + 1);
    const std::array<int32_t, 5> choices{c.month_awards_index, c.year_awards_index, c.national_squad, c.under21_squad,
                                         c.transfers_page};
    run_menu(buttons, choices, {c.fixtures_index, c.results_index, c.tables_index, c.form_index}, ROOM_OFFICE,
             ROOM_TELETEXT, c.teletext_index);
    // Exit Current Screen goes back to the index: the office has no screen
    // of the index's code.
    DeskState& desk = desk_state();
    if (nav_exit_chosen() && desk.room == ROOM_OFFICE) desk.room = ROOM_TELETEXT;
}

}  // namespace vlm2
