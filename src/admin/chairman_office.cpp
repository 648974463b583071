// The chairman's office (see chairman_office.h).
#include "admin/chairman_office.h"

#include <span>

#include "club/commercial_income.h"
#include "common/fixed_text.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "season/chairman_advice.h"
#include "season/season_review.h"
#include "setup/load_file.h"
#include "shell/dos/clock.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/keep_alive.h"
#include "shell/dos/palette.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/dos/sound.h"
#include "shell/dos/sprites.h"
#include "shell/dos/startup.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/room_art.h"
#include "shell/toolkit/rooms.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

namespace {

// Runs the chairman's room in two steps: the set-up loads and paints the office, and the loop then
// plays any talk that is due and turns clicks into the hotspot of the next screen. The set-up must
// run first, as it prepares the sprites and the picture the loop works on. A flag raised by the
// loading and cleared by the loop links the two. The club's kit colours, sponsor and honours shape
// what is painted.
constexpr int32_t OFFICE_MUSIC = 2;
constexpr int OFFICE_PALETTE = 2;
constexpr int OFFICE_SHADE_PERCENT = 35;
constexpr int32_t EFFECT_BIGOOH = 8, EFFECT_TURN = 19, EFFECT_FOLDER = 22;
constexpr int32_t SPONSOR_COLOUR = 72, SPONSOR_X = 129, SPONSOR_Y = 128;
// The face of the sponsor's board in the office picture.
constexpr int32_t SPONSOR_BOARD_X1 = 90, SPONSOR_BOARD_Y1 = 125, SPONSOR_BOARD_X2 = 166, SPONSOR_BOARD_Y2 = 138;
constexpr int32_t TALK_COLOUR = 48;
constexpr int32_t CLOCK_HOTSPOT = 5;
constexpr int32_t WRAP_LEFT = 0;

// The sheet supplies sizes, frame counts and flags; the data pointer stays null until load_office
// hands the headers to init_sprite_set with the loaded file.
std::array<SpriteFrameHeader, 10> sheet_headers() {
    std::array<SpriteFrameHeader, 10> h{};
    for (std::size_t g = 0; g < h.size(); ++g)
        h[g] = {CHAIRMAN_SHEET[g].width,
                CHAIRMAN_SHEET[g].height,
                CHAIRMAN_SHEET[g].frames,
                CHAIRMAN_SHEET[g].flags,
                0,
                0,
                nullptr,
                0};
    return h;
}
std::array<SpriteFrameHeader, 10> office_headers = sheet_headers();

// Each hot area's hover animation, title and sound, by id - 1.
constexpr std::array<RoomHotspot, 5> OFFICE_HOTSPOTS{{
    {nullptr, 69, EFFECT_BIGOOH},
    {&CHAIRMAN_SCRIPTS[0], 18, -1},
    {&CHAIRMAN_SCRIPTS[9], 19, EFFECT_TURN},
    {&CHAIRMAN_SCRIPTS[20], 54, EFFECT_FOLDER},
    {nullptr, -1, -1},
}};

// The talk is due when the office was drawn afresh: the sub-screens come back
// to it without a fresh drawing and the chairman does not speak again.
bool talk_due = false;

// The four runs hold 69, 3, 9 and 3 entries, 84 in all, which must match the array's size. The
// first value of each pair climbs without a gap from 31 to 114, while the second skips 698 to 704,
// 708 to 710 and 720 to 722, hence a different offset for each run.
constexpr std::array<ChairmanSpeech, 84> speech_table() {
    std::array<ChairmanSpeech, 84> t{};
    std::size_t n = 0;
    for (int32_t m = 629; m <= 697; ++m) t[n++] = {m - 598, m};
    for (int32_t m = 705; m <= 707; ++m) t[n++] = {m - 605, m};
    for (int32_t m = 711; m <= 719; ++m) t[n++] = {m - 608, m};
    for (int32_t m = 723; m <= 725; ++m) t[n++] = {m - 611, m};
    return t;
}

void load_office() {
    // The screen goes dark first so that the change of palette and picture is not seen.
    fade_to_black();
    start_music(OFFICE_MUSIC);
    select_palette(OFFICE_PALETTE);
    // Must follow select_palette, since it writes the club's colours over entries of the working
    // palette.
    tint_chairman_palette(current_slot().club);
    if (uint8_t* picture = picture_buffer())
        load_picture("chairscr.pic",
                     std::span<std::byte, PICTURE_BYTES>(reinterpret_cast<std::byte*>(picture), PICTURE_BYTES));
    load_file("chairman.anm", std::as_writable_bytes(work_buffer()));
    init_sprite_set(office_headers, work_buffer());
    talk_due = true;
}

void draw_sponsor_name() {
    const ManagerSlot& slot = current_slot();
    // Sponsor numbers start at 1, with 0 for none, so number 1 reads sponsors[0]. Without a valid
    // number the board stays as the picture has it.
    if (slot.sponsor == 0 || slot.sponsor > SPONSOR_ROWS) return;
    // The name's light colour reads on a dark plate laid over the board's
    // cream face.
    set_colour(SOLID_PANEL_COLOUR);
    fill_rect(SPONSOR_BOARD_X1, SPONSOR_BOARD_Y1, SPONSOR_BOARD_X2, SPONSOR_BOARD_Y2);
    select_font(&newfont8);
    set_colour(SPONSOR_COLOUR);
    draw_text_centred(text_of(sponsors[static_cast<std::size_t>(slot.sponsor - 1)].name), SPONSOR_X, SPONSOR_Y);
}

void draw_trophies() {
    // The index t is shared by the result and the frame and position tables, so they must all keep
    // the order of TROPHY_ICONS.
    const std::array<bool, 6> won = trophies_won(current_slot().club);
    for (std::size_t t = 0; t < won.size(); ++t)
        if (won[t]) draw_sprite(TROPHY_FRAME[t], TROPHY_X[t], TROPHY_Y[t]);
}

// The room's input until a hot area is clicked (its id) or the loop ends (0):
// through the navigation bar or by Esc, which leads to the main screen.
int32_t wait_for_office_choice() {
    DeskState& desk = desk_state();
    for (;;) {
        const int32_t code = poll_input();
        // Any choice on the bar ends the wait with 0, but only its exit sends the desk to the main
        // screen here.
        if (icon_bar(code)) {
            if (nav_exit_chosen()) {
                desk.room = ROOM_MAIN;
                desk.hotspot = 0;
            }
            return 0;
        }
        // The hotspot needs no change here: chairman_office_loop set it to 0 on entry.
        if (code == KEY_ESC) {
            desk.room = ROOM_MAIN;
            return 0;
        }
        // Hover animations and titles advance only on polls that bring no input.
        if (code == INPUT_NONE) {
            update_room_hotspots(OFFICE_HOTSPOTS.data(), CHAIRMAN_BUTTONS.data());
        } else if (code == INPUT_LEFT_PRESS) {
            const int32_t id = hit_button_table(CHAIRMAN_BUTTONS.data());
            if (id > 0) return id;
        }
    }
}

void play_clock_animation() {
    // The countdown is waited out before each step, with the pointer kept alive meanwhile; nothing
    // is waited for after the last step.
    for (const RoomAnimStep& step : CHAIRMAN_CLOCK_SCRIPT) {
        while (clock_state().countdown > 0) pointer_keep_alive();
        step_hotspot_animation(step);
    }
}

// One line of the talk in its panel, spoken, held until a key or click or
// the time-out, then the office as it was.
void show_talk_line(const ChairmanLine& line) {
    set_draw_target(0);
    copy_rect_between_buffers(0, 43, SCREEN_W - 1, SCREEN_H - 1, 0);
    draw_panel(150, 380, 490, 470);
    set_text_wrap(170, 470, WRAP_LEFT);
    set_colour(TALK_COLOUR);
    const GameTextArg argument{line.argument};
    render_screen_text(170, 385, line.message, GameTextArgs(&argument, 1));
    show_screen();
    set_pointer_shape2();
    // The speech starts before the wait, and its base time is multiplied by the line's factor: 300
    // with a factor of 2 holds the line for 600.
    const int32_t timeout = play_chairman_speech(line.message) * line.timeout_factor;
    wait_for_input_timeout(timeout);
    // Puts the office back over the panel, so the next line, or the room itself, starts from a
    // picture without it. Rows above 43 are left alone.
    copy_rect_between_buffers(0, 43, SCREEN_W - 1, SCREEN_H - 1, 1);
    present_rect(0, 43, SCREEN_W - 1, SCREEN_H - 1);
}

}  // namespace

