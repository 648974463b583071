// The match screen on the headless host: the kits and the clash rule, the
// picture by pitch condition and the venue line, the frame the driver shows,
// the goal banner and its replay request, the close-ups' time-out, and the
// replay: nothing before 300 steps, its position pausing at either end, the
// frames it puts back, and the match exactly as it stood afterwards.
#include "match/view/match_screen.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "editions/edition.h"
#include "match/view/match_panel.h"
#include "match/view/match_replay.h"
#include "match/view/pitch_boards.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "shell/dos/fonts.h"
#include "shell/dos/palette.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/text.h"
#include "support/legibility.h"
#include "support/png_reader.h"
#include "support/text_log.h"
#include "view_fixture.h"

namespace vlm2::test {
namespace {

TEST(MatchKits, TheAwaySideChangesOnAClashAndNibblesStayInTheTable) {
    struct Case {
        uint8_t hf, hs, af, as;
        int home_first, home_second, away_first, away_second;
    };
    const Case cases[] = {
        {0x10, 0x23, 0x42, 0x05, 0, 3, 2, 5},  // no clash: the low nibbles
        {0x10, 0x23, 0x60, 0x71, 0, 3, 6, 7},  // the away first colour is the home one: the high nibbles
        {0x0d, 0x0f, 0x3b, 0x02, 5, 7, 3, 2},  // outside input: a nibble above 7 wraps into the table
        {0x05, 0x01, 0xfd, 0xe0, 5, 1, 7, 6},  // 13 & 7 is 5, a clash: the high nibbles, wrapped too
    };
    for (const Case& c : cases) {
        const MatchKits k = match_kits(c.hf, c.hs, c.af, c.as);
        EXPECT_EQ(k.first[0], c.home_first);
        EXPECT_EQ(k.second[0], c.home_second);
        EXPECT_EQ(k.first[1], c.away_first);
        EXPECT_EQ(k.second[1], c.away_second);
    }
}

class MatchScreenTest : public ViewTest {
protected:
    void begin_screen(const std::string& script = "") {
        begin(script);
        ASSERT_TRUE(setup_match_screen(SCREEN_FULL_SET_UP));
        match_state.awaiting_kick_off = 0;
        draw_match_controls(0);
        match_state.restart_countdown = 0;
        match_state.clock_running = 1;
    }
    // Engine steps as the driver runs them, each recorded for the replay.
    static void play_steps(int n) {
        for (int i = 0; i < n; ++i) {
            run_engine_step();
            record_replay_frame();
        }
    }
    // Input from now on.
    static void script(const std::string& text) {
        std::string error;
        auto* host = static_cast<platform::HeadlessHost*>(platform::current_host());
        ASSERT_TRUE(host->add_script(text, error)) << error;
    }
    static bool display_is_buffer() {
        const uint8_t* d = shown();
        return std::memcmp(d, screen_buffer(0), SCREEN_BYTES) == 0;
    }
};

TEST_F(MatchScreenTest, TheSetUpWritesTheKitsAndShowsThePictureOfTheCondition) {
    begin();
    clubs[0].kit_colours = 0x31;         // home: blue shirts
    clubs[0].second_kit_colours = 0x03;  // white shorts
    clubs[1].kit_colours = 0x21;         // away: blue too, a clash: yellow (2)
    clubs[1].second_kit_colours = 0x70;  // green shorts
    match_state.pitch_condition = PITCH_MUDDY;
    ASSERT_TRUE(setup_match_screen(SCREEN_FULL_SET_UP));
    const Palette& p = palette_state().working;
    auto dac = [&](int index, int c) { return p[3 * index + c]; };
    for (int s = 0; s < 4; ++s)
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(dac(96 + s, c), KIT_COLOURS[1][s][c] * 63 / 100);
            EXPECT_EQ(dac(100 + s, c), KIT_COLOURS[3][s][c] * 63 / 100);
            EXPECT_EQ(dac(104 + s, c), KIT_COLOURS[2][s][c] * 63 / 100);
            EXPECT_EQ(dac(108 + s, c), KIT_COLOURS[7][s][c] * 63 / 100);
        }
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(dac(TEAM_BAR_HOME_COLOUR, c), KIT_COLOURS[1][0][c] * 63 / 100);
        EXPECT_EQ(dac(TEAM_BAR_AWAY_COLOUR, c), KIT_COLOURS[2][0][c] * 63 / 100);
    }
    // The display ends faded in on those colours.
    shown();
    EXPECT_EQ(std::memcmp(platform::last_presented_frame().dac, p.data(), PALETTE_BYTES), 0);
    // Yellow is light: the away name is written in the dark colour.
    EXPECT_EQ(panel_state.kit_colour[1], 2);
    EXPECT_EQ(readable_colour(2), PANEL_SHADOW);
    EXPECT_EQ(readable_colour(1), PANEL_TEXT);
    // The muddy picture in the picture buffer, the screen drawn from it and presented.
    std::vector<uint8_t> mud(SCREEN_BYTES);
    std::memcpy(mud.data(), picture_buffer(), SCREEN_BYTES);
    load_picture("matchmud.pic",
                 std::span<std::byte, PICTURE_BYTES>(reinterpret_cast<std::byte*>(mud.data()), PICTURE_BYTES));
    EXPECT_EQ(std::memcmp(mud.data(), picture_buffer(), SCREEN_BYTES), 0);
    EXPECT_TRUE(display_is_buffer());
    EXPECT_TRUE(match_screen_ready());
}

