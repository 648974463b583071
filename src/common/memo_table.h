// A memo of a pure function of a few bytes (a player's skills, say): a
// direct-mapped table whose every slot keeps the whole key its value was
// computed from. A lookup finds exactly that key's value or computes it
// again, so no entry can go stale and nothing needs to clear the table; a
// key that lands on a taken slot replaces what was there.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vlm2 {

template <std::size_t KEY_BYTES, typename Value, std::size_t SLOTS = 4096>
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

    static std::size_t index_of(const Key& key) {
        uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
        for (const uint8_t b : key) h = (h ^ b) * 0x100000001b3ull;
        return static_cast<std::size_t>(h ^ (h >> 32)) & (SLOTS - 1);
    }

    std::array<Slot, SLOTS> slots_{};
};

}  // namespace vlm2
