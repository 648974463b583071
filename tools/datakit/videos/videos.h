// The game's five videos, drawn frame by frame with their palettes and
// synthesised soundtracks.
#pragma once

#include <string>
#include <vector>

#include "video_container.h"

namespace vlm2::videos {

struct GameVideo {
    std::string name;  // the file name the game opens
    VideoSource source;
};

// All five, the same on every run.
std::vector<GameVideo> game_videos();

}  // namespace vlm2::videos
