// The assistant manager's menu, formation advice and training programme.
#include "squad/assistant_manager.h"

#include <algorithm>
#include <span>
#include <string>

#include "common/fixed_text.h"
#include "platform/host.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "season/weekly_update.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/dos/sound.h"
#include "shell/dos/sprites.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/message_box.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/room_art.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"
#include "squad/bench_room.h"
#include "squad/team_talk.h"

namespace vlm2 {

namespace {

// Runs the assistant's dialogs: a menu, a formation tip for the coming opponent and a list of
// training proposals to tick. Each dialog draws into target 0 and polls in its own loop, where
// screen_input first decides whether the navigation bar or Esc ends it. The menu calls the
// formation tip directly, but reaches the training list by writing its screen code into the desk
// state and returning. Proposals are worked out from the current slot and its club, and reach the
// slot's assignments only when OK is chosen.
constexpr int32_t HIGHLIGHT_COLOUR = 16;
// A coach's speciality is stored as the skill index plus one, so 1 to 10 each mean a single skill
// and 11 lies just past them.
constexpr uint8_t ANY_SKILL_COACH = 11;
constexpr std::array<const char*, 10> SKILL_NAMES{"Keeping", "Tackling", "Passing", "Shooting",    "Pace",
                                                  "Fitness", "Throwing", "Stamina", "Inspiration", "Ball Control"};
// Indexes into SKILL_NAMES. Index 8 has no constant, and choose_skills never picks it.
constexpr int32_t KEEPING = 0, TACKLING = 1, PASSING = 2, SHOOTING = 3, PACE = 4, FITNESS = 5, THROWING = 6,
                  STAMINA = 7, BALL_CONTROL = 9;

// Null when the slot's club number is outside the table, so callers test the result before they
// use the squad.
Club* own_club() {
    const ManagerSlot& ms = current_slot();
    return ms.club >= 0 && ms.club < ALL_CLUBS ? &clubs[static_cast<std::size_t>(ms.club)] : nullptr;
}

// A number outside the table gives null, and callers then leave that player out.
const Player* player_at(int32_t index) {
    const std::span<Player> table = players();
    return index >= 0 && static_cast<std::size_t>(index) < table.size() ? &table[static_cast<std::size_t>(index)]
                                                                        : nullptr;
}

// The cap bounds the loops over squad places and trainee assignments, whatever size the club
// record holds.
int32_t squad_count(const Club& club) { return std::min<int32_t>(club.squad_size, SQUAD_MAX); }

// Every answer of his is spoken.
void say(std::string_view text, int32_t sample) { assistant_voice().say(text, sample); }

// The text is centred between the edges, 4 pixels below the top: a menu button from 220 to 420
// centres on 320. press_button_at uses the same sums, so the pressed form lies exactly over the
// raised one.
void draw_button_at(int32_t x1, int32_t y1, int32_t x2, std::string_view text) {
    select_font(&newfont);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_button(DIALOG_BUTTONS, x1, y1, x2, text, (x1 + x2) / 2, y1 + 4);
}
void press_button_at(int32_t x1, int32_t y1, int32_t x2, std::string_view text) {
    select_font(&newfont);
    set_colour(DIALOG_TEXT_COLOUR);
    press_button_centred(DIALOG_BUTTONS, x1, y1, x2, text, (x1 + x2) / 2, y1 + 4);
}

// The desk's picture with the top bar, kept in buffer B under the panel.
void draw_backdrop() {
    set_draw_target(0);
    // Without a picture the top bar goes over whatever the target already holds.
    if (const uint8_t* picture = picture_buffer()) copy_image_to_buffer(picture);
    draw_top_bar();
    // Copied before any panel is drawn, so that assistant_suggest_formation can fetch the bare
    // room from buffer B and cover the menu with it.
    copy_target_to_buffer_b();
}

// What the input of a desk screen asks: go on, leave (Esc), or the bar
// took it (the desk goes where the bar chose).
enum class Input { Continue, Leave, Bar };
// Asking the bar can change the desk's destination, so this is called once for each polled code.
// The bar comes first: a code it takes is not looked at as Esc.
Input screen_input(int32_t code) {
    if (icon_bar_keeping_room(code)) return Input::Bar;
    return code == KEY_ESC ? Input::Leave : Input::Continue;
}

// ------------------------------------------------------------ the menu

constexpr int32_t MENU_X1 = 200, MENU_Y1 = 130, MENU_X2 = 440, MENU_Y2 = 350;
constexpr int32_t MENU_BUTTON_X1 = 220, MENU_BUTTON_X2 = 420;
struct MenuButton {
    int32_t y;
    const char* text;
};
// The order matters: an entry's index is the case number in assistant_manager_menu, and the last
// entry falls to its default branch, which leaves.
constexpr std::array<MenuButton, 4> MENU_BUTTONS{{
    {172, "Suggest Team Change"},
    {208, "Suggest Team Formation"},
    {244, "Suggest Training"},
    {310, "Exit"},
}};

void draw_menu() {
    draw_backdrop();
    draw_panel(MENU_X1, MENU_Y1, MENU_X2, MENU_Y2);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_title_text_centred("Assistant Manager", 320, 137);
    draw_hrule(MENU_X1 + 2, 158, MENU_X2 - 2);
    for (const MenuButton& b : MENU_BUTTONS) draw_button_at(MENU_BUTTON_X1, b.y, MENU_BUTTON_X2, b.text);
    show_screen();
}

// ------------------------------------------------------------ the formation advice

// The box covers the menu.
constexpr int32_t ADVICE_X1 = 130, ADVICE_Y1 = 124, ADVICE_X2 = 510, ADVICE_Y2 = 356;
// The buttons run from 180 to 280 and from 360 to 460, which leaves 50 pixels to the box's edge on
// both sides.
constexpr int32_t ACCEPT_X1 = 180, CANCEL_X1 = 360, ADVICE_BUTTON_W = 100, ADVICE_BUTTON_Y = 290;

// ------------------------------------------------------------ the training programme

constexpr int32_t TP_X1 = 50, TP_Y1 = 68, TP_X2 = 590, TP_Y2 = 446;
// Row k's text starts at 122 + 18k. The click handling in assistant_training_programme reverses
// this sum, so both follow these constants.
constexpr int32_t TP_ROW_Y = 122, TP_ROW_H = 18, TP_TICK_X = 64, TP_PLAYER_X = 96, TP_SKILL_X = 300, TP_COACH_X = 430;
constexpr int32_t TP_OK_X1 = 180, TP_CANCEL_X1 = 360, TP_BUTTON_W = 100, TP_BUTTON_Y = 414;

// An unfilled or invalid coach number gives an empty name. The place itself is not checked and
// must be a valid index into the slot's coaches.
std::string staff_name(const ManagerSlot& ms, int32_t place) {
    const int32_t number = ms.coaches[place];
    if (number < 0 || number >= STAFF_POOL) return {};
    return std::string(text_of(ms.staff_pool[static_cast<std::size_t>(number)].name));
}

// Rebuilds the whole panel from the room picture up, after each tick as well. The two vectors run
// in parallel, so ticked must be at least as long as rows.
void draw_programme(const std::vector<TrainingProposal>& rows, const std::vector<bool>& ticked, bool first) {
    const ManagerSlot& ms = current_slot();
    const Club* club = own_club();
    draw_backdrop();
    draw_panel(TP_X1, TP_Y1, TP_X2, TP_Y2);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_title_text_centred("Assistant's Training Programme", 320, 75);
    draw_hrule(TP_X1 + 2, 96, TP_X2 - 2);
    select_font(&newfont);
    set_colour(HIGHLIGHT_COLOUR);
    draw_text("Player", TP_PLAYER_X, 102);
    draw_text("Skill", TP_SKILL_X, 102);
    draw_text("Coach", TP_COACH_X, 102);
    const std::span<SpriteFrameHeader> before = current_sprite_set();
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const TrainingProposal& r = rows[k];
        const int32_t y = TP_ROW_Y + TP_ROW_H * static_cast<int32_t>(k);
        draw_sprite(ticked[k] ? BENCH_TICKED_BOX_FRAME : BENCH_TICK_BOX_FRAME, TP_TICK_X - BENCH_MARKER_SIZE / 2,
                    y + 5 - BENCH_MARKER_SIZE / 2);
        select_font(&newfont);
        set_colour(DIALOG_TEXT_COLOUR);
        const Player* p = club ? player_at(club->squad[static_cast<std::size_t>(r.slot)]) : nullptr;
        if (p) {
            std::string name(text_of(p->surname));
            const std::string_view first = text_of(p->first_name);
            // Gives the surname, a comma and one initial. The test keeps first[0] from reading an
            // empty name and drops the comma along with the initial.
            if (!first.empty()) name += std::string(", ") + first[0];
            draw_text(name, TP_PLAYER_X, y);
        }
        draw_text(SKILL_NAMES[static_cast<std::size_t>(r.skill)], TP_SKILL_X, y);
        draw_text(staff_name(ms, r.coach), TP_COACH_X, y);
    }
    select_sprite_set(before);
    draw_button_at(TP_OK_X1, TP_BUTTON_Y, TP_OK_X1 + TP_BUTTON_W, "OK");
    draw_button_at(TP_CANCEL_X1, TP_BUTTON_Y, TP_CANCEL_X1 + TP_BUTTON_W, "Cancel");
    // Later calls present just the panel and the 6 pixels its shadow adds on the right and at the
    // bottom, up to (596, 452).
    if (first)
        show_screen();
    else
        present_rect(TP_X1, TP_Y1, TP_X2 + 6, TP_Y2 + 6);
}

// The coach place (0..4) that takes a player for the skill, or -1: the
// first hired coach in hiring order with room and the skill as his
// speciality (or any skill).
int32_t coach_for(const ManagerSlot& ms, const std::array<int32_t, COACH_PLACES>& loads, int32_t skill) {
    // The clamp keeps a bad count from running past the coach places.
    const int32_t coaches = std::clamp<int32_t>(ms.coach_count, 0, COACH_PLACES);
    for (int32_t c = 0; c < coaches; ++c) {
        // The loads include proposals made earlier in the same list, so a coach who fills up on
        // the way is passed over from then on.
        if (loads[static_cast<std::size_t>(c)] >= COACH_FULL_LOAD) continue;
        const int32_t number = ms.coaches[c];
        if (number < 0 || number >= STAFF_POOL) continue;
        const uint8_t speciality = ms.staff_pool[static_cast<std::size_t>(number)].speciality;
        // A player meant for Passing, index 2, fits a coach with speciality 3 or 11.
        if (speciality == ANY_SKILL_COACH || speciality == skill + 1) return c;
    }
    return -1;
}

// The skill the assistant would train a player in, and the second choice
// (-1 none). Fitness, pace and stamina come first when they are low.
void choose_skills(const Player& p, int32_t& first, int32_t& second) {
    // The early returns below leave this at -1: a player with a low physical skill has no
    // fallback, and gets no proposal if no coach can take that skill.
    second = -1;
    if (p.skill(SKILL_FITNESS) < 70) {
        first = FITNESS;
        return;
    }
    if (p.skill(SKILL_PACE) < 40) {
        // The draw is made only when pace is low, and the stamina draw works the same way. How
        // many random numbers a player uses therefore depends on his skills, and reordering the
        // tests would change the later draws too. A draw of 0 picks pace; otherwise the player
        // goes on to the stamina test.
        const int32_t draw = random_below(2);
        if (draw == 0) {
            first = PACE;
            return;
        }
    }
    if (p.skill(SKILL_STAMINA) < 50) {
        const int32_t draw = random_below(2);
        if (draw == 1) {
            first = STAMINA;
            return;
        }
    }
    // The first skill counts as weaker while it is below 120 percent of the second, which favours
    // the position's main skill. With passing at 60 the limit is 72, so a defender with tackling
    // 70 still trains tackling, while one with 72 trains passing.
    auto weaker = [](int32_t a, int32_t b) { return a < b * 120 / 100; };
    switch (p.position) {
        case POSITION_KEEPER:
            first = weaker(p.skill(SKILL_KEEPING), p.skill(SKILL_PASSING)) ? KEEPING : PASSING;
            second = THROWING;
            return;
        case POSITION_DEFENDER:
            first = weaker(p.skill(SKILL_TACKLING), p.skill(SKILL_PASSING)) ? TACKLING : PASSING;
            second = BALL_CONTROL;
            return;
        case POSITION_MIDFIELDER:
            first = weaker(p.skill(SKILL_PASSING), p.skill(SKILL_SHOOTING)) ? PASSING : SHOOTING;
            second = BALL_CONTROL;
            return;
        // Position values not listed above land here too, so first is set on every path.
        default:
            first = weaker(p.skill(SKILL_SHOOTING), p.skill(SKILL_PASSING)) ? SHOOTING : PASSING;
            second = BALL_CONTROL;
            return;
    }
}

// The call blocks: it returns once the player has closed the box, so code after a say runs with
// the message already answered.
class ScreenAssistantVoice final : public AssistantVoice {
public:
    void say(std::string_view text, int32_t speech_sample) override {
        select_font(&newfont);
        message_box_with_speech(text, speech_sample);
    }
};
ScreenAssistantVoice screen_voice;

}  // namespace

