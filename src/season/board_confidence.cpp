// The board's expectations, the four confidence ratings, job security and the
// sacking.
#include "season/board_confidence.h"

#include <algorithm>

#include "club/commercial_income.h"
#include "club/crowds.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/league_tables.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/message_queues.h"
#include "records/random.h"
#include "season/team_selection.h"
#include "season/weekly_update.h"
#include "setup/history_files.h"
#include "setup/world_loading.h"

namespace vlm2 {

namespace {

// Last season's division and final position (0-based) of the manager's club,
// from row 0 of his club's history; false in the first season, which has no
// last season, and for a slot outside the table.
bool last_season_of_manager(int manager, int& division, int& position) {
    // On false the two outputs are left untouched, so the caller must not use them.
    if (calendar.season <= 0 || manager < 0 || manager >= MANAGER_SLOTS) return false;
    const TeamHistory& history = managed_team_histories[static_cast<std::size_t>(manager)];
    division = history.division[0];
    position = history.position[0];
    return true;
}

constexpr int FAX_COACH_UNDERPAID = 768;  // and 769
constexpr int NOTICE_SPONSOR_BONUS = 781;
constexpr int NOTICE_SPONSOR_RAISE = 782;
constexpr int NOTICE_SPONSOR_EXTENDS = 783;
constexpr int NOTICE_SPONSOR_UNHAPPY = 784;
constexpr int NOTICE_SPONSOR_SHORTENS = 785;
constexpr int NOTICE_SPONSOR_LEAVES = 786;

// The seats the fans expect by division; a sixth division expects what the
// fifth does.
constexpr std::array<int32_t, 5> EXPECTED_CAPACITY{20000, 14000, 10000, 8000, 4000};

// The division's picture for one club: its size and places, the matches
// left and the points of any table position.
struct DivisionView {
    int division = 0;
    int clubs = 0;
    int promoted = 0;
    int play_offs = 0;
    int relegated = 0;
    int win = 3;
    // League matches the club still has to play.
    int left = 0;

