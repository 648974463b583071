// The pitch view: the projection's table, sprites where the projection puts
// them, the raised ball and its shadow, the four label displays and their
// erasing, the back-to-front order, and many frames of erasing and
// redrawing against a fresh drawing of the same state, on screen too.
#include "match/view/match_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "records/club_records.h"
#include "view_fixture.h"

namespace vlm2::test {
namespace {

struct ProjectionCase {
    int x, y;
    int sx, sy;
};

TEST(PitchProjection, PointsOfTheLinesAndTheBandsEnds) {
    const ProjectionCase cases[] = {
        {0, 0, 80, 55},        // far touchline, left corner
        {640, 0, 560, 55},     // far touchline, right corner
        {0, 400, 0, 347},      // near touchline
        {640, 400, 640, 347},  //
        {320, 0, 320, 55},     // the halfway line is upright
        {0, 200, 45, 181},     // band 8 starts at row 126
        {600, 120, 547, 126},  //
        {160, 300, 172, 258},  //
        {100, 440, 93, -100},  // off the pitch: out of sight above the view
        {0, 450, -13, 395},    // past the table: the last band carries on
        {0, -25, 83, 41},      // before it: the first band carries on
    };
    for (const ProjectionCase& c : cases) {
        const ScreenPoint p = project_point(c.x, c.y);
        EXPECT_EQ(p.x, c.sx) << c.x << "," << c.y;
        EXPECT_EQ(p.y, c.sy) << c.x << "," << c.y;
    }
    // x 320 by either formula on every row.
    for (int y = -20; y <= 430; y += 7) EXPECT_EQ(project_point(320, y).x, 320) << y;
    // Rows grow with pitch y and stay within the table past both ends.
    int last = project_point(0, -60).y;
    for (int y = -59; y <= 520; ++y) {
        if (y == 440) continue;
        const int row = project_point(0, y).y;
        EXPECT_GE(row, last) << y;
        last = row;
    }
}

class MatchSceneTest : public ViewTest {
protected:
    // Columns of the label strip above a player's point that differ from the pitch.
    static int label_ink_span(int sx, int sy, int& left, int& right) {
        left = 9999;
        right = -9999;
        int n = 0;
        const uint8_t* display = shown();
        for (int y = sy - 34; y <= sy - 28; ++y)
            for (int x = sx - 60; x <= sx + 60; ++x)
                if (display[y * SCREEN_W + x] != pitch_at(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    ++n;
                }
        return n;
    }
};

TEST_F(MatchSceneTest, APlayerIsDrawnWhereTheProjectionPutsHim) {
    begin();
    clear_pitch();
    stand(5, 200, 150);
    match_players[5].facing = 2 * 7;
    match_players[5].frame = 3;
    stand(14, 450, 300);
    match_players[14].action = ACTION_SLIDE;
    match_players[14].frame = 2;
    match_players[14].facing = 6 * 7;
    draw_match_scene();
    const ScreenPoint home = project_point(200, 150);
    EXPECT_EQ(match_players[5].screen_x, home.x);
    EXPECT_EQ(match_players[5].screen_y, home.y);
    EXPECT_TRUE(frame_drawn_at(FRAME_HOME_WALK + 2 * 7 + 3, home.x, home.y));
    const ScreenPoint away = project_point(450, 300);
    EXPECT_TRUE(frame_drawn_at(FRAME_SLIDE + 40 + 6 * 5 + 2, away.x, away.y));
    // The boxes come from the frames' headers.
    EXPECT_EQ(match_players[14].box_left, PITCH_SHEET[9].hot_x);
    EXPECT_EQ(match_players[14].box_right, PITCH_SHEET[9].width - 1 - PITCH_SHEET[9].hot_x);
    // Nothing spills below the pitch view.
    stand(6, 300, 400);
    match_players[6].action = ACTION_FALL;
    match_players[6].frame = 3;
    draw_match_scene();
    for (int x = 0; x < SCREEN_W; ++x) ASSERT_EQ(at(x, PITCH_VIEW_BOTTOM + 1), pitch_at(x, PITCH_VIEW_BOTTOM + 1));
}

TEST_F(MatchSceneTest, FramesFollowTheActionsAndTheKeepersAndOfficialsHaveTheirOwn) {
    begin();
    struct Case {
        int index;
        uint8_t action;
        int facing_d, frame, x, y;
        int expected;
    };
    const Case cases[] = {
        {3, ACTION_NONE, 1, 6, 200, 100, FRAME_HOME_WALK + 7 + 6},
        {13, ACTION_KICK, 5, 4, 200, 100, FRAME_KICK + 40 + 25 + 4},
        {0, ACTION_NONE, 2, 0, 40, 200, FRAME_KEEPER_WALK + 14},
        {11, ACTION_KICK, 6, 1, 600, 200, FRAME_KEEPER_KICK + 5 + 1},
        {11, ACTION_DIVE_UP, 6, 2, 600, 200, FRAME_DIVE_UP + 12 + 2},
        {0, ACTION_DIVE_DOWN, 2, 5, 30, 200, FRAME_DIVE_DOWN + 5},
        {7, ACTION_FALL, 7, 3, 200, 100, FRAME_FALL + 28 + 3},
        {8, ACTION_THROW, 0, 1, 200, 400, FRAME_THROW_BOTTOM + 1},
        {19, ACTION_THROW, 4, 5, 200, 0, FRAME_THROW_TOP + 12 + 5},
    };
    for (const Case& c : cases) {
        MatchPlayer& p = match_players[c.index];
        p.action = c.action;
        p.facing = static_cast<uint8_t>(c.facing_d * 7);
        p.frame = static_cast<uint8_t>(c.frame);
        p.x = static_cast<int16_t>(c.x);
        p.y = static_cast<int16_t>(c.y);
        EXPECT_EQ(player_frame(c.index), c.expected) << c.index;
    }
    match_referee.action = ACTION_KICK;
    match_referee.facing = 3 * 7;
    match_referee.frame = 2;
    EXPECT_EQ(referee_frame(), FRAME_REFEREE_SIGNAL + 9 + 2);
    match_state.linesmen_facing = 0;
    const int values[6] = {236, 251, 241, 246, 224, 230};
    for (int v = 0; v < 6; ++v) {
        match_linesmen[0].facing = static_cast<uint8_t>(v);
        match_linesmen[0].frame = 1;
        EXPECT_EQ(linesman_frame(match_linesmen[0]), values[v] + 1);
    }
    match_state.linesmen_facing = 1;
    match_linesmen[0].facing = 2 * 7;
    EXPECT_EQ(linesman_frame(match_linesmen[0]), FRAME_OFFICIAL_WALK + 14 + 1);
}

TEST_F(MatchSceneTest, ARaisedBallIsDrawnItsHeightUpWithItsShadowAThirdBack) {
    begin();
    clear_pitch();
    match_ball.x = 300;
    match_ball.y = 240;
    match_ball.height = 21;
    draw_match_scene();
    const ScreenPoint ground = project_point(300, 240);
    EXPECT_TRUE(frame_drawn_at(FRAME_BALL, ground.x - 7, ground.y - 7 - 21));
    const ScreenPoint shadow = project_point(300, 240 - 7);
    EXPECT_TRUE(frame_drawn_at(FRAME_SHADOW, shadow.x - 7, shadow.y - 7));
    // Nothing of the ball at its own ground point.
    EXPECT_EQ(at(ground.x, ground.y), pitch_at(ground.x, ground.y));

    // In a thrower's hands neither the ball nor its shadow is drawn.
    copy_image_to_buffer(picture_buffer());
    match_state.ball_in_hands = 1;
    draw_match_scene();
    EXPECT_FALSE(frame_drawn_at(FRAME_BALL, ground.x - 7, ground.y - 7 - 21));
    EXPECT_FALSE(frame_drawn_at(FRAME_SHADOW, shadow.x - 7, shadow.y - 7));
}

TEST_F(MatchSceneTest, TheFourLabelDisplaysAndAChangeErasingTheOldWidth) {
    begin();
    clear_pitch();
    stand(9, 320, 220);
    const ScreenPoint p = project_point(320, 220);
    const std::string surname(text_of(match_players[9].record->surname));
    ASSERT_FALSE(surname.empty());
    int widths[4] = {};
    for (int display : {DISPLAY_BOTH, DISPLAY_NAMES, DISPLAY_NUMBERS, DISPLAY_NONE}) {
        match_state.name_display = static_cast<uint8_t>(display);
        run_view_frame();
        int l = 0, r = 0;
        const int n = label_ink_span(p.x, p.y, l, r);
        widths[display] = n > 0 ? r - l + 1 : 0;
        // The display shows only what the present labels leave; the old widths are gone.
        if (n > 0) {
            EXPECT_GE(l, p.x - label_half_width(display)) << display;
            EXPECT_LE(r, p.x + label_half_width(display)) << display;
        }
    }
    EXPECT_EQ(widths[DISPLAY_NONE], 0);
    EXPECT_GT(widths[DISPLAY_NUMBERS], 0);
    EXPECT_GT(widths[DISPLAY_NAMES], widths[DISPLAY_NUMBERS]);
    EXPECT_GT(widths[DISPLAY_BOTH], widths[DISPLAY_NAMES]);
    // A player who walked off is neither drawn nor labelled.
    match_state.name_display = DISPLAY_BOTH;
    stand(9, 320, OFF_PITCH_Y);
    run_view_frame();
    int l = 0, r = 0;
    EXPECT_EQ(label_ink_span(p.x, p.y, l, r), 0);
    for (int y = 0; y <= PITCH_VIEW_BOTTOM; ++y)
        for (int x = 280; x < 360; ++x) ASSERT_EQ(at(x, y), pitch_at(x, y)) << x << "," << y;
}

TEST_F(MatchSceneTest, NearerFiguresAreDrawnInFrontWhetherOrNotAMarkerOrShadowLeads) {
    begin();
    clear_pitch();
    // No selected player and no shadow (the ball high off the top): the
    // players alone are sorted.
    match_ball.x = 300;
    match_ball.y = -40;
    match_ball.height = 2;
    stand(4, 300, 215);  // nearer: drawn last, though first in the list
    stand(16, 300, 200);
    draw_match_scene();
    EXPECT_EQ(scene_state.sorted_from, 0);
    const ScreenPoint nearer = project_point(300, 215);
    EXPECT_TRUE(frame_drawn_at(player_frame(4), nearer.x, nearer.y));
    for (int i = scene_state.sorted_from; i + 1 < scene_state.draw_count; ++i)
        EXPECT_LE(scene_state.draw_list[i].y, scene_state.draw_list[i + 1].y);
    // With the marker and shadow both first, sorting starts after them.
    match_state.selected_player = 16;
    match_ball.y = 250;
    draw_match_scene();
    EXPECT_EQ(scene_state.sorted_from, 2);
    EXPECT_EQ(scene_state.draw_list[0].kind, DRAW_MARKER);
    EXPECT_EQ(scene_state.draw_list[1].kind, DRAW_SHADOW);
    EXPECT_TRUE(frame_drawn_at(player_frame(4), nearer.x, nearer.y));
}

TEST_F(MatchSceneTest, ManyFramesOfErasingAndRedrawingEqualAFreshDrawing) {
    begin();
    match_state.restart_countdown = 0;
    match_state.clock_running = 1;
    match_state.selected_player = 7;
    const uint8_t displays[4] = {DISPLAY_BOTH, DISPLAY_NAMES, DISPLAY_NUMBERS, DISPLAY_NONE};
    for (int frame = 0; frame < 600; ++frame) {
        if (frame % 150 == 0) match_state.name_display = displays[(frame / 150) % 4];
        if (frame == 300) match_state.selected_player = -1;
        if (frame == 450) match_state.selected_player = 15;
        run_engine_step();
        run_view_frame();
    }
    // The display shows what the buffer holds in the pitch view.
    const uint8_t* display = shown();
    for (int y = 0; y <= PITCH_VIEW_BOTTOM; ++y)
        for (int x = 0; x < SCREEN_W; ++x) ASSERT_EQ(display[y * SCREEN_W + x], at(x, y)) << x << "," << y;
    // And the buffer is a fresh drawing of the same state.
    std::vector<uint8_t> kept(screen_buffer(0), screen_buffer(0) + SCREEN_BYTES);
    copy_image_to_buffer(picture_buffer());
    draw_match_scene();
    EXPECT_EQ(std::memcmp(kept.data(), screen_buffer(0), SCREEN_BYTES), 0);
}

}  // namespace
}  // namespace vlm2::test
