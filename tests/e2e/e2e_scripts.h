// Input-script pieces the end-to-end tests share: a key with a modifier
// held, a new game from the title, the saved game loaded from the title,
// Save And Quit under a game's name, and a season's sittings: a match day,
// the match squad put right in Team Selection, and Next Season.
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

// One match day: the chairman's office when visiting him (his talk runs out
// by itself), back to the main screen, and the day played. On a day without
// a match, or while the squad check refuses, the keys meant for the match
// screens fall on screens that do nothing with them. Space at the end
// answers the box that asks whether he is ignoring his chairman.
inline std::string day_script(bool visit_chairman) {
    std::string s;
    if (visit_chairman) s += "key alt+f11\nwait 1500\nkey esc\nwait 100\n";
    s += ctrl_key("f10") + "wait 300\nkey o\nwait 300\nkey i\nwait 300\nkey x\nwait 3000\nkey space\nwait 100\n";
    return s;
}

// The computer clubs' bids for the manager's players turned down, as many
// as may stand one after another (R does nothing where no bid's box stands).
inline std::string turn_down_bids_script(int most = 8) {
    std::string s = "wait 1000\n";
    for (int k = 0; k < most; ++k) s += "key r\nwait 300\n";
    return s;
}

// Team Selection: each swap drags one row's name label onto another's.
inline std::string team_fix_script(const std::vector<std::pair<int, int>>& swaps) {
    if (swaps.empty()) return {};
    std::string s = ctrl_key("f5") + "wait 300\n";
    for (const auto& [a, b] : swaps) {
        s += "move 100 " + std::to_string(129 + 11 * a) + "\nwait 20\nclick right\nwait 30\n";
        s += "move 100 " + std::to_string(129 + 11 * b) + "\nwait 30\nclick left\nwait 100\n";
    }
    return s + "key esc\nwait 200\n";
}

// Player Information (Alt+F5), and for each squad slot the player's card
// opened from his row, New Contract, his own terms offered (O) and the card
// closed; Esc at the end back to the main screen.
inline std::string contract_renewal_script(const std::vector<int>& slots) {
    if (slots.empty()) return {};
    std::string s = with_key("lalt", "f5") + "wait 300\n";
    for (const int slot : slots) {
        s += "move 100 " + std::to_string(121 + 11 * slot) + "\nwait 20\nclick left\nwait 300\n";
        s += "key n\nwait 300\nkey o\nwait 300\nkey esc\nwait 200\n";
    }
    return s + "key esc\nwait 200\n";
}

// The season's end: Esc from the day's results to the main screen (should
// a second Esc find it there, No to its question whether to quit), "Next
// Season", then the review's pages and the job market passed with Enter.
inline std::string next_season_script() {
    std::string s =
        "key esc\nwait 100\nkey esc\nwait 100\nkey n\nwait 100\nmove 582 463\nwait 30\nclick left\nwait 500\n";
    for (int k = 0; k < 40; ++k) s += "key enter\nwait 200\n";
    return s;
}

}  // namespace vlm2::e2e
