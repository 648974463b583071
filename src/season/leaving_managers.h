// A manager leaving the game (sacked, resigned, found out or retired): his
// club goes back to the computer with a squad of at least sixteen, and his
// manager slot and history block go, the later managers moving down. The desk
// and the season simulation share it.
#pragma once

namespace vlm2 {

inline constexpr int SQUAD_AFTER_LEAVING = 16;

// Fills the club's squad up to sixteen with generated players, taken from
// the free player records; stops early when none is left. The number added.
int fill_squad_after_leaving(int club);

// Manager m leaves: his club is computer-run and filled up, his slot and
// history block removed. The current manager number falls by one when it
// equals the new count of managers.
void remove_manager(int m);

}  // namespace vlm2
