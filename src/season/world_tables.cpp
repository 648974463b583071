// The register of every world table and every run-time state of the game
// code: each with the reset that gives it a fresh program's value and its
// bytes. `reset_world` runs the resets in this order; the reset test plays a
// season, resets, and compares every entry's bytes with a fresh program's.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "club/commercial_income.h"
#include "club/crowds.h"
#include "club/game_text.h"
#include "club/list_criteria.h"
#include "club/morale.h"
#include "club/offers.h"
#include "club/squad_membership.h"
#include "club/training.h"
#include "club/transfer_market.h"
#include "club/valuation.h"
#include "match/engine/match_state.h"
#include "match/substitutions.h"
#include "news/general_news.h"
#include "news/match_report.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/speed_memos.h"
#include "records/tactic_records.h"
#include "records/world.h"
#include "season/board_confidence.h"
#include "season/chairman_advice.h"
#include "season/cups.h"
#include "season/day_advance.h"
#include "season/game_flags.h"
#include "season/ground_prices.h"
#include "season/match_stats.h"
#include "season/monthly_awards.h"
#include "season/national_squads.h"
#include "season/new_game.h"
#include "season/season_end.h"
#include "season/season_review.h"
#include "season/turn_end.h"
#include "season/weekly_update.h"
#include "setup/custom_data.h"
#include "setup/history_files.h"
#include "setup/load_file.h"
#include "setup/packed_files.h"
#include "setup/save_blocks.h"
#include "setup/saved_game.h"
#include "setup/tactics_files.h"
#include "setup/world_loading.h"