AssistantVoice& screen_assistant_voice() { return screen_voice; }

// Walks the table, taking each row's weight off v until v falls inside a row. If the first weights
// were 30 and 20, a value of 35 would leave 5 after the first row and stop at the second. A value
// beyond the sum of the weights gives row 0.
int32_t standard_formation_row(int32_t v) {
    for (int32_t row = 0; row < static_cast<int32_t>(STANDARD_FORMATIONS.size()); ++row) {
        const int32_t weight = STANDARD_FORMATIONS[static_cast<std::size_t>(row)].weight;
        if (v < weight) return row;
        v -= weight;
    }
    return 0;
}

// Uses no random draw: the value depends on the opponent, the day and the first player number in
// his squad, so asking again with these unchanged brings the same advice. An invalid club gives 0.
int32_t formation_advice_value(int32_t opponent_club) {
    if (opponent_club < 0 || opponent_club >= ALL_CLUBS) return 0;
    const int32_t first = clubs[static_cast<std::size_t>(opponent_club)].squad[0];
    const int32_t sum = opponent_club + calendar.day + first;
    // The remainder of a negative sum is negative in C++, so the divisor is added and the
    // remainder taken again. With a divisor of 100, -3 would become 97.
    return ((sum % STANDARD_WEIGHTS) + STANDARD_WEIGHTS) % STANDARD_WEIGHTS;
}

