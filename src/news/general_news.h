// The newspaper's other stories: the day's general news after a match that
// gets no report (injuries, bans, runs, draws, a struggling squad, and at
// four points of a one-manager league season the club's place in the
// table), and the stories of record transfers and quick sales, which wait on
// the side list until the next day's set-up.
#pragma once

#include <array>
#include <cstdint>

namespace vlm2 {

inline constexpr int GENERAL_NEWS_STORIES = 34;
inline constexpr std::array<uint8_t, GENERAL_NEWS_STORIES> GENERAL_NEWS_WEIGHTS = {
    10,  15,  15,  15,  15,  15,  20,  100, 100, 100, 100, 100, 100, 100, 100, 100, 100,
    100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 200, 200, 200, 100, 100, 100, 100};

inline constexpr int32_t NEWS_KIND_STORY = 2;
inline constexpr int32_t NEWS_KIND_RECORD_TRANSFER = 4;

// Set when the general news played the day's other matches early (so that
// the table it talks about is complete); the day's end then does not play
// them again, and clears it.
extern uint8_t other_matches_played_early;

// The day's general news for the current manager, after his match.
void compose_general_news();

// The buying manager (current) paid `fee` for `player`, who has not moved
// yet: a record fee may make a story.
void report_record_purchase(int player, int32_t fee);
// The current manager accepted `fee` for `player` from `buying_club`.
void report_record_sale(int player, int32_t fee, int buying_club);
// The current manager's player was sold quickly to `buying_club`.
void report_player_sale(int player, int buying_club);

}  // namespace vlm2
