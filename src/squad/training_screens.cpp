// The training screens of the changing room (see training_screens.h).
#include "squad/training_screens.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "club/staff_contracts.h"
#include "club/training_settings.h"
#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "setup/world_loading.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/dos/sprites.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/dialog_buttons.h"
#include "shell/toolkit/layout.h"
#include "shell/toolkit/message_box.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"
#include "squad/bench_room.h"

namespace vlm2 {

namespace {

// Draws and runs four training screens: the per-player list, the weekly team plan, the camp
// booking and the assistant's proposed week. They work on the current manager's slot, and the
// chosen coach outlives a visit in a variable shared by the whole namespace. Each screen paints
// itself in full, then loops on polled input: the icon bar gets the code first, then Esc, then the
// screen's own buttons, and a change leads to another full repaint. To go on to another screen, a
// loop stores that screen's code in the desk state, sets the bench's keep-screen flag and returns,
// so the caller makes the switch.
constexpr int32_t TEXT_COLOUR = 48, HEADER_COLOUR = 16, DIM_HEADER_COLOUR = 6, SELECTED_COLOUR = 11;
constexpr int32_t FRAME_COLOUR = 79;
// Indexed by the speciality minus SPECIALITY_ALL_SKILLS, so the order here must follow those
// codes.
constexpr std::array<std::string_view, 3> SPECIALITY_WORDS_TAIL{"All", "Scout", "Physio"};
// Indexed by skill code minus 1, because code 0 means no skill: code 1 gives "Keeping" and code 10
// gives "Ball Control".
constexpr std::array<std::string_view, 10> SKILL_NAMES{"Keeping", "Tackling", "Passing", "Shooting", "Pace",
                                                       "Fitness", "Throwing", "Stamina", "",         "Ball Control"};
constexpr std::array<std::string_view, 3> RATING_WORDS{"Average", "Good", "Superb"};

// Index into the manager's hired coaches, or -1 for none. It survives leaving the screen, so it
// can be out of date when staff have changed; individual_training_screen brings it back into range
// on entry.
int32_t selected_coach = -1;

// Gives a pointer into the global club table, or nullptr when the slot's club number lies outside
// 0..ALL_CLUBS - 1. Callers have to test it.
Club* own_club() {
    const ManagerSlot& ms = current_slot();
    return ms.club >= 0 && ms.club < ALL_CLUBS ? &clubs[static_cast<std::size_t>(ms.club)] : nullptr;
}

// Capped at SQUAD_MAX so that loops over positions stay inside the squad list even if the stored
// size is larger. Without a club the count is 0, and the list is simply drawn empty.
int squad_count() {
    const Club* club = own_club();
    return club ? std::min<int>(club->squad_size, SQUAD_MAX) : 0;
}

// Goes from a position in the squad list to the player record in two steps: the position gives a
// player index, the index gives the record. A bad position, a missing club or an index outside the
// player table gives nullptr, which callers skip.
Player* squad_player(int pos) {
    const Club* club = own_club();
    if (!club || pos < 0 || pos >= squad_count()) return nullptr;
    const int32_t index = club->squad[static_cast<std::size_t>(pos)];
    const std::span<Player> table = players();
    return index >= 0 && static_cast<std::size_t>(index) < table.size() ? &table[static_cast<std::size_t>(index)]
                                                                        : nullptr;
}

// Ratings above 2 read as the top word, so the index cannot leave the table.
std::string_view rating_word(uint8_t rating) { return RATING_WORDS[std::min<std::size_t>(rating, 2)]; }

// Two ranges of codes lead to two tables: 1..10 are single skills, SPECIALITY_ALL_SKILLS to
// SPECIALITY_PHYSIO the wider roles. Other codes give empty text, which leaves the place on the
// screen blank.
std::string_view speciality_word(uint8_t speciality) {
    if (speciality >= 1 && speciality <= 10) return SKILL_NAMES[speciality - 1u];
    if (speciality >= SPECIALITY_ALL_SKILLS && speciality <= SPECIALITY_PHYSIO)
        return SPECIALITY_WORDS_TAIL[speciality - static_cast<std::size_t>(SPECIALITY_ALL_SKILLS)];
    return "";
}

// Lines separated by "\n" from y down.
void draw_lines(std::string_view text, int32_t x, int32_t y) {
    // For "a\nb" the first pass draws "a" and moves to the character after the break, the second
    // finds no further break, draws "b" and returns. The step between lines is that of the font in
    // force, so the caller must select it first.
    for (std::size_t at = 0;;) {
        const std::size_t end = text.find('\n', at);
        draw_text(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at), x, y);
        if (end == std::string_view::npos) return;
        at = end + 1;
        y += font_line_step();
    }
}

// Chooses font and colour itself, so it can be called after any other drawing. The coordinates
// given must be those of the button's record in individual_buttons, otherwise the picture and the
// clickable area part.
void draw_button_text(int32_t x1, int32_t y1, int32_t x2, std::string_view text, bool pressed = false) {
    select_font(&newfont);
    set_colour(TEXT_COLOUR);
    if (pressed)
        press_button_centred(DIALOG_BUTTONS, x1, y1, x2, text, (x1 + x2) / 2, y1 + 4);
    else
        draw_button(DIALOG_BUTTONS, x1, y1, x2, text, (x1 + x2) / 2, y1 + 4);
}

// Nine skill columns of 24 pixels start at x 188; the last is widened to end at 410, where the
// intensity column begins. Column 7 spans 356 to 380 and column 8 spans 380 to 410.
int32_t column_x1(int c) { return 188 + 24 * c; }
int32_t column_x2(int c) { return c == 8 ? 410 : column_x1(c) + 24; }

// ------------------------------------------------------------------ Individual Training

constexpr int32_t IT_ROW_Y = 124, IT_ROW_H = 11;
// Ids start at 1 because the button search results of 0 or less are taken as no hit. The coach and
// column groups start at 10 and 20, so the index comes back by subtraction: id 23 is column 3.
enum IndividualButton : int32_t {
    IT_EXIT = 1,
    IT_TEAM,
    IT_ASSISTANT,
    IT_FIRST_COACH = 10,   // + coach 0..4
    IT_FIRST_COLUMN = 20,  // + column 0..8
};

// Fills 3 fixed buttons, 5 coaches, 9 columns and the closing record, which is exactly the 18
// entries of the array; a further button needs a larger size. All five coach places get a button
// whether or not they are filled, and the screen loop checks the number against the hired count.
std::array<HotspotButton, 18> individual_buttons() {
    std::array<HotspotButton, 18> t{};
    std::size_t n = 0;
    t[n++] = {558, 410, 593, 433, IT_EXIT, 'X'};
    t[n++] = {465, 410, 508, 433, IT_TEAM, NO_HOT_KEY};
    t[n++] = {510, 410, 556, 433, IT_ASSISTANT, 'A'};
    for (int c = 0; c < 5; ++c)
        t[n++] = {456, 124 + 28 * c, 597, 147 + 28 * c, IT_FIRST_COACH + c, static_cast<uint8_t>('1' + c)};
    // Neighbouring columns share an edge in column_x1 and column_x2, so the right side is drawn in
    // by one pixel to give each pixel to one button.
    for (int c = 0; c < 9; ++c)
        t[n++] = {column_x1(c),        99,
                  column_x2(c) - 1,    123,
                  IT_FIRST_COLUMN + c, static_cast<uint8_t>(TRAINING_COLUMNS[static_cast<std::size_t>(c)].key)};
    t[n] = {-1, 0, 0, 0, 0, NO_HOT_KEY};
    return t;
}

constexpr std::array<LayoutRecord, 9> INDIVIDUAL_LAYOUT{{
    layout_record(40, 70, 599, 436, LayoutKind::Panel),
    layout_record(40, 70, 599, 95, LayoutKind::Tiles),
    layout_record(40, 95, 599, 120, LayoutKind::TilesAlt),
    layout_record(455, 262, 599, 283, LayoutKind::TilesAlt),
    layout_record(455, 405, 599, 436, LayoutKind::TilesAlt),
    layout_record(40, 120, 599, 0, LayoutKind::HRule),
    layout_record(454, 120, 436, 0, LayoutKind::VRule),
    LAYOUT_END,
    LAYOUT_END,
}};

// State of a single visit: it starts afresh each time the screen opens, unlike the selected coach.
// In the column selection a first of 0 means the number table is shown, and a second below 0 means
// that at most one skill is compared.
struct IndividualScreen {
    int row = 0;
    ColumnSelection columns;
};

// A length of 0 or less draws nothing, so a skill of 0 leaves no stub. The dark edges come after
// the light ones and so own the shared corners. With its frame a bar is 10 pixels high, which fits
// the 11-pixel player row when the caller passes the row's y plus 1.
void draw_bar(int32_t x, int32_t y, int32_t length, const BarColours& c) {
    if (length <= 0) return;
    const int32_t x2 = x + length, y2 = y + 7;
    set_colour(c.fill);
    fill_rect(x, y, x2, y2);
    set_colour(c.light);
    draw_line(x, y, x2, y);
    draw_line(x, y, x, y2);
    set_colour(c.dark);
    draw_line(x, y2, x2, y2);
    draw_line(x2, y, x2, y2);
    set_colour(FRAME_COLOUR);
    draw_frame_rect(x - 1, y - 1, x2 + 1, y2 + 1);
}

// Paints the whole screen from the slot and the visit's state and keeps nothing between calls, so
// it must run again after each change. It does not bring the result to the display; the caller
// does that afterwards.
void draw_individual(const IndividualScreen& s) {
    const ManagerSlot& ms = current_slot();
    set_draw_target(0);
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    copy_buffer_whole(1);
    draw_layout(INDIVIDUAL_LAYOUT);
    // The lists on a solid ground, so the room does not show through them.
    set_colour(SOLID_PANEL_COLOUR);
    fill_rect(41, 121, 453, 435);
    fill_rect(455, 121, 598, 261);
    fill_rect(455, 284, 598, 404);
    set_colour(TEXT_COLOUR);
    draw_title_text_centred("Individual Training", 320, 76);
    select_font(&newfont);
    set_colour(HEADER_COLOUR);
    draw_text("Player", 50, 103);
    draw_text_centred("Current Staff", 526, 103);
    draw_text_centred("Notes", 526, 267);
    // Decides between the two views: the table with all skill numbers and the intensity, or one or
    // two bars for the chosen skills.
    const bool none_selected = s.columns.first == 0;
    // The column headers: pressed bars for the selected columns.
    select_font(&newfont8);
    for (int c = 0; c < 9; ++c) {
        const TrainingColumn& col = TRAINING_COLUMNS[static_cast<std::size_t>(c)];
        const bool selected = col.code == s.columns.first || col.code == s.columns.second;
        if (selected)
            draw_button_bar_pressed(SMALL_BUTTONS, column_x1(c) + 1, 99, column_x2(c) - 2);
        else
            draw_button_bar(SMALL_BUTTONS, column_x1(c) + 1, 99, column_x2(c) - 2);
        set_colour(none_selected || selected ? HEADER_COLOUR : DIM_HEADER_COLOUR);
        draw_text_centred(col.header, (column_x1(c) + column_x2(c)) / 2, 104);
    }
    set_colour(none_selected ? HEADER_COLOUR : DIM_HEADER_COLOUR);
    draw_text_centred("Int", 425, 104);

    // The squad.
    constexpr std::array<std::string_view, 3> INTENSITY{"Low", "Med", "High"};
    for (int pos = 0; pos < squad_count(); ++pos) {
        const Player* p = squad_player(pos);
        // A missing record leaves its row blank rather than moving later players up, because a
        // click is turned back into a squad position by the row's y alone.
        if (!p) continue;
        const int32_t y = IT_ROW_Y + IT_ROW_H * pos;
        // The highlight covers the same 11 pixels that a click maps to this row. For position 2, y
        // is 146 and the fill runs from 145 to 155; (145 - 123) / 11 and (155 - 123) / 11 both
        // give 2.
        if (pos == s.row) {
            set_colour(SELECTED_COLOUR);
            fill_rect(41, y - 1, 453, y + IT_ROW_H - 2);
        }
        // One byte per squad position holds both the coach and the skill trained; the two helper
        // functions take it apart.
        const uint8_t assignment = ms.trainee_assignment[pos];
        // The extra 1 matches the staff list below, which draws coach c in colour c + 1. That
        // leaves entry 0 for a player without a coach.
        const int coach_number = assignment_coach(ms, assignment) + 1;
        const int trained = assignment_skill(assignment);
        const int32_t coach_colour = COACH_COLOURS[static_cast<std::size_t>(coach_number)];
        std::string name(text_of(p->surname));
        const std::string_view first = text_of(p->first_name);
        name += ", ";
        // The initial is added only when there is a first name, since front() on an empty view is
        // undefined.
        if (!first.empty()) name += first.front();
        // Cuts a long name off before the skill columns. The full clip has to be restored straight
        // after the name, or the numbers and bars of the row would be cut away too.
        set_clip_rect(0, 0, 189, SCREEN_H - 1);
        set_colour(coach_colour);
        draw_text(name, 50, y);
        set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
        if (none_selected) {
            for (int c = 0; c < 9; ++c) {
                const int code = TRAINING_COLUMNS[static_cast<std::size_t>(c)].code;
                // The number of the skill in training takes the coach's colour, which links the
                // row to the entry in the staff list.
                set_colour(code == trained ? coach_colour : TEXT_COLOUR);
                draw_text_right(std::to_string(p->skill(code)), c == 8 ? 406 : 208 + 24 * c, y);
            }
            set_colour(TEXT_COLOUR);
            // A stored intensity above 2 is shown as "High" instead of reading past the table.
            draw_text(INTENSITY[std::min<std::size_t>(ms.training_intensity[pos], 2)], 418, y);
            continue;
        }
        // Only the bar of the skill being trained gets the coach's colours; a bar for another
        // skill uses set 0.
        const auto bar_set = [&](int code) {
            return BAR_COLOURS[static_cast<std::size_t>(code == trained ? coach_number : 0)];
        };
        // One skill may use the full width: 50 gives 50 * 254 / 100 = 127 pixels. Two skills share
        // it at 124 pixels for a value of 100, so the first bar ends by 314 and the second,
        // starting at 320, ends by 444, inside the list's edge at 453.
        if (s.columns.second < 0) {
            draw_bar(190, y + 1, p->skill(s.columns.first) * 254 / 100, bar_set(s.columns.first));
        } else {
            draw_bar(190, y + 1, p->skill(s.columns.first) * 124 / 100, bar_set(s.columns.first));
            draw_bar(320, y + 1, p->skill(s.columns.second) * 124 / 100, bar_set(s.columns.second));
        }
    }

    // Current Staff.
    select_font(&newfont8);
    // Coach c keeps the place of button c even if an earlier record is missing, because the y
    // depends on c and not on the number drawn.
    for (int c = 0; c < hired_coaches(ms); ++c) {
        const StaffMember* coach = staff_member_at(ms.coaches[c]);
        if (!coach) continue;
        const int32_t y = 126 + 28 * c;
        if (c == selected_coach) {
            set_colour(SELECTED_COLOUR);
            fill_rect(456, 124 + 28 * c, 597, 147 + 28 * c);
        }
        set_colour(COACH_COLOURS[static_cast<std::size_t>(c + 1)]);
        draw_text(text_of(coach->name), 460, y);
        draw_text_right(std::to_string(coach->age), 593, y);
        draw_text(speciality_word(coach->speciality), 470, y + 11);
        draw_text_right(rating_word(coach->rating), 593, y + 11);
    }

    // Notes on the selected player.
    if (const Player* p = squad_player(s.row)) {
        set_colour(TEXT_COLOUR);
        draw_text(std::string(text_of(p->first_name)) + " " + std::string(text_of(p->surname)), 460, 291);
        // Skill 0 means the player is not being trained; the notes then stop after his name.
        const int skill = assignment_skill(ms.trainee_assignment[s.row]);
        if (skill != 0) {
            constexpr std::array<std::string_view, 3> LEVELS{"Low Intensity", "Medium Intensity", "High Intensity"};
            draw_text("Training " + std::string(SKILL_NAMES[static_cast<std::size_t>(skill - 1)]), 460, 311);
            draw_text("at " + std::string(LEVELS[std::min<std::size_t>(ms.training_intensity[s.row], 2)]), 460, 324);
            const int grade = training_note_grade(ms, s.row, *p);
            // A negative grade means there is nothing to say yet, so neither progress nor remark
            // is drawn.
            if (grade >= 0) {
                int32_t note_y = 344;
                // The progress lines appear only when the skill has risen above its starting
                // value. They take y 344 and 357, and the remark then moves down from 344 to 377.
                if (p->skill(skill) > ms.start_value[s.row]) {
                    draw_text("Started at " + std::to_string(ms.start_value[s.row]) + ", Now " +
                                  std::to_string(p->skill(skill)),
                              460, 344);
                    draw_text("After " + std::to_string(ms.weeks_on_skill[s.row]) + " weeks", 460, 357);
                    note_y = 377;
                }
                draw_lines(training_note(grade, p->skill(skill), p->personality), 460, note_y);
            }
        }
    }

    draw_button_text(558, 410, 593, "Exit");
    draw_button_text(465, 410, 508, "Team");
    draw_button_text(510, 410, 556, "Ast");
}

void clear_columns(IndividualScreen& s) { s.columns = ColumnSelection{}; }

// A click on a player row.
void click_player_row(IndividualScreen& s, int row, int32_t x) {
    // The row becomes the selected one whatever part of it was hit; only after that does x decide
    // on a further action. The selected coach passed on can be -1 here, when the manager has hired
    // nobody.
    ManagerSlot& ms = current_slot();
    s.row = row;
    // In the bar view a click on the name returns to the number table. With one skill shown, a
    // click on the bar area toggles that skill for the player; with two shown it assigns nothing,
    // as the click does not tell which skill is meant.
    if (s.columns.first != 0) {
        if (x < 188) {
            clear_columns(s);
        } else if (s.columns.second < 0) {
            toggle_training_assignment(row, selected_coach, s.columns.first);
        }
        return;
    }
    if (x >= 410 && x <= 440) {
        // Steps through 0, 1, 2 and back to 0. The minimum comes first so that an out-of-range
        // value counts as 2, the level shown for it: a stored 7 becomes 2, and (2 + 1) % 3 gives
        // 0.
        ms.training_intensity[row] = static_cast<uint8_t>((std::min<int>(ms.training_intensity[row], 2) + 1) % 3);
        return;
    }
    // In the number table the column hit names the skill. An x left of 188, on the name, matches
    // no column and merely selects the row.
    for (int c = 0; c < 9; ++c)
        if (x >= column_x1(c) && x < column_x2(c)) {
            toggle_training_assignment(row, selected_coach, TRAINING_COLUMNS[static_cast<std::size_t>(c)].code);
            return;
        }
}

}  // namespace

