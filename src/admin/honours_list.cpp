// The honours list (see honours_list.h).
#include "admin/honours_list.h"

#include <algorithm>
#include <span>
#include <string>

#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "season/season_review.h"
#include "shell/dos/clock.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/layout.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

namespace {

// Each edition's pages in the order the arrows step through them.
constexpr std::array<HonoursCompetition, 10> ENGLISH_HONOURS{{
    {"Premiership History", 0, 1},
    {"Division One History", 2, 6},
    {"Division Two History", 3, 7},
    {"Division Three History", 4, 8},
    {"Conference History", 5, 9},
    {"FA Cup History", 10, 11},
    {"League Cup History", 12, 13},
    {"European Champions Cup History", 14, 15},
    {"Cup Winner Cup History", 16, 17},
    {"UEFA Cup History", 18, 19},
}};

// The two numbers are the words of an honours row that hold the winner and the runner-up. For the
// three lower leagues the winners come together in words 2 to 4 and the runners-up in 5 to 7, so
// Groupe A reads 3 and 6.
constexpr std::array<HonoursCompetition, 9> FRENCH_HONOURS{{
    {"Division One History", 0, 1},
    {"Division Two History", 2, 5},
    {"CN 1 Groupe A History", 3, 6},
    {"CN 1 Groupe B History", 4, 7},
    {"Coupe De France History", 8, 9},
    {"Coupe De Ligue History", 10, 11},
    {"European Champions Cup History", 12, 13},
    {"Cup Winner Cup History", 14, 15},
    {"UEFA Cup History", 16, 17},
}};

// The regional leagues' titles go without the umlaut the other German lists carry.
constexpr std::array<HonoursCompetition, 10> GERMAN_HONOURS{{
    {"1. Bundesliga History", 0, 1},
    {"2. Bundesliga History", 2, 7},
    {"Regionalliga Sudwest History", 3, 8},
    {"Regionalliga Sud History", 4, 9},
    {"Regionalliga Nord History", 5, 10},
    {"Regionalliga Nordost History", 6, 11},
    {"DFB-Pokal History", 12, 13},
    {"European Champions Cup History", 16, 17},
    {"Cup Winner Cup History", 18, 19},
    {"UEFA Cup History", 20, 21},
}};

// A span, because the editions' lists differ in length: nine pages for the French, ten for the
// others.
constexpr std::span<const HonoursCompetition> EDITION_HONOURS =
    EDITION.id == EditionId::French   ? std::span<const HonoursCompetition>(FRENCH_HONOURS)
    : EDITION.id == EditionId::German ? std::span<const HonoursCompetition>(GERMAN_HONOURS)
                                      : std::span<const HonoursCompetition>(ENGLISH_HONOURS);
// honours_of_edition reads exactly HONOURS_COMPETITIONS entries, so a shorter list would be read
// past its end and a longer one cut off.
static_assert(EDITION_HONOURS.size() == HONOURS_COMPETITIONS, "one honours page per competition of the edition");

// Copies the chosen list into an array of fixed size, which both the compile-time check and
// HONOURS_PAGES use.
constexpr std::array<HonoursCompetition, HONOURS_COMPETITIONS> honours_of_edition() {
    std::array<HonoursCompetition, HONOURS_COMPETITIONS> t{};
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = EDITION_HONOURS[i];
    return t;
}

// draw_rows indexes a season's row with these words unchecked, so each must lie from 0 to
// honours_row_words - 1.
constexpr bool words_in_row(const std::array<HonoursCompetition, HONOURS_COMPETITIONS>& pages) {
    for (const HonoursCompetition& c : pages)
        if (c.winner < 0 || c.winner >= EDITION.honours_row_words || c.runner_up < 0 ||
            c.runner_up >= EDITION.honours_row_words)
            return false;
    return true;
}
static_assert(words_in_row(honours_of_edition()), "an honours page reads a word past the row");

constexpr std::array<std::string_view, HONOURS_COMPETITIONS> titles_of(
    const std::array<HonoursCompetition, HONOURS_COMPETITIONS>& pages) {
    std::array<std::string_view, HONOURS_COMPETITIONS> t{};
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = pages[i].title;
    return t;
}

constexpr int32_t TEXT_COLOUR = 48, HEADING_COLOUR = 11, OWN_CLUB_BAR = 69;
constexpr int32_t ROWS_TOP = 123, ROW_STEP = 15;
constexpr int32_t LEFT_ICON = 14, RIGHT_ICON = 15, LEFT_PRESSED = 28, RIGHT_PRESSED = 29;
constexpr int32_t LEFT_X = 305, RIGHT_X = 325, ARROWS_Y = 377;
constexpr int32_t PREVIOUS_ICON = 24, NEXT_ICON = 25;
constexpr int32_t SCROLL_REPEAT_HUNDREDTHS = 3;

// The panel's ground is solid, so that the office does not show through the
// rows; the headings stand on a light band, where their dark colour reads.
constexpr std::array<LayoutRecord, 8> HONOURS_LAYOUT{{
    layout_record(100, 70, 539, 400, LayoutKind::Panel),
    layout_record(100, 70, 539, 400, LayoutKind::Fill, SOLID_PANEL_COLOUR),
    layout_record(100, 70, 539, 95, LayoutKind::Tiles),
    layout_record(100, 367, 539, 400, LayoutKind::TilesAlt),
    layout_record(100, 95, 539, 0, LayoutKind::HRule),
    layout_record(100, 117, 539, 0, LayoutKind::HRule),
    layout_record(100, 367, 539, 0, LayoutKind::HRule),
    LAYOUT_END,
}};

// Numbered from 1, since 0 in honours_list_screen means that no arrow is held.
enum ButtonId : int32_t { BUTTON_LEFT = 1, BUTTON_RIGHT, BUTTON_EXIT, BUTTON_PREVIOUS, BUTTON_NEXT };
// The lookups get a bare pointer without a length, so the entry starting with -1 must stay last.
constexpr std::array<HotspotButton, 6> BUTTONS{{
    {304, 376, 318, 392, BUTTON_LEFT, NO_HOT_KEY},
    {323, 376, 338, 392, BUTTON_RIGHT, NO_HOT_KEY},
    {438, 374, 522, 396, BUTTON_EXIT, NO_HOT_KEY},
    {103, 75, 119, 88, BUTTON_PREVIOUS, NO_HOT_KEY},
    {516, 75, 531, 88, BUTTON_NEXT, NO_HOT_KEY},
    {-1, 0, 0, 0, 0, NO_HOT_KEY},
}};

struct ListState {
    int competition = 0;
    // Counted back from the newest season: 0 puts the latest one on the top line.
    int first = 0;
    int seasons = 0;
    // -1 marks no club, and then no row gets a bar.
    int32_t club = -1;
};

std::string club_name(int club) {
    // A number outside the club table gives an empty name, so that column of the row stays blank.
    if (club < 0 || club >= ALL_CLUBS) return {};
    return std::string(text_of(clubs[static_cast<std::size_t>(club)].name));
}

// Rows are stored oldest first and shown newest first. With 20 seasons and first at 2, the top
// line has i = 2, takes row 17 and shows FIRST_SEASON_YEAR + 17.
void draw_rows(const ListState& s) {
    const HonoursColumns cols = honours_columns(s.competition);
    select_font(&newfont);
    for (int n = 0; n < HONOURS_LINES; ++n) {
        const int i = s.first + n;
        if (i >= s.seasons) break;
        const int32_t y = ROWS_TOP + ROW_STEP * n;
        const HonoursRow& row = honours_rows[static_cast<std::size_t>(s.seasons - 1 - i)];
        const int winner = row[static_cast<std::size_t>(cols.winner)];
        const int runner_up = row[static_cast<std::size_t>(cols.runner_up)];
        // Without the test for a negative club, a club of -1 would match a row that holds -1. The
        // bar is filled before the names, which would otherwise be covered.
        if (s.club >= 0 && winner == s.club) {
            set_colour(OWN_CLUB_BAR);
            fill_rect(169, y - 1, 340, y + 12);
        }
        if (s.club >= 0 && runner_up == s.club) {
            set_colour(OWN_CLUB_BAR);
            fill_rect(359, y - 1, 530, y + 12);
        }
        set_colour(TEXT_COLOUR);
        draw_text(std::to_string(FIRST_SEASON_YEAR - 1 + s.seasons - i), 120, y);
        draw_text(club_name(winner), 170, y);
        draw_text(club_name(runner_up), 360, y);
    }
}

// Guards the arrows' drawing and their clicks; when all seasons fit on the page there is nothing
// to move.
bool scrolls(const ListState& s) { return s.seasons > HONOURS_LINES; }

// Draws both arrows each time, so pressing one also shows the other as released. The caller
// presents the area.
void draw_arrows(bool left_pressed, bool right_pressed) {
    draw_icon(left_pressed ? LEFT_PRESSED : LEFT_ICON, LEFT_X, ARROWS_Y);
    draw_icon(right_pressed ? RIGHT_PRESSED : RIGHT_ICON, RIGHT_X, ARROWS_Y);
}

void draw_exit_button(bool pressed) {
    select_font(&newfont);
    set_colour(DIALOG_TEXT_COLOUR);
    if (pressed)
        press_button_centred(DIALOG_BUTTONS, 440, 375, 520, "Exit", 480, 379);
    else
        draw_button(DIALOG_BUTTONS, 440, 375, 520, "Exit", 480, 379);
}

void draw_whole(const ListState& s) {
    set_draw_target(0);
    // Covers the page drawn before, so that a change of competition starts from the background
    // again.
    copy_buffer_whole(1);
    draw_layout(HONOURS_LAYOUT);
    set_colour(TEXT_COLOUR);
    draw_title_text_centred(HONOURS_TITLES[static_cast<std::size_t>(s.competition)], 320, 77);
    draw_heading_band(101, 96, 538, 116);
    select_font(&newfont);
    set_colour(HEADING_COLOUR);
    draw_text("Year", 120, 102);
    draw_text("Winner", 170, 102);
    draw_text("Runner Up", 360, 102);
    if (scrolls(s)) draw_arrows(false, false);
    draw_rows(s);
    draw_exit_button(false);
    draw_icon(PREVIOUS_ICON, 110, 76);
    // The same positions are repeated in the press_icon call of honours_list_screen and must be
    // moved together with it.
    draw_icon(NEXT_ICON, 517, 76);
    show_screen();
}

void redraw_rows(const ListState& s) {
    set_colour(SOLID_PANEL_COLOUR);
    // Clears the space between the rules at 117 and 367, leaving both rules and the headings
    // standing.
    fill_rect(101, 119, 538, 366);
    draw_rows(s);
    present_rect(101, 119, 538, 366);
}

// Moves the window one season; false when it is at its end.
bool scroll(ListState& s, int button) {
    // Left moves towards newer seasons and right towards older ones. With five more seasons than
    // lines, first runs from 0 to 5, so the last page is always full.
    if (button == BUTTON_LEFT && s.first > 0) {
        --s.first;
    } else if (button == BUTTON_RIGHT && s.first < s.seasons - HONOURS_LINES) {
        ++s.first;
    } else {
        return false;
    }
    redraw_rows(s);
    return true;
}

}  // namespace

