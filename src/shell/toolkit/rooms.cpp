// The room title table, the title strip and the hot areas' hover titles,
// sounds and animations.
#include "shell/toolkit/rooms.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "setup/save_blocks.h"
#include "shell/dos/clock.h"
#include "shell/dos/fonts.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/dos/sound.h"
#include "shell/dos/sprites.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"

namespace vlm2 {

namespace {

// Callers pick titles by position, so entries may not be reordered or removed. Some texts repeat
// under separate numbers: "Team Selection" is 14, 35 and 58. Entry 16 stays empty because
// room_title answers that index from fixture_line.
constexpr std::array<std::string_view, ROOM_TITLE_COUNT> ROOM_TITLES{
    "The Club Shop",
    "The Manager's Office",
    "The Bank",
    "The Chairman's Office",
    "Changing Room",
    "Individual Training",
    "Loan Application and Loan Details",
    "Repay Your Loan",
    "Overdraft Details",
    "Look at Accounts",
    "Yearly Accounts",
    "Deposit Account Details",
    "Exit To Main Screen",
    "Team Talk",
    "Team Selection",
    "View Opposition",
    "",  // 16: the fixture line
    "Start New Season",
    "Sponsors",
    "Ticket Prices",
    "Ground Improvements",
    "Player File",
    "Club File",
    "Manager File",
    "Misc File",
    "Fax Machine",
    "Newspaper",
    "Teletext",
    "Phone",
    "Notice Board",
    "Fixture List",
    "Team List",
    "Main Screen",
    "Save And Quit Game",
    "Filing Cabinet",
    "Team Selection",
    "Exit Current Screen",
    "Stand Information",
    "Programme stand",
    "Stall",
    "Small Shop",
    "Medium Shop",
    "Large Shop",
    "Burger Bar",
    "Cafe",
    "Bar",
    "Restaurant",
    "Car Park",
    "How Can I Help You?",
    "What Would You Like To Discuss?",
    "Anything Else?",
    "Transfer List",
    "Approach Player",
    "Ticket Prices",
    "Advertising",
    "Ground Improvements",
    "Changing Room",
    "Tactics",
    "Team Selection",
    "Injuries",
    "Scout",
    "Start Match",
    "Floodlight",
    "Floodlight",
    "Floodlight",
    "Floodlight",
    "Team Training",
    "Training Staff",
    "Next Manager",
    "View Trophies",
};

// The extra character holds the terminator of a full 50-character line. Zero-filled at start, so
// the slot reads as an empty title until it is written.
std::array<char, FIXTURE_LINE_CHARS + 1> fixture_line{};
HotspotAnimationState state;

// The hot area under the pointer, 0 none.
int32_t hotspot_under_pointer(const HotspotButton* buttons) {
    // Zero and negative results both become 0, so a caller needs one test before it indexes a
    // table with id - 1.
    const int32_t id = hit_button_table(buttons);
    return id > 0 ? id : 0;
}

// The bank presents a margin around the strip: a strip of 10,20 to 110,30 goes out as 8,13 to
// 114,36.
void present_strip() {
    const TitleStrip& s = state.strip;
    if (desk_state().room == ROOM_BANK)
        present_rect(s.x1 - 2, s.y1 - 7, s.x2 + 4, s.y2 + 6);
    else
        present_rect(s.x1, s.y1, s.x2, s.y2);
}

void draw_step_at(int32_t index) {
    if (!state.running) return;
    step_hotspot_animation(state.running[index]);
}

}  // namespace

HotspotAnimationState& hotspot_animation_state() { return state; }

std::string_view room_title(int32_t index) {
    if (index < 0 || index >= ROOM_TITLE_COUNT) return {};
    // The view points into fixture_line itself, so a later set_fixture_line changes the text under
    // a view that is still held.
    if (index == FIXTURE_LINE_TITLE) return std::string_view(fixture_line.data(), std::strlen(fixture_line.data()));
    return ROOM_TITLES[static_cast<std::size_t>(index)];
}

void set_fixture_line(std::string_view text) {
    // At most 50 characters are copied, so the terminator lands at index 50 at the latest, the
    // last of the array. Remains of a longer earlier line may follow it, but room_title stops at
    // the terminator.
    const std::size_t n = std::min<std::size_t>(text.size(), FIXTURE_LINE_CHARS);
    std::memcpy(fixture_line.data(), text.data(), n);
    fixture_line[n] = '\0';
}

// Puts the hot areas' state back to its first value byte for byte, padding
// included: assigning a fresh temporary may copy whatever its padding held on
// the stack, and the world's reset is checked byte for byte.
static void clear_hotspot_state() {
    static const HotspotAnimationState fresh{};
    std::memcpy(static_cast<void*>(&state), &fresh, sizeof state);
}

void set_room_title_strip(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) {
    // The click flag outlives the clearing, so setting a strip during a click does not cancel it.
    // Everything else returns to its default, idle_title to -1 included, so a screen with an idle
    // title sets it after this call.
    const int32_t clicked = state.click;
    clear_hotspot_state();
    state.click = clicked;
    state.strip = {x1, y1, x2, y2, colour};
}

void draw_room_title(int32_t title) {
    if (title < 0) return;
    // Font and colour are shared drawing settings; both are put back at the end so the caller's
    // later text is unaffected.
    FontDescriptor* before = current_font();
    select_font(&newfont);
    const int32_t colour = get_colour();
    set_colour(state.strip.colour);
    draw_text_centred(room_title(title), (state.strip.x1 + state.strip.x2) / 2, state.strip.y1);
    set_colour(colour);
    select_font(before);
}

void redraw_room_title(int32_t title) {
    const TitleStrip& s = state.strip;
    // The background comes first because the title is drawn over whatever is there; otherwise the
    // old letters would show through the new ones.
    if (desk_state().room == ROOM_BANK) {
        shade_rect_from_b(s.x1, s.y1, s.x2, s.y2);
    } else if (const uint8_t* picture = picture_buffer()) {
        copy_image_rect_to_buffer(s.x1, s.y1, s.x2, s.y2, picture);
    }
    draw_room_title(title);
    // Recorded for -1 as well, since update_room_hotspots compares against it to redraw on a
    // change only.
    state.title_shown = title;
    if (desk_state().room == ROOM_MAIN) present_rect(s.x1, s.y1, s.x2, s.y2);
}

// Each poll first settles what is pending, then starts it if nothing runs, then advances what
// runs. A difference between running and pending is how the later stages learn that the pointer
// has moved on.
void update_room_hotspots(const RoomHotspot* room_table, const HotspotButton* buttons) {
    // Find what is under the pointer, unless a click holds a hot area.
    if (!state.locked) {
        const int32_t id = hotspot_under_pointer(buttons);
        int32_t title = state.idle_title;
        if (id == 0) {
            state.pending = nullptr;
            state.effect_state = 0;
            state.effect = -1;
        } else {
            // Hot area ids count from 1 and the table from 0, so id 3 reads room_table[2]; the
            // table must follow the button order.
            const RoomHotspot& h = room_table[id - 1];
            state.pending = h.script;
            if (!h.script && state.effect_state == 0) state.effect_state = 1;
            title = h.title;
            state.effect = h.effect;
        }
        if (title != state.title_shown) {
            redraw_room_title(title);
            // In the main screen redraw_room_title has already presented the strip.
            if (desk_state().room != ROOM_MAIN) present_strip();
        }
    } else if (state.locked_hotspot > 0) {
        state.effect = room_table[state.locked_hotspot - 1].effect;
    }

    // Nothing running: a still area sounds once, an animated one starts.
    if (!state.running) {
        if (!state.pending) {
            state.animated = false;
            if (state.effect_state == 1) {
                // Moving from 1 to 2 keeps the sound from repeating on every poll while the
                // pointer rests there.
                state.effect_state = 2;
                if (state.effect >= 0) play_effect(state.effect, 0);
            }
            return;
        }
        state.running = state.pending;
        state.step = 0;
        // A zero countdown lets the first step be drawn in this same call.
        clock_state().countdown = 0;
        state.effect_state = 0;
        // The first step's type decides for the whole script whether it is a still or an
        // animation.
        state.animated = state.running[0].type != ANIM_STEP_STILL;
        state.phase = state.animated ? HOTSPOT_PHASE_RUNNING : 0;
        if (state.effect >= 0) play_effect(state.effect, 0);
    }

    // A still image: shown while the pointer stays, taken away when it leaves.
    if (!state.animated) {
        // The first drawing moves step to 1, which closes the branch below on later polls.
        // Clearing running after the second drawing lets the next poll start another script.
        if (state.running != state.pending) {
            draw_step_at(0);
            state.running = nullptr;
        } else if (clock_state().countdown <= 0 && state.step == 0) {
            draw_step_at(0);  // a still is drawn once; the pointer leaving draws step 0 again
        }
        return;
    }

    // An animation finishes once the pointer has left.
    if (state.running != state.pending && state.phase != HOTSPOT_PHASE_ENDED) state.phase = HOTSPOT_PHASE_FINISHING;
    // A held animation matches neither phase, so it keeps its frame until the pointer leaves;
    // finishing then carries on from the step after the hold.
    if ((state.phase == HOTSPOT_PHASE_RUNNING || state.phase == HOTSPOT_PHASE_FINISHING) &&
        clock_state().countdown <= 0)
        draw_step_at(state.step);
}

void step_hotspot_animation(const RoomAnimStep& step) {
    if (saved_room_animations == 0) return;
    draw_sprite(step.frame, step.x, step.y);
    // Corners are inclusive: a frame 20 wide at x 100 is presented from 100 to 119.
    if (const SpriteFrameHeader* h = last_drawn_header())
        present_rect(step.x, step.y, step.x + h->width - 1, step.y + h->height - 1);
    // Integer halving: a delay of 5 waits 2, and a delay of 1 waits 0, so the next poll may draw
    // again.
    clock_state().countdown = step.delay / 2;
    // Advanced before the switch, so a hold resumes at the following step and a loop can overwrite
    // it with 0.
    ++state.step;
    switch (step.type) {
        case ANIM_STEP_LOOP:
            state.step = 0;
            break;
        case ANIM_STEP_HOLD:
            // Only a running animation stops here; one that is finishing passes through to its
            // end.
            if (state.phase == HOTSPOT_PHASE_RUNNING) state.phase = HOTSPOT_PHASE_HELD;
            break;
        case ANIM_STEP_END:
            state.running = nullptr;
            state.phase = HOTSPOT_PHASE_ENDED;
            break;
        case ANIM_STEP_CLICK_HOLD:
            // Hovering plays straight past this step; it holds only during a click.
            if (state.phase == HOTSPOT_PHASE_RUNNING && state.click) state.phase = HOTSPOT_PHASE_HELD;
            break;
        default:
            break;
    }
}

void play_hotspot_animation(const RoomHotspot* room_table, const HotspotButton* buttons, int32_t hotspot) {
    if (saved_room_animations == 0) return;
    state.click = true;
    pointer_hide_nested();
    // Two polls are needed when a still from another area is showing: the first takes it away, the
    // second starts the script under the pointer.
    update_room_hotspots(room_table, buttons);
    update_room_hotspots(room_table, buttons);
    // From here the pointer no longer changes pending, so the clicked script stays the target
    // wherever the pointer goes.
    state.locked = true;
    state.locked_hotspot = hotspot;
    state.pending = hotspot > 0 ? room_table[hotspot - 1].script : nullptr;
    // Another animation still running finishes first.
    if (state.running && state.running != state.pending && state.animated) {
        // Since running differs from pending, these polls put the old script in its finishing
        // phase, where holds no longer stop it.
        while (state.running && state.phase != HOTSPOT_PHASE_ENDED) {
            update_room_hotspots(room_table, buttons);
            poll_input();
        }
        update_room_hotspots(room_table, buttons);
        update_room_hotspots(room_table, buttons);
    }
    // A click plays through its hold point; a script without one ends by itself.
    update_room_hotspots(room_table, buttons);
    // Ends at once for a still, for an area without a script, or when hovering had already brought
    // the script to its hold.
    while (state.running && state.animated && state.phase != HOTSPOT_PHASE_HELD) {
        update_room_hotspots(room_table, buttons);
        poll_input();
    }
    pointer_show_nested();
    state.locked = false;
    state.locked_hotspot = 0;
    state.pending = nullptr;
    // Dropped without drawing, so the held frame stays on screen. The next poll may start the
    // script under the pointer again from step 0.
    state.running = nullptr;
    state.click = false;
}

// Unlike set_room_title_strip, this clears the click flag too, and all 51 bytes of the fixture
// line rather than just its first.
void reset_room_framework() {
    clear_hotspot_state();
    fixture_line.fill('\0');
}

}  // namespace vlm2
