// Line ratings, the best-candidate pick and the automatic line-up.
#include "season/team_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "records/calendar.h"
#include "records/club_records.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

// Skills in order KP TA PS SH PC FT TH ST IN BC.
void set_skills(Player& p, std::array<int, 10> s) {
    for (int k = 0; k < 10; ++k) p.skills[k] = static_cast<uint8_t>(s[k]);
}

class TeamSelection : public ::testing::Test {
protected:
    void SetUp() override { test::build_test_world(); }
    Player& player(int i) { return players()[FIRST_REAL_PLAYER + i]; }
    int index(int i) const { return FIRST_REAL_PLAYER + i; }
};

TEST_F(TeamSelection, LineRatingsFromEffectiveSkills) {
    Player& p = player(0);
    // Full fitness and stamina leave every skill as it is.
    set_skills(p, {80, 50, 40, 30, 20, 100, 60, 100, 45, 40});
    EXPECT_EQ(line_rating(p, LINE_GOALKEEPER), (96 + 8 + 5 + 15 + 3) * 100 / 163);
    EXPECT_EQ(line_rating(p, LINE_DEFENDER), (50 + 8 + 1 + 4 + 4 + 3) * 100 / 148);
    EXPECT_EQ(line_rating(p, LINE_MIDFIELDER), (40 + 7 + 2 + 8 + 10 + 4) * 100 / 188);
    EXPECT_EQ(line_rating(p, LINE_ATTACKER), (30 + 8 + 2 + 10 + 7) * 100 / 175);
    EXPECT_EQ(line_rating(p, LINE_ALL_ROUND), 50 + 40 + 30 + 10 + 20 + 15 + 7);
    EXPECT_EQ(line_rating(p, 9), line_rating(p, LINE_ALL_ROUND));

    // Fitness 60, stamina 50: f = 45; KP' = 80 x 45 / 100 = 36, PS' = 40 x 145 / 200 = 29.
    set_skills(p, {80, 10, 40, 10, 20, 60, 60, 50, 45, 40});
    EXPECT_EQ(line_rating(p, LINE_GOALKEEPER), (36 * 6 / 5 + 29 / 5 + 29 / 8 + 43 / 4 + 45 / 15) * 100 / 163);
}

// The ratings are remembered by the ten skills: a change of any one on the
// same player is seen at once, and going back gives the old ratings again.
TEST_F(TeamSelection, RatingsFollowEverySkillChange) {
    Player& p = player(0);
    set_skills(p, {50, 50, 50, 50, 50, 80, 50, 60, 50, 50});
    const LineRatingSet before = line_ratings(p);
    for (int k = 0; k < 10; ++k) {
        const uint8_t kept = p.skills[k];
        p.skills[k] = 95;
        const LineRatingSet changed = line_ratings(p);
        EXPECT_NE(changed, before) << "skill " << k + 1;
        for (int line = 0; line < LINE_COUNT; ++line)
            EXPECT_EQ(line_rating(p, line), changed[static_cast<std::size_t>(line)]) << "skill " << k + 1;
        p.skills[k] = kept;
        EXPECT_EQ(line_ratings(p), before) << "skill " << k + 1;
    }
    p.skills[SKILL_FITNESS - 1] = 40;
    EXPECT_LT(line_rating(p, LINE_ALL_ROUND), before[LINE_ALL_ROUND]);
}

