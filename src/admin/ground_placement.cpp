// The placement and demolition modes over the ground picture.
#include "admin/ground_placement.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "admin/ground_view.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "season/ground_plans.h"
#include "season/ground_prices.h"
#include "setup/ground_works.h"
#include "setup/road_route.h"
#include "setup/world_loading.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/dos/sound.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/message_box.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

namespace {

constexpr int32_t EFFECT_BUILDING = 17;
// Polls between two previews: the preview follows the pointer after them.
constexpr int POLLS_PER_PREVIEW = 10;
// The tiles in front of the preview (below it on the screen) that are
// flattened so that nothing hides it.
constexpr int BAND_ROWS = 17;

// Work areas of the modes, never saved: what the run has placed so far, the
// ground as the mode found it and the ground as the current road drag found
// it.
GroundMap committed;
// The ground at the start of the run, put back whole whenever the run ends unpaid.
GroundMap undo_copy;
// Taken when a drag begins, before its first block is stamped, so a drag that fails can be removed
// without losing the roads laid earlier in the run.
GroundMap road_start_copy;

// A road being drawn from a held button. The start tile stays valid after `running` is cleared,
// and the release relies on this: it clears the flag first and then asks route_road for the final
// route.
struct Drag {
    bool running = false;
    int column = 0, row = 0;
};
Drag drag;
int route_tiles = 0;

// Indexed by row first and column second, while many of the helpers take the column first.
GroundMap& ground() { return current_slot().ground_map; }

void copy_map(GroundMap& to, const GroundMap& from) { std::memcpy(to, from, sizeof(GroundMap)); }

// Outlets fill the first records and the car parks come after them. Only outlets have rows in the
// sales statistics, so this test guards every access to those.
bool is_outlet_record(int record) { return record >= 0 && record < OUTLETS; }

// The outlet or car park covering the tile, else the structure; -1 none.
// The tile becomes the building's anchor when one is found.
struct Covering {
    int building = -1;   // 0..81
    int structure = -1;  // 0..12
};
// Buildings are searched before structures and the first match wins. The arguments are changed on
// success, so a caller that still needs its tile has to pass copies.
Covering find_covering(int& column, int& row) {
    ManagerSlot& ms = current_slot();
    Covering found;
    for (int k = 0; k < BUILDINGS; ++k)
        if (ms.buildings[k].in_use && building_covers_tile(ms.buildings[k], column, row)) {
            found.building = k;
            return found;
        }
    for (int s = 0; s < FIXED_STRUCTURES; ++s)
        if (ms.fixed_structures[s].in_use && building_covers_tile(ms.fixed_structures[s], column, row)) {
            found.structure = s;
            return found;
        }
    return found;
}

// Needs a covering that was found. With both indexes at -1 it would read before the start of the
// array, so callers test them first.
const BuildingEntry& covering_record(const Covering& c) {
    const ManagerSlot& ms = current_slot();
    return c.building >= 0 ? ms.buildings[c.building] : ms.fixed_structures[c.structure];
}

// Turns the building on a tile back into its building site, so that its
// strips cannot stand over the preview.
void flatten_tile(int row, int column) {
    if (!on_usable_ground(row, column)) return;
    const uint8_t code = ground()[row][column];
    // Flat already. This also spares the search for the remaining tiles of a building that an
    // earlier tile has just flattened.
    if (code == TILE_GRASS || is_site_tile(code)) return;
    int c = column, r = row;
    const Covering found = find_covering(c, r);
    // Tiles that no record covers, such as roads, stay as they are.
    if (found.building < 0 && found.structure < 0) return;
    const BuildingEntry& b = covering_record(found);
    // Changes the ground map only, not the record. The next preview copies `committed` back and so
    // restores the building's look.
    stamp_template(ground(), b.type, b.row, b.column, false);
}

void flatten_around(int kind, int row, int column) {
    const BuildingTemplate& t = building_template(kind);
    for (int i = 0; i < t.d; ++i)
        for (int j = 0; j < t.w; ++j) {
            const GroundCell c = footprint_cell(row, column, i, j);
            flatten_tile(c.row, c.column);
        }
    // A band three columns wide and 17 rows deep, from row + 1 to row + 17, centred on the
    // pointer's column.
    for (int r = row + 1; r <= row + BAND_ROWS; ++r)
        for (int c = column - 1; c <= column + 1; ++c) {
            // The tile is read directly below, so the bounds have to be checked here and not left
            // to flatten_tile.
            if (!on_usable_ground(r, c)) continue;
            uint8_t& code = ground()[r][c];
            if (code >= FIRST_DECORATION && code <= LAST_DECORATION)
                code = TILE_GRASS;
            else
                flatten_tile(r, c);
        }
}

// Every cell of the kind's footprint on the usable ground and clear (open
// ground or a decoration; for the road also road).
bool place_is_free(int kind, int row, int column) {
    // Stops at the first cell that fails. Each cell is checked against the ground's edge before
    // its tile is read, so a footprint hanging over the edge is refused without reading outside
    // the map.
    const BuildingTemplate& t = building_template(kind);
    for (int i = 0; i < t.d; ++i)
        for (int j = 0; j < t.w; ++j) {
            const GroundCell c = footprint_cell(row, column, i, j);
            if (!cell_on_ground(c)) return false;
            const uint8_t code = ground()[c.row][c.column];
            // Road over road is allowed so that a new stretch can start from an existing one.
            if (!is_open_ground(code) && !(kind == TYPE_ROAD && code == TILE_ROAD)) return false;
        }
    return true;
}

// The tile may lie outside the usable ground; the users of it check that before they read the map.
TileAt pointer_tile() {
    const PointerState& p = pointer_state();
    return tile_under_point(p.x, p.y);
}

// Neither mode passes its input to the icon bar, so the bar is dimmed for as long as they run.
void darken_top_bar() {
    set_draw_target(0);
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    shade_rect(8, 17, 631, 42);
    present_rect(8, 17, 631, 42);
}

// Indexed by kind. The leading space joins the name to the number before it, and the plural s is
// added by confirm_placement. The road's name is not used there, as roads have a sentence of their
// own.
constexpr std::array<std::string_view, BUILDING_KINDS> PLACEMENT_NAMES{
    " Programme Stand", " Stall", " Small Shop",   " Medium Shop", " Large Shop", " Burger bar", " Cafe", " Bar",
    " Restaurant",      " Road",  " Carpark space"};

// Indexed by kind. The empty entries are not reached: the medium shop is turned away for having no
// footprint, and a road has no limit to reach.
constexpr std::array<std::string_view, BUILDING_KINDS> LIMIT_MESSAGES{
    "You cannot build any more stands",      "You cannot build any more stalls",
    "You cannot build any more small shops", "",
    "You cannot build any more large shops", "You cannot build any more burger bars",
    "You cannot build any more cafes",       "You cannot build any more bars",
    "You cannot build any more restaurants", "",
    "You cannot build any more car parks"};

constexpr int32_t YES_X = 290, NO_X = 350, BUTTON_Y = 266;

// The confirmation of a run: what was placed and its cost, then Yes or No.
bool confirm_placement(int kind, int placed, int64_t cost) {
    // The caller's font is kept and put back at the end, on every way out of the loop.
    FontDescriptor* const font = current_font();
    select_font(&newfont);
    set_draw_target(0);
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    draw_panel(190, 190, 449, 289);
    set_colour(DIALOG_TEXT_COLOUR);
    // No number is given for roads, because `placed` counts drags there and not tiles.
    if (kind == TYPE_ROAD) {
        draw_text_centred("You have built roads", 320, 200);
        draw_text_centred("Costing " + money_text(cost), 320, 220);
    } else {
        std::string line = "You Have Placed " + std::to_string(placed);
        line += PLACEMENT_NAMES[static_cast<std::size_t>(kind)];
        // One of kind 1 reads "You Have Placed 1 Stall", three read "You Have Placed 3 Stalls".
        if (placed > 1) line += "s";
        draw_text_centred(line, 320, 200);
        const int32_t x = draw_text("At a cost of ", 260, 220);
        draw_text(money_text(cost), x, 220);
    }
    draw_text_centred("Are you sure", 320, 240);
    draw_text_button(PLAIN_BUTTONS, "Yes", YES_X, BUTTON_Y);
    draw_text_button(PLAIN_BUTTONS, "No", NO_X, BUTTON_Y);
    present_rect(180, 180, 460, 300);
    // The areas are worked out from the text widths, then closed with a -1 row because the lookups
    // get no length.
    const std::array<HotspotButton, 3> buttons{{
        {YES_X - 5, BUTTON_Y - 4, YES_X + text_width("Yes") + 3, BUTTON_Y + 18, 1, 'Y'},
        {NO_X - 5, BUTTON_Y - 4, NO_X + text_width("No") + 3, BUTTON_Y + 18, 2, 'N'},
        {-1, 0, 0, 0, 0, NO_HOT_KEY},
    }};
    bool yes = false;
    for (;;) {
        const int32_t code = poll_input();
        // Escape counts as No, without a button press being shown. Other keys and clicks beside
        // the buttons leave the question open.
        if (code == KEY_ESC) break;
        int32_t button = -1;
        if (code > 0)
            button = find_button_by_key(code, buttons.data());
        else if (code == INPUT_LEFT_PRESS)
            button = hit_button_table(buttons.data());
        if (button == 1 || button == 2) {
            set_colour(DIALOG_TEXT_COLOUR);
            press_text_button(PLAIN_BUTTONS, button == 1 ? "Yes" : "No", button == 1 ? YES_X : NO_X, BUTTON_Y);
            yes = button == 1;
            break;
        }
    }
    select_font(font);
    return yes;
}

void link_buildings_to_roads() {
    ManagerSlot& ms = current_slot();
    update_road_connections(ms.ground_map, ms.buildings, ms.fixed_structures);
}

void zero_outlet_statistics(int record) {
    // A car park record has no row in these tables, so it must be turned away before the loop
    // writes.
    if (!is_outlet_record(record)) return;
    ManagerSlot& ms = current_slot();
    for (int item = 0; item < MERCHANDISE_ITEMS; ++item) {
        ms.outlet_units[record][item] = 0;
        ms.outlet_profit[record][item] = 0;
        ms.outlet_income[record][item] = 0;
    }
}

}  // namespace

