// The game text expander's measuring and drawing done in the bitmap fonts:
// the current font measures and draws each line in the current colour.
#pragma once

#include <string_view>

#include "club/game_text.h"

namespace vlm2 {

class BitmapGameTextFont : public GameTextFont {
public:
    int text_width(std::string_view text) const override;
    int line_step() const override;
    void draw_line(int x, int y, std::string_view line) override;
};

// The one adapter the text block uses once a screen sets its wrap block.
BitmapGameTextFont& bitmap_game_text_font();

}  // namespace vlm2
