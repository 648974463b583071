// The widget toolkit: shaded panels with bevelled edges and a drop shadow,
// rules, frames, tiled backgrounds, button bars built from 8-pixel pieces of
// the interface sheet, text buttons with press feedback, and small icons.
// Everything draws into the current draw target.
#pragma once

#include <cstdint>
#include <string_view>

namespace vlm2 {

// The style a layout table's style record or an open message box sets; the
// layout's bars are drawn in it. Every other button names its own style.
extern int32_t ButtonStyle;

// The button styles the screens draw in (the style picks the bar's pieces
// and its height).
inline constexpr int32_t PLAIN_BUTTONS = 0;   // the raised grey bars
inline constexpr int32_t DIALOG_BUTTONS = 3;  // the dialogs' and screens' buttons
inline constexpr int32_t STEEL_BUTTONS = 10;  // the match screen's 19-pixel bars
inline constexpr int32_t SMALL_BUTTONS = 11;  // the 19-pixel Print and Sort bars

// Colours the widgets use.
inline constexpr int32_t DIALOG_TEXT_COLOUR = 48;
inline constexpr int32_t DIMMED_TEXT_COLOUR = 54;
inline constexpr int32_t PANEL_SHADOW_COLOUR = 79;
// The ground of a table's or a box's headings: a light strip on which the
// dark heading colour (11) reads.
inline constexpr int32_t HEADING_BAND_COLOUR = 12, HEADING_BAND_LIGHT = 15, HEADING_BAND_DARK = 13;
// The solid ground of a panel that must not let the room show through, and
// the stripe that sets every other column of a table apart on it.
inline constexpr int32_t SOLID_PANEL_COLOUR = 23, COLUMN_STRIPE_COLOUR = 53;

// How long a pressed button or icon stays down, in hundredths.
inline constexpr int32_t PRESS_FEEDBACK_HUNDREDTHS = 13;

// The first piece (left cap; middle and right cap follow) of the style's
// raised or pressed bar, and the bar's height.
int32_t button_first_piece(int32_t style, bool pressed);
int32_t button_bar_height(int32_t style);

// Panels and frames.
void draw_panel(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void draw_panel_plain(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// A heading band: the light strip from (x1, y1) to (x2, y2) with a lit top
// edge and a shaded bottom edge; the current colour is kept.
void draw_heading_band(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void draw_framed_box(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void draw_frame(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void draw_hrule(int32_t x1, int32_t y, int32_t x2);
void draw_vrule(int32_t x, int32_t y1, int32_t y2);
void tile_background(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void tile_background_alt(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The same tiles cut to the rectangle and to the clip as it stands (the two
// above replace the clip with the rectangle).
void tile_background_within_clip(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void tile_background_alt_within_clip(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Button bars of the given style.
void draw_button_bar(int32_t style, int32_t x1, int32_t y1, int32_t x2);
void draw_button_bar_pressed(int32_t style, int32_t x1, int32_t y1, int32_t x2);
// How many middle pieces a bar from x1 to x2 has.
int32_t button_bar_middle_pieces(int32_t x1, int32_t x2);

// Buttons of the given style with their text in the current colour.
void draw_button(int32_t style, int32_t x1, int32_t y1, int32_t x2, std::string_view text, int32_t cx, int32_t ty);
void draw_button_pressed(int32_t style, int32_t x1, int32_t y1, int32_t x2, std::string_view text, int32_t cx,
                         int32_t ty);
void press_button_centred(int32_t style, int32_t x1, int32_t y1, int32_t x2, std::string_view text, int32_t cx,
                          int32_t ty);
void press_button(int32_t style, int32_t x1, int32_t y1, int32_t x2, std::string_view text, int32_t tx, int32_t ty);
void draw_text_button(int32_t style, std::string_view text, int32_t x, int32_t y);
void press_text_button(int32_t style, std::string_view text, int32_t x, int32_t y);
void draw_text_button_centred(int32_t style, std::string_view text, int32_t cx, int32_t y);
void press_text_button_centred(int32_t style, std::string_view text, int32_t cx, int32_t y);

// Icons 0..33 of the interface sheet (others draw nothing).
void draw_icon(int32_t icon, int32_t x, int32_t y);
void press_icon(int32_t icon, int32_t x, int32_t y);
// A navigation-bar icon by position 0..23: pressed, then the bar's normal
// look copied back from the picture buffer.
void press_nav_icon(int32_t position, int32_t x, int32_t y);

}  // namespace vlm2
