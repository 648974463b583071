// The "Saving" / "Loading" box with its progress bar, and the few screen
// services a save or a load needs (busy pointer, a message to the user).
// Start-up installs a drawer that paints them with the screen services; the
// default draws nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/seam.h"

namespace vlm2 {

// Progress counts the .sve as this many bytes ahead of the slot copies.
inline constexpr int64_t SAVE_FILE_SHARE = 1'300'000;
inline constexpr int PROGRESS_BAR_WIDTH = 124;  // pixels from x 258

class ProgressBoxDrawer {
public:
    virtual ~ProgressBoxDrawer() = default;
    virtual void set_busy_pointer(bool busy) = 0;
    // The box with its title and an empty bar.
    virtual void draw_box(std::string_view title) = 0;
    // The bar filled to `width` pixels (0..124).
    virtual void draw_bar(int width) = 0;
    // A message box the user dismisses.
    virtual void show_message(std::string_view text) = 0;
};

// The drawer in use.
extern Seam<ProgressBoxDrawer> progress_box_seam;

// One run of the box: progress starts at `start` (by default the .sve's share,
// as the slot copies draw it; 0 while the .sve itself is written) and grows by
// the bytes each chunk stands for; the bar is redrawn only when its width changes.
class ProgressBox {
public:
    void open(std::string_view title, int64_t total, int64_t start = SAVE_FILE_SHARE);
    void advance(int64_t bytes);
    int width() const { return width_; }

private:
    int64_t total_ = 1;
    int64_t progress_ = 0;
    int width_ = -1;
};

// The width of the bar for `progress` of `total` bytes.
int progress_bar_width(int64_t progress, int64_t total);

void set_busy_pointer(bool busy);
void show_user_message(std::string_view text);

}  // namespace vlm2
