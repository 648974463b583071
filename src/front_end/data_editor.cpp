// The data editor: the club editor (the squad's skills table, the club's,
// manager's and ground's names edited in place) and the player editor it
// opens on a squad line (names, age, nine skills, character and nationality).
// Every change goes straight into the live records.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include "common/fixed_text.h"
#include "front_end/custom_data_screens.h"
#include "records/club_records.h"
#include "records/nationalities.h"
#include "records/number_text.h"
#include "setup/custom_data.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/text_field.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

namespace {

// Edits club and player records through two nested screens, each drawing itself whole once and
// then just the boxes that change. Typing goes through the shared text field, whose hook sees a
// click first; hooked_table, typing_box and hooked_button carry that click back to the typing
// function, which sets them before the field runs and clears the first two afterwards. The click
// that ended the typing is then handled like an ordinary one, so it is not lost. The club editor
// opens the player editor from a squad line and redraws itself when that returns.
constexpr int32_t ICON_MINUS = 24, ICON_PLUS = 25;
constexpr int32_t CURSOR_COLOUR = 16;
constexpr int32_t BAND_COLOUR = 6;
constexpr int32_t HEADING_COLOUR = 11;

// The text field's hook works on the table of the screen being run.
const HotspotButton* hooked_table = nullptr;
// The button whose click ended the typing, or -1 when Enter, Esc or a click on nothing did. It
// must be reset before each typing, since the hook writes it just on a hit.
int32_t hooked_button = -1;
// A click inside this box goes on with the typing.
int32_t typing_box = -1;

// A click on a box or button other than the one being typed in ends the
// typing; with `elsewhere_ends` so does a click on nothing (hooked_button
// then stays -1).
bool hook_click(bool elsewhere_ends) {
    // No table is set outside typing, so a stray call changes nothing.
    if (hooked_table == nullptr) return false;
    const int32_t id = hit_button_table(hooked_table);
    // Tested before the id is stored, so that a click in the box being typed in leaves
    // hooked_button at -1.
    if (id == typing_box) return false;
    if (id < 0) return elsewhere_ends;
    hooked_button = id;
    return true;
}

void restore_front_end_picture() {
    set_draw_target(0);
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    if (const uint8_t* picture = picture_buffer()) copy_image_to_buffer(picture);
}

void draw_black_box(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    set_colour(0);
    fill_rect(x1, y1, x2, y2);
}

// ------------------------------------------------------------- club editor

enum ClubEditorButton : int32_t { CLUB_NAME_BOX = 1, MANAGER_NAME_BOX, GROUND_NAME_BOX, CLUB_PLAYERS, CLUB_EXIT };

// The squad area from y 78 to 385 holds 28 lines of 11 pixels, matching the spacing in
// draw_squad_lines. The row starting with -1 ends the table.
constexpr std::array<HotspotButton, 6> CLUB_BUTTONS = {{
    {240, 37, 480, 53, CLUB_NAME_BOX, NO_HOT_KEY},
    {240, 398, 480, 414, MANAGER_NAME_BOX, NO_HOT_KEY},
    {240, 427, 480, 443, GROUND_NAME_BOX, NO_HOT_KEY},
    {537, 408, 570, 430, CLUB_EXIT, NO_HOT_KEY},
    {22, 78, 617, 385, CLUB_PLAYERS, NO_HOT_KEY},
    {-1, 0, 0, 0, 0, NO_HOT_KEY},
}};

struct NameBox {
    int32_t id, y;
    // The most characters the text field accepts for this name.
    int32_t max_length;
};
constexpr std::array<NameBox, 3> NAME_BOXES = {{
    {CLUB_NAME_BOX, 37, 19},
    {MANAGER_NAME_BOX, 398, 19},
    {GROUND_NAME_BOX, 427, 18},
}};

// Gives a view into the live record, so typing changes the club directly. Any id other than the
// first two means the ground, so callers pass just the three name boxes.
std::span<char> club_name_field(Club& c, int32_t id) {
    if (id == CLUB_NAME_BOX) return c.name;
    if (id == MANAGER_NAME_BOX) return c.manager_name;
    return c.ground_name;
}

struct SkillColumn {
    int skill;
    std::string_view head;
    int32_t x;
};
// The table's columns in their order, fitness last: x is each column's
// right edge.
constexpr std::array<SkillColumn, 10> SKILL_COLUMNS = {{
    {SKILL_KEEPING, "KP", 289},
    {SKILL_TACKLING, "TA", 313},
    {SKILL_PASSING, "PS", 337},
    {SKILL_SHOOTING, "SH", 361},
    {SKILL_PACE, "PC", 385},
    {SKILL_THROWING, "TH", 409},
    {SKILL_STAMINA, "ST", 433},
    {SKILL_INSPIRATION, "IN", 457},
    {SKILL_BALL_CONTROL, "BC", 481},
    {SKILL_FITNESS, "FT", 511},
}};

// Draws in the font already selected, so callers select newfont first.
void draw_name_box(Club& c, const NameBox& box) {
    draw_black_box(240, box.y, 480, box.y + 16);
    set_colour(DIALOG_TEXT_COLOUR);
    const std::span<char> field = club_name_field(c, box.id);
    // The length is bounded by the field, so a name that fills it without a closing zero is still
    // read correctly.
    draw_text(std::string_view(field.data(), strnlen(field.data(), field.size())), 242, box.y + 2);
}

// Leaves the small font selected; the caller has to choose its own font afterwards.
void draw_squad_lines(const Club& c) {
    select_font(&smallfnt);
    set_colour(DIALOG_TEXT_COLOUR);
    std::array<char, NUMBER_TEXT_SIZE> number{};
    const std::span<const Player> table = players();
    for (int k = 0; k < c.squad_size && k < SQUAD_MAX; ++k) {
        const int16_t record = c.squad[k];
        // A squad entry without a valid record leaves its line blank instead of moving the others
        // up, so that a line's position still equals its squad index when it is clicked.
        if (record < 0 || static_cast<std::size_t>(record) >= table.size()) continue;
        const Player& p = table[static_cast<std::size_t>(record)];
        const int32_t y = 78 + 11 * k;
        const ClipRect saved = clip_rect();
        // Cuts a long name off at x 269, before it runs into the first skill column, whose figures
        // end at 289.
        set_clip_rect(67, 0, 269, SCREEN_H - 1);
        draw_text(std::string(text_of(p.surname)) + ", " + std::string(text_of(p.first_name)), 67, y);
        set_clip_rect(saved.left, saved.top, saved.right - 1, saved.bottom - 1);
        for (const SkillColumn& col : SKILL_COLUMNS) draw_text_right(int_to_text(p.skill(col.skill), number), col.x, y);
        draw_text_right(int_to_text(p.age, number), 535, y);
        // A nationality outside the table leaves the column empty.
        if (p.nationality < NATIONALITIES) draw_text(NATIONALITY_TABLE[p.nationality].code, 548, y);
    }
}

void draw_club_editor(Club& c) {
    restore_front_end_picture();
    draw_panel(40, 30, 599, 449);
    // A solid ground, so that the title picture does not speak through the
    // rows, and every other skill column on a stripe.
    set_colour(SOLID_PANEL_COLOUR);
    fill_rect(40, 30, 599, 449);
    set_colour(COLUMN_STRIPE_COLOUR);
    // Stripes columns 0, 2, 4, 6 and 8. The first has its right edge at 289, so its stripe runs
    // from 270 to 292.
    for (std::size_t k = 0; k < SKILL_COLUMNS.size(); k += 2)
        fill_rect(SKILL_COLUMNS[k].x - 19, 75, SKILL_COLUMNS[k].x + 3, 389);
    fill_rect(519, 75, 543, 389);  // the age
    set_colour(BAND_COLOUR);
    fill_rect(40, 30, 599, 74);
    draw_hrule(40, 74, 599);
    draw_hrule(40, 390, 599);
    select_font(&smallfnt);
    set_colour(HEADING_COLOUR);
    draw_text("Player", 67, 62);
    for (const SkillColumn& col : SKILL_COLUMNS) draw_text_right(col.head, col.x, 62);
    draw_text_right("Age", 540, 62);
    draw_text_right("NAT", 572, 62);
    // Drawn after the stripes and the solid ground, which would otherwise cover the figures.
    draw_squad_lines(c);
    select_font(&newfont8);
    set_colour(HEADING_COLOUR);
    draw_text("Team Name", 136, 41);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text("Manager's Name", 136, 402);
    draw_text("Ground Name", 136, 431);
    // The name boxes and the Exit button draw in the selected font, so this has to come before
    // them.
    select_font(&newfont);
    for (const NameBox& box : NAME_BOXES) draw_name_box(c, box);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_button(DIALOG_BUTTONS, "Exit", 543, 414);
}

// Types in the name box `id` and then in any box clicked while typing; the
// click that ended the typing elsewhere, or -1 after Enter or Esc.
int32_t edit_club_name(Club& c, int32_t id) {
    for (;;) {
        const NameBox* box = nullptr;
        for (const NameBox& b : NAME_BOXES)
            if (b.id == id) box = &b;
        // An id that is not a name box, such as Exit or the squad table, goes back to the caller
        // to be acted on.
        if (box == nullptr) return id;
        hooked_table = CLUB_BUTTONS.data();
        hooked_button = -1;
        typing_box = id;
        select_font(&newfont);
        set_colour(DIALOG_TEXT_COLOUR);
        edit_text_field(club_name_field(c, id), box->max_length, 240, box->y, 480, box->y + 16, CURSOR_COLOUR,
                        TEXT_FIELD_ANY, club_editor_button_hook, false);
        // Switches the hook off before anything else is drawn or polled.
        hooked_table = nullptr;
        typing_box = -1;
        draw_name_box(c, *box);
        present_rect(240, box->y, 480, box->y + 16);
        // Enter, Esc and a click on nothing all arrive here, so Esc ends the typing of a name
        // without closing the club editor.
        if (hooked_button < 0) return -1;
        id = hooked_button;
    }
}

// ----------------------------------------------------------- player editor

// The typed fields in their order; after each entry the next one follows.
enum PlayerField : int {
    // The values index FIELD_PLACES, so a field added or moved here needs the same change there.
    FIELD_FIRST_NAME,
    FIELD_SURNAME,
    FIELD_AGE,
    FIELD_KEEPING,
    FIELD_TACKLING,
    FIELD_PASSING,
    FIELD_SHOOTING,
    FIELD_PACE,
    FIELD_THROWING,
    FIELD_STAMINA,
    FIELD_INSPIRATION,
    FIELD_BALL_CONTROL,
    // The number of fields, 12, which sizes the tables and wraps the Enter order.
    PLAYER_FIELDS,
};

// Where each field lies and the skill it edits (0 for a name or the age).
struct FieldPlace {
    std::string_view label;
    int skill;
    int32_t column_x;  // the value box's left edge (or the name box's)
    int32_t y;         // the box's top
};
// One row per PlayerField, in the same order. The skill number in a row also determines the ids of
// its box and arrows.
constexpr std::array<FieldPlace, PLAYER_FIELDS> FIELD_PLACES = {{
    {"First Name", 0, 169, 143},
    {"Surname", 0, 429, 143},
    {"Age", 0, 185, 168},
    {"Keeping", SKILL_KEEPING, 185, 193},
    {"Tackling", SKILL_TACKLING, 185, 218},
    {"Passing", SKILL_PASSING, 185, 243},
    {"Shooting", SKILL_SHOOTING, 185, 268},
    {"Pace", SKILL_PACE, 445, 168},
    {"Throwing", SKILL_THROWING, 445, 193},
    {"Stamina", SKILL_STAMINA, 445, 218},
    {"Inspiration", SKILL_INSPIRATION, 445, 243},
    {"Ball Control", SKILL_BALL_CONTROL, 445, 268},
}};

bool is_name_field(int field) { return field == FIELD_FIRST_NAME || field == FIELD_SURNAME; }

// The ids of a field's box and arrows: the age 42, 2 and 22; skill k 42 + k,
// 2 + k and 22 + k; the names 40 and 41.
int32_t box_id(int field) {
    if (field == FIELD_FIRST_NAME) return 40;
    if (field == FIELD_SURNAME) return 41;
    return 42 + FIELD_PLACES[static_cast<std::size_t>(field)].skill;
}
// The id ranges stay apart while skill numbers are below 18: a plus arrow for skill 18 would be 22
// + 18 = 40, the id of the first name's box.
constexpr int32_t MINUS_BASE = 2, PLUS_BASE = 22;
// What Esc in a typed field stands for: the editor closes.
constexpr int32_t PLAYER_ESC = -2;
constexpr int32_t CHARACTER_DOWN = 80, CHARACTER_UP = 81, NATIONALITY_DOWN = 82, NATIONALITY_UP = 83, PLAYER_OK = 100;

// The reverse of box_id, found by trying each field; -1 for an arrow or another button.
int field_of_box(int32_t id) {
    for (int f = 0; f < PLAYER_FIELDS; ++f)
        if (box_id(f) == id) return f;
    return -1;
}

// The field whose minus (or plus) arrow has this id, or -1.
int field_of_arrow(int32_t id, int32_t base) {
    // Starts at the age because names have no arrows. Id 25 with base 22 looks for box id 45, the
    // field of skill 3; with base 2 it would need skill 23 and finds nothing.
    for (int f = FIELD_AGE; f < PLAYER_FIELDS; ++f)
        if (box_id(f) - 42 + base == id) return f;
    return -1;
}

// A name box spans 128 pixels from its left edge, a number box 24.
int32_t box_right(int field) {
    return is_name_field(field) ? FIELD_PLACES[field].column_x + 128 : FIELD_PLACES[field].column_x + 24;
}

using PlayerButtons = std::array<HotspotButton, 2 + 3 * (PLAYER_FIELDS - 2) + 6>;

// Fills exactly 38 rows: 2 name boxes, 3 rows for each of the 10 number fields, then 4 arrows, OK
// and the end row. A new button needs the array size in PlayerButtons raised too.
PlayerButtons make_player_buttons() {
    PlayerButtons t{};
    std::size_t n = 0;
    for (int f = 0; f < PLAYER_FIELDS; ++f) {
        const FieldPlace& p = FIELD_PLACES[static_cast<std::size_t>(f)];
        t[n++] = {p.column_x, p.y, box_right(f), p.y + 16, box_id(f), NO_HOT_KEY};
        if (is_name_field(f)) continue;
        const int32_t left = p.column_x - 18;  // 167 or 427
        const int32_t id_offset = box_id(f) - 42;
        // The distance from 42 is the skill number, or 0 for the age, and both arrows are numbered
        // by it.
        t[n++] = {left, p.y - 1, left + 17, p.y + 16, MINUS_BASE + id_offset, NO_HOT_KEY};
        // Starts one pixel right of the value box, so the areas do not overlap: for a box at 185
        // the minus covers 167 to 184, the box 185 to 209 and the plus 210 to 226.
        t[n++] = {p.column_x + 25, p.y - 1, p.column_x + 41, p.y + 16, PLUS_BASE + id_offset, NO_HOT_KEY};
    }
    t[n++] = {211, 294, 224, 308, CHARACTER_DOWN, NO_HOT_KEY};
    t[n++] = {414, 294, 430, 308, CHARACTER_UP, NO_HOT_KEY};
    t[n++] = {211, 318, 224, 333, NATIONALITY_DOWN, NO_HOT_KEY};
    t[n++] = {414, 318, 430, 333, NATIONALITY_UP, NO_HOT_KEY};
    t[n++] = {494, 303, 524, 324, PLAYER_OK, NO_HOT_KEY};
    t[n++] = {-1, 0, 0, 0, 0, NO_HOT_KEY};
    return t;
}
// Built once at program start; FIELD_PLACES is a compile-time constant, so it is ready by then.
const PlayerButtons PLAYER_BUTTONS = make_player_buttons();

// For the age and skill fields; a name field has no number to return.
int field_value(const Player& p, int field) {
    if (field == FIELD_AGE) return p.age;
    return p.skill(FIELD_PLACES[static_cast<std::size_t>(field)].skill);
}

// A value as the editor keeps it: the age within 18..40, a skill within
// 1..99.
void set_field_value(Player& p, int field, int value) {
    if (field == FIELD_AGE) {
        // Clamped as an int before it is narrowed, so a step below the floor cannot wrap round in
        // the byte.
        p.age = static_cast<uint8_t>(std::clamp(value, EDITOR_AGE_LOWEST, EDITOR_AGE_HIGHEST));
        return;
    }
    p.set_skill(FIELD_PLACES[static_cast<std::size_t>(field)].skill,
                static_cast<uint8_t>(std::clamp(value, EDITOR_SKILL_LOWEST, EDITOR_SKILL_HIGHEST)));
}

std::span<char> name_field(Player& p, int field) {
    return field == FIELD_FIRST_NAME ? std::span<char>(p.first_name) : std::span<char>(p.surname);
}

// Draws from the record, so a typed value that was clamped shows as it was stored.
void draw_field(Player& p, int field) {
    const FieldPlace& place = FIELD_PLACES[static_cast<std::size_t>(field)];
    draw_black_box(place.column_x, place.y, box_right(field), place.y + 16);
    set_colour(DIALOG_TEXT_COLOUR);
    if (is_name_field(field)) {
        const std::span<char> name = name_field(p, field);
        draw_text(std::string_view(name.data(), strnlen(name.data(), name.size())), place.column_x + 2, place.y + 2);
    } else {
        std::array<char, NUMBER_TEXT_SIZE> number{};
        draw_text_centred(int_to_text(field_value(p, field), number), place.column_x + 12, place.y + 2);
    }
}

// Finds the nationality's position in the order by adjective, which is the order the arrows step
// through.
int nationality_place(uint8_t nationality) {
    const auto& order = nationalities_by_adjective();
    for (int i = 0; i < NATIONALITIES; ++i)
        if (order[static_cast<std::size_t>(i)] == nationality) return i;
    // A value missing from the order counts as the first place, so the arrows still have somewhere
    // to step from.
    return 0;
}

void draw_character_and_nationality(const Player& p) {
    set_colour(0);
    fill_rect(226, 293, 412, 309);
    fill_rect(226, 317, 412, 334);
    set_colour(DIALOG_TEXT_COLOUR);
    // The remainder keeps the index inside the text table whatever the record holds; the record
    // itself is not changed.
    draw_text_centred(CHARACTER_TEXTS[p.character % CHARACTER_TEXTS_COUNT], 320, 296);
    const int n = p.nationality < NATIONALITIES ? p.nationality : 0;
    draw_text_centred(NATIONALITY_TABLE[static_cast<std::size_t>(n)].adjective, 320, 321);
}

// Drawn over the club editor without restoring the picture; the club editor redraws itself
// afterwards.
void draw_player_editor(Player& p) {
    select_font(&newfont);
    draw_panel(50, 110, 590, 347);
    set_colour(SOLID_PANEL_COLOUR);
    fill_rect(50, 110, 590, 347);
    set_colour(DIALOG_TEXT_COLOUR);
    const int club = p.club_index();
    // A player whose club index is out of range gets no club heading.
    if (club >= 0 && club < ALL_CLUBS) draw_text_centred(text_of(clubs[static_cast<std::size_t>(club)].name), 320, 120);
    for (int f = 0; f < PLAYER_FIELDS; ++f) {
        const FieldPlace& place = FIELD_PLACES[static_cast<std::size_t>(f)];
        set_colour(DIALOG_TEXT_COLOUR);
        // Boxes in the left half, at x 169 or 185, have their label at 80; those at 429 or 445
        // have it at 340.
        draw_text(place.label, place.column_x < 300 ? 80 : 340, place.y + 2);
        draw_field(p, f);
        if (!is_name_field(f)) {
            draw_icon(ICON_MINUS, place.column_x - 12, place.y);
            draw_icon(ICON_PLUS, place.column_x + 27, place.y);
        }
    }
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text("Character", 120, 295);
    draw_text("Nationality", 120, 320);
    for (const int32_t y : {295, 320}) {
        draw_icon(ICON_MINUS, 216, y);
        draw_icon(ICON_PLUS, 416, y);
    }
    draw_character_and_nationality(p);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_button(DIALOG_BUTTONS, "OK", 500, 308);
}

void present_field(int field) {
    const FieldPlace& place = FIELD_PLACES[static_cast<std::size_t>(field)];
    present_rect(place.column_x, place.y, box_right(field), place.y + 16);
}

// Types in field `field` of the player; the id of the box or button whose
// click ended the typing, -1 after Enter, or PLAYER_ESC.
int32_t type_player_field(Player& p, int field) {
    const FieldPlace& place = FIELD_PLACES[static_cast<std::size_t>(field)];
    hooked_table = PLAYER_BUTTONS.data();
    hooked_button = -1;
    typing_box = box_id(field);
    select_font(&newfont);
    set_colour(DIALOG_TEXT_COLOUR);
    if (is_name_field(field)) {
        edit_text_field(name_field(p, field), EDITOR_NAME_MAX, place.column_x, place.y, box_right(field), place.y + 16,
                        CURSOR_COLOUR, TEXT_FIELD_ANY, player_editor_button_handler, false);
    } else {
        // Two digits and a closing zero. The array starts zeroed and at most two characters are
        // copied in, so atoi finds an end.
        std::array<char, 3> digits{};
        const std::string shown = std::to_string(field_value(p, field));
        std::memcpy(digits.data(), shown.data(), std::min<std::size_t>(shown.size(), 2));
        edit_text_field(digits, 2, place.column_x, place.y, box_right(field), place.y + 16, CURSOR_COLOUR,
                        TEXT_FIELD_DIGITS, player_editor_button_handler, false);
        // Runs however the typing ended. An empty box reads as 0, which is stored as 1 for a skill
        // and 18 for the age.
        set_field_value(p, field, std::atoi(digits.data()));
    }
    hooked_table = nullptr;
    typing_box = -1;
    draw_field(p, field);
    present_field(field);
    // A click takes precedence over Esc, so the Esc flag is consulted just when no button was hit.
    if (hooked_button >= 0) return hooked_button;
    return text_field_flags().esc ? PLAYER_ESC : -1;
}

// What a click on a button of the player editor does; false for OK.
bool act_on_player_button(Player& p, int32_t id, int& typing) {
    if (id == PLAYER_OK) {
        set_colour(DIALOG_TEXT_COLOUR);
        press_text_button(DIALOG_BUTTONS, "OK", 500, 308);
        return false;
    }
    if (const int f = field_of_box(id); f >= 0) {
        // Nothing is typed here: the caller's loop sees the new field and starts the typing on its
        // next turn.
        typing = f;
        return true;
    }
    const int minus = field_of_arrow(id, MINUS_BASE);
    const int plus = field_of_arrow(id, PLUS_BASE);
    if (minus >= 0 || plus >= 0) {
        const int f = minus >= 0 ? minus : plus;
        const FieldPlace& place = FIELD_PLACES[static_cast<std::size_t>(f)];
        if (minus >= 0)
            press_icon(ICON_MINUS, place.column_x - 12, place.y);
        else
            press_icon(ICON_PLUS, place.column_x + 27, place.y);
        // The clamp in set_field_value makes the arrows stop at the ends: a skill of 99 stays 99
        // on plus.
        set_field_value(p, f, field_value(p, f) + (minus >= 0 ? -1 : 1));
        draw_field(p, f);
        present_field(f);
        return true;
    }
    if (id == CHARACTER_DOWN || id == CHARACTER_UP) {
        const bool up = id == CHARACTER_UP;
        press_icon(up ? ICON_PLUS : ICON_MINUS, up ? 416 : 216, 295);
        const int c = p.character % CHARACTER_TEXTS_COUNT;
        // Steps round in a ring. Going down adds the count less one instead of subtracting 1, so 0
        // moves to the last text without a negative remainder.
        p.character = static_cast<uint8_t>((c + (up ? 1 : CHARACTER_TEXTS_COUNT - 1)) % CHARACTER_TEXTS_COUNT);
    } else if (id == NATIONALITY_DOWN || id == NATIONALITY_UP) {
        const bool up = id == NATIONALITY_UP;
        press_icon(up ? ICON_PLUS : ICON_MINUS, up ? 416 : 216, 320);
        const int at = (nationality_place(p.nationality) + (up ? 1 : NATIONALITIES - 1)) % NATIONALITIES;
        // The step is taken in the order by adjective, but the record stores the nationality
        // number found there, not the position.
        p.nationality = static_cast<uint8_t>(nationalities_by_adjective()[static_cast<std::size_t>(at)]);
    } else {
        return true;
    }
    draw_character_and_nationality(p);
    // One rectangle covers both rows and their arrows, whichever of the two values changed.
    present_rect(211, 293, 430, 334);
    return true;
}

}  // namespace

