// Draws the mouse pointer and the interface sheet: icons, arrows, button-bar
// pieces and background tiles, all in the interface block of the palettes so
// they look the same in every room.
#include "sprites.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "palettes.h"

namespace vlm2::media {

// Width, height and frame count of each run of equal-sized frames. pack_sheet walks these groups
// in step with the drawn frames and stops the program on a mismatch, so a group and its draw
// function must change together. Here the 19 slots hold the two arrows, the hand and 16 busy
// frames.
const std::vector<SpriteGroup> POINTER_GROUPS = {{16, 16, 19}};

// The counts add up to 90, matching frames 0..89 from draw_tools_frames. The order is the
// numbering of the sheet, so equal sizes appear as separate groups where other shapes lie between
// them, such as 16 x 15 at frames 18, 21 and 24..25.
const std::vector<SpriteGroup> TOOLS_GROUPS = {
    {26, 26, 14}, {14, 16, 2}, {8, 14, 2},  {16, 15, 1}, {20, 8, 1},   {28, 8, 1},  {16, 15, 1},  {20, 8, 1},
    {28, 8, 1},   {16, 15, 2}, {14, 16, 2}, {8, 23, 18}, {192, 64, 2}, {8, 19, 18}, {26, 26, 24},
};

namespace {

using namespace col;

// ---------------------------------------------------------------- pointer

// A 16 x 16 picture from text rows: '#' the ink outline, '.' the fill colour,
// anything else transparent.
Canvas canvas_from_rows(const char* const (&rows)[16], std::uint8_t fill) {
    // The reference parameter demands an array of 16 pointers. A row shorter than 16 characters is
    // fine, as the loop stops at its end, but a row left out of the initialiser would be a null
    // pointer that the loop reads through.
    Canvas c(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16 && rows[y][x] != '\0'; ++x) {
            if (rows[y][x] == '#') c.put(x, y, INK);
            if (rows[y][x] == '.') c.put(x, y, fill);
        }
    return c;
}

// The tip sits at pixel (0, 0), so adding a blank row above or a space on the left would move the
// tip away from that corner.
Canvas arrow_frame() {
    // Rows of the arrow: '#' outline, '.' fill.
    static const char* ROWS[16] = {
        "#               ", "##              ", "#.#             ", "#..#            ",
        "#...#           ", "#....#          ", "#.....#         ", "#......#        ",
        "#.......#       ", "#........#      ", "#.....#####     ", "#..#..#         ",
        "#.# #..#        ", "##  #..#        ", "#    #..#       ", "     ####       ",
    };
    return canvas_from_rows(ROWS, WHITE);
}

// The second shape: a pointing hand, finger tip at the hot spot's corner.
Canvas hand_frame() {
    static const char* ROWS[16] = {
        " ##             ", "#..#            ", "#..#            ", "#..#            ",
        "#..###          ", "#..#..###       ", "#..#..#..##     ", "#..#..#..#.#    ",
        "#.........#.#   ", "#...........#   ", "#...........#   ", " #..........#   ",
        " #.........#    ", "  #........#    ", "  #.......#     ", "  #########     ",
    };
    return canvas_from_rows(ROWS, YELLOW);
}

// Busy pointer frame k of 16: a football turning, its patches moving round.
Canvas busy_frame(int k) {
    Canvas c(16, 16);
    // An ink disc of radius 7 under a white one of radius 6 leaves a thin outline. The patches,
    // centre and glint have to come after both, or the white disc would cover them.
    c.disc(7, 7, 7, INK);
    c.disc(7, 7, 6, WHITE);
    // One step is a sixteenth of a full turn, 22.5 degrees, so frame 15 leads back into frame 0
    // without a jump.
    const double turn = k * (2 * M_PI / 16);
    for (int p = 0; p < 3; ++p) {
        const double a = turn + p * (2 * M_PI / 3);
        // The three patch centres lie a third of a turn apart on a circle of radius 3.6 round (7,
        // 7). For k = 0 they round to (11, 7), (5, 10) and (5, 4). Since y grows downwards, a
        // growing angle turns the ball clockwise.
        const int px = 7 + static_cast<int>(std::lround(std::cos(a) * 3.6));
        const int py = 7 + static_cast<int>(std::lround(std::sin(a) * 3.6));
        c.disc(px, py, 1, INK);
    }
    c.put(7, 7, DARK);
    // A glint that stays put, so the ball reads as round.
    c.put(4, 3, GREY + 12);
    return c;
}

// ---------------------------------------------------------------- icons

// Icon symbols, drawn into a 26 x 26 canvas with an offset (pressed icons
// shift their symbol by one pixel).
void symbol(Canvas& c, int pos, int o) {
    // These helpers add the offset o to the coordinates, so the pictures below are written for the
    // unpressed position. Calls made straight on c, such as put, ring and thick_line, bypass them
    // and must add o themselves, or that part would stay behind when the icon is pressed.
    auto R = [&](int x1, int y1, int x2, int y2, std::uint8_t k) { c.fill_rect(x1 + o, y1 + o, x2 + o, y2 + o, k); };
    auto F = [&](int x1, int y1, int x2, int y2, std::uint8_t k) { c.frame_rect(x1 + o, y1 + o, x2 + o, y2 + o, k); };
    auto L = [&](int x1, int y1, int x2, int y2, std::uint8_t k) { c.line(x1 + o, y1 + o, x2 + o, y2 + o, k); };
    auto D = [&](int x, int y, int r, std::uint8_t k) { c.disc(x + o, y + o, r, k); };
    // The points are taken by value because the loop shifts them in place before filling.
    auto P = [&](std::vector<std::pair<int, int>> pts, std::uint8_t k) {
        for (auto& p : pts) {
            p.first += o;
            p.second += o;
        }
        c.fill_polygon(pts, k);
    };
    // The cases build a picture from back to front, with later shapes painted over earlier ones,
    // so the order of calls within a case matters. A position outside 1..24 draws nothing, and
    // draw_nav_icon then returns a plain button.
    switch (pos) {
        case 1:  // main screen: a house
            P({{3, 12}, {12, 4}, {13, 4}, {22, 12}}, RED);
            R(6, 12, 19, 21, PAPER);
            F(6, 12, 19, 21, INK);
            R(11, 15, 14, 21, BROWN);
            R(16, 14, 18, 16, BLUE_LIGHT);
            break;
        case 2:  // ground improvements: a hammer over a brick wall
            for (int y = 15; y <= 21; y += 3)
                for (int x = 3 + (y / 3 % 2) * 3; x < 22; x += 6) R(x, y, x + 4, y + 1, RED);
            R(3, 15, 22, 21, RED_DARK);
            // The term y / 3 % 2 staggers the courses by half the brick spacing of 6: rows 15 and
            // 21 start at x = 6, row 18 at x = 3. The gaps show the dark red laid down just before
            // as mortar.
            for (int y = 15; y <= 21; y += 3)
                for (int x = 3 + (y / 3 % 2) * 3; x < 22; x += 6) R(x, y, x + 4, y + 1, ORANGE);
            c.thick_line(8 + o, 13 + o, 17 + o, 4 + o, 1, BROWN);
            P({{13, 3}, {17, 0 + 1}, {22, 6}, {18, 9}}, GREY + 10);
            break;
        case 3:  // manager's office: a desk with a lamp
            R(3, 13, 22, 15, BROWN);
            R(4, 16, 6, 21, BROWN);
            R(15, 16, 21, 21, 76);
            F(15, 16, 21, 21, BROWN);
            R(17, 18, 19, 18, YELLOW);
            L(7, 12, 7, 6, GREY + 9);
            L(7, 6, 11, 4, GREY + 9);
            P({{10, 3}, {15, 3}, {16, 7}, {9, 7}}, HIGHLIGHT);
            break;
        case 4:  // teletext: a television with coloured lines
            R(3, 5, 22, 19, GREY + 5);
            R(5, 7, 20, 17, INK);
            R(6, 8, 13, 8, YELLOW);
            R(6, 10, 19, 10, BLUE_LIGHT);
            R(6, 12, 16, 12, GREEN);
            R(6, 14, 18, 14, RED);
            R(6, 16, 11, 16, WHITE);
            L(8, 20, 6, 22, GREY + 8);
            L(17, 20, 19, 22, GREY + 8);
            break;
        case 5:  // filing cabinet
            R(6, 3, 19, 22, GREY + 9);
            F(6, 3, 19, 22, INK);
            // Three drawers at a spacing of 6: the frames cover y 5..9, 11..15 and 17..21, which
            // keeps them inside the cabinet's 3..22.
            for (int d = 0; d < 3; ++d) {
                F(8, 5 + 6 * d, 17, 9 + 6 * d, GREY + 5);
                R(11, 7 + 6 * d, 14, 7 + 6 * d, INK);
            }
            break;
        case 6:  // fax machine with a sheet coming out
            R(6, 3, 16, 11, PAPER);
            F(6, 3, 16, 11, GREY + 6);
            R(8, 6, 14, 6, GREY + 4);
            R(8, 8, 13, 8, GREY + 4);
            R(3, 11, 22, 20, GREY + 7);
            F(3, 11, 22, 20, INK);
            R(5, 13, 12, 15, GREEN_DARK);
            for (int k = 0; k < 3; ++k) R(15 + 2 * k, 14, 15 + 2 * k, 14, WHITE);
            for (int k = 0; k < 3; ++k) R(15 + 2 * k, 17, 15 + 2 * k, 17, WHITE);
            break;
        case 7:  // notice board with pinned notes
            R(2, 4, 23, 20, BROWN);
            R(4, 6, 21, 18, 76);
            R(5, 7, 11, 12, PAPER);
            R(13, 8, 20, 14, YELLOW);
            R(7, 13, 14, 17, BLUE_LIGHT);
            c.put(8 + o, 8 + o, RED);
            c.put(16 + o, 9 + o, RED);
            c.put(10 + o, 14 + o, RED);
            break;
        case 8:  // newspaper
            R(4, 4, 21, 21, PAPER);
            F(4, 4, 21, 21, GREY + 6);
            R(6, 6, 19, 8, INK);
            R(6, 10, 11, 15, GREY + 6);
            for (int y = 10; y <= 19; y += 2) R(13, y, 19, y, GREY + 4);
            for (int y = 17; y <= 19; y += 2) R(6, y, 11, y, GREY + 4);
            break;
        case 9:  // transfer list: arrows both ways
            P({{3, 8}, {9, 3}, {9, 6}, {20, 6}, {20, 10}, {9, 10}, {9, 13}}, GREEN);
            P({{22, 17}, {16, 12}, {16, 15}, {5, 15}, {5, 19}, {16, 19}, {16, 22}}, RED);
            break;
        case 10:  // fixture list: a calendar
            R(3, 4, 22, 21, PAPER);
            R(3, 4, 22, 8, RED);
            F(3, 4, 22, 21, INK);
            // Day cells are 3 pixels wide at a spacing of 4, four across and three down. The test
            // i + j == 3 picks a falling-left diagonal of marked days: column 3 in the first row,
            // 2 in the second and 1 in the third.
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 4; ++i)
                    R(5 + 4 * i, 10 + 4 * j, 7 + 4 * i, 12 + 4 * j, i + j == 3 ? RED : GREY + 6);
            break;
        case 11:  // chairman's office: a top hat
            R(7, 4, 18, 16, INK);
            R(7, 13, 18, 14, RED);
            R(3, 17, 22, 19, INK);
            R(8, 5, 9, 12, GREY + 6);
            break;
        case 12:  // ticket prices: a ticket
            P({{2, 8}, {20, 4}, {23, 16}, {5, 20}}, YELLOW);
            L(14, 6, 16, 18, ORANGE);
            L(5, 11, 12, 10, BROWN);
            L(6, 14, 12, 13, BROWN);
            break;
        case 13:  // advertising: a board on legs
            R(2, 5, 23, 15, BLUE);
            F(2, 5, 23, 15, INK);
            R(4, 7, 11, 13, YELLOW);
            R(13, 8, 21, 9, WHITE);
            R(13, 11, 19, 12, WHITE);
            R(5, 16, 6, 22, GREY + 6);
            R(19, 16, 20, 22, GREY + 6);
            break;
        case 14:  // changing room: a shirt
            P({{8, 3}, {17, 3}, {23, 8}, {20, 12}, {18, 10}, {18, 22}, {7, 22}, {7, 10}, {5, 12}, {2, 8}}, RED);
            R(10, 3, 15, 4, WHITE);
            R(11, 9, 14, 15, WHITE);
            break;
        case 15:  // tactics: a board with crosses and circles
            R(2, 3, 23, 22, GREEN_DARK);
            F(2, 3, 23, 22, WHITE);
            L(2, 12, 23, 12, WHITE);
            c.ring(7 + o, 7 + o, 2, YELLOW);
            c.ring(17 + o, 17 + o, 2, YELLOW);
            L(15, 5, 19, 9, RED);
            L(19, 5, 15, 9, RED);
            L(5, 19, 11, 15, WHITE);
            P({{10, 14}, {13, 14}, {12, 17}}, WHITE);
            break;
        case 16:  // individual training: a dumbbell
            R(7, 11, 18, 13, GREY + 10);
            R(3, 7, 6, 17, GREY + 4);
            R(19, 7, 22, 17, GREY + 4);
            F(3, 7, 6, 17, INK);
            F(19, 7, 22, 17, INK);
            break;
        case 17:  // team selection: a clipboard with names
            R(5, 4, 20, 22, BROWN);
            R(7, 6, 18, 21, PAPER);
            R(10, 3, 15, 6, GREY + 8);
            // Five entries at a spacing of 3 start at y 8, 11, 14, 17 and 20. The last marker ends
            // at 21, the bottom row of the paper, so a sixth entry would not fit.
            for (int k = 0; k < 5; ++k) {
                R(8, 8 + 3 * k, 9, 9 + 3 * k, RED);
                R(11, 8 + 3 * k, 17, 8 + 3 * k, GREY + 4);
            }
            break;
        case 18:  // injuries: a red cross
            D(12, 12, 10, WHITE);
            R(10, 5, 14, 19, RED);
            R(5, 10, 19, 14, RED);
            break;
        case 19:  // scout: binoculars
            // The ink discs come first so that the smaller blue ones leave a dark rim two pixels
            // wide round the lenses.
            D(7, 15, 5, INK);
            D(18, 15, 5, INK);
            D(7, 15, 3, BLUE_LIGHT);
            D(18, 15, 3, BLUE_LIGHT);
            R(5, 5, 9, 11, INK);
            R(16, 5, 20, 11, INK);
            R(10, 8, 15, 11, GREY + 5);
            break;
        case 20:  // bank: a stack of coins
            // The coins are stacked upwards from y 18..21 for k = 0 to 6..9 for k = 3. A lighter
            // top row and a darker bottom row separate one coin from the next.
            for (int k = 0; k < 4; ++k) {
                R(5, 18 - 4 * k, 17, 21 - 4 * k, GOLD + 5);
                R(5, 18 - 4 * k, 17, 18 - 4 * k, GOLD + 1);
                R(5, 21 - 4 * k, 17, 21 - 4 * k, GOLD + 9);
            }
            D(19, 7, 4, GOLD + 3);
            c.ring(19 + o, 7 + o, 4, GOLD + 9);
            break;
        case 21:  // accounts: a bar chart
            R(3, 21, 22, 21, INK);
            R(3, 3, 3, 21, INK);
            R(6, 13, 9, 20, POSITIVE);
            R(11, 8, 14, 20, HIGHLIGHT);
            R(16, 15, 19, 20, NEGATIVE);
            break;
        case 22:  // start match: a football
            D(12, 12, 9, INK);
            D(12, 12, 8, WHITE);
            P({{12, 9}, {15, 11}, {14, 15}, {10, 15}, {9, 11}}, INK);
            D(12, 4, 2, INK);
            D(20, 10, 1, INK);
            D(4, 10, 1, INK);
            D(17, 19, 2, INK);
            D(7, 19, 2, INK);
            break;
        case 23:  // exit current screen: a door with an arrow
            R(4, 3, 14, 22, BROWN);
            F(4, 3, 14, 22, INK);
            c.put(12 + o, 13 + o, YELLOW);
            P({{13, 10}, {18, 10}, {18, 7}, {23, 12}, {18, 17}, {18, 14}, {13, 14}}, GREEN);
            break;
        case 24:  // save and quit: a disc
            R(4, 3, 21, 22, BLUE);
            F(4, 3, 21, 22, INK);
            R(8, 3, 17, 9, GREY + 11);
            R(14, 4, 16, 8, INK);
            R(7, 13, 18, 22, WHITE);
            R(9, 15, 16, 15, GREY + 6);
            R(9, 18, 16, 18, GREY + 6);
            break;
        default:
            break;
    }
}

// Greyed icons: every colour becomes the grey of its brightness, pulled down.
void grey_out(Canvas& c) {
    // The palette is needed just to look up how bright a colour index is. Symbols are drawn in the
    // interface block, which looks the same in every room, so one palette can stand for the rest.
    const Palette p = build_palettes()[3];
    for (auto& px : c.pixels) {
        // Index 0 is the transparent background of the symbol canvas. Turning it grey would make
        // the later blit cover the button face.
        if (px == 0) continue;
        // The weights 30, 59 and 11 add up to 100, so the result stays in the 0..63 range of the
        // palette entries. An entry of 63, 63, 63 gives 63, a pure green of 63 gives 37.
        const int lum = (p[3 * px] * 30 + p[3 * px + 1] * 59 + p[3 * px + 2] * 11) / 100;  // 0..63
        // Scales 0..63 to eight steps, GREY + 3 to GREY + 10. Brightness 0 becomes GREY + 3, 32
        // becomes GREY + 7 and 63 becomes GREY + 10, so neither end of the result reaches the full
        // contrast of a live icon.
        px = static_cast<std::uint8_t>(GREY + 3 + lum * 8 / 64);
    }
}

// ---------------------------------------------------------------- small icons

enum class Dir { Up, Down, Left, Right };

// Draws a button with either a triangle or, when sign is set, a plus or minus. With sign the
// direction no longer means a direction: Right gives the plus, any other value the minus.
Canvas arrow_button(int w, int h, Dir d, bool pressed, bool sign) {
    Canvas c(w, h, pressed ? STEEL + 2 : STEEL + 4);
    if (pressed) {
        c.bevel(0, 0, w - 1, h - 1, STEEL, STEEL + 6);
    } else {
        c.bevel(0, 0, w - 1, h - 1, STEEL + 8, STEEL);
    }
    // A pressed button swaps the bevel colours and also moves its mark one pixel right and down,
    // the same shift draw_nav_icon uses for its symbols.
    const int o = pressed ? 1 : 0;
    const int cx = (w - 1) / 2 + o, cy = (h - 1) / 2 + o;
    const std::uint8_t ink = pressed ? HIGHLIGHT : WHITE;
    if (sign) {
        c.fill_rect(cx - 3, cy, cx + 3, cy, ink);
        if (d == Dir::Right) c.fill_rect(cx, cy - 3, cx, cy + 3, ink);
        return c;
    }
    // Half the base of the triangle, taken from the shorter side less a margin of 2: 5 for a 14 x
    // 16 button, 2 for an 8 x 14 one.
    const int s = std::min(w, h) / 2 - 2;
    switch (d) {
        case Dir::Up:
            // The tip has two points, cx and cx + 1, because an even width has its middle between
            // two pixels. On an unpressed 14 x 16 button cx is 6 and cy is 7, giving (1, 10), (6,
            // 4), (7, 4) and (12, 10).
            c.fill_polygon({{cx - s, cy + s / 2 + 1},
                            {cx, cy - s / 2 - 1},
                            {cx + 1, cy - s / 2 - 1},
                            {cx + s + 1, cy + s / 2 + 1}},
                           ink);
            break;
        case Dir::Down:
            c.fill_polygon(
                {{cx - s, cy - s / 2}, {cx + s + 1, cy - s / 2}, {cx + 1, cy + s / 2 + 2}, {cx, cy + s / 2 + 2}}, ink);
            break;
        case Dir::Left:
            // The sideways arrows double the tip in y instead, as the button height is even. On an
            // unpressed 8 x 14 button this gives (5, 4), (5, 9), (1, 7) and (1, 6).
            c.fill_polygon({{cx + s / 2 + 1, cy - s},
                            {cx + s / 2 + 1, cy + s + 1},
                            {cx - s / 2 - 1, cy + 1},
                            {cx - s / 2 - 1, cy}},
                           ink);
            break;
        case Dir::Right:
            c.fill_polygon(
                {{cx - s / 2, cy - s}, {cx - s / 2, cy + s + 1}, {cx + s / 2 + 2, cy + 1}, {cx + s / 2 + 2, cy}}, ink);
            break;
    }
    return c;
}

// A small pill, lit or unlit (the little indicator icons).
Canvas pill(int w, bool lit) {
    Canvas c(w, 8);
    const std::uint8_t body = lit ? POSITIVE : GREY + 5;
    // Two overlapping rectangles, one inset at the sides and one at the top and bottom, miss just
    // the four corner pixels, which rounds the pill. The ink drawn afterwards follows the lower
    // curve as a shadow.
    c.fill_rect(1, 0, w - 2, 7, body);
    c.fill_rect(0, 1, w - 1, 6, body);
    c.hline(2, w - 3, 1, lit ? YELLOW : GREY + 9);
    c.hline(1, w - 2, 7, INK);
    c.put(0, 6, INK);
    c.put(w - 1, 6, INK);
    return c;
}

// ---------------------------------------------------------------- button bars

struct BarColours {
    // Row colours from the top of the bar downwards, with edge for the outline. bar_colours fills
    // them by position, so reordering the fields would silently mix up the colours.
    std::uint8_t top, light, body_hi, body_lo, bottom, edge;
};

// Styles 0 and 10 have no case of their own and take the steel colours from the default branch, as
// would an unknown style. Styles 2 and 11 share one set of greens.
BarColours bar_colours(int style, bool pressed) {
    // Style 0 steel blue, 2 green, 3 gold; 10..12 the small bars: steel, green, red.
    BarColours c{};
    switch (style) {
        case 2:
            c = {GREEN + 0, POSITIVE, GREEN, GREEN_DARK, 51, INK};
            break;
        case 3:
            c = {GOLD + 0, GOLD + 2, GOLD + 5, GOLD + 8, GOLD + 11, INK};
            break;
        case 12:
            c = {58, NEGATIVE, RED, RED_DARK, RED_DARK, INK};
            break;
        case 11:
            c = {GREEN + 0, POSITIVE, GREEN, GREEN_DARK, 51, INK};
            break;
        default:
            c = {STEEL + 9, STEEL + 7, STEEL + 5, STEEL + 3, STEEL + 1, INK};
            break;
    }
    // The right-hand side is read in full before c changes, so these are the raised colours.
    // Pressed steel goes from STEEL + 1 at the top through a flat STEEL + 3 body to STEEL + 7 at
    // the bottom.
    if (pressed) {
        // Sunken: dark at the top, body darker, no highlight.
        c = {c.bottom, c.body_lo, c.body_lo, c.body_lo, c.light, c.edge};
    }
    return c;
}

// Piece 0 left cap, 1 middle, 2 right cap; each 8 wide.
Canvas bar_piece(int height, int style, bool pressed, int piece) {
    const BarColours k = bar_colours(style, pressed);
    Canvas c(8, height);
    // Rows are filled across the full width first, which leaves the middle piece the same in all
    // its columns, so it can be repeated to any length. The caps then overwrite their outer three
    // columns.
    for (int y = 0; y < height; ++y) {
        std::uint8_t v;
        if (y == 0)
            v = k.edge;
        else if (y == height - 1)
            v = k.edge;
        else if (y == 1)
            v = k.top;
        else if (y == height - 2)
            v = k.bottom;
        else if (y == 2)
            v = k.light;
        else
            v = (y - 3) * 2 < (height - 5) ? k.body_hi : k.body_lo;
        // Rows 3 to height - 4 form the body, split into a lighter and a darker half. At height 23
        // rows 3..11 take body_hi and 12..20 body_lo; at height 19 the halves are 3..9 and 10..16.
        c.hline(0, 7, y, v);
    }
    if (piece == 0) {
        c.vline(0, 0, height - 1, 0);
        c.vline(1, 1, height - 2, k.edge);
        c.vline(2, 2, height - 3, pressed ? k.bottom : k.top);
        // The single pixels must follow the vertical lines, as they replace the ends of those
        // lines: the outline steps inwards from column 1 to column 2. The right cap mirrors this
        // in columns 6 and 5.
        c.put(1, 1, 0);
        c.put(1, height - 2, 0);
        c.put(2, 1, k.edge);
        c.put(2, height - 2, k.edge);
    } else if (piece == 2) {
        c.vline(7, 0, height - 1, 0);
        c.vline(6, 1, height - 2, k.edge);
        c.vline(5, 2, height - 3, pressed ? k.top : k.bottom);
        c.put(6, 1, 0);
        c.put(6, height - 2, 0);
        c.put(5, 1, k.edge);
        c.put(5, height - 2, k.edge);
    }
    return c;
}

// ---------------------------------------------------------------- tiles

// Seamless 192 x 64 tiles: a woven steel texture and a dark pitch-stripe texture.
Canvas background_tile(int which) {
    Canvas c(192, 64);
    // The seeds are constants and both textures draw one number per pixel in row order. Changing
    // the loop order or adding a draw would move the grain across the whole tile.
    Lcg rnd(which == 0 ? 46u : 47u);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 192; ++x) {
            int level;
            if (which == 0) {
                // Diagonal weave: two crossing stripe sets with periods dividing the tile.
                const int a = (x + y) & 15, b = (x - y + 64) & 15;
                // The weave repeats every 16 pixels, which divides both 192 and 64, so copies join
                // without a seam. The + 64 above keeps x - y positive, at least 1. Levels run from
                // 3 to 6, stored as STEEL + 1 to STEEL + 4; pixel (0, 0) has 5 plus its noise.
                level = 3 + (a < 8 ? 1 : 0) + (b < 8 ? 1 : 0) + (rnd.below(4) == 0 ? 1 : 0);
                c.put(x, y, static_cast<std::uint8_t>(STEEL + level - 2));
            } else {
                // Soft vertical stripes of 32 pixels, grain from the noise.
                const int band = (x / 32) & 1;
                // The two stripe shades repeat every 64 pixels, three times across the tile, and
                // every eighth row is one step brighter, so this tile joins up as well. With the
                // noise the level runs from 0 to 3.
                level = band + (rnd.below(5) == 0 ? 1 : 0) + ((y & 7) == 0 ? 1 : 0);
                c.put(x, y, static_cast<std::uint8_t>(col::ramp(RAMP_NIGHT, 4) + level));
            }
        }
    // Subtracting the ramp's start gives back the level, so the tile ends up in GREY + 1 to GREY +
    // 4. This relies on the loop above having written every pixel from that ramp; a pixel of
    // another colour would come out as a meaningless index.
    if (which == 1) {
        // The night ramp is a room ramp; keep to the interface block instead.
        for (auto& px : c.pixels) px = static_cast<std::uint8_t>(GREY + 1 + (px - col::ramp(RAMP_NIGHT, 4)));
    }
    return c;
}

}  // namespace

