// The English domestic cups: the national cup's first round of thirty ties
// and ten byes, the semi-final draw's news, and the cups and play-offs of a
// whole season over the English calendar.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "cup_fixture.h"
#include "cups_fixture.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "season/cups.h"
#include "season_harness.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

// Cup draws are checked at two scales: single rounds prepared by hand, and a whole season played
// through. The first two tests write results and round_counter into the shared national_cup, then
// let draw_cup_round read the previous round and fill the next. The season test runs play_season
// and afterwards reads winners, replays and play-offs back from the same global records, so its
// checks describe the state at the season's end.
static_assert(EDITION.id == EditionId::English, "English rules: built into the English edition only");

using test::Cups;
using test::CupSeason;
using test::days_of_types;
using test::expect_final;
using test::play_season;
using test::score;
using test::two_leg_winner;

TEST_F(Cups, NationalCupFirstRoundHasThirtyTiesAndTenByes) {
    set_up_league_fixtures();
    calendar.season = 0;
    calendar.day = 5;
    start_cup_season();
    // ties_per_round counts real ties only. The ten byes stand directly behind them, at indices 30
    // to 39, which is why the loop below runs to 40.
    EXPECT_EQ(national_cup.ties_per_round[0], 30);
    std::set<int> entrants, byes;
    for (int i = 0; i < 40; ++i) {
        const FixturePair t = national_cup.ties[0][i];
        entrants.insert(t.home);
        EXPECT_GE(clubs[t.home].division, 2);
        if (i < 30) {
            entrants.insert(t.away);
            EXPECT_GE(clubs[t.away].division, 2);
        } else {
            EXPECT_EQ(t.away, BYE);
            byes.insert(t.home);
        }
    }
    // 30 ties with two clubs and 10 byes with one make 70. The set drops repeats, so this size
    // also proves that no club was drawn twice.
    EXPECT_EQ(entrants.size(), 70u);
    for (int c : entrants) EXPECT_EQ(clubs[c].progress[PROGRESS_NATIONAL_CUP], 0);
    // 255 marks a club that has not entered the cup; a top-division club is not among the
    // first-round entrants. For those who are, progress holds the index of the round they have
    // reached, 0 here and 1 after the next draw.
    EXPECT_EQ(clubs[test::first_club_of_division(0)].progress[PROGRESS_NATIONAL_CUP], 255);

    // Every first-round tie won by its home club: the ten byes join the 30 winners.
    for (int i = 0; i < 30; ++i) national_cup.results[0][i] = score(1, 0);
    // round_counter names the round to be drawn, so results of round 0 must be in place before it
    // is set to 1 and the draw is made. Byes need no result: 30 winners and 10 byes give 40 clubs,
    // or 20 ties.
    national_cup.round_counter = 1;
    draw_cup_round(CUP_NATIONAL);
    EXPECT_EQ(national_cup.ties_per_round[1], 20);
    std::set<int> second_round;
    for (int i = 0; i < 20; ++i) {
        second_round.insert(national_cup.ties[1][i].home);
        second_round.insert(national_cup.ties[1][i].away);
    }
    // Forty different clubs in twenty ties: nobody is paired twice and no bye is left in this
    // round.
    EXPECT_EQ(second_round.size(), 40u);
    for (int c : byes) EXPECT_TRUE(second_round.count(c)) << c;
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(second_round.count(national_cup.ties[0][i].home));
    for (int c : second_round) EXPECT_EQ(clubs[c].progress[PROGRESS_NATIONAL_CUP], 1);
}

