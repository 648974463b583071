// Club Records, the league-progress graph, Manager Records and
// Miscellaneous Information (see records_screens.h).
#include "squad/records_screens.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/league_tables.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "season/board_confidence.h"
#include "setup/history_files.h"
#include "shell/dos/clock.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"
#include "squad/manager_file_tabs.h"
#include "squad/records_layout.h"

namespace vlm2 {

namespace {

// Draws and runs the record pages of the manager's file: a two-page view of one club, a graph of
// league places by match day, the manager's career table and a page of staff, ticket sales and
// ratings. Each page gathers its data from the current manager slot, the club table and the
// calendar, draws itself whole, then polls input until something closes it. The pages hand over
// control through desk.hotspot, set before they return, while the graph returns a flag to Club
// Records, which opened it. Both season tables share one line drawer and one scroller, and take
// their columns from RECORDS_LAYOUT.
constexpr int32_t LABEL_COLOUR = 29;
constexpr int32_t VALUE_COLOUR = DIALOG_TEXT_COLOUR;
constexpr int32_t HEADING_COLOUR = 11;  // on a light band
constexpr int32_t PAGE_HEADING_COLOUR = HIGHLIGHT_COLOUR;
constexpr int32_t CLUB_LINE_COLOUR = 16;
// Season 0 of the calendar is 1996. History row 0 is the season before the current one, so with
// calendar.season at 3 row 0 reads 1996 - 1 + 3 - 0 = 1998 and row 2 reads 1996.
constexpr int32_t FIRST_YEAR = 1996;
constexpr int32_t HISTORY_KEPT = TEAM_HISTORY_ROWS;
// The pause before each repeated step while an arrow is held; at 3 hundredths a list moves at most
// some 33 lines a second.
constexpr int32_t REPEAT_HUNDREDTHS = 3;
// Marks a cup the club did not enter. It cannot be 0, because progress 0 is a real value that
// names the first round in the lists.
constexpr int32_t NO_PROGRESS = 255;
// The top player is named, and the league positions shown, from this day on.
constexpr int32_t POSITIONS_FROM_DAY = 14;
constexpr int32_t ICON_UP = 14, ICON_DOWN = 15, ICON_UP_PRESSED = 28, ICON_DOWN_PRESSED = 29;
constexpr int32_t BUTTON_Y = 435, BUTTON_TEXT_Y = 439, BUTTON_HEIGHT = 22;
// The first labels of a layout are the header's, shown on both pages.
constexpr int32_t HEADER_LABELS = 6;

// The European competitions by their progress slot, in the order a season's
// entry is named, with their rounds by progress value.
struct EuropeanCup {
    int32_t slot;
    std::string_view name;
    // A cup with fewer than seven names leaves empty strings at the end, so a progress value past
    // its last name draws nothing.
    std::array<std::string_view, 7> rounds;
};
constexpr std::array<EuropeanCup, 3> EUROPEAN_CUPS{{
    {PROGRESS_CHAMPIONS_CUP, "Champions Cup", {"Group Stage", "1st Round", "Semi final", "Final", "Winner"}},
    {PROGRESS_UEFA_CUP,
     "UEFA Cup",
     {"1st Round", "2nd Round", "3rd Round", "4th Round", "Semi final", "Final", "Winner"}},
    {PROGRESS_CUP_WINNERS_CUP,
     "Cup Winners Cup",
     {"1st Round", "2nd Round", "3rd Round", "Semi final", "Final", "Winner"}},
}};

// Clamps to the 32-bit range before formatting, so a sum built in 64 bits, such as the capacity,
// shows the limit instead of wrapping to a wrong sign.
std::string num(int64_t value, int flags = 0) {
    std::array<char, NUMBER_TEXT_SIZE> buffer{};
    return std::string(
        format_number(buffer, static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)), flags));
}

// Returns what draw_text returns, which callers use as the x where the text ended, to place the
// next piece on the same line.
int32_t text_at(std::string_view text, int32_t x, int32_t y, int32_t colour) {
    set_colour(colour);
    return draw_text(text, x, y);
}

void right_at(std::string_view text, int32_t x, int32_t y, int32_t colour) {
    set_colour(colour);
    draw_text_right(text, x, y);
}

// An index outside the edition's table gives an empty text, so a bad division byte leaves a gap on
// the page instead of reading past the array.
std::string_view division_name(int32_t d) {
    return d >= 0 && d < MAX_DIVISIONS ? RECORDS_LAYOUT.division_names[static_cast<std::size_t>(d)] : "";
}
std::string_view division_short_name(int32_t d) {
    return d >= 0 && d < MAX_DIVISIONS ? RECORDS_LAYOUT.division_short_names[static_cast<std::size_t>(d)] : "";
}
// The bound is the array's size, not the number of rounds the cup has. A cup with eight names
// yields an empty text for progress 8, and NO_PROGRESS falls outside and yields one too.
std::string_view round_name(const RoundNames& names, int32_t progress) {
    return progress >= 0 && progress < MAX_CUP_ROUND_NAMES ? names[static_cast<std::size_t>(progress)] : "";
}
// The name of a club by a stored club byte; nobody outside the club table.
std::string_view club_name(int32_t club) {
    return club >= 0 && club < ALL_CLUBS ? text_of(clubs[static_cast<std::size_t>(club)].name) : "";
}

// Lays down the common ground of a page and has to come first, since the solid fill covers the
// whole panel. It also selects the normal font, which the text drawn after it relies on.
void draw_file_page(int32_t page, std::string_view title) {
    select_font(&newfont);
    draw_panel(10, 45, 630, 455);
    // A solid ground, so that the office behind does not speak through the text.
    set_colour(SOLID_PANEL_COLOUR);
    fill_rect(10, 45, 630, 455);
    draw_manager_file_tabs(page);
    set_colour(VALUE_COLOUR);
    draw_title_text_centred(title, 320, 76);
}

// A disabled button is drawn as usual and then shaded; this changes its look only. The x values
// have to agree with the page's hotspot table, and the screen's loop must refuse the button
// itself.
void draw_plain_button(int32_t x1, int32_t x2, std::string_view text, bool enabled = true) {
    set_colour(DIALOG_TEXT_COLOUR);
    draw_button(PLAIN_BUTTONS, x1, BUTTON_Y, x2, text, (x1 + x2) / 2, BUTTON_TEXT_Y);
    if (!enabled) shade_rect(x1, BUTTON_Y, x2, BUTTON_Y + BUTTON_HEIGHT);
}

