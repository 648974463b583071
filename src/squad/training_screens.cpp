// The training screens of the changing room (see training_screens.h).
#include "squad/training_screens.h"

#include <algorithm>
#include <span>
#include <string>

#include "club/staff_contracts.h"
#include "club/training_settings.h"
#include "common/fixed_text.h"
#include "season/club_records.h"
#include "season/manager_slot.h"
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
#include "squad/bench_room.h"

namespace vlm2 {

namespace {

constexpr int32_t TEXT_COLOUR = 48, HEADER_COLOUR = 16, DIM_HEADER_COLOUR = 6, SELECTED_COLOUR = 11;
constexpr int32_t FRAME_COLOUR = 79;
constexpr std::array<std::string_view, 3> SPECIALITY_WORDS_TAIL{"All", "Scout", "Physio"};
constexpr std::array<std::string_view, 10> SKILL_NAMES{"Keeping", "Tackling", "Passing", "Shooting", "Pace",
                                                       "Fitness", "Throwing", "Stamina", "",         "Ball Control"};
constexpr std::array<std::string_view, 3> RATING_WORDS{"Average", "Good", "Superb"};

int32_t selected_coach = -1;

Club* own_club() {
    const ManagerSlot& ms = current_slot();
    return ms.club >= 0 && ms.club < ALL_CLUBS ? &clubs[static_cast<std::size_t>(ms.club)] : nullptr;
}

int squad_count() {
    const Club* club = own_club();
    return club ? std::min<int>(club->squad_size, SQUAD_MAX) : 0;
}

Player* squad_player(int pos) {
    const Club* club = own_club();
    if (!club || pos < 0 || pos >= squad_count()) return nullptr;
    const int32_t index = club->squad[static_cast<std::size_t>(pos)];
    const std::span<Player> table = players();
    return index >= 0 && static_cast<std::size_t>(index) < table.size() ? &table[static_cast<std::size_t>(index)]
                                                                        : nullptr;
}

std::string_view rating_word(uint8_t rating) { return RATING_WORDS[std::min<std::size_t>(rating, 2)]; }

std::string_view speciality_word(uint8_t speciality) {
    if (speciality >= 1 && speciality <= 10) return SKILL_NAMES[speciality - 1u];
    if (speciality >= SPECIALITY_ALL_SKILLS && speciality <= SPECIALITY_PHYSIO)
        return SPECIALITY_WORDS_TAIL[speciality - static_cast<std::size_t>(SPECIALITY_ALL_SKILLS)];
    return "";
}

// Lines separated by "\n" from y down.
void draw_lines(std::string_view text, int32_t x, int32_t y) {
    for (std::size_t at = 0;;) {
        const std::size_t end = text.find('\n', at);
        draw_text(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at), x, y);
        if (end == std::string_view::npos) return;
        at = end + 1;
        y += font_line_step();
    }
}

void draw_button_text(int32_t x1, int32_t y1, int32_t x2, std::string_view text, bool pressed = false) {
    select_font(&newfont);
    set_colour(TEXT_COLOUR);
    if (pressed)
        press_button_centred(DIALOG_BUTTONS, x1, y1, x2, text, (x1 + x2) / 2, y1 + 4);
    else
        draw_button(DIALOG_BUTTONS, x1, y1, x2, text, (x1 + x2) / 2, y1 + 4);
}

int32_t column_x1(int c) { return 188 + 24 * c; }
int32_t column_x2(int c) { return c == 8 ? 410 : column_x1(c) + 24; }

// ------------------------------------------------------------------ Individual Training

constexpr int32_t IT_ROW_Y = 124, IT_ROW_H = 11;
enum IndividualButton : int32_t {
    IT_EXIT = 1,
    IT_TEAM,
    IT_ASSISTANT,
    IT_FIRST_COACH = 10,   // + coach 0..4
    IT_FIRST_COLUMN = 20,  // + column 0..8
};

std::array<HotspotButton, 18> individual_buttons() {
    std::array<HotspotButton, 18> t{};
    std::size_t n = 0;
    t[n++] = {558, 410, 593, 433, IT_EXIT, 'X'};
    t[n++] = {465, 410, 508, 433, IT_TEAM, NO_HOT_KEY};
    t[n++] = {510, 410, 556, 433, IT_ASSISTANT, 'A'};
    for (int c = 0; c < 5; ++c)
        t[n++] = {456, 124 + 28 * c, 597, 147 + 28 * c, IT_FIRST_COACH + c, static_cast<uint8_t>('1' + c)};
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

struct IndividualScreen {
    int row = 0;
    ColumnSelection columns;
};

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
        if (!p) continue;
        const int32_t y = IT_ROW_Y + IT_ROW_H * pos;
        if (pos == s.row) {
            set_colour(SELECTED_COLOUR);
            fill_rect(41, y - 1, 453, y + IT_ROW_H - 2);
        }
        const uint8_t assignment = ms.trainee_assignment[pos];
        const int coach_number = assignment_coach(ms, assignment) + 1;
        const int trained = assignment_skill(assignment);
        const int32_t coach_colour = COACH_COLOURS[static_cast<std::size_t>(coach_number)];
        std::string name(text_of(p->surname));
        const std::string_view first = text_of(p->first_name);
        name += ", ";
        if (!first.empty()) name += first.front();
        set_clip_rect(0, 0, 189, SCREEN_H - 1);
        set_colour(coach_colour);
        draw_text(name, 50, y);
        set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
        if (none_selected) {
            for (int c = 0; c < 9; ++c) {
                const int code = TRAINING_COLUMNS[static_cast<std::size_t>(c)].code;
                set_colour(code == trained ? coach_colour : TEXT_COLOUR);
                draw_text_right(std::to_string(p->skill(code)), c == 8 ? 406 : 208 + 24 * c, y);
            }
            set_colour(TEXT_COLOUR);
            draw_text(INTENSITY[std::min<std::size_t>(ms.training_intensity[pos], 2)], 418, y);
            continue;
        }
        const auto bar_set = [&](int code) {
            return BAR_COLOURS[static_cast<std::size_t>(code == trained ? coach_number : 0)];
        };
        if (s.columns.second < 0) {
            draw_bar(190, y + 1, p->skill(s.columns.first) * 254 / 100, bar_set(s.columns.first));
        } else {
            draw_bar(190, y + 1, p->skill(s.columns.first) * 124 / 100, bar_set(s.columns.first));
            draw_bar(320, y + 1, p->skill(s.columns.second) * 124 / 100, bar_set(s.columns.second));
        }
    }

