// The post-match report: headlines by the cup and league rules, the match and
// aftermath stories a match makes possible, and the matches that get the
// general news instead or nothing at all.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include "news_fixture.h"
#include "platform/dos.h"
#include "setup/history_files.h"
#include "support/scratch_drive.h"

namespace vlm2::test {
namespace {

class MatchReportTest : public NewsTest {
public:
    // A ban on the manager's list: the general news then has story 4.
    static void give_suspension() {
        SuspensionList& list = suspension_lists[static_cast<std::size_t>(current_manager)];
        list.count = 1;
        list.entries[0] = {clubs[HOME].squad[4], 2, 0};
    }
    static bool has_match_report() {
        for (int i = 0; i < news_count(); ++i)
            if (current_slot().news[i].kind == NEWS_KIND_MATCH_REPORT) return true;
        return false;
    }
};

struct HeadlineCase {
    const char* name;
    std::function<void(MatchReportTest&)> set_up;
    std::set<int32_t> headlines;  // empty: no report, the general news instead
    int subject = -1;             // -1 not checked
    int settled = -1;
};

TEST_F(MatchReportTest, CraftedMatchesGiveTheirHeadlinesOrTheGeneralNews) {
    auto cup = [](int leg, int stage) {
        ManagerSlot& ms = current_slot();
        ms.competition = 0;
        ms.stage = static_cast<uint8_t>(stage);
        ms.leg = static_cast<uint8_t>(leg);
    };
    const std::vector<HeadlineCase> cases = {
        {"cup first leg",
         [&](MatchReportTest& t) {
             cup(2, 3);
             t.play(2, 1);
         },
         {}},
        {"level single match before a replay",
         [&](MatchReportTest& t) {
             cup(0, 3);
             current_slot().tie_kind = 1;
             t.play(1, 1);
         },
         {}},
        {"second leg level on aggregate, away goals",
         [&](MatchReportTest& t) {
             cup(3, 3);
             current_slot().tie_kind = 4;
             current_slot().first_leg_score = 1 * 256 + 0;  // they won 1-0 at their ground
             t.play(2, 1);
         },
         {62, 63, 64},
         1,
         2},
        {"second leg level on aggregate and away goals, shoot-out",
         [&](MatchReportTest& t) {
             cup(3, 3);
             current_slot().tie_kind = 4;
             current_slot().first_leg_score = 1 * 256 + 1;
             t.play(1, 1);
         },
         {56, 57, 58},
         1,  // no shoot-out goals given: the away side
         3},
        {"second leg won on aggregate",
         [&](MatchReportTest& t) {
             cup(3, 3);
             current_slot().first_leg_score = 0 * 256 + 2;
             t.play(0, 1);
         },
         {59, 60, 61},
         0,
         1},
        {"cup tie won by two",
         [&](MatchReportTest& t) {
             cup(0, 3);
             t.play(3, 1);
         },
         {53, 54, 55},
         0},
        {"semi-final won by one",
         [&](MatchReportTest& t) {
             cup(1, 1);
             t.play(2, 1);
         },
         {70, 71, 72}},
        {"third division beats the first",
         [&](MatchReportTest& t) {
             t.home_ = first_club_of_division(2);
             t.manage(0, t.home_, AWAY);
             cup(0, 3);
             t.play(1, 0);
         },
         {65, 67, 69}},
        {"domestic final",
         [&](MatchReportTest& t) {
             cup(0, 0);
             t.play(2, 1);
         },
         {414}},
        {"home win by one in the league",
         [&](MatchReportTest& t) {
             t.play(2, 1, {8, 9});
         },
         {0, 1, 2, 3}},
        {"home win by three", [&](MatchReportTest& t) { t.play(4, 1); }, {7, 8, 9, 10}, 0},
        {"1-1 league draw after day 18", [&](MatchReportTest& t) { t.play(1, 1); }, {19, 20, 21}},
        {"1-1 league draw before day 18: no standing variants",
         [&](MatchReportTest& t) {
             calendar.day = 17;
             t.play(1, 1);
         },
         {19}},
        {"derby 0-0",
         [&](MatchReportTest& t) {
             clubs[HOME].rival_group = clubs[AWAY].rival_group = 3;
             t.play(0, 0);
         },
         {47, 48, 49}},
    };
    for (const HeadlineCase& c : cases) {
        for (int seed_from : {1, 40, 300}) {
            SCOPED_TRACE(std::string(c.name) + ", seeds from " + std::to_string(seed_from));
            SetUp();
            give_suspension();
            c.set_up(*this);
            seed_for_report(true, seed_from);
            compose(0, 0, 1000);  // a half-empty gate: the report always has a match story
            if (c.headlines.empty()) {
                EXPECT_FALSE(has_match_report());
                ASSERT_EQ(news_count(), 1);
                EXPECT_EQ(last_news().story1, 509);
                EXPECT_EQ(last_news().kind, NEWS_KIND_STORY);
                continue;
            }
            ASSERT_EQ(news_count(), 1);
            const NewsItem& item = last_news();
            EXPECT_EQ(item.kind, NEWS_KIND_MATCH_REPORT);
            EXPECT_TRUE(c.headlines.count(item.story1)) << item.story1;
            EXPECT_EQ(item.club1, home_);
            EXPECT_EQ(item.club2, away_);
            if (c.subject >= 0) {
                EXPECT_EQ(item.subject, c.subject);
            }
            if (c.settled >= 0) {
                EXPECT_EQ(item.settled, c.settled);
            }
            if (item.story1 == 414) {
                EXPECT_EQ(item.story2, -1);
                EXPECT_EQ(item.story3, -1);
            } else {
                EXPECT_NE(item.story2, -1);
            }
        }
    }
    // The shoot-out of the level second leg went to the home side: 4-3.
    SetUp();
    current_slot().competition = 0;
    current_slot().stage = 3;
    current_slot().leg = 3;
    current_slot().first_leg_score = 1 * 256 + 1;
    play(1, 1);
    seed_for_report(true);
    compose(2, 4, 1000);
    ASSERT_EQ(news_count(), 1);
    EXPECT_EQ(last_news().subject, 1);
    EXPECT_EQ(last_news().aggregate1, 2);
    EXPECT_EQ(last_news().aggregate2, 2);
}

TEST_F(MatchReportTest, AFinalWithAHeadlineIsReportedEvenWhenTheReportFlagIsDrawnClear) {
    current_slot().competition = 1;
    current_slot().stage = 0;
    play(0, 1);
    seed_for_report(false);
    compose();
    ASSERT_EQ(news_count(), 1);
    EXPECT_EQ(last_news().story1, 414);
    EXPECT_EQ(last_news().subject, 1);
    EXPECT_EQ(last_news().story2, -1);
    EXPECT_EQ(last_news().story3, -1);
}

TEST_F(MatchReportTest, LeagueMatchesAtTheQuarterPointsGetNoReport) {
    // Two managers: the general news has no table stories, and no ban to tell.
    manager_count = 2;
    manager_slots[1].club = 50;
    const int x = rounds_per_half[0];
    for (int g : {x / 2, x, 3 * x / 2, 2 * x - 4}) {
        for (int seed_from : {1, 77}) {
            SCOPED_TRACE("games played " + std::to_string(g));
            clear_news();
            clubs[HOME].league_matches_played = static_cast<uint8_t>(g);
            play(2, 1, {8, 9});
            seed_for_report(true, seed_from);
            compose(0, 0, 1000);
            EXPECT_FALSE(has_match_report());
        }
    }
    // One game later the same match is reported.
    clear_news();
    clubs[HOME].league_matches_played = static_cast<uint8_t>(x / 2 + 1);
    play(2, 1, {8, 9});
    seed_for_report(true);
    compose(0, 0, 1000);
    EXPECT_TRUE(has_match_report());
}

TEST_F(MatchReportTest, AMatchWithAnOwnGoalGetsNothing) {
    give_suspension();
    play(2, 1);
    match_state.own_goal = 1;
    seed_for_report(true);
    compose(0, 0, 1000);
    EXPECT_EQ(news_count(), 0);
}

TEST_F(MatchReportTest, TheFirstHalfEmptyHomeGateOfASeasonIsToldOnceThenAgainInOtherWords) {
    // A 1-1 draw at home before a thin crowd: the gate is the only match story.
    play(1, 1);
    seed_for_report(true);
    compose(0, 0, 9999);
    ASSERT_EQ(news_count(), 1);
    EXPECT_EQ(last_news().story2, 121);
    EXPECT_EQ(current_slot().half_empty_story_told, 1);
    std::set<int32_t> later;
    for (int seed_from : {1, 50, 90, 140, 200, 260}) {
        clear_news();
        play(1, 1);
        seed_for_report(true, seed_from);
        compose(0, 0, 9999);
        ASSERT_EQ(news_count(), 1);
        later.insert(last_news().story2);
    }
    EXPECT_EQ(later, (std::set<int32_t>{122, 123}));
    // Half the capacity is not half empty.
    clear_news();
    current_slot().half_empty_story_told = 0;
    play(1, 1);
    seed_for_report(true);
    compose(0, 0, 10000);
    EXPECT_TRUE(news_count() == 0 || last_news().story2 != 121);
}

// A match full of events: a sending-off, many fouls, a fouled player, a
// substitute who scored; the manager's club lost by three.
void eventful_match(MatchReportTest& t) {
    constexpr int HOME = MatchReportTest::HOME, AWAY = MatchReportTest::AWAY;
    t.play(0, 3, {}, {6, 7, 8});
    MatchState& m = match_state;
    m.card_list[0][0] = CardEntry{clubs[HOME].squad[3], CARD_SENDING_OFF, 70, 4};
    m.card_count[0] = 1;
    m.fouls = 12;
    m.penalty_list[0] = PenaltyEntry{clubs[AWAY].squad[9], 30, 1, clubs[HOME].squad[2], clubs[AWAY].squad[8]};
    m.penalty_count = 1;
    m.half_time_goals = {1, 0};
    m.shots_on_target = {9, 4};
    m.shots_off_target = {1, 2};
    m.substitution_list[0] = SubstitutionEntry{clubs[AWAY].squad[12], clubs[AWAY].squad[7], 60, 0};
    m.substitution_count = 1;
}

TEST_F(MatchReportTest, AMatchNotWatchedHasNoQuestionAndNoStoryOfItsEvents) {
    const std::set<int32_t> event_stories = {86,  87,  88,  89,  92,  98,  99,  100, 101, 102, 103, 104,
                                             105, 106, 107, 108, 126, 127, 128, 129, 130, 131, 132, 165};
    bool asked_when_watched = false;
    for (int watched = 0; watched < 2; ++watched) {
        for (int seed_from = 1; seed_from < 400; seed_from += 13) {
            SetUp();
            current_slot().match_state = watched ? 0 : 1;
            eventful_match(*this);
            seed_for_report(true, seed_from);
            compose();
            if (!watched) {
                EXPECT_TRUE(journalist.asked.empty());
                for (int i = 0; i < news_count(); ++i) {
                    const NewsItem& item = current_slot().news[i];
                    EXPECT_FALSE(event_stories.count(item.story2)) << item.story2;
                    EXPECT_FALSE(event_stories.count(item.story3)) << item.story3;
                    EXPECT_FALSE(item.story3 >= 176 && item.story3 <= 413) << item.story3;
                }
            } else if (!journalist.asked.empty()) {
                asked_when_watched = true;
                ASSERT_EQ(news_count(), 1);
                const int32_t reply = last_news().story3;
                const int32_t t = JOURNALIST_QUESTION_TABLE[static_cast<std::size_t>(journalist.asked[0] - 1)];
                EXPECT_GE(reply, t + 5);
                EXPECT_LE(reply, t + 7);  // the first answer's three replies
            }
        }
    }
    EXPECT_TRUE(asked_when_watched);
}

TEST_F(MatchReportTest, StoryValuesNameThePlayersOfTheMatch) {
    // A watched match with one sending-off: story 4 names him, his club and
    // the offence; story 30 names the fouled player of the winners.
    std::set<int32_t> seen;
    for (int seed_from = 1; seed_from < 600 && seen.size() < 2; seed_from += 7) {
        SetUp();
        current_slot().match_state = 0;
        eventful_match(*this);
        seed_for_report(true, seed_from);
        compose();
        if (news_count() != 1) continue;
        const NewsItem& item = last_news();
        if (item.story2 == 92) {
            seen.insert(92);
            EXPECT_EQ(item.story2_args[0], clubs[HOME].squad[3]);
            EXPECT_EQ(item.story2_args[1], HOME);
            EXPECT_EQ(item.story2_args[2], 4);
            const int a4 = item.story2_args[3];
            EXPECT_TRUE(std::find(clubs[AWAY].squad, clubs[AWAY].squad + 10, a4) != clubs[AWAY].squad + 10);
        }
        if (item.story2 == 149 || item.story2 == 150) {
            seen.insert(149);
            EXPECT_EQ(item.story2_args[0], clubs[AWAY].squad[8]);
            EXPECT_EQ(item.story2_args[1], 30);
        }
    }
    EXPECT_EQ(seen, (std::set<int32_t>{92, 149}));
}

TEST_F(MatchReportTest, SubstitutionLookupsFindTheFirstEntryOrMinusOne) {
    MatchState& m = match_state;
    m.substitution_list[0] = SubstitutionEntry{500, 40, 55, 1};
    m.substitution_list[1] = SubstitutionEntry{500, 41, 80, 0};
    m.substitution_count = 2;
    EXPECT_EQ(find_replaced_player(500), 40);
    EXPECT_EQ(find_substitution_minute(500), 55);
    EXPECT_EQ(find_substitution_tired_flag(500), 1);
    EXPECT_EQ(find_replaced_player(501), -1);
    EXPECT_EQ(find_substitution_minute(501), -1);
    EXPECT_EQ(find_substitution_tired_flag(501), -1);
    m.substitution_count = 0;  // a calculated match: an empty list
    EXPECT_EQ(find_replaced_player(500), -1);
}

// The runs walk back over the season's stored match records: each earlier
// match of the run counts, the first other result ends it, and a day the
// club rested is stepped over.
TEST_F(MatchReportTest, RunsCountTheEarlierMatchesStoredInTheMatchFile) {
    const ScratchDrive drive("news-runs");
    clear_played_marks();
    ASSERT_EQ(create_match_file(), HISTORY_OK);
    // Stores a league match of the manager's club on the next league day.
    int day = 0;
    auto store = [&day](int own, int other) {
        day = first_day_of(DayType::League, day + 1);
        today_match_records[HOME] = MatchRecord{};
        today_match_records[AWAY] = MatchRecord{};
        today_match_records[HOME].opponent = AWAY;
        today_match_records[HOME].club = HOME;
        today_match_records[HOME].goals = static_cast<uint8_t>(own);
        today_match_records[AWAY].opponent = static_cast<int16_t>(~HOME);
        today_match_records[AWAY].club = AWAY;
        today_match_records[AWAY].goals = static_cast<uint8_t>(other);
        played_marks[static_cast<std::size_t>(day)][HOME] = played_marks[static_cast<std::size_t>(day)][AWAY] = 1;
        ASSERT_EQ(store_day_match_records(day), HISTORY_OK);
    };
    store(0, 3);
    store(2, 0);
    day = first_day_of(DayType::League, day + 1);  // a day the club rested
    store(3, 1);
    store(1, 0);
    calendar.day = first_day_of(DayType::League, day + 1);

    // A win after three wins in a row, the rested day between them skipped.
    play(2, 0, {8, 9});
    seed_for_report(true);
    compose();
    EXPECT_EQ(winning_run, 4);

    // No goal today after two matches without one; the win before ends it.
    store(0, 0);
    store(0, 2);
    calendar.day = first_day_of(DayType::League, day + 1);
    clear_news();
    play(0, 1);
    seed_for_report(true);
    compose();
    EXPECT_EQ(scoreless_run, 3);
}

}  // namespace
}  // namespace vlm2::test