// A record's ratings are also kept by fitness factor for the eight other
// skills. Each step changes the factor (to one kept in the same entry, or
// back to an earlier one) or one of the eight skills at a factor already
// kept, and must give what the skills rate afresh.
TEST_F(TeamSelection, RecordRatingsFollowTheFactorAndTheOtherSkills) {
    const std::size_t record = static_cast<std::size_t>(index(0));
    // Skills in order KP TA PS SH PC FT TH ST IN BC; at stamina 60 fitness 80
    // gives the factor 64, fitness 90 the factor 72 (the same entry of
    // eight), and fitness 75 at stamina 70 gives 63.
    const SkillBytes base = {50, 50, 50, 50, 50, 80, 50, 60, 50, 50};
    std::vector<SkillBytes> steps = {base};
    SkillBytes s = base;
    s[SKILL_FITNESS - 1] = 90;
    steps.push_back(s);
    steps.push_back(base);
    for (const int k : {1, 2, 3, 4, 5, 7, 9, 10}) {
        s = base;
        s[static_cast<std::size_t>(k - 1)] = 95;
        steps.push_back(s);
        steps.push_back(base);
    }
    s = base;
    s[SKILL_FITNESS - 1] = 75;
    s[SKILL_STAMINA - 1] = 70;
    steps.push_back(s);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const LineRatingSet fresh = line_ratings_of_skills(steps[i]);
        EXPECT_EQ(record_line_ratings_of_skills(record, steps[i]), fresh) << "step " << i;
        // Every step moves some rating, so a step answered from the last one fails.
        if (i > 0) {
            EXPECT_NE(fresh, line_ratings_of_skills(steps[i - 1])) << "step " << i;
        }
    }
    // One factor from two fitness and stamina pairs rates alike (what the
    // key rests on): 80 x (60 + 100) / 200 = 64 = 128 x (0 + 100) / 200.
    SkillBytes same_factor = base;
    same_factor[SKILL_FITNESS - 1] = 128;
    same_factor[SKILL_STAMINA - 1] = 0;
    EXPECT_EQ(line_ratings_of_skills(same_factor), line_ratings_of_skills(base));
    EXPECT_EQ(record_line_ratings_of_skills(record, same_factor), line_ratings_of_skills(base));
}

TEST_F(TeamSelection, MainSkillBonusNeedsNoLargerOtherSkill) {
    Player& p = player(0);
    struct Case {
        int kp, ta;
        int main;
    };
    for (const Case c : {Case{80, 79, 96}, Case{80, 80, 96}, Case{80, 81, 80}}) {
        set_skills(p, {c.kp, c.ta, 40, 30, 20, 100, 60, 100, 45, 40});
        EXPECT_EQ(line_rating(p, LINE_GOALKEEPER), (c.main + 8 + 5 + 15 + 3) * 100 / 163) << c.ta;
    }
}

TEST_F(TeamSelection, PickTakesTheFirstBestAvailableCandidate) {
    for (int i = 0; i < 4; ++i) set_skills(player(i), {20, 20, 20, 20, 20, 100, 20, 100, 20, 20});
    std::vector<int32_t> list = {index(0), index(1), index(2), index(3)};

    // Equal ratings: the earlier candidate, so the list stays.
    pick_best_for_line(list, LINE_ATTACKER);
    EXPECT_EQ(list[0], index(0));

    player(2).skills[SKILL_SHOOTING - 1] = 90;
    player(3).skills[SKILL_SHOOTING - 1] = 90;
    pick_best_for_line(list, LINE_ATTACKER);
    EXPECT_EQ(list[0], index(2));
    EXPECT_EQ(list[2], index(0));

    // Banned, injured and unfit candidates are passed over.
    player(2).matches_banned = 1;
    player(3).injury_length = 2;
    player(1).skills[SKILL_SHOOTING - 1] = 95;
    player(1).skills[SKILL_FITNESS - 1] = 29;
    pick_best_for_line(list, LINE_ATTACKER);
    EXPECT_EQ(list[0], index(0));

    // Nobody available: the first entry stays.
    player(0).matches_banned = 2;
    std::vector<int32_t> none = {index(2), index(3), index(1), index(0)};
    pick_best_for_line(none, LINE_ATTACKER);
    EXPECT_EQ(none, (std::vector<int32_t>{index(2), index(3), index(1), index(0)}));

    std::vector<int32_t> one = {index(3)};
    pick_best_for_line(one, LINE_GOALKEEPER);
    EXPECT_EQ(one[0], index(3));
}