    // Current Staff.
    select_font(&newfont8);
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
        const int skill = assignment_skill(ms.trainee_assignment[s.row]);
        if (skill != 0) {
            constexpr std::array<std::string_view, 3> LEVELS{"Low Intensity", "Medium Intensity", "High Intensity"};
            draw_text("Training " + std::string(SKILL_NAMES[static_cast<std::size_t>(skill - 1)]), 460, 311);
            draw_text("at " + std::string(LEVELS[std::min<std::size_t>(ms.training_intensity[s.row], 2)]), 460, 324);
            const int grade = training_note_grade(ms, s.row, *p);
            if (grade >= 0) {
                int32_t note_y = 344;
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
    ManagerSlot& ms = current_slot();
    s.row = row;
    if (s.columns.first != 0) {
        if (x < 188) {
            clear_columns(s);
        } else if (s.columns.second < 0) {
            toggle_training_assignment(row, selected_coach, s.columns.first);
        }
        return;
    }
    if (x >= 410 && x <= 440) {
        ms.training_intensity[row] = static_cast<uint8_t>((std::min<int>(ms.training_intensity[row], 2) + 1) % 3);
        return;
    }
    for (int c = 0; c < 9; ++c)
        if (x >= column_x1(c) && x < column_x2(c)) {
            toggle_training_assignment(row, selected_coach, TRAINING_COLUMNS[static_cast<std::size_t>(c)].code);
            return;
        }
}

}  // namespace

std::string_view training_note(int grade, int skill_value, uint8_t personality) {
    if (grade < 0 || grade > 7) return "";
    if (grade == 0 && skill_value >= 99) return "Can't improve anymore";
    return TRAINING_NOTES[static_cast<std::size_t>(3 * grade + (personality / 3) % 3)];
}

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

int32_t& individual_training_coach() { return selected_coach; }
void reset_training_screens() { selected_coach = -1; }

void individual_training_screen() {
    DeskState& desk = desk_state();
    const ScreenCodes& codes = SCREEN_CODES;
    desk.hotspot = 0;
    const ManagerSlot& ms = current_slot();
    IndividualScreen s;
    const int coaches = hired_coaches(ms);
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
        if (code == ' ' || (code == INPUT_RIGHT_PRESS && s.columns.first != 0)) {
            clear_columns(s);
        } else if (code == KEY_UP || code == KEY_DOWN) {
            const int n = squad_count();
            if (n > 0) s.row = std::clamp(s.row + (code == KEY_UP ? -1 : 1), 0, n - 1);
            drain_input();
        } else if (code == INPUT_LEFT_PRESS) {
            id = hit_button_table(buttons.data());
            if (id <= 0) {
                const PointerState& p = pointer_state();
                const int row = (p.y - (IT_ROW_Y - 1)) / IT_ROW_H;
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
            desk.follow_up_hotspot = codes.individual_training;
            bench_keep_screen() = true;
            return;
        }
        if (id >= IT_FIRST_COACH && id < IT_FIRST_COACH + 5) {
            if (id - IT_FIRST_COACH < coaches) selected_coach = id - IT_FIRST_COACH;
        } else if (id >= IT_FIRST_COLUMN && id < IT_FIRST_COLUMN + 9) {
            click_training_column(s.columns, TRAINING_COLUMNS[static_cast<std::size_t>(id - IT_FIRST_COLUMN)].code);
        }
        draw_individual(s);
        present_screen();
    }
}

}  // namespace vlm2
