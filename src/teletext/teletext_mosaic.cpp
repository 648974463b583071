// The seven block titles of the teletext menus, built at compile time from
// our own block capitals: each letter is 6 blocks wide (5 of ink and a gap)
// and 8 high, so it fills 3 x 4 cells of 2 x 2 blocks; a word sits in the
// middle four of the six cell rows, centred in the 40 columns. A cell's
// pattern is stored as one of the codes 0..13; the two diagonal patterns
// have no code, and the letters are drawn so that none occurs (checked at
// compile time).
#include <array>
#include <string_view>

#include "teletext/teletext.h"

namespace vlm2 {

namespace {

constexpr int LETTER_COLUMNS = 6, LETTER_ROWS = 8;

struct Letter {
    char c;
    std::array<std::string_view, LETTER_ROWS> rows;  // '#' a block
};
constexpr std::array<Letter, 17> LETTERS{{
    {' ', {{"......", "......", "......", "......", "......", "......", "......", "......"}}},
    {'A', {{"#####.", "#...#.", "#...#.", "#####.", "#...#.", "#...#.", "#...#.", "#...#."}}},
    {'B', {{"####..", "#...#.", "#...#.", "####..", "#...#.", "#...#.", "#...#.", "####.."}}},
    {'C', {{"#####.", "#.....", "#.....", "#.....", "#.....", "#.....", "#.....", "#####."}}},
    {'E', {{"#####.", "#.....", "#.....", "####..", "#.....", "#.....", "#.....", "#####."}}},
    {'F', {{"#####.", "#.....", "#.....", "####..", "#.....", "#.....", "#.....", "#....."}}},
    {'I', {{"#####.", "..#...", "..#...", "..#...", "..#...", "..#...", "..#...", "#####."}}},
    {'L', {{"#.....", "#.....", "#.....", "#.....", "#.....", "#.....", "#.....", "#####."}}},
    {'M', {{"#...#.", "##.##.", "#.#.#.", "#.#.#.", "#...#.", "#...#.", "#...#.", "#...#."}}},
    {'O', {{"#####.", "#...#.", "#...#.", "#...#.", "#...#.", "#...#.", "#...#.", "#####."}}},
    {'P', {{"#####.", "#...#.", "#...#.", "#####.", "#.....", "#.....", "#.....", "#....."}}},
    {'R', {{"####..", "#...#.", "#...#.", "####..", "#.#...", "#.##..", "#..##.", "#...#."}}},
    {'S', {{"#####.", "#.....", "#.....", "#####.", "....#.", "....#.", "....#.", "#####."}}},
    {'T', {{"#####.", "..#...", "..#...", "..#...", "..#...", "..#...", "..#...", "..#..."}}},
    {'U', {{"#...#.", "#...#.", "#...#.", "#...#.", "#...#.", "#...#.", "#...#.", "#####."}}},
    {'X', {{"#...#.", "#...#.", "##.##.", ".###..", ".###..", "##.##.", "#...#.", "#...#."}}},
    {'Y', {{"#...#.", "#...#.", "#...#.", "#####.", "..#...", "..#...", "..#...", "..#..."}}},
}};

// Blocks: bit 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
constexpr uint8_t TL = 1, TR = 2, BL = 4, BR = 8;
constexpr std::array<uint8_t, 16> BLOCKS_OF_CODE{
    0,  TL | TR | BL, TL | TR | BR, TR | BL | BR, TL | BL | BR, TL | TR, TL | BL, TL | TR | BL | BR,
    BR, BL,           TL,           TR,           BL | BR,      TR | BR, 0,       0};
constexpr uint8_t NO_CODE = 14;

constexpr uint8_t code_of_blocks(uint8_t blocks) {
    if (blocks == 0) return 0;
    for (uint8_t code = 1; code <= 13; ++code)
        if (BLOCKS_OF_CODE[code] == blocks) return code;
    return NO_CODE;
}

constexpr const Letter* letter_of(char c) {
    for (const Letter& l : LETTERS)
        if (l.c == c) return &l;
    return nullptr;
}

constexpr bool ink_at(std::string_view word, int x, int y) {
    const int n = static_cast<int>(word.size());
    const int first_x = (MOSAIC_COLUMNS * 2 - n * LETTER_COLUMNS) / 2 / 2 * 2;  // whole cells
    const int first_y = 2;                                                      // the middle four cell rows
    x -= first_x;
    y -= first_y;
    if (x < 0 || y < 0 || y >= LETTER_ROWS || x >= n * LETTER_COLUMNS) return false;
    const Letter* l = letter_of(word[static_cast<std::size_t>(x / LETTER_COLUMNS)]);
    return l != nullptr && l->rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x % LETTER_COLUMNS)] == '#';
}

using Cells = std::array<uint8_t, MOSAIC_COLUMNS * MOSAIC_ROWS>;

constexpr Cells cells_of(std::string_view word) {
    Cells cells{};
    for (int j = 0; j < MOSAIC_ROWS; ++j)
        for (int k = 0; k < MOSAIC_COLUMNS; ++k) {
            uint8_t blocks = 0;
            if (ink_at(word, 2 * k, 2 * j)) blocks |= TL;
            if (ink_at(word, 2 * k + 1, 2 * j)) blocks |= TR;
            if (ink_at(word, 2 * k, 2 * j + 1)) blocks |= BL;
            if (ink_at(word, 2 * k + 1, 2 * j + 1)) blocks |= BR;
            cells[static_cast<std::size_t>(j * MOSAIC_COLUMNS + k)] = code_of_blocks(blocks);
        }
    return cells;
}

constexpr bool drawable(const Cells& cells) {
    for (uint8_t c : cells)
        if (c == NO_CODE) return false;
    return true;
}

constexpr std::array<Cells, MOSAIC_TITLES> TITLES{cells_of("FOOTBALL"),   cells_of("FIXTURES"), cells_of("RESULTS"),
                                                  cells_of("TABLES"),     cells_of("FORM"),     cells_of("TOP SCORERS"),
                                                  cells_of("TOP PLAYERS")};
static_assert(drawable(TITLES[0]) && drawable(TITLES[1]) && drawable(TITLES[2]) && drawable(TITLES[3]) &&
                  drawable(TITLES[4]) && drawable(TITLES[5]) && drawable(TITLES[6]),
              "a letter makes a diagonal cell, which no code draws");

}  // namespace

std::span<const uint8_t, MOSAIC_COLUMNS * MOSAIC_ROWS> mosaic_title_cells(int title) {
    if (title < 0 || title >= MOSAIC_TITLES) title = 0;
    return TITLES[static_cast<std::size_t>(title)];
}

uint8_t mosaic_blocks_of_code(uint8_t code) { return code < 16 ? BLOCKS_OF_CODE[code] : 0; }

}  // namespace vlm2
