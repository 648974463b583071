// The progress box's state and the drawer it paints through.
#include "setup/progress_box.h"

#include <algorithm>

namespace vlm2 {

namespace {

// Without screens nothing is drawn and nobody is told.
class NoProgressBox final : public ProgressBoxDrawer {
public:
    void set_busy_pointer(bool) override {}
    void draw_box(std::string_view) override {}
    void draw_bar(int) override {}
    void show_message(std::string_view) override {}
};
NoProgressBox no_progress_box;

}  // namespace

constinit Seam<ProgressBoxDrawer> progress_box_seam{no_progress_box};

int progress_bar_width(int64_t progress, int64_t total) {
    // An empty total counts as finished and shows a full bar, which also keeps the division below
    // from dividing by zero.
    if (total <= 0) return PROGRESS_BAR_WIDTH;
    // Clamping keeps the width in 0..124 even when progress overshoots: 650000 of 1300000 gives
    // 62.
    progress = std::clamp<int64_t>(progress, 0, total);
    return static_cast<int>(progress * PROGRESS_BAR_WIDTH / total);
}

void ProgressBox::open(std::string_view title, int64_t total, int64_t start) {
    total_ = std::max<int64_t>(total, 1);
    progress_ = start;
    // No real width is -1, so advance(0) below is sure to draw the first bar, even at width 0. It
    // must follow draw_box, which paints an empty bar.
    width_ = -1;
    progress_box_seam->draw_box(title);
    advance(0);
}

void ProgressBox::advance(int64_t bytes) {
    progress_ += bytes;
    const int w = progress_bar_width(progress_, total_);
    if (w == width_) return;
    width_ = w;
    progress_box_seam->draw_bar(w);
}

void set_busy_pointer(bool busy) { progress_box_seam->set_busy_pointer(busy); }

void show_user_message(std::string_view text) { progress_box_seam->show_message(text); }

}  // namespace vlm2
