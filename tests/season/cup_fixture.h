// The knock-out competitions' tests: a fixture that hears which ties the
// toss decided, a tie's score as the cups store it, and a draw read back
// round by round: the clubs of a round and those that went through from it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "common/seam.h"
#include "season/cups.h"

namespace vlm2::test {

// A score as a tie's result holds it: the home goals in the high byte.
constexpr int16_t score(int home, int away) { return static_cast<int16_t>(home * 256 + away); }

class CupTest : public ::testing::Test {
protected:
    // Ties decided by the toss, as the tie-toss seam hears of them.
    class TossWinners final : public TieTossMark {
    public:
        void tie_won_by_toss(int club) override { marked.push_back(club); }
        std::vector<int> marked;
    };
    TossWinners toss_winners;
    ScopedSeam<TieTossMark> toss_seam_{tie_toss_mark_seam, toss_winners};
};

// Both clubs of every tie of a round, in the draw's order (byes left out).
template <class Draw>
std::vector<int> clubs_listed_in_round(const Draw& draw, int round) {
    std::vector<int> out;
    for (int i = 0; i < draw.ties_per_round[round]; ++i) {
        out.push_back(draw.ties[round][i].home);
        out.push_back(draw.ties[round][i].away);
    }
    return out;
}

template <class Draw>
std::set<int> clubs_of_round(const Draw& draw, int round) {
    const std::vector<int> listed = clubs_listed_in_round(draw, round);
    return std::set<int>(listed.begin(), listed.end());
}

// The clubs that went through from a round: those of its ties in the next round.
template <class Draw>
std::set<int> winners_of_round(const Draw& draw, int round) {
    const std::set<int> next = clubs_of_round(draw, round + 1);
    std::set<int> out;
    for (const int club : clubs_listed_in_round(draw, round))
        if (next.count(club)) out.insert(club);
    return out;
}

}  // namespace vlm2::test