// Works in two passes: it counts the trainees each coach already has, then goes through the squad
// in order and proposes training for idle players while coaches have room. On return loads holds
// both the existing trainees and the proposals. It changes nothing in the slot, but it does use up
// random numbers.
std::vector<TrainingProposal> propose_training(std::array<int32_t, COACH_PLACES>& loads) {
    std::vector<TrainingProposal> rows;
    loads.fill(0);
    const ManagerSlot& ms = current_slot();
    const Club* club = own_club();
    if (!club) return rows;
    const int32_t count = squad_count(*club);
    for (int32_t s = 0; s < count; ++s) {
        // The upper four bits hold the coach's place plus one, with 0 for no coach, so a 3 there
        // counts towards loads[2].
        const int32_t place = ms.trainee_assignment[s] >> 4;
        if (place >= 1 && place <= COACH_PLACES) ++loads[static_cast<std::size_t>(place - 1)];
    }
    for (int32_t s = 0; s < count && static_cast<int32_t>(rows.size()) < MOST_PROPOSALS; ++s) {
        if (ms.trainee_assignment[s] != 0) continue;
        const int32_t considered = random_below(10);
        // Draws of 8 and 9 pass the player over, so the list can differ between calls with the
        // same squad.
        if (considered >= 8) continue;
        const Player* p = player_at(club->squad[static_cast<std::size_t>(s)]);
        if (!p) continue;
        int32_t first = 0, second = -1;
        choose_skills(*p, first, second);
        int32_t skill = first;
        int32_t coach = coach_for(ms, loads, first);
        // The second choice is tried only when no coach can take the first, and -1 means there is
        // none.
        if (coach < 0 && second >= 0) {
            skill = second;
            coach = coach_for(ms, loads, second);
        }
        if (coach < 0) continue;
        rows.push_back({s, skill, coach});
        // Counted at once, so that the next player's search sees this place as taken.
        ++loads[static_cast<std::size_t>(coach)];
    }
    return rows;
}

