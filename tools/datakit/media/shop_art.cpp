// The club shop's outlets and goods (see shop_art.h).
#include "shop_art.h"

#include <algorithm>
#include <cstdint>

#include "admin/shop_art.h"
#include "palettes.h"
#include "title_picture.h"

namespace vlm2::media {

namespace {

using namespace col;
using u8 = std::uint8_t;

// The shade is clamped before it reaches the ramp, so callers may add to or subtract from a base
// shade without checking the range. A result below 0 becomes the darkest step and one above 15 the
// lightest.
u8 wood(int s) { return ramp(9, std::clamp(s, 0, 15)); }
u8 stone(int s) { return ramp(2, std::clamp(s, 0, 15)); }
u8 grey(int s) { return static_cast<u8>(GREY + std::clamp(s, 0, 15)); }
// This run is shorter than the other ramps: shades stop at 9, so a larger value clamps there and
// stays inside the ten steel entries.
u8 steel(int s) { return static_cast<u8>(STEEL + std::clamp(s, 0, 9)); }

// The club's colours on the goods.
constexpr u8 CLUB = RED, CLUB_DARK = RED_DARK, CLUB_TRIM = WHITE;

// Works as a stencil. Wherever the mask is non-zero the one flat colour is written, and zero
// pixels leave the canvas as it was, so the mask's own values never reach the picture.
void stamp(Canvas& c, const Canvas& mask, int x, int y, u8 colour) {
    for (int j = 0; j < mask.height; ++j)
        for (int i = 0; i < mask.width; ++i)
            if (mask.at(i, j)) c.put(x + i, y + j, colour);
}
// Centres the text on cx and takes y as the top of the mask, not a baseline. A mask 41 wide starts
// 20 pixels left of cx. Nothing shrinks or cuts text that is too wide, so the caller must leave
// enough room.
void label(Canvas& c, const std::string& face, int px, const std::string& text, int cx, int y, u8 colour, u8 shadow) {
    const Canvas m = text_mask(face, px, text);
    const int x = cx - m.width / 2;
    // The shadow goes down first, one pixel right and down, so that the lettering covers it
    // wherever the two overlap.
    stamp(c, m, x + 1, y + 1, shadow);
    stamp(c, m, x, y, colour);
}

// The bevel comes after the fill because it runs along the same outer edge and would otherwise be
// painted over.
void box(Canvas& c, int x1, int y1, int x2, int y2, u8 fill, u8 light, u8 dark) {
    c.fill_rect(x1, y1, x2, y2, fill);
    c.bevel(x1, y1, x2, y2, light, dark);
}

// Planks running across with a light grain.
void planks(Canvas& c, int x1, int y1, int x2, int y2, int base, int plank) {
    // Rows are counted from y1, so the top row is a seam wherever the planking starts, while the
    // 29-pixel board lengths are counted from the canvas's left edge. The plank height is a
    // divisor and must not be zero.
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            // Neighbouring board pieces alternate between two shades. With base 8, x = 30 in the
            // first plank gives 1 + 0, so shade 9; one plank lower it gives 1 + 1, which wraps to
            // 0, so shade 8.
            int s = base + ((x / 29 + (y - y1) / plank) % 2);
            if ((y - y1) % plank == 0) s = base - 3;
            // Since 7 and 37 share no factor, this marks one pixel in every 37 along a row, and
            // the y term shifts the mark from row to row so the flecks don't line up in columns.
            // Seams are flecked too, down to base - 4.
            if ((x * 7 + y * 3) % 37 == 0) s -= 1;
            c.put(x, y, wood(s));
        }
}

// A shelf board: a lit top edge, its front and the shadow under it.
void shelf_board(Canvas& c, int x1, int x2, int y) {
    // The board takes eight rows, y to y + 7. Callers rely on that height when they place things
    // directly below it or keep it inside the picture.
    c.fill_rect(x1, y, x2, y + 1, wood(12));
    c.fill_rect(x1, y + 2, x2, y + 5, wood(7));
    c.hline(x1, x2, y + 6, wood(3));
    c.hline(x1, x2, y + 7, INK);
}

// The cloth hangs below y2: up to three rows of scallop and one of ink, so its lowest pixel is at
// y2 + 4. Anything that should stay clear of the awning has to start beneath that row.
void striped_awning(Canvas& c, int x1, int x2, int y1, int y2, u8 a, u8 b) {
    for (int x = x1; x <= x2; ++x) {
        const u8 colour = ((x - x1) / 16) % 2 ? b : a;
        // A scalloped edge under each stripe.
        const int t = (x - x1) % 16;
        // The drop is deepest in the middle of a stripe. At t = 0 it is 3 - 8 / 3 = 1, at t = 3 it
        // is 3 - 5 / 3 = 2, and from t = 6 to t = 10 it is 3.
        const int drop = 3 - std::abs(t - 8) / 3;
        c.vline(x, y1, y2 + drop, colour);
        c.put(x, y2 + drop + 1, INK);
    }
    c.hline(x1, x2, y1, INK);
}

// A shirt shape: shoulders, sleeves of `sleeve` length and a body.
void garment(Canvas& c, int cx, int top, int half, int h, int sleeve, u8 body, u8 trim) {
    // The points run round the shape from the left of the neck: shoulder, right cuff, armpit, hem,
    // then the mirror image back up. `half` is half the body's width, and a longer sleeve reaches
    // both outwards and downwards. With cx 46, top 7, half 16 and sleeve 6, the right cuff runs
    // from (68, 14) to (63, 23) and the armpit is at (61, 17).
    c.fill_polygon({{cx - half / 2, top},
                    {cx + half / 2, top},
                    {cx + half + sleeve, top + 4 + sleeve / 2},
                    {cx + half + sleeve - 5, top + 10 + sleeve},
                    {cx + half - 1, top + 10},
                    {cx + half - 1, top + h},
                    {cx - half + 1, top + h},
                    {cx - half + 1, top + 10},
                    {cx - half - sleeve + 5, top + 10 + sleeve},
                    {cx - half - sleeve, top + 4 + sleeve / 2}},
                   body);
    // The neck band lies over the body colour and stops two pixels short of each shoulder point.
    c.fill_rect(cx - half / 2 + 2, top, cx + half / 2 - 2, top + 2, trim);
}

// BLACK counts as empty ground here, so goods must use INK for their dark parts; a BLACK detail
// would be taken for a hole and get an edge of its own. Holes inside a shape are inked round as
// well.
void outline(Canvas& c, u8 colour) {
    // An ink edge round everything drawn on a transparent ground.
    const Canvas copy = c;
    // Neighbours are read from the copy while ink is written to the canvas. Reading the canvas
    // itself would make each new ink pixel count as drawn, and the edge would spread to the right
    // and down across the ground.
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            if (copy.at(x, y) != BLACK) continue;
            // Just the four direct neighbours count, so a pixel that touches the shape at a corner
            // alone stays empty and the edge remains one pixel thin.
            const bool edge = copy.at(x - 1, y) != BLACK || copy.at(x + 1, y) != BLACK || copy.at(x, y - 1) != BLACK ||
                              copy.at(x, y + 1) != BLACK;
            // A pixel on the canvas border has a neighbour outside and is never inked, so goods
            // that reach the border have no edge on that side.
            if (edge && copy.inside(x - 1, y) && copy.inside(x + 1, y) && copy.inside(x, y - 1) &&
                copy.inside(x, y + 1))
                c.put(x, y, colour);
        }
}

