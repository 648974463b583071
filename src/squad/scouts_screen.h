// The scouts screen of the changing room: each scout with the player he
// watches and his report on that player's last matches, the search he can
// be sent on, his recommendations, and the ways to the player's card, the
// buying negotiation and the Select Club route of the scouts' Watch.
#pragma once

#include <string>

namespace vlm2 {

struct ScoutReport;

// Hotspot 58.
void scouts_screen();

// The score column of report row `k`: the player's side's goals first, and
// "(H)" or "(A)" by his side.
std::string scout_report_score(const ScoutReport& report, int k);
// The opposition's club index of report row `k`.
int scout_report_opposition(const ScoutReport& report, int k);

}  // namespace vlm2
