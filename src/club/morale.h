// Player morale and the big-signing crowd draw. The weekly morale update
// moves every league player's morale with his place in the squad and his pay
// against what he is worth, lets unhappy players of human clubs complain by
// fax and lets computer clubs answer unhappiness with a pay rise or a listing.
// A player bought for one of the season's highest fees draws extra spectators
// for some weeks.
#pragma once

#include <array>
#include <cstdint>

#include "editions/edition.h"

namespace vlm2 {

inline constexpr int TOP_VALUES = 20;
// Per division the twenty highest transfer values, highest first.
extern std::array<std::array<int32_t, TOP_VALUES>, MAX_DIVISIONS> top_transfer_values;

extern const std::array<uint8_t, 11> SELECTION_MORALE_STEPS;
extern const std::array<uint8_t, 11> DROPPED_MORALE_STEPS;

// Complaint faxes (each has a second wording at number + 1).
inline constexpr int FAX_UNDERPAID_CONTENT = 760;
inline constexpr int FAX_UNDERPAID = 762;
inline constexpr int FAX_UNDERPAID_DESPERATE = 764;
inline constexpr int FAX_UNREST_MILD = 754;
inline constexpr int FAX_UNREST = 756;
inline constexpr int FAX_UNREST_SEVERE = 758;
inline constexpr uint8_t COMPLAINT_WEEKS = 6;

void update_player_morale();
void rank_top_values();
void start_signing_draw(int player, int32_t fee);
void count_down_signing_draw(int player);
int32_t signing_draw_factor(int home_club, int away_club, int32_t attendance);

void reset_top_values();

}  // namespace vlm2
