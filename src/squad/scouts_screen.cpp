// The scouts screen (see scouts_screen.h).
#include "squad/scouts_screen.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "club/scout_search.h"
#include "club/staff_contracts.h"
#include "common/fixed_text.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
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
#include "squad/player_card.h"
#include "squad/scouting.h"

namespace vlm2 {

namespace {

// Runs the screen on which a manager handles his scouts, drawn as three bands, one for a slot. A
// ScoutsScreen value holds the selected band, which panel is open in it, the search criteria and
// the results found. The loop polls one input code at a time, tries the button row first and the
// selected band's controls second, changes that value and then paints the whole screen again from
// it. Drawing and hit testing work from the same pixel places relative to band_top, so a change of
// layout has to reach both. Search results last no longer than the visit; assign_scout is what
// records a choice.
constexpr int32_t TEXT_COLOUR = 48, HEADING_COLOUR = 16;
constexpr std::array<std::string_view, 3> RATING_WORDS{"Average", "Good", "Superb"};
constexpr std::array<std::string_view, 4> POSITION_WORDS{"Goalie", "Defender", "Midfielder", "Attacker"};
constexpr std::array<std::string_view, 4> POSITION_NAMES{"Goalkeeper", "Defender", "Midfielder", "Attacker"};
constexpr std::array<std::string_view, 4> CONTRACT_NAMES{"Expired", "3 Months Left", "Transfer Listed", "Any"};
constexpr std::array<std::string_view, 3> CARD_WORDS{"None", "Yellow", "Red"};

// Slot 0 starts at 80, slot 1 at 200 and slot 2 at 320; the last band ends at 440, where
// draw_scouts places the rule above the button row.
int32_t band_top(int s) { return 80 + 120 * s; }

// A negative index, or one past the end of the table, gives null, so callers must test the result
// before using it.
const Player* player_at(int32_t index) {
    const std::span<Player> table = players();
    return index >= 0 && static_cast<std::size_t>(index) < table.size() ? &table[static_cast<std::size_t>(index)]
                                                                        : nullptr;
}

// Takes an index from 0, while Player::club counts from 1, so callers that hold a player subtract
// one first. An index outside the table, such as the -1 of scout_report_opposition, gives an empty
// text.
std::string_view club_name(int club) {
    return club >= 0 && club < ALL_CLUBS ? text_of(clubs[static_cast<std::size_t>(club)].name) : "";
}

// The watched player of slot s, when the slot's scout is hired and the
// number names a player.
const Player* watched(int s) {
    const ManagerSlot& ms = current_slot();
    // A number left in the target of a slot at or above the hired count is ignored, so it is not
    // shown as a watched player.
    if (s < 0 || s >= hired_scouts(ms)) return nullptr;
    return player_at(ms.scout_targets[s]);
}

// Null for a slot without a hired scout and for -1, so the state with nothing selected can be
// passed in without a test of its own.
const StaffMember* scout_at(int s) {
    const ManagerSlot& ms = current_slot();
    return s >= 0 && s < hired_scouts(ms) ? staff_member_at(ms.scouts[s]) : nullptr;
}

// ------------------------------------------------------------------ state

enum Control : int32_t {
    // Ids begin at 1 because control_at returns 0 for a point that hits nothing. The three skill
    // ids must stay consecutive: the skill's index is worked out as id - C_SKILL_1.
    C_POSITION = 1,
    C_SKILL_1,
    C_SKILL_2,
    C_SKILL_3,
    C_MIN_AGE,
    C_AGE_RANGE,
    C_MAX_AGE,
    C_MIN_VALUE,
    C_VALUE_RANGE,
    C_MAX_VALUE,
    C_CONTRACT,
    C_SEARCH,
    C_CANCEL,
    C_WATCH,
    // The switches have 20 to 39 to themselves. Result rows must stay the highest range, since the
    // click test for them has no upper limit.
    C_FIRST_DIVISION = 20,  // + switch
    C_FIRST_RESULT = 40,    // + row
};
// A button's id is its place in BUTTONS plus one; the drawing and the hotspot table both rely on
// that, so the two orders must agree.
enum Button : int32_t { B_NEW_SEARCH = 1, B_VIEW, B_APPROACH, B_EXIT, B_CLUBS };

// At most one of criteria and results is true: New Search works with both off, Search swaps one
// for the other, and Cancel and Watch close the panel. While a panel is open, selected names a
// band with a hired scout, because New Search needs one and the selection is not moved until the
// panel closes.
struct ScoutsScreen {
    int selected = -1;
    bool criteria = false, results = false;
    ScoutCriteria c = default_scout_criteria();
    SearchResults found;
    // An index into found.hits, meaningful when found.count is above 0; a new search sets it back
    // to the first row.
    int result_row = 0;
    int32_t last_result_click = -1;  // the row clicked last, for the double click
};

bool new_search_enabled(const ScoutsScreen& s) { return scout_at(s.selected) && !s.criteria && !s.results; }
// With results open the button belongs to the highlighted result; otherwise it belongs to the
// player the selected scout watches. With the criteria open there is no player to show.
bool view_enabled(const ScoutsScreen& s) {
    if (s.results) return s.found.count > 0;
    return !s.criteria && watched(s.selected);
}
bool approach_enabled(const ScoutsScreen& s) { return !s.criteria && !s.results && watched(s.selected); }

// ------------------------------------------------------------------ drawing

void draw_small_button(int32_t x1, int32_t y1, int32_t x2, std::string_view text) {
    select_font(&newfont8);
    set_colour(TEXT_COLOUR);
    draw_button(SMALL_BUTTONS, x1, y1, x2, text, (x1 + x2) / 2, y1 + 5);
}

// Fills the left column of a band. An open panel changes the lines of the selected band alone and
// ends the function early, so its heading stands where the watched player would.
void draw_scout_part(const ScoutsScreen& s, int slot) {
    const int32_t y = band_top(slot);
    select_font(&newfont8);
    set_colour(TEXT_COLOUR);
    const StaffMember* scout = scout_at(slot);
    if (!scout) {
        draw_text_centred("No Scout", 102, y + 6);
        return;
    }
    draw_text_centred("Scout " + std::string(text_of(scout->name)), 102, y + 6);
    // A rating above 2 still reads "Superb", which keeps the lookup inside the three words.
    draw_text_centred("(Age " + std::to_string(scout->age) + ", " +
                          std::string(RATING_WORDS[std::min<std::size_t>(scout->rating, 2)]) + ")",
                      102, y + 22);
    const bool mine = slot == s.selected;
    if (mine && s.criteria) {
        draw_text_centred("Search Criteria", 102, y + 50);
        return;
    }
    if (mine && s.results) {
        draw_text_centred("Recommends The Following", 102, y + 50);
        return;
    }
    if (const Player* p = watched(slot)) {
        draw_text_centred("Watching", 102, y + 50);
        draw_text_centred(std::string(text_of(p->first_name)) + " " + std::string(text_of(p->surname)), 102, y + 65);
        // Club numbers count from 1 here, so club 5 is entry 4 of the table. A player with zero or
        // a negative number has no club line and shows his position instead.
        if (p->club > 0) {
            const int club = p->club - 1;
            draw_text_centred("of " + std::string(club_name(club)), 102, y + 80);
            int j = 0;
            if (club < ALL_CLUBS) {
                const Club& c = clubs[static_cast<std::size_t>(club)];
                const int32_t me = current_slot().scout_targets[slot];
                // The player's place in the club's squad decides how he is described below. The
                // smaller of squad_size and SQUAD_MAX keeps the search within the array.
                for (int k = 0; k < std::min<int>(c.squad_size, SQUAD_MAX); ++k)
                    if (c.squad[static_cast<std::size_t>(k)] == me) j = k;
            }
            // Places 0 to 10 are printed from 1, so place 10 reads "(No. 11)"; places 11 to 13 are
            // substitutes and those from 14 on are reserves.
            draw_text_centred(j < 11   ? "(No. " + std::to_string(j + 1) + ")"
                              : j < 14 ? "(Sub)"
                                       : "(Reserve)",
                              102, y + 95);
        } else {
            draw_text_centred(POSITION_WORDS[std::min<std::size_t>(p->position, 3)], 102, y + 90);
        }
    } else {
        draw_text_centred("Idle", 102, y + 50);
    }
}

// Fills the right side of a band with one row for a reported match and the scout's comment below.
// It draws nothing for a slot without a watched player, and draw_scouts skips it for a band whose
// panel is open.
void draw_report(int slot) {
    const ManagerSlot& ms = current_slot();
    const Player* p = watched(slot);
    if (!p) return;
    const int32_t y = band_top(slot);
    select_font(&newfont8);
    set_colour(HEADING_COLOUR);
    draw_text("Opposition", 205, y + 10);
    draw_text_centred("Score", 333, y + 10);
    draw_text_centred("Perf", 376, y + 10);
    draw_text_centred("Goals", 421, y + 10);
    draw_text_centred("Assists", 476, y + 10);
    draw_text_centred("Cards", 529, y + 10);
    draw_text_centred("Injured", 584, y + 10);
    const ScoutReport& r = ms.scout_reports[slot];
    const int n = report_matches(r);
    for (int k = 0; k < n; ++k) {
        // Rows are 12 pixels apart, so row 4 takes y + 72 to y + 83. The comment starts at y + 90,
        // which limits how many rows fit.
        const int32_t ry = y + 24 + 12 * k;
        set_colour(k % 2 ? 6 : 4);
        // The test is on the player's own club number: when it is negative, the rows read "Europe"
        // and the stored opposition is not looked up.
        draw_text(p->club < 0 ? std::string_view("Europe") : club_name(scout_report_opposition(r, k)), 205, ry);
        draw_text_centred(scout_report_score(r, k), 333, ry);
        // The cast reads the rating as a signed byte, so a stored 255 prints as -1.
        draw_text_centred(std::to_string(static_cast<int8_t>(r.rating[k])), 376, ry);
        draw_text_centred(std::to_string(r.goals[k]), 421, ry);
        draw_text_centred(std::to_string(r.assists[k]), 476, ry);
        // Values other than 1 and 2 read "None", so an unexpected value cannot index past the
        // words.
        draw_text_centred(CARD_WORDS[r.card[k] == 1 ? 1 : r.card[k] == 2 ? 2 : 0], 529, ry);
        draw_text_centred(r.injured[k] ? "Yes" : "No", 584, ry);
    }
    set_colour(TEXT_COLOUR);
    std::string comment = scout_report_comment(ms, slot);
    set_text_wrap(205, 600, 0);
    // word_wrap works on a writable buffer, so the comment is copied with a closing zero. The view
    // made afterwards stops at that zero and holds the lines parted by '\n'.
    std::vector<char> buffer(comment.begin(), comment.end());
    buffer.push_back('\0');
    word_wrap(std::span<char>(buffer.data(), buffer.size()));
    std::string_view wrapped(buffer.data());
    int32_t line_y = y + 90;
    // Splits at the line breaks. For "ab\ncd", of size 5, it draws from 0 and from 3, then at
    // becomes 6 and the loop ends. An empty text passes once and draws an empty line.
    for (std::size_t at = 0; at <= wrapped.size();) {
        std::size_t end = wrapped.find('\n', at);
        if (end == std::string_view::npos) end = wrapped.size();
        draw_text(wrapped.substr(at, end - at), 205, line_y);
        line_y += font_line_step();
        at = end + 1;
    }
}

// Edges belong to the rectangle on all four sides, as control_at tests them.
struct ControlRect {
    int32_t x1, y1, x2, y2;  // relative y to the band top
    int32_t id;
};

// The one table of the criteria panel's places, used by draw_criteria to draw the boxes and by
// control_at to find the one clicked. The Search and Cancel buttons are drawn from numbers of
// their own, so moving them means changing both places.
std::vector<ControlRect> criteria_controls() {
    std::vector<ControlRect> t{
        {258, 6, 341, 24, C_POSITION},   {469, 6, 491, 24, C_SKILL_1},    {529, 6, 551, 24, C_SKILL_2},
        {589, 6, 611, 24, C_SKILL_3},    {259, 36, 281, 53, C_MIN_AGE},   {282, 36, 292, 53, C_AGE_RANGE},
        {293, 36, 317, 53, C_MAX_AGE},   {393, 36, 495, 53, C_MIN_VALUE}, {496, 36, 508, 53, C_VALUE_RANGE},
        {509, 36, 611, 53, C_MAX_VALUE}, {259, 96, 381, 113, C_CONTRACT}, {529, 65, 611, 83, C_SEARCH},
        {529, 95, 611, 113, C_CANCEL},
    };
    // Switches are 40 pixels apart and 29 wide: switch 2 covers 337 to 365.
    for (int i = 0; i < SEARCH_DIVISION_SWITCHES; ++i)
        t.push_back({257 + 40 * i, 68, 285 + 40 * i, 79, C_FIRST_DIVISION + i});
    return t;
}

// The caller gives the text's centre because it can lie a pixel off the middle of the box: the
// highest age has a box from 293 to 317, whose middle is 305, and its text is centred on 306.
void draw_boxed(const ControlRect& r, int32_t y, std::string_view text, int32_t cx) {
    draw_framed_box(r.x1, y + r.y1, r.x2, y + r.y2);
    set_colour(TEXT_COLOUR);
    draw_text_centred(text, cx, y + r.y1 + 4);
}

// Shows the criteria as they stand in s.c. It needs a selected band, since the whole panel is
// placed from that band's top.
void draw_criteria(const ScoutsScreen& s) {
    const int32_t y = band_top(s.selected);
    const ScoutCriteria& c = s.c;
    select_font(&newfont8);
    const std::vector<ControlRect> t = criteria_controls();
    // An id that is not in the table gives a rectangle of zeros, so a new control must be added to
    // criteria_controls before it is drawn here.
    auto rect = [&](int32_t id) {
        for (const ControlRect& r : t)
            if (r.id == id) return r;
        return ControlRect{};
    };
    set_colour(HEADING_COLOUR);
    draw_text_right("Position", 245, y + 10);
    draw_boxed(rect(C_POSITION), y, POSITION_NAMES[std::min<std::size_t>(c.position, 3)], 300);
    // draw_boxed leaves the text colour set, so the heading colour has to be chosen again before a
    // label that follows a box.
    set_colour(HEADING_COLOUR);
    draw_text("Skills", 410, y - 4 + 10);
    constexpr std::array<std::string_view, 3> ORDINALS{"1st", "2nd", "3rd"};
    for (int k = 0; k < 3; ++k) {
        set_colour(HEADING_COLOUR);
        draw_text_right(ORDINALS[static_cast<std::size_t>(k)], 465 + 60 * k, y + 10);
        // The criteria hold indices into SEARCH_SKILLS, and they are used here without a range
        // test; whatever sets c.skills must keep to that table.
        draw_boxed(rect(C_SKILL_1 + k), y,
                   SEARCH_SKILLS[static_cast<std::size_t>(c.skills[static_cast<std::size_t>(k)])].header, 480 + 60 * k);
    }
    set_colour(HEADING_COLOUR);
    draw_text_right("Age", 245, y + 40);
    draw_boxed(rect(C_MIN_AGE), y, std::to_string(c.min_age), 270);
    draw_boxed(rect(C_AGE_RANGE), y, "-", 287);
    draw_boxed(rect(C_MAX_AGE), y, std::to_string(c.max_age), 306);
    set_colour(HEADING_COLOUR);
    draw_text("Value", 350, y + 40);
    // The limits are kept as places in a list of steps, not as sums of money. VALUE_UNLIMITED and
    // above read "Unlimited", and a negative place reads the first step.
    auto value_text = [](int index) {
        return index >= VALUE_UNLIMITED ? std::string("Unlimited")
                                        : money_text(SEARCH_VALUE_STEPS[static_cast<std::size_t>(std::max(index, 0))]);
    };
    draw_boxed(rect(C_MIN_VALUE), y, value_text(c.min_value), 444);
    draw_boxed(rect(C_VALUE_RANGE), y, "-", 502);
    draw_boxed(rect(C_MAX_VALUE), y, value_text(c.max_value), 560);
    set_colour(HEADING_COLOUR);
    draw_text_right("Division", 245, y + 70);
    for (int i = 0; i < SEARCH_DIVISION_SWITCHES; ++i) {
        const ControlRect r = rect(C_FIRST_DIVISION + i);
        // A division that is switched on has a tiled ground and normal text; one that is off has a
        // framed box and dimmed text.
        if (c.divisions[static_cast<std::size_t>(i)])
            tile_background(r.x1, y + r.y1, r.x2, y + r.y2);
        else
            draw_framed_box(r.x1, y + r.y1, r.x2, y + r.y2);
        set_colour(c.divisions[static_cast<std::size_t>(i)] ? TEXT_COLOUR : DIMMED_TEXT_COLOUR);
        // The switch for players abroad has no division name to look up, so it is tested before
        // the names are indexed.
        const std::string_view name =
            i == SEARCH_ABROAD ? std::string_view("Fgn") : EDITION.division_short_names[static_cast<std::size_t>(i)];
        draw_text_centred(name, 271 + 40 * i, y + r.y1 + 2);
    }
    set_colour(HEADING_COLOUR);
    draw_text_right("Contract", 245, y + 100);
    draw_boxed(rect(C_CONTRACT), y, CONTRACT_NAMES[std::min<std::size_t>(c.contract, 3)], 320);
    draw_small_button(529, y + 65, 611, "Search");
    draw_small_button(529, y + 95, 611, "Cancel");
}

// Lists the scout's recommendations with the chosen row highlighted. It needs a selected band, as
// draw_criteria does.
void draw_results(const ScoutsScreen& s) {
    const int32_t y = band_top(s.selected);
    select_font(&newfont8);
    set_colour(HEADING_COLOUR);
    draw_text("Player", 205, y + 10);
    draw_text("Club", 340, y + 10);
    draw_text_centred("Division", 495, y + 10);
    for (int k = 0; k < s.found.count; ++k) {
        const Player* p = player_at(s.found.hits[static_cast<std::size_t>(k)].player);
        // A hit without a player leaves its row empty. The later rows do not move up, so they stay
        // under the places control_at tests.
        if (!p) continue;
        const int32_t ry = y + 30 + 15 * k;
        // The highlight covers just the area that takes the click in control_at: row 2 runs from y
        // + 58 to y + 70.
        if (k == s.result_row) tile_background(201, y + 28 + 15 * k, 520, y + 40 + 15 * k);
        set_colour(TEXT_COLOUR);
        // A long name is cut off before the Club column at 340. The full clip must be set again
        // afterwards, or the columns to the right would not appear.
        set_clip_rect(0, 0, 338, SCREEN_H - 1);
        draw_text(std::string(text_of(p->surname)) + ", " + std::string(text_of(p->first_name)), 205, ry);
        set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
        if (p->club < 0) {
            draw_text("Europe", 340, ry);
            continue;
        }
        set_clip_rect(0, 0, 478, SCREEN_H - 1);
        draw_text(club_name(p->club - 1), 340, ry);
        set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
        if (p->club - 1 < LEAGUE_CLUBS) {
            const int d = clubs[static_cast<std::size_t>(p->club - 1)].division;
            draw_text_centred(EDITION.division_short_names[std::min<std::size_t>(d, MAX_DIVISIONS - 1)], 495, ry);
        }
    }
    // control_at accepts a click on Watch under the same condition, so the button is absent when
    // there is nothing to assign.
    if (s.found.count > 0)
        draw_small_button(529, y + 65, 611, "Watch");
    else
        draw_text("No Players Matched", 205, y + 40);
    draw_small_button(529, y + 95, 611, "Cancel");
}

struct ButtonPlace {
    int32_t x1, x2;
    std::string_view text;
    uint8_t key;
};
// The four buttons of the row, then "Clubs" in the gap after "New Search":
// the selected scout's way to the Select Club and Select Player pickers, by
// mouse only. The scout's band has no room for it: his lines and the
// watched player's fill it.
constexpr std::array<ButtonPlace, 5> BUTTONS{{{39, 151, "New Search", 'N'},
                                              {199, 311, "View Player", 'V'},
                                              {329, 441, "Approach Player", 'A'},
                                              {489, 601, "Exit", 'X'},
                                              {156, 194, "Clubs", NO_HOT_KEY}}};

// One answer serves both the shading of the row and the test after a press, so a dimmed button
// does nothing either. Exit falls to the default and stays enabled.
bool button_enabled(const ScoutsScreen& s, int id) {
    switch (id) {
        case B_NEW_SEARCH:
        case B_CLUBS:
            return new_search_enabled(s);
        case B_VIEW:
            return view_enabled(s);
        case B_APPROACH:
            return approach_enabled(s);
        default:
            return true;
    }
}

void draw_button_row(const ScoutsScreen& s, int pressed = 0) {
    select_font(&newfont);
    for (int id = B_NEW_SEARCH; id <= B_CLUBS; ++id) {
        const ButtonPlace& b = BUTTONS[static_cast<std::size_t>(id - 1)];
        set_colour(TEXT_COLOUR);
        if (id == pressed)
            press_button_centred(DIALOG_BUTTONS, b.x1, 446, b.x2, b.text, (b.x1 + b.x2) / 2, 450);
        else
            draw_button(DIALOG_BUTTONS, b.x1, 446, b.x2, b.text, (b.x1 + b.x2) / 2, 450);
        // The shade goes over the finished button and reaches one pixel past it on both sides, so
        // it has to come after the drawing.
        if (!button_enabled(s, id)) shade_rect(b.x1 - 1, 446, b.x2 + 1, 468);
    }
}

void draw_scouts(const ScoutsScreen& s) {
    // The selection is noted on the desk at each redraw, so it is already up to date when "Clubs"
    // leaves for the pickers.
    desk_state().chosen_scout = s.selected;
    set_draw_target(0);
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    copy_buffer_whole(1);
    draw_panel(20, 55, 619, 473);
    set_colour(SOLID_PANEL_COLOUR);
    fill_rect(23, 81, 616, 439);
    tile_background(20, 55, 619, 80);
    tile_background_alt(20, 440, 619, 473);
    for (const int32_t y : {80, 200, 320, 440}) draw_hrule(20, y, 619);
    for (int k = 0; k < 3; ++k) draw_vrule(185, band_top(k) + 1, band_top(k) + 119);
    set_colour(TEXT_COLOUR);
    draw_title_text_centred("Scouts", 102, 62);
    draw_title_text_centred("Reports", 402, 62);
    for (int k = 0; k < 3; ++k) {
        draw_scout_part(s, k);
        // An open panel takes the place of the report in the selected band; the other bands go on
        // showing theirs.
        if (k == s.selected && s.criteria)
            draw_criteria(s);
        else if (k == s.selected && s.results)
            draw_results(s);
        else
            draw_report(k);
        // Shading comes after the band's contents so that it dims them too. With nothing selected,
        // no band is shaded.
        if (s.selected >= 0 && k != s.selected) shade_rect(21, band_top(k) + 1, 618, band_top(k) + 119);
    }
    draw_button_row(s);
}

// A click on a control of the open panel: left steps forward, right back.
void click_control(ScoutsScreen& s, int32_t id, bool left) {
    ScoutCriteria& c = s.c;
    switch (id) {
        case C_POSITION:
            if (!left) return;
            c.position = static_cast<uint8_t>((c.position + 1) % 4);
            // A change of position replaces the three skills with the defaults of the new
            // position, and a choice made by hand is lost.
            c.skills = SEARCH_DEFAULT_SKILLS[c.position];
            return;
        case C_SKILL_1:
        case C_SKILL_2:
        case C_SKILL_3:
            step_search_skill(c, id - C_SKILL_1, left);
            return;
        case C_MIN_AGE:
            step_min_age(c, left);
            return;
        case C_MAX_AGE:
            step_max_age(c, left);
            return;
        case C_AGE_RANGE:
            shift_age_range(c, left);
            return;
        case C_MIN_VALUE:
            step_min_value(c, left);
            return;
        case C_MAX_VALUE:
            step_max_value(c, left);
            return;
        case C_VALUE_RANGE:
            shift_value_range(c, left);
            return;
        case C_CONTRACT:
            // Steps through the four choices and wraps, so "Any" is followed by "Expired".
            if (left) c.contract = static_cast<uint8_t>((c.contract + 1) % 4);
            return;
        default:
            // A right press on Search or Cancel also arrives here; those ids lie below the range
            // of the switches, so nothing changes.
            if (left && id >= C_FIRST_DIVISION && id < C_FIRST_DIVISION + SEARCH_DIVISION_SWITCHES)
                c.divisions[static_cast<std::size_t>(id - C_FIRST_DIVISION)] =
                    !c.divisions[static_cast<std::size_t>(id - C_FIRST_DIVISION)];
            return;
    }
}

// Gives the id of the control under the pointer in the selected band, or 0. What counts as a
// control depends on the open panel; with none open the result is 0 and the caller tests the bands
// itself.
int32_t control_at(const ScoutsScreen& s, int32_t x, int32_t y) {
    if (s.selected < 0) return 0;
    const int32_t top = band_top(s.selected);
    if (y < top || y > top + 119) return 0;
    const int32_t ry = y - top;
    if (s.criteria) {
        for (const ControlRect& r : criteria_controls())
            if (x >= r.x1 && x <= r.x2 && ry >= r.y1 && ry <= r.y2) return r.id;
        return 0;
    }
    if (s.results) {
        if (x >= 529 && x <= 611 && ry >= 95 && ry <= 113) return C_CANCEL;
        if (s.found.count > 0 && x >= 529 && x <= 611 && ry >= 65 && ry <= 83) return C_WATCH;
        // Rows are 15 pixels apart and 13 high, so the two pixels between them hit nothing: row 0
        // takes 28 to 40 and row 1 takes 43 to 55.
        for (int k = 0; k < s.found.count; ++k)
            if (x >= 201 && x <= 520 && ry >= 28 + 15 * k && ry <= 40 + 15 * k) return C_FIRST_RESULT + k;
        return 0;
    }
    return 0;
}

}  // namespace

// When the player's side was away, the home club is the opposition, and the reverse. A row outside
// the report gives -1, which club_name turns into an empty text.
int scout_report_opposition(const ScoutReport& report, int k) {
    if (k < 0 || k >= SCOUT_REPORT_MATCHES) return -1;
    return report.away_side[k] ? report.home_club[k] : report.away_club[k];
}

// Goals are stored by home and away and turned to the player's point of view: a match that ended 1
// to 3 with his side away reads "3-1(A)".
std::string scout_report_score(const ScoutReport& report, int k) {
    if (k < 0 || k >= SCOUT_REPORT_MATCHES) return "";
    const bool away = report.away_side[k] != 0;
    const int own = away ? report.away_goals[k] : report.home_goals[k];
    const int other = away ? report.home_goals[k] : report.away_goals[k];
    return std::to_string(own) + "-" + std::to_string(other) + (away ? "(A)" : "(H)");
}

void scouts_screen() {
    DeskState& desk = desk_state();
    const ScreenCodes& codes = SCREEN_CODES;
    // Hotspot 0 stands for the room's own screen, so the plain exits by Esc and "Exit" need set
    // nothing more.
    desk.hotspot = 0;
    stop_short_timer();
    ScoutsScreen s;
    std::array<HotspotButton, BUTTONS.size() + 1> buttons{};
    for (std::size_t k = 0; k < BUTTONS.size(); ++k)
        buttons[k] = {BUTTONS[k].x1, 446, BUTTONS[k].x2, 468, static_cast<int32_t>(k + 1), BUTTONS[k].key};
    // hit_button_table and find_button_by_key receive a bare pointer, so this entry with -1 marks
    // the end of the table; the array has one place more than BUTTONS for it.
    buttons[BUTTONS.size()] = {-1, 0, 0, 0, 0, NO_HOT_KEY};
    draw_scouts(s);
    show_room_screen();
    for (;;) {
        const int32_t code = poll_input();
        // The navigation bar is asked first, so its choices work whatever panel is open.
        if (icon_bar(code)) return;
        if (code == KEY_ESC) return;
        if (code == INPUT_NONE) continue;
        const PointerState& p = pointer_state();
        int32_t id = -1;
        if (code == INPUT_LEFT_PRESS) {
            id = hit_button_table(buttons.data());
        } else if (code > 0) {
            // Codes above zero are keys. A right press passes on with id still -1, since it may
            // act on a control of the band; the remaining codes are dropped.
            id = find_button_by_key(code, buttons.data());
        } else if (code != INPUT_RIGHT_PRESS) {
            continue;
        }
        if (id > 0) {
            if (!button_enabled(s, id)) continue;
            draw_button_row(s, id);
            if (id == B_EXIT) return;
            if (id == B_CLUBS) {
                // Select Club opens next and Select Player is set to follow it.
                desk.hotspot = codes.select_club;
                desk.follow_up_hotspot = codes.select_player();
                return;
            }
            if (id == B_NEW_SEARCH) {
                s.criteria = true;
                // The skills are set anew for each search, while position, ages, values, divisions
                // and contract keep what was chosen earlier in this visit.
                s.c.skills = {0, 2, 5};
            } else if (id == B_VIEW) {
                // view_enabled has already made sure of a result row or a watched player, so both
                // lookups have something to read.
                const int32_t player = s.results ? s.found.hits[static_cast<std::size_t>(s.result_row)].player
                                                 : current_slot().scout_targets[s.selected];
                const int32_t room = desk.room;
                // A choice on the navigation bar inside the card ends this screen too, unless it
                // was "Exit Current Screen". In that case the room and hotspot are put back and
                // the screen stays.
                if (player_card(player, CARD_MODE_ANY, CARD_CONTEXT_WATCH) == 1 && !nav_exit_chosen()) return;
                desk.room = room;
                desk.hotspot = 0;
            } else if (id == B_APPROACH) {
                desk.approach_player = current_slot().scout_targets[s.selected];
                // The scouts screen is set as the follow-up, so the way leads back here after the
                // negotiation.
                desk.follow_up_hotspot = codes.scouts;
                desk.hotspot = codes.transfer_negotiation();
                return;
            }
            draw_scouts(s);
            present_screen();
            continue;
        }
        // A key that belongs to no button stops here; what follows needs the pointer's place.
        if (code > 0) continue;
        const bool left = code == INPUT_LEFT_PRESS;
        const int32_t control = control_at(s, p.x, p.y);
        if (s.criteria && control == C_SEARCH && left) {
            s.criteria = false;
            s.results = true;
            const StaffMember* scout = scout_at(s.selected);
            // The scout's own rating goes into the search, with 0 in its place if no scout is
            // found.
            s.found = scout_search(current_slot(), s.c, scout ? scout->rating : 0);
            s.result_row = 0;
        } else if ((s.criteria || s.results) && control == C_CANCEL && left) {
            s.criteria = s.results = false;
        } else if (s.criteria && control > 0) {
            click_control(s, control, left);
        } else if (s.results && control == C_WATCH && left) {
            // Must come before the selection is cleared, since selected names the scout's slot.
            // control_at offers Watch only with at least one hit, so result_row has a player.
            assign_scout(s.found.hits[static_cast<std::size_t>(s.result_row)].player, s.selected);
            s.results = false;
            s.selected = -1;
        } else if (s.results && control >= C_FIRST_RESULT && left) {
            const int row = control - C_FIRST_RESULT;
            // A double click is the same row pressed again while the short timer runs. A press on
            // row 2 and then on row 3 selects row 3 and starts the wait afresh.
            const bool twice = row == s.last_result_click && short_timer_running();
            s.result_row = row;
            s.last_result_click = row;
            start_short_timer();
            if (twice) {
                const int32_t room = desk.room;
                if (player_card(s.found.hits[static_cast<std::size_t>(row)].player, CARD_MODE_ANY,
                                CARD_CONTEXT_WATCH) == 1 &&
                    !nav_exit_chosen())
                    return;
                desk.room = room;
                desk.hotspot = 0;
            }
        } else if (!s.criteria && !s.results) {
            // With no panel open, a right press takes the selection away and the bands lose their
            // shading.
            if (!left) {
                s.selected = -1;
            } else {
                // A band can be selected only if it has a hired scout. The comparisons are strict,
                // so the rules between bands belong to neither, and a press elsewhere keeps the
                // present selection.
                for (int k = 0; k < 3; ++k)
                    if (p.x >= 20 && p.x <= 619 && p.y > band_top(k) && p.y < band_top(k) + 120 && scout_at(k))
                        s.selected = k;
            }
        } else {
            // A press that hits nothing in an open panel changes nothing, so the redraw is
            // skipped.
            continue;
        }
        draw_scouts(s);
        present_screen();
    }
}

}  // namespace vlm2
