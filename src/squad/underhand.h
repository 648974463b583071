// The underhand dealings of the office telephone: the menu (Rig Match,
// Offer 'Bung', Place Bet, Answerphone), the three amount dialogs and the
// questions put to another manager at the shared screen. The rules of the
// answers, the odds and the inquiry are the world's (`season/underhand.h`),
// and so is the money the dialogs move (`season/underhand_payments.h`).
#pragma once

#include <cstdint>
#include <string_view>

namespace vlm2 {

inline constexpr std::string_view NO_GAME_TODAY = "You have no game today";
inline constexpr std::string_view ALREADY_RIGGED = "This match is already rigged";
inline constexpr std::string_view NO_BETS_ON_FRIENDLIES = "You cannot bet on friendlies";
inline constexpr std::string_view BET_ALREADY_PLACED = "You already have a bet placed";
inline constexpr std::string_view BET_TOO_LARGE = "Your bet is too large.\nThe maximum bet is ";
inline constexpr std::string_view CANNOT_AFFORD_RIG = "You cannot afford to pay this.";
inline constexpr std::string_view CANNOT_AFFORD_BET = "You cannot afford this bet";
inline constexpr std::string_view CANNOT_AFFORD_BUNG = "You cannot afford to bung this much";
inline constexpr std::string_view THEY_WANT_MORE = "They want more.";
inline constexpr std::string_view THEY_REFUSE = "They refuse to cooperate";
inline constexpr std::string_view RIG_ACCEPTED = "OK. We'll lose the next game";
inline constexpr std::string_view BUNG_ACCEPTED = "Thanks, Nice dealing with you";

// What the three amount dialogs share with the field's click handler.
struct UnderhandEntry {
    int32_t mode = 0;       // 0 rig, 1 bung, 2 bet
    int32_t step = 10'000;  // one press of an arrow
    uint8_t confirmed = 1;  // 0 after Cancel
    int32_t odds_row = 6;   // 0..12
    int32_t outcome = 0;    // 0 win, 1 draw, 2 lose
};
inline constexpr int32_t UNDERHAND_RIG = 0, UNDERHAND_BUNG = 1, UNDERHAND_BET = 2;
UnderhandEntry& underhand_entry();

// The office telephone's menu; sets the next hotspot and returns.
void underhand_dealings_menu();
void rig_match_dialog();
void place_bet_dialog();
// The bung to the desk's `selected_club`, reached from Select Club.
void offer_bung_dialog();
// The amount field's handler of every left press while it is active: the
// arrows, Cancel, the confirm button and, in the bet dialog, the outcomes.
// True ends the field.
bool underhand_amount_click(const char* text);
// The questions to another manager: 1 Yes, 0 No.
int ask_throw_match_dialog(int manager, int32_t amount);
int ask_accept_bung_dialog(int manager, int32_t amount);

}  // namespace vlm2