int last_route_tiles() { return route_tiles; }

bool route_road(int column, int row) {
    // Lays the road into the live ground from the drag's start to the given tile. The caller must
    // have restored the map from `committed`, or the last preview's route would remain.
    const int laid = lay_road_route(ground(), drag.column, drag.row, column, row);
    // A negative result means no route and is kept as 0 tiles. A result of 0 still counts as a
    // route.
    route_tiles = std::max(laid, 0);
    return laid >= 0;
}

bool place_buildings(int kind, int first_record, uint8_t* count, int limit) {
    // Only kinds with a footprint can be placed (the medium shop has none).
    if (kind < 0 || kind >= BUILDING_KINDS || building_template(kind).w == 0) return false;
    const bool road = kind == TYPE_ROAD;
    // A building kind needs its records and its count byte.
    if (!road && (count == nullptr || first_record < 0 || first_record >= BUILDINGS)) return false;
    ManagerSlot& ms = current_slot();

    darken_top_bar();
    mark_ground_changed();
    copy_map(undo_copy, ground());
    // The count rises with each building placed, before anything is paid, so the old value is
    // needed to undo the run.
    const uint8_t count_before = road ? 0 : *count;
    // The slots the run may fill, as they were: a cancelled run puts them
    // back whole.
    struct KeptSlot {
        BuildingEntry record;
        int32_t units[MERCHANDISE_ITEMS], profit[MERCHANDISE_ITEMS], income[MERCHANDISE_ITEMS];
    };
    std::vector<KeptSlot> kept;
    // Roads start at BUILDINGS and so keep nothing. The limit is for the whole kind, so with 3 in
    // use and a limit of 8 only five more fit although up to eight records are kept. The extra
    // ones go back unchanged.
    for (int r = road ? BUILDINGS : first_record; r < BUILDINGS && r < first_record + limit; ++r) {
        KeptSlot k{ms.buildings[r], {}, {}, {}};
        if (is_outlet_record(r)) {
            std::memcpy(k.units, ms.outlet_units[r], sizeof k.units);
            std::memcpy(k.profit, ms.outlet_profit[r], sizeof k.profit);
            std::memcpy(k.income, ms.outlet_income[r], sizeof k.income);
        }
        kept.push_back(k);
    }
    desk_state().drawn_room = -1;
    (void)poll_input();

    // Buildings placed, or for roads the drags begun and not taken back. It also gives the next
    // record to fill.
    int placed = 0;
    int road_tiles = 0;
    bool cancelled = false;
    drag = {};
    bool running = true;
    // `committed` is the ground without any preview. Each pass starts from it and each accepted
    // step writes back to it, so a preview cannot find its way into the result.
    copy_map(committed, ground());
    while (running) {
        // The preview at the pointer.
        copy_map(ground(), committed);
        const TileAt at = pointer_tile();
        // Flattening comes first, because it would otherwise work on the tiles of the preview
        // itself.
        flatten_around(kind, at.row, at.column);
        if (drag.running)
            route_road(at.column, at.row);
        else
            stamp_template(ground(), kind, at.row, at.column, true);
        redraw_changed_ground();

        for (int poll = 0; poll < POLLS_PER_PREVIEW && running; ++poll) {
            const int32_t code = poll_input();
            if (code == INPUT_LEFT_PRESS) {
                const TileAt anchor = pointer_tile();
                // The preview must go before the place is tested. Its own tiles would make the
                // spot look taken.
                copy_map(ground(), committed);
                const bool free = place_is_free(kind, anchor.row, anchor.column);
                if (free && road && !drag.running) {
                    drag = {true, anchor.column, anchor.row};
                    // Has to come before the start block is stamped below, as this copy is what
                    // removes that block again.
                    copy_map(road_start_copy, ground());
                }
                if (free) {
                    stamp_template(ground(), kind, anchor.row, anchor.column, false);
                    if (!road) {
                        play_effect(EFFECT_BUILDING, 0);
                        // The run fills records in order from the first free one, which keeps the
                        // kind's slots packed.
                        const int record = first_record + placed;
                        if (record < BUILDINGS) {
                            BuildingEntry& b = ms.buildings[record];
                            b.type = static_cast<int8_t>(kind);
                            b.in_use = 1;
                            b.column = static_cast<int16_t>(anchor.column);
                            b.row = static_cast<int16_t>(anchor.row);
                            b.age_weeks = 0;
                            b.wear = 0;
                            b.zone_bits = footprint_zone_bits(ground_zone_map.data(), kind, anchor.row, anchor.column);
                            // Only a starting value. The link to the roads is worked out for all
                            // buildings when the run ends.
                            b.road_connected = 0;
                            // The slot may still hold the sales of a building that stood in it
                            // earlier.
                            zero_outlet_statistics(record);
                        }
                        ++*count;
                        // The building that reaches the limit is one of the
                        // run's, paid for and undone with the others.
                        ++placed;
                        // With a limit of 8 and 7 in use, one press brings the count to 8, shows
                        // the message and ends the run. The confirmation still follows.
                        if (*count >= limit) {
                            copy_map(committed, ground());
                            message_box(LIMIT_MESSAGES[static_cast<std::size_t>(kind)]);
                            running = false;
                            break;
                        }
                    } else {
                        ++placed;
                    }
                    copy_map(committed, ground());
                }
                break;
            }
            if (code == INPUT_LEFT_RELEASE && drag.running) {
                // Cleared before the route is laid; the start tile in `drag` is still there for
                // route_road.
                drag.running = false;
                copy_map(ground(), committed);
                const TileAt end = pointer_tile();
                if (route_road(end.column, end.row)) {
                    // Only the route of the release is charged. The previews during the drag
                    // overwrite route_tiles without adding to the sum.
                    road_tiles += route_tiles;
                } else {
                    // No route: the start block goes with the drag.
                    copy_map(ground(), road_start_copy);
                    // Takes back the count from the press, so a run of nothing but failed drags
                    // ends with 0 and asks no question.
                    --placed;
                }
                copy_map(committed, ground());
                break;
            }
            if (code == INPUT_RIGHT_PRESS || code == KEY_ESC) {
                // A drag still running goes with its start block.
                if (drag.running) {
                    // Goes into `committed` first, since the ground is copied from there just
                    // below.
                    copy_map(committed, road_start_copy);
                    --placed;
                }
                drag.running = false;
                copy_map(ground(), committed);
                // Both inputs end the run, but a right click goes on to the confirmation while
                // Escape undoes everything.
                cancelled = code == KEY_ESC;
                running = false;
            }
        }
    }

    // A road is paid by its tiles, the rest by the buildings placed.
    const int32_t units = road ? road_tiles : placed;
    const int64_t cost = buildings_cost(kind, units, rounded_stadium_prices);
    bool paid = false;
    // Nothing placed or a cancelled run skips the question and falls through to the undo below.
    if (placed > 0 && !cancelled) {
        redraw_changed_ground();
        if (confirm_placement(kind, placed, cost)) {
            // Charges the same kind, units and price table as the cost shown in the question.
            if (pay_for_buildings(kind, units, rounded_stadium_prices).paid) {
                paid = true;
            } else {
                message_box(road ? "You Cannot Afford that piece of road" : "You Cannot Afford this building");
            }
        }
    }
    // One undo for every unpaid end: Escape, nothing placed, No, or too little money. Records,
    // statistics, count and ground must go back together, since the count decides which records
    // are in use.
    if (!paid) {
        if (!road) {
            for (std::size_t k = 0; k < kept.size(); ++k) {
                const int r = first_record + static_cast<int>(k);
                ms.buildings[r] = kept[k].record;
                if (!is_outlet_record(r)) continue;
                std::memcpy(ms.outlet_units[r], kept[k].units, sizeof kept[k].units);
                std::memcpy(ms.outlet_profit[r], kept[k].profit, sizeof kept[k].profit);
                std::memcpy(ms.outlet_income[r], kept[k].income, sizeof kept[k].income);
            }
            *count = count_before;
        }
        copy_map(ground(), undo_copy);
    }
    drag = {};
    // Also needed after an undo, because the connections have to match the ground and records that
    // remain.
    link_buildings_to_roads();
    return paid;
}

