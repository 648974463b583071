// The general news.
#include "news/general_news.h"

#include <algorithm>

#include "club/transfer_stories.h"
#include "club/valuation.h"
#include "match/engine/match_state.h"
#include "news/match_report.h"
#include "news/story_pick.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/manager_slot.h"
#include "records/message_queues.h"
#include "records/random.h"
#include "season/match_stats.h"
#include "season/result_calculator.h"

namespace vlm2 {

// Chooses one news story for the current manager's club and queues it. compose_general_news
// gathers the club's standing, mark_candidates flags the stories whose conditions hold, a weighted
// pick takes one, and write_story fills in its text numbers and arguments. A NewsStanding carries
// the figures between these steps; mark_candidates also writes to it, so it has to run before
// write_story. The flag here records that the other matches were played ahead to complete the
// table, which keeps them from being played twice and withdraws some stories.
uint8_t other_matches_played_early = 0;

namespace {

constexpr int STAFF_MORALE = 3;  // the players' and staff's entry of the four confidence ratings
constexpr int LEAGUE_CODE = 255;

bool valid_player(int p) { return p >= 0 && static_cast<std::size_t>(p) < players().size(); }
// Does no range check of its own, so an index from a list goes through valid_player first.
Player& player_at(int p) { return players()[static_cast<std::size_t>(p)]; }
// Holds an index out of range at the nearest club, so -1 gives club 0 rather than a read outside
// the array.
Club& club_at(int c) { return clubs[static_cast<std::size_t>(std::clamp(c, 0, ALL_CLUBS - 1))]; }

// rounds counts half a season. With 19 rounds the points are 9, 19, 28 and 34 matches played:
// halves are rounded down, and the last point lies four matches before the end. mark_candidates
// repeats the same four values and must stay in step.
bool at_quarter_point(int played, int rounds) {
    return played == rounds / 2 || played == rounds || played == 3 * rounds / 2 || played == 2 * rounds - 4;
}

// The position counts from 0 and is held inside the table's row; the division is used unchecked,
// so the caller must pass a valid one.
int club_at_position(int division, int position) {
    position = std::clamp(position, 0, LARGEST_DIVISION - 1);
    return division_table[static_cast<std::size_t>(division)][static_cast<std::size_t>(position)];
}
// Gives 0 for an index out of range, such as the -1 that stands for no relegation club.
int points_of(int club) {
    return club >= 0 && club < ALL_CLUBS ? clubs[static_cast<std::size_t>(club)].league_points : 0;
}

// The order matters: a state's value less one is its column in POSITION_STORIES, and None has no
// column.
enum class TableState { None, Top, Promotion, PlayOff, LowerHalf, Relegation, Bottom };

// The first test that fits wins, so the order of the tests decides. With 20 clubs, 3 relegated, 2
// promoted and 4 in the play-offs, position 0 is Top, 19 Bottom, 17 and 18 Relegation, 10 to 16
// LowerHalf, 1 Promotion, 2 to 5 PlayOff, and 6 to 9 None. Where no club goes down, the last place
// counts as LowerHalf.
TableState table_state(int position, int size, int division) {
    const int relegated = EDITION.relegated[static_cast<std::size_t>(division)];
    const int promoted = EDITION.promoted[static_cast<std::size_t>(division)];
    const int play_off = EDITION.play_off_clubs[static_cast<std::size_t>(division)];
    if (position == 0) return TableState::Top;
    if (position == size - 1 && relegated > 0) return TableState::Bottom;
    if (relegated != 0 && position >= size - relegated) return TableState::Relegation;
    if (position >= size / 2) return TableState::LowerHalf;
    if (position < promoted) return TableState::Promotion;
    if (play_off > 0 && position < promoted + play_off) return TableState::PlayOff;
    return TableState::None;
}

// The league-position story of a state at a point of the season (0..3):
// columns top, promotion, play-off, lower half, relegation, bottom.
constexpr int POSITION_STORIES[4][6] = {
    {12, 31, 11, 10, 9, 8},
    {17, 32, 16, 15, 14, 13},
    {22, 33, 21, 20, 19, 18},
    {27, 34, 26, 25, 24, 23},
};

// Both are player numbers; an injured of -1 means that no injury qualified.
struct InjuryStory {
    int injured = -1;
    int substitute = -1;
};

// The last injured player of the manager's side who was replaced and is out
// for more than a week.
InjuryStory find_match_injury(int mc_side) {
    const MatchState& m = match_state;
    InjuryStory found;
    for (int k = 0; k < std::clamp(m.injury_count[mc_side], 0, INJURY_LIST_SIZE); ++k) {
        const int p = m.injury_list[mc_side][k].player;
        if (!valid_player(p) || player_at(p).injury_length <= 1) continue;
        // The break below leaves just this inner loop, so a later injury that qualifies replaces
        // an earlier one.
        for (int s = 0; s < std::clamp(m.substitution_count, 0, SUBSTITUTION_LIST_SIZE); ++s)
            if (m.substitution_list[s].player_off == p) {
                found = {p, m.substitution_list[s].player_on};
                break;
            }
    }
    return found;
}

// The player whose challenge hurt him: the first injury pair naming him.
int challenger_of(int player) {
    const MatchState& m = match_state;
    for (int k = 0; k < std::clamp(m.injury_pair_count, 0, INJURY_PAIRS_SIZE); ++k) {
        const InjuryPair& pair = m.injury_pairs[k];
        // A pair holds places in match_players, not player numbers, so each is range-checked and
        // then translated before comparing.
        if (pair.victim < 0 || pair.victim >= MATCH_PLAYERS || match_players[pair.victim].player != player) continue;
        // The first pair naming the victim ends the search, even when its tackler is out of range
        // and the answer is -1.
        return pair.tackler >= 0 && pair.tackler < MATCH_PLAYERS ? match_players[pair.tackler].player : -1;
    }
    return -1;
}

// The last squad player in his first week out with an injury of more than
// five weeks.
int find_new_long_injury(int club) {
    const Club& c = club_at(club);
    int found = -1;
    for (int s = 0; s < std::min<int>(c.squad_size, SQUAD_MAX); ++s) {
        const int p = c.squad[s];
        if (!valid_player(p)) continue;
        const Player& pl = player_at(p);
        // The search goes on after a find, so the last match in squad order is kept.
        if (pl.injury_length > 5 && pl.injury_weeks == 1) found = p;
    }
    return found;
}

// What the general news is chosen and written from: where the manager's
// club stands and how its last match went.
struct NewsStanding {
    int mc = 0;
    int division = 0;
    bool league = false;
    bool one_manager = false;
    // rounds is the number in half a season, so a full season has twice as many.
    int played = 0, rounds = 0;
    // position counts from 0 at the top of the table.
    int position = 0, size = 0;
    int wins = 0, draws = 0;
    // 0 when the club played at home, 1 when away; it indexes the match's goals and injury lists.
    int mc_side = 0, own_goals = 0, other_goals = 0;
    bool watched = false;
    // This field and those after it are filled in by mark_candidates.
    InjuryStory injury;
    int long_injury = -1;
    int relegated = 0;
    int first_relegation_club = -1;
};

// The candidates: each story whose occasion has come is marked.
std::array<bool, GENERAL_NEWS_STORIES> mark_candidates(const ManagerSlot& ms, NewsStanding& st) {
    std::array<bool, GENERAL_NEWS_STORIES> marks{};
    // Stories are numbered from 1 and the array from 0.
    auto mark = [&marks](int story, bool on) { marks[static_cast<std::size_t>(story - 1)] = on; };
    mark(1, ms.confidence[STAFF_MORALE] < 50 && st.position >= st.size / 2);
    st.injury = st.watched ? find_match_injury(st.mc_side) : InjuryStory{};
    mark(2, st.injury.injured >= 0);
    st.long_injury = find_new_long_injury(st.mc);
    // The day test passes on one day in seven: 5, 12, 19 and so on.
    mark(3, st.long_injury >= 0 && calendar.day % 7 == 5);
    const SuspensionList& bans = suspension_lists[static_cast<std::size_t>(current_manager)];
    mark(4, bans.count > 0);
    mark(5, scoreless_run >= 4);
    // The last match must be level and more than half of all matches drawn: 11 draws in 20 pass,
    // 10 do not.
    mark(6, st.league && st.own_goals == st.other_goals && calendar.day > 70 && 2 * st.draws > st.played);
    mark(7, winning_run >= 4);
    // compose_general_news may have set this flag earlier in the same call, so these stories are
    // also withdrawn at the quarter point itself.
    if (other_matches_played_early != 0) {
        mark(2, false);
        mark(4, false);
        mark(7, false);
    }
    const int division = st.division, size = st.size, rounds = st.rounds;
    st.relegated = EDITION.relegated[static_cast<std::size_t>(division)];
    // With 20 clubs and 3 relegated this is the club at position 17, the highest of the relegation
    // places.
    st.first_relegation_club = st.relegated > 0 ? club_at_position(division, size - st.relegated) : -1;
    if (st.one_manager && st.league) {
        const TableState state = table_state(st.position, size, division);
        const int points[4] = {rounds / 2, rounds, 3 * rounds / 2, 2 * rounds - 4};
        // k is the row of POSITION_STORIES; the loop ends at the first point that fits, so at most
        // one table story is marked.
        for (int k = 0; k < 4 && state != TableState::None; ++k) {
            if (st.played != points[k]) continue;
            const int column = static_cast<int>(state) - 1;
            const int story = POSITION_STORIES[k][column];
            bool on = true;
            if (story == 25) on = st.relegated > 0;
            // The lead over the relegation places must be small enough for the matches left: with
            // 19 rounds a half the limit is 3 x 8 = 24 points.
            if (story == 20)
                on =
                    st.relegated > 0 && points_of(st.mc) - points_of(st.first_relegation_club) <= 3 * (2 * rounds - 30);
            mark(story, on);
            break;
        }
    }
    return marks;
}

// A text number of -1 leaves that part of the story out.
void set_texts(NewsItem& item, int32_t t1, int32_t t2 = -1, int32_t t3 = -1) {
    item.story1 = t1;
    item.story2 = t2;
    item.story3 = t3;
}

// The stories of the squad and its run: morale, injuries, bans, and runs
// without a goal, of draws and of wins.
void squad_story(int story, const ManagerSlot& ms, const NewsStanding& st, NewsItem& item) {
    const Club& club = club_at(st.mc);
    const MatchState& m = match_state;
    const SuspensionList& bans = suspension_lists[static_cast<std::size_t>(current_manager)];
    auto& a = item.story2_args;
    auto& b = item.story3_args;
    const int opponent = today_opponent(ms);
    const auto set = [&item](int32_t t1, int32_t t2 = -1, int32_t t3 = -1) { set_texts(item, t1, t2, t3); };
    switch (story) {
        case 1:
            set(445, 446);
            break;
        case 2: {
            const Player& p = player_at(st.injury.injured);
            // The third text depends on the result: 505 after a win, 506 after a defeat, none
            // after a draw.
            const int mc_margin = st.own_goals - st.other_goals;
            set(503, 504, mc_margin > 0 ? 505 : (mc_margin < 0 ? 506 : -1));
            item.club1 = static_cast<uint8_t>(std::clamp(m.home_club, 0, 255));
            // The goals go in as home and away, whichever side the manager's club was on.
            item.goals1 = static_cast<uint8_t>(std::clamp(m.goals[0], 0, 255));
            item.goals2 = static_cast<uint8_t>(std::clamp(m.goals[1], 0, 255));
            a[0] = st.injury.injured;
            a[1] = p.injury_kind;
            a[2] = st.injury.substitute;
            a[3] = opponent;
            b[0] = p.injury_length;
            b[1] = challenger_of(st.injury.injured);
            break;
        }
        case 3: {
            const Player& p = player_at(st.long_injury);
            set(499, 500, random_below(2) != 0 ? 502 : 501);
            a[0] = st.long_injury;
            a[1] = player_best_line(st.long_injury);
            a[2] = p.injury_kind;
            a[3] = p.injury_length;
            break;
        }
        case 4: {
            // Story 4 is marked only when the list has a ban, so the first entry exists; any
            // further bans go unmentioned.
            const SuspensionEntry& e = bans.entries[0];
            set(509, 510);
            a[0] = e.player;
            a[1] = player_best_line(e.player);
            a[2] = e.kind;
            a[3] = opponent;
            a[4] = e.matches_banned;
            break;
        }
        case 5: {
            const int32_t variant = random_below(3);
            set(447, 448, 449 + variant);
            a[0] = opponent;
            a[1] = scoreless_run;
            // The eleventh player of the squad, or -1 when the squad has fewer.
            a[2] = club.squad_size > 10 ? club.squad[10] : -1;
            break;
        }
        case 6:
            set(452, 453);
            a[0] = st.draws;
            // The match was level, so the home goals serve for both sides.
            a[1] = m.goals[0];
            break;
        case 7:
            set(454, 455);
            a[0] = opponent;
            a[1] = winning_run;
            break;
        default:
            break;
    }
}

// The stories of the league table: where the club stands at a quarter
// point and the gap to the clubs around it. False when the picked story
// turns out to be none.
bool table_story(int story, const NewsStanding& st, NewsItem& item) {
    const int mc = st.mc, division = st.division;
    auto& a = item.story2_args;
    // The place as it is read, counted from 1.
    const int r = st.position + 1;
    const int second_club = club_at_position(division, 1);
    const int top_club = club_at_position(division, 0);
    const auto set = [&item](int32_t t1, int32_t t2 = -1, int32_t t3 = -1) { set_texts(item, t1, t2, t3); };
    switch (story) {
        // Text 457 uses the number of wins that write_story has already put in the first argument,
        // so a club without a win gets 458.
        case 8:
            set(456, st.wins > 0 ? 457 : 458, 459);
            break;
        case 9:
            set(460);
            break;
        case 10:
            set(461);
            break;
        case 11:
        case 31:
            set(story == 11 ? 462 : 463);
            a[0] = points_of(top_club) - points_of(mc);
            break;
        case 12:
            set(464);
            break;
        case 13:
            set(465, 466);
            break;
        case 14: {
            // The lowest place above relegation: position 16 with 20 clubs and 3 going down. The
            // gap below is what the club must make up to reach it.
            const int safe_club = club_at_position(division, st.size - st.relegated - 1);
            set(467, 468);
            a[1] = safe_club;
            a[0] = points_of(safe_club) - points_of(mc);
            break;
        }
        case 15:
        case 16:
        case 20:
        case 21:
        case 26:
        case 32:
        case 33:
        case 34: {
            // Each row holds a story number, then its first and second texts, with -1 for no
            // second text.
            static constexpr std::array<std::array<int32_t, 3>, 8> TEXTS = {{{15, 469, 470},
                                                                             {16, 471, 472},
                                                                             {20, 481, 482},
                                                                             {21, 483, -1},
                                                                             {26, 493, 494},
                                                                             {32, 473, 474},
                                                                             {33, 484, -1},
                                                                             {34, 495, 496}}};
            for (const auto& t : TEXTS)
                if (t[0] == story) set(t[1], t[2]);
            a[0] = r;
            break;
        }
        // Here the lead goes first and the club second; stories 22 and 27 take them the other way
        // round, to suit their own texts.
        case 17:
            set(475, 476);
            a[1] = second_club;
            a[0] = points_of(mc) - points_of(second_club);
            break;
        case 18:
            set(477, 478);
            break;
        case 19:
            set(479, 480);
            break;
        case 22:
            set(485);
            a[0] = second_club;
            a[1] = points_of(mc) - points_of(second_club);
            break;
        case 23:
            set(486, 487);
            break;
        case 24:
            set(488, 489);
            break;
        case 25:
            // A lead of up to nine points over the first relegation club gives text 491 with the
            // club's own points; a larger one gives text 492, whose first argument is the other
            // club.
            if (points_of(mc) - points_of(st.first_relegation_club) <= 9) {
                set(490, 491);
                a[0] = points_of(mc);
                a[1] = st.first_relegation_club;
            } else {
                set(490, 492);
                a[0] = st.first_relegation_club;
            }
            break;
        case 27:
            // A lead of ten points or more is no story.
            if (points_of(mc) - points_of(second_club) > 9) return false;
            set(497, 498);
            a[0] = second_club;
            a[1] = points_of(mc) - points_of(second_club);
            break;
        // An unknown number gives false, and compose_general_news then queues nothing.
        default:
            return false;
    }
    return true;
}

// The story: its texts and their arguments. False when the picked story
// turns out to be none.
bool write_story(int story, const ManagerSlot& ms, const NewsStanding& st, NewsItem& item) {
    // Put in first as a default; stories with a first argument of their own write over it.
    item.story2_args[0] = st.wins;
    if (story <= 7) {
        squad_story(story, ms, st, item);
        return true;
    }
    return table_story(story, st, item);
}

}  // namespace

void compose_general_news() {
    ManagerSlot& ms = current_slot();
    const int mc = ms.club;
    // A manager whose club is outside the league clubs gets no general news.
    if (mc < 0 || mc >= LEAGUE_CLUBS) return;
    const Club& club = club_at(mc);
    NewsStanding st;
    st.mc = mc;
    // The remainder keeps the division inside the per-division tables it indexes from here on.
    st.division = club.division % DIVISIONS;
    st.league = ms.competition == LEAGUE_CODE;
    st.one_manager = manager_count == 1;

    // At the quarter points the table is made complete first.
    st.played = club.league_matches_played;
    st.rounds = rounds_per_half[static_cast<std::size_t>(st.division)];
    // This has to come before the position and points are read, or they would come from a table
    // with matches still to play. It applies to a lone manager in a league week, and the flag
    // stops a second run.
    if (at_quarter_point(st.played, st.rounds) && st.league && other_matches_played_early == 0 && st.one_manager) {
        play_other_matches();
        other_matches_played_early = 1;
    }

    // Where the club stands.
    st.position = find_league_position(mc);
    st.size = clubs_per_division[static_cast<std::size_t>(st.division)];
    const LeagueFigures figures = league_figures(club);
    st.wins = figures.won;
    st.draws = figures.drawn;
    const MatchState& m = match_state;
    // A club that is not the away side is taken as the home side.
    st.mc_side = m.away_club == mc ? 1 : 0;
    st.own_goals = m.goals[st.mc_side];
    st.other_goals = m.goals[1 - st.mc_side];
    st.watched = ms.match_state == 0;

    const std::array<bool, GENERAL_NEWS_STORIES> marks = mark_candidates(ms, st);

    // The pick.
    const int story = pick_weighted_story(GENERAL_NEWS_WEIGHTS, marks);
    // 0 means that no story was picked.
    if (story == 0) return;

    NewsItem item = blank_news_item();
    // A story can still be dropped here, as story 27 is when the lead is ten points or more; no
    // other is picked in its place.
    if (!write_story(story, ms, st, item)) return;

    // Queued.
    if (item.story1 == -1) return;
    item.kind = NEWS_KIND_STORY;
    push_news(item);
}

}  // namespace vlm2
