// The desk as a player drives it: every icon of the navigation bar by key
// and by click, Config / Status from the top strip, the dispatch of every
// room and hotspot, the unhandled passes, the greyed message icons and the
// tooltips, and the managers who leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "club/squad_membership.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/message_queues.h"
#include "setup/history_files.h"
#include "shell/desk_fixture.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/sound.h"
#include "shell/toolkit/config_status.h"
#include "shell/toolkit/rooms.h"
#include "shell/toolkit/screen_codes.h"
#include "support/ground_free_pixels.h"
#include "teletext/teletext.h"
#include "top/main_screen.h"

namespace vlm2::test {
namespace {

const ScreenCodes& C = SCREEN_CODES;
// A code the manager's office has no screen for.
constexpr int32_t OFFICE_UNHANDLED = EDITION.id == EditionId::German ? 47 : 44;

struct Expected {
    int32_t room;
    int32_t hotspot;
    std::string_view handler;
};

// Where each icon of the bar leads from the screens of the walk, in bar order.
std::vector<Expected> icon_destinations() {
    return {
        {1, 0, "main_screen"},
        {1, C.ground_improvements, "ground_improvements_screen"},
        {4, 0, "office_loop"},
        {6, C.teletext_index, "show_teletext_index"},
        {4, C.player_information, "player_information_screen"},
        {4, C.fax_messages, "show_fax_messages"},
        {4, C.notice_board, "show_notice_board"},
        {7, C.newspaper, "show_newspaper"},
        {4, C.transfer_list, "transfer_list_screen"},
        {4, C.fixture_list, "fixture_list_screen"},
        {3, 0, "chairman_office_loop"},
        {3, C.ticket_prices, "ticket_prices_screen"},
        {3, C.advertising, "advertising_screen"},
        {2, 0, "bench_loop"},
        {2, C.tactics_editor, "tactics_editor"},
        {2, C.individual_training, "individual_training_screen"},
        {2, C.team_selection, "team_selection_screen"},
        {2, C.injuries, "injuries_screen"},
        {2, C.scouts, "scouts_screen"},
        {5, 0, "bank_loop"},
        {5, C.weekly_accounts, "weekly_accounts_screen"},
        {2, C.start_match, "bench_start_match"},
    };
}

const char* picture_of_room(int32_t room) {
    static const char* const NAMES[] = {
        "", "mainscr.pic", "benchscr.pic", "chairscr.pic", "manascr.pic", "bankscr.pic", "tv.pic", "news.pic"};
    return room >= 1 && room <= 7 ? NAMES[room] : "";
}

// The icon's key, held down with its modifier as a player does.
std::string key_of_position(int k) {
    const std::string mod = k <= 12 ? "lalt" : "lctrl";
    const int f = k <= 12 ? k : k - 12;
    return "down " + mod + "\nwait 5\nkey f" + std::to_string(f) + "\nwait 30\nup " + mod + "\n";
}

constexpr int CHAIRMAN_ICON = 11;
constexpr int BANK_ICON = 20;  // the bank greets and speaks before it takes input
// With no one hurt the injuries screen is its message box, which a key closes.
constexpr int INJURIES_ICON = 18;

// The walk's script: every icon in bar order, Config / Status from the top
// strip after the newspaper (and Esc back to the office), a picture of the
// screen after each (in the chairman's office once his talk has run out),
// and last Save And Quit.
std::string walk_script(bool by_click, const std::string& prefix) {
    std::string s = "wait 200\n";
    auto press = [&](int k) {
        if (by_click)
            s += "move " + std::to_string(nav_icon_x(k) + 12) + " 30\nclick left\n";
        else
            s += key_of_position(k);
        s += k == CHAIRMAN_ICON ? "wait 1500\n" : k == BANK_ICON ? "wait 1500\n" : "wait 300\n";
        s += "snapshot " + prefix + std::to_string(k) + ".png\n";
        if (k == INJURIES_ICON) s += "key enter\nwait 200\n";
    };
    for (int k = 1; k <= 8; ++k) press(k);
    s += "move 320 8\nclick left\nwait 300\nsnapshot " + prefix + "config.png\nkey esc\nwait 200\n";
    for (int k = 9; k <= 24; ++k) press(k);
    return s;
}

// The share of the picture under the bar that a snapshot has unchanged.
// The share of the picture under the bar, down to `bottom`, that a snapshot
// has unchanged.
double share_of_room_picture(const PalettePicture& shot, const std::vector<uint8_t>& picture, int bottom = SCREEN_H) {
    if (shot.pixels.size() != picture.size()) return 0;
    long same = 0, all = 0;
    for (int y = NAV_BAR_HEIGHT; y < bottom; ++y)
        for (int x = 0; x < SCREEN_W; ++x, ++all)
            same += shot.pixels[static_cast<std::size_t>(y * SCREEN_W + x)] ==
                    picture[static_cast<std::size_t>(y * SCREEN_W + x)];
    return static_cast<double>(same) / static_cast<double>(all);
}

// Every expected pass appears in the log, in order.
void expect_passes_in_order(const std::vector<Expected>& want) {
    const std::span<const DeskPass> log = desk_pass_log();
    std::size_t at = 0;
    for (const Expected& e : want) {
        while (at < log.size() && !(log[at].room == e.room && log[at].hotspot == e.hotspot)) ++at;
        ASSERT_LT(at, log.size()) << "no pass in room " << e.room << " at hotspot " << e.hotspot;
        EXPECT_EQ(log[at].handler, e.handler) << "room " << e.room << " hotspot " << e.hotspot;
        ++at;
    }
}

void queue_one_of_each() {
    push_fax(300, 0);
    push_notice(301, 0);
    NewsItem item = blank_news_item();
    item.story1 = 1285;
    push_news(item);
}

TEST_F(DeskTest, WalkEveryIconByKeyThenByClick) {
    start_game(3);
    for (int m = 0; m < 3; ++m) {
        CurrentManagerScope scope(m);
        queue_one_of_each();
    }
    for (const bool by_click : {false, true}) {
        SCOPED_TRACE(by_click ? "by click" : "by key");
        const std::string prefix = by_click ? "click" : "key";
        desk_state() = DeskState{};
        clear_desk_pass_log();
        host_->forget_pressed();
        add_script(walk_script(by_click, prefix));
        run_desk_loop();

        // Save And Quit ended the loop from the main screen.
        EXPECT_EQ(desk_state().room, ROOM_QUIT);
        EXPECT_EQ(desk_state().saved_room, ROOM_MAIN);

        std::vector<Expected> want = icon_destinations();
        want.insert(want.begin() + 8, {{4, C.config_status, "config_status_screen"}, {4, 0, "office_loop"}});
        // After the turn ends the next manager starts on the main screen; Exit Current Screen keeps him there.
        want.push_back({1, 0, "main_screen"});
        want.push_back({1, 0, "main_screen"});
        expect_passes_in_order(want);

        for (int k = 1; k <= NAV_ICONS; ++k) EXPECT_TRUE(host_->seen_pressed(k)) << "icon " << k << " never pressed";
        // Each icon's screen shows its room's picture under the bar, or covers
        // most of it with its own panel (Ground Improvements, Player Information, the fax machine,
        // the notice board, the transfer list, the fixture list, the tactics
        // editor, Individual Training, Team Selection, the scouts, the ticket
        // prices, the advertising boards, the accounts).
        const std::vector<Expected> dest = icon_destinations();
        const std::vector<int> covering = {2, 5, 6, 7, 9, 10, 12, 13, 15, 16, 17, 19, 21};
        for (int k = 1; k <= 21; ++k) {
            const int32_t room = dest[static_cast<std::size_t>(k - 1)].room;
            const PalettePicture shot = snapshot(prefix + std::to_string(k) + ".png");
            if (room == ROOM_TELETEXT) {
                // The teletext opens on its index, whose block title band covers the picture.
                long band = 0;
                for (int y = 65; y <= 160; ++y)
                    for (int x = 0; x < SCREEN_W; ++x)
                        band += shot.pixels[static_cast<std::size_t>(y * SCREEN_W + x)] == MENU_BACKGROUND_COLOUR;
                EXPECT_GT(band, 96 * SCREEN_W / 2) << "icon " << k;
                continue;
            }
            const std::vector<uint8_t> picture = room_picture(picture_of_room(room));
            // The main screen: the grass the ground leaves uncovered; the
            // bank keeps its lower panel of balances over the picture.
            const double share =
                room == ROOM_MAIN
                    ? share_of_ground_free_pixels(shot.pixels, picture, ground_free_pixels(root_ / "stadiums.map"))
                    : share_of_room_picture(shot, picture, k == BANK_ICON ? 320 : SCREEN_H);
            if (k == INJURIES_ICON)
                EXPECT_GT(share, 0.8) << "the injuries message over room " << room;
            else if (std::find(covering.begin(), covering.end(), k) != covering.end())
                EXPECT_LT(share, 0.5) << "icon " << k << " in room " << room;
            else
                EXPECT_GT(share, 0.9) << "icon " << k << " in room " << room;
        }
    }
    // The third manager's turn came after the two presses of "Next Manager".
    EXPECT_EQ(current_manager, 2);
}

TEST_F(DeskTest, EmptyQueuesGreyTheMessageIcons) {
    start_game(1);
    ManagerSlot& slot = current_slot();
    slot.fax_count = slot.notice_count = slot.news_count = 0;
    main_screen_setup();

    // Frames 10..12 of tools.bit over the fax, notice board and newspaper icons.
    const std::span<SpriteFrameHeader> before = current_sprite_set();
    select_sprite_set(tools_sprite_set());
    for (int k = 0; k < 3; ++k) {
        const SpriteFrameHeader* h = nullptr;
        const uint8_t* pixels = nullptr;
        ASSERT_TRUE(find_sprite_frame(10 + k, h, pixels));
        const int x0 = 138 + 26 * k;
        for (int y = 0; y < h->height; ++y)
            for (int x = 0; x < h->width; ++x)
                if (pixels[y * h->width + x] != 0) {
                    ASSERT_EQ(screen_buffer(0)[(17 + y) * SCREEN_W + x0 + x], pixels[y * h->width + x]);
                }
    }
    select_sprite_set(before);

    // Alt+F6 does nothing; the tooltip reads in colour 59.
    input_modifiers() = {false, true, false};
    EXPECT_FALSE(icon_bar(KEY_MOD_F1 + 5));
    EXPECT_EQ(desk_state().room, ROOM_MAIN);
    pointer_state().x = nav_icon_x(6) + 10;
    pointer_state().y = 30;
    icon_bar(INPUT_NONE);
    EXPECT_EQ(nav_bar_state().tooltip_shown, NAV_FAX_ID);
    int grey = 0, plain = 0;
    for (int y = 2; y <= 13; ++y)
        for (int x = 400; x <= 637; ++x) {
            grey += screen_buffer(0)[y * SCREEN_W + x] == TOOLTIP_UNAVAILABLE_COLOUR;
            plain += screen_buffer(0)[y * SCREEN_W + x] == 48;
        }
    EXPECT_GT(grey, 20);
    EXPECT_EQ(plain, 0);

    // A fax in the queue: Alt+F6 opens the fax machine.
    push_fax(300, 0);
    main_screen_setup();
    pointer_state().y = 200;
    EXPECT_TRUE(icon_bar(KEY_MOD_F1 + 5));
    EXPECT_EQ(desk_state().room, ROOM_OFFICE);
    EXPECT_EQ(desk_state().hotspot, C.fax_messages);
    input_modifiers() = {};
}

TEST_F(DeskTest, StartMatchReadsNextManagerUntilTheLast) {
    start_game(3);
    for (int m = 0; m < 3; ++m) {
        CurrentManagerScope scope(m);
        draw_top_bar();
        EXPECT_EQ(room_title(nav_bar_state().start_match_title), m < 2 ? "Next Manager" : "Start Match");
    }
}

TEST_F(DeskTest, MainScreenIconRedrawsUnlessAlreadyUnderAScreenOfItsOwn) {
    start_game(1);
    main_screen_setup();
    input_modifiers() = {false, true, false};
    struct Case {
        int32_t room, hotspot;
        bool redraw;
    };
    for (const Case c : {Case{1, C.merchandise, false}, Case{1, C.ground_improvements, true}, Case{2, 0, true},
                         Case{7, C.newspaper, true}}) {
        desk_state() = DeskState{};
        desk_state().room = c.room;
        desk_state().hotspot = c.hotspot;
        desk_state().drawn_room = c.room;
        ASSERT_TRUE(icon_bar(KEY_MOD_F1));
        EXPECT_EQ(desk_state().drawn_room, c.redraw ? -1 : c.room) << c.room << "/" << c.hotspot;
        EXPECT_EQ(desk_state().room, ROOM_MAIN);
    }
    input_modifiers() = {};
}

TEST_F(DeskTest, UnhandledPassesReturnToTheMainScreen) {
    start_game(1);
    reset_desk();
    // Five at the start of the loop.
    desk_state().room = ROOM_OFFICE;
    desk_state().hotspot = OFFICE_UNHANDLED;
    for (int pass = 1; pass <= 4; ++pass) {
        run_desk_pass();
        EXPECT_EQ(desk_state().room, ROOM_OFFICE) << "pass " << pass;
    }
    run_desk_pass();
    EXPECT_EQ(desk_state().room, ROOM_MAIN);
    EXPECT_EQ(desk_state().hotspot, 0);

    // Four after a handled pass: the fax machine, left with Esc for the
    // transfer menu, then a code without a screen.
    push_fax(300, 0);
    desk_state().room = ROOM_OFFICE;
    desk_state().hotspot = C.fax_messages;
    add_script("wait 100\nkey esc\n");
    run_desk_pass();
    ASSERT_EQ(desk_state().hotspot, C.transfer_menu);
    desk_state().hotspot = OFFICE_UNHANDLED;
    for (int pass = 1; pass <= 3; ++pass) {
        run_desk_pass();
        EXPECT_EQ(desk_state().room, ROOM_OFFICE) << "pass " << pass;
    }
    run_desk_pass();
    EXPECT_EQ(desk_state().room, ROOM_MAIN);

    // A room outside 1..7 is a quit request.
    desk_state().room = 9;
    run_desk_pass();
    EXPECT_EQ(desk_state().room, ROOM_QUIT);
}

TEST_F(DeskTest, SomeHotspotsSkipTheirRoomSetUp) {
    start_game(1);
    struct Case {
        int32_t room, hotspot;
        std::string_view handler;
    };
    for (const Case c :
         {Case{1, C.building_stats, "building_stats_screen"}, Case{2, C.start_match, "bench_start_match"},
          Case{4, C.loan_in_negotiation, "loan_in_negotiation"}, Case{4, C.transfer_menu, "transfer_menu"}}) {
        clear_desk_pass_log();
        desk_state().room = c.room;
        desk_state().hotspot = c.hotspot;
        add_script("wait 100\nkey esc\n");
        run_desk_pass();
        ASSERT_EQ(desk_pass_log().size(), 1u);
        EXPECT_EQ(desk_pass_log()[0].handler, c.handler);
        const bool skips = c.hotspot != C.transfer_menu;
        EXPECT_EQ(desk_pass_log()[0].setup.empty(), skips) << c.handler;
        drain_input();
    }
}

// A player in a room points at a thing in its picture, reads the title the
// room gives it, clicks, and the screen that title names opens: the room's
// click sets the code and the desk's next pass runs that code's screen.
using DeskDispatch = DeskTest;

TEST_F(DeskDispatch, EachRoomsThingsOpenTheScreensTheirTitlesName) {
    start_game(1);
    {
        // The newspaper on the office desk is only live while news waits.
        NewsItem item = blank_news_item();
        item.story1 = 445;
        push_news(item);
    }
    struct Case {
        int32_t room;
        int x, y;
        std::string_view title, handler;
    };
    const Case cases[] = {
        {ROOM_OFFICE, 78, 318, "Fax Machine", "transfer_menu"},
        {ROOM_OFFICE, 144, 365, "Phone", "underhand_dealings_menu"},
        {ROOM_OFFICE, 559, 204, "Teletext", "show_teletext_index"},
        {ROOM_OFFICE, 430, 172, "Player File", "player_information_screen"},
        {ROOM_OFFICE, 430, 208, "Club File", "club_records_screen"},
        {ROOM_OFFICE, 430, 244, "Manager File", "manager_records_screen"},
        {ROOM_OFFICE, 430, 278, "Misc File", "misc_information_screen"},
        {ROOM_OFFICE, 40, 150, "Notice Board", "show_notice_board"},
        {ROOM_OFFICE, 119, 143, "Fixture List", "fixture_list_screen"},
        {ROOM_OFFICE, 76, 85, "Team List", "current_team_screen"},
        {ROOM_OFFICE, 170, 430, "Newspaper", "show_newspaper"},
        {ROOM_BENCH, 231, 137, "Team Selection", "team_selection_screen"},
        {ROOM_BENCH, 231, 210, "Team Talk", "team_talk_screen"},
        {ROOM_BENCH, 422, 113, "View Opposition", "next_opponent_report"},
        {ROOM_BENCH, 148, 225, "Individual Training", "individual_training_screen"},
        {ROOM_BENCH, 320, 171, "Tactics", "tactics_editor"},
        {ROOM_BENCH, 402, 197, "Team Training", "team_training_screen"},
        {ROOM_BENCH, 77, 440, "Training Staff", "staff_screen"},
        {ROOM_BENCH, 55, 225, "Injuries", "injuries_screen"},
        {ROOM_BENCH, 288, 260, "Scout", "scouts_screen"},
        {ROOM_CHAIRMAN, 508, 170, "View Trophies", "honours_list_screen"},
        {ROOM_CHAIRMAN, 128, 131, "Sponsors", "sponsor_dialog"},
        {ROOM_CHAIRMAN, 207, 371, "Ticket Prices", "ticket_prices_screen"},
        {ROOM_CHAIRMAN, 125, 347, "Advertising", "advertising_screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.title << " at " << c.x << ", " << c.y);
        clear_desk_pass_log();
        desk_state().room = c.room;
        desk_state().hotspot = 0;
        // The chairman has his say before the office takes a click.
        const std::string settle = c.room == ROOM_CHAIRMAN ? "wait 1500\n" : "wait 100\n";
        add_script(settle + "move " + std::to_string(c.x) + " " + std::to_string(c.y) +
                   "\nwait 100\nclick left\nwait 300\n");
        ASSERT_TRUE(run_desk_pass_until_end());
        EXPECT_EQ(room_title(hotspot_animation_state().title_shown), c.title);
        // The screen opens; the run ends inside it once the script is used up.
        run_desk_pass_until_end();
        const std::span<const DeskPass> log = desk_pass_log();
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[1].handler, c.handler);
        drain_input();
    }
}

// ------------------------------------------------------------------ Config / Status

TEST_F(DeskTest, ConfigStatusListsTheManagersAndSwitchesSound) {
    start_game(3);
    current_manager = 1;
    main_screen_setup();
    ASSERT_TRUE(sound_status().music_file_open);

    // The managers in their colours.
    add_script("wait 100\nsnapshot config.png\nkey esc\n");
    config_status_screen();
    EXPECT_EQ(desk_state().hotspot, 0);
    const PalettePicture shot = snapshot("config.png");
    ASSERT_EQ(shot.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES));
    for (int s = 0; s < 8; ++s) {
        int bright = 0, dim = 0;
        for (int y = 165 + 17 * s; y < 165 + 17 * s + 12; ++y)
            for (int x = 175; x < 480; ++x) {
                bright += shot.pixels[static_cast<std::size_t>(y * SCREEN_W + x)] == 48;
                dim += shot.pixels[static_cast<std::size_t>(y * SCREEN_W + x)] == 54;
            }
        if (s == 1) {
            EXPECT_GT(bright, 20);
            EXPECT_EQ(dim, 0);
        } else {
            EXPECT_GT(dim, 0) << "slot " << s;
            EXPECT_EQ(bright, 0) << "slot " << s;
        }
        // Slots in use show a name and a club: far more ink than the number alone.
        if (s != 1) {
            EXPECT_EQ(dim > 60, s < 3) << "slot " << s;
        }
    }

