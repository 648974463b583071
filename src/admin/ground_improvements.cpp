// The Ground Improvements screen and the rules of its plans (see
// ground_improvements.h).
#include "admin/ground_improvements.h"

#include <algorithm>
#include <span>

#include "admin/building_stats.h"
#include "admin/ground_placement.h"
#include "admin/ground_view.h"
#include "club/crowds.h"
#include "records/calendar.h"
#include "records/ledger.h"
#include "records/number_text.h"
#include "setup/ground_tiles.h"
#include "setup/load_file.h"
#include "setup/world_loading.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/palette.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/dos/sprites.h"
#include "shell/dos/startup.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/message_box.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/number_entry.h"
#include "shell/toolkit/rooms.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

// The result reads opposite to the name: true lets the spending go ahead, false means the chairman
// has refused and his box has already been shown. The code building_button calls this only for the
// box and drops the result, because building_refusal has settled the matter by then.
bool chairman_spending_veto() {
    if (!chairman_refuses_spending(current_slot(), price_level)) return true;
    message_box("the chairman won't allow\nyou to spent anymore money\nat the moment");
    return false;
}

// ------------------------------------------------------------------ screen

namespace {

constexpr int32_t TEXT_COLOUR = DIALOG_TEXT_COLOUR;

// Ids handed back by the hotspot table. They start at 1 because the main loop drops every id of 0
// or less as a click on nothing. The six choice arrows must stay consecutive in left and right
// pairs, kind then covers then boxes, since choice_arrows works out the pair from the distance to
// BUTTON_KIND_LEFT.
enum ButtonId : int32_t {
    BUTTON_FIRST_BUILDING = 1,  // ten buttons, in BUILDING_BUTTONS order
    BUTTON_STATS = 11,
    BUTTON_DEMOLISH,
    BUTTON_EXIT,
    BUTTON_PREVIOUS,
    BUTTON_NEXT,
    BUTTON_KIND_LEFT,
    BUTTON_KIND_RIGHT,
    BUTTON_COVERS_LEFT,
    BUTTON_COVERS_RIGHT,
    BUTTON_BOXES_LEFT,
    BUTTON_BOXES_RIGHT,
    BUTTON_IMPROVE,
};

// A building button: its kind, its bar, where its label and price stand and
// the ground sprites its picture is made of.
struct BuildingButton {
    // Also the index into the building prices and the value passed on to the placement, so it must
    // be a real building kind and not the button's position.
    int kind;
    int32_t x1, x2, y1, y2;
    int32_t label_x, label_y;
    int32_t price_x, price_y;
};
// The order ties three things together: entry i answers to id BUTTON_FIRST_BUILDING + i and shares
// its bar with entry i of HOTSPOTS. Moving a button means changing both tables. Kind 3 has no
// button.
constexpr std::array<BuildingButton, 10> BUILDING_BUTTONS{{
    {2, 54, 149, 315, 337, 102, 321, 105, 301},
    {4, 159, 256, 315, 337, 207, 321, 207, 301},
    {7, 272, 368, 315, 337, 320, 321, 320, 301},
    {8, 377, 473, 315, 337, 425, 321, 425, 301},
    {TYPE_ROAD, 491, 587, 315, 337, 538, 321, 538, 301},
    {0, 54, 149, 409, 430, 102, 415, 102, 395},
    {1, 159, 256, 409, 430, 207, 415, 207, 395},
    {5, 272, 368, 409, 430, 320, 415, 320, 395},
    {6, 377, 473, 409, 430, 425, 415, 425, 395},
    {TYPE_CAR_PARK, 491, 587, 409, 430, 538, 415, 538, 395},
}};

// Any kind without a case of its own reads as a car park, which is how TYPE_CAR_PARK gets its
// label.
std::string_view building_label(int kind) {
    switch (kind) {
        case 0:
            return "Programmes";
        case 1:
            return "Stalls";
        case 2:
            return "Small Shops";
        case 4:
            return "Large Shops";
        case 5:
            return "Burger Bars";
        case 6:
            return "Cafes";
        case 7:
            return "Bars";
        case 8:
            return "Restaurants";
        case TYPE_ROAD:
            return "Road";
        default:
            return "Carpark";
    }
}

// The arrow pairs: the stand shown, and the stand's kind, covers and boxes.
constexpr NumberArrows STAND_ARROWS{445, 573, 81, {440, 78, 456, 96}, {570, 78, 586, 96}};
// Indexed by choice_arrows in the order kind, covers, boxes. The rows at 102, 122 and 142 are the
// heights at which draw_choices_panel writes the three values between the arrows.
constexpr std::array<NumberArrows, 3> CHOICE_ARROWS{{
    {105, 335, 102, {99, 101, 115, 115}, {333, 101, 350, 115}},
    {105, 335, 122, {99, 121, 115, 135}, {333, 121, 350, 135}},
    {105, 335, 142, {99, 141, 115, 155}, {333, 141, 350, 155}},
}};
// Takes the clickable area from the arrow's own definition, so that an arrow moved in its table
// takes its hotspot along.
constexpr HotspotButton spot(const ScreenRect& r, int32_t id) { return {r.x1, r.y1, r.x2, r.y2, id, NO_HOT_KEY}; }

// The table is passed on as a bare pointer without a length, so the last row with -1 has to stay
// at the end. The building rows repeat the bars of BUILDING_BUTTONS, while the other plain buttons
// reach a pixel or two beyond what is drawn, as Stats does with 218 to 362 around a bar from 220
// to 360.
constexpr std::array<HotspotButton, 23> HOTSPOTS{{
    {54, 315, 149, 337, BUTTON_FIRST_BUILDING + 0, NO_HOT_KEY},
    {159, 315, 256, 337, BUTTON_FIRST_BUILDING + 1, NO_HOT_KEY},
    {272, 315, 368, 337, BUTTON_FIRST_BUILDING + 2, NO_HOT_KEY},
    {377, 315, 473, 337, BUTTON_FIRST_BUILDING + 3, NO_HOT_KEY},
    {491, 315, 587, 337, BUTTON_FIRST_BUILDING + 4, NO_HOT_KEY},
    {54, 409, 149, 430, BUTTON_FIRST_BUILDING + 5, NO_HOT_KEY},
    {159, 409, 256, 430, BUTTON_FIRST_BUILDING + 6, NO_HOT_KEY},
    {272, 409, 368, 430, BUTTON_FIRST_BUILDING + 7, NO_HOT_KEY},
    {377, 409, 473, 430, BUTTON_FIRST_BUILDING + 8, NO_HOT_KEY},
    {491, 409, 587, 430, BUTTON_FIRST_BUILDING + 9, NO_HOT_KEY},
    {218, 448, 362, 470, BUTTON_STATS, NO_HOT_KEY},
    {53, 448, 197, 470, BUTTON_DEMOLISH, NO_HOT_KEY},
    {520, 448, 580, 470, BUTTON_EXIT, NO_HOT_KEY},
    spot(STAND_ARROWS.down_hit, BUTTON_PREVIOUS),
    spot(STAND_ARROWS.up_hit, BUTTON_NEXT),
    spot(CHOICE_ARROWS[0].down_hit, BUTTON_KIND_LEFT),
    spot(CHOICE_ARROWS[0].up_hit, BUTTON_KIND_RIGHT),
    spot(CHOICE_ARROWS[1].down_hit, BUTTON_COVERS_LEFT),
    spot(CHOICE_ARROWS[1].up_hit, BUTTON_COVERS_RIGHT),
    spot(CHOICE_ARROWS[2].down_hit, BUTTON_BOXES_LEFT),
    spot(CHOICE_ARROWS[2].up_hit, BUTTON_BOXES_RIGHT),
    {490, 215, 586, 238, BUTTON_IMPROVE, NO_HOT_KEY},
    {-1, 0, 0, 0, 0, NO_HOT_KEY},
}};

// The darkened grounds the screen's texts stand on, over the ground view.
struct Area {
    int32_t x1, y1, x2, y2;
};
constexpr Area TITLE_AREA{196, 48, 444, 74};
constexpr Area CHOICES_AREA{92, 76, 358, 214};
constexpr Area STAND_AREA{436, 74, 590, 242};
constexpr Area BUILDINGS_AREA{46, 246, 594, 436};

// The state of one visit. The plan itself is not kept here: each arrow click writes it straight
// into the manager's slot, and the difference between the slot and the snapshot is what the plan
// costs.
struct ImprovementsScreen {
    int position = STAND_NORTH;
    // The desk's hotspot at entry, handed back as the follow-up hotspot when the screen is left,
    // because desk.hotspot itself is cleared at the start.
    int32_t entry_hotspot = 0;
    // The stands as last built or paid for. Costs are measured against it and leave_screen writes
    // it back, so it must be taken anew after every payment.
    Stands snapshot{};
};
ImprovementsScreen screen;

ManagerSlot& slot() { return current_slot(); }

// Looks at the slot and not the snapshot, so works count as soon as the payment has started them.
bool under_works(int position) { return (slot().stand_flags[position] & STAND_WORKS) != 0; }

// Twice darkened, so that the texts read clearly over the busy ground.
void darken(const Area& a) {
    // The first pass takes its pixels from buffer B and the second shades the result on the
    // target. A panel drawn again therefore starts from the clean ground; shading the target alone
    // would make it darker with each redraw.
    shade_rect_from_b(a.x1, a.y1, a.x2, a.y2);
    shade_rect(a.x1, a.y1, a.x2, a.y2);
}
void frame(const Area& a) { draw_frame(a.x1, a.y1, a.x2, a.y2); }

// A building's own strips side by side, as the ground shows it, centred on
// cx with its lowest edge on `bottom`.
void draw_building_picture(int kind, int32_t cx, int32_t bottom) {
    // The sprite set is shared by all drawing, so the caller's set is kept here and put back at
    // the end.
    const std::span<SpriteFrameHeader> previous = current_sprite_set();
    select_sprite_set(ground_sprite_set());
    // Roads and car parks have one ready button sprite, while the other kinds are put together
    // from their strips.
    if (kind == TYPE_ROAD || kind == TYPE_CAR_PARK) {
        const int group = kind == TYPE_ROAD ? ROAD_BUTTON_GROUP : CAR_PARK_BUTTON_GROUP;
        const GroupSize g = GROUND_GROUP_SIZES[static_cast<std::size_t>(group)];
        // The + 1 puts the sprite's last row on `bottom` itself: a height of 20 with bottom 100
        // gives a top of 81 and rows 81 to 100.
        draw_sprite(group, cx - g.w / 2, bottom - g.h + 1);
    } else {
        const int n = building_strips(kind);
        // Extents of all strips before anything is placed. The first strip sets them through the k
        // == 0 tests; starting from plain zeros would give a wrong width for a building whose
        // offsets all lie on one side of zero.
        int left = 0, right = 0, low = 0;
        for (int k = 0; k < n; ++k) {
            const Strip s = building_strip(kind, k);
            if (k == 0 || s.dx < left) left = s.dx;
            // A strip counts as 16 pixels wide, so its right edge is its offset plus 16.
            if (k == 0 || s.dx + 16 > right) right = s.dx + 16;
            if (k == 0 || s.dy > low) low = s.dy;
        }
        // Moves the middle of the extents to cx and the lowest strip to `bottom`. Strips at
        // offsets 0 and 16 give left 0 and right 32, so with cx 102 the picture starts at 86.
        const int32_t x0 = cx - (left + right) / 2, y0 = bottom - low;
        for (int k = 0; k < n; ++k) {
            const Strip s = building_strip(kind, k);
            const int group = TILE_DESCRIPTORS[static_cast<std::size_t>(s.code)].sprite;
            // The strip's dy names its lowest row, so the top is found by going up its height.
            // With bottom 298, low and dy 8 and a height of 24, y0 is 290 and the strip fills rows
            // 275 to 298.
            draw_sprite(group, x0 + s.dx, y0 + s.dy - s.height + 1);
        }
    }
    select_sprite_set(previous);
}

void draw_building_buttons() {
    select_font(&newfont);
    for (const BuildingButton& b : BUILDING_BUTTONS) {
        // The picture ends three pixels above the price line, at 298 for the upper row of buttons,
        // whose prices stand at 301.
        draw_building_picture(b.kind, (b.x1 + b.x2) / 2, b.price_y - 3);
        set_colour(TEXT_COLOUR);
        // The price comes from the same rounded table that the refusal check and the payment use,
        // so the figure on the button is the one charged.
        draw_text_centred(money_text(rounded_stadium_prices.buildings[static_cast<std::size_t>(b.kind)]), b.price_x,
                          b.price_y);
        // The offset of -2 on the label is repeated in building_button. The two calls must agree
        // or the label would jump when the button is pressed.
        draw_button(DIALOG_BUTTONS, b.x1, b.y1, b.x2, building_label(b.kind), b.label_x, b.label_y - 2);
    }
}

void draw_stand_panel() {
    const ManagerSlot& ms = slot();
    const int p = screen.position;
    // Two views of the same stand: `s` is the slot's version with the plan in it, `before` the one
    // last built or paid for.
    const Stands live = read_stands(ms);
    const StandState& s = live[static_cast<std::size_t>(p)];
    const StandState& before = screen.snapshot[static_cast<std::size_t>(p)];

    darken(STAND_AREA);
    frame(STAND_AREA);
    select_font(&newfont);
    set_colour(TEXT_COLOUR);
    draw_text_centred(STAND_POSITION_NAMES[static_cast<std::size_t>(p)], 513, 82);
    draw_number_arrows(STAND_ARROWS);
    draw_frame(440, 98, 586, 211);
    {
        const std::span<SpriteFrameHeader> previous = current_sprite_set();
        select_sprite_set(ground_sprite_set());
        draw_sprite(SMALL_PICTURE_GROUP[static_cast<std::size_t>(p)], 441, 99);
        select_sprite_set(previous);
    }
    // The year of building is shown only while nothing is planned here, since the age on record
    // belongs to the stand as it was and not to the planned one.
    if ((s.flags == before.flags) && s.capacity == before.capacity && s.box_kind == before.box_kind &&
        s.box_count == before.box_count) {
        // The first fixed structures are the stands in position order, so the position serves as
        // the index.
        const int32_t age = ms.fixed_structures[p].age_weeks;
        std::array<char, NUMBER_TEXT_SIZE> year{};
        set_colour(TEXT_COLOUR);
        const int32_t x = draw_text("Built:", 442, 100);
        // A season below zero is counted as season 0 for the year. The text follows four pixels
        // after the end of the word before it.
        draw_text(int_to_text(built_year(calendar.day, std::max(calendar.season, 0), age), year), x + 4, 100);
    }
    set_colour(TEXT_COLOUR);
    draw_button(DIALOG_BUTTONS, 490, 215, 586, "Improve", 538, 220);
}

void draw_choices_panel() {
    const ManagerSlot& ms = slot();
    const int p = screen.position;
    const Stands live = read_stands(ms);
    const StandState& s = live[static_cast<std::size_t>(p)];
    const StandState& before = screen.snapshot[static_cast<std::size_t>(p)];
    const bool corner = is_corner_position(p);

    darken(CHOICES_AREA);
    frame(CHOICES_AREA);
    select_font(&newfont);
    set_colour(TEXT_COLOUR);
    draw_text("Stadium Capacity", 100, 82);
    // The capacity is that of the live stands, so it moves with the plans at every position and
    // not only the one shown.
    draw_text_right(grouped_text(ground_capacity(live)), 349, 82);
    draw_text_centred(stand_kind_name(s, corner), 225, 102);
    draw_text_centred((s.flags & STAND_COVERED) ? "Covers" : "No Covers", 225, 122);
    draw_text_centred(box_kind_name(s), 225, 142);
    // A stand under works gets neither arrows nor costs. The arrows' hotspots are still in the
    // table, which is why the main loop and apply_choice test for works as well.
    if (!(s.flags & STAND_WORKS)) {
        for (const NumberArrows& a : CHOICE_ARROWS) draw_number_arrows(a);
        set_colour(TEXT_COLOUR);
        // The cost and weeks of this one stand, measured from the snapshot.
        const PlannedWork w = planned_work(s, before, corner, rounded_stadium_prices);
        // What would be left after the plans at all positions together, unlike the cost line above
        // it. It may go below zero: cash 100000 with an overdraft limit of 50000 and plans of
        // 200000 shows -50000. The sum is made in 64 bits so that it cannot overflow on the way.
        const int64_t available =
            int64_t{ms.cash} + ms.overdraft_limit - planned_total(live, screen.snapshot, rounded_stadium_prices);
        draw_text("Improvement Cost", 100, 162);
        draw_text("Cash Available", 100, 182);
        draw_text("Construction Time", 100, 202);
        draw_text_right(money_text(w.cost), 349, 162);
        // Clamped before the cast, so an amount beyond 32 bits shows as the limit and does not
        // wrap round to the other sign.
        draw_text_right(money_text(static_cast<int32_t>(std::clamp<int64_t>(available, INT32_MIN, INT32_MAX))), 349,
                        182);
        draw_text_right(grouped_text(w.weeks) + " weeks", 349, 202);
    } else {
        draw_text_centred("Under Construction", 225, 172);
        draw_text("Construction Time", 100, 192);
        draw_text_right(grouped_text(s.works_weeks) + " weeks", 349, 192);
    }
}

void draw_panels() {
    draw_choices_panel();
    draw_stand_panel();
}

// The whole screen: the room's picture with its ground, then the panels and
// buttons; the clean ground stays in buffer B for the panels' redraws.
void draw_full_screen() {
    if (uint8_t* picture = picture_buffer())
        load_picture("mainscr.pic",
                     std::span<std::byte, PICTURE_BYTES>(reinterpret_cast<std::byte*>(picture), PICTURE_BYTES));
    set_draw_target(0);
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    buffer_from_image(picture_buffer());
    reset_tile_animations();
    draw_ground_map();
    draw_top_bar();
    // This has to come after the ground and top bar and before the first darken. Taken later, the
    // copy would hold shaded panels, and every redraw would shade them again.
    copy_target_to_buffer_b();

    darken(TITLE_AREA);
    frame(TITLE_AREA);
    darken(BUILDINGS_AREA);
    frame(BUILDINGS_AREA);
    set_colour(TEXT_COLOUR);
    draw_title_text_centred("Ground Improvements", 320, 55);
    select_font(&newfont);
    set_colour(TEXT_COLOUR);
    draw_button(DIALOG_BUTTONS, 520, 450, 580, "Exit", 550, 454);
    draw_button(DIALOG_BUTTONS, 220, 450, 360, "Stats", 290, 454);
    draw_button(DIALOG_BUTTONS, 55, 450, 195, "Demolish Building", 125, 454);
    draw_building_buttons();
    draw_panels();
    present_screen();
    // Fades in only if the palette was left dark, so the redraws after a placement or the Improve
    // panel appear at once.
    if (palette_state().faded_out) fade_in_palette(palette_state().working);
}

void redraw_panels() {
    draw_panels();
    // The smallest area holding both panels: the left edge is from the choices, while the stand
    // panel reaches further up, right and down (74 to 242 against 76 to 214).
    present_rect(CHOICES_AREA.x1, STAND_AREA.y1, STAND_AREA.x2, STAND_AREA.y2);
}

// ------------------------------------------------------------ Improve panel

struct TextButton {
    std::string_view text;
    int32_t x, y;
    bool contains(int32_t px, int32_t py) const {
        return point_in_rect(px, py, x - 6, y - 5, x + text_width(text) + 4, y + 18);
    }
};
constexpr TextButton IMPROVE_BUTTON{"Improve", 240, 345}, CANCEL_BUTTON{"Cancel", 400, 345};

void draw_improve_panel(bool affordable) {
    const Stands live = read_stands(slot());
    draw_panel(60, 100, 579, 379);
    shade_rect(62, 102, 577, 377);
    select_font(&newfont);
    set_colour(TEXT_COLOUR);
    // One row per position, 20 pixels apart from 140 on. The eighth stands at 280, just above the
    // cost line at 300.
    for (std::size_t i = 0; i < STAND_RING.size(); ++i) {
        const int p = STAND_RING[i];
        const int32_t y = 140 + 20 * static_cast<int32_t>(i);
        draw_text(STAND_POSITION_NAMES[static_cast<std::size_t>(p)], 90, y);
        int32_t x = 200;
        for (const std::string_view piece :
             improvement_pieces(live[static_cast<std::size_t>(p)], screen.snapshot[static_cast<std::size_t>(p)],
                                is_corner_position(p), rounded_stadium_prices))
            x = draw_text(piece, x, y) + 8;
    }
    // Works out what the ground can hold while the works go on; the line is left out when the
    // plans take no seats away.
    const CapacityDrop drop = capacity_during_works(live, screen.snapshot, rounded_stadium_prices);
    if (drop.reduced)
        draw_text_centred(
            "Capacity will be reduced to " + grouped_text(drop.seats) + " for " + std::to_string(drop.weeks) + " weeks",
            320, 320);
    const ManagerSlot& ms = slot();
    const int32_t total = planned_total(live, screen.snapshot, rounded_stadium_prices);
    draw_text_centred("Cost: " + money_text(total), 440, 300);
    // Money before the plan is taken off, since the cost stands beside it. The choices panel shows
    // the remainder instead.
    const int64_t cash = int64_t{ms.cash} + ms.overdraft_limit;
    draw_text_centred(std::string("Cash Available") + " " +
                          money_text(static_cast<int32_t>(std::clamp<int64_t>(cash, INT32_MIN, INT32_MAX))),
                      200, 300);
    // Without the money there is no Improve button, and run_improve_panel ignores its key and its
    // area to match.
    if (affordable) draw_text_button(DIALOG_BUTTONS, IMPROVE_BUTTON.text, IMPROVE_BUTTON.x, IMPROVE_BUTTON.y);
    draw_text_button(DIALOG_BUTTONS, CANCEL_BUTTON.text, CANCEL_BUTTON.x, CANCEL_BUTTON.y);
    present_rect(60, 100, 584, 384);
}

// Pays for the plan and starts its works: true when paid.
bool commit_improvements() {
    // The snapshot is what the payment measures the live stands against, so it must still be the
    // old one at this point.
    if (!pay_stand_improvements(screen.snapshot, rounded_stadium_prices).paid) {
        message_box("You cannot afford these improvements");
        return false;
    }
    // From here the paid stands, works included, are the state to return to. Without this,
    // leave_screen would write the old stands back over works already paid for.
    screen.snapshot = read_stands(slot());
    load_stand_pictures();
    return true;
}

// The Improve panel; true when the improvements were paid.
bool run_improve_panel() {
    const int32_t total = planned_total(read_stands(slot()), screen.snapshot, rounded_stadium_prices);
    // Settled once before the loop, as nothing in the panel changes the money or the plan.
    const bool affordable = can_afford(total) != 0;
    draw_improve_panel(affordable);
    for (;;) {
        const int32_t code = poll_input();
        const PointerState& pt = pointer_state();
        bool improve = false, cancel = false;
        if (code == KEY_ESC || code == 'c' || code == 'C') cancel = true;
        if (affordable && (code == 'i' || code == 'I')) improve = true;
        if (code == INPUT_LEFT_PRESS) {
            if (affordable && IMPROVE_BUTTON.contains(pt.x, pt.y)) improve = true;
            if (CANCEL_BUTTON.contains(pt.x, pt.y)) cancel = true;
        }
        // The press is drawn first, then the payment is tried. A refused payment gives false just
        // like Cancel, and the plan stays in the slot in both cases.
        if (improve) {
            press_text_button(DIALOG_BUTTONS, IMPROVE_BUTTON.text, IMPROVE_BUTTON.x, IMPROVE_BUTTON.y);
            return commit_improvements();
        }
        if (cancel) {
            // Escape closes at once; the C key and a click show the button going down first.
            if (code != KEY_ESC)
                press_text_button(DIALOG_BUTTONS, CANCEL_BUTTON.text, CANCEL_BUTTON.x, CANCEL_BUTTON.y);
            return false;
        }
    }
}

// ------------------------------------------------------------ clicks

void apply_choice(int32_t id) {
    ManagerSlot& ms = slot();
    const int p = screen.position;
    // The arrows of a stand under works are not drawn, and its state must not change until the
    // works are done.
    if (under_works(p)) return;
    Stands live = read_stands(ms);
    // A reference into the local copy: the steps below change `live`, and nothing reaches the slot
    // until write_stands.
    StandState& s = live[static_cast<std::size_t>(p)];
    const StandState& before = screen.snapshot[static_cast<std::size_t>(p)];
    const bool corner = is_corner_position(p);
    switch (id) {
        case BUTTON_KIND_LEFT:
        case BUTTON_KIND_RIGHT:
            step_stand_kind(s, before, corner, id == BUTTON_KIND_RIGHT ? 1 : -1);
            break;
        case BUTTON_COVERS_LEFT:
        case BUTTON_COVERS_RIGHT:
            // Covers are either there or not, so both arrows do the same thing.
            toggle_covers(s, before, corner);
            break;
        default:
            step_boxes(s, before, id == BUTTON_BOXES_RIGHT ? 1 : -1);
            break;
    }
    // The picture is loaded by position alone, so the changed stand has to be in the slot before
    // load_stand_picture is called.
    write_stands(ms, live);
    load_stand_picture(p);
}

// A choice arrow's pair (kind, covers, boxes); any other id takes the kind's.
constexpr const NumberArrows& choice_arrows(int32_t id) {
    // Two ids share one entry: covers right is 19 and kind left 16, so 3 / 2 gives entry 1. Ids
    // below the arrows clamp to the kind's pair and ids above them to the boxes' pair.
    return CHOICE_ARROWS[static_cast<std::size_t>(std::clamp((id - BUTTON_KIND_LEFT) / 2, 0, 2))];
}
constexpr bool right_arrow(int32_t id) {
    return id == BUTTON_KIND_RIGHT || id == BUTTON_COVERS_RIGHT || id == BUTTON_BOXES_RIGHT;
}

// The placement of one kind from its first free record.
void run_placement(int kind) {
    ManagerSlot& ms = slot();
    // A negative index marks a kind without a count byte, such as the road. It then goes on with a
    // null count and record -1, which place_buildings accepts for roads only.
    const int count = count_index_of_kind(kind);
    uint8_t* count_byte = count >= 0 ? &ms.buildings_per_kind[count] : nullptr;
    // Records of a kind are packed from its first slot, so the count gives the first free one: a
    // first slot of 16 with 3 in use gives 19. The packing is kept up by remove_building.
    const int first = count_byte != nullptr ? first_record_of_kind(kind) + *count_byte : -1;
    place_buildings(kind, first, count_byte, limit_of_kind(kind));
}

// A building button: the refusals in the order limit, chairman, money, then
// the placement itself.
void building_button(const BuildingButton& b) {
    press_button_centred(DIALOG_BUTTONS, b.x1, b.y1, b.x2, building_label(b.kind), b.label_x, b.label_y - 2);
    switch (building_refusal(slot(), b.kind, price_level, rounded_stadium_prices)) {
        case BuildingRefusal::Limit:
            message_box(building_limit_message(b.kind));
            return;
        case BuildingRefusal::Veto:
            // Two boxes in a row: the chairman's own words, then the general refusal.
            chairman_spending_veto();
            message_box("You cannot afford this building");
            return;
        case BuildingRefusal::Money:
            message_box(building_money_message(b.kind));
            return;
        case BuildingRefusal::None:
            break;
    }
    run_placement(b.kind);
    // Needed whether or not anything was paid for, because the placement has drawn over the panels
    // and dimmed the top bar.
    draw_full_screen();
}

// Back to the stands as they were before the plans; the seat kinds follow.
void leave_screen() {
    // Drops every plan not paid for. Works that were paid survive because commit_improvements
    // renewed the snapshot, and outlets and roads are untouched because it holds stands only.
    write_stands(slot(), screen.snapshot);
    sum_stadium_capacity();
    // The panel's pictures of plans dropped go back to the stands as built.
    for (int p = 0; p < STAND_POSITIONS; ++p) load_stand_picture(p);
}

// Back to the room the screen was opened from, which draws its ground again
// after the screen it came from.
void leave_to_return_room() {
    DeskState& desk = desk_state();
    desk.room = desk.return_room;
    desk.follow_up_hotspot = screen.entry_hotspot;
}

}  // namespace

