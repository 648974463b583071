// The player card and the player's comment (see player_card.h).
#include "squad/player_card.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "club/squad_membership.h"
#include "club/transfer_money.h"
#include "club/valuation.h"
#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/nationalities.h"
#include "records/number_text.h"
#include "season/team_selection.h"
#include "setup/history_files.h"
#include "shell/dos/clock.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/dos/sound.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"
#include "squad/contract_dialogs.h"
#include "squad/sell_screens.h"

namespace vlm2 {

namespace {

// Runs the player card as one modal loop and picks the remark a player makes about his standing.
// `player_card` resolves the caller's index into a `Card`, loads the career history and then turns
// input into button ids until the card closes. The drawing helpers take that `Card` as const and
// read the player from the shared player table, so a full redraw shows what a dialog has changed
// there. History figures come from the shared `player_history_record`, of which the card keeps
// only row numbers. The comment functions stand apart: they compare a player with his squad mates,
// choose a message and derive its speech sample.
class OwnPlayerDialogs final : public PlayerCardDialogs {
public:
    void renew_contract(int32_t player, int32_t slot) override { contract_negotiation(player, slot); }
    void insure(int32_t player) override { insurance_dialog(player); }
    bool ask_asking_price(int32_t slot) override { return asking_price_dialog(slot) == 1; }
    void out_of_contract(int32_t slot) override { out_of_contract_dialog(slot); }
};
// One object serves both as the seam's default and as the result of `own_player_card_dialogs()`.
// It is defined ahead of the seam, so it is constructed first.
OwnPlayerDialogs own_player_dialogs;

constexpr int32_t HEADING_COLOUR = 11;
constexpr int32_t STATUS_COLOUR = 29;
constexpr int32_t LABEL_COLOUR = 48;
constexpr int32_t BAR_FILL = 61, BAR_LIGHT_EDGE = 54, BAR_DARK_EDGE = 69, BAR_FRAME = 79;
// Width in pixels of a bar at full scale: such a bar fills x 362 to 566 and its frame ends at 567,
// inside the box that ends at 588.
constexpr int32_t BAR_SPAN = 205;
constexpr int32_t BAR_X = 362;
constexpr int32_t TEXT_LEFT = 270, TEXT_RIGHT = 590;
// Seven rows of 12 pixels from y 154 put the last one at 226, whose bar frame ends at 235, just
// inside the box's bottom edge at 237.
constexpr int32_t HISTORY_SHOWN = 7;
constexpr int32_t THIS_SEASON_Y = 134;
constexpr int32_t HISTORY_Y = 154, HISTORY_STEP = 12;
constexpr int32_t BUTTON_Y = 420, BUTTON_TEXT_Y = 424;
constexpr int32_t REPEAT_HUNDREDTHS = 3;
constexpr int32_t FITNESS_UNFIT = 30;
constexpr int32_t GRAPH_PERFORMANCE = 6;
// Start value for the search for the lowest wage. It must lie above real wages, because a player
// earning this much or more would not be picked.
constexpr int32_t LOWEST_WAGE_START = 100'000'000;

// Button ids of the card.
enum CardButton : int32_t {
    BUTTON_FIRST = 1,  // New Contract, or Approach Player
    BUTTON_INSURANCE = 2,
    BUTTON_LIST = 3,
    BUTTON_EXIT = 4,
    BUTTON_UP = 5,
    BUTTON_DOWN = 6,
    BUTTON_COMPETITION = 7,
    // Graph ids run from 11 to 18 and so stay clear of the fixed ids above.
    BUTTON_GRAPH = 10,  // + kind 1..8
};

// The statistic columns: heading, its centre, the value's right edge and the
// x range a click picks the graph kind in.
struct StatColumn {
    std::string_view heading;
    int32_t heading_x;
    // In the first column this is also the left edge of the "+n" substitute figure, so the two
    // parts meet here: 12 and 3 read as "12+3".
    int32_t value_x;
};
constexpr std::array<StatColumn, 7> STAT_COLUMNS{{
    {"Apps (Subs)", 370, 364},
    {"Gls", 418, 420},
    {"Assts", 448, 450},
    {"MOM", 478, 480},
    {"Perf", 508, 510},
    {"Yellow", 538, 540},
    {"Red", 568, 570},
}};
// Nine edges bound eight click columns: kind k covers x from entry k - 1 to one pixel short of
// entry k, so kind 1 is 345 to 365 and kind 2 is 366 to 400. This splits the single "Apps (Subs)"
// heading into two graphs.
constexpr std::array<int32_t, 9> GRAPH_COLUMN_X{345, 366, 401, 424, 454, 484, 514, 544, 574};

// The eight statistics of one season group or history row, by graph kind - 1.
using SeasonStats = std::array<int32_t, 8>;

// Entry i of each statistic column of a player record or a history.
template <class Record>
SeasonStats stats_at(const Record& r, int i) {
    SeasonStats stats{};
    std::size_t k = 0;
    // The order in which the helper visits the columns decides which graph kind each place holds.
    // The helper walks two records side by side, so the same one is passed twice and the second
    // column ignored. Nothing checks `k`, so there may be no more than eight columns.
    for_each_stat_column(r, r, [&stats, &k, i](const auto& column, const auto&) { stats[k++] = column[i]; });
    return stats;
}

SeasonStats season_group(const Player& p, int c) { return stats_at(p, c); }

SeasonStats history_row(const PlayerHistory& h, int r) { return stats_at(h, r); }

void draw_right(std::string_view text, int32_t x, int32_t y, int32_t colour) {
    set_colour(colour);
    draw_text_right(text, x, y);
}

void draw_left(std::string_view text, int32_t x, int32_t y, int32_t colour) {
    set_colour(colour);
    draw_text(text, x, y);
}

// The state of one open card, living as long as one `player_card` call. `resolve_player` must have
// succeeded before `p()` is used.
struct Card {
    int32_t player = -1;
    // Squad slot counted from 0, or -1 when he was not found in a squad. The own-player dialogs
    // are given this number.
    int32_t slot = -1;
    bool own = false;
    bool loaned_in = false;
    bool buying = false;
    // Set for clubs 1 to `LEAGUE_CLUBS`. Without it the card shows dashes for the contract terms,
    // no status lines and no history.
    bool league_club = false;
    bool nav_on = true;
    int32_t context = 0;
    int32_t competition = STAT_TOTAL;
    // Index in `seasons` of the top row shown, from 0 to the season count less seven.
    int32_t scroll = 0;
    // 0 shows the figures, 1 to 8 the bar graph of that kind.
    int32_t graph = 0;
    int32_t held_arrow = 0;  // BUTTON_UP or BUTTON_DOWN while held
    // The season rows of his career history, newest first (transfer rows left out).
    std::vector<int32_t> seasons;
    // The hit table handed to the toolkit as a bare pointer; `build_buttons` must close it with
    // its end entry.
    std::vector<HotspotButton> buttons;

