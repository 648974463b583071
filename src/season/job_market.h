// The managers' job market at the season's end: whether another club
// approaches a manager under contract, which clubs want one whose contract
// has run out and whether his own club renews it, the choice on the job
// screen, the fresh start at a new club, and forced retirement when nobody
// wants him.
#pragma once

#include <cstdint>

#include "season/season_end_prompts.h"

namespace vlm2 {

struct ManagerSlot;

inline constexpr int STORY_FORCED_RETIREMENT = 587;  // with 588 as its second text
inline constexpr int STANDING_FOR_APPROACH = 150;

// The manager's standing: his club's prestige points plus the mean of his
// four confidence ratings, less 50.
int manager_standing(const ManagerSlot& ms);

// The yearly wage another club offers: the manager's division's lowest wage
// plus its spread scaled by the club's reputation against its division's top
// reputation and by how far the standing S lies above the club's prestige
// points R; cut to two leading digits. A standing of 0 or below gets the
// lowest wage.
int32_t offered_wage(int manager_division, int club, int standing, int club_prestige);

// The current manager's job market: 1 when he carries on (not approached,
// renewed, moved or stayed), 0 when he was forced to retire.
int run_manager_job_market();

// The current manager moves to `offer`'s club on its terms with a fresh start.
void move_manager_to_club(const JobOffer& offer);

}  // namespace vlm2
