// The walking figures.
#include "admin/pedestrians.h"

#include <algorithm>

#include "admin/ground_view.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "setup/ground_works.h"
#include "shell/dos/keep_alive.h"
#include "shell/dos/screen.h"
#include "shell/dos/sprites.h"
#include "shell/toolkit/rooms.h"

namespace vlm2 {

namespace {

// Sends small figures along the ground's roads to an outlet and repaints the screen around each of
// them. All data sits in one shared state: the figures' slots, the road list, the search numbers
// and a path byte per tile with one bit per slot. animate_pedestrians counts down to spawn, which
// picks an outlet and a free slot; plan_pedestrian_path marks the way, walk follows the marks, and
// draw repaints or frees the figure. reset_pedestrians has to run first, since a countdown of 0
// starts nobody, and the road list has to match the map before a search.
constexpr int32_t ENTRANCE_LEFT_X = 0, ENTRANCE_LEFT_Y = 310, ENTRANCE_RIGHT_X = 622, ENTRANCE_RIGHT_Y = 246;
// A tile step is 8 pixels across and 4 up or down, so eight calls of walk carry a figure to the
// neighbouring tile.
constexpr int32_t STEPS_A_TILE = 8, FRAMES = 8;
// Search numbers are stored as int16_t, so a search gives up on reaching the largest value that
// type holds.
constexpr int32_t MOST_NUMBER = 32767, KEEP_ALIVE_STEPS = 50;
constexpr int32_t VIEW_TOP = 43;
// How far below a figure's box a tile's base line may lie and still reach
// it: a road tile's 8 pixels plus the box, any other tile's tallest strip.
constexpr int32_t ROAD_REACH = 11, TILE_REACH = 191;

PedestrianState state;

// Takes the column first, while the ground check and the map take the row first. The ground check
// has to stay in front, as it keeps the map from being indexed outside its bounds.
bool is_road_tile(int column, int row) {
    return on_usable_ground(row, column) && current_slot().ground_map[row][column] == TILE_ROAD;
}

// Call once per figure in use, since every call lowers `active`. The slot's path bits stay behind
// and are cleared when plan_pedestrian_path next uses the slot.
void release(int k) {
    Pedestrian& p = state.slots[static_cast<std::size_t>(k)];
    p.x = PEDESTRIAN_FREE;
    --state.active;
}

int16_t& number_at(int column, int row) {
    return state.numbers[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

// Leaves everything as it was when no outlet qualifies, no road touches the chosen one or no slot
// is free. The outlet is drawn evenly from those in use, joined to the road and at least two weeks
// old.
void spawn() {
    ManagerSlot& ms = current_slot();
    int candidates = 0;
    for (int k = 0; k < OUTLET_KINDS * OUTLETS_PER_KIND; ++k) {
        const BuildingEntry& b = ms.buildings[k];
        candidates += b.in_use && b.road_connected == 1 && b.age_weeks >= 2;
    }
    if (candidates == 0) return;
    int pick = random_below(candidates);
    const BuildingEntry* chosen = nullptr;
    for (int k = 0; k < OUTLET_KINDS * OUTLETS_PER_KIND && chosen == nullptr; ++k) {
        const BuildingEntry& b = ms.buildings[k];
        // The same test as in the count above; if the two differed, `pick` could run past the last
        // candidate and leave `chosen` null.
        if (!(b.in_use && b.road_connected == 1 && b.age_weeks >= 2)) continue;
        if (pick-- == 0) chosen = &b;
    }
    // The first road tile of the ring round the outlet's footprint.
    const BuildingTemplate& t = building_template(chosen->type);
    int target_row = -1, target_column = -1;
    for (int i = -1; i <= t.d && target_row < 0; ++i)
        for (int j = -1; j <= t.w && target_row < 0; ++j) {
            // Corners of the ring touch the footprint only diagonally and figures cannot walk
            // diagonally between tiles. With d = 2 and w = 3 this skips (-1,-1), (-1,3), (2,-1)
            // and (2,3).
            if ((i == -1 || i == t.d) && (j == -1 || j == t.w)) continue;
            const GroundCell c = footprint_cell(chosen->row, chosen->column, i, j);
            if (is_road_tile(c.column, c.row)) {
                target_row = c.row;
                target_column = c.column;
            }
        }
    if (target_row < 0) return;
    int k = 0;
    while (k < PEDESTRIANS && state.slots[static_cast<std::size_t>(k)].x != PEDESTRIAN_FREE) ++k;
    if (k == PEDESTRIANS) return;
    Pedestrian& p = state.slots[static_cast<std::size_t>(k)];
    const bool left = random_below(2) == 0;
    p.x = left ? ENTRANCE_LEFT_X : ENTRANCE_RIGHT_X;
    p.y = left ? ENTRANCE_LEFT_Y : ENTRANCE_RIGHT_Y;
    p.steps = 0;
    p.frame = 0;
    p.arrived = 0;
    p.target_column = target_column;
    p.target_row = target_row;
    const int32_t look = random_below(4);
    // Each look owns eight sprites, two poses for each of four directions, so the offset is 0, 8,
    // 16 or 24.
    p.look = static_cast<uint8_t>(8 * look);
    // Counted before planning, because a failed plan calls release, which takes the figure off the
    // count again.
    ++state.active;
    if (!plan_pedestrian_path(k)) return;
    const TileAt at = tile_under_point(p.x, p.y);
    // The start tile carries no mark, so this finds the first marked tile beside it. If the figure
    // already stands on its target nothing is marked, the result is -1 and the slot is freed.
    p.direction = next_path_direction(at.column, at.row, k);
    if (p.direction < 0) release(k);
}

// Moves one pixel sideways, and one up or down on every second step. At the end of a tile it
// either notes the arrival, leaving the release to draw so that the figure is wiped first, or asks
// for the next direction.
void walk(int k) {
    Pedestrian& p = state.slots[static_cast<std::size_t>(k)];
    switch (p.direction) {
        case 0:
            ++p.x;
            if (p.x % 2 != 0) --p.y;
            break;
        case 1:
            ++p.x;
            if (p.x % 2 != 0) ++p.y;
            break;
        case 2:
            --p.x;
            // Leftward steps test for even x where rightward ones test for odd, so both directions
            // follow the same pixels: x 4 to 5 raises the figure by one, 5 to 4 lowers it again.
            if (p.x % 2 == 0) ++p.y;
            break;
        default:
            --p.x;
            if (p.x % 2 == 0) --p.y;
            break;
    }
    ++p.steps;
    p.frame = (p.frame + 1) % FRAMES;
    if (p.steps < STEPS_A_TILE) return;
    p.steps = 0;
    const TileAt at = tile_under_point(p.x, p.y);
    if (at.column == p.target_column && at.row == p.target_row) {
        p.arrived = 1;
        return;
    }
    p.direction = next_path_direction(at.column, at.row, k);
    if (p.direction < 0) release(k);
}

// Tile (row, column) drawn if its sprite's span meets the box and its base
// line lies below y1 and at most `reach` below y2.
void draw_tile_in_box(int row, int column, int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool road,
                      bool silhouette = false) {
    const uint8_t code = current_slot().ground_map[row][column];
    if ((code == TILE_ROAD) != road) return;
    const int32_t base = tile_base(row);
    // With y2 = 101 a road tile whose base is 111 is still drawn and one at 112 is skipped.
    if (base <= y1 || base - y2 >= (road ? ROAD_REACH : TILE_REACH)) return;
    const int32_t x = tile_x(row, column);
    if (x + 16 <= x1 || x > x2) return;
    const uint8_t drawn = road ? road_tile_shape(row, column) : code;
    const TileDescriptor& d = TILE_DESCRIPTORS[drawn];
    if (!d.visible) return;
    const GroupSize s = GROUND_GROUP_SIZES[d.sprite];
    if (silhouette)
        draw_sprite_silhouette(d.sprite, x, base + d.y_offset - s.h, d.layer);
    else
        draw_sprite(d.sprite, x, base + d.y_offset - s.h);
}

// Rebuilds the small box round the figure from back to front: ground picture, roads, then the
// other tiles row by row with the figure slipped in between. The clip rectangle keeps whole-tile
// drawing inside the box.
void draw(int k) {
    Pedestrian& p = state.slots[static_cast<std::size_t>(k)];
    // The sprite's corner is at (x, y - 8), so the box has a spare pixel to the left and above; a
    // step right or down thereby wipes the column or row just left behind.
    int32_t x1 = p.x - 1, y1 = p.y - 9, x2 = p.x + 4, y2 = p.y + 1;
    if (x1 <= 0) x1 = 0;
    y1 = std::max(y1, VIEW_TOP);
    x2 = std::min(x2, SCREEN_W - 1);
    y2 = std::min(y2, SCREEN_H - 1);
    // A box clipped away entirely shrinks to a single column or row, so the corners never reach
    // the drawing calls in reverse order.
    if (x2 < x1) x2 = std::min(x1, SCREEN_W - 1), x1 = x2;
    if (y2 < y1) y2 = std::min(y1, SCREEN_H - 1), y1 = y2;
    set_draw_target(0);
    set_clip_rect(x1, y1, x2, y2);
    if (const uint8_t* picture = picture_buffer()) copy_image_rect_to_buffer(x1, y1, x2, y2, picture);
    const std::span<SpriteFrameHeader> previous = current_sprite_set();
    select_sprite_set(ground_sprite_set());
    if (x1 < SCREEN_W)
        for (int r = 0; r < GROUND_ROWS; ++r)
            for (int c = 0; c < GROUND_COLUMNS; ++c) draw_tile_in_box(r, c, x1, y1, x2, y2, true);
    // Drawn after the row it stands in, so nearer rows cover it.
    const TileAt here = tile_under_point(p.x, p.y);
    const TileAt right = tile_under_point(p.x + 7, p.y);
    // The second probe lies 7 pixels to the right. When the two points fall in different rows the
    // smaller counts, so the tiles of the larger row are drawn over the figure.
    const int drawing_row = 1 + std::min(here.row, right.row);
    bool released = false;
    for (int r = 0; r < GROUND_ROWS; ++r) {
        if (r == drawing_row && !released) {
            if (p.arrived) {
                release(k);
                released = true;
            } else {
                // Frames 0 to 3 show the first pose and 4 to 7 the second. Look 8, direction 2 and
                // frame 5 give an offset of 8 + 4 + 1 = 13.
                draw_sprite(FIRST_FIGURE_GROUP + p.look + 2 * p.direction + p.frame / 4, p.x, p.y - 8);
            }
        }
        for (int c = 0; c < GROUND_COLUMNS; ++c) draw_tile_in_box(r, c, x1, y1, x2, y2, false);
    }
    // A figure whose drawing row lies past the map is released all the same.
    if (p.arrived && !released) release(k);
    const TitleStrip& strip = hotspot_animation_state().strip;
    // The ground picture and tiles have just overwritten any part of the room title inside the
    // box, so it is drawn again before the box is shown.
    if (x2 >= strip.x1 && x1 <= strip.x2 && y2 >= strip.y1 && y1 <= strip.y2)
        draw_room_title(hotspot_animation_state().title_shown);
    present_rect(x1, y1, x2, y2);
    // The hit layer under the box: the silhouettes of the tiles that meet it.
    set_draw_target(1);
    set_colour(0);
    fill_rect(x1, y1, x2, y2);
    for (int r = 0; r < GROUND_ROWS; ++r)
        for (int c = 0; c < GROUND_COLUMNS; ++c) draw_tile_in_box(r, c, x1, y1, x2, y2, false, true);
    select_sprite_set(previous);
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    set_draw_target(0);
}

}  // namespace

PedestrianState& pedestrians() { return state; }

// The array has room for every map tile plus the closing pair, so a map made wholly of road still
// fits.
void list_road_tiles() {
    const ManagerSlot& ms = current_slot();
    std::size_t at = 0;
    for (int r = 0; r < GROUND_ROWS; ++r)
        for (int c = 0; c < GROUND_COLUMNS; ++c)
            if (ms.ground_map[r][c] == TILE_ROAD) {
                state.road_tiles[at++] = static_cast<int16_t>(c);
                state.road_tiles[at++] = static_cast<int16_t>(r);
            }
    state.road_tiles[at++] = -1;
    state.road_tiles[at] = -1;
}

void reset_pedestrians() {
    for (Pedestrian& p : state.slots) p = Pedestrian{};
    state.active = 0;
    for (auto& row : state.path) row.fill(0);
    list_road_tiles();
    const int32_t wait = random_below(100);
    state.spawn_countdown = 50 + wait;
}

bool step_road_search(int& column, int& row, int32_t number) {
    for (int d = 0; d < 4; ++d) {
        const TileStep n = tile_neighbour(row, column, d);
        if (!is_road_tile(n.column, n.row)) continue;
        const int16_t v = number_at(n.column, n.row);
        // With `number` 3, a neighbour holding 0 or 5 is entered and one holding 3 is not, so a
        // tile is renumbered only to a smaller value.
        if (v == 0 || v > number) {
            column = n.column;
            row = n.row;
            return true;
        }
    }
    return false;
}

// Applies the test of step_road_search with `own + 1`, so a tile it accepts is sure to offer the
// search a next step.
int32_t resume_road_search(int column, int row) {
    const int32_t own = number_at(column, row);
    for (int d = 0; d < 4; ++d) {
        const TileStep n = tile_neighbour(row, column, d);
        if (!is_road_tile(n.column, n.row)) continue;
        const int16_t v = number_at(n.column, n.row);
        if (v == 0 || v > own + 1) return own;
    }
    return 0;
}

bool step_back_on_path(int& column, int& row) {
    const int32_t own = number_at(column, row);
    int best = -1;
    int32_t best_number = own;
    for (int d = 0; d < 4; ++d) {
        const TileStep n = tile_neighbour(row, column, d);
        // Road need not be tested, because the search leaves numbers above 0 only on its start
        // tile and on road.
        if (!on_usable_ground(n.row, n.column)) continue;
        const int16_t v = number_at(n.column, n.row);
        if (v > 0 && v < best_number) {
            best_number = v;
            best = d;
        }
    }
    if (best < 0) return false;
    const TileStep n = tile_neighbour(row, column, best);
    column = n.column;
    row = n.row;
    return true;
}

// Clearing the current tile first stops the figure from turning back. A shortest path has no side
// contacts, so the one marked neighbour left is the next tile.
int32_t next_path_direction(int column, int row, int slot) {
    const auto bit = static_cast<uint8_t>(1u << slot);
    if (on_usable_ground(row, column))
        state.path[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] &= static_cast<uint8_t>(~bit);
    for (int d = 0; d < 4; ++d) {
        const TileStep n = tile_neighbour(row, column, d);
        if (!on_usable_ground(n.row, n.column)) continue;
        if (state.path[static_cast<std::size_t>(n.row)][static_cast<std::size_t>(n.column)] & bit) return d;
    }
    return -1;
}

// Runs ahead along the road until stuck, then resumes from any listed tile that can still improve
// a neighbour. On a ring A, B, C, D the first run gives 1, 2, 3, 4; resuming at A lowers D to 2.
// Numbers only fall, so the search ends. Every failure frees the slot, and the caller must not
// free it again.
bool plan_pedestrian_path(int slot) {
    Pedestrian& p = state.slots[static_cast<std::size_t>(slot)];
    const auto bit = static_cast<uint8_t>(1u << slot);
    for (auto& row : state.numbers) row.fill(0);
    for (auto& row : state.path)
        for (uint8_t& b : row) b &= static_cast<uint8_t>(~bit);
    const TileAt start = tile_under_point(p.x, p.y);
    if (!on_usable_ground(start.row, start.column)) {
        release(slot);
        return false;
    }
    // Number the road from the figure's tile, each tile with the length of
    // the shortest walk found to it.
    int column = start.column, row = start.row;
    int32_t n = 1;
    for (;;) {
        number_at(column, row) = static_cast<int16_t>(n);
        ++n;
        if (n >= MOST_NUMBER) {
            release(slot);
            return false;
        }
        if (++state.keep_alive % KEEP_ALIVE_STEPS == 0) pointer_keep_alive();
        if (step_road_search(column, row, n)) continue;
        bool resumed = false;
        for (std::size_t at = 0; state.road_tiles[at] >= 0; at += 2) {
            const int c = state.road_tiles[at], r = state.road_tiles[at + 1];
            if (number_at(c, r) == 0) continue;
            const int32_t from = resume_road_search(c, r);
            if (from == 0) continue;
            column = c;
            row = r;
            // Restarting with the tile's own number writes the same value back and then offers its
            // neighbours one more.
            n = from;
            resumed = true;
            break;
        }
        if (!resumed) break;
    }
    // The path back from the target, marked with the figure's bit.
    column = p.target_column;
    row = p.target_row;
    // A number of 0 means the search never reached the target.
    if (!on_usable_ground(row, column) || number_at(column, row) == 0) {
        release(slot);
        return false;
    }
    // Marks the target and each tile before it, but not the start, where the figure already
    // stands.
    while (column != start.column || row != start.row) {
        state.path[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] |= bit;
        if (!step_back_on_path(column, row)) {
            release(slot);
            return false;
        }
    }
    return true;
}

// Counts the slots afresh, so the count is right before spawn is considered. A figure started in
// this tick also takes its first step and is drawn in it.
void animate_pedestrians() {
    state.active = 0;
    for (const Pedestrian& p : state.slots) state.active += p.x != PEDESTRIAN_FREE;
    if (state.spawn_countdown > 0) {
        --state.spawn_countdown;
        if (state.spawn_countdown <= 0) {
            const int32_t wait = random_below(75);
            state.spawn_countdown = 50 + wait;
            if (state.active < PEDESTRIANS) spawn();
        }
    }
    for (int k = 0; k < PEDESTRIANS; ++k)
        if (state.slots[static_cast<std::size_t>(k)].x != PEDESTRIAN_FREE &&
            !state.slots[static_cast<std::size_t>(k)].arrived)
            walk(k);
    for (int k = 0; k < PEDESTRIANS; ++k)
        if (state.slots[static_cast<std::size_t>(k)].x != PEDESTRIAN_FREE) draw(k);
}

}  // namespace vlm2