// The table holds three wordings for each of the grades 0..7, and the personality picks one, so a
// player keeps his tone while his personality stays the same. Grade 2 with personality 7 gives 3 *
// 2 + (7 / 3) % 3 = 8. A grade outside the range gives empty text, and grade 0 at a skill of 99 or
// more has a fixed sentence of its own.
std::string_view training_note(int grade, int skill_value, uint8_t personality) {
    if (grade < 0 || grade > 7) return "";
    if (grade == 0 && skill_value >= 99) return "Can't improve anymore";
    return TRAINING_NOTES[static_cast<std::size_t>(3 * grade + (personality / 3) % 3)];
}

// Keeps at most two chosen skills, with first filled before second. From nothing, clicking 3 gives
// (3, -1), then 5 gives (3, 5). Clicking 3 again drops it and moves 5 up to (5, -1), whereas
// clicking a third skill such as 7 starts over with (7, -1). Moving up matters, because first == 0
// is read elsewhere as no selection at all.
void click_training_column(ColumnSelection& s, int code) {
    if (code == s.first) {
        s.first = s.second > 0 ? s.second : 0;
        s.second = -1;
    } else if (code == s.second) {
        s.second = -1;
    } else if (s.first == 0 || s.second > 0) {
        s.first = code;
        s.second = -1;
    } else {
        s.second = code;
    }
}