// A dialog over the match (Match Details, the shoot-out, the result box)
// shades the pitch darker, through the palette with the kits written in:
// a white kit must not turn the shaded pitch white.
TEST_F(MatchScreenTest, PanelsOverTheMatchShadeThePitchDarkerWhateverTheKits) {
    begin();
    clubs[0].kit_colours = 0x03;  // white shirts
    clubs[0].second_kit_colours = 0x03;
    clubs[1].kit_colours = 0x36;  // light blue
    clubs[1].second_kit_colours = 0x33;
    ASSERT_TRUE(setup_match_screen(SCREEN_FULL_SET_UP));
    const Palette& p = palette_state().working;
    const auto brightness = [&](int c) { return p[3 * c] + p[3 * c + 1] + p[3 * c + 2]; };
    std::array<bool, 256> used{};
    for (int y = 20; y <= PITCH_VIEW_BOTTOM; ++y)
        for (int x = 0; x < SCREEN_W; ++x) used[pitch_at(x, y)] = true;
    int checked = 0;
    for (int c = 0; c < 256; ++c) {
        if (!used[static_cast<std::size_t>(c)] || brightness(c) == 0) continue;
        ++checked;
        EXPECT_LT(brightness(shade_table()[c]), brightness(c)) << "colour " << c;
    }
    EXPECT_GT(checked, 10);
}

TEST_F(MatchScreenTest, AfterACoveringScreenThePictureSheetAndPaletteComeBack) {
    begin_screen();
    std::vector<uint8_t> pitch(picture_buffer(), picture_buffer() + SCREEN_BYTES);
    const Palette kits = palette_state().working;
    // A room drawn over the match: its picture, its sheet in the work buffer, its palette.
    std::memset(picture_buffer(), 7, SCREEN_BYTES);
    std::memset(work_buffer().data(), 9, work_buffer().size());
    select_palette(1);
    load_dac_palette(palette_state().working.data());
    match_state.minute = 12;
    TextLog log;
    ASSERT_TRUE(setup_match_screen(SCREEN_AFTER_REPLAY));
    EXPECT_EQ(std::memcmp(pitch.data(), picture_buffer(), SCREEN_BYTES), 0);
    // The panels are drawn again over the fresh picture.
    EXPECT_TRUE(log.has_exact("Time: 12")) << log.all();
    EXPECT_TRUE(log.has_exact("Pause"));
    EXPECT_EQ(palette_state().working, kits);
    shown();
    EXPECT_EQ(std::memcmp(platform::last_presented_frame().dac, kits.data(), PALETTE_BYTES), 0);
    EXPECT_TRUE(display_is_buffer());
    clear_pitch();
    stand(6, 300, 200);
    copy_image_to_buffer(picture_buffer());
    draw_match_scene();
    const ScreenPoint p = project_point(300, 200);
    EXPECT_TRUE(frame_drawn_at(player_frame(6), p.x, p.y));
}

