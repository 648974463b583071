// Everything that belongs to one human manager: the ManagerSlot, and the staff
// and advertiser records of his world. The eight slots are saved whole, so
// every offset is part of the saved-game format. Several arrays grow with the
// edition's league match days, which moves every later field.
#pragma once

#include <array>
#include <cstdint>

#include "common/packed.h"
#include "editions/edition.h"
#include "records/club_records.h"
#include "records/commerce_records.h"
#include "records/formation_record.h"
#include "records/history_records.h"
#include "records/ledger_records.h"
#include "records/message_records.h"
#include "records/scout_records.h"
#include "records/stadium_records.h"
#include "records/transfer_records.h"

namespace vlm2 {

inline constexpr int MANAGER_SLOTS = 8;
inline constexpr int STAFF_POOL = 195;
inline constexpr int ADVERTISERS = 100;
inline constexpr int32_t NO_OPPONENT = 0x7FFF;
inline constexpr int SEASON_DAYS = 315;  // days 0..314
inline constexpr int FAX_QUEUE = 30;
inline constexpr int PHONE_QUEUE = 8;
inline constexpr int NOTICE_QUEUE = 30;
inline constexpr int NEWS_QUEUE = 10;
inline constexpr int SIDE_NEWS_QUEUE = 3;
inline constexpr int TRANSFER_LOG = 100;
inline constexpr int OUTLETS = OUTLET_KINDS * OUTLETS_PER_KIND;  // 72
inline constexpr int TRAINING_KINDS = 16;
inline constexpr int ADVICE_FLAGS = 22;

#pragma pack(push, 1)

struct StaffMember {
    char name[9];
    uint8_t overworked;
    uint8_t speciality;  // 1..10 coach of that skill, 11 general coach, 12 scout, 13 physio
    uint8_t age;
    int32_t wage;      // weekly
    uint8_t employer;  // club index; 255 free; 254 on offer in the staff market
    uint8_t rating;    // 0 average, 1 good, 2 superb
    uint8_t morale;    // 0..99
    uint8_t overwork_weeks;
    int32_t contract_weeks;
};

struct Advertiser {
    char name[14];
    int16_t weekly_amount[MANAGER_SLOTS];
    uint8_t period[MANAGER_SLOTS];
    uint8_t boards_wanted[MANAGER_SLOTS];
    uint8_t holding[MANAGER_SLOTS];
    uint8_t candidate[MANAGER_SLOTS];
};

// Which items one outlet kind sells.
struct OutletRange {
    int32_t item_count;
    uint8_t sells[MERCHANDISE_ITEMS];  // 1 = sells that item
    uint8_t items[OUTLET_KINDS];       // item numbers, 255 ends the list
};

struct ManagerSlot {
    // Fields that are the same in every edition.
    int32_t club;
    int32_t opponent;  // club index at home, its complement away, NO_OPPONENT none
    uint8_t pitch;     // 0..4, 255 none drawn
    int16_t first_leg_score;
    uint8_t tie_kind;
    uint8_t competition;  // 0 national cup, 1 league cup, 2..4 European, 255 league / play-off / friendly
    uint8_t stage;        // 0 final .. 4 league match
    uint8_t leg;
    uint8_t referee;
    uint8_t match_flag;
    int32_t seasons_at_club;
    uint8_t contract_seasons;
    uint8_t age;
    int32_t salary;  // yearly
    int32_t cash;
    int32_t reserved_31;
    int32_t deposit;
    int32_t overdraft_limit;
    int32_t friendlies[4];

    // Seats and home matches.
    uint8_t friendly_venues[4];
    SeatKind seat_kinds[SEAT_KINDS];
    int32_t home_opponents[HOME_MATCH_ENTRIES];
    int32_t free_school_tickets;
    int32_t last_free_school_tickets;
    int32_t home_matches;

