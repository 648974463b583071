// The club calendar: a walk over the season's days that looks up the club's
// tie on each by the day's type.
#include "season/club_calendar.h"

#include <algorithm>
#include <cstring>

#include "common/memos.h"
#include "records/calendar.h"
#include "records/fixtures.h"
#include "records/ledger.h"
#include "records/speed_memos.h"
#include "season/cups.h"

namespace vlm2 {

namespace {

// The entry for a pair the club may be in: the opponent at home, its
// complement away; nothing for a bye or when the club is not in the pair.
// The club number is always a real club's, so only the other side needs
// its range checked.
bool entry_for(FixturePair p, int club, int16_t& entry) {
    if (p.home == club) {
        if (p.away >= ALL_CLUBS) return false;  // a bye or a damaged byte
        entry = static_cast<int16_t>(p.away);
        return true;
    }
    if (p.away == club) {
        if (p.home >= ALL_CLUBS) return false;
        entry = static_cast<int16_t>(~static_cast<int>(p.home));
        return true;
    }
    return false;
}

// Looks up the club in the first `count` pairs of a list. The calendar
// looks through every drawn round of every cup, mostly rounds the club is
// not in, so the pairs' bytes are searched for the club's number, and only
// a pair holding it is looked at.
template <std::size_t N>
void find_in(const std::array<FixturePair, N>& pairs, int32_t count, int club, int16_t& entry) {
    static_assert(sizeof(FixturePair) == 2 && ALL_CLUBS <= UINT8_MAX);
    const std::size_t n = static_cast<std::size_t>(std::clamp<int>(count, 0, static_cast<int>(N)));
    const auto* bytes = reinterpret_cast<const unsigned char*>(pairs.data());
    for (std::size_t from = 0; from < 2 * n;) {
        const void* at = std::memchr(bytes + from, club, 2 * n - from);
        if (at == nullptr) return;
        const std::size_t i = static_cast<std::size_t>(static_cast<const unsigned char*>(at) - bytes) / 2;
        if (entry_for(pairs[i], club, entry)) return;
        from = 2 * i + 2;
    }
}

// One knock-out competition followed day by day: its round on each of its
// days, only for drawn rounds and only up to its first day on or after today.
template <class Draw>
struct CupWalk {
    const Draw& draw;
    int round = 0;
    bool round_day_seen = false;  // a round day without its replay day yet
    bool done = false;

    bool drawn(int r) const { return r >= 0 && r < Draw::ROUNDS && r <= draw.round_counter; }

    void round_day(int club, int day, int today, int16_t& entry) {
        if (round_day_seen) ++round;  // the previous round had no replay day
        round_day_seen = true;
        if (done) return;
        if (drawn(round)) find_in(draw.ties[round], draw.ties_per_round[round], club, entry);
        done = day >= today;
    }

