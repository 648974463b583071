// The national squads.
#include "season/national_squads.h"

#include <algorithm>
#include <span>
#include <vector>

#include "records/club_records.h"
#include "season/team_selection.h"
#include "setup/world_loading.h"

namespace vlm2 {

std::array<int16_t, NATIONAL_SQUAD> senior_squad{};
std::array<int16_t, NATIONAL_SQUAD> under21_squad{};

namespace {

// Inserts a rated player into a best-first list; of equal ratings the
// earlier one stays ahead.
void enter_best(int16_t* list, int* ratings, int places, int player, int rating) {
    // The list falls from its first place to its last, so a rating no
    // better than the last place's enters nowhere: most players stop here.
    if (rating <= ratings[places - 1]) return;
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

// Where each line's places begin in a squad.
constexpr std::array<int, 4> LINE_FIRST_PLACE{0, SQUAD_LINE_PLACES[0], SQUAD_LINE_PLACES[0] + SQUAD_LINE_PLACES[1],
                                              SQUAD_LINE_PLACES[0] + SQUAD_LINE_PLACES[1] + SQUAD_LINE_PLACES[2]};

// A squad being picked: each line's places are filled from the players of
// that line, best first. A player can enter only his own line's list, so
// the lists see their players in table order as a walk per line would.
struct SquadPick {
    std::array<int16_t, NATIONAL_SQUAD>& squad;
    std::array<std::array<int, NATIONAL_SQUAD>, 4> ratings;

    explicit SquadPick(std::array<int16_t, NATIONAL_SQUAD>& s) : squad(s) {
        squad.fill(-1);
        for (auto& line : ratings) line.fill(RATING_UNFIT);  // unrated players never enter
    }
    void enter(int line, int player, int rating) {
        const std::size_t l = static_cast<std::size_t>(line);
        enter_best(&squad[static_cast<std::size_t>(LINE_FIRST_PLACE[l])], ratings[l].data(), SQUAD_LINE_PLACES[l],
                   player, rating);
    }
};

struct Candidate {
    int16_t player;
    int8_t line;
    bool senior;  // of the top division, so possibly picked for the seniors
    int rating;
};

}  // namespace

void reset_national_squads() {
    senior_squad.fill(-1);
    under21_squad.fill(-1);
}

void pick_national_squads() {
    // One walk for both squads. The seniors are the top division's players;
    // the under-21s are the younger players, each rated as he is when the
    // walk reaches him (rating reads and changes nothing), and entered only
    // once the seniors are complete, since a senior is left out of them.
    // Kept in table order, they are entered as a walk of their own would.
    SquadPick seniors(senior_squad);
    SquadPick young(under21_squad);
    const std::span<Player> table = players();
    // Room for every player at once: the list is filled without regrowing.
    std::vector<Candidate> young_candidates;
    young_candidates.reserve(table.size());
    for (std::size_t n = FIRST_REAL_PLAYER; n < table.size(); ++n) {
        const Player& p = table[n];
        const int club = p.club_index();
        if (club < 0 || club >= LEAGUE_CLUBS || p.nationality != 0 || p.position >= 4) continue;
        const int division = clubs[static_cast<std::size_t>(club)].division;
        const bool senior = division == 0;
        const bool under21 = p.age < 22;
        if (!senior && !under21) continue;
        const int line = p.position;
        const int rating = rate_player_for_line(static_cast<int>(n), line, false);
        if (rating < 0) continue;
        if (senior) seniors.enter(line, static_cast<int>(n), rating);
        if (under21)
            young_candidates.push_back(Candidate{static_cast<int16_t>(n), static_cast<int8_t>(line), senior,
                                                 rating + (division <= 1 ? 50 : 0)});
    }
    // Only the top division's players can be in the senior squad just picked.
    for (const Candidate& c : young_candidates)
        if (!c.senior || std::find(senior_squad.begin(), senior_squad.end(), c.player) == senior_squad.end())
            young.enter(c.line, c.player, c.rating);
}

}  // namespace vlm2