// Needs the same x1, x2 and text as the matching draw_plain_button call, or the pressed picture
// would not lie over the button.
void press_plain_button(int32_t x1, int32_t x2, std::string_view text) {
    set_colour(DIALOG_TEXT_COLOUR);
    press_button_centred(PLAIN_BUTTONS, x1, BUTTON_Y, x2, text, (x1 + x2) / 2, BUTTON_TEXT_Y);
}

// The tab a code chooses (its page), or -1.
int32_t tab_chosen(int32_t code) {
    // The ids in the tab table run one above the page numbers, because 0 means that no button was
    // hit.
    const int32_t id = button_for_input(code, MANAGER_FILE_TABS.data());
    return id > 0 ? id - 1 : -1;
}

// What a code does on a records page with arrows and buttons of its own,
// before those buttons: the icon bar and Esc leave the page, its own tab
// does nothing, another tab of the manager's file goes there.
enum class RecordsKey { Leave, Ignore, Button };

// The code taken as above; with Button, `id` is the page's button it names
// (0 for none; the arrow keys are left to the scroller).
RecordsKey records_page_key(int32_t code, int32_t own_tab, const HotspotButton* buttons, int32_t& id) {
    // Cleared first, so a caller that gets Button without a match finds 0 and not the id of an
    // earlier pass.
    id = 0;
    if (icon_bar(code)) return RecordsKey::Leave;
    if (code == KEY_ESC) {
        // Hotspot 0 is the office. On the other ways out the hotspot is left as the icon bar or
        // the tab chooser set it.
        desk_state().hotspot = 0;
        return RecordsKey::Leave;
    }
    const int32_t tab = tab_chosen(code);
    if (tab == own_tab) return RecordsKey::Ignore;
    // If the chooser does not take the tab, the code goes on to the page's own buttons.
    if (tab >= 0 && choose_manager_file_tab(code)) return RecordsKey::Leave;
    // Up and Down are kept out of the hot-key search so that id stays 0 and scroll_input can read
    // them from the code itself.
    if (code > 0 && code != KEY_UP && code != KEY_DOWN)
        id = find_button_by_key(code, buttons);
    else if (code == INPUT_LEFT_PRESS)
        id = hit_button_table(buttons);
    return RecordsKey::Button;
}

// One season line of the club history or the career table.
struct SeasonLine {
    // The position counts from 0 and is raised by one when drawn; the division is an index into
    // the layout's names.
    int32_t year, division, position, won, drawn, lost, goals_for, goals_against, points;
    // Progress values in the order of the layout's cups, NO_PROGRESS where the club did not take
    // part.
    std::array<int32_t, 2> cups;
};

void draw_column_headings(int32_t y) {
    const RecordsLayout& l = RECORDS_LAYOUT;
    set_colour(HEADING_COLOUR);
    draw_heading_band(22, y - 2, 618, y + 12);
    set_colour(HEADING_COLOUR);
    for (int32_t c = 0; c < l.column_count; ++c) {
        const RecordsColumn& col = l.columns[static_cast<std::size_t>(c)];
        draw_text(col.heading, col.heading_x, y);
    }
}

void draw_season_line(const SeasonLine& s, int32_t y, int32_t colour) {
    const RecordsLayout& l = RECORDS_LAYOUT;
    // The order has to follow RecordsColumnKind from COLUMN_YEAR to COLUMN_POINTS, since the
    // column number is used directly as the index here.
    const std::array<std::string, 9> values{num(s.year),         std::string(division_short_name(s.division)),
                                            num(s.position + 1), num(s.won),
                                            num(s.drawn),        num(s.lost),
                                            num(s.goals_for),    num(s.goals_against),
                                            num(s.points)};
    for (int32_t c = 0; c < l.column_count; ++c) {
        const RecordsColumn& col = l.columns[static_cast<std::size_t>(c)];
        std::string text;
        if (c < COLUMN_FIRST_CUP) {
            text = values[static_cast<std::size_t>(c)];
        } else {
            // The columns after the points are cups: column 9 is cup 0 and column 10 is cup 1. A
            // column beyond the edition's cup count is skipped.
            const int32_t cup = c - COLUMN_FIRST_CUP;
            if (cup >= l.cup_count) continue;
            const int32_t progress = s.cups[static_cast<std::size_t>(cup)];
            // Leaves the cell blank for a cup not entered.
            if (progress == NO_PROGRESS) continue;
            text = std::string(round_name(l.cups[static_cast<std::size_t>(cup)].short_names, progress));
        }
        if (col.right_aligned)
            right_at(text, col.value_x, y, colour);
        else
            text_at(text, col.value_x, y, colour);
    }
}

// ------------------------------------------------------------------ scrolling

// A list that scrolls by one line per arrow press, key or repeat while held.
struct Scroller {
    int32_t first = 0;
    // Steps keep first between 0 and this value, so the last screenful stays full: 10 lines with 7
    // shown give 3.
    int32_t last_first = 0;  // the furthest the list scrolls down
    // False while all lines fit; then no arrows are drawn and neither keys nor clicks move the
    // list.
    bool active = false;
    int32_t held = 0;  // ARROW_UP or ARROW_DOWN while held
};
// These ids share the hotspot tables with the pages' own buttons, which are numbered from 1, so
// they start far above them.
enum ArrowId : int32_t { ARROW_UP = 100, ARROW_DOWN = 101 };

// Returns whether the list moved. At either end it returns false and leaves first alone, which is
// what keeps first within 0 and last_first.
bool step(Scroller& s, int32_t arrow) {
    if (!s.active) return false;
    if (arrow == ARROW_UP && s.first > 0) {
        --s.first;
        return true;
    }
    if (arrow == ARROW_DOWN && s.first < s.last_first) {
        ++s.first;
        return true;
    }
    return false;
}

void draw_arrows(const Scroller& s, int32_t up_x, int32_t down_x, int32_t y) {
    draw_icon(s.held == ARROW_UP ? ICON_UP_PRESSED : ICON_UP, up_x, y);
    draw_icon(s.held == ARROW_DOWN ? ICON_DOWN_PRESSED : ICON_DOWN, down_x, y);
}

// What a pass of a scrolling screen's loop did with the code: nothing, a
// step or a release (the screen redraws), or the code is the screen's own.
enum class ScrollInput { Ignored, Redraw, Other };

