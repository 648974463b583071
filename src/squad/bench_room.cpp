// The changing room: set-up, fixture line, hot spots and the match start.
#include "squad/bench_room.h"

#include <array>
#include <span>
#include <string_view>

#include "common/fixed_text.h"
#include "editions/edition.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "season/cups.h"
#include "season/turn_end.h"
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
#include "shell/toolkit/rooms.h"
#include "shell/toolkit/screen_codes.h"
#include "squad/office.h"

namespace vlm2 {

namespace {

// Runs the changing room as a screen: bench_setup puts files, picture and title strip in place,
// and bench_loop then polls input until a choice leaves the room. The loop returns nothing. Where
// the desk goes next is what it has written into the shared desk state, mainly the room and the
// hotspot, before returning. Ending the turn takes one path, end_turn_from_changing_room, whether
// it starts from the hot spot or from the navigation bar. The keep-screen flag and the report club
// live here and are reached by other screens through references.
constexpr int32_t BENCH_MUSIC = 3;
constexpr int BENCH_PALETTE = 1;
constexpr int BENCH_SHADE_PERCENT = 40;  // the changing room palette's own shading
constexpr TitleStrip BENCH_STRIP{100, 45, 539, 60, 79};
constexpr int32_t RELOADED_GROUPS = 12;

// The room's sprite groups over its sheet in the work buffer.
std::array<SpriteFrameHeader, BENCH_SHEET.size()> headers = [] {
    // Sizes, frame counts and flags come from the sheet's table; the remaining fields start as
    // zero or null until a sheet is loaded.
    std::array<SpriteFrameHeader, BENCH_SHEET.size()> h{};
    for (std::size_t g = 0; g < BENCH_SHEET.size(); ++g)
        h[g] = {
            BENCH_SHEET[g].width, BENCH_SHEET[g].height, BENCH_SHEET[g].frames, BENCH_SHEET[g].flags, 0, 0, nullptr, 0};
    return h;
}();

// Good for one set-up only: bench_setup clears it at its end, whether or not it was used.
bool keep_screen = false;
int32_t report_club = NO_OPPONENT;

// Each hot area's animation, hover title and sound on entry, by id - 1.
constexpr std::array<RoomHotspot, 11> HOTSPOTS{{
    {&BENCH_SCRIPTS[0], FIXTURE_LINE_TITLE, 8},
    {nullptr, 14, 23},
    {nullptr, 13, 23},
    {&BENCH_SCRIPTS[7], 15, 3},
    {nullptr, -1, -1},
    {&BENCH_SCRIPTS[14], 5, -1},
    {nullptr, 57, -1},
    {nullptr, 66, 23},
    {nullptr, 67, 22},
    {&BENCH_SCRIPTS[21], 59, -1},
    {nullptr, 60, 22},
}};

// The caption of a day type in the fixture line: its name and " - ".
std::string day_caption(int type) {
    // A day type without a name gives an empty caption, so the line does not begin with a lone
    // dash.
    const std::string_view name = day_type_name(static_cast<DayType>(type));
    return name.empty() ? std::string() : std::string(name) + " - ";
}

constexpr uint8_t STAGE_FINAL = 0;

// The order matters: the palette is selected first, the club's colours then go into its kit
// entries, and the shade table is built after both.
void load_room_files() {
    fade_to_black();
    start_music(BENCH_MUSIC);
    select_palette(BENCH_PALETTE);
    // The shirts on the pegs in the club's own colours.
    tint_club_colours(current_slot().club, BENCH_KIT_FIRST_ENTRY, BENCH_KIT_SECOND_ENTRY);
    build_shade_table(BENCH_SHADE_PERCENT);
    if (uint8_t* picture = picture_buffer())
        load_picture("benchscr.pic",
                     std::span<std::byte, PICTURE_BYTES>(reinterpret_cast<std::byte*>(picture), PICTURE_BYTES));
    load_sprite_sheet("benchicn.anm", headers, work_buffer());
    // Files are loaded because another room was on the screen, so a request to keep the screen no
    // longer applies and bench_setup must draw in full.
    keep_screen = false;
}

}  // namespace

bool& bench_keep_screen() { return keep_screen; }
int32_t& opponent_report_club() { return report_club; }

void reset_bench_room() {
    keep_screen = false;
    report_club = NO_OPPONENT;
}

void bench_setup() {
    DeskState& desk = desk_state();
    // The files are read only when another room was drawn last. Coming back from a screen that
    // left drawn_room alone costs just the redraw below.
    if (desk.drawn_room != ROOM_BENCH) load_room_files();
    select_sprite_set(headers);
    set_room_title_strip(BENCH_STRIP.x1, BENCH_STRIP.y1, BENCH_STRIP.x2, BENCH_STRIP.y2, BENCH_STRIP.colour);
    if (!keep_screen) {
        set_draw_target(0);
        if (const uint8_t* picture = picture_buffer()) copy_image_to_buffer(picture);
        draw_top_bar();
        copy_target_to_buffer_b();
        desk.drawn_room = ROOM_BENCH;
    }
    keep_screen = false;
}

void bench_reload_icons() {
    // The span covers the first twelve headers only; the groups after them keep the headers they
    // had.
    load_sprite_sheet("benchicn.anm", std::span<SpriteFrameHeader>(headers.data(), RELOADED_GROUPS), work_buffer());
    select_sprite_set(headers);
}

std::string bench_fixture_line() {
    const ManagerSlot& slot = current_slot();
    std::string line = day_caption(static_cast<int>(day_type_of(calendar.day)));
    const int32_t opponent = slot.opponent;
    // Tested before the number is used as a club: the marker is positive and would otherwise end
    // up with a home venue.
    if (opponent == NO_OPPONENT) return line + "no match";
    // An away opponent is stored as the complement of its index, so that club 0 can be away too:
    // -1 is club 0 and -6 is club 5.
    const int32_t club = opponent < 0 ? ~opponent : opponent;
    if (club >= 0 && club < ALL_CLUBS) line += text_of(clubs[static_cast<std::size_t>(club)].name);
    // A final at stage 0 names the cup's venue in place of home or away.
    const bool final_tie = slot.stage == STAGE_FINAL &&
                           (slot.competition == COMPETITION_NATIONAL_CUP ||
                            slot.competition == COMPETITION_LEAGUE_CUP || slot.competition == COMPETITION_NONE);
    if (final_tie)
        line += EDITION.cup_final_venue_short;
    else
        line += opponent >= 0 ? " - home" : " - away";
    return line;
}

void bench_loop() {
    DeskState& desk = desk_state();
    // Cleared first, so that a return without a choice, such as Esc, leaves no hotspot pending.
    desk.hotspot = 0;
    set_fixture_line(bench_fixture_line());
    // The strip names today's fixture whenever the pointer is on no other
    // hot spot, so the room never shows it empty.
    hotspot_animation_state().idle_title = FIXTURE_LINE_TITLE;
    redraw_room_title(FIXTURE_LINE_TITLE);
    show_room_screen();
    const ScreenCodes& c = SCREEN_CODES;
    for (;;) {
        const int32_t code = poll_input();
        // While the bar handles the input the desk room reads 1.
        desk.room = ROOM_MAIN;
        // True means the bar has taken the input and the visit is over. Its own destination is
        // left in the desk state, except that Exit is turned into the main room with hotspot 0.
        if (icon_bar(code)) {
            if (nav_exit_chosen()) {
                desk.room = ROOM_MAIN;
                desk.hotspot = 0;
            }
            return;
        }
        desk.room = ROOM_BENCH;
        if (code == KEY_ESC) {
            desk.room = ROOM_MAIN;
            return;
        }
        // Idle polls drive the hover animations and titles, so this branch must go on polling and
        // not wait.
        if (code == INPUT_NONE) {
            update_room_hotspots(HOTSPOTS.data(), BENCH_BUTTONS.data());
            continue;
        }
        if (code != INPUT_LEFT_PRESS) continue;
        const int32_t id = hit_button_table(BENCH_BUTTONS.data());
        if (id <= 0) continue;
        // The tables are indexed by id - 1, so a new hot area needs its row in HOTSPOTS at the
        // matching place.
        play_hotspot_animation(HOTSPOTS.data(), BENCH_BUTTONS.data(), id);
        switch (id) {
            case 1:
                end_turn_from_changing_room(ROOM_BENCH);
                return;
            case 2:
                desk.hotspot = c.team_selection;
                return;
            case 3:
                desk.hotspot = c.team_talk;
                return;
            case 4:
                // Passed on in its stored form, with the complement for an away match and the
                // marker for no match, which the report expects.
                report_club = current_slot().opponent;
                desk.hotspot = c.bench_opponent_report;
                return;
            case 6:
                desk.hotspot = c.individual_training;
                return;
            case 7:
                desk.hotspot = c.tactics_editor;
                return;
            case 8:
                desk.hotspot = c.team_training;
                return;
            case 9:
                desk.hotspot = c.staff;
                return;
            case 10:
                desk.hotspot = c.injuries;
                // Cleared so that a follow-up left by an earlier screen is not carried along to
                // the injuries.
                desk.follow_up_hotspot = 0;
                return;
            case 11:
                desk.hotspot = c.scouts;
                return;
            default:
                // Area 5 has no case, so a click on it plays its entry and the loop goes on.
                break;
        }
    }
}

void bench_start_match() { end_turn_from_changing_room(ROOM_MAIN); }

void end_turn_from_changing_room(int32_t room_if_kept) {
    DeskState& desk = desk_state();
    const int played = end_turn();
    // The day just played is looked up as previous_day, since by now the calendar stands on the
    // new day.
    if (played == 1 && day_type_of(calendar.previous_day) == DayType::Friendly) {
        // The teletext has no page for a friendly day (the season's first
        // days): its results pages would stand empty. The new day starts on
        // the main screen.
        desk.room = ROOM_MAIN;
        desk.hotspot = 0;
    } else if (played == 1) {
        desk.room = ROOM_TELETEXT;
        desk.hotspot = SCREEN_CODES.results_index;
        teletext_return() = {ROOM_OFFICE, 0};
    } else {
        // The day was not played, so the caller's room is used: the changing room after its own
        // hot spot, the main room after the bar.
        desk.room = room_if_kept;
        desk.hotspot = 0;
    }
}

}  // namespace vlm2
