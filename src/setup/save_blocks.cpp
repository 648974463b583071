// The saved game's block table: where each of the 192 blocks lies in memory.
#include "setup/save_blocks.h"

#include <algorithm>
#include <cstring>

#include "club/commercial_income.h"
#include "club/list_criteria.h"
#include "club/morale.h"
#include "club/offers.h"
#include "club/squad_membership.h"
#include "club/transfer_market.h"
#include "club/valuation.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/manager_slot.h"
#include "season/board_confidence.h"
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
#include "season/weekly_update.h"
#include "setup/history_files.h"
#include "setup/world_loading.h"

namespace vlm2 {

// Describes the saved game as an ordered list of blocks, each made of pieces that point straight
// at live global variables, and copies the whole list to or from one flat buffer. Saving runs
// gather_save_block_values and then copy_blocks_out; loading runs copy_blocks_in and then
// scatter_save_block_values, because a few values have a different form in the file and pass
// through small buffers here. The order of the entries in build_table is the file layout, so
// moving, adding or resizing one shifts the data behind it. The saved_ variables give a place to
// file values that neither gathering nor scattering computes.
int32_t saved_new_game_word = 0;
int32_t saved_new_season_word = 0;
uint8_t saved_front_end_running = 0;
uint8_t saved_rigging_option = 0;
uint8_t saved_room_animations = 0;
uint8_t saved_spare_option = 0;

namespace {

// The file keeps these in another form than memory does.
std::array<uint8_t, DIVISIONS> tie_break_bytes{};
// The file has room for one pair of play-off counters while each division's draw has its own.
// Gathering fills this pair from one draw and scattering copies it back to the draws.
int32_t play_off_round_counter = 0;
int32_t play_off_last_round = 0;

// Makes a piece over the whole object, arrays included, by address and not by value, so the object
// has to outlive the table. The bytes are taken as they lie in memory, in the machine's byte order
// and with any struct padding. A const object does not compile here, because the cast would drop
// the const.
template <class T>
SavePiece piece(T& object) {
    return {reinterpret_cast<std::byte*>(&object), sizeof(T)};
}
SavePiece piece_bytes(void* data, std::size_t bytes) { return {static_cast<std::byte*>(data), bytes}; }
// The null pointer is the mark of padding: copy_blocks_out writes zeros for it and copy_blocks_in
// steps over it.
SavePiece padding(std::size_t bytes) { return {nullptr, bytes}; }

// The first `bytes` of a table that may be shorter or longer than the block
// (a table kept for five divisions in an edition with four or six): what the
// table lacks is written as zeros and skipped when read.
template <class T>
std::vector<SavePiece> leading(T& table, std::size_t bytes) {
    // Taking the smaller size keeps the copy inside both the table and the block. A 20-byte table
    // in a 24-byte block gives a 20-byte piece and 4 bytes of padding; a 28-byte table gives one
    // 24-byte piece, and its last 4 bytes are neither saved nor loaded.
    const std::size_t have = std::min(sizeof(T), bytes);
    std::vector<SavePiece> pieces{piece_bytes(&table, have)};
    if (have < bytes) pieces.push_back(padding(bytes - have));
    return pieces;
}

// The blocks of one cup draw in file order: ties, second ties, results and
// second results come apart from the counts, counters and settled-by bytes,
// so the caller takes the fields it needs.
template <class Draw>
struct CupFields {
    Draw& d;
    int rounds;
    int room;
    // The sizes count one contiguous run from the start of a table, not row by row, so the table
    // behind it must hold at least rounds * room entries in that order. Converting rounds first
    // makes the whole product std::size_t.
    std::size_t ties_bytes() const { return std::size_t(rounds) * room * sizeof(FixturePair); }
    std::size_t results_bytes() const { return std::size_t(rounds) * room * sizeof(int16_t); }
    std::size_t counts_bytes() const { return std::size_t(rounds) * sizeof(int32_t); }
    std::size_t settled_bytes() const { return std::size_t(rounds) * room; }
};

std::vector<SaveBlock> build_table() {
    std::vector<SaveBlock> t;
    t.reserve(SAVE_BLOCK_COUNT);
    // Appends the next block; its number is the table's length before the append, so position
    // alone decides it. The copy loops follow the pieces and never look at size or count, so the
    // pieces must add up to size * count for the description to match the data. The text in holds
    // is only viewed, not copied, which is why string literals are passed.
    auto add = [&](uint32_t size, uint32_t count, std::string_view holds, std::vector<SavePiece> pieces) {
        t.push_back(SaveBlock{static_cast<int>(t.size()), size, count, std::move(pieces), holds});
    };
    // The exact reference types keep the fixed sizes honest: a variable of another type does not
    // bind to int32_t& or uint8_t&, so a changed declaration stops the build instead of shifting
    // the file.
    auto add_int = [&](int32_t& v, std::string_view holds) { add(4, 1, holds, {piece(v)}); };
    auto add_byte = [&](uint8_t& v, std::string_view holds) { add(1, 1, holds, {piece(v)}); };

    // These two go through add with a literal size instead of add_int, so the assertion ties their
    // width to the file's four bytes. Together they fill bytes 0 to 7, and the first manager slot
    // starts at byte 8.
    static_assert(sizeof(manager_count) == 4 && sizeof(current_manager) == 4);
    add(4, 1, "manager_count", {piece(manager_count)});      // 0
    add(4, 1, "current_manager", {piece(current_manager)});  // 1
    // One block per slot, so the numbers 2 to 9 rest on there being eight slots; another number of
    // slots would renumber the blocks that follow.
    for (ManagerSlot& slot : manager_slots)                  // 2..9
        add(sizeof(ManagerSlot), 1, "manager_slots[m]", {piece(slot)});
    // Whole structs are stored as raw memory here and in the other sizeof blocks. Reordering,
    // adding or resizing a field of such a struct therefore changes the file format, even though
    // this table still compiles.
    add(sizeof(Club), ALL_CLUBS, "clubs", {piece(clubs)});  // 10
    add(sizeof(managed_team_histories), 1, "managed_team_histories", {piece(managed_team_histories)});
    add_int(calendar.season, "calendar.season");  // 12
    add_int(calendar.day, "calendar.day");
    add_int(calendar.friendly_counter, "calendar.friendly_counter");
    add_int(calendar.previous_day, "calendar.previous_day");
    add_int(set_up_league_days, "set_up_league_days");  // 16
    add_int(calendar.league_days_played, "calendar.league_days_played");
    add_int(base_interest_rate, "base_interest_rate");  // 18
    add_int(saved_new_game_word, "saved_new_game_word");
    add_int(base_rate_countdown, "base_rate_countdown");  // 20
    add(4, DIVISIONS, "clubs_per_division", {piece(clubs_per_division)});
    add(1, sizeof(fixture_club_order), "fixture_club_order", {piece(fixture_club_order)});
    add(1, sizeof(division_table), "division_table", {piece(division_table)});
    add(1, sizeof(form_table), "form_table", {piece(form_table)});
    add(1, sizeof(fixture_rounds), "fixture_rounds", {piece(fixture_rounds)});  // 25
    add(1, sizeof(round_order), "round_order", {piece(round_order)});
    add(1, DIVISIONS, "matches_per_round", {piece(matches_per_round)});
    add(1, DIVISIONS, "rounds_per_half", {piece(rounds_per_half)});
    // The bytes are a copy made by gather_save_block_values. Loading fills the same buffer but
    // scattering does not read it, so the rules in force stay those of TIE_BREAK_RULES whatever
    // the file holds.
    add(1, DIVISIONS, "TIE_BREAK_RULES (as bytes)", {piece(tie_break_bytes)});
    add(2, DIVISIONS * PAIRS_PER_ROUND, "league_results_of_day", {piece(league_results_of_day)});  // 30

    // The domestic cups: 31..46.
    CupFields<NationalCupDraw> nc{national_cup, EDITION.national_cup_rounds, EDITION.national_cup_room};
    CupFields<LeagueCupDraw> lc{league_cup, EDITION.league_cup_rounds, EDITION.league_cup_room};
    // The three helpers differ only in the length they ask of CupFields. That length comes from
    // the edition's rounds and room rather than from sizeof the table, so the edition decides how
    // large these cup blocks are.
    auto ties = [](auto& f, auto& table) { return std::vector<SavePiece>{piece_bytes(table.data(), f.ties_bytes())}; };
    auto results = [](auto& f, auto& table) {
        return std::vector<SavePiece>{piece_bytes(table.data(), f.results_bytes())};
    };
    auto counts = [](auto& f, auto& table) {
        return std::vector<SavePiece>{piece_bytes(table.data(), f.counts_bytes())};
    };
    add(1, nc.ties_bytes(), "national_cup.ties", ties(nc, national_cup.ties));  // 31
    add(1, nc.ties_bytes(), "national_cup.second_ties", ties(nc, national_cup.second_ties));
    // results_bytes counts bytes while this block is described in two-byte elements, hence the
    // division by 2. For 3 rounds with room for 8 ties it is 48 bytes, entered as 24 elements of
    // 2.
    add(2, nc.results_bytes() / 2, "national_cup.results", results(nc, national_cup.results));
    add(2, nc.results_bytes() / 2, "national_cup.second_results", results(nc, national_cup.second_results));
    add(1, lc.ties_bytes(), "league_cup.ties", ties(lc, league_cup.ties));  // 35
    add(1, lc.ties_bytes(), "league_cup.second_ties", ties(lc, league_cup.second_ties));
    add(2, lc.results_bytes() / 2, "league_cup.results", results(lc, league_cup.results));
    add(2, lc.results_bytes() / 2, "league_cup.second_results", results(lc, league_cup.second_results));
    add(4, nc.rounds, "national_cup.ties_per_round", counts(nc, national_cup.ties_per_round));  // 39
    add(4, lc.rounds, "league_cup.ties_per_round", counts(lc, league_cup.ties_per_round));
    add(4, nc.rounds, "national_cup.second_ties_per_round", counts(nc, national_cup.second_ties_per_round));
    add(4, lc.rounds, "league_cup.second_ties_per_round", counts(lc, league_cup.second_ties_per_round));
    add_int(national_cup.round_counter, "national_cup.round_counter");  // 43
    add_int(league_cup.round_counter, "league_cup.round_counter");
    add_int(national_cup.last_round_played, "national_cup.last_round_played");
    add_int(league_cup.last_round_played, "league_cup.last_round_played");
    add(sizeof(Sponsor), SPONSOR_ROWS, "sponsors", {piece(sponsors)});  // 47
    add(sizeof(Advertiser), ADVERTISERS, "advertisers", {piece(advertisers)});
    // Places 395 and 396 of the transfer list's block keep the save stamp
    // (saved_game.cpp writes it into the file); nothing reads them back.
    add(4, 400, "transfer_list.players (400 places; places 395-396 the save stamp)",  // 49
        {piece(transfer_list.players), padding((400 - PLAYER_LIST_CAPACITY) * 4)});
    add_int(transfer_list.count, "transfer_list.count");
    add(4, DIVISIONS * TOP_VALUES, "top_transfer_values",  // 51
        {piece_bytes(top_transfer_values.data(), std::size_t(DIVISIONS) * TOP_VALUES * 4)});
    add(sizeof(MatchRecord), ALL_CLUBS, "today_match_records", {piece(today_match_records)});
    add(1, sizeof(played_marks), "played_marks", {piece(played_marks)});
    add_int(saved_new_season_word, "saved_new_season_word");  // 54
    add_byte(commercial_game_option, "commercial_game_option");
    add_int(competition_winners.national_cup_winner, "competition_winners.national_cup_winner");  // 56
    add_int(competition_winners.league_cup_winner, "competition_winners.league_cup_winner");
    add_int(competition_winners.national_cup_runner_up, "competition_winners.national_cup_runner_up");
    add_int(competition_winners.league_cup_runner_up, "competition_winners.league_cup_runner_up");
    add_byte(cup_pending.national_cup, "cup_pending.national_cup");  // 60
    add_byte(cup_pending.league_cup, "cup_pending.league_cup");
    add(1, nc.settled_bytes(), "national_cup.settled_by",
        {piece_bytes(national_cup.settled_by.data(), nc.settled_bytes())});
    add(1, lc.settled_bytes(), "league_cup.settled_by",
        {piece_bytes(league_cup.settled_by.data(), lc.settled_bytes())});

    // The play-offs: 64..71, every division's draw in division order.
    add_int(play_off_round_counter, "play_offs[d].round_counter");  // 64
    add_int(play_off_last_round, "play_offs[d].last_round_played");
    // In memory each draw keeps its fields together, but the file wants one field for the
    // divisions in turn before the next field starts. One pass over the draws therefore fills five
    // lists, and each list becomes a single block whose pieces jump from draw to draw.
    std::vector<SavePiece> po_ties, po_second_ties, po_results, po_second_results, po_settled;
    for (PlayOffDraw& po : play_offs) {
        po_ties.push_back(piece(po.ties));
        po_second_ties.push_back(piece(po.second_ties));
        po_results.push_back(piece(po.results));
        po_second_results.push_back(piece(po.second_results));
        po_settled.push_back(piece(po.settled_by));
    }
    // Counts pairs: divisions times stages times two pairs in a stage. A pair takes two bytes and
    // a result one two-byte word, so with 5 divisions and 2 stages there would be 20 pairs, giving
    // 40 bytes of ties, 20 result words and 20 settled_by bytes.
    constexpr uint32_t PO_TIES = DIVISIONS * PLAY_OFF_STAGES * 2;
    add(1, PO_TIES * 2, "play_offs[d].ties", po_ties);  // 66
    add(1, PO_TIES * 2, "play_offs[d].second_ties", po_second_ties);
    add(2, PO_TIES, "play_offs[d].results", po_results);
    add(2, PO_TIES, "play_offs[d].second_results", po_second_results);
    add(1, DIVISIONS, "competition_winners.play_off_winners", {piece(competition_winners.play_off_winners)});  // 70
    add(1, PO_TIES, "play_offs[d].settled_by", po_settled);
    add(4, DIVISIONS * SEAT_KIND_COUNT, "league_ticket_prices",
        leading(league_ticket_prices, DIVISIONS * SEAT_KIND_COUNT * 4));  // 72
    add(4, 28, "merchandise_base_prices", leading(merchandise_base_prices, 28 * 4));
    add(4, 3, "staff_wage_expectations", {piece(staff_wage_expectations)});
    add_byte(saved_front_end_running, "saved_front_end_running");  // 75
    // This is the same variable as block 55, so saving writes its value twice. On loading both
    // blocks are copied into it in table order, and the value of this later one remains.
    add_byte(commercial_game_option, "commercial_game_option (again)");

    // The European competitions: 77..118.
    auto european = [&](auto& draw, const char* name_ties, const char* name_second_ties, const char* name_results,
                        const char* name_second_results) {
        using D = std::remove_reference_t<decltype(draw)>;
        constexpr uint32_t N = D::ROUNDS * D::ROOM;
        add(1, N * 2, name_ties, {piece(draw.ties)});
        add(1, N * 2, name_second_ties, {piece(draw.second_ties)});
        add(2, N, name_results, {piece(draw.results)});
        add(2, N, name_second_results, {piece(draw.second_results)});
    };
    european(champions_cup, "champions_cup.ties", "champions_cup.second_ties", "champions_cup.results",
             "champions_cup.second_results");                                                                    // 77
    european(uefa_cup, "uefa_cup.ties", "uefa_cup.second_ties", "uefa_cup.results", "uefa_cup.second_results");  // 81
    european(cup_winners_cup, "cup_winners_cup.ties", "cup_winners_cup.second_ties", "cup_winners_cup.results",
             "cup_winners_cup.second_results");                                                           // 85
    add(4, CHAMPIONS_CUP_ROUNDS, "champions_cup.ties_per_round", {piece(champions_cup.ties_per_round)});  // 89
    add(4, UEFA_CUP_ROUNDS, "uefa_cup.ties_per_round", {piece(uefa_cup.ties_per_round)});
    add(4, CUP_WINNERS_CUP_ROUNDS, "cup_winners_cup.ties_per_round", {piece(cup_winners_cup.ties_per_round)});
    add(4, CHAMPIONS_CUP_ROUNDS, "champions_cup.second_ties_per_round", {piece(champions_cup.second_ties_per_round)});
    add(4, UEFA_CUP_ROUNDS, "uefa_cup.second_ties_per_round", {piece(uefa_cup.second_ties_per_round)});
    add(4, CUP_WINNERS_CUP_ROUNDS, "cup_winners_cup.second_ties_per_round",
        {piece(cup_winners_cup.second_ties_per_round)});
    add_int(champions_cup.round_counter, "champions_cup.round_counter");  // 95
    add_int(uefa_cup.round_counter, "uefa_cup.round_counter");
    add_int(cup_winners_cup.round_counter, "cup_winners_cup.round_counter");
    add_int(champions_cup.last_round_played, "champions_cup.last_round_played");  // 98
    add_int(uefa_cup.last_round_played, "uefa_cup.last_round_played");
    add_int(cup_winners_cup.last_round_played, "cup_winners_cup.last_round_played");
    add_int(competition_winners.champions_cup_winner, "competition_winners.champions_cup_winner");  // 101
    add_int(competition_winners.uefa_cup_winner, "competition_winners.uefa_cup_winner");
    add_int(competition_winners.cup_winners_cup_winner, "competition_winners.cup_winners_cup_winner");
    add_int(competition_winners.champions_cup_runner_up, "competition_winners.champions_cup_runner_up");
    add_int(competition_winners.uefa_cup_runner_up, "competition_winners.uefa_cup_runner_up");
    add_int(competition_winners.cup_winners_cup_runner_up, "competition_winners.cup_winners_cup_runner_up");
    add_byte(cup_pending.champions_cup, "cup_pending.champions_cup");  // 107
    add_byte(cup_pending.uefa_cup, "cup_pending.uefa_cup");
    add_byte(cup_pending.cup_winners_cup, "cup_pending.cup_winners_cup");
    add(1, sizeof(champions_cup.settled_by), "champions_cup.settled_by", {piece(champions_cup.settled_by)});  // 110
    add(1, sizeof(uefa_cup.settled_by), "uefa_cup.settled_by", {piece(uefa_cup.settled_by)});
    add(1, sizeof(cup_winners_cup.settled_by), "cup_winners_cup.settled_by", {piece(cup_winners_cup.settled_by)});
    add_byte(european_qualifiers.champion, "european_qualifiers.champion");  // 113
    add(1, 5, "european_qualifiers.uefa_places", {piece(european_qualifiers.uefa_places)});
    add(1, 2, "european_qualifiers.cup_winners", {piece(european_qualifiers.cup_winners)});
    add(sizeof(Club), CHAMPIONS_CUP_CLUBS, "champions_groups.rows", {piece(champions_groups.rows)});  // 116
    add(1, CHAMPIONS_CUP_CLUBS, "champions_groups.order", {piece(champions_groups.order)});
    add(1, CHAMPIONS_CUP_CLUBS, "champions_groups.roster", {piece(champions_groups.roster)});

    add(4, SHOP_STAFF_KINDS, "shop_staff_wages", {piece(shop_staff_wages)});  // 119
    add(4, YEARLY_COST_KINDS, "yearly_building_costs", {piece(yearly_building_costs)});
    add(4, DIVISIONS, "manager_salary_by_division", {piece(manager_salary_by_division)});
    // Each band is entered as two four-byte values, and only the first DIVISIONS bands are
    // covered. If the table is longer, the bands behind them keep their present values through a
    // load.
    add(4, DIVISIONS * 2, "value_bands", {piece_bytes(value_bands.data(), std::size_t(DIVISIONS) * sizeof(MoneyBand))});
    add(4, DIVISIONS * 2, "wage_bands", {piece_bytes(wage_bands.data(), std::size_t(DIVISIONS) * sizeof(MoneyBand))});
    add(4, REPUTATIONS, "wage_caps", {piece(wage_caps)});  // 124
    // One byte for each place, filled up to 400. PLAYER_LIST_CAPACITY must not exceed 400, because
    // a negative difference would turn into an enormous unsigned length. The label of block 184
    // puts the first spare place at 395, which leaves 5 bytes of padding here.
    add(1, 400, "transfer_list.weeks (400 places)", {piece(transfer_list.weeks), padding(400 - PLAYER_LIST_CAPACITY)});
    add(4, REPUTATIONS, "transfer_budgets", {piece(transfer_budgets)});
    add_int(cheat_mode, "cheat_mode");  // 127
    add(4, BUILDING_KINDS, "current_stadium_prices.buildings", {piece(current_stadium_prices.buildings)});
    add(4, BOX_ROWS * BOX_COLUMNS, "current_stadium_prices.boxes", {piece(current_stadium_prices.boxes)});
    add(4, STAND_WORK_PRICES, "current_stadium_prices.stand_works", {piece(current_stadium_prices.stand_works)});
    add(4, DIVISIONS * 2, "job_money_by_division", {piece(job_money_by_division)});  // 131
    add(4, 6, "fine_table (and a sixth place)", leading(fine_table, 6 * 4));
    add_int(season_bonus_base, "season_bonus_base");  // 133
    add_byte(saved_rigging_option, "saved_rigging_option");
    add_byte(saved_room_animations, "saved_room_animations");
    add_byte(history_option, "history_option");
    add_int(price_level, "price_level");  // 137
    add_byte(music_on, "music_on");
    add_byte(effects_on, "effects_on");
    add_byte(saved_spare_option, "saved_spare_option");  // 140
    add_int(today_competition_column, "today_competition_column");
    add(sizeof(DateRecord), 1, "season_start", {piece(season_start)});
    add(sizeof(honours_rows[0]), HONOURS_SEASONS, "honours_rows", {piece(honours_rows)});  // 143
    add(2, 1, "player_of_the_year", {piece(player_of_the_year)});
    add(2, 1, "top_scorer", {piece(top_scorer)});
    add(2, 1, "award_counter", {piece(award_counter)});  // 146
    add(2, DIVISIONS * AWARD_MONTHS, "managers_of_month", {piece(managers_of_month)});
    // The managers of the season: the file keeps their clubs and their names
    // as two tables.
    std::vector<SavePiece> season_clubs, season_names;
    // The club and the name lie side by side in each row, so both lists get one small piece per
    // row. Loading uses the same pieces and puts the two file tables back into the rows. The walk
    // order, division first and then row, fixes which entry of the clubs belongs to which entry of
    // the names.
    for (auto& division : managers_of_season)
        for (ManagerOfSeason& row : division) {
            season_clubs.push_back(piece(row.club));
            season_names.push_back(piece(row.manager_name));
        }
    add(2, DIVISIONS * MANAGER_OF_SEASON_ROWS, "managers_of_season[d][r].club", season_clubs);
    add(1, DIVISIONS * MANAGER_OF_SEASON_ROWS * 20, "managers_of_season[d][r].manager_name", season_names);
    add(2, NATIONAL_SQUAD, "senior_squad", {piece(senior_squad)});  // 150
    add(2, NATIONAL_SQUAD, "under21_squad", {piece(under21_squad)});
    add(2, DAY_TYPE_ENTRIES, "match_day_index", {piece(match_day_index)});
    add_int(match_day_count, "match_day_count");
    // The list criteria: sort key, the six switches, the value range and
    // its step, the twenty skill bounds; the wage range and its step follow
    // the loan list.
    ListCriteria& f = list_criteria;
    add_int(f.sort_key, "list_criteria.sort_key");  // 154
    add_byte(f.domestic, "list_criteria.domestic");
    add_byte(f.european, "list_criteria.european");
    // Each switch is a block of its own, so the length of this array affects the numbering: four
    // switches take 157 to 160 and value_min follows at 161. The twenty skill bounds below work
    // the same way and end at 183.
    for (uint8_t& s : f.positions) add_byte(s, "list_criteria.positions[i]");  // 157..160
    add_int(f.value_min, "list_criteria.value_min");                           // 161
    add_int(f.value_max, "list_criteria.value_max");
    add_int(f.value_step, "list_criteria.value_step");
    for (int16_t& b : f.skill_bounds) add(2, 1, "list_criteria.skill_bounds[i]", {piece(b)});  // 164..183
    // The first list place past those used keeps the market's throttle
    // countdown, a run-time value that changes play after a load.
    add(4, 400, "loan_list.players (400 places; place 395 the market throttle)",  // 184
        {piece(loan_list.players), piece(market_throttle), padding((400 - PLAYER_LIST_CAPACITY - 1) * 4)});
    add_int(loan_list.count, "loan_list.count");
    add_int(f.wage_min, "list_criteria.wage_min");  // 186
    add_int(f.wage_max, "list_criteria.wage_max");
    add_int(f.wage_step, "list_criteria.wage_step");
    add(sizeof(TransferNewsEntry), TRANSFER_NEWS_CAPACITY, "transfer_news", {piece(transfer_news)});  // 189
    add_int(transfer_news_count, "transfer_news_count");
    // Numbering starts at 0, so 191 is the last of the 192 blocks.
    add_byte(speech_on, "speech_on");  // 191
    return t;
}

}  // namespace

// The table is built on the first call and then kept, so the returned reference stays valid. It
// holds addresses, which is why later copies see the current values of the variables. The cup
// dimensions taken from EDITION are the ones found at that first call.
const std::vector<SaveBlock>& save_blocks() {
    static const std::vector<SaveBlock> table = build_table();
    return table;
}

// Adds up the block sizes once and remembers the sum. A buffer for copy_blocks_out or
// copy_blocks_in needs this length to take the complete table.
std::size_t save_blocks_bytes() {
    static const std::size_t total = [] {
        std::size_t n = 0;
        for (const SaveBlock& b : save_blocks()) n += b.bytes();
        return n;
    }();
    return total;
}

// Call this before copy_blocks_out; otherwise the buffers still hold zeros or the values of an
// earlier save or load.
void gather_save_block_values() {
    for (int d = 0; d < DIVISIONS; ++d) tie_break_bytes[d] = static_cast<uint8_t>(TIE_BREAK_RULES[d]);
    // Every division's play-offs move on together; the first division with
    // play-offs speaks for them.
    play_off_round_counter = 0;
    // Both counters are cleared first so that an edition in which no division has play-offs saves
    // zeros and not what the last load left behind.
    play_off_last_round = 0;
    for (int d = 0; d < DIVISIONS; ++d) {
        if (EDITION.play_off_clubs[d] == 0) continue;
        play_off_round_counter = play_offs[d].round_counter;
        play_off_last_round = play_offs[d].last_round_played;
        break;
    }
}

namespace {
// Ties of one play-off stage as drawn: the leading pairs of two different
// clubs (a cleared or never drawn pair is 0-0 or 255-255).
int32_t drawn_ties(const std::array<FixturePair, 2>& row) {
    int32_t n = 0;
    for (const FixturePair& f : row) {
        // Counting stops at the first pair that was not drawn, so a later one does not count: 3-7
        // followed by 0-0 gives 1, but 0-0 followed by 3-7 gives 0. Equal clubs cover both empty
        // forms, and the BYE tests also stop at a pair with just one side missing.
        if (f.home == f.away || f.home == BYE || f.away == BYE) break;
        ++n;
    }
    return n;
}
}  // namespace

// Call this after copy_blocks_in, since it works on the counters and drawn pairs which that copy
// has just put in place.
void scatter_save_block_values() {
    // The criteria were overwritten with the file's raw bytes, so they go through the clamp before
    // the rest of the program uses them again.
    clamp_list_criteria();
    // The file keeps no tie counts for the play-offs: they follow from the
    // pairs drawn. Divisions without play-offs keep their cleared draw.
    for (int d = 0; d < DIVISIONS; ++d) {
        PlayOffDraw& po = play_offs[d];
        const bool played = EDITION.play_off_clubs[d] != 0;
        // Gathering took the counters from one division, so they are given back to each division
        // with play-offs. The others get 0, because the shared value does not describe them.
        po.round_counter = played ? play_off_round_counter : 0;
        po.last_round_played = played ? play_off_last_round : 0;
        for (int s = 0; s < PLAY_OFF_STAGES; ++s) {
            // The count comes from the loaded pairs and replaces whatever count was there from the
            // game before the load. First and second ties are counted apart, as a stage may have
            // its first pairs drawn and no second ones yet.
            po.ties_per_round[s] = played ? drawn_ties(po.ties[s]) : 0;
            po.second_ties_per_round[s] = played ? drawn_ties(po.second_ties[s]) : 0;
        }
    }
}

// Writes the pieces one after another without gaps. A piece that would pass the end of the buffer
// stops the copy with no sign to the caller: a 10-byte buffer receives the two leading four-byte
// values, then the first manager slot does not fit and bytes 8 and 9 stay as they were.
void copy_blocks_out(std::span<std::byte> out) {
    std::size_t at = 0;
    for (const SaveBlock& b : save_blocks())
        for (const SavePiece& p : b.pieces) {
            if (at + p.bytes > out.size()) return;
            // Padding is written as zeros and not skipped, so old buffer contents do not reach the
            // file and the places behind it keep their offsets.
            if (p.data)
                std::memcpy(out.data() + at, p.data, p.bytes);
            else
                std::memset(out.data() + at, 0, p.bytes);
            at += p.bytes;
        }
}

// Follows the same pieces in the same order as copy_blocks_out, which is what makes the two match.
// If the input is too short, the variables before the cut have the new values and those after it
// keep their old ones; nothing is returned to tell the caller.
void copy_blocks_in(std::span<const std::byte> in) {
    std::size_t at = 0;
    for (const SaveBlock& b : save_blocks())
        for (const SavePiece& p : b.pieces) {
            if (at + p.bytes > in.size()) return;
            // Padding has no variable to fill, but the position below still moves past it;
            // otherwise the next piece would read from the wrong offset.
            if (p.data) std::memcpy(p.data, in.data() + at, p.bytes);
            at += p.bytes;
        }
}

// Neither gathering nor scattering sets these values, so what a load put there stays and would go
// out again with a later save. Clearing them separates a fresh game from one loaded earlier in the
// same run.
void reset_saved_values() {
    saved_new_game_word = 0;
    saved_new_season_word = 0;
    saved_front_end_running = 0;
    saved_rigging_option = 0;
    saved_room_animations = 0;
    saved_spare_option = 0;
    // The honours table is block 143 and is cleared as a whole for the same reason.
    honours_rows = {};
}

}  // namespace vlm2
