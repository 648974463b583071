// The sort and filter criteria screen of the transfer and loan lists (see
// transfer_screens.h): the sort key, the players' origin and position
// switches, the value or wage range and the ten skill ranges, each number
// with its arrows and typed in place.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "records/number_text.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/text_field.h"
#include "shell/toolkit/widgets.h"
#include "squad/transfer_screens.h"

namespace vlm2 {

namespace {

// Button ids. The range and skill rows share one pattern of six: the
// minimum's down and up arrows, the maximum's down and up arrows, then the
// two number boxes.
constexpr int32_t SORT_BUTTON = 1;  // .. SORT_BUTTON + 12, by sort key
constexpr int32_t DOMESTIC_BUTTON = 20, EUROPEAN_BUTTON = 21;
constexpr int32_t POSITION_BUTTON = 22;  // .. POSITION_BUTTON + 3
constexpr int32_t RANGE_ROW = 30;
constexpr int32_t SKILL_ROW = 40;  // SKILL_ROW + ROW_PARTS k for skill k
constexpr int32_t RESET_BUTTON = 100, OK_BUTTON = 101;
constexpr int32_t MIN_DOWN = 0, MIN_UP = 1, MAX_DOWN = 2, MAX_UP = 3, MIN_BOX = 4, MAX_BOX = 5, ROW_PARTS = 6;

constexpr int32_t SORT_X1 = 150, SORT_X2 = 290, SORT_Y = 107, SORT_STEP = 25;
constexpr int32_t SMALL_BAR_HEIGHT = 18;
constexpr std::array<std::string_view, LIST_SORT_KEYS> SORT_TEXTS{
    "Value", "Name",     "Age",     "Keeping",     "Tackling",     "Passing", "Shooting",
    "Pace",  "Throwing", "Stamina", "Inspiration", "Ball Control", "Fitness"};
constexpr std::array<std::string_view, CRITERIA_SKILLS> SKILL_TEXTS{
    "Keeping",  "Tackling", "Passing",     "Shooting",     "Pace",
    "Throwing", "Stamina",  "Inspiration", "Ball Control", "Fitness"};
constexpr std::array<std::string_view, 4> POSITION_TEXTS{"GK", "DF", "MF", "AT"};

constexpr int32_t LABEL_X = 304;
constexpr int32_t PLAYERS_Y = 107, POSITION_Y = 131, RANGE_LABEL_Y = 155, RANGE_Y = 175;
constexpr int32_t SKILL_Y = 203, SKILL_STEP = 18;
struct Toggle {
    int32_t x1, x2;
};
constexpr std::array<Toggle, 2> ORIGIN_TOGGLES{{{370, 436}, {442, 508}}};
constexpr std::array<Toggle, 4> POSITION_TOGGLES{{{370, 400}, {406, 436}, {442, 472}, {478, 508}}};
constexpr int32_t DOWN_ICON = 15, UP_ICON = 14;
constexpr int32_t BOX_COLOUR = 11;  // the cursor of a number being typed

// Where one row's arrows and boxes stand: a down arrow, the box, an up arrow
// for the minimum, then the same for the maximum.
struct RowPlace {
    int32_t min_down, min_box1, min_box2, min_up;
    int32_t max_down, max_box1, max_box2, max_up;
};
constexpr RowPlace RANGE_PLACE{306, 321, 383, 387, 424, 439, 501, 505};
constexpr RowPlace SKILL_PLACE{388, 404, 428, 432, 453, 469, 493, 497};
constexpr int32_t RESET_X1 = 190, RESET_X2 = 290, OK_X1 = 350, OK_X2 = 450, BOTTOM_Y = 438;

constexpr int32_t WAGE_GAP = 10;

int32_t skill_row_y(int k) { return SKILL_Y + SKILL_STEP * k; }

struct CriteriaTable {
    std::array<HotspotButton, 128> buttons{};
    int n = 0;
    void add(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t id) {
        buttons[static_cast<std::size_t>(n++)] = {x1, y1, x2, y2, id, NO_HOT_KEY};
    }
    void add_row(const RowPlace& r, int32_t y, int32_t first_id) {
        add(r.min_down - 2, y - 2, r.min_down + 13, y + 15, first_id + MIN_DOWN);
        add(r.min_up - 2, y - 2, r.min_up + 13, y + 15, first_id + MIN_UP);
        add(r.max_down - 2, y - 2, r.max_down + 13, y + 15, first_id + MAX_DOWN);
        add(r.max_up - 2, y - 2, r.max_up + 13, y + 15, first_id + MAX_UP);
        add(r.min_box1, y - 1, r.min_box2, y + 13, first_id + MIN_BOX);
        add(r.max_box1, y - 1, r.max_box2, y + 13, first_id + MAX_BOX);
    }
};

CriteriaTable make_criteria_table() {
    CriteriaTable t;
    for (int k = 0; k < LIST_SORT_KEYS; ++k) {
        const int32_t y = SORT_Y + SORT_STEP * k;
        t.add(SORT_X1, y, SORT_X2, y + SMALL_BAR_HEIGHT, SORT_BUTTON + k);
    }
    for (std::size_t i = 0; i < ORIGIN_TOGGLES.size(); ++i)
        t.add(ORIGIN_TOGGLES[i].x1, PLAYERS_Y - 2, ORIGIN_TOGGLES[i].x2, PLAYERS_Y - 2 + SMALL_BAR_HEIGHT,
              DOMESTIC_BUTTON + static_cast<int32_t>(i));
    for (std::size_t i = 0; i < POSITION_TOGGLES.size(); ++i)
        t.add(POSITION_TOGGLES[i].x1, POSITION_Y - 2, POSITION_TOGGLES[i].x2, POSITION_Y - 2 + SMALL_BAR_HEIGHT,
              POSITION_BUTTON + static_cast<int32_t>(i));
    t.add_row(RANGE_PLACE, RANGE_Y, RANGE_ROW);
    for (int k = 0; k < CRITERIA_SKILLS; ++k) t.add_row(SKILL_PLACE, skill_row_y(k), SKILL_ROW + ROW_PARTS * k);
    t.add(RESET_X1, BOTTOM_Y, RESET_X2, BOTTOM_Y + 22, RESET_BUTTON);
    t.add(OK_X1, BOTTOM_Y, OK_X2, BOTTOM_Y + 22, OK_BUTTON);
    t.add(-1, 0, 0, 0, 0);
    return t;
}
const CriteriaTable CRITERIA_TABLE = make_criteria_table();

// The button that ended a typed number, 0 none.
int32_t clicked_button = 0;

// The range of the list the screen is for: value on the transfer list,
// weekly wage on the loan list.
struct RangeRef {
    int32_t& low;
    int32_t& high;
    int32_t step;
    int32_t gap;
};
RangeRef range_of(bool transfer) {
    ListCriteria& c = list_criteria;
    if (transfer) return {c.value_min, c.value_max, c.value_step, c.value_step / 10};
    return {c.wage_min, c.wage_max, c.wage_step, WAGE_GAP};
}

void draw_small_button(int32_t x1, int32_t y, int32_t x2, std::string_view text, bool pressed) {
    if (pressed)
        draw_button_pressed(SMALL_BUTTONS, x1, y, x2, text, (x1 + x2) / 2, y + 3);
    else
        draw_button(SMALL_BUTTONS, x1, y, x2, text, (x1 + x2) / 2, y + 3);
}

void draw_number_box(int32_t x1, int32_t y, int32_t x2, const std::string& text) {
    draw_framed_box(x1, y - 1, x2, y + 13);
    set_colour(DIALOG_TEXT_COLOUR);
    const ClipRect saved = clip_rect();
    set_clip_rect(x1 + 1, y - 1, x2 - 1, y + 13);
    draw_text_right(text, x2 - 2, y + 1);
    set_clip_rect(saved.left, saved.top, saved.right - 1, saved.bottom - 1);
}

void draw_row(const RowPlace& r, int32_t y, const std::string& low, const std::string& high) {
    draw_icon(DOWN_ICON, r.min_down, y);
    draw_number_box(r.min_box1, y, r.min_box2, low);
    draw_icon(UP_ICON, r.min_up, y);
    draw_icon(DOWN_ICON, r.max_down, y);
    draw_number_box(r.max_box1, y, r.max_box2, high);
    draw_icon(UP_ICON, r.max_up, y);
}

void draw_criteria_screen(bool transfer) {
    const ListCriteria& c = list_criteria;
    set_draw_target(0);
    if (const uint8_t* picture = picture_buffer()) copy_image_to_buffer(picture);
    draw_top_bar();
    select_font(&newfont);
    draw_panel(120, 50, 519, 466);
    draw_hrule(121, 75, 518);
    draw_hrule(121, 100, 518);
    draw_hrule(121, 431, 518);
    draw_vrule(298, 101, 430);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_centred(transfer ? "Transfer List Sort & Filter Criteria" : "Loan List Sort & Filter Criteria", 320, 57);
    draw_text_centred("Sort By", 220, 83);
    draw_text_centred("Filter", 420, 83);

    select_font(&newfont8);
    for (int k = 0; k < LIST_SORT_KEYS; ++k) {
        set_colour(DIALOG_TEXT_COLOUR);
        draw_small_button(SORT_X1, SORT_Y + SORT_STEP * k, SORT_X2, SORT_TEXTS[static_cast<std::size_t>(k)],
                          c.sort_key == k);
    }
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text("Players", LABEL_X, PLAYERS_Y + 1);
    draw_small_button(ORIGIN_TOGGLES[0].x1, PLAYERS_Y - 2, ORIGIN_TOGGLES[0].x2, "Domestic", c.domestic != 0);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_small_button(ORIGIN_TOGGLES[1].x1, PLAYERS_Y - 2, ORIGIN_TOGGLES[1].x2, "European", c.european != 0);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text("Position", LABEL_X, POSITION_Y + 1);
    for (std::size_t i = 0; i < POSITION_TOGGLES.size(); ++i) {
        set_colour(DIALOG_TEXT_COLOUR);
        draw_small_button(POSITION_TOGGLES[i].x1, POSITION_Y - 2, POSITION_TOGGLES[i].x2, POSITION_TEXTS[i],
                          c.positions[i] != 0);
    }
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text(transfer ? "Value" : "Wages", LABEL_X, RANGE_LABEL_Y);
    const RangeRef range = range_of(transfer);
    draw_row(RANGE_PLACE, RANGE_Y, grouped_text(range.low), grouped_text(range.high));
    set_colour(DIALOG_TEXT_COLOUR);
    draw_text_centred("To", (RANGE_PLACE.min_up + 13 + RANGE_PLACE.max_down - 2) / 2, RANGE_Y + 1);
    for (int k = 0; k < CRITERIA_SKILLS; ++k) {
        const int32_t y = skill_row_y(k);
        set_colour(DIALOG_TEXT_COLOUR);
        draw_text(SKILL_TEXTS[static_cast<std::size_t>(k)], LABEL_X, y + 1);
        draw_row(SKILL_PLACE, y, std::to_string(c.skill_min(k)), std::to_string(c.skill_max(k)));
    }

    select_font(&newfont);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_button(PLAIN_BUTTONS, RESET_X1, BOTTOM_Y, RESET_X2, "Reset", (RESET_X1 + RESET_X2) / 2, BOTTOM_Y + 4);
    draw_button(PLAIN_BUTTONS, OK_X1, BOTTOM_Y, OK_X2, "Ok", (OK_X1 + OK_X2) / 2, BOTTOM_Y + 4);
}

// An arrow of the range row: the moved end by a step, the other end keeping
// its distance; 0 and the limit stop it.
void step_range(bool transfer, int32_t part) {
    const RangeRef r = range_of(transfer);
    const bool low = part == MIN_DOWN || part == MIN_UP;
    const int32_t by = part == MIN_DOWN || part == MAX_DOWN ? -r.step : r.step;
    int32_t& moved = low ? r.low : r.high;
    moved = static_cast<int32_t>(std::clamp<int64_t>(int64_t{moved} + by, 0, CRITERIA_RANGE_LIMIT));
    keep_range_apart(r.low, r.high, r.gap, low);
}

// An arrow of a skill row: that end by 1 (the corrections follow at the redraw).
void step_skill(int k, int32_t part) {
    int16_t& moved = part == MIN_DOWN || part == MIN_UP ? list_criteria.skill_min(k) : list_criteria.skill_max(k);
    const int by = part == MIN_DOWN || part == MAX_DOWN ? -1 : 1;
    moved = static_cast<int16_t>(std::clamp(moved + by, -1, 1000));
}

// The box's current figure as the text to edit.
std::string box_text(bool transfer, int32_t id) {
    if (id == RANGE_ROW + MIN_BOX || id == RANGE_ROW + MAX_BOX) {
        const RangeRef r = range_of(transfer);
        return std::to_string(id == RANGE_ROW + MIN_BOX ? r.low : r.high);
    }
    const int k = (id - SKILL_ROW) / ROW_PARTS;
    return std::to_string((id - SKILL_ROW) % ROW_PARTS == MIN_BOX ? list_criteria.skill_min(k)
                                                                  : list_criteria.skill_max(k));
}

// A typed number into its field: the range gets the distance rule and the
// limits; a skill bound is corrected at the redraw.
void store_typed(bool transfer, int32_t id, const char* text) {
    const long long typed = std::strtoll(text, nullptr, 10);
    if (id == RANGE_ROW + MIN_BOX || id == RANGE_ROW + MAX_BOX) {
        const RangeRef r = range_of(transfer);
        const bool low = id == RANGE_ROW + MIN_BOX;
        (low ? r.low : r.high) = static_cast<int32_t>(std::clamp<long long>(typed, 0, CRITERIA_RANGE_LIMIT));
        keep_range_apart(r.low, r.high, r.gap, low);
        return;
    }
    const int k = (id - SKILL_ROW) / ROW_PARTS;
    const int16_t value = static_cast<int16_t>(std::clamp<long long>(typed, 0, 999));
    if ((id - SKILL_ROW) % ROW_PARTS == MIN_BOX)
        list_criteria.skill_min(k) = value;
    else
        list_criteria.skill_max(k) = value;
}

bool is_box(int32_t id) {
    if (id == RANGE_ROW + MIN_BOX || id == RANGE_ROW + MAX_BOX) return true;
    if (id < SKILL_ROW || id >= SKILL_ROW + ROW_PARTS * CRITERIA_SKILLS) return false;
    const int32_t part = (id - SKILL_ROW) % ROW_PARTS;
    return part == MIN_BOX || part == MAX_BOX;
}

// Types into a box. Returns the button whose click ended the typing (to be
// carried out at once), 0 when it ended otherwise, -1 when the screen ends
// (the navigation bar took over, or the input ran out).
int32_t edit_box(bool transfer, int32_t id) {
    const HotspotButton& b = *std::find_if(CRITERIA_TABLE.buttons.begin(), CRITERIA_TABLE.buttons.end(),
                                           [id](const HotspotButton& h) { return h.id == id; });
    const bool range = id < SKILL_ROW;
    const bool fitness = !range && (id - SKILL_ROW) / ROW_PARTS == CRITERIA_SKILLS - 1;
    const int32_t digits = range ? 9 : fitness ? 3 : 2;
    std::array<char, 12> text{};
    const std::string start = box_text(transfer, id);
    std::copy(start.begin(), start.end(), text.begin());
    clicked_button = 0;
    select_font(&newfont8);
    set_colour(DIALOG_TEXT_COLOUR);
    const int by_click = edit_text_field(text, digits, b.x1 + 1, b.y1, b.x2 - 1, b.y2, BOX_COLOUR, TEXT_FIELD_DIGITS,
                                         criteria_edit_click, true);
    select_font(&newfont);
    if (desk_state().room == ROOM_QUIT) return -1;
    const TextFieldFlags flags = text_field_flags();
    if (!flags.esc) store_typed(transfer, id, text.data());
    if (by_click && flags.navigation) {
        reset_list_view();
        return -1;
    }
    return by_click ? clicked_button : 0;
}

// Carries out a button; true when the screen ends.
bool act_on(bool transfer, int32_t id) {
    ListCriteria& c = list_criteria;
    if (id >= SORT_BUTTON && id < SORT_BUTTON + LIST_SORT_KEYS) {
        c.sort_key = id - SORT_BUTTON;
    } else if (id == DOMESTIC_BUTTON) {
        c.domestic = c.domestic == 0;
    } else if (id == EUROPEAN_BUTTON) {
        c.european = c.european == 0;
    } else if (id >= POSITION_BUTTON && id < POSITION_BUTTON + 4) {
        uint8_t& on = c.positions[static_cast<std::size_t>(id - POSITION_BUTTON)];
        on = on == 0;
    } else if (id >= RANGE_ROW && id < RANGE_ROW + MIN_BOX) {
        step_range(transfer, id - RANGE_ROW);
    } else if (id >= SKILL_ROW && id < SKILL_ROW + ROW_PARTS * CRITERIA_SKILLS && !is_box(id)) {
        step_skill((id - SKILL_ROW) / ROW_PARTS, (id - SKILL_ROW) % ROW_PARTS);
    } else if (id == RESET_BUTTON) {
        set_colour(DIALOG_TEXT_COLOUR);
        press_button_centred(PLAIN_BUTTONS, RESET_X1, BOTTOM_Y, RESET_X2, "Reset", (RESET_X1 + RESET_X2) / 2,
                             BOTTOM_Y + 4);
        reset_list_criteria();
    } else if (id == OK_BUTTON) {
        set_colour(DIALOG_TEXT_COLOUR);
        press_button_centred(PLAIN_BUTTONS, OK_X1, BOTTOM_Y, OK_X2, "Ok", (OK_X1 + OK_X2) / 2, BOTTOM_Y + 4);
        return true;
    }
    return false;
}

}  // namespace

bool criteria_edit_click(const char* text) {
    (void)text;  // the typed text stays in the field's buffer for the screen
    const int32_t id = hit_button_table(CRITERIA_TABLE.buttons.data());
    if (id <= 0) return false;
    clicked_button = id;
    return true;
}

void sort_filter_criteria_screen() {
    DeskState& desk = desk_state();
    const ScreenCodes& sc = SCREEN_CODES;
    const bool transfer = desk.follow_up_hotspot != sc.loan_list;
    // Leaving returns to the list the screen came from.
    desk.hotspot = transfer ? sc.transfer_list : sc.loan_list;
    int32_t pending = 0;  // a button to carry out without waiting for input
    for (;;) {
        correct_skill_ranges();
        draw_criteria_screen(transfer);
        show_room_screen();
        int32_t id = pending;
        pending = 0;
        while (id <= 0) {
            const int32_t code = poll_input();
            if (icon_bar(code)) {
                reset_list_view();
                return;
            }
            if (code == KEY_ESC || code == 'x' || code == 'X') return;
            if (code == INPUT_LEFT_PRESS) id = hit_button_table(CRITERIA_TABLE.buttons.data());
        }
        if (is_box(id)) {
            pending = edit_box(transfer, id);
            if (pending < 0) return;
            continue;
        }
        if (act_on(transfer, id)) return;
    }
}

}  // namespace vlm2
