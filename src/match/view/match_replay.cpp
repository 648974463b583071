// The replay ring and screen, the goal banner, the close-ups and the
// result icons.
#include "match/view/match_replay.h"

#include <algorithm>
#include <string>

#include "common/fixed_text.h"
#include "match/engine/match_state.h"
#include "match/view/match_panel.h"
#include "match/view/match_scene.h"
#include "match/view/match_screen.h"
#include "match/view/pitch_sheet.h"
#include "platform/host.h"
#include "records/club_records.h"
#include "shell/dos/clock.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/dos/sprites.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

// Keeps recent match moments in a ring, plays them back, and lays banners and pictures over the
// pitch view. record_replay_frame copies the live figures and ball into the ring; run_replay
// writes those frames back over the same live globals, so the ordinary scene drawing shows them,
// and then puts a held copy of the match back. show_goal_banner does not play a replay itself: it
// raises replay_requested, which run_replay clears. The draw target, sprite set, font and colour
// are shared drawing state, so the order of the select calls matters throughout.
ReplayRing replay_ring{};

namespace {

// Takes only what restore_replay_frame writes back. A field added here needs its line there too,
// and a place in HeldMatch if that does not hold it yet.
void frame_into(ReplayFrame& f) {
    for (int i = 0; i < MATCH_PLAYERS; ++i) {
        const MatchPlayer& p = match_players[i];
        f.player_x[i] = p.x;
        f.player_y[i] = p.y;
        f.player_frame[i] = p.frame;
        f.player_facing[i] = p.facing;
        f.player_action[i] = p.action;
    }
    f.ball_x = match_ball.x;
    f.ball_y = match_ball.y;
    f.referee_x = match_referee.x;
    f.referee_y = match_referee.y;
    f.referee_frame = match_referee.frame;
    f.referee_facing = match_referee.facing;
    f.referee_action = match_referee.action;
    for (int k = 0; k < 2; ++k) {
        const MatchPlayer& l = match_linesmen[k];
        f.linesman_x[k] = l.x;
        f.linesman_y[k] = l.y;
        f.linesman_frame[k] = l.frame;
        f.linesman_facing[k] = l.facing;
        f.linesman_action[k] = l.action;
    }
    f.officials_display = match_state.linesmen_facing;
    f.ball_holder = match_ball.holder;
    f.ball_last_holder = match_ball.last_holder;
    f.ball_height = match_ball.height;
    // Only the low byte of the mode goes into the ring; the live mode comes back in full from the
    // held copy after a replay.
    f.ball_mode = static_cast<uint8_t>(match_ball.mode & 0xff);
    f.ball_hidden = match_state.ball_in_hands;
}

// A figure on the pitch put where a frame kept it, in its drawn pose.
void restore_figure(MatchPlayer& m, int16_t x, int16_t y, uint8_t frame, uint8_t facing, uint8_t action) {
    m.x = x;
    m.y = y;
    m.frame = frame;
    m.facing = facing;
    m.action = action;
}

// Everything a replay may touch, kept whole so the match goes on exactly
// as it stood.
struct HeldMatch {
    // The figures are held as whole records, not just the fields a frame carries, so their other
    // values survive as well. Whatever restore_replay_frame or run_replay overwrites in the match
    // must have a member here.
    std::array<MatchPlayer, MATCH_PLAYERS> players;
    MatchPlayer ball, referee;
    std::array<MatchPlayer, 2> linesmen;
    uint8_t linesmen_facing, ball_in_hands;
    int32_t selected;
};

// The values are matched to the members by position, so this list must keep the order in which
// HeldMatch declares them.
HeldMatch hold_match() {
    return {match_players,
            match_ball,
            match_referee,
            match_linesmen,
            match_state.linesmen_facing,
            match_state.ball_in_hands,
            match_state.selected_player};
}

void put_back(const HeldMatch& h) {
    match_players = h.players;
    match_ball = h.ball;
    match_referee = h.referee;
    match_linesmen = h.linesmen;
    match_state.linesmen_facing = h.linesmen_facing;
    match_state.ball_in_hands = h.ball_in_hands;
    match_state.selected_player = h.selected;
}

// The upper screen from the clean match picture, the scene drawn whole.
void restore_upper_screen() {
    // Target and clip are set first because the callers may have left others. The background goes
    // down before the scene and the banner, and the finished picture is presented once at the end.
    set_draw_target(0);
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    if (picture_buffer()) copy_image_rect_to_buffer(0, 0, SCREEN_W - 1, PITCH_VIEW_BOTTOM, picture_buffer());
    select_sprite_set(pitch_sprite_set());
    draw_match_scene();
    remember_draw_positions();
    redraw_move_banner();
    present_rect(0, 0, SCREEN_W - 1, PITCH_VIEW_BOTTOM);
}

// Icon k starts at column 257 + 18 * k, so the seven icons run from 257 to 382. Drawing, lighting
// and hot areas all rely on this spacing.
constexpr int REPLAY_ICON_X = 257, REPLAY_ICON_Y = 390, REPLAY_ICON_SIZE = 18;
constexpr int REPLAY_EXIT = 7;

void draw_replay_controls(int mode) {
    select_sprite_set(pitch_sprite_set());
    for (int k = 0; k < 7; ++k)
        draw_sprite(FRAME_REPLAY_ICONS + k, REPLAY_ICON_X + REPLAY_ICON_SIZE * k, REPLAY_ICON_Y);
    // The whole row is drawn unlit first, which wipes the last lit icon; then one is drawn over
    // it. The fixed columns are those of icons 1 to 5: 275, 293, 311, 329 and 347. Icons 0 and 6
    // are lit only by run_replay, at the moment they are clicked.
    switch (mode) {
        case REPLAY_PLAY:
            draw_sprite(FRAME_LIT_PLAY, 329, REPLAY_ICON_Y);
            break;
        case REPLAY_PAUSE:
            draw_sprite(FRAME_LIT_PAUSE, 311, REPLAY_ICON_Y);
            break;
        case REPLAY_BACKWARDS:
            draw_sprite(FRAME_LIT_BACKWARDS, 293, REPLAY_ICON_Y);
            break;
        case REPLAY_FAST:
            draw_sprite(FRAME_LIT_FAST_FORWARD, 347, REPLAY_ICON_Y);
            break;
        default:
            draw_sprite(FRAME_LIT_FAST_REWIND, 275, REPLAY_ICON_Y);
            break;
    }
    present_rect(REPLAY_ICON_X, REPLAY_ICON_Y, REPLAY_ICON_X + 7 * REPLAY_ICON_SIZE - 1,
                 REPLAY_ICON_Y + REPLAY_ICON_SIZE - 1);
}

void draw_position_bar(int p) {
    set_colour(PANEL_TEXT);
    draw_frame_rect(257, 410, 383, 416);
    set_colour(PANEL_SHADOW);
    fill_rect(258, 411, 382, 415);
    set_colour(CARD_YELLOW_COLOUR);
    // The inside of the frame is 125 columns wide, 258 to 382. As p stays below REPLAY_FRAMES, the
    // quotient is at most 124 and the bar ends at 382 at the latest; at p = 0 one column is still
    // lit.
    fill_rect(258, 411, 258 + p * 125 / REPLAY_FRAMES, 415);
    present_rect(257, 410, 383, 416);
}

// The replay's hot areas: the seven icons and "Exit".
const HotspotButton* replay_buttons() {
    // Built on the first call and kept, so the pointer handed out stays valid. The ids 0 to 6 are
    // the icon numbers that the switch in run_replay tests.
    static const std::array<HotspotButton, 9> table = [] {
        std::array<HotspotButton, 9> t{};
        for (int k = 0; k < 7; ++k)
            t[k] = {REPLAY_ICON_X + REPLAY_ICON_SIZE * k,
                    REPLAY_ICON_Y,
                    REPLAY_ICON_X + REPLAY_ICON_SIZE * k + REPLAY_ICON_SIZE - 1,
                    REPLAY_ICON_Y + REPLAY_ICON_SIZE - 1,
                    k,
                    NO_HOT_KEY};
        t[7] = {280, 420, 360, 440, REPLAY_EXIT, 'X'};
        // The table is passed on as a bare pointer without a length, so this closing entry with -1
        // must stay last.
        t[8] = {-1, 0, 0, 0, 0, NO_HOT_KEY};
        return t;
    }();
    return table.data();
}

}  // namespace

