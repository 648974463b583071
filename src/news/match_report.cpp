// The post-match newspaper report.
#include "news/match_report.h"

#include <algorithm>
#include <cstdlib>

#include "match/engine/match_state.h"
#include "news/general_news.h"
#include "news/journalist.h"
#include "news/story_pick.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/manager_slot.h"
#include "records/message_queues.h"
#include "records/random.h"
#include "season/match_stats.h"
#include "setup/history_files.h"

namespace vlm2 {

// Both runs are -1 while uncounted. compose_match_report clears them, third_candidates counts
// them, and the journalist's questions 10 and 11 then quote them, so they must stay set until the
// question has been asked.
int32_t winning_run = -1;
int32_t scoreless_run = -1;

namespace {

constexpr int LEAGUE = -1;  // the competition of a league, play-off or friendly match
// Stages count down to the final. A cup match at STAGE_LEAGUE takes its headline from
// league_headline, as a league match does.
constexpr int STAGE_FINAL = 0;
constexpr int STAGE_SEMI_FINAL = 1;
constexpr int STAGE_LEAGUE = 4;
constexpr int TIE_SINGLE = 0, TIE_REPLAY = 1, TIE_SECOND_LEG = 3;
constexpr int FAN_MORALE = 2;
constexpr int ADVICE_CUP_EXIT = 8;  // the chairman's advice entry of a cup exit
constexpr int LONG_BALL = 0;
constexpr int32_t BIG_CROWD_LIMIT = 70000;
// Written to item.settled by cup_headline to tell how a tie was decided; a tie settled by the
// score of a single match leaves the field as blank_news_item set it.
constexpr int DECISION_AGGREGATE = 1, DECISION_AWAY_GOALS = 2, DECISION_PENALTIES = 3;

// An index outside the clubs is clamped to the nearest valid one, so a bad index reads a wrong
// club rather than memory outside the array.
Club& club_at(int c) { return clubs[static_cast<std::size_t>(std::clamp(c, 0, ALL_CLUBS - 1))]; }

// The goals a match record holds; a club that went through a level tie on
// penalties or the toss has them stored complemented.
int record_goals(const MatchRecord& r) { return r.goals >= 128 ? 255 - r.goals : r.goals; }

// What one report reads of the match, worked out once.
struct Match {
    // A reference, not a copy: the stories write through it to the manager's slot (the half-empty
    // story mark and the cup exit advice) although the Match itself is passed as const.
    ManagerSlot& ms;
    const MatchState& m;
    int club[2];  // home, away
    int goals[2];
    int shoot_out[2];
    int32_t attendance;
    int mc;
    // 0 when the manager's club is at home, otherwise 1. It also selects his eleven in the player
    // and rating lists, which hold the home side first and the away side from TEAM_PLAYERS on.
    int mc_side;
    int competition;  // -1 league
    bool watched;
    bool penalties;  // decided by a shoot-out
    // Taken from the goals alone. A match settled by a shoot-out keeps -1 here, so mc_won and
    // mc_lost are then both false and the stories about winners or losers stay out.
    int winner;      // side, -1 on a level score
    int day;
    DayType day_type;

