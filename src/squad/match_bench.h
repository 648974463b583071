// The bench of a side during a match, as the Team Selection and team talk
// screens see it when a human manager asks for his bench: which side asked,
// the substitutes' bench shirt numbers, the substitutions made and which
// substitutes have come on; and the two match operations the screens ask
// for, the substitution and the take-off, behind one seam.
#pragma once

#include <array>
#include <cstdint>

#include "common/seam.h"
#include "match/engine/match_state.h"

namespace vlm2 {

inline constexpr int32_t MAX_SUBSTITUTIONS = 3;
inline constexpr int32_t BENCH_ROWS = TEAM_PLAYERS + BENCH_SLOTS;  // 14 rows in a match

struct MatchBench {
    uint8_t match_running = 0;  // the match-day driver is playing a match
    uint8_t in_match = 0;       // 1 while the team talk and Team Selection run inside a match
    int32_t side = 0;           // the side whose bench is open: 0 home, 1 away
    PerSide<std::array<int16_t, BENCH_SLOTS>> bench_shirts{};  // shown + 1
    PerSide<int32_t> substitutions_made{};
    PerSide<std::array<uint8_t, BENCH_SLOTS>> used{};  // the substitute has come on
};
MatchBench& match_bench();
// Back to a fresh run's state (nothing open).
void reset_match_bench();

// A row of the selection table in a match: 0..10 the side's players on the
// pitch, 11..13 its substitutes. Their Player index, -1 when none.
int32_t bench_row_player(int32_t row);
// The shirt number shown for the row (the bench shirt + 1 for a substitute).
int32_t bench_row_shirt(int32_t row);
// True when the row is a pitch row whose player has left the pitch.
bool bench_row_off_pitch(int32_t row);
// The match rating of the row's line-up entry.
int32_t bench_row_rating(int32_t row);
// The club of the side whose bench is open.
int32_t bench_club();

// The match's substitution operations over two rows of the table.
class SubstitutionOps {
public:
    virtual ~SubstitutionOps() = default;
    // Two pitch rows change places; a substitute row and a pitch row bring
    // the substitute on (with `count` 1 counting one substitution). 1 when
    // done.
    virtual uint8_t make_substitution(int32_t row_a, int32_t row_b, int32_t count) = 0;
    // Asks to take the pitch row's player off without a replacement.
    virtual void take_player_off(int32_t row) = 0;
};
// Until the match's own substitutions are in the game the default refuses
// both (nothing changes); the match installs its operations here.
extern Seam<SubstitutionOps> substitution_ops_seam;
inline SubstitutionOps& substitution_ops() { return substitution_ops_seam.get(); }

}  // namespace vlm2
