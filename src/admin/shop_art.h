// The club shop's pictures that the program and the data kit share: the
// sprite groups of shop.bit (the seven outlet pictures, then the nineteen
// items of merchandise on a shelf and as the Select Item To Sell dialog shows
// them) and where the goods stand on each outlet picture.
#pragma once

#include <array>
#include <cstdint>

#include "setup/media_files.h"
#include "shell/toolkit/room_art.h"

namespace vlm2 {

inline constexpr int32_t SHOP_OUTLET_W = 281, SHOP_OUTLET_H = 171;
inline constexpr int32_t SHOP_ITEM_W = 93, SHOP_ITEM_H = 51;
inline constexpr int SHOP_OUTLET_PICTURES = 7;
inline constexpr int SHOP_SHELF_ITEMS = 19;  // items 0..18, the merchandise

inline constexpr std::array<RoomSheetGroup, 2> SHOP_SHEET{{
    {SHOP_OUTLET_W, SHOP_OUTLET_H, SHOP_OUTLET_PICTURES, 1},
    {SHOP_ITEM_W, SHOP_ITEM_H, 2 * SHOP_SHELF_ITEMS, 1},
}};
static_assert(sheet_bytes(SHOP_SHEET) == SHOP_SHEET_BYTES);

// The outlet pictures, by frame.
enum ShopPicture : int {
    SHOP_PICTURE_STALL = 0,  // a programme stand or a stall
    SHOP_PICTURE_SMALL_SHOP = 1,
    SHOP_PICTURE_LARGE_SHOP = 2,  // and all outlets together
    SHOP_PICTURE_BURGER_BAR = 3,
    SHOP_PICTURE_CAFE = 4,
    SHOP_PICTURE_BAR = 5,
    SHOP_PICTURE_RESTAURANT = 6,
};
// An item's frame on a shelf and in the dialog.
constexpr int shelf_frame(int item) { return SHOP_OUTLET_PICTURES + item; }
constexpr int dialog_item_frame(int item) { return SHOP_OUTLET_PICTURES + SHOP_SHELF_ITEMS + item; }

// Where the picture stands on the screen, and its shelf places' columns and
// rows (each place is one item frame).
inline constexpr int32_t SHOP_PICTURE_X = 41, SHOP_PICTURE_Y = 110;
inline constexpr std::array<int32_t, 3> SHELF_COLUMNS{41, 135, 229};
inline constexpr std::array<int32_t, 3> LARGE_SHELF_ROWS{110, 167, 224};
inline constexpr std::array<int32_t, 2> SMALL_SHELF_ROWS{138, 195};
inline constexpr int32_t STALL_SHELF_ROW = 167;

}  // namespace vlm2