const std::array<HonoursCompetition, HONOURS_COMPETITIONS> HONOURS_PAGES = honours_of_edition();
// Must stay below HONOURS_PAGES, from which it is built: within a file such objects are
// initialised in the order they are defined.
const std::array<std::string_view, HONOURS_COMPETITIONS> HONOURS_TITLES = titles_of(HONOURS_PAGES);

HonoursColumns honours_columns(int competition) {
    const HonoursCompetition& c =
        HONOURS_PAGES[static_cast<std::size_t>(std::clamp(competition, 0, HONOURS_COMPETITIONS - 1))];
    return {c.winner, c.runner_up};
}

// Draws the page once, then runs on input until the navigation bar, Esc or the Exit button ends
// it. An arrow press scrolls one season at once and is remembered in holding, which lets later
// rounds without input repeat the step.
void honours_list_screen() {
    DeskState& desk = desk_state();
    desk.hotspot = 0;
    ListState s;
    s.seasons = completed_seasons();
    s.club = current_slot().club;
    draw_whole(s);
    int holding = 0;  // the arrow held down
    for (;;) {
        // The pause sets the pace of repeated scrolling and is left out when no arrow is held, so
        // other input is not slowed.
        if (holding != 0) delay_hundredths(SCROLL_REPEAT_HUNDREDTHS);
        const int32_t code = poll_input();
        if (icon_bar(code)) {
            // Only this way out names a room; Esc and the Exit button leave desk.room as it was.
            if (nav_exit_chosen()) {
                desk.room = ROOM_CHAIRMAN;
                desk.hotspot = 0;
            }
            return;
        }
        if (code == KEY_ESC) return;
        if (code == INPUT_LEFT_RELEASE) {
            if (holding != 0) {
                draw_arrows(false, false);
                present_rect(302, 374, 345, 394);
            }
            // Cleared on each release, wherever the pointer is, so that a hold cannot outlast the
            // button.
            holding = 0;
            continue;
        }
        // Moving off the held arrow merely pauses the scrolling; it goes on when the pointer comes
        // back with the button still down.
        if (code == INPUT_NONE) {
            // Holding an arrow down scrolls on.
            if (holding != 0 && hit_hotspots(pointer_state().x, pointer_state().y, BUTTONS.data()) == holding)
                scroll(s, holding);
            continue;
        }
        if (code != INPUT_LEFT_PRESS) continue;
        const int32_t id = hit_button_table(BUTTONS.data());
        switch (id) {
            case BUTTON_LEFT:
            case BUTTON_RIGHT:
                if (!scrolls(s)) break;
                draw_arrows(id == BUTTON_LEFT, id == BUTTON_RIGHT);
                present_rect(302, 374, 345, 394);
                scroll(s, id);
                // Set even if the step found the end of the list; further steps then change
                // nothing, and the release draws the arrow up again.
                holding = id;
                break;
            case BUTTON_EXIT:
                draw_exit_button(true);
                return;
            case BUTTON_PREVIOUS:
            case BUTTON_NEXT:
                press_icon(id == BUTTON_PREVIOUS ? PREVIOUS_ICON : NEXT_ICON, id == BUTTON_PREVIOUS ? 110 : 517, 76);
                // Going back adds one less than the count, which keeps the sum from turning
                // negative: with ten pages, 0 goes to 9 % 10 = 9, and forward from 9 goes to 10 %
                // 10 = 0.
                s.competition =
                    (s.competition + (id == BUTTON_NEXT ? 1 : HONOURS_COMPETITIONS - 1)) % HONOURS_COMPETITIONS;
                // The scroll position carries over to the new page, and stays valid because the
                // number of seasons is the same for each competition.
                draw_whole(s);
                break;
            default:
                break;
        }
    }
}

}  // namespace vlm2