// One item of merchandise drawn about the centre (cx, cy) of a 93 x 51 frame.
void draw_item(Canvas& c, int item) {
    const int cx = 46, cy = 27;
    // The case numbers are the order of the goods in the sheet, so renumbering a case moves its
    // picture to another frame. A number without a case draws nothing and leaves the ground blank.
    switch (item) {
        case 0:  // Programmes: a fanned pile of match programmes
            // Counts down so that the leftmost programme is drawn last and lies on top. They start
            // at x = 20, 38 and 56 but are 25 wide, so each covers part of the next.
            for (int k = 2; k >= 0; --k) {
                const int x = cx - 26 + k * 18, y = cy - 20 + k * 2;
                c.fill_rect(x, y, x + 24, y + 34, PAPER);
                c.fill_rect(x, y, x + 24, y + 9, k == 1 ? BLUE : CLUB);
                c.fill_rect(x + 3, y + 13, x + 21, y + 24, GREEN);
                c.disc(x + 12, y + 18, 3, WHITE);
                c.hline(x + 3, x + 21, y + 28, PAPER_DARK);
                c.hline(x + 3, x + 16, y + 31, PAPER_DARK);
                c.frame_rect(x, y, x + 24, y + 34, INK);
            }
            break;
        case 1:  // Badges: three enamel pin badges
            for (int k = 0; k < 3; ++k) {
                const int x = cx - 26 + 26 * k, y = cy + (k == 1 ? -4 : 4);
                const u8 face = k == 0 ? CLUB : k == 1 ? BLUE : GREEN;
                // Each disc is smaller than the one before and leaves a band of it showing: a gold
                // rim, the face colour, a white ring and a centre dot. The ink ring goes last so
                // it isn't covered.
                c.disc(x, y, 12, static_cast<u8>(GOLD + 3));
                c.disc(x, y, 10, face);
                c.disc(x, y, 5, WHITE);
                c.disc(x, y, 2, face);
                c.ring(x, y, 12, INK);
            }
            break;
        case 2:  // Pens: four club pens side by side
            for (int k = 0; k < 4; ++k) {
                const int x = cx - 24 + 16 * k;
                const u8 body = k % 2 ? BLUE : CLUB;
                c.fill_rect(x - 3, cy - 20, x + 3, cy + 14, body);
                c.fill_rect(x - 3, cy - 20, x + 3, cy - 13, WHITE);
                c.fill_rect(x + 3, cy - 18, x + 5, cy - 6, grey(12));
                c.fill_polygon({{x - 3, cy + 14}, {x + 3, cy + 14}, {x, cy + 21}}, grey(10));
                c.frame_rect(x - 3, cy - 20, x + 3, cy + 14, INK);
            }
            break;
        case 3:  // Hats: a peaked cap in the club's colours
            for (int y = cy - 16; y <= cy + 6; ++y)
                for (int x = cx - 24; x <= cx + 16; ++x) {
                    const int dx = x - (cx - 4), dy = y - (cy + 6);
                    // The dome is the upper half of an ellipse 20 wide and 22 high from its centre
                    // at (cx - 4, cy + 6). The usual fractions are multiplied out to keep the test
                    // in whole numbers: dx = 20, dy = 0 gives exactly 400 * 484 and still counts
                    // as inside.
                    if (dx * dx * 22 * 22 + dy * dy * 20 * 20 <= 20 * 20 * 22 * 22)
                        c.put(x, y, ((x - cx) / 7) % 2 ? CLUB : CLUB_DARK);
                }
            c.fill_polygon({{cx + 10, cy + 2}, {cx + 38, cy + 8}, {cx + 34, cy + 14}, {cx + 8, cy + 10}}, CLUB_DARK);
            // The band and the bobble are drawn over the dome, and the band also covers the inner
            // end of the peak.
            c.fill_rect(cx - 24, cy + 6, cx + 14, cy + 10, WHITE);
            c.disc(cx - 4, cy - 15, 3, WHITE);
            break;
        case 4:  // Scarves: a striped scarf with tassels, folded over
            for (int k = 0; k < 2; ++k) {
                const int x1 = cx - 36 + k * 8, y1 = cy - 14 + k * 14;
                for (int x = x1; x <= x1 + 64; ++x) c.vline(x, y1, y1 + 11, ((x - x1) / 8) % 2 ? CLUB_TRIM : CLUB);
                // These two-pixel strokes join into one unbroken column from y1 + 1 to y1 + 10,
                // while the strokes of the next loop sit on alternate rows and leave the gaps of
                // the fringe.
                for (int t = 0; t < 5; ++t) c.vline(x1 + 64 + 2, y1 + 1 + 2 * t, y1 + 2 + 2 * t, CLUB);
                for (int t = 0; t < 6; ++t) c.hline(x1 + 65, x1 + 70, y1 + 2 * t, CLUB);
            }
            break;
        case 5:  // Flags: two flags on poles
            for (int k = 0; k < 2; ++k) {
                const int x = cx - 30 + 34 * k;
                c.fill_rect(x, cy - 22, x + 2, cy + 22, wood(8));
                c.disc(x + 1, cy - 23, 2, static_cast<u8>(GOLD + 2));
                c.fill_rect(x + 3, cy - 20, x + 28, cy + 2, k ? BLUE : CLUB);
                c.fill_rect(x + 3, cy - 12, x + 28, cy - 6, WHITE);
                c.fill_rect(x + 12, cy - 20, x + 16, cy + 2, WHITE);
            }
            break;
        case 6:  // Keyrings: rings with club tags
            for (int k = 0; k < 3; ++k) {
                const int x = cx - 26 + 26 * k;
                c.ring(x, cy - 14, 6, grey(13));
                c.ring(x, cy - 14, 5, grey(9));
                c.vline(x, cy - 8, cy - 4, grey(11));
                c.fill_polygon({{x - 9, cy - 4}, {x + 9, cy - 4}, {x + 9, cy + 8}, {x, cy + 16}, {x - 9, cy + 8}},
                               k == 1 ? BLUE : CLUB);
                c.fill_rect(x - 2, cy - 1, x + 2, cy + 9, WHITE);
            }
            break;
        case 7:  // Gloves: a pair of goalkeeper's gloves
            for (int k = 0; k < 2; ++k) {
                const int x = cx - 20 + 38 * k;
                c.fill_rect(x - 12, cy - 4, x + 12, cy + 20, k ? GREEN : ORANGE);
                // Each finger is five pixels wide at a step of six. The single empty column left
                // between two fingers is later filled by outline, which is what separates them.
                // The two outer fingers start four rows lower.
                for (int f = 0; f < 4; ++f)
                    c.fill_rect(x - 12 + 6 * f, cy - 20 + (f == 0 || f == 3 ? 4 : 0), x - 8 + 6 * f, cy - 4,
                                k ? GREEN : ORANGE);
                // The 28-pixel shift moves the thumb to the other side of the second glove: x - 16
                // becomes x + 12, so the pair is mirrored with the thumbs outside.
                c.fill_rect(x - 16 + (k ? 28 : 0), cy - 2, x - 12 + (k ? 28 : 0), cy + 8, k ? GREEN : ORANGE);
                c.fill_rect(x - 12, cy + 14, x + 12, cy + 20, INK);
                c.hline(x - 10, x + 10, cy + 17, WHITE);
            }
            break;
        case 8:  // T-Shirts: a white T-shirt with the club's crest
            garment(c, cx, cy - 20, 16, 40, 6, WHITE, CLUB);
            c.disc(cx, cy - 6, 5, CLUB);
            c.disc(cx, cy - 6, 2, static_cast<u8>(GOLD + 2));
            break;
        case 9:  // Mugs: two club mugs
            for (int k = 0; k < 2; ++k) {
                const int x = cx - 22 + 38 * k;
                // The handle is drawn as full rings before the mug, whose body then hides their
                // left part and leaves an open loop on the right.
                c.ring(x + 14, cy + 2, 7, INK);
                c.ring(x + 14, cy + 2, 6, k ? BLUE : CLUB);
                c.ring(x + 14, cy + 2, 5, k ? BLUE : CLUB);
                c.fill_rect(x - 12, cy - 14, x + 12, cy + 18, k ? BLUE : CLUB);
                c.fill_rect(x - 12, cy - 4, x + 12, cy + 2, WHITE);
                c.fill_rect(x - 12, cy - 16, x + 12, cy - 14, grey(14));
                c.frame_rect(x - 12, cy - 16, x + 12, cy + 18, INK);
            }
            break;
        case 10:  // Balls: two footballs
            for (int k = 0; k < 2; ++k) {
                const int x = cx - 20 + 40 * k, r = 17;
                c.disc(x, cy + 3, r, INK);
                c.disc(x, cy + 3, r - 1, WHITE);
                c.disc(x, cy + 3, 5, INK);
                c.disc(x - 10, cy - 6, 3, INK);
                c.disc(x + 10, cy - 6, 3, INK);
                c.disc(x - 11, cy + 12, 3, INK);
                c.disc(x + 11, cy + 12, 3, INK);
                c.disc(x - 5, cy - 6, 2, grey(13));
            }
            break;
        case 11:  // Ties: two striped club ties
            for (int k = 0; k < 2; ++k) {
                const int x = cx - 16 + 32 * k;
                c.fill_polygon({{x - 5, cy - 22}, {x + 5, cy - 22}, {x + 3, cy - 16}, {x - 3, cy - 16}},
                               k ? BLUE : CLUB);
                c.fill_polygon({{x - 3, cy - 16}, {x + 3, cy - 16}, {x + 9, cy + 18}, {x, cy + 24}, {x - 9, cy + 18}},
                               k ? BLUE : CLUB);
                for (int s = 0; s < 5; ++s) c.line(x - 8, cy - 8 + 7 * s, x + 8, cy - 14 + 7 * s, WHITE);
            }
            break;
        case 12:  // Sports Bags: a holdall with a strap
            // The strap's centre lies on the bag's top row, so the bag drawn next hides the lower
            // half of the rings and an arch remains.
            c.ring(cx, cy - 6, 14, INK);
            c.ring(cx, cy - 6, 13, grey(4));
            c.fill_rect(cx - 36, cy - 6, cx + 36, cy + 20, BLUE);
            c.fill_rect(cx - 36, cy - 6, cx - 28, cy + 20, CLUB);
            c.fill_rect(cx + 28, cy - 6, cx + 36, cy + 20, CLUB);
            c.hline(cx - 28, cx + 28, cy - 2, grey(12));
            c.fill_rect(cx - 12, cy + 6, cx + 12, cy + 12, WHITE);
            c.frame_rect(cx - 36, cy - 6, cx + 36, cy + 20, INK);
            break;
        case 13:  // Boots: a pair of football boots
            for (int k = 0; k < 2; ++k) {
                // The second boot sits ten rows lower. Its y is 29, so its studs cover rows 48 to
                // 50, the last row of the frame; there is no room to move it further down.
                const int x = cx - 36 + 36 * k, y = cy - 8 + 10 * k;
                c.fill_polygon({{x, y}, {x + 14, y}, {x + 16, y + 8}, {x + 34, y + 12}, {x + 36, y + 18}, {x, y + 18}},
                               INK);
                c.line(x + 4, y + 6, x + 14, y + 6, WHITE);
                c.line(x + 4, y + 10, x + 18, y + 10, WHITE);
                c.hline(x, x + 36, y + 17, grey(6));
                for (int s = 0; s < 4; ++s) c.fill_rect(x + 4 + 9 * s, y + 19, x + 6 + 9 * s, y + 21, grey(12));
            }
            break;
        case 14:  // Shorts: white shorts with a club stripe
            // The point at (cx, cy + 2) is the notch that parts the legs.
            c.fill_polygon({{cx - 22, cy - 18},
                            {cx + 22, cy - 18},
                            {cx + 26, cy + 18},
                            {cx + 4, cy + 18},
                            {cx, cy + 2},
                            {cx - 4, cy + 18},
                            {cx - 26, cy + 18}},
                           WHITE);
            c.fill_rect(cx - 22, cy - 18, cx + 22, cy - 14, CLUB);
            c.line(cx - 24, cy + 2, cx - 25, cy + 18, CLUB);
            c.line(cx + 24, cy + 2, cx + 25, cy + 18, CLUB);
            break;
        case 15:  // Shirts: the club's home shirt with a collar
            garment(c, cx, cy - 21, 16, 42, 7, CLUB, CLUB_TRIM);
            // The collar must follow the garment call, since it cuts its V over the trim band that
            // call paints at the neck.
            c.fill_polygon({{cx - 7, cy - 21}, {cx, cy - 13}, {cx + 7, cy - 21}}, WHITE);
            c.fill_rect(cx - 3, cy - 6, cx + 3, cy + 8, CLUB_TRIM);
            break;
        case 16:  // Sweatshirts: a grey long-sleeved top with cuffs
            garment(c, cx, cy - 20, 16, 40, 14, grey(10), grey(6));
            c.fill_rect(cx - 15, cy + 16, cx + 15, cy + 20, grey(6));
            c.disc(cx, cy - 6, 4, CLUB);
            break;
        case 17:  // Tracksuits: a zipped jacket over its trousers
            // The trousers are drawn first so that the jacket, placed 12 pixels to the left, lies
            // over their top and near leg.
            c.fill_polygon({{cx + 4, cy - 4},
                            {cx + 26, cy - 4},
                            {cx + 30, cy + 24},
                            {cx + 19, cy + 24},
                            {cx + 15, cy + 6},
                            {cx + 11, cy + 24},
                            {cx, cy + 24}},
                           BLUE);
            c.line(cx + 2, cy + 2, cx + 1, cy + 24, WHITE);
            garment(c, cx - 12, cy - 22, 14, 30, 10, BLUE, WHITE);
            c.vline(cx - 12, cy - 20, cy + 8, grey(13));
            c.line(cx - 36, cy - 12, cx - 28, cy - 2, WHITE);
            c.line(cx + 12, cy - 12, cx + 4, cy - 2, WHITE);
            break;
        case 18:  // Benchcoats: a long padded coat with a hood
            // The hood is a whole disc whose lower part merges into the coat, as both use the same
            // steel shade.
            c.disc(cx, cy - 18, 7, steel(1));
            c.fill_polygon({{cx - 12, cy - 16},
                            {cx + 12, cy - 16},
                            {cx + 24, cy - 10},
                            {cx + 26, cy + 24},
                            {cx - 26, cy + 24},
                            {cx - 24, cy - 10}},
                           steel(1));
            for (int k = 0; k < 4; ++k) c.hline(cx - 24, cx + 24, cy - 4 + 8 * k, steel(0));
            c.vline(cx, cy - 14, cy + 24, grey(13));
            c.fill_rect(cx - 22, cy - 8, cx - 14, cy - 4, CLUB);
            break;
        default:
            break;
    }
}

