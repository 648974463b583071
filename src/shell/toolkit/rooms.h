// The room framework the room screens share: the title strip with the room
// title table, and the hover titles, sounds and small animations of a room's
// hot areas, with the click that plays an animation to its hold point.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "shell/dos/input.h"
#include "shell/toolkit/room_art.h"

namespace vlm2 {

inline constexpr int ROOM_TITLE_COUNT = 70;
inline constexpr int FIXTURE_LINE_TITLE = 16;  // a 50-character slot the bench writes
inline constexpr int FIXTURE_LINE_CHARS = 50;

// The title of an index of the room title table ("" outside it).
std::string_view room_title(int32_t index);
// Writes the bench's fixture line into its slot (cut to 50 characters).
void set_fixture_line(std::string_view text);

// A room's hot area beside its button: its animation, hover title and sound.
struct RoomHotspot {
    const RoomAnimStep* script;  // null: none
    int32_t title;               // -1 none
    int32_t effect;              // -1 none
};

struct TitleStrip {
    int32_t x1, y1, x2, y2;
    int32_t colour;
};

// What a room's hot areas are doing.
struct HotspotAnimationState {
    TitleStrip strip{0, 0, 0, 0, 48};
    int32_t title_shown = -1;
    int32_t locked_hotspot = 0;
    bool locked = false;
    const RoomAnimStep* pending = nullptr;
    const RoomAnimStep* running = nullptr;
    int32_t step = 0;
    int32_t phase = 0;  // HOTSPOT_PHASE_...
    bool animated = false;
    int32_t effect_state = 0;  // 0 none, 1 due, 2 played
    int32_t effect = -1;       // of the hot area under the pointer
    bool click = false;
    int32_t idle_title = -1;  // shown while the pointer is on no hot area (-1 none)
};
inline constexpr int32_t HOTSPOT_PHASE_RUNNING = 1, HOTSPOT_PHASE_HELD = 2, HOTSPOT_PHASE_FINISHING = 3,
                         HOTSPOT_PHASE_ENDED = 4;
HotspotAnimationState& hotspot_animation_state();

// Sets the strip and clears the hot areas' state (no title shown, nothing
// running or pending).
void set_room_title_strip(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour);
// The title centred on the strip at its top in newfont and the strip's
// colour, over what is there; -1 draws nothing.
void draw_room_title(int32_t title);
// The strip's background put back (shaded from buffer B in the bank, copied
// from the picture elsewhere), the title drawn unless -1, and in the main
// screen the strip presented.
void redraw_room_title(int32_t title);

// Every poll of a room screen: hover titles, sounds and animations.
void update_room_hotspots(const RoomHotspot* room_table, const HotspotButton* buttons);
// A click on a hot area: its animation plays to its hold point (or its end)
// before the screen acts.
void play_hotspot_animation(const RoomHotspot* room_table, const HotspotButton* buttons, int32_t hotspot);
// Draws one step of the running script and moves on.
void step_hotspot_animation(const RoomAnimStep& step);

// Back to a fresh run's state (the world reset).
void reset_room_framework();

}  // namespace vlm2
