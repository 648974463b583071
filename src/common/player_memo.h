// A memo of a pure function of a few bytes of one player (his skills, say),
// with one slot per player record. Each slot keeps the whole key its value
// was computed from, so a lookup returns a value only for exactly the bytes
// it came from and no entry can go stale: nothing needs to clear it. One slot
// per record (rather than a hashed table) keeps the slots of a squad, and of
// a pass over the player table, next to each other in memory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vlm2 {

template <std::size_t KEY_BYTES, typename Value>
class PlayerMemo {
public:
    using Key = std::array<uint8_t, KEY_BYTES>;

    explicit PlayerMemo(std::size_t records) : slots_(records) {}

    // The value for `key` of record `index`, from `compute()` when the slot
    // holds another key (or the record is outside the table).
    template <typename Compute>
    Value get(int index, const Key& key, Compute&& compute) {
        if (index < 0 || static_cast<std::size_t>(index) >= slots_.size()) return compute();
        Slot& slot = slots_[static_cast<std::size_t>(index)];
        if (!slot.filled || slot.key != key) {
            slot.value = compute();
            slot.key = key;
            slot.filled = true;
        }
        return slot.value;
    }

private:
    struct Slot {
        Key key{};
        bool filled = false;
        Value value{};
    };
    std::vector<Slot> slots_;
};

}  // namespace vlm2
