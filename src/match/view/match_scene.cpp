// The pitch view: projection, the draw list and its back-to-front order,
// labels, erasing from the clean pitch picture and the changed rectangles.
#include "match/view/match_scene.h"

#include <algorithm>
#include <string>

#include "common/fixed_text.h"
#include "match/view/pitch_sheet.h"
#include "records/club_records.h"
#include "setup/load_file.h"
#include "shell/dos/fonts.h"
#include "shell/dos/screen.h"
#include "shell/dos/sprites.h"
#include "shell/dos/startup.h"
#include "shell/toolkit/text.h"

namespace vlm2 {

// Draws the moving objects of the pitch view each frame by erasing last frame's places from the
// clean pitch picture, drawing the new sprites and presenting just the touched rectangles. A pitch
// position becomes a screen point, then a draw-list entry, and finally a pair of changed
// rectangles, old place and new. The frame's lists and the previous places of ball, shadow and
// marker live in this shared state; players and officials carry their own previous places. Erasing
// must come before drawing, and the positions are remembered last, because erasing and presenting
// both read the previous ones. Call reset_scene before the first frame so that no stale place is
// erased.
SceneState scene_state{};

namespace {

constexpr int BALL_AROUND = 7;     // the ball and shadow frames are drawn 7 up and left
constexpr int MARKER_AROUND = 11;  // the marker 11 up and left
constexpr int LABEL_ABOVE = 34;    // a label's top row above the player's point
constexpr int LABEL_BOTTOM = 28;   // its strip ends 28 rows above
constexpr int LABEL_COLOUR = 15;
constexpr int NO_MARKER = -1000;

// A y at or beyond OFF_PITCH_Y marks a player who is out of play. He keeps his draw-list entry and
// box, but gets no sprite, label or marker.
bool off_pitch(const MatchPlayer& p) { return p.y >= OFF_PITCH_Y; }

// Copies the clean pitch picture back over a rectangle, within the pitch view.
void restore_rect(int x1, int y1, int x2, int y2) {
    // Both corners are inclusive. Without a clean picture nothing is restored.
    const uint8_t* picture = picture_buffer();
    if (!picture) return;
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, SCREEN_W - 1);
    y2 = std::min(y2, PITCH_VIEW_BOTTOM);
    // A place wholly outside the view ends here: a previous x of -1000 clamps x1 to 0 but leaves
    // x2 at -1000.
    if (x2 < x1 || y2 < y1) return;
    copy_image_rect_to_buffer(x1, y1, x2, y2, picture);
}

// Rectangles are stored unclipped; present_match_changes sets the clip before handing them on. A
// full list drops further ones silently, and their part of the display would stay stale.
void add_change(int x1, int y1, int x2, int y2) {
    SceneState& s = scene_state;
    if (s.change_count >= CHANGE_LIST_SIZE) return;
    s.changes[s.change_count++] = {x1, y1, x2, y2};
}

// The capacity matches a full frame exactly: marker, shadow, 22 players, ball and three officials
// make 28. Another kind of object needs a larger DRAW_LIST_SIZE, or the last entries vanish
// without notice.
void add_entry(int frame, int x, int y, int kind) {
    SceneState& s = scene_state;
    if (s.draw_count >= DRAW_LIST_SIZE) return;
    s.draw_list[s.draw_count++] = {frame, x, y, kind};
}

std::string label_text(const MatchPlayer& p, int display) {
    const std::string number = std::to_string(p.shirt);
    std::string surname;
    // A player without a record has an empty surname, so in the names display draw_label shows
    // nothing for him.
    if (p.record) surname = text_of(p.record->surname);
    switch (display) {
        case DISPLAY_NUMBERS:
            return number;
        case DISPLAY_NAMES:
            return surname;
        case DISPLAY_BOTH:
            return number + " " + surname;
        default:
            return {};
    }
}

void draw_label(const MatchPlayer& p, int display) {
    const int half = label_half_width(display);
    if (half == 0) return;
    const std::string text = label_text(p, display);
    if (text.empty()) return;
    const int top = p.screen_y - LABEL_ABOVE;
    // The clip is the same strip that erase_players restores later, 34 to 28 rows above the point.
    // A long surname is cut at the sides instead of leaving pixels that no erase would reach.
    set_clip_rect(std::max(0, p.screen_x - half), std::max(0, top), std::min(SCREEN_W - 1, p.screen_x + half),
                  std::min(PITCH_VIEW_BOTTOM, p.screen_y - LABEL_BOTTOM));
    FontDescriptor* font = current_font();
    select_font(&smallfnt);
    set_colour(LABEL_COLOUR);
    draw_text_centred(text, p.screen_x, top);
    select_font(font);
    // Back to the whole pitch view, because the player's own sprite is drawn right after his
    // label.
    set_clip_rect(0, 0, SCREEN_W - 1, PITCH_VIEW_BOTTOM);
}

// Gives inclusive screen corners, from last frame's point and box or from the current ones. The
// two sets must not be mixed: the sprite frame may have changed size between frames.
void box_of(const MatchPlayer& p, bool previous, int& x1, int& y1, int& x2, int& y2) {
    if (previous) {
        x1 = p.previous_screen_x - p.previous_box_left;
        y1 = p.previous_screen_y - p.previous_box_up;
        x2 = p.previous_screen_x + p.previous_box_right;
        y2 = p.previous_screen_y + p.previous_box_down;
    } else {
        x1 = p.screen_x - p.box_left;
        y1 = p.screen_y - p.box_up;
        x2 = p.screen_x + p.box_right;
        y2 = p.screen_y + p.box_down;
    }
}

void restore_box(const MatchPlayer& p) {
    int x1, y1, x2, y2;
    box_of(p, true, x1, y1, x2, y2);
    restore_rect(x1, y1, x2, y2);
}

void add_box_change(const MatchPlayer& p, bool previous) {
    int x1, y1, x2, y2;
    box_of(p, previous, x1, y1, x2, y2);
    add_change(x1, y1, x2, y2);
}

}  // namespace