    // Gives a changeable reference into the shared table even from a const card. The index is not
    // checked here.
    Player& p() const { return players()[static_cast<std::size_t>(player)]; }
    int32_t season_count() const { return static_cast<int32_t>(seasons.size()); }
    bool scrolls() const { return season_count() > HISTORY_SHOWN; }
};

bool listed(const Player& p) { return (p.flags & PLAYER_TRANSFER_LISTED) != 0; }

void add_button(Card& card, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t id, uint8_t key) {
    card.buttons.push_back({x1, y1, x2, y2, id, key});
}

// The first button's text and x range, the second and third, and Exit.
struct ButtonLook {
    std::string_view text;
    int32_t x1, x2;
};
// The one source for the hit table, the drawing and the pressed look of the bottom row, which
// keeps the three in step. A player on loan to the manager's club gets no contract, insurance or
// listing button, and Exit is there in every case.
std::vector<std::pair<int32_t, ButtonLook>> bottom_buttons(const Card& card) {
    std::vector<std::pair<int32_t, ButtonLook>> out;
    if (card.own && !card.loaned_in) {
        out.push_back({BUTTON_FIRST, {"New Contract", 50, 170}});
        out.push_back({BUTTON_INSURANCE, {"Insurance", 190, 310}});
        out.push_back({BUTTON_LIST, {listed(card.p()) ? "Remove From List" : "Transfer List", 330, 450}});
    } else if (card.buying) {
        out.push_back({BUTTON_FIRST, {"Approach Player", 50, 170}});
    }
    out.push_back({BUTTON_EXIT, {"Exit", 470, 590}});
    return out;
}

void build_buttons(Card& card) {
    card.buttons.clear();
    const uint8_t first_key = card.own ? 'N' : card.buying ? 'A' : 'W';
    for (const auto& [id, look] : bottom_buttons(card)) {
        const uint8_t key = id == BUTTON_FIRST       ? first_key
                            : id == BUTTON_INSURANCE ? 'T'
                            : id == BUTTON_LIST      ? 'R'
                                                     : 'X';
        add_button(card, look.x1, BUTTON_Y, look.x2, BUTTON_Y + 22, id, key);
    }
    // The arrows can be hit only when there are more than seven seasons, the same test that
    // decides whether they are drawn.
    if (card.scrolls()) {
        add_button(card, 590, 154, 605, 170, BUTTON_UP, NO_HOT_KEY);
        add_button(card, 590, 218, 605, 235, BUTTON_DOWN, NO_HOT_KEY);
    }
    add_button(card, 265, 111, 330, 126, BUTTON_COMPETITION, NO_HOT_KEY);
    // A youth player (club 0) gets no graph columns. For others the areas reach from this season's
    // line down over the history rows.
    if (card.p().club != 0)
        for (int k = 1; k <= 8; ++k)
            add_button(card, GRAPH_COLUMN_X[static_cast<std::size_t>(k - 1)], 132,
                       GRAPH_COLUMN_X[static_cast<std::size_t>(k)] - 1, 237, BUTTON_GRAPH + k, NO_HOT_KEY);
    // End mark: the toolkit's search functions receive no length, so the entry with x1 = -1 has to
    // come last.
    add_button(card, -1, 0, 0, 0, 0, NO_HOT_KEY);
}

// The pointer returned points into `keep`, so the caller must hold that vector unchanged while
// using it. Ids outside the bottom row, such as the arrows and graphs, give null.
const ButtonLook* look_of_button(const Card& card, int32_t id, std::vector<std::pair<int32_t, ButtonLook>>& keep) {
    keep = bottom_buttons(card);
    for (const auto& [bid, look] : keep)
        if (bid == id) return &look;
    return nullptr;
}

// ------------------------------------------------------------------ drawing

void draw_title_lines(const Card& card) {
    const Player& p = card.p();
    std::string title = std::string(text_of(p.first_name)) + " " + std::string(text_of(p.surname));
    // `loan_owner` is a club index from 0, unlike `club`, which counts from 1. A value outside the
    // club table leaves the suffix off instead of reading past the end.
    if (card.loaned_in && p.loan_owner >= 0 && p.loan_owner < ALL_CLUBS)
        title += " (Loaned from " + std::string(text_of(clubs[static_cast<std::size_t>(p.loan_owner)].name)) + ")";
    set_colour(LABEL_COLOUR);
    draw_title_text_centred(title, 320, 67);

    std::string second;
    if (card.own) {
        // Slots 0 to 10 are shirts 1 to 11, slots 11 to 13 are "Sub" and the rest "Reserve".
        second = card.slot <= 10 ? "No. " + number_string(card.slot + 1) : card.slot <= 13 ? "Sub" : "Reserve";
    } else if (p.club > 0) {
        // `club` counts from 1, hence the step down for the table. 0 marks a youth player and a
        // negative number a European club.
        second = "Club - " + std::string(text_of(clubs[static_cast<std::size_t>(p.club - 1)].name));
    } else {
        second = p.club < 0 ? "Club - Europe" : "Youth Player";
    }
    if (listed(p)) second += " (Listed)";
    if (p.nationality < NATIONALITIES)
        second += "   Nationality - " + std::string(NATIONALITY_TABLE[p.nationality].adjective);
    set_colour(LABEL_COLOUR);
    draw_text_centred(second, 320, 87);
}

void draw_personal_and_contract(const Card& card) {
    const Player& p = card.p();
    // The two headings in their dark colour on light bands.
    draw_heading_band(50, 109, 230, 124);
    draw_heading_band(50, 307, 230, 322);
    set_colour(HEADING_COLOUR);
    draw_text_centred("Personal Stats", 140, 111);
    draw_text_centred("Contract Info", 140, 309);

    struct Line {
        std::string_view label;
        int32_t skill;  // 0: age
    };
    constexpr std::array<Line, 11> LINES{{{"Keeping", SKILL_KEEPING},
                                          {"Tackling", SKILL_TACKLING},
                                          {"Passing", SKILL_PASSING},
                                          {"Shooting", SKILL_SHOOTING},
                                          {"Pace", SKILL_PACE},
                                          {"Throwing", SKILL_THROWING},
                                          {"Inspiration", SKILL_INSPIRATION},
                                          {"Ball Control", SKILL_BALL_CONTROL},
                                          {"Stamina", SKILL_STAMINA},
                                          {"Fitness", SKILL_FITNESS},
                                          {"Age", 0}}};
    for (std::size_t i = 0; i < LINES.size(); ++i) {
        // Eleven rows from y 134 end at y 284, above the contract heading at 307. Another row
        // would still fit, two would run into it.
        const int32_t y = 134 + 15 * static_cast<int32_t>(i);
        const bool even = i % 2 == 0;
        draw_left(LINES[i].label, 60, y, even ? 50 : 29);
        const int32_t value = LINES[i].skill ? p.skill(LINES[i].skill) : p.age;
        draw_right(number_string(value), 220, y, even ? 59 : 48);
    }

    // Records below the first real player hold nobody: no contract at all.
    const bool nobody = card.player < FIRST_REAL_PLAYER;
    const bool at_league_club = card.league_club && !nobody;
    const std::string none = "----";
    // Unlike the other contract lines, the value is worked out for players outside the league
    // clubs too. A loan replaces the figure.
    const std::string value = nobody ? none : p.loan_owner != -1 ? "On Loan" : money_text(value_player(nullptr, p));
    // The year is counted back from the current season: 0 seasons at the club gives this season's
    // year, 2 gives the year two before it. A player on loan gets an empty text.
    const std::string joined =
        p.loan_owner != -1 ? "" : number_string(FIRST_SEASON_YEAR + calendar.season - p.seasons_at_club);
    const std::array<std::pair<std::string_view, std::string>, 5> contract{{
        {"Wages", at_league_club ? money_text(p.wage) : none},
        {"Contract", at_league_club ? number_string(p.contract_weeks) : none},
        {"Value", value},
        {"Joined Club", at_league_club ? joined : none},
        {"Insured", at_league_club ? (p.insured ? "Yes" : "No") : none},
    }};
    for (std::size_t i = 0; i < contract.size(); ++i) {
        const int32_t y = 333 + 15 * static_cast<int32_t>(i);
        const bool even = i % 2 == 0;
        draw_left(contract[i].first, 60, y, even ? 50 : 29);
        draw_right(contract[i].second, 220, y, even ? 59 : 48);
    }
}

void draw_status_lines(const Card& card) {
    if (!card.league_club) return;
    const Player& p = card.p();
    // Each line that applies moves `y` down by its own height, so lines that do not apply leave no
    // gap. The order of the blocks is the order on the screen.
    int32_t y = 245;
    set_colour(STATUS_COLOUR);
    if (p.matches_banned > 0) {
        const std::string line =
            "Banned for " + number_string(p.matches_banned) + (p.matches_banned == 1 ? " match" : " matches");
        draw_left(line, TEXT_LEFT, y, STATUS_COLOUR);
        y += 17;
    }
    // A kind of 255 means no injury.
    if (p.injury_kind != 255) {
        // The weeks still to go: a length of 6 with `injury_weeks` at 2 gives 4. A result of 1 or
        // less is worded "week".
        const int32_t n = int32_t{p.injury_length} - p.injury_weeks;
        std::string line = "Carrying injury for " + number_string(n) + (n <= 1 ? " week with " : " weeks with ") +
                           std::string(p.injury_kind < INJURY_NAMES.size() ? INJURY_NAMES[p.injury_kind] : "");
        std::vector<char> buffer(line.begin(), line.end());
        buffer.push_back('\0');
        // The line count moves `y` on: one line takes 17 pixels like the other status lines, two
        // take 29. The floor of one keeps the next line from landing on this one if the count is
        // 0.
        const int32_t lines = std::max<int32_t>(1, word_wrap(buffer, TEXT_RIGHT - TEXT_LEFT));
        draw_left(buffer.data(), TEXT_LEFT, y, STATUS_COLOUR);
        y += 12 * lines + 5;
    } else if (p.skill(SKILL_FITNESS) < FITNESS_UNFIT) {
        // Reached only without an injury, so an injured player is not called unfit as well.
        draw_left("Currently unfit to play", TEXT_LEFT, y, STATUS_COLOUR);
        y += 17;
    }
    if (listed(p)) {
        draw_left(p.contract_weeks != 0 ? "On the transfer list." : "Out of contract.", TEXT_LEFT, y, STATUS_COLOUR);
        y += 17;
    }
    // The clause is read as a signed byte: 255 becomes -1 and means no clause, while 0 still
    // prints a line.
    if (static_cast<int8_t>(p.games_clause) >= 0) {
        const std::string line = money_text(p.extra_fee) + " due after " + number_string(p.games_clause) +
                                 (p.games_clause == 1 ? " appearance." : " appearances.");
        draw_left(line, TEXT_LEFT, y, STATUS_COLOUR);
        y += 17;
    }
    set_colour(LABEL_COLOUR);
    // `draw_text` returns where the text ended, and the morale word goes on from there in its own
    // colour.
    const int32_t x = draw_text("Morale: ", TEXT_LEFT, y);
    draw_left(morale_word(p.morale), x, y, STATUS_COLOUR);
    y += 17;
    set_colour(STATUS_COLOUR);
    draw_player_comment(p, TEXT_LEFT, y, TEXT_RIGHT);
    y += 17;
    draw_left("Description:", TEXT_LEFT, y, LABEL_COLOUR);
    set_colour(STATUS_COLOUR);
    draw_player_description(p, 280, y + 13, TEXT_RIGHT);
}

// The largest value of the graph's kind among what the card can show.
int32_t graph_scale(const Card& card) {
    const int k = card.graph - 1;
    // Performance is drawn against at least 100; other kinds start from this season's figure in
    // the chosen competition. `graph` must not be 0 here, as the index would be -1.
    int32_t m = card.graph == GRAPH_PERFORMANCE ? 100 : season_group(card.p(), card.competition)[k];
    // Every season counts, even those scrolled out of view, so the bars keep their size while the
    // user scrolls.
    for (const int32_t row : card.seasons) m = std::max(m, history_row(player_history_record, row)[k]);
    return m;
}

void draw_bar(int32_t value, int32_t scale, int32_t y) {
    // When all the figures are 0 the scale is 0 too, and the division below must not be reached.
    if (scale <= 0) return;
    // Whole-number division: 10 on a scale of 20 gives 102 pixels, while 1 on a scale of 300 gives
    // 0 and draws no bar.
    const int32_t width = value * BAR_SPAN / scale;
    if (width <= 0) return;
    const int32_t x2 = BAR_X + width - 1;
    set_colour(BAR_FILL);
    fill_rect(BAR_X, y + 1, x2, y + 8);
    set_colour(BAR_LIGHT_EDGE);
    draw_line(BAR_X, y + 1, x2, y + 1);
    set_colour(BAR_DARK_EDGE);
    draw_line(BAR_X, y + 8, x2, y + 8);
    set_colour(BAR_FRAME);
    draw_frame_rect(BAR_X - 1, y, x2 + 1, y + 9);
}

// The seven statistics of one line, or "--" in each place.
void draw_stat_values(const SeasonStats* s, int32_t y) {
    for (std::size_t c = 0; c < STAT_COLUMNS.size(); ++c) {
        const int32_t x = STAT_COLUMNS[c].value_x;
        // A null pointer asks for dashes, used for this season's line of a player outside the
        // league clubs.
        if (!s) {
            draw_right("--", x, y, STATUS_COLOUR);
            continue;
        }
        // This column takes two statistics, appearances and substitute appearances, so from here
        // on column c reads place c + 1: "Gls", column 1, reads place 2.
        if (c == 0) {
            draw_right(number_string((*s)[0]), x, y, STATUS_COLOUR);
            if ((*s)[1] > 0) draw_left("+" + number_string((*s)[1]), x, y, STATUS_COLOUR);
            continue;
        }
        // Goals, assists, man of the match, performance, yellow and red cards.
        draw_right(number_string((*s)[c + 1]), x, y, STATUS_COLOUR);
    }
}

void draw_statistics(const Card& card) {
    const Player& p = card.p();
    // The box's heading line on a light band: the competition and the
    // columns (or the graph's kind) in the headings' dark colour.
    draw_heading_band(253, 111, 587, 126);
    draw_left(CARD_COMPETITIONS[static_cast<std::size_t>(card.competition)], 265, 112, HEADING_COLOUR);
    draw_left("This Season", 265, THIS_SEASON_Y, STATUS_COLOUR);
    // Worked out once and used for all the lines, so their bars can be compared.
    const int32_t scale = card.graph ? graph_scale(card) : 0;
    if (card.graph) {
        draw_left(STAT_KIND_NAMES[static_cast<std::size_t>(card.graph - 1)], 360, 112, HEADING_COLOUR);
    } else {
        // The column headings in the 8-point font, which the seven fit.
        set_colour(HEADING_COLOUR);
        select_font(&newfont8);
        for (const StatColumn& c : STAT_COLUMNS) draw_text_centred(c.heading, c.heading_x, 114);
        // The rows below and the rest of the card are drawn in the normal font, so it must be put
        // back.
        select_font(&newfont);
    }
    const SeasonStats now = season_group(p, card.competition);
    if (card.graph)
        draw_bar(now[static_cast<std::size_t>(card.graph - 1)], scale, THIS_SEASON_Y);
    else
        draw_stat_values(card.league_club ? &now : nullptr, THIS_SEASON_Y);

    for (int32_t r = 0; r < HISTORY_SHOWN; ++r) {
        const int32_t i = card.scroll + r;
        if (i >= card.season_count()) break;
        const int32_t y = HISTORY_Y + HISTORY_STEP * r;
        // The year comes from the row's place in the list, not from the record: place 0 is the
        // season before the current one, place 1 the one before that. A transfer row left in the
        // list would shift the years of all the rows after it.
        draw_left(number_string(FIRST_SEASON_YEAR - 1 + calendar.season - i), 265, y, STATUS_COLOUR);
        const SeasonStats row = history_row(player_history_record, card.seasons[static_cast<std::size_t>(i)]);
        if (card.graph)
            draw_bar(row[static_cast<std::size_t>(card.graph - 1)], scale, y);
        else
            draw_stat_values(&row, y);
    }
    if (card.scrolls()) {
        draw_icon(card.held_arrow == BUTTON_UP ? 28 : 14, 592, 155);
        draw_icon(card.held_arrow == BUTTON_DOWN ? 29 : 15, 592, 220);
    }
}

void draw_card(const Card& card) {
    select_font(&newfont);
    draw_panel(30, 48, 615, 452);
    // A solid ground, so that the room behind does not speak through the text.
    set_colour(SOLID_PANEL_COLOUR);
    fill_rect(30, 48, 615, 452);
    draw_title_lines(card);
    draw_personal_and_contract(card);
    // The box has to come before the statistics, which are drawn on top of it.
    draw_framed_box(252, 111, 588, 237);
    draw_statistics(card);
    draw_status_lines(card);
    set_colour(DIALOG_TEXT_COLOUR);
    for (const auto& [id, look] : bottom_buttons(card))
        draw_button(PLAIN_BUTTONS, look.x1, BUTTON_Y, look.x2, look.text, (look.x1 + look.x2) / 2, BUTTON_TEXT_Y);
}

// The short redraw for scrolling. It brings only this season's line and the history rows to the
// screen, not the heading line; a change of competition or a newly chosen graph goes through
// `draw_card`.
void redraw_statistics(const Card& card) {
    copy_rect_between_buffers(252, 129, 588, 237, 1);
    // The rows' background: the card's own statistics box.
    draw_framed_box(252, 111, 588, 237);
    draw_statistics(card);
    present_rect(252, 129, 588, 148);
    present_rect(252, 151, 588, 237);
}

// ------------------------------------------------------------------ set-up

bool resolve_player(Card& card, int32_t index, int32_t mode) {
    const int32_t manager_club = current_slot().club;
    if (mode == CARD_MODE_OWN) {
        // A manager without a club has no squad to index, and the slot must lie within the squad's
        // present size.
        if (manager_club < 0 || index < 0 || index >= clubs[static_cast<std::size_t>(manager_club)].squad_size)
            return false;
        card.player = clubs[static_cast<std::size_t>(manager_club)].squad[static_cast<std::size_t>(index)];
        card.slot = index;
        card.own = true;
    } else {
        if (index < 0 || index >= static_cast<int32_t>(players().size())) return false;
        card.player = index;
        const Player& p = card.p();
        if (p.club > 0) card.slot = squad_slot_of_player(p.club - 1, index);
        // Only this mode can turn a player number into an own player, and only if he is also found
        // in the squad, because the shirt number and the dialogs need a real slot.
        card.own = mode == CARD_MODE_OWN_BY_PLAYER && p.club - 1 == manager_club && card.slot >= 0;
    }
    // Catches a squad entry that holds no valid player number; in the other modes the index has
    // been checked already.
    if (card.player < 0 || card.player >= static_cast<int32_t>(players().size())) return false;
    card.loaned_in = card.own && card.p().loan_owner != -1;
    card.nav_on = mode != CARD_MODE_NO_BAR;
    return true;
}

void load_history(Card& card) {
    card.seasons.clear();
    // With `seasons` left empty the card draws no history rows and no arrows.
    if (!card.league_club || history_option == 0) return;
    // This fills the shared record that later redraws read, so it must go on holding this player
    // while the card is open.
    if (read_player_history(card.player) != HISTORY_OK) return;
    // The stored row count is capped at the size of the arrays it indexes.
    const int rows = std::min<int>(player_history_record.rows, PLAYER_HISTORY_ROWS);
    // Row numbers are kept rather than copies. With rows 0 and 2 as seasons and row 1 as a
    // transfer, the list is 0, 2.
    for (int r = 0; r < rows; ++r)
        if (player_history_record.kind[r] == HISTORY_ROW_SEASON) card.seasons.push_back(r);
}

// Asked after a dialog that may have sold or released him. `club` counts from 1 and the manager's
// club from 0.
bool still_at_manager_club(const Card& card) { return card.p().club - 1 == current_slot().club; }

}  // namespace

Seam<PlayerCardDialogs> player_card_dialogs_seam(own_player_dialogs);
PlayerCardDialogs& own_player_card_dialogs() { return own_player_dialogs; }

std::string_view morale_word(int morale) {
    // 55 gives entry 5, "Satisfied". 100 gives entry 10, which repeats "Delighted" so that the top
    // figure has a word; the clamp sends figures out of range to the nearest end.
    return MORALE_WORDS[static_cast<std::size_t>(std::clamp(morale / 10, 0, 10))];
}

uint8_t player_card(int32_t index, int32_t mode, int32_t context, int32_t approach_follow_up) {
    DeskState& desk = desk_state();
    // Cleared first, so that the tests after a dialog see only an exit made from this card.
    desk.left_by_nav_bar = false;
    set_text_wrap(TEXT_LEFT, TEXT_RIGHT, WRAP_MODE_LEFT);
    Card card;
    card.context = context;
    card.buying = context == CARD_CONTEXT_BUYING;
    if (!resolve_player(card, index, mode)) return 0;
    // Must follow `resolve_player`, which finds the player, and precede `load_history`, which
    // reads this flag.
    card.league_club = card.p().club >= 1 && card.p().club <= LEAGUE_CLUBS;
    load_history(card);

    // Opened during the day's events, with no room drawn, the card has no bar.
    if (desk.drawn_room == -1) {
        card.nav_on = false;
    } else if (const uint8_t* picture = picture_buffer()) {
        // Puts the room's picture back under the bar before the bar is drawn again.
        copy_image_rect_to_buffer(8, 17, 631, 42, picture);
        draw_top_bar();
    }

    uint8_t result = 0;
    bool redraw = true;
    bool done = false;
    while (!done) {
        if (redraw) {
            // Rebuilt before each full redraw, so the table matches the buttons that `draw_card`
            // is about to show.
            build_buttons(card);
            draw_card(card);
            show_room_screen();
            redraw = false;
        }
        int32_t code = poll_input();
        // The bar gets the input before the card's own keys and buttons. With the bar off,
        // `icon_bar` is not called at all.
        if (card.nav_on && icon_bar(code)) {
            desk.left_by_nav_bar = true;
            result = 1;
            break;
        }
        if (code == KEY_ESC) break;
        if (code == INPUT_RIGHT_PRESS) {
            card.graph = 0;
            redraw = true;
            continue;
        }
        // Letting go ends the repeat and draws the arrow in its raised form again.
        if (code == INPUT_LEFT_RELEASE && card.held_arrow) {
            card.held_arrow = 0;
            redraw_statistics(card);
            continue;
        }
        int32_t id = 0;
        bool had_graph = false;
        if (code == KEY_UP || code == KEY_DOWN) {
            id = code == KEY_UP ? BUTTON_UP : BUTTON_DOWN;
            // The cursor keys do not pass through the button table, so the test for enough seasons
            // is repeated here.
            if (!card.scrolls()) continue;
        } else if (code > 0) {
            id = find_button_by_key(code, card.buttons.data());
            if (id <= 0) continue;
        } else if (code == INPUT_LEFT_PRESS) {
            // Remembered before the graph is cleared: a press that hits nothing needs a redraw
            // only if there was a graph to remove.
            had_graph = card.graph != 0;
            card.graph = 0;
            id = hit_button_table(card.buttons.data());
        } else if (code == INPUT_NONE && card.held_arrow) {
            // Held down, an arrow goes on scrolling.
            delay_hundredths(REPEAT_HUNDREDTHS);
            id = card.held_arrow;
        } else {
            continue;
        }

        // Declared outside the `if` because `look` points into it.
        std::vector<std::pair<int32_t, ButtonLook>> looks;
        if (const ButtonLook* look = look_of_button(card, id, looks)) {
            set_colour(DIALOG_TEXT_COLOUR);
            press_button_centred(PLAIN_BUTTONS, look->x1, BUTTON_Y, look->x2, look->text, (look->x1 + look->x2) / 2,
                                 BUTTON_TEXT_Y);
        }
        Player& p = card.p();
        switch (id) {
            case BUTTON_UP:
            case BUTTON_DOWN: {
                // Only a mouse press starts the repeat. A cursor key moves one row for each key
                // code received.
                if (code == INPUT_LEFT_PRESS) card.held_arrow = id;
                const bool up = id == BUTTON_UP;
                if (up && card.scroll > 0) --card.scroll;
                // With ten seasons the top row stops at 3, which puts the oldest in the seventh
                // place.
                if (!up && card.scroll < card.season_count() - HISTORY_SHOWN) ++card.scroll;
                redraw_statistics(card);
                break;
            }
            case BUTTON_COMPETITION:
                // Goes round League, Cup, Europe, Total; a new card starts on Total, so the first
                // press shows League.
                card.competition = (card.competition + 1) % 4;
                redraw = true;
                break;
            case BUTTON_FIRST:
                if (card.own) {
                    player_card_dialogs_seam->renew_contract(card.player, card.slot);
                    redraw = true;
                } else if (card.buying) {
                    // The card does not open the negotiation itself. It leaves the player, the
                    // screen to go to and the screen to return to on the desk, then ends with 1 so
                    // that the caller ends too.
                    desk.approach_player = card.player;
                    desk.hotspot = SCREEN_CODES.transfer_negotiation();
                    desk.follow_up_hotspot = approach_follow_up;
                    result = 1;
                    done = true;
                }
                break;
            case BUTTON_INSURANCE:
                player_card_dialogs_seam->insure(card.player);
                redraw = true;
                break;
            case BUTTON_LIST:
                if (!listed(p)) {
                    if (player_card_dialogs_seam->ask_asking_price(card.slot)) {
                        // Asked again because the dialog may already have listed him; he must not
                        // be added twice.
                        if (!listed(p)) add_to_transfer_list(card.player);
                    } else if (desk.left_by_nav_bar || !still_at_manager_club(card)) {
                        // With no price set, the card stays open after a plain cancel but ends if
                        // the user left by the bar or the player is no longer at the club. The
                        // `break` leaves only the switch and skips the redraw; `done` ends the
                        // loop.
                        done = true;
                        break;
                    }
                } else if (p.contract_weeks != 0) {
                    // A listed player still under contract comes off the list at once. One whose
                    // contract has run out goes to the dialog below instead.
                    unlist_own_player(card.slot);
                } else {
                    player_card_dialogs_seam->out_of_contract(card.slot);
                    if (desk.left_by_nav_bar || !still_at_manager_club(card)) {
                        done = true;
                        break;
                    }
                }
                redraw = true;
                break;
            case BUTTON_EXIT:
                done = true;
                break;
            default:
                // Ids 11 to 18 become kinds 1 to 8. A press that hit no button also arrives in
                // this branch, with an id outside that range.
                if (id > BUTTON_GRAPH && id <= BUTTON_GRAPH + 8) {
                    card.graph = id - BUTTON_GRAPH;
                    redraw = true;
                } else if (had_graph) {
                    // A click elsewhere takes the graph away.
                    redraw = true;
                }
                break;
        }
    }
    if (context != CARD_CONTEXT_NO_RESTORE) copy_rect_between_buffers(0, 43, 639, 479, 1);
    return result;
}

// ------------------------------------------------------------------ the comment

int32_t player_comment_message(int32_t player) {
    // The tests run from the strongest claim down. Best in his line, top scorer and best
    // performance return at once; later ones set `message`, which a further test may replace. A
    // bad number or a player without a club gives 0.
    if (player < 0 || player >= static_cast<int32_t>(players().size())) return 0;
    const Player& me = players()[static_cast<std::size_t>(player)];
    const int club = me.club_index();
    if (club < 0) return 0;
    const Club& c = clubs[static_cast<std::size_t>(club)];
    const int line = std::min<int>(me.position, 3);

    // Best at his own line, counting players who have not played.
    int32_t best = -1, best_rating = 0;
    for (int s = 0; s < c.squad_size; ++s) {
        const int32_t q = c.squad[static_cast<std::size_t>(s)];
        const int rating = rate_player_for_line(q, line, true);
        // Only a higher rating replaces the holder, so a tie goes to the earlier slot. The test
        // for -1 lets the first player in whatever his rating.
        if (best < 0 || rating > best_rating) {
            best = q;
            best_rating = rating;
        }
    }
    if (best == player) return FIRST_COMMENT_MESSAGE + line;

    int32_t scorer = -1, former = -1;
    int top_goals = 0, best_form = 0;
    for (int s = 0; s < c.squad_size; ++s) {
        const int32_t q = c.squad[static_cast<std::size_t>(s)];
        const Player& pq = players()[static_cast<std::size_t>(q)];
        // The same tie rule holds here: a player level with the top scorer but in a later slot is
        // not `scorer`.
        if (scorer < 0 || pq.goals[STAT_TOTAL] > top_goals) {
            scorer = q;
            top_goals = pq.goals[STAT_TOTAL];
        }
        // `former` ends as the squad member with the highest performance total.
        if (former < 0 || pq.performance[STAT_TOTAL] > best_form) {
            former = q;
            best_form = pq.performance[STAT_TOTAL];
        }
    }
    const int goals = me.goals[STAT_TOTAL];
    const int form = me.performance[STAT_TOTAL];
    // At least two goals are needed, or the first slot would claim the title in a squad that has
    // not scored.
    if (scorer == player && goals > 1) return 797;
    if (former == player && form > 50) return 798;

    int32_t message = 0;
    // Close behind the leader: with a top score of 10 he needs 8 goals, and never fewer than 3.
    // Failing that, being within five of the best performance gives 801, if that best is above 50.
    if (goals >= 3 && goals + 2 >= top_goals)
        message = 800;
    else if (form + 5 >= best_form && best_form > 50)
        message = 801;

    int32_t valuable = -1, lowest_paid = -1;
    int32_t top_value = 0, lowest_wage = LOWEST_WAGE_START;
    for (int s = 0; s < c.squad_size; ++s) {
        const int32_t q = c.squad[static_cast<std::size_t>(s)];
        const Player& pq = players()[static_cast<std::size_t>(q)];
        const int32_t value = value_player(nullptr, pq);
        if (valuable < 0 || value > top_value) {
            valuable = q;
            top_value = value;
        }
        if (pq.wage < lowest_wage) {
            lowest_paid = q;
            lowest_wage = pq.wage;
        }
    }
    // Replaces a message set above: being the most valuable outranks being close to the leaders.
    if (valuable == player) message = 799;
    if (message == 0) {
        if (lowest_paid == player) message = 803;
        // Comes second, so a regular who is also the lowest paid gets 802. The division drops the
        // remainder: after 10 matches the limit is 7, so he needs 8 appearances, and nothing is
        // said before the seventh match.
        if (c.matches_played > 6 && me.appearances[STAT_TOTAL] > c.matches_played * 3 / 4) message = 802;
    }
    return message;
}

int32_t comment_speech_sample(int32_t message, int32_t personality) {
    if (message < FIRST_COMMENT_MESSAGE || message >= FIRST_COMMENT_MESSAGE + 11) return 0;
    // Message 797 with personality 7: entry 4 is 148, voice 7 % 5 = 2 adds 22, and the sample is
    // 170.
    return COMMENT_SPEECH[static_cast<std::size_t>(message - FIRST_COMMENT_MESSAGE)] +
           COMMENT_VOICE_STEP * (personality % 5);
}

uint8_t player_description(int32_t player) {
    const int32_t message = player_comment_message(player);
    if (message == 0) return 0;
    // A message other than 0 proves that the number was in range, so it needs no second check.
    const Player& me = players()[static_cast<std::size_t>(player)];
    draw_panel(120, 200, 520, 280);
    set_colour(DIALOG_TEXT_COLOUR);
    set_text_wrap(140, 500, 1);
    render_screen_text(320, 234, message, {player});
    present_rect(119, 199, 524, 284);
    play_speech(comment_speech_sample(message, me.personality));
    set_pointer_arrow();
    for (;;) {
        const int32_t code = poll_input();
        if (code > 0 || code == INPUT_LEFT_PRESS || code == INPUT_RIGHT_PRESS) break;
    }
    return 1;
}

}  // namespace vlm2