TEST_F(TeamSelection, RatingForTheNationalSquad) {
    Player& p = player(0);
    set_skills(p, {20, 20, 20, 80, 20, 100, 20, 100, 20, 20});
    const int base = line_rating(p, LINE_ATTACKER);
    p.performance[STAT_TOTAL] = 70;
    p.appearances[STAT_TOTAL] = 3;
    calendar.day = 69;
    EXPECT_EQ(rate_player_for_line(index(0), LINE_ATTACKER, false), RATING_NOT_CONSIDERED);
    calendar.day = 70;
    // Multiplied before dividing: x 120 / 100.
    EXPECT_EQ(rate_player_for_line(index(0), LINE_ATTACKER, false), base * 120 / 100);
    p.goals[STAT_TOTAL] = 4;
    EXPECT_EQ(rate_player_for_line(index(0), LINE_ATTACKER, false), base * 120 / 100 + 12);
    EXPECT_EQ(rate_player_for_line(index(0), LINE_MIDFIELDER, false), line_rating(p, LINE_MIDFIELDER) * 120 / 100);

    p.appearances[STAT_TOTAL] = 0;
    EXPECT_EQ(rate_player_for_line(index(0), LINE_ATTACKER, false), RATING_NOT_CONSIDERED);
    EXPECT_EQ(rate_player_for_line(index(0), LINE_ATTACKER, true), base * 120 / 100 + 12);
    p.injury_length = 1;
    EXPECT_EQ(rate_player_for_line(index(0), LINE_ATTACKER, true), RATING_NOT_CONSIDERED);
    p.injury_length = 0;
    p.matches_banned = 1;
    EXPECT_EQ(rate_player_for_line(index(0), LINE_ATTACKER, true), RATING_NOT_CONSIDERED);
    EXPECT_EQ(rate_player_for_line(-1, LINE_ATTACKER, true), RATING_NOT_CONSIDERED);
}

// A squad of keepers, defenders, midfielders and attackers, each strong in
// his own skill, strongest first within his line.
class AutomaticLineUp : public TeamSelection {
protected:
    static constexpr int CLUB = 0;
    void make_squad(const std::vector<int>& lines) {
        Club& c = clubs[CLUB];
        c.squad_size = static_cast<uint8_t>(lines.size());
        std::array<int, 4> made{};
        for (std::size_t i = 0; i < lines.size(); ++i) {
            Player& p = player(static_cast<int>(i));
            set_skills(p, {20, 20, 20, 20, 20, 100, 20, 100, 20, 20});
            const int skill = lines[i] == 0   ? SKILL_KEEPING
                              : lines[i] == 1 ? SKILL_TACKLING
                              : lines[i] == 2 ? SKILL_PASSING
                                              : SKILL_SHOOTING;
            p.skills[skill - 1] = static_cast<uint8_t>(95 - 3 * made[lines[i]]++);
            p.matches_banned = 0;
            p.injury_length = 0;
            c.squad[i] = static_cast<int16_t>(index(static_cast<int>(i)));
        }
        for (std::size_t i = lines.size(); i < SQUAD_MAX; ++i) c.squad[i] = -7;  // past the list
    }
    // The line-up of the club's squad as it stands, picked one line at a
    // time with `pick_best_for_line`.
    static std::vector<int32_t> expected_line_up() {
        const Club& c = clubs[CLUB];
        const int n = c.squad_size;
        std::vector<int32_t> list(c.squad, c.squad + n);
        int next = 0;
        const auto pick = [&](int line) {
            pick_best_for_line(std::span<int32_t>(list.data() + next, list.size() - next), line);
            return list[static_cast<std::size_t>(next++)];
        };
        int want[3] = {c.defenders, c.midfielders, c.attackers};
        if (want[0] < 1 || want[1] < 1 || want[2] < 1 || want[0] + want[1] + want[2] != 10)
            want[0] = 4, want[1] = 4, want[2] = 2;
        std::vector<int32_t> expected = {pick(LINE_GOALKEEPER)};
        std::array<std::vector<int32_t>, 3> by_line;
        for (int chosen = 0; chosen < 10 && next < n;)
            for (int l = 0; l < 3 && chosen < 10 && next < n; ++l)
                if (static_cast<int>(by_line[l].size()) < want[l]) {
                    by_line[l].push_back(pick(LINE_DEFENDER + l));
                    ++chosen;
                }
        for (const auto& line : by_line) expected.insert(expected.end(), line.begin(), line.end());
        if (next < n) expected.push_back(pick(LINE_GOALKEEPER));
        while (next < n) expected.push_back(pick(LINE_ALL_ROUND));
        return expected;
    }
};