// Hands out the variable itself, so a caller can set the coach as well as read it. The value is
// checked against the hired count only when individual_training_screen starts.
int32_t& individual_training_coach() { return selected_coach; }
// Going back to -1 makes the next visit choose the first coach, if there is one.
void reset_training_screens() { selected_coach = -1; }

// Clears the pending hotspot first, so leaving by Exit or Esc asks for no further screen. In the
// loop, an input that changes nothing goes straight back to polling, while the others fall through
// to the button ids and then to the repaint at the end.
void individual_training_screen() {
    DeskState& desk = desk_state();
    const ScreenCodes& codes = SCREEN_CODES;
    desk.hotspot = 0;
    const ManagerSlot& ms = current_slot();
    IndividualScreen s;
    const int coaches = hired_coaches(ms);
    // Pulls a stale choice back to the last hired coach: 4 with three hired becomes 2. With nobody
    // hired it ends at -1, and the next line leaves it there.
    if (selected_coach >= coaches) selected_coach = coaches - 1;
    if (coaches > 0 && selected_coach < 0) selected_coach = 0;
    const auto buttons = individual_buttons();
    draw_individual(s);
    show_room_screen();
    for (;;) {
        const int32_t code = poll_input();
        if (icon_bar(code)) return;
        if (code == KEY_ESC) return;
        if (code == INPUT_NONE) continue;
        int32_t id = 0;
        // The id stays 0 here, so no button below matches and the code runs on to the repaint. The
        // arrow keys and the row clicks use the same path.
        if (code == ' ' || (code == INPUT_RIGHT_PRESS && s.columns.first != 0)) {
            clear_columns(s);
        } else if (code == KEY_UP || code == KEY_DOWN) {
            const int n = squad_count();
            // The selection stops at either end of the squad instead of wrapping, and an empty
            // squad is left out because the clamp would get an upper bound of -1.
            if (n > 0) s.row = std::clamp(s.row + (code == KEY_UP ? -1 : 1), 0, n - 1);
            // Drops key repeats that piled up during the slow full repaint, so the selection does
            // not run on after the key is released.
            drain_input();
        } else if (code == INPUT_LEFT_PRESS) {
            id = hit_button_table(buttons.data());
            // Buttons are tried first; a click that hits none may still be on the player list.
            if (id <= 0) {
                const PointerState& p = pointer_state();
                const int row = (p.y - (IT_ROW_Y - 1)) / IT_ROW_H;
                // The test on y is needed besides the row number, because integer division rounds
                // towards zero: a click at y 115 gives (115 - 123) / 11 = 0 and would otherwise
                // count as the first player.
                if (p.x >= 41 && p.x <= 453 && p.y >= IT_ROW_Y - 1 && row < squad_count())
                    click_player_row(s, row, p.x);
                else
                    continue;
            }
        } else if (code > 0) {
            id = find_button_by_key(code, buttons.data());
            if (id <= 0) continue;
        } else {
            continue;
        }
        if (id == IT_EXIT) {
            draw_button_text(558, 410, 593, "Exit", true);
            return;
        }
        if (id == IT_TEAM) {
            draw_button_text(465, 410, 508, "Team", true);
            desk.hotspot = codes.team_training;
            bench_keep_screen() = true;
            return;
        }
        if (id == IT_ASSISTANT) {
            draw_button_text(510, 410, 556, "Ast", true);
            desk.hotspot = codes.assistant_training_programme;
            // The follow-up code names this screen, so that the player can be brought back here
            // after the assistant's programme.
            desk.follow_up_hotspot = codes.individual_training;
            bench_keep_screen() = true;
            return;
        }
        if (id >= IT_FIRST_COACH && id < IT_FIRST_COACH + 5) {
            // The places of coaches not hired react to clicks and number keys too; the check keeps
            // the selection within the hired ones.
            if (id - IT_FIRST_COACH < coaches) selected_coach = id - IT_FIRST_COACH;
        } else if (id >= IT_FIRST_COLUMN && id < IT_FIRST_COLUMN + 9) {
            click_training_column(s.columns, TRAINING_COLUMNS[static_cast<std::size_t>(id - IT_FIRST_COLUMN)].code);
        }
        draw_individual(s);
        present_screen();
    }
}

}  // namespace vlm2