// The ground stays BLACK so the frame can be laid over a shelf. The shadow is added after the
// outline because its wood shade is not BLACK: put in earlier, it would count as part of the goods
// and get an ink edge too.
Canvas shelf_item(int item) {
    Canvas c(SHOP_ITEM_W, SHOP_ITEM_H, BLACK);
    draw_item(c, item);
    outline(c, INK);
    // The item's shadow on the board below it.
    for (int x = 14; x < SHOP_ITEM_W - 14; ++x)
        if (c.at(x, SHOP_ITEM_H - 2) == BLACK) c.put(x, SHOP_ITEM_H - 1, wood(4));
    return c;
}

Canvas dialog_item(int item) {
    Canvas c(SHOP_ITEM_W, SHOP_ITEM_H, PAPER);
    // The dither level rises down the card, from 0 at the top to 50 * 6 / 51 = 5 in the last row
    // of a 51-row frame, so the paper darkens towards the bottom.
    for (int y = 0; y < SHOP_ITEM_H; ++y)
        for (int x = 0; x < SHOP_ITEM_W; ++x)
            if (dither_on(x, y, y * 6 / SHOP_ITEM_H)) c.put(x, y, PAPER_DARK);
    // The goods need a BLACK canvas of their own, because outline finds empty pixels by that
    // colour. Drawn straight on the paper, they would get no edge at all.
    Canvas goods(SHOP_ITEM_W, SHOP_ITEM_H, BLACK);
    draw_item(goods, item);
    outline(goods, INK);
    c.blit(goods, 0, 0, true);
    // The border comes last, so goods that reach the edge of the frame, such as the studs of the
    // lower boot, don't break it.
    c.frame_rect(0, 0, SHOP_ITEM_W - 1, SHOP_ITEM_H - 1, grey(4));
    return c;
}