TEST_F(AutomaticLineUp, TwentyPlayersFillEverySlot) {
    // Listed weakest-line-first so that the order has to change: attackers,
    // midfielders, defenders, keepers.
    std::vector<int> lines;
    for (int i = 0; i < 5; ++i) lines.push_back(3);
    for (int i = 0; i < 6; ++i) lines.push_back(2);
    for (int i = 0; i < 7; ++i) lines.push_back(1);
    for (int i = 0; i < 2; ++i) lines.push_back(0);
    make_squad(lines);
    Club& c = clubs[CLUB];
    c.defenders = 4;
    c.midfielders = 4;
    c.attackers = 2;
    const int best_defender = index(11);
    player(11).matches_banned = 1;  // the best defender is banned
    const int best_midfielder = index(5);
    player(5).injury_length = 3;  // and the best midfielder injured

    pick_computer_team(CLUB);

    auto line_of = [&](int16_t squad_entry) { return lines[squad_entry - FIRST_REAL_PLAYER]; };
    EXPECT_EQ(c.squad[0], index(18));  // the better keeper
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(line_of(c.squad[s]), 1) << s;
    for (int s = 5; s <= 8; ++s) EXPECT_EQ(line_of(c.squad[s]), 2) << s;
    for (int s = 9; s <= 10; ++s) EXPECT_EQ(line_of(c.squad[s]), 3) << s;
    EXPECT_EQ(c.squad[1], index(12));  // the best available defender
    EXPECT_EQ(c.squad[5], index(6));
    EXPECT_EQ(c.squad[9], index(0));
    EXPECT_EQ(c.squad[11], index(19));  // the reserve keeper
    // The unavailable two sink to the end.
    std::vector<int> tail = {c.squad[18], c.squad[19]};
    std::sort(tail.begin(), tail.end());
    EXPECT_EQ(tail, (std::vector<int>{best_midfielder, best_defender}));
    // Still the same twenty players.
    std::vector<int> all(c.squad, c.squad + 20);
    std::sort(all.begin(), all.end());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(all[i], index(i));
    EXPECT_EQ(c.squad[20], -7);
}

TEST_F(AutomaticLineUp, ShortSquadStaysWithinItsList) {
    make_squad({3, 1, 2, 0, 1, 2, 3});
    Club& c = clubs[CLUB];
    c.defenders = 4;
    c.midfielders = 4;
    c.attackers = 2;
    pick_computer_team(CLUB);
    EXPECT_EQ(c.squad[0], index(3));
    std::vector<int> seven(c.squad, c.squad + 7);
    std::sort(seven.begin(), seven.end());
    for (int i = 0; i < 7; ++i) EXPECT_EQ(seven[i], index(i));
    for (int i = 7; i < SQUAD_MAX; ++i) EXPECT_EQ(c.squad[i], -7);
    EXPECT_EQ(c.squad_size, 7);

    c.squad_size = 0;
    pick_computer_team(CLUB);
    pick_computer_team(-1);
    pick_computer_team(ALL_CLUBS);
}

// The line-up works out each player's values once, and keeps what it knows of
// picking again from the line-up it gave; it must order the squad exactly as
// picking one line at a time with `pick_best_for_line` does, ties, bans,
// injuries and unfit players included, at every pick.
TEST_F(AutomaticLineUp, OrdersAsPickingOneLineAtATime) {
    uint32_t x = 12345;
    const auto draw = [&x](int n) {
        x = x * 1103515245u + 12345u;
        return static_cast<int>((x >> 16) % static_cast<uint32_t>(n));
    };
    Club& c = clubs[CLUB];
    for (int round = 0; round < 200; ++round) {
        const int n = 1 + draw(SQUAD_MAX);
        c.squad_size = static_cast<uint8_t>(n);
        for (int i = 0; i < n; ++i) {
            Player& p = player(i);
            // Few skill levels, so that equal ratings are common.
            for (int k = 0; k < 10; ++k) p.skills[k] = static_cast<uint8_t>(20 + 20 * draw(4));
            p.skills[SKILL_FITNESS - 1] = static_cast<uint8_t>(draw(4) == 0 ? 25 : 100);
            p.matches_banned = static_cast<uint8_t>(draw(6) == 0 ? 1 : 0);
            p.injury_length = static_cast<uint8_t>(draw(6) == 0 ? 2 : 0);
            c.squad[i] = static_cast<int16_t>(index(i));
        }
        // Now and then an entry that names no record.
        if (round % 8 == 7) c.squad[round % n] = -1;
        const int formation = draw(3);
        c.defenders = static_cast<uint8_t>(formation == 0 ? 4 : formation == 1 ? 5 : 3);
        c.midfielders = static_cast<uint8_t>(formation == 2 ? 8 : 3);  // 3-8-2 is out of range
        c.attackers = 2;

        // Picked again from the line-up it gave, with nothing changed: ties
        // in the working order can give another line-up, or the list it came
        // from. Then one player's skills, ban or injury change, or the formation.
        for (int pick = 0; pick < 5; ++pick) {
            if (pick == 4) {
                Player& p = player(draw(n));
                const int what = draw(4);
                if (what == 0) p.skills[draw(10)] = static_cast<uint8_t>(20 + 20 * draw(4));
                if (what == 1) p.matches_banned = static_cast<uint8_t>(1 - p.matches_banned);
                if (what == 2) p.injury_length = static_cast<uint8_t>(p.injury_length > 0 ? 0 : 2);
                if (what == 3) std::swap(c.defenders, c.attackers);  // 2-3-5 or 2-8-2 (which plays 4-4-2)
            }
            const std::vector<int32_t> expected = expected_line_up();
            pick_computer_team(CLUB);
            ASSERT_EQ(std::vector<int32_t>(c.squad, c.squad + n), expected) << "round " << round << " pick " << pick;
        }
        for (int i = 0; i < n; ++i) {
            const LineRatingSet all = line_ratings(player(i));
            for (int line = 0; line < LINE_COUNT; ++line)
                ASSERT_EQ(all[static_cast<std::size_t>(line)], line_rating(player(i), line));
        }
    }
}

