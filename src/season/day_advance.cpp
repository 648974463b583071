// The daily fixture set-up and the calendar advance after a match day.
#include "season/day_advance.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

#include "club/commercial_income.h"
#include "club/player_generation.h"
#include "club/training.h"
#include "common/memos.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/message_queues.h"
#include "records/random.h"
#include "records/speed_memos.h"
#include "season/chairman_advice.h"
#include "season/club_calendar.h"
#include "season/cup_internal.h"
#include "season/cups.h"
#include "season/match_stats.h"
#include "season/team_selection.h"
#include "season/underhand.h"
#include "season/weekly_update.h"

namespace vlm2 {

int32_t set_up_league_days = 0;

namespace {

// A manager's fixture of today as the tables give it.
struct DayFixture {
    bool found = false;
    int32_t opponent = NO_OPPONENT;
    uint8_t tie_kind = 0;
    uint8_t competition = COMPETITION_NONE;
    uint8_t stage = 4;
    uint8_t leg = 0;
    int16_t first_leg_score = 0;
    int ties_in_round = 0;
};

// The opponent value of a pair for `club`: the second club when he is at
// home, the complement of the first when away; false for a bye or no match.
bool opponent_in_pair(FixturePair p, int club, int32_t& opponent) {
    // A bye, or a club byte past the club table (a damaged saved game).
    if (p.home >= ALL_CLUBS || p.away >= ALL_CLUBS) return false;
    if (p.home == club) {
        opponent = p.away;
        return true;
    }
    if (p.away == club) {
        opponent = ~static_cast<int32_t>(p.home);
        return true;
    }
    return false;
}

// Looks the club up in the round counter's ties (or second ties) of a draw.
// For second ties the first leg's stored result comes along.
template <class Draw>
bool find_tie(const Draw& draw, bool second, int club, DayFixture& out, int& round) {
    round = draw.round_counter;
    if (round < 0 || round >= Draw::ROUNDS) return false;
    const int n = std::clamp(second ? draw.second_ties_per_round[round] : draw.ties_per_round[round], 0, Draw::ROOM);
    for (int i = 0; i < n; ++i) {
        const FixturePair p = second ? draw.second_ties[round][i] : draw.ties[round][i];
        int32_t opponent;
        if (!opponent_in_pair(p, club, opponent)) continue;
        out.found = true;
        out.opponent = opponent;
        out.ties_in_round = n;
        if (second) {
            const int m = std::clamp(draw.ties_per_round[round], 0, Draw::ROOM);
            for (int j = 0; j < m; ++j) {
                const FixturePair first = draw.ties[round][j];
                if (first.home == p.away && first.away == p.home) out.first_leg_score = draw.results[round][j];
            }
        }
        return true;
    }
    return false;
}

DayFixture league_fixture(int club) {
    DayFixture f;
    const int d = clubs[club].division;
    if (d < 0 || d >= DIVISIONS) return f;
    const FixtureRound* round = league_round_of_day(d, set_up_league_days);
    if (round == nullptr) return f;
    const int pairs = std::min<int>(matches_per_round[d], PAIRS_PER_ROUND);
    for (int j = 0; j < pairs; ++j) {
        int32_t opponent;
        if (!opponent_in_pair(round->pairs[j], club, opponent)) continue;
        f.found = true;
        f.opponent = opponent;
        f.ties_in_round = pairs;
        break;
    }
    return f;
}

template <class Draw>
void european_first_leg(const Draw& draw, uint8_t code, int club, DayFixture& f, bool group_stage) {
    if (f.found) return;
    int round;
    if (!find_tie(draw, false, club, f, round)) return;
    f.competition = code;
    f.tie_kind = 0;
    f.leg = 2;
    if (group_stage) {
        f.stage = 4;
        return;
    }
    f.stage = static_cast<uint8_t>(cup_stage_of(round, Draw::ROUNDS));
    // The Champions Cup and Cup Winners Cup finals are one match, settled on
    // the day. The UEFA Cup final has two legs like its other rounds, so its
    // first leg stays a first leg: marked as a final it would go to extra
    // time and penalties, and be reported as the final, before the second.
    if (round >= Draw::ROUNDS - 1 && code != COMPETITION_UEFA_CUP) {
        f.tie_kind = 2;
        f.leg = 0;
    }
}

template <class Draw>
void european_second_leg(const Draw& draw, bool pending, uint8_t code, int club, DayFixture& f) {
    if (f.found || !pending) return;
    int round;
    if (!find_tie(draw, true, club, f, round)) return;
    f.competition = code;
    f.tie_kind = 4;
    f.stage = static_cast<uint8_t>(cup_stage_of(round, Draw::ROUNDS));
    f.leg = 3;
}

DayFixture find_day_fixture(const ManagerSlot& slot, DayType type) {
    DayFixture f;
    const int club = slot.club;
    if (club < 0 || club >= ALL_CLUBS) return f;
    int round = 0;
    switch (type) {
        case DayType::League:
            return league_fixture(club);
        case DayType::NationalCup:
            if (!find_tie(national_cup, false, club, f, round)) break;
            // A DFB-Pokal tie is decided on the day in every round; elsewhere
            // only the national cup final is marked, and a level tie is replayed.
            if constexpr (EDITION.id == EditionId::German)
                f.tie_kind = 2;
            else
                f.tie_kind = round == NationalCupDraw::ROUNDS - 1 ? 1 : 0;
            f.ties_in_round = televised_cup_ties(f.ties_in_round);
            f.competition = COMPETITION_NATIONAL_CUP;
            f.stage = static_cast<uint8_t>(cup_stage_of(round, NationalCupDraw::ROUNDS));
            f.leg = 0;
            break;
        case DayType::NationalCupReplays:
            if (!cup_pending.national_cup || !find_tie(national_cup, true, club, f, round)) break;
            f.tie_kind = 2;
            f.ties_in_round = televised_cup_ties(f.ties_in_round);
            f.competition = COMPETITION_NATIONAL_CUP;
            f.stage = static_cast<uint8_t>(cup_stage_of(round, NationalCupDraw::ROUNDS));
            f.leg = 1;
            break;
        case DayType::LeagueCup:
            if (!find_tie(league_cup, false, club, f, round)) break;
            f.tie_kind = 0;
            f.ties_in_round = televised_cup_ties(f.ties_in_round);
            f.competition = COMPETITION_LEAGUE_CUP;
            f.stage = static_cast<uint8_t>(cup_stage_of(round, LeagueCupDraw::ROUNDS));
            f.leg = league_cup_two_legged(round) ? 2 : 0;
            break;
        case DayType::LeagueCupReplays:
            if (!cup_pending.league_cup || !find_tie(league_cup, true, club, f, round)) break;
            f.ties_in_round = televised_cup_ties(f.ties_in_round);
            f.tie_kind = league_cup_two_legged(round) ? 4 : 2;
            if (f.tie_kind != 4) f.first_leg_score = 0;
            f.competition = COMPETITION_LEAGUE_CUP;
            f.stage = static_cast<uint8_t>(cup_stage_of(round, LeagueCupDraw::ROUNDS));
            f.leg = league_cup_two_legged(round) ? 3 : 1;
            break;
        case DayType::PlayOffFirstLegs: {
            const int d = clubs[club].division;
            if (d < 0 || d >= DIVISIONS || !find_tie(play_offs[d], false, club, f, round)) break;
            f.competition = COMPETITION_NONE;
            const bool final = round >= PLAY_OFF_STAGES - 1;
            f.tie_kind = final ? 2 : 0;
            f.stage = final ? 0 : 4;
            break;
        }
        case DayType::PlayOffSecondLegs: {
            const int d = clubs[club].division;
            if (d < 0 || d >= DIVISIONS || play_offs[d].round_counter != 0) break;
            if (!find_tie(play_offs[d], true, club, f, round)) break;
            f.competition = COMPETITION_NONE;
            f.tie_kind = 4;
            f.stage = 4;
            break;
        }
        case DayType::Friendly: {
            // Friendly days passed before today: the index of today's date.
            const int k = calendar.friendly_counter;
            if (k < 0 || k >= 4 || slot.friendlies[k] == NO_OPPONENT) break;
            const int32_t opponent = slot.friendlies[k];
            if (opponent < 0 || opponent >= ALL_CLUBS) break;
            f.found = true;
            f.opponent = slot.friendly_venues[k] ? ~opponent : opponent;
            f.ties_in_round = 1;
            break;
        }
        case DayType::EuropeanFirstLegsTwo:
        case DayType::EuropeanFirstLegsAll: {
            const bool group_stage = champions_cup.round_counter < CHAMPIONS_CUP_GROUP_DAYS;
            european_first_leg(champions_cup, COMPETITION_CHAMPIONS_CUP, club, f, group_stage);
            european_first_leg(uefa_cup, COMPETITION_UEFA_CUP, club, f, false);
            if (type == DayType::EuropeanFirstLegsAll)
                european_first_leg(cup_winners_cup, COMPETITION_CUP_WINNERS_CUP, club, f, false);
            break;
        }
        case DayType::EuropeanSecondLegsTwo:
        case DayType::EuropeanSecondLegsAll: {
            // Through the group stage both European days play group matches.
            if (champions_cup.round_counter < CHAMPIONS_CUP_GROUP_DAYS)
                european_first_leg(champions_cup, COMPETITION_CHAMPIONS_CUP, club, f, true);
            else
                european_second_leg(champions_cup, cup_pending.champions_cup, COMPETITION_CHAMPIONS_CUP, club, f);
            european_second_leg(uefa_cup, cup_pending.uefa_cup, COMPETITION_UEFA_CUP, club, f);
            if (type == DayType::EuropeanSecondLegsAll)
                european_second_leg(cup_winners_cup, cup_pending.cup_winners_cup, COMPETITION_CUP_WINNERS_CUP, club, f);
            break;
        }
        default:
            break;
    }
    return f;
}

int statistics_column_of(uint8_t competition) {
    switch (competition) {
        case COMPETITION_NATIONAL_CUP:
        case COMPETITION_LEAGUE_CUP:
            return STAT_CUPS;
        case COMPETITION_NONE:
            return STAT_LEAGUE;
        default:
            return STAT_EUROPE;
    }
}

// Today's fixture fields of the slot as the set-up finds them: no
// opponent and a league stage when there is no match.
void set_today_fixture(ManagerSlot& slot, const DayFixture& f) {
    slot.opponent = NO_OPPONENT;
    slot.stage = 4;
    if (!f.found) return;
    slot.opponent = f.opponent;
    slot.tie_kind = f.tie_kind;
    slot.competition = f.competition;
    slot.stage = f.stage;
    slot.leg = f.leg;
    slot.first_leg_score = f.first_leg_score;
    today_competition_column = statistics_column_of(f.competition);
}

// The clubs of a found fixture made ready to play: squads of clubs from
// outside the league filled, and the referee drawn.
void ready_fixture_clubs(ManagerSlot& slot, const DayFixture& f) {
    const int opponent = f.opponent >= 0 ? f.opponent : ~f.opponent;
    if (slot.club >= LEAGUE_CLUBS) fill_club_squad(slot.club);
    if (opponent >= LEAGUE_CLUBS && opponent < ALL_CLUBS) fill_club_squad(opponent);
    slot.referee = static_cast<uint8_t>(random_below(REFEREE_COUNT));
}

// The skills the daily set-up rates the player by: fitness lowered by
// (10 - morale / 10), which gives the effective-skill factor
// (FT - (10 - morale / 10)) x (ST + 100) / 200 of the line ratings.
SkillBytes daily_rating_skills(const Player& p) {
    SkillBytes skills;
    std::memcpy(skills.data(), p.skills, skills.size());
    const int ft = p.skill(SKILL_FITNESS) - (10 - p.morale / 10);
    skills[SKILL_FITNESS - 1] = static_cast<uint8_t>(std::clamp(ft, 0, 255));
    return skills;
}

// The first line with the largest of the four line ratings.
int best_line_of(const LineRatingSet& all) {
    int best = LINE_GOALKEEPER;
    for (int line = LINE_DEFENDER; line <= LINE_ATTACKER; ++line)
        if (all[static_cast<std::size_t>(line)] > all[static_cast<std::size_t>(best)]) best = line;
    return best;
}

struct LineRatings {
    int rating[4];
    int best_line;
};

// The daily ratings of the player at record `index`: the four line ratings
// of his daily skills and the best of them (ties stay with the earlier line).
LineRatings daily_line_ratings(const Player& p, std::size_t index) {
    const LineRatingSet all = record_line_ratings_of_skills(index, daily_rating_skills(p));
    LineRatings r{};
    for (int line = LINE_GOALKEEPER; line <= LINE_ATTACKER; ++line)
        r.rating[line] = all[static_cast<std::size_t>(line)];
    r.best_line = best_line_of(all);
    return r;
}

// Each record's daily best line with the bytes it came from: his ten skills
// and his morale, all that `daily_rating_skills` reads. Every fixture day
// rates every player, and most have the same skills and morale as last time.
// A slot answers only for exactly the bytes it holds, so it cannot go stale
// and nothing clears it. A slot never filled holds the bytes of a record of
// zeros with their best line, so it needs no mark of its own: the day's
// sweep compares three fields and goes on.
struct DailyPositionSlot {
    uint64_t skills_low = 0;   // skills 1..8 as the record holds them
    uint16_t skills_high = 0;  // skills 9 and 10
    uint8_t morale = 0;
    uint8_t best_line = 0;
};
std::array<DailyPositionSlot, PLAYERS> daily_positions;

// Every slot as never filled: cleared byte for byte, padding too, with the
// best line of a record of zeros.
void empty_daily_positions() {
    const auto best = static_cast<uint8_t>(best_line_of(line_ratings_of_skills(daily_rating_skills(Player{}))));
    std::memset(static_cast<void*>(daily_positions.data()), 0, sizeof daily_positions);
    for (DailyPositionSlot& slot : daily_positions) slot.best_line = best;
}
const bool daily_positions_emptied = (empty_daily_positions(), true);

// Rates the player at record `index` into his slot.
inline void refill_daily_slot(DailyPositionSlot& slot, const Player& p, std::size_t index) {
    slot.best_line = static_cast<uint8_t>(record_best_line_of_skills(index, daily_rating_skills(p)));
    std::memcpy(&slot.skills_low, p.skills, 8);
    std::memcpy(&slot.skills_high, p.skills + 8, 2);
    slot.morale = p.morale;
}

// Gives the player at record `index` the line he rates best at today.
[[gnu::always_inline]] inline void set_daily_position(Player& p, DailyPositionSlot& slot, std::size_t index) {
    static_assert(sizeof(p.skills) == 10);
    uint64_t low;
    uint16_t high;
    std::memcpy(&low, p.skills, 8);
    std::memcpy(&high, p.skills + 8, 2);
    if (slot.skills_low != low || slot.skills_high != high || slot.morale != p.morale || !memos_enabled()) [[unlikely]]
        refill_daily_slot(slot, p, index);
    p.position = slot.best_line;
}

// The line of a line-up slot: 0 keeper, then the formation's defenders,
// midfielders and attackers; -1 outside the eleven.
int line_of_slot(const Club& club, int slot) {
    if (slot == 0) return LINE_GOALKEEPER;
    if (slot >= TEAM_PLAYERS) return -1;
    const int d = club.defenders, m = club.midfielders;
    if (slot <= d) return LINE_DEFENDER;
    if (slot <= d + m) return LINE_MIDFIELDER;
    return LINE_ATTACKER;
}

void settle_sponsor_bonus(ManagerSlot& slot) {
    // The sponsor byte is the firm's row + 1, 0 for none.
    if (slot.television_today == 0 || slot.sponsor == 0 || slot.club < 0 || slot.club >= ALL_CLUBS) return;
    if (random_below(5) != 3 || clubs[slot.club].last_six[5] != RESULT_WIN) return;
    const bool weekly = slot.sponsor <= SPONSOR_ROWS && sponsors[slot.sponsor - 1].payment == PAID_WEEKLY;
    if (weekly && random_below(2) == 0) {
        push_notice(NOTICE_SPONSOR_EXTENDED, 0);
        slot.sponsor_weeks = static_cast<uint8_t>(std::min(slot.sponsor_weeks + 5, 255));
        return;
    }
    const int64_t bonus = weekly ? int64_t{2} * slot.sponsor_amount : slot.sponsor_amount / 10;
    const int32_t amount = static_cast<int32_t>(std::min<int64_t>(bonus, CASH_CAP));
    push_notice(NOTICE_SPONSOR_BONUS, amount);
    receive_income(amount, INCOME_SPONSORSHIP);
}

void settle_bet(ManagerSlot& slot) {
    if (slot.bet_outcome == 0 || slot.club < 0 || slot.club >= ALL_CLUBS) return;
    const int outcome = slot.bet_outcome;
    const bool on_defeat = outcome == RESULT_DEFEAT;
    if (outcome >= RESULT_WIN && outcome <= RESULT_DEFEAT && clubs[slot.club].last_six[5] == outcome) {
        const int32_t winnings = bet_winnings(slot.bet_stake, slot.bet_odds, outcome);
        receive_income(winnings, INCOME_MISCELLANEOUS);
        push_phone_message((on_defeat ? PHONE_BET_WON_ON_DEFEAT : PHONE_BET_WON) + random_below(3), winnings);
    } else {
        push_phone_message(on_defeat ? PHONE_BET_LOST_ON_DEFEAT + random_below(2) : PHONE_BET_LOST, 0);
    }
    slot.bet_outcome = 0;
}

void check_positions(ManagerSlot& slot) {
    if (slot.club < 0 || slot.club >= ALL_CLUBS) return;
    const Club& club = clubs[slot.club];
    const auto table = players();
    for (int s = 0; s < std::min<int>(club.squad_size, SQUAD_MAX); ++s) {
        const int index = club.squad[s];
        if (index < 0 || index >= static_cast<int>(table.size())) continue;
        Player& p = table[index];
        slot.natural_position[s] = p.position;
        const int line = line_of_slot(club, s);
        if (line < 0 || line == p.position) continue;
        // Rated here, not kept by the daily slot: only the few in the eleven
        // out of their line get here.
        const LineRatings r = daily_line_ratings(p, static_cast<std::size_t>(index));
        // Out of his line and clearly worse there; morale stays at least 1.
        if (r.rating[line] * 100 < r.rating[r.best_line] * 90 && p.morale > 1) --p.morale;
    }
}

// The level a club's record division is compared at: the German regional
// leagues are one level; elsewhere each division is its own.
int record_level_of(int division) {
    if constexpr (EDITION.id == EditionId::German) return division_level(division);
    return division;
}

void update_best_positions() {
    const LeaguePlaces places = find_league_positions();
    for (int c = 0; c < LEAGUE_CLUBS; ++c) {
        Club& club = clubs[c];
        const int place = places[static_cast<std::size_t>(c)];
        if (place < 0) continue;
        if (place < club.best_place_season) club.best_place_season = static_cast<uint8_t>(place);
        if (record_level_of(club.division) == record_level_of(club.best_division) &&
            club.best_place_season < club.best_position) {
            club.best_position = club.best_place_season;
            club.season_of_best = static_cast<uint8_t>(calendar.season);
            club.best_division = club.division;
        }
    }
}

void rate_every_position() {
    for (Club& club : clubs) club.rigged = 0;
    pick_computer_teams();
    // The table and the slots are walked side by side by pointer, two
    // records a round: the sweep visits every record on every fixture day,
    // and most only compare their bytes with their slot's.
    const auto table = players();
    if (table.size() != PLAYERS) return;  // no table
    static_assert(std::tuple_size_v<decltype(daily_positions)> == PLAYERS);
    static_assert((PLAYERS - FIRST_REAL_PLAYER) % 2 == 0, "the sweep takes the records two at a time");
    DailyPositionSlot* const slots = daily_positions.data();
    const auto rate = [slots](Player& p, DailyPositionSlot& slot) {
        if (p.club != 0) set_daily_position(p, slot, static_cast<std::size_t>(&slot - slots));
    };
    DailyPositionSlot* slot = slots + FIRST_REAL_PLAYER;
    Player* const end = table.data() + PLAYERS;
    for (Player* p = table.data() + FIRST_REAL_PLAYER; p != end; p += 2, slot += 2) {
        rate(p[0], slot[0]);
        rate(p[1], slot[1]);
    }
}

}  // namespace

void forget_daily_position_memos() { empty_daily_positions(); }

void add_daily_position_memo_bytes(StateBytes& out) { add_state_bytes(out, daily_positions); }

int cup_stage_of(int round, int rounds) {
    if (round >= rounds - 1) return 0;
    if (round == rounds - 2) return 1;
    if (round == rounds - 3) return 2;
    return 3;
}

void set_cup_stage(int round, int rounds) { current_slot().stage = static_cast<uint8_t>(cup_stage_of(round, rounds)); }

namespace {

void build_manager_calendars() {
    for (int m = 0; m < std::clamp(manager_count, 0, MANAGER_SLOTS); ++m) {
        ManagerSlot& slot = manager_slots[m];
        if (slot.club >= 0 && slot.club < ALL_CLUBS) build_club_calendar(slot.club, slot.club_calendar);
    }
}

// Whether the advance, having set up `day`, goes straight on to set up the
// next day with no week's turn between: the managers' calendars of `day`
// are then read by nothing (only the week's training and the saved game
// read them), and the next day's set-up builds them whole again.
bool calendars_left_to_next_day(int day) {
    return day < SEASON_LAST_DAY && (day + 1) % 7 != 0 && day_is_passed_over(day);
}

// The daily set-up; `build_calendars` false leaves the managers' calendars
// to the next day's set-up.
void set_up_day(bool build_calendars) {
    const DayType type = day_type_of(calendar.day);
    const int managers = std::clamp(manager_count, 0, MANAGER_SLOTS);

    for (int m = 0; m < managers; ++m) {
        CurrentManagerScope scope(m);
        settle_sponsor_bonus(current_slot());
        current_slot().television_today = 0;
    }

    for (int m = 0; m < managers; ++m) {
        CurrentManagerScope scope(m);
        ManagerSlot& slot = current_slot();
        slot.match_flag = 0;
        const DayFixture f = find_day_fixture(slot, type);
        set_today_fixture(slot, f);
        if (f.found) {
            slot.television_today = award_tv_coverage(f.opponent, static_cast<int>(type), f.ties_in_round) ? 1 : 0;
            ready_fixture_clubs(slot, f);
        }
        if (build_calendars && slot.club >= 0 && slot.club < ALL_CLUBS)
            build_club_calendar(slot.club, slot.club_calendar);
    }

    if (type == DayType::League) ++set_up_league_days;
    if (calendar.league_days_played > 0) update_best_positions();
    if (type != DayType::None || calendar.day == 5) rate_every_position();

    for (int m = 0; m < managers; ++m) {
        CurrentManagerScope scope(m);
        ManagerSlot& slot = current_slot();
        check_positions(slot);
        settle_bet(slot);
        advice_turn_flag = 1;
        if (calendar.day % 7 == 5) {
            for (int k = 0; k < 3; ++k) {
                if (slot.chairman_matters[k] == 0 || slot.matter_countdowns[k] == 0) continue;
                if (--slot.matter_countdowns[k] == 0 && slot.chairman_summons == 0) slot.chairman_summons = 1;
            }
        }
        post_pending_news();
        apply_training_camp_day();
        // The list holds one day's new bans: the post-match news has told of them.
        suspension_lists[static_cast<std::size_t>(m)] = SuspensionList{};
    }
}

}  // namespace

void set_up_day_fixtures() { set_up_day(true); }

void set_up_friendly_fixture(int manager) {
    if (manager < 0 || manager >= std::clamp(manager_count, 0, MANAGER_SLOTS)) return;
    CurrentManagerScope scope(manager);
    ManagerSlot& slot = current_slot();
    const DayFixture f = find_day_fixture(slot, DayType::Friendly);
    set_today_fixture(slot, f);
    if (f.found) ready_fixture_clubs(slot, f);
}

bool day_is_passed_over(int day) {
    switch (day_type_of(day)) {
        case DayType::None:
            return true;
        case DayType::NationalCupReplays:
            return cup_pending.national_cup == 0;
        case DayType::LeagueCupReplays:
            return cup_pending.league_cup == 0;
        case DayType::Friendly: {
            // The counter, moved on when the day was reached, names its date.
            const int k = calendar.friendly_counter;
            if (k < 0 || k >= 4) return true;
            for (int m = 0; m < std::clamp(manager_count, 0, MANAGER_SLOTS); ++m)
                if (manager_slots[m].friendlies[k] != NO_OPPONENT) return false;
            return true;
        }
        default:
            return false;
    }
}

void advance_calendar(bool anyone_played) {
    calendar.previous_day = calendar.day;
    while (calendar.day < SEASON_LAST_DAY) {
        ++calendar.day;
        if (calendar.day % 7 == 0) {
            if (!anyone_played) {
                for (int m = 0; m < std::clamp(manager_count, 0, MANAGER_SLOTS); ++m) {
                    for (int s = 0; s < LEDGER_SLOTS; ++s)
                        if (s != LEDGER_SEASON_TICKETS && is_match_day_ledger_slot(s))
                            manager_slots[m].ledger[s].week = 0;
                }
            }
            run_weekly_update();
        }
        if (day_type_of(calendar.day) == DayType::Friendly) ++calendar.friendly_counter;
        const bool calendars_built = !calendars_left_to_next_day(calendar.day);
        set_up_day(calendars_built);
        // The set-up changes nothing that passes a day over; should it ever,
        // a day left without its calendars gets them before anything reads them.
        if (!calendars_built && !calendars_left_to_next_day(calendar.day)) build_manager_calendars();
        if (!day_is_passed_over(calendar.day)) break;
    }
}

void reset_day_advance() { set_up_league_days = 0; }

}  // namespace vlm2