    // Music off stops the stream at once; on starts the last track again.
    add_script("wait 50\nmove 235 315\nclick left\nwait 50\nkey esc\n");
    config_status_screen();
    EXPECT_EQ(music_on, 0);
    EXPECT_FALSE(sound_status().music_file_open);
    add_script("wait 50\nmove 235 315\nclick left\nwait 50\nkey esc\n");
    config_status_screen();
    EXPECT_EQ(music_on, 1);
    EXPECT_TRUE(sound_status().music_file_open);
    EXPECT_EQ(sound_status().last_track, 0);

    // Effects switch; OK ends the screen.
    desk_state().hotspot = C.config_status;
    add_script("wait 50\nmove 405 315\nclick left\nwait 50\nmove 450 347\nclick left\n");
    config_status_screen();
    EXPECT_EQ(effects_on, 0);
    EXPECT_EQ(desk_state().hotspot, 0);
    effects_on = 1;
}

// ------------------------------------------------------------------ leaving managers

TEST_F(DeskTest, SecondOfThreeLeavingMovesTheThirdDown) {
    start_game(3);
    const int leaving_club = manager_slots[1].club;
    const int third_club = manager_slots[2].club;
    managed_team_histories[2].position[0] = 7;
    // His club down to ten players.
    while (clubs[leaving_club].squad_size > 10) remove_from_club(clubs[leaving_club].squad[0]);
    current_manager = 1;
    manager_slots[1].leaving = 1;
    manager_slots[1].news_count = 0;
    {
        CurrentManagerScope scope(1);
        NewsItem item = blank_news_item();
        item.story1 = 1285;
        push_news(item);
    }
    add_script("wait 100\nkey esc\n");
    run_desk_pass();

    EXPECT_EQ(manager_count, 2);
    EXPECT_EQ(manager_slots[1].club, third_club);
    EXPECT_EQ(managed_team_histories[1].position[0], 7);
    EXPECT_EQ(current_manager, 1);
    EXPECT_EQ(current_slot().club, third_club);
    EXPECT_EQ(clubs[leaving_club].managed, 0);
    EXPECT_GE(clubs[leaving_club].squad_size, 16);
    // A resignation shows the newspaper only.
    bool video = false, newspaper = false;
    for (const DeskPass& p : desk_pass_log()) {
        video |= p.handler == "play_video";
        newspaper |= p.handler == "show_newspaper";
    }
    EXPECT_FALSE(video);
    EXPECT_TRUE(newspaper);
    // Play goes on with the third manager's slot at the desk.
    EXPECT_EQ(desk_state().room, ROOM_MAIN);
    EXPECT_EQ(manager_slots[2].club, 0);
}

TEST_F(DeskTest, SackingStoryPlaysTheVideoBeforeTheNewspaper) {
    start_game(2);
    manager_slots[0].leaving = 1;
    manager_slots[0].news_count = 0;
    NewsItem item = blank_news_item();
    item.story1 = 572;
    push_news(item);
    add_script("wait 100\nkey esc\nwait 200\nkey esc\nwait 100\n");  // the video skipped, the paper put down
    run_desk_pass();
    const std::span<const DeskPass> log = desk_pass_log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].handler, "play_video");
    EXPECT_EQ(log[1].handler, "show_newspaper");
    EXPECT_EQ(manager_count, 1);
}

TEST_F(DeskTest, LastManagerLeavingEndsTheGame) {
    start_game(1);
    manager_slots[0].leaving = 1;
    add_script("wait 100\nkey esc\n");
    run_desk_pass();
    EXPECT_EQ(desk_state().room, ROOM_FRONT_END);
    EXPECT_EQ(manager_count, 1);
}

}  // namespace
}  // namespace vlm2::test