// ---------------------------------------------------------------- outlets

constexpr int W = SHOP_OUTLET_W, H = SHOP_OUTLET_H;

// Where a screen row of shelf places lies in the picture.
constexpr int local_row(int screen_y) { return screen_y - SHOP_PICTURE_Y; }

void back_wall(Canvas& c, int top, int bottom) {
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < W; ++x) c.put(x, y, dither_on(x, y, 6) ? stone(10) : stone(11));
}

void sign(Canvas& c, const std::string& face, const std::string& text, int x1, int y1, int x2, int y2, u8 fill) {
    c.fill_rect(x1, y1, x2, y2, fill);
    c.bevel(x1, y1, x2, y2, WHITE, INK);
    // The text size follows the board's height: a sign from row 28 to row 50 gets 22 - 6 = 16
    // pixels. A sign therefore has to be more than six rows taller than its top row to have
    // lettering.
    label(c, face, y2 - y1 - 6, text, (x1 + x2) / 2, y1 + 2, WHITE, INK);
}

Canvas stall(const std::string& face) {
    Canvas c(W, H);
    back_wall(c, 0, H - 1);
    planks(c, 0, 24, W - 1, local_row(STALL_SHELF_ROW) + SHOP_ITEM_H, 8, 9);
    // The awning's scallops and ink reach row 26, over planks that start at row 24, so it has to
    // be drawn after them. The sign begins at row 28, just clear of it.
    striped_awning(c, 0, W - 1, 0, 22, CLUB, WHITE);
    sign(c, face, "CLUB STALL", 80, 28, 200, 50, GREEN_DARK);
    // The board starts on the first row below goods whose frame begins at the stall's shelf row,
    // and the front panels start eight rows further down, right under the board's shadow.
    const int board = local_row(STALL_SHELF_ROW) + SHOP_ITEM_H;
    shelf_board(c, 0, W - 1, board);
    // The counter's front panels and the two posts.
    for (int x = 0; x < W; x += 47) box(c, x, board + 8, std::min(x + 46, W - 1), H - 1, wood(6), wood(10), wood(3));
    // The posts go on last and cover the ends of the awning, the board and the panels.
    c.fill_rect(0, 0, 5, H - 1, wood(5));
    c.fill_rect(W - 6, 0, W - 1, H - 1, wood(5));
    return c;
}