// One row for each kit colour, with four shades in the order of their palette entries. Values are
// percentages, scaled to the palette's range in tint_chairman_palette.
const std::array<std::array<KitColourShade, 4>, 8> KIT_COLOUR_SHADES{{
    {{{94, 27, 27}, {86, 16, 16}, {78, 6, 6}, {67, 0, 0}}},
    {{{28, 36, 86}, {22, 27, 70}, {17, 19, 55}, {13, 13, 41}}},
    {{{100, 80, 14}, {100, 88, 12}, {100, 94, 11}, {100, 100, 10}}},
    {{{91, 91, 94}, {83, 83, 86}, {75, 75, 78}, {67, 67, 72}}},
    {{{34, 34, 34}, {28, 28, 28}, {22, 22, 22}, {17, 17, 17}}},
    {{{58, 30, 69}, {48, 19, 58}, {39, 13, 47}, {31, 6, 38}}},
    {{{63, 75, 97}, {50, 66, 94}, {39, 58, 92}, {28, 50, 91}}},
    {{{33, 61, 22}, {25, 48, 17}, {19, 36, 14}, {13, 23, 9}}},
}};

// Each entry is the position in an honours row that holds the winner of that trophy; -1 means the
// trophy can't be won.
const std::array<TrophyIcon, 6> TROPHY_ICONS{{
    {0},
    {HONOURS_EUROPEAN + 2},
    {HONOURS_EUROPEAN + 4},
    {HONOURS_EUROPEAN},
    {HONOURS_NATIONAL_CUP},
    // An edition without a league cup shows no league cup trophy, whatever a row holds.
    {EDITION.league_cup_rounds != 0 ? HONOURS_LEAGUE_CUP : -1},
}};

