// Making players: the one routine that sets a player's skills from a
// position group and a quality, the youth players that fill empty records,
// and the refresh of a European pool club's match players.
#pragma once

#include <cstdint>

namespace vlm2 {

struct Player;

enum PositionGroup : int { GROUP_GOALKEEPER = 0, GROUP_DEFENDER = 1, GROUP_MIDFIELDER = 2, GROUP_ATTACKER = 3 };
inline constexpr int32_t REFRESH_ONLY = -1;

// Sets the record's season state; for a quality other than -1 also its
// skills and club field (club index, or -1 for none).
void generate_player(Player& player, int group, int club, int32_t quality);
// Turns the record into a 17-year-old free player on the transfer list.
// False when no league player could lend him a name.
bool create_youth_player(int player);
// Renews the season state of the fourteen match players of a pool club.
void fill_club_squad(int club);

}  // namespace vlm2
