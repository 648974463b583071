// The "Saving" / "Loading" box of the saved games drawn with the toolkit:
// a panel with the title in the title font over a tiled strip, and the
// progress bar inside its frame.
#pragma once

#include <string_view>

#include "setup/progress_box.h"

namespace vlm2 {

class ScreenProgressBox final : public ProgressBoxDrawer {
public:
    void set_busy_pointer(bool busy) override;
    void draw_box(std::string_view title) override;
    void draw_bar(int width) override;
    void show_message(std::string_view text) override;
};

ScreenProgressBox& screen_progress_box();

}  // namespace vlm2