    // The ground.
    BuildingEntry buildings[BUILDINGS];
    uint8_t reserved_buildings[14];
    uint8_t buildings_per_kind[OUTLET_KINDS + 1];
    uint8_t stand_flags[STAND_POSITIONS];
    int16_t stand_capacity[STAND_POSITIONS];
    int16_t stand_works[STAND_POSITIONS];
    uint8_t box_kind[STAND_POSITIONS];
    uint8_t box_count[STAND_POSITIONS];
    MerchandiseItem merchandise[MERCHANDISE_ITEMS];

    // Outlets, money, training, staff, commerce and the board.
    OutletRange outlet_ranges[OUTLET_KINDS];
    int32_t outlet_units[OUTLETS][MERCHANDISE_ITEMS];
    int32_t outlet_profit[OUTLETS][MERCHANDISE_ITEMS];
    int32_t outlet_income[OUTLETS][MERCHANDISE_ITEMS];
    LedgerSlot ledger[LEDGER_SLOTS];
    int32_t income_history[HISTORY_WEEKS];
    int32_t cash_flow_history[HISTORY_WEEKS];
    int32_t net_history[HISTORY_WEEKS];
    int32_t loan;
    int32_t loan_term;
    int32_t loan_week_counter;
    uint8_t trainee_assignment[SQUAD_MAX];
    int16_t training_progress[SQUAD_MAX][6];
    uint8_t training_load[SQUAD_MAX];
    uint8_t natural_position[SQUAD_MAX];
    uint8_t training_intensity[SQUAD_MAX];
    uint8_t skill_in_training[SQUAD_MAX];
    uint8_t start_value[SQUAD_MAX];
    int16_t last_gain[SQUAD_MAX];
    uint8_t weeks_on_skill[SQUAD_MAX];
    uint8_t hard_weeks[SQUAD_MAX];
    uint8_t coaches[5];
    uint8_t coach_count;
    uint8_t coach_weeks[5];
    uint8_t scouts[3];
    uint8_t scout_count;
    uint8_t physio;
    uint8_t has_physio;
    int32_t scout_targets[3];
    ScoutReport scout_reports[3];
    int32_t asking_prices[SQUAD_MAX];
    uint8_t contract_offers[SQUAD_MAX];
    uint8_t contract_refusal_weeks[SQUAD_MAX];
    int32_t purchase_fee[SQUAD_MAX];
    uint8_t signing_weight[SQUAD_MAX];
    uint8_t second_countdown[SQUAD_MAX];
    uint8_t training_plan[7][6];
    uint8_t training_levels[TRAINING_KINDS];
    int16_t training_counters[TRAINING_KINDS];
    int16_t training_factor;
    uint8_t plan_copy_and_camp[59];
    int16_t club_calendar[SEASON_DAYS];
    ManagerCareerHistory career;
    int32_t sponsor_amount;
    uint8_t sponsor;
    uint8_t sponsor_weeks;
    uint8_t offering_sponsor;
    uint8_t sponsor_countdown;
    uint8_t commercial_state;
    uint8_t chairman_summons;  // 0 none, 1 summoned, 2 ignored
    uint8_t chairman_matters[3];
    uint8_t matter_countdowns[3];
    uint8_t advertisers[15];
    uint8_t advertiser_periods[15];
    uint8_t boards[24];
    int32_t advertiser_count;
    int32_t free_boards;
    int32_t board_capacity;
    int32_t boards_in_use;
    int32_t bet_stake;
    uint8_t bet_outcome;
    uint8_t bet_odds;
    uint8_t betting_suspicion[2];
    uint8_t rigging_suspicion[2];
    uint8_t third_suspicion[2];
    uint8_t reserved_47662[4];
    int32_t lineup_opinions;
    uint8_t overdraft_notice;
    uint8_t overdraft_warnings;
    uint8_t bankruptcy_countdown;
    uint8_t rich_notice;
    int32_t big_spends;
    uint8_t assistant_training_check;
    uint8_t poor_crowd_notice;
    uint8_t stand_area_state;
    uint8_t outlet_target_flag;
    uint8_t sponsor_state;
    int8_t sell_out_run;
    int8_t poor_crowd_run;
    uint8_t dismissed_staff;
    uint8_t dismissal_countdown;
    uint8_t confidence[4];  // Chairman's Opinion, Financial Stability, Fan Morale, Player/Staff Morale
    int8_t rating_adjustments[4];
    uint8_t upkeep_divisor;
    uint8_t safety_warnings;
    uint8_t european_competition;  // 1 Champions Cup, 2 Cup Winners Cup, 3 UEFA Cup, 255 none
    uint8_t division;
    int32_t upkeep_total;
    uint8_t individual_instructions[TEAM_PLAYERS];
    uint8_t marking_targets[TEAM_PLAYERS];
    int32_t shop_staff_wages;
    int32_t yearly_misc_figure;