// Takes a release before anything else, so a held arrow springs back wherever the pointer is. An
// idle pass then repeats the held arrow, and keys and clicks follow. `keys` tells whether Up and
// Down scroll on this page.
ScrollInput scroll_input(Scroller& s, int32_t code, int32_t arrow_clicked, bool keys) {
    if (code == INPUT_LEFT_RELEASE && s.held) {
        s.held = 0;
        return ScrollInput::Redraw;
    }
    if (code == INPUT_NONE) {
        if (!s.held) return ScrollInput::Ignored;
        // The wait sits in the idle branch only, so a press or a release is handled without it.
        // The screen is redrawn even at the end of the list, where step moves nothing.
        delay_hundredths(REPEAT_HUNDREDTHS);
        step(s, s.held);
        return ScrollInput::Redraw;
    }
    if (keys && (code == KEY_UP || code == KEY_DOWN))
        return step(s, code == KEY_UP ? ARROW_UP : ARROW_DOWN) ? ScrollInput::Redraw : ScrollInput::Ignored;
    if (arrow_clicked == ARROW_UP || arrow_clicked == ARROW_DOWN) {
        if (!s.active) return ScrollInput::Ignored;
        // The arrow is marked held before the step, and the redraw follows even if nothing moved,
        // so that the pressed icon appears at the end of the list too.
        s.held = arrow_clicked;
        step(s, arrow_clicked);
        return ScrollInput::Redraw;
    }
    return ScrollInput::Other;
}

// ------------------------------------------------------------------ Club Records

enum ClubButton : int32_t {
    BUTTON_GRAPH = 1,
    BUTTON_TRANSFERS,
    BUTTON_SELECT,
    BUTTON_EXIT,
    BUTTON_PAGE,
};
// The table is passed on as a bare pointer, so the entry beginning with -1 has to stay last to
// mark its end. The large area above the buttons turns the page.
constexpr std::array<HotspotButton, 8> CLUB_BUTTONS{{
    {452, 436, 466, 452, ARROW_UP, NO_HOT_KEY},
    {474, 436, 488, 452, ARROW_DOWN, NO_HOT_KEY},
    {40, BUTTON_Y, 160, BUTTON_Y + BUTTON_HEIGHT, BUTTON_GRAPH, 'G'},
    {180, BUTTON_Y, 300, BUTTON_Y + BUTTON_HEIGHT, BUTTON_TRANSFERS, 'T'},
    {320, BUTTON_Y, 440, BUTTON_Y + BUTTON_HEIGHT, BUTTON_SELECT, 'E'},
    {500, BUTTON_Y, 600, BUTTON_Y + BUTTON_HEIGHT, BUTTON_EXIT, 'X'},
    {20, 80, 620, 427, BUTTON_PAGE, NO_HOT_KEY},
    {-1, 0, 0, 0, 0, NO_HOT_KEY},
}};
constexpr int32_t HISTORY_SHOWN = 7, HISTORY_Y = 330, HISTORY_STEP = 14;
constexpr int32_t EUROPE_SHOWN = 6, EUROPE_Y = 333, EUROPE_STEP = 15;

// Everything one visit to Club Records needs, gathered once by open_club_view. Later only the page
// and the scroller change; the club stays the same until the screen is left.
struct ClubView {
    int32_t club = 0;
    // Whether this is the current manager's club. Only then do the seats, the transfer records,
    // the graph and the transfer history apply.
    bool own = false;
    int32_t page = 1;
    TeamHistory history{};
    int32_t rows = 0;               // history rows shown: the seasons played, at most 20
    // Holds row numbers of `history`, not years, in rising order and therefore with the latest
    // season first.
    std::vector<int32_t> european;  // history rows of seasons played in Europe
    Scroller scroll;

    const Club& c() const { return clubs[static_cast<std::size_t>(club)]; }
    // Changing the page sends the list back to its top and lets go of a held arrow, because the
    // two pages scroll lists of different lengths. With 10 seasons page one shows 7 and can move
    // down 3; with 4 European seasons page two does not scroll.
    void set_page(int32_t p) {
        page = p;
        scroll.first = 0;
        scroll.held = 0;
        const int32_t lines = page == 1 ? rows : static_cast<int32_t>(european.size());
        const int32_t shown = page == 1 ? HISTORY_SHOWN : EUROPE_SHOWN;
        scroll.active = lines > shown;
        scroll.last_first = std::max(0, lines - shown);
    }
};

// One entry in any of the three cups is enough; the row is then listed once on page two.
bool played_in_europe(const TeamHistory& h, int32_t row) {
    for (const EuropeanCup& e : EUROPEAN_CUPS)
        if (h.cup_progress[e.slot][row] != NO_PROGRESS) return true;
    return false;
}

// Drawn on both pages. The labels come from the layout while the values stand at fixed places, so
// the first six labels of every layout must keep their order and positions.
void draw_header(const ClubView& v) {
    const Club& c = v.c();
    const RecordsLayout& l = RECORDS_LAYOUT;
    for (int32_t i = 0; i < HEADER_LABELS; ++i) {
        const RecordsLabel& label = l.page_one_labels[static_cast<std::size_t>(i)];
        text_at(label.text, label.x, label.y, LABEL_COLOUR);
    }
    text_at(text_of(c.name), 150, 96, VALUE_COLOUR);
    text_at(text_of(c.ground_name), 150, 111, VALUE_COLOUR);
    text_at(text_of(c.third_name), 150, 126, VALUE_COLOUR);
    int64_t capacity = 0;
    // The manager's own ground is the sum over its kinds of seats; for any other club the capacity
    // is only estimated from its reputation.
    if (v.own)
        for (const SeatKind& k : current_slot().seat_kinds) capacity += k.capacity;
    else
        capacity = capacity_by_strength(c.reputation);
    text_at(num(capacity, NUMBER_GROUPED), 420, 96, VALUE_COLOUR);
    text_at(division_name(c.division), 420, 111, VALUE_COLOUR);
    const int position = find_league_position(v.club);
    // A negative result means no league position was found, and the field stays blank. Otherwise
    // the place counts from 0 and is shown from 1.
    if (position >= 0) text_at(num(position + 1), 420, 126, VALUE_COLOUR);
    right_at(num(v.page), 598, 76, VALUE_COLOUR);
    text_at("/2", 600, 76, VALUE_COLOUR);
}

// The squad player best by a measure (ties keep the earlier slot), or -1.
template <class Measure>
int32_t best_of_squad(const Club& c, Measure measure) {
    int32_t best = -1, best_value = 0;
    for (int i = 0; i < c.squad_size && i < SQUAD_MAX; ++i) {
        const int32_t p = c.squad[static_cast<std::size_t>(i)];
        // Skips squad entries that do not point into the player table.
        if (p < 0 || p >= static_cast<int32_t>(players().size())) continue;
        const int32_t value = measure(players()[static_cast<std::size_t>(p)]);
        // The test on best lets the first valid player in even when the value is 0, so a squad
        // without a goal still returns somebody; the caller has to check the value.
        if (best < 0 || value > best_value) {
            best = p;
            best_value = value;
        }
    }
    return best;
}