const std::array<ChairmanSpeech, 84> CHAIRMAN_SPEECH_TABLE = speech_table();

void tint_chairman_palette(int32_t club) {
    // A club outside the table leaves the palette as it was selected.
    if (club < 0 || club >= ALL_CLUBS) return;
    const Club& c = clubs[static_cast<std::size_t>(club)];
    // Four bits name a colour of eight: the data keeps 0..7, anything above wraps.
    const std::array<int, 2> colours{(c.kit_colours & 0x0F) % 8, (c.second_kit_colours & 0x0F) % 8};
    const std::array<int, 2> entries{CHAIRMAN_FIRST_COLOUR_ENTRY, CHAIRMAN_SECOND_COLOUR_ENTRY};
    Palette& pal = palette_state().working;
    for (std::size_t k = 0; k < 2; ++k) {
        for (std::size_t s = 0; s < 4; ++s) {
            const KitColourShade& shade = KIT_COLOUR_SHADES[static_cast<std::size_t>(colours[k])][s];
            // Each palette entry takes three bytes, so the four shades fill twelve bytes in a row
            // from the colour's first entry.
            const std::size_t at = (static_cast<std::size_t>(entries[k]) + s) * 3;
            // Percent becomes 0 to 63 by whole-number division, rounding down: 94 gives 59 and 100
            // gives 63.
            pal[at] = static_cast<uint8_t>(shade.red * 63 / 100);
            pal[at + 1] = static_cast<uint8_t>(shade.green * 63 / 100);
            pal[at + 2] = static_cast<uint8_t>(shade.blue * 63 / 100);
        }
    }
    // Comes after both colours are written, so the shades are built with the tinted entries in
    // place.
    build_shade_table(OFFICE_SHADE_PERCENT);
}