TEST_F(MatchScreenTest, TheVenueLineNamesTheGroundTheFinalsVenueOrAway) {
    begin();
    ManagerSlot slot{};
    match_state.home_slot = &slot;
    struct Case {
        uint8_t stage, competition, division;
        std::string text;
    };
    const std::string ground = "At  " + std::string(text_of(clubs[0].ground_name));
    const std::string final_venue = "At  " + std::string(EDITION.cup_final_venue);
    const Case cases[] = {{4, 255, 0, ground}, {0, 0, 0, final_venue}, {0, 1, 0, final_venue},
                          {0, 2, 0, ground},   {2, 0, 255, "Away"},    {0, 255, 0, final_venue}};
    const uint8_t division = clubs[0].division;
    for (const Case& c : cases) {
        slot.stage = c.stage;
        slot.competition = c.competition;
        clubs[0].division = c.division;
        TextLog log;
        ASSERT_TRUE(setup_match_screen(SCREEN_AFTER_TEAM_TALK));
        const TextLog::Drawn* d = log.find(c.text);
        ASSERT_NE(d, nullptr) << log.all();
        EXPECT_EQ(d->x, 385);
        EXPECT_EQ(d->y, 365);
    }
    clubs[0].division = division;
    match_state.home_slot = nullptr;
}

// The boards along the far touchline: at a human manager's own ground the
// holders of his board spaces in the spaces' order, one panel a space, the
// other panels bare; a final at the neutral venue and an away match keep the
// picture's own boards.
TEST_F(MatchScreenTest, AtAManagersOwnGroundTheBoardsCarryHisAdvertisers) {
    begin();
    std::vector<uint8_t> file(SCREEN_BYTES);
    std::memcpy(file.data(), picture_buffer(), SCREEN_BYTES);
    // The picture's panels where the viewer looks for them: one face colour
    // along each, the dark strip between them.
    for (int b = 0; b < PITCH_BOARDS; ++b) {
        const int x = b * PITCH_BOARD_STEP;
        EXPECT_NE(file[PITCH_BOARD_TOP * SCREEN_W + x + 2], file[PITCH_BOARD_TOP * SCREEN_W + x]) << b;
        EXPECT_EQ(file[PITCH_BOARD_BOTTOM * SCREEN_W + x + 2], file[PITCH_BOARD_TOP * SCREEN_W + x + 2]) << b;
    }
    ManagerSlot slot{};
    slot.stage = 4;
    slot.competition = 255;
    std::fill(std::begin(slot.boards), std::end(slot.boards), uint8_t{255});  // every space empty
    slot.boards[3] = 5;
    slot.boards[9] = 7;
    slot.boards[10] = 7;
    set_text(advertisers[5].name, "Orvello Tools");
    set_text(advertisers[7].name, "Zibblo Foods");
    match_state.home_slot = &slot;
    const auto board_texts = [](const TextLog& log) {
        std::vector<std::string> t;
        for (const TextLog::Drawn& d : log.drawn)
            if (d.y >= PITCH_BOARD_TOP - 1 && d.y <= PITCH_BOARD_BOTTOM) t.push_back(d.text);
        return t;
    };
    {
        TextLog log;
        ASSERT_TRUE(setup_match_screen(SCREEN_AFTER_TEAM_TALK));
        EXPECT_EQ(board_texts(log), (std::vector<std::string>{"Orvello Tools", "Zibblo Foods", "Zibblo Foods"}));
        // The panels without an advertiser are bare faces; the picture buffer
        // holds the boards, so that the viewer's erasing keeps them.
        for (int b = 3; b < PITCH_BOARDS; ++b) {
            const int x = b * PITCH_BOARD_STEP;
            const uint8_t face = screen_buffer(0)[PITCH_BOARD_TOP * SCREEN_W + x + 2];
            for (int y = PITCH_BOARD_TOP; y <= PITCH_BOARD_BOTTOM; ++y)
                for (int i = x + 1; i < std::min(x + PITCH_BOARD_STEP, SCREEN_W); ++i)
                    EXPECT_EQ(screen_buffer(0)[y * SCREEN_W + i], face) << b;
        }
        for (int y = PITCH_BOARD_TOP - 1; y <= PITCH_BOARD_BOTTOM; ++y)
            EXPECT_EQ(std::memcmp(picture_buffer() + y * SCREEN_W, screen_buffer(0) + y * SCREEN_W, SCREEN_W), 0);
    }
    // A final at the neutral venue, then an away match: the picture as its file holds it.
    slot.stage = 0;
    slot.competition = 0;
    for (ManagerSlot* home : {&slot, static_cast<ManagerSlot*>(nullptr)}) {
        match_state.home_slot = home;
        TextLog log;
        ASSERT_TRUE(setup_match_screen(SCREEN_AFTER_TEAM_TALK));
        EXPECT_TRUE(board_texts(log).empty());
        EXPECT_EQ(std::memcmp(picture_buffer(), file.data(), SCREEN_BYTES), 0);
    }
    match_state.home_slot = nullptr;
}

