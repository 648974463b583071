// The rules of the underhand dealings (see underhand.h).
#include "season/underhand.h"

#include <algorithm>

#include "club/valuation.h"
#include "editions/edition.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/message_queues.h"
#include "records/random.h"
#include "setup/world_loading.h"

namespace vlm2 {

namespace {

// Works out betting odds and winnings, how computer clubs answer bribes, and the inquiry that can
// end a manager's job. Each club's bribery byte holds three things: the top bit for taking bribes,
// the next for a favour already bought, and the low six for the buyer's index. Offers are judged
// by the computer_*_answer functions against a price or threshold with a random part, and
// grant_favour writes the favour that the bung answer later checks. Incidents go through
// record_incident, which steps the current manager's track from warnings to exposure and queues
// the news.
constexpr uint8_t TAKES_BRIBES = 0x80;
constexpr uint8_t FAVOUR_BOUGHT = 0x40;
constexpr uint8_t FAVOUR_BUYER = 0x3F;
constexpr int BUNG_MIN_SQUAD = 16;
constexpr int WARNING_KIND = 2;

bool is_club(int club) { return club >= 0 && club < ALL_CLUBS; }

// Takes 64 bits so that callers can multiply first and clamp after; negative values become 0.
int32_t held_to_cash(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, 0, CASH_CAP)); }

// Points into the slot itself, so writes through it change the manager's record. Byte 0 is the
// incident count and byte 1 the stage.
uint8_t* track_of(ManagerSlot& slot, InquiryTrack track) {
    switch (track) {
        case InquiryTrack::Betting:
            return slot.betting_suspicion;
        case InquiryTrack::Rigging:
            return slot.rigging_suspicion;
        default:
            return slot.third_suspicion;
    }
}

enum class Step : uint8_t { Warning, SecondWarning, Exposure };

// The track's item of the step: its headline and story, the manager's club.
NewsItem track_item(const ManagerSlot& slot, InquiryTrack track, Step step) {
    NewsItem item = blank_news_item();
    const bool first = step == Step::Warning, second = step == Step::SecondWarning;
    switch (track) {
        case InquiryTrack::Betting:
            item.story1 = first ? STORY_BET_WARNING : second ? STORY_BET_SECOND_WARNING : STORY_BET_EXPOSURE;
            item.story2 = first    ? STORY_BET_WARNING_TEXT
                          : second ? STORY_BET_SECOND_WARNING_TEXT
                                   : STORY_BET_EXPOSURE_TEXT;
            break;
        case InquiryTrack::Rigging:
            item.story1 = first ? STORY_RIG_WARNING : second ? STORY_RIG_SECOND_WARNING : STORY_RIG_EXPOSURE;
            item.story2 = first    ? STORY_RIG_WARNING_TEXT
                          : second ? STORY_RIG_SECOND_WARNING_TEXT
                                   : STORY_RIG_EXPOSURE_TEXT;
            break;
        default:
            item.story1 = first ? STORY_BUNG_WARNING : second ? STORY_BUNG_SECOND_WARNING : STORY_BUNG_EXPOSURE;
            item.story2 = first    ? STORY_BUNG_WARNING_TEXT
                          : second ? STORY_BUNG_SECOND_WARNING_TEXT
                                   : STORY_BUNG_EXPOSURE_TEXT;
            break;
    }
    item.club1 = static_cast<uint8_t>(std::clamp(slot.club, 0, 255));
    // Both warnings carry the warning kind, the exposure 0.
    item.kind = step == Step::Exposure ? 0 : WARNING_KIND;
    return item;
}

}  // namespace