// One routine serves both shop sizes: `rows` holds the screen rows of the shelves, and `name` is
// used when sign_up is true and otherwise ignored.
Canvas shop_interior(const std::string& face, const std::string& name, std::initializer_list<int> rows, bool sign_up) {
    Canvas c(W, H);
    back_wall(c, 0, H - 1);
    // Uprights between the shelves' columns.
    for (int x : {0, 93, 187, 279}) c.fill_rect(x, 0, x + 1, H - 1, wood(5));
    if (sign_up) sign(c, face, name, 60, 2, 220, 22, CLUB);
    // The board normally starts on the last row of the goods' frame, one row higher than in the
    // stall. It is held at H - 8 at the lowest, so that its eight rows end on the picture's bottom
    // row.
    for (int row : rows)
        shelf_board(c, 0, W - 1, local_row(row) + SHOP_ITEM_H - 1 > H - 8 ? H - 8 : local_row(row) + SHOP_ITEM_H - 1);
    c.frame_rect(0, 0, W - 1, H - 1, wood(3));
    return c;
}

// Paints everything from `top` to the bottom of the picture. Call it after whatever stands behind
// the counter and before whatever stands on it.
void counter(Canvas& c, int top, u8 front, u8 edge) {
    c.fill_rect(0, top, W - 1, top + 4, edge);
    c.fill_rect(0, top + 5, W - 1, H - 1, front);
    for (int x = 20; x < W; x += 40) c.vline(x, top + 8, H - 4, edge);
}

