// The squad screens opened inside a match: a match of the manager's club at
// minute 30 with his first eleven on the pitch in shirts 1 to 11 and the
// next five on the bench, and the match's substitutions recorded instead of
// made.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "common/seam.h"
#include "match/engine/match_state.h"
#include "squad/match_bench.h"
#include "squad/squad_fixture.h"

namespace vlm2::test {

// Records what a screen asks of the match, and says yes to every substitution.
class RecordingSubstitutions final : public SubstitutionOps {
public:
    struct Call {
        int32_t a, b, count;
        bool operator==(const Call&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Call& c) {
            return out << "{" << c.a << ", " << c.b << ", " << c.count << "}";
        }
    };
    std::vector<Call> made;
    std::vector<int32_t> taken_off;
    uint8_t make_substitution(int32_t a, int32_t b, int32_t count) override {
        made.push_back({a, b, count});
        return 1;
    }
    void take_player_off(int32_t row) override { taken_off.push_back(row); }
};

class InMatchSquadTest : public SquadScreenTest {
protected:
    // A new game of one manager, in the match above; the first fourteen of
    // his squad are available.
    void open_bench() {
        start_game(1);
        const Club& c = own_club();
        match_state.home_club = current_slot().club;
        match_state.away_club = current_slot().club == 0 ? 1 : 0;
        match_state.minute = 30;
        for (int r = 0; r < TEAM_PLAYERS; ++r) {
            MatchPlayer& m = match_players[static_cast<std::size_t>(r)];
            m.player = c.squad[r];
            m.shirt = static_cast<int16_t>(r + 1);
            m.status = STATUS_ON_PITCH;
        }
        MatchBench& bench = match_bench();
        bench.in_match = 1;
        bench.side = 0;
        for (int k = 0; k < BENCH_SLOTS; ++k)
            match_state.bench[0][static_cast<std::size_t>(k)] = static_cast<int16_t>(TEAM_PLAYERS + k);
        for (int s = 0; s < 14; ++s) players()[static_cast<std::size_t>(c.squad[s])].available = 1;
    }
    void TearDown() override {
        reset_match_state();
        reset_match_bench();
        SquadScreenTest::TearDown();
    }

    RecordingSubstitutions subs;
    ScopedSeam<SubstitutionOps> seam{substitution_ops_seam, subs};
};

}  // namespace vlm2::test
