// The national squads.
#include "season/national_squads.h"

#include <algorithm>
#include <span>

#include "season/club_records.h"
#include "season/team_selection.h"
#include "setup/world_loading.h"

namespace vlm2 {

std::array<int16_t, NATIONAL_SQUAD> senior_squad{};
std::array<int16_t, NATIONAL_SQUAD> under21_squad{};

namespace {

// Inserts a rated player into a best-first list; of equal ratings the
// earlier one stays ahead.
void enter_best(int16_t* list, int* ratings, int places, int player, int rating) {
    for (int k = 0; k < places; ++k) {
        if (rating <= ratings[k]) continue;
        for (int j = places - 1; j > k; --j) {
            list[j] = list[j - 1];
            ratings[j] = ratings[j - 1];
        }
        list[k] = static_cast<int16_t>(player);
        ratings[k] = rating;
        return;
    }
}

// Each line's places are filled from the players of that line, best first,
// in one walk over the table: a player can enter only his own line's list,
// and the lists see their players in the same order as a walk per line.
template <typename Eligible, typename Bonus>
void pick_squad(std::array<int16_t, NATIONAL_SQUAD>& squad, Eligible eligible, Bonus bonus) {
    squad.fill(-1);
    const std::span<Player> table = players();
    std::array<int, 4> first{};
    std::array<std::array<int, NATIONAL_SQUAD>, 4> ratings;
    for (int line = 0, at = 0; line < 4; ++line) {
        first[static_cast<std::size_t>(line)] = at;
        at += SQUAD_LINE_PLACES[static_cast<std::size_t>(line)];
        ratings[static_cast<std::size_t>(line)].fill(RATING_UNFIT);  // unrated players never enter
    }
    for (std::size_t n = FIRST_REAL_PLAYER; n < table.size(); ++n) {
        const Player& p = table[n];
        const int club = p.club_index();
        if (club < 0 || club >= LEAGUE_CLUBS || p.nationality != 0 || p.position >= 4) continue;
        const int line = p.position;
        if (!eligible(static_cast<int>(n), p, clubs[static_cast<std::size_t>(club)])) continue;
        const int rating = rate_player_for_line(static_cast<int>(n), line, false);
        if (rating < 0) continue;
        const std::size_t l = static_cast<std::size_t>(line);
        enter_best(&squad[static_cast<std::size_t>(first[l])], ratings[l].data(), SQUAD_LINE_PLACES[l],
                   static_cast<int>(n), rating + bonus(clubs[static_cast<std::size_t>(club)]));
    }
}

}  // namespace

void reset_national_squads() {
    senior_squad.fill(-1);
    under21_squad.fill(-1);
}

void pick_national_squads() {
    pick_squad(
        senior_squad, [](int, const Player&, const Club& club) { return club.division == 0; },
        [](const Club&) { return 0; });
    pick_squad(
        under21_squad,
        [](int n, const Player& p, const Club&) {
            return p.age < 22 && std::find(senior_squad.begin(), senior_squad.end(), n) == senior_squad.end();
        },
        [](const Club& club) { return club.division <= 1 ? 50 : 0; });
}

}  // namespace vlm2