// The move banner: the strip x 180-460, rows 0-15 darkened under its text
// centred at (320, 2), nothing outside it touched; an empty text restores it.
TEST_F(MatchScreenTest, TheMoveBannerDarkensItsStripUnderTheText) {
    begin_screen();
    const std::vector<uint8_t> before(screen_buffer(0), screen_buffer(0) + SCREEN_BYTES);
    TextLog log;
    show_move_banner("Attempting Overlap Move");
    const TextLog::Drawn* d = log.find("Attempting Overlap Move");
    ASSERT_NE(d, nullptr);
    select_font(&newfont8);
    EXPECT_EQ(d->x, 320 - text_width("Attempting Overlap Move") / 2);
    EXPECT_EQ(d->y, 2);
    int outside = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < SCREEN_W; ++x) {
            const bool in_strip = x >= 180 && x <= 460 && y <= 15;
            if (!in_strip) outside += at(x, y) != before[static_cast<std::size_t>(y * SCREEN_W + x)];
        }
    EXPECT_EQ(outside, 0);
    // The strip's corners, clear of the text, hold the picture shaded.
    for (const auto& [x, y] : {std::pair{181, 0}, std::pair{459, 15}, std::pair{181, 15}, std::pair{459, 0}})
        EXPECT_EQ(shown_at(x, y), shade_table()[pitch_at(x, y)]) << x << ", " << y;
    show_move_banner({});
    for (int y = 0; y <= 15; ++y)
        for (int x = 180; x <= 460; ++x) ASSERT_EQ(shown_at(x, y), pitch_at(x, y)) << x << ", " << y;
}

TEST_F(MatchScreenTest, AFrameShowsAPendingCloseUpThenTheSceneAndKeepsTheDisplayTheBuffer) {
    begin_screen();
    for (int i = 0; i < 120; ++i) {
        play_steps(1);
        present_match_frame();
    }
    EXPECT_TRUE(display_is_buffer());
    match_state.pending_closeup = FRAME_CLOSEUP_FOUL;
    present_match_frame();
    EXPECT_EQ(match_state.pending_closeup, -1);
    EXPECT_TRUE(display_is_buffer());
    // The pitch view is a fresh drawing of the state.
    std::vector<uint8_t> kept(screen_buffer(0), screen_buffer(0) + SCREEN_BYTES);
    copy_image_rect_to_buffer(0, 0, SCREEN_W - 1, PITCH_VIEW_BOTTOM, picture_buffer());
    select_sprite_set(pitch_sprite_set());
    draw_match_scene();
    EXPECT_EQ(std::memcmp(kept.data(), screen_buffer(0), SCREEN_BYTES), 0);
}