// The largest bought (or sold) fee of the manager's transfer history; loans
// and free transfers never count, ties keep the earlier entry.
const TransferHistoryEntry* record_transfer(bool sold) {
    // Reads only the current manager's log, so the result means nothing for another club. The
    // pointer leads into that log and is null when no entry qualifies.
    const ManagerSlot& ms = current_slot();
    const int32_t n = std::clamp<int32_t>(ms.transfer_log_count, 0, TRANSFER_LOG);
    const TransferHistoryEntry* best = nullptr;
    for (int32_t i = 0; i < n; ++i) {
        const TransferHistoryEntry& e = ms.transfer_log[static_cast<std::size_t>(i)];
        // Bit 0x80 of direction_season marks a sale. The fee test drops entries of 0 or less.
        if (((e.direction_season & 0x80) != 0) != sold || e.fee <= 0) continue;
        if (!best || e.fee > best->fee) best = &e;
    }
    return best;
}

// Fills the page from the top: this season's results, the best players, the transfer records, the
// league places, the cups and the history table. Rows beyond the header come from the layout, as
// the editions place them differently.
void draw_page_one(const ClubView& v) {
    const Club& c = v.c();
    const RecordsLayout& l = RECORDS_LAYOUT;
    for (int32_t i = HEADER_LABELS; i < l.page_one_label_count; ++i) {
        const RecordsLabel& label = l.page_one_labels[static_cast<std::size_t>(i)];
        text_at(label.text, label.x, label.y, LABEL_COLOUR);
    }
    text_at(num(c.league_matches_played), 100, 151, VALUE_COLOUR);
    text_at(num(c.home_won + c.away_won), 245, 151, VALUE_COLOUR);
    text_at(num(c.home_drawn + c.away_drawn), 390, 151, VALUE_COLOUR);
    text_at(num(c.home_lost + c.away_lost), 535, 151, VALUE_COLOUR);

    const int32_t scorer = best_of_squad(c, [](const Player& p) { return int32_t{p.goals[STAT_TOTAL]}; });
    // Before the first goal nobody is named as top scorer, although best_of_squad returns a
    // player.
    if (scorer >= 0 && players()[static_cast<std::size_t>(scorer)].goals[STAT_TOTAL] > 0) {
        const Player& p = players()[static_cast<std::size_t>(scorer)];
        text_at(text_of(p.surname), 150, 174, VALUE_COLOUR);
        text_at(num(p.goals[STAT_TOTAL]), 380, 174, VALUE_COLOUR);
    }
    if (calendar.day > POSITIONS_FROM_DAY) {
        const int32_t top = best_of_squad(c, [](const Player& p) { return int32_t{p.performance[STAT_TOTAL]}; });
        if (top >= 0) text_at(text_of(players()[static_cast<std::size_t>(top)].surname), 150, 189, VALUE_COLOUR);
    }
    if (v.own) {
        // Bought first and then sold, matching the labels Record In at y 204 and Record Out at y
        // 219. Without a qualifying transfer the line stays empty.
        for (const bool sold : {false, true}) {
            const TransferHistoryEntry* e = record_transfer(sold);
            if (!e) continue;
            const int32_t y = sold ? 219 : 204;
            const int32_t x = text_at(num(e->fee, NUMBER_GROUPED | NUMBER_MONEY), 150, y, VALUE_COLOUR);
            text_at(text_of(e->surname), x + 8, y, VALUE_COLOUR);
        }
    } else {
        // Dims both record lines for another club, since the transfer log belongs to the manager
        // and not to the club shown.
        shade_rect(22, 201, 618, 232);
    }

    const bool early = calendar.day < POSITIONS_FROM_DAY;
    const std::string this_season = early ? "----" : num(c.best_place_season + 1, NUMBER_ORDINAL);
    text_at(this_season, l.this_season_x, l.highest_y, VALUE_COLOUR);
    int32_t x = l.ever_x;
    // Draws one piece and moves x to 10 pixels past its end, so division, place and year follow
    // each other whatever their widths.
    const auto ever_part = [&x, &l](std::string_view text) { x = text_at(text, x, l.highest_y, VALUE_COLOUR) + 10; };
    // In the first season there is no earlier best, so the line repeats the present division, this
    // season's best place and 1996.
    if (calendar.season <= 0) {
        ever_part(division_name(c.division));
        ever_part(this_season);
        ever_part(num(FIRST_YEAR));
    } else {
        ever_part(division_name(c.best_division));
        ever_part(num(c.best_position + 1, NUMBER_ORDINAL));
        ever_part(num(FIRST_YEAR + c.season_of_best));
    }
    for (int32_t k = 0; k < l.cup_count; ++k) {
        const RecordsCup& cup = l.cups[static_cast<std::size_t>(k)];
        // The layout's cup number serves directly as the index into the club's progress, so the
        // cups of a layout must stand in the order of those slots.
        const int32_t progress = c.progress[static_cast<std::size_t>(k)];
        if (progress != NO_PROGRESS)
            text_at(round_name(cup.long_names, progress), cup.value_x, cup.value_y, VALUE_COLOUR);
    }

    draw_column_headings(l.history_heading_y);
    const TeamHistory& h = v.history;
    for (int32_t r = 0; r < HISTORY_SHOWN; ++r) {
        const int32_t i = v.scroll.first + r;
        // Only finished seasons have a row; with 3 played the loop stops after the third line.
        if (i >= v.rows) break;
        const SeasonLine s{FIRST_YEAR - 1 + calendar.season - i,
                           h.division[i],
                           h.position[i],
                           h.won[i],
                           h.drawn[i],
                           h.lost[i],
                           h.goals_for[i],
                           h.goals_against[i],
                           h.league_points[i],
                           {h.cup_progress[PROGRESS_NATIONAL_CUP][i], h.cup_progress[PROGRESS_LEAGUE_CUP][i]}};
        draw_season_line(s, HISTORY_Y + HISTORY_STEP * r, VALUE_COLOUR);
    }
}

