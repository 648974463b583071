// What every teletext page shares inside the teletext code: the button table
// with the header and fastext keys, the input loop that hands inputs to the
// navigation bar, types page numbers and steps pages, and the drawing helpers
// of menus and content pages.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "editions/edition.h"
#include "shell/dos/input.h"

namespace vlm2::teletext {

// Ids of the shared buttons.
inline constexpr int32_t BUTTON_TYPE_NUMBER = 999, BUTTON_PREVIOUS = 998, BUTTON_NEXT = 997;
inline constexpr int32_t BUTTON_FASTEXT_1 = 991;  // then 992, 993, 994
// What the input loop hands back besides a button id.
inline constexpr int32_t PAGE_LEAVE = 0;  // the page is done (bar, page number, stepping, script end)
inline constexpr int32_t PAGE_ESC = -10;  // Esc: the page leaves with its fall-back

// A page's buttons: its own, then the header's, then the four fastext keys;
// the table ends with x1 = -1.
class PageButtons {
public:
    PageButtons() { finish(); }
    void add(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t id);
    const HotspotButton* table() const { return buttons_.data(); }

private:
    void finish();
    static constexpr int CAPACITY = 40;
    std::array<HotspotButton, CAPACITY> buttons_{};
    int own_ = 0;
};

// The input loop of a page: the navigation bar first (the desk room reads
// `bar_room` while it runs), Esc, digits that start a page number, the
// header's number field and arrows, and the page's buttons. Returns a button
// id of the page, a fastext id, PAGE_ESC or PAGE_LEAVE.
int32_t wait_for_page_input(const PageButtons& buttons, int32_t bar_room);

// The clean room picture and top bar back in the drawing buffer.
void restore_room();
// The start of every page: the room restored, the header drawn.
void begin_page(int32_t screen, int32_t page);
// The start of a menu page: begin_page, Esc leading back to the screen
// `back`, and the menu's mosaic title.
void begin_menu_page(int32_t screen, int32_t page, int title, int32_t back);
// A page drawn in full: its first view shown with show_screen, a view
// redrawn over it (another column, view or sub-page) presented at once;
// then the page's input, as wait_for_page_input hands it back.
int32_t show_page_and_wait(bool first, const PageButtons& buttons);
// Menu items in the big font in colour 48 (an empty text draws nothing).
void draw_menu_item(std::string_view text, int32_t x, int32_t y);
// A centred menu item with its page number ending one character width before it.
void draw_centred_menu_item(std::string_view text, int32_t number, int32_t cx, int32_t y);
// A page's title line centred at (320, 70) in colour 48.
void draw_page_title(std::string_view text);
// The page number of a screen, or the screen itself when no page has it.
int32_t page_of(int32_t screen);
// The divisions as the teletext's menus and titles name them: the German
// regional leagues by their short names, so that two fit a menu row; the
// other editions by their division names.
inline constexpr std::array<std::string_view, MAX_DIVISIONS> GERMAN_TELETEXT_DIVISIONS{"1. Bundesliga",
                                                                                       "2. Bundesliga",
                                                                                       "RL West/S\x81"
                                                                                       "dwest",
                                                                                       "RL S\x81"
                                                                                       "d",
                                                                                       "RL Nord",
                                                                                       "RL Nord/Ost"};
inline constexpr std::array<std::string_view, MAX_DIVISIONS> TELETEXT_DIVISION_NAMES =
    EDITION.id == EditionId::German ? GERMAN_TELETEXT_DIVISIONS : EDITION.division_names;
// The teletext's name of division d; empty outside the divisions.
std::string_view division_name(int d);
// Two texts as one, for titles built of a name and a caption.
std::string joined(std::string_view head, std::string_view tail);
// A number drawn right-aligned on x.
void draw_number_right(int32_t value, int32_t x, int32_t y);

// The four fastext choices of a page: the screen each key opens.
struct Fastext {
    int32_t fixtures, results, tables, form;
};
// The screen a fastext id opens, setting the return context when it is the
// results menu. 0 when the id is not a fastext key.
int32_t screen_of_fastext(int32_t id, const Fastext& keys);

}  // namespace vlm2::teletext
