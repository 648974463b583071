// The byte layouts of the world's records: every field at the offset the
// stored files rely on, in every edition.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "season/club_records.h"
#include "season/manager_slot.h"

namespace vlm2 {
namespace {

// One row of a layout check: the offset the compiler gave a field beside the offset the stored
// files need. The name is carried along only to label a failure.
struct FieldOffset {
    const char* field;
    std::size_t actual;
    std::size_t expected;
};

// A macro is needed because offsetof takes a member's name, not a value, and because #member turns
// that same name into the failure label. The offset may be an expression such as 36 + 4 *
// HOME_MATCH_ENTRIES. It has to be a compile-time constant if it is a signed int, since the braces
// refuse a narrowing conversion to size_t at run time.
#define FIELD(type, member, offset) FieldOffset{#member, offsetof(type, member), offset}

// Uses EXPECT and not ASSERT, so one run reports every row that differs. A field that changes
// width moves all that follow it, so a long run of failures usually has one cause, just before the
// first field named.
void expect_offsets(const std::vector<FieldOffset>& table) {
    for (const FieldOffset& f : table) EXPECT_EQ(f.actual, f.expected) << f.field;
}

// Pins the club record byte by byte. The distance between neighbouring rows is the room a field
// has: ground_name runs from 60 to 79, which leaves it 19 bytes, and squad runs from 118 to 174,
// which leaves it 56. Changing a type, reordering members or letting the compiler pad between them
// shows up here.
TEST(RecordLayout, ClubFieldsLieAtTheirOffsets) {
    expect_offsets({
        FIELD(Club, name, 0), FIELD(Club, manager_name, 20), FIELD(Club, third_name, 40),
        FIELD(Club, ground_name, 60), FIELD(Club, kit_colours, 79), FIELD(Club, reputation, 80),
        FIELD(Club, league_points, 81), FIELD(Club, stadium_layout, 82), FIELD(Club, rival_group, 83),
        FIELD(Club, standing_points, 84), FIELD(Club, team_training, 86), FIELD(Club, division, 87),
        FIELD(Club, matches_played, 88), FIELD(Club, league_matches_played, 89), FIELD(Club, home_won, 90),
        FIELD(Club, home_drawn, 91), FIELD(Club, home_lost, 92), FIELD(Club, away_won, 93),
        FIELD(Club, away_drawn, 94), FIELD(Club, away_lost, 95), FIELD(Club, away_goals_for, 96),
        FIELD(Club, away_goals_against, 98), FIELD(Club, home_goals_for, 100),
        FIELD(Club, home_goals_against, 102), FIELD(Club, last_six, 104), FIELD(Club, last_four_home, 110),
        FIELD(Club, last_four_away, 114), FIELD(Club, squad, 118), FIELD(Club, squad_size, 174),
        FIELD(Club, team_style, 175), FIELD(Club, managed, 176), FIELD(Club, best_place_season, 177),
        FIELD(Club, best_position, 178), FIELD(Club, best_division, 179), FIELD(Club, season_of_best, 180),
        FIELD(Club, rigged, 181), FIELD(Club, bribery, 182), FIELD(Club, progress, 183),
        FIELD(Club, formation_name, 188), FIELD(Club, offside_trap, 204), FIELD(Club, captain, 205),
        FIELD(Club, passing_style, 206), FIELD(Club, tackling_style, 207), FIELD(Club, result_score, 208),
        FIELD(Club, awards_count, 210), FIELD(Club, result_count, 211), FIELD(Club, season_highest_crowd, 212),
        FIELD(Club, season_lowest_crowd, 214), FIELD(Club, season_biggest_win, 216),
        FIELD(Club, season_heaviest_defeat, 218), FIELD(Club, season_highest_crowd_opponent, 220),
        FIELD(Club, season_lowest_crowd_opponent, 221), FIELD(Club, season_biggest_win_opponent, 222),
        FIELD(Club, season_heaviest_defeat_opponent, 223), FIELD(Club, record_highest_crowd, 224),
        FIELD(Club, record_lowest_crowd, 226), FIELD(Club, record_win, 228), FIELD(Club, record_defeat, 230),
        FIELD(Club, record_highest_crowd_opponent, 232), FIELD(Club, record_lowest_crowd_opponent, 233),
        FIELD(Club, record_win_opponent, 234), FIELD(Club, record_defeat_opponent, 235),
        FIELD(Club, record_highest_crowd_season, 236), FIELD(Club, record_lowest_crowd_season, 237),
        FIELD(Club, reserved_238, 238), FIELD(Club, out_on_loan, 240), FIELD(Club, defenders, 241),
        FIELD(Club, midfielders, 242), FIELD(Club, attackers, 243), FIELD(Club, second_kit_colours, 244),
        FIELD(Club, loans_this_season, 245),
    });
    // The last field starts at 245, so it has one byte. The size check catches what no offset can:
    // a member added at the end, or padding after the last one, either of which would shift every
    // later record in an array.
    EXPECT_EQ(sizeof(Club), 246u);
}

// Several fields lie where natural alignment would not put them. For example, extra_fee has the
// four bytes from 46 to 50, and a four-byte integer aligned to four would move to 48 and push the
// rest along. The season figures form regular runs: appearances to goals take 8 bytes each from
// 63, and performance to red_cards take 4 each from 95.
TEST(RecordLayout, PlayerFieldsLieAtTheirOffsets) {
    expect_offsets({
        FIELD(Player, first_name, 0), FIELD(Player, surname, 14), FIELD(Player, age, 28),
        FIELD(Player, nationality, 29), FIELD(Player, reserved_30, 30), FIELD(Player, history_byte, 31),
        FIELD(Player, club, 32), FIELD(Player, loan_owner, 34), FIELD(Player, wage, 36),
        FIELD(Player, contract_weeks, 40), FIELD(Player, kept_contract_weeks, 42), FIELD(Player, insured, 44),
        FIELD(Player, games_clause, 45), FIELD(Player, extra_fee, 46), FIELD(Player, selling_club, 50),
        FIELD(Player, injury_kind, 52), FIELD(Player, injury_length, 53), FIELD(Player, injury_weeks, 54),
        FIELD(Player, recovery_stage, 55), FIELD(Player, available, 56), FIELD(Player, injured_weeks, 57),
        FIELD(Player, diagnosis_pending, 59), FIELD(Player, injury_risk, 60), FIELD(Player, matches_banned, 61),
        FIELD(Player, morale, 62), FIELD(Player, appearances, 63), FIELD(Player, sub_appearances, 71),
        FIELD(Player, assists, 79), FIELD(Player, goals, 87), FIELD(Player, performance, 95),
        FIELD(Player, man_of_match, 99), FIELD(Player, yellow_cards, 103), FIELD(Player, red_cards, 107),
        FIELD(Player, reserved_111, 111), FIELD(Player, day_joined, 112), FIELD(Player, seasons_at_club, 113),
        FIELD(Player, fee_paid, 114), FIELD(Player, flags, 118), FIELD(Player, reserved_119, 119),
        FIELD(Player, skills, 123), FIELD(Player, character, 133), FIELD(Player, contentment_reason, 134),
        FIELD(Player, transfer_wish_reason, 135), FIELD(Player, personality, 136), FIELD(Player, assessment, 137),
        FIELD(Player, weeks_to_assessment, 140), FIELD(Player, position, 141),
        FIELD(Player, signing_draw_weeks, 142), FIELD(Player, signing_draw_count, 143),
    });
    // signing_draw_count at 143 takes the final byte, so the record has no tail padding. Its
    // length of 144 is also the step from one player to the next in an array.
    EXPECT_EQ(sizeof(Player), 144u);
}

TEST(RecordLayout, SmallRecordsLieAtTheirOffsets) {
    // Rows with HOME_MATCH_ENTRIES follow tables whose length is that constant, at four bytes an
    // entry. With 48 entries, gate_income would lie at 36 + 192 = 228, and a merchandise item's
    // income and profit at 24 + 192 = 216 and 24 + 384 = 408. In the career history the listed
    // offsets are multiples of 20, and lost comes before drawn; exchanging two such equal blocks
    // would keep the record's size, so only the offsets reveal it.
    expect_offsets({
        FIELD(RefereeEntry, strictness, 22),
        FIELD(StaffMember, overworked, 9), FIELD(StaffMember, speciality, 10), FIELD(StaffMember, age, 11),
        FIELD(StaffMember, wage, 12), FIELD(StaffMember, employer, 16), FIELD(StaffMember, rating, 17),
        FIELD(StaffMember, morale, 18), FIELD(StaffMember, overwork_weeks, 19),
        FIELD(StaffMember, contract_weeks, 20),
        FIELD(Advertiser, weekly_amount, 14), FIELD(Advertiser, period, 30), FIELD(Advertiser, boards_wanted, 38),
        FIELD(Advertiser, holding, 46), FIELD(Advertiser, candidate, 54),
        FIELD(MessageItem, parameter, 4), FIELD(MessageItem, day, 8), FIELD(MessageItem, season, 10),
        FIELD(NewsItem, story1, 3), FIELD(NewsItem, club1, 7), FIELD(NewsItem, fixture_kind, 11),
        FIELD(NewsItem, settled, 15), FIELD(NewsItem, stage, 16), FIELD(NewsItem, story2_args, 21),
        FIELD(TransferHistoryEntry, first_name, 14), FIELD(TransferHistoryEntry, fee, 28),
        FIELD(TransferHistoryEntry, age, 32), FIELD(TransferHistoryEntry, direction_season, 33),
        FIELD(BuildingEntry, in_use, 1), FIELD(BuildingEntry, column, 2), FIELD(BuildingEntry, row, 4),
        FIELD(BuildingEntry, age_weeks, 6), FIELD(BuildingEntry, wear, 8), FIELD(BuildingEntry, zone_bits, 12),
        FIELD(BuildingEntry, road_connected, 13),
        FIELD(SeatKind, capacity, 28), FIELD(SeatKind, crowd, 36),
        FIELD(SeatKind, gate_income, 36 + 4 * HOME_MATCH_ENTRIES),
        FIELD(MerchandiseItem, price_at_start, 20), FIELD(MerchandiseItem, units, 24),
        FIELD(MerchandiseItem, income, 24 + 4 * HOME_MATCH_ENTRIES),
        FIELD(MerchandiseItem, profit, 24 + 8 * HOME_MATCH_ENTRIES),
        FIELD(ManagerCareerHistory, played, 20), FIELD(ManagerCareerHistory, won, 40),
        FIELD(ManagerCareerHistory, lost, 60), FIELD(ManagerCareerHistory, drawn, 80),
        FIELD(ManagerCareerHistory, goals_against, 180), FIELD(ManagerCareerHistory, division, 280),
        FIELD(ManagerCareerHistory, position, 300), FIELD(ManagerCareerHistory, cup1_progress, 320),
        FIELD(Formation, file_number, 16), FIELD(Formation, attackers, 25),
    });
}

// Offsets of the manager slot are listed as in the English edition with the
// number of bytes they move per league match day fewer than 46: 0 for the
// fields before the seat kinds, 40 for the home-opponent table, 44 after it,
// 380 after the merchandise and 381 after the match-day table.
struct SlotField {
    const char* field;
    std::size_t actual;
    // The offset when there are 46 league match days, which is the base for the other editions
    // too.
    std::size_t english;
    // The shift adds up the growth of everything before the field, not the field's own. The
    // home-opponent table has 40 and the field after it 44, so that table itself accounts for 4
    // bytes per match day.
    std::size_t shift;
};

// Takes the English offset and the shift as they are and leaves the arithmetic to the test, so one
// table serves each edition. The member's name again doubles as the failure label.
#define SLOT(member, english, shift) SlotField{#member, offsetof(ManagerSlot, member), english, shift}

// Checks the manager slot, whose tables change length with the number of league match days, so
// that a field's place depends on the edition being built. Each offset is worked out from the
// English one, and the total size is then compared with the edition's own figure.
TEST(RecordLayout, ManagerSlotFieldsLieAtTheirOffsetsForTheEdition) {
    // Rows follow the order in memory, and the shift changes only after a table that depends on
    // the match days. The match-day table still has 380, because its own length moves only what
    // comes after it: it fills 47733 to 47779, 46 bytes for 46 days, so press_flag is the first
    // row with 381. A member inserted in the slot means new English offsets for all rows below it,
    // and new shifts as well if its length follows the match days.
    const std::vector<SlotField> table = {
        SLOT(club, 0, 0), SLOT(opponent, 4, 0), SLOT(pitch, 8, 0), SLOT(first_leg_score, 9, 0),
        SLOT(tie_kind, 11, 0), SLOT(competition, 12, 0), SLOT(stage, 13, 0), SLOT(leg, 14, 0),
        SLOT(referee, 15, 0), SLOT(match_flag, 16, 0), SLOT(seasons_at_club, 17, 0),
        SLOT(contract_seasons, 21, 0), SLOT(age, 22, 0), SLOT(salary, 23, 0), SLOT(cash, 27, 0),
        SLOT(reserved_31, 31, 0), SLOT(deposit, 35, 0), SLOT(overdraft_limit, 39, 0), SLOT(friendlies, 43, 0),
        SLOT(friendly_venues, 59, 0), SLOT(seat_kinds, 63, 0),
        SLOT(home_opponents, 2163, 40),
        SLOT(free_school_tickets, 2355, 44), SLOT(last_free_school_tickets, 2359, 44),
        SLOT(home_matches, 2363, 44), SLOT(buildings, 2367, 44), SLOT(reserved_buildings, 3515, 44),
        SLOT(buildings_per_kind, 3529, 44), SLOT(stand_flags, 3539, 44), SLOT(stand_capacity, 3547, 44),
        SLOT(stand_works, 3563, 44), SLOT(box_kind, 3579, 44), SLOT(box_count, 3587, 44),
        SLOT(merchandise, 3595, 44),
        SLOT(outlet_ranges, 20395, 380), SLOT(outlet_units, 20764, 380), SLOT(outlet_profit, 28828, 380),
        SLOT(outlet_income, 36892, 380), SLOT(ledger, 44956, 380), SLOT(income_history, 45124, 380),
        SLOT(cash_flow_history, 45160, 380), SLOT(net_history, 45196, 380), SLOT(loan, 45232, 380),
        SLOT(loan_term, 45236, 380), SLOT(loan_week_counter, 45240, 380), SLOT(trainee_assignment, 45244, 380),
        SLOT(training_progress, 45272, 380), SLOT(training_load, 45608, 380),
        SLOT(natural_position, 45636, 380), SLOT(training_intensity, 45664, 380),
        SLOT(skill_in_training, 45692, 380), SLOT(start_value, 45720, 380), SLOT(last_gain, 45748, 380),
        SLOT(weeks_on_skill, 45804, 380), SLOT(hard_weeks, 45832, 380), SLOT(coaches, 45860, 380),
        SLOT(coach_count, 45865, 380), SLOT(coach_weeks, 45866, 380), SLOT(scouts, 45871, 380),
        SLOT(scout_count, 45874, 380), SLOT(physio, 45875, 380), SLOT(has_physio, 45876, 380),
        SLOT(scout_targets, 45877, 380), SLOT(scout_reports, 45889, 380), SLOT(asking_prices, 46087, 380),
        SLOT(contract_offers, 46199, 380), SLOT(contract_refusal_weeks, 46227, 380),
        SLOT(purchase_fee, 46255, 380), SLOT(signing_weight, 46367, 380), SLOT(second_countdown, 46395, 380),
        SLOT(training_plan, 46423, 380), SLOT(training_levels, 46465, 380),
        SLOT(training_counters, 46481, 380), SLOT(training_factor, 46513, 380),
        SLOT(plan_copy_and_camp, 46515, 380), SLOT(club_calendar, 46574, 380), SLOT(career, 47204, 380),
        SLOT(sponsor_amount, 47564, 380), SLOT(sponsor, 47568, 380), SLOT(sponsor_weeks, 47569, 380),
        SLOT(offering_sponsor, 47570, 380), SLOT(sponsor_countdown, 47571, 380),
        SLOT(commercial_state, 47572, 380), SLOT(chairman_summons, 47573, 380),
        SLOT(chairman_matters, 47574, 380), SLOT(matter_countdowns, 47577, 380), SLOT(advertisers, 47580, 380),
        SLOT(advertiser_periods, 47595, 380), SLOT(boards, 47610, 380), SLOT(advertiser_count, 47634, 380),
        SLOT(free_boards, 47638, 380), SLOT(board_capacity, 47642, 380), SLOT(boards_in_use, 47646, 380),
        SLOT(bet_stake, 47650, 380), SLOT(bet_outcome, 47654, 380), SLOT(bet_odds, 47655, 380),
        SLOT(betting_suspicion, 47656, 380), SLOT(rigging_suspicion, 47658, 380),
        SLOT(third_suspicion, 47660, 380), SLOT(reserved_47662, 47662, 380), SLOT(lineup_opinions, 47666, 380),
        SLOT(overdraft_notice, 47670, 380), SLOT(overdraft_warnings, 47671, 380),
        SLOT(bankruptcy_countdown, 47672, 380), SLOT(rich_notice, 47673, 380), SLOT(big_spends, 47674, 380),
        SLOT(assistant_training_check, 47678, 380), SLOT(poor_crowd_notice, 47679, 380),
        SLOT(stand_area_state, 47680, 380), SLOT(outlet_target_flag, 47681, 380),
        SLOT(sponsor_state, 47682, 380), SLOT(sell_out_run, 47683, 380), SLOT(poor_crowd_run, 47684, 380),
        SLOT(dismissed_staff, 47685, 380), SLOT(dismissal_countdown, 47686, 380), SLOT(confidence, 47687, 380),
        SLOT(rating_adjustments, 47691, 380), SLOT(upkeep_divisor, 47695, 380),
        SLOT(safety_warnings, 47696, 380), SLOT(european_competition, 47697, 380), SLOT(division, 47698, 380),
        SLOT(upkeep_total, 47699, 380), SLOT(individual_instructions, 47703, 380),
        SLOT(marking_targets, 47714, 380), SLOT(shop_staff_wages, 47725, 380),
        SLOT(yearly_misc_figure, 47729, 380), SLOT(match_day_table, 47733, 380),
        SLOT(press_flag, 47779, 381), SLOT(reserved_47780, 47780, 381), SLOT(last_signing, 47781, 381),
        SLOT(record_purchase, 47785, 381), SLOT(record_sale, 47789, 381), SLOT(crowd_trouble, 47793, 381),
        SLOT(leaving, 47794, 381), SLOT(advertising_on, 47795, 381), SLOT(transfer_log_count, 47796, 381),
        SLOT(transfer_log, 47797, 381), SLOT(season_bonus, 51197, 381), SLOT(moves, 51198, 381),
        SLOT(set_pieces, 51278, 381), SLOT(win_bonus, 51358, 381), SLOT(takers, 51359, 381),
        SLOT(formation, 51362, 381), SLOT(match_state, 52884, 381), SLOT(match_result, 52888, 381),
        SLOT(shoot_out, 52890, 381), SLOT(fax, 52891, 381), SLOT(fax_count, 53221, 381), SLOT(phone, 53225, 381),
        SLOT(phone_count, 53313, 381), SLOT(notices, 53317, 381), SLOT(notice_count, 53647, 381),
        SLOT(news, 53651, 381), SLOT(news_count, 54231, 381), SLOT(side_news, 54235, 381),
        SLOT(side_news_count, 54409, 381), SLOT(ground_map, 54413, 381),
        SLOT(negotiation_players, 59075, 381), SLOT(approaches, 59115, 381), SLOT(refusal_weeks, 59155, 381),
        SLOT(advice_state, 59195, 381), SLOT(advice_values, 59196, 381), SLOT(advice_due, 59218, 381),
        SLOT(advice_flags, 59240, 381), SLOT(fixed_structures, 59262, 381), SLOT(retired_count, 59444, 381),
        SLOT(retired_players, 59448, 381), SLOT(advertiser_candidates, 59560, 381),
        SLOT(candidate_count, 59660, 381), SLOT(staff_pool, 59664, 381), SLOT(staff_offers, 64344, 381),
        SLOT(television_today, 64734, 381),
    };
    // Zero for 46 match days, where the English offsets apply unchanged. With 42 it is 4, so
    // home_opponents is expected at 2163 - 4 * 40 = 2003 and free_school_tickets at 2355 - 4 * 44
    // = 2179.
    const std::size_t fewer_days = 46 - LEAGUE_MATCH_DAYS;
    for (const SlotField& f : table) EXPECT_EQ(f.actual, f.english - f.shift * fewer_days) << f.field;
    // Ties the compiled struct to the size the edition's data states. In the English layout
    // television_today at 64734 is the last byte, which gives 64735. The cast puts both sides in
    // the same unsigned type for the comparison.
    EXPECT_EQ(sizeof(ManagerSlot), static_cast<std::size_t>(EDITION.manager_slot_size));
}

// Repeats three figures of the slot as plain numbers, independent of the shift arithmetic above. A
// mistake made in both the shifts and the struct could agree with itself there, but not with
// these.
TEST(RecordLayout, EditionSpotChecks) {
    // The fax queue and the ledger, as named for each edition.
    struct Expected {
        char letter;
        std::size_t fax;
        std::size_t ledger;
        std::size_t slot;
    };
    // The rows can be checked against the shifts. From 'e' to 'f' the ledger drops by 1520 = 4 *
    // 380 and the fax queue by 1524 = 4 * 381; from 'e' to 'g' the drops are 4560 and 4572, which
    // is 12 times the same shifts. The slot's size falls by the same amount as the fax queue,
    // since no table after the queue depends on the match days.
    const Expected all[] = {{'e', 52891, 44956, 64735}, {'f', 51367, 43436, 63211}, {'g', 48319, 40396, 60163}};
    for (const Expected& e : all) {
        // The edition is fixed when the program is built, and offsetof sees only that build's
        // struct. A row is therefore tested only in the build that carries its letter, and
        // covering all three takes three builds.
        if (e.letter != EDITION_LETTER) continue;
        EXPECT_EQ(offsetof(ManagerSlot, fax), e.fax);
        EXPECT_EQ(offsetof(ManagerSlot, ledger), e.ledger);
        EXPECT_EQ(sizeof(ManagerSlot), e.slot);
    }
}

}  // namespace
}  // namespace vlm2
