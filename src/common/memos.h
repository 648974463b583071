// The one switch of the speed memos.
//
// A speed memo keeps a figure worked out from a few bytes of a record (a
// player's line ratings, his transfer value, a club's last line-up, ...)
// with the whole key it came from, so it gives the figure back only for
// exactly those bytes and cannot go stale. The memos change no result, only
// how often a figure is worked out: with the switch off every lookup works
// its figure out afresh, and a season plays byte for byte as with it on (the
// golden seasons are played both ways). Each memo's storage is registered in
// the world register (`season/world_tables.cpp`) with the reset that empties
// it; `docs/architecture.md` lists them.
#pragma once

namespace vlm2 {

namespace memo_switch {
inline bool on = true;
}

// Whether the memos may answer a lookup (on from the start).
inline bool memos_enabled() { return memo_switch::on; }

// Turns every memo on or off. A run turns it off to check the memos against
// the rules they stand for, or to measure what they save.
inline void set_memos_enabled(bool on) { memo_switch::on = on; }

}  // namespace vlm2
