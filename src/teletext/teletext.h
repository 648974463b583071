// The television's teletext service, room 6 of the desk: the page table that
// maps page numbers to the desk's screen codes, the header with its page
// number, the four fastext keys, typed page numbers and stepping, the block
// mosaic titles, and the two menu pages (the index, page 300, and Football
// Extra, page 400). Each page is one desk screen: the desk calls the page's
// handler while its code is the hotspot, and a page changes page by setting
// the hotspot and returning. The league pages (tables, fixtures, results,
// form) and the statistics pages (scorers, players, awards, squads,
// transfers) are in teletext_pages.h.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "shell/toolkit/desk_state.h"

namespace vlm2 {

struct HotspotButton;

// One entry of the page table.
struct TeletextPage {
    int32_t page;
    int32_t screen;
};
// The edition's page table in stepping order (without an end marker).
std::span<const TeletextPage> teletext_page_table();
// The screen code of a page number; -1 when no page has the number.
int32_t teletext_screen_of_page(int32_t page);
// The page number of a screen code; -1 when no page shows it.
int32_t teletext_page_of_screen(int32_t screen);

// What the teletext keeps between desk rounds.
struct TeletextState {
    int32_t current_screen = 3;  // the page on screen, for stepping and unknown numbers
    int32_t page_number_x = 0;   // where the header drew the page number
};
TeletextState& teletext_state();

// The desk's way back out of the results menu (teletext_return() of
// shell/toolkit/desk_state.h) as the teletext's pages set it before opening
// the results menu: room 6, hotspot 3 (the index).
void set_teletext_return_to_index();

void reset_teletext();

// Room 6's set-up: the television picture loaded on the first round of a
// visit, then every round the picture, the top bar and buffer B.
void teletext_setup();

// Teletext colours of the room's palette.
inline constexpr int32_t TT_WHITE = 48, TT_YELLOW = 16, TT_RED = 17, TT_BLUE = 18, TT_CYAN = 45, TT_GREEN = 29,
                         TT_BLACK = 79, TT_ENTRY = 54, TT_MARK = 71;

// The header line (arrows, the page number, the service title and today's
// date) and the four fastext labels; a label reads "Menu" on the pages of its
// own section. Leaves colour 48 selected.
void draw_teletext_header(int32_t page);
// A fastext label reads "Menu" on this page (0 Fixtures, 1 Results, 2 Tables, 3 Form).
bool fastext_reads_menu(int32_t page, int key);

// The seven block titles: 40 x 6 cells of 2 x 2 blocks each.
inline constexpr int MOSAIC_COLUMNS = 40, MOSAIC_ROWS = 6, MOSAIC_TITLES = 7;
enum MosaicTitleIndex : int {
    MOSAIC_FOOTBALL = 0,
    MOSAIC_FIXTURES,
    MOSAIC_RESULTS,
    MOSAIC_TABLES,
    MOSAIC_FORM,
    MOSAIC_TOP_SCORERS,
    MOSAIC_TOP_PLAYERS,
};
// The cell codes of a title, row by row (0 none .. 13; see teletext_mosaic.cpp).
std::span<const uint8_t, MOSAIC_COLUMNS * MOSAIC_ROWS> mosaic_title_cells(int title);
// The blocks of a cell code: bit 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
uint8_t mosaic_blocks_of_code(uint8_t code);
// The title band, the side borders and the bottom band in the background
// colour, the title's blocks in the block colour; the default font afterwards.
void draw_mosaic_title(int title, int32_t block_colour, int32_t background_colour);
// Every menu's title colours.
inline constexpr int32_t MENU_BLOCK_COLOUR = TT_BLUE, MENU_BACKGROUND_COLOUR = TT_CYAN;

// Page numbers drawn in colour 17.
struct PageNumberMark {
    int32_t number;
    int32_t x;
    int32_t y;
};
void draw_page_numbers(std::span<const PageNumberMark> marks);
// The club's name at (x, y), on a marking band when it is the current
// manager's club. A name that would pass `right` is drawn in the narrower
// list font, and cut short when even that is too wide. Draws nothing for a
// value that is not a club.
void draw_club_name_marked(int club, int32_t x, int32_t y, int32_t right = INT32_MAX);

// The typed page number: the header's number area becomes a 3-digit field
// (starting with `first_digit` unless it is -1); a number in the table opens
// its page, any other redraws the page on screen. A press on one of
// `page_buttons` (when given) ends the field instead: the page's number is
// drawn again and true returned, for the page to act on the press.
bool enter_teletext_page_number(int32_t first_digit, const HotspotButton* page_buttons = nullptr);
// The previous (direction < 0) or next page of the table, wrapping.
void step_teletext_page(int32_t direction);

// The index (page 300) and Football Extra (page 400).
void show_teletext_index();
void show_football_extra_menu();

}  // namespace vlm2