// Needs buffer B as draw_menu left it, since the room under the box is copied from there. An
// invalid club returns without drawing. The formation changes only through Accept; Cancel, Esc and
// the bar all just return, and the caller finds out about the bar from the desk state.
void assistant_suggest_formation(int32_t opponent_club) {
    if (opponent_club < 0 || opponent_club >= ALL_CLUBS) return;
    const StandardFormation& f =
        STANDARD_FORMATIONS[static_cast<std::size_t>(standard_formation_row(formation_advice_value(opponent_club)))];
    set_draw_target(0);
    // The menu is not seen through the box: the room from buffer B goes under it.
    copy_rect_between_buffers(ADVICE_X1, ADVICE_Y1, ADVICE_X2 + 6, ADVICE_Y2 + 6, 1);
    draw_panel(ADVICE_X1, ADVICE_Y1, ADVICE_X2, ADVICE_Y2);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_title_text_centred("Assistant Manager", 320, 131);
    draw_hrule(ADVICE_X1 + 2, 152, ADVICE_X2 - 2);
    select_font(&newfont);
    set_colour(DIALOG_TEXT_COLOUR);
    const std::string text = "Try " + std::to_string(f.defenders) + "-" + std::to_string(f.midfielders) + "-" +
                             std::to_string(f.attackers) + " against " +
                             std::string(text_of(clubs[static_cast<std::size_t>(opponent_club)].name));
    draw_text_centred(text, 320, 222);
    draw_button_at(ACCEPT_X1, ADVICE_BUTTON_Y, ACCEPT_X1 + ADVICE_BUTTON_W, "Accept");
    draw_button_at(CANCEL_X1, ADVICE_BUTTON_Y, CANCEL_X1 + ADVICE_BUTTON_W, "Cancel");
    present_rect(ADVICE_X1, ADVICE_Y1, ADVICE_X2 + 6, ADVICE_Y2 + 6);
    play_speech(f.speech_sample);
    static constexpr std::array<HotspotButton, 3> BUTTONS{{
        {ACCEPT_X1, ADVICE_BUTTON_Y, ACCEPT_X1 + ADVICE_BUTTON_W, ADVICE_BUTTON_Y + 22, 1, 'A'},
        {CANCEL_X1, ADVICE_BUTTON_Y, CANCEL_X1 + ADVICE_BUTTON_W, ADVICE_BUTTON_Y + 22, 2, 'C'},
        {-1, 0, 0, 0, 0, NO_HOT_KEY},
    }};
    for (;;) {
        const int32_t code = poll_input();
        if (screen_input(code) != Input::Continue) return;
        const int32_t id = button_for_input(code, BUTTONS.data());
        if (id == 1) {
            press_button_at(ACCEPT_X1, ADVICE_BUTTON_Y, ACCEPT_X1 + ADVICE_BUTTON_W, "Accept");
            choose_formation(f.name);
            return;
        }
        if (id == 2) {
            press_button_at(CANCEL_X1, ADVICE_BUTTON_Y, CANCEL_X1 + ADVICE_BUTTON_W, "Cancel");
            return;
        }
    }
}

