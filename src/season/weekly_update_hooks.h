// Stand-ins for the steps of the match day and the day advance whose own code
// is not in the game yet: television coverage, the
// training camp, the gate, the match report, the transfer-list filters, the
// chairman's advice and the assistant's answers. Each keeps the name and the
// arguments of the real operation and does the least that keeps the day
// running; the real operation replaces it here.
#pragma once

#include <cstdint>

namespace vlm2 {

// The weekly update (run_weekly_update, the first-week flag and the count of
// updates run) is the real one, in season/weekly_update.h.

// 1 when the manager's match against `opponent` is televised.
inline int award_tv_coverage(int /*opponent*/, int /*day_type*/, int /*ties_in_round*/) { return 0; }
// The current manager's training camp, one day of it.
inline void apply_training_camp_day() {}
// The home club's gate of the match; 0 when it leaves the count to the slot.
inline int32_t settle_home_gate(int /*home*/, int /*away*/) { return 0; }
// The newspaper's match report for the current manager.
inline void compose_match_report(int /*home*/, int /*away*/, int /*home_shoot_out*/, int /*away_shoot_out*/,
                                 int32_t /*attendance*/) {}
// The transfer list's sort and filters back to their defaults.
inline void reset_transfer_list_filters() {}
// The chairman may give the current manager advice again.
inline void allow_chairman_advice() {}
// The assistant manager's count of answers today, cleared.
inline void clear_assistant_answers_today() {}

}  // namespace vlm2