void clear_replay() {
    replay_ring.write_index = 0;
    // The old frames are not wiped; this flag keeps run_replay from showing them until the ring
    // has been filled anew.
    replay_ring.not_full = 1;
    match_state.replay_running = 0;
    match_state.replay_requested = 0;
}

// write_index names the slot to fill next. Once the ring has gone round, that slot holds the
// oldest frame, and the one before it the newest.
void record_replay_frame() {
    ReplayRing& r = replay_ring;
    r.write_index = std::clamp(r.write_index, 0, REPLAY_FRAMES - 1);
    frame_into(r.frames[r.write_index]);
    // Filling the last slot sends the index back to 0 and marks the ring full. From then on each
    // new frame overwrites the oldest.
    if (++r.write_index >= REPLAY_FRAMES) {
        r.write_index = 0;
        r.not_full = 0;
    }
}

void restore_replay_frame(int k) {
    // The double remainder brings any k into the ring, even a negative one: for k = -1 the inner
    // remainder is -1, and adding REPLAY_FRAMES gives the last slot. Callers can therefore add an
    // offset to write_index without wrapping it.
    const ReplayFrame& f = replay_ring.frames[((k % REPLAY_FRAMES) + REPLAY_FRAMES) % REPLAY_FRAMES];
    for (int i = 0; i < MATCH_PLAYERS; ++i)
        restore_figure(match_players[i], f.player_x[i], f.player_y[i], f.player_frame[i], f.player_facing[i],
                       f.player_action[i]);
    match_ball.x = f.ball_x;
    match_ball.y = f.ball_y;
    restore_figure(match_referee, f.referee_x, f.referee_y, f.referee_frame, f.referee_facing, f.referee_action);
    for (int j = 0; j < 2; ++j)
        restore_figure(match_linesmen[j], f.linesman_x[j], f.linesman_y[j], f.linesman_frame[j], f.linesman_facing[j],
                       f.linesman_action[j]);
    match_state.linesmen_facing = f.officials_display;
    match_ball.holder = f.ball_holder;
    match_ball.last_holder = f.ball_last_holder;
    match_ball.height = f.ball_height;
    match_ball.mode = f.ball_mode;
    match_state.ball_in_hands = f.ball_hidden;
}