std::span<SpriteFrameHeader> pitch_sprite_set() {
    // Built once and kept for the whole run, so every caller gets a span over the same headers,
    // including the set that load_pitch_sheet initialises.
    static std::array<SpriteFrameHeader, PITCH_SHEET.size()> headers = [] {
        std::array<SpriteFrameHeader, PITCH_SHEET.size()> h{};
        for (std::size_t g = 0; g < PITCH_SHEET.size(); ++g) {
            const PitchSheetGroup& p = PITCH_SHEET[g];
            h[g] = {p.width, p.height, p.frames, SPRITE_TRANSPARENT, p.hot_x, p.hot_y, nullptr, 0};
        }
        return h;
    }();
    return headers;
}

bool load_pitch_sheet() {
    const std::span<uint8_t> work = work_buffer();
    // The sheet is used in place in the shared work buffer, so whatever overwrites that buffer
    // later also requires the sheet to be loaded again.
    if (work.size() < static_cast<std::size_t>(PITCH_SHEET_BYTES)) return false;
    const std::size_t n = load_file("pitch.spr", std::as_writable_bytes(work));
    // A longer file is accepted; only its first PITCH_SHEET_BYTES go to the sprite set.
    if (last_file_missing || n < static_cast<std::size_t>(PITCH_SHEET_BYTES)) return false;
    init_sprite_set(pitch_sprite_set(), work.first(static_cast<std::size_t>(PITCH_SHEET_BYTES)));
    return true;
}

void project_object(MatchPlayer& object) {
    const ScreenPoint p = project_point(object.x, object.y);
    object.screen_x = static_cast<int16_t>(p.x);
    object.screen_y = static_cast<int16_t>(p.y);
}

void project_all() {
    project_object(match_ball);
    // The shadow is the projection of a point a third of the ball's height further up the pitch,
    // in whole units: with y 100 and height 10 it is projected from y 97. The ball's own screen
    // point stays on the ground here; its height is subtracted only when it is drawn.
    const ScreenPoint shadow = project_point(match_ball.x, match_ball.y - match_ball.height / 3);
    scene_state.shadow_x = shadow.x;
    scene_state.shadow_y = shadow.y;
    project_object(match_referee);
    for (MatchPlayer& l : match_linesmen) project_object(l);
    for (MatchPlayer& p : match_players) project_object(p);
}