// ====================================================================== the week

namespace vlm2 {

namespace {

// Centres for the hour headings, each 19 pixels right of the matching cell_x. Moving the cells
// means changing these as well.
constexpr std::array<int32_t, 6> HOUR_X{109, 150, 191, 242, 283, 324};
constexpr std::array<std::string_view, 6> HOURS{"9-10", "10-11", "11-12", "1-2", "2-3", "3-4"};
constexpr std::array<std::string_view, 7> WEEKDAYS{"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                   "Friday", "Saturday", "Sunday"};
// Row number of Sunday, the day with only the three morning periods. Drawing, hit tests and
// filling all have to make this exception.
constexpr int SUNDAY = 6;

// Cells are 41 pixels apart, with a wider step between morning and afternoon: slot 2 is at 172 and
// slot 3 at 223, not 213.
int32_t cell_x(int slot) { return slot < 3 ? 90 + 41 * slot : 223 + 41 * (slot - 3); }
int32_t row_y(int row) { return 100 + 39 * row; }

// The week shown from today: each weekday row's season day and calendar entry.
struct WeekRows {
    std::array<int32_t, 7> day{};
    std::array<int32_t, 7> entry{};
};
// Rows are fixed weekdays, but the dates run from today, so rows above today's belong to next
// week. On day 10 the first pass gives row 10 % 7 = 3, Thursday; Sunday is then day 13 and Monday
// day 14.
WeekRows week_rows() {
    WeekRows w;
    const ManagerSlot& ms = current_slot();
    const int32_t today = calendar.day;
    for (int i = 0; i < 7; ++i) {
        const int row = ((today % 7) + i) % 7;
        const int32_t day = today + i;
        w.day[static_cast<std::size_t>(row)] = day;
        // Near the end of the season the seven days reach past the calendar; those days count as
        // free of matches instead of reading beyond the array.
        w.entry[static_cast<std::size_t>(row)] = day >= 0 && day < SEASON_DAYS ? ms.club_calendar[day] : NO_MATCH_ENTRY;
    }
    return w;
}

constexpr std::array<LayoutRecord, 5> WEEK_LAYOUT{{
    layout_record(10, 52, 629, 459, LayoutKind::Panel),
    layout_record(10, 52, 629, 78, LayoutKind::Tiles),
    layout_record(10, 426, 629, 459, LayoutKind::TilesAlt),
    layout_record(10, 78, 629, 0, LayoutKind::HRule),
    LAYOUT_END,
}};

// One table of these serves both draw_week_buttons and week_hotspots, which keeps the picture and
// the clickable area together. Ids must be above 0, since 0 stands for no button.
struct WeekButton {
    int32_t x1, x2;
    std::string_view text;
    char key;
    int32_t id;
};

// The default of 0 matches no id, so all buttons are drawn raised.
void draw_week_buttons(std::span<const WeekButton> buttons, int32_t pressed = 0) {
    select_font(&newfont);
    for (const WeekButton& b : buttons) {
        set_colour(TEXT_COLOUR);
        if (b.id == pressed)
            press_button_centred(DIALOG_BUTTONS, b.x1, 433, b.x2, b.text, (b.x1 + b.x2) / 2, 437);
        else
            draw_button(DIALOG_BUTTONS, b.x1, 433, b.x2, b.text, (b.x1 + b.x2) / 2, 437);
    }
}

// Turns the drawing table into hit areas on the bottom bar and closes it with the record at x -1.
// A caller adding more areas must take that last record off first and put it back at the end.
std::vector<HotspotButton> week_hotspots(std::span<const WeekButton> buttons) {
    std::vector<HotspotButton> t;
    for (const WeekButton& b : buttons)
        t.push_back({b.x1, 433, b.x2, 453, b.id, static_cast<uint8_t>(b.key ? b.key : NO_HOT_KEY)});
    t.push_back({-1, 0, 0, 0, 0, NO_HOT_KEY});
    return t;
}

// The frame, the hours, the weekdays and the grid of a week (the plan's
// cells; the match days darkened and named when `matches`).
void draw_week(std::string_view title, const TrainingWeek& plan, bool matches) {
    // The plan comes as an argument and not from the slot, so the assistant's proposal can be
    // drawn before it is accepted. Fonts and colours are left as last used, and the callers paint
    // their own part on top before anything is displayed.
    set_draw_target(0);
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    copy_buffer_whole(1);
    draw_layout(WEEK_LAYOUT);
    set_colour(SOLID_PANEL_COLOUR);
    fill_rect(13, 79, 626, 425);
    set_colour(TEXT_COLOUR);
    draw_title_text_centred(title, 320, 58);
    select_font(&newfont8);
    set_colour(HEADER_COLOUR);
    for (std::size_t h = 0; h < HOURS.size(); ++h) draw_text_centred(HOURS[h], HOUR_X[h], 85);
    const WeekRows w = week_rows();
    for (int r = 0; r < 7; ++r) {
        const int32_t y = row_y(r);
        select_font(&newfont8);
        set_colour(TEXT_COLOUR);
        draw_text_right(WEEKDAYS[static_cast<std::size_t>(r)], 87, y + 6);
        DateRecord date{};
        date_of_day(date, w.day[static_cast<std::size_t>(r)]);
        draw_text_right(std::to_string(date.day_of_month) + std::string(ordinal_suffix(date.day_of_month)), 87, y + 21);
        for (int s = 0; s < (r == SUNDAY ? 3 : PLAN_PERIODS); ++s) {
            // The low four bits of a plan byte are the kind of training, which is also the
            // sprite's number; the upper bits must be masked off first.
            draw_sprite(plan[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)] & 0x0F, cell_x(s), y);
        }
        const int32_t entry = w.entry[static_cast<std::size_t>(r)];
        // This test has to come before the entry is decoded, or a free day would be read as a
        // match against some club.
        if (!matches || entry == NO_MATCH_ENTRY) continue;
        // The shade is laid over the drawn cells, so the plan stays visible beneath. The two
        // halves are shaded apart to leave the midday gap alone, and Sunday has no second half.
        shade_rect(cell_x(0), y, cell_x(2) + 36, y + 33);
        if (r != SUNDAY) shade_rect(cell_x(3), y, cell_x(5) + 36, y + 33);
        const bool home = entry >= 0;
        // The sign tells home from away: a home entry is the opponent's club number, an away entry
        // its bitwise complement. Thus 5 is at home to club 5, -6 is away to club 5, and -1 is
        // away to club 0, which a plain minus sign could not express.
        const int club = home ? entry : ~entry;
        std::string line = home ? "Home Match - " : "Away Match - ";
        if (club >= 0 && club < ALL_CLUBS) line += std::string(text_of(clubs[static_cast<std::size_t>(club)].name));
        line += " - ";
        line += std::string(day_type_name(day_type_of(w.day[static_cast<std::size_t>(r)])));
        set_colour(HEADER_COLOUR);
        draw_text_centred(line, 216, y + 12);
    }
}

// The palette stands in two columns of eight. Kind 10 lies in the second at x 490, and its y is
// 100 + 39 * (10 % 8) = 178, level with kind 2.
int32_t palette_x(int kind) { return kind < 8 ? 370 : 490; }
int32_t palette_y(int kind) { return 100 + 39 * (kind % 8); }

// Pass -1 to show the levels without marking a kind, as the assistant's screen does.
void draw_palette(int selected) {
    const ManagerSlot& ms = current_slot();
    select_font(&newfont8);
    for (int k = 0; k < TRAINING_KINDS; ++k) {
        const int32_t x = palette_x(k), y = palette_y(k);
        set_colour(FRAME_COLOUR);
        draw_frame_rect(x - 1, y - 1, x + 37, y + 34);
        draw_sprite(k, x, y);
        const int32_t box_x1 = k < 8 ? 408 : 528, box_x2 = k < 8 ? 485 : 615;
        if (k == selected) {
            set_colour(SELECTED_COLOUR);
            fill_rect(box_x1, y + 2, box_x2, y + 31);
            set_colour(FRAME_COLOUR);
            draw_frame_rect(box_x1, y + 2, box_x2, y + 31);
        }
        set_colour(TEXT_COLOUR);
        const std::string_view name = EXERCISE_KINDS[static_cast<std::size_t>(k)];
        // These two kinds are shown without a level, so their name alone is centred in the box.
        if (k == TRAINING_FREE_TIME || k == TRAINING_INDIVIDUAL) {
            draw_text(name, x + 42, y + 12);
            continue;
        }
        draw_text(name, x + 42, y + 6);
        // The mark after the percentage is worked out from the change counters, which is why they
        // must stay untouched while the team screen is open.
        draw_text(std::to_string(ms.training_levels[k]) + "%" + training_change_mark(ms.training_counters[k]), x + 42,
                  y + 18);
    }
}

// The kind under the pointer on the grid or the palette, -1 none.
int kind_under(const TrainingWeek& plan, int32_t x, int32_t y) {
    // Only the icons count here, not the names beside them, and the grid is searched after the
    // palette. Sunday's missing afternoon is skipped, so an undrawn cell never reports a kind.
    for (int k = 0; k < TRAINING_KINDS; ++k)
        if (x >= palette_x(k) && x <= palette_x(k) + 36 && y >= palette_y(k) && y <= palette_y(k) + 33) return k;
    for (int r = 0; r < 7; ++r)
        for (int s = 0; s < (r == SUNDAY ? 3 : PLAN_PERIODS); ++s)
            if (x >= cell_x(s) && x <= cell_x(s) + 36 && y >= row_y(r) && y <= row_y(r) + 33)
                return plan[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)] & 0x0F;
    return -1;
}

// Returns a copy taken at the moment of the call. Edits go to the slot, so the week must be
// fetched again after each one, as the callers do.
TrainingWeek current_week() {
    TrainingWeek w{};
    const ManagerSlot& ms = current_slot();
    for (int r = 0; r < PLAN_DAYS; ++r)
        for (int s = 0; s < PLAN_PERIODS; ++s)
            w[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)] = ms.training_plan[r][s];
    return w;
}