// The mode is itself the signed number of frames to move. On reaching either end the position is
// held there and the mode becomes pause: p = 1 with a mode of -2 gives -1, which is set to 0.
void step_replay_position(int& p, int& mode) {
    p += mode;
    if (p >= REPLAY_FRAMES - 1 && mode > 0) {
        p = REPLAY_FRAMES - 1;
        mode = REPLAY_PAUSE;
    } else if (p <= 0 && mode < 0) {
        p = 0;
        mode = REPLAY_PAUSE;
    }
}

void run_replay() {
    ReplayRing& r = replay_ring;
    match_state.replay_requested = 0;
    // A ring that has not gone round yet has unwritten or stale slots from write_index on, so
    // nothing is shown. The request is cleared before this test and does not linger.
    if (r.not_full) return;
    match_state.replay_running = 1;
    // This must come before the selection is cleared and the first frame restored, or the replay's
    // values would be held as the live match.
    const HeldMatch held = hold_match();
    match_state.selected_player = -1;
    FontDescriptor* font = current_font();
    set_draw_target(0);
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    // The panel strip darkened under the replay's own controls.
    shade_rect(0, 359, SCREEN_W - 1, SCREEN_H - 1);
    select_font(&newfont8);
    set_colour(PANEL_TEXT);
    draw_text_centred("Replay Controls", 320, 367);
    select_sprite_set(tools_sprite_set());
    set_colour(DIALOG_TEXT_COLOUR);
    draw_button(STEEL_BUTTONS, 280, 422, 360, "Exit", 320, 425);
    present_rect(0, 359, SCREEN_W - 1, SCREEN_H - 1);
    flush_input();

    int p = 0, mode = REPLAY_PLAY, tick = 0;
    bool blink_shown = false;
    for (bool done = false; !done; ++tick) {
        // With a full ring write_index is the oldest frame, so p = 0 is the start of the replay
        // and p = REPLAY_FRAMES - 1 the latest moment.
        restore_replay_frame(r.write_index + p);
        redraw_match_frame();
        draw_replay_controls(mode);
        draw_position_bar(p);
        // The blinking "R" in the corner of the pitch view.
        const bool show_r = (tick / 5) % 2 == 0;
        // The letter is on for five passes and off for five: ticks 0 to 4 show it, 5 to 9 do not.
        // The corner is restored and presented only when that changes.
        if (show_r != blink_shown || tick == 0) {
            blink_shown = show_r;
            if (picture_buffer()) copy_image_rect_to_buffer(36, 20, 60, 40, picture_buffer());
            if (show_r) {
                select_font(&newfont);
                set_colour(CARD_YELLOW_COLOUR);
                draw_text("R", 40, 24);
                select_font(&newfont8);
            }
            present_rect(36, 20, 60, 40);
        }
        pace_replay_frame();
        const int32_t key = poll_input();
        // -1 matches no case, so a pass without a button falls through to the stepping below and
        // the replay runs on in its present mode.
        int button = -1;
        if (key == INPUT_LEFT_PRESS) {
            button = hit_button_table(replay_buttons());
        } else if (key == 27) {
            button = REPLAY_EXIT;
        } else if (key > 0) {
            button = find_button_by_key(key, replay_buttons());
        }
        switch (button) {
            case 0:  // go to start: the icon shows pressed a moment
                // The lit icon is presented at once, since the next full drawing comes only after
                // the delay. The next pass draws the row afresh and so puts it out.
                draw_sprite(FRAME_LIT_FAST_REWIND, REPLAY_ICON_X, REPLAY_ICON_Y);
                present_rect(REPLAY_ICON_X, REPLAY_ICON_Y, REPLAY_ICON_X + 17, REPLAY_ICON_Y + 17);
                delay_hundredths(13);
                p = 0;
                mode = REPLAY_PAUSE;
                // This continues the for loop, not the switch: the stepping is skipped, but tick
                // still advances.
                continue;
            case 1:
                mode = REPLAY_FAST_BACK;
                break;
            case 2:
                mode = REPLAY_BACKWARDS;
                break;
            case 3:
                mode = REPLAY_PAUSE;
                break;
            case 4:
                mode = REPLAY_PLAY;
                break;
            case 5:
                mode = REPLAY_FAST;
                break;
            case 6:
                draw_sprite(FRAME_LIT_FAST_FORWARD, REPLAY_ICON_X + 6 * REPLAY_ICON_SIZE, REPLAY_ICON_Y);
                present_rect(REPLAY_ICON_X + 6 * REPLAY_ICON_SIZE, REPLAY_ICON_Y,
                             REPLAY_ICON_X + 7 * REPLAY_ICON_SIZE - 1, REPLAY_ICON_Y + 17);
                delay_hundredths(13);
                p = REPLAY_FRAMES - 1;
                mode = REPLAY_PAUSE;
                continue;
            case REPLAY_EXIT:
                done = true;
                continue;
            default:
                break;
        }
        step_replay_position(p, mode);
    }
    // The match as it stood when the replay began, on the screen set up again.
    put_back(held);
    select_font(font);
    // The held match is already back, so the screen is set up from the live state and not from the
    // last replay frame. replay_running stays set until this is finished.
    setup_match_screen(SCREEN_AFTER_REPLAY);
    match_state.replay_running = 0;
}