void ground_improvements_screen(int32_t position) {
    DeskState& desk = desk_state();
    screen = ImprovementsScreen{};
    // Must be read before desk.hotspot is cleared two lines below.
    screen.entry_hotspot = desk.hotspot;
    ground_screens_return_hotspot() = desk.hotspot;
    desk.hotspot = 0;
    screen.snapshot = read_stands(slot());
    screen.position = starting_position(screen.snapshot, position);
    draw_full_screen();
    set_pointer_arrow();

    for (;;) {
        const int32_t code = poll_input();
        // A choice in the icon bar leaves the screen. The plans are dropped first, then the room
        // is settled: Exit goes to the return room, the main room gets its follow-up hotspot, and
        // any other room stays as the bar has set it.
        if (icon_bar(code)) {
            leave_screen();
            if (nav_exit_chosen()) {
                leave_to_return_room();
                desk.hotspot = 0;
            } else if (desk.room == ROOM_MAIN) {
                // The main screen again (or this screen anew): its ground is redrawn.
                desk.follow_up_hotspot = screen.entry_hotspot;
            }
            return;
        }
        if (code == KEY_ESC) {
            leave_screen();
            leave_to_return_room();
            return;
        }
        if (code != INPUT_LEFT_PRESS) continue;
        const int32_t id = hit_button_table(HOTSPOTS.data());
        // A click on nothing does nothing: only the choice arrows' own ids
        // may reach the plan's steps below.
        if (id <= 0) continue;
        // Ids 1 to 10 become indexes 0 to 9 of BUILDING_BUTTONS.
        if (id >= BUTTON_FIRST_BUILDING && id < BUTTON_FIRST_BUILDING + static_cast<int32_t>(BUILDING_BUTTONS.size())) {
            building_button(BUILDING_BUTTONS[static_cast<std::size_t>(id - BUTTON_FIRST_BUILDING)]);
            continue;
        }
        switch (id) {
            case BUTTON_STATS:
                press_button_centred(DIALOG_BUTTONS, 220, 450, 360, "Stats", 290, 454);
                // Leaving for the statistics drops unpaid plans like any other way out. The
                // hotspot set below names the next screen.
                leave_screen();
                desk.room = ROOM_MAIN;
                desk.follow_up_hotspot = screen.entry_hotspot;
                desk.hotspot = SCREEN_CODES.building_stats;
                return;
            case BUTTON_DEMOLISH:
                press_button_centred(DIALOG_BUTTONS, 55, 450, 195, "Demolish Building", 125, 454);
                demolish_mode();
                draw_full_screen();
                break;
            case BUTTON_EXIT:
                press_button_centred(DIALOG_BUTTONS, 520, 450, 580, "Exit", 550, 454);
                leave_screen();
                leave_to_return_room();
                return;
            case BUTTON_PREVIOUS:
            case BUTTON_NEXT:
                press_number_arrow(STAND_ARROWS, id == BUTTON_NEXT ? 1 : -1);
                screen.position = step_position(read_stands(slot()), screen.position, id == BUTTON_NEXT ? 1 : -1);
                redraw_panels();
                break;
            case BUTTON_IMPROVE:
                press_button_centred(DIALOG_BUTTONS, 490, 215, 586, "Improve", 538, 220);
                // The panel has covered the middle of the screen, so both outcomes redraw all of
                // it. After a payment the position is chosen afresh from the new snapshot.
                if (run_improve_panel()) {
                    screen.position = starting_position(screen.snapshot, screen.position);
                    draw_full_screen();
                } else {
                    draw_full_screen();
                }
                break;
            default:
                // Tested before the press is drawn, since otherwise an arrow would appear on a
                // panel that shows none during works.
                if (under_works(screen.position)) break;
                press_number_arrow(choice_arrows(id), right_arrow(id) ? 1 : -1);
                apply_choice(id);
                redraw_panels();
                break;
        }
    }
}

}  // namespace vlm2