Canvas draw_nav_icon(int position, bool pressed, bool greyed) {
    Canvas c(26, 26, pressed ? STEEL + 1 : STEEL + 3);
    if (pressed) {
        c.bevel(0, 0, 25, 25, INK, STEEL + 4);
        c.bevel(1, 1, 24, 24, STEEL, STEEL + 2);
    } else {
        c.bevel(0, 0, 25, 25, STEEL + 8, INK);
        c.bevel(1, 1, 24, 24, STEEL + 6, STEEL + 1);
    }
    // The symbol gets a canvas of its own so that greying changes the picture but not the button
    // face or its bevels. It has to be greyed before the blit, which leaves out the transparent
    // pixels.
    Canvas sym(26, 26);
    symbol(sym, position, pressed ? 1 : 0);
    if (greyed) grey_out(sym);
    c.blit(sym, 0, 0, true);
    return c;
}

std::vector<Canvas> draw_pointer_frames() {
    std::vector<Canvas> frames;
    frames.push_back(arrow_frame());
    // The copy keeps the numbering: the hand stays frame 2 and the busy frames 3..18. Dropping it
    // would also leave one slot of POINTER_GROUPS unfilled, and pack_sheet would stop.
    frames.push_back(arrow_frame());  // frame 1 is never shown
    frames.push_back(hand_frame());
    for (int k = 0; k < 16; ++k) frames.push_back(busy_frame(k));
    return frames;
}

