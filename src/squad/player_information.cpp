// The Player Information screen (see player_information.h).
#include "squad/player_information.h"

#include <array>
#include <string>
#include <string_view>

#include "club/valuation.h"
#include "common/fixed_text.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"
#include "squad/manager_file_tabs.h"
#include "squad/player_card.h"

namespace vlm2 {

namespace {

constexpr int32_t ROW_Y = 116, ROW_STEP = 11;
constexpr int32_t HEADING_Y = 96;
constexpr int32_t NAME_X = 30;
constexpr int32_t VIEW_BUTTON_X1 = 508, VIEW_BUTTON_X2 = 608;
constexpr int32_t EXIT_Y = 421;
constexpr int32_t HEADING_COLOUR = 11;
constexpr int32_t TOTAL_COLOUR = 48;
// Where a row's wage and the wages' total may begin at the furthest left.
constexpr int32_t WAGES_LEFT = 309, TOTAL_WAGES_LEFT = 300;
// Even and odd rows: the name's colour and the values'.
constexpr std::array<int32_t, 2> NAME_COLOURS{50, 29};
constexpr std::array<int32_t, 2> VALUE_COLOURS{59, 48};

enum InfoButton : int32_t { BUTTON_VIEW = 1, BUTTON_EXIT = 5, BUTTON_LIST = 6, BUTTON_COMPETITION = 7 };

struct ViewButton {
    std::string_view text;
    int32_t y;
    uint8_t key;
};
constexpr std::array<ViewButton, 4> VIEW_BUTTONS{
    {{"Wages", 130, 'W'}, {"Stats", 160, 'T'}, {"Apprs", 190, 'A'}, {"Morale", 220, 'O'}}};

constexpr std::array<HotspotButton, 8> BUTTONS{{
    {VIEW_BUTTON_X1, 130, VIEW_BUTTON_X2, 152, BUTTON_VIEW + 0, 'W'},
    {VIEW_BUTTON_X1, 160, VIEW_BUTTON_X2, 182, BUTTON_VIEW + 1, 'T'},
    {VIEW_BUTTON_X1, 190, VIEW_BUTTON_X2, 212, BUTTON_VIEW + 2, 'A'},
    {VIEW_BUTTON_X1, 220, VIEW_BUTTON_X2, 242, BUTTON_VIEW + 3, 'O'},
    {VIEW_BUTTON_X1, EXIT_Y, VIEW_BUTTON_X2, EXIT_Y + 22, BUTTON_EXIT, 'X'},
    {20, 116, 490, 423, BUTTON_LIST, NO_HOT_KEY},
    {490, 97, 550, 113, BUTTON_COMPETITION, NO_HOT_KEY},
    {-1, 0, 0, 0, 0, NO_HOT_KEY},
}};

// The skills of the Stats view by column, then the age.
constexpr std::array<std::string_view, 11> STATS_HEADINGS{"KP", "TA", "PS", "SH", "PC", "TH",
                                                          "ST", "IN", "BC", "FT", "Age"};
constexpr std::array<int, 10> STATS_SKILLS{SKILL_KEEPING,      SKILL_TACKLING, SKILL_PASSING, SKILL_SHOOTING,
                                           SKILL_PACE,         SKILL_THROWING, SKILL_STAMINA, SKILL_INSPIRATION,
                                           SKILL_BALL_CONTROL, SKILL_FITNESS};

void right(std::string_view text, int32_t x, int32_t y) { draw_text_right(text, x, y); }

// Whether a figure right-aligned on x begins at `left` or further right in
// the font as it stands.
bool fits(std::string_view text, int32_t x, int32_t left) { return x - text_width(text) + 1 >= left; }

// A figure right-aligned on x, in the 8-point font when `small`.
void right_in(bool small, std::string_view text, int32_t x, int32_t y) {
    if (!small) {
        right(text, x, y);
        return;
    }
    FontDescriptor* before = current_font();
    select_font(&newfont8);
    right(text, x, y);
    select_font(before);
}

struct Screen {
    int32_t view = INFO_VIEW_WAGES;
    int32_t competition = STAT_TOTAL;
};

const Club& manager_club() { return clubs[static_cast<std::size_t>(current_slot().club)]; }

// The columns of the Stats and Apprs views (right edges of their figures),
// every other one laid on a stripe so that neighbouring figures stay apart.
constexpr std::array<int32_t, 11> STATS_COLUMN_RIGHT{244, 268, 292, 316, 340, 364, 388, 412, 436, 460, 484};
constexpr std::array<int32_t, 7> APPS_COLUMN_RIGHT{270, 310, 340, 370, 400, 430, 460};

template <std::size_t N>
void draw_column_stripes(const std::array<int32_t, N>& right_edges, int32_t width, int32_t y1, int32_t y2) {
    set_colour(COLUMN_STRIPE_COLOUR);
    for (std::size_t k = 0; k < N; k += 2) fill_rect(right_edges[k] - width + 3, y1, right_edges[k] + 3, y2);
}

void draw_headings(const Screen& s) {
    // The headings stand on a light band across the table, in the headings'
    // dark colour and the 8-point font; the two columns' views centre each
    // heading over its figures.
    draw_heading_band(22, HEADING_Y - 3, 490, HEADING_Y + 12);
    set_colour(HEADING_COLOUR);
    draw_text("Player", NAME_X, HEADING_Y - 1);
    select_font(&newfont8);
    const int32_t y = HEADING_Y + 1;
    switch (s.view) {
        case INFO_VIEW_WAGES:
            right("Valuation", 295, y);
            draw_text_centred("Wages", 335, y);
            draw_text_centred("Contract", 385, y);
            draw_text("Status", 415, y);
            break;
        case INFO_VIEW_STATS:
            for (std::size_t c = 0; c < STATS_HEADINGS.size(); ++c)
                draw_text_centred(STATS_HEADINGS[c], STATS_COLUMN_RIGHT[c] - 9, y);
            break;
        case INFO_VIEW_APPEARANCES: {
            constexpr std::array<std::string_view, 7> H{"Apps (Subs)", "Gls", "Assts", "MOM", "Perf", "Yellow", "Red"};
            right(H[0], APPS_COLUMN_RIGHT[0], y);
            for (std::size_t c = 1; c < H.size(); ++c) draw_text_centred(H[c], APPS_COLUMN_RIGHT[c] - 12, y);
            set_colour(DIALOG_TEXT_COLOUR);
            select_font(&newfont);
            draw_text(CARD_COMPETITIONS[static_cast<std::size_t>(s.competition)], 500, 98);
            break;
        }
        default:
            draw_text("Morale", 230, y);
            break;
    }
    select_font(&newfont);
}

// small_wages: the wages column in the 8-point font, as some wage does not
// fit in the row font between the rule before it and its right edge.
void draw_row(const Screen& s, const Player& p, int32_t y, bool small_wages) {
    const int c = s.competition;
    // The figures of the narrow columns in the 8-point font, a pixel lower
    // to stand on the name's line, so that neighbours keep a gap.
    if (s.view == INFO_VIEW_STATS || s.view == INFO_VIEW_APPEARANCES) {
        select_font(&newfont8);
        y += 1;
    }
    switch (s.view) {
        case INFO_VIEW_WAGES:
            right(
                p.loan_owner != -1 ? "On Loan" : number_string(value_player(nullptr, p), NUMBER_GROUPED | NUMBER_MONEY),
                295, y);
            right_in(small_wages, number_string(p.wage, NUMBER_GROUPED | NUMBER_MONEY), 355, y);
            right(number_string(p.contract_weeks), 395, y);
            if (p.flags & PLAYER_TRANSFER_LISTED) draw_text("Listed", 415, y);
            break;
        case INFO_VIEW_STATS:
            for (std::size_t k = 0; k < STATS_SKILLS.size(); ++k)
                right(number_string(p.skill(STATS_SKILLS[k])), 244 + 24 * static_cast<int32_t>(k), y);
            right(number_string(p.age), 484, y);
            break;
        case INFO_VIEW_APPEARANCES:
            right(number_string(p.appearances[c]), 254, y);
            if (p.sub_appearances[c] > 0) draw_text("+" + number_string(p.sub_appearances[c]), 254, y);
            right(number_string(p.goals[c]), 310, y);
            right(number_string(p.assists[c]), 340, y);
            right(number_string(p.man_of_match[c]), 370, y);
            right(number_string(p.performance[c]), 400, y);
            right(number_string(p.yellow_cards[c]), 430, y);
            right(number_string(p.red_cards[c]), 460, y);
            break;
        default:
            draw_text(morale_word(p.morale), 230, y);
            break;
    }
    select_font(&newfont);
}

void draw_wage_totals() {
    const Club& club = manager_club();
    int32_t values = 0, wages = 0;
    for (int i = 0; i < club.squad_size; ++i) {
        const Player& p = players()[static_cast<std::size_t>(club.squad[static_cast<std::size_t>(i)])];
        if (p.loan_owner == -1) values += value_player(nullptr, p);
        wages += p.wage;
    }
    set_colour(TOTAL_COLOUR);
    draw_text("Total", NAME_X, 432);
    right(number_string(values, NUMBER_GROUPED | NUMBER_MONEY), 295, 432);
    // Clear of the valuations' total, which ends at x 295.
    const std::string total = number_string(wages, NUMBER_GROUPED | NUMBER_MONEY);
    right_in(!fits(total, 365, TOTAL_WAGES_LEFT), total, 365, 432);
    for (const int32_t x : {305, 365, 405}) draw_vrule(x, 113, 425);
}

void draw_screen(const Screen& s) {
    select_font(&newfont);
    draw_panel(10, 45, 630, 455);
    // A solid ground, so that the office behind does not speak through the rows.
    set_colour(SOLID_PANEL_COLOUR);
    fill_rect(10, 45, 630, 455);
    draw_manager_file_tabs(FILE_PAGE_PLAYERS);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_title_text_centred("Player Information", 320, 76);
    const Club& club = manager_club();
    const int32_t rows_bottom = ROW_Y + ROW_STEP * club.squad_size + 1;
    if (s.view == INFO_VIEW_STATS) draw_column_stripes(STATS_COLUMN_RIGHT, 24, HEADING_Y + 13, rows_bottom);
    if (s.view == INFO_VIEW_APPEARANCES) draw_column_stripes(APPS_COLUMN_RIGHT, 30, HEADING_Y + 13, rows_bottom);
    draw_headings(s);
    // One font for the whole wages column: the row font while every wage
    // fits right of the rule before the column.
    bool small_wages = false;
    for (int j = 0; j < club.squad_size; ++j) {
        const Player& p = players()[static_cast<std::size_t>(club.squad[static_cast<std::size_t>(j)])];
        small_wages = small_wages || !fits(number_string(p.wage, NUMBER_GROUPED | NUMBER_MONEY), 355, WAGES_LEFT);
    }
    for (int j = 0; j < club.squad_size; ++j) {
        const Player& p = players()[static_cast<std::size_t>(club.squad[static_cast<std::size_t>(j)])];
        const int32_t y = ROW_Y + ROW_STEP * j;
        set_colour(NAME_COLOURS[static_cast<std::size_t>(j % 2)]);
        draw_text(std::string(text_of(p.surname)) + ", " + std::string(text_of(p.first_name)), NAME_X, y);
        set_colour(VALUE_COLOURS[static_cast<std::size_t>(j % 2)]);
        draw_row(s, p, y, small_wages);
    }
    if (s.view == INFO_VIEW_WAGES) draw_wage_totals();
    set_colour(DIALOG_TEXT_COLOUR);
    for (std::size_t v = 0; v < VIEW_BUTTONS.size(); ++v) {
        const ViewButton& b = VIEW_BUTTONS[v];
        const int32_t cx = (VIEW_BUTTON_X1 + VIEW_BUTTON_X2) / 2;
        if (static_cast<int32_t>(v) == s.view)
            draw_button_pressed(PLAIN_BUTTONS, VIEW_BUTTON_X1, b.y, VIEW_BUTTON_X2, b.text, cx, b.y + 4);
        else
            draw_button(PLAIN_BUTTONS, VIEW_BUTTON_X1, b.y, VIEW_BUTTON_X2, b.text, cx, b.y + 4);
    }
    draw_button(PLAIN_BUTTONS, VIEW_BUTTON_X1, EXIT_Y, VIEW_BUTTON_X2, "Exit", (VIEW_BUTTON_X1 + VIEW_BUTTON_X2) / 2,
                EXIT_Y + 4);
}

}  // namespace

void player_information_screen() {
    DeskState& desk = desk_state();
    desk.hotspot = 0;
    Screen s;
    bool redraw = true;
    for (;;) {
        if (redraw) {
            draw_screen(s);
            show_room_screen();
            redraw = false;
        }
        int32_t code = poll_input();
        if (icon_bar(code)) return;
        if (code == KEY_ESC) {
            desk.hotspot = 0;
            return;
        }
        if (choose_manager_file_tab(code)) return;
        if (code > 0) {
            if (find_button_by_key(code, BUTTONS.data()) <= 0) continue;
            code = INPUT_LEFT_PRESS;
        }
        if (code != INPUT_LEFT_PRESS) continue;
        const int32_t id = hit_button_table(BUTTONS.data());
        if (id >= BUTTON_VIEW && id < BUTTON_VIEW + 4) {
            s.view = id - BUTTON_VIEW;
            redraw = true;
        } else if (id == BUTTON_EXIT) {
            set_colour(DIALOG_TEXT_COLOUR);
            press_button_centred(PLAIN_BUTTONS, VIEW_BUTTON_X1, EXIT_Y, VIEW_BUTTON_X2, "Exit",
                                 (VIEW_BUTTON_X1 + VIEW_BUTTON_X2) / 2, EXIT_Y + 4);
            desk.hotspot = 0;
            return;
        } else if (id == BUTTON_COMPETITION && s.view == INFO_VIEW_APPEARANCES) {
            s.competition = (s.competition + 1) % 4;
            redraw = true;
        } else if (id == BUTTON_LIST) {
            const int32_t row = (pointer_state().y - ROW_Y) / ROW_STEP;
            if (row < 0 || row >= manager_club().squad_size) continue;
            const uint8_t left = player_card(row, CARD_MODE_OWN, CARD_CONTEXT_PLAIN);
            if (left == 1 && desk.left_by_nav_bar && !nav_exit_chosen()) return;
            redraw = true;
        }
    }
}

}  // namespace vlm2
