// The transfer stories of the current manager's deals: a record purchase, a
// record sale and a quick sale, put on the side list of news for the next
// day's paper.
#include "club/transfer_stories.h"

#include <algorithm>

#include "club/valuation.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/manager_slot.h"
#include "records/message_queues.h"
#include "records/random.h"

namespace vlm2 {

namespace {

bool valid_player(int p) { return p >= 0 && static_cast<std::size_t>(p) < players().size(); }
// Does no range check of its own, so callers test valid_player first.
Player& player_at(int p) { return players()[static_cast<std::size_t>(p)]; }
Club& club_at(int c) { return clubs[static_cast<std::size_t>(std::clamp(c, 0, ALL_CLUBS - 1))]; }

bool has_fixture(const ManagerSlot& ms) { return ms.opponent != NO_OPPONENT; }

// The days of the season before today on which the manager's club played.
int days_played_before_today(int club) {
    // Today is left out, so a match being played today doesn't count against a player's
    // appearances. The SEASON_DAYS limit keeps the index inside `played_marks`.
    int n = 0;
    for (int d = 0; d < std::min(calendar.day, SEASON_DAYS); ++d)
        if (played_marks[static_cast<std::size_t>(d)][static_cast<std::size_t>(club)] != 0) ++n;
    return n;
}

}  // namespace

int player_best_line(int player) {
    if (!valid_player(player)) return 0;
    PlayerValuation v{};
    value_player(&v, player_at(player));
    return v.best_line;
}

// A negative opponent other than NO_OPPONENT is the club number with its bits inverted, so -6
// gives club 5. NO_OPPONENT has to be ruled out first, or it would be turned into a club number
// too.
int32_t today_opponent(const ManagerSlot& ms) {
    if (!has_fixture(ms)) return -1;
    return ms.opponent >= 0 ? ms.opponent : ~ms.opponent;
}

void report_record_purchase(int player, int32_t fee) {
    if (!valid_player(player)) return;
    ManagerSlot& ms = current_slot();
    // A fee equal to the record also counts. The record is stored before the coin toss, so it
    // rises even when no story is written.
    if (fee < ms.record_purchase) return;
    ms.record_purchase = fee;
    if (random_below(2) == 1) return;
    Player& p = player_at(player);
    // Read from the player's own record, which is why the report must come before he moves:
    // afterwards this would name the buyer.
    const int seller = p.club_index();
    NewsItem item = blank_news_item();
    auto& a = item.story2_args;
    auto& b = item.story3_args;
    item.story1 = 420 + random_below(3);
    // Stands for the second and third wordings. The first puts the player here and moves the
    // seller to the next argument.
    a[0] = seller;
    switch (random_below(3)) {
        case 0:
            item.story2 = 423;
            a[0] = player;
            a[1] = seller;
            break;
        case 1:
            item.story2 = 424;
            a[1] = player;
            break;
        default:
            item.story2 = 425;
            // The fee travels as two arguments, split at 10,000: 1,234,567 becomes 123 and 4567.
            a[1] = fee / 10000;
            a[2] = fee % 10000;
            a[3] = player;
            break;
    }
    b[0] = player;
    // More than ten goals take precedence over today's fixture. The fixture wording is used only
    // when there is an opponent to name.
    if (p.goals[STAT_TOTAL] > 10) {
        item.story3 = 427;
        b[1] = p.goals[STAT_TOTAL];
        b[2] = seller;
    } else if (!has_fixture(ms)) {
        item.story3 = 428;
    } else {
        item.story3 = 426;
        b[1] = today_opponent(ms);
        b[2] = calendar.day % 7;
    }
    item.kind = NEWS_KIND_RECORD_TRANSFER;
    push_side_news(item);
}

void report_record_sale(int player, int32_t fee, int buying_club) {
    if (!valid_player(player)) return;
    ManagerSlot& ms = current_slot();
    if (fee < ms.record_sale) return;
    ms.record_sale = fee;
    if (random_below(2) == 1) return;
    const Player& p = player_at(player);
    NewsItem item = blank_news_item();
    auto& a = item.story2_args;
    a[0] = player;
    a[1] = player_best_line(player);
    a[2] = buying_club;
    a[3] = fee / 10000;
    a[4] = fee % 10000;
    item.story3_args[0] = today_opponent(ms);
    item.story1 = 429 + random_below(3);
    const int days = days_played_before_today(ms.club);
    const int appearances = p.appearances[STAT_LEAGUE];
    // Whole-number halves: after 7 played days, 3 league appearances are enough. With 0 or 1
    // played days the mark is 0, so a player without an appearance gets this wording too.
    if (appearances >= days / 2)
        item.story2 = 432 + random_below(3);
    else if (appearances > 0)
        item.story2 = 435;
    else
        item.story2 = 436 + random_below(2);
    // Without a fixture today the opponent argument is -1, and the choice is narrowed to 438 and
    // 440, leaving out 439.
    if (has_fixture(ms))
        item.story3 = 438 + random_below(3);
    else
        item.story3 = random_below(2) == 0 ? 438 : 440;
    item.kind = NEWS_KIND_RECORD_TRANSFER;
    push_side_news(item);
}

void report_player_sale(int player, int buying_club) {
    // One sale in four makes a story. The random number is drawn before the player is checked, so
    // each call uses up one draw.
    if (random_below(4) != 1 || !valid_player(player)) return;
    const ManagerSlot& ms = current_slot();
    const Player& p = player_at(player);
    const int days = days_played_before_today(ms.club);
    // Looks for the player in the first fourteen squad slots. He must still be in the squad when
    // this runs, or the story falls to 442.
    bool first_fourteen = false;
    if (ms.club >= 0 && ms.club < ALL_CLUBS) {
        const Club& c = club_at(ms.club);
        for (int s = 0; s < std::min<int>(c.squad_size, 14); ++s)
            if (c.squad[s] == player) first_fourteen = true;
    }
    NewsItem item = blank_news_item();
    // 441 needs both a place in the first fourteen and three quarters of the played days: after 10
    // days the mark is 30 / 4, so 7 league appearances.
    item.story1 = p.appearances[STAT_LEAGUE] >= (3 * days) / 4 && first_fourteen ? 441 : 442;
    item.story2_args[0] = player_best_line(player);
    item.story2_args[1] = buying_club;
    item.story2_args[2] = player;
    item.kind = NEWS_KIND_STORY;
    push_side_news(item);
}

}  // namespace vlm2