void reset_scene() {
    SceneState& s = scene_state;
    s.draw_count = 0;
    s.change_count = 0;
    s.sorted_from = 0;
    s.previous_marker_x = s.previous_marker_y = NO_MARKER;
    s.marker_drawn = 0;
    // No label strip has been drawn under another display, so the old and current displays start
    // out equal.
    s.previous_display = match_state.name_display;
    // Nothing was drawn yet: every previous place is an empty box far off.
    auto forget = [](MatchPlayer& p) {
        p.previous_screen_x = p.previous_screen_y = NO_MARKER;
        p.previous_box_left = p.previous_box_up = p.previous_box_right = p.previous_box_down = 0;
    };
    for (MatchPlayer& p : match_players) forget(p);
    forget(match_referee);
    for (MatchPlayer& l : match_linesmen) forget(l);
    s.previous_ball_x = s.previous_ball_y = NO_MARKER;
    s.previous_shadow_x = s.previous_shadow_y = NO_MARKER;
}

// Drawing, erasing and presenting all take the strip width from here, which keeps them in step.
// Zero tells them to skip the label, and also covers unknown display values.
int label_half_width(int display) {
    switch (display) {
        case DISPLAY_NUMBERS:
            return 10;
        case DISPLAY_NAMES:
            return 40;
        case DISPLAY_BOTH:
            return 50;
        default:
            return 0;
    }
}

int player_frame(int index) {
    const MatchPlayer& p = match_players[index];
    const int away = index >= 11 ? 1 : 0;
    const bool keeper = index == 0 || index == 11;
    // Seven facing steps share one of eight drawn directions: facing 23 gives 3, and 56 wraps
    // round to 0.
    const int d = (p.facing / 7) % 8;
    const int f = p.frame;
    switch (p.action) {
        case ACTION_KICK:
            // Keepers have only two kick directions, d 0 to 3 and 4 to 7, and both teams' keepers
            // share the pictures. The upper limit on f, here and below, holds an overlong
            // animation on its last picture instead of running into the next direction's.
            if (keeper) return FRAME_KEEPER_KICK + (d / 4) * 5 + std::min(f, 4);
            // For example, index 14 with facing 23 and frame 2 gives FRAME_KICK + 40 + 15 + 2.
            return FRAME_KICK + away * 40 + d * 5 + std::min(f, 4);
        case ACTION_FALL:
            return FRAME_FALL + away * 32 + d * 4 + std::min(f, 3);
        case ACTION_DIVE_UP:
            // Dives have no direction or team part; the half of the pitch alone chooses between
            // two sets 12 frames apart.
            return FRAME_DIVE_UP + std::min(f, 5) + (p.x >= CENTRE_X ? 12 : 0);
        case ACTION_DIVE_DOWN:
            return FRAME_DIVE_DOWN + std::min(f, 5) + (p.x >= CENTRE_X ? 12 : 0);
        case ACTION_SLIDE:
            return FRAME_SLIDE + away * 40 + d * 5 + std::min(f, 4);
        case ACTION_THROW:
            return (p.y > 199 ? FRAME_THROW_BOTTOM : FRAME_THROW_TOP) + away * 12 + std::min(f, 5);
        default: {
            const int base = keeper ? FRAME_KEEPER_WALK : (away ? FRAME_AWAY_WALK : FRAME_HOME_WALK);
            return base + d * 7 + std::min(f, 6);
        }
    }
}

int referee_frame() {
    const MatchPlayer& r = match_referee;
    const int d = (r.facing / 7) % 8;
    // Any action at all selects the signal pictures, three per direction: facing 30 and frame 1
    // give offset 4 * 3 + 1 = 13.
    if (r.action != ACTION_NONE) return FRAME_REFEREE_SIGNAL + d * 3 + std::min<int>(r.frame, 2);
    return FRAME_OFFICIAL_WALK + d * 7 + std::min<int>(r.frame, 6);
}