namespace vlm2 {

namespace {

// Keeps one ordered register of everything that can change while the game runs, so that the whole
// world can be set back and the result checked byte by byte. Each row of TABLES pairs a reset with
// a function that appends the same state to a StateBytes buffer, and the helpers up here serve the
// rows too long to write in place. Other code may add its own rows through add_world_tables, which
// must happen before the reset or the listing that should include them. reset_world walks TABLES
// first and the added sets after it, and world_tables hands out the same rows in the same order.
void reset_world_records() {
    std::memset(clubs.data(), 0, sizeof(clubs));
    std::memset(manager_slots.data(), 0, sizeof(manager_slots));
    std::memset(advertisers.data(), 0, sizeof(advertisers));
    manager_count = 0;
    current_manager = 0;
    // The table has to exist before the next line, because players() is an empty span until it is
    // allocated and nothing would be cleared. A table that is already there is kept, so its old
    // records still need the clearing below.
    allocate_player_table();
    // Clearing by bytes also zeroes the padding between fields, which counts when whole records
    // are compared as bytes. The cast to void* tells the compiler that overwriting class objects
    // this way is meant.
    std::memset(static_cast<void*>(players().data()), 0, players().size_bytes());
}

void add_world_records(StateBytes& out) {
    add_state_bytes(out, clubs);
    add_state_bytes(out, manager_slots);
    add_state_bytes(out, advertisers);
    add_state_bytes(out, manager_count);
    add_state_bytes(out, current_manager);
    // The span is only a pointer and a length, so the records behind it are appended instead.
    // Without a player table this adds nothing, and the output is shorter than after a reset,
    // which allocates one.
    const auto table = std::as_bytes(players());
    out.insert(out.end(), table.begin(), table.end());
}

// Appends one tactics list field by field, because the file name's text may lie outside the list
// object and an address would differ between two equal lists.
void add_tactics_list(StateBytes& out, const TacticsFileList& list) {
    add_state_bytes(out, list.entries);
    add_state_bytes(out, list.count);
    add_state_bytes(out, list.current);
    add_state_bytes(out, list.next_number);
    // Only the characters go in, with no length before them. A longer name therefore moves every
    // byte that follows it, and a comparison by position then differs from there on.
    out.insert(out.end(), reinterpret_cast<const std::byte*>(list.file_name.data()),
               reinterpret_cast<const std::byte*>(list.file_name.data() + list.file_name.size()));
    add_state_bytes(out, list.numbers.highest());
}

// The game's own flags that a new game starts from: the options and the
// in-game and cheat marks. (The display, pointer, clock and palette belong
// to the machine and are start-up's, and so does the random register:
// start-up seeds it once from the clock, and a new or loaded game goes on
// from whatever it holds, so the reset leaves it alone.)
void reset_game_flags() {
    in_game = false;
    cheat_mode = 0;
    // A fresh program starts with sound on, so these three go to 1. Like price_level below, they
    // are the reason this group is assigned value by value and not simply zeroed.
    music_on = effects_on = speech_on = 1;
    other_matches_played_early = 0;
    final_venue_flag = false;
    camp_bonus = 0;
    price_level = FRONT_END_PRICE_LEVEL;
    last_file_missing = last_file_refused = 0;
}

// Must name the same flags as reset_game_flags. A flag that is only reset there would never be
// compared, and one that is only listed here would keep the value the last game left in it.
void add_game_flags(StateBytes& out) {
    add_state_bytes(out, in_game);
    add_state_bytes(out, cheat_mode);
    add_state_bytes(out, music_on);
    add_state_bytes(out, effects_on);
    add_state_bytes(out, speech_on);
    add_state_bytes(out, other_matches_played_early);
    add_state_bytes(out, final_venue_flag);
    add_state_bytes(out, camp_bonus);
    add_state_bytes(out, price_level);
    add_state_bytes(out, last_file_missing);
    add_state_bytes(out, last_file_refused);
}

// Each row is a name for reports, the reset, and the function that appends the state. Rows run
// from top to bottom, so the world records come first: every later reset finds the player table
// allocated and the clubs, players and manager slots already empty. A new piece of run-time state
// needs a row here or a place in an existing one, otherwise it survives into the next game
// unnoticed.
constexpr WorldTable TABLES[] = {
    {"world records (clubs, players, manager slots, advertisers)", reset_world_records, add_world_records},
    {"game flags and options", reset_game_flags, add_game_flags},
    {"calendar", reset_calendar,
     [](StateBytes& b) {
         add_state_bytes(b, calendar);
         add_state_bytes(b, season_start);
         add_state_bytes(b, month_lengths);
     }},
    {"cash clipped at the cap", reset_cash_clipped, [](StateBytes& b) { add_state_bytes(b, cash_clipped); }},
    {"the chairman's turn flag", reset_advice_turn_flag, [](StateBytes& b) { add_state_bytes(b, advice_turn_flag); }},
    {"league fixtures", reset_league_fixtures,
     [](StateBytes& b) {
         add_state_bytes(b, clubs_per_division);
         add_state_bytes(b, fixture_club_order);
         add_state_bytes(b, matches_per_round);
         add_state_bytes(b, rounds_per_half);
         add_state_bytes(b, fixture_rounds);
         add_state_bytes(b, round_order);
         add_state_bytes(b, league_results_of_day);
     }},
    {"league tables and form", reset_league_tables,
     [](StateBytes& b) {
         add_state_bytes(b, division_table);
         add_state_bytes(b, form_table);
     }},
    {"cups", reset_cups,
     [](StateBytes& b) {
         add_state_bytes(b, national_cup);
         add_state_bytes(b, league_cup);
         add_state_bytes(b, play_offs);
         add_state_bytes(b, champions_cup);
         add_state_bytes(b, uefa_cup);
         add_state_bytes(b, cup_winners_cup);
         add_state_bytes(b, cup_pending);
         add_state_bytes(b, competition_winners);
         add_state_bytes(b, european_qualifiers);
         add_state_bytes(b, champions_groups);
     }},
    {"match statistics and suspensions", reset_match_stats,
     [](StateBytes& b) {
         add_state_bytes(b, today_competition_column);
         add_state_bytes(b, today_match_records);
         add_state_bytes(b, played_marks);
         add_state_bytes(b, suspension_lists);
     }},
    {"player lists and transfer news", reset_player_lists,
     [](StateBytes& b) {
         add_state_bytes(b, transfer_list);
         add_state_bytes(b, loan_list);
         add_state_bytes(b, transfer_news);
         add_state_bytes(b, transfer_news_count);
     }},
    {"money bands and division averages", reset_money_bands, add_valuation_state},
    {"wage caps", reset_wage_caps, [](StateBytes& b) { add_state_bytes(b, wage_caps); }},
    {"top transfer values", reset_top_values, [](StateBytes& b) { add_state_bytes(b, top_transfer_values); }},
    {"negotiation memory", reset_negotiation_mood, add_negotiation_state},
    {"transfer budgets", reset_transfer_budgets, [](StateBytes& b) { add_state_bytes(b, transfer_budgets); }},
    {"computer transfer market", reset_transfer_market, add_transfer_market_state},
    {"crowd fines, ticket and item prices", reset_crowd_tables,
     [](StateBytes& b) {
         add_state_bytes(b, standard_ticket_prices);
         add_state_bytes(b, crowd_fines);
         add_state_bytes(b, standard_item_prices);
         add_state_bytes(b, stand_crowds);
     }},
    {"season money tables and ground prices", reset_season_tables,
     [](StateBytes& b) {
         add_state_bytes(b, manager_salary_by_division);
         add_state_bytes(b, job_money_by_division);
         add_state_bytes(b, yearly_building_costs);
         add_state_bytes(b, current_stadium_prices);
         add_state_bytes(b, rounded_stadium_prices);
     }},
    {"season's honours", reset_season_end,
     [](StateBytes& b) {
         add_state_bytes(b, managers_of_season);
         add_state_bytes(b, retired_players_counter);
         add_state_bytes(b, player_of_the_year);
         add_state_bytes(b, top_scorer);
     }},
    {"weekly update prices and counters", reset_weekly_update,
     [](StateBytes& b) {
         // A fresh value is not always zero: the base rate must read 9 here after a reset. The
         // count of weekly updates only has to go back to its start, but a played season is
         // certain to have moved it, so it shows at once whether the reset ran.
         add_state_bytes(b, base_interest_rate);
         add_state_bytes(b, base_rate_countdown);
         add_state_bytes(b, first_week_flag);
         add_state_bytes(b, weekly_updates_run);
         add_state_bytes(b, played_today_flag);
         // The new season raises these prices. Without the reset, a second game started in the
         // same program would begin with the wages and prices the first one had reached.
         add_state_bytes(b, shop_staff_wages);
         add_state_bytes(b, staff_wage_expectations);
         add_state_bytes(b, stand_work_prices);
         add_state_bytes(b, box_prices);
         add_state_bytes(b, safety_fine);
     }},
    {"sponsors and commercial income", reset_commercial_income,
     [](StateBytes& b) {
         add_state_bytes(b, sponsors);
         add_state_bytes(b, season_bonus_base);
         add_state_bytes(b, commercial_game_option);
     }},
    {"monthly awards", reset_monthly_awards,
     [](StateBytes& b) {
         add_state_bytes(b, award_counter);
         add_state_bytes(b, managers_of_month);
     }},
    {"national squads", reset_national_squads,
     [](StateBytes& b) {
         add_state_bytes(b, senior_squad);
         add_state_bytes(b, under21_squad);
     }},
    {"day advance", reset_day_advance, [](StateBytes& b) { add_state_bytes(b, set_up_league_days); }},
    {"history files", reset_history_files,
     [](StateBytes& b) {
         add_state_bytes(b, player_history_record);
         add_state_bytes(b, squad_history_cache);
         add_state_bytes(b, squad_history_index);
         add_state_bytes(b, managed_team_histories);
         add_state_bytes(b, match_day_index);
         add_state_bytes(b, match_day_count);
         add_state_bytes(b, match_record_first);
         add_state_bytes(b, match_record_second);
         add_state_bytes(b, history_option);
     }},
    {"saved games", reset_saved_games,
     [](StateBytes& b) {
         add_state_bytes(b, save_directory);
         add_state_bytes(b, save_directory_count);
         add_state_bytes(b, next_save_number);
         add_state_bytes(b, current_save_header);
         add_state_bytes(b, saved_new_game_word);
         add_state_bytes(b, saved_new_season_word);
         add_state_bytes(b, saved_front_end_running);
         add_state_bytes(b, saved_rigging_option);
         add_state_bytes(b, saved_room_animations);
         add_state_bytes(b, saved_spare_option);
         add_state_bytes(b, honours_rows);
     }},
    {"custom data sets", reset_custom_data,
     [](StateBytes& b) {
         // After reset_custom_data the list and header are empty and the count is 0, but the next
         // number is 1, the same as their initial values. The text of the last refusal is private
         // to its own file, so it is cleared there but not recorded here.
         add_state_bytes(b, custom_data_list);
         add_state_bytes(b, custom_data_count);
         add_state_bytes(b, next_custom_number);
         add_state_bytes(b, current_custom_header);
     }},
    {"transfer and loan list criteria and scrolls", reset_list_criteria_and_scrolls,
     [](StateBytes& b) {
         add_state_bytes(b, list_criteria);
         add_state_bytes(b, transfer_list_scroll);
         add_state_bytes(b, loan_list_scroll);
     }},
    {"newspaper runs", reset_match_report_state,
     [](StateBytes& b) {
         add_state_bytes(b, winning_run);
         add_state_bytes(b, scoreless_run);
     }},
    {"match state", reset_match_state,
     [](StateBytes& b) {
         add_state_bytes(b, match_state);
         add_state_bytes(b, match_players);
         add_state_bytes(b, match_ball);
         add_state_bytes(b, match_referee);
         add_state_bytes(b, match_linesmen);
     }},
    {"tactics files and buffers",
     [] {
         // One row covers the three file lists and the two editing buffers, so its reset is a
         // small chain: the lists through their own function, then each buffer assigned empty.
         reset_tactics_files();
         formation_buffer = {};
         move_buffer = {};
     },
     [](StateBytes& b) {
         add_tactics_list(b, formation_files);
         add_tactics_list(b, move_files);
         add_tactics_list(b, set_piece_files);
         add_state_bytes(b, formation_buffer);
         add_state_bytes(b, move_buffer);
     }},
    {"packed file reader", release_packed_stream, add_packed_stream_state},
    // The speed memos: figures kept with the whole key they were worked out
    // from (see common/memos.h), emptied so that a new world finds none.
    {"memo: valuation (line ratings, values, wages, full-form figures, main skills, attribute lanes, pay test)",
     forget_valuation_memos, add_valuation_memo_bytes},
    {"memo: market ratings", forget_market_rating_memo, add_market_rating_memo_bytes},
    {"memo: computer market (gates, views, keys, list rows, first entries, stamps and epochs)", forget_market_memos,
     add_market_memo_bytes},
    {"memo: line ratings (by fitness factor, by skills)", forget_line_rating_memos, add_line_rating_memo_bytes},
    {"memo: last picks", forget_last_pick_memos, add_last_pick_memo_bytes},
    {"memo: daily positions", forget_daily_position_memos, add_daily_position_memo_bytes},
    {"memo: club calendars' league days", forget_league_days_memo, add_league_days_memo_bytes},
    {"ground zone map", [] { ground_zone_map = {}; }, [](StateBytes& b) { add_state_bytes(b, ground_zone_map); }},
    {"the match bench", reset_match_bench,
     [](StateBytes& b) {
         // The bench is reached through a function and recorded member by member, so a member
         // added to MatchBench is compared only once it has a line of its own here.
         const MatchBench& bench = match_bench();
         add_state_bytes(b, bench.match_running);
         add_state_bytes(b, bench.in_match);
         add_state_bytes(b, bench.side);
     }},
};

// The sets the screens added, in constant-initialised storage so that a
// program that adds none (vlm2-sim, the world's tests) keeps the same bytes
// here from its first instruction to its last.
constexpr std::size_t ADDED_SETS_CAPACITY = 4;
// Each element is a view of rows that belong to the caller. Nothing is copied, so an added array
// must live as long as the register is used, as a static table does.
constinit std::array<std::span<const WorldTable>, ADDED_SETS_CAPACITY> added_sets{};
// Elements below this count are in use and the rest are empty spans. It is not a row of TABLES
// itself, so a reset leaves the added sets registered.
constinit std::size_t added_set_count = 0;

}  // namespace

// Registers a further set of rows behind the built-in ones. Calling it again with the same array
// is harmless, so a screen may register each time it is set up.
void add_world_tables(std::span<const WorldTable> tables) {
    // An empty set would use up one of the four places and give the address test below nothing
    // dependable to compare.
    if (tables.empty()) return;
    // Sets are told apart by the address of their first row, not by content or length. If the
    // first two rows of an array were added and later all five, the second call would be ignored
    // and only two rows would run.
    for (std::size_t i = 0; i < added_set_count; ++i)
        if (added_sets[i].data() == tables.data()) return;
    // Tested after the search for a duplicate, so with four sets registered a repeated one still
    // returns quietly and only a fifth different one stops the program. Dropping it silently would
    // leave state that no reset touches.
    if (added_set_count == ADDED_SETS_CAPACITY) {
        std::fputs("add_world_tables: more sets than the register holds\n", stderr);
        std::abort();
    }
    added_sets[added_set_count++] = tables;
}

// Returns a copy of the rows, built-in ones first and added sets in the order they were
// registered. A set added later does not appear in a vector already handed out.
std::vector<WorldTable> world_tables() {
    std::vector<WorldTable> all(std::begin(TABLES), std::end(TABLES));
    for (std::size_t i = 0; i < added_set_count; ++i) all.insert(all.end(), added_sets[i].begin(), added_sets[i].end());
    return all;
}

// Puts the whole world back to a fresh program's state. The added sets run last, so their resets
// see a world that is already cleared. It walks the register directly and needs no temporary list.
void reset_world() {
    for (const WorldTable& t : TABLES) t.reset();
    for (std::size_t i = 0; i < added_set_count; ++i)
        for (const WorldTable& t : added_sets[i]) t.reset();
}

}  // namespace vlm2
