// Squad membership and the league-wide lists every move of a player goes
// through: joining and leaving a squad (with the per-slot data of a human
// club kept with its player), the transfer and loan lists, the season's
// transfer news and each manager's own transfer history.
#pragma once

#include <array>
#include <cstdint>

#include "common/packed.h"
#include "common/seam.h"

namespace vlm2 {

inline constexpr int PLAYER_LIST_CAPACITY = 395;
inline constexpr int WEEKS_ON_LIST_CAP = 200;
inline constexpr int TRANSFER_NEWS_CAPACITY = 100;
inline constexpr int32_t LOAN_FEE = -1;
inline constexpr uint8_t SOLD_OR_LOANED_OUT = 0x80;

// The transfer list: player numbers in the order listed, with the weeks each
// has stood on it.
struct TransferList {
    std::array<int32_t, PLAYER_LIST_CAPACITY> players;
    std::array<uint8_t, PLAYER_LIST_CAPACITY> weeks;
    int32_t count;
};
struct LoanList {
    std::array<int32_t, PLAYER_LIST_CAPACITY> players;
    int32_t count;
};
extern TransferList transfer_list;
extern LoanList loan_list;

#pragma pack(push, 1)
// One move of the season.
struct TransferNewsEntry {
    int16_t player;
    int32_t fee;  // -1 for a loan
    int16_t selling_club;
    int16_t buying_club;
};
#pragma pack(pop)
static_assert(sizeof(TransferNewsEntry) == 10);

extern std::array<TransferNewsEntry, TRANSFER_NEWS_CAPACITY> transfer_news;
extern int32_t transfer_news_count;

// Empties both lists and the news (new game).
void reset_player_lists();
// Empties the news (each new season).
void clear_transfer_news();
// Every table of the club model this module family keeps: the lists, the news,
// the money bands and caps, the top values; for a fresh world.
void reset_club_model();

// List membership. Adding appends when the list has room and the player's
// bit is clear; a full list refuses silently. Removing takes every entry of
// the player out (closing the gap) and clears his bit.
void add_to_transfer_list(int player);
void remove_from_transfer_list(int player);
void add_to_loan_list(int player);
void remove_from_loan_list(int player);
// Weeks the player has stood on the transfer list; 0 when he is not on it.
int weeks_on_transfer_list(int player);
// The weekly step: every entry's weeks rise by 1, up to 200.
void age_transfer_list();

// Appends one move to the season's news; a full list takes no more.
void push_transfer_news(int player, int selling_club, int buying_club, int32_t fee);

// Swaps two squad slots of the current manager's club with everything the
// manager keeps per slot.
void swap_squad_slots(int a, int b);
// Takes the player out of his club's squad; his club field becomes 0. False
// (and only the club field cleared) when he did not stand in the squad list.
bool remove_from_club(int player);
// Puts the player at the end of the club's squad; `fee` -1 for a loan. False,
// with nothing changed, when the squad is full.
bool add_to_club(int player, int club, int32_t fee);

// Adds a row at the top of the current manager's transfer history.
void log_manager_transfer(int player, int32_t fee, uint8_t sold_flag);

// The saved-history recorder `add_to_club` tells of every move. The default
// records nothing; start-up installs the history files' recorder
// (`history_file_recorder`), which records while the history option is on.
class TransferHistoryRecorder {
public:
    virtual ~TransferHistoryRecorder() = default;
    virtual void player_moved(int player) = 0;
};
extern Seam<TransferHistoryRecorder> transfer_history_seam;

// The club's squad slot of a player, -1 when he is not in its list.
int squad_slot_of_player(int club, int player);

}  // namespace vlm2