int linesman_frame(const MatchPlayer& l) {
    // Here facing is a direction, as for the referee. Otherwise it is a row number into
    // LINESMAN_LINE_FRAMES, limited to 5, so the flag must agree with how facing was set.
    if (match_state.linesmen_facing) return FRAME_OFFICIAL_WALK + ((l.facing / 7) % 8) * 7 + std::min<int>(l.frame, 6);
    const int v = std::min<int>(l.facing, 5);
    // The running frames along the line come in sixes, the others in fives.
    const int last = v >= 4 ? 5 : 4;
    return LINESMAN_LINE_FRAMES[v] + std::min<int>(l.frame, last);
}

void set_sprite_box(MatchPlayer& object, int frame) {
    const SpriteFrameHeader* h = nullptr;
    const uint8_t* pixels = nullptr;
    if (!find_sprite_frame(frame, h, pixels)) {
        // An unknown frame shrinks the box to the single point of the object, so no size from an
        // earlier frame lingers.
        object.box_left = object.box_up = object.box_right = object.box_down = 0;
        return;
    }
    object.box_left = h->hot_x;
    object.box_up = h->hot_y;
    // The extents are inclusive, hence the -1: a sprite 20 wide with its hot spot at 9 reaches 9
    // left and 10 right, 20 columns in all.
    object.box_right = static_cast<int16_t>(h->width - 1 - h->hot_x);
    object.box_down = static_cast<int16_t>(h->height - 1 - h->hot_y);
}

void add_marker_sprite() {
    const int s = match_state.selected_player;
    if (s < 0 || s >= MATCH_PLAYERS || off_pitch(match_players[s])) return;
    add_entry(FRAME_MARKER, match_players[s].screen_x, match_players[s].screen_y, DRAW_MARKER);
}

void add_shadow_sprite() {
    // A ball beyond the upper edge has a shadow only if its height makes up the distance: y -5
    // with height 3 has none, with height 5 it has one.
    if (match_ball.y + match_ball.height < 0) return;
    add_entry(FRAME_SHADOW, scene_state.shadow_x, scene_state.shadow_y, DRAW_SHADOW);
}

void add_player_sprites() {
    for (int i = 0; i < MATCH_PLAYERS; ++i) {
        MatchPlayer& p = match_players[i];
        const int frame = player_frame(i);
        // The box must be fresh before presenting and remembering, which both read it. It is set
        // for off-pitch players too.
        set_sprite_box(p, frame);
        // The engine index serves as the kind. It is never negative, so it cannot collide with the
        // negative DRAW_ constants.
        add_entry(frame, p.screen_x, p.screen_y, i);
    }
}

void add_ball_sprite() {
    // An x of exactly -10 means there is no ball to draw.
    if (match_ball.x == -10) return;
    add_entry(FRAME_BALL, match_ball.screen_x, match_ball.screen_y, DRAW_BALL);
}

void add_official_sprites() {
    const int rf = referee_frame();
    set_sprite_box(match_referee, rf);
    add_entry(rf, match_referee.screen_x, match_referee.screen_y, DRAW_PLAIN);
    for (MatchPlayer& l : match_linesmen) {
        const int lf = linesman_frame(l);
        set_sprite_box(l, lf);
        add_entry(lf, l.screen_x, l.screen_y, DRAW_PLAIN);
    }
}

