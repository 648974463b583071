// The computer-driven managers of the season simulation. Each turn a
// manager runs his club as a careful player would, through the game's own
// rules and never by writing a record: he answers the chairman's summons,
// renews the contracts of the players he keeps before they run out and lets
// the others go, and keeps a squad big enough to field a team by buying or
// borrowing players within his money.
#pragma once

#include <cstdint>

namespace vlm2::sim {

// A club's squad as the match-day check counts it.
struct SquadCount {
    int players = 0;
    int unbanned = 0;  // not banned
    int fit = 0;       // neither banned nor injured, and fit enough to play
};
SquadCount count_squad(int club);

// A managed club keeps at least this many players.
inline constexpr int MANAGED_SQUAD_MIN = 16;

// What one manager did over a season, for the run's summary.
struct ManagerDeeds {
    int renewals = 0;         // contracts renewed
    int purchases = 0;        // players bought
    int loans = 0;            // players borrowed
    int chairman_visits = 0;  // summons answered
};

// The current manager's work on his turn, before his line-up is picked;
// adds what he did to `deeds`.
void manage_club_turn(ManagerDeeds& deeds);

}  // namespace vlm2::sim
