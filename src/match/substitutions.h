// Changes to the match players during a match: a player taken off without a
// replacement, two players of a side changing places, a substitute brought
// on from the bench; and the bench request the driver serves once a frame
// (a computer side's injured player replaced at a stoppage, a human
// manager's visit to his bench).
#pragma once

#include <cstdint>
#include <string_view>

#include "common/seam.h"

namespace vlm2 {

// Who has the bench open during a match. The substitutions made and the
// substitutes who came on are the match's (match_state.substitutions_made,
// substitutes_used).
struct MatchBench {
    uint8_t match_running = 0;  // the match-day driver is playing a match
    uint8_t in_match = 0;       // 1 while the team talk and Team Selection run inside a match
    int32_t side = 0;           // the side whose bench is open: 0 home, 1 away
};
MatchBench& match_bench();
// Back to a fresh run's state (nothing open).
void reset_match_bench();

// The match's substitution operations over two rows of the Team Selection
// table in a match (squad/match_bench.h).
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
// The default is the match's own (below).
extern Seam<SubstitutionOps> substitution_ops_seam;
inline SubstitutionOps& substitution_ops() { return substitution_ops_seam.get(); }
// The game's own: the match's substitution and take-off.
SubstitutionOps& match_substitution_ops();

// Fewer than this many of a side on the pitch and nobody more is taken off.
inline constexpr int32_t MIN_PLAYERS_TO_TAKE_OFF = 8;
inline constexpr std::string_view TEXT_TOO_FEW_TO_TAKE_OFF =
    "you don't have enough\nplayers on the field to take\nanother one off";

// Takes the player of pitch slot 0..10 of the side whose bench is open off
// the pitch, when the manager confirms it and at least 8 of the side are on
// it; nobody comes on.
void take_player_off(int32_t slot);

// One slot a pitch slot (0..10), the other a pitch slot or a bench place
// (11..13), in either order. Two pitch slots change places; a bench place
// brings its substitute on for the pitch player. `human` 1 for a human
// manager's change (the side whose bench is open; it counts one of his three
// substitutions), 0 for a computer side's. 1 when done, 0 when refused.
uint8_t make_substitution(int32_t a, int32_t b, int32_t human);

// Once a frame while the bench is open (a stoppage): a computer side's
// injured player replaced by its next substitute (three at most), then a
// human manager's bench visit when he asked for one ("Subs" or "S").
void handle_bench_request();

// What a bench visit shows. The default is nobody at the bench: the
// take-off is declined, the home side chosen, and the visit shows nothing.
// Start-up installs the screen forms (squad/match_bench.h).
class BenchScreens {
public:
    virtual ~BenchScreens() = default;
    // The take-off form of the substitution dialog for the pitch slot: true for Yes.
    virtual bool confirm_take_off(int32_t slot) {
        (void)slot;
        return false;
    }
    // A refusal in the message box.
    virtual void show_message(std::string_view text) { (void)text; }
    // "Subs for which team?" with both clubs human-run: 0 home, 1 away.
    virtual int32_t ask_subs_team() { return 0; }
    // The visit itself for the side whose bench is open, its manager current.
    virtual void visit_bench() {}
};
extern Seam<BenchScreens> bench_screens_seam;
inline BenchScreens& bench_screens() { return bench_screens_seam.get(); }

}  // namespace vlm2