namespace {

// Answers a click on a fixed structure. The demolition only shows this text and leaves the
// structure standing.
std::string_view structure_message(int type) {
    switch (type) {
        case TYPE_PITCH:
            return "Have you thought about where you\nwould play, then?";
        case TYPE_BANK:
            return "The bank manager might have something\nto say about that!";
        case TYPE_MANAGER_OFFICE:
            return "Are you saying you want to resign?";
        case TYPE_CHAIRMAN_OFFICE:
            return "That's one way to get yourself the sack!";
        case TYPE_CHAIRMAN_OFFICE + 1:
            return "";
        default:
            return "You'd better stop to think about\nthe season ticket holders!";
    }
}

// The record's kind: its eight outlet slots or the car parks' ten, and the
// count byte that keeps them packed.
struct KindSlots {
    int first, slots, count_index;
};
KindSlots kind_slots_of(int record) {
    if (is_outlet_record(record)) {
        // With eight slots to a kind, record 19 gives kind 2, slots 16 to 23 and count index 2.
        const int kind = record / OUTLETS_PER_KIND;
        return {kind * OUTLETS_PER_KIND, OUTLETS_PER_KIND, kind};
    }
    // The car parks come straight after the outlets, and their count after those of the outlet
    // kinds.
    return {OUTLETS, CAR_PARKS, OUTLET_KINDS};
}

// Takes the record out of its kind's slots: the later ones move down one
// with their statistics and the last slot is left free.
void remove_building(int record) {
    ManagerSlot& ms = current_slot();
    const KindSlots k = kind_slots_of(record);
    const int last = k.first + k.slots - 1;
    // Removing record 17 from slots 16 to 23 moves 18 to 17 and so on up to 23 to 22, then frees
    // 23. The loop stops before `last` so that it does not pull in a record of the next kind.
    for (int r = record; r < last; ++r) {
        ms.buildings[r] = ms.buildings[r + 1];
        // Testing r is enough, because r + 1 is at most `last` and belongs to the same kind.
        if (is_outlet_record(r)) {
            std::memcpy(ms.outlet_units[r], ms.outlet_units[r + 1], sizeof ms.outlet_units[r]);
            std::memcpy(ms.outlet_profit[r], ms.outlet_profit[r + 1], sizeof ms.outlet_profit[r]);
            std::memcpy(ms.outlet_income[r], ms.outlet_income[r + 1], sizeof ms.outlet_income[r]);
        }
    }
    ms.buildings[last].in_use = 0;
    zero_outlet_statistics(last);
    uint8_t& count = ms.buildings_per_kind[k.count_index];
    // The count is an unsigned byte, so going below 0 would turn it into 255.
    if (count > 0) --count;
}

// What lies under the pointer for the demolition.
struct Target {
    TileAt tile;
    Covering found;
    // Both begin as the pointer's tile and are passed to find_covering, which moves them to the
    // anchor on a match.
    int column, row;  // the found building's anchor, else the tile
};
Target demolition_target() {
    Target t{pointer_tile(), {}, 0, 0};
    t.column = t.tile.column;
    t.row = t.tile.row;
    // The bounds test stands first because the map is read right after it. Open ground needs no
    // search. A road tile is searched, and if no record covers it `found` stays empty.
    if (on_usable_ground(t.row, t.column) && !is_open_ground(ground()[t.row][t.column]))
        t.found = find_covering(t.column, t.row);
    return t;
}

// Serves both the highlight and the final clearing. Cells beyond the edge of the ground are
// skipped, not written.
void fill_footprint(const BuildingEntry& b, uint8_t code) {
    const BuildingTemplate& t = building_template(b.type);
    for (int i = 0; i < t.d; ++i)
        for (int j = 0; j < t.w; ++j) {
            const GroundCell c = footprint_cell(b.row, b.column, i, j);
            if (cell_on_ground(c)) ground()[c.row][c.column] = code;
        }
}

}  // namespace

