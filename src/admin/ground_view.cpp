// Drawing the club's ground from its tile map.
#include "admin/ground_view.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/packed.h"
#include "common/pointer_upkeep.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "setup/file_access.h"
#include "setup/ground_works.h"
#include "setup/packed_files.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/dos/startup.h"

namespace vlm2 {

namespace {

// Turns the current manager's tile map into a picture, using one set of sprite headers whose
// pixels lie in the shared work buffer. The ground sheet has to be in that buffer and bound before
// anything is drawn, and the stand and office pictures are then unpacked over their own groups of
// it. Whole drawing, hit layer and partial redraw share one walk over the map, row by row, so that
// later tiles cover earlier ones; the search for an outlet under the pointer repeats that order. A
// copy of the map as last compared lets the partial redraw find what changed.
constexpr int32_t VIEW_TOP = 43;  // the ground is drawn below the top bar
// The table stands at the start of each bank with four bytes per picture, so this is also the
// lowest offset at which a picture can begin.
constexpr int32_t OFFSETS_BYTES = STAND_PICTURES * 4;

// Fills in sizes and flags from GROUND_GROUP_SIZES; the headers have no pixels until
// bind_ground_sheet ties them to the work buffer.
std::array<SpriteFrameHeader, GROUND_GROUPS> make_headers() {
    std::array<SpriteFrameHeader, GROUND_GROUPS> h{};
    for (int g = 0; g < GROUND_GROUPS; ++g) {
        const GroupSize s = GROUND_GROUP_SIZES[static_cast<std::size_t>(g)];
        h[static_cast<std::size_t>(g)] = {s.w, s.h, 1, SPRITE_TRANSPARENT, 0, 0, nullptr, 0};
    }
    h[0].flags |= SPRITE_DIRECT_INDEX;
    return h;
}

std::array<SpriteFrameHeader, GROUND_GROUPS> headers = make_headers();

// The picture banks' offset tables, read once per run.
struct OffsetTable {
    // Stays false after a short read, so the next load_stand_pictures tries the table again.
    bool read = false;
    std::array<uint32_t, STAND_PICTURES> at{};
};
// Both banks are asked for the same picture index, but an offset holds for its own file, hence a
// table for each.
OffsetTable big_offsets, small_offsets;

// What the changed-area redraw compares the map with.
uint8_t redraw_copy[GROUND_ROWS][GROUND_COLUMNS];
// The bounds are inclusive, so ends of -1 make an empty rectangle until the first redraw.
GroundRect last_redraw{0, 0, -1, -1};

// Selects the ground set for a drawing and puts the previous set back.
class GroundSetScope {
public:
    // The initialiser notes the old set before the body selects the ground set; the other way
    // round the destructor would restore the ground set itself.
    GroundSetScope() : previous_(current_sprite_set()) { select_sprite_set(headers); }
    ~GroundSetScope() { select_sprite_set(previous_); }
    // A copy would put the previous set back a second time, perhaps while the first scope is still
    // drawing.
    GroundSetScope(const GroundSetScope&) = delete;
    GroundSetScope& operator=(const GroundSetScope&) = delete;

private:
    std::span<SpriteFrameHeader> previous_;
};

// Leaves the file at its start. On failure it gives -1, which makes unpack_picture refuse each
// offset as lying past the end.
long file_size(std::FILE* f) {
    if (std::fseek(f, 0, SEEK_END) != 0) return -1;
    const long n = std::ftell(f);
    return std::fseek(f, 0, SEEK_SET) == 0 ? n : -1;
}

// Once a table is read the file is not consulted again until reset_stand_picture_tables clears it.
bool read_offsets(std::FILE* f, OffsetTable& table) {
    if (table.read) return true;
    std::array<uint8_t, OFFSETS_BYTES> raw{};
    if (std::fseek(f, 0, SEEK_SET) != 0 || std::fread(raw.data(), 1, raw.size(), f) != raw.size()) return false;
    for (int k = 0; k < STAND_PICTURES; ++k) {
        // Entries are big-endian: picture 3 takes bytes 12 to 15 of the table.
        table.at[static_cast<std::size_t>(k)] = be32(raw.data() + 4 * k);
    }
    table.read = true;
    return true;
}

// The sheet's bytes of groups [first, first + count) in the work buffer.
std::span<uint8_t> group_bytes(int first, int count) {
    const std::span<uint8_t> work = work_buffer();
    // The end is the offset of the group after the last one: first 10 and count 3 run from the
    // offset of group 10 to that of group 13, covering 10, 11 and 12.
    const int32_t from = ground_group_offset(first), to = ground_group_offset(first + count);
    // An empty span tells unpack_picture and the office loader to load nothing.
    if (work.size() < static_cast<std::size_t>(to)) return {};
    return work.subspan(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
}

// Unpacks picture `index` of a bank into `dest`. Only the picture's own
// packed stream is read (its header states its length). A stream that
// stands past the file, runs short or unpacks to other than the groups'
// size loads nothing.
void unpack_picture(std::FILE* f, long size, const OffsetTable& table, int index, std::span<uint8_t> dest) {
    if (!table.read || dest.empty() || index < 0 || index >= STAND_PICTURES) return;
    const uint32_t at = table.at[static_cast<std::size_t>(index)];
    // An offset below OFFSETS_BYTES would point into the table itself. The header must fit in the
    // file before it is read.
    if (at < OFFSETS_BYTES || static_cast<long>(at) + static_cast<long>(PAK_HEADER_SIZE) > size) return;
    std::array<uint8_t, PAK_HEADER_SIZE> head{};
    if (std::fseek(f, static_cast<long>(at), SEEK_SET) != 0 ||
        std::fread(head.data(), 1, head.size(), f) != head.size())
        return;
    const uint32_t stated = pak_stated_length(head.data() + 3);
    // The stated length counts the header too. A smaller value would make the unsigned stated -
    // head.size() below wrap round to a huge count.
    if (stated < PAK_HEADER_SIZE || static_cast<long>(at) + static_cast<long>(stated) > size) return;
    std::vector<uint8_t> packed(stated);
    // The header has already been taken from the file, so it is copied in and the read below
    // fetches the remaining bytes.
    std::memcpy(packed.data(), head.data(), head.size());
    if (std::fread(packed.data() + head.size(), 1, stated - head.size(), f) != stated - head.size()) return;
    // The stream is in memory already: no upkeep rounds while it is taken in.
    const ScopedSeam<PointerUpkeep> quiet(pointer_upkeep_seam, no_pointer_upkeep);
    std::FILE* stream = fmemopen(packed.data(), packed.size(), "rb");
    if (stream == nullptr) return;
    // The spare byte gives a stream that unpacks to too much room to show it in n, instead of
    // seeming to fit exactly.
    std::vector<std::byte> out(dest.size() + 1);
    const std::size_t n = unpack_pak_stream(stream, out);
    const bool overran = packed_stream_overran();
    // Detached before the fclose, so that the shared packed stream is not left pointing at a
    // closed file.
    set_packed_stream(nullptr);
    std::fclose(stream);
    if (overran || n != dest.size()) return;
    // The sheet is written after all checks have passed; a failed unpacking leaves the former
    // picture whole.
    std::memcpy(dest.data(), out.data(), dest.size());
}

int position_capacity(const ManagerSlot& ms, int p) { return ms.stand_capacity[p]; }

// A big picture fills this many groups in a row, starting at the position's BIG_PICTURE_GROUP.
int big_strips(int position) { return building_strips(POSITION_TYPE[static_cast<std::size_t>(position)]); }

// The map holds one code for road, and its shape is worked out at drawing time. Sprites hang from
// their bottom edge: with a tile base of 300, a y_offset of 2 and a height of 40 the top is at
// 262, so taller buildings grow upwards.
void draw_tile(int row, int column, uint8_t code, bool silhouette) {
    if (code == TILE_ROAD) {
        if (silhouette) return;  // roads have no layer
        code = road_tile_shape(row, column);
    }
    const TileDescriptor& d = TILE_DESCRIPTORS[code];
    if (!d.visible) return;
    const GroupSize s = GROUND_GROUP_SIZES[d.sprite];
    const int32_t x = tile_x(row, column);
    const int32_t y = tile_base(row) + d.y_offset - s.h;
    if (silhouette)
        draw_sprite_silhouette(d.sprite, x, y, d.layer);
    else
        draw_sprite(d.sprite, x, y);
}

// The order matters: a tile further down the map must be drawn over the ones behind it.
void draw_all_tiles(bool silhouette) {
    const ManagerSlot& ms = current_slot();
    for (int r = 0; r < GROUND_ROWS; ++r)
        for (int c = 0; c < GROUND_COLUMNS; ++c) draw_tile(r, c, ms.ground_map[r][c], silhouette);
}

}  // namespace

std::span<SpriteFrameHeader> ground_sprite_set() { return headers; }

// Puts the caller's sprite set back afterwards, whatever init_sprite_set selects.
void bind_ground_sheet() {
    const std::span<SpriteFrameHeader> previous = current_sprite_set();
    const std::span<uint8_t> work = work_buffer();
    init_sprite_set(headers, work.first(std::min<std::size_t>(work.size(), GROUND_SHEET_BYTES)));
    select_sprite_set(previous);
}

GroundSprites& screen_ground_sprites() {
    class Binding final : public GroundSprites {
    public:
        void bind() override { bind_ground_sheet(); }
    };
    static Binding binding;
    return binding;
}

// The small bank comes first: if it cannot be opened, the big one is not tried either, but the
// manager's office is still loaded.
void load_stand_pictures() {
    const ManagerSlot& ms = current_slot();
    std::FILE* small = open_data_file(STAND_SMALL_FILE);
    if (small != nullptr) {
        std::FILE* big = open_data_file(STAND_BIG_FILE);
        const long small_size = file_size(small);
        const long big_size = big != nullptr ? file_size(big) : -1;
        const bool small_ok = read_offsets(small, small_offsets);
        const bool big_ok = big != nullptr && read_offsets(big, big_offsets);
        for (int p = 0; p < STAND_POSITIONS; ++p) {
            // Kind of works and capacity choose one index, used for both banks.
            const int index = stand_picture_index(p, ms.stand_flags[p], position_capacity(ms, p));
            if (big_ok)
                unpack_picture(big, big_size, big_offsets, index,
                               group_bytes(BIG_PICTURE_GROUP[static_cast<std::size_t>(p)], big_strips(p)));
            if (small_ok)
                unpack_picture(small, small_size, small_offsets, index,
                               group_bytes(SMALL_PICTURE_GROUP[static_cast<std::size_t>(p)], 1));
        }
        if (big != nullptr) std::fclose(big);
        std::fclose(small);
    }
    // The manager's office of his division; a division the file does not
    // hold loads nothing.
    const int division = ms.division;
    if (division < 0 || division >= MANAGER_OFFICE_DIVISIONS) return;
    std::FILE* offices = open_data_file(MANAGER_OFFICES_FILE);
    if (offices == nullptr) return;
    const std::span<uint8_t> dest = group_bytes(MANAGER_OFFICE_GROUP, MANAGER_OFFICE_STRIPS);
    // Read into a block of its own first, so that a short read does not leave half an office in
    // the sheet.
    std::vector<uint8_t> block(static_cast<std::size_t>(MANAGER_OFFICE_BYTES));
    // Offices lie one after another, so division 2 starts at twice MANAGER_OFFICE_BYTES. The copy
    // takes the block's size, so the office groups must hold that many bytes.
    if (!dest.empty() && std::fseek(offices, static_cast<long>(division) * MANAGER_OFFICE_BYTES, SEEK_SET) == 0 &&
        std::fread(block.data(), 1, block.size(), offices) == block.size())
        std::memcpy(dest.data(), block.data(), block.size());
    std::fclose(offices);
}

// Does nothing until load_stand_pictures has read the small bank's table. The big picture in the
// sheet stays as it was.
void load_stand_picture(int position) {
    if (position < 0 || position >= STAND_POSITIONS || !small_offsets.read) return;
    std::FILE* small = open_data_file(STAND_SMALL_FILE);
    if (small == nullptr) return;
    const ManagerSlot& ms = current_slot();
    const int index = stand_picture_index(position, ms.stand_flags[position], position_capacity(ms, position));
    unpack_picture(small, file_size(small), small_offsets, index,
                   group_bytes(SMALL_PICTURE_GROUP[static_cast<std::size_t>(position)], 1));
    std::fclose(small);
}

void reset_stand_picture_tables() {
    big_offsets = {};
    small_offsets = {};
}

void draw_ground_map() {
    const GroundSetScope set;
    const ClipRect saved = clip_rect();
    set_clip_rect(0, VIEW_TOP, SCREEN_W - 1, SCREEN_H - 1);
    draw_all_tiles(false);
    // The saved right and bottom are one past the edge, while set_clip_rect takes the last pixel
    // inside: a saved right of 640 goes back as 639.
    set_clip_rect(saved.left, saved.top, saved.right - 1, saved.bottom - 1);
}

// Leaves the clip rectangle in force as it is, unlike draw_ground_map.
void draw_ground_hit_layer() {
    const GroundSetScope set;
    draw_all_tiles(true);
}

// Makes each copied tile differ from the map by one, 0 wrapping to 255, so the next
// redraw_changed_ground takes in the whole map.
void mark_ground_changed() {
    const ManagerSlot& ms = current_slot();
    for (int r = 0; r < GROUND_ROWS; ++r)
        for (int c = 0; c < GROUND_COLUMNS; ++c) redraw_copy[r][c] = static_cast<uint8_t>(ms.ground_map[r][c] - 1);
}

bool redraw_changed_ground() {
    const ManagerSlot& ms = current_slot();
    // The bounds start inside out, so the first changed tile sets all four, and r2 still at -1
    // means that none was found.
    int r1 = GROUND_ROWS, r2 = -1, c1 = GROUND_COLUMNS, c2 = -1;
    for (int r = 0; r < GROUND_ROWS; ++r)
        for (int c = 0; c < GROUND_COLUMNS; ++c)
            if (ms.ground_map[r][c] != redraw_copy[r][c]) {
                r1 = std::min(r1, r);
                r2 = std::max(r2, r);
                c1 = std::min(c1, c);
                c2 = std::max(c2, c);
            }
    std::memcpy(redraw_copy, ms.ground_map, sizeof redraw_copy);
    if (r2 < 0) return false;
    // The margins make room for sprites that reach beyond their tile, above all upwards. A single
    // change at row 40, column 10 gives x 128 to 176 and y 43 to 222, the top being 36 before
    // VIEW_TOP limits it.
    const GroundRect box{std::max(0, 16 * c1 - 32), std::max(VIEW_TOP, 4 * r1 - 124),
                         std::min(SCREEN_W - 1, 16 * c2 + 16), std::min(SCREEN_H - 1, 4 * r2 + 62)};
    last_redraw = box;
    const GroundSetScope set;
    const ClipRect saved = clip_rect();
    set_clip_rect(box.x1, box.y1, box.x2, box.y2);
    // The bare ground goes back first; without it a building that was cleared would stay in the
    // picture.
    if (const uint8_t* picture = picture_buffer()) copy_image_rect_to_buffer(box.x1, box.y1, box.x2, box.y2, picture);
    // Unchanged neighbours may reach into the box as well, so the whole map is drawn and the clip
    // rectangle trims it.
    draw_all_tiles(false);
    present_rect(box.x1, box.y1, box.x2, box.y2);
    set_clip_rect(saved.left, saved.top, saved.right - 1, saved.bottom - 1);
    return true;
}

GroundRect last_ground_redraw() { return last_redraw; }

void start_tile_animations() {
    ManagerSlot& ms = current_slot();
    for (int r = 0; r < GROUND_ROWS; ++r)
        for (int c = 0; c < GROUND_COLUMNS; ++c) {
            if (ms.ground_map[r][c] != CAR_PARK_MIDDLE) continue;
            // About half of the car parks change their look on each call.
            if (random_below(2) != 1) continue;
            ms.ground_map[r][c] = CAR_PARK_VARIED + 1;
            // The car park's other two strips, two rows up on either side;
            // a middle tile in row 0 or 1 has none on the map.
            if (r < 2) continue;
            // A middle tile at row 10, column 5 changes row 8, columns 4 and 6. Those rows have
            // already been passed, so the loop does not meet its own changes.
            if (c >= 1) ms.ground_map[r - 2][c - 1] = CAR_PARK_VARIED;
            if (c + 1 < GROUND_COLUMNS) ms.ground_map[r - 2][c + 1] = CAR_PARK_VARIED + 2;
        }
}

void reset_tile_animations() {
    ManagerSlot& ms = current_slot();
    for (auto& row : ms.ground_map)
        for (uint8_t& t : row)
            if (t >= CAR_PARK_VARIED && t <= CAR_PARK_VARIED + 2) t = static_cast<uint8_t>(t - 3);
}

// The three-argument overload does the work; the number of arguments keeps this from calling
// itself.
uint8_t road_tile_shape(int row, int column) { return vlm2::road_tile_shape(current_slot().ground_map, row, column); }

// Finds the cell first, then corrects by the diamond within it. For x 96, y 100 the cell names
// column 7, row 14; the remainders 0 and 1 pick LOWER_LEFT_TILE, giving column 6, row 15. The
// result is not held to the map, so a caller must check it before indexing.
TileAt tile_under_point(int32_t x, int32_t y) {
    // Which diamond a point of a 16 x 8 cell lies in: the one the cell's top
    // names, or one of the three below it.
    enum CellPart : uint8_t { LOWER_LEFT_TILE = 0, NAMED_TILE = 1, LOWER_RIGHT_TILE = 2, TILE_BELOW = 3 };
    static constexpr std::array<std::array<uint8_t, 16>, 8> SUB_TILE{{
        {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2},
        {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2},
        {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2},
        {0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 2, 2, 2, 2, 2, 2},
        {0, 0, 0, 0, 0, 0, 0, 3, 3, 2, 2, 2, 2, 2, 2, 2},
        {0, 0, 0, 0, 0, 3, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2},
        {0, 0, 0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 2},
        {0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2},
    }};
    // The column is x / 16 + 1, worked so that a point a little left of the
    // screen (a walking figure's) falls in column 0.
    TileAt t{(x + 16) / 16, 2 * ((y - 27) / 8) - 4};
    // Remainders taken non-negative, so points near the top edge index the
    // table too.
    const int ry = (((y - 3) % 8) + 8) % 8, rx = ((x % 16) + 16) % 16;
    // The cell names an even row, and odd rows stand half a tile to the right. The lower right
    // neighbour therefore keeps its column, while the lower left one is a column less.
    switch (SUB_TILE[static_cast<std::size_t>(ry)][static_cast<std::size_t>(rx)]) {
        case LOWER_LEFT_TILE:
            t.column -= 1;
            t.row += 1;
            break;
        case LOWER_RIGHT_TILE:
            t.row += 1;
            break;
        case TILE_BELOW:
            t.row += 2;
            break;
        case NAMED_TILE:
        default:
            break;
    }
    return t;
}

int32_t pick_building_at_pointer(int32_t layer) {
    if (layer < LAYER_FIRST_OUTLET || layer > LAYER_LAST_OUTLET) return -1;
    const PointerState& p = pointer_state();
    // Points on the top bar are refused, as the ground is not drawn there.
    if (p.y < VIEW_TOP || p.y >= SCREEN_H || p.x < 0 || p.x >= SCREEN_W) return -1;
    const GroundSetScope set;
    ManagerSlot& ms = current_slot();
    int32_t result = -1;
    // In drawing order: the last tile whose sprite covers the pointer is the
    // front-most one there.
    for (int r = 0; r < GROUND_ROWS; ++r)
        for (int c = 0; c < GROUND_COLUMNS; ++c) {
            const TileDescriptor& d = TILE_DESCRIPTORS[ms.ground_map[r][c]];
            if (!d.visible || d.layer != layer) continue;
            const SpriteFrameHeader* h = nullptr;
            const uint8_t* pixels = nullptr;
            if (!find_sprite_frame(d.sprite, h, pixels)) continue;
            const int32_t x = tile_x(r, c), y = tile_base(r) + d.y_offset - h->height;
            if (p.x < x || p.x >= x + h->width || p.y < y || p.y >= y + h->height) continue;
            // Pixel 0 is see-through, so the pointer reaches the building behind a sprite's empty
            // corner.
            if (pixels[(p.y - y) * h->width + (p.x - x)] == 0) continue;
            for (int32_t k = 0; k < OUTLET_KINDS * OUTLETS_PER_KIND; ++k) {
                const BuildingEntry& b = ms.buildings[k];
                // Fresh copies for each record keep c and r intact, whatever building_covers_tile
                // does with its arguments.
                int column = c, row = r;
                if (b.in_use && building_covers_tile(b, column, row)) {
                    // A later tile overwrites this, which lets the front one win. The record
                    // number is 8 x kind + slot: 19 is kind 2, slot 3.
                    result = k;
                    break;
                }
            }
        }
    return result;
}

}  // namespace vlm2