// Repaints and presents just its own strip, which keeps moving the pointer cheap. A kind below 0
// only wipes the old name.
void show_hover_name(int kind) {
    set_colour(SOLID_PANEL_COLOUR);
    fill_rect(90, 400, 290, 420);
    if (kind >= 0) {
        select_font(&newfont8);
        set_colour(TEXT_COLOUR);
        draw_text_centred(EXERCISE_KINDS[static_cast<std::size_t>(kind)], 190, 404);
    }
    present_rect(90, 400, 290, 420);
}

// Merely records where to go next; the calling screen still has to return. A later call replaces
// the code, so a default can be set early and overridden.
void pass_on(int32_t hotspot) {
    desk_state().hotspot = hotspot;
    bench_keep_screen() = true;
}

}  // namespace

// The first click gives the morning the kind; a click when the three morning periods already have
// it fills the afternoon. With kind 3, a morning of 3, 3, 5 becomes 3, 3, 3, and the next click
// sets periods 3 onwards to 3. On Sunday the second click does nothing. The comparison uses the
// low four bits, but the whole byte is written.
void fill_weekday_row(int row, uint8_t kind) {
    ManagerSlot& ms = current_slot();
    if (row < 0 || row >= PLAN_DAYS) return;
    bool all = true;
    for (int s = 0; s < 3; ++s) all = all && (ms.training_plan[row][s] & 0x0F) == kind;
    if (!all) {
        for (int s = 0; s < 3; ++s) ms.training_plan[row][s] = kind;
    } else if (row != SUNDAY) {
        for (int s = 3; s < PLAN_PERIODS; ++s) ms.training_plan[row][s] = kind;
    }
}