TEST_F(MatchScreenTest, CloseUpsWaitLessAtHigherSpeedsAndEndOnAKey) {
    begin_screen();
    auto elapsed = [&](int steps) {
        match_state.steps_per_frame = steps;
        const int64_t t0 = platform::current_host()->now_us();
        show_event_closeup(FRAME_CLOSEUP_INJURY, CLOSEUP_X, CLOSEUP_Y);
        return platform::current_host()->now_us() - t0;
    };
    const int64_t norm = elapsed(1), fast = elapsed(8);
    EXPECT_GE(norm, 750'000);  // 150 hundredths' worth of polls
    EXPECT_LT(fast, norm / 3);
    EXPECT_TRUE(display_is_buffer());
    // A key a second in ends it then.
    script("wait 100\nkey space\n");
    const int64_t keyed = elapsed(1);
    EXPECT_LT(keyed, norm - 500'000);
    EXPECT_GE(keyed, 1'000'000);
}

TEST_F(MatchScreenTest, TheGoalBannerFlashesInTheScorersColoursShorterWithoutAnAssist) {
    begin_screen();
    match_state.kick_off_side = 1;  // the away side concedes: the home side scored
    match_state.last_passer = 7;
    TextLog log;
    show_goal_banner(9);
    std::vector<int> colours;
    for (const TextLog::Drawn& d : log.drawn)
        if (d.text == "GOAL!") colours.push_back(d.colour);
    ASSERT_EQ(colours.size(), 37u);  // the first drawing and 36 flashes
    for (std::size_t k = 0; k < colours.size(); ++k)
        EXPECT_EQ(colours[k], k % 2 == 0 ? TEAM_BAR_HOME_COLOUR : readable_colour(panel_state.kit_colour[0]));
    EXPECT_TRUE(log.has_exact("Assist By"));
    EXPECT_TRUE(log.has_exact(std::string(text_of(match_players[7].record->surname))));
    EXPECT_EQ(match_state.replay_requested, 0);
    // The banner is gone again and the ball is back.
    EXPECT_TRUE(display_is_buffer());
    EXPECT_NE(match_ball.x, -10);

    log.clear();
    match_state.last_passer = -1;
    match_state.kick_off_side = 0;  // the away side scored
    show_goal_banner(15);
    ASSERT_TRUE(log.has_exact("GOAL!"));
    EXPECT_EQ(log.find("GOAL!")->colour, TEAM_BAR_AWAY_COLOUR);
    EXPECT_FALSE(log.has("Assist"));
}

TEST_F(MatchScreenTest, TheGoalBannersTextsReadInBothColoursOfTheFlash) {
    // Light yellow shirts (written in the dark colour) and dark blue ones.
    for (const uint8_t kit : {uint8_t{0x32}, uint8_t{0x31}}) {
        SCOPED_TRACE(int{kit});
        begin();
        clubs[0].kit_colours = kit;
        ASSERT_TRUE(setup_match_screen(SCREEN_FULL_SET_UP));
        match_state.awaiting_kick_off = 0;
        match_state.kick_off_side = 1;  // the home side scored
        match_state.last_passer = 7;
        // Pictures through the flashing, which lasts a few seconds.
        std::string pictures;
        for (int k = 0; k < 8; ++k) pictures += "wait 3\nsnapshot goal" + std::to_string(k) + ".png\n";
        script("wait 10\n" + pictures + "wait 400\n");
        show_goal_banner(9);
        const std::string scorer(text_of(match_players[9].record->surname));
        std::set<int> grounds;
        for (int k = 0; k < 8; ++k) {
            PalettePicture shot;
            ASSERT_TRUE(read_palette_png(game_ / ("goal" + std::to_string(k) + ".png"), shot));
            grounds.insert(shot.pixels[static_cast<std::size_t>(74 * SCREEN_W + 230)]);
            EXPECT_GE(text_contrast(shot, "GOAL!", 320, 77, bigfont, true), 80) << k;
            EXPECT_GE(text_contrast(shot, scorer, 320, 208, newfont8, true), 80) << k;
            EXPECT_GE(text_contrast(shot, "Assist By", 320, 232, newfont8, true), 80) << k;
        }
        EXPECT_EQ(grounds.size(), 2u) << "the pictures caught both colours of the flash";
        TearDown();
        SetUp();
    }
}

TEST_F(MatchScreenTest, AKeyEndsTheGoalBannerAndRAsksForTheReplay) {
    begin_screen();
    script("wait 5\nkey r\n");
    match_state.kick_off_side = 1;
    TextLog log;
    show_goal_banner(9);
    EXPECT_LE(log.count_exact("GOAL!"), 2);
    EXPECT_EQ(match_state.replay_requested, 1);
}

TEST(ReplayPosition, PlayAndFastForwardPauseOnTheNewestAndGoingBackOnTheOldest) {
    struct Case {
        int p, mode;
        int ticks;
        int p_after, mode_after;
    };
    const Case cases[] = {
        {0, REPLAY_PLAY, 299, 299, REPLAY_PAUSE},   // play from the oldest pauses on the newest
        {296, REPLAY_FAST, 1, 299, REPLAY_PAUSE},   // fast forward from 296 stops at 299
        {290, REPLAY_FAST, 1, 296, REPLAY_FAST},    //
        {3, REPLAY_FAST_BACK, 1, 0, REPLAY_PAUSE},  // fast rewind stops at the oldest
        {1, REPLAY_BACKWARDS, 1, 0, REPLAY_PAUSE},  //
        {150, REPLAY_PAUSE, 5, 150, REPLAY_PAUSE},
    };
    for (const Case& c : cases) {
        int p = c.p, mode = c.mode;
        for (int t = 0; t < c.ticks; ++t) step_replay_position(p, mode);
        EXPECT_EQ(p, c.p_after) << c.p << " " << c.mode;
        EXPECT_EQ(mode, c.mode_after) << c.p << " " << c.mode;
    }
}

TEST_F(MatchScreenTest, TheRingPutsBackTheStepsItRecordedOldestFirst) {
    begin_screen();
    clear_replay();
    play_steps(100);
    std::vector<std::pair<int, int>> ball;
    std::vector<std::pair<int, int>> player;
    for (int i = 0; i < 350; ++i) {
        play_steps(1);
        ball.push_back({match_ball.x, match_ball.y});
        player.push_back({match_players[8].x, match_players[8].y});
    }
    // The oldest frame is at the write index: the step 300 steps back.
    for (int p : {0, 1, 150, 299}) {
        restore_replay_frame(replay_ring.write_index + p);
        const std::size_t step = ball.size() - 300 + p;
        EXPECT_EQ(match_ball.x, ball[step].first) << p;
        EXPECT_EQ(match_ball.y, ball[step].second) << p;
        EXPECT_EQ(match_players[8].x, player[step].first) << p;
        EXPECT_EQ(match_players[8].y, player[step].second) << p;
    }
}

TEST_F(MatchScreenTest, AReplayDoesNothingBeforeThreeHundredStepsNorAfterABenchVisit) {
    begin_screen();
    script("key x\nkey x\n");
    clear_replay();
    play_steps(299);
    std::vector<uint8_t> before(shown(), shown() + SCREEN_BYTES);
    run_replay();
    EXPECT_EQ(match_state.replay_running, 0);
    EXPECT_EQ(std::memcmp(before.data(), shown(), SCREEN_BYTES), 0);
    play_steps(1);
    EXPECT_EQ(replay_ring.not_full, 0);
    clear_replay();  // a bench visit
    play_steps(200);
    run_replay();
    EXPECT_EQ(std::memcmp(before.data(), shown(), SCREEN_BYTES), 0) << "the display changed";
}

TEST_F(MatchScreenTest, AReplayShowsTheFramesAndLeavesTheMatchAsItStood) {
    // Go to the start, play a little, then fast forward, and leave.
    begin_screen();
    script(
        "wait 30\nmove 260 395\nclick left\nwait 40\nmove 330 395\nclick left\nwait 60\n"
        "move 350 395\nclick left\nwait 150\nkey x\n");
    clear_replay();
    play_steps(420);
    for (int i = 0; i < 3; ++i) present_match_frame();
    const std::array<MatchPlayer, MATCH_PLAYERS> players = match_players;
    const MatchPlayer ball = match_ball, referee = match_referee;
    const std::array<MatchPlayer, 2> linesmen = match_linesmen;
    std::vector<uint8_t> state(sizeof(MatchState));
    std::memcpy(state.data(), &match_state, sizeof(MatchState));
    const int write_index = replay_ring.write_index;
    run_replay();
    EXPECT_EQ(match_state.replay_running, 0);
    EXPECT_EQ(replay_ring.write_index, write_index);
    // Compared field by field where the screen keeps its own fields (positions drawn).
    for (int i = 0; i < MATCH_PLAYERS; ++i) {
        EXPECT_EQ(match_players[i].x, players[i].x) << i;
        EXPECT_EQ(match_players[i].y, players[i].y) << i;
        EXPECT_EQ(match_players[i].frame, players[i].frame) << i;
        EXPECT_EQ(match_players[i].facing, players[i].facing) << i;
        EXPECT_EQ(match_players[i].action, players[i].action) << i;
        EXPECT_EQ(match_players[i].target_x, players[i].target_x) << i;
        EXPECT_EQ(match_players[i].mode, players[i].mode) << i;
    }
    EXPECT_EQ(match_ball.x, ball.x);
    EXPECT_EQ(match_ball.y, ball.y);
    EXPECT_EQ(match_ball.height, ball.height);
    EXPECT_EQ(match_ball.holder, ball.holder);
    EXPECT_EQ(match_ball.mode, ball.mode);
    EXPECT_EQ(match_referee.x, referee.x);
    EXPECT_EQ(match_linesmen[1].x, linesmen[1].x);
    EXPECT_EQ(std::memcmp(state.data(), &match_state, sizeof(MatchState)), 0);
    // The screen is the match screen again, on the display.
    EXPECT_TRUE(display_is_buffer());
    // And the match plays on from there as it would have.
    play_steps(50);
}

}  // namespace
}  // namespace vlm2::test