// kick_off_side must already name the side that conceded when this is called, because outside a
// shoot-out the scoring side is worked out from it.
void show_goal_banner(int shooter) {
    MatchState& m = match_state;
    flush_input();
    FontDescriptor* font = current_font();
    // The ball goes off the pitch while the banner shows.
    const MatchPlayer ball = match_ball;
    // The targets move along with the position; the copy taken above keeps all four values for the
    // end of the banner.
    match_ball.x = match_ball.y = match_ball.target_x = match_ball.target_y = -10;
    set_draw_target(0);
    select_sprite_set(pitch_sprite_set());
    erase_players();
    erase_ball();
    erase_marker();
    draw_match_scene();
    present_match_changes();
    remember_draw_positions();

    const bool valid = shooter >= 0 && shooter < MATCH_PLAYERS;
    // Indices 0 to 10 are side 0 and those from 11 on side 1. A shooter out of range counts as
    // side 0, which matters only in a shoot-out.
    const int shooter_side = valid && shooter >= 11 ? 1 : 0;
    // The scoring side: the shooter's, or the other one for an own goal
    // (the side that concedes kicks off next).
    const int side = m.shoot_out ? shooter_side : 1 - (m.kick_off_side & 1);
    // An assist needs a valid passer on the shooter's side who is not the shooter, and neither a
    // shoot-out nor an own goal. With kick_off_side 0 the scoring side is 1: shooter 14 and last
    // passer 12 give an assist, while shooter 4 has scored an own goal and gives none.
    const int assist = !m.shoot_out && valid && side == shooter_side && m.last_passer >= 0 &&
                               m.last_passer < MATCH_PLAYERS && m.last_passer != shooter &&
                               (m.last_passer >= 11 ? 1 : 0) == shooter_side
                           ? m.last_passer
                           : -1;
    // The taller panel makes room for the two assist lines at rows 232 and 244. The flashing
    // presents the same rectangle, so both must use this value.
    const int bottom = assist >= 0 ? 254 : 230;
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    select_sprite_set(tools_sprite_set());
    draw_panel(226, 70, 414, bottom);
    select_sprite_set(pitch_sprite_set());
    draw_sprite(FRAME_CLOSEUP_GOAL, 272, 106);
    // A shooter out of range or without a record leaves the name empty; the banner is shown all
    // the same.
    const std::string scorer = valid && match_players[shooter].record
                                   ? std::string(text_of(match_players[shooter].record->surname))
                                   : std::string();
    const std::string assister = assist >= 0 && match_players[assist].record
                                     ? std::string(text_of(match_players[assist].record->surname))
                                     : std::string();
    const int colours[2] = {SIDE_COLOURS[side], readable_colour(panel_state.kit_colour[side])};
    // Each line of text lies on a band of the other of the two colours, so
    // that it reads whatever the pitch under the panel: the side's colour
    // and its readable colour are a pair that read on each other.
    auto band = [&](int ground, int y1, int y2) {
        set_colour(ground);
        fill_rect(228, y1, 412, y2);
    };
    auto draw_texts = [&](int colour) {
        const int ground = colour == colours[0] ? colours[1] : colours[0];
        // The big capitals, drawn in the colour (the title font keeps its own gold).
        select_font(&bigfont);
        // The band's height comes from the current font, so the font must be selected before it.
        // The band also wipes the text of the previous flash.
        band(ground, 72, 77 + font_height() + 1);
        set_colour(colour);
        draw_text_centred("GOAL!", 320, 77);
        select_font(&newfont8);
        band(ground, 206, 208 + font_height() + 1);
        set_colour(colour);
        draw_text_centred(scorer, 320, 208);
        if (assist >= 0) {
            band(ground, 230, 244 + font_height() + 1);
            set_colour(colour);
            draw_text_centred("Assist By", 320, 232);
            draw_text_centred(assister, 320, 244);
        }
    };
    select_font(&newfont8);
    draw_texts(colours[0]);
    // The first showing presents a much larger area than the panel; the flashes after it need only
    // the panel's rectangle.
    present_rect(0, 0, SCREEN_W - 1, 340);
    int32_t key = 0;
    for (int flash = 0; flash < 36 && key == 0; ++flash) {
        // The first drawing used colour 0, so the flashes start with colour 1. With 36 flashes of
        // five retraces the banner lasts at most 180 retraces.
        draw_texts(colours[(flash + 1) % 2]);
        present_rect(226, 70, 414, bottom);
        for (int w = 0; w < 5 && key == 0; ++w) {
            wait_vertical_retrace();
            key = poll_input();
            // Letting go of a button that was held when the banner opened must not end it, so a
            // release counts as no input.
            if (key == INPUT_LEFT_RELEASE) key = 0;
        }
    }
    const PointerState& ptr = pointer_state();
    // Other keys and clicks only close the banner, and running out of time leaves key at 0, which
    // asks for nothing.
    if (key == 'R' || (key == INPUT_LEFT_PRESS && ptr.x >= 205 && ptr.x <= 223 && ptr.y >= 98 && ptr.y <= 108))
        match_state.replay_requested = 1;
    // The ball goes back before the scene is redrawn, so that it is drawn at its real place again.
    match_ball = ball;
    restore_upper_screen();
    select_font(font);
}

