// The changing room as a manager uses it: the fixture line over the tunnel
// door, where each hot spot leads, and the end of the turn from the room,
// the navigation bar and Team Selection.
#include "squad/bench_room.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "records/calendar.h"
#include "season/turn_end.h"
#include "season/turn_prompts.h"
#include "shell/dos/palette.h"
#include "shell/toolkit/room_art.h"
#include "shell/toolkit/rooms.h"
#include "shell/toolkit/screen_codes.h"
#include "squad/office.h"
#include "squad/squad_fixture.h"

namespace vlm2::test {
namespace {

const ScreenCodes& C = SCREEN_CODES;

int first_day_of_type(DayType type) {
    for (int d = 0; d <= SEASON_LAST_DAY; ++d)
        if (day_type_of(d) == type) return d;
    return -1;
}

bool pass_seen(int32_t room, int32_t hotspot) {
    for (const DeskPass& p : desk_pass_log())
        if (p.room == room && p.hotspot == hotspot) return true;
    return false;
}

class BenchRoomTest : public SquadScreenTest {};

TEST_F(BenchRoomTest, FixtureLineOfTheNationalCupFinal) {
    start_game(1);
    const int day = first_day_of_type(DayType::NationalCup);
    ASSERT_GE(day, 0);
    calendar.day = day;
    ManagerSlot& slot = current_slot();
    const int32_t opponent = slot.club == 7 ? 8 : 7;
    slot.opponent = ~opponent;
    slot.competition = 0;
    slot.stage = 0;
    // The pointer over the tunnel door shows the line in the title strip.
    add_script(
        "wait 200\ndown lctrl\nwait 5\nkey f2\nwait 30\nup lctrl\nwait 200\nmove 170 390\nwait 100\nsnapshot "
        "bench.png\nmove 230 210\nwait 100\nsnapshot talk.png\nmove 580 200\nwait 100\nsnapshot door.png\nmove 170 "
        "390\nwait 100\nsnapshot bench-again.png\n");
    run_desk_until_end();

    std::string caption = "FA Cup - ";
    if constexpr (EDITION.id == EditionId::French) caption = "Coupe de France - ";
    if constexpr (EDITION.id == EditionId::German) caption = "DFB-Pokal - ";
    // The line fills a slot of 50 characters.
    const std::string want = (caption + std::string(text_of(clubs[static_cast<std::size_t>(opponent)].name)) +
                              std::string(EDITION.cup_final_venue_short))
                                 .substr(0, FIXTURE_LINE_CHARS);
    EXPECT_EQ(room_title(FIXTURE_LINE_TITLE), want);
    // It also stands there while the pointer is on no hot spot, before and
    // after another spot's title.
    for (const char* shot : {"door.png", "bench.png", "bench-again.png"})
        EXPECT_TRUE(text_shown(snapshot(shot), want, (100 + 539) / 2, 45, newfont, 79, true)) << shot;
    EXPECT_TRUE(text_shown(snapshot("talk.png"), "Team Talk", (100 + 539) / 2, 45, newfont, 79, true));
}

TEST_F(BenchRoomTest, TheShirtsOnThePegsAreInTheClubsColours) {
    start_game(1);
    Club& club = own_club();
    // The shirts are drawn in the eight tinted entries.
    const std::vector<uint8_t> room = room_picture("benchscr.pic");
    long kit_pixels = 0;
    for (int y = 240; y < 335; ++y)
        for (int x = 15; x < 530; ++x) {
            const uint8_t v = room[static_cast<std::size_t>(y * SCREEN_W + x)];
            kit_pixels += v >= BENCH_KIT_FIRST_ENTRY && v < BENCH_KIT_SECOND_ENTRY + 4;
        }
    EXPECT_GT(kit_pixels, 3000);
    struct Case {
        uint8_t first, second;
    };
    // Green and yellow; dark blue and white (the high nibble is not a colour).
    for (const Case c : {Case{7, 2}, Case{0xF1, 3}}) {
        club.kit_colours = c.first;
        club.second_kit_colours = c.second;
        desk_state() = DeskState{};
        desk_state().room = ROOM_BENCH;
        bench_setup();
        const Palette& pal = palette_state().working;
        for (int k = 0; k < 2; ++k)
            for (int s = 0; s < 4; ++s) {
                const KitShade& want =
                    OFFICE_KIT_COLOURS[(k == 0 ? c.first : c.second) & 0x0F][static_cast<std::size_t>(s)];
                const std::size_t at =
                    static_cast<std::size_t>((k == 0 ? BENCH_KIT_FIRST_ENTRY : BENCH_KIT_SECOND_ENTRY) + s) * 3;
                EXPECT_EQ(pal[at], want.red * 63 / 100) << int{c.first} << " shade " << s;
                EXPECT_EQ(pal[at + 1], want.green * 63 / 100);
                EXPECT_EQ(pal[at + 2], want.blue * 63 / 100);
            }
    }
}

TEST_F(BenchRoomTest, FixtureLineWithoutAMatch) {
    start_game(1);
    struct Case {
        DayType type;
        const char* caption;
    } cases[] = {
        {DayType::League, "League - "},
        {DayType::Friendly, "Friendly - "},
        {DayType::None, ""},
    };
    for (const Case& c : cases) {
        const int day = first_day_of_type(c.type);
        ASSERT_GE(day, 0);
        calendar.day = day;
        current_slot().opponent = NO_OPPONENT;
        EXPECT_EQ(bench_fixture_line(), std::string(c.caption) + "no match");
    }
    // A league match at home and away.
    calendar.day = first_day_of_type(DayType::League);
    current_slot().competition = 255;
    current_slot().stage = 4;
    current_slot().opponent = 3;
    EXPECT_EQ(bench_fixture_line(), "League - " + std::string(text_of(clubs[3].name)) + " - home");
    current_slot().opponent = ~3;
    EXPECT_EQ(bench_fixture_line(), "League - " + std::string(text_of(clubs[3].name)) + " - away");
}

TEST_F(BenchRoomTest, EachHotSpotLeadsToItsScreen) {
    struct Case {
        int x, y;
        int32_t hotspot;
    } cases[] = {
        {230, 140, C.team_selection},
        {230, 210, C.team_talk},
        {420, 110, C.bench_opponent_report},
        {150, 220, C.individual_training},
        {320, 170, C.tactics_editor},
        {400, 200, C.team_training},
        {80, 440, C.staff},
        {290, 260, C.scouts},
        {50, 220, C.injuries},
    };
    start_game(1);
    std::string s = "wait 200\n";
    for (const Case& c : cases)
        s += "down lctrl\nwait 5\nkey f2\nwait 30\nup lctrl\nwait 200\n" + click_at(c.x, c.y) + "wait 200\n";
    add_script(s);
    run_desk_until_end();
    for (const Case& c : cases) EXPECT_TRUE(pass_seen(ROOM_BENCH, c.hotspot)) << "hotspot " << c.hotspot;
    // The injuries screen comes back to the room itself.
    EXPECT_EQ(desk_state().follow_up_hotspot, 0);
    EXPECT_EQ(opponent_report_club(), current_slot().opponent);
}

// Records the turn's panels; kick-offs are settled at once.
class RecordingPrompts final : public TurnPrompts {
public:
    std::vector<std::string> next_managers;
    void show_next_manager(std::string_view name) override { next_managers.emplace_back(name); }
    void show_calculating(std::string_view) override {}
    void message_box(std::string_view) override {}
    SquadChoice choose_squad_action(std::string_view) override { return SquadChoice::Exit; }
    MatchStart choose_match_start(bool) override { return MatchStart::Instant; }
};

// A new game stands on the first friendly day: with nothing for the
// teletext to show of it, Start Match plays the day and the new day starts
// on the main screen.
TEST_F(BenchRoomTest, StartMatchWithOneManagerPlaysTheDay) {
    start_game(1);
    RecordingPrompts prompts;
    ScopedSeam<TurnPrompts> seam(turn_prompts_seam, prompts);
    ASSERT_EQ(day_type_of(calendar.day), DayType::Friendly);
    add_script(
        "wait 200\ndown lctrl\nwait 5\nkey f2\nwait 30\nup lctrl\nwait 200\ndown lctrl\nwait 5\nkey f10\nwait 30\nup "
        "lctrl\nwait 300\n");
    run_desk_until_end();
    EXPECT_EQ(day_type_of(calendar.day), DayType::League);
    EXPECT_FALSE(pass_seen(ROOM_TELETEXT, C.results_index));
    ASSERT_FALSE(desk_pass_log().empty());
    EXPECT_EQ(desk_pass_log().back().room, ROOM_MAIN);
    EXPECT_TRUE(prompts.next_managers.empty());
}

TEST_F(BenchRoomTest, StartMatchOnALeagueDayEndsOnItsResults) {
    start_game(1);
    RecordingPrompts prompts;
    ScopedSeam<TurnPrompts> seam(turn_prompts_seam, prompts);
    ASSERT_EQ(end_turn(), 1);  // the first friendly day
    const int league_day = calendar.day;
    ASSERT_EQ(day_type_of(league_day), DayType::League);
    add_script(
        "wait 200\ndown lctrl\nwait 5\nkey f2\nwait 30\nup lctrl\nwait 200\ndown lctrl\nwait 5\nkey f10\nwait 30\nup "
        "lctrl\nwait 300\n");
    run_desk_until_end();
    EXPECT_GT(calendar.day, league_day);
    EXPECT_TRUE(pass_seen(ROOM_TELETEXT, C.results_index));
}

TEST_F(BenchRoomTest, NextManagerFromTeamSelectionGivesTheSecondHisBench) {
    start_game(2);
    RecordingPrompts prompts;
    ScopedSeam<TurnPrompts> seam(turn_prompts_seam, prompts);
    const int day = calendar.day;
    std::string s = "wait 200\ndown lctrl\nwait 5\nkey f2\nwait 30\nup lctrl\nwait 200\n" + click_at(230, 140) +
                    "wait 200\nsnapshot first.png\n";
    s += "key m\nwait 300\nsnapshot second.png\n";
    add_script(s);
    run_desk_until_end();
    EXPECT_TRUE(text_shown(snapshot("first.png"), "Next Manager", 549, 354, newfont, 48, true));
    ASSERT_EQ(prompts.next_managers.size(), 1u);
    EXPECT_EQ(current_manager, 1);
    EXPECT_EQ(calendar.day, day);
    // The second manager is in the changing room.
    const std::span<const DeskPass> log = desk_pass_log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().room, ROOM_BENCH);
    EXPECT_EQ(log.back().hotspot, 0);
}

TEST_F(BenchRoomTest, AFailedSquadCheckKeepsTheTurn) {
    start_game(1);
    // A match today, and a banned goalkeeper in the chosen eleven.
    current_slot().opponent = current_slot().club == 3 ? 4 : 3;
    at_slot(0).matches_banned = 2;
    const int day = calendar.day;
    add_script(
        "wait 200\ndown lctrl\nwait 5\nkey f2\nwait 30\nup lctrl\nwait 200\nmove 580 200\nclick left\nwait 300\n");
    run_desk_until_end();
    EXPECT_EQ(calendar.day, day);
    EXPECT_FALSE(pass_seen(ROOM_TELETEXT, C.results_index));
    EXPECT_EQ(current_manager, 0);
}

}  // namespace
}  // namespace vlm2::test
