// Input-script pieces the end-to-end tests share: a key with a modifier
// held, a new game from the title, the saved game loaded from the title,
// Save And Quit under a game's name, and Team Selection's rows swapped.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vlm2::e2e {

// `key` pressed with `modifier` held down (for the game's hot keys).
inline std::string with_key(const char* modifier, const char* key) {
    return std::string("down ") + modifier + "\nwait 5\nkey " + key + "\nwait 30\nup " + modifier + "\n";
}

inline std::string ctrl_key(const char* key) { return with_key("lctrl", key); }

// A new game from the title: one manager, "Manager 1", on the first club of
// the top division, with 10,000,000 to start with.
inline std::string new_game_script() {
    return "wait 500\nkey s\nwait 100\nkey 1\nkey enter\nwait 100\ntype Manager 1\nkey enter\nwait 100\n"
           "key down\nkey enter\nwait 100\nkey 6\nwait 100\nkey enter\nwait 3000\n";
}

// Load Game from the title, the first saved game in the list chosen.
inline std::string load_game_script() {
    return "wait 500\nkey l\nwait 300\nmove 100 172\nclick left\nwait 10\nclick left\nwait 2000\n";
}

// Save And Quit under `game_name`; Yes to replacing the file an earlier
// run saved when `replacing`, and Quit in the box that follows the save.
inline std::string save_and_quit_script(const char* game_name, bool replacing) {
    std::string s = ctrl_key("f12") + "wait 300\ntype " + game_name + "\nwait 100\nkey enter\nwait 300\n";
    if (replacing) s += "key y\nwait 300\n";
    return s + "wait 1000\nkey q\nwait 200\n";
}

// Team Selection: each swap drags one row's name label onto another's
// (nothing when there are none).
inline std::string team_fix_script(const std::vector<std::pair<int, int>>& swaps) {
    if (swaps.empty()) return {};
    std::string s = ctrl_key("f5") + "wait 300\n";
    for (const auto& [a, b] : swaps) {
        s += "move 100 " + std::to_string(129 + 11 * a) + "\nwait 20\nclick right\nwait 30\n";
        s += "move 100 " + std::to_string(129 + 11 * b) + "\nwait 30\nclick left\nwait 100\n";
    }
    return s + "key esc\nwait 200\n";
}

}  // namespace vlm2::e2e