void assistant_manager_menu() {
    DeskState& desk = desk_state();
    desk.hotspot = 0;
    draw_menu();
    for (;;) {
        const int32_t code = poll_input();
        const Input input = screen_input(code);
        if (input != Input::Continue) return;
        if (code != INPUT_LEFT_PRESS) continue;
        const PointerState& p = pointer_state();
        int32_t chosen = -1;
        for (std::size_t k = 0; k < MENU_BUTTONS.size(); ++k)
            if (point_in_rect(p.x, p.y, MENU_BUTTON_X1, MENU_BUTTONS[k].y, MENU_BUTTON_X2, MENU_BUTTONS[k].y + 22))
                chosen = static_cast<int32_t>(k);
        if (chosen < 0) continue;
        press_button_at(MENU_BUTTON_X1, MENU_BUTTONS[static_cast<std::size_t>(chosen)].y, MENU_BUTTON_X2,
                        MENU_BUTTONS[static_cast<std::size_t>(chosen)].text);
        // Remembered so that a change made by the bar inside the advice can be told from an
        // ordinary return.
        const int32_t room = desk.room, hotspot = desk.hotspot;
        switch (chosen) {
            case 0:
                assistant_team_opinion(0);
                break;
            case 1: {
                const int32_t opponent = current_slot().opponent;
                // Tested before the sign is looked at, or the marker for no opponent would be
                // taken for a club number.
                if (opponent == NO_OPPONENT) {
                    say("There's no game today, Boss", SPEECH_NO_GAME_TODAY);
                    break;
                }
                // A negative value holds the club's bitwise complement: -1 stands for club 0 and
                // -6 for club 5.
                assistant_suggest_formation(opponent < 0 ? ~opponent : opponent);
                // The bar may have chosen another screen from the advice.
                if (desk.room != room || desk.hotspot != hotspot) return;
                break;
            }
            case 2:
                desk.hotspot = SCREEN_CODES.assistant_training_programme;
                // With 0 here the training programme goes back to the room when it closes, not to
                // another screen.
                desk.follow_up_hotspot = 0;
                return;
            default:
                return;
        }
        // Draws the room and menu afresh, which removes what the chosen entry left on the screen.
        draw_menu();
    }
}

