// The stories of the current manager's transfers: a record purchase, a
// record sale and a quick sale, which wait on the side list of news until the
// next day's set-up; and the two facts of a story that the general news
// tells too.
#pragma once

#include <cstdint>

#include "records/manager_slot.h"

namespace vlm2 {

// News item kinds of the paper's stories (NewsItem::kind).
inline constexpr int32_t NEWS_KIND_STORY = 2;
inline constexpr int32_t NEWS_KIND_RECORD_TRANSFER = 4;

// The buying manager (current) paid `fee` for `player`, who has not moved
// yet: a record fee may make a story.
void report_record_purchase(int player, int32_t fee);
// The current manager accepted `fee` for `player` from `buying_club`.
void report_record_sale(int player, int32_t fee, int buying_club);
// The current manager's player was sold quickly to `buying_club`.
void report_player_sale(int player, int buying_club);

// The line a player plays best in (his valuation's), 0 for no player.
int player_best_line(int player);
// The opponent of the manager's fixture today, -1 without one.
int32_t today_opponent(const ManagerSlot& ms);

}  // namespace vlm2
