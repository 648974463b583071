// The progress box's state and the drawer it paints through.
#include "setup/progress_box.h"

#include <algorithm>

namespace vlm2 {

namespace {
ProgressBoxDrawer* current_drawer = nullptr;
}

ProgressBoxDrawer* set_progress_box_drawer(ProgressBoxDrawer* drawer) {
    ProgressBoxDrawer* previous = current_drawer;
    current_drawer = drawer;
    return previous;
}

ProgressBoxDrawer* progress_box_drawer() { return current_drawer; }

int progress_bar_width(int64_t progress, int64_t total) {
    if (total <= 0) return PROGRESS_BAR_WIDTH;
    progress = std::clamp<int64_t>(progress, 0, total);
    return static_cast<int>(progress * PROGRESS_BAR_WIDTH / total);
}

void ProgressBox::open(std::string_view title, int64_t total, int64_t start) {
    total_ = std::max<int64_t>(total, 1);
    progress_ = start;
    width_ = -1;
    if (current_drawer) current_drawer->draw_box(title);
    advance(0);
}

void ProgressBox::advance(int64_t bytes) {
    progress_ += bytes;
    const int w = progress_bar_width(progress_, total_);
    if (w == width_) return;
    width_ = w;
    if (current_drawer) current_drawer->draw_bar(w);
}

void set_busy_pointer(bool busy) {
    if (current_drawer) current_drawer->set_busy_pointer(busy);
}

void show_user_message(std::string_view text) {
    if (current_drawer) current_drawer->show_message(text);
}

}  // namespace vlm2