Canvas burger_bar(const std::string& face) {
    Canvas c(W, H);
    back_wall(c, 0, H - 1);
    c.fill_rect(0, 0, W - 1, 8, ORANGE);
    sign(c, face, "BURGERS", 10, 14, 130, 38, CLUB);
    // A big burger on the wall: the domed bun with its seeds, lettuce,
    // the patty and the bottom bun.
    const int bx = 205, by = 44;
    for (int y = by - 22; y <= by; ++y)
        for (int x = bx - 40; x <= bx + 40; ++x) {
            // The bun uses the same whole-number ellipse test as the cap, here 40 wide and 22 high
            // from the centre. The loop stops at the centre row, so just the dome is drawn.
            const int dx = x - bx, dy = y - by;
            if (dx * dx * 22 * 22 + dy * dy * 40 * 40 <= 40 * 40 * 22 * 22)
                c.put(x, y, dither_on(x, y, 4) ? static_cast<u8>(GOLD + 3) : static_cast<u8>(GOLD + 5));
        }
    for (int k = 0; k < 7; ++k)
        c.fill_rect(bx - 24 + 8 * k, by - 12 + (k % 2) * 5, bx - 23 + 8 * k, by - 11 + (k % 2) * 5, PAPER);
    // The lettuce's lower edge steps by one row every four columns, which makes it ragged, and it
    // ends at by + 4 at most, directly above the patty.
    for (int x = bx - 42; x <= bx + 42; ++x) c.vline(x, by + 1, by + 3 + ((x / 4) % 2), GREEN);
    c.fill_rect(bx - 40, by + 5, bx + 40, by + 13, BROWN);
    c.fill_rect(bx - 38, by + 14, bx + 38, by + 21, static_cast<u8>(GOLD + 5));
    c.hline(bx - 36, bx + 36, by + 22, static_cast<u8>(GOLD + 8));
    // Menu board and the grill behind the counter.
    c.fill_rect(12, 48, 126, 98, INK);
    for (int k = 0; k < 4; ++k) c.hline(20, 110 - 12 * (k % 2), 56 + 11 * k, WHITE);
    c.fill_rect(150, 76, 260, 100, grey(4));
    for (int x = 154; x < 258; x += 6) c.vline(x, 78, 98, grey(9));
    counter(c, 104, CLUB_DARK, grey(12));
    // Fries and a drink on the counter.
    c.fill_rect(40, 90, 56, 104, CLUB);
    for (int k = 0; k < 5; ++k) c.vline(42 + 3 * k, 82, 90, YELLOW);
    c.fill_rect(70, 86, 82, 104, WHITE);
    c.vline(78, 78, 86, CLUB);
    return c;
}

