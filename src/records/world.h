// The whole world at once: every world table and every piece of run-time
// state of the game code, with its reset, in one register (world_tables.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vlm2 {

// The price scale of the running game (prices and wages are multiples of
// it), as the front end sets it.
inline constexpr int32_t FRONT_END_PRICE_LEVEL = 100000;
extern int32_t price_level;

using StateBytes = std::vector<std::byte>;

// Appends the bytes of a plain record or array.
template <class T>
void add_state_bytes(StateBytes& out, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* p = reinterpret_cast<const std::byte*>(&value);
    out.insert(out.end(), p, p + sizeof value);
}

// One registered table or state: its name, the reset that gives it the value
// a fresh program starts from, and its bytes (for comparing two worlds).
struct WorldTable {
    std::string_view name;
    void (*reset)();
    void (*add_bytes)(StateBytes& out);
};
// Every registered table: the world's own, then the sets the screens added.
std::vector<WorldTable> world_tables();

// Adds the screens' own state (the desk, the rooms, the lists' views, the
// bench room ...) to the register, after the world's; a set added again is
// passed over. The world never names the screens' state itself: the
// screens library adds its set at start-up (register_screen_tables()), and
// so do the tests of screens.
void add_world_tables(std::span<const WorldTable> tables);

// Runs every registered reset, in the register's order: the world (clubs,
// players, manager slots, advertisers), the season's and the clubs' tables,
// the match state, the tactics, the files' state and the game's flags. The
// machine's own state (display, pointer, clock, palette, fonts, sound device)
// is start-up's, which puts it in its power-on state.
void reset_world();

}  // namespace vlm2