TEST_F(Cups, OnlyTheFirstManagedClubOfASemiFinalDrawGetsTheNews) {
    manage(0, 40, 1);
    manage(1, 41, 1);
    int first_news = 0;
    // Whether the news is given depends on chance, as does the order of the clubs, so the same
    // draw is repeated with sixty seeds.
    for (int seed = 1; seed <= 60; ++seed) {
        RNG_STATE = seed;
        // Round 6 is the semi-final, drawn from the four ties of round 5. Clubs 40 to 43 each win
        // 2-0 at home, so both managed clubs, 40 and 41, go through under every seed.
        national_cup.round_counter = 6;
        for (int i = 0; i < 4; ++i) {
            national_cup.ties_per_round[5] = 4;
            national_cup.ties[5][i] = FixturePair{static_cast<uint8_t>(40 + i), static_cast<uint8_t>(50 + i)};
            national_cup.results[5][i] = score(2, 0);
        }
        const int before0 = manager_slots[0].news_count, before1 = manager_slots[1].news_count;
        // The draw has to leave current_manager as it found it. Starting from 1 makes a change to
        // 0 visible even when the news goes to slot 0.
        current_manager = 1;
        draw_cup_round(CUP_NATIONAL);
        EXPECT_EQ(current_manager, 1);
        // Whichever of the two comes first in the shuffled list is the only one considered.
        int first_managed = -1;
        // The search follows the draw's order, home before away and the first tie before the
        // second. The break leaves only the inner loop; the test on first_managed ends the outer
        // one.
        for (int i = 0; i < 2 && first_managed < 0; ++i) {
            for (int side = 0; side < 2; ++side) {
                const int club = side == 0 ? national_cup.ties[6][i].home : national_cup.ties[6][i].away;
                if (club == 40 || club == 41) {
                    first_managed = club;
                    break;
                }
            }
        }
        ASSERT_NE(first_managed, -1);
        const int other = first_managed == 40 ? 1 : 0;
        // The second managed club gets nothing even when the first one's chance fails: the draw
        // does not move on to the next manager.
        EXPECT_EQ(manager_slots[other].news_count, other == 0 ? before0 : before1);
        const int mine = first_managed == 40 ? 0 : 1;
        const int gained = manager_slots[mine].news_count - (mine == 0 ? before0 : before1);
        if (gained) {
            EXPECT_EQ(manager_slots[mine].news[manager_slots[mine].news_count - 1].story1, STORY_CUP_DRAW);
            ++first_news;
        }
        // Emptying both lists keeps the news from piling up over the sixty draws.
        manager_slots[0].news_count = manager_slots[1].news_count = 0;
    }
    // The limits are wide on purpose of chance: 6 to 39 stories out of 60 pass. They rule out news
    // that hardly comes as well as news at every draw.
    EXPECT_GT(first_news, 5);
    EXPECT_LT(first_news, 40);
}

