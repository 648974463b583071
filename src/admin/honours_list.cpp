// The honours list (see honours_list.h).
#include "admin/honours_list.h"

#include <algorithm>
#include <string>

#include "common/fixed_text.h"
#include "season/calendar.h"
#include "season/club_records.h"
#include "season/manager_slot.h"
#include "season/season_review.h"
#include "shell/dos/clock.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/ui/desk.h"
#include "shell/ui/layout.h"
#include "shell/ui/nav_bar.h"
#include "shell/ui/screen_codes.h"
#include "shell/ui/text.h"
#include "shell/ui/widgets.h"

namespace vlm2 {

namespace {

constexpr std::array<std::string_view, 10> ENGLISH_TITLES{
    "Premiership History",    "Division One History", "Division Two History", "Division Three History",
    "Conference History",     "FA Cup History",       "League Cup History",   "European Champions Cup History",
    "Cup Winner Cup History", "UEFA Cup History",
};

// The other editions' own lists are not written yet: their divisions and
// cups go by the English words.
template <std::size_t N>
constexpr std::array<std::string_view, N> generic_titles() {
    constexpr std::array<std::string_view, 6> divisions{
        "Division One History",  "Division Two History",  "Division Three History",
        "Division Four History", "Division Five History", "Division Six History",
    };
    std::array<std::string_view, N> t{};
    for (std::size_t d = 0; d < N - 5; ++d) t[d] = divisions[d];
    t[N - 5] = "National Cup History";
    t[N - 4] = ENGLISH_TITLES[6];
    t[N - 3] = ENGLISH_TITLES[7];
    t[N - 2] = ENGLISH_TITLES[8];
    t[N - 1] = ENGLISH_TITLES[9];
    return t;
}

template <std::size_t N>
constexpr std::array<std::string_view, N> titles_of_edition() {
    if constexpr (EDITION.id == EditionId::English && N == ENGLISH_TITLES.size())
        return ENGLISH_TITLES;
    else
        return generic_titles<N>();
}

constexpr int32_t TEXT_COLOUR = 48, HEADING_COLOUR = 11, OWN_CLUB_BAR = 69;
constexpr int32_t ROWS_TOP = 123, ROW_STEP = 15;
constexpr int32_t LEFT_ICON = 14, RIGHT_ICON = 15, LEFT_PRESSED = 28, RIGHT_PRESSED = 29;
constexpr int32_t LEFT_X = 305, RIGHT_X = 325, ARROWS_Y = 377;
constexpr int32_t PREVIOUS_ICON = 24, NEXT_ICON = 25;
constexpr int32_t SCROLL_REPEAT_HUNDREDTHS = 3;

constexpr std::array<LayoutRecord, 7> HONOURS_LAYOUT{{
    layout_record(100, 70, 539, 400, LayoutKind::Panel),
    layout_record(100, 70, 539, 95, LayoutKind::Tiles),
    layout_record(100, 367, 539, 400, LayoutKind::TilesAlt),
    layout_record(100, 95, 539, 0, LayoutKind::HRule),
    layout_record(100, 117, 539, 0, LayoutKind::HRule),
    layout_record(100, 367, 539, 0, LayoutKind::HRule),
    LAYOUT_END,
}};

enum ButtonId : int32_t { BUTTON_LEFT = 1, BUTTON_RIGHT, BUTTON_EXIT, BUTTON_PREVIOUS, BUTTON_NEXT };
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
    int first = 0;
    int seasons = 0;
    int32_t club = -1;
};

std::string club_name(int club) {
    if (club < 0 || club >= ALL_CLUBS) return {};
    return std::string(text_of(clubs[static_cast<std::size_t>(club)].name));
}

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

bool scrolls(const ListState& s) { return s.seasons > HONOURS_LINES; }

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
    copy_buffer_whole(1);
    draw_layout(HONOURS_LAYOUT);
    set_colour(TEXT_COLOUR);
    draw_title_text_centred(HONOURS_TITLES[static_cast<std::size_t>(s.competition)], 320, 77);
    select_font(&newfont);
    set_colour(HEADING_COLOUR);
    draw_text("Year", 120, 102);
    draw_text("Winner", 170, 102);
    draw_text("Runner Up", 360, 102);
    if (scrolls(s)) draw_arrows(false, false);
    draw_rows(s);
    draw_exit_button(false);
    draw_icon(PREVIOUS_ICON, 110, 76);
    draw_icon(NEXT_ICON, 517, 76);
    show_screen();
}

void redraw_rows(const ListState& s) {
    shade_rect_from_b(101, 119, 538, 366);
    draw_rows(s);
    present_rect(101, 119, 538, 366);
}

// Moves the window one season; false when it is at its end.
bool scroll(ListState& s, int button) {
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

const std::array<std::string_view, HONOURS_COMPETITIONS> HONOURS_TITLES = titles_of_edition<HONOURS_COMPETITIONS>();

HonoursColumns honours_columns(int competition) {
    if (competition <= 0) return {0, 1};
    if (competition < DIVISIONS) return {1 + competition, DIVISIONS + competition};
    if (competition == DIVISIONS) return {HONOURS_NATIONAL_CUP, HONOURS_NATIONAL_CUP + 1};
    if (competition == DIVISIONS + 1) return {HONOURS_LEAGUE_CUP, HONOURS_LEAGUE_CUP + 1};
    const int european = std::min(competition - DIVISIONS - 2, 2);
    return {HONOURS_EUROPEAN + 2 * european, HONOURS_EUROPEAN + 2 * european + 1};
}

void honours_list_screen() {
    DeskState& desk = desk_state();
    desk.hotspot = 0;
    ListState s;
    s.seasons = completed_seasons();
    s.club = current_slot().club;
    draw_whole(s);
    int holding = 0;  // the arrow held down
    for (;;) {
        if (holding != 0) delay_hundredths(SCROLL_REPEAT_HUNDREDTHS);
        const int32_t code = poll_input();
        if (icon_bar(code)) {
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
            holding = 0;
            continue;
        }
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
                holding = id;
                break;
            case BUTTON_EXIT:
                draw_exit_button(true);
                return;
            case BUTTON_PREVIOUS:
            case BUTTON_NEXT:
                press_icon(id == BUTTON_PREVIOUS ? PREVIOUS_ICON : NEXT_ICON, id == BUTTON_PREVIOUS ? 110 : 517, 76);
                s.competition =
                    (s.competition + (id == BUTTON_NEXT ? 1 : HONOURS_COMPETITIONS - 1)) % HONOURS_COMPETITIONS;
                draw_whole(s);
                break;
            default:
                break;
        }
    }
}

}  // namespace vlm2