// A click on nothing ends the typing here, while in the player editor it is ignored and the typing
// goes on.
bool club_editor_button_hook(const char*) { return hook_click(true); }
bool player_editor_button_handler(const char*) { return hook_click(false); }

// Alternates between two states: with typing at -1 it polls for clicks, otherwise it types in that
// field. A record number outside the table returns before anything is drawn.
void edit_player_data(int32_t player) {
    const std::span<Player> table = players();
    if (player < 0 || static_cast<std::size_t>(player) >= table.size()) return;
    Player& p = table[static_cast<std::size_t>(player)];
    draw_player_editor(p);
    present_screen();
    set_pointer_arrow();
    int typing = -1;
    for (;;) {
        int32_t id = -1;
        if (typing >= 0) {
            id = type_player_field(p, typing);
            if (id == PLAYER_ESC) return;
            if (id < 0) {
                // After the last field, (11 + 1) % 12 leads back to the first name.
                typing = (typing + 1) % PLAYER_FIELDS;  // Enter: the next field follows
                continue;
            }
            // Cleared before the click is handled, because act_on_player_button sets it again when
            // the click was on another box.
            typing = -1;
        } else {
            const int32_t code = poll_input();
            if (code == KEY_ESC) return;
            if (code != INPUT_LEFT_PRESS) continue;
            id = hit_button_table(PLAYER_BUTTONS.data());
            if (id < 0) continue;
        }
        // By now the typed value is stored, so typing 50 and clicking that field's plus gives 51.
        if (!act_on_player_button(p, id, typing)) return;
    }
}