void show_event_closeup(int picture, int x, int y) {
    // Cleared first, so that the same close-up is not left pending after it has been shown.
    match_state.pending_closeup = -1;
    flush_input();
    set_draw_target(0);
    select_sprite_set(pitch_sprite_set());
    erase_match_sprites();
    draw_match_scene();
    remember_draw_positions();
    select_sprite_set(tools_sprite_set());
    // The bounds are inclusive, so adding 95 gives a panel 96 pixels square, laid down before the
    // picture.
    draw_panel(x, y, x + 95, y + 95);
    select_sprite_set(pitch_sprite_set());
    draw_sprite(picture, x, y);
    present_rect(0, 0, SCREEN_W - 1, PITCH_VIEW_BOTTOM);
    // A faster match shortens the close-up: one step per frame waits 150, three steps 50. The
    // lower limit of 1 keeps the division from meeting a zero.
    const int steps = std::max(1, match_state.steps_per_frame);
    wait_for_input_timeout(150 / steps);
    restore_upper_screen();
}

// Nothing is presented here, so the caller has to present the area, including the one-pixel border
// around the icon.
void draw_result_icon(int sprite, int y) {
    // The caller's sprite set is remembered and selected again right after the icon, so a caller
    // in the middle of its own drawing can go on.
    const std::span<SpriteFrameHeader> set = current_sprite_set();
    select_sprite_set(pitch_sprite_set());
    draw_sprite(sprite, 314, y);
    select_sprite_set(set);
    set_colour(8);
    // The border is one closed path around columns 314 to 329 and rows y to y + 15: the bottom and
    // right edges in one colour, then the top and left in the other. Each line starts where the
    // last one ended, so the order of the calls must stay.
    move_to(313, y + 16);
    line_to(330, y + 16);
    line_to(330, y - 1);
    set_colour(5);
    line_to(313, y - 1);
    line_to(313, y + 16);
}

}  // namespace vlm2