    // From the match-day table on.
    uint8_t match_day_table[LEAGUE_MATCH_DAYS];
    uint8_t press_flag;             // 1 until the press has reported his first match (at a new game or club)
    uint8_t half_empty_story_told;  // the newspaper told of a half-empty home gate this season
    int32_t last_signing;
    int32_t record_purchase;
    int32_t record_sale;
    uint8_t crowd_trouble;
    uint8_t leaving;
    uint8_t advertising_on;
    uint8_t transfer_log_count;
    TransferHistoryEntry transfer_log[TRANSFER_LOG];
    uint8_t season_bonus;
    char moves[5][16];
    char set_pieces[5][16];
    uint8_t win_bonus;
    uint8_t takers[3];
    Formation formation;
    int32_t match_state;
    int16_t match_result;
    uint8_t shoot_out;
    MessageItem fax[FAX_QUEUE];
    int32_t fax_count;
    MessageItem phone[PHONE_QUEUE];
    int32_t phone_count;
    MessageItem notices[NOTICE_QUEUE];
    int32_t notice_count;
    NewsItem news[NEWS_QUEUE];
    int32_t news_count;
    NewsItem side_news[SIDE_NEWS_QUEUE];
    int32_t side_news_count;
    uint8_t ground_map[GROUND_ROWS][GROUND_COLUMNS];
    int32_t negotiation_players[10];
    int32_t approaches[10];
    int32_t refusal_weeks[10];
    uint8_t advice_state;
    uint8_t advice_values[ADVICE_FLAGS];
    uint8_t advice_due[ADVICE_FLAGS];
    uint8_t advice_flags[ADVICE_FLAGS];
    BuildingEntry fixed_structures[FIXED_STRUCTURES];
    int32_t retired_count;
    int32_t retired_players[SQUAD_MAX];
    uint8_t advertiser_candidates[ADVERTISERS];
    int32_t candidate_count;
    StaffMember staff_pool[STAFF_POOL];
    int16_t staff_offers[STAFF_POOL];
    uint8_t television_today;
};

#pragma pack(pop)

static_assert(sizeof(StaffMember) == 24);
static_assert(sizeof(Advertiser) == 62);
static_assert(sizeof(OutletRange) == 41);
static_assert(sizeof(ManagerSlot) == EDITION.manager_slot_size);
static_assert(sizeof(ManagerSlot) == 30253 + 381 * LEAGUE_MATCH_DAYS + 16956);

// The slot table, the number of managers in play and the current one.
extern std::array<ManagerSlot, MANAGER_SLOTS> manager_slots;
extern int manager_count;
extern int current_manager;
extern std::array<Advertiser, ADVERTISERS> advertisers;

inline ManagerSlot& current_slot() { return manager_slots[current_manager]; }

// Makes another manager current for the life of the object, then restores the
// previous one: the way every per-manager pass visits the slots.
class CurrentManagerScope {
public:
    explicit CurrentManagerScope(int manager) : saved_(current_manager) { current_manager = manager; }
    ~CurrentManagerScope() { current_manager = saved_; }
    CurrentManagerScope(const CurrentManagerScope&) = delete;
    CurrentManagerScope& operator=(const CurrentManagerScope&) = delete;

private:
    int saved_;
};

}  // namespace vlm2