Canvas cafe(const std::string& face) {
    Canvas c(W, H);
    back_wall(c, 0, H - 1);
    striped_awning(c, 0, W - 1, 0, 18, GREEN, WHITE);
    sign(c, face, "CAFE", 90, 26, 190, 48, GREEN_DARK);
    // Two tables with cups and a cake stand.
    for (int k = 0; k < 2; ++k) {
        // The tables are centred at x = 60 and 220, so their tops cover 20 to 100 and 180 to 260
        // and leave the middle free for the big cup on the wall.
        const int x = 60 + 160 * k;
        c.fill_rect(x - 40, 110, x + 40, 116, WHITE);
        c.fill_rect(x - 3, 116, x + 3, 160, grey(5));
        c.fill_rect(x - 16, 160, x + 16, 164, grey(5));
        c.fill_rect(x - 20, 98, x - 8, 110, WHITE);
        c.ring(x - 5, 104, 3, WHITE);
        c.fill_rect(x - 19, 99, x - 9, 101, BROWN);
        c.fill_rect(x + 8, 100, x + 24, 110, static_cast<u8>(GOLD + 5));
        c.fill_rect(x + 8, 100, x + 24, 102, PAPER);
    }
    // A big cup of tea on the wall.
    c.fill_rect(120, 60, 160, 92, WHITE);
    c.ring(166, 76, 8, WHITE);
    c.fill_rect(122, 62, 158, 66, BROWN);
    for (int k = 0; k < 3; ++k) c.line(128 + 10 * k, 56, 132 + 10 * k, 46, grey(12));
    c.fill_rect(0, 164, W - 1, H - 1, wood(6));
    return c;
}

