// The match screen's look: the five pitch pictures (one per pitch
// condition, drawn through the viewer's own projection) and the match sheet
// pitch.spr (players in the kit entries of palette 5, goalkeepers,
// officials, ball, shadow, marker, close-ups, replay and result icons).
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace vlm2::media {

// Condition 0 good, 1 bare, 2 icy, 3 muddy, 4 wet; 640 x 480 in palette 5.
Canvas draw_match_picture(int condition, const std::string& bold_face);
inline constexpr const char* MATCH_PICTURE_FILES[5] = {"matchscr.pic", "matchbar.pic", "matchice.pic", "matchmud.pic",
                                                       "matchwet.pic"};

// Every frame of pitch.spr in sheet order, sized as the shared table says.
std::vector<Canvas> draw_pitch_frames();

}  // namespace vlm2::media
