// The next opponent's report: players, styles, formation, and the league
// figures and form of a league club.
#include "squad/opponent_report.h"

#include <algorithm>
#include <span>

#include "common/fixed_text.h"
#include "editions/edition.h"
#include "records/club_records.h"
#include "records/league_tables.h"
#include "records/manager_slot.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"
#include "squad/bench_room.h"
#include "squad/player_card.h"
#include "squad/screen_exits.h"

namespace vlm2 {

namespace {

// Shows a panel about the next opponent and opens a player's card when his row is clicked.
// next_opponent_report finds the club once, has draw_report paint everything and then handles
// presses until the manager leaves. The same club index runs through all of it, with -1 meaning
// that there is no match. Drawing and click test share the row and button constants below, so a
// change of layout moves both together.
constexpr int32_t PANEL_X1 = 30, PANEL_Y1 = 68, PANEL_X2 = 610, PANEL_Y2 = 440;
constexpr int32_t LISTED_PLAYERS = 14;
constexpr int32_t ROW_Y = 122, ROW_H = 15, NUMBER_X = 62, NAME_X = 78, ROWS_X2 = 320;
constexpr int32_t FACTS_X = 340, FIGURES_X = 340, FIGURE_STEP = 36;
constexpr int32_t EXIT_X1 = 500, EXIT_Y = 408, EXIT_X2 = 590;
constexpr int32_t HEADING_COLOUR = 16;

// Indexed by the club's stored style value, so the order of the texts in these three tables
// matters.
constexpr std::array<const char*, 3> TEAM_STYLES{"Style: Normal", "Style: Defensive", "Style: Attacking"};
constexpr std::array<const char*, 2> PASSING_STYLES{"Long Ball", "Passing"};
constexpr std::array<const char*, 3> TACKLING_STYLES{"Hard Tackling", "Normal Tackling", "Soft Tackling"};
constexpr std::array<const char*, 7> FIGURE_HEADINGS{"Pld", "W", "D", "L", "F", "A", "Pts"};

// A value past the end takes the last text: 7 in a table of three gives the third. The table must
// not be empty.
const char* text_at(std::span<const char* const> texts, uint8_t value) {
    return texts[std::min<std::size_t>(value, texts.size() - 1)];
}

// League clubs come first in the club table; the report shows the ones behind them as "Europe",
// with dashes for figures and form.
bool is_league_club(int32_t club) { return club >= 0 && club < LEAGUE_CLUBS; }

// The club the report is on, or -1 for "No Match Today".
int32_t reported_club() {
    const int32_t value = opponent_report_club();
    // Tested before the sign is decoded, so that the marker is not taken for a complemented club.
    if (value == NO_OPPONENT) return -1;
    // A negative value is the complement of the club index: -6 stands for club 5. The report needs
    // only the club, so the sign is dropped.
    const int32_t club = value < 0 ? ~value : value;
    return club >= 0 && club < ALL_CLUBS ? club : -1;
}

// A squad of eleven lists eleven rows and a bigger one stops at fourteen at the latest. Drawing
// and clicking both use this count.
int32_t listed_count(const Club& club) { return std::min<int32_t>({club.squad_size, SQUAD_MAX, LISTED_PLAYERS}); }

// Null when the slot holds no valid player index. The slot itself is not checked; the caller keeps
// it below listed_count.
const Player* squad_player(const Club& club, int32_t slot) {
    const int32_t index = club.squad[static_cast<std::size_t>(slot)];
    const std::span<Player> table = players();
    return index >= 0 && static_cast<std::size_t>(index) < table.size() ? &table[static_cast<std::size_t>(index)]
                                                                        : nullptr;
}

// Sets its own font and colour, so it can follow any other drawing. The label is centred at x 545.
void draw_exit_button() {
    select_font(&newfont);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_button(DIALOG_BUTTONS, EXIT_X1, EXIT_Y, EXIT_X2, "Exit", (EXIT_X1 + EXIT_X2) / 2, EXIT_Y + 4);
}

void draw_report(int32_t club_index) {
    set_draw_target(0);
    if (const uint8_t* picture = picture_buffer()) copy_image_to_buffer(picture);
    draw_top_bar();
    // Copied before the panel is drawn, so buffer B holds the room and the bar alone.
    copy_target_to_buffer_b();
    draw_panel(PANEL_X1, PANEL_Y1, PANEL_X2, PANEL_Y2);
    // A solid ground, so that the changing room behind does not speak through the text.
    set_colour(SOLID_PANEL_COLOUR);
    fill_rect(PANEL_X1, PANEL_Y1, PANEL_X2, PANEL_Y2);
    draw_hrule(PANEL_X1 + 2, 96, PANEL_X2 - 2);
    set_colour(DIALOG_TEXT_COLOUR);
    // This way out must come before the club table is indexed, since -1 is no valid index.
    if (club_index < 0) {
        draw_title_text_centred("No Match Today", 320, 75);
        draw_exit_button();
        show_screen();
        return;
    }
    const Club& club = clubs[static_cast<std::size_t>(club_index)];
    draw_title_text_centred(text_of(club.name), 320, 75);
    select_font(&newfont);
    set_colour(HEADING_COLOUR);
    draw_text_right("No.", NUMBER_X + 8, 104);
    draw_text("Player", NAME_X, 104);
    set_colour(DIALOG_TEXT_COLOUR);
    for (int32_t k = 0; k < listed_count(club); ++k) {
        const Player* p = squad_player(club, k);
        // An invalid slot leaves its row blank instead of moving the others up, so row number and
        // squad slot stay the same for the click.
        if (!p) continue;
        const int32_t y = ROW_Y + ROW_H * k;
        draw_text_right(std::to_string(k + 1), NUMBER_X + 8, y);
        draw_text(std::string(text_of(p->surname)) + ", " + std::string(text_of(p->first_name)), NAME_X, y);
    }
    draw_text(text_at(TEAM_STYLES, club.team_style), FACTS_X, 104);
    draw_text(text_at(PASSING_STYLES, club.passing_style), FACTS_X, 120);
    draw_text(text_at(TACKLING_STYLES, club.tackling_style), FACTS_X, 136);
    draw_text(club.offside_trap != 0 ? "Using Offside Trap" : "Not Using Offside Trap", FACTS_X, 152);
    // The returned x is where the formation's name continues the line in another colour.
    const int32_t after = draw_text("Using Formation : ", FACTS_X, 168);
    set_colour(HEADING_COLOUR);
    draw_text(text_of(club.formation_name), after, 168);

    set_colour(DIALOG_TEXT_COLOUR);
    if (is_league_club(club_index)) {
        draw_text(EDITION.division_names[std::min<std::size_t>(club.division, MAX_DIVISIONS - 1)], FACTS_X, 196);
        // Positions count from 0 and a negative one means not found: 0 is shown as 1, -1 as "--".
        const int32_t position = find_league_position(club_index);
        draw_text("Position", FACTS_X, 212);
        draw_text(position >= 0 ? std::to_string(position + 1) : std::string("--"), FACTS_X + 90, 212);
    } else {
        draw_text("Europe", FACTS_X, 196);
        draw_text("Position", FACTS_X, 212);
        draw_text("--", FACTS_X + 90, 212);
    }
    const std::array<std::string, 7> figures = opponent_record_figures(club_index);
    for (std::size_t k = 0; k < figures.size(); ++k) {
        // The seven columns are centred from x 354 to 570, which keeps them inside the panel.
        const int32_t x = FIGURES_X + 14 + FIGURE_STEP * static_cast<int32_t>(k);
        set_colour(HEADING_COLOUR);
        draw_text_centred(FIGURE_HEADINGS[k], x, 240);
        set_colour(DIALOG_TEXT_COLOUR);
        draw_text_centred(figures[k], x, 256);
    }
    set_colour(HEADING_COLOUR);
    draw_text("Form", FACTS_X, 284);
    set_colour(DIALOG_TEXT_COLOUR);
    for (int32_t row = 0; row < 2; ++row) {
        const bool home = row == 0;
        const int32_t y = 300 + 16 * row;
        draw_text(home ? "Home" : "Away", FACTS_X, y);
        const std::string form = opponent_form_row(club_index, home);
        for (std::size_t k = 0; k < form.size(); ++k)
            draw_text_centred(std::string(1, form[k]), FACTS_X + 70 + 16 * static_cast<int32_t>(k), y);
    }
    draw_exit_button();
    show_screen();
}

}  // namespace

// The values stand in the order of FIGURE_HEADINGS, since draw_report pairs the two by index.
std::array<std::string, 7> opponent_record_figures(int32_t club_index) {
    std::array<std::string, 7> figures;
    if (!is_league_club(club_index)) {
        figures.fill("--");
        return figures;
    }
    const LeagueFigures f = league_figures(clubs[static_cast<std::size_t>(club_index)]);
    const int32_t values[7] = {f.played, f.won, f.drawn, f.lost, f.goals_for, f.goals_against, f.points};
    for (std::size_t k = 0; k < figures.size(); ++k) figures[k] = std::to_string(values[k]);
    return figures;
}

// Gives four characters in the stored order, with a dash for any value other than 1, 2 or 3: 1, 3,
// 0, 2 becomes "WL-D".
std::string opponent_form_row(int32_t club_index, bool home) {
    if (!is_league_club(club_index)) return "----";
    const Club& c = clubs[static_cast<std::size_t>(club_index)];
    const uint8_t* results = home ? c.last_four_home : c.last_four_away;
    std::string row;
    for (int32_t k = 0; k < 4; ++k) {
        switch (results[k]) {
            case 1:
                row += 'W';
                break;
            case 2:
                row += 'D';
                break;
            case 3:
                row += 'L';
                break;
            default:
                row += '-';
                break;
        }
    }
    return row;
}

// Leaves by the Exit button, by the end of the presses or by a card that led to another screen.
void next_opponent_report() {
    DeskState& desk = desk_state();
    desk.hotspot = 0;
    // Remembered before any card opens, to tell afterwards whether the card changed the room.
    const int32_t own_room = desk.room;
    const int32_t club_index = reported_club();
    draw_report(club_index);
    while (next_read_only_screen_press()) {
        const PointerState& p = pointer_state();
        // Tested first, because Exit must also work when there is no match and nothing else can be
        // clicked.
        if (point_in_rect(p.x, p.y, EXIT_X1, EXIT_Y, EXIT_X2, EXIT_Y + 22)) {
            press_read_only_screen_button(EXIT_X1, EXIT_Y, EXIT_X2, "Exit");
            return;
        }
        // The clickable area runs from y 120 to 329, two pixels above the first row's text to the
        // end of the fourteenth row.
        if (club_index < 0 ||
            !point_in_rect(p.x, p.y, PANEL_X1, ROW_Y - 2, ROWS_X2, ROW_Y + ROW_H * LISTED_PLAYERS - 3))
            continue;
        const Club& club = clubs[static_cast<std::size_t>(club_index)];
        // The + 2 matches the area's early start: y 120 to 134 gives row 0, 135 gives row 1 and
        // 329 gives row 13.
        const int32_t row = (p.y - ROW_Y + 2) / ROW_H;
        // With a short squad the area reaches below the last name; presses there are ignored.
        if (row >= listed_count(club)) continue;
        player_card(club.squad[static_cast<std::size_t>(row)], CARD_MODE_ANY, CARD_CONTEXT_PLAIN);
        // If the card led elsewhere, the report returns at once and leaves the desk's new choice
        // alone. Otherwise the whole report is drawn again over the card.
        if (card_left_for_another_screen(own_room, 0)) return;
        draw_report(club_index);
    }
}

}  // namespace vlm2