// Edits go straight into the manager's stored plan, so there is nothing to confirm and leaving by
// Esc keeps them. The selected kind starts at 0 on each visit and acts as the brush for later
// clicks on the grid.
void team_training_screen() {
    const ScreenCodes& codes = SCREEN_CODES;
    desk_state().hotspot = 0;
    ManagerSlot& ms = current_slot();
    int selected = 0, hovered = -1;
    constexpr std::array<WeekButton, 4> BUTTONS{{{568, 602, "Exit", 'X', 1},
                                                 {179, 281, "Training Camp", 'T', 2},
                                                 {349, 491, "Assistant Manager", 'A', 3},
                                                 {18, 120, "Individuals", 'I', 4}}};
    const std::vector<HotspotButton> hotspots = week_hotspots(BUTTONS);
    const auto redraw = [&] {
        draw_week("Team Training", current_week(), true);
        draw_palette(selected);
        draw_week_buttons(BUTTONS);
    };
    redraw();
    show_room_screen();
    // Every way out cuts the change counters to their remainders.
    struct CutOnLeaving {
        // The destructor does the work, so a return added later is covered too. It has to wait
        // until the end because each repaint reads these counters for the change marks.
        ManagerSlot& ms;
        ~CutOnLeaving() { cut_training_counters(ms); }
    } cut{ms};
    for (;;) {
        const int32_t code = poll_input();
        if (icon_bar(code)) return;
        if (code == KEY_ESC) return;
        const PointerState& p = pointer_state();
        // The pointer's position is looked at only when no input is waiting, and the strip is
        // repainted only when the kind beneath it has changed.
        if (code == INPUT_NONE) {
            const int k = kind_under(current_week(), p.x, p.y);
            if (k != hovered) {
                hovered = k;
                show_hover_name(k);
            }
            continue;
        }
        const int32_t id = button_for_input(code, hotspots.data());
        // Every button leaves the screen. Exit has no line of its own here: the hotspot stays 0,
        // as set at the start.
        if (id > 0) {
            draw_week_buttons(BUTTONS, id);
            if (id == 2) pass_on(codes.training_camp());
            if (id == 3) pass_on(codes.assistant_team_training());
            if (id == 4) pass_on(codes.individual_training);
            return;
        }
        if (code != INPUT_LEFT_PRESS) continue;
        bool changed = false;
        // The palette accepts clicks on the name box as well as the icon, hence the wider right
        // edge than in kind_under. The first hit ends this search and skips the grid.
        for (int k = 0; k < TRAINING_KINDS && !changed; ++k)
            if (p.x >= palette_x(k) && p.x <= (k < 8 ? 485 : 615) && p.y >= palette_y(k) && p.y <= palette_y(k) + 33) {
                selected = k;
                changed = true;
            }
        for (int r = 0; r < 7 && !changed; ++r) {
            if (p.y < row_y(r) || p.y > row_y(r) + 34) continue;
            // The weekday strip is tested before the cells, and both include x 90. The flag set
            // here stops the cell loop, so such a click fills the row and does not also set a
            // single period.
            if (p.x >= 10 && p.x <= 90) {
                fill_weekday_row(r, static_cast<uint8_t>(selected));
                changed = true;
            }
            for (int s = 0; s < (r == SUNDAY ? 3 : PLAN_PERIODS) && !changed; ++s)
                if (p.x >= cell_x(s) && p.x <= cell_x(s) + 36) {
                    ms.training_plan[r][s] = static_cast<uint8_t>(selected);
                    changed = true;
                }
        }
        if (!changed) continue;
        redraw();
        present_screen();
    }
}

// ------------------------------------------------------------------ the camp

namespace {

constexpr std::array<std::string_view, 2> LOCATIONS{"Domestic", "Abroad"};
constexpr std::array<std::string_view, 3> FACILITIES{"Basic", "Good", "Luxury"};
constexpr std::array<std::string_view, 3> PURPOSES{"As Timetable", "Intensive", "Leisure"};

// The text is copied into a string before returning, since the buffer it is formatted in ends with
// this function.
std::string date_text(int32_t day, bool long_form) {
    std::array<char, 40> buffer{};
    return std::string(long_form ? format_date_long(buffer, day, calendar.season)
                                 : format_date_short(buffer, day, calendar.season));
}

// The arranged camp's panel: Cancel Camp, OK or Esc go on to Team Training.
void arranged_camp_panel(PlanCopyAndCamp& camp) {
    // Works on the caller's copy of the camp data. The panel is painted over whatever is on the
    // screen, and the loop never repaints it, as nothing on it changes.
    ManagerSlot& ms = current_slot();
    draw_panel(100, 200, 539, 280);
    set_colour(SOLID_PANEL_COLOUR);
    fill_rect(103, 203, 536, 277);
    select_font(&newfont);
    set_colour(TEXT_COLOUR);
    draw_text_centred("A training camp is arranged for", 320, 210);
    draw_text_centred(date_text(camp.camp_first_day, true) + " - " + date_text(camp.camp_last_day, true), 320, 227);
    const std::array<DialogButton, 2> buttons{
        {{213, 250, 302, 273, 1, 'C', "Cancel Camp"}, {384, 250, 415, 273, 2, 'O', "OK"}}};
    draw_dialog_buttons(buttons);
    present_screen();
    // Queued before the loop, so that Esc leads on to Team Training just as the two buttons do.
    pass_on(SCREEN_CODES.team_training);
    for (;;) {
        const int32_t code = poll_input();
        if (icon_bar(code)) return;
        if (code == KEY_ESC) return;
        int32_t id = -1;
        if (code == INPUT_LEFT_PRESS) {
            for (const DialogButton& b : buttons)
                if (point_in_rect(pointer_state().x, pointer_state().y, b.x1, b.y1, b.x2, b.y2)) id = b.id;
        } else if (code == 'c' || code == 'C') {
            id = 1;
        } else if (code == 'o' || code == 'O') {
            id = 2;
        }
        if (id < 0) continue;
        // The ids 1 and 2 are used as positions in the array, so ids and order must be kept in
        // step.
        press_dialog_button(buttons[static_cast<std::size_t>(id - 1)]);
        if (id == 1) {
            // Clearing the flag changes only the copy; the write on the next line is what cancels
            // the camp in the slot.
            camp.camp_booked = 0;
            write_plan_and_camp(ms, camp);
        }
        return;
    }
}

// The day buttons add the number of days itself to their base, giving 22 to 25, well clear of the
// ids before them.
enum CampButton : int32_t {
    CAMP_EXIT = 1,
    CAMP_TEAM,
    CAMP_INDIVIDUALS,
    CAMP_LOCATION,
    CAMP_FACILITIES,
    CAMP_PURPOSE,
    CAMP_FIRST_TEAM,
    CAMP_RESERVES,
    CAMP_ARRANGE,
    CAMP_CANCEL,
    CAMP_FIRST_DAYS = 20,  // + days 2..5
};

}  // namespace

