// The match screen's set-up, its frame, its clicks and its presentation.
#include "match/view/match_screen.h"

#include <algorithm>
#include <string>

#include "common/fixed_text.h"
#include "editions/edition.h"
#include "match/view/match_panel.h"
#include "match/view/match_replay.h"
#include "match/view/match_scene.h"
#include "match/view/pitch_boards.h"
#include "match/view/pitch_sheet.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "setup/load_file.h"
#include "shell/dos/fonts.h"
#include "shell/dos/palette.h"
#include "shell/dos/screen.h"
#include "shell/dos/sound.h"
#include "shell/dos/sprites.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/text.h"

namespace vlm2 {

const std::array<std::array<std::array<uint8_t, 3>, 4>, KIT_COLOUR_COUNT> KIT_COLOURS{{
    {{{100, 9, 0}, {83, 5, 0}, {66, 0, 0}, {50, 0, 0}}},
    {{{13, 0, 100}, {9, 0, 83}, {8, 0, 66}, {6, 0, 50}}},
    {{{100, 84, 0}, {83, 70, 0}, {66, 56, 0}, {50, 42, 0}}},
    {{{100, 100, 100}, {83, 83, 83}, {66, 66, 66}, {50, 50, 50}}},
    {{{50, 50, 50}, {33, 33, 33}, {16, 16, 16}, {0, 0, 0}}},
    {{{89, 0, 100}, {73, 0, 83}, {59, 0, 66}, {45, 0, 50}}},
    {{{56, 91, 100}, {47, 75, 83}, {38, 59, 66}, {28, 45, 50}}},
    {{{0, 91, 0}, {0, 75, 0}, {0, 59, 0}, {0, 45, 0}}},
}};

namespace {

constexpr int MATCH_PALETTE = 5;
constexpr int MATCH_MUSIC = 5;
constexpr int MATCH_SHADE_PERCENT = 35;  // as every palette but the first shades
bool screen_ready = false;
std::string banner_text;  // the move banner's text, shown again after a close-up

// The manager whose slot the screen reads: the home side's when human, else the away side's.
const ManagerSlot* screen_slot() { return match_state.home_slot ? match_state.home_slot : match_state.away_slot; }

// A final of a domestic cup is played at the edition's venue for finals.
bool at_final_venue(const ManagerSlot* slot) {
    return slot && slot->stage == 0 && (slot->competition == 0 || slot->competition == 1 || slot->competition == 255);
}

void draw_venue_line() {
    const ManagerSlot* slot = screen_slot();
    const Club* home = match_state.home_record;
    std::string text;
    if (at_final_venue(slot))
        text = "At  " + std::string(EDITION.cup_final_venue);
    else if (home && home->division == 255)
        text = "Away";
    else if (home)
        text = "At  " + std::string(text_of(home->ground_name));
    FontDescriptor* font = current_font();
    select_font(&newfont8);
    set_colour(PANEL_TEXT);
    // "Away" stands where the other venue lines do: centred at x 320 on this
    // row it would lie on the away half of the team bar, which is drawn over it.
    set_clip_rect(361, 361, 578, 379);
    draw_text(text, 385, 365);
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    select_font(font);
}

bool load_pitch_picture() {
    const int condition = std::clamp<int>(match_state.pitch_condition, 0, 4);
    uint8_t* picture = picture_buffer();
    if (!picture) return false;
    load_picture(PITCH_PICTURES[condition],
                 std::span<std::byte, PICTURE_BYTES>(reinterpret_cast<std::byte*>(picture), PICTURE_BYTES));
    return !last_file_missing;
}

}  // namespace

MatchKits match_kits(uint8_t home_first_byte, uint8_t home_second_byte, uint8_t away_first_byte,
                     uint8_t away_second_byte) {
    MatchKits k{};
    k.first[0] = home_first_byte & 0x07;
    k.second[0] = home_second_byte & 0x07;
    const bool clash = (away_first_byte & 0x07) == k.first[0];
    k.first[1] = (clash ? away_first_byte >> 4 : away_first_byte) & 0x07;
    k.second[1] = (clash ? away_second_byte >> 4 : away_second_byte) & 0x07;
    return k;
}

void write_kits_into_palette(const MatchKits& kits) {
    Palette& p = palette_state().working;
    auto put = [&](int index, const std::array<uint8_t, 3>& rgb) {
        for (int c = 0; c < 3; ++c) p[3 * index + c] = static_cast<uint8_t>(rgb[c] * 63 / 100);
    };
    const int starts[2][2] = {{KIT_HOME_FIRST, KIT_HOME_SECOND}, {KIT_AWAY_FIRST, KIT_AWAY_SECOND}};
    for (int side = 0; side < 2; ++side) {
        for (int s = 0; s < 4; ++s) {
            put(starts[side][0] + s, KIT_COLOURS[kits.first[side]][s]);
            put(starts[side][1] + s, KIT_COLOURS[kits.second[side]][s]);
        }
        put(side == 0 ? TEAM_BAR_HOME_COLOUR : TEAM_BAR_AWAY_COLOUR, KIT_COLOURS[kits.first[side]][0]);
    }
}

bool setup_match_screen(int mode) {
    MatchState& m = match_state;
    set_draw_target(0);
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    if (mode == SCREEN_FULL_SET_UP) {
        fade_to_black();
        start_music(MATCH_MUSIC);
    }
    bool ok = true;
    if (mode != SCREEN_AFTER_REPLAY) {
        if (const ManagerSlot* slot = screen_slot(); slot && slot->pitch <= 4) m.pitch_condition = slot->pitch;
    }
    // The picture and the sheet are read again in every mode: a screen that
    // covered the match (the bench room) uses the picture and work buffers.
    ok &= load_pitch_picture();
    ok &= load_pitch_sheet();
    const Club* h = m.home_record;
    const Club* a = m.away_record;
    const MatchKits kits = match_kits(h ? h->kit_colours : 0, h ? h->second_kit_colours : 0, a ? a->kit_colours : 0,
                                      a ? a->second_kit_colours : 0);
    if (mode == SCREEN_FULL_SET_UP) {
        select_palette(MATCH_PALETTE);
        write_kits_into_palette(kits);
        // The panels over the match shade through the palette with the kits in it.
        build_shade_table(MATCH_SHADE_PERCENT);
        reset_panels();
        panel_state.kit_colour = kits.first;
    } else if (palette_state().selected != MATCH_PALETTE) {
        // A covering screen left its own palette: the match's comes back at once.
        select_palette(MATCH_PALETTE);
        write_kits_into_palette(kits);
        build_shade_table(MATCH_SHADE_PERCENT);
        load_dac_palette(palette_state().working.data());
        palette_state().display = palette_state().working;
    }
    select_sprite_set(pitch_sprite_set());
    if (picture_buffer()) copy_image_to_buffer(picture_buffer());
    // At a human manager's own ground the boards carry his advertisers.
    if (m.home_slot && !at_final_venue(m.home_slot) && h && h->division != 255)
        draw_pitch_board_advertisers(*m.home_slot);
    reset_scene();
    panel_state.force_redraw = 1;
    draw_team_names();
    draw_venue_line();
    panel_state.force_redraw = 0;
    // Every panel drawn afresh over the picture (after a replay or a covering
    // screen too: the picture was copied over the whole strip).
    redraw_all_panels();
    desk_state().drawn_room = -1;
    select_sprite_set(pitch_sprite_set());
    draw_match_scene();
    remember_draw_positions();
    present_screen();
    if (mode == SCREEN_FULL_SET_UP) fade_in_palette(palette_state().working);
    screen_ready = ok;
    banner_text.clear();
    return ok;
}

bool match_screen_ready() { return screen_ready; }
void end_match_screen() { screen_ready = false; }

void present_match_frame() {
    if (!screen_ready) return;
    if (match_state.pending_closeup >= 0) show_event_closeup(match_state.pending_closeup, CLOSEUP_X, CLOSEUP_Y);
    redraw_match_frame();
    draw_ball_holder();
    if (panel_state.speed_drawn != match_state.steps_per_frame && !panel_state.pre_kick_off_row) draw_speed_panel();
    draw_match_panel();
    select_sprite_set(pitch_sprite_set());
}

MatchControl click_match_screen(int x, int y) {
    MatchState& m = match_state;
    PanelState& s = panel_state;
    if (y <= PITCH_VIEW_BOTTOM) {
        const int hit = player_at(x, y);
        if (s.choosing_mark) {
            // The man to mark: an opponent of the selected player.
            const int sel = m.selected_player;
            if (hit >= 0 && sel >= 0 && (hit >= 11) != (sel >= 11)) {
                match_players[sel].instruction = 5;
                match_players[sel].marked = static_cast<uint8_t>(hit);
                s.choosing_mark = 0;
                s.redraw_panel = 1;
            }
            return MatchControl::None;
        }
        if (hit < 0) return MatchControl::None;
        m.selected_player = hit;
        s.redraw_panel = 1;
        return MatchControl::None;
    }
    switch (match_control_at(x, y)) {
        case CONTROL_SPEED_DOWN:
            return MatchControl::SpeedDown;
        case CONTROL_SPEED_UP:
            return MatchControl::SpeedUp;
        case CONTROL_PAUSE:
            return MatchControl::Pause;
        case CONTROL_REPLAY:
            return MatchControl::Replay;
        case CONTROL_SUBS:
            return MatchControl::Subs;
        case CONTROL_NAME_DISPLAY:
            m.name_display = static_cast<uint8_t>((m.name_display + 1) % 4);
            draw_name_display_button();
            return MatchControl::None;
        case CONTROL_HOME_SCORERS_UP:
            scroll_scorers(0, -1);
            return MatchControl::None;
        case CONTROL_HOME_SCORERS_DOWN:
            scroll_scorers(0, 1);
            return MatchControl::None;
        case CONTROL_AWAY_SCORERS_UP:
            scroll_scorers(1, -1);
            return MatchControl::None;
        case CONTROL_AWAY_SCORERS_DOWN:
            scroll_scorers(1, 1);
            return MatchControl::None;
        case CONTROL_SETUP:
            return MatchControl::Setup;
        case CONTROL_KICK_OFF:
        case CONTROL_ROW_KICK_OFF:
            return MatchControl::KickOff;
        case CONTROL_INSTANT:
        case CONTROL_ROW_INSTANT:
            return MatchControl::Instant;
        case CONTROL_CANCEL:
        case CONTROL_ROW_CANCEL: {
            int humans = (m.home_slot != nullptr) + (m.away_slot != nullptr);
            humans = std::max(humans, manager_count);
            return humans > 1 ? MatchControl::None : MatchControl::Cancel;  // greyed with more managers
        }
        case CONTROL_TEAM_TALK_NONE:
            m.team_talk_instructions = 0;
            s.redraw_panel = 1;
            return MatchControl::None;
        case CONTROL_TEAM_TALK:
            m.team_talk_instructions = 1;
            s.redraw_panel = 1;
            return MatchControl::None;
        case CONTROL_INSTRUCTION_NORM:
        case CONTROL_INSTRUCTION_UP:
        case CONTROL_INSTRUCTION_BACK:
        case CONTROL_INSTRUCTION_LEFT:
        case CONTROL_INSTRUCTION_RIGHT:
        case CONTROL_INSTRUCTION_MAN_TO_MAN: {
            const int instruction = match_control_at(x, y) - CONTROL_INSTRUCTION_NORM;
            if (instruction == 5) {
                // "Man 2 Man" waits for a click on the opponent to mark.
                s.choosing_mark = 1;
            } else {
                match_players[m.selected_player].instruction = static_cast<uint8_t>(instruction);
            }
            s.redraw_panel = 1;
            return MatchControl::None;
        }
        default:
            return MatchControl::None;
    }
}

namespace {

// The move banner: the strip restored from the match picture and, with a
// text, darkened under it and the text centred on it.
void draw_banner_strip() {
    set_draw_target(0);
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    if (picture_buffer()) copy_image_rect_to_buffer(BANNER_X1, BANNER_Y1, BANNER_X2, BANNER_Y2, picture_buffer());
    if (!banner_text.empty()) {
        FontDescriptor* font = current_font();
        select_font(&newfont8);
        shade_rect(BANNER_X1, BANNER_Y1, BANNER_X2, BANNER_Y2);
        set_colour(CARD_YELLOW_COLOUR);
        set_clip_rect(BANNER_X1, BANNER_Y1, BANNER_X2, BANNER_Y2);
        draw_text_centred(banner_text, 320, BANNER_TEXT_Y);
        set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
        select_font(font);
    }
    present_rect(BANNER_X1, BANNER_Y1, BANNER_X2, BANNER_Y2);
}

// The match screen as the engine and the driver call it. The engine's own
// calls (banner, effects, clock, score) draw nothing until the screen is set
// up, so a match played without the screen stays silent.
class MatchScreenPresentation : public MatchPresentation {
public:
    void show_goal_banner(int shooter) override {
        if (screen_ready) vlm2::show_goal_banner(shooter);
    }
    void clear_move_banner() override {
        if (screen_ready) vlm2::show_move_banner({});
    }
    void play_effect(int effect) override {
        if (!screen_ready) return;
        // The hard ball's thud only at speeds up to "X4"; the crowd on channel 1.
        if (effect == EFFECT_HARD_BALL && match_state.steps_per_frame > 4) return;
        const bool crowd = effect == EFFECT_CROWD_START || effect == EFFECT_OOH || effect == EFFECT_ROAR;
        vlm2::play_effect(effect, crowd ? 1 : 0);
    }
    void redraw_clock() override {
        if (screen_ready && !match_state.replay_running) draw_match_clock();
    }
    // After a goal: the score and the scorers under the bar.
    void redraw_score() override {
        if (!screen_ready) return;
        draw_score();
        draw_goal_scorers();
    }
    void setup_match_screen(int mode) override { vlm2::setup_match_screen(mode); }
    void present_frame() override { present_match_frame(); }
    void record_replay_frame() override { vlm2::record_replay_frame(); }
    void clear_replay() override { vlm2::clear_replay(); }
    void run_replay() override {
        if (screen_ready) vlm2::run_replay();
    }
    void draw_match_controls(int mode) override {
        if (screen_ready) vlm2::draw_match_controls(mode);
    }
    void draw_speed_panel() override {
        if (screen_ready && !panel_state.pre_kick_off_row) vlm2::draw_speed_panel();
    }
    void draw_subs_button() override {
        if (screen_ready && !panel_state.pre_kick_off_row) vlm2::draw_subs_button();
    }
    MatchControl match_click(int x, int y) override {
        return screen_ready ? click_match_screen(x, y) : MatchControl::None;
    }
    void show_move_banner(std::string_view text) override {
        if (screen_ready) vlm2::show_move_banner(text);
    }
    void draw_result_icon(int icon, int y) override {
        vlm2::draw_result_icon(FRAME_RESULT_GOAL + std::clamp(icon, 0, 2), y);
    }
};

}  // namespace

void show_move_banner(std::string_view text) {
    banner_text = std::string(text);
    draw_banner_strip();
}

void redraw_move_banner() {
    if (!banner_text.empty()) draw_banner_strip();
}

MatchPresentation& match_screen_presentation() {
    static MatchScreenPresentation presentation;
    return presentation;
}

}  // namespace vlm2