TEST_F(CupSeason, DomesticCupsAndPlayOffsOverTheEnglishCalendar) {
    const test::SeasonLog log = play_season(managed);
    const CompetitionWinners& w = competition_winners;
    expect_final(national_cup, w.national_cup_winner, w.national_cup_runner_up, PROGRESS_NATIONAL_CUP, 8,
                 "national cup");
    expect_final(league_cup, w.league_cup_winner, w.league_cup_runner_up, PROGRESS_LEAGUE_CUP, 7, "league cup");
    // The managed club draws every match and wins every shoot-out.
    EXPECT_EQ(w.national_cup_winner, managed);
    // Winning every shoot-out is enough to take both cups without winning a match in normal play,
    // so these winners depend on the shoot-out result reaching the next draw.
    EXPECT_EQ(w.league_cup_winner, managed);
    EXPECT_EQ(manager_slots[0].advice_flags[ADVICE_CUP_WIN], 1);
    EXPECT_EQ(current_manager, 0);

    // Replays and second legs on the listed days: it draws in every round.
    EXPECT_EQ(log.national_replay_days, days_of_types({DayType::NationalCupReplays}));
    EXPECT_EQ(log.league_second_days, days_of_types({DayType::LeagueCupReplays}));
    // Play-off days are logged under COMPETITION_NONE. The final needs no type of its own in this
    // list, as its day is typed PlayOffFirstLegs.
    EXPECT_EQ(log.days_of.at(COMPETITION_NONE), days_of_types({DayType::PlayOffFirstLegs, DayType::PlayOffSecondLegs}));

    // Its national cup replays were settled by its shoot-outs: each round's
    // replay with it records that it went through.
    for (int r = 0; r < NationalCupDraw::ROUNDS; ++r) {
        bool played = false;
        for (int i = 0; i < national_cup.ties_per_round[r]; ++i)
            played = played || national_cup.ties[r][i].home == managed || national_cup.ties[r][i].away == managed;
        // ties_per_round leaves byes out, so a round without the club among its counted ties needs
        // no replay.
        if (!played) continue;  // a first-round bye
        bool found = false;
        // j counts replays and has its own total, so it need not match the tie's index i; the
        // replay is found by its club, and settled_by is read with that same j.
        for (int j = 0; j < national_cup.second_ties_per_round[r]; ++j) {
            const FixturePair replay = national_cup.second_ties[r][j];
            if (replay.home != managed && replay.away != managed) continue;
            found = true;
            // 1 names the tie's first club (the replay's away club), 2 its second.
            const int through = national_cup.settled_by[r][j] == 1 ? replay.away : replay.home;
            EXPECT_EQ(through, managed) << "round " << r;
        }
        EXPECT_TRUE(found) << "round " << r;
    }

    // Play-offs: semi-finals from the final table, the final from their winners.
    int divisions_with_play_offs = 0;
    for (int d = 0; d < DIVISIONS; ++d) {
        // Divisions without a four-club play-off must have no semi-final at all, not merely an
        // unplayed one.
        if (EDITION.play_off_clubs[d] != 4) {
            EXPECT_EQ(play_offs[d].ties_per_round[0], 0);
            continue;
        }
        ++divisions_with_play_offs;
        const int p = EDITION.promoted[d];
        // Table positions count from 0, so p is the first place below the promoted clubs. With two
        // promoted, third meets sixth and fourth meets fifth, the higher club at home in the first
        // leg.
        EXPECT_EQ(play_offs[d].ties[0][0].home, division_table[d][p]);
        EXPECT_EQ(play_offs[d].ties[0][0].away, division_table[d][p + 3]);
        EXPECT_EQ(play_offs[d].ties[0][1].home, division_table[d][p + 1]);
        EXPECT_EQ(play_offs[d].ties[0][1].away, division_table[d][p + 2]);
        const FixturePair f = play_offs[d].ties[1][0];
        std::set<int> finalists = {f.home, f.away};
        // A semi-final is decided over both legs, and settled_by is passed along for the case that
        // they leave the clubs level. Here it is indexed by the tie itself, unlike in the cup
        // replays above.
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(
                finalists.count(two_leg_winner(play_offs[d].ties[0][i], play_offs[d].results[0][i],
                                               play_offs[d].second_results[0][i], play_offs[d].settled_by[0][i])));
        const uint8_t winner = competition_winners.play_off_winners[d];
        EXPECT_TRUE(winner == f.home || winner == f.away);
        const int16_t r = play_offs[d].results[1][0];
        // The home goals are in the high byte: a 2-1 is stored as 513, and 513 / 256 gives 2 while
        // the low byte gives 1.
        if (r / 256 != (r & 0xFF)) {
            EXPECT_EQ(winner, r / 256 > (r & 0xFF) ? f.home : f.away);
        } else {
            // A level final has no second match. As in the replays, 1 names the away club of the
            // deciding match, which here is the final itself.
            EXPECT_EQ(winner, play_offs[d].settled_by[1][0] == 1 ? f.away : f.home);
        }
    }
    // The loop skips divisions without play-offs, so this count makes sure the checks above ran
    // for three of them.
    EXPECT_EQ(divisions_with_play_offs, 3);
}

}  // namespace
}  // namespace vlm2