// One attendance or score record: the number (or score), the opponent and,
// for the records ever, the year.
void draw_record_line(int32_t y, bool crowd, uint16_t value, bool empty, int32_t opponent, int32_t season) {
    // The caller decides what counts as empty because the marks differ: 0 for a highest crowd,
    // NO_LOWEST_CROWD for a lowest one and NO_SCORE_WORD for a score.
    if (empty) return;
    if (crowd)
        right_at(num(value, NUMBER_GROUPED), 245, y, VALUE_COLOUR);
    else
        text_at(num(value >> 8) + "-" + num(value & 0xFF), 222, y, VALUE_COLOUR);
    // An opponent outside the club table gives an empty name, and the figure still stands. A
    // season below 0 leaves out the year.
    text_at(club_name(opponent), 252, y, VALUE_COLOUR);
    if (season >= 0) text_at(num(FIRST_YEAR + season), 450, y, VALUE_COLOUR);
}

// Shows the same four records twice, for this season from y 165 and for all time from y 249, each
// 15 pixels apart. The fixed y values in the calls below have to match the labels drawn in the
// loop.
void draw_page_two(const ClubView& v) {
    const Club& c = v.c();
    constexpr std::array<std::string_view, 4> RECORD_LABELS{"Highest Attendance", "Lowest Attendance", "Biggest Win",
                                                            "Biggest Defeat"};
    text_at("This Season", 30, 150, PAGE_HEADING_COLOUR);
    text_at("Ever", 30, 234, PAGE_HEADING_COLOUR);
    for (int32_t k = 0; k < 4; ++k) {
        text_at(RECORD_LABELS[static_cast<std::size_t>(k)], 50, 165 + 15 * k, LABEL_COLOUR);
        text_at(RECORD_LABELS[static_cast<std::size_t>(k)], 50, 249 + 15 * k, LABEL_COLOUR);
    }
    draw_record_line(165, true, c.season_highest_crowd, c.season_highest_crowd == 0, c.season_highest_crowd_opponent,
                     -1);
    draw_record_line(180, true, c.season_lowest_crowd, c.season_lowest_crowd == NO_LOWEST_CROWD,
                     c.season_lowest_crowd_opponent, -1);
    draw_record_line(195, false, c.season_biggest_win, c.season_biggest_win == NO_SCORE_WORD,
                     c.season_biggest_win_opponent, -1);
    draw_record_line(210, false, c.season_heaviest_defeat, c.season_heaviest_defeat == NO_SCORE_WORD,
                     c.season_heaviest_defeat_opponent, -1);
    draw_record_line(249, true, c.record_highest_crowd, c.record_highest_crowd == 0, c.record_highest_crowd_opponent,
                     c.record_highest_crowd_season);
    draw_record_line(264, true, c.record_lowest_crowd, c.record_lowest_crowd == NO_LOWEST_CROWD,
                     c.record_lowest_crowd_opponent, c.record_lowest_crowd_season);
    // The club keeps no season for its record win and defeat.
    draw_record_line(279, false, c.record_win, c.record_win == NO_SCORE_WORD, c.record_win_opponent, -1);
    draw_record_line(294, false, c.record_defeat, c.record_defeat == NO_SCORE_WORD, c.record_defeat_opponent, -1);

    text_at("European History", 30, 318, PAGE_HEADING_COLOUR);
    const TeamHistory& h = v.history;
    for (int32_t r = 0; r < EUROPE_SHOWN; ++r) {
        // Goes through the list of European seasons to reach the history row, so seasons without
        // Europe leave no gaps.
        const auto at = static_cast<std::size_t>(v.scroll.first + r);
        if (at >= v.european.size()) break;
        const int32_t i = v.european[at];
        const int32_t y = EUROPE_Y + EUROPE_STEP * r;
        text_at(num(FIRST_YEAR - 1 + calendar.season - i), 140, y, VALUE_COLOUR);
        for (const EuropeanCup& e : EUROPEAN_CUPS) {
            const int32_t progress = h.cup_progress[e.slot][i];
            if (progress == NO_PROGRESS) continue;
            text_at(e.name, 200, y, VALUE_COLOUR);
            if (progress < static_cast<int32_t>(e.rounds.size()))
                text_at(e.rounds[static_cast<std::size_t>(progress)], 350, y, VALUE_COLOUR);
            // One cup is named per season: the first in EUROPEAN_CUPS that the club entered.
            break;
        }
    }
}

void draw_club_records(const ClubView& v) {
    draw_file_page(FILE_PAGE_CLUB, "Club Records");
    draw_header(v);
    if (v.page == 1)
        draw_page_one(v);
    else
        draw_page_two(v);
    // Another club gets these two buttons shaded, as both lead to data of the manager's own slot.
    draw_plain_button(40, 160, "Graph", v.own);
    draw_plain_button(180, 300, "Transfer History", v.own);
    draw_plain_button(320, 440, "Select Team");
    draw_plain_button(500, 600, "Exit");
    if (v.scroll.active) draw_arrows(v.scroll, 453, 475, 438);
}

// Shows the club selected on the desk, or the manager's own when the selection is outside the
// league clubs. The order matters: the European rows are searched only once history and rows are
// set, and set_page measures both lists.
ClubView open_club_view() {
    ClubView v;
    const int32_t own = current_slot().club;
    const int32_t selected = desk_state().selected_club;
    v.club = selected >= 0 && selected < LEAGUE_CLUBS ? selected : own;
    v.own = v.club == own;
    if (v.own) {
        // The manager's own club takes its history from memory, the others from a history file.
        // With no valid manager number the view keeps the empty history it began with.
        if (current_manager >= 0 && current_manager < MANAGER_SLOTS)
            v.history = managed_team_histories[static_cast<std::size_t>(current_manager)];
    } else if (read_team_history(v.club, v.history) != HISTORY_OK) {
        // Drops whatever a failed read may have left behind.
        v.history = TeamHistory{};
    }
    // Limited by the seasons played as well as by the rows kept, so rows not yet filled are not
    // shown.
    v.rows = std::clamp(calendar.season, 0, HISTORY_KEPT);
    for (int32_t i = 0; i < v.rows; ++i)
        if (played_in_europe(v.history, i)) v.european.push_back(i);
    v.set_page(1);
    return v;
}

}  // namespace

// Reputations outside the table take its nearest end: a negative one gives the first entry, one
// too high gives the last.
int32_t capacity_by_strength(int32_t reputation) {
    return CAPACITY_BY_STRENGTH[static_cast<std::size_t>(
        std::clamp<int32_t>(reputation, 0, static_cast<int32_t>(CAPACITY_BY_STRENGTH.size()) - 1))];
}

