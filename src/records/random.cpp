// The random-number generator's state and its seeding.
#include "records/random.h"

namespace vlm2 {

int32_t RNG_STATE = 1;

namespace {

// The jumps of 1, 2, 4, ... 256 draws of a range below 256.
constexpr int DRAW_JUMPS = 9;
constexpr int STEPS_A_DRAW = 25;
constexpr int STATE_BITS = 31;

struct DrawJumpTables {
    // [jump][byte k of the state][its value]: what those eight bits turn into.
    uint32_t turns_into[DRAW_JUMPS][4][256];
};

constexpr DrawJumpTables make_draw_jump_tables() {
    DrawJumpTables tables{};
    // Where each state bit goes in the jump being tabled.
    uint32_t image[STATE_BITS] = {};
    for (int i = 0; i < STATE_BITS; ++i) image[i] = static_cast<uint32_t>(shift_random_register(1u << i, STEPS_A_DRAW));
    for (int jump = 0; jump < DRAW_JUMPS; ++jump) {
        for (int k = 0; k < 4; ++k)
            for (int value = 0; value < 256; ++value) {
                uint32_t v = 0;
                for (int i = 0; i < 8; ++i)
                    if ((value >> i & 1) && 8 * k + i < STATE_BITS) v ^= image[8 * k + i];
                tables.turns_into[jump][k][value] = v;
            }
        // The jump twice over: each bit's image taken through the jump again.
        uint32_t twice[STATE_BITS] = {};
        for (int i = 0; i < STATE_BITS; ++i)
            for (int j = 0; j < STATE_BITS; ++j)
                if (image[i] >> j & 1) twice[i] ^= image[j];
        for (int i = 0; i < STATE_BITS; ++i) image[i] = twice[i];
    }
    return tables;
}

constexpr DrawJumpTables DRAW_JUMP_TABLES = make_draw_jump_tables();

inline uint32_t jump_draws(int jump, uint32_t u) {
    const auto& t = DRAW_JUMP_TABLES.turns_into[jump];
    return t[0][u & 0xFF] ^ t[1][u >> 8 & 0xFF] ^ t[2][u >> 16 & 0xFF] ^ t[3][u >> 24];
}

}  // namespace

void skip_small_range_draws(int count) {
    if (count <= 0) return;
    int32_t s = RNG_STATE;
    // A seed with bit 31 set takes its first draw the slow way.
    if (s < 0) {
        s = advance_random_register(s, STEPS_A_DRAW);
        --count;
    }
    uint32_t u = static_cast<uint32_t>(s);
    constexpr int LONGEST = 1 << (DRAW_JUMPS - 1);
    for (; count >= 2 * LONGEST; count -= 2 * LONGEST) u = jump_draws(DRAW_JUMPS - 1, jump_draws(DRAW_JUMPS - 1, u));
    for (int jump = 0; count != 0; ++jump, count >>= 1)
        if (count & 1) u = jump_draws(jump, u);
    RNG_STATE = static_cast<int32_t>(u);
}

void seed_random_from_clock(TimeOfDay (*read_clock)()) {
    int32_t seed = 0;
    while (seed == 0) {
        const TimeOfDay t = read_clock();
        seed = t.hundredths + t.seconds * 100 + t.minutes * 6000;
    }
    RNG_STATE = seed;
}

void seed_random(int32_t value, TimeOfDay (*read_clock)()) {
    if (value != 0)
        RNG_STATE = value;
    else
        seed_random_from_clock(read_clock);
}

}  // namespace vlm2