void draw_match_scene() {
    SceneState& s = scene_state;
    project_all();
    set_clip_rect(0, 0, SCREEN_W - 1, PITCH_VIEW_BOTTOM);
    s.draw_count = 0;
    add_marker_sprite();
    add_shadow_sprite();
    // The marker and shadow lie under everything: the sort starts after them.
    s.sorted_from = s.draw_count;
    add_player_sprites();
    add_ball_sprite();
    add_official_sprites();

    // Back to front by screen y; at equal y the ball goes in front.
    auto after = [](const DrawEntry& a, const DrawEntry& b) {
        // The y compared is the ground point, so a high ball is ordered by the spot it hangs over.
        // With a player, the ball and the referee all at y 80, the ball moves past the referee and
        // is drawn last.
        return a.y > b.y || (a.y == b.y && a.kind == DRAW_BALL && b.kind != DRAW_BALL);
    };
    // Only neighbours strictly out of order are swapped, so objects at equal y keep their list
    // order from frame to frame and do not flicker over each other.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int i = s.sorted_from; i + 1 < s.draw_count; ++i)
            if (after(s.draw_list[i], s.draw_list[i + 1])) {
                std::swap(s.draw_list[i], s.draw_list[i + 1]);
                swapped = true;
            }
    }

    // While a thrower holds the ball, its entries stay in the list but neither ball nor shadow is
    // drawn.
    const bool ball_shown = !match_state.ball_in_hands;
    for (int i = 0; i < s.draw_count; ++i) {
        const DrawEntry& e = s.draw_list[i];
        switch (e.kind) {
            case DRAW_MARKER:
                draw_sprite(e.frame, e.x - MARKER_AROUND, e.y - MARKER_AROUND);
                break;
            case DRAW_SHADOW:
                if (ball_shown) draw_sprite(e.frame, e.x - BALL_AROUND, e.y - BALL_AROUND);
                break;
            case DRAW_BALL:
                // The height is applied only now, after sorting, and lifts the ball one screen row
                // per unit.
                if (ball_shown) draw_sprite(e.frame, e.x - BALL_AROUND, e.y - BALL_AROUND - match_ball.height);
                break;
            case DRAW_PLAIN:
                draw_sprite(e.frame, e.x, e.y);
                break;
            default: {
                const MatchPlayer& p = match_players[e.kind];
                if (off_pitch(p)) break;
                draw_label(p, match_state.name_display);
                draw_sprite(e.frame, e.x, e.y);
                break;
            }
        }
    }
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
}

void erase_players() {
    // The strips on screen were drawn under last frame's display. After a switch from both to
    // numbers they are still 50 wide each way, and the new width of 10 would leave remains.
    const int half = label_half_width(scene_state.previous_display);
    for (const MatchPlayer& p : match_players) {
        restore_box(p);
        if (half > 0)
            restore_rect(p.previous_screen_x - half, p.previous_screen_y - LABEL_ABOVE, p.previous_screen_x + half,
                         p.previous_screen_y - LABEL_BOTTOM);
    }
}

void erase_ball() {
    const SceneState& s = scene_state;
    // The remembered ball y already has the height subtracted, so it is not applied again.
    restore_rect(s.previous_ball_x - BALL_AROUND, s.previous_ball_y - BALL_AROUND, s.previous_ball_x + BALL_AROUND,
                 s.previous_ball_y + BALL_AROUND);
    restore_rect(s.previous_shadow_x - BALL_AROUND, s.previous_shadow_y - BALL_AROUND,
                 s.previous_shadow_x + BALL_AROUND, s.previous_shadow_y + BALL_AROUND);
}

void erase_officials() {
    restore_box(match_referee);
    for (const MatchPlayer& l : match_linesmen) restore_box(l);
}

void erase_marker() {
    const SceneState& s = scene_state;
    // Without a drawn marker the remembered place may be an old one.
    if (!s.marker_drawn) return;
    restore_rect(s.previous_marker_x - MARKER_AROUND, s.previous_marker_y - MARKER_AROUND,
                 s.previous_marker_x + MARKER_AROUND, s.previous_marker_y + MARKER_AROUND);
}

void erase_match_sprites() {
    erase_players();
    erase_ball();
    erase_officials();
    erase_marker();
}

