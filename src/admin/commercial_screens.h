// The chairman's office's two commercial screens: the shirt-sponsor dialog
// (the current sponsor and his weeks left, an open offer to accept or
// reject, or that there is neither) and the advertising boards round the
// pitch with the lists of current advertisers and of offers.
#pragma once

#include <array>
#include <cstdint>

namespace vlm2 {

// Room 3's sponsor hot spot: shows the deal or the offer; Accept (A) takes
// the offer, Reject (R) or Esc leaves it open until it lapses. Sets the
// hotspot back to 0, which returns to the office.
void sponsor_dialog();

// Room 3's advertising hot spot: the pitch and its 24 boards, the two lists
// with their totals, accepting offers, scrolling, the assistant switch and a
// selected board's details. Left by Exit, Esc, X or the navigation bar.
void advertising_screen();

// Where each board is drawn: boards 0-6 along the West stand and 7-13 along
// the East (side boards), 14-18 at the North end and 19-23 at the South (end
// boards). Drawn from the far end of each row so that nearer boards overlap.
struct BoardPlace {
    int32_t x, y;
};
std::array<BoardPlace, 24> advert_board_places();
inline constexpr bool is_side_board(int board) { return board < 14; }
// The sprite frame of the office set that shows an advertiser on a board.
inline constexpr int32_t advert_board_frame(int board, int advertiser) {
    return advertiser % 4 + (is_side_board(board) ? 1 : 5);
}

}  // namespace vlm2
