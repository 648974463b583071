// The new game.
#include "season/new_game.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "club/commercial_income.h"
#include "club/crowds.h"
#include "club/list_criteria.h"
#include "club/offers.h"
#include "club/player_generation.h"
#include "club/squad_membership.h"
#include "club/staff_market.h"
#include "club/transfer_market.h"
#include "club/valuation.h"
#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "season/chairman_advice.h"
#include "season/ground_prices.h"
#include "season/new_season.h"
#include "season/outlet_ranges.h"
#include "season/season_end.h"
#include "season/team_selection.h"
#include "season/weekly_update.h"
#include "setup/history_files.h"
#include "setup/load_file.h"
#include "setup/stadium_layout.h"
#include "setup/tactics_files.h"

namespace vlm2 {

// Turns the managers' chosen clubs and cash into a running world. start_new_game works in stages
// that lean on one another: the money tables come first, because set_up_manager reads the salary
// from them; players and clubs follow, with drawn formation names that load_club_formation later
// looks up as files; then start_new_season takes the season from -1 to 0, and wages and fees are
// worked out again. Steps for one manager run inside a CurrentManagerScope, since helpers such as
// sum_stadium_capacity are given no slot. The stages share random_below, so moving one changes the
// world that a given run of draws makes.
std::array<int32_t, DIVISIONS> manager_salary_by_division{};
std::array<int32_t, YEARLY_COST_KINDS> yearly_building_costs{};
std::array<JobMoney, DIVISIONS> job_money_by_division{};

// The weights add up to 55, the range of the draw in set_up_club_tactics, so a changed weight
// needs that number changed too. Row 0 is also the formation load_club_formation falls back on.
const std::array<BuiltInFormation, BUILT_IN_FORMATIONS> BUILT_IN_FORMATION_TABLE{{
    {"4 4 2", 4, 4, 2, 15},
    {"4 3 3", 4, 3, 3, 5},
    {"4 2 4", 4, 2, 4, 3},
    {"5 3 2", 5, 3, 2, 5},
    {"3 5 2", 3, 5, 2, 5},
    {"5 2 3", 5, 2, 3, 4},
    {"4 5 1", 4, 5, 1, 7},
    {"3 4 3", 3, 4, 3, 7},
    {"5 4 1", 5, 4, 1, 3},
    {"3 6 1", 3, 6, 1, 1},
}};

namespace {

// The five divisions' figures; an edition with more divisions gives its
// lower ones the figures of the last row.
constexpr std::array<int32_t, 5> MANAGER_SALARY_AT_START{75000, 40000, 30000, 18000, 12000};
// Weekly sums, made yearly by x 52: 600 becomes 31,200. The last entry, 375, is charged per cost
// unit of a stand and not per building; see yearly_misc_figure_unrounded.
constexpr std::array<int32_t, YEARLY_COST_KINDS> WEEKLY_BUILDING_COSTS{0,    0,    600,  750, 1200, 1800,
                                                                       1500, 1500, 3000, 750, 375};

constexpr int SPECIALITY_SCOUT = 12;
constexpr int SPECIALITY_PHYSIO = 13;
constexpr int PHYSIO_CONTRACT_WEEKS = 104;

template <class Row>
const Row& row_of(const std::array<Row, 5>& rows, int d) {
    // Only the upper end is held here, so d must not be negative.
    return rows[static_cast<std::size_t>(std::min(d, 4))];
}

// A new game's highest and lowest yearly manager wages of a division.
JobMoney job_money_at_start(int d) {
    const WageRange& w = EDITION.manager_wage_ranges[static_cast<std::size_t>(std::clamp(d, 0, MAX_DIVISIONS - 1))];
    return JobMoney{w.highest, w.lowest};
}

// The product is taken in 64 bits and cut to a whole number, so a small price could stand still: 2
// at 140 % gives 2 again, and the step makes it 3. A 0 becomes 1.
int32_t raise_or_step(int32_t x, int percent) {
    const int32_t raised = static_cast<int32_t>(static_cast<int64_t>(x) * percent / 100);
    return raised == x ? x + 1 : raised;
}

// Each place swaps names with a drawn one, which may be itself. Only the name moves; speciality,
// wage and rating stay at their pool index.
void shuffle_staff_names(ManagerSlot& ms) {
    for (int h = 0; h < STAFF_POOL; ++h) {
        const int other = random_below(STAFF_POOL);
        char name[sizeof(ms.staff_pool[0].name)];
        std::memcpy(name, ms.staff_pool[h].name, sizeof(name));
        std::memcpy(ms.staff_pool[h].name, ms.staff_pool[other].name, sizeof(name));
        std::memcpy(ms.staff_pool[other].name, name, sizeof(name));
    }
}

// The r-th free member of the pool with the speciality, or -1.
int free_staff_of(const ManagerSlot& ms, int speciality, int r) {
    // r is counted down on each match, so 0 takes the first and 2 the third. An r at or past the
    // number of matches runs off the end and gives -1.
    for (int i = 0; i < STAFF_POOL; ++i) {
        const StaffMember& s = ms.staff_pool[i];
        if (s.employer != NO_CLUB || s.speciality != speciality) continue;
        if (r-- == 0) return i;
    }
    return -1;
}

// Fills slot m from scratch. The front end must already have put the club and cash in it, with a
// club that is a valid index into clubs, and fill_season_money_tables must have run.
void set_up_manager(int m) {
    CurrentManagerScope scope(m);
    ManagerSlot& ms = current_slot();
    // The slot cleared except its club and cash.
    const int32_t club_index = ms.club;
    const int32_t cash = ms.cash;
    // Zero becomes the starting value of whatever is not set below. Fields where 0 would be a
    // value of its own are given -1 or 255 further down.
    std::memset(static_cast<void*>(&ms), 0, sizeof(ms));
    ms.club = club_index;
    ms.cash = cash;
    Club& club = clubs[static_cast<std::size_t>(club_index)];

    // The staff pool with its names shuffled.
    load_file_into("coach.dat", std::span(ms.staff_pool));
    shuffle_staff_names(ms);

    // The ground and the contract.
    load_stadium_layout(club.stadium_layout);
    const int d = std::clamp<int>(club.division, 0, DIVISIONS - 1);
    // start_new_season takes one off before the first season is played, which leaves five.
    ms.contract_seasons = 6;
    ms.age = 40;
    ms.upkeep_divisor = 100;
    ms.salary = manager_salary_by_division[static_cast<std::size_t>(d)];
    ms.division = static_cast<uint8_t>(d);
    ms.pitch = 255;

    // Seat prices; every later manager starts from the table raised by 40 %.
    for (int k = 0; k < SEAT_KINDS; ++k) {
        SeatKind& seat = ms.seat_kinds[k];
        seat.league_price = standard_ticket_prices[static_cast<std::size_t>(std::min(division_level(d), 4))]
                                                  [static_cast<std::size_t>(k)];
        // Whole-number prices: a league price of 10 gives a cup price of 10 x 4 / 3 = 13 and a
        // season ticket of 150.
        seat.cup_price = seat.league_price * 4 / 3;
        seat.season_price = seat.league_price * 15;
        seat.league_price_at_start = seat.league_price;
        seat.cup_price_at_start = seat.cup_price;
        seat.season_price_at_start = seat.season_price;
    }
    // This changes the shared table after the slot has copied its prices, and the rise compounds:
    // in one division a seat at 10 for manager 0 costs 14 for manager 1 and 19 for manager 2.
    for (auto& row : standard_ticket_prices)
        for (int32_t& x : row) x = raise_or_step(x, 140);

    // School tickets, capacity, the fixed structures as new.
    ms.free_school_tickets = (500 - 100 * d) * (d == 0 ? 2 : 1);
    sum_stadium_capacity();
    for (BuildingEntry& s : ms.fixed_structures) {
        s.age_weeks = 0;
        s.wear = 0;
    }

    // Outlets, shop wages, negotiation memory.
    std::copy(NEW_GAME_OUTLET_RANGES.begin(), NEW_GAME_OUTLET_RANGES.end(), ms.outlet_ranges);
    // The same ten entries that age_negotiation_memory walks. An empty one holds player -1, and 0
    // refusal weeks means no refusal is running, which that function skips.
    for (int i = 0; i < 10; ++i) {
        ms.negotiation_players[i] = -1;
        ms.approaches[i] = 0;
        ms.refusal_weeks[i] = 0;
    }

    // Training.
    for (auto& day : ms.training_plan) std::fill(std::begin(day), std::end(day), uint8_t{7});
    std::fill(std::begin(ms.training_counters), std::end(ms.training_counters), int16_t{500});
    set_training_levels(ms, club);

    // Merchandise prices.
    for (int i = 0; i < MERCHANDISE_ITEMS; ++i) {
        MerchandiseItem& item = ms.merchandise[i];
        // start_new_game raises the base table by 12 % once the slots are filled, so a manager
        // charges 50 where the base has gone to 56.
        item.price = item.price_last_match = item.price_at_start = standard_item_prices[static_cast<std::size_t>(i)];
    }

    // Sponsor, advertisers, boards, scouting, dismissals. The slot
    // holds three scout targets.
    ms.offering_sponsor = 255;
    ms.sponsor_countdown = static_cast<uint8_t>(random_below(5) + 1);
    std::fill(std::begin(ms.advertisers), std::end(ms.advertisers), uint8_t{255});
    std::fill(std::begin(ms.boards), std::end(ms.boards), uint8_t{255});
    std::fill(std::begin(ms.scout_targets), std::end(ms.scout_targets), -1);
    ms.dismissed_staff = 255;

    // A physio and a scout from the free members of the pool.
    const int physio = free_staff_of(ms, SPECIALITY_PHYSIO, random_below(15 - m));
    if (physio >= 0) {
        ms.has_physio = 1;
        ms.physio = static_cast<uint8_t>(physio);
        ms.staff_pool[physio].contract_weeks = PHYSIO_CONTRACT_WEEKS;
        // With an employer set he no longer counts as free in free_staff_of.
        ms.staff_pool[physio].employer = static_cast<uint8_t>(club_index);
    }
    const int scout = free_staff_of(ms, SPECIALITY_SCOUT, random_below(30 - m));
    if (scout >= 0) {
        ms.scouts[0] = static_cast<uint8_t>(scout);
        // The slot was cleared, so this makes the count 1, in step with the single entry in
        // scouts[0].
        ms.scout_count = static_cast<uint8_t>(ms.scout_count + 1);
        ms.staff_pool[scout].employer = static_cast<uint8_t>(club_index);
    }

    // Staff offers, asking prices, this manager's history cache entries,
    // the advertiser candidates.
    std::fill(std::begin(ms.staff_offers), std::end(ms.staff_offers), int16_t{-1});
    std::fill(std::begin(ms.asking_prices), std::end(ms.asking_prices), -1);
    // This index lies outside the slot, so the clearing above did not touch it. Manager m owns the
    // SQUAD_MAX entries that start at m x SQUAD_MAX.
    std::fill_n(squad_history_index.begin() + m * SQUAD_MAX, SQUAD_MAX, -1);
    std::fill(std::begin(ms.advertiser_candidates), std::end(ms.advertiser_candidates), uint8_t{255});

    club.managed = 1;
}

// p.club tells the cases apart: 0 is a free record and is left as it is, 1 to LEAGUE_CLUBS is a
// league club, and a negative value lies outside the league. League players get a wage and
// contract here; about one in 70 of the negative ones goes on the transfer list.
void set_up_world_player(int i) {
    Player& p = players()[static_cast<std::size_t>(i)];
    if (p.club == 0) return;
    if (p.club > 0 && p.club <= LEAGUE_CLUBS) {
        PlayerValuation v{};
        value_player(&v, p);
        p.wage = v.wage_demand;
        // A placeholder: start_new_game puts the computed value here once the season is set up.
        p.fee_paid = -1;
        // The years wanted, give or take about half a year: 2 years gives from 104 - 26 = 78 to
        // 104 + 51 - 26 = 129 weeks. With 0 years the sum could drop below 1, which the max
        // prevents.
        p.contract_weeks = static_cast<int16_t>(std::max(1, v.years_wanted * 52 + random_below(52) - 26));
    } else if (p.club < 0 && random_below(70) == 2) {
        add_to_transfer_list(i);
        p.contract_weeks = static_cast<int16_t>(random_below(11) + 2);
    }
    p.morale = 75;
    p.personality = static_cast<uint8_t>(random_below(256));
    p.available = 1;
    p.injury_kind = 255;
    p.insured = 1;
    p.games_clause = 255;
    std::fill(std::begin(p.assessment), std::end(p.assessment), uint8_t{255});
    p.weeks_to_assessment = 255;
    p.loan_owner = -1;
    // The valuation's four line ratings (with form and the specialist bonus).
    const LineRatings lines = rate_lines(p);
    // The tests below are strict, so a tie goes to the line further back: attack 70 and midfield
    // 70 make a midfielder, midfield 60 and defence 60 a defender, and four equal ratings a
    // keeper.
    const int keeper = lines.rating[0], defence = lines.rating[1], midfield = lines.rating[2], attack = lines.rating[3];
    if (attack > keeper && attack > defence && attack > midfield)
        p.position = POSITION_ATTACKER;
    else if (midfield > keeper && midfield > defence)
        p.position = POSITION_MIDFIELDER;
    else if (defence > keeper)
        p.position = POSITION_DEFENDER;
    else
        p.position = POSITION_KEEPER;
}

void set_up_club_tactics(Club& club) {
    const BuiltInFormation& f =
        BUILT_IN_FORMATION_TABLE[static_cast<std::size_t>(built_in_formation_of_draw(random_below(55)))];
    // The name is also a key: load_club_formation searches the formation files for it.
    set_text(club.formation_name, f.name);
    club.defenders = f.defenders;
    club.midfielders = f.midfielders;
    club.attackers = f.attackers;
    club.captain = static_cast<uint8_t>(random_below(10) + 1);
    club.offside_trap = static_cast<uint8_t>(random_below(2));
    club.passing_style = static_cast<uint8_t>(random_below(2));
    club.tackling_style = static_cast<uint8_t>(random_below(3));
    club.team_style = static_cast<uint8_t>(random_below(3));
    // About one club in five gets the top bit; the lower bits of bribery are kept.
    if (random_below(5) == 3) club.bribery |= 0x80;
    club.season_highest_crowd = 0;
    club.season_lowest_crowd = NO_LOWEST_CROWD;
    club.record_highest_crowd = 0;
    club.record_lowest_crowd = NO_LOWEST_CROWD;
    club.season_biggest_win = club.season_heaviest_defeat = NO_SCORE_WORD;
    club.record_win = club.record_defeat = NO_SCORE_WORD;
}

// The club's formation file, found by its name. A name that matches no file
// (or a file that cannot be read) gives the built-in "4 4 2"; without even
// that file the manager still holds its line counts.
void load_club_formation(ManagerSlot& ms) {
    list_formation_files(0);
    const std::string club_formation(text_of(clubs[static_cast<std::size_t>(ms.club)].formation_name));
    const BuiltInFormation& standard = BUILT_IN_FORMATION_TABLE[0];  // "4 4 2"
    // The name is handed over through the shared formation_files.current. If it is not found or
    // its file cannot be read, the loop moves on to the next name.
    for (const std::string_view name : {std::string_view(club_formation), std::string_view(standard.name)}) {
        set_text(formation_files.current.name, name);
        if (set_formation_slot_name() == 1 && read_formation_file(ms.formation) == 1) return;
    }
    ms.formation = Formation{};
    set_text(ms.formation.name, standard.name);
    ms.formation.defenders = static_cast<uint8_t>(standard.defenders);
    ms.formation.midfielders = static_cast<uint8_t>(standard.midfielders);
    ms.formation.attackers = static_cast<uint8_t>(standard.attackers);
}

}  // namespace

// Takes each row's weight off r until r falls inside one. A draw of 17 passes row 0 (17 - 15 = 2)
// and lands in row 1, as 2 < 5; 54 reaches the last row. An r of 55 or more gives row 0.
int built_in_formation_of_draw(int r) {
    for (int row = 0; row < BUILT_IN_FORMATIONS; ++row) {
        const int w = BUILT_IN_FORMATION_TABLE[static_cast<std::size_t>(row)].weight;
        if (r < w) return row;
        r -= w;
    }
    return 0;
}

EuropeanQualifiers first_season_entrants() {
    const FirstSeasonEntrants& e = EDITION.first_season_entrants;
    const auto club = [](int c) { return static_cast<uint8_t>(c); };
    // Places the edition does not fill hold NO_CLUB. start_new_season compares these entries with
    // each manager's club.
    return EuropeanQualifiers{
        club(e.champion),
        {club(e.cup_winner), NO_CLUB},
        {club(e.uefa_places[0]), club(e.uefa_places[1]), club(e.uefa_places[2]), NO_CLUB, NO_CLUB}};
}

// Both divisions drop the remainder: 1,310 over 20 players is an average of 65, and 65 x 40 / 100
// = 26 gives level 56.
int training_level_of(int64_t squad_total, int squad_size, int divisor) {
    const int64_t average = squad_size > 0 ? squad_total / squad_size : 0;
    return static_cast<int>(30 + average * 40 / divisor);
}

void set_training_levels(ManagerSlot& ms, const Club& club) {
    int64_t ps = 0, sh = 0, pc = 0, in = 0, ta = 0, st = 0, bc = 0, a_side = 0, free_kicks = 0, solo = 0, attacking = 0;
    const std::span<Player> table = players();
    for (int s = 0; s < club.squad_size; ++s) {
        const int i = club.squad[s];
        // A skipped entry adds nothing to the totals, but the average is still taken over the
        // whole squad_size.
        if (i < 0 || i >= PLAYERS) continue;
        const Player& p = table[static_cast<std::size_t>(i)];
        const int PS = p.skill(SKILL_PASSING), SH = p.skill(SKILL_SHOOTING), PC = p.skill(SKILL_PACE),
                  IN = p.skill(SKILL_INSPIRATION), TA = p.skill(SKILL_TACKLING), ST = p.skill(SKILL_STAMINA),
                  BC = p.skill(SKILL_BALL_CONTROL);
        ps += PS, sh += SH, pc += PC, in += IN, ta += TA, st += ST, bc += BC;
        // The divisors below follow these sums. With skills up to 99, a_side reaches 99 + 99 + 49
        // = 247 against 250, so a mixed level runs from 30 to 69 just as a single-skill one does.
        a_side += PS + SH + PC / 2;
        free_kicks += PS + SH / 2 + IN / 2;
        solo += PC + BC + IN / 2;
        attacking += PS + SH + IN / 2;
    }
    const int n = club.squad_size;
    auto set = [&](int kind, int64_t total, int divisor) {
        ms.training_levels[kind] = static_cast<uint8_t>(training_level_of(total, n, divisor));
    };
    set(0, ps, 100), set(4, ps, 100), set(12, ps, 100);
    set(1, a_side, 250);
    set(2, sh, 100);
    set(3, in, 100), set(6, in, 100), set(14, in, 100);
    set(5, ta, 100);
    set(8, free_kicks, 200);
    set(9, st, 100);
    set(10, bc, 100);
    set(11, solo, 250);
    set(13, attacking, 250);
    // Set directly, because training_level_of starts at 30 and could not give 0.
    ms.training_levels[7] = 0;
    ms.training_levels[15] = 0;
}

void fill_season_money_tables() {
    for (int d = 0; d < DIVISIONS; ++d) {
        manager_salary_by_division[static_cast<std::size_t>(d)] = row_of(MANAGER_SALARY_AT_START, d);
        job_money_by_division[static_cast<std::size_t>(d)] = job_money_at_start(d);
    }
    for (int k = 0; k < YEARLY_COST_KINDS; ++k)
        yearly_building_costs[static_cast<std::size_t>(k)] = WEEKLY_BUILDING_COSTS[static_cast<std::size_t>(k)] * 52;
    reset_crowd_tables();
    season_bonus_base = SEASON_BONUS_BASE_AT_START;
    staff_wage_expectations = {140, 300, 450};
    shop_staff_wages = {90, 100, 280, 350, 550, 700, 400, 500, 2000, 140};
    // Read after reset_crowd_tables, which puts the fines back; raise_season_prices keeps the same
    // order.
    safety_fine = crowd_fines[2];
    reset_money_bands();
    reset_wage_caps();
    reset_transfer_budgets();
    reset_stadium_prices();
}

// The two loops repeat those in fill_season_money_tables, so a change to a formula belongs in
// both.
void reset_season_tables() {
    for (int d = 0; d < DIVISIONS; ++d) {
        manager_salary_by_division[static_cast<std::size_t>(d)] = row_of(MANAGER_SALARY_AT_START, d);
        job_money_by_division[static_cast<std::size_t>(d)] = job_money_at_start(d);
    }
    for (int k = 0; k < YEARLY_COST_KINDS; ++k)
        yearly_building_costs[static_cast<std::size_t>(k)] = WEEKLY_BUILDING_COSTS[static_cast<std::size_t>(k)] * 52;
    current_stadium_prices = BASE_STADIUM_PRICES;
    rounded_stadium_prices = BASE_STADIUM_PRICES;
    reset_season_end();
}

int start_new_game() {
    manager_count = std::clamp(manager_count, 1, MANAGER_SLOTS);
    // Advertisers, the season before the first, the history files.
    load_file_into("advert.dat", std::span(advertisers));
    // start_new_season adds one, and season 0 skips the development and price rises of later
    // seasons.
    calendar.season = -1;
    // A failure here does not stop the set-up; it is held back for the result at the end.
    const int histories = create_history_files();

    // Money tables, the ground sprites, the base rate.
    fill_season_money_tables();
    bind_ground_sprites();
    base_interest_rate = random_below(7) + 9;
    base_rate_countdown = random_below(20) + 6;

    // Every manager's slot.
    for (int m = 0; m < manager_count; ++m) set_up_manager(m);

    // Merchandise base prices rise once the managers have theirs.
    for (int32_t& x : standard_item_prices) x = x * 112 / 100;

    // Players and clubs.
    for (int i = FIRST_REAL_PLAYER; i < PLAYERS; ++i) set_up_world_player(i);
    for (Club& club : clubs) set_up_club_tactics(club);

    // Twenty youth players in the first free records.
    int made = 0;
    for (int i = FIRST_REAL_PLAYER; i < PLAYERS && made < 20; ++i) {
        // Only records with club 0 are free to reuse. A failed creation is not counted, so the
        // search goes on until twenty are made or the table ends.
        if (players()[static_cast<std::size_t>(i)].club != 0) continue;
        remove_from_transfer_list(i);
        remove_from_loan_list(i);
        if (create_youth_player(i)) ++made;
    }

    // The first season.
    first_week_flag = 1;
    // Has to be set before start_new_season, which works out each manager's European competition
    // from it.
    european_qualifiers = first_season_entrants();
    current_manager = 0;
    const int match_file = start_new_season();
    cache_squad_histories();

    // The league players priced with the season under way.
    for (int i = FIRST_REAL_PLAYER; i < PLAYERS; ++i) {
        Player& p = players()[static_cast<std::size_t>(i)];
        if (p.club <= 0 || p.club > LEAGUE_CLUBS) continue;
        PlayerValuation v{};
        value_player(&v, p);
        p.wage = v.wage_demand;
        p.fee_paid = v.computed_value;
        assess_transfer_wish(p);
    }

    // Every manager's staff market, records, press and tactics.
    for (int m = 0; m < manager_count; ++m) {
        CurrentManagerScope scope(m);
        ManagerSlot& ms = current_slot();
        refresh_staff_market();
        refresh_staff_market();
        seed_record_fees();
        ms.press_flag = 1;
        ms.advertising_on = commercial_game_option == 0 ? 1 : 0;
        ms.transfer_log_count = 0;
        // Comes after set_up_club_tactics, which draws the formation name looked up here.
        load_club_formation(ms);
    }

    // Rounded prices and list filters.
    round_price_tables();
    reset_list_criteria();
    current_manager = 0;
    return histories == HISTORY_OK && match_file == HISTORY_OK ? 1 : 0;
}

}  // namespace vlm2