// Works on a copy of the plan and camp data read at the start. A booked camp whose first day has
// come can only be reported; one still ahead goes to the panel with the cancel button. Otherwise
// the booking form runs, with each choice changing the copy and redraw storing it.
void training_camp_screen() {
    const ScreenCodes& codes = SCREEN_CODES;
    desk_state().hotspot = 0;
    ManagerSlot& ms = current_slot();
    PlanCopyAndCamp camp = read_plan_and_camp(ms);
    if (camp.camp_booked) {
        if (camp.camp_first_day <= calendar.day) {
            message_box("A training camp is in progress.");
            return;
        }
        arranged_camp_panel(camp);
        return;
    }
    // Old choices are overwritten on each visit, so the form opens with both groups, two days and
    // the first entry of each list.
    camp.camp_first_team = 1;
    camp.camp_reserves = 1;
    camp.camp_days = 2;
    camp.camp_location = 0;
    camp.camp_facilities = 0;
    camp.camp_purpose = 0;
    constexpr std::array<WeekButton, 3> BUTTONS{{{568, 602, "Exit", 'X', CAMP_EXIT},
                                                 {269, 371, "Team Training", 'T', CAMP_TEAM},
                                                 {18, 120, "Individuals", 'I', CAMP_INDIVIDUALS}}};
    std::vector<HotspotButton> hotspots = week_hotspots(BUTTONS);
    // Takes off the closing record so that the form's own areas can follow; it is added again
    // after the day buttons.
    hotspots.pop_back();
    hotspots.push_back({460, 150, 604, 168, CAMP_LOCATION, NO_HOT_KEY});
    hotspots.push_back({460, 175, 604, 193, CAMP_FACILITIES, NO_HOT_KEY});
    hotspots.push_back({460, 360, 604, 378, CAMP_PURPOSE, NO_HOT_KEY});
    hotspots.push_back({495, 238, 513, 251, CAMP_FIRST_TEAM, NO_HOT_KEY});
    hotspots.push_back({495, 267, 513, 280, CAMP_RESERVES, NO_HOT_KEY});
    hotspots.push_back({403, 396, 465, 419, CAMP_ARRANGE, NO_HOT_KEY});
    hotspots.push_back({510, 396, 570, 419, CAMP_CANCEL, 'X'});
    for (int d = 2; d <= 5; ++d)
        hotspots.push_back({517 + 25 * (d - 2) - 8, 127, 517 + 25 * (d - 2) + 8, 143, CAMP_FIRST_DAYS + d, NO_HOT_KEY});
    hotspots.push_back({-1, 0, 0, 0, 0, NO_HOT_KEY});

    const Club* club = own_club();
    const int squad = squad_count();
    // Starts as unavailable and is filled by redraw, so arrange_allowed has a meaningful answer
    // only after the first repaint.
    CampDates dates{-1, -1};
    // Arrange needs a group going and free dates (a camp stored without
    // dates would train a day and bill at once).
    const auto arrange_allowed = [&] { return (camp.camp_first_team || camp.camp_reserves) && dates.start >= 0; };
    const auto redraw = [&] {
        // The price depends on the current choices, so it is worked out before the copy is stored.
        // A manager without a club is charged as division 0.
        camp.camp_cost_per_player = camp_cost_per_player(price_level, camp, division_level(club ? club->division : 0));
        // Stores every choice at once, though the camp does not count as booked until Arrange sets
        // the flag.
        write_plan_and_camp(ms, camp);
        // The dates depend on the length and on going abroad, so they are looked up again on each
        // repaint. This must precede the drawing, which shows the dates and shades Arrange by
        // them.
        dates = next_camp_dates(ms, calendar.day, camp.camp_days, camp.camp_location == 1);
        draw_week("Training Camp", current_week(), true);
        draw_week_buttons(BUTTONS);
        select_font(&newfont8);
        set_colour(SOLID_PANEL_COLOUR);
        fill_rect(366, 80, 624, 424);
        set_colour(TEXT_COLOUR);
        select_font(&newfont);
        draw_text_centred("Training Camp", 485, 95);
        select_font(&newfont8);
        draw_text("Number Of Days", 370, 130);
        for (int d = 2; d <= 5; ++d) {
            const int32_t x = 517 + 25 * (d - 2);
            if (d == camp.camp_days) {
                set_colour(SELECTED_COLOUR);
                fill_rect(x - 8, 127, x + 8, 141);
                set_colour(FRAME_COLOUR);
                draw_frame_rect(x - 8, 127, x + 8, 141);
            }
            set_colour(TEXT_COLOUR);
            draw_text_centred(std::to_string(d), x, 130);
        }
        const auto choice = [&](std::string_view label, int32_t y, std::string_view value) {
            set_colour(TEXT_COLOUR);
            draw_text(label, 370, y);
            draw_button(SMALL_BUTTONS, 460, y - 5, 604, value, 532, y);
        };
        choice("Location", 155, LOCATIONS[std::min<std::size_t>(camp.camp_location, 1)]);
        choice("Facilities", 180, FACILITIES[std::min<std::size_t>(camp.camp_facilities, 2)]);
        set_colour(TEXT_COLOUR);
        draw_text("Cost Per Player", 370, 210);
        draw_text_right(money_text(camp.camp_cost_per_player), 604, 210);
        draw_text("Include", 370, 230);
        // Widened to 64 bits before the multiplication, so that a high price times many players
        // cannot overflow 32 bits. A group left out adds 0 to the total.
        const int64_t first_share =
            camp.camp_first_team ? static_cast<int64_t>(camp.camp_cost_per_player) * camp_first_team_players(squad) : 0;
        const int64_t reserve_share =
            camp.camp_reserves ? static_cast<int64_t>(camp.camp_cost_per_player) * camp_reserve_players(squad) : 0;
        const auto tick = [&](std::string_view label, int32_t y, bool on, int64_t share) {
            set_colour(TEXT_COLOUR);
            draw_text(label, 400, y + 2);
            draw_framed_box(495, y, 513, y + 13);
            if (on) {
                set_colour(TEXT_COLOUR);
                draw_line(498, y + 7, 502, y + 11);
                draw_line(502, y + 11, 510, y + 2);
            }
            set_colour(TEXT_COLOUR);
            draw_text_right(on ? money_text(share) : std::string("-"), 604, y + 2);
        };
        tick("1st Team", 238, camp.camp_first_team != 0, first_share);
        tick("Reserves", 267, camp.camp_reserves != 0, reserve_share);
        set_colour(TEXT_COLOUR);
        draw_text("Cost Of Trip", 370, 295);
        draw_text_right(money_text(first_share + reserve_share), 604, 295);
        draw_text("Next Available Dates", 370, 320);
        draw_text(dates.start < 0 ? std::string("Unavailable")
                                  : date_text(dates.start, false) + " - " + date_text(dates.end, false),
                  370, 338);
        choice("Purpose Of Trip", 365, PURPOSES[std::min<std::size_t>(camp.camp_purpose, 2)]);
        select_font(&newfont);
        set_colour(TEXT_COLOUR);
        draw_button(DIALOG_BUTTONS, 403, 396, 465, "Arrange", 434, 400);
        draw_button(DIALOG_BUTTONS, 510, 396, 570, "Cancel", 540, 400);
        // Shading only shows that Arrange is closed; its hit area still answers, which is why the
        // button's case tests the condition again.
        if (!arrange_allowed()) shade_rect(402, 396, 466, 419);
    };
    redraw();
    show_room_screen();
    for (;;) {
        const int32_t code = poll_input();
        if (icon_bar(code)) return;
        if (code == KEY_ESC) return;
        const int32_t id = button_for_input(code, hotspots.data());
        if (id <= 0) continue;
        switch (id) {
            case CAMP_EXIT:
            case CAMP_CANCEL:
                return;
            case CAMP_TEAM:
                pass_on(codes.team_training);
                return;
            case CAMP_INDIVIDUALS:
                pass_on(codes.individual_training);
                return;
            case CAMP_LOCATION:
                // Any value other than 1 turns into 1, so a click always ends on one of the two
                // known places.
                camp.camp_location = camp.camp_location == 1 ? 0 : 1;
                break;
            case CAMP_FACILITIES:
                camp.camp_facilities = static_cast<uint8_t>((std::min<int>(camp.camp_facilities, 2) + 1) % 3);
                break;
            case CAMP_PURPOSE:
                camp.camp_purpose = static_cast<uint8_t>((std::min<int>(camp.camp_purpose, 2) + 1) % 3);
                break;
            case CAMP_FIRST_TEAM:
                camp.camp_first_team = camp.camp_first_team ? 0 : 1;
                break;
            case CAMP_RESERVES:
                camp.camp_reserves = camp.camp_reserves ? 0 : 1;
                break;
            case CAMP_ARRANGE:
                // Within the switch this continues the input loop, so a refused click causes no
                // repaint.
                if (!arrange_allowed()) continue;
                // The dates come from the last repaint, which ran after the last change of choice,
                // so they fit the length and location being booked.
                camp.camp_first_day = static_cast<int16_t>(dates.start);
                camp.camp_last_day = static_cast<int16_t>(dates.end);
                camp.camp_booked = 1;
                write_plan_and_camp(ms, camp);
                return;
            default:
                // The id carries the number of days: 24 - 20 sets 4. The range check keeps other
                // ids from changing it.
                if (id >= CAMP_FIRST_DAYS + 2 && id <= CAMP_FIRST_DAYS + 5)
                    camp.camp_days = static_cast<uint8_t>(id - CAMP_FIRST_DAYS);
                break;
        }
        redraw();
        present_screen();
    }
}

