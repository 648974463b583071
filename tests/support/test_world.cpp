/*
 * Fills the shared club and player tables with repeatable data, deriving names and figures from
 * record numbers instead of chance. The build resets the world, numbers clubs division by
 * division, hands out consecutive player records club by club and rebuilds the squads last. That
 * numbering is what lets a division's first club be found by adding up sizes.
 */
#include "support/test_world.h"

#include <cstdio>

#include "common/fixed_text.h"
#include "records/world.h"

namespace vlm2::test {

// Sums the divisions before this one: sizes 20 and 24 would put division 2 at club 44.
int first_club_of_division(int division) {
    int first = 0;
    for (int d = 0; d < division; ++d) first += EDITION.division_sizes[d];
    return first;
}

namespace {

void make_club(int index, int division) {
    Club& c = clubs[index];
    char buf[32];
    std::snprintf(buf, sizeof buf, "Club %d", index);
    set_text(c.name, buf);
    std::snprintf(buf, sizeof buf, "Manager %d", index);
    set_text(c.manager_name, buf);
    std::snprintf(buf, sizeof buf, "Town %d", index);
    set_text(c.third_name, buf);
    std::snprintf(buf, sizeof buf, "Ground %d", index);
    set_text(c.ground_name, buf);
    c.division = static_cast<uint8_t>(division);
    const int high = EDITION.reputation_high[division < DIVISIONS ? division : 0];
    const int low = EDITION.reputation_low[division < DIVISIONS ? division : 0];
    // Cycles through low to high inclusive: with 40 to 49, club 23 gets 40 + 3 = 43.
    c.reputation = static_cast<uint8_t>(low + index % (high - low + 1));
    c.rival_group = -1;
    c.defenders = 4;
    c.midfielders = 4;
    c.attackers = 2;
    set_text(c.formation_name, "4 4 2");
    c.captain = 255;
    for (auto& p : c.progress) p = 255;
    c.season_lowest_crowd = NO_LOWEST_CROWD;
    c.record_lowest_crowd = NO_LOWEST_CROWD;
    c.season_biggest_win = c.season_heaviest_defeat = NO_SCORE_WORD;
    c.record_win = c.record_defeat = NO_SCORE_WORD;
}

void make_player(int index, int club, int nth) {
    Player& p = players()[index];
    char buf[16];
    std::snprintf(buf, sizeof buf, "P%d", index);
    set_text(p.first_name, buf);
    std::snprintf(buf, sizeof buf, "Surname%d", index);
    set_text(p.surname, buf);
    // Stored one above the club's index, so club 0 is written as 1.
    p.club = static_cast<int16_t>(club + 1);
    p.loan_owner = -1;
    p.age = static_cast<uint8_t>(18 + index % 17);
    p.wage = 200 + 10 * (index % 50);
    p.contract_weeks = static_cast<int16_t>(20 + index % 100);
    p.insured = 1;
    p.games_clause = 255;
    p.injury_kind = 255;
    p.available = 1;
    p.morale = 75;
    p.fee_paid = -1;
    p.assessment[0] = p.assessment[1] = p.assessment[2] = 255;
    // A squad of 16 gets 2, 5, 5 and 4; one under 13 has no attackers.
    p.position = nth < 2    ? POSITION_KEEPER
                 : nth < 7  ? POSITION_DEFENDER
                 : nth < 12 ? POSITION_MIDFIELDER
                            : POSITION_ATTACKER;
    // Stays within 30 to 89: player 10 gets 30 + 70 % 60 = 40 for skill 0.
    for (int k = 0; k < 10; ++k) p.skills[k] = static_cast<uint8_t>(30 + (index * 7 + k * 13) % 60);
}

}  // namespace

int build_test_world(const TestWorldOptions& options) {
    // Must come first, as it would wipe the records made below.
    reset_world();
    int club = 0;
    for (int d = 0; d < DIVISIONS; ++d)
        for (int i = 0; i < EDITION.division_sizes[d]; ++i) make_club(club++, d);
    // Clubs beyond the divisions take division 0 and its reputation range.
    for (; club < ALL_CLUBS; ++club) make_club(club, 0);

    const int squads = options.fill_pool_clubs ? ALL_CLUBS : LEAGUE_CLUBS;
    // If records run out, later clubs get short or empty squads and the returned count drops.
    int next = FIRST_REAL_PLAYER;
    for (int c = 0; c < squads; ++c)
        for (int n = 0; n < options.players_per_club && next < PLAYERS; ++n) make_player(next++, c, n);
    rebuild_squads();
    return next - FIRST_REAL_PLAYER;
}

}  // namespace vlm2::test
