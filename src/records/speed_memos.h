// The speed memos, one layer beside the rules. Each keeps figures worked out
// from a few bytes of a record with the whole key they came from, so that a
// lookup gives them back only for exactly those bytes (they cannot go stale
// and nothing clears them in play); `memos_enabled()` (`common/memos.h`)
// turns every one of them off. Each is defined beside the rule it stands for
// and is emptied by the world's reset, which registers these pairs
// (`world_tables.cpp`); `docs/architecture.md` lists what each keeps.
#pragma once

#include "records/world.h"

namespace vlm2 {

// club/valuation_memos.cpp: each record's line ratings, transfer values by form,
// last wage demand, full-form bound figures and main skill; each division's
// attribute lanes with the marks they were filled from; the pay test with
// the wage bands it was made from.
void forget_valuation_memos();
void add_valuation_memo_bytes(StateBytes& out);

// club/squad_summary.cpp: each record's market rating with the skill and
// morale bytes it came from (its table made at the first use).
void forget_market_rating_memo();
void add_market_rating_memo_bytes(StateBytes& out);

// club/transfer_market.cpp: each listed player's gate and view with the
// stamp of the run they were worked out in, the keys the gates came from
// with the wage bands they were kept under, each list's rows and the first
// entries of the listed players with the epoch they were made in.
void forget_market_memos();
void add_market_memo_bytes(StateBytes& out);

// season/line_rating_memos.cpp: each record's line ratings by fitness
// factor, and each record's ratings with the ten skill bytes they came from.
void forget_line_rating_memos();
void add_line_rating_memo_bytes(StateBytes& out);

// season/team_selection.cpp: each club's last pick with the list it gave out.
void forget_last_pick_memos();
void add_last_pick_memo_bytes(StateBytes& out);

// season/day_advance.cpp: each record's daily best line with the skill and
// morale bytes it came from.
void forget_daily_position_memos();
void add_daily_position_memo_bytes(StateBytes& out);

// season/club_calendar.cpp: the league days of a few clubs with the fixtures
// they were read from.
void forget_league_days_memo();
void add_league_days_memo_bytes(StateBytes& out);

}  // namespace vlm2
