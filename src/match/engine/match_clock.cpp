// The match clock and the rating clamp.
#include "match/engine/match_clock.h"

#include <algorithm>
#include <cstdint>

#include "match/engine/match_hooks.h"
#include "match/engine/match_state.h"
#include "match/engine/player_form.h"

namespace vlm2 {

void advance_match_clock() {
    MatchState& m = match_state;
    if (++m.minute_steps < STEPS_PER_MINUTE) return;
    m.minute_steps = 0;
    ++m.minute;
    match_presentation().redraw_clock();
    if (m.minute >= 40 && m.minute % 10 == 0) update_player_match_form();
}

void adjust_rating(int index, int change) {
    if (index < 0 || index >= MATCH_RATINGS) return;
    // The byte is read as signed, so a rating pushed below 1 comes back as 1.
    const int value = static_cast<int8_t>(static_cast<uint8_t>(match_state.ratings[index] + change));
    match_state.ratings[index] = static_cast<uint8_t>(std::clamp(value, 1, 100));
}

int period_end_minute() {
    const MatchState& m = match_state;
    return PERIOD_END_MINUTES[std::clamp(m.period, 0, 3)] + m.added_minutes;
}

}  // namespace vlm2