void present_match_changes() {
    SceneState& s = scene_state;
    // The list holds 100 rectangles, just enough for the largest frame: four for each of 22
    // players (old and new box, old and new label) plus two each for ball, shadow, marker and the
    // three officials.
    s.change_count = 0;
    const int now_half = label_half_width(match_state.name_display);
    const int before_half = label_half_width(s.previous_display);
    for (const MatchPlayer& p : match_players) {
        add_box_change(p, true);
        add_box_change(p, false);
        if (before_half > 0)
            add_change(p.previous_screen_x - before_half, p.previous_screen_y - LABEL_ABOVE,
                       p.previous_screen_x + before_half, p.previous_screen_y - LABEL_BOTTOM);
        if (now_half > 0)
            add_change(p.screen_x - now_half, p.screen_y - LABEL_ABOVE, p.screen_x + now_half,
                       p.screen_y - LABEL_BOTTOM);
    }
    // Raised by the height exactly as in drawing, so the rectangle covers the ball in the air and
    // not its ground point.
    const int bx = match_ball.screen_x, by = match_ball.screen_y - match_ball.height;
    add_change(bx - BALL_AROUND, by - BALL_AROUND, bx + BALL_AROUND, by + BALL_AROUND);
    add_change(s.previous_ball_x - BALL_AROUND, s.previous_ball_y - BALL_AROUND, s.previous_ball_x + BALL_AROUND,
               s.previous_ball_y + BALL_AROUND);
    add_change(s.shadow_x - BALL_AROUND, s.shadow_y - BALL_AROUND, s.shadow_x + BALL_AROUND, s.shadow_y + BALL_AROUND);
    add_change(s.previous_shadow_x - BALL_AROUND, s.previous_shadow_y - BALL_AROUND, s.previous_shadow_x + BALL_AROUND,
               s.previous_shadow_y + BALL_AROUND);
    const int sel = match_state.selected_player;
    if (sel >= 0 && sel < MATCH_PLAYERS) {
        const MatchPlayer& p = match_players[sel];
        add_change(p.screen_x - MARKER_AROUND, p.screen_y - MARKER_AROUND, p.screen_x + MARKER_AROUND,
                   p.screen_y + MARKER_AROUND);
    }
    if (s.marker_drawn)
        add_change(s.previous_marker_x - MARKER_AROUND, s.previous_marker_y - MARKER_AROUND,
                   s.previous_marker_x + MARKER_AROUND, s.previous_marker_y + MARKER_AROUND);
    for (const MatchPlayer* o : {&match_referee, &match_linesmen[0], &match_linesmen[1]}) {
        add_box_change(*o, false);
        add_box_change(*o, true);
    }

    // Top to bottom, so the display is written in one sweep.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int i = 0; i + 1 < s.change_count; ++i)
            if (s.changes[i].y1 > s.changes[i + 1].y1) {
                std::swap(s.changes[i], s.changes[i + 1]);
                swapped = true;
            }
    }
    set_clip_rect(0, 0, SCREEN_W - 1, PITCH_VIEW_BOTTOM);
    for (int i = 0; i < s.change_count; ++i) {
        const ChangedRect& r = s.changes[i];
        present_rect(r.x1, r.y1, r.x2, r.y2);
    }
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    // Updated only now, since erasing and the old label rectangles above still needed the former
    // display.
    s.previous_display = match_state.name_display;
}

// Must follow presenting: once the current places overwrite the previous ones, the old rectangles
// can no longer be worked out.
void remember_draw_positions() {
    SceneState& s = scene_state;
    s.previous_ball_x = match_ball.screen_x;
    s.previous_ball_y = match_ball.screen_y - match_ball.height;
    s.previous_shadow_x = s.shadow_x;
    s.previous_shadow_y = s.shadow_y;
    auto keep = [](MatchPlayer& p) {
        p.previous_screen_x = p.screen_x;
        p.previous_screen_y = p.screen_y;
        p.previous_box_left = p.box_left;
        p.previous_box_up = p.box_up;
        p.previous_box_right = p.box_right;
        p.previous_box_down = p.box_down;
    };
    keep(match_referee);
    for (MatchPlayer& l : match_linesmen) keep(l);
    for (MatchPlayer& p : match_players) keep(p);
    const int sel = match_state.selected_player;
    s.marker_drawn = sel >= 0 && sel < MATCH_PLAYERS ? 1 : 0;
    // Without a selection the old marker place is left as it is; marker_drawn keeps it from being
    // used.
    if (s.marker_drawn) {
        s.previous_marker_x = match_players[sel].screen_x;
        s.previous_marker_y = match_players[sel].screen_y;
    }
}

void redraw_match_frame() {
    set_draw_target(0);
    // Draw calls pass bare frame numbers, so the pitch set has to be selected before any of them.
    select_sprite_set(pitch_sprite_set());
    // All old places are erased before anything is drawn. Erasing object by object would cut holes
    // into neighbours already drawn where their places overlap.
    erase_match_sprites();
    draw_match_scene();
    present_match_changes();
    remember_draw_positions();
}

}  // namespace vlm2