// Each pass redraws if needed, then offers the code first to the keys common to the file's pages,
// next to the scroller and last to the buttons. Only a code that the scroller passes on as Other
// reaches the switch.
void club_records_screen() {
    DeskState& desk = desk_state();
    desk.hotspot = 0;
    ClubView v = open_club_view();
    // A scroll step is only presented: showing the screen afresh would flush
    // the release of a held arrow.
    bool redraw = true, scrolled_only = false;
    for (;;) {
        if (redraw) {
            draw_club_records(v);
            if (scrolled_only)
                present_screen();
            else
                show_room_screen();
            redraw = scrolled_only = false;
        }
        const int32_t code = poll_input();
        int32_t id = 0;
        const RecordsKey key = records_page_key(code, FILE_PAGE_CLUB, CLUB_BUTTONS.data(), id);
        if (key == RecordsKey::Leave) return;
        if (key == RecordsKey::Ignore) continue;
        // The last argument lets Up and Down scroll page one only; page two moves by its arrow
        // buttons alone.
        const ScrollInput scrolled = scroll_input(v.scroll, code, id, v.page == 1);
        if (scrolled == ScrollInput::Redraw) redraw = scrolled_only = true;
        if (scrolled != ScrollInput::Other) continue;
        switch (id) {
            case BUTTON_GRAPH:
                // The shaded button is still in the hotspot table, so the click or hot key has to
                // be refused here.
                if (!v.own) break;
                press_plain_button(40, 160, "Graph");
                // True means the icon bar took the input that closed the graph, and the hotspot
                // must be left as it is. Otherwise this page is drawn again.
                if (league_progress_graph()) return;
                redraw = true;
                break;
            case BUTTON_TRANSFERS:
                if (!v.own) break;
                press_plain_button(180, 300, "Transfer History");
                desk.hotspot = SCREEN_CODES.transfer_history;
                return;
            case BUTTON_SELECT:
                press_plain_button(320, 440, "Select Team");
                desk.hotspot = SCREEN_CODES.select_club;
                // Both codes are set before leaving: the club selection comes next, with this
                // screen as its follow-up. A new visit reads the selected club afresh in
                // open_club_view.
                desk.follow_up_hotspot = SCREEN_CODES.club_records;
                return;
            case BUTTON_EXIT:
                press_plain_button(500, 600, "Exit");
                desk.hotspot = 0;
                return;
            case BUTTON_PAGE:
                // Turns 1 into 2 and 2 into 1.
                v.set_page(3 - v.page);
                redraw = true;
                break;
            default:
                break;
        }
    }
}

// ------------------------------------------------------------------ the graph

bool league_progress_graph() {
    // The places come from the manager's slot, so the graph exists for the manager's own club
    // only. It draws the grid, then the line, then the squares on top, and waits for a key or a
    // press.
    const ManagerSlot& ms = current_slot();
    const Club& c = clubs[static_cast<std::size_t>(ms.club)];
    int32_t n = 0;
    // Each comparison adds 1 or 0, which counts the clubs in the division. The clamp below keeps
    // at least two, so the grid always has a height.
    for (int32_t i = 0; i < LEAGUE_CLUBS; ++i) n += clubs[static_cast<std::size_t>(i)].division == c.division;
    n = std::clamp(n, 2, LARGEST_DIVISION);
    // Match days of a double round: 24 clubs give 2 * 23 = 46 and 20 give 38. An odd number needs
    // a day off for each club, so 21 clubs give 42, the same as 22.
    const int32_t m = std::min<int32_t>(2 * (((n - 1) / 2) * 2 + 1), LEAGUE_MATCH_DAYS);
    const int32_t g = std::min<int32_t>(c.league_matches_played, m);
    // Keeps a smaller grid centred. With 24 clubs it runs from x 56 to 596 and y 88 to 410; with
    // 20 from x 104 to 548 and y 116 to 382, around the same middle.
    const int32_t x0 = 12 * (24 - n) + 56;
    const int32_t y0 = 410 - 7 * (24 - n);
    const int32_t top = y0 - 14 * (n - 1);
    // Days count from 1 and places from 0, so day 1 lies on x0 and the leader's place on the top
    // line.
    const auto day_x = [x0](int32_t day) { return x0 + 12 * (day - 1); };
    const auto place_y = [top](int32_t place) { return top + 14 * place; };

    select_font(&newfont);
    draw_panel(10, 45, 630, 455);
    set_colour(SOLID_PANEL_COLOUR);
    fill_rect(10, 45, 630, 455);
    set_colour(HIGHLIGHT_COLOUR);
    draw_text_centred("The Progress of " + std::string(text_of(c.name)) + " in the League", 320, 57);
    set_colour(19);
    for (int32_t p = 0; p < n; ++p) draw_line(day_x(1), place_y(p), day_x(m), place_y(p));
    for (int32_t d = 1; d <= m; ++d) draw_line(day_x(d), top, day_x(d), y0);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text("1", x0, y0 + 3);
    draw_text("5", x0 + 44, y0 + 3);
    // Two-digit labels start 7 pixels left of their grid line: day 10 lies at x0 + 108 and its
    // text at x0 + 101.
    for (int32_t d = 10; d <= m; d += 5) draw_text(num(d), x0 + 12 * d - 19, y0 + 3);
    draw_text_right("1", x0 - 2, place_y(0) - 4);
    // The label is the place as people count it, so 5 stands at the line of stored place 4.
    for (int32_t p = 5; p <= n; p += 5) draw_text_right(num(p), x0 - 2, place_y(p - 1) - 4);

    // The line joins the places the club held; a place outside the division
    // (a damaged saved game) is left out, and the line with it.
    set_colour(HIGHLIGHT_COLOUR);
    // A negative last_x means there is no point to join to, as at the start and after a place left
    // out.
    int32_t last_x = -1, last_y = -1;
    for (int32_t d = 1; d <= g; ++d) {
        const int32_t place = ms.match_day_table[static_cast<std::size_t>(d - 1)];
        if (place >= n) {
            last_x = -1;
            continue;
        }
        const int32_t x = day_x(d), y = place_y(place);
        if (last_x >= 0) draw_line(last_x, last_y, x, y);
        last_x = x;
        last_y = y;
    }
    set_colour(21);
    for (int32_t d = 1; d <= g; ++d) {
        const int32_t place = ms.match_day_table[static_cast<std::size_t>(d - 1)];
        if (place < n) fill_rect(day_x(d) - 1, place_y(place) - 1, day_x(d) + 1, place_y(place) + 1);
    }
    present_screen();
    // Clears input still waiting from before, which could otherwise close the graph as soon as it
    // appears.
    flush_input();
    for (;;) {
        const int32_t code = poll_input();
        if (code > 0 || code == INPUT_LEFT_PRESS || code == INPUT_RIGHT_PRESS) return icon_bar(code);
    }
}