// Looks through the completed seasons and marks a trophy once the club appears as its winner;
// further wins change nothing. A negative club returns early, so it can't match a negative value
// in a row.
std::array<bool, 6> trophies_won(int32_t club) {
    std::array<bool, 6> won{};
    if (club < 0) return won;
    const int seasons = completed_seasons();
    for (int s = 0; s < seasons; ++s) {
        const HonoursRow& row = honours_rows[static_cast<std::size_t>(s)];
        for (std::size_t t = 0; t < TROPHY_ICONS.size(); ++t) {
            const int word = TROPHY_ICONS[t].honours_word;
            // The upper bound matters because the number of words in a row depends on the edition.
            if (word >= 0 && word < EDITION.honours_row_words && row[static_cast<std::size_t>(word)] == club)
                won[t] = true;
        }
    }
    return won;
}

// A message without an entry plays nothing, yet the same base time comes back, so a silent line is
// still held on screen.
int32_t play_chairman_speech(int32_t message) {
    for (const ChairmanSpeech& s : CHAIRMAN_SPEECH_TABLE) {
        if (s.message != message) continue;
        play_speech(s.sample);
        break;
    }
    return 300;
}

void chairman_advice() {
    select_font(&newfont);
    const ChairmanTalk talk = plan_chairman_talk();
    for (int k = 0; k < talk.count; ++k) show_talk_line(talk.lines[static_cast<std::size_t>(k)]);
    // Each line switched the pointer to another shape, so the arrow is restored once the talk is
    // over.
    set_pointer_arrow();
}

void chairman_office_setup() {
    DeskState& desk = desk_state();
    // When the office was the last room drawn, its picture, sprites and palette are reused and no
    // new talk is raised.
    if (desk.drawn_room != ROOM_CHAIRMAN) load_office();
    select_sprite_set(office_headers);
    set_room_title_strip(200, 456, 440, 472, 48);
    set_draw_target(0);
    if (const uint8_t* picture = picture_buffer()) copy_image_to_buffer(picture);
    draw_top_bar();
    draw_sponsor_name();
    draw_trophies();
    // Taken after the bar, sponsor and trophies are drawn, so that the copy in buffer B holds them
    // too.
    copy_target_to_buffer_b();
    desk.drawn_room = ROOM_CHAIRMAN;
    // Walking into the office answers a summons.
    current_slot().chairman_summons = 0;
}

void chairman_office_loop() {
    DeskState& desk = desk_state();
    desk.hotspot = 0;
    if (talk_due) {
        // Cleared before the talk, so one fresh drawing of the office gives one talk.
        talk_due = false;
        chairman_advice();
    }
    show_room_screen();
    select_font(&newfont);
    const ScreenCodes& c = SCREEN_CODES;
    // Local to this call, so the clock can play again after a return from a sub-screen.
    bool clock_played = false;
    for (;;) {
        const int32_t id = wait_for_office_choice();
        switch (id) {
            case 0:
                return;
            case 1:
                desk.hotspot = c.honours_list;
                return;
            case 2:
                desk.hotspot = c.sponsor;
                return;
            case 3:
                desk.hotspot = c.ticket_prices;
                return;
            case 4:
                desk.hotspot = c.advertising;
                return;
            case CLOCK_HOTSPOT:
                // The clock chimes once a visit.
                if (!clock_played) play_clock_animation();
                clock_played = true;
                // Stays in the room, unlike the other areas, which return with the hotspot set for
                // the desk to follow.
                break;
            default:
                break;
        }
    }
}

// Drops a talk still waiting; the next load_office raises it again.
void reset_chairman_office() { talk_due = false; }

}  // namespace vlm2
