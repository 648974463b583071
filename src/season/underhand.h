// The rules of the underhand dealings: the bookmaker's odds and the bet's
// limits, what a computer club asks to throw a match or to take a bung, and
// the inquiry that follows a refused offer or a bet against one's own club.
// The screens that ask for the amounts sit upstairs (`squad/underhand.h`);
// the daily set-up settles a bet with the same odds.
#pragma once

#include <cstdint>

namespace vlm2 {

// The bookmaker's fractional odds: numerator / denominator, for a win, a
// draw and a defeat of the bettor's club, by odds row (6 two equal clubs,
// lower rows the bettor's club the weaker).
struct Odds {
    int32_t numerator, denominator;
};
inline constexpr int ODDS_ROWS = 13;
inline constexpr int EVEN_ODDS_ROW = 6;
inline constexpr Odds UNDERHAND_ODDS[ODDS_ROWS][3] = {
    {{4, 1}, {3, 1}, {1, 6}}, {{7, 2}, {5, 2}, {1, 5}},     {{3, 1}, {2, 1}, {1, 4}}, {{5, 2}, {1, 1}, {1, 3}},
    {{2, 1}, {1, 2}, {1, 2}}, {{11, 10}, {1, 3}, {10, 11}}, {{1, 1}, {1, 5}, {1, 1}}, {{10, 11}, {1, 3}, {11, 10}},
    {{1, 2}, {1, 2}, {2, 1}}, {{1, 3}, {1, 1}, {5, 2}},     {{1, 4}, {2, 1}, {3, 1}}, {{1, 5}, {5, 2}, {7, 2}},
    {{1, 6}, {3, 1}, {4, 1}},
};

// The winnings of a bet that came good: stake + stake x numerator /
// denominator, worked out in 64 bits and held within the cash cap.
int32_t bet_winnings(int32_t stake, int odds_row, int outcome);

// The largest bet: 3 x the price level.
int32_t bet_maximum();
// The arrows' top in the bet dialog: the largest bet cut to two digits.
int32_t bet_arrow_maximum();
// A club's betting rating: ((4 - level) x 9 + (30 - league position) / 4 +
// form / 2) / 10, form 2 a win and 1 a draw of its last six results.
int odds_rating(int club);
// The odds row of a bet of the manager's club on its match against the
// opponent: the difference of the ratings + 6, within 0..12.
int bet_odds_row(int own_club, int opponent);

// An offer any bribe-taking computer club takes: 100 x the price level cut
// to two digits.
int32_t rig_cap();
// Bit 7 of the club's bung bits.
bool takes_bribes(int club);
// When the personality byte of the first player of its squad list is a
// multiple of 3; a club without players is not.
bool open_to_bargaining(int club);
// What a computer-run opponent asks to lose to the manager's club, with its
// random part (one draw).
int32_t rig_price(int own_club, int opponent);

// A computer club's answer to an offer.
enum class DealAnswer : uint8_t {
    Accepted,
    WantMore,        // "They want more.", nothing else happens
    Refused,         // "They refuse to cooperate", nothing else happens
    RefusedInquiry,  // "They refuse to cooperate", and the inquiry may follow
};
// The rig offer: accepted by a bribe-taking club when the amount is at
// least the cap, or above its price and it is open to bargaining.
DealAnswer computer_rig_answer(int own_club, int opponent, int32_t amount);
// The bung threshold 5 - division x price level + random_below(2 x price
// level) (one draw).
int32_t bung_threshold(int club);
// The bung: accepted by a bribe-taking club of more than 16 players from
// which no favour is held, when the amount exceeds the threshold.
DealAnswer computer_bung_answer(int club, int32_t amount);
// The favour bought: bit 6 and the manager's index in the club's bung bits.
void grant_favour(int club, int manager);

// The three inquiry tracks of a manager.
enum class InquiryTrack : uint8_t { Betting, Rigging, Bungs };
// Newspaper stories of the tracks: first warning, second warning and
// exposure, each a headline and the story under it.
inline constexpr int32_t STORY_BUNG_WARNING = 511;
inline constexpr int32_t STORY_BUNG_WARNING_TEXT = 512;
inline constexpr int32_t STORY_BUNG_SECOND_WARNING = 513;
inline constexpr int32_t STORY_BUNG_SECOND_WARNING_TEXT = 514;
inline constexpr int32_t STORY_RIG_WARNING = 515;
inline constexpr int32_t STORY_RIG_WARNING_TEXT = 516;
inline constexpr int32_t STORY_RIG_SECOND_WARNING = 517;
inline constexpr int32_t STORY_RIG_SECOND_WARNING_TEXT = 518;
inline constexpr int32_t STORY_BET_WARNING = 519;
inline constexpr int32_t STORY_BET_WARNING_TEXT = 520;
inline constexpr int32_t STORY_BET_SECOND_WARNING = 521;
inline constexpr int32_t STORY_BET_SECOND_WARNING_TEXT = 522;
inline constexpr int32_t STORY_BET_EXPOSURE = 572;
inline constexpr int32_t STORY_BET_EXPOSURE_TEXT = 573;
inline constexpr int32_t STORY_RIG_EXPOSURE = 574;
inline constexpr int32_t STORY_RIG_EXPOSURE_TEXT = 575;
inline constexpr int32_t STORY_BUNG_EXPOSURE = 576;
inline constexpr int32_t STORY_BUNG_EXPOSURE_TEXT = 577;

// The inquiry step of the current manager's track: with chance 1 in 2
// nothing, else an incident (one draw).
void underhand_inquiry(InquiryTrack track, int32_t amount = 0, int opponent = 0);
// An incident on the track: the count rises; two at stage 0 give the first
// warning, one at stage 1 the second, any at stage 2 the exposure, which
// empties his newspaper, queues the story and has him leave. A count or
// stage past its range (a damaged saved game) counts as its top.
void record_incident(InquiryTrack track, int32_t amount, int opponent);

}  // namespace vlm2