// ------------------------------------------------------------------ Manager Records

namespace {

constexpr int32_t CAREER_Y = 180, CAREER_STEP = 14, CAREER_SHOWN = 17;
enum ManagerButton : int32_t { MANAGER_EXIT = 1 };
constexpr std::array<HotspotButton, 4> MANAGER_BUTTONS{{
    {125, 435, 139, 452, ARROW_UP, NO_HOT_KEY},
    {174, 435, 188, 452, ARROW_DOWN, NO_HOT_KEY},
    {519, BUTTON_Y, 600, BUTTON_Y + BUTTON_HEIGHT, MANAGER_EXIT, 'X'},
    {-1, 0, 0, 0, 0, NO_HOT_KEY},
}};

// A line of the career: a club's name or a season.
struct CareerLine {
    int32_t row;   // the career row of a season line; -1 for a club line
    int32_t club;  // the club of a club line
};

// Builds the list from the latest season back and puts a club line before the seasons at each
// different club. It starts from the present club, which therefore gets no line while it matches.
// Present club 5 with seasons at 5, 5, 9, 9 gives two seasons, the line for 9 and two more
// seasons: five lines.
std::vector<CareerLine> career_lines() {
    const ManagerSlot& ms = current_slot();
    const ManagerCareerHistory& h = ms.career;
    std::vector<CareerLine> out;
    const int32_t rows = std::clamp(calendar.season, 0, CAREER_ROWS);
    int32_t previous = ms.club;
    for (int32_t i = 0; i < rows; ++i) {
        if (h.club[i] != previous) out.push_back({-1, h.club[i]});
        out.push_back({i, 0});
        previous = h.club[i];
    }
    return out;
}

// Draws the fixed details and then up to 17 lines from the scroll position. A club line and a
// season line take the same height, so the scroller can count both alike.
void draw_manager_records(const std::vector<CareerLine>& lines, const Scroller& s) {
    const ManagerSlot& ms = current_slot();
    const Club& c = clubs[static_cast<std::size_t>(ms.club)];
    draw_file_page(FILE_PAGE_MANAGER, "Manager Records");
    text_at("Name", 40, 94, LABEL_COLOUR);
    text_at("Club Name", 40, 109, LABEL_COLOUR);
    text_at("Joined Club", 40, 124, LABEL_COLOUR);
    text_at("Contract", 40, 139, LABEL_COLOUR);
    text_at(text_of(c.manager_name), 170, 94, VALUE_COLOUR);
    text_at(text_of(c.name), 170, 109, VALUE_COLOUR);
    // The year of joining: with calendar.season at 3 and 2 seasons at the club it is 1996 + 3 - 2
    // = 1997.
    text_at(num(FIRST_YEAR + calendar.season - ms.seasons_at_club), 170, 124, VALUE_COLOUR);
    text_at(num(ms.contract_seasons), 170, 139, VALUE_COLOUR);
    draw_column_headings(RECORDS_LAYOUT.career_heading_y);
    const ManagerCareerHistory& h = ms.career;
    for (int32_t k = 0; k < CAREER_SHOWN; ++k) {
        const auto at = static_cast<std::size_t>(s.first + k);
        if (at >= lines.size()) break;
        const int32_t y = CAREER_Y + CAREER_STEP * k;
        const CareerLine& line = lines[at];
        if (line.row < 0) {
            text_at(club_name(line.club), RECORDS_LAYOUT.career_club_x, y, CLUB_LINE_COLOUR);
            continue;
        }
        const int32_t i = line.row;
        const SeasonLine season{FIRST_YEAR - 1 + calendar.season - i,
                                h.division[i],
                                h.position[i],
                                h.won[i],
                                h.drawn[i],
                                h.lost[i],
                                h.goals_for[i],
                                h.goals_against[i],
                                h.league_points[i],
                                {h.cup1_progress[i], h.cup2_progress[i]}};
        draw_season_line(season, y, VALUE_COLOUR);
    }
    if (s.active) draw_arrows(s, 127, 175, 437);
    draw_plain_button(519, 600, "Exit");
}

}  // namespace

// Counts club lines as well as seasons, so the result can exceed the seasons played.
int32_t career_line_count() { return static_cast<int32_t>(career_lines().size()); }

void manager_records_screen() {
    DeskState& desk = desk_state();
    desk.hotspot = 0;
    // Built once, since nothing in the loop changes the career; only the scroll position differs
    // between drawings.
    const std::vector<CareerLine> lines = career_lines();
    Scroller s;
    const auto count = static_cast<int32_t>(lines.size());
    s.active = count > CAREER_SHOWN;
    // With 20 lines and 17 shown the list can move down 3; a shorter list gives 0.
    s.last_first = std::max(0, count - CAREER_SHOWN);
    draw_manager_records(lines, s);
    show_room_screen();
    bool redraw = false;
    for (;;) {
        if (redraw) {
            // Presented only: showing afresh would flush a held arrow's release.
            draw_manager_records(lines, s);
            present_screen();
            redraw = false;
        }
        const int32_t code = poll_input();
        int32_t id = 0;
        const RecordsKey key = records_page_key(code, FILE_PAGE_MANAGER, MANAGER_BUTTONS.data(), id);
        if (key == RecordsKey::Leave) return;
        if (key == RecordsKey::Ignore) continue;
        const ScrollInput scrolled = scroll_input(s, code, id, true);
        if (scrolled == ScrollInput::Redraw) redraw = true;
        if (scrolled != ScrollInput::Other) continue;
        if (id == MANAGER_EXIT) {
            press_plain_button(519, 600, "Exit");
            desk.hotspot = 0;
            return;
        }
    }
}

// ------------------------------------------------------------------ Misc

