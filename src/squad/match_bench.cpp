// The open bench of a match and the default substitution operations.
#include "squad/match_bench.h"

#include <span>

#include "season/club_records.h"

namespace vlm2 {

namespace {

MatchBench bench;

// Refuses every change: the match's own operations replace it.
class RefusingSubstitutions final : public SubstitutionOps {
public:
    uint8_t make_substitution(int32_t, int32_t, int32_t) override { return 0; }
    void take_player_off(int32_t) override {}
};
RefusingSubstitutions refusing;

int32_t side_of_bench() { return bench.side == 1 ? 1 : 0; }

}  // namespace

constinit Seam<SubstitutionOps> substitution_ops_seam{refusing};

MatchBench& match_bench() { return bench; }
void reset_match_bench() { bench = MatchBench{}; }

int32_t bench_row_player(int32_t row) {
    const int32_t side = side_of_bench();
    int32_t index = -1;
    if (row >= 0 && row < TEAM_PLAYERS)
        index = match_players[static_cast<std::size_t>(side * TEAM_PLAYERS + row)].player;
    else if (row >= TEAM_PLAYERS && row < BENCH_ROWS)
        index = match_state.bench[static_cast<std::size_t>(side)][static_cast<std::size_t>(row - TEAM_PLAYERS)];
    const std::span<Player> table = players();
    return index >= 0 && static_cast<std::size_t>(index) < table.size() ? index : -1;
}

int32_t bench_row_shirt(int32_t row) {
    const int32_t side = side_of_bench();
    if (row >= 0 && row < TEAM_PLAYERS) return match_players[static_cast<std::size_t>(side * TEAM_PLAYERS + row)].shirt;
    if (row >= TEAM_PLAYERS && row < BENCH_ROWS)
        return bench.bench_shirts[static_cast<std::size_t>(side)][static_cast<std::size_t>(row - TEAM_PLAYERS)] + 1;
    return 0;
}

bool bench_row_off_pitch(int32_t row) {
    if (row < 0 || row >= TEAM_PLAYERS) return false;
    return match_players[static_cast<std::size_t>(side_of_bench() * TEAM_PLAYERS + row)].status == STATUS_OFF;
}

int32_t bench_row_rating(int32_t row) {
    const int32_t side = side_of_bench();
    if (row >= 0 && row < TEAM_PLAYERS) return match_state.ratings[static_cast<std::size_t>(side * TEAM_PLAYERS + row)];
    if (row >= TEAM_PLAYERS && row < BENCH_ROWS)
        return match_state.ratings[static_cast<std::size_t>(MATCH_PLAYERS + side * BENCH_SLOTS + row - TEAM_PLAYERS)];
    return 0;
}

int32_t bench_club() { return side_of_bench() == 0 ? match_state.home_club : match_state.away_club; }

}  // namespace vlm2
