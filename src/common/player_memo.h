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
#include <cstring>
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
        if (!slot.filled || !same_key(slot.key, key)) {
            slot.value = compute();
            slot.key = key;
            slot.filled = true;
        }
        return slot.value;
    }

private:
    // Keys of 8 to 16 bytes are compared as two overlapping 8-byte words
    // rather than through a call to memcmp.
    static bool same_key(const Key& a, const Key& b) {
        if constexpr (KEY_BYTES >= 8 && KEY_BYTES <= 16) {
            uint64_t a0, a1, b0, b1;
            std::memcpy(&a0, a.data(), 8);
            std::memcpy(&b0, b.data(), 8);
            std::memcpy(&a1, a.data() + KEY_BYTES - 8, 8);
            std::memcpy(&b1, b.data() + KEY_BYTES - 8, 8);
            return ((a0 ^ b0) | (a1 ^ b1)) == 0;
        } else {
            return a == b;
        }
    }

    struct Slot {
        Key key{};
        bool filled = false;
        Value value{};
    };
    std::vector<Slot> slots_;
};

}  // namespace vlm2