namespace {

constexpr int32_t MISC_LABEL_COLOUR = LABEL_COLOUR;
constexpr int32_t MISC_BELOW_TABS_Y = 70;
// Used for the hot key X alone. The empty rectangle is never tested, because the screen looks this
// table up by key only.
constexpr std::array<HotspotButton, 2> MISC_KEYS{{{0, 0, 0, 0, 1, 'X'}, {-1, 0, 0, 0, 0, NO_HOT_KEY}}};
constexpr int32_t BAR_X = 380, BAR_HEIGHT = 14, BAR_SPAN = 200;

// Draws a percentage as a bar 200 pixels wide, 2 for each point. At 73 the filled part covers x
// 380 to 525 and the rest 526 to 579; at 0 or 100 one of the parts is left out. The value is
// clamped first, so neither part can run outside the frame.
void draw_rating_bar(std::string_view caption, int32_t caption_y, int32_t y, int32_t value) {
    value = std::clamp(value, 0, 100);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_centred(caption, 480, caption_y);
    const int32_t filled = value * BAR_SPAN / 100;
    const int32_t x2 = BAR_X + BAR_SPAN - 1;
    if (filled > 0) {
        set_colour(21);
        fill_rect(BAR_X, y, BAR_X + filled - 1, y + BAR_HEIGHT - 1);
        set_colour(17);
        draw_line(BAR_X, y, BAR_X + filled - 1, y);
    }
    if (filled < BAR_SPAN) {
        set_colour(18);
        fill_rect(BAR_X + filled, y, x2, y + BAR_HEIGHT - 1);
        set_colour(29);
        draw_line(BAR_X + filled, y, x2, y);
    }
    set_colour(74);
    draw_line(BAR_X, y, BAR_X, y + BAR_HEIGHT - 1);
    set_colour(17);
    draw_line(x2, y, x2, y + BAR_HEIGHT - 1);
    set_colour(79);
    draw_frame_rect(BAR_X - 1, y - 1, x2 + 1, y + BAR_HEIGHT);
    const std::string text = num(value) + "%";
    set_colour(DIALOG_TEXT_COLOUR);
    // The figure goes where there is room: inside the filled part above 50, otherwise just right
    // of it. At 50 it begins at x 484.
    if (value > 50)
        draw_text_right(text, BAR_X + filled - 4, y + 1);
    else
        draw_text(text, BAR_X + filled + 4, y + 1);
}

void draw_misc_information() {
    const ManagerSlot& ms = current_slot();
    const Club& c = clubs[static_cast<std::size_t>(ms.club)];
    draw_file_page(FILE_PAGE_MISC, "Miscellaneous Information");
    const int32_t money = NUMBER_GROUPED | NUMBER_MONEY;
    text_at("Manager", 40, 100, MISC_LABEL_COLOUR);
    right_at("Yearly Wage", 320, 100, MISC_LABEL_COLOUR);
    text_at(text_of(c.manager_name), 60, 116, VALUE_COLOUR);
    right_at(num(ms.salary, money), 320, 116, VALUE_COLOUR);
    text_at("Staff", 40, 136, MISC_LABEL_COLOUR);
    right_at("Wages", 320, 136, MISC_LABEL_COLOUR);
    // The staff list has no fixed places: each heading and name moves y down by 14, and a missing
    // group takes no space.
    int32_t y = 156;
    const auto staff_line = [&y, &ms, money](int32_t index) {
        // An index outside the pool draws nothing and leaves y alone, so no blank line appears.
        if (index < 0 || index >= STAFF_POOL) return;
        const StaffMember& s = ms.staff_pool[static_cast<std::size_t>(index)];
        text_at(text_of(s.name), 60, y, VALUE_COLOUR);
        right_at(num(s.wage, money), 320, y, VALUE_COLOUR);
        y += 14;
    };
    if (ms.has_physio) {
        text_at("Physio", 40, y, MISC_LABEL_COLOUR);
        y += 14;
        staff_line(ms.physio);
    }
    // The caps of 3 scouts and 5 coaches keep the list above the ticket sales: with a physio the
    // shop staff then stand at y 324 and their wages at 338, and the next heading at 346.
    const int32_t scouts = std::min<int32_t>(ms.scout_count, 3);
    if (scouts > 0) {
        text_at("Scouts", 40, y, MISC_LABEL_COLOUR);
        y += 14;
        for (int32_t i = 0; i < scouts; ++i) staff_line(ms.scouts[i]);
    }
    const int32_t coaches = std::min<int32_t>(ms.coach_count, 5);
    if (coaches > 0) {
        text_at("Coaches", 40, y, MISC_LABEL_COLOUR);
        y += 14;
        for (int32_t i = 0; i < coaches; ++i) staff_line(ms.coaches[i]);
    }
    text_at("Shop Staff", 40, y, MISC_LABEL_COLOUR);
    right_at(num(ms.shop_staff_wages, money), 320, y + 14, VALUE_COLOUR);

    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_centred("Season Ticket Sales", 180, 346);
    constexpr std::array<std::string_view, SEAT_KINDS> SEATS{"Terrace", "Covered Terrace", "Seating", "Covered seating",
                                                             "Boxes"};
    for (int32_t k = 0; k < SEAT_KINDS; ++k) {
        const int32_t ky = 368 + 19 * k;
        text_at(SEATS[static_cast<std::size_t>(k)], 40, ky, MISC_LABEL_COLOUR);
        right_at(num(ms.seat_kinds[k].season_tickets_sold, NUMBER_GROUPED), 320, ky, VALUE_COLOUR);
    }

    set_colour(DIALOG_TEXT_COLOUR);
    draw_title_text_centred("Performance Ratings", 480, 96);
    draw_rating_bar("Chairman's Opinion", 120, 132, ms.confidence[CHAIRMANS_OPINION]);
    draw_rating_bar("Player/Staff Morale", 170, 182, ms.confidence[PLAYER_STAFF_MORALE]);
    draw_rating_bar("Financial Stability", 220, 232, ms.confidence[FINANCIAL_STABILITY]);
    draw_rating_bar("Fan Morale", 270, 282, ms.confidence[FAN_MORALE]);
    // The four ratings above are stored in the slot, while this one is worked out at the time of
    // drawing.
    draw_rating_bar("Job Security", 320, 332, job_security(ms));
}

}  // namespace

// The page never changes while open, so it is drawn once before the loop. Another tab is tried
// before the ways back to the office.
void misc_information_screen() {
    DeskState& desk = desk_state();
    desk.hotspot = 0;
    draw_misc_information();
    show_room_screen();
    for (;;) {
        const int32_t code = poll_input();
        if (icon_bar(code)) return;
        const int32_t tab = tab_chosen(code);
        if (tab >= 0 && tab != FILE_PAGE_MISC && choose_manager_file_tab(code)) return;
        const bool below_tabs = code == INPUT_LEFT_PRESS && pointer_state().y > MISC_BELOW_TABS_Y;
        const bool exit_key = code > 0 && find_button_by_key(code, MISC_KEYS.data()) > 0;
        // Unlike the records pages, its own tab closes this page, and so does a left press
        // anywhere below y 70.
        if (code == KEY_ESC || tab == FILE_PAGE_MISC || below_tabs || exit_key) {
            desk.hotspot = 0;
            return;
        }
    }
}

}  // namespace vlm2
