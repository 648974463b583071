// Money a human manager's club earns beyond the gate: the shirt sponsor, the
// advertisers who rent the boards round the pitch, television fees and the
// season bonus for a club in the promotion race below the top division. All
// of it acts on the current manager; computer clubs take no part.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/packed.h"

namespace vlm2 {

inline constexpr int SPONSOR_ROWS = 50;
inline constexpr int ADVERTISER_LIST = 15;  // advertisers one ground can hold
inline constexpr int BOARD_SPACES = 24;
inline constexpr uint8_t FREE_SPACE = 255;
inline constexpr uint8_t NO_OFFER = 255;

// How a sponsor pays.
inline constexpr uint8_t PAID_UPFRONT = 0;
inline constexpr uint8_t PAID_WEEKLY = 1;

#pragma pack(push, 1)
// One firm of the sponsor table; rows run from the most to the least generous.
struct Sponsor {
    char name[14];
    uint8_t taken;    // 1 once it has made an offer this season
    uint8_t payment;  // PAID_UPFRONT or PAID_WEEKLY
    int32_t weeks;    // the deal's length; for an upfront deal also the multiplier
};
#pragma pack(pop)
static_assert(sizeof(Sponsor) == 20);

extern std::array<Sponsor, SPONSOR_ROWS> sponsors;

// Messages.
inline constexpr int NOTICE_SPONSOR_OFFER = 698;
inline constexpr int NOTICE_SPONSOR_LAPSED = 700;
inline constexpr int NOTICE_SPONSOR_LAPSED_AGAIN = 702;  // Chairman's Opinion 50 or more
inline constexpr int NOTICE_SPONSOR_LAPSED_ANGRY = 704;
inline constexpr int NOTICE_EMPTY_BOARDS = 628;
inline constexpr int NOTICE_TELEVISED_NO_SPONSOR = 776;
inline constexpr int NOTICE_TELEVISED = 777;     // and 778
inline constexpr int NOTICE_SEASON_BONUS = 770;  // 770..775

// The game options and season money these steps read.
extern uint8_t commercial_game_option;  // 1: offers wait for the manager on the screens
extern int32_t season_bonus_base;       // 500,000 at new game
inline constexpr int32_t SEASON_BONUS_BASE_AT_START = 500'000;

// The sponsor table as at new game (every row free again), the bonus base
// and the commercial-game option off; installs the firms' names for the
// message expander.
void reset_commercial_income();
// The new season: every firm may approach again, the bonus base rises by 10 %.
void start_commercial_season();

// A firm's name for the message expander (^r); empty outside the table.
std::string_view sponsor_name(int32_t row);

// The weekly steps of the current manager.
void update_shirt_sponsor();
void update_advertisers();
void award_season_bonus();

// Accepts the pending shirt-sponsor offer (the sponsor screen's "Accept", or
// at once when offers are taken automatically).
void accept_sponsor_offer();

// Takes the advertiser at `index` of the current manager's offers: he joins
// the list of advertisers for his deal's length and his boards are filled.
// Refused, the offer staying where it is, when the index is not an offer,
// when he wants more boards than are empty, or when the list of advertisers
// is full. The advertising screen and the assistant both accept this way.
enum class AdvertAcceptance { Accepted, NoOffer, TooFewBoards, ListFull };
AdvertAcceptance accept_advert_offer(int index);

// Gives the advertiser `count` free board spaces of the current manager's
// ground in space order; frees every space he holds there.
void assign_advert_spaces(int advertiser, int count);
void clear_advert_spaces(int advertiser);

// Decides whether the current manager's match today is televised and pays the
// fee: `opponent` as in the manager's fixture (complement when away), the day
// type and the number of ties in the round. 1 when televised.
int award_tv_coverage(int opponent, int day_type, int ties_in_round);

// The current manager's club's appeal draw bounds for a sponsor row, for the
// screens and tests: rows low..high-1 counted from the bottom of the table.
struct SponsorBand {
    int high;
    int low;
};
SponsorBand sponsor_band(int club);

}  // namespace vlm2