void assistant_training_programme() {
    DeskState& desk = desk_state();
    // Back to the screen that opened it: Individual Training, or the room.
    desk.hotspot = std::max<int32_t>(desk.follow_up_hotspot, 0);
    const bool back_to_screen = desk.hotspot != 0;
    ManagerSlot& ms = current_slot();
    Club* club = own_club();
    // Asks for the calling screen to be kept, but only if there was one and the desk still points
    // to it.
    const auto leave = [&] {
        if (back_to_screen && desk.hotspot != 0) bench_keep_screen() = true;
    };
    // Comes before the check flag is touched, so asking without a coach does not use up the
    // attempt.
    if (ms.coach_count == 0) {
        say("You can't do any training\nif you don't have a coach!", SPEECH_NO_COACH);
        leave();
        return;
    }
    if (ms.assistant_training_check != 0) {
        say("I'm not sure, Boss", SPEECH_NOT_SURE);
        leave();
        return;
    }
    // Set before the proposals are made: an empty list or a Cancel uses up the attempt as well,
    // and a second request gets the "not sure" answer while the flag stands.
    ms.assistant_training_check = 1;
    std::array<int32_t, COACH_PLACES> loads{};
    const std::vector<TrainingProposal> rows = propose_training(loads);
    if (rows.empty() || !club) {
        say("I can't think of much else\nto do this week, Boss", SPEECH_NOTHING_TO_DO);
        leave();
        return;
    }
    std::vector<bool> ticked(rows.size(), false);
    draw_programme(rows, ticked, true);
    static constexpr std::array<HotspotButton, 3> BUTTONS{{
        {TP_OK_X1, TP_BUTTON_Y, TP_OK_X1 + TP_BUTTON_W, TP_BUTTON_Y + 22, 1, 'O'},
        {TP_CANCEL_X1, TP_BUTTON_Y, TP_CANCEL_X1 + TP_BUTTON_W, TP_BUTTON_Y + 22, 2, 'C'},
        {-1, 0, 0, 0, 0, NO_HOT_KEY},
    }};
    for (;;) {
        const int32_t code = poll_input();
        const Input input = screen_input(code);
        // Returns without calling leave, because the bar has already set where the desk goes next.
        if (input == Input::Bar) return;
        if (input == Input::Leave) break;
        const int32_t id = button_for_input(code, BUTTONS.data());
        if (id == 2) {
            press_button_at(TP_CANCEL_X1, TP_BUTTON_Y, TP_CANCEL_X1 + TP_BUTTON_W, "Cancel");
            break;
        }
        if (id == 1) {
            press_button_at(TP_OK_X1, TP_BUTTON_Y, TP_OK_X1 + TP_BUTTON_W, "OK");
            for (std::size_t k = 0; k < rows.size(); ++k) {
                // Nothing ticked is allowed: OK then changes no assignment but still goes on to
                // the remarks below.
                if (!ticked[k]) continue;
                const TrainingProposal& r = rows[k];
                // A coach's new trainee starts his weeks with that coach afresh.
                ms.trainee_assignment[r.slot] = training_assignment(r.skill, r.coach);
                ms.training_load[r.slot] = 0;
                ms.coach_weeks[r.coach] = 0;
            }
            // At most one remark follows. If all coaches at full load could not take the whole
            // squad, he asks for another coach; otherwise the first overloaded coach is named and
            // the search stops.
            if (ms.coach_count * COACH_FULL_LOAD < squad_count(*club)) {
                say("I'd say we could do with\nanother coach, Boss", SPEECH_ANOTHER_COACH);
            } else {
                // loads also counts proposals left unticked, but propose_training fills a coach to
                // COACH_FULL_LOAD at most. A higher count therefore comes from trainees assigned
                // earlier.
                for (int32_t c = 0; c < COACH_PLACES; ++c)
                    if (loads[static_cast<std::size_t>(c)] > COACH_FULL_LOAD) {
                        say("coach " + staff_name(ms, c) +
                                " is working too hard.\nReduce the number of men he's training.",
                            SPEECH_COACH_TOO_HARD);
                        break;
                    }
            }
            break;
        }
        if (code != INPUT_LEFT_PRESS) continue;
        const PointerState& p = pointer_state();
        if (!point_in_rect(p.x, p.y, TP_X1, TP_ROW_Y - 4, TP_X2, TP_ROW_Y + TP_ROW_H * MOST_PROPOSALS - 5)) continue;
        // Each row's band starts 4 pixels above its text: a click at y 135 gives 17 / 18 = 0, and
        // one at 136 gives 18 / 18 = 1. The rectangle test above rules out a negative result.
        const std::size_t row = static_cast<std::size_t>((p.y - TP_ROW_Y + 4) / TP_ROW_H);
        // The clickable area has room for MOST_PROPOSALS rows, so a click below a shorter list is
        // ignored here.
        if (row >= rows.size()) continue;
        ticked[row] = !ticked[row];
        draw_programme(rows, ticked, false);
    }
    // OK, Cancel and Esc all arrive here.
    leave();
}

}  // namespace vlm2
