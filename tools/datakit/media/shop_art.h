// The club shop's sheet shop.bit: the seven outlet pictures (a stall, a
// small and a large shop, a burger bar, a cafe, a bar and a restaurant) and
// the nineteen items of merchandise, first standing on a shelf and then as
// the Select Item To Sell dialog shows them, in the frame order and sizes of
// admin/shop_art.h. Drawn in the main screen's palette.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace vlm2::media {

std::vector<Canvas> draw_shop_sheet(const std::string& bold_face);

}  // namespace vlm2::media
