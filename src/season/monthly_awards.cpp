// The managers of the month.
#include "season/monthly_awards.h"

#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/message_queues.h"

namespace vlm2 {

// Names the best club of each division from the average of its result scores, records it, tells
// each manager and clears the scores for the next period. award_counter ties these steps together:
// it selects the column of the winners' table and the month in the story, and moves on once per
// award. The week test is separate, so the caller decides when to award.
int16_t award_counter = 0;
std::array<std::array<int16_t, AWARD_MONTHS>, DIVISIONS> managers_of_month{};

void reset_monthly_awards() {
    award_counter = 0;
    for (auto& row : managers_of_month) row.fill(-1);
}

bool is_award_week(int day) {
    DateRecord date{};
    date_of_day(date, day);
    // Months count from 0 here, so 4 is May and 9 is October. The test holds on each of the days 1
    // to 7.
    return date.day_of_month < 8 && (date.month < 5 || date.month > 8);  // not June to September
}

void award_managers_of_month() {
    std::array<int16_t, DIVISIONS> winners{};
    for (int j = 0; j < DIVISIONS; ++j) {
        int best = -1;
        int best_value = -1;
        for (int c = 0; c < LEAGUE_CLUBS; ++c) {
            const Club& club = clubs[static_cast<std::size_t>(c)];
            // Clubs without results are skipped, which also avoids dividing by zero.
            if (club.division != j || club.result_count == 0) continue;
            // Whole-number division makes close averages equal: 17 / 5 and 15 / 4 both give 3, and
            // the lower club number wins.
            const int value = club.result_score / club.result_count;
            if (value > best_value) {
                best_value = value;
                best = c;
            }
        }
        winners[static_cast<std::size_t>(j)] = static_cast<int16_t>(best);
        // Past the last column only the table entry is dropped; the club's award count and the
        // story still follow.
        if (award_counter >= 0 && award_counter < AWARD_MONTHS)
            managers_of_month[static_cast<std::size_t>(j)][static_cast<std::size_t>(award_counter)] =
                static_cast<int16_t>(best);
        if (best >= 0) ++clubs[static_cast<std::size_t>(best)].awards_count;
    }
    for (int m = 0; m < manager_count && m < MANAGER_SLOTS; ++m) {
        CurrentManagerScope scope(m);
        NewsItem item = blank_news_item();
        item.kind = 2;
        item.story1 = STORY_MANAGERS_OF_MONTH;
        // The story's five club arguments name the first five divisions'
        // winners; a sixth division's winner follows the month.
        for (int j = 0; j < 5 && j < DIVISIONS; ++j) item.story2_args[j] = winners[static_cast<std::size_t>(j)];
        // Counter 0 gives month 8 and counter 4 wraps to 0.
        item.story3_args[0] = (award_counter + 8) % 12;
        if constexpr (DIVISIONS > 5) item.story3_args[1] = winners[DIVISIONS - 1];
        push_news(item);
    }
    // Raised only after the table and the stories have used the old value.
    ++award_counter;
    for (int c = 0; c < LEAGUE_CLUBS; ++c) {
        clubs[static_cast<std::size_t>(c)].result_score = 0;
        clubs[static_cast<std::size_t>(c)].result_count = 0;
    }
}

}  // namespace vlm2