Canvas bar(const std::string& face) {
    Canvas c(W, H);
    planks(c, 0, 0, W - 1, H - 1, 5, 12);
    sign(c, face, "BAR", 100, 4, 180, 26, BLUE);
    // Bottles on two shelves behind.
    for (int row = 0; row < 2; ++row) {
        // The 34 rows between shelves are exactly a board's 8 and a bottle's 26: the first board
        // fills rows 58 to 65, and the necks below it start at row 66.
        const int y = 58 + 34 * row;
        shelf_board(c, 0, W - 1, y);
        for (int x = 12; x < W - 10; x += 16) {
            // The glass colours repeat every three bottles, and adding the row shifts the lower
            // shelf by one, so the same colour never stands directly above itself. At x = 12 the
            // upper bottle is green and the lower one brown.
            const u8 glass = (x / 16 + row) % 3 == 0 ? GREEN_DARK : (x / 16 + row) % 3 == 1 ? BROWN : BLUE;
            c.fill_rect(x, y - 18, x + 8, y - 1, glass);
            c.fill_rect(x + 3, y - 26, x + 5, y - 18, glass);
            c.fill_rect(x + 1, y - 12, x + 7, y - 7, PAPER);
        }
    }
    counter(c, 122, wood(4), wood(11));
    // Beer taps and two pints.
    for (int k = 0; k < 3; ++k) {
        const int x = 90 + 40 * k;
        c.fill_rect(x, 100, x + 6, 122, static_cast<u8>(GOLD + 2));
        c.fill_rect(x - 2, 96, x + 8, 102, k == 1 ? CLUB : BLUE);
    }
    for (int k = 0; k < 2; ++k) {
        const int x = 30 + 200 * k;
        c.fill_rect(x, 102, x + 16, 122, YELLOW);
        c.fill_rect(x, 100, x + 16, 105, WHITE);
        // The rim is drawn after the beer and its foam, which fill the glass right up to its
        // edges.
        c.frame_rect(x, 100, x + 16, 122, grey(12));
    }
    return c;
}

Canvas restaurant(const std::string& face) {
    Canvas c(W, H);
    c.fill_rect(0, 0, W - 1, H - 1, CLUB_DARK);
    // Just the odd ten-pixel columns are painted; the even ones keep the dark ground already laid.
    // The stripes end at row 99, leaving the lower part plain.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < W; ++x)
            if ((x / 10) % 2) c.put(x, y, RED);
    sign(c, face, "RESTAURANT", 70, 6, 210, 28, static_cast<u8>(GOLD + 6));
    // A window on the pitch.
    c.fill_rect(20, 40, 110, 96, ramp(1, 10));
    c.fill_rect(20, 78, 110, 96, ramp(0, 8));
    c.frame_rect(20, 40, 110, 96, wood(10));
    c.vline(65, 40, 96, wood(10));
    // The laid table: cloth, plates, glasses and a candle.
    c.fill_polygon({{30, 120}, {250, 120}, {270, 170}, {10, 170}}, WHITE);
    c.hline(30, 250, 120, grey(10));
    for (int k = 0; k < 3; ++k) {
        const int x = 70 + 70 * k;
        c.disc(x, 140, 14, grey(13));
        c.disc(x, 140, 10, WHITE);
        c.disc(x, 139, 6, k == 1 ? GREEN : BROWN);
        c.fill_rect(x + 18, 122, x + 22, 132, grey(13));
        c.vline(x + 20, 132, 138, grey(13));
    }
    c.fill_rect(178, 100, 182, 120, PAPER);
    c.disc(180, 97, 2, YELLOW);
    c.fill_rect(150, 40, 260, 96, wood(8));
    for (int k = 0; k < 4; ++k) c.hline(160, 250 - 20 * (k % 2), 50 + 12 * k, static_cast<u8>(GOLD + 2));
    return c;
}

}  // namespace

// A frame is found by its position, so the order of these calls is part of the result: 0 to 6 are
// the outlets, then come the shelf pictures from 7 and the dialog pictures from 7 +
// SHOP_SHELF_ITEMS, both in draw_item's numbering. Inserting an outlet shifts all the goods. The
// frames have two sizes, outlets being W x H and goods SHOP_ITEM_W x SHOP_ITEM_H.
std::vector<Canvas> draw_shop_sheet(const std::string& bold_face) {
    std::vector<Canvas> f;
    f.push_back(stall(bold_face));
    f.push_back(shop_interior(bold_face, "CLUB SHOP", {SMALL_SHELF_ROWS[0], SMALL_SHELF_ROWS[1]}, true));
    f.push_back(shop_interior(bold_face, "", {LARGE_SHELF_ROWS[0], LARGE_SHELF_ROWS[1], LARGE_SHELF_ROWS[2]}, false));
    f.push_back(burger_bar(bold_face));
    f.push_back(cafe(bold_face));
    f.push_back(bar(bold_face));
    f.push_back(restaurant(bold_face));
    for (int d = 0; d < SHOP_SHELF_ITEMS; ++d) f.push_back(shelf_item(d));
    for (int d = 0; d < SHOP_SHELF_ITEMS; ++d) f.push_back(dialog_item(d));
    return f;
}

}  // namespace vlm2::media
