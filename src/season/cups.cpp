// Knock-out competitions: deciding ties, replays and second legs, the
// Champions Cup groups, the competition step after each match day and the
// list of a day's ties. The draws themselves are in cup_draws.cpp.
#include "season/cups.h"

#include <cstring>

#include "records/calendar.h"
#include "records/league_tables.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "season/cup_internal.h"
#include "season/match_stats.h"

namespace vlm2 {

// The season's competition state, shared by the draws, the day's fixture list and the step after
// each match day. A round_counter names the round being played until its last match is over; it is
// then raised and the next draw reads the results of the round before it. The ties, results and
// second ties are held in rows by round. The pending flags tell a replay or second-leg day whether
// it has anything to play.
NationalCupDraw national_cup{};
LeagueCupDraw league_cup{};
std::array<PlayOffDraw, DIVISIONS> play_offs{};
ChampionsCupDraw champions_cup{};
UefaCupDraw uefa_cup{};
CupWinnersCupDraw cup_winners_cup{};
CupPendingFlags cup_pending{};
CompetitionWinners competition_winners{};
EuropeanQualifiers european_qualifiers{};
ChampionsCupGroups champions_groups{};

namespace {
// The default receiver of toss results: it passes the club on to the match day's record.
class DayRecordTossMark final : public TieTossMark {
public:
    void tie_won_by_toss(int club) override { mark_tie_won_by_toss(club); }
};
DayRecordTossMark day_record_toss_mark;
}  // namespace

// constinit makes the compiler insist on constant initialisation, so the seam is ready before any
// dynamic initialiser runs. decide_drawn_tie reports through it and not to the object directly.
constinit Seam<TieTossMark> tie_toss_mark_seam{day_record_toss_mark};
// Returns the default receiver itself, whatever the seam refers to at the time.
TieTossMark& match_record_toss_mark() { return day_record_toss_mark; }

// Gives the index into a club's progress bytes, or -1 for a competition without one, such as the
// play-offs, which are listed as COMPETITION_NONE. Test for -1 before indexing.
int progress_slot_of_competition(int code) {
    switch (code) {
        case COMPETITION_NATIONAL_CUP:
            return PROGRESS_NATIONAL_CUP;
        case COMPETITION_LEAGUE_CUP:
            return PROGRESS_LEAGUE_CUP;
        case COMPETITION_CHAMPIONS_CUP:
            return PROGRESS_CHAMPIONS_CUP;
        case COMPETITION_CUP_WINNERS_CUP:
            return PROGRESS_CUP_WINNERS_CUP;
        case COMPETITION_UEFA_CUP:
            return PROGRESS_UEFA_CUP;
        default:
            return -1;
    }
}

// ---- deciding ties ----

void decide_drawn_tie(uint8_t& settled_by, uint8_t& winner, uint8_t first, uint8_t second, TieForm form) {
    // The manager is made current only to read his byte; whoever was current
    // before stays current afterwards.
    CurrentManagerScope keep(current_manager);
    bool first_through = false;
    // The first club's manager is looked up first, so when both clubs are managed it is his
    // shoot-out that counts and the second manager's byte is not read.
    int manager = find_manager_of_club(first);
    uint8_t his_club = first;
    if (manager < 0) {
        manager = find_manager_of_club(second);
        his_club = second;
    }
    if (manager >= 0) {
        current_manager = manager;
        const bool his_club_won = current_slot().shoot_out == 1;
        // The first club goes through if it is his and won, or if it is not his and his club lost.
        // Comparing the two truth values covers both: for the second club's manager after a
        // defeat, false equals false gives true.
        first_through = (his_club == first) == his_club_won;
    } else {
        // Either way of reading the toss ends with settled_by equal to it: a toss of 1 sends the
        // first club through as drawn and the second as played, and both store 1.
        const uint8_t toss = random_below(2) != 0 ? 1 : 2;
        // As drawn, 1 names the pair's first club; as played, its second.
        first_through = (form == TieForm::AsDrawn) == (toss == 1);
    }
    winner = first_through ? first : second;
    // The three collectors below pass their clubs so that 1 stands for the home club of the
    // original draw and 2 for its opponent, even where the deciding match had the grounds
    // exchanged.
    if (form == TieForm::AsDrawn)
        settled_by = first_through ? 1 : 2;
    else
        settled_by = first_through ? 2 : 1;
    // Only a toss is reported; a shoot-out played by a manager is not.
    if (manager < 0) tie_toss_mark_seam->tie_won_by_toss(winner);
}

void collect_winners_with_replays(int tie_count, int second_tie_count, std::span<uint8_t> winners,
                                  std::span<const FixturePair> ties, std::span<const int16_t> results,
                                  std::span<const int16_t> second_results, std::span<const FixturePair> second_ties,
                                  std::span<uint8_t> settled_by) {
    // The shortest of these spans limits the loop, and a negative count gives no passes.
    // settled_by is not part of the limit, so the caller must supply one long enough.
    const int n = std::min(
        {tie_count, static_cast<int>(winners.size()), static_cast<int>(ties.size()), static_cast<int>(results.size())});
    const int replays = std::clamp(second_tie_count, 0, static_cast<int>(second_ties.size()));
    for (int i = 0; i < n; ++i) {
        const FixturePair tie = ties[i];
        const int h = home_goals(results[i]), a = away_goals(results[i]);
        if (h != a) {
            winners[i] = h > a ? tie.home : tie.away;
            continue;
        }
        int replay = -1;
        // Replays are packed without gaps, so the number of a tie is not the number of its replay.
        // The away club identifies it, being at home in the replay; this relies on a club having
        // one tie per round.
        for (int j = 0; j < replays && replay < 0; ++j)
            if (second_ties[j].home == tie.away) replay = j;
        if (replay < 0) {
            // No replay was set up for a level tie: settle the tie itself.
            decide_drawn_tie(settled_by[i], winners[i], tie.home, tie.away, TieForm::AsDrawn);
            continue;
        }
        const FixturePair r = second_ties[replay];
        const int rh = home_goals(second_results[replay]), ra = away_goals(second_results[replay]);
        // The replay's score alone decides, without away goals. If it is level too, the settlement
        // is stored under the replay's number: for tie 7 with replay 2 that is settled_by[2].
        if (rh != ra)
            winners[i] = rh > ra ? r.home : r.away;
        else
            decide_drawn_tie(settled_by[replay], winners[i], r.home, r.away, TieForm::AsPlayed);
    }
}

void collect_tie_winners(int tie_count, std::span<uint8_t> winners, std::span<const FixturePair> ties,
                         std::span<const int16_t> results, std::span<uint8_t> settled_by) {
    const int n = std::min(
        {tie_count, static_cast<int>(winners.size()), static_cast<int>(ties.size()), static_cast<int>(results.size())});
    for (int i = 0; i < n; ++i) {
        // settled_by is written only for level matches; a tie won on goals leaves its byte as it
        // was.
        const int h = home_goals(results[i]), a = away_goals(results[i]);
        if (h != a)
            winners[i] = h > a ? ties[i].home : ties[i].away;
        else
            decide_drawn_tie(settled_by[i], winners[i], ties[i].home, ties[i].away, TieForm::AsDrawn);
    }
}

void collect_two_leg_winners(int tie_count, std::span<uint8_t> winners, std::span<const FixturePair> ties,
                             std::span<const int16_t> results, std::span<const int16_t> second_results,
                             std::span<uint8_t> settled_by) {
    const int n = std::min({tie_count, static_cast<int>(winners.size()), static_cast<int>(ties.size()),
                            static_cast<int>(second_results.size())});
    for (int i = 0; i < n; ++i) {
        const uint8_t A = ties[i].home, B = ties[i].away;  // A at home first, B second
        // The second leg's home goals belong to B. If A wins 2-1 at home and loses 0-1 away, both
        // total 2; B scored one away goal and A none, so B goes through.
        const int a_first = home_goals(results[i]), b_first = away_goals(results[i]);
        const int b_second = home_goals(second_results[i]), a_second = away_goals(second_results[i]);
        const int a_total = a_first + a_second, b_total = b_first + b_second;
        if (a_total != b_total) {
            winners[i] = a_total > b_total ? A : B;
        } else if (b_first != a_second) {
            winners[i] = b_first > a_second ? B : A;
            settled_by[i] = b_first > a_second ? SETTLED_SECOND_ON_AWAY_GOALS : SETTLED_FIRST_ON_AWAY_GOALS;
        } else {
            // Equal totals and equal away goals mean that both legs had the same home and away
            // score, such as 1-0 and 1-0. The second leg was played at B's ground, so B is passed
            // first in the as-played form.
            decide_drawn_tie(settled_by[i], winners[i], B, A, TieForm::AsPlayed);
        }
    }
}

// ---- replays and second legs ----

namespace {

// Replays, clubs exchanged, for the level ties of a round.
template <class Draw>
void set_up_level_replays(Draw& draw, int round) {
    if (round < 0 || round >= Draw::ROUNDS) return;
    // k numbers the replays on its own, so ties 1 and 4 become replays 0 and 1. Byes lie beyond
    // the tie count and are not reached.
    int k = 0;
    for (int i = 0; i < draw.ties_per_round[round] && i < Draw::ROOM; ++i) {
        if (home_goals(draw.results[round][i]) != away_goals(draw.results[round][i])) continue;
        const FixturePair t = draw.ties[round][i];
        draw.second_ties[round][k++] = FixturePair{t.away, t.home};
    }
    // Stored even when it is 0: advance_cup_day reads that as a finished round and draws the next.
    draw.second_ties_per_round[round] = k;
}

// A second leg, clubs exchanged, for every tie of a round; the count is 0
// for a single-tie round when that is a one-match final.
template <class Draw>
void set_up_second_legs(Draw& draw, int round, bool single_final) {
    if (round < 0 || round >= Draw::ROUNDS) return;
    const int n = std::clamp(draw.ties_per_round[round], 0, Draw::ROOM);
    for (int i = 0; i < n; ++i) {
        const FixturePair t = draw.ties[round][i];
        // A second leg keeps the number of its tie, which collect_two_leg_winners relies on when
        // it reads both results with one index.
        draw.second_ties[round][i] = FixturePair{t.away, t.home};
    }
    draw.second_ties_per_round[round] = (single_final && n == 1) ? 0 : n;
}

template <class Draw>
int32_t second_count(const Draw& draw) {
    // Once a competition is over its counter lies past the last round; this then answers 0 and
    // reads no row.
    const int r = draw.round_counter;
    return r >= 0 && r < Draw::ROUNDS ? draw.second_ties_per_round[r] : 0;
}

// draw_play_offs makes the same comparison with 4. The two must agree, or a division would be
// advanced without being drawn.
bool has_play_offs(int division) { return EDITION.play_off_clubs[division] == 4; }

}  // namespace

void set_up_replays(int kind) { set_up_replays(kind, day_type_of(calendar.day)); }

void set_up_replays(int kind, DayType today) {
    switch (kind) {
        case CUP_NATIONAL:
            // The DFB-Pokal decides every tie on the day.
            if (EDITION.id != EditionId::German) set_up_level_replays(national_cup, national_cup.round_counter);
            break;
        case CUP_LEAGUE:
            if (EDITION.league_cup_rounds == 0) break;
            if (league_cup_two_legged(league_cup.round_counter))
                set_up_second_legs(league_cup, league_cup.round_counter, false);
            else
                set_up_level_replays(league_cup, league_cup.round_counter);
            break;
        case CUP_PLAY_OFFS:
            // Always round 0: the play-off semi-finals have two legs, the final is one match.
            for (int d = 0; d < DIVISIONS; ++d)
                if (has_play_offs(d)) set_up_second_legs(play_offs[d], 0, false);
            break;
        case CUP_EUROPEAN:
            // Group matches have no second leg; the return games are matchdays of their own in the
            // ties table.
            if (champions_cup.round_counter >= CHAMPIONS_CUP_GROUP_DAYS)
                set_up_second_legs(champions_cup, champions_cup.round_counter, true);
            set_up_second_legs(uefa_cup, uefa_cup.round_counter, false);
            // The Cup Winners Cup plays only on the days that include all three cups, so on the
            // other days its second legs are left alone.
            if (today == DayType::EuropeanFirstLegsAll)
                set_up_second_legs(cup_winners_cup, cup_winners_cup.round_counter, true);
            break;
        default:
            break;
    }
}

// ---- the Champions Cup groups ----

bool compare_group_rows(int a, int b) {
    const Club& ca = champions_groups.rows[a];
    const Club& cb = champions_groups.rows[b];
    // True means that a ranks below b. Points come first, then goal difference, goals scored, away
    // wins and away goals. With 7 points against 9 the answer is true. Rows equal in everything
    // give false, so the sort leaves them in their present order.
    if (ca.league_points != cb.league_points) return ca.league_points < cb.league_points;
    const int fa = ca.home_goals_for + ca.away_goals_for, fb = cb.home_goals_for + cb.away_goals_for;
    const int da = fa - ca.home_goals_against - ca.away_goals_against;
    const int db = fb - cb.home_goals_against - cb.away_goals_against;
    if (da != db) return da < db;
    if (fa != fb) return fa < fb;
    if (ca.away_won != cb.away_won) return ca.away_won < cb.away_won;
    return ca.away_goals_for < cb.away_goals_for;
}

void update_european_groups() {
    // Books the matchday the counter points to, so it must run once per matchday and before the
    // counter is raised; a second run would count the same results twice.
    const int round = champions_cup.round_counter;
    if (round < 0 || round >= CHAMPIONS_CUP_GROUP_DAYS) return;
    const auto row_of = [](uint8_t club) {
        for (int i = 0; i < CHAMPIONS_CUP_CLUBS; ++i)
            if (champions_groups.roster[i] == club) return i;
        return -1;
    };
    for (int i = 0; i < champions_cup.ties_per_round[round] && i < ChampionsCupDraw::ROOM; ++i) {
        const int hr = row_of(champions_cup.ties[round][i].home);
        const int ar = row_of(champions_cup.ties[round][i].away);
        // A club missing from the roster has no row to book to, so the whole match is skipped.
        if (hr < 0 || ar < 0) continue;
        const int gh = home_goals(champions_cup.results[round][i]);
        const int ga = away_goals(champions_cup.results[round][i]);
        book_table_row_result(champions_groups.rows[hr], champions_groups.rows[ar], gh, ga, GROUP_WIN_POINTS,
                              GROUP_DRAW_POINTS);
    }
    // Sorts each group's four roster numbers best first by exchanging neighbours, with three, two
    // and then one comparison. Only the numbers move: roster and rows stay in place, and the
    // quarter-final draw finds its clubs through this order.
    for (int g = 0; g < CHAMPIONS_CUP_CLUBS / 4; ++g) {
        uint8_t* order = champions_groups.order.data() + 4 * g;
        for (int pass = 0; pass < 3; ++pass)
            for (int j = 0; j <= 2 - pass; ++j)
                if (compare_group_rows(order[j], order[j + 1])) std::swap(order[j], order[j + 1]);
    }
}

// ---- the competition step ----

namespace {

// A domestic cup's day: its level ties are set up as replays, and with
// none the next round is drawn at once.
template <class Draw>
void advance_cup_day(Draw& draw, uint8_t& pending, int cup, DayType type) {
    // Noted before the counter can move, so it names the round just played.
    draw.last_round_played = draw.round_counter;
    set_up_replays(cup, type);
    // With replays due the counter stays, because the replay day lists and decides the same round.
    // Otherwise it is raised first, since the draw takes its winners from the round before the
    // counter.
    if (second_count(draw) != 0) {
        pending = 1;
    } else {
        pending = 0;
        ++draw.round_counter;
        draw_cup_round(cup);
    }
}

// A domestic cup's replay day draws the next round. A replay day without
// replays is passed over by the day advance.
template <class Draw>
void advance_replay_day(Draw& draw, uint8_t pending, int cup) {
    if (pending == 0) return;
    ++draw.round_counter;
    draw_cup_round(cup);
}

void advance_european_first_legs(DayType type) {
    uefa_cup.last_round_played = uefa_cup.round_counter;
    set_up_replays(CUP_EUROPEAN, type);
    // Tells the second-legs day whether there are UEFA Cup matches to list. It is read after
    // set_up_replays has written the count.
    cup_pending.uefa_cup = second_count(uefa_cup) != 0;
    if (type == DayType::EuropeanFirstLegsAll) {
        cup_winners_cup.last_round_played = cup_winners_cup.round_counter;
        cup_pending.cup_winners_cup = second_count(cup_winners_cup) != 0;
    }
    // In the group stage this day is an ordinary matchday. The tables are booked before the
    // counter is raised, and the pending flag is set so that the second-legs day takes the path
    // that advances this cup again. Counter 0 thus becomes 1 today and 2 on that day.
    if (champions_cup.round_counter < CHAMPIONS_CUP_GROUP_DAYS) {
        update_european_groups();
        champions_cup.last_round_played = champions_cup.round_counter;
        cup_pending.champions_cup = 1;
        ++champions_cup.round_counter;
    } else {
        champions_cup.last_round_played = champions_cup.round_counter;
        set_up_replays(CUP_EUROPEAN, type);
        cup_pending.champions_cup = second_count(champions_cup) != 0;
    }
    if (cup_pending.champions_cup == 0) {
        // The Champions Cup final was played today, and with it the Cup
        // Winners Cup's single final.
        ++cup_winners_cup.round_counter;
        // The UEFA Cup is left out of this draw because its final has a second leg still to come.
        ++champions_cup.round_counter;
        draw_cup_round(CUP_CHAMPIONS_AND_CUP_WINNERS);
    }
}

void advance_european_second_legs(DayType type) {
    // The UEFA Cup has just finished a round's second legs, so it advances on both kinds of
    // second-legs day.
    ++uefa_cup.round_counter;
    if (champions_cup.round_counter < CHAMPIONS_CUP_GROUP_DAYS) {
        update_european_groups();
        champions_cup.last_round_played = champions_cup.round_counter;
    }
    if (cup_pending.champions_cup != 0) {
        // On a day with two cups the Cup Winners Cup has not played, so its counter stays where it
        // is.
        if (type == DayType::EuropeanSecondLegsAll) ++cup_winners_cup.round_counter;
        ++champions_cup.round_counter;
        draw_cup_round(CUP_EUROPEAN);
    } else {
        // The Champions Cup final was settled on the first-legs day, so only the UEFA Cup has a
        // winner to record.
        draw_cup_round(CUP_UEFA);
    }
}

}  // namespace

void advance_competitions(int day_type) {
    const DayType type = static_cast<DayType>(day_type);
    switch (type) {
        case DayType::League:
            ++calendar.league_days_played;
            // The play-off pairs are read from the division tables, so the last day's results must
            // be in them before this is called.
            if (calendar.day == last_league_day()) draw_cup_round(CUP_PLAY_OFFS);
            break;
        case DayType::NationalCup:
            advance_cup_day(national_cup, cup_pending.national_cup, CUP_NATIONAL, type);
            break;
        case DayType::NationalCupReplays:
            advance_replay_day(national_cup, cup_pending.national_cup, CUP_NATIONAL);
            break;
        case DayType::LeagueCup:
            advance_cup_day(league_cup, cup_pending.league_cup, CUP_LEAGUE, type);
            break;
        case DayType::LeagueCupReplays:
            advance_replay_day(league_cup, cup_pending.league_cup, CUP_LEAGUE);
            break;
        case DayType::PlayOffFirstLegs: {
            bool any = false;
            for (int d = 0; d < DIVISIONS; ++d) {
                if (!has_play_offs(d)) continue;
                any = true;
                play_offs[d].last_round_played = play_offs[d].round_counter;
            }
            if (!any) break;
            // The stages of every division with play-offs move together.
            int stage = 0;
            // Takes the counter of the last division with play-offs, which speaks for the others
            // only as long as they all move together.
            for (int d = 0; d < DIVISIONS; ++d)
                if (has_play_offs(d)) stage = play_offs[d].round_counter;
            // Stage 0 means the semi-final first legs were played and need second legs. At stage 1
            // the final was played on this day type, so the raised counter makes the draw record
            // the winners.
            if (stage == 0) {
                set_up_replays(CUP_PLAY_OFFS, type);
            } else {
                for (int d = 0; d < DIVISIONS; ++d)
                    if (has_play_offs(d)) ++play_offs[d].round_counter;
                draw_cup_round(CUP_PLAY_OFFS);
            }
            break;
        }
        case DayType::PlayOffSecondLegs: {
            bool any = false;
            for (int d = 0; d < DIVISIONS; ++d) {
                if (!has_play_offs(d)) continue;
                any = true;
                // The semi-finals are complete; moving from 0 to 1 makes the draw pair their
                // winners for the final.
                ++play_offs[d].round_counter;
            }
            if (any) draw_cup_round(CUP_PLAY_OFFS);
            break;
        }
        case DayType::EuropeanFirstLegsTwo:
        case DayType::EuropeanFirstLegsAll:
            advance_european_first_legs(type);
            break;
        case DayType::EuropeanSecondLegsTwo:
        case DayType::EuropeanSecondLegsAll:
            advance_european_second_legs(type);
            break;
        default:
            break;
    }
}

// ---- the day's ties ----

namespace {

template <class Draw>
void add_round(DayCupFixtures& out, Draw& draw, bool second, uint8_t competition) {
    // The list follows the present counter, so it has to be built before advance_competitions
    // moves to another round. A finished competition adds nothing.
    const int r = draw.round_counter;
    if (r < 0 || r >= Draw::ROUNDS) return;
    const int n = std::clamp(second ? draw.second_ties_per_round[r] : draw.ties_per_round[r], 0, Draw::ROOM);
    for (int i = 0; i < n && out.count < MAX_DAY_CUP_FIXTURES; ++i) {
        const FixturePair p = second ? draw.second_ties[r][i] : draw.ties[r][i];
        // A bye, or a club byte past the club table (a damaged saved game).
        if (p.away >= ALL_CLUBS || p.home >= ALL_CLUBS) continue;
        // The fixture carries the address of the result word inside the draw table. A score
        // written through it is the one the collectors read later.
        out.fixtures[out.count++] =
            CupFixture{p.home, p.away, second ? &draw.second_results[r][i] : &draw.results[r][i], competition};
    }
}

}  // namespace

DayCupFixtures list_day_cup_fixtures(DayType type) {
    DayCupFixtures out{};
    const bool group_stage = champions_cup.round_counter < CHAMPIONS_CUP_GROUP_DAYS;
    switch (type) {
        case DayType::NationalCup:
            add_round(out, national_cup, false, COMPETITION_NATIONAL_CUP);
            break;
        case DayType::NationalCupReplays:
            if (cup_pending.national_cup) add_round(out, national_cup, true, COMPETITION_NATIONAL_CUP);
            break;
        case DayType::LeagueCup:
            if (EDITION.league_cup_rounds != 0) add_round(out, league_cup, false, COMPETITION_LEAGUE_CUP);
            break;
        case DayType::LeagueCupReplays:
            if (EDITION.league_cup_rounds != 0 && cup_pending.league_cup)
                add_round(out, league_cup, true, COMPETITION_LEAGUE_CUP);
            break;
        case DayType::PlayOffFirstLegs:
            for (int d = 0; d < DIVISIONS; ++d)
                if (has_play_offs(d)) add_round(out, play_offs[d], false, COMPETITION_NONE);
            break;
        case DayType::PlayOffSecondLegs:
            for (int d = 0; d < DIVISIONS; ++d) {
                // Only the semi-finals have second legs, so a division whose counter has left 0
                // adds nothing.
                if (!has_play_offs(d) || play_offs[d].round_counter != 0) continue;
                add_round(out, play_offs[d], true, COMPETITION_NONE);
            }
            break;
        case DayType::EuropeanFirstLegsTwo:
        case DayType::EuropeanFirstLegsAll:
            add_round(out, champions_cup, false, COMPETITION_CHAMPIONS_CUP);
            add_round(out, uefa_cup, false, COMPETITION_UEFA_CUP);
            if (type == DayType::EuropeanFirstLegsAll)
                add_round(out, cup_winners_cup, false, COMPETITION_CUP_WINNERS_CUP);
            break;
        case DayType::EuropeanSecondLegsTwo:
        case DayType::EuropeanSecondLegsAll:
            // On a second-legs day the group stage plays its next matchday, which stands among the
            // ordinary ties. In the knock-out rounds the second ties are listed instead, and only
            // if some were set up.
            if (group_stage)
                add_round(out, champions_cup, false, COMPETITION_CHAMPIONS_CUP);
            else if (cup_pending.champions_cup)
                add_round(out, champions_cup, true, COMPETITION_CHAMPIONS_CUP);
            if (cup_pending.uefa_cup) add_round(out, uefa_cup, true, COMPETITION_UEFA_CUP);
            if (type == DayType::EuropeanSecondLegsAll && cup_pending.cup_winners_cup)
                add_round(out, cup_winners_cup, true, COMPETITION_CUP_WINNERS_CUP);
            break;
        default:
            break;
    }
    return out;
}

// ---- season start and reset ----

template <class Draw>
void clear_draw(Draw& draw) {
    // Filling bytes is valid only while the draw types stay trivially copyable; a member with its
    // own constructor or storage would rule it out.
    std::memset(static_cast<void*>(&draw), 0, sizeof(Draw));
}

void reset_cups() {
    clear_draw(national_cup);
    clear_draw(league_cup);
    for (auto& p : play_offs) clear_draw(p);
    clear_draw(champions_cup);
    clear_draw(uefa_cup);
    clear_draw(cup_winners_cup);
    cup_pending = CupPendingFlags{};
    // Here -1 stands for no winner yet, because 0 is a club number. The play-off winners are club
    // bytes and are given NO_CLUB instead.
    competition_winners = CompetitionWinners{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, {}};
    competition_winners.play_off_winners.fill(NO_CLUB);
    // The qualifiers are wiped as well, so a caller that still needs them must save them first, as
    // start_cup_season does.
    european_qualifiers.champion = NO_CLUB;
    european_qualifiers.cup_winners.fill(NO_CLUB);
    european_qualifiers.uefa_places.fill(NO_CLUB);
    std::memset(static_cast<void*>(&champions_groups), 0, sizeof(champions_groups));
}

namespace {

// A season's fresh draw: every tie, replay and result of last season's
// tables reads 255 (no club, no result), so nothing of them can pass for a
// tie of club 0 or a 0-0; the counters, the tie counts and the settled-by
// bytes start at 0.
template <class Draw>
void clear_draw_for_season(Draw& draw) {
    // This also fills the counters and tie counts with 255 bytes, so the lines below must follow
    // it to bring them back to 0.
    std::memset(static_cast<void*>(&draw), 0xFF, sizeof(Draw));
    draw.round_counter = 0;
    draw.last_round_played = 0;
    draw.ties_per_round.fill(0);
    draw.second_ties_per_round.fill(0);
    for (auto& row : draw.settled_by) row.fill(0);
}

}  // namespace

void start_cup_season() {
    // The places were earned last season and the European draws below use them, so they are
    // carried across the reset.
    const EuropeanQualifiers qualifiers = european_qualifiers;
    reset_cups();
    european_qualifiers = qualifiers;
    // Only the competitions the edition plays: the others keep their
    // cleared tables, which a saved game does not hold.
    if (EDITION.national_cup_rounds != 0) clear_draw_for_season(national_cup);
    if (EDITION.league_cup_rounds != 0) clear_draw_for_season(league_cup);
    for (int d = 0; d < DIVISIONS; ++d)
        if (has_play_offs(d)) clear_draw_for_season(play_offs[static_cast<std::size_t>(d)]);
    clear_draw_for_season(champions_cup);
    clear_draw_for_season(uefa_cup);
    clear_draw_for_season(cup_winners_cup);
    // 255 marks a club that has not entered a cup. This must precede the draws, which write the
    // entrants' values.
    for (int c = 0; c < ALL_CLUBS; ++c)
        for (auto& p : clubs[c].progress) p = 255;
    // All counters are 0 here, so these calls make the first-round draws. The season's club order,
    // calendar.season and calendar.day must be set beforehand, because the draws read them.
    draw_cup_round(CUP_NATIONAL);
    draw_cup_round(CUP_EUROPEAN);
    draw_cup_round(CUP_LEAGUE);
}

}  // namespace vlm2
