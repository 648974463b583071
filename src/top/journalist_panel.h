// The journalist's question drawn on the screen: the panel over the current
// picture, the question and its four answer boxes, answered by a click on a
// box or its key 1 to 4.
#pragma once

#include <array>

#include "news/journalist.h"
#include "shell/dos/input.h"
#include "shell/toolkit/layout.h"

namespace vlm2 {

// The answer boxes, ids 0..3 with the keys "1".."4".
inline constexpr std::array<HotspotButton, 5> JOURNALIST_ANSWER_BOXES = {{
    {160, 141, 479, 183, 0, '1'},
    {160, 197, 479, 239, 1, '2'},
    {160, 253, 479, 295, 2, '3'},
    {160, 309, 479, 351, 3, '4'},
    {-1, 0, 0, 0, 0, NO_HOT_KEY},
}};

inline constexpr int JOURNALIST_TITLE_BAND_COLOUR = 21;
inline constexpr std::array<LayoutRecord, 10> JOURNALIST_PANEL_LAYOUT = {{
    layout_record(140, 51, 499, 360, LayoutKind::Panel),
    layout_record(140, 51, 499, 76, LayoutKind::Tiles, JOURNALIST_TITLE_BAND_COLOUR),
    layout_record(140, 76, 499, 0, LayoutKind::HRule),
    layout_record(140, 132, 499, 0, LayoutKind::HRule),
    layout_record(6, 0, 0, 0, LayoutKind::SetButtonStyle),
    layout_record(160, 141, 479, 183, LayoutKind::FramedBox),
    layout_record(160, 197, 479, 239, LayoutKind::FramedBox),
    layout_record(160, 253, 479, 295, LayoutKind::FramedBox),
    layout_record(160, 309, 479, 351, LayoutKind::FramedBox),
    LAYOUT_END,
}};

inline constexpr std::string_view TEXT_JOURNALIST_TITLE = "Journalist's Question for ";

class ScreenJournalistPrompts final : public JournalistPrompts {
public:
    int choose_answer(const JournalistQuestion& question) override;
};

// The screen prompts, which start-up installs in journalist_prompts_seam.
ScreenJournalistPrompts& screen_journalist_prompts();

}  // namespace vlm2
