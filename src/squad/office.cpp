// The manager's office (see office.h).
#include "squad/office.h"

#include <span>

#include "records/club_records.h"
#include "records/manager_slot.h"
#include "setup/load_file.h"
#include "shell/dos/input.h"
#include "shell/dos/palette.h"
#include "shell/dos/screen.h"
#include "shell/dos/sound.h"
#include "shell/dos/sprites.h"
#include "shell/dos/startup.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/room_art.h"
#include "shell/toolkit/screen_codes.h"

namespace vlm2 {

namespace {

// Runs a visit to the office in two steps: office_setup draws the room and office_loop then waits
// for a choice. A click becomes an area id, and the id becomes the room and hotspot left in the
// desk state, which is the loop's only result. The sprite headers and the hot area table live at
// file scope, so that loading, drawing and clicking work on the same data. Setup has to come
// first, because the loop shows the screen without drawing the room itself.
constexpr int32_t OFFICE_MUSIC = 1;
constexpr int OFFICE_PALETTE = 4;
constexpr int OFFICE_SHADE_PERCENT = 35;
constexpr int32_t EFFECT_PAPER = 23;
constexpr int32_t NEWSPAPER_TITLE = 26;
constexpr int32_t NEWSPAPER_HOTSPOT = 12, TOY_HOTSPOT = 13;
constexpr int32_t WAITING_FAX_FRAME = 10;

// Only the sheet's sizes, frame counts and flags are known beforehand; the pointer starts null and
// the table stays writable because load_office hands it to the sheet loader.
std::array<SpriteFrameHeader, 16> office_sprite_headers() {
    std::array<SpriteFrameHeader, 16> h{};
    for (std::size_t g = 0; g < h.size(); ++g)
        h[g] = {OFFICE_SHEET[g].width,
                OFFICE_SHEET[g].height,
                OFFICE_SHEET[g].frames,
                OFFICE_SHEET[g].flags,
                0,
                0,
                nullptr,
                0};
    return h;
}
std::array<SpriteFrameHeader, 16> office_headers = office_sprite_headers();

// The screen goes black first, so the change of palette and picture is not seen.
void load_office() {
    fade_to_black();
    start_music(OFFICE_MUSIC);
    select_palette(OFFICE_PALETTE);
    // Comes after the palette is selected, since the tint overwrites some of its entries with the
    // club's colours.
    tint_office_palette(current_slot().club);
    // Without a picture buffer the load is skipped; office_setup makes the same test before it
    // copies the picture.
    if (uint8_t* picture = picture_buffer())
        load_picture("manascr.pic",
                     std::span<std::byte, PICTURE_BYTES>(reinterpret_cast<std::byte*>(picture), PICTURE_BYTES));
    load_sprite_sheet("manaicon.anm", office_headers, work_buffer());
}

// The messages waiting for the manager, where they wait.
void draw_waiting_messages() {
    const ManagerSlot& slot = current_slot();
    // Note k uses frame k and position k - 1, so three notices draw frames 1, 2 and 3. With more
    // than nine notices the board still shows nine; frame 0 is the newspaper and frame 10 the fax.
    for (int k = 1; k <= 9; ++k)
        if (slot.notice_count >= k)
            draw_sprite(k, OFFICE_NOTE_X[static_cast<std::size_t>(k - 1)],
                        OFFICE_NOTE_Y[static_cast<std::size_t>(k - 1)]);
    if (slot.news_count > 0) draw_sprite(0, OFFICE_NEWSPAPER_X, OFFICE_NEWSPAPER_Y);
    if (slot.fax_count > 0) draw_sprite(WAITING_FAX_FRAME, OFFICE_FAX_X, OFFICE_FAX_Y);
}

// The fax machine's hover animation ends on the bare machine, over the fax
// that waits in it: the fax goes back in and is shown.
void show_waiting_fax_again() {
    if (current_slot().fax_count <= 0) return;
    draw_sprite(WAITING_FAX_FRAME, OFFICE_FAX_X, OFFICE_FAX_Y);
    // Only the fax's own rectangle is brought to the screen. Its corners are inclusive, hence the
    // - 1 on width and height.
    if (const SpriteFrameHeader* h = last_drawn_header())
        present_rect(OFFICE_FAX_X, OFFICE_FAX_Y, OFFICE_FAX_X + h->width - 1, OFFICE_FAX_Y + h->height - 1);
}

// The room's input until a hot area is clicked (its id) or the loop ends (0):
// through the navigation bar, during which the desk room reads the main
// screen's, or Esc, which leads to the main screen.
int32_t wait_for_office_choice() {
    DeskState& desk = desk_state();
    for (;;) {
        int32_t code = poll_input();
        desk.room = ROOM_MAIN;
        if (icon_bar(code)) {
            // When the bar was used for anything but its exit, room and hotspot are returned just
            // as the bar left them.
            if (nav_exit_chosen()) {
                desk.room = ROOM_MAIN;
                desk.hotspot = 0;
            }
            return 0;
        }
        desk.room = ROOM_OFFICE;
        if (code == KEY_ESC) {
            desk.room = ROOM_MAIN;
            return 0;
        }
        if (code == INPUT_NONE) {
            // The phase is compared before and after the update, so the fax is put back once, at
            // the moment an animation ends, and not on each idle pass afterwards.
            const bool was_ended = hotspot_animation_state().phase == HOTSPOT_PHASE_ENDED;
            update_room_hotspots(OFFICE_HOTSPOTS.data(), OFFICE_BUTTONS.data());
            if (!was_ended && hotspot_animation_state().phase == HOTSPOT_PHASE_ENDED) show_waiting_fax_again();
        } else if (code == INPUT_LEFT_PRESS) {
            // A press outside the buttons gives no positive id and the wait goes on.
            const int32_t id = hit_button_table(OFFICE_BUTTONS.data());
            if (id > 0) return id;
        }
    }
}

}  // namespace

const std::array<std::array<KitShade, 4>, 8> OFFICE_KIT_COLOURS{{
    {{{100, 19, 0}, {81, 13, 3}, {64, 9, 5}, {47, 6, 6}}},
    {{{23, 31, 72}, {20, 22, 56}, {16, 16, 41}, {13, 11, 25}}},
    {{{98, 83, 0}, {84, 66, 0}, {70, 50, 0}, {58, 38, 0}}},
    {{{94, 94, 94}, {70, 70, 70}, {47, 47, 47}, {25, 25, 25}}},
    {{{27, 27, 27}, {17, 17, 17}, {8, 8, 8}, {0, 0, 0}}},
    {{{67, 25, 53}, {58, 17, 42}, {50, 11, 31}, {42, 6, 23}}},
    {{{58, 83, 100}, {41, 67, 84}, {27, 53, 70}, {16, 41, 56}}},
    {{{25, 69, 20}, {19, 55, 11}, {14, 42, 3}, {11, 30, 0}}},
}};

// The order must match the ids in office_loop's switch. The table is not const because the
// newspaper's title is rewritten on each visit.
std::array<RoomHotspot, 13> OFFICE_HOTSPOTS{{
    {&OFFICE_SCRIPTS[0], 25, 20},   // 1 the fax machine
    {nullptr, 28, 24},              // 2 the phone
    {&OFFICE_SCRIPTS[5], 27, 25},   // 3 the teletext
    {&OFFICE_SCRIPTS[10], 21, 21},  // 4..7 the filing cabinet's drawers
    {&OFFICE_SCRIPTS[15], 22, 21},
    {&OFFICE_SCRIPTS[20], 23, 21},
    {&OFFICE_SCRIPTS[25], 24, 21},
    {nullptr, 29, -1},              // 8 the notice board
    {nullptr, -1, -1},              // 9 none
    {nullptr, 30, -1},              // 10 the fixture list
    {nullptr, 31, -1},              // 11 the team list
    {nullptr, -1, -1},              // 12 the newspaper: titled while news waits
    {&OFFICE_SCRIPTS[30], -1, -1},  // 13 the desk toy
}};

// A club index out of range leaves the palette untouched.
void tint_club_colours(int32_t club, int first_entry, int second_entry) {
    if (club < 0 || club >= ALL_CLUBS) return;
    const Club& c = clubs[static_cast<std::size_t>(club)];
    // Four bits name a colour of eight: the data keeps 0..7, anything above wraps.
    const std::array<int, 2> colours{(c.kit_colours & 0x0F) % 8, (c.second_kit_colours & 0x0F) % 8};
    Palette& pal = palette_state().working;
    for (int k = 0; k < 2; ++k) {
        const int first = k == 0 ? first_entry : second_entry;
        for (int s = 0; s < 4; ++s) {
            const KitShade& shade = OFFICE_KIT_COLOURS[static_cast<std::size_t>(colours[static_cast<std::size_t>(k)])]
                                                      [static_cast<std::size_t>(s)];
            // An entry takes three bytes, red, green and blue: entry 243 starts at byte 729.
            const std::size_t at = static_cast<std::size_t>(first + s) * 3;
            // Per cent becomes the palette's 0..63 range, rounded down: the shade {100, 19, 0} is
            // written as 63, 11, 0.
            pal[at] = static_cast<uint8_t>(shade.red * 63 / 100);
            pal[at + 1] = static_cast<uint8_t>(shade.green * 63 / 100);
            pal[at + 2] = static_cast<uint8_t>(shade.blue * 63 / 100);
        }
    }
}

// The range is tested here as well, so that a bad index also skips rebuilding the shade table.
void tint_office_palette(int32_t club) {
    if (club < 0 || club >= ALL_CLUBS) return;
    tint_club_colours(club, OFFICE_FIRST_COLOUR_ENTRY, OFFICE_SECOND_COLOUR_ENTRY);
    // Has to follow the tint, so that the table is built with the club's colours in place.
    build_shade_table(OFFICE_SHADE_PERCENT);
}

void office_setup() {
    DeskState& desk = desk_state();
    // Coming back while the office is still the drawn room skips the fade, the music and the file
    // loads; the picture and messages are drawn afresh either way.
    if (desk.drawn_room != ROOM_OFFICE) load_office();
    set_draw_target(0);
    if (const uint8_t* picture = picture_buffer()) copy_image_to_buffer(picture);
    draw_top_bar();
    // The strip ends at the screen's last column.
    set_room_title_strip(380, 440, SCREEN_W - 1, 454, 79);
    // The messages are drawn by frame number from the selected set, so the office's set must be
    // chosen first.
    select_sprite_set(office_headers);
    draw_waiting_messages();
    desk.drawn_room = ROOM_OFFICE;
    // Copied last, so that buffer B holds the complete room with its bar and messages.
    copy_target_to_buffer_b();
}

void office_loop() {
    DeskState& desk = desk_state();
    desk.hotspot = 0;
    // Read once, so that the newspaper's title and its click agree for the whole visit.
    const bool news_waiting = current_slot().news_count > 0;
    OFFICE_HOTSPOTS[NEWSPAPER_HOTSPOT - 1].title = news_waiting ? NEWSPAPER_TITLE : -1;
    show_room_screen();
    const ScreenCodes& c = SCREEN_CODES;
    bool toy_played = false;
    for (;;) {
        const int32_t id = wait_for_office_choice();
        if (id == 0) return;
        if (id == TOY_HOTSPOT) {
            // The desk toy swings once a visit and leads nowhere.
            if (!toy_played) play_hotspot_animation(OFFICE_HOTSPOTS.data(), OFFICE_BUTTONS.data(), id);
            toy_played = true;
            continue;
        }
        // Tested before the sound, so a click where no newspaper lies does nothing at all.
        if (id == NEWSPAPER_HOTSPOT && !news_waiting) continue;
        // The phone, id 2, has no script to play; the other areas up to 7 finish their animation
        // before the room is left.
        if (id != 2 && id <= 7) play_hotspot_animation(OFFICE_HOTSPOTS.data(), OFFICE_BUTTONS.data(), id);
        if (id >= 8) play_effect(EFFECT_PAPER, 0);
        switch (id) {
            case 1:
                desk.hotspot = c.transfer_menu;
                break;
            case 2:
                desk.hotspot = c.underhand_menu;
                break;
            case 3:
                // The teletext and the newspaper are rooms of their own; the other choices keep
                // the office as the desk's room.
                desk.room = ROOM_TELETEXT;
                desk.hotspot = c.teletext_index;
                break;
            case 4:
                desk.hotspot = c.player_information;
                break;
            case 5:
                desk.hotspot = c.club_records;
                // The records and the fixture list open on the manager's own club, whichever club
                // was selected before.
                desk.selected_club = current_slot().club;
                break;
            case 6:
                desk.hotspot = c.manager_records();
                break;
            case 7:
                desk.hotspot = c.misc_information();
                break;
            case 8:
                desk.hotspot = c.notice_board;
                break;
            case 10:
                desk.hotspot = c.fixture_list;
                desk.selected_club = current_slot().club;
                break;
            case 11:
                desk.hotspot = c.current_team;
                break;
            case NEWSPAPER_HOTSPOT:
                desk.room = ROOM_NEWSPAPER;
                desk.hotspot = c.newspaper;
                break;
            // An id with no screen behind it, such as 9, keeps the manager in the room.
            default:
                continue;
        }
        return;
    }
}

}  // namespace vlm2