// The frames are pushed in sheet order, and the position in the vector is the frame number.
// pack_sheet notices a wrong size or count, but not two equal-sized frames swapped, such as the
// unlit and lit pills 19 and 22.
std::vector<Canvas> draw_tools_frames() {
    std::vector<Canvas> f;
    // 0..13: large icons; 10..12 the greyed fax machine, notice board and newspaper.
    for (int n = 0; n < 14; ++n) {
        // Frames 0..9 are positions 1..10. Frames 10..12 repeat positions 6..8 in grey, so frame 5
        // is the live fax machine and frame 10 its greyed twin. Frame 13 then continues with
        // position 11.
        if (n >= 10 && n <= 12)
            f.push_back(draw_nav_icon(n - 4, false, true));
        else
            f.push_back(draw_nav_icon(n < 10 ? n + 1 : 11, false, false));
    }
    f.push_back(arrow_button(14, 16, Dir::Up, false, false));    // 14
    f.push_back(arrow_button(14, 16, Dir::Down, false, false));  // 15
    f.push_back(arrow_button(8, 14, Dir::Left, false, false));   // 16
    f.push_back(arrow_button(8, 14, Dir::Right, false, false));  // 17
    f.push_back(arrow_button(16, 15, Dir::Left, false, true));   // 18: minus
    f.push_back(pill(20, false));                                // 19
    f.push_back(pill(28, false));                                // 20
    f.push_back(arrow_button(16, 15, Dir::Right, false, true));  // 21: plus
    f.push_back(pill(20, true));                                 // 22
    f.push_back(pill(28, true));                                 // 23
    f.push_back(arrow_button(16, 15, Dir::Left, true, true));    // 24: minus pressed
    f.push_back(arrow_button(16, 15, Dir::Right, true, true));   // 25: plus pressed
    f.push_back(arrow_button(14, 16, Dir::Up, true, false));     // 26
    f.push_back(arrow_button(14, 16, Dir::Down, true, false));   // 27
    // The loop nesting sets the numbering: 9 frames per state, 3 per style, then the piece. The
    // pressed green right cap is 28 + 9 + 3 + 2 = 42.
    for (bool pressed : {false, true})
        for (int style : {3, 2, 0})
            for (int piece = 0; piece < 3; ++piece) f.push_back(bar_piece(23, style, pressed, piece));  // 28..45
    f.push_back(background_tile(0));                                                                    // 46
    f.push_back(background_tile(1));                                                                    // 47
    // Numbered the same way from 48, with the styles red, green and steel. The pressed steel left
    // cap is 48 + 9 + 6 = 63.
    for (bool pressed : {false, true})
        for (int style : {12, 11, 10})
            for (int piece = 0; piece < 3; ++piece) f.push_back(bar_piece(19, style, pressed, piece));  // 48..65
    // 66..89: pressed navigation icons; frame 88 is position 24, 89 position 23.
    for (int k = 1; k <= 24; ++k) {
        // The last two are exchanged, so save and quit comes before exit here, while the other
        // positions sit at frame 65 + k.
        const int pos = k == 23 ? 24 : k == 24 ? 23 : k;
        f.push_back(draw_nav_icon(pos, true, false));
    }
    return f;
}

// Joins the frames into one run of pixel bytes with no header or sizes in between, so a reader
// needs the same group table to find a frame. The pointer sheet comes to 19 x 256 = 4864 bytes.
std::vector<std::uint8_t> pack_sheet(const std::vector<Canvas>& frames, const std::vector<SpriteGroup>& groups) {
    std::vector<std::uint8_t> out;
    std::size_t n = 0;
    for (const SpriteGroup& g : groups)
        for (int i = 0; i < g.frames; ++i, ++n) {
            // The count test comes first, so frames[n] is not read past the end when there are too
            // few frames. The index n runs on across the groups.
            if (n >= frames.size() || frames[n].width != g.width || frames[n].height != g.height) {
                std::fprintf(stderr, "datakit-media: sprite frame %zu has the wrong size\n", n);
                std::exit(1);
            }
            out.insert(out.end(), frames[n].pixels.begin(), frames[n].pixels.end());
        }
    // Too few frames have already stopped the loop, so this catches surplus frames that have no
    // slot in the table.
    if (n != frames.size()) {
        std::fprintf(stderr, "datakit-media: %zu sprite frames for %zu slots\n", frames.size(), n);
        std::exit(1);
    }
    return out;
}

}  // namespace vlm2::media
