// A memo of a pure function of a few bytes (a player's skills, say): a
// direct-mapped table whose every slot keeps the whole key its value was
// computed from. A lookup finds exactly that key's value or computes it
// again, so no entry can go stale and nothing needs to clear the table; a
// key that lands on a taken slot replaces what was there.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vlm2 {

template <std::size_t KEY_BYTES, typename Value, std::size_t SLOTS = 16384>
class MemoTable {
    static_assert((SLOTS & (SLOTS - 1)) == 0, "the slot count is a power of two");

public:
    using Key = std::array<uint8_t, KEY_BYTES>;

    // The value for `key`, from `compute()` when the slot holds another key.
    template <typename Compute>
    const Value& get(const Key& key, Compute&& compute) {
        Slot& slot = slots_[index_of(key)];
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

    // The key read as 64-bit words, mixed by one multiply per word.
    static std::size_t index_of(const Key& key) {
        uint64_t h = 0;
        for (std::size_t at = 0; at < KEY_BYTES; at += 8) {
            uint64_t word = 0;
            std::memcpy(&word, key.data() + at, KEY_BYTES - at < 8 ? KEY_BYTES - at : 8);
            h = (h ^ word) * 0x9E3779B97F4A7C15ull;
        }
        return static_cast<std::size_t>(h >> 40) & (SLOTS - 1);
    }

    std::array<Slot, SLOTS> slots_{};
};

}  // namespace vlm2
