// A small, deterministic world for tests: every league club filled in its
// edition division, with a modest squad each, and nothing random.
#pragma once

#include <string>

#include "records/club_records.h"

namespace vlm2::test {

struct TestWorldOptions {
    int players_per_club = 16;     // 2 keepers, then defenders, midfielders, attackers
    bool fill_pool_clubs = false;  // also give the European pool clubs squads
};

// Resets the world and builds it. Returns the number of players made; they
// occupy player records from FIRST_REAL_PLAYER on, club by club.
int build_test_world(const TestWorldOptions& options = {});

// The first league club of a division in the test world.
int first_club_of_division(int division);

}  // namespace vlm2::test
