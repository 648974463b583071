// The injuries' names by kind, as the player card, the injuries screen and
// the match panel show them.
#pragma once

#include <array>
#include <string_view>

namespace vlm2 {

inline constexpr std::array<std::string_view, 26> INJURY_NAMES{
    "A Bad Cold",          "Concussion",         "A Slight Knock", "A Dead Leg",
    "A Twisted Ankle",     "A Sprained Wrist",   "A Bruised Arm",  "A Bruised Leg",
    "A Bruised Shin",      "A Bruised Shoulder", "The Flu",        "A Groin Strain",
    "Glandular Fever",     "Back Trouble",       "A Damaged Foot", "A Broken Toe",
    "A Broken Arm",        "A Broken Leg",       "A Broken Ankle", "A Broken Collar Bone",
    "A Broken Cheek Bone", "A Broken Finger",    "A Broken Thumb", "A Pulled Hamstring",
    "A Torn Ligament",     "A Minor Injury"};

}  // namespace vlm2