int32_t bet_winnings(int32_t stake, int odds_row, int outcome) {
    // Outcome counts from 1 for a win to 3 for a defeat, hence the - 1. Row and outcome are
    // clamped, so bad values pick an edge of the table.
    const Odds odds = UNDERHAND_ODDS[std::clamp(odds_row, 0, ODDS_ROWS - 1)][std::clamp(outcome, 1, 3) - 1];
    const int64_t s = stake;
    // Multiplying before dividing keeps the fraction: a stake of 100 at 1 to 6 returns 100 + 16 =
    // 116, while dividing first would add nothing.
    return held_to_cash(s + s * odds.numerator / odds.denominator);
}

int32_t bet_maximum() { return held_to_cash(int64_t{3} * price_level); }

int32_t bet_arrow_maximum() { return truncate_to_digits(bet_maximum(), 2); }

int odds_rating(int club) {
    if (!is_club(club)) return 0;
    const Club& c = clubs[static_cast<std::size_t>(club)];
    int form = 0;
    for (uint8_t r : c.last_six) form += r == RESULT_WIN ? 2 : r == RESULT_DRAW ? 1 : 0;
    const int position = find_league_position(club);
    // Integer division drops the remainders. At level 0, position 2 and six wins, (36 + 7 + 6) /
    // 10 gives 4.
    return ((4 - division_level(c.division)) * 9 + (30 - position) / 4 + form / 2) / 10;
}

int bet_odds_row(int own_club, int opponent) {
    // Ratings of 4 and 1 give row 9, where a win pays 1 to 3; swapped they give row 3, where it
    // pays 5 to 2.
    return std::clamp(odds_rating(own_club) - odds_rating(opponent) + EVEN_ODDS_ROW, 0, ODDS_ROWS - 1);
}

int32_t rig_cap() { return truncate_to_digits(held_to_cash(int64_t{100} * price_level), 2); }

bool takes_bribes(int club) { return is_club(club) && (clubs[static_cast<std::size_t>(club)].bribery & TAKES_BRIBES); }

bool open_to_bargaining(int club) {
    if (!is_club(club)) return false;
    const Club& c = clubs[static_cast<std::size_t>(club)];
    // An empty squad, or a first entry outside the player table, counts as not open; both are
    // tested before the table is indexed.
    if (c.squad_size == 0) return false;
    const int first = c.squad[0];
    const auto table = players();
    if (first < 0 || static_cast<std::size_t>(first) >= table.size()) return false;
    return table[static_cast<std::size_t>(first)].personality % 3 == 0;
}

int32_t rig_price(int own_club, int opponent) {
    const int64_t P = price_level;
    // The cap is the starting price, and it stands unless both clubs are valid, share a division
    // and the manager's club has at least the opponent's reputation.
    int64_t p = rig_cap();
    if (is_club(own_club) && is_club(opponent)) {
        const Club& own = clubs[static_cast<std::size_t>(own_club)];
        const Club& them = clubs[static_cast<std::size_t>(opponent)];
        if (own.reputation >= them.reputation && own.division == them.division) {
            p = P / 10 + (own.reputation - them.reputation) * P / 20;
            const int own_position = find_league_position(own_club);
            const int their_position = find_league_position(opponent);
            if (their_position < own_position) p += (own_position - their_position) * P / 10;
            const int d = them.division;
            const int division_clubs = d < DIVISIONS ? clubs_per_division[static_cast<std::size_t>(d)] : 0;
            if (their_position > division_clubs - 4) p *= 3;
            // With a price level of 1000, equal reputations and positions 5 against 3, the base is
            // 100 + 200 = 300. Level 0 makes that 1500, and an opponent in the last four places
            // would have tripled it first.
            p *= 5 - division_level(them.division);
        }
    }
    // Added after the multipliers, so the random part is not scaled by them. The bound is held to
    // at least 1 because a price level below 5 divides to 0.
    p += random_below(static_cast<int32_t>(std::clamp<int64_t>(P / 5, 1, INT32_MAX)));
    return held_to_cash(p);
}

