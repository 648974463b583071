// The stand-ins of the desk's rooms and screens (see room_stand_ins.h).
#include "shell/ui/room_stand_ins.h"

#include <array>
#include <span>

#include "platform/host.h"
#include "season/manager_slot.h"
#include "setup/load_file.h"
#include "shell/dos/clock.h"
#include "shell/dos/input.h"
#include "shell/dos/palette.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/dos/sound.h"
#include "shell/dos/sprites.h"
#include "shell/dos/startup.h"
#include "shell/ui/desk.h"
#include "shell/ui/message_box.h"
#include "shell/ui/nav_bar.h"
#include "shell/ui/room_art.h"
#include "shell/ui/rooms.h"
#include "shell/ui/screen_codes.h"
#include "shell/ui/teletext/teletext.h"

namespace vlm2::room_stand_in {

namespace {

constexpr int32_t NO_MUSIC = -1;

constexpr int32_t EFFECT_PAPER = 23;

template <std::size_t N>
std::array<SpriteFrameHeader, N> headers_of(const std::array<RoomSheetGroup, N>& sheet) {
    std::array<SpriteFrameHeader, N> h{};
    for (std::size_t g = 0; g < N; ++g)
        h[g] = {sheet[g].width, sheet[g].height, sheet[g].frames, sheet[g].flags, 0, 0, nullptr, 0};
    return h;
}

std::array<SpriteFrameHeader, 4> bank_headers = headers_of(BANK_SHEET);

// What each room is drawn from.
struct RoomLook {
    const char* picture;
    int palette;
    int32_t music;
    const char* sheet;  // null: none
    std::span<SpriteFrameHeader> headers;
    TitleStrip strip;
};
RoomLook look_of(int32_t room) {
    switch (room) {
        case ROOM_BANK:
            return {"bankscr.pic", 0, 4, "bankicon.anm", bank_headers, {2, 325, 637, 340, 48}};
        case ROOM_TELETEXT:
            return {"tv.pic", 4, NO_MUSIC, nullptr, {}, {0, 0, 0, 0, 48}};
        default:
            return {"news.pic", 4, NO_MUSIC, nullptr, {}, {0, 0, 0, 0, 79}};
    }
}

// The room's files, when it is not on the screen already.
void load_room(int32_t room) {
    const RoomLook look = look_of(room);
    fade_to_black();
    if (look.music != NO_MUSIC) start_music(look.music);
    if (uint8_t* picture = picture_buffer())
        load_picture(look.picture,
                     std::span<std::byte, PICTURE_BYTES>(reinterpret_cast<std::byte*>(picture), PICTURE_BYTES));
    select_palette(look.palette);
    if (look.sheet) {
        load_sprite_sheet(look.sheet, look.headers, work_buffer());
    }
}

// The room's picture with the top bar in the target and in buffer B.
void draw_room(int32_t room) {
    set_draw_target(0);
    if (const uint8_t* picture = picture_buffer()) copy_image_to_buffer(picture);
    draw_top_bar();
    copy_target_to_buffer_b();
    desk_state().drawn_room = room;
}

void common_setup(int32_t room) {
    const bool fresh = desk_state().drawn_room != room;
    if (fresh) load_room(room);
    const RoomLook look = look_of(room);
    if (!look.headers.empty()) select_sprite_set(look.headers);
    set_room_title_strip(look.strip.x1, look.strip.y1, look.strip.x2, look.strip.y2, look.strip.colour);
    draw_room(room);
}

// Each hot area's hover title, sound and animation, by id - 1.
std::array<RoomHotspot, 8> bank_hotspots{{
    {BANK_LOAN_SCRIPT.data(), 6, EFFECT_PAPER},
    {nullptr, -1, -1},
    {BANK_OVERDRAFT_SCRIPT.data(), 8, EFFECT_PAPER},
    {BANK_ACCOUNTS_SCRIPT.data(), 9, EFFECT_PAPER},
    {BANK_DEPOSIT_SCRIPT.data(), 11, EFFECT_PAPER},
    {nullptr, -1, -1},
    {nullptr, -1, -1},
    {nullptr, 48, -1},
}};

// A room loop's input until a hot area is clicked (its id) or the loop ends
// (0): through the navigation bar, during which the desk room reads
// `bar_room`, or by Esc, which leads to the main screen.
int32_t wait_for_room_choice(int32_t own_room, int32_t bar_room, const RoomHotspot* hotspots,
                             const HotspotButton* buttons) {
    DeskState& desk = desk_state();
    for (;;) {
        int32_t code = poll_input();
        desk.room = bar_room;
        if (icon_bar(code)) {
            if (nav_exit_chosen()) {
                desk.room = ROOM_MAIN;
                desk.hotspot = 0;
            }
            return 0;
        }
        desk.room = own_room;
        if (code == KEY_ESC) {
            desk.room = ROOM_MAIN;
            return 0;
        }
        if (code > 0 && find_button_by_key(code, buttons) > 0) code = INPUT_LEFT_PRESS;
        if (code == INPUT_NONE) {
            update_room_hotspots(hotspots, buttons);
        } else if (code == INPUT_LEFT_PRESS) {
            const int32_t id = hit_button_table(buttons);
            if (id > 0) return id;
        }
    }
}

// A screen that is not built yet: its room with the bar working; Esc goes
// back to `esc_room`, hotspot `esc_hotspot`.
void screen_stand_in(int32_t bar_room, int32_t esc_room, int32_t esc_hotspot) {
    DeskState& desk = desk_state();
    const int32_t own = desk.room;
    show_room_screen();
    for (;;) {
        const int32_t code = poll_input();
        desk.room = bar_room;
        if (icon_bar(code)) {
            if (nav_exit_chosen()) {
                desk.room = own;
                desk.hotspot = 0;
            }
            return;
        }
        desk.room = own;
        if (code == KEY_ESC) {
            desk.room = esc_room;
            desk.hotspot = esc_hotspot;
            return;
        }
    }
}

void plain_screen() { screen_stand_in(desk_state().room, desk_state().room, 0); }

}  // namespace

void reset_room_stand_ins() {}

// ------------------------------------------------------------------ set-ups

void bank_setup() { common_setup(ROOM_BANK); }

// ------------------------------------------------------------------ room loops

void bank_loop() {
    DeskState& desk = desk_state();
    desk.hotspot = 0;
    bank_hotspots[7].title = 48;
    show_room_screen();
    for (;;) {
        const int32_t id = wait_for_room_choice(ROOM_BANK, ROOM_MAIN, bank_hotspots.data(), BANK_BUTTONS.data());
        if (id == 0) return;
        if (id == 8) continue;
        play_hotspot_animation(bank_hotspots.data(), BANK_BUTTONS.data(), id);
        if (id == 4) {
            desk.hotspot = SCREEN_CODES.weekly_accounts;
            return;
        }
        // The money dialogs are not in the game yet: the bank asks what else.
        bank_hotspots[7].title = 50;
    }
}

// ------------------------------------------------------------------ screens

void merchandise_screen() { plain_screen(); }
void ground_improvements_screen(int32_t) { plain_screen(); }
void building_stats_screen() { plain_screen(); }
void individual_training_screen() { plain_screen(); }
void staff_screen() { plain_screen(); }
void scouts_screen() { plain_screen(); }
void injuries_screen() { plain_screen(); }
void team_training_screen() { plain_screen(); }
void training_camp_screen() { plain_screen(); }
void assistant_team_training_screen() { plain_screen(); }
void tactics_editor() { plain_screen(); }
void underhand_dealings_menu() { plain_screen(); }
void club_records_screen() { plain_screen(); }
void manager_records_screen() { plain_screen(); }
void misc_information_screen() { plain_screen(); }
void rig_match_dialog() { plain_screen(); }
void place_bet_dialog() { plain_screen(); }
void offer_bung_dialog() { plain_screen(); }
void arrange_friendly_screen() { plain_screen(); }
void transfer_history_screen() { plain_screen(); }

}  // namespace vlm2::room_stand_in
