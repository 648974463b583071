// The newspaper's other stories: the day's general news after a match that
// gets no report (injuries, bans, runs, draws, a struggling squad, and at
// four points of a one-manager league season the club's place in the
// table). The stories of record transfers and quick sales, and the news
// kinds of both, are in club/transfer_stories.h.
#pragma once

#include <array>
#include <cstdint>

#include "club/transfer_stories.h"

namespace vlm2 {

inline constexpr int GENERAL_NEWS_STORIES = 34;
inline constexpr std::array<uint8_t, GENERAL_NEWS_STORIES> GENERAL_NEWS_WEIGHTS = {
    10,  15,  15,  15,  15,  15,  20,  100, 100, 100, 100, 100, 100, 100, 100, 100, 100,
    100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 200, 200, 200, 100, 100, 100, 100};

// Set when the general news played the day's other matches early (so that
// the table it talks about is complete); the day's end then does not play
// them again, and clears it.
extern uint8_t other_matches_played_early;

// The day's general news for the current manager, after his match.
void compose_general_news();

}  // namespace vlm2
