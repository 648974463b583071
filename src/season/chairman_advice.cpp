// The chairman's advice: its weights and seasonal reset, the turn flag, and
// the choice of what he says on one visit.
#include "season/chairman_advice.h"

#include <algorithm>

#include "editions/edition.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/league_tables.h"
#include "records/random.h"
#include "season/season_review.h"
#include "setup/history_files.h"
#include "setup/world_loading.h"

namespace vlm2 {

// Decides what the chairman says when the current manager visits. plan_chairman_talk tries its
// cases in a fixed order: an outstanding summons, the season's first talk, a general remark if the
// turn flag is already spent, and otherwise a weighted draw among the pieces of advice that
// later_advice_applies accepts. The chosen advice number is turned into a message, and the message
// into its argument, before end_talk clears the event flags and the turn flag. The weights and
// flags live in the manager's slot and must be restored by reset_chairman_advice for a new
// season's first talk to happen.
const std::array<uint8_t, ADVICE_FLAGS> ADVICE_DEFAULT_WEIGHTS{10, 30, 30,  20,  10,  10, 30, 40, 20, 50, 30,
                                                               20, 25, 127, 127, 100, 5,  25, 15, 30, 1,  0};

uint8_t advice_turn_flag = 1;

void reset_advice_turn_flag() { advice_turn_flag = 1; }

void reset_chairman_advice() {
    ManagerSlot& ms = current_slot();
    std::copy(ADVICE_DEFAULT_WEIGHTS.begin(), ADVICE_DEFAULT_WEIGHTS.end(), ms.advice_values);
    // Clearing entry 0 as well is what makes the next talk without a summons the season's first;
    // end_talk leaves that entry alone.
    std::fill(std::begin(ms.advice_flags), std::end(ms.advice_flags), uint8_t{0});
}

namespace {

// Each advice's first message and how many follow it.
struct AdviceMessages {
    int32_t base;
    int32_t count;
};
// Indexed by advice number, in the same order as the default weights. Advice 0, for example, draws
// one of messages 629 to 632. The entry for advice 21 is only a starting point, since
// advice_message replaces its base.
constexpr std::array<AdviceMessages, ADVICE_FLAGS> ADVICE_MESSAGES{{
    {629, 4}, {637, 3}, {640, 3}, {643, 3}, {646, 3}, {649, 3}, {664, 3}, {691, 3}, {667, 2}, {670, 3}, {652, 3},
    {655, 3}, {658, 3}, {682, 3}, {685, 3}, {688, 3}, {673, 3}, {676, 3}, {679, 3}, {661, 3}, {633, 4}, {714, 2},
}};

// The summons messages of the three reasons, three variants each.
constexpr std::array<int32_t, 3> SUMMONS_MESSAGES{705, 723, 711};
// These three lie inside the ranges of advice 0, 6 and 8 in the table above, so they must move
// with it if the messages are renumbered.
constexpr int32_t MESSAGE_SEASON_START_DIVISION = 631, MESSAGE_CUP_MATCH = 665, MESSAGE_CUP_EXIT = 668;
constexpr int32_t GENERAL_REMARK_GOOD = 694, GENERAL_REMARK_POOR = 696;
constexpr int CHAIRMAN_OPINION = 0;
constexpr int STAND_WORKS = 8;
constexpr uint8_t NOT_A_CUP = 255;
constexpr int LITTLE_USED_APPEARANCES = 2;

int division_of(const ManagerSlot& slot) {
    // A slot without a valid club counts as being in the last division, so the result can index
    // the edition's tables without a further check.
    if (slot.club < 0 || slot.club >= ALL_CLUBS) return DIVISIONS - 1;
    return std::clamp<int>(clubs[static_cast<std::size_t>(slot.club)].division, 0, DIVISIONS - 1);
}

bool relegates(int division) { return EDITION.relegated[static_cast<std::size_t>(division)] != 0; }
// The top division's champion is its one "promotion": the title event is
// raised there, and the advice that answers it must be reachable.
bool promotes(int division) { return division == 0 || EDITION.promoted[static_cast<std::size_t>(division)] != 0; }

bool works_in_progress(const ManagerSlot& slot) {
    return std::any_of(std::begin(slot.stand_flags), std::end(slot.stand_flags),
                       [](uint8_t f) { return (f & STAND_WORKS) != 0; });
}

// Widened before adding, so large balances cannot overflow 32 bits. The overdraft limit counts as
// money the manager can still spend.
int64_t money_at_hand(const ManagerSlot& slot) { return int64_t{slot.cash} + slot.overdraft_limit + slot.deposit; }

bool has_cup_match(const ManagerSlot& slot) { return slot.opponent != NO_OPPONENT && slot.competition != NOT_A_CUP; }

int squad_size_of(const ManagerSlot& slot) {
    if (slot.club < 0 || slot.club >= ALL_CLUBS) return 0;
    // Clamped so that a loop over the squad stays within its SQUAD_MAX entries.
    return std::clamp<int>(clubs[static_cast<std::size_t>(slot.club)].squad_size, 0, SQUAD_MAX);
}

// Players of the squad who have played fewer than two league games.
int little_used_players(const ManagerSlot& slot) {
    const int size = squad_size_of(slot);
    const Club& club = clubs[static_cast<std::size_t>(slot.club)];
    int n = 0;
    for (int k = 0; k < size; ++k) {
        const int p = club.squad[static_cast<std::size_t>(k)];
        if (p < 0 || p >= PLAYERS) continue;
        if (players()[static_cast<std::size_t>(p)].appearances[0] < LITTLE_USED_APPEARANCES) ++n;
    }
    return n;
}

int league_position_of(const ManagerSlot& slot) {
    // Clubs outside the league get -1, which fails the lower bounds on position that advice 16 and
    // 17 test.
    if (slot.club < 0 || slot.club >= LEAGUE_CLUBS) return -1;
    return find_league_position(slot.club);
}

// The argument of an advice's message: the club, except where the message
// names something else.
int32_t message_argument(const ManagerSlot& slot, int32_t message) {
    switch (message) {
        case MESSAGE_SEASON_START_DIVISION:
            // The German talk always takes 0; elsewhere 0 in the lowest level
            // (both French CN1 groups), otherwise 0 or 1 at random.
            if constexpr (EDITION.id == EditionId::German) return 0;
            if (EDITION.division_levels[static_cast<std::size_t>(division_of(slot))] ==
                EDITION.division_levels[static_cast<std::size_t>(DIVISIONS - 1)])
                return 0;
            return random_below(2);
        case MESSAGE_CUP_MATCH:
            return slot.competition;
        case MESSAGE_CUP_EXIT:
            // The flag of advice 8 holds a value plus one, so that 0 can mean no event; a flag of
            // 3 gives argument 2.
            return slot.advice_flags[8] - 1;
        default:
            return slot.club;
    }
}

int32_t advice_message(const ManagerSlot& slot, int advice) {
    const AdviceMessages m = ADVICE_MESSAGES[static_cast<std::size_t>(advice)];
    int32_t base = m.base;
    int32_t count = m.count;
    // With stand works under way only the first two variants, 661 and 662, can be drawn.
    if (advice == 19 && works_in_progress(slot)) count = 2;
    if (advice == 21) {
        const int opinion = slot.confidence[CHAIRMAN_OPINION];
        // Each opinion band has two messages of its own: an opinion of 45 gives 716 or 717.
        base = opinion >= 50 ? 714 : opinion >= 40 ? 716 : 718;
    }
    return base + random_below(count);
}

// The end of every talk: the events since the last talk are spent.
void end_talk(ManagerSlot& slot) {
    // Starts at 2 so that the first-talk mark in entry 0 survives; clearing it would make each
    // later talk the season's first again. Events are spent even if the talk did not mention them.
    std::fill(std::begin(slot.advice_flags) + 2, std::end(slot.advice_flags), uint8_t{0});
    advice_turn_flag = 0;
}

}  // namespace

bool later_advice_applies(const ManagerSlot& slot, int advice) {
    const uint8_t* events = slot.advice_flags;
    const int day = calendar.day;
    const int division = division_of(slot);
    switch (advice) {
        case 4:
        case 5:
        case 19:
            return events[advice] != 0 && day < 288;
        case 6:
            return has_cup_match(slot) && slot.stage != 0;
        case 7:
            return has_cup_match(slot) && slot.stage == 0;
        case 8:
        case 9:
        case 10:
            return events[advice] != 0;
        case 11:
        case 12:
        case ADVICE_RELEGATION_CERTAIN:
            return events[advice] != 0 && relegates(division);
        case ADVICE_PROMOTION_CERTAIN:
            return events[advice] != 0 && promotes(division);
        case 15:
            // Unlike promotes, this leaves out the top division, where the event stands for the
            // title.
            return events[advice] != 0 && division != 0 && EDITION.promoted[static_cast<std::size_t>(division)] != 0;
        case 16: {
            const int position = league_position_of(slot);
            return position >= 8 && position <= 13 && day >= 36 && day <= 209;
        }
        case 17:
            return squad_size_of(slot) < 18 && slot.cash > int64_t{10} * price_level && day > 70 &&
                   league_position_of(slot) >= 7 && events[5] == 0;
        case 18:
            // The squad size is tested first because it is 0 without a valid club, and
            // little_used_players indexes the clubs by that number.
            return squad_size_of(slot) >= 20 && day > 105 && slot.cash < int64_t{3} * price_level &&
                   little_used_players(slot) > 4;
        case 20:
            return true;
        case 21:
            return events[advice] != 0 && money_at_hand(slot) < price_level;
        default:
            return false;
    }
}

ChairmanTalk plan_chairman_talk() {
    ManagerSlot& slot = current_slot();
    ChairmanTalk talk;
    // Candidates of an earlier visit must not take part in this draw.
    std::fill(std::begin(slot.advice_due), std::end(slot.advice_due), uint8_t{0});

    // An outstanding summons: each raised reason in turn, and nothing else.
    if (std::any_of(std::begin(slot.chairman_matters), std::end(slot.chairman_matters),
                    [](uint8_t r) { return r != 0; })) {
        for (int k = 0; k < 3; ++k) {
            if (slot.chairman_matters[k] == 0) continue;
            const int32_t message = SUMMONS_MESSAGES[static_cast<std::size_t>(k)] + random_below(3);
            int32_t argument = slot.club;
            if (k == 2) {
                int64_t capacity = 0;
                for (const SeatKind& s : slot.seat_kinds) capacity += s.capacity;
                argument = static_cast<int32_t>(capacity / 10);
            }
            // At most one line is added for each of the three reasons, which is exactly what lines
            // can hold.
            talk.lines[static_cast<std::size_t>(talk.count++)] = {message, argument, SUMMONS_TIMEOUT_FACTOR};
            slot.chairman_matters[k] = 0;
            slot.matter_countdowns[k] = 0;
        }
        talk.advice = ADVICE_SUMMONS;
        end_talk(slot);
        return talk;
    }

    if (slot.advice_flags[0] == 0) {
        // The season's first talk.
        slot.advice_flags[0] = 1;
        slot.advice_due[ADVICE_SEASON_START] = 1;
        const int division = division_of(slot);
        if (division == 0) {
            slot.advice_due[3] = 1;
        } else if (completed_seasons() == 0) {
            // Reached only below the top division, with no season completed yet.
            slot.advice_due[1] = 1;
        } else if (current_manager >= 0 && current_manager < MANAGER_SLOTS &&
                   division >= managed_team_histories[static_cast<std::size_t>(current_manager)].division[0]) {
            slot.advice_due[2] = 1;
        }
    } else if (advice_turn_flag == 0) {
        // Nothing new since the last talk.
        const int32_t base = slot.confidence[CHAIRMAN_OPINION] >= 50 ? GENERAL_REMARK_GOOD : GENERAL_REMARK_POOR;
        const int32_t message = base + random_below(2);
        talk.lines[0] = {message, slot.club, 1};
        talk.count = 1;
        talk.advice = ADVICE_GENERAL_REMARK;
        end_talk(slot);
        return talk;
    } else {
        // Advice 20 is always a candidate, and its default weight of 1 keeps the total above zero
        // when nothing else applies.
        slot.advice_due[20] = 1;
        // Advice 0 to 3 belong to the season's first talk. Numbers are tried in ascending order,
        // so certain relegation (13) wins over certain promotion (14), and stopping there also
        // skips the draw below.
        for (int a = 4; a < ADVICE_FLAGS; ++a) {
            if (a == 20 || !later_advice_applies(slot, a)) continue;
            slot.advice_due[a] = 1;
            // Relegation or promotion made certain is said at once.
            if (a == ADVICE_RELEGATION_CERTAIN || a == ADVICE_PROMOTION_CERTAIN) {
                talk.advice = a;
                break;
            }
        }
    }

    if (talk.advice == ADVICE_NONE) {
        int32_t total = 0;
        for (int a = 0; a < ADVICE_FLAGS; ++a)
            if (slot.advice_due[a]) total += slot.advice_values[a];
        if (total > 0) {
            // Each candidate owns a stretch of the total as long as its weight. On a first talk in
            // the top division, advice 0 (weight 10) and 3 (weight 20) total 30: a draw of 0 to 9
            // picks advice 0, and 10 to 29 picks advice 3.
            int32_t r = random_below(total);
            for (int a = 0; a < ADVICE_FLAGS; ++a) {
                if (!slot.advice_due[a]) continue;
                if (r < slot.advice_values[a]) {
                    talk.advice = a;
                    break;
                }
                r -= slot.advice_values[a];
            }
        }
    }
    if (talk.advice != ADVICE_NONE) {
        const int32_t message = advice_message(slot, talk.advice);
        // Must come before end_talk, which clears the flag that the cup exit message takes its
        // argument from.
        const int32_t argument = message_argument(slot, message);
        talk.lines[0] = {message, argument, 1};
        talk.count = 1;
    }
    end_talk(slot);
    return talk;
}

}  // namespace vlm2
