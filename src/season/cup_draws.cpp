// The cup draws: who enters each round, the shuffle and pairing, the
// competition progress bytes, the draw news and the recording of winners.
#include <array>
#include <utility>

#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/message_queues.h"
#include "records/random.h"
#include "season/cup_internal.h"
#include "season/cups.h"

namespace vlm2 {

// The first season's groups of four, -1 the domestic champion: third in the
// third group, the German champion fourth in the second group (where the
// pool's club 7 stands elsewhere).
const std::array<int8_t, CHAMPIONS_CUP_CLUBS> FIRST_SEASON_GROUP_LAYOUT =
    EDITION.id == EditionId::German
        ? std::array<int8_t, CHAMPIONS_CUP_CLUBS>{2, 1, 0, 3, 6, 5, 4, -1, 8, 9, 10, 7, 13, 12, 11, 14}
        : std::array<int8_t, CHAMPIONS_CUP_CLUBS>{2, 1, 0, 3, 6, 5, 4, 7, 8, 9, 10, -1, 13, 12, 11, 14};

namespace {

// With the Cup Winners Cup still in round 0, draw_cup_winners_cup makes its first-round draw on
// this day and ignores calls on other days.
inline constexpr int SEASON_FIRST_PLAY_DAY = 5;

// The order of the members of a group on each matchday: ties (x0 v x1) and (x2 v x3).
constexpr std::array<std::array<int, 4>, CHAMPIONS_CUP_GROUP_DAYS> GROUP_MATCHDAYS = {{
    {0, 1, 2, 3},
    {2, 0, 3, 1},
    {1, 2, 0, 3},
    {1, 0, 3, 2},
    {0, 2, 1, 3},
    {2, 1, 3, 0},
}};

// National cup ties per round (English): the first round also has byes.
constexpr std::array<int, 8> NATIONAL_CUP_TIES = {30, 20, 32, 16, 8, 4, 2, 1};

// The clubs of one draw, in order. A draw collects winners and newcomers here, shuffles them and
// pairs neighbours, so the position decides both opponent and home ground. add() silently drops a
// number outside the club table and anything past 128 entries. It does not look for duplicates, so
// a caller must add each club once.
struct Entrants {
    std::array<uint8_t, 128> club{};
    int count = 0;
    void add(int c) {
        if (count < static_cast<int>(club.size()) && c >= 0 && c < ALL_CLUBS) club[count++] = static_cast<uint8_t>(c);
    }
};

// Swaps each position in turn with one drawn from the whole list. Swapping loses and doubles
// nobody, and an empty list asks for no random number.
void shuffle(Entrants& e) {
    for (int i = 0; i < e.count; ++i) std::swap(e.club[i], e.club[random_below(e.count)]);
}

// Adds places from up to, but not including, to of the division's season order, counted from 0.
// The upper end is cut to the division's size, so the default takes the whole division, and a from
// past the end adds nothing. With 8 and 18 the places 9 to 18 are added.
void add_division(Entrants& e, int division, int from = 0, int to = LARGEST_DIVISION) {
    if (division < 0 || division >= DIVISIONS) return;
    const int n = std::min<int>(clubs_per_division[division], to);
    for (int i = from; i < n; ++i) e.add(fixture_club_order[division][i]);
}

// Overwrites the byte where raise_progress adds one. start_cup_season leaves the bytes at 255, and
// raising from there wraps to 0, so a club needs a value from here when it enters a cup, before
// its rounds are counted.
void set_progress(const Entrants& e, int slot, int value) {
    for (int i = 0; i < e.count; ++i) clubs[e.club[i]].progress[slot] = static_cast<uint8_t>(value);
}

void raise_progress(const Entrants& e, int slot) {
    for (int i = 0; i < e.count; ++i) ++clubs[e.club[i]].progress[slot];
}

// For a single club: record_final lifts the winner one step above the beaten finalist, who keeps
// the value he had from the final's draw.
void raise_progress(uint8_t club, int slot) { ++clubs[club].progress[slot]; }

// Pairs the list in order: entry 2i at home against entry 2i + 1.
template <class Draw>
void pair_round(Draw& draw, int round, const Entrants& e) {
    // Ignores a round outside the table. An odd last entry gets no tie: five entrants make two
    // ties. The second count goes to 0 because replays and second legs are set up only once the
    // round has been played.
    if (round < 0 || round >= Draw::ROUNDS) return;
    const int n = std::min(e.count / 2, Draw::ROOM);
    for (int i = 0; i < n; ++i) draw.ties[round][i] = FixturePair{e.club[2 * i], e.club[2 * i + 1]};
    draw.ties_per_round[round] = n;
    draw.second_ties_per_round[round] = 0;
}

template <class Draw>
int tie_count(const Draw& draw, int round) {
    // The stored count bounds loops over the round's arrays, so it is clamped here to what a row
    // can hold.
    return std::clamp(draw.ties_per_round[round], 0, Draw::ROOM);
}

template <class Draw>
void winners_with_replays(Draw& draw, int round, Entrants& out) {
    if (round < 0 || round >= Draw::ROUNDS) return;
    // w starts as zeros, and 0 is a real club number, so an entry left unfilled would enter the
    // next round as club 0. The collector must therefore fill all of the first n entries.
    std::array<uint8_t, Draw::ROOM> w{};
    const int n = tie_count(draw, round);
    collect_winners_with_replays(n, draw.second_ties_per_round[round], w, draw.ties[round], draw.results[round],
                                 draw.second_results[round], draw.second_ties[round], draw.settled_by[round]);
    for (int i = 0; i < n; ++i) out.add(w[i]);
}

template <class Draw>
void winners_of_two_legs(Draw& draw, int round, Entrants& out) {
    if (round < 0 || round >= Draw::ROUNDS) return;
    std::array<uint8_t, Draw::ROOM> w{};
    const int n = tie_count(draw, round);
    // Needs both legs' results, so the draw may run only after the second legs. How a level
    // aggregate was broken goes into the round's settled_by row.
    collect_two_leg_winners(n, w, draw.ties[round], draw.results[round], draw.second_results[round],
                            draw.settled_by[round]);
    for (int i = 0; i < n; ++i) out.add(w[i]);
}

template <class Draw>
void winners_of_single_matches(Draw& draw, int round, Entrants& out) {
    if (round < 0 || round >= Draw::ROUNDS) return;
    std::array<uint8_t, Draw::ROOM> w{};
    const int n = tie_count(draw, round);
    // For rounds of one match without a replay: a level result is settled on the spot, by a
    // manager's shoot-out or by a toss.
    collect_tie_winners(n, w, draw.ties[round], draw.results[round], draw.settled_by[round]);
    for (int i = 0; i < n; ++i) out.add(w[i]);
}

// Records a final's winner and runner-up; a human manager of the winner gets
// his cup-win flag.
template <class Draw>
void record_final(Draw& draw, const Entrants& winner, int slot, int32_t& winner_field, int32_t& runner_up_field) {
    if (winner.count < 1) return;
    // The counter has already moved past the final when this is called, so the final is the round
    // before it.
    const int final_round = std::clamp(draw.round_counter - 1, 0, Draw::ROUNDS - 1);
    const uint8_t w = winner.club[0];
    const FixturePair f = draw.ties[final_round][0];
    raise_progress(w, slot);
    winner_field = w;
    // The runner-up is the other club of the drawn tie. A replay or second leg only exchanges the
    // grounds, so this pair names both finalists whichever match decided the cup.
    runner_up_field = f.home == w ? f.away : f.home;
    const int manager = find_manager_of_club(w);
    if (manager >= 0) manager_slots[manager].advice_flags[ADVICE_CUP_WIN] = 1;
}

// A semi-final or final draw may make the news for the first managed club
// among the entrants, one time in three; nobody after him is considered.
void try_draw_news(const Entrants& e) {
    // The item is pushed with the club's manager made current. The scope object puts the previous
    // manager back on each way out, the early return included.
    CurrentManagerScope keep(current_manager);
    for (int i = 0; i < e.count; ++i) {
        const int manager = find_manager_of_club(e.club[i]);
        if (manager < 0) continue;
        current_manager = manager;
        // Passes for one of the values 0, 1 and 2. The return below stands outside this test, so a
        // miss ends the search too. The callers have shuffled the list, so the first managed club
        // is the first in draw order.
        if (random_below(3) == 1) {
            NewsItem item{};
            item.story1 = STORY_CUP_DRAW;
            item.story2 = -1;
            item.story3 = -1;
            item.kind = 3;
            push_news(item);
        }
        return;
    }
}

// ---- the national cup ----

[[maybe_unused]] void draw_english_national_cup() {
    NationalCupDraw& cup = national_cup;
    // r is the round to draw, its clubs coming from round r - 1. When r equals ROUNDS the final
    // has been played and only its winner and runner-up remain to be recorded.
    const int r = cup.round_counter;
    constexpr int slot = PROGRESS_NATIONAL_CUP;
    Entrants e;
    if (r == 0) {
        add_division(e, 2);
        add_division(e, 3);
        add_division(e, 4);
        shuffle(e);
        set_progress(e, slot, 0);
        // With 70 entrants, 30 ties use entries 0 to 59, and entries 60 to 69 become byes in pairs
        // 30 to 39. The next round then has 30 winners and 10 byes, which makes 20 ties.
        const int played = std::min(NATIONAL_CUP_TIES[0], e.count / 2);
        for (int i = 0; i < played; ++i) cup.ties[0][i] = FixturePair{e.club[2 * i], e.club[2 * i + 1]};
        // The rest have byes, listed after the played ties but not counted.
        for (int k = 2 * played; k < e.count && played + (k - 2 * played) < NationalCupDraw::ROOM; ++k)
            cup.ties[0][played + (k - 2 * played)] = FixturePair{e.club[k], BYE};
        cup.ties_per_round[0] = played;
        cup.second_ties_per_round[0] = 0;
        return;
    }
    // The counter can still move on after the final has been recorded; such a call changes
    // nothing.
    if (r > NationalCupDraw::ROUNDS) return;
    winners_with_replays(cup, r - 1, e);
    if (r == NationalCupDraw::ROUNDS) {
        record_final(cup, e, slot, competition_winners.national_cup_winner, competition_winners.national_cup_runner_up);
        return;
    }
    if (r == 1) {
        // The winners' list covers only the counted ties, so without this step the bye clubs would
        // drop out of the cup. They stand directly behind those ties, and the scan ends at the
        // first pair that is no bye.
        for (int i = cup.ties_per_round[0]; i < NationalCupDraw::ROOM && cup.ties[0][i].away == BYE; ++i)
            e.add(cup.ties[0][i].home);
    } else if (r == 2) {
        Entrants joining;
        add_division(joining, 1);
        add_division(joining, 0);
        // The newcomers start at 1 because the winners of the round before already stand there.
        // The raise below then brings both to 2, so that the byte equals r for all entrants.
        set_progress(joining, slot, 1);
        for (int i = 0; i < joining.count; ++i) e.add(joining.club[i]);
    }
    shuffle(e);
    pair_round(cup, r, e);
    raise_progress(e, slot);
    if (r >= NationalCupDraw::ROUNDS - 2) try_draw_news(e);
}

// ---- the league cup ----

[[maybe_unused]] void draw_english_league_cup() {
    LeagueCupDraw& cup = league_cup;
    const int r = cup.round_counter;
    constexpr int slot = PROGRESS_LEAGUE_CUP;
    Entrants e;
    if (r == 0) {
        add_division(e, 2);
        add_division(e, 3);
        // The season order of division 1 is split at 16: the clubs behind that place start here,
        // the first sixteen join in the next round. Both calls need the same number, or clubs
        // would be entered twice or left out.
        add_division(e, 1, 16);
        shuffle(e);
        set_progress(e, slot, 0);
        pair_round(cup, 0, e);
        return;
    }
    if (r > LeagueCupDraw::ROUNDS) return;
    // The form of the finished round, not of the one being drawn, decides how its winners are
    // read: rounds 0, 1 and 5 add up two legs, the others look for replays.
    if (league_cup_two_legged(r - 1))
        winners_of_two_legs(cup, r - 1, e);
    else
        winners_with_replays(cup, r - 1, e);
    if (r == LeagueCupDraw::ROUNDS) {
        record_final(cup, e, slot, competition_winners.league_cup_winner, competition_winners.league_cup_runner_up);
        return;
    }
    if (r == 1) {
        Entrants joining;
        add_division(joining, 1, 0, 16);
        add_division(joining, 0);
        // The newcomers start level with the first round's clubs, and the raise below takes them
        // and the winners to 1 together.
        set_progress(joining, slot, 0);
        for (int i = 0; i < joining.count; ++i) e.add(joining.club[i]);
    }
    shuffle(e);
    pair_round(cup, r, e);
    raise_progress(e, slot);
    // Only the semi-final draw can make the news here, while the national cup offers its final as
    // well.
    if (r == LeagueCupDraw::ROUNDS - 2) try_draw_news(e);
}

// ---- the French cups ----

// The French division numbers: both CN1 groups are the third level.
constexpr int FRENCH_DIVISION_1 = 0;
constexpr int FRENCH_DIVISION_2 = 1;
constexpr int CN1_GROUPE_A = 2;
constexpr int CN1_GROUPE_B = 3;

// The Coupe de France: the CN1 groups' places 9 to 18 of the season order
// in round 1, their places 1 to 8 and Division 2 in round 2, Division 1 in
// round 4. Every tie is one game, replayed once when level.
[[maybe_unused]] void draw_coupe_de_france() {
    NationalCupDraw& cup = national_cup;
    const int r = cup.round_counter;
    constexpr int slot = PROGRESS_NATIONAL_CUP;
    if (r < 0 || r > NationalCupDraw::ROUNDS) return;
    Entrants e;
    if (r > 0) winners_with_replays(cup, r - 1, e);
    if (r == NationalCupDraw::ROUNDS) {
        record_final(cup, e, slot, competition_winners.national_cup_winner, competition_winners.national_cup_runner_up);
        return;
    }
    // r counts from 0, so rounds 1, 2 and 4 are r 0, 1 and 3. Two groups of at least 18 clubs give
    // 20 entrants and 10 ties; the 10 winners then meet 16 more CN1 clubs and Division 2.
    if (r == 0) {
        add_division(e, CN1_GROUPE_A, 8, 18);
        add_division(e, CN1_GROUPE_B, 8, 18);
    } else if (r == 1) {
        add_division(e, CN1_GROUPE_A, 0, 8);
        add_division(e, CN1_GROUPE_B, 0, 8);
        add_division(e, FRENCH_DIVISION_2);
    } else if (r == 3) {
        add_division(e, FRENCH_DIVISION_1);
    }
    shuffle(e);
    // Every entrant has reached this round, the newcomers and the winners alike.
    set_progress(e, slot, r);
    pair_round(cup, r, e);
    if (r >= NationalCupDraw::ROUNDS - 2) try_draw_news(e);
}

// The Coupe de Ligue: the first club of each CN1 group's season order and
// Division 2 in round 1, Division 1 from round 2; one game, replayed once.
[[maybe_unused]] void draw_coupe_de_ligue() {
    LeagueCupDraw& cup = league_cup;
    const int r = cup.round_counter;
    constexpr int slot = PROGRESS_LEAGUE_CUP;
    if (r < 0 || r > LeagueCupDraw::ROUNDS) return;
    Entrants e;
    if (r > 0) winners_with_replays(cup, r - 1, e);
    if (r == LeagueCupDraw::ROUNDS) {
        record_final(cup, e, slot, competition_winners.league_cup_winner, competition_winners.league_cup_runner_up);
        return;
    }
    if (r == 0) {
        // The range 0 to 1 takes just the first place. Two group leaders and a Division 2 of 22
        // clubs, for example, would make 24 entrants and 12 ties.
        add_division(e, CN1_GROUPE_A, 0, 1);
        add_division(e, CN1_GROUPE_B, 0, 1);
        add_division(e, FRENCH_DIVISION_2);
    } else if (r == 1) {
        add_division(e, FRENCH_DIVISION_1);
    }
    shuffle(e);
    // Writing r instead of raising puts newcomers and winners on the same value in one step. After
    // the final record_final lifts the winner from ROUNDS - 1 to ROUNDS.
    set_progress(e, slot, r);
    pair_round(cup, r, e);
    if (r == LeagueCupDraw::ROUNDS - 2) try_draw_news(e);
}

// ---- the DFB-Pokal ----

constexpr int POKAL_FIRST_ROUND_TIES = 44;
constexpr int POKAL_SECOND_ROUND_CLUBS = 64;

// Every league club enters round 1: 44 ties and 20 byes, the byes listed
// after the ties as (club, BYE) and not counted. Round 2 is the 44 winners
// and the 20 bye clubs; every tie is one game decided on the day.
[[maybe_unused]] void draw_dfb_pokal() {
    NationalCupDraw& cup = national_cup;
    const int r = cup.round_counter;
    constexpr int slot = PROGRESS_NATIONAL_CUP;
    if (r < 0 || r > NationalCupDraw::ROUNDS) return;
    Entrants e;
    if (r == 0) {
        for (int c = 0; c < LEAGUE_CLUBS; ++c) e.add(c);
        set_progress(e, slot, 0);
        shuffle(e);
        // With 108 league clubs the 44 ties use entries 0 to 87 of the shuffled list, and entries
        // 88 to 107 become byes in pairs 44 to 63.
        const int played = std::min(POKAL_FIRST_ROUND_TIES, e.count / 2);
        for (int i = 0; i < played; ++i) cup.ties[0][i] = FixturePair{e.club[2 * i], e.club[2 * i + 1]};
        for (int k = 2 * played, pair = played; k < e.count && pair < NationalCupDraw::ROOM; ++k, ++pair)
            cup.ties[0][pair] = FixturePair{e.club[k], BYE};
        cup.ties_per_round[0] = played;
        cup.second_ties_per_round[0] = 0;
        return;
    }
    winners_of_single_matches(cup, r - 1, e);
    if (r == NationalCupDraw::ROUNDS) {
        record_final(cup, e, slot, competition_winners.national_cup_winner, competition_winners.national_cup_runner_up);
        return;
    }
    if (r == 1) {
        // The byes begin behind the counted ties. This scan passes over pairs that are no byes and
        // stops once 64 clubs are gathered or the row ends.
        const int first = tie_count(cup, 0);
        for (int i = first; i < NationalCupDraw::ROOM && e.count < POKAL_SECOND_ROUND_CLUBS; ++i)
            if (cup.ties[0][i].away == BYE) e.add(cup.ties[0][i].home);
    }
    shuffle(e);
    set_progress(e, slot, r);
    pair_round(cup, r, e);
    if (r >= NationalCupDraw::ROUNDS - 2) try_draw_news(e);
}

void draw_national_cup() {
    // The edition is fixed at compile time, so one of the three draws is called and the others
    // stay uncalled, hence their maybe_unused marks.
    if constexpr (EDITION.id == EditionId::English)
        draw_english_national_cup();
    else if constexpr (EDITION.id == EditionId::French)
        draw_coupe_de_france();
    else
        draw_dfb_pokal();
}

// The German edition has no league cup.
void draw_league_cup() {
    if constexpr (EDITION.id == EditionId::English)
        draw_english_league_cup();
    else if constexpr (EDITION.id == EditionId::French)
        draw_coupe_de_ligue();
}

// ---- the play-offs ----

void draw_play_offs() {
    for (int d = 0; d < DIVISIONS; ++d) {
        if (EDITION.play_off_clubs[d] != 4) continue;
        PlayOffDraw& po = play_offs[d];
        const int s = po.round_counter;
        if (s == 0) {
            // Table places count from 0, so p is the first place below the promoted clubs. With
            // two promoted, third plays sixth and fourth plays fifth, the better placed club at
            // home first. The table must be final by now. A division too small for four such clubs
            // gets no ties.
            const int p = EDITION.promoted[d];
            if (p + 3 >= clubs_per_division[d]) continue;
            const auto at = [d](int place) { return static_cast<uint8_t>(division_table[d][place]); };
            po.ties[0][0] = FixturePair{at(p), at(p + 3)};
            po.ties[0][1] = FixturePair{at(p + 1), at(p + 2)};
            po.ties_per_round[0] = 2;
            po.second_ties_per_round[0] = 0;
        } else if (s == 1) {
            Entrants e;
            winners_of_two_legs(po, 0, e);
            // Shuffling the two finalists draws who is named as the home club.
            shuffle(e);
            pair_round(po, 1, e);
        } else if (s == 2) {
            const FixturePair f = po.ties[1][0];
            const int h = home_goals(po.results[1][0]), a = away_goals(po.results[1][0]);
            uint8_t w = h > a ? f.home : f.away;
            // The final is a single match. In the as-played form settled_by becomes 2 when the
            // home club goes through and 1 when the away club does.
            if (h == a) decide_drawn_tie(po.settled_by[1][0], w, f.home, f.away, TieForm::AsPlayed);
            competition_winners.play_off_winners[d] = w;
        }
    }
}

// ---- the Champions Cup ----

void clear_group_standings(Club& c) {
    // Meant for a group's copy of a club record. Called on the club table itself, it would wipe
    // the club's league figures.
    c.league_matches_played = 0;
    c.league_points = 0;
    c.home_won = c.home_drawn = c.home_lost = 0;
    c.away_won = c.away_drawn = c.away_lost = 0;
    c.home_goals_for = c.home_goals_against = 0;
    c.away_goals_for = c.away_goals_against = 0;
}

void draw_champions_cup() {
    ChampionsCupDraw& cup = champions_cup;
    const int r = cup.round_counter;
    constexpr int slot = PROGRESS_CHAMPIONS_CUP;
    const int pool = EDITION.pool_first_champions_cup;
    Entrants e;
    if (r == 0) {
        // Without a champion the pool club after the usual fifteen stands in.
        const int champion =
            european_qualifiers.champion != NO_CLUB ? european_qualifiers.champion : pool + CHAMPIONS_CUP_CLUBS - 1;
        // Four neighbours in the list form a group. The first season takes the layout as it
        // stands, offset 2 being club pool + 2; later seasons shuffle the champion with the first
        // fifteen pool clubs.
        if (calendar.season == 0) {
            for (int8_t offset : FIRST_SEASON_GROUP_LAYOUT) e.add(offset < 0 ? champion : pool + offset);
        } else {
            e.add(champion);
            for (int i = 0; i < CHAMPIONS_CUP_CLUBS - 1; ++i) e.add(pool + i);
            shuffle(e);
        }
        set_progress(e, slot, 0);
        for (int i = 0; i < CHAMPIONS_CUP_CLUBS; ++i) {
            const uint8_t club = i < e.count ? e.club[i] : NO_CLUB;
            champions_groups.roster[i] = club;
            champions_groups.order[i] = static_cast<uint8_t>(i);
            // The row is a copy, so group results can be booked with the league table's fields
            // without touching the club's own league record.
            champions_groups.rows[i] = club < ALL_CLUBS ? clubs[club] : Club{};
            clear_group_standings(champions_groups.rows[i]);
        }
        // All group matchdays are laid out at once. Within a group each club meets each other club
        // once at home and once away, the last three days repeating the first three with the
        // grounds exchanged.
        for (int m = 0; m < CHAMPIONS_CUP_GROUP_DAYS; ++m) {
            const auto& x = GROUP_MATCHDAYS[m];
            for (int g = 0; g < CHAMPIONS_CUP_CLUBS / 4; ++g) {
                const uint8_t* member = champions_groups.roster.data() + 4 * g;
                // For the second group (g = 1) on the second matchday, the order 2, 0, 3, 1 gives
                // roster entry 6 at home to 4 and 7 at home to 5, stored as ties 2 and 3.
                cup.ties[m][2 * g] = FixturePair{member[x[0]], member[x[1]]};
                cup.ties[m][2 * g + 1] = FixturePair{member[x[2]], member[x[3]]};
            }
            cup.ties_per_round[m] = CHAMPIONS_CUP_CLUBS / 2;
            cup.second_ties_per_round[m] = 0;
        }
        return;
    }
    // The first draw has already set up these days, so the calls between them find nothing to do.
    if (r < CHAMPIONS_CUP_GROUP_DAYS) return;
    if (r == CHAMPIONS_CUP_GROUP_DAYS) {
        // Each group winner at home first against the next group's runner-up.
        const auto at = [](int place) { return champions_groups.roster[champions_groups.order[place]]; };
        // Places run through the groups in fours: 0 is the first group's winner and 5 the second
        // group's runner-up, while 12 and 1 close the circle. The order table turns a place into a
        // roster entry, so the groups must be sorted before this draw.
        constexpr std::array<std::pair<int, int>, 4> QUARTER_FINALS = {{{0, 5}, {4, 9}, {8, 13}, {12, 1}}};
        for (int i = 0; i < 4; ++i) {
            cup.ties[r][i] = FixturePair{at(QUARTER_FINALS[i].first), at(QUARTER_FINALS[i].second)};
            e.add(cup.ties[r][i].home);
            e.add(cup.ties[r][i].away);
        }
        cup.ties_per_round[r] = 4;
        cup.second_ties_per_round[r] = 0;
        set_progress(e, slot, 0);
        return;
    }
    if (r < CHAMPIONS_CUP_ROUNDS) {
        winners_of_two_legs(cup, r - 1, e);
        shuffle(e);
        pair_round(cup, r, e);
        raise_progress(e, slot);
        return;
    }
    if (r == CHAMPIONS_CUP_ROUNDS) {
        winners_of_single_matches(cup, r - 1, e);
        record_final(cup, e, slot, competition_winners.champions_cup_winner,
                     competition_winners.champions_cup_runner_up);
    }
}

// ---- the UEFA Cup and the Cup Winners Cup ----

void draw_uefa_cup() {
    UefaCupDraw& cup = uefa_cup;
    const int r = cup.round_counter;
    constexpr int slot = PROGRESS_UEFA_CUP;
    Entrants e;
    if (r == 0) {
        // Each place is emptied as it is used, so a qualification counts for one draw only.
        for (uint8_t& q : european_qualifiers.uefa_places) {
            if (q == NO_CLUB) continue;
            e.add(q);
            q = NO_CLUB;
        }
        // Pool clubs fill the places the qualifiers left, up to two clubs for each tie the table
        // can hold.
        for (int c = EDITION.pool_first_uefa_cup; e.count < 2 * UefaCupDraw::ROOM && c < ALL_CLUBS; ++c) e.add(c);
        shuffle(e);
        set_progress(e, slot, 0);
        pair_round(cup, 0, e);
        return;
    }
    if (r > UEFA_CUP_ROUNDS) return;
    winners_of_two_legs(cup, r - 1, e);
    if (r == UEFA_CUP_ROUNDS) {
        record_final(cup, e, slot, competition_winners.uefa_cup_winner, competition_winners.uefa_cup_runner_up);
        return;
    }
    shuffle(e);
    pair_round(cup, r, e);
    raise_progress(e, slot);
}

void draw_cup_winners_cup() {
    CupWinnersCupDraw& cup = cup_winners_cup;
    const int r = cup.round_counter;
    constexpr int slot = PROGRESS_CUP_WINNERS_CUP;
    Entrants e;
    if (r == 0) {
        // The European draws are also called on days that do not advance this cup. While its
        // counter is 0, this keeps such a call from drawing the first round afresh. The season
        // start must therefore run on this day, or the cup gets no ties.
        if (calendar.day != SEASON_FIRST_PLAY_DAY) return;
        for (uint8_t& q : european_qualifiers.cup_winners) {
            if (q == NO_CLUB) continue;
            e.add(q);
            q = NO_CLUB;
        }
        for (int c = EDITION.pool_first_cup_winners_cup; e.count < 2 * CupWinnersCupDraw::ROOM && c < ALL_CLUBS; ++c)
            e.add(c);
        shuffle(e);
        set_progress(e, slot, 0);
        pair_round(cup, 0, e);
        return;
    }
    if (r > CUP_WINNERS_CUP_ROUNDS) return;
    // The final is one match, the rounds before it two legs, so the final's winner has to be read
    // by a different collector.
    if (r == CUP_WINNERS_CUP_ROUNDS) {
        winners_of_single_matches(cup, r - 1, e);
        record_final(cup, e, slot, competition_winners.cup_winners_cup_winner,
                     competition_winners.cup_winners_cup_runner_up);
        return;
    }
    winners_of_two_legs(cup, r - 1, e);
    shuffle(e);
    pair_round(cup, r, e);
    raise_progress(e, slot);
}

}  // namespace

// Draws whatever round each competition's counter points to, so callers must advance the counter
// first. A kind not listed here does nothing.
void draw_cup_round(int kind) {
    switch (kind) {
        case CUP_NATIONAL:
            draw_national_cup();
            break;
        case CUP_LEAGUE:
            draw_league_cup();
            break;
        case CUP_PLAY_OFFS:
            draw_play_offs();
            break;
        case CUP_EUROPEAN:
            draw_champions_cup();
            draw_uefa_cup();
            draw_cup_winners_cup();
            break;
        case CUP_CHAMPIONS_AND_CUP_WINNERS:
            draw_champions_cup();
            draw_cup_winners_cup();
            break;
        case CUP_UEFA:
            draw_uefa_cup();
            break;
        default:
            break;
    }
}

}  // namespace vlm2
