// Panels, rules, tiles, button bars, buttons and icons. Sprite pieces come
// from the interface sheet; the caller's sprite set and (where the widget
// promises it) the current colour are put back afterwards.
#include "shell/toolkit/widgets.h"

#include <algorithm>
#include <span>

#include "shell/dos/clock.h"
#include "shell/dos/screen.h"
#include "shell/dos/sprites.h"
#include "shell/toolkit/text.h"

namespace vlm2 {

// Builds panels, rules, tiled backgrounds, buttons and icons from sprites, lines and filled
// rectangles. Button functions work out the bar's ends, from the label's width where needed, and
// leave the pieces to draw_bar; the tiled backgrounds share one routine in the same way. The draw
// functions write to the draw target and leave presenting to the caller. The press functions
// block: they draw the pressed look, present it, wait, put the normal look back and present again.
// Several shapes leave their last colour current, so callers set the colour before drawing text.
int32_t ButtonStyle = 0;

namespace {

constexpr int32_t TILE_W = 192;
constexpr int32_t TILE_H = 64;
// The alternative background is the frame right after this one.
constexpr int32_t TILE_FRAME = 46;
constexpr int32_t NAV_PRESSED_FRAME = 66;
constexpr int32_t NAV_ICON_SIZE = 25;

// Selects the interface sheet for the scope and puts the caller's set back.
class ToolsSpriteScope {
public:
    // The caller's set is remembered in the initialiser, before the body selects the interface
    // sheet.
    ToolsSpriteScope() : previous_(current_sprite_set()) { select_sprite_set(tools_sprite_set()); }
    ~ToolsSpriteScope() { select_sprite_set(previous_); }
    // A copy would put the set back a second time, at the end of its own life.
    ToolsSpriteScope(const ToolsSpriteScope&) = delete;
    ToolsSpriteScope& operator=(const ToolsSpriteScope&) = delete;

private:
    std::span<SpriteFrameHeader> previous_;
};

// ClipRect edges on the right and bottom are exclusive and set_clip_rect takes inclusive ones;
// without the - 1 the clip would grow by a pixel with each restore.
void restore_clip(const ClipRect& c) { set_clip_rect(c.left, c.top, c.right - 1, c.bottom - 1); }

void coloured_line(int32_t colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    set_colour(colour);
    draw_line(x1, y1, x2, y2);
}

void draw_bar(int32_t style, int32_t x1, int32_t y1, int32_t x2, bool pressed) {
    ToolsSpriteScope tools;
    // A look is three frames in a row: left cap, middle piece, right cap.
    const int32_t p = button_first_piece(style, pressed);
    const int32_t y = button_bar_height(style) == 19 ? y1 - 1 : y1 - 2;
    draw_sprite(p, x1 - 1, y);
    int32_t x = x1 + 7;
    for (int32_t n = button_bar_middle_pieces(x1, x2); n > 0; --n, x += 8) draw_sprite(p + 1, x, y);
    // Drawn last because the middle pieces may run into it. From x1 = 100 to x2 = 150, five pieces
    // cover 107 to 146 and the cap starts at 144.
    draw_sprite(p + 2, x2 - 6, y);
}

// The rectangle replaces the clip for the call, or (within_clip) is cut to
// the clip as it stands.
void tile(int32_t frame, int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool within_clip = false) {
    const ClipRect saved = clip_rect();
    if (within_clip) {
        const int32_t left = std::max(x1, saved.left), top = std::max(y1, saved.top);
        const int32_t right = std::min(x2, saved.right - 1), bottom = std::min(y2, saved.bottom - 1);
        // With nothing in common with the clip, this leaves before the clip or the sprite set is
        // changed, so there is nothing to put back.
        if (left > right || top > bottom) return;
        set_clip_rect(left, top, right, bottom);
    } else {
        set_clip_rect(x1, y1, x2, y2);
    }
    ToolsSpriteScope tools;
    // The <= adds the partly filled last column and row: a span of 639 gives 639 / 192 = 3, so
    // four columns, and the clip cuts off the excess. Tiles are laid from x1, y1 even when the
    // clip is smaller, so the pattern does not shift.
    for (int32_t i = 0; i <= (x2 - x1) / TILE_W; ++i)
        for (int32_t j = 0; j <= (y2 - y1) / TILE_H; ++j) draw_sprite(frame, x1 + TILE_W * i, y1 + TILE_H * j);
    restore_clip(saved);
}

void wait_pressed() { delay_hundredths(PRESS_FEEDBACK_HUNDREDTHS); }

// The bar of a text button drawn from x: from x - 5 to x + width + 3.
void text_button_bar(int32_t style, std::string_view text, int32_t x, int32_t y, bool pressed) {
    const int32_t w = text_width(text);
    if (pressed)
        draw_button_bar_pressed(style, x - 5, y - 4, x + w + 3);
    else
        draw_button_bar(style, x - 5, y - 4, x + w + 3);
}

// The left end of a centred text button's text box.
int32_t centred_button_left(std::string_view text, int32_t cx) { return cx - text_width(text) / 2 - 3; }

}  // namespace

// The pressed look of a style lies nine frames after its normal one, as with 31 and 40 for style
// 2. A style not listed gets the default pair.
int32_t button_first_piece(int32_t style, bool pressed) {
    switch (style) {
        case 2:
            return pressed ? 40 : 31;
        case 3:
            return pressed ? 37 : 28;
        case 10:
            return pressed ? 63 : 54;
        case 11:
            return pressed ? 60 : 51;
        case 12:
            return pressed ? 57 : 48;
        default:
            return pressed ? 43 : 34;
    }
}

int32_t button_bar_height(int32_t style) { return style >= 10 && style <= 12 ? 19 : 23; }

int32_t button_bar_middle_pieces(int32_t x1, int32_t x2) {
    // The caps cover x1 - 1 .. x1 + 6 and x2 - 6 .. x2 + 1; middle pieces of
    // 8 pixels fill from x1 + 7 until the right cap is reached.
    int32_t n = 0;
    // The gap between the caps is r - 7 pixels and the count rounds up: from 100 to 150, r starts
    // at 44, the gap is 37 and five pieces are needed. A bar with no gap gets none.
    for (int32_t r = x2 - x1 - 6; r > 7; r -= 8) ++n;
    return n;
}

void draw_panel(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // The lower limit of 1 keeps the outline, drawn one pixel outside the panel, from starting at
    // a negative position.
    x1 = std::max<int32_t>(x1, 1);
    x2 = std::min<int32_t>(x2, 635);
    y1 = std::max<int32_t>(y1, 1);
    y2 = std::min<int32_t>(y2, 475);
    draw_panel_plain(x1, y1, x2, y2);
    set_colour(PANEL_SHADOW_COLOUR);
    // Two strips, below and to the right, form the shadow; both begin 2 pixels beyond the panel's
    // edge and so leave the outline visible. The shadow colour stays current.
    fill_rect(x1 + 2, y2 + 2, x2 + 6, y2 + 6);
    fill_rect(x2 + 2, y1 + 2, x2 + 6, y2 + 6);
}

void draw_panel_plain(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    shade_rect_from_b(x1, y1, x2, y2);
    set_colour(3);
    // The outline lies one pixel outside the shaded area. The second stroke starts and stops
    // beside the corners, so the two colours do not paint over each other.
    move_to(x1 - 1, y2 + 1);
    line_to(x1 - 1, y1 - 1);
    line_to(x2 + 1, y1 - 1);
    set_colour(7);
    move_to(x2 + 1, y1);
    line_to(x2 + 1, y2 + 1);
    line_to(x1, y2 + 1);
}

void draw_heading_band(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const int32_t colour = get_colour();
    set_colour(HEADING_BAND_COLOUR);
    fill_rect(x1, y1, x2, y2);
    set_colour(HEADING_BAND_LIGHT);
    // The light and dark rows lie on the band's own first and last row, so they have to follow the
    // fill.
    fill_rect(x1, y1, x2, y1);
    set_colour(HEADING_BAND_DARK);
    fill_rect(x1, y2, x2, y2);
    set_colour(colour);
}

void draw_framed_box(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    set_colour(23);
    fill_rect(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
    set_colour(44);
    move_to(x1 + 1, y2 - 1);
    line_to(x1 + 1, y1 + 1);
    line_to(x2 - 1, y1 + 1);
    set_colour(26);
    move_to(x1 + 2, y2 - 1);
    line_to(x2 - 1, y2 - 1);
    line_to(x2 - 1, y1 + 2);
    set_colour(30);
    draw_frame_rect(x1, y1, x2, y2);
    set_colour(3);
    draw_frame_rect(x1 - 1, y1 - 1, x2 + 1, y2 + 1);
    // The lines from here on recolour parts of the outer frame just drawn, so they must come after
    // it. The colour is not put back at the end.
    set_colour(31);
    move_to(x1 + 6, y1 - 1);
    line_to(x1 - 1, y1 - 1);
    line_to(x1 - 1, y1 + 6);
    set_colour(5);
    move_to(x2 + 1, y1 + 7);
    line_to(x2 + 1, y1 + 12);
    set_colour(6);
    line_to(x2 + 1, y2 + 1);
    line_to(x2 - 7, y2 + 1);
    set_colour(5);
    line_to(x2 - 11, y2 + 1);
    put_pixel(x2 - 5, y2 + 1);
    put_pixel(x2 + 1, y2 + 14);
}

void draw_frame(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    set_colour(74);
    draw_frame_rect(x1, y1, x2 + 1, y2 + 1);
    set_colour(50);
    // This frame is the first one shifted up and left by a pixel; where the two cross, the later
    // colour wins.
    draw_frame_rect(x1 - 1, y1 - 1, x2, y2);
}

void draw_hrule(int32_t x1, int32_t y, int32_t x2) {
    // coloured_line leaves its colour set, hence the save here and the restore at the end. The
    // rule takes up rows y and y + 1.
    const int32_t colour = get_colour();
    coloured_line(3, x1, y, x2, y);
    coloured_line(10, x1, y + 1, x2, y + 1);
    set_colour(colour);
}

void draw_vrule(int32_t x, int32_t y1, int32_t y2) {
    const int32_t colour = get_colour();
    coloured_line(3, x, y1, x, y2);
    coloured_line(10, x + 1, y1, x + 1, y2);
    set_colour(colour);
}

void tile_background(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { tile(TILE_FRAME, x1, y1, x2, y2); }
void tile_background_alt(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { tile(TILE_FRAME + 1, x1, y1, x2, y2); }
void tile_background_within_clip(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    tile(TILE_FRAME, x1, y1, x2, y2, true);
}
void tile_background_alt_within_clip(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    tile(TILE_FRAME + 1, x1, y1, x2, y2, true);
}

void draw_button_bar(int32_t style, int32_t x1, int32_t y1, int32_t x2) { draw_bar(style, x1, y1, x2, false); }
void draw_button_bar_pressed(int32_t style, int32_t x1, int32_t y1, int32_t x2) { draw_bar(style, x1, y1, x2, true); }

void draw_button(int32_t style, int32_t x1, int32_t y1, int32_t x2, std::string_view text, int32_t cx, int32_t ty) {
    draw_button_bar(style, x1, y1, x2);
    draw_text_centred(text, cx, ty);
}

void draw_button_pressed(int32_t style, int32_t x1, int32_t y1, int32_t x2, std::string_view text, int32_t cx,
                         int32_t ty) {
    draw_button_bar_pressed(style, x1, y1, x2);
    // The label moves by one pixel down and right, so that it appears to sink with the bar.
    draw_text_centred(text, cx + 1, ty + 1);
}

void press_button_centred(int32_t style, int32_t x1, int32_t y1, int32_t x2, std::string_view text, int32_t cx,
                          int32_t ty) {
    draw_button_pressed(style, x1, y1, x2, text, cx, ty);
    // Presented before the wait, or the pressed look would not be on the screen while the delay
    // runs.
    present_rect(x1, y1, x2, y1 + 23);
    wait_pressed();
    // Redrawing the bar is what removes the shifted label, so the text has to fit inside the bar.
    draw_button(style, x1, y1, x2, text, cx, ty);
    present_rect(x1, y1, x2, y1 + 23);
}

void press_button(int32_t style, int32_t x1, int32_t y1, int32_t x2, std::string_view text, int32_t tx, int32_t ty) {
    draw_button_bar_pressed(style, x1, y1, x2);
    // The same sequence as press_button_centred, but tx is the left end of the label instead of
    // its centre.
    draw_text(text, tx + 1, ty + 1);
    present_rect(x1, y1, x2, y1 + 23);
    wait_pressed();
    draw_button_bar(style, x1, y1, x2);
    draw_text(text, tx, ty);
    present_rect(x1, y1, x2, y1 + 23);
}

void draw_text_button(int32_t style, std::string_view text, int32_t x, int32_t y) {
    text_button_bar(style, text, x, y, false);
    draw_text(text, x, y);
}

void press_text_button(int32_t style, std::string_view text, int32_t x, int32_t y) {
    const int32_t w = text_width(text);
    text_button_bar(style, text, x, y, true);
    draw_text(text, x + 1, y + 1);
    // One pixel more than the bar on either side, because the caps reach from x1 - 1 to x2 + 1.
    present_rect(x - 6, y - 5, x + w + 4, y + 24);
    wait_pressed();
    draw_text_button(style, text, x, y);
    present_rect(x - 6, y - 5, x + w + 4, y + 24);
}

void draw_text_button_centred(int32_t style, std::string_view text, int32_t cx, int32_t y) {
    const int32_t w = text_width(text);
    const int32_t d = centred_button_left(text, cx);
    // Gives the same margins as text_button_bar. A label 60 wide centred on 200 starts at 170, d
    // is 167, and the bar runs from 165 to 233, which is 5 before the label and 3 past its end.
    draw_button_bar(style, d - 2, y - 4, d + w + 6);
    draw_text_centred(text, cx, y);
}

void press_text_button_centred(int32_t style, std::string_view text, int32_t cx, int32_t y) {
    const int32_t w = text_width(text);
    const int32_t d = centred_button_left(text, cx);
    draw_button_bar_pressed(style, d - 2, y - 4, d + w + 6);
    draw_text_centred(text, cx + 1, y + 1);
    present_rect(d - 3, y - 5, d + w + 7, y + 24);
    wait_pressed();
    draw_text_button_centred(style, text, cx, y);
    present_rect(d - 3, y - 5, d + w + 7, y + 24);
}

void draw_icon(int32_t icon, int32_t x, int32_t y) {
    // Icon numbers match sheet frames only up to 23; from 24 on they are mapped below with offsets
    // of their own. Icon 24, for example, draws frame 18 at x - 5, and icon 26, its pressed look,
    // draws frame 24 at the same place.
    if (icon < 0 || icon > 33) return;
    ToolsSpriteScope tools;
    // Kept because the outline of some icons sets colour 0.
    const int32_t colour = get_colour();
    const auto outline = [](int32_t ox1, int32_t oy1, int32_t ox2, int32_t oy2) {
        set_colour(0);
        draw_frame_rect(ox1, oy1, ox2, oy2);
    };
    switch (icon) {
        case 14:
        case 15:
            outline(x - 2, y - 2, x + 13, y + 15);
            draw_sprite(icon, x - 1, y - 1);
            break;
        case 16:
        case 17:
            outline(x - 2, y - 2, x + 7, y + 13);
            draw_sprite(icon, x - 1, y - 1);
            break;
        case 24:
            draw_sprite(18, x - 5, y - 1);
            break;
        case 25:
            draw_sprite(21, x - 1, y - 1);
            break;
        case 26:
            draw_sprite(24, x - 5, y - 1);
            break;
        case 27:
            draw_sprite(25, x - 1, y - 1);
            break;
        case 28:
        case 29:
            outline(x - 2, y - 2, x + 13, y + 15);
            draw_sprite(icon - 2, x - 1, y - 1);
            break;
        case 30:
            draw_sprite(20, x + 3, y);
            break;
        case 31:
            draw_sprite(19, x - 1, y);
            break;
        case 32:
            draw_sprite(22, x - 1, y);
            break;
        case 33:
            draw_sprite(23, x - 1, y);
            break;
        default:
            draw_sprite(icon, x, y);
            break;  // 0..13, 18..23
    }
    set_colour(colour);
}

void press_icon(int32_t icon, int32_t x, int32_t y) {
    // Four icons have a pressed look under another number. For the others nothing is drawn here,
    // and the call just presents, waits and draws the icon again.
    switch (icon) {
        case 24:
            draw_icon(26, x, y);
            break;
        case 25:
            draw_icon(27, x, y);
            break;
        case 14:
            draw_icon(28, x, y);
            break;
        case 15:
            draw_icon(29, x, y);
            break;
        default:
            break;
    }
    present_rect(x - 5, y - 1, x + 16, y + 15);
    wait_pressed();
    draw_icon(icon, x, y);
    present_rect(x - 5, y - 1, x + 16, y + 15);
}

void press_nav_icon(int32_t position, int32_t x, int32_t y) {
    {
        // The inner block ends before the wait, so the caller's sprite set is already back while
        // the delay runs.
        ToolsSpriteScope tools;
        draw_sprite(NAV_PRESSED_FRAME + position, x, y);
    }
    present_rect(x, y, x + NAV_ICON_SIZE, y + NAV_ICON_SIZE);
    wait_pressed();
    // The normal look is part of the background picture, so it is copied back from there rather
    // than drawn as a sprite. Without a picture buffer the copy is left out.
    if (const uint8_t* picture = picture_buffer())
        copy_image_rect_to_buffer(x, y, x + NAV_ICON_SIZE, y + NAV_ICON_SIZE, picture);
    present_rect(x, y, x + NAV_ICON_SIZE, y + NAV_ICON_SIZE);
}

}  // namespace vlm2