// ------------------------------------------------------------------ the assistant's week

void assistant_team_training_screen() {
    const ScreenCodes& codes = SCREEN_CODES;
    // Set at once as the way back, so that Exit, No, Yes and Esc lead to Team Training; the
    // Individuals button overrides it below.
    pass_on(codes.team_training);
    ManagerSlot& ms = current_slot();
    std::array<uint8_t, TRAINING_KINDS> levels{};
    std::copy(std::begin(ms.training_levels), std::end(ms.training_levels), levels.begin());
    // The proposal is built once from the current levels and kept in a local, so the slot's plan
    // stays as it was until Yes is chosen.
    const TrainingWeek plan = assistant_team_plan(levels);
    constexpr std::array<WeekButton, 2> BUTTONS{{{568, 602, "Exit", 'X', 1}, {18, 120, "Individuals", 'I', 2}}};
    draw_week("Assistant Manager Team Training", plan, false);
    draw_palette(-1);
    draw_week_buttons(BUTTONS);
    select_font(&newfont);
    set_colour(TEXT_COLOUR);
    draw_text_centred("Implement This Training Plan?", 190, 376);
    // Ids 3 and 4 carry on from the bottom bar's 1 and 2, so a single hotspot table serves both.
    // Subtracting 3 gives the position in this array.
    const std::array<DialogButton, 2> answers{
        {{122, 391, 155, 413, 3, 'Y', "Yes"}, {225, 391, 252, 413, 4, 'N', "No"}}};
    draw_dialog_buttons(answers);
    show_room_screen();
    std::vector<HotspotButton> hotspots = week_hotspots(BUTTONS);
    hotspots.pop_back();
    for (const DialogButton& b : answers)
        hotspots.push_back({b.x1, b.y1, b.x2, b.y2, b.id, static_cast<uint8_t>(b.hot_key)});
    hotspots.push_back({-1, 0, 0, 0, 0, NO_HOT_KEY});
    for (;;) {
        const int32_t code = poll_input();
        if (icon_bar(code)) return;
        if (code == KEY_ESC) return;
        const int32_t id = button_for_input(code, hotspots.data());
        if (id <= 0) continue;
        if (id >= 3)
            press_dialog_button(answers[static_cast<std::size_t>(id - 3)]);
        else
            draw_week_buttons(BUTTONS, id);
        if (id == 2) pass_on(codes.individual_training);
        // Yes overwrites the whole stored week, earlier edits included, and Team Training then
        // shows it. The other answers skip the copy and leave the plan alone.
        if (id == 3)
            for (int r = 0; r < PLAN_DAYS; ++r)
                for (int s = 0; s < PLAN_PERIODS; ++s)
                    ms.training_plan[r][s] = plan[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)];
        return;
    }
}

}  // namespace vlm2
