// The new season.
#include "season/new_season.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <span>

#include "club/commercial_income.h"
#include "club/crowds.h"
#include "club/offers.h"
#include "club/player_generation.h"
#include "club/squad_membership.h"
#include "club/transfer_market.h"
#include "club/valuation.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/message_queues.h"
#include "records/random.h"
#include "season/board_confidence.h"
#include "season/chairman_advice.h"
#include "season/cups.h"
#include "season/day_advance.h"
#include "season/ground_prices.h"
#include "season/match_stats.h"
#include "season/monthly_awards.h"
#include "season/national_squads.h"
#include "season/new_game.h"
#include "season/season_end.h"
#include "season/weekly_update.h"
#include "setup/history_files.h"
#include "setup/world_loading.h"

namespace vlm2 {

namespace {

// Turns the world over to the next season, and also opens the first one, for which start_new_game
// leaves the season at -1. From season 1 on, develop_players_for_season first ages the players,
// ends short loans, fills thin squads and raises prices; then start_new_season resets club
// figures, fixtures, ledgers, assessments, stand works and cups before it runs the first week.
// Records with club 0 are the common supply for both top-ups and youth players, and
// retired_players_counter ties the two together. The percentage helpers here pass through held, so
// a long game cannot overflow them.
constexpr int YOUNG_AGE = 21;
// Bits of stand_flags, tested separately, so one stand can be seated, have boxes and be in works
// at the same time.
constexpr uint8_t SEATED_STAND = 0x02;
constexpr uint8_t STAND_WITH_BOXES = 0x10;
constexpr uint8_t STAND_IN_WORKS = 0x08;
// The age tests leave both limits out (under 21, over 33), so development stops at 21, decline
// begins at 34, and the turn of the season leaves the skills between them alone.
constexpr int OLD_AGE = 33;
constexpr int LOWEST_DECLINED_SKILL = 10;
// The six skills that develop and decline beside pace.
constexpr std::array<int, 6> TRAINED_SKILLS{SKILL_KEEPING,  SKILL_TACKLING, SKILL_PASSING,
                                            SKILL_SHOOTING, SKILL_THROWING, SKILL_STAMINA};
// The skills a topped-up player may have raised (pace and fitness never).
constexpr std::array<int, 8> BONUS_SKILLS{SKILL_KEEPING,  SKILL_TACKLING, SKILL_PASSING,     SKILL_SHOOTING,
                                          SKILL_THROWING, SKILL_STAMINA,  SKILL_INSPIRATION, SKILL_BALL_CONTROL};

Player& player_at(int i) { return players()[static_cast<std::size_t>(i)]; }

// Prices and wages rise every season without end: a figure that would pass
// the int32 range is held at its top rather than wrapping to a negative one.
int32_t held(int64_t x) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(x, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A rise too small to show becomes a step of 1: 4 at 120 % is 4.8, cut to 4, so the result is 5. A
// figure already at the int32 top stays there, since one more would overflow.
int32_t raise_or_step(int32_t x, int percent) {
    const int32_t raised = held(static_cast<int64_t>(x) * percent / 100);
    return raised == x && x < std::numeric_limits<int32_t>::max() ? x + 1 : raised;
}

// Unlike raise_or_step, this can leave a small figure where it was: 19 at 105 % is 19.95, cut to
// 19.
int32_t percent_of(int32_t x, int percent) { return held(static_cast<int64_t>(x) * percent / 100); }
// Divides before it multiplies, so the last two digits are dropped: 12,350 at 105 % becomes 123 x
// 105 = 12,915. A figure under 100 becomes 0.
int32_t hundredths_of(int32_t x, int percent) { return held(static_cast<int64_t>(x / 100) * percent); }

void clear_season_statistics(Player& p) {
    for (int c = 0; c < 4; ++c) {
        p.appearances[c] = p.sub_appearances[c] = p.assists[c] = p.goals[c] = 0;
        p.performance[c] = p.man_of_match[c] = p.yellow_cards[c] = p.red_cards[c] = 0;
    }
}

// A loan that ends before the new season's fourth week: the player goes home.
void end_short_loan(int i) {
    Player& p = player_at(i);
    const int owner = p.loan_owner;
    if (owner < 0 || owner >= ALL_CLUBS || p.contract_weeks >= 4) return;
    // Read before remove_from_club, while the record still names the borrower. The notice belongs
    // to the borrower's manager, hence the scope; a computer club gets none.
    const int borrower = p.club_index();
    if (borrower >= 0) {
        const int m = find_manager_of_club(borrower);
        if (m >= 0) {
            CurrentManagerScope scope(m);
            push_notice(NOTICE_LOAN_RETURNED, i);
        }
    }
    remove_from_club(i);
    if (!add_to_club(i, owner, -1)) return;  // a full squad at home keeps him free
    Club& home = clubs[static_cast<std::size_t>(owner)];
    // One fewer is away and one more at home, so the sum that develop_players_for_season tests
    // against 20 stays the same. The check keeps the count from going below 0.
    if (home.out_on_loan > 0) --home.out_on_loan;
    p.loan_owner = -1;
    // During a loan contract_weeks counts the weeks of the loan; the contract with the owner waits
    // in kept_contract_weeks.
    p.contract_weeks = p.kept_contract_weeks;
}

int random_league_player() {
    // Bounded, so a world with almost no league players cannot hang here.
    for (int tries = 0; tries < 100000; ++tries) {
        // Draws over the whole table and throws misses away, so a player's place in it gives him
        // no better chance. The caller has to cope with -1.
        const int i = random_below(PLAYERS);
        if (i < FIRST_REAL_PLAYER) continue;
        const int c = player_at(i).club;
        if (c > 0 && c <= LEAGUE_CLUBS) return i;
    }
    return -1;
}

// Gives club j one generated player in the first free record from next_free on. next_free is
// passed by reference so that the next club's search resumes after this one. False means no free
// record is left, and the caller then stops topping up altogether.
bool top_up_club(int j, int& next_free) {
    int i = next_free;
    while (i < PLAYERS && player_at(i).club != 0) ++i;
    if (i >= PLAYERS) return false;
    next_free = i + 1;
    // Done before the record is wiped and reused, so that neither list goes on holding it for its
    // former player.
    remove_from_transfer_list(i);
    remove_from_loan_list(i);
    Player& p = player_at(i);
    std::memset(static_cast<void*>(&p), 0, sizeof(p));
    // Two separate donors mix a surname and a first name from the league. The wiped record has
    // club 0 and so cannot be its own donor. Without a donor the name stays blank.
    const int surname_donor = random_league_player();
    const int first_name_donor = random_league_player();
    if (surname_donor >= 0) std::memcpy(p.surname, player_at(surname_donor).surname, sizeof(p.surname));
    if (first_name_donor >= 0) std::memcpy(p.first_name, player_at(first_name_donor).first_name, sizeof(p.first_name));
    const Club& club = clubs[static_cast<std::size_t>(j)];
    // The line, then the quality: one draw a statement keeps that order on every compiler.
    const int line = random_below(4);
    // From one below the club's reputation to two above it: a reputation of 5 gives 4 to 7.
    const int quality = club.reputation + random_below(4) - 1;
    generate_player(p, line, j, quality);
    auto bonus = [&](int amount) {
        const int k = BONUS_SKILLS[static_cast<std::size_t>(random_below(8))];
        p.set_skill(k, static_cast<uint8_t>(std::min(99, p.skill(k) + amount)));
    };
    // Two separate chances of one in seven. Both can come up, even for the same skill, which then
    // gains 15 unless the cap of 99 stops it.
    if (random_below(7) == 3) bonus(10);
    if (random_below(7) == 6) bonus(5);
    // Set after generate_player, so this age of 20 to 22 is the one that stands.
    p.age = static_cast<uint8_t>(20 + random_below(3));
    const int years = random_below(3) + 1;
    const int weeks_off = random_below(20);
    // Ranges from 52 - 10 = 42 weeks to 156 - 10 + 19 = 165 weeks.
    p.contract_weeks = static_cast<int16_t>(years * 52 - 10 + weeks_off);
    add_to_club(i, j, -1);
    // A topped-up player makes good one retirement, so the youth intake later in the same season
    // change is one smaller.
    if (retired_players_counter > 0) --retired_players_counter;
    return true;
}

// Raises the shared tables first and then works out the managers' prices from them, so the order
// of the blocks matters. The coaches come last because they are measured against the raised wage
// expectations.
void raise_season_prices() {
    for (auto& row : standard_ticket_prices)
        for (int32_t& x : row) x = raise_or_step(x, 120);
    raise_crowd_tables();  // the standard item prices and the fines
    for (int m = 0; m < manager_count; ++m) {
        ManagerSlot& ms = manager_slots[static_cast<std::size_t>(m)];
        // With this option on, the managers' own seat and merchandise prices stay as they are;
        // only the standard tables move.
        if (commercial_game_option) break;
        const int d = std::clamp<int>(ms.division, 0, DIVISIONS - 1);
        for (int k = 0; k < SEAT_KINDS; ++k) {
            SeatKind& s = ms.seat_kinds[k];
            s.league_price =
                std::max(1, percent_of(standard_ticket_prices[static_cast<std::size_t>(std::min(division_level(d), 4))]
                                                             [static_cast<std::size_t>(k)],
                                       90));
            // A standard seat at 10 has risen to 12; 90 % of that is 10, which gives a cup price
            // of 15 and a season ticket of 150. The max keeps a tiny price from reaching 0.
            s.cup_price = std::max(1, held(int64_t{s.league_price} * 3 / 2));
            s.season_price = std::max(1, held(int64_t{s.league_price} * 15));
        }
        for (int i = 0; i < MERCHANDISE_ITEMS; ++i)
            ms.merchandise[i].price = percent_of(standard_item_prices[static_cast<std::size_t>(i)], 90);
    }
    inflate_stadium_prices();
    for (int32_t& x : staff_wage_expectations) x = percent_of(x, 105);
    // Only free staff ask for more. Those under contract keep their wage while the expectations
    // rise, which is how a coach comes to be underpaid below.
    for (int m = 0; m < manager_count; ++m)
        for (StaffMember& s : manager_slots[static_cast<std::size_t>(m)].staff_pool)
            if (s.employer == NO_CLUB) s.wage = percent_of(s.wage, 105);
    for (int32_t& x : shop_staff_wages) x = percent_of(x, 105);
    // The weekly amount is a 16-bit field: held at its top rather than wrapping.
    for (Advertiser& a : advertisers)
        for (int m = 0; m < manager_count; ++m)
            if (a.holding[m] == 0 && a.candidate[m] == 0)
                a.weekly_amount[m] =
                    static_cast<int16_t>(std::min<int32_t>(percent_of(a.weekly_amount[m], 105), INT16_MAX));
    for (int32_t& x : yearly_building_costs) x = percent_of(x, 110);
    // The table rises by 10 % but a sitting manager's own salary by 5 %, so the table pulls ahead
    // of him over the years.
    for (int32_t& x : manager_salary_by_division) x = percent_of(x, 110);
    for (int m = 0; m < manager_count; ++m) {
        ManagerSlot& ms = manager_slots[static_cast<std::size_t>(m)];
        // A salary of 18,000 becomes 180 x 105 = 18,900.
        ms.salary = hundredths_of(ms.salary, 105);
        ++ms.seasons_at_club;
    }
    for (JobMoney& j : job_money_by_division) {
        j.high = hundredths_of(j.high, 105);
        j.low = hundredths_of(j.low, 105);
    }
    raise_money_bands();
    raise_wage_caps();
    raise_transfer_budgets();
    safety_fine = crowd_fines[2];
    start_commercial_season();  // the sponsors free again, the bonus base + 10 %
    price_level = hundredths_of(price_level, 107);

    // Coaches now paid below what their rating expects grumble.
    for (int m = 0; m < manager_count; ++m) {
        CurrentManagerScope scope(m);
        ManagerSlot& ms = current_slot();
        for (int c = 0; c < ms.coach_count && c < 5; ++c) {
            const int pool = ms.coaches[c];
            // A number past the pool names no staff member and must not be used as an index.
            if (pool >= STAFF_POOL) continue;
            StaffMember& coach = ms.staff_pool[pool];
            // Ratings above 2 are held to the last expectation. After the first rise a coach rated
            // 0 expects 147 instead of 140, so one still on 140 complains and loses 10 morale,
            // down to 0 at the lowest.
            if (coach.wage >= staff_wage_expectations[std::min<std::size_t>(coach.rating, 2)]) continue;
            push_fax(FAX_COACH_UNDERPAID + random_below(2), pool);
            coach.morale = static_cast<uint8_t>(std::max(0, coach.morale - 10));
        }
    }
}

// Turns a stand into units of the stand cost. The capacity must match a listed size exactly;
// another size counts 0 before the boxes are added. Seating doubles the units and boxes add one
// afterwards, so 4,000 seated places with boxes make 2 x 2 + 1 = 5.
int stand_cost_units(const ManagerSlot& ms, int k) {
    int f = 0;
    switch (ms.stand_capacity[k]) {
        case 2000:
            f = 1;
            break;
        case 3000:
        case 4000:
            f = 2;
            break;
        case 10000:
            f = 3;
            break;
        default:
            f = 0;
    }
    if (ms.stand_flags[k] & SEATED_STAND) f *= 2;
    if (ms.stand_flags[k] & STAND_WITH_BOXES) f += 1;
    return f;
}

// The first day with every day counter of the season back at its start,
// the daily set-up's own league day among them: without it the set-up would
// go on looking past the last league day and find nobody a league match.
void reset_competition_day() {
    calendar.day = 5;
    calendar.league_days_played = 0;
    calendar.friendly_counter = 0;
    reset_day_advance();
}

}  // namespace

void develop_young_player(int i) {
    Player& p = player_at(i);
    p.set_skill(SKILL_PACE, static_cast<uint8_t>(p.skill(SKILL_PACE) + random_below((100 - p.skill(SKILL_PACE)) / 10)));
    for (int k : TRAINED_SKILLS) {
        // The room left up to 100 sets the size of the gain, so good skills grow slowly: a 60 can
        // gain 0 to 40 / 5 - 1 = 7, an 80 only 0 to 3.
        int v = p.skill(k) + random_below((100 - p.skill(k)) / 5);
        if (random_below(10) == 5) {
            const int extra = random_below(10);
            v += extra;
        }
        // A skill that overshoots is drawn again between 95 and 99, so the best young players do
        // not all end on 99.
        if (v > 99) v = 95 + random_below(5);
        p.set_skill(k, static_cast<uint8_t>(v));
    }
    if (p.skill(SKILL_PACE) > 99) p.set_skill(SKILL_PACE, 99);
}

// Pace loses 1 to 6 and the trained skills 1 to 4, with a floor of 10: a 12 that loses 4 ends on
// 10, not 8. Inspiration and ball control are not in TRAINED_SKILLS and do not decline.
void decline_old_player(int i) {
    Player& p = player_at(i);
    p.set_skill(SKILL_PACE,
                static_cast<uint8_t>(std::max(LOWEST_DECLINED_SKILL, p.skill(SKILL_PACE) - (random_below(6) + 1))));
    for (int k : TRAINED_SKILLS)
        p.set_skill(k, static_cast<uint8_t>(std::max(LOWEST_DECLINED_SKILL, p.skill(k) - (random_below(4) + 1))));
}

// Works for the current manager, so the caller needs the right scope. It adds building counts
// times their yearly cost to the stand units times entry 10.
int32_t yearly_misc_figure_unrounded() {
    const ManagerSlot& ms = current_slot();
    int64_t s = 0;
    for (int k = 0; k < OUTLET_KINDS + 1; ++k)
        s += static_cast<int64_t>(static_cast<int8_t>(ms.buildings_per_kind[k])) *
             yearly_building_costs[static_cast<std::size_t>(k)];
    for (int k = 0; k < STAND_POSITIONS; ++k)
        s += static_cast<int64_t>(stand_cost_units(ms, k)) * yearly_building_costs[10];
    const int d = std::clamp<int>(ms.division, 0, DIVISIONS - 1);
    // Rounds down to whole weekly amounts, then divides by the division counted from 1: 100,000
    // becomes 1,923 x 52 = 99,996, which is 49,998 in division index 1. The top division pays in
    // full.
    return static_cast<int32_t>((s / 52) * 52 / (d + 1));
}

void develop_players_for_season() {
    // Development, ageing, statistics, short loans.
    for (int i = FIRST_REAL_PLAYER; i < PLAYERS; ++i) {
        Player& p = player_at(i);
        // Free records, with club 0, pass this test and are aged and developed along with the
        // league players.
        if (p.club < 0 || p.club > LEAGUE_CLUBS) continue;
        if (p.age < YOUNG_AGE)
            develop_young_player(i);
        else if (p.age > OLD_AGE)
            decline_old_player(i);
        // Comes after the age tests, so a player of 20 develops once more and then turns 21. The
        // check keeps the 8-bit age from wrapping to 0.
        if (p.age < 255) ++p.age;
        assess_transfer_wish(p);
        clear_season_statistics(p);
        if (p.club > 0 && p.loan_owner >= 0) end_short_loan(i);  // a free record is on nobody's loan
    }

    // Computer clubs short of players are topped up.
    int next_free = FIRST_REAL_PLAYER;
    for (int j = 0; j < LEAGUE_CLUBS; ++j) {
        if (find_manager_of_club(j) >= 0) continue;
        const Club& club = clubs[static_cast<std::size_t>(j)];
        // Players out on loan count, so 15 at home and 5 away is enough. A club gets at most one
        // player a season here.
        if (club.squad_size + club.out_on_loan >= 20) continue;
        // With 17 to 19 players a club is passed over about one time in three; below 17 it is
        // always topped up while free records last.
        if (club.squad_size >= 17 && random_below(3) == 1) continue;
        if (!top_up_club(j, next_free)) break;
    }

    // Youth players, more after many retirements.
    int n = 5 + retired_players_counter;
    for (int i = FIRST_REAL_PLAYER; i < PLAYERS && n > 0; ++i) {
        if (player_at(i).club != 0) continue;
        remove_from_transfer_list(i);
        remove_from_loan_list(i);
        create_youth_player(i);
        --n;
    }

    // Prices, and the rounded tables the screens and the weekly update use.
    raise_season_prices();
    // Has to follow raise_season_prices, or the rounded tables would still show last season's
    // figures.
    round_price_tables();
}

// Expects the season number of the season just ended, or -1 for a new game, and
// european_qualifiers already filled. Its result is that of create_match_file; a failure there
// does not cut the set-up short.
int start_new_season() {
    // Contracts, the calendar, development.
    for (int m = 0; m < manager_count; ++m) {
        ManagerSlot& ms = manager_slots[static_cast<std::size_t>(m)];
        if (ms.contract_seasons > 0) --ms.contract_seasons;
    }
    ++calendar.season;
    set_season_start(season_start, FIRST_SEASON_YEAR + calendar.season);
    clear_played_marks();
    if (calendar.season != 0) {
        develop_players_for_season();
        // The managers' ages move only from season 1 on, so a new manager plays his first season
        // at the age he was given.
        for (int m = 0; m < manager_count; ++m) ++manager_slots[static_cast<std::size_t>(m)].age;
    }
    const int match_file = create_match_file();

    // The clubs' season figures.
    for (int c = 0; c < LEAGUE_CLUBS; ++c) {
        Club& club = clubs[static_cast<std::size_t>(c)];
        club.matches_played = club.league_matches_played = club.league_points = 0;
        club.home_won = club.home_drawn = club.home_lost = club.away_won = club.away_drawn = club.away_lost = 0;
        club.home_goals_for = club.home_goals_against = club.away_goals_for = club.away_goals_against = 0;
        std::fill(std::begin(club.last_six), std::end(club.last_six), uint8_t{RESULT_NONE});
        std::fill(std::begin(club.last_four_home), std::end(club.last_four_home), uint8_t{RESULT_NONE});
        std::fill(std::begin(club.last_four_away), std::end(club.last_four_away), uint8_t{RESULT_NONE});
        std::fill(std::begin(club.progress), std::end(club.progress), uint8_t{255});
        club.result_score = 0;
        club.awards_count = 0;
        club.result_count = 0;
        club.season_highest_crowd = 0;
        club.season_lowest_crowd = NO_LOWEST_CROWD;
        club.season_biggest_win = club.season_heaviest_defeat = NO_SCORE_WORD;
        club.loans_this_season = 0;
    }
    award_counter = 0;

    // Tables, club order and fixtures.
    set_up_league_fixtures();

    // Ledgers, seats, merchandise; the shirt sponsors free again.
    for (int m = 0; m < manager_count; ++m) {
        CurrentManagerScope scope(m);
        ManagerSlot& ms = current_slot();
        clear_season_ledger();
        for (LedgerSlot& l : ms.ledger) l = LedgerSlot{0, 0};
        for (SeatKind& s : ms.seat_kinds) {
            std::fill(std::begin(s.crowd), std::end(s.crowd), 0);
            std::fill(std::begin(s.gate_income), std::end(s.gate_income), 0);
            // The floor of 1 comes before the copies below, so the start-of-season prices cannot
            // be 0 either.
            if (s.league_price == 0) s.league_price = 1;
            if (s.cup_price == 0) s.cup_price = 1;
            if (s.season_price == 0) s.season_price = 1;
            s.season_tickets_sold = 0;
            s.league_price_at_start = s.league_price;
            s.cup_price_at_start = s.cup_price;
            s.season_price_at_start = s.season_price;
        }
        ms.home_matches = 0;
        for (MerchandiseItem& item : ms.merchandise) {
            item.price_last_match = item.price;
            std::fill(std::begin(item.units), std::end(item.units), 0);
            std::fill(std::begin(item.income), std::end(item.income), 0);
            std::fill(std::begin(item.profit), std::end(item.profit), 0);
        }
    }
    if (calendar.season == 0)
        for (Sponsor& s : sponsors) s.taken = 0;  // later seasons free them with the price rises

    // Every club starts last; best divisions move up.
    for (int c = 0; c < LEAGUE_CLUBS; ++c) {
        Club& club = clubs[static_cast<std::size_t>(c)];
        const int d = std::clamp<int>(club.division, 0, DIVISIONS - 1);
        // Places count from 0: in a division of 20 the last is 19. The max covers a division
        // without clubs.
        const int last = std::max(0, clubs_per_division[static_cast<std::size_t>(d)] - 1);
        club.best_place_season = static_cast<uint8_t>(last);
        // The German regional leagues count as level 2 here, compared with
        // the record division number as stored.
        int level = club.division;
        if constexpr (EDITION.id == EditionId::German) level = division_level(d);
        // A lower number is a better division, so this holds when a club stands higher than ever
        // before.
        if (level < club.best_division) {
            club.best_division = club.division;
            club.season_of_best = static_cast<uint8_t>(calendar.season);
            if (calendar.season == 0) club.best_position = static_cast<uint8_t>(last);
        }
    }

    // Assessments; national squads empty. An assessment changes no wage and
    // no squad, so each squad's wage figures are worked out once for all.
    mark_division_averages_stale();
    SquadWageExtremes extremes;
    for (int i = FIRST_REAL_PLAYER; i < PLAYERS; ++i) {
        player_at(i).weeks_to_assessment = 255;
        assess_player_against_division(i, &extremes);
    }
    senior_squad.fill(-1);
    under21_squad.fill(-1);

    // The first day; each manager's European place, ground costs and works.
    reset_competition_day();
    for (int m = 0; m < manager_count; ++m) {
        CurrentManagerScope scope(m);
        ManagerSlot& ms = current_slot();
        const int club = ms.club;
        const EuropeanQualifiers& q = european_qualifiers;
        ms.european_competition = 255;
        // Tested from the highest competition down, so a club that is both champion and cup winner
        // gets 1. Unfilled places hold NO_CLUB and match no real club.
        if (q.champion == club)
            ms.european_competition = 1;
        else if (std::find(q.cup_winners.begin(), q.cup_winners.end(), club) != q.cup_winners.end())
            ms.european_competition = 2;
        else if (std::find(q.uefa_places.begin(), q.uefa_places.end(), club) != q.uefa_places.end())
            ms.european_competition = 3;

        const int32_t figure = yearly_misc_figure_unrounded();
        ms.yearly_misc_figure = truncate_to_digits(figure, 3);
        // The fax carries the full figure, while the slot keeps the one cut by truncate_to_digits.
        push_fax(FAX_YEARLY_MISC_FIGURE, figure);

        for (int k = 0; k < STAND_POSITIONS; ++k) {
            // The change of season counts as 5 off the works: 12 left becomes 7 and goes on, while
            // 5 or fewer ends them and clears the flag. Stands without works are held at 0.
            ms.stand_works[k] = static_cast<int16_t>(ms.stand_works[k] - 5);
            if (ms.stand_works[k] <= 0) {
                ms.stand_works[k] = 0;
                ms.stand_flags[k] = static_cast<uint8_t>(ms.stand_flags[k] & ~STAND_IN_WORKS);
            }
        }
        // Follows the loop above, so the capacity is summed from the stands' new state.
        sum_stadium_capacity();
    }
    reset_competition_day();

    // The season's per-manager flags and the chairman's advice.
    for (int m = 0; m < manager_count; ++m) {
        CurrentManagerScope scope(m);
        ManagerSlot& ms = current_slot();
        std::fill(std::begin(ms.friendlies), std::end(ms.friendlies), NO_OPPONENT);
        ms.poor_crowd_notice = ms.stand_area_state = ms.outlet_target_flag = 0;
        ms.safety_warnings = 0;
        ms.crowd_trouble = 0;  // each season's first incident is fined as a first offence
        ms.half_empty_story_told = 0;
        ms.last_signing = 0;
        ms.big_spends = 0;
        ms.season_bonus = 0;
        ms.advice_state = 0;
        reset_chairman_advice();
    }

    // The cups (progress bytes 255, national cup, Europe, league cup).
    start_cup_season();

    // The first week and day.
    run_weekly_update();
    // Needs the league fixtures, the cups and the day counters set above, so it stays near the
    // end.
    set_up_day_fixtures();
    current_manager = 0;
    list_computer_players();
    return match_file;
}

}  // namespace vlm2
