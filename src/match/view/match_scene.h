// The match viewer's picture of the pitch: the perspective projection of
// the model pitch onto the upper screen, the draw list of the moving
// objects (players, ball, shadow, marker, officials) sorted back to front
// with their labels, the erasing of last frame's places from the clean pitch
// picture, and the presentation of only the rectangles that changed.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "match/engine/match_state.h"
#include "match/view/pitch_projection.h"
#include "shell/dos/sprites.h"

namespace vlm2 {

// The sprite set of the match sheet "pitch.spr" (its 17 groups), and the
// sheet loaded into the work buffer and selected; false when the file is
// missing or shorter than its groups.
std::span<SpriteFrameHeader> pitch_sprite_set();
bool load_pitch_sheet();

// Sets an object's screen position from its pitch position (project_point).
void project_object(MatchPlayer& object);
void project_all();

// Label displays over the players.
enum NameDisplay : uint8_t { DISPLAY_NUMBERS = 0, DISPLAY_NAMES = 1, DISPLAY_BOTH = 2, DISPLAY_NONE = 3 };

// Draw-list kinds besides a player's engine index 0..21.
inline constexpr int DRAW_BALL = -1;
inline constexpr int DRAW_SHADOW = -2;
inline constexpr int DRAW_MARKER = -3;
inline constexpr int DRAW_PLAIN = -4;

struct DrawEntry {
    int frame;
    int x;
    int y;
    int kind;
};
inline constexpr int DRAW_LIST_SIZE = 2 + MATCH_PLAYERS + 1 + 3;

struct ChangedRect {
    int x1, y1, x2, y2;
};
inline constexpr int CHANGE_LIST_SIZE = MATCH_PLAYERS * 4 + 6 + 6;

// What the viewer keeps between frames besides the objects' own fields.
struct SceneState {
    std::array<DrawEntry, DRAW_LIST_SIZE> draw_list;
    int draw_count;
    int sorted_from;  // the first entry the back-to-front sort orders
    std::array<ChangedRect, CHANGE_LIST_SIZE> changes;
    int change_count;
    int shadow_x, shadow_y;
    int previous_shadow_x, previous_shadow_y;
    int previous_marker_x, previous_marker_y;  // -1000: no marker drawn
    int previous_ball_x, previous_ball_y;      // the ball's raised point last frame
    uint8_t previous_display;                  // the label display of the last frame
    uint8_t marker_drawn;                      // the marker was drawn last frame
};
extern SceneState scene_state;

// Forgets last frame's places: nothing to erase (the start of a match or
// after the screen was drawn afresh).
void reset_scene();

// The sprite frame of a player, official or linesman as the table gives it.
int player_frame(int index);
int referee_frame();
int linesman_frame(const MatchPlayer& linesman);

void set_sprite_box(MatchPlayer& object, int frame);
void add_marker_sprite();
void add_shadow_sprite();
void add_player_sprites();
void add_ball_sprite();
void add_official_sprites();
// Projects, builds and sorts the draw list, and draws it clipped to the
// pitch view, labels first for every player.
void draw_match_scene();

void erase_players();
void erase_ball();
void erase_officials();
void erase_marker();
// The players, ball, officials and marker of the last frame erased.
void erase_match_sprites();
void present_match_changes();
void remember_draw_positions();
// One frame of the pitch view: the last frame's sprites erased, the scene
// drawn, the changed rectangles presented and the positions kept for the
// next erase.
void redraw_match_frame();

// The half-width of a label strip for a display (0 for none).
int label_half_width(int display);

}  // namespace vlm2
