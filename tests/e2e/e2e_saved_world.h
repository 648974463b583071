// What a headless run of the program left behind, read back in the test's
// own process with the game's own code: the start-up over the run's game
// directory, a saved game loaded by its name, and the top bar the game draws
// for the world loaded here compared with a picture of the run.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "club/manager_deals.h"
#include "club/valuation.h"
#include "common/fixed_text.h"
#include "match/squad_check.h"
#include "platform/host.h"
#include "platform/host/headless/headless_host.h"
#include "platform/platform.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/world.h"
#include "season/team_selection.h"
#include "setup/saved_game.h"
#include "setup/world_loading.h"
#include "shell/dos/fonts.h"
#include "shell/dos/screen.h"
#include "shell/dos/startup.h"
#include "shell/toolkit/nav_bar.h"
#include "support/png_reader.h"

namespace vlm2::e2e {

// The game's own start-up over the program's game directory, in this process.
inline void start_game_here(const std::filesystem::path& game) {
    platform::start_headless(game, {});
    ASSERT_EQ(start_up(), 0);
    ASSERT_EQ(load_fonts(), nullptr);
    if (players().empty()) allocate_player_table();
}

// Undoes start_game_here and empties the world.
inline void stop_game_here() {
    free_fonts();
    shut_down();
    platform::remove_host();
    reset_world();
}

// The saved game of that name loaded into this process's world.
inline void load_saved_game(const char* game_name) {
    list_saved_games();
    set_text(current_save_header.game_name, game_name);
    ASSERT_EQ(set_save_slot_names(), 1) << game_name;
    ASSERT_EQ(load_game(), 1) << last_load_refusal();
}

// The pixels of the top bar's text strip that differ from what the game
// draws there for the world loaded here.
inline int top_bar_differences(const test::PalettePicture& shot) {
    set_draw_target(0);
    set_clip_rect(0, 0, SCREEN_W - 1, SCREEN_H - 1);
    std::memcpy(screen_buffer(0), shot.pixels.data(), SCREEN_BYTES);
    draw_top_bar();
    int differ = 0;
    for (int y = 2; y <= 13; ++y)
        for (int x = 2; x <= 637; ++x)
            if (screen_buffer(0)[y * SCREEN_W + x] != shot.pixels[y * SCREEN_W + x]) {
                if (differ++ < 3) ADD_FAILURE() << "top bar differs at (" << x << ", " << y << ")";
            }
    return differ;
}

// The squad slots of the loaded first manager's own players whose contracts
// run out within `weeks` (or have run out) and who will talk about a new
// one: not too unhappy, not blocked by earlier refusals, and short of the
// attempt that may end the talks. Offered their own terms, they accept.
inline std::vector<int> contracts_to_renew(int weeks) {
    std::vector<int> slots;
    const ManagerSlot& ms = manager_slots[0];
    if (ms.club < 0 || ms.club >= ALL_CLUBS) return slots;
    const Club& club = clubs[static_cast<std::size_t>(ms.club)];
    for (int s = 0; s < std::min<int>(club.squad_size, SQUAD_MAX); ++s) {
        const int p = club.squad[static_cast<std::size_t>(s)];
        if (p < 0 || p >= PLAYERS) continue;
        const Player& player = players()[static_cast<std::size_t>(p)];
        if (player.loan_owner != -1 || player.contract_weeks > weeks) continue;
        if (ms.contract_refusal_weeks[s] != 0 || ms.contract_offers[s] >= 3) continue;
        PlayerValuation wants{};
        value_player(&wants, player);
        if (renewal_talks_refused(player, wants)) continue;
        slots.push_back(s);
    }
    return slots;
}

// The swaps of Team Selection rows that put the loaded club's match squad
// right: each banned or unfit player of it changes places with a fit one
// from further down (else the squad check refuses the match day, and a
// script's days stand still).
inline std::vector<std::pair<int, int>> match_squad_swaps(int club_index) {
    std::vector<std::pair<int, int>> swaps;
    if (club_index < 0 || club_index >= ALL_CLUBS) return swaps;
    const Club& club = clubs[static_cast<std::size_t>(club_index)];
    const int size = std::min<int>(club.squad_size, SQUAD_MAX);
    std::vector<bool> fit(static_cast<std::size_t>(size), false);
    for (int s = 0; s < size; ++s) {
        const int p = club.squad[static_cast<std::size_t>(s)];
        if (p < 0 || p >= PLAYERS) continue;
        const Player& player = players()[static_cast<std::size_t>(p)];
        fit[static_cast<std::size_t>(s)] =
            player.matches_banned == 0 && player.available != 0 && player.skill(SKILL_FITNESS) >= MIN_FITNESS;
    }
    int spare = MATCH_SQUAD_MIN;
    for (int s = 0; s < std::min(size, MATCH_SQUAD_MIN); ++s) {
        if (fit[static_cast<std::size_t>(s)]) continue;
        while (spare < size && !fit[static_cast<std::size_t>(spare)]) ++spare;
        if (spare >= size) break;
        swaps.emplace_back(s, spare++);
    }
    return swaps;
}

}  // namespace vlm2::e2e