    int points_at(int position) const {
        // Positions are 0-based. One outside the division, or a table entry that is no league
        // club, counts as 0 points.
        if (position < 0 || position >= clubs || position >= LARGEST_DIVISION) return 0;
        const int c = division_table[static_cast<std::size_t>(division)][static_cast<std::size_t>(position)];
        return c >= 0 && c < LEAGUE_CLUBS ? clubs_points(c) : 0;
    }
    static int clubs_points(int c) { return vlm2::clubs[static_cast<std::size_t>(c)].league_points; }
};

DivisionView view_of(const Club& club) {
    DivisionView v;
    v.division = std::clamp<int>(club.division, 0, DIVISIONS - 1);
    const std::size_t d = static_cast<std::size_t>(v.division);
    v.clubs = EDITION.division_sizes[d];
    v.promoted = EDITION.promoted[d];
    v.play_offs = EDITION.play_off_clubs[d];
    v.relegated = EDITION.relegated[d];
    v.win = LEAGUE_WIN_POINTS[d];
    // With an even number of clubs, each meets the others twice: 20 clubs make 19 rounds and 38
    // matches, so after 30 played 8 are left.
    const int rounds = v.clubs % 2 == 0 ? v.clubs - 1 : v.clubs;
    v.left = 2 * rounds - club.league_matches_played;
    return v;
}

int position_of(int club) { return std::max(0, find_league_position(club)); }

// Read as a signed byte, so a stored 0xFF counts as -1 in the confidence sums.
int progress_of(const Club& club, int slot) { return static_cast<int8_t>(club.progress[slot]); }

int32_t sum_history(const int32_t* history) {
    int64_t s = 0;
    // Entry 0, the running week, is left out; the seven entries after it are summed wide and then
    // clamped.
    for (int w = 1; w <= 7; ++w) s += history[w];
    return static_cast<int32_t>(std::clamp<int64_t>(s, INT32_MIN, INT32_MAX));
}

int cash_term(const ManagerSlot& ms) {
    // One point for each two price levels of cash, at most 25 but with no lower bound here. At a
    // price level of 100,000, cash of 1,000,000 gives 5 and a debt of the same size gives -5. The
    // floor of 1 keeps the division from failing on a zero price level.
    const int64_t unit = 2 * static_cast<int64_t>(std::max<int32_t>(price_level, 1));
    return static_cast<int>(std::min<int64_t>(ms.cash / unit, 25));
}

void set_flag_once(ManagerSlot& ms, int flag) {
    // Flag 1 works as a latch: once it is set, later calls change nothing, so the order of the
    // calls in review_board_expectations() decides which flag wins.
    if (!ms.advice_flags[1]) ms.advice_flags[flag] = 1;
    ms.advice_flags[1] = 1;
}

int local_rival(int club_index) {
    const Club& club = clubs[static_cast<std::size_t>(club_index)];
    // A rival must share both the group and the current division, and the lowest club number wins.
    // The result is -1 for a club without a group or without such a rival.
    if (club.rival_group == -1) return -1;
    for (int c = 0; c < LEAGUE_CLUBS; ++c) {
        if (c == club_index) continue;
        const Club& other = clubs[static_cast<std::size_t>(c)];
        if (other.rival_group == club.rival_group && other.division == club.division) return c;
    }
    return -1;
}

void sack(ManagerSlot& ms, int story1, int story2) {
    // Drops the news already queued before the sacking is pushed. The leaving mark set below keeps
    // run_board_pass() from sacking him again.
    ms.news_count = 0;
    NewsItem item = blank_news_item();
    item.kind = 0;
    item.story1 = story1;
    item.story2 = story2;
    item.story3 = -1;
    push_news(item);
    ms.leaving = 1;
}

int8_t decay(int8_t adjustment) {
    // Moves two points toward 0 without crossing it: 5 goes to 3, 1, 0 and -3 to -1, 0.
    if (adjustment > 0) return static_cast<int8_t>(std::max(0, adjustment - 2));
    return static_cast<int8_t>(std::min(0, adjustment + 2));
}

void react_shirt_sponsor(ManagerSlot& ms, int fan_morale, const RecentForm& f) {
    // Sponsor numbers start at 1, with 0 for none. The draw lets a reaction through in about one
    // pass of fifteen.
    if (ms.sponsor == 0 || random_below(15) != 5) return;
    const int row = ms.sponsor - 1;
    // A sponsor number beyond the table is treated as paid upfront.
    const uint8_t kind = row < SPONSOR_ROWS ? sponsors[static_cast<std::size_t>(row)].payment : PAID_UPFRONT;
    if (fan_morale > 90 && f.wins >= 5 && f.defeats == 0) {
        if (kind == PAID_WEEKLY) {
            if (random_below(2) == 0) {
                // The raise is a share of the amount: a half, a third, or
                // (where the draw gives no share) a third as well.
                int r = random_below(3);
                // A draw of 0 would divide by zero below. For an amount of 3,000, r = 3 gives
                // 4,002, r = 2 gives 4,502 and r = 1 gives 6,002.
                if (r == 0) r = 3;
                ms.sponsor_amount = ms.sponsor_amount + ms.sponsor_amount / r + 2;
                push_notice(NOTICE_SPONSOR_RAISE, 0);
            } else {
                // The weeks are stored in a byte, so the extension stops at 255 instead of
                // wrapping.
                ms.sponsor_weeks = static_cast<uint8_t>(std::min(255, ms.sponsor_weeks + 5));
                push_notice(NOTICE_SPONSOR_EXTENDS, row);
            }
        } else {
            push_notice(NOTICE_SPONSOR_BONUS, ms.sponsor_amount / 10);
        }
    } else if (fan_morale < 15 && f.wins == 0 && f.defeats < 2) {
        if (kind == PAID_UPFRONT) {
            push_notice(NOTICE_SPONSOR_UNHAPPY, 0);
        } else if (f.defeats == 0 && random_below(3) == 2) {
            push_notice(NOTICE_SPONSOR_LEAVES, 0);
            ms.sponsor_weeks = 0;
        } else if (ms.sponsor_weeks >= 2) {
            push_notice(NOTICE_SPONSOR_SHORTENS, 0);
            // Shortening leaves at least one week: 10 becomes 5, 7 becomes 2, 6 becomes 3 and 2
            // becomes 1. Ending the contract is left to the branch above.
            ms.sponsor_weeks = static_cast<uint8_t>(ms.sponsor_weeks > 6 ? ms.sponsor_weeks - 5 : ms.sponsor_weeks / 2);
        }
    }
}

}  // namespace

int job_security(const ManagerSlot& ms) {
    // A weighted mean whose weights 6, 2, 3 and 1 add up to 12, so it stays within 0..100 when the
    // ratings do. Ratings of 40, 60, 50 and 70, in the order written here, give 580 / 12 = 48.
    return (6 * ms.confidence[CHAIRMANS_OPINION] + 2 * ms.confidence[FINANCIAL_STABILITY] +
            3 * ms.confidence[FAN_MORALE] + ms.confidence[PLAYER_STAFF_MORALE]) /
           12;
}

int facilities_term(const ManagerSlot& ms) {
    auto b = [&](int k) { return static_cast<int>(static_cast<int8_t>(ms.buildings_per_kind[k])); };
    // Kinds 0 and 1 count one for three buildings and kind 2 one for two, rounded up; the others
    // count singly. Four buildings of kind 0 therefore count 2.
    int f = (b(0) + 2) / 3 + (b(1) + 2) / 3 + (b(2) + 1) / 2 + b(3) + b(4) + b(5) + b(6) + b(7) + b(8);
    // The expectation grows by one for each 100 days of play: season 1, day 136 gives 500 / 100 =
    // 5.
    const int expected = (std::max<int32_t>(calendar.season, 0) * 364 + calendar.day) / 100;
    // A club with more than 20 is not marked down however long the game runs, since its shortfall
    // is lifted to the expectation.
    if (f > 20 && f < expected) f = expected;
    return std::clamp(3 * (f - expected), -25, 25);
}

int capacity_shortfall_term(const ManagerSlot& ms, int division) {
    // No shortfall is counted up to day 210 of the first season.
    if (!(calendar.season > 0 || calendar.day > 210)) return 0;
    int64_t total = 0;
    for (const SeatKind& k : ms.seat_kinds) total += k.capacity;
    const int32_t expected = EXPECTED_CAPACITY[static_cast<std::size_t>(std::clamp(division, 0, 4))];
    if (total >= expected) return 0;
    // One point for each full thousand seats missing, at most 25: 14,500 seats in division 0 give
    // 5. The caller subtracts this from the fans' rating.
    return static_cast<int>(std::min<int64_t>((expected - total) / 1000, 25));
}

void review_board_expectations() {
    ManagerSlot& ms = current_slot();
    if (ms.club < 0 || ms.club >= LEAGUE_CLUBS) return;
    NewsItem item = blank_news_item();
    item.kind = 3;
    // Only the news story depends on this draw; the advice flags below are set either way. It is
    // drawn before the day check, so moving it would change the sequence of random numbers in the
    // first weeks.
    const bool write = random_below(7) == 5;
    const int today = calendar.day;
    if (today <= 35) return;
    int s = random_below(2);
    const Club& club = clubs[static_cast<std::size_t>(ms.club)];
    const DivisionView v = view_of(club);
    const RecentForm f = recent_form(club);
    const int pos = position_of(ms.club);
    const int points = club.league_points;
    // The most points the club can still finish with: 50 points and 4 matches left at 3 a win make
    // 62.
    const int reachable = points + v.left * v.win;
    int32_t story = -1;

    if (today < 270) {
        if (pos == 0) {
            if (write) story = 543 + s;
            ms.advice_flags[5] = 1;
            if (today > 175 && today < 245) ms.advice_flags[10] = 1;
        } else if (f.wins >= 4) {
            if (write) {
                // Second place and at most three points behind: the story carries the leading
                // club's number as its argument.
                if (pos == 1 && v.points_at(0) - points <= 3) {
                    story = 545;
                    item.story2_args[0] = division_table[static_cast<std::size_t>(v.division)][0];
                } else if (pos < 4) {
                    story = today < 105 ? 541 : 542;
                }
            }
            ms.advice_flags[5] = 1;
        }
    }
    // Index v.promoted is the first place below automatic promotion. The flag needs a lead greater
    // than all the points left to win: with 80 points and 4 matches at 3 a win, that place must
    // have fewer than 68.
    if (pos < 3 && v.points_at(v.promoted) < points - v.left * v.win) set_flag_once(ms, 14);
    // Compares the best possible finish with the last place that still earns promotion or a
    // play-off. With 2 promoted and 4 play-off clubs that is index 5, sixth place. The sum must be
    // above 0, or the index would be -1.
    if (pos < 10 && v.promoted + v.play_offs > 0 && today < 288 &&
        reachable < v.points_at(v.promoted + v.play_offs - 1))
        set_flag_once(ms, 15);
    if (today < 270 && f.defeats >= f.wins) {
        // The three cases run from worst to mildest and the first match wins, so a bottom club
        // that misses the morale or day condition can still fall into the relegation case.
        if (pos == v.clubs - 1 && ms.confidence[FAN_MORALE] < 60 && today > 154) {
            if (write) story = 554 + s;
            ms.advice_flags[4] = 1;
        } else if (pos >= v.clubs - v.relegated) {
            if (write) {
                const int rival = local_rival(ms.club);
                // Story 553 goes out only when a rival was found; without one the choice falls
                // back to 552.
                if (rival < 0) s = 0;
                story = 552 + s;
                item.story2_args[0] = rival;
            }
            ms.advice_flags[4] = 1;
            if (today < 245) ms.advice_flags[12] = 1;
        } else if (pos > v.clubs - 6 && f.defeats > 4) {
            if (write) story = 550 + s;
            ms.advice_flags[4] = 1;
            if (today < 245) ms.advice_flags[11] = 1;
        }
    }
    // The index is the lowest place that escapes relegation: 20 clubs with 3 relegated give 16,
    // seventeenth place. The flag means even winning all the remaining matches would not reach its
    // present points.
    if (reachable < v.points_at(v.clubs - v.relegated - 1)) set_flag_once(ms, 13);
    if (story != -1) {
        item.story1 = story;
        push_news(item);
    }
}

void report_last_signing() {
    ManagerSlot& ms = current_slot();
    // The draw comes first, so it uses a random number even when there is no signing to report.
    if (random_below(7) != 4 || ms.last_signing <= 0) return;
    if (static_cast<std::size_t>(ms.last_signing) >= players().size()) return;
    const Player& p = players()[static_cast<std::size_t>(ms.last_signing)];
    const int games = p.appearances[STAT_TOTAL];
    // The signing is judged only while he has 4 to 6 appearances.
    if (games < 4 || games > 6) return;
    int32_t story = -1;
    // The good story is tested first, so four goals outweigh a poor performance figure.
    if (p.performance[STAT_TOTAL] > 65 || p.goals[STAT_TOTAL] >= 4)
        story = 546 + random_below(2);
    else if (p.performance[STAT_TOTAL] < 40)
        story = 548 + random_below(2);
    if (story == -1) return;
    NewsItem item = blank_news_item();
    item.story1 = story;
    item.story2_args[0] = ms.last_signing;
    push_news(item);
}

void run_board_pass() {
    ManagerSlot& ms = current_slot();
    if (ms.club < 0 || ms.club >= LEAGUE_CLUBS) return;
    const Club& club = clubs[static_cast<std::size_t>(ms.club)];

    // Each non-zero suspicion has its own small chance to drop by one; a zero one draws nothing
    // and cannot wrap below 0.
    for (uint8_t* counter : {&ms.betting_suspicion[0], &ms.rigging_suspicion[0], &ms.third_suspicion[0]})
        if (*counter != 0 && random_below(15) == 1) --*counter;

    for (int j = 0; j < STAND_POSITIONS; ++j) {
        if (ms.stand_works[j] <= 0) continue;
        // When the last unit of work runs out, the construction flag is cleared before the
        // capacity is summed again.
        if (--ms.stand_works[j] == 0) {
            ms.stand_flags[j] &= static_cast<uint8_t>(~STAND_UNDER_CONSTRUCTION);
            sum_stadium_capacity();
        }
    }

    // The window is seven days wide, so a pass made once every seven days meets it exactly once a
    // season.
    if (calendar.day >= 70 && calendar.day <= 76) {
        for (int i = 0; i < ms.coach_count && i < 5; ++i) {
            if (ms.coaches[i] >= STAFF_POOL) continue;
            StaffMember& coach = ms.staff_pool[ms.coaches[i]];
            // Ratings above 2 share the last wage expectation.
            const int32_t expected = staff_wage_expectations[std::min<std::size_t>(coach.rating, 2)];
            if (coach.wage >= expected) continue;
            push_fax(FAX_COACH_UNDERPAID + random_below(2), ms.coaches[i]);
            coach.morale = static_cast<uint8_t>(std::max(0, coach.morale - 30));
        }
    }

    // A stand with no capacity adds no boards; all four together give 5 + 5 + 7 + 7 = 24.
    ms.board_capacity = (ms.stand_capacity[0] != 0 ? 5 : 0) + (ms.stand_capacity[1] != 0 ? 5 : 0) +
                        (ms.stand_capacity[2] != 0 ? 7 : 0) + (ms.stand_capacity[3] != 0 ? 7 : 0);
    ms.free_boards = ms.board_capacity - ms.boards_in_use;

    // Player/Staff Morale: the squad's and the coaches' average morale.
    int64_t morale = 0;
    // Players and coaches weigh the same per head. With nobody to count the average is 0, which
    // also avoids a division by zero.
    int heads = 0;
    for (int i = 0; i < club.squad_size && i < SQUAD_MAX; ++i) {
        const int p = club.squad[i];
        if (p < 0 || static_cast<std::size_t>(p) >= players().size()) continue;
        morale += players()[static_cast<std::size_t>(p)].morale;
        ++heads;
    }
    for (int i = 0; i < ms.coach_count && i < 5; ++i) {
        if (ms.coaches[i] >= STAFF_POOL) continue;
        morale += ms.staff_pool[ms.coaches[i]].morale;
        ++heads;
    }
    const int average = heads > 0 ? static_cast<int>(morale / heads) : 0;
    const int d = std::clamp(average + ms.rating_adjustments[PLAYER_STAFF_MORALE], 0, 100);

    const int32_t income_sum = sum_history(ms.income_history);
    const int32_t tenth = std::max<int32_t>(price_level / 10, 1);
    // Starts from 50 and adds cash, recent net income and the sign of gross income, then takes off
    // 30 for a debt beyond the overdraft limit and 5 for a loan. At a price level of 100,000, cash
    // of 1,000,000 gives 5, a net sum of 50,000 gives 5 and income of 0 or more gives 10: 70 in
    // all, or 65 with a loan.
    int b = cash_term(ms) + std::clamp(sum_history(ms.net_history) / tenth, -25, 25) + (income_sum < 0 ? -10 : 10) -
            (static_cast<int64_t>(ms.cash) + ms.overdraft_limit < 0 ? 30 : 0) - (ms.loan != 0 ? 5 : 0) + 50 +
            ms.rating_adjustments[FINANCIAL_STABILITY];
    b = std::clamp(b, 0, 100);

    const RecentForm f = recent_form(club);
    // For the first three weeks third place is assumed in place of the table, worth 2 * (10 - 2) =
    // 16 points to the fans.
    const int p = calendar.day < 21 ? 2 : position_of(ms.club);
    int h = 0;
    int last_division = 0, last_position = 0;
    // Last season colours the fans' mood for the first 105 days. A lower division number is a
    // higher division, so coming down costs 10 and going up earns 15; in the same division a
    // top-five finish adds 5 and seventeenth or lower takes 5.
    if (calendar.day < 105 && last_season_of_manager(current_manager, last_division, last_position)) {
        if (last_division == club.division)
            h = last_position < 5 ? 5 : last_position > 15 ? -5 : 0;
        else if (last_division < club.division)
            h = -10;
        else
            h = 15;
    }
    const int f3 = facilities_term(ms);
    const int k = capacity_shortfall_term(ms, club.division);
    const int national = progress_of(club, PROGRESS_NATIONAL_CUP), league_cup = progress_of(club, PROGRESS_LEAGUE_CUP);
    // Three wins, one defeat and position 4 give 18 - 4 + 50 + 12 = 76 before the cups, last
    // season, facilities, seats and adjustment are added.
    int c = 6 * f.wins - 4 * f.defeats + 50 + 2 * (10 - p) + 2 * national + 2 * league_cup + h + f3 - k +
            ms.rating_adjustments[FAN_MORALE];
    c = std::clamp(c, 0, 100);

    // The sponsor reacts to the fans' rating as just worked out, before the early-season blending
    // below.
    react_shirt_sponsor(ms, c, f);

    // The chairman counts a quarter of the facilities term that the fans feel in full. Lower
    // sponsor numbers are worth more: number 2 gives 48 / 8 + 2 = 8, while no sponsor costs 10.
    int a = cash_term(ms) + 50 +
            (ms.sell_out_run == -1 ? -8
             : ms.sell_out_run > 1 ? 10
                                   : 0) +
            (income_sum < 0 ? -8 : 10) + f3 / 4 + (ms.free_boards - ms.board_capacity / 2) / 5 +
            (ms.sponsor == 0 ? -10 : (50 - ms.sponsor) / 8 + 2) + 2 * (10 - p + f.wins - f.defeats) / 3 + national / 2 +
            league_cup / 2 + ms.rating_adjustments[CHAIRMANS_OPINION];
    a = std::clamp(a, 0, 100);

    if (calendar.season == 0 && calendar.day < 49) {
        // Early in a first job the board has not made up its mind.
        a = (a * calendar.day + (49 - calendar.day) * 50) / 49;
        c = (c * calendar.day + (49 - calendar.day) * 50) / 49;
    }
    // The ratings are stored before the sacking test because job_security() reads them from the
    // slot. Each was clamped to 0..100, so it fits its byte.
    ms.confidence[CHAIRMANS_OPINION] = static_cast<uint8_t>(a);
    ms.confidence[FINANCIAL_STABILITY] = static_cast<uint8_t>(b);
    ms.confidence[FAN_MORALE] = static_cast<uint8_t>(c);
    ms.confidence[PLAYER_STAFF_MORALE] = static_cast<uint8_t>(d);
    // The adjustments fade only after they have counted in full in this pass's ratings.
    for (int8_t& adj : ms.rating_adjustments) adj = decay(adj);

    // A manager already on his way out (the bank saw to it) is not sacked twice.
    if (ms.leaving) {
    } else if (job_security(ms) < SACKING_SECURITY)
        sack(ms, STORY_SACKED_LOW_SECURITY, STORY_SACKED_LOW_SECURITY + 1);
    else if (a < SACKING_OPINION)
        sack(ms, STORY_SACKED_BY_CHAIRMAN, STORY_SACKED_BY_CHAIRMAN + 1);

    // These two are cleared at the end of a full pass, also for a manager who is leaving.
    ms.lineup_opinions = 0;
    ms.assistant_training_check = 0;
}

}  // namespace vlm2
