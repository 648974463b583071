// The squad screens' tests: the desk fixture with the manager's club at
// hand, script pieces that reach the screens as a player does, and a check
// that a text stands in a snapshot where a screen draws it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "records/club_records.h"
#include "records/manager_slot.h"
#include "shell/desk_fixture.h"
#include "shell/dos/fonts.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/text.h"
#include "support/legibility.h"

namespace vlm2::test {

inline std::string click_at(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nclick left\n";
}

class SquadScreenTest : public DeskTest {
protected:
    Club& own_club() { return clubs[static_cast<std::size_t>(current_slot().club)]; }
    Player& at_slot(int slot) { return players()[static_cast<std::size_t>(own_club().squad[slot])]; }

    // True when every pixel the text sets, drawn in `font` from (x, y) (or
    // centred on x), has the colour in the snapshot.
    bool text_shown(const PalettePicture& shot, std::string_view text, int x, int y, FontDescriptor& font, int colour,
                    bool centred = false) {
        if (shot.pixels.size() != static_cast<std::size_t>(SCREEN_BYTES)) return false;
        const std::vector<uint8_t> probe = text_probe(text, x, y, font, centred);
        int inked = 0;
        bool all = true;
        for (int i = 0; i < SCREEN_BYTES; ++i)
            if (probe[static_cast<std::size_t>(i)] == 255) {
                ++inked;
                all = all && shot.pixels[static_cast<std::size_t>(i)] == colour;
            }
        return inked > 0 && all;
    }
};

}  // namespace vlm2::test
