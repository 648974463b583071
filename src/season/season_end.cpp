// The season's close.
#include "season/season_end.h"

#include <algorithm>
#include <cstring>

#include "club/squad_membership.h"
#include "common/fixed_text.h"
#include "common/pointer_upkeep.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/message_queues.h"
#include "records/random.h"
#include "season/cups.h"
#include "season/job_market.h"
#include "season/new_game.h"
#include "season/new_season.h"
#include "season/season_end_prompts.h"
#include "season/season_review.h"
#include "setup/history_files.h"

namespace vlm2 {

std::array<std::array<ManagerOfSeason, MANAGER_OF_SEASON_ROWS>, DIVISIONS> managers_of_season{};
int32_t retired_players_counter = 0;
int16_t player_of_the_year = NO_PLAYER_OF_SEASON;
int16_t top_scorer = NO_PLAYER_OF_SEASON;

namespace {

// A place below 6 (the top six) gains a point; a place above the club count
// less 6 (the last five) loses one.
constexpr int BOTTOM_PLACES = 6;

Player& player_at(int i) { return players()[static_cast<std::size_t>(i)]; }
bool is_league_club(int c) { return c >= 0 && c < LEAGUE_CLUBS; }

// The French and German closes keep the pointer, the busy animation and the
// music moving while they work: the French one before each club's work, the
// German one for each club scored, each step of the roll and each division
// moved.
constexpr bool FRENCH_CLOSE = EDITION.id == EditionId::French;
constexpr bool GERMAN_CLOSE = EDITION.id == EditionId::German;
[[maybe_unused]] void keep_pointer_alive() { pointer_upkeep_seam->keep_alive(); }

int first_manager_of(int club) {
    for (int m = 0; m < manager_count; ++m)
        if (manager_slots[static_cast<std::size_t>(m)].club == club) return m;
    return -1;
}

void push_story(int story1, uint8_t kind, int story2 = -1, int story3 = -1) {
    NewsItem item = blank_news_item();
    item.kind = kind;
    item.story1 = story1;
    item.story2 = story2;
    item.story3 = story3;
    push_news(item);
}

bool retires(const Player& p) {
    if (p.age >= 40) return true;
    return p.age > 34 && random_below(p.age - 20) > 10;
}

void record_managers_of_season() {
    if constexpr (GERMAN_CLOSE) {
        // Row by row, the oldest first, every division's roll at once.
        for (int row = MANAGER_OF_SEASON_ROWS - 2; row >= 0; --row) {
            for (auto& roll : managers_of_season)
                roll[static_cast<std::size_t>(row + 1)] = roll[static_cast<std::size_t>(row)];
            keep_pointer_alive();
        }
        for (auto& roll : managers_of_season) roll[0] = ManagerOfSeason{-1, {}};
    } else {
        for (auto& roll : managers_of_season) {
            std::move_backward(roll.begin(), roll.end() - 1, roll.end());
            roll[0] = ManagerOfSeason{-1, {}};
        }
    }
    for (int d = 0; d < DIVISIONS; ++d) {
        int best = -1;
        for (int c = 0; c < LEAGUE_CLUBS; ++c) {
            const Club& club = clubs[static_cast<std::size_t>(c)];
            if (club.division != d) continue;
            if (best < 0 || club.result_score > clubs[static_cast<std::size_t>(best)].result_score) best = c;
        }
        if (best < 0) continue;
        ManagerOfSeason& row = managers_of_season[static_cast<std::size_t>(d)][0];
        row.club = static_cast<int16_t>(best);
        std::memcpy(row.manager_name, clubs[static_cast<std::size_t>(best)].manager_name, sizeof(row.manager_name));
    }
}

// A relegated club's manager: the relegation story, and his division byte
// following the club down (its new season's running costs and, with the
// commercial option off, his seat prices are the new division's).
void report_manager_relegation(int club) {
    const int m = first_manager_of(club);
    if (m < 0) return;
    CurrentManagerScope scope(m);
    push_story(STORY_RELEGATION + random_below(3), 2);
    current_slot().division = clubs[static_cast<std::size_t>(club)].division;
}

[[maybe_unused]] void close_english_divisions(std::array<int, LEAGUE_CLUBS>& reputation) {
    for (int d = 0; d < DIVISIONS; ++d) {
        const auto& table = division_table[static_cast<std::size_t>(d)];
        const int count = clubs_per_division[static_cast<std::size_t>(d)];
        if (d > 0) {
            for (int p = 0; p < EDITION.promoted[static_cast<std::size_t>(d)] && p < count; ++p) {
                const int c = table[static_cast<std::size_t>(p)];
                if (!is_league_club(c)) continue;
                --clubs[static_cast<std::size_t>(c)].division;
                reputation[static_cast<std::size_t>(c)] += EDITION.reputation_step;
                report_manager_season_outcome(c);
            }
        }
        // The bottom division relegates nobody, whatever its table says.
        const int relegated = d + 1 < DIVISIONS ? EDITION.relegated[static_cast<std::size_t>(d)] : 0;
        for (int k = 0; k < relegated && k < count; ++k) {
            const int c = table[static_cast<std::size_t>(count - 1 - k)];
            if (!is_league_club(c)) continue;
            ++clubs[static_cast<std::size_t>(c)].division;
            reputation[static_cast<std::size_t>(c)] -= EDITION.reputation_step;
            report_manager_relegation(c);
        }
        if (d > 0 && EDITION.play_off_clubs[static_cast<std::size_t>(d)] == 4) {
            const int c = competition_winners.play_off_winners[static_cast<std::size_t>(d)];
            if (is_league_club(c) && clubs[static_cast<std::size_t>(c)].division == d) {
                --clubs[static_cast<std::size_t>(c)].division;
                reputation[static_cast<std::size_t>(c)] += EDITION.play_off_reputation_step;
                report_manager_season_outcome(c);
            }
        }
    }
}

// The division a club relegated from division d goes to, j counted from the
// bottom of the table (0 the last club).
int relegation_target(int d, int j) {
    if constexpr (EDITION.id == EditionId::French) {
        // Division 2's last four go alternately to CN1 Groupe B and Groupe A.
        if (d == 1) return j % 2 == 0 ? 3 : 2;
    } else if constexpr (EDITION.id == EditionId::German) {
        // The 2. Bundesliga's 18th to 15th go to the four regional leagues in turn.
        if (d == 1) return j + 2;
    }
    return d + 1;
}

// The division a club promoted from division d goes to: the one division
// of the level above (the parallel leagues all feed the second division).
int promotion_target(int d) { return division_level(d) - 1; }

// Promotion and relegation where parallel leagues share the third level:
// nobody goes down from it, its champions go up one level.
[[maybe_unused]] void close_divisions_by_level(std::array<int, LEAGUE_CLUBS>& reputation) {
    for (int d = 0; d < DIVISIONS; ++d) {
        if constexpr (GERMAN_CLOSE) keep_pointer_alive();
        const auto& table = division_table[static_cast<std::size_t>(d)];
        const int count = std::clamp<int>(clubs_per_division[static_cast<std::size_t>(d)], 0, LARGEST_DIVISION);
        if (d > 0) {
            for (int p = 0; p < EDITION.promoted[static_cast<std::size_t>(d)] && p < count; ++p) {
                const int c = table[static_cast<std::size_t>(p)];
                if (!is_league_club(c)) continue;
                if constexpr (FRENCH_CLOSE) keep_pointer_alive();
                clubs[static_cast<std::size_t>(c)].division = static_cast<uint8_t>(promotion_target(d));
                reputation[static_cast<std::size_t>(c)] += EDITION.reputation_step;
                report_manager_season_outcome(c);
            }
        }
        for (int j = 0; j < EDITION.relegated[static_cast<std::size_t>(d)] && j < count; ++j) {
            const int c = table[static_cast<std::size_t>(count - 1 - j)];
            if (!is_league_club(c)) continue;
            if constexpr (FRENCH_CLOSE) keep_pointer_alive();
            clubs[static_cast<std::size_t>(c)].division = static_cast<uint8_t>(relegation_target(d, j));
            reputation[static_cast<std::size_t>(c)] -= EDITION.reputation_step;
            report_manager_relegation(c);
        }
    }
}

// Next season's European places: the champion; the Cup Winners Cup holder
// and the national cup's club; the UEFA Cup holder, the league cup winner
// and the next clubs of the top division's table. Every edition's.
void fill_european_places() {
    EuropeanQualifiers& q = european_qualifiers;
    q.champion = static_cast<uint8_t>(division_table[0][0]);
    q.cup_winners.fill(NO_CLUB);
    q.uefa_places.fill(NO_CLUB);
    const CompetitionWinners& w = competition_winners;

    std::size_t n = 0;
    const int cwc = w.cup_winners_cup_winner;
    if (is_league_club(cwc) && cwc != q.champion) q.cup_winners[n++] = static_cast<uint8_t>(cwc);
    const int winner = w.national_cup_winner, runner_up = w.national_cup_runner_up;
    if (is_league_club(winner) && n < q.cup_winners.size()) {
        if (winner == q.champion) {
            if (is_league_club(runner_up) && q.cup_winners[0] != runner_up)
                q.cup_winners[n++] = static_cast<uint8_t>(runner_up);
        } else if (q.cup_winners[0] == winner) {
            if (is_league_club(runner_up) && runner_up != q.champion)
                q.cup_winners[n++] = static_cast<uint8_t>(runner_up);
        } else {
            q.cup_winners[n++] = static_cast<uint8_t>(winner);
        }
    }

    std::size_t u = 0;
    int k = 2;
    // Only league clubs take the league's places: a foreign winner adds none.
    if (is_league_club(w.uefa_cup_winner) && lacks_european_place(w.uefa_cup_winner))
        q.uefa_places[u++] = static_cast<uint8_t>(w.uefa_cup_winner);
    if (is_league_club(w.league_cup_winner) && lacks_european_place(w.league_cup_winner))
        q.uefa_places[u++] = static_cast<uint8_t>(w.league_cup_winner);
    else
        k = 3;
    int taken = 0;
    const int count = clubs_per_division[0];
    for (int p = 1; p < count && taken < k && u < q.uefa_places.size(); ++p) {
        const int c = division_table[0][static_cast<std::size_t>(p)];
        if (!is_league_club(c) || !lacks_european_place(c)) continue;
        q.uefa_places[u++] = static_cast<uint8_t>(c);
        ++taken;
    }
}

}  // namespace

int season_score_of(int c, int position) {
    const Club& club = clubs[static_cast<std::size_t>(c)];
    const int d = club.division;
    int score = club.awards_count * 10 + 30 - position;
    for (int slot : {PROGRESS_NATIONAL_CUP, PROGRESS_LEAGUE_CUP})
        if (club.progress[slot] != 255) score += (d + 2) * club.progress[slot];
    if (club.progress[PROGRESS_CHAMPIONS_CUP] != 255) score += club.progress[PROGRESS_CHAMPIONS_CUP] * 6 * (d + 1);
    if (club.progress[PROGRESS_UEFA_CUP] != 255) score += club.progress[PROGRESS_UEFA_CUP] * 4 * (d + 1);
    if (club.progress[PROGRESS_CUP_WINNERS_CUP] != 255) score += club.progress[PROGRESS_CUP_WINNERS_CUP] * 5 * (d + 1);
    return score;
}

void retire_players() {
    for (int m = 0; m < manager_count; ++m) manager_slots[static_cast<std::size_t>(m)].retired_count = 0;
    retired_players_counter = 0;
    for (int i = FIRST_REAL_PLAYER; i < PLAYERS; ++i) {
        Player& p = player_at(i);
        if (p.club < 1 || p.club > LEAGUE_CLUBS || !retires(p)) continue;
        ++retired_players_counter;
        const int m = first_manager_of(p.club - 1);
        if (m >= 0) {
            ManagerSlot& ms = manager_slots[static_cast<std::size_t>(m)];
            if (ms.retired_count >= 0 && ms.retired_count < SQUAD_MAX) ms.retired_players[ms.retired_count++] = i;
        }
        remove_from_transfer_list(i);
        remove_from_loan_list(i);
        if (p.loan_owner >= 0 && p.loan_owner < ALL_CLUBS) {
            Club& owner = clubs[static_cast<std::size_t>(p.loan_owner)];
            if (owner.out_on_loan > 0) --owner.out_on_loan;
        }
        remove_from_club(i);
    }

    player_of_the_year = top_scorer = NO_PLAYER_OF_SEASON;
    int best_awards = -1, best_goals = -1;
    for (int i = FIRST_REAL_PLAYER; i < PLAYERS; ++i) {
        const Player& p = player_at(i);
        const int c = p.club_index();
        if (!is_league_club(c) || clubs[static_cast<std::size_t>(c)].division != 0) continue;
        if (p.appearances[STAT_TOTAL] > 15 && p.man_of_match[STAT_TOTAL] > best_awards) {
            best_awards = p.man_of_match[STAT_TOTAL];
            player_of_the_year = static_cast<int16_t>(i);
        }
        if (p.goals[STAT_TOTAL] > best_goals) {
            best_goals = p.goals[STAT_TOTAL];
            top_scorer = static_cast<int16_t>(i);
        }
    }
}

int lacks_european_place(int club) {
    const EuropeanQualifiers& q = european_qualifiers;
    if (q.champion == club) return 0;
    for (uint8_t c : q.cup_winners)
        if (c == club) return 0;
    for (uint8_t c : q.uefa_places)
        if (c == club) return 0;
    return 1;
}

void report_manager_season_outcome(int club) {
    const int m = first_manager_of(club);
    if (m < 0) return;
    CurrentManagerScope scope(m);
    ManagerSlot& ms = current_slot();
    const int D = clubs[static_cast<std::size_t>(club)].division;
    const TeamHistory& h = managed_team_histories[static_cast<std::size_t>(m)];
    // Seasons are compared by level, so a parallel league's champion rises
    // one level whatever its division number.
    const auto level = division_level;
    const int L = level(D);
    int story2 = 565;
    if (calendar.season < 2)
        story2 = 564;
    else if (level(h.division[1]) == L)
        story2 = 561;
    else if (L == level(h.division[1]) - 2)
        story2 = 562;
    else if (calendar.season >= 4 && level(h.division[1]) == L + 1 && level(h.division[2]) == L + 1 &&
             level(h.division[3]) == L + 1)
        story2 = 563;
    push_story(STORY_PROMOTION, 0, story2, 566 + random_below(2));
    const int32_t division_salary =
        manager_salary_by_division[static_cast<std::size_t>(std::clamp(D, 0, DIVISIONS - 1))];
    ms.salary = ms.salary < division_salary ? division_salary
                                            : static_cast<int32_t>(static_cast<int64_t>(ms.salary) * 110 / 100);
    ms.division = static_cast<uint8_t>(D);
}

void end_season() {
    // Every queue emptied.
    for (int m = 0; m < manager_count; ++m) {
        ManagerSlot& ms = manager_slots[static_cast<std::size_t>(m)];
        ms.fax_count = ms.phone_count = ms.notice_count = ms.news_count = 0;
    }

    // The season score of every league club, from its final place.
    std::array<int, LEAGUE_CLUBS> final_place{};
    for (int c = 0; c < LEAGUE_CLUBS; ++c)
        final_place[static_cast<std::size_t>(c)] = std::max(0, find_league_position(c));
    for (int c = 0; c < LEAGUE_CLUBS; ++c) {
        if constexpr (FRENCH_CLOSE || GERMAN_CLOSE) keep_pointer_alive();
        Club& club = clubs[static_cast<std::size_t>(c)];
        club.result_score = static_cast<int16_t>(season_score_of(c, final_place[static_cast<std::size_t>(c)]));
        club.result_count = 0;
    }

    // The managers of the season, the closing story, the history files.
    record_managers_of_season();
    for (int m = 0; m < manager_count; ++m) {
        CurrentManagerScope scope(m);
        push_story(EDITION.season_close_story, 2);
    }
    set_season_start(season_start, calendar.season + FIRST_SEASON_YEAR + 1);
    record_season_histories();
    cache_squad_histories();

    // Promotion, relegation and the European places, by the edition's rules.
    std::array<int, LEAGUE_CLUBS> reputation{};
    std::array<int, LEAGUE_CLUBS> old_division{};
    for (int c = 0; c < LEAGUE_CLUBS; ++c) {
        reputation[static_cast<std::size_t>(c)] = clubs[static_cast<std::size_t>(c)].reputation;
        old_division[static_cast<std::size_t>(c)] = clubs[static_cast<std::size_t>(c)].division;
    }
    if constexpr (EDITION.id == EditionId::English)
        close_english_divisions(reputation);
    else
        close_divisions_by_level(reputation);
    fill_european_places();

    // Reputation by final place, held within the new division's bounds.
    for (int c = 0; c < LEAGUE_CLUBS; ++c) {
        if constexpr (FRENCH_CLOSE) keep_pointer_alive();
        Club& club = clubs[static_cast<std::size_t>(c)];
        int r = reputation[static_cast<std::size_t>(c)];
        if constexpr (EDITION.id == EditionId::English) {
            // The old table: its top six gain, its last five lose.
            const int old_d = std::clamp(old_division[static_cast<std::size_t>(c)], 0, DIVISIONS - 1);
            const int place = final_place[static_cast<std::size_t>(c)];
            if (place < BOTTOM_PLACES) ++r;
            if (place > clubs_per_division[static_cast<std::size_t>(old_d)] - BOTTOM_PLACES) --r;
        } else {
            // The table of the division the club now belongs to: a club that
            // has just moved is not in it and counts as placed first; the
            // last five lose.
            const int d = std::clamp<int>(club.division, 0, DIVISIONS - 1);
            const int place = std::max(0, find_league_position(c));
            if (place < BOTTOM_PLACES) ++r;
            if (place > clubs_per_division[static_cast<std::size_t>(d)] - BOTTOM_PLACES) --r;
        }
        const int d = std::clamp<int>(club.division, 0, DIVISIONS - 1);
        r = std::clamp(r, EDITION.reputation_low[static_cast<std::size_t>(d)],
                       EDITION.reputation_high[static_cast<std::size_t>(d)]);
        club.reputation = static_cast<uint8_t>(r);
    }
}

bool change_season() {
    SeasonEndPrompts& prompts = season_end_prompts();
    prompts.begin_season_step(SeasonChangeStep::Retirements);
    retire_players();
    prompts.begin_season_step(SeasonChangeStep::Review);
    show_end_of_season_review();
    prompts.begin_season_step(SeasonChangeStep::Close);
    end_season();
    // Every manager's job, each made current in slot order.
    bool anyone_stays = false;
    for (int m = 0; m < manager_count; ++m) {
        CurrentManagerScope scope(m);
        prompts.begin_season_step(SeasonChangeStep::JobMarket);
        if (run_manager_job_market() != 0) anyone_stays = true;
    }
    if (!anyone_stays) return false;
    prompts.begin_season_step(SeasonChangeStep::NewSeason);
    start_new_season();
    prompts.begin_season_step(SeasonChangeStep::NewSeasonDone);
    return true;
}

void reset_season_end() {
    for (auto& roll : managers_of_season) roll.fill(ManagerOfSeason{-1, {}});
    retired_players_counter = 0;
    player_of_the_year = top_scorer = NO_PLAYER_OF_SEASON;
}

}  // namespace vlm2