void demolish_mode() {
    ManagerSlot& ms = current_slot();
    darken_top_bar();
    mark_ground_changed();
    bool running = true;
    while (running) {
        // Taken anew after each click, so that a road tile just removed becomes part of the ground
        // the highlight starts from.
        copy_map(committed, ground());
        set_draw_target(0);
        // Starts at row 43, just below the dimmed top bar, which keeps its look. The picture and
        // map are drawn again because a message box may have covered them.
        if (const uint8_t* picture = picture_buffer()) copy_image_rect_to_buffer(0, 43, 639, 479, picture);
        draw_ground_map();
        present_rect(0, 43, 639, 479);
        (void)poll_input();
        bool again = false;
        while (running && !again) {
            // The highlight of what a click would clear.
            copy_map(ground(), committed);
            const Target hover = demolition_target();
            if (hover.found.building >= 0 || hover.found.structure >= 0)
                fill_footprint(covering_record(hover.found), TILE_HIGHLIGHT);
            else if (on_usable_ground(hover.row, hover.column))
                ground()[hover.row][hover.column] = TILE_HIGHLIGHT;
            redraw_changed_ground();

            for (int poll = 0; poll < POLLS_PER_PREVIEW; ++poll) {
                const int32_t code = poll_input();
                if (code == INPUT_RIGHT_PRESS || code == KEY_ESC) {
                    // The highlight lives in the manager's real ground map, so it must be taken
                    // out before the mode ends.
                    copy_map(ground(), committed);
                    running = false;
                    break;
                }
                if (code != INPUT_LEFT_PRESS) continue;
                copy_map(ground(), committed);
                // Worked out again on the clean ground, since the pointer may have moved since the
                // highlight was drawn.
                const Target t = demolition_target();
                if (t.found.building >= 0) {
                    play_effect(EFFECT_BUILDING, 0);
                    if (ask_are_you_sure()) {
                        // Must come before remove_building: once the later records have moved
                        // down, this index holds another building or a free slot.
                        fill_footprint(ms.buildings[t.found.building], TILE_GRASS);
                        remove_building(t.found.building);
                        // Refused or not, the building is gone.
                        (void)pay_for_demolition();
                        // One demolished building ends the mode, whereas removing road tiles or
                        // answering No lets it go on.
                        running = false;
                    }
                } else if (t.found.structure >= 0) {
                    message_box(structure_message(ms.fixed_structures[t.found.structure].type));
                } else if (on_usable_ground(t.row, t.column) && ground()[t.row][t.column] == TILE_ROAD &&
                           !is_protected_road_tile(t.column, t.row)) {
                    // Road tiles go one at a time, without a question and without a charge.
                    ground()[t.row][t.column] = TILE_GRASS;
                }
                again = true;
                break;
            }
        }
    }
    // Done once at the end, as taking away roads or buildings can change which buildings are
    // connected.
    link_buildings_to_roads();
}

}  // namespace vlm2
