// The ground's tiles as the program and the data kit both see them: the tile
// descriptors (sprite, y offset, hit layer of every tile code), the building
// templates (footprint, finished and site codes of every building and
// structure type), the common plan every stadium layout is built on, the
// strips each building is cut into and the sizes of the 247 groups of the
// ground sprite sheet "ground.bit". The data kit draws the sheet, the stand
// picture banks and the layouts from these tables, so the art, the map and
// the drawing always agree.
#pragma once

#include <array>
#include <cstdint>

#include "setup/stadium_layout_file.h"

namespace vlm2 {

// ------------------------------------------------------------ tile codes

inline constexpr uint8_t TILE_HIGHLIGHT = 172;
inline constexpr uint8_t FIRST_DECORATION = 165, LAST_DECORATION = 171;
inline constexpr uint8_t FIRST_SITE_TILE = 129, LAST_SITE_TILE = 140;
inline constexpr uint8_t CAR_PARK_LEFT = 123, CAR_PARK_MIDDLE = 124, CAR_PARK_RIGHT = 125;
inline constexpr uint8_t CAR_PARK_VARIED = 126;  // 126..128: the second look of 123..125

constexpr bool is_open_ground(uint8_t code) {
    return code == TILE_GRASS || (code >= FIRST_DECORATION && code <= LAST_DECORATION);
}
constexpr bool is_site_tile(uint8_t code) { return code >= FIRST_SITE_TILE && code <= LAST_SITE_TILE; }

// Hit layers: what the main screen finds under the pointer.
inline constexpr uint8_t LAYER_NONE = 0, LAYER_PITCH = 1, LAYER_SOUTH = 2, LAYER_BANK = 3, LAYER_CHAIRMAN = 4,
                         LAYER_MANAGER = 5, LAYER_NORTH = 8, LAYER_EAST = 9, LAYER_WEST = 10;
inline constexpr uint8_t LAYER_FIRST_OUTLET = 11, LAYER_LAST_OUTLET = 19;
inline constexpr uint8_t LAYER_NW = 21, LAYER_NE = 22, LAYER_SW = 23, LAYER_SE = 24;

struct TileDescriptor {
    int8_t y_offset;
    uint8_t visible;
    uint8_t sprite;
    uint8_t layer;
};

namespace ground_detail {

constexpr void fill(std::array<TileDescriptor, 256>& t, int first, int last, int sprite, int y, int layer) {
    for (int c = first; c <= last; ++c)
        t[static_cast<std::size_t>(c)] = {static_cast<int8_t>(y), 1, static_cast<uint8_t>(sprite + c - first),
                                          static_cast<uint8_t>(layer)};
}
constexpr void set_y(std::array<TileDescriptor, 256>& t, int code, int y) {
    t[static_cast<std::size_t>(code)].y_offset = static_cast<int8_t>(y);
}

constexpr std::array<TileDescriptor, 256> make_descriptors() {
    std::array<TileDescriptor, 256> t{};
    fill(t, 0, 0, 0, 0, 11);
    fill(t, 1, 2, 1, 0, 12);
    fill(t, 3, 4, 3, 0, 13);
    fill(t, 5, 8, 5, 4, 14);
    fill(t, 9, 13, 9, 4, 15);
    set_y(t, 11, 0);
    fill(t, 14, 17, 14, 4, 18);
    set_y(t, 16, 0);
    fill(t, 18, 20, 18, 4, 17);
    fill(t, 21, 25, 21, 4, 19);
    set_y(t, 23, 0);
    fill(t, 26, 29, 26, 4, LAYER_CHAIRMAN);
    set_y(t, 28, 0);
    fill(t, 30, 33, 30, 4, LAYER_MANAGER);
    set_y(t, 30, 0);
    set_y(t, 32, 0);
    fill(t, 34, 38, 34, 4, LAYER_BANK);
    set_y(t, 36, 0);
    fill(t, 39, 60, 39, 4, LAYER_PITCH);
    set_y(t, 46, 0);
    set_y(t, 60, 0);
    fill(t, 61, 78, 61, 4, LAYER_WEST);
    fill(t, 80, 91, 80, 4, LAYER_NORTH);
    set_y(t, 87, 0);
    set_y(t, 91, 0);
    fill(t, 92, 103, 92, 4, LAYER_SOUTH);
    set_y(t, 99, 0);
    set_y(t, 103, 0);
    fill(t, 104, 121, 104, 4, LAYER_EAST);
    fill(t, 123, 128, 123, 4, LAYER_NONE);
    set_y(t, 124, 0);
    set_y(t, 127, 0);
    fill(t, 129, 164, 129, 0, LAYER_NONE);
    fill(t, 165, 171, 197, 0, LAYER_NONE);
    fill(t, 172, 172, 204, 0, LAYER_NONE);
    fill(t, 173, 173, 138, 0, 11);
    fill(t, 174, 175, 139, 0, 12);
    fill(t, 176, 177, 139, 0, 13);
    fill(t, 178, 186, 129, 0, 14);
    fill(t, 187, 195, 129, 0, 15);
    fill(t, 196, 204, 129, 0, 18);
    fill(t, 205, 213, 129, 0, 17);
    fill(t, 214, 222, 129, 0, 19);
    fill(t, 223, 230, 205, 4, LAYER_NW);
    fill(t, 231, 238, 213, 4, LAYER_NE);
    fill(t, 239, 246, 221, 4, LAYER_SW);
    fill(t, 247, 254, 229, 4, LAYER_SE);
    return t;
}

}  // namespace ground_detail

// Every code but 79 (road, drawn through its shape), 122 (open ground, the
// grass of the room's picture) and 255 (covered) is visible.
inline constexpr std::array<TileDescriptor, 256> TILE_DESCRIPTORS = ground_detail::make_descriptors();

// ------------------------------------------------------------- templates

inline constexpr int BUILDING_TEMPLATE_TYPES = 24;
inline constexpr int TYPE_ROAD = 9, TYPE_CAR_PARK = 10, FIRST_STRUCTURE_TYPE = 11;
inline constexpr int TYPE_PITCH = 15, TYPE_BANK = 16, TYPE_MANAGER_OFFICE = 17, TYPE_CHAIRMAN_OFFICE = 18;
inline constexpr int TEMPLATE_CELLS = 15 * 28;

// A building's footprint: w tiles along j (up to the left), d along i (up to
// the right); cell (i, j) is entry i x w + j of both code tables.
struct BuildingTemplate {
    int8_t w, d;
    std::array<uint8_t, TEMPLATE_CELLS> finished;
    std::array<uint8_t, TEMPLATE_CELLS> site;
};

namespace ground_detail {

struct StructureArt {
    int8_t type, w, d;
    uint8_t first_code, strips;
};
// The fixed structures in type order: their footprints and finished strips.
inline constexpr std::array<StructureArt, 13> STRUCTURE_ART{{
    {11, 15, 8, 80, 12},   // North stand
    {12, 15, 8, 92, 12},   // South stand
    {13, 8, 28, 61, 18},   // West stand
    {14, 8, 28, 104, 18},  // East stand
    {15, 15, 28, 39, 22},  // pitch
    {16, 5, 5, 34, 5},     // bank
    {17, 4, 3, 30, 4},     // manager's office
    {18, 5, 3, 26, 4},     // chairman's office
    {19, 0, 0, 0, 0},      // no footprint
    {20, 8, 8, 223, 8},    // N/W corner
    {21, 8, 8, 231, 8},    // N/E corner
    {22, 8, 8, 239, 8},    // S/W corner
    {23, 8, 8, 247, 8},    // S/E corner
}};

}  // namespace ground_detail

// Strip k of a building w wide and d deep stands on the front edge's cell
// whose i - j is 2k - s, held inside the footprint (s is w - 1; the manager's
// office starts half a strip further left, s = w).
struct StripCell {
    int i, j;
};
constexpr StripCell strip_cell(int type, int w, int d, int k) {
    const int s = type == TYPE_MANAGER_OFFICE ? w : w - 1;
    int diff = 2 * k - s;
    if (diff < -(w - 1)) diff = -(w - 1);
    if (diff > d - 1) diff = d - 1;
    return diff <= 0 ? StripCell{0, -diff} : StripCell{diff, 0};
}

namespace ground_detail {

constexpr void set_cell(BuildingTemplate& t, int i, int j, uint8_t fin, uint8_t site) {
    t.finished[static_cast<std::size_t>(i * t.w + j)] = fin;
    t.site[static_cast<std::size_t>(i * t.w + j)] = site;
}

// The generic site pattern: 129 + 3a + b, a by j (2 first, 0 last, 1
// between), b by i (0 first, 2 last, 1 between).
constexpr uint8_t site_code(int i, int j, int w, int d) {
    const int a = j == 0 ? 2 : (j == w - 1 ? 0 : 1);
    const int b = i == 0 ? 0 : (i == d - 1 ? 2 : 1);
    return static_cast<uint8_t>(129 + 3 * a + b);
}

constexpr BuildingTemplate outlet(int w, int d, std::array<uint8_t, 5> codes, int strips, uint8_t site_base,
                                  bool generic_site) {
    BuildingTemplate t{};
    t.w = static_cast<int8_t>(w);
    t.d = static_cast<int8_t>(d);
    for (int i = 0; i < d; ++i)
        for (int j = 0; j < w; ++j) {
            // Outlet sites: the generic pattern moved to the kind's own codes.
            const uint8_t site = generic_site ? static_cast<uint8_t>(site_base + site_code(i, j, w, d) - 129) : 0;
            set_cell(t, i, j, TILE_COVERED, site);
        }
    for (int k = 0; k < strips; ++k) {
        const StripCell c = strip_cell(-1, w, d, k);
        t.finished[static_cast<std::size_t>(c.i * w + c.j)] = codes[static_cast<std::size_t>(k)];
    }
    return t;
}

constexpr std::array<BuildingTemplate, BUILDING_TEMPLATE_TYPES> make_templates() {
    std::array<BuildingTemplate, BUILDING_TEMPLATE_TYPES> t{};
    t[0] = outlet(1, 1, {0}, 1, 0, false);
    set_cell(t[0], 0, 0, 0, 173);
    t[1] = outlet(2, 1, {1, 2}, 2, 0, false);
    set_cell(t[1], 0, 0, 2, 175);
    set_cell(t[1], 0, 1, 1, 174);
    t[2] = outlet(4, 4, {5, 6, 7, 8}, 4, 178, true);
    t[3].w = 0;
    t[3].d = 4;
    t[4] = outlet(5, 5, {9, 10, 11, 12, 13}, 5, 187, true);
    t[5] = outlet(2, 1, {3, 4}, 2, 0, false);
    set_cell(t[5], 0, 0, 4, 177);
    set_cell(t[5], 0, 1, 3, 176);
    t[6] = outlet(4, 2, {18, 19, 20}, 3, 205, true);
    t[7] = outlet(5, 3, {14, 15, 16, 17}, 4, 196, true);
    t[8] = outlet(5, 5, {21, 22, 23, 24, 25}, 5, 214, true);
    t[TYPE_ROAD] = outlet(2, 2, {}, 0, 0, false);
    for (int c = 0; c < 4; ++c) t[TYPE_ROAD].finished[static_cast<std::size_t>(c)] = TILE_ROAD;
    for (int c = 0; c < 4; ++c) t[TYPE_ROAD].site[static_cast<std::size_t>(c)] = TILE_ROAD;
    t[TYPE_CAR_PARK] = outlet(3, 3, {123, 124, 125}, 3, 129, true);
    for (const StructureArt& s : STRUCTURE_ART) {
        BuildingTemplate& b = t[static_cast<std::size_t>(s.type)];
        b.w = s.w;
        b.d = s.d;
        for (int i = 0; i < s.d; ++i)
            for (int j = 0; j < s.w; ++j) set_cell(b, i, j, TILE_COVERED, site_code(i, j, s.w, s.d));
        for (int k = 0; k < s.strips; ++k) {
            const StripCell c = strip_cell(s.type, s.w, s.d, k);
            b.finished[static_cast<std::size_t>(c.i * s.w + c.j)] = static_cast<uint8_t>(s.first_code + k);
        }
    }
    return t;
}

}  // namespace ground_detail

inline constexpr std::array<BuildingTemplate, BUILDING_TEMPLATE_TYPES> BUILDING_TEMPLATES =
    ground_detail::make_templates();

inline constexpr BuildingTemplate NO_TEMPLATE{};
// The template of a type; an empty one (0 x 0) outside the table.
constexpr const BuildingTemplate& building_template(int type) {
    if (type < 0 || type >= BUILDING_TEMPLATE_TYPES) return NO_TEMPLATE;
    return BUILDING_TEMPLATES[static_cast<std::size_t>(type)];
}

// --------------------------------------------------------- the common plan

// Every layout sets its fixed structures on the same tiles: the pitch in
// the middle, a side stand on each side, a corner plot between two sides,
// the bank and the offices in front of the South stand. Anchors in the
// pitch's own cells (i up to the right, j up to the left).
inline constexpr int PITCH_ROW = 78, PITCH_COLUMN = 18;
struct PlannedStructure {
    int8_t type;
    int at_i, at_j;
};
// In structure-record order: the four sides, pitch, bank, the two offices,
// an unused record, the four corners.
inline constexpr std::array<PlannedStructure, FIXED_STRUCTURES> GROUND_PLAN{{
    {11, 28, 0},    // North stand
    {12, -8, 0},    // South stand
    {13, 0, 15},    // West stand
    {14, 0, -8},    // East stand
    {15, 0, 0},     // pitch
    {16, -15, 2},   // bank
    {17, -13, 9},   // manager's office
    {18, -13, -6},  // chairman's office
    {19, 0, 0},     // no footprint
    {20, 28, 15},   // N/W corner
    {21, 28, -8},   // N/E corner
    {22, -8, 15},   // S/W corner
    {23, -8, -8},   // S/E corner
}};
constexpr GroundCell planned_anchor(const PlannedStructure& s) {
    return footprint_cell(PITCH_ROW, PITCH_COLUMN, s.at_i, s.at_j);
}

// ------------------------------------------------------ the sprite sheet

inline constexpr int GROUND_GROUPS = 247;
inline constexpr int FIRST_FIGURE_GROUP = 165, FIGURE_GROUPS = 32, FIGURE_W = 3, FIGURE_H = 8;
inline constexpr int FIRST_DECORATION_GROUP = 197, HIGHLIGHT_GROUP = 204, FIRST_CORNER_GROUP = 205;
inline constexpr int ROAD_BUTTON_GROUP = 241, CAR_PARK_BUTTON_GROUP = 242;
inline constexpr int STAND_PICTURE_W = 144, STAND_PICTURE_H = 112;
inline constexpr int FIRST_ROAD_SHAPE = 141, LAST_ROAD_SHAPE = 164;
inline constexpr int TILE_W = 16, TILE_H = 8;

// Screen place of tile (row, column): its left edge, and the line its
// sprites stand on (the tile's lowest point).
constexpr int tile_x(int row, int column) { return 16 * column - 16 + 8 * (row % 2); }
constexpr int tile_base(int row) { return 46 + 4 * row; }

// How far above its strip's span a building reaches: the height its art is
// drawn within, by type.
constexpr int art_height(int type) {
    constexpr std::array<int, BUILDING_TEMPLATE_TYPES> H{8,  12, 22, 0,  30, 14, 20, 24, 28, 0,  8,  81,
                                                         81, 81, 81, 16, 38, 34, 40, 0,  96, 96, 96, 96};
    return type >= 0 && type < BUILDING_TEMPLATE_TYPES ? H[static_cast<std::size_t>(type)] : 0;
}

// A strip of a building: where it stands, relative to the anchor tile (its
// left edge and its bottom line), and its height.
struct Strip {
    int code;    // the tile code it is drawn for
    int dx, dy;  // left edge and bottom line against the anchor tile's x and base line
    int height;
};

namespace ground_detail {

constexpr int upper_edge(int x, int w, int d) {
    // The footprint's back edges, relative to the anchor: up from the left
    // corner to the back corner, then down to the right corner.
    const int lx = 8 - 8 * w, ly = -4 * w;
    const int tx = 8 + 8 * (d - w), ty = -4 * (d + w);
    return x <= tx ? ly - (x - lx) / 2 : ty + (x - tx) / 2;
}

}  // namespace ground_detail

// The strips of a building type, left to right; count = its strip number.
constexpr Strip building_strip(int type, int k) {
    const BuildingTemplate& t = building_template(type);
    const StripCell c = strip_cell(type, t.w, t.d, k);
    const int code = t.finished[static_cast<std::size_t>(c.i * t.w + c.j)];
    const GroundCell cell = footprint_cell(PITCH_ROW, 0, c.i, c.j);
    const int dx = tile_x(cell.row, cell.column) - tile_x(PITCH_ROW, 0);
    const int dy =
        tile_base(cell.row) - tile_base(PITCH_ROW) + TILE_DESCRIPTORS[static_cast<std::size_t>(code)].y_offset;
    const int tx = 8 + 8 * (t.d - t.w);
    const int x = tx < dx ? dx : (tx > dx + 16 ? dx + 16 : tx);
    const int top = ground_detail::upper_edge(x, t.w, t.d) - art_height(type);
    return {code, dx, dy, dy - top};
}
constexpr int building_strips(int type) {
    if (type >= FIRST_STRUCTURE_TYPE && type < BUILDING_TEMPLATE_TYPES)
        return ground_detail::STRUCTURE_ART[static_cast<std::size_t>(type - FIRST_STRUCTURE_TYPE)].strips;
    constexpr std::array<int, FIRST_STRUCTURE_TYPE> N{1, 2, 4, 0, 5, 2, 3, 4, 5, 0, 3};
    return type >= 0 && type < FIRST_STRUCTURE_TYPE ? N[static_cast<std::size_t>(type)] : 0;
}

struct GroupSize {
    int16_t w, h;
};

namespace ground_detail {

constexpr std::array<GroupSize, GROUND_GROUPS> make_sizes() {
    std::array<GroupSize, GROUND_GROUPS> s{};
    for (GroupSize& g : s) g = {16, 8};
    auto strips = [&](int type, int first_group) {
        for (int k = 0; k < building_strips(type); ++k)
            s[static_cast<std::size_t>(first_group + k)] = {16, static_cast<int16_t>(building_strip(type, k).height)};
    };
    strips(0, 0);
    strips(1, 1);
    strips(5, 3);
    strips(2, 5);
    strips(4, 9);
    strips(7, 14);
    strips(6, 18);
    strips(8, 21);
    strips(TYPE_CAR_PARK, 123);
    strips(TYPE_CAR_PARK, 126);
    for (const StructureArt& a : STRUCTURE_ART) {
        if (a.strips == 0) continue;
        const int first = TILE_DESCRIPTORS[a.first_code].sprite;
        strips(a.type, first);
    }
    // Building-site tiles stand a little above the ground (their fences).
    for (int g = FIRST_SITE_TILE; g <= LAST_SITE_TILE; ++g) s[static_cast<std::size_t>(g)] = {16, 12};
    for (int g = 0; g < FIGURE_GROUPS; ++g) s[static_cast<std::size_t>(FIRST_FIGURE_GROUP + g)] = {FIGURE_W, FIGURE_H};
    for (int g = 0; g < 7; ++g) s[static_cast<std::size_t>(FIRST_DECORATION_GROUP + g)] = {16, 22};
    for (int g : {237, 238, 239, 240, 243, 244, 245, 246})
        s[static_cast<std::size_t>(g)] = {STAND_PICTURE_W, STAND_PICTURE_H};
    s[ROAD_BUTTON_GROUP] = {80, 64};
    s[CAR_PARK_BUTTON_GROUP] = {80, 40};
    return s;
}

}  // namespace ground_detail

inline constexpr std::array<GroupSize, GROUND_GROUPS> GROUND_GROUP_SIZES = ground_detail::make_sizes();
// The sheet's telling rows: the programme stand, and the North stand's
// strips rising to its back corner and falling to its right end.
static_assert(GROUND_GROUP_SIZES[0].w == 16 && GROUND_GROUP_SIZES[0].h == 16);
static_assert(GROUND_GROUP_SIZES[80].h == 97 && GROUND_GROUP_SIZES[83].h == 145 && GROUND_GROUP_SIZES[84].h == 153 &&
              GROUND_GROUP_SIZES[87].h == 149 && GROUND_GROUP_SIZES[91].h == 93);

constexpr int32_t ground_group_offset(int group) {
    int32_t n = 0;
    for (int g = 0; g < group && g < GROUND_GROUPS; ++g)
        n += int32_t{GROUND_GROUP_SIZES[static_cast<std::size_t>(g)].w} *
             GROUND_GROUP_SIZES[static_cast<std::size_t>(g)].h;
    return n;
}
inline constexpr int32_t GROUND_SHEET_BYTES = ground_group_offset(GROUND_GROUPS);

// ---------------------------------------------------- the stand pictures

inline constexpr const char* STAND_BIG_FILE = "stadium.bit";
inline constexpr const char* STAND_SMALL_FILE = "gistad.bit";
inline constexpr const char* MANAGER_OFFICES_FILE = "managers.bit";
inline constexpr int STAND_PICTURES = 120;
inline constexpr int MANAGER_OFFICE_GROUP = 30, MANAGER_OFFICE_STRIPS = 4;
inline constexpr int MANAGER_OFFICE_DIVISIONS = 4;
inline constexpr int32_t MANAGER_OFFICE_BYTES =
    ground_group_offset(MANAGER_OFFICE_GROUP + MANAGER_OFFICE_STRIPS) - ground_group_offset(MANAGER_OFFICE_GROUP);

// The first group of each position's big picture (all its strips) and its
// small picture, by stand position 0 N, 1 S, 2 W, 3 E, 4 N/E, 5 S/E, 6 S/W,
// 7 N/W.
inline constexpr std::array<int, STAND_POSITIONS> BIG_PICTURE_GROUP{80, 92, 61, 104, 213, 229, 221, 205};
inline constexpr std::array<int, STAND_POSITIONS> SMALL_PICTURE_GROUP{237, 238, 239, 240, 243, 244, 245, 246};
// The structure type drawn at each position.
inline constexpr std::array<int, STAND_POSITIONS> POSITION_TYPE{11, 12, 13, 14, 21, 23, 22, 20};

constexpr int32_t big_picture_bytes(int position) {
    const int type = POSITION_TYPE[static_cast<std::size_t>(position)];
    const int first = BIG_PICTURE_GROUP[static_cast<std::size_t>(position)];
    return ground_group_offset(first + building_strips(type)) - ground_group_offset(first);
}

// The picture of a stand: a side by its whole flags byte and capacity, a
// corner by capacity, works and boxes.
constexpr int stand_picture_index(int position, uint8_t flags, int capacity) {
    if (position < 4) {
        int state = 1;
        if (flags & STAND_WORKS) {
            state = 0;
        } else {
            switch (flags) {
                case 1:
                    state = 4;
                    break;
                case 2:
                    state = 5;
                    break;
                case 5:
                    state = 2;
                    break;
                case 6:
                    state = 3;
                    break;
                case 21:
                    state = 14;
                    break;
                case 22:
                    state = 15;
                    break;
                default:
                    state = 1;
                    break;
            }
            if (state > 1 && capacity == 4000) state += 4;
            if (state > 1 && capacity == 10000) state += 8;
        }
        return 26 * position + state;
    }
    int state = 2;
    if (capacity != 3000)
        state = 0;
    else if (flags & STAND_WORKS)
        state = 1;
    else if (flags & STAND_BOXES)
        state = 3;
    return 88 + 4 * position + state;
}

}  // namespace vlm2