// Each club's last line-up is given again while everything it was picked
// from is the same. A change of any of it (a skill of the first eight or of
// the last two, a ban, an injury, fitness, the formation, the list's order or
// its length) picks afresh.
TEST_F(AutomaticLineUp, PicksAfreshWhenAnythingItWasPickedFromChanges) {
    Club& c = clubs[CLUB];
    const std::vector<int> lines = {3, 2, 1, 0, 1, 2, 3, 1, 2, 1, 0, 2, 1, 3, 2, 1, 2, 3, 1, 2};
    const auto at = [](int i) -> Player& { return players()[FIRST_REAL_PLAYER + i]; };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"a bench attacker's tackling", [&] { at(17).skills[SKILL_TACKLING - 1] = 99; }},
        {"a bench attacker's ball control", [&] { at(17).skills[SKILL_BALL_CONTROL - 1] = 99; }},
        {"the reserve keeper's ban", [&] { at(10).matches_banned = 1; }},
        {"an injury", [&] { at(2).injury_length = 2; }},
        {"fitness", [&] { at(1).skills[SKILL_FITNESS - 1] = 20; }},
        {"the formation",
         [&] {
             c.defenders = 3;
             c.midfielders = 5;
         }},
        {"the order", [&] { std::swap(c.squad[3], c.squad[10]); }},  // the equal keepers: the same values
        {"the length", [&] { --c.squad_size; }},
    };
    for (const Change& change : changes) {
        make_squad(lines);
        // Two equal keepers, the one picked first the reserve; the last in the
        // list the best keeper.
        std::copy(at(3).skills, at(3).skills + 10, at(10).skills);
        at(19).skills[SKILL_KEEPING - 1] = 99;
        c.defenders = 4;
        c.midfielders = 4;
        c.attackers = 2;
        const std::vector<int16_t> start(c.squad, c.squad + c.squad_size);
        const std::vector<int32_t> unchanged = expected_line_up();
        pick_computer_team(CLUB);
        EXPECT_EQ(std::vector<int32_t>(c.squad, c.squad + c.squad_size), unchanged);
        // The same list again gives the same line-up.
        std::copy(start.begin(), start.end(), c.squad);
        pick_computer_team(CLUB);
        EXPECT_EQ(std::vector<int32_t>(c.squad, c.squad + c.squad_size), unchanged);

        std::copy(start.begin(), start.end(), c.squad);
        change.apply();
        const std::vector<int32_t> expected = expected_line_up();
        EXPECT_NE(expected, unchanged) << change.what << " changes nothing";
        pick_computer_team(CLUB);
        EXPECT_EQ(std::vector<int32_t>(c.squad, c.squad + c.squad_size), expected) << change.what;
    }
}

}  // namespace
}  // namespace vlm2