    int loser() const { return winner < 0 ? -1 : 1 - winner; }
    int other_side() const { return 1 - mc_side; }
    bool mc_won() const { return winner == mc_side; }
    bool mc_lost() const { return winner == other_side(); }
    int mc_margin() const { return goals[mc_side] - goals[other_side()]; }
    int opponent() const { return club[other_side()]; }
};

// The list holds at most GOAL_LIST_SIZE goals, so after more than that this is the last one
// listed, not the last one scored. A side without a goal gives -1, which makes the loops over its
// goals run zero times.
int last_goal_position(const Match& x, int side) { return std::min(x.goals[side], GOAL_LIST_SIZE) - 1; }

const GoalEntry& goal_at(const Match& x, int side, int position) {
    // Position -1 reads entry 0, so callers that need a real goal must check the score first.
    return x.m.goal_list[side][static_cast<std::size_t>(std::clamp(position, 0, GOAL_LIST_SIZE - 1))];
}

int lineup_player(const Match& x, int place) { return x.m.starting_players[static_cast<std::size_t>(place)]; }

int card_count_of(const Match& x, int side, int kind) {
    int n = 0;
    for (int k = 0; k < std::clamp(x.m.card_count[side], 0, CARD_LIST_SIZE); ++k)
        if (x.m.card_list[side][k].card == kind) ++n;
    return n;
}

int first_card_player(const Match& x, int side, int kind, int nth) {
    for (int k = 0; k < std::clamp(x.m.card_count[side], 0, CARD_LIST_SIZE); ++k)
        if (x.m.card_list[side][k].card == kind && nth-- == 0) return k;
    return -1;
}

int shots_of(const Match& x, int side) { return x.m.shots_on_target[side] + x.m.shots_off_target[side]; }

bool valid_player(int p) { return p >= 0 && static_cast<std::size_t>(p) < players().size(); }
int club_of_player(int p) { return valid_player(p) ? players()[static_cast<std::size_t>(p)].club_index() : -1; }
// The -1 for an invalid player can never match the totals of 1 and 10 that the scorer stories look
// for.
int season_goals(int p) { return valid_player(p) ? players()[static_cast<std::size_t>(p)].goals[STAT_TOTAL] : -1; }

// The first foul-list entry whose fouled player plays for the club.
int fouled_entry_of(const Match& x, int club) {
    for (int k = 0; k < std::clamp(x.m.penalty_count, 0, PENALTY_LIST_SIZE); ++k)
        if (club_of_player(x.m.penalty_list[k].fouled) == club) return k;
    return -1;
}

// A player of the side who scored `goals` (exactly, or at least) in the
// match, by the side's match record; -1 none.
int scorer_with(const Match& x, int side, int goals, bool at_least, int& scored) {
    // The club index is used here without a clamp; compose_match_report has already turned away
    // clubs out of range.
    const MatchRecord& r = today_match_records[static_cast<std::size_t>(x.club[side])];
    for (int s = 0; s < MATCH_RECORD_SLOTS; ++s) {
        const MatchRecordEntry e = unpack_match_entry(r.entries[s]);
        // A slot with neither rating nor goals counts as empty. When no slot fits, `scored` keeps
        // the caller's value.
        if (e.rating == 0 && e.goals == 0) continue;
        if (at_least ? e.goals >= goals : e.goals == goals) {
            scored = e.goals;
            return e.player;
        }
    }
    return -1;
}

// Walks the earlier days of the season from the latest, over the days the
// manager's club played, while `counts` holds: the run's length. The walk
// keeps the match file open from one day to the next.
template <class Counts>
int32_t count_run(const Match& x, Counts counts) {
    // Starts at 1 for today's match, which the caller has already found to fit. Two earlier wins
    // in a row before a defeat therefore give 3.
    int32_t run = 1;
    MatchRecordWalk walk;
    for (int d = x.day - 1; d >= 0; --d) {
        // A day without a match for the club neither lengthens nor ends the run.
        if (played_marks[static_cast<std::size_t>(d)][static_cast<std::size_t>(x.mc)] == 0) continue;
        // A day that cannot be read ends the run, since nothing beyond it can be proved to be
        // connected.
        if (walk.read_pair(x.mc, d) != HISTORY_OK) break;
        const bool home = match_record_second.club == x.mc;
        // The complement is undone before comparing: 1 goal stored as 254 comes back as 255 - 254
        // = 1. Without this a shoot-out match would count as a huge score.
        const int own = record_goals(home ? match_record_second : match_record_first);
        const int other = record_goals(home ? match_record_first : match_record_second);
        if (!counts(own, other)) break;
        ++run;
    }
    return run;
}

// This match and every earlier one of the season in which the manager's club
// conceded nothing.
int32_t clean_sheets(const Match& x) {
    int32_t count = 1;
    MatchRecordWalk walk;
    for (int d = 0; d < x.day; ++d) {
        if (played_marks[static_cast<std::size_t>(d)][static_cast<std::size_t>(x.mc)] == 0) continue;
        // Unlike in count_run, a day that cannot be read is merely passed over: this is a total
        // over the season, not an unbroken run.
        if (walk.read_pair(x.mc, d) != HISTORY_OK) continue;
        const bool home = match_record_second.club == x.mc;
        if (record_goals(home ? match_record_first : match_record_second) == 0) ++count;
    }
    return count;
}

int capacity_of(const ManagerSlot& ms) {
    int32_t total = 0;
    for (const SeatKind& k : ms.seat_kinds) total += k.capacity;
    return total;
}

// Positions count from 0, so the bottom of a division of 20 clubs is 19.
int bottom_position(int club) { return clubs_per_division[club_at(club).division % DIVISIONS] - 1; }

// The substitute stories look at the bench slots of both match records.
struct SubstituteSlot {
    int side = -1;
    int player = -1;
    int goals = 0;
};
enum class SubstituteStory { Winner, Unused, ScoredInDefeat };

// Tries the home side before the away side and takes the first bench slot that fits. Nothing is
// remembered between calls: second_candidates searches once to see whether the story is possible,
// and substitute_story searches again and finds the same man because the match data has not
// changed.
SubstituteSlot find_substitute(const Match& x, SubstituteStory story) {
    for (int side = 0; side < 2; ++side) {
        const MatchRecord& r = today_match_records[static_cast<std::size_t>(x.club[side])];
        // Slots 0..10 belong to the starting eleven; the bench begins at 11.
        for (int s = 11; s < MATCH_RECORD_SLOTS; ++s) {
            const MatchRecordEntry e = unpack_match_entry(r.entries[s]);
            if (e.rating == 0 && e.goals == 0) continue;
            // The lookup gives -1 for a player who is not in the substitution list, so this test
            // drops those who never came on as well as those whose change is flagged as tired.
            if (find_substitution_tired_flag(e.player) != 0) continue;
            const bool lost = x.winner == 1 - side;
            bool fits = false;
            switch (story) {
                case SubstituteStory::Winner:
                    // He must have scored the last listed goal of a side that won by one. At 2-1
                    // the scorer of the second goal fits; at 3-1 nobody does.
                    fits = e.goals != 0 && x.winner == side && x.goals[side] - x.goals[1 - side] == 1 &&
                           goal_at(x, side, last_goal_position(x, side)).player == e.player;
                    break;
                case SubstituteStory::Unused:
                    // The man did come on, as his rating and the substitution list show, but he
                    // did not score and his side lost.
                    fits = e.goals == 0 && e.rating != 0 && lost;
                    break;
                case SubstituteStory::ScoredInDefeat:
                    fits = e.goals != 0 && lost;
                    break;
            }
            if (fits) return {side, e.player, e.goals};
        }
    }
    return {};
}

// The assist of the substitute's goal: his entry at the highest position of
// his side's goal list.
int assist_of(const Match& x, const SubstituteSlot& sub) {
    for (int p = last_goal_position(x, sub.side); p >= 0; --p)
        if (goal_at(x, sub.side, p).player == sub.player) return goal_at(x, sub.side, p).assist;
    return -1;
}

struct Paragraph {
    // -1 stands for no paragraph. Otherwise `text` is the first of `variants` consecutive
    // messages, and add_variant later draws one of them.
    int32_t text = -1;
    int variants = 1;
};

// The headline of a cup tie; may change the subject side and the decision.
int32_t cup_headline(const Match& x, NewsItem& item, int& subject) {
    const int tie = x.ms.leg;
    const int margin = std::abs(x.goals[0] - x.goals[1]);
    // Equal shoot-out scores fall to side 1. The value matters in the branches that have found the
    // tie to be settled by penalties.
    const int shoot_out_side = x.shoot_out[0] <= x.shoot_out[1] ? 1 : 0;
    // A level single tie falls past this test and returns -1. Without a headline the report gets
    // no paragraphs, and the general news is printed in its place.
    if (tie == TIE_REPLAY || (tie == TIE_SINGLE && x.winner >= 0)) {
        if (!x.penalties) return margin >= 2 ? 53 : 50;
        subject = shoot_out_side;
        item.settled = DECISION_PENALTIES;
        return 56;
    }
    if (tie != TIE_SECOND_LEG) return -1;
    // The first leg as stored: today's home club's goals in the low byte.
    const int first_home = x.ms.first_leg_score & 0xFF, first_away = (x.ms.first_leg_score >> 8) & 0xFF;
    // A stored first leg of 0x0201 means 1 goal for today's home club and 2 for the visitors. With
    // 3-1 today the aggregate is 3 + 1 = 4 against 1 + 2 = 3, and the home club is the subject.
    const int home_aggregate = x.goals[0] + first_home, away_aggregate = x.goals[1] + first_away;
    item.aggregate1 = static_cast<uint8_t>(std::clamp(home_aggregate, 0, 255));
    item.aggregate2 = static_cast<uint8_t>(std::clamp(away_aggregate, 0, 255));
    if (home_aggregate != away_aggregate) {
        subject = away_aggregate > home_aggregate ? 1 : 0;
        item.settled = DECISION_AGGREGATE;
        return 59;
    }
    item.settled = DECISION_AWAY_GOALS;
    // With the aggregate level, each club's goals on the other's ground decide: the home club's
    // from the first leg against the visitors' from today. After a first leg of 0 and 1, a 2-1
    // today makes it 2-2, and 0 < 1 puts the visitors through.
    if (first_home != x.goals[1]) {
        subject = first_home < x.goals[1] ? 1 : 0;
        return 62;
    }
    subject = shoot_out_side;
    // Replaces the away goals decision set above, because those goals were level too.
    item.settled = DECISION_PENALTIES;
    return 56;
}

// Picks a block of consecutive headline messages from the score, and through `variants` the size
// of that block. The size must match the block or the later draw would spill into the next one:
// 0..3 for a home win, 4..6 for an away win, 7..10 for a big home win, and so on.
int32_t league_headline(const Match& x, int& variants, bool& report) {
    if (x.penalties) {
        // A shoot-out here gives no headline, and clearing the flag hands the day to the general
        // news.
        report = false;
        return -1;
    }
    const int hg = x.goals[0], ag = x.goals[1];
    const int group_h = club_at(x.club[0]).rival_group, group_a = club_at(x.club[1]).rival_group;
    variants = 3;
    // Two clubs of the same rival group get the derby headlines, told from the score and not from
    // the manager's side. The value -1 means no group, so two clubs without one are not rivals.
    if (group_h == group_a && group_h != -1) {
        if (hg == 0 && ag == 0) return 47;
        if (hg == ag) return 44;
        return std::abs(hg - ag) >= 3 ? 41 : 38;
    }
    // From here on the result is seen from the manager's club. Three goals either way make a big
    // win or a heavy defeat: a 1-4 at home has a margin of -3 and draws from 28..31.
    const int margin = x.mc_margin();
    const bool home = x.mc_side == 0;
    if (margin > 0) {
        variants = home || margin >= 3 ? 4 : 3;
        if (home) return margin >= 3 ? 7 : 0;
        return margin >= 3 ? 11 : 4;
    }
    if (margin < 0) {
        variants = home && margin <= -3 ? 4 : 3;
        if (home) return margin <= -3 ? 28 : 25;
        return margin <= -3 ? 35 : 32;
    }
    if (hg == 0) {
        variants = 4;
        return 15;
    }
    // Draws with goals up to 2-2 use 19..21, higher ones 22..24.
    return hg <= 2 ? 19 : 22;
}

// Replaces the variants that need a meaningful table with a neighbour from the same block, so the
// sense of the result is kept. It works on the final message number and must therefore run after
// the variant is drawn; on a block's first number it could miss a variant drawn later.
int32_t plain_headline(int32_t h) {
    switch (h) {
        case 2:
        case 3:
            return 0;
        case 10:
            return 7;
        case 11:
            return 13;
        case 15:
            return 16;
        case 20:
        case 21:
            return 19;
        case 31:
            return 28;
        case 45:
            return 44;
        default:
            return h;
    }
}

// Marks the match stories the match makes possible.
std::array<bool, SECOND_PARAGRAPH_STORIES> second_candidates(const Match& x, int opponent_position) {
    // Story n lives at index n - 1. Everything starts as false, so a story that is not marked
    // below can never be picked.
    std::array<bool, SECOND_PARAGRAPH_STORIES> c{};
    auto mark = [&c](int story, bool on) { c[static_cast<std::size_t>(story - 1)] = on; };
    const int w = x.winner, l = x.loser();
    const bool won = w >= 0;
    if (won) {
        const int g = x.goals[w];
        // Story 1 names each scorer once, so it needs a 1-0 or a winning side whose two or three
        // goals came from different men. A 2-1 with both goals by one player does not qualify.
        bool distinct = g == 2 || g == 3;
        for (int i = 0; distinct && i < g; ++i)
            for (int j = i + 1; j < g; ++j)
                if (goal_at(x, w, i).player == goal_at(x, w, j).player) distinct = false;
        mark(1, (g == 1 && x.goals[l] == 0) || distinct);
        mark(2, x.watched && x.m.half_time_goals[w] < x.m.half_time_goals[l]);
    }
    mark(3, card_count_of(x, 0, CARD_BOOKING) >= 3 || card_count_of(x, 1, CARD_BOOKING) >= 3);
    const int off_home = card_count_of(x, 0, CARD_SENDING_OFF), off_away = card_count_of(x, 1, CARD_SENDING_OFF);
    // The three cases exclude each other: 1 and 0 is story 4, 1 and 1 is story 6, while 2 and 0 or
    // 2 and 1 is story 5.
    const bool one_off = off_home + off_away == 1, one_each = off_home == 1 && off_away == 1;
    mark(4, x.watched && one_off);
    mark(6, x.watched && one_each);
    mark(5, x.watched && !one_off && !one_each && (off_home == 2 || off_away == 2));
    mark(7, x.watched && x.m.fouls > 8);
    if (won) {
        // Equal shots on target leave both story 8 and story 9 out.
        const bool losers_on_target = x.m.shots_on_target[l] > x.m.shots_on_target[w];
        mark(8, x.watched && losers_on_target);
        mark(9, x.watched && !losers_on_target && x.m.shots_on_target[w] > x.m.shots_on_target[l]);
        mark(10, x.watched && shots_of(x, l) > shots_of(x, w) && x.m.shots_off_target[l] > x.m.shots_on_target[l]);
        const int style_w = club_at(x.club[w]).passing_style, style_l = club_at(x.club[l]).passing_style;
        // A difference in style marks two stories, the general one and the one for the winners'
        // style, so the subject gets two entries in the weighted pick.
        if (style_w != style_l) {
            mark(11, true);
            mark(12, style_w == LONG_BALL);
            mark(13, style_w != LONG_BALL);
        }
    }
    int scored = 0;
    mark(14, won && scorer_with(x, w, 3, false, scored) >= 0);
    bool loser_hat_trick = false;
    // On a draw w is -1 and both sides pass the test, so a hat-trick in a 3-3 counts as story 15.
    // scorer_story searches by the same rule.
    for (int side = 0; side < 2; ++side)
        if (side != w && scorer_with(x, side, 3, false, scored) >= 0) loser_hat_trick = true;
    mark(15, loser_hat_trick);
    mark(16, scorer_with(x, 0, 4, true, scored) >= 0 || scorer_with(x, 1, 4, true, scored) >= 0);
    const bool at_home = x.mc_side == 0 && x.day_type != DayType::Friendly;
    const int32_t capacity = capacity_of(x.ms);
    // The products are taken in 64 bits so that large crowds cannot overflow. With a capacity of
    // 30000, fewer than 15000 is half empty, and story 18 needs more than 28500.
    const bool half_empty = at_home && 2 * static_cast<int64_t>(x.attendance) < capacity;
    mark(17, half_empty);
    mark(18, at_home && !half_empty && static_cast<int64_t>(x.attendance) * 100 > static_cast<int64_t>(capacity) * 95 &&
                 x.attendance < BIG_CROWD_LIMIT);
    if (x.watched) {
        mark(19, find_substitute(x, SubstituteStory::Winner).player >= 0);
        mark(20, find_substitute(x, SubstituteStory::Unused).player >= 0);
        mark(21, find_substitute(x, SubstituteStory::ScoredInDefeat).player >= 0);
    }
    mark(22, x.mc_won() && x.goals[x.mc_side] == 1 && x.goals[x.other_side()] == 0);
    mark(23, x.mc_won() && x.goals[x.mc_side] >= 2 && x.goals[x.other_side()] == 0);
    // Early in the season the table says little, so the stories about the top and bottom clubs
    // wait until after day 42. An opponent position of 0 is the leader.
    const bool late_league = x.competition == LEAGUE && x.day > 42;
    mark(24, late_league && x.mc_won() && opponent_position == 0);
    mark(25, late_league && x.mc_lost() && opponent_position == 0);
    mark(26,
         late_league && x.mc_lost() && opponent_position != 0 && opponent_position == bottom_position(x.opponent()));
    if (won) {
        // The loser's foul story needs a margin of one goal; the winner's story below is open at
        // any margin.
        if (x.goals[w] - x.goals[l] == 1) mark(29, fouled_entry_of(x, x.club[l]) >= 0);
        mark(30, fouled_entry_of(x, x.club[w]) >= 0);
    }
    mark(31, x.goals[0] == 0 && x.goals[1] == 0 && !x.penalties);
    return c;
}

// The stories of a match's bookings and sendings-off.
Paragraph card_story(const Match& x, int story, NewsItem& item, bool& report) {
    Paragraph p;
    auto& a = item.story2_args;
    switch (story) {
        case 3: {
            // Looks at the home side first, as everywhere in these stories, so when both sides
            // have three bookings the home side is described.
            const int side = card_count_of(x, 0, CARD_BOOKING) >= 3 ? 0 : 1;
            const int bookings = card_count_of(x, side, CARD_BOOKING);
            // With exactly three bookings the names are printed and no random number is drawn.
            // With four or more, a coin decides between the count and the first three names.
            if (bookings > 3 && random_below(2) == 1) {
                p.text = 91;
                a[0] = bookings;
                a[1] = x.club[side];
                break;
            }
            p.text = 90;
            a[0] = x.club[side];
            for (int i = 0; i < 3; ++i)
                a[i + 1] = x.m.card_list[side][first_card_player(x, side, CARD_BOOKING, i)].player;
            break;
        }
        case 4: {
            const int side = card_count_of(x, 0, CARD_SENDING_OFF) == 1 ? 0 : 1;
            const CardEntry& e = x.m.card_list[side][first_card_player(x, side, CARD_SENDING_OFF, 0)];
            const int place = random_below(10);
            p.text = 92;
            a[0] = e.player;
            a[1] = x.club[side];
            a[2] = e.offence;
            // The opponents' eleven starts at (1 - side) * TEAM_PLAYERS; one of its first ten
            // places is drawn.
            a[3] = lineup_player(x, (1 - side) * TEAM_PLAYERS + place);
            break;
        }
        case 5: {
            // Two men sent off from one side: the report prints, with the
            // club and its two dismissed players.
            const int side = card_count_of(x, 0, CARD_SENDING_OFF) == 2 ? 0 : 1;
            p.text = 95;
            a[0] = x.club[side];
            a[1] = x.m.card_list[side][first_card_player(x, side, CARD_SENDING_OFF, 0)].player;
            a[2] = x.m.card_list[side][first_card_player(x, side, CARD_SENDING_OFF, 1)].player;
            report = true;
            break;
        }
        case 6:
            p.text = 98;
            a[0] = x.m.card_list[0][first_card_player(x, 0, CARD_SENDING_OFF, 0)].player;
            a[1] = x.m.card_list[1][first_card_player(x, 1, CARD_SENDING_OFF, 0)].player;
            // Overrules an earlier decision to drop the report, so this story is sure of being
            // considered for print. The hat-trick and four-goal stories do the same.
            report = true;
            break;
        default:
            break;
    }
    return p;
}

// The stories of a hat-trick, for the winners or the losers, and of four
// goals or more.
Paragraph scorer_story(const Match& x, int story, NewsItem& item, bool& report) {
    Paragraph p;
    auto& a = item.story2_args;
    const int w = x.winner;
    switch (story) {
        case 14:
        case 15: {
            int scored = 0;
            int scorer = -1;
            // Story 14 accepts the winning side alone, and story 15 any side that did not win. The
            // home side comes first if both fit.
            for (int side = 0; side < 2 && scorer < 0; ++side)
                if ((story == 14) == (side == w)) scorer = scorer_with(x, side, 3, false, scored);
            p = story == 14 ? Paragraph{114, 3} : Paragraph{117, 2};
            a[0] = scorer;
            report = true;
            break;
        }
        case 16: {
            int scored = 0, side = 0;
            int scorer = scorer_with(x, 0, 4, true, scored);
            if (scorer < 0) {
                side = 1;
                scorer = scorer_with(x, 1, 4, true, scored);
            }
            const bool own_club = random_below(2) == 0;
            p.text = own_club ? 119 : 120;
            a[0] = scorer;
            a[1] = scored;
            // The last argument depends on the text: the scorer's own club for 119, the first man
            // of the opposing eleven for 120.
            a[2] = own_club ? x.club[side] : lineup_player(x, (1 - side) * TEAM_PLAYERS);
            report = true;
            break;
        }
        default:
            break;
    }
    return p;
}

// The stories of a substitute: the one who won the match, the one who
// stayed unused, the one who scored in defeat.
Paragraph substitute_story(const Match& x, int story, NewsItem& item) {
    Paragraph p;
    auto& a = item.story2_args;
    switch (story) {
        case 19: {
            // sub.side is used as an array index next, so this may run only for a story that
            // second_candidates has marked; an unsuccessful search would leave it at -1.
            const SubstituteSlot sub = find_substitute(x, SubstituteStory::Winner);
            const GoalEntry& goal = goal_at(x, sub.side, last_goal_position(x, sub.side));
            const int form = random_below(3);
            if (form == 0) {
                p.text = 126;
                a[0] = goal.assist;
                a[1] = sub.player;
            } else if (form == 1) {
                p.text = 127;
                a[0] = sub.player;
                a[1] = goal.assist;
                a[2] = find_replaced_player(sub.player);
            } else {
                p.text = 128;
                a[0] = find_replaced_player(sub.player);
                a[1] = sub.player;
            }
            break;
        }
        case 20: {
            const SubstituteSlot sub = find_substitute(x, SubstituteStory::Unused);
            if (random_below(2) == 0) {
                p.text = 129;
                a[0] = find_substitution_minute(sub.player);
                a[1] = find_replaced_player(sub.player);
                a[2] = sub.player;
            } else {
                p.text = 130;
                a[0] = find_replaced_player(sub.player);
            }
            break;
        }
        case 21: {
            const SubstituteSlot sub = find_substitute(x, SubstituteStory::ScoredInDefeat);
            if (random_below(2) == 0) {
                p.text = 131;
                a[0] = sub.player;
            } else {
                p.text = 132;
                a[0] = sub.player;
                // Stays -1 when the substitute's goal is not in the goal list.
                a[1] = assist_of(x, sub);
                a[2] = find_replaced_player(sub.player);
            }
            break;
        }
        default:
            break;
    }
    return p;
}

// Runs the chosen match story.
Paragraph second_story(const Match& x, int story, NewsItem& item, bool& report) {
    Paragraph p;
    auto& a = item.story2_args;
    const int w = x.winner, l = x.loser();
    switch (story) {
        case 1: {
            // One, two or three scorers select message 151, 152 or 153, and the same number of
            // arguments is filled.
            const int g = std::min(x.goals[w], 3);
            p.text = 150 + g;
            for (int i = 0; i < g; ++i) a[i] = goal_at(x, w, i).player;
            break;
        }
        case 2:
            p = {86, 4};
            break;
        case 3:
        case 4:
        case 5:
        case 6:
            p = card_story(x, story, item, report);
            break;
        case 7:
            p = {99, 3};
            break;
        case 8:
            p = {102, 3};
            break;
        case 9:
            p.text = 105;
            a[0] = x.m.shots_on_target[w];
            a[1] = x.m.shots_on_target[l];
            break;
        case 10:
            p = {106, 3};
            a[0] = lineup_player(x, w * TEAM_PLAYERS);
            break;
        case 11:
            p.text = 109;
            break;
        case 12:
            p = {110, 2};
            break;
        case 13:
            p = {112, 2};
            break;
        case 14:
        case 15:
        case 16:
            p = scorer_story(x, story, item, report);
            break;
        case 17:
            // The mark in the manager's slot makes 121 appear once; later half-empty crowds draw
            // 122 or 123.
            if (x.ms.half_empty_story_told == 0) {
                p.text = 121;
                x.ms.half_empty_story_told = 1;
            } else {
                p = {122, 2};
            }
            break;
        case 18:
            p = {124, 2};
            a[0] = capacity_of(x.ms) / 10;
            break;
        case 19:
        case 20:
        case 21:
            p = substitute_story(x, story, item);
            break;
        case 22:
            p = {133, 3};
            a[0] = clean_sheets(x);
            break;
        case 23:
            if (random_below(2) == 1) {
                p.text = 136;
                a[0] = clean_sheets(x);
            } else {
                p.text = 137;
                a[0] = lineup_player(x, x.mc_side * TEAM_PLAYERS);
                a[1] = clean_sheets(x);
            }
            break;
        case 24:
            p = {138, 2};
            break;
        case 25:
            p.text = 140;
            break;
        case 26:
            p = {141, 2};
            break;
        case 29:
        case 30: {
            const int side = story == 29 ? l : w;
            // fouled_entry_of gives -1 when nobody fits, which would be a wild index after the
            // cast. The marks for stories 29 and 30 have already shown that an entry exists.
            const PenaltyEntry& e = x.m.penalty_list[static_cast<std::size_t>(fouled_entry_of(x, x.club[side]))];
            p = story == 29 ? Paragraph{147, 2} : Paragraph{149, 2};
            a[0] = e.fouled;
            a[1] = e.minute;
            break;
        }
        case 31:
            p = {415, 5};
            break;
        default:
            break;
    }
    return p;
}

// The player of the manager's eleven rated at least 15 below all the others;
// -1 none.
int poorly_rated_place(const Match& x) {
    const int first = x.mc_side * TEAM_PLAYERS;
    int lowest = 100, place = -1;
    for (int i = first; i < first + TEAM_PLAYERS; ++i)
        if (x.m.ratings[i] < lowest) {
            lowest = x.m.ratings[i];
            place = i;
        }
    // Rejects the place if another man is fewer than 15 points ahead. With a lowest rating of 40,
    // a next one of 55 passes because 55 - 15 is not below 40, while 54 fails. Two men sharing the
    // lowest rating also give -1.
    for (int i = first; i < first + TEAM_PLAYERS; ++i)
        if (i != place && x.m.ratings[i] - 15 < lowest) return -1;
    return place;
}

bool latest_signing_debut(const Match& x) {
    const int p = x.ms.last_signing;
    // Player 0 is treated as no signing.
    if (!valid_player(p) || p == 0) return false;
    const Club& c = club_at(x.mc);
    // He must stand in one of the first TEAM_PLAYERS squad places and have exactly one league
    // appearance to his name.
    for (int s = 0; s < std::min<int>(c.squad_size, TEAM_PLAYERS); ++s)
        if (c.squad[s] == p) return players()[static_cast<std::size_t>(p)].appearances[STAT_LEAGUE] == 1;
    return false;
}

// More than a test: it also stores the two runs and draws random numbers, so it must be called
// once per report. Calling it again would change the sequence of later draws.
std::array<bool, THIRD_PARAGRAPH_STORIES> third_candidates(const Match& x, bool beat_top_club, int subject_club) {
    std::array<bool, THIRD_PARAGRAPH_STORIES> c{};
    auto mark = [&c](int story, bool on) { c[static_cast<std::size_t>(story - 1)] = on; };
    const int w = x.winner;
    // The runs, counted whether or not a third paragraph follows.
    if (x.mc_won() && x.competition == LEAGUE)
        winning_run = count_run(x, [](int own, int other) { return own > other; });
    // Any scoreless match counts here, drawn or lost and in any competition, while the winning run
    // above starts from a league win.
    if (x.goals[x.mc_side] == 0) scoreless_run = count_run(x, [](int own, int) { return own == 0; });

    if (w >= 0) {
        mark(1, true);
        for (int pos = 0; pos <= last_goal_position(x, w); ++pos) {
            // Looks for a season total standing at 1 or 10, that is a first or a tenth goal.
            const int g = season_goals(goal_at(x, w, pos).player);
            if (g == 1) mark(2, true);
            if (g == 10) mark(3, true);
        }
    }
    mark(6, x.m.card_count[0] + x.m.card_count[1] >= 4);
    mark(7, x.m.penalty_count > 0);
    mark(8, x.m.penalty_count > 0);
    mark(9, x.watched && x.m.fouls < 4 && x.m.card_count[0] + x.m.card_count[1] == 0);
    mark(10, random_below(15) == 7);
    mark(11, x.goals[0] + x.goals[1] > 7);
    mark(12, (x.goals[0] - x.goals[1] == 1) || (x.goals[1] - x.goals[0] == 1 && x.competition == LEAGUE));
    // One draw serves stories 13, 14, 16 and 17, so about half of the wins and defeats leave all
    // of them out together. A margin of three marks two stories and raises the chance of a
    // question.
    const bool draw = random_below(2) == 0;
    mark(13, draw && x.mc_lost());
    mark(14, draw && x.mc_lost() && x.mc_margin() <= -3);
    const int mc_position = find_league_position(x.mc);
    const int mc_division = club_at(x.mc).division % DIVISIONS;
    const int size = clubs_per_division[static_cast<std::size_t>(mc_division)];
    const int relegated = EDITION.relegated[static_cast<std::size_t>(mc_division)];
    // Positions count from 0: with 20 clubs and 3 going down, the test is position >= 17, the last
    // three places.
    mark(15, x.competition == LEAGUE && x.day > 28 && x.mc_lost() && mc_position >= size - relegated);
    mark(16, draw && x.mc_won());
    mark(17, draw && x.mc_won() && x.mc_margin() >= 3);
    mark(18, beat_top_club);
    mark(19, x.ms.press_flag != 0);
    mark(20, x.competition == LEAGUE && x.day >= 155 && x.day <= 181 && x.mc_lost() && mc_position == size - 1);
    // The subject club of a decided cup tie is the one that went through, so the manager is out
    // when it is not his. This depends on cup_headline having settled the subject first.
    const bool cup_exit = x.competition != LEAGUE && x.mc != subject_club && x.ms.stage >= 1 && x.ms.stage <= 3;
    mark(21, cup_exit);
    mark(22, x.mc_won() && x.competition == LEAGUE && winning_run >= 3 && random_below(4) == 1);
    // winning_run was counted above in this same call. The random number is drawn only if the
    // other conditions hold, and lets the story through one time in four.
    mark(23, x.goals[x.mc_side] == 0 && scoreless_run >= 3 && random_below(4) == 2);
    mark(24, latest_signing_debut(x));
    mark(25, x.ms.confidence[FAN_MORALE] < 50 && x.mc_lost());
    mark(27, cup_exit && (x.ms.stage == 2 || x.ms.stage == 1));
    mark(29, poorly_rated_place(x) >= 0);
    return c;
}

// Runs the chosen aftermath story; the questions are asked here.
Paragraph third_story(const Match& x, int story, NewsItem& item) {
    Paragraph p;
    auto& b = item.story3_args;
    const int w = x.winner;
    // Finds the earliest winning goal whose scorer has this season total. Stories 2 and 3 were
    // marked by the same test, so a scorer is found when one of them runs.
    auto first_scorer_with = [&](int goals) {
        for (int pos = 0; pos <= last_goal_position(x, w); ++pos)
            if (season_goals(goal_at(x, w, pos).player) == goals) return goal_at(x, w, pos).player;
        return -1;
    };
    switch (story) {
        case 1:
            p = {154, 4};
            b[0] = goal_at(x, w, last_goal_position(x, w)).player;
            break;
        case 2:
            p.text = 158;
            b[0] = first_scorer_with(1);
            break;
        case 3:
            p.text = 159;
            b[0] = first_scorer_with(10);
            break;
        case 6: {
            // Equal card counts fall to side 1.
            const int side = x.m.card_count[0] > x.m.card_count[1] ? 0 : 1;
            p.text = 162;
            b[0] = x.club[side];
            b[1] = lineup_player(x, side * TEAM_PLAYERS);
            break;
        }
        case 7:
            p.text = 163;
            break;
        case 8:
            p.text = 164;
            break;
        case 9:
            p.text = 165;
            break;
        case 10:
            p.text = 166;
            break;
        case 11:
            p.text = 169;
            break;
        case 12:
            p = {170, 6};
            b[0] = goal_at(x, w, last_goal_position(x, w)).player;
            break;
        case 13:
        case 14:
        case 15:
        case 16:
        case 17:
        case 18:
        case 19:
        case 20:
            // Stories 13..20 are questions 1..8. The call waits for the manager's answer and
            // returns the finished reply message, so `variants` stays 1 and no second draw is
            // added.
            p.text = ask_journalist_question(story - 12);
            break;
        case 21:
            // Stored one higher so that competition 0 still leaves a nonzero flag.
            x.ms.advice_flags[ADVICE_CUP_EXIT] = static_cast<uint8_t>(x.competition + 1);
            p.text = ask_journalist_question(9);
            break;
        case 22:
            p.text = ask_journalist_question(10);
            break;
        case 23:
            p.text = ask_journalist_question(11);
            break;
        case 24:
            p.text = ask_journalist_question(12);
            // 373 is question 12 (T = 363), answer 1, variant 2: 363 + 5 + 3 + 2. It takes the
            // opponent before the signing; the other replies take the signing first.
            if (p.text == 373) {
                b[0] = x.opponent();
                b[1] = x.ms.last_signing;
            } else {
                b[0] = x.ms.last_signing;
            }
            break;
        case 25:
            p.text = ask_journalist_question(13);
            break;
        case 27:
            p.text = ask_journalist_question(15);
            break;
        case 29:
            p = {167, 2};
            b[0] = lineup_player(x, poorly_rated_place(x));
            break;
        default:
            break;
    }
    return p;
}

void add_variant(int32_t& text, int variants) {
    // Must leave -1 alone, since adding a draw would turn "no paragraph" into a real message
    // number.
    if (text != -1 && variants > 1) text += random_below(variants);
}

}  // namespace

// Gathers the match into one Match, settles the headline and the subject club, then picks the
// match story and the aftermath story by weight. The order matters: the headline can change the
// subject, the match story can force the report, and the aftermath story may ask the manager a
// question. It ends by pushing one news item or by calling the general news.
void compose_match_report(int home, int away, int home_shoot_out_goals, int away_shoot_out_goals, int32_t attendance) {
    ManagerSlot& ms = current_slot();
    const MatchState& m = match_state;
    // A match with an own goal gets no report and no news.
    if (m.own_goal != 0) return;
    if (home < 0 || home >= ALL_CLUBS || away < 0 || away >= ALL_CLUBS || ms.club < 0 || ms.club >= ALL_CLUBS) return;
    Match x{ms,
            m,
            {home, away},
            {std::max(m.goals[0], 0), std::max(m.goals[1], 0)},
            {home_shoot_out_goals, away_shoot_out_goals},
            attendance,
            ms.club,
            ms.club == home ? 0 : 1,
            ms.competition == 255 ? LEAGUE : ms.competition,
            ms.match_state == 0,
            m.shoot_out != 0 || home_shoot_out_goals != away_shoot_out_goals,
            -1,
            calendar.day,
            day_type_of(calendar.day)};
    // Level goals leave the winner at -1, even after a shoot-out.
    if (x.goals[0] != x.goals[1]) x.winner = x.goals[0] > x.goals[1] ? 0 : 1;

    // The item and the subject side.
    NewsItem item = blank_news_item();
    item.club1 = static_cast<uint8_t>(home);
    item.club2 = static_cast<uint8_t>(away);
    item.goals1 = static_cast<uint8_t>(std::min(x.goals[0], 255));
    item.goals2 = static_cast<uint8_t>(std::min(x.goals[1], 255));
    item.fixture_kind = static_cast<int8_t>(x.competition);
    item.stage = ms.stage;
    winning_run = scoreless_run = -1;
    // A first choice for level matches, where side 1 is the default; cup_headline may still
    // replace it.
    int subject = x.winner >= 0 ? x.winner : (ms.tie_kind == 2 && home_shoot_out_goals > away_shoot_out_goals ? 0 : 1);

    // The standing variants need a table worth talking about.
    bool standing = true;
    // Read before the headline is chosen, so the table test uses this first subject even if
    // cup_headline changes it afterwards.
    const int subject_club = x.club[subject];
    if (x.day < 18 || x.day_type == DayType::PlayOffFirstLegs || x.day_type == DayType::PlayOffSecondLegs ||
        x.day_type == DayType::Friendly || club_at(subject_club).league_points < 3 || club_at(home).league_points < 1 ||
        club_at(away).league_points < 1)
        standing = false;

    // The report flag; at the quarter points of the league season the
    // general news talks about the table instead.
    bool report = random_below(6) != 5;
    if (x.competition == LEAGUE) {
        const int rounds = rounds_per_half[static_cast<std::size_t>(club_at(home).division % DIVISIONS)];
        const int played = club_at(x.mc).league_matches_played;
        // With 19 rounds per half these are 9, 19, 28 and 34 matches played. Integer division
        // rounds the halves down.
        if (played == rounds / 2 || played == rounds || played == 3 * rounds / 2 || played == 2 * rounds - 4)
            report = false;
    }

    // The headline.
    bool final_report = false;
    int variants = 3;
    int32_t headline = -1;
    if (x.competition != LEAGUE && ms.stage != STAGE_LEAGUE) {
        headline = cup_headline(x, item, subject);
        if (headline != -1) {
            const int s_division = club_at(x.club[subject]).division,
                      o_division = club_at(x.club[1 - subject]).division;
            // A club from division index 2 or lower down beating one from index 0 or 1 gets its
            // own headline, 65, 67 or 69. The number is final, so variants drops to 1, and the
            // semi-final shift does not apply.
            if (s_division >= 2 && o_division <= 1) {
                headline = 65 + 2 * random_below(3);
                variants = 1;
            } else if (ms.stage == STAGE_SEMI_FINAL) {
                // The semi-final headlines lie 20 above the ordinary ones in the same order: 50
                // becomes 70 and 62 becomes 82.
                headline += 20;
            }
            // A final overrides any headline chosen above and forces the report. final_report also
            // skips the other paragraphs and keeps the lone headline from being replaced by the
            // general news.
            if (ms.stage == STAGE_FINAL) {
                headline = 414;
                variants = 1;
                final_report = true;
                report = true;
            }
        }
    } else {
        headline = league_headline(x, variants, report);
    }
    // Stored after the headline because cup_headline may have changed the side.
    item.subject = static_cast<uint8_t>(subject);

    if (headline != -1 && !final_report) {
        // The headline's variant.
        add_variant(headline, variants);
        if (!standing) headline = plain_headline(headline);
        const int opponent_position = find_league_position(x.opponent());

        // 6, 7: the match story.
        const std::array<bool, SECOND_PARAGRAPH_STORIES> second = second_candidates(x, opponent_position);
        // Story numbers start at 1, and 0 means that nothing was picked.
        const int story2 = pick_weighted_story(SECOND_PARAGRAPH_WEIGHTS, second);
        if (story2 != 0) {
            // May set `report` to true, so the match story has to run before the flag is read for
            // the aftermath.
            const Paragraph p = second_story(x, story2, item, report);
            item.story2 = p.text;
            add_variant(item.story2, p.variants);
        }

        // The aftermath story.
        const bool beat_top_club = x.competition == LEAGUE && x.day > 42 && x.mc_won() && opponent_position == 0;
        std::array<bool, THIRD_PARAGRAPH_STORIES> third = third_candidates(x, beat_top_club, x.club[subject]);
        // Removes the journalist's questions, which belong to a watched match. Stories 1..12 and
        // 29 ask nothing and stay available.
        if (!x.watched)
            for (int story = 13; story <= 27; ++story) third[static_cast<std::size_t>(story - 1)] = false;
        // The candidates were worked out regardless, which keeps the runs up to date, but no
        // question is asked for a report that will not be printed.
        if (report) {
            const int story3 = pick_weighted_story(THIRD_PARAGRAPH_WEIGHTS, third);
            if (story3 != 0) {
                const Paragraph p = third_story(x, story3, item);
                item.story3 = p.text;
                add_variant(item.story3, p.variants);
            }
        }
    }
    item.story1 = headline;

    // The report, or the general news.
    if (!report || (!final_report && item.story2 == -1 && item.story3 == -1)) {
        // Reached when the report was dropped, or when it has a headline but neither paragraph and
        // is not a final.
        compose_general_news();
    } else if (item.story1 != -1) {
        item.kind = NEWS_KIND_MATCH_REPORT;
        push_news(item);
    }
}

// Gives the first listed change that brought this player on, or -1 if there is none. The count is
// clamped so that a bad value cannot lead the search outside the list.
int32_t find_replaced_player(int32_t player_on) {
    const MatchState& m = match_state;
    for (int k = 0; k < std::clamp(m.substitution_count, 0, SUBSTITUTION_LIST_SIZE); ++k)
        if (m.substitution_list[k].player_on == player_on) return m.substitution_list[k].player_off;
    return -1;
}

int32_t find_substitution_minute(int32_t player_on) {
    const MatchState& m = match_state;
    for (int k = 0; k < std::clamp(m.substitution_count, 0, SUBSTITUTION_LIST_SIZE); ++k)
        if (m.substitution_list[k].player_on == player_on) return m.substitution_list[k].minute;
    return -1;
}

// The -1 for a player not found is nonzero, and find_substitute relies on that to treat him like a
// flagged one.
int32_t find_substitution_tired_flag(int32_t player_on) {
    const MatchState& m = match_state;
    for (int k = 0; k < std::clamp(m.substitution_count, 0, SUBSTITUTION_LIST_SIZE); ++k)
        if (m.substitution_list[k].player_on == player_on) return m.substitution_list[k].tired;
    return -1;
}

// Puts both runs back to uncounted, so that a figure from an earlier match is not quoted.
void reset_match_report_state() { winning_run = scoreless_run = -1; }

}  // namespace vlm2
