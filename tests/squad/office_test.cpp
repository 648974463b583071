// The manager's office on the headless host over a new game: the waiting
// messages drawn where they wait, the club's colours in the palette, and the
// screen or room each hot area leads to.
#include "squad/office.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/message_queues.h"
#include "shell/desk_fixture.h"
#include "shell/dos/palette.h"
#include "shell/dos/sound.h"
#include "shell/dos/sprites.h"
#include "shell/toolkit/room_art.h"
#include "shell/toolkit/screen_codes.h"

namespace vlm2::test {
namespace {

class OfficeTest : public DeskTest {
protected:
    // The notice board (12,53)-(172,169) of buffer A.
    static std::vector<uint8_t> board() {
        std::vector<uint8_t> out;
        for (int y = 53; y <= 169; ++y)
            for (int x = 12; x <= 172; ++x) out.push_back(screen_buffer(0)[y * SCREEN_W + x]);
        return out;
    }
    // The board as the picture holds it with the first n notes pinned on it
    // in order (later notes overlap earlier ones).
    static std::vector<uint8_t> board_with_notes(int n) {
        std::vector<uint8_t> kept(screen_buffer(0), screen_buffer(0) + SCREEN_BYTES);
        copy_image_to_buffer(picture_buffer());
        for (int k = 1; k <= n; ++k)
            draw_sprite(k, OFFICE_NOTE_X[static_cast<std::size_t>(k - 1)],
                        OFFICE_NOTE_Y[static_cast<std::size_t>(k - 1)]);
        std::vector<uint8_t> out = board();
        std::memcpy(screen_buffer(0), kept.data(), kept.size());
        return out;
    }
};

TEST_F(OfficeTest, WaitingMessagesShowWhereTheyWait) {
    start_game(1);
    ManagerSlot& slot = current_slot();
    slot.fax_count = slot.notice_count = slot.news_count = 0;
    desk_state().drawn_room = -1;
    office_setup();
    EXPECT_EQ(board(), board_with_notes(0));
    EXPECT_FALSE(sprite_drawn(0, OFFICE_NEWSPAPER_X, OFFICE_NEWSPAPER_Y));
    EXPECT_FALSE(sprite_drawn(10, OFFICE_FAX_X, OFFICE_FAX_Y));

    for (int k = 0; k < 3; ++k) push_notice(700 + k, k);
    office_setup();
    EXPECT_EQ(board(), board_with_notes(3));
    EXPECT_NE(board(), board_with_notes(4));

    for (int k = 3; k < 12; ++k) push_notice(700 + k, k);
    push_fax(618, 0);
    NewsItem item = blank_news_item();
    item.story1 = 420;
    push_news(item);
    office_setup();
    EXPECT_EQ(slot.notice_count, 12);
    EXPECT_EQ(board(), board_with_notes(9));
    EXPECT_NE(board(), board_with_notes(8));
    EXPECT_TRUE(sprite_drawn(9, OFFICE_NOTE_X[8], OFFICE_NOTE_Y[8]));
    EXPECT_TRUE(sprite_drawn(0, OFFICE_NEWSPAPER_X, OFFICE_NEWSPAPER_Y));
    EXPECT_TRUE(sprite_drawn(10, OFFICE_FAX_X, OFFICE_FAX_Y));
    // Buffer B holds the same as the clean background of the panels.
    EXPECT_EQ(std::memcmp(screen_buffer(0), screen_buffer(1), SCREEN_BYTES), 0);
}

TEST_F(OfficeTest, AWaitingFaxStaysInTheMachineAfterItsHoverAnimation) {
    start_game(1);
    ManagerSlot& slot = current_slot();
    slot.fax_count = 0;
    push_fax(618, 0);
    desk_state().room = ROOM_OFFICE;
    desk_state().drawn_room = -1;
    office_setup();
    ASSERT_TRUE(sprite_drawn(10, OFFICE_FAX_X, OFFICE_FAX_Y));
    // The pointer over the fax machine plays its animation, which finishes on
    // the bare machine once the pointer has left; Esc then ends the loop.
    add_script("wait 30\nmove 40 320\nwait 100\nmove 250 100\nwait 300\nkey esc\n");
    office_loop();
    ASSERT_EQ(hotspot_animation_state().phase, HOTSPOT_PHASE_ENDED);
    EXPECT_TRUE(sprite_drawn(10, OFFICE_FAX_X, OFFICE_FAX_Y));
    // With no fax waiting the machine stays bare.
    slot.fax_count = 0;
    desk_state().room = ROOM_OFFICE;
    office_setup();
    add_script("wait 30\nmove 40 320\nwait 100\nmove 250 100\nwait 300\nkey esc\n");
    office_loop();
    EXPECT_FALSE(sprite_drawn(10, OFFICE_FAX_X, OFFICE_FAX_Y));
    drain_input();
}

TEST_F(OfficeTest, ClubColoursTintTheScarf) {
    start_game(1);
    Club& club = clubs[static_cast<std::size_t>(current_slot().club)];
    struct Case {
        uint8_t first, second;
        std::array<uint8_t, 8> want;  // the red of 243..250 (all three equal here)
    };
    // White and black; then the nibbles 11 and 12, which wrap to 3 and 4.
    for (const Case c :
         {Case{0x03, 0x04, {59, 44, 29, 15, 17, 10, 5, 0}}, Case{0xA3, 0xB4, {59, 44, 29, 15, 17, 10, 5, 0}},
          Case{0x0B, 0x0C, {59, 44, 29, 15, 17, 10, 5, 0}}}) {
        club.kit_colours = c.first;
        club.second_kit_colours = c.second;
        desk_state().drawn_room = -1;
        office_setup();
        const Palette& pal = palette_state().working;
        for (int e = 0; e < 8; ++e)
            for (int rgb = 0; rgb < 3; ++rgb)
                EXPECT_EQ(pal[static_cast<std::size_t>((243 + e) * 3 + rgb)], c.want[static_cast<std::size_t>(e)])
                    << "entry " << 243 + e << " colour bytes " << int{c.first} << "/" << int{c.second};
    }
    // Red: 100, 19, 0 per cent.
    club.kit_colours = 0;
    desk_state().drawn_room = -1;
    office_setup();
    EXPECT_EQ(palette_state().working[243 * 3], 63);
    EXPECT_EQ(palette_state().working[243 * 3 + 1], 11);
    EXPECT_EQ(palette_state().working[243 * 3 + 2], 0);
    // Only on entry: an office already drawn keeps its palette.
    club.kit_colours = 3;
    office_setup();
    EXPECT_EQ(palette_state().working[243 * 3], 63);
}

TEST_F(OfficeTest, EachHotAreaLeadsToItsScreen) {
    start_game(1);
    const ScreenCodes& c = SCREEN_CODES;
    struct Case {
        const char* what;
        int x, y;
        int32_t room, hotspot;
        bool selects_club;
    };
    const Case cases[] = {
        {"fax machine", 40, 320, ROOM_OFFICE, c.transfer_menu, false},
        {"phone", 150, 370, ROOM_OFFICE, c.underhand_menu, false},
        {"teletext", 560, 200, ROOM_TELETEXT, c.teletext_index, false},
        {"player file", 430, 170, ROOM_OFFICE, c.player_information, false},
        {"club file", 430, 210, ROOM_OFFICE, c.club_records, true},
        {"manager file", 430, 240, ROOM_OFFICE, c.club_records + 1, false},
        {"misc file", 430, 280, ROOM_OFFICE, c.club_records + 2, false},
        {"notice board", 30, 150, ROOM_OFFICE, c.notice_board, false},
        {"fixture list", 120, 140, ROOM_OFFICE, c.fixture_list, true},
        {"team list", 75, 90, ROOM_OFFICE, c.current_team, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        desk_state().room = ROOM_OFFICE;
        desk_state().selected_club = -1;
        office_setup();
        add_script("wait 30\nmove " + std::to_string(k.x) + " " + std::to_string(k.y) + "\nwait 30\nclick left\n");
        office_loop();
        EXPECT_EQ(desk_state().room, k.room);
        EXPECT_EQ(desk_state().hotspot, k.hotspot);
        EXPECT_EQ(desk_state().selected_club, k.selects_club ? current_slot().club : -1);
        drain_input();
    }
}

TEST_F(OfficeTest, NewspaperSpotActsOnlyWhileNewsWaits) {
    start_game(1);
    ASSERT_TRUE(sound_hardware_present);
    ManagerSlot& slot = current_slot();
    slot.news_count = 0;
    // No news: the click neither leads anywhere nor sounds (the script's end
    // then ends the loop at once, so a sound would still be playing).
    desk_state().room = ROOM_OFFICE;
    office_setup();
    stop_channel(0);
    add_script("wait 30\nmove 150 430\nwait 30\nclick left\nkey esc\n");
    office_loop();
    EXPECT_EQ(desk_state().hotspot, 0);
    EXPECT_NE(desk_state().room, ROOM_NEWSPAPER);
    EXPECT_FALSE(sound_status().channel_busy[0]) << "the paper's sound played";
    EXPECT_EQ(OFFICE_HOTSPOTS[11].title, -1);

    NewsItem item = blank_news_item();
    item.story1 = 420;
    push_news(item);
    desk_state().room = ROOM_OFFICE;
    office_setup();
    stop_channel(0);
    add_script("wait 30\nmove 150 430\nwait 30\nclick left\n");
    office_loop();
    EXPECT_EQ(desk_state().room, ROOM_NEWSPAPER);
    EXPECT_EQ(desk_state().hotspot, SCREEN_CODES.newspaper);
    EXPECT_TRUE(sound_status().channel_busy[0]);
    EXPECT_EQ(OFFICE_HOTSPOTS[11].title, 26);
}

}  // namespace
}  // namespace vlm2::test