void edit_club_data(int32_t club) {
    // Club numbers from LEAGUE_CLUBS upwards are turned away before the table is indexed.
    if (club < 0 || club >= LEAGUE_CLUBS) return;
    Club& c = clubs[static_cast<std::size_t>(club)];
    const auto redraw = [&] {
        draw_club_editor(c);
        present_screen();
    };
    redraw();
    set_pointer_arrow();
    for (;;) {
        const int32_t code = poll_input();
        if (code == KEY_ESC) break;
        if (code != INPUT_LEFT_PRESS) continue;
        int32_t id = hit_button_table(CLUB_BUTTONS.data());
        // A click that ends the typing of a name is handled as a click.
        if (id == CLUB_NAME_BOX || id == MANAGER_NAME_BOX || id == GROUND_NAME_BOX) id = edit_club_name(c, id);
        if (id == CLUB_EXIT) {
            set_colour(DIALOG_TEXT_COLOUR);
            select_font(&newfont);
            press_text_button(DIALOG_BUTTONS, "Exit", 543, 414);
            break;
        }
        if (id == CLUB_PLAYERS) {
            // Reverses the line spacing of draw_squad_lines: y 100 gives 22 / 11 = 2, the third
            // line.
            const int line = (pointer_state().y - 78) / 11;
            // The clickable area is larger than a short squad, so a click below the last player is
            // ignored.
            if (line < 0 || line >= c.squad_size) continue;
            // An entry without a valid record makes this return at once, and the table is simply
            // drawn again.
            edit_player_data(c.squad[line]);
            // The player panel covers part of the table, and the names and figures in it may have
            // changed.
            redraw();
        }
    }
    // Esc and Exit both pass here, so the next screen does not inherit the small font.
    select_font(&newfont);
}

}  // namespace vlm2
