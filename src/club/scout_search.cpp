// A scout's judgement and search (see scout_search.h).
#include "club/scout_search.h"

#include <algorithm>
#include <span>

#include "club/squad_summary.h"
#include "club/valuation.h"
#include "records/club_records.h"

namespace vlm2 {

namespace {

// Turns the matches a scout has recorded into a worded verdict, and ranks the player table against
// a manager's search criteria. For a report, scout_report_comment gathers squad ratings, the
// player's valuation and his goals, and scout_comment turns them into a remark and a verdict
// number that picks the closing sentence. The step and shift functions edit a ScoutCriteria in
// place and wrap at the ends of its ranges; scout_search then reads it in one pass over the
// records.
constexpr uint8_t SCOUT_AVERAGE = 0, SCOUT_GOOD = 1;
constexpr int32_t YOUNGEST = 16, OLDEST = 38, AGE_STEP = 2;
constexpr int FIRST_SEARCHED_RECORD = 28;  // the records before are the match line-up slots
constexpr int CONTRACT_ENDING_WEEKS = 13;

// The sign is tested before the cast, since a negative index would turn into a huge unsigned one.
// Callers get nullptr for an index outside the table.
const Player* player_at(int32_t index) {
    const std::span<Player> table = players();
    return index >= 0 && static_cast<std::size_t>(index) < table.size() ? &table[static_cast<std::size_t>(index)]
                                                                        : nullptr;
}

}  // namespace

// The count byte is read as signed, so a stored 200 becomes -56 and is clamped to 0 rather than 5.
int report_matches(const ScoutReport& report) { return std::clamp<int>(static_cast<int8_t>(report.count), 0, 5); }

// The average is cut to a whole number before it is graded: ratings 50 and 59 sum to 109, average
// 54 and give grade 2. An empty report gets 0, the same as a poor one, and leaves before the
// division.
int performance_grade(const ScoutReport& report) {
    const int n = report_matches(report);
    if (n == 0) return 0;
    int sum = 0;
    for (int k = 0; k < n; ++k) sum += static_cast<int8_t>(report.rating[k]);
    const int average = sum / n;
    if (average < 35) return 0;
    if (average < 45) return 1;
    if (average < 55) return 2;
    if (average < 70) return 3;
    return 4;
}

// Places the player's rating in bands around the squad's worst, average and best. With 30, 60 and
// 90 the limits are 30, 50, 70, 90 and 100, so a rating of 65 starts at verdict 2 and one of 100
// at 5. Form, goals and the scout's own error then shift that number.
ScoutComment scout_comment(const VerdictInputs& in) {
    int v = 5;
    if (in.rating < in.worst)
        v = 0;
    else if (in.rating < in.average - (in.average - in.worst) / 3)
        v = 1;
    else if (in.rating < in.average + (in.best - in.average) / 3)
        v = 2;
    else if (in.rating < in.best)
        v = 3;
    else if (in.rating < in.best + (in.best - in.average) / 3)
        v = 4;
    const int g = std::clamp(in.grade, 0, 4);
    std::string text = "Comment: " + std::string(PERFORMANCE_PHRASES[static_cast<std::size_t>(g)]);
    if (!in.attacker) {
        // Goals count for attackers alone; the others just get the full stop.
        text += ". ";
    } else if (g < 3) {
        text += in.goals == 0 ? " and not scoring goals. " : ", but scoring goals. ";
        // An attacker in poor form loses a step whether or not he scores; the goals change only
        // the wording.
        --v;
    } else if (in.goals == 0) {
        text += ", but not scoring goals. ";
    } else if (in.goals <= 3) {
        text += " and scoring goals. ";
    } else {
        text += " and scoring lots of goals. ";
        ++v;
    }
    // The scout's error comes from his age, so it stays the same from one call to the next. An
    // average scout is off by -1, 0 or +1: age 42 gives -1, 40 gives 0 and 41 gives +1. A good one
    // errs at two ages in five, and any other rating adds no error.
    if (in.scout_rating == SCOUT_AVERAGE) {
        v += in.scout_age % 3 - 1;
    } else if (in.scout_rating == SCOUT_GOOD) {
        if (in.scout_age % 5 == 0) --v;
        if (in.scout_age % 5 == 4) ++v;
    }
    // Applied after the scout's error, so that no misjudgement lifts a badly playing man above
    // verdict 2.
    if (g < 2) v = std::min(v, 2);
    // The shifts can take v from -2 to 7; the clamp keeps it a valid row of SCOUT_VERDICTS.
    return {text, std::clamp(v, 0, 5)};
}

std::string scout_report_comment(const ManagerSlot& slot, int s) {
    if (s < 0 || s >= std::min<int>(slot.scout_count, 3)) return "";
    const ScoutReport& report = slot.scout_reports[s];
    const int n = report_matches(report);
    if (n == 0) return "Comment: Haven't seen him play yet.";
    if (n == 1) return "Comment: Too early to say.";
    const Player* player = player_at(slot.scout_targets[s]);
    const StaffMember* scout = slot.scouts[s] < STAFF_POOL ? &slot.staff_pool[slot.scouts[s]] : nullptr;
    if (player == nullptr || scout == nullptr) return "";
    SquadSummary squad{};
    summarise_squad_ratings(slot.club, squad);
    PlayerValuation valuation{};
    value_player(&valuation, *player);
    int32_t goals = 0;
    for (int k = 0; k < n; ++k) goals += report.goals[k];
    // The fields are filled by position, so their order must follow VerdictInputs: average, best,
    // worst, then the player's rating.
    const ScoutComment c =
        scout_comment({squad.average, squad.highest, squad.lowest, valuation.line_rating, performance_grade(report),
                       player->position == POSITION_ATTACKER, goals, scout->rating, scout->age});
    // SCOUT_VERDICTS holds three wordings per verdict, and the player's personality picks one.
    // Verdict 4 with personality 7 gives entry 13.
    return c.remark + std::string(SCOUT_VERDICTS[static_cast<std::size_t>(3 * c.verdict + player->personality % 3)]);
}

ScoutCriteria default_scout_criteria() {
    ScoutCriteria c;
    for (int d = 0; d < DIVISIONS; ++d) c.divisions[static_cast<std::size_t>(d)] = true;
    c.divisions[SEARCH_ABROAD] = false;
    return c;
}

// Moves one of the three skills round the list, skipping the two already chosen by the others.
// Down adds n - 1 instead of subtracting 1, which keeps the remainder from going negative. From
// {0, 2, 5}, stepping the first one down gives 8. The loop ends because two taken skills cannot
// fill nine places.
void step_search_skill(ScoutCriteria& c, int which, bool up) {
    if (which < 0 || which > 2) return;
    const int n = static_cast<int>(SEARCH_SKILLS.size());
    int& skill = c.skills[static_cast<std::size_t>(which)];
    const int a = c.skills[static_cast<std::size_t>((which + 1) % 3)];
    const int b = c.skills[static_cast<std::size_t>((which + 2) % 3)];
    do {
        skill = (skill + (up ? 1 : n - 1)) % n;
    } while (skill == a || skill == b);
}

// The minimum stays below the maximum by wrapping: from 16..38, down gives 36 and up from 36
// returns to 16.
void step_min_age(ScoutCriteria& c, bool up) {
    if (up) {
        c.min_age += AGE_STEP;
        if (c.min_age >= c.max_age) c.min_age = YOUNGEST;
    } else {
        c.min_age -= AGE_STEP;
        if (c.min_age < YOUNGEST) c.min_age = c.max_age - AGE_STEP;
    }
}

// Mirror of step_min_age: past 38 it wraps to just above the minimum, and on reaching the minimum
// it returns to 38.
void step_max_age(ScoutCriteria& c, bool up) {
    if (up) {
        c.max_age += AGE_STEP;
        if (c.max_age > OLDEST) c.max_age = c.min_age + AGE_STEP;
    } else {
        c.max_age -= AGE_STEP;
        if (c.max_age <= c.min_age) c.max_age = OLDEST;
    }
}

// Moves both ends and keeps the width. 22..38 goes up to 16..32, since 40 would pass the oldest
// age; the full range 16..38 comes back unchanged.
void shift_age_range(ScoutCriteria& c, bool up) {
    const int32_t width = c.max_age - c.min_age;
    if (up) {
        c.min_age += AGE_STEP;
        c.max_age += AGE_STEP;
        if (c.max_age > OLDEST) {
            c.min_age = YOUNGEST;
            c.max_age = YOUNGEST + width;
        }
    } else {
        c.min_age -= AGE_STEP;
        c.max_age -= AGE_STEP;
        if (c.min_age < YOUNGEST) {
            c.max_age = OLDEST;
            c.min_age = OLDEST - width;
        }
    }
}

// Values here are indices into SEARCH_VALUE_STEPS, not money. The minimum wraps below the maximum,
// so with no upper limit it can reach 8, the last real step.
void step_min_value(ScoutCriteria& c, bool up) {
    if (up) {
        if (++c.min_value >= c.max_value) c.min_value = 0;
    } else if (--c.min_value < 0) {
        c.min_value = c.max_value - 1;
    }
}

void step_max_value(ScoutCriteria& c, bool up) {
    if (up) {
        if (++c.max_value > VALUE_UNLIMITED) c.max_value = c.min_value + 1;
    } else if (--c.max_value <= c.min_value) {
        c.max_value = VALUE_UNLIMITED;
    }
}

// Keeps the width as shift_age_range does: 6..9 goes up to 0..3, and 0..3 goes down to 6..9.
void shift_value_range(ScoutCriteria& c, bool up) {
    const int width = c.max_value - c.min_value;
    if (up) {
        ++c.min_value;
        if (++c.max_value > VALUE_UNLIMITED) {
            c.min_value = 0;
            c.max_value = width;
        }
    } else {
        --c.max_value;
        if (--c.min_value < 0) {
            c.max_value = VALUE_UNLIMITED;
            c.min_value = VALUE_UNLIMITED - width;
        }
    }
}

SearchResults scout_search(const ManagerSlot& slot, const ScoutCriteria& criteria, uint8_t scout_rating) {
    SearchResults out;
    const std::span<Player> table = players();
    const int scouts = std::min<int>(slot.scout_count, 3);
    const int32_t low = SEARCH_VALUE_STEPS[static_cast<std::size_t>(std::clamp(criteria.min_value, 0, 8))];
    const bool bounded = criteria.max_value < VALUE_UNLIMITED;
    // VALUE_UNLIMITED is one past the last step, so the index is clamped to stay inside the array;
    // the result is then ignored because bounded is false.
    const int32_t high = SEARCH_VALUE_STEPS[static_cast<std::size_t>(std::clamp(criteria.max_value, 0, 8))];
    const int32_t last = std::min<int32_t>(PLAYERS, static_cast<int32_t>(table.size()));
    const std::array<int, 3> codes{SEARCH_SKILLS[static_cast<std::size_t>(criteria.skills[0] % 9)].code,
                                   SEARCH_SKILLS[static_cast<std::size_t>(criteria.skills[1] % 9)].code,
                                   SEARCH_SKILLS[static_cast<std::size_t>(criteria.skills[2] % 9)].code};
    for (int32_t i = FIRST_SEARCHED_RECORD; i < last; ++i) {
        const Player& p = table[static_cast<std::size_t>(i)];
        // A record's club is the club index plus one, 0 for none and negative for abroad, hence
        // the p.club - 1 below.
        if (p.club == 0 || p.club > LEAGUE_CLUBS) continue;
        if (p.club > 0 && p.club - 1 == slot.club) continue;
        if (p.position != criteria.position) continue;
        if (p.age < criteria.min_age || p.age > criteria.max_age) continue;
        bool watched = false;
        for (int s = 0; s < scouts; ++s) watched = watched || slot.scout_targets[s] == i;
        if (watched) continue;
        const int sw =
            p.club < 0 ? SEARCH_ABROAD
                       : std::clamp<int>(clubs[static_cast<std::size_t>(p.club - 1)].division, 0, SEARCH_ABROAD - 1);
        if (!criteria.divisions[static_cast<std::size_t>(sw)]) continue;
        switch (criteria.contract) {
            case CONTRACT_EXPIRED:
                if (p.contract_weeks != 0) continue;
                break;
            case CONTRACT_ENDING:
                // Contracts that have already run down to 0 weeks pass this test too.
                if (p.contract_weeks > CONTRACT_ENDING_WEEKS) continue;
                break;
            case CONTRACT_LISTED:
                if (!(p.flags & PLAYER_TRANSFER_LISTED)) continue;
                break;
            default:
                break;
        }
        const int32_t value = value_player(nullptr, p);
        if (value < low || (bounded && value > high)) continue;
        // The order of the chosen skills sets their weight: 80, 61 and 50 score 80 + 30 + 12 =
        // 122.
        const int32_t score = p.skill(codes[0]) + p.skill(codes[1]) / 2 + p.skill(codes[2]) / 4;
        // Finds the place from the bottom of the sorted hits. The strict comparison leaves an
        // equal score behind the earlier record.
        int at = out.count;
        while (at > 0 && score > out.hits[static_cast<std::size_t>(at - 1)].score) --at;
        if (at >= SEARCH_RESULTS) continue;
        // Shifts the lower hits down from the end; when the list is full, the last one is
        // overwritten.
        for (int k = std::min(out.count, SEARCH_RESULTS - 1); k > at; --k)
            out.hits[static_cast<std::size_t>(k)] = out.hits[static_cast<std::size_t>(k - 1)];
        out.hits[static_cast<std::size_t>(at)] = {i, score};
        out.count = std::min(out.count + 1, SEARCH_RESULTS);
    }
    const int most = scout_rating == SCOUT_AVERAGE ? 1 : scout_rating == SCOUT_GOOD ? 3 : 5;
    // Cut only after the whole table is ranked, so a weaker scout still names the best match.
    out.count = std::min(out.count, most);
    return out;
}

}  // namespace vlm2
