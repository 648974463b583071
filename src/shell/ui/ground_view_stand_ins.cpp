// The main screen's ground view until the stadium's tile map is drawn: the
// labels of the ground's blocks and their hit layer.
#include "shell/ui/ground_view_stand_ins.h"

#include <algorithm>

#include "season/manager_slot.h"
#include "shell/dos/fonts.h"
#include "shell/dos/screen.h"
#include "shell/ui/ground_stand_in_art.h"
#include "shell/ui/main_screen.h"
#include "shell/ui/text.h"

namespace vlm2::ground_stand_in {

namespace {

constexpr int32_t LABEL_TEXT_COLOUR = 15;  // white
constexpr int32_t LABEL_PLATE_COLOUR = 0;  // black
constexpr int32_t LABEL_TOP_Y = 52;        // clear of the top bar

WalkingFigures figures;

}  // namespace

void load_stand_pictures() {}
void reset_tile_animations() {}
void start_tile_animations() {}

void draw_ground_map() {
    FontDescriptor* font = current_font();
    const int32_t colour = get_colour();
    select_font(&smallfnt);
    for (const GroundBlock& b : GROUND_BLOCKS) {
        if (b.label == nullptr) continue;
        const auto [x, label_y] = ground_block_label_at(b);
        const int32_t y = std::max(label_y, LABEL_TOP_Y);
        const int32_t w = text_width(b.label);
        const int32_t h = font_height();
        // A black plate under white letters reads over grass, roofs and seats.
        set_colour(LABEL_PLATE_COLOUR);
        fill_rect(x - w / 2 - 3, y - h / 2 - 2, x + w / 2 + 3, y + h / 2 + 1);
        set_colour(LABEL_TEXT_COLOUR);
        draw_text_centred(b.label, x, y - h / 2);
    }
    select_font(font);
    set_colour(colour);
}

void draw_ground_hit_layer() {
    const int32_t colour = get_colour();
    for (const GroundBlock& b : GROUND_BLOCKS) {
        const ScreenBox box = ground_block_box(b);
        set_colour(b.id);
        for (int y = box.y1; y <= box.y2; ++y)
            for (int x = box.x1; x <= box.x2; ++x)
                if (ground_block_covers(b, x, y)) put_pixel(x, y);
    }
    set_colour(colour);
}

int32_t pick_building_at_pointer(int32_t layer) {
    const int32_t kind = outlet_kind_of_area(layer);
    if (kind < 0) return -1;
    const ManagerSlot& slot = current_slot();
    for (int32_t k = 0; k < OUTLETS_PER_KIND; ++k) {
        const int32_t outlet = kind * OUTLETS_PER_KIND + k;
        if (slot.buildings[outlet].in_use) return outlet;
    }
    return -1;
}

WalkingFigures& walking_figures() { return figures; }
void list_road_tiles() {}
void animate_pedestrians() {}

}  // namespace vlm2::ground_stand_in