DealAnswer computer_rig_answer(int own_club, int opponent, int32_t amount) {
    // Drawn before the bribe test, so an offer uses one random number whatever the answer.
    const int32_t price = rig_price(own_club, opponent);
    const bool bargains = open_to_bargaining(opponent);
    if (!takes_bribes(opponent)) return DealAnswer::RefusedInquiry;
    // The cap is enough even for a club that does not bargain, and even when the random part has
    // lifted the price above it.
    if (amount >= rig_cap() || (amount > price && bargains)) return DealAnswer::Accepted;
    return bargains ? DealAnswer::WantMore : DealAnswer::Refused;
}

int32_t bung_threshold(int club) {
    const int64_t P = price_level;
    const int division = is_club(club) ? clubs[static_cast<std::size_t>(club)].division : 0;
    const int64_t drawn = random_below(static_cast<int32_t>(std::clamp<int64_t>(2 * P, 1, INT32_MAX)));
    return static_cast<int32_t>(std::clamp<int64_t>(5 - division * P + drawn, INT32_MIN, INT32_MAX));
}

DealAnswer computer_bung_answer(int club, int32_t amount) {
    // Drawn first here too, so a refusal also uses a random number.
    const int32_t threshold = bung_threshold(club);
    if (!takes_bribes(club)) return DealAnswer::RefusedInquiry;
    const Club& c = clubs[static_cast<std::size_t>(club)];
    const bool favour_held = (c.bribery & FAVOUR_BOUGHT) != 0;
    // A squad of 16 is too small and 17 will do. Once a favour is held no amount is accepted, and
    // the club answers WantMore.
    if (amount > threshold && c.squad_size > BUNG_MIN_SQUAD && !favour_held) return DealAnswer::Accepted;
    return DealAnswer::WantMore;
}

void grant_favour(int club, int manager) {
    if (!is_club(club)) return;
    Club& c = clubs[static_cast<std::size_t>(club)];
    // The bribe-taking bit is kept while any earlier buyer is overwritten: 0x80 with manager 3
    // becomes 0xC3. Only an index up to 63 fits the buyer bits.
    c.bribery = static_cast<uint8_t>((c.bribery & TAKES_BRIBES) | FAVOUR_BOUGHT | (manager & FAVOUR_BUYER));
}

void underhand_inquiry(InquiryTrack track, int32_t amount, int opponent) {
    if (random_below(2) == 0) return;
    record_incident(track, amount, opponent);
}

void record_incident(InquiryTrack track, int32_t amount, int opponent) {
    // The incident falls on whoever is current manager, so callers need current_manager set to the
    // culprit.
    ManagerSlot& slot = current_slot();
    uint8_t* t = track_of(slot, track);
    uint8_t& count = t[0];
    uint8_t& stage = t[1];
    // Held at 255, since a wrap to 0 would lose the incidents counted so far.
    count = static_cast<uint8_t>(std::min(count + 1, 255));
    // From a clean track the first incident passes silently, the second brings the first warning,
    // the third the second warning and the fourth the exposure. The count restarts at each new
    // stage.
    if (stage == 0 && count >= 2) {
        count = 0;
        stage = 1;
        NewsItem item = track_item(slot, track, Step::Warning);
        push_side_news(item);
    } else if (stage == 1 && count >= 1) {
        count = 0;
        stage = 2;
        NewsItem item = track_item(slot, track, Step::SecondWarning);
        if (track == InquiryTrack::Rigging) {
            // The amount is split for the story at four digits: 123456 becomes 12 and 3456.
            item.story2_args[0] = amount / 10'000;
            item.story2_args[1] = amount % 10'000;
            item.story2_args[2] = opponent;
        }
        push_side_news(item);
    } else if (stage >= 2) {
        // Found out: the story replaces whatever was waiting, and he goes
        // at the desk's next pass.
        slot.news_count = 0;
        // Queued after the count is emptied; the other way round the exposure itself would be
        // dropped.
        NewsItem item = track_item(slot, track, Step::Exposure);
        push_news(item);
        slot.leaving = 1;
    }
}

}  // namespace vlm2