    void replay_day(int club, int day, int today, int16_t& entry) {
        if (!done && drawn(round)) find_in(draw.second_ties[round], draw.second_ties_per_round[round], club, entry);
        done = done || day >= today;
        ++round;
        round_day_seen = false;
    }
};

bool in_first_round(const auto& draw, int club) {
    int16_t entry = NO_OPPONENT;
    find_in(draw.ties[0], draw.ties_per_round[0], club, entry);
    return entry != NO_OPPONENT;
}

// The club's European competition: the manager's own record for a managed
// club, otherwise where the club stands in this season's draws.
int european_competition_of(int club, int manager) {
    if (manager >= 0) return manager_slots[manager].european_competition;
    for (uint8_t c : champions_groups.roster)
        if (c == club && champions_cup.ties_per_round[0] > 0) return 1;
    if (in_first_round(cup_winners_cup, club)) return 2;
    if (in_first_round(uefa_cup, club)) return 3;
    return 255;
}

// Days of the season in order, worked out once from the edition's fixed
// day table: the league days, and the other days that have a type (the
// walk looks at no day without one).
struct TypedDays {
    std::array<int16_t, SEASON_DAYS> day{};
    int count = 0;
};

TypedDays days_where(bool league) {
    static_assert(SEASON_DAYS <= DAY_TYPE_ENTRIES);
    TypedDays t;
    const DayTypeTable& types = day_type_table();
    for (int d = 0; d < SEASON_DAYS; ++d) {
        const DayType type = static_cast<DayType>(types[d]);
        if (type != DayType::None && (type == DayType::League) == league) t.day[t.count++] = static_cast<int16_t>(d);
    }
    return t;
}

const TypedDays& league_days() {
    static const TypedDays days = days_where(true);
    return days;
}

const TypedDays& other_typed_days() {
    static const TypedDays days = days_where(false);
    return days;
}

// Fills every day of `out`: the club's league days as the division's
// fixtures give them, NO_OPPONENT on every other day. Only a division's
// matches per round are looked at, and never more than a round holds.
void fill_league_days(int club, int division, std::span<int16_t, SEASON_DAYS> out) {
    std::fill(out.begin(), out.end(), static_cast<int16_t>(NO_OPPONENT));
    const TypedDays& days = league_days();
    const int matches = std::min<int>(matches_per_round[static_cast<std::size_t>(division)], PAIRS_PER_ROUND);
    for (int k = 0; k < days.count; ++k) {
        const FixtureRound* round = league_round_of_day(division, k);
        if (round == nullptr) continue;
        for (int j = 0; j < matches; ++j)
            if (entry_for(round->pairs[j], club, out[days.day[k]])) break;
    }
}

// The league days of a few clubs' calendars with everything they were read
// from: the club, its division and that division's matches per round,
// rounds per half, round order and rounds (the day schedule and the day
// types are fixed). The managers' calendars are built every day, and their
// league fixtures are the same all season. An entry answers only for
// exactly what it holds, so it cannot go stale and nothing clears it.
struct LeagueDays {
    int club = -1;  // -1 for an entry never filled
    int division = -1;
    uint8_t matches = 0;
    uint8_t rounds_half = 0;
    std::array<uint8_t, ROUND_ORDER_BYTES> order{};
    std::array<FixtureRound, FIXTURE_ROUNDS> rounds{};
    std::array<int16_t, SEASON_DAYS> days{};
};
constexpr std::size_t LEAGUE_DAYS_KEPT = 4;
std::array<LeagueDays, LEAGUE_DAYS_KEPT> league_days_kept;
std::size_t league_days_next = 0;  // the entry the next new club's days replace

bool holds_league_days_of(const LeagueDays& kept, int club, int division) {
    const std::size_t d = static_cast<std::size_t>(division);
    return kept.club == club && kept.division == division && kept.matches == matches_per_round[d] &&
           kept.rounds_half == rounds_per_half[d] &&
           std::memcmp(kept.order.data(), round_order[d].data(), sizeof kept.order) == 0 &&
           std::memcmp(kept.rounds.data(), fixture_rounds[d].data(), sizeof kept.rounds) == 0;
}

// Fills every day of `out` as `fill_league_days` does, from a kept entry
// when one holds the club's league days.
void copy_league_days(int club, int division, std::span<int16_t, SEASON_DAYS> out) {
    if (!memos_enabled()) {
        fill_league_days(club, division, out);
        return;
    }
    for (const LeagueDays& kept : league_days_kept) {
        if (!holds_league_days_of(kept, club, division)) continue;
        std::memcpy(out.data(), kept.days.data(), out.size_bytes());
        return;
    }
    LeagueDays& kept = league_days_kept[league_days_next];
    league_days_next = (league_days_next + 1) % LEAGUE_DAYS_KEPT;
    const std::size_t d = static_cast<std::size_t>(division);
    kept.club = club;
    kept.division = division;
    kept.matches = matches_per_round[d];
    kept.rounds_half = rounds_per_half[d];
    std::memcpy(kept.order.data(), round_order[d].data(), sizeof kept.order);
    std::memcpy(kept.rounds.data(), fixture_rounds[d].data(), sizeof kept.rounds);
    fill_league_days(club, division, kept.days);
    std::memcpy(out.data(), kept.days.data(), out.size_bytes());
}

}  // namespace

void forget_league_days_memo() {
    // Cleared byte for byte, padding too, then marked never filled.
    std::memset(static_cast<void*>(league_days_kept.data()), 0, sizeof league_days_kept);
    for (LeagueDays& kept : league_days_kept) kept.club = kept.division = -1;
    league_days_next = 0;
}

void add_league_days_memo_bytes(StateBytes& out) {
    add_state_bytes(out, league_days_kept);
    add_state_bytes(out, league_days_next);
}

void build_club_calendar(int club, std::span<int16_t, SEASON_DAYS> out) {
    // Every day starts with no opponent (copied whole: a fill of the value is
    // done one entry at a time).
    static constexpr std::array<int16_t, SEASON_DAYS> NO_OPPONENTS = [] {
        std::array<int16_t, SEASON_DAYS> days{};
        days.fill(static_cast<int16_t>(NO_OPPONENT));
        return days;
    }();
    std::memcpy(out.data(), NO_OPPONENTS.data(), out.size_bytes());
    if (club < 0 || club >= ALL_CLUBS) return;
    const int today = calendar.day;
    const int manager = find_manager_of_club(club);
    const int division = club < LEAGUE_CLUBS ? clubs[club].division : -1;
    const bool play_offs_here =
        division >= 0 && division < DIVISIONS && EDITION.play_off_clubs[division] == 4 && today > last_league_day();
    const int european = european_competition_of(club, manager);

    int friendly = 0, play_off_days = 0, european_days = 0, all_three_days = 0;
    bool european_done = false;
    CupWalk<NationalCupDraw> national{national_cup};
    CupWalk<LeagueCupDraw> league{league_cup};

    if (division >= 0 && division < DIVISIONS) copy_league_days(club, division, out);

    // The other days: each looks at nothing the league days count.
    const DayTypeTable& types = day_type_table();
    const TypedDays& typed = other_typed_days();
    for (int k = 0; k < typed.count; ++k) {
        const int d = typed.day[k];
        int16_t& entry = out[d];
        const DayType type = static_cast<DayType>(types[d]);
        switch (type) {
            case DayType::NationalCup:
                national.round_day(club, d, today, entry);
                break;
            case DayType::NationalCupReplays:
                national.replay_day(club, d, today, entry);
                break;
            case DayType::LeagueCup:
                league.round_day(club, d, today, entry);
                break;
            case DayType::LeagueCupReplays:
                league.replay_day(club, d, today, entry);
                break;
            case DayType::PlayOffFirstLegs:
            case DayType::PlayOffSecondLegs: {
                if (!play_offs_here) break;
                const PlayOffDraw& po = play_offs[division];
                if (type == DayType::PlayOffSecondLegs) {
                    find_in(po.second_ties[0], po.second_ties_per_round[0], club, entry);
                } else {
                    const int stage = play_off_days++;  // semi-final first legs, then the final
                    if (stage < PLAY_OFF_STAGES && stage <= po.round_counter)
                        find_in(po.ties[stage], po.ties_per_round[stage], club, entry);
                }
                break;
            }
            case DayType::Friendly: {
                const int k = friendly++;
                if (manager < 0 || k >= 4) break;
                const ManagerSlot& slot = manager_slots[manager];
                const int32_t opponent = slot.friendlies[k];
                if (opponent == NO_OPPONENT || opponent < 0 || opponent >= ALL_CLUBS) break;
                entry = static_cast<int16_t>(slot.friendly_venues[k] ? ~opponent : opponent);
                break;
            }
            case DayType::EuropeanFirstLegsTwo:
            case DayType::EuropeanSecondLegsTwo:
            case DayType::EuropeanFirstLegsAll:
            case DayType::EuropeanSecondLegsAll: {
                const int e = european_days++;
                const bool all_three = type == DayType::EuropeanFirstLegsAll || type == DayType::EuropeanSecondLegsAll;
                const int f = all_three ? all_three_days++ : -1;
                const bool second_leg =
                    type == DayType::EuropeanSecondLegsTwo || type == DayType::EuropeanSecondLegsAll;
                // The Cup Winners Cup plays only on the days of all three.
                if (european_done || european < 1 || european > 3 || (european == 2 && !all_three)) break;
                european_done = d >= today;
                if (european == 1) {
                    const ChampionsCupDraw& cc = champions_cup;
                    if (e < CHAMPIONS_CUP_GROUP_DAYS) {
                        find_in(cc.ties[e], cc.ties_per_round[e], club, entry);
                    } else {
                        const int r = CHAMPIONS_CUP_GROUP_DAYS + (e - CHAMPIONS_CUP_GROUP_DAYS) / 2;
                        if (r >= CHAMPIONS_CUP_ROUNDS || r > cc.round_counter) break;
                        if (second_leg)
                            find_in(cc.second_ties[r], cc.second_ties_per_round[r], club, entry);
                        else
                            find_in(cc.ties[r], cc.ties_per_round[r], club, entry);
                    }
                } else if (european == 3) {
                    const int r = e / 2;
                    if (r >= UEFA_CUP_ROUNDS || r > uefa_cup.round_counter) break;
                    if (second_leg)
                        find_in(uefa_cup.second_ties[r], uefa_cup.second_ties_per_round[r], club, entry);
                    else
                        find_in(uefa_cup.ties[r], uefa_cup.ties_per_round[r], club, entry);
                } else if (european == 2 && all_three) {
                    const int r = f / 2;
                    const CupWinnersCupDraw& cw = cup_winners_cup;
                    if (r >= CUP_WINNERS_CUP_ROUNDS || r > cw.round_counter) break;
                    if (second_leg)
                        find_in(cw.second_ties[r], cw.second_ties_per_round[r], club, entry);
                    else
                        find_in(cw.ties[r], cw.ties_per_round[r], club, entry);
                }
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace vlm2
