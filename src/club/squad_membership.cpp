// Squad membership, the transfer and loan lists, transfer news and history.
#include "club/squad_membership.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "club/morale.h"
#include "club/offers.h"
#include "club/valuation.h"
#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/ledger.h"
#include "records/manager_slot.h"

namespace vlm2 {

// Keeps squads, the transfer and loan lists and the managers' per-slot data in step when players
// move. A move takes two calls: remove_from_club closes the gap in the old squad, then add_to_club
// appends the player to the new one, resets his slot and takes him off both lists. add_to_club
// does not touch the old squad, so the order matters. The lists and the news are globals shared by
// all managers, while the transfer log belongs to the current one.
TransferList transfer_list{};
LoanList loan_list{};
std::array<TransferNewsEntry, TRANSFER_NEWS_CAPACITY> transfer_news{};
int32_t transfer_news_count = 0;

namespace {

// Does nothing, so that add_to_club can report a move without first checking for a recorder.
class NoTransferHistory final : public TransferHistoryRecorder {
public:
    void player_moved(int) override {}
};
NoTransferHistory no_transfer_history;

}  // namespace

// constinit guarantees the seam is set before any run-time initialisation, so it can be used from
// other start-up code.
constinit Seam<TransferHistoryRecorder> transfer_history_seam{no_transfer_history};

namespace {

// Removing repeats this often, so that duplicates left by an older list go too.
constexpr int REMOVAL_PASSES = 5;

Player* player_at(int n) {
    const std::span<Player> table = players();
    if (n < 0 || static_cast<std::size_t>(n) >= table.size()) return nullptr;
    return &table[static_cast<std::size_t>(n)];
}

// Taking the array by reference works for tables too: for training_progress, std::swap exchanges
// two whole rows.
template <typename T, std::size_t N>
void swap_entry(T (&array)[N], int a, int b) {
    std::swap(array[a], array[b]);
}

}  // namespace

void reset_player_lists() {
    transfer_list = TransferList{};
    loan_list = LoanList{};
    clear_transfer_news();
}

void clear_transfer_news() {
    transfer_news = {};
    transfer_news_count = 0;
}

void reset_club_model() {
    reset_player_lists();
    reset_money_bands();
    reset_wage_caps();
    reset_top_values();
    reset_negotiation_mood();
}

// The flag in the player's record and his list entry go together. The flag stops a second entry,
// and a full list returns before the flag is set.
void add_to_transfer_list(int player) {
    Player* p = player_at(player);
    if (!p || (p->flags & PLAYER_TRANSFER_LISTED) || transfer_list.count >= PLAYER_LIST_CAPACITY) return;
    const auto i = static_cast<std::size_t>(transfer_list.count++);
    transfer_list.players[i] = player;
    transfer_list.weeks[i] = 0;
    p->flags |= PLAYER_TRANSFER_LISTED;
}

// Closes the gap by moving later entries up, which keeps the list's order. The flag is cleared
// even when no entry was found.
void remove_from_transfer_list(int player) {
    for (int pass = 0; pass < REMOVAL_PASSES; ++pass) {
        // The count is clamped before use, so a bad stored value cannot lead the loops outside the
        // arrays.
        const int n = std::clamp<int32_t>(transfer_list.count, 0, PLAYER_LIST_CAPACITY);
        int at = -1;
        for (int i = 0; i < n && at < 0; ++i)
            if (transfer_list.players[static_cast<std::size_t>(i)] == player) at = i;
        if (at < 0) break;
        for (int i = at; i + 1 < n; ++i) {
            transfer_list.players[static_cast<std::size_t>(i)] = transfer_list.players[static_cast<std::size_t>(i + 1)];
            // The weeks move with the players, since both arrays share one index.
            transfer_list.weeks[static_cast<std::size_t>(i)] = transfer_list.weeks[static_cast<std::size_t>(i + 1)];
        }
        transfer_list.count = n - 1;
    }
    if (Player* p = player_at(player)) p->flags &= static_cast<uint8_t>(~PLAYER_TRANSFER_LISTED);
}

void add_to_loan_list(int player) {
    Player* p = player_at(player);
    if (!p || (p->flags & PLAYER_LOAN_LISTED) || loan_list.count >= PLAYER_LIST_CAPACITY) return;
    loan_list.players[static_cast<std::size_t>(loan_list.count++)] = player;
    p->flags |= PLAYER_LOAN_LISTED;
}

// Works like remove_from_transfer_list, but this list has no weeks to move.
void remove_from_loan_list(int player) {
    for (int pass = 0; pass < REMOVAL_PASSES; ++pass) {
        const int n = std::clamp<int32_t>(loan_list.count, 0, PLAYER_LIST_CAPACITY);
        int at = -1;
        for (int i = 0; i < n && at < 0; ++i)
            if (loan_list.players[static_cast<std::size_t>(i)] == player) at = i;
        if (at < 0) break;
        for (int i = at; i + 1 < n; ++i)
            loan_list.players[static_cast<std::size_t>(i)] = loan_list.players[static_cast<std::size_t>(i + 1)];
        loan_list.count = n - 1;
    }
    if (Player* p = player_at(player)) p->flags &= static_cast<uint8_t>(~PLAYER_LOAN_LISTED);
}

// Gives 0 for an unlisted player as well as for one listed this week, so the result alone does not
// tell them apart.
int weeks_on_transfer_list(int player) {
    const Player* p = player_at(player);
    if (!p || !(p->flags & PLAYER_TRANSFER_LISTED)) return 0;
    const int n = std::clamp<int32_t>(transfer_list.count, 0, PLAYER_LIST_CAPACITY);
    for (int i = 0; i < n; ++i)
        if (transfer_list.players[static_cast<std::size_t>(i)] == player)
            return transfer_list.weeks[static_cast<std::size_t>(i)];
    return 0;
}

void age_transfer_list() {
    const int n = std::clamp<int32_t>(transfer_list.count, 0, PLAYER_LIST_CAPACITY);
    for (int i = 0; i < n; ++i) {
        uint8_t& w = transfer_list.weeks[static_cast<std::size_t>(i)];
        // Stops at the cap, so that the byte cannot wrap round to 0.
        if (w < WEEKS_ON_LIST_CAP) ++w;
    }
}

// Once the list is full, further news is dropped and the earlier entries stay until
// clear_transfer_news.
void push_transfer_news(int player, int selling_club, int buying_club, int32_t fee) {
    if (transfer_news_count < 0 || transfer_news_count >= TRANSFER_NEWS_CAPACITY) return;
    transfer_news[static_cast<std::size_t>(transfer_news_count++)] = TransferNewsEntry{
        static_cast<int16_t>(player), fee, static_cast<int16_t>(selling_club), static_cast<int16_t>(buying_club)};
}

// Returns -1 for a club out of range too, so callers can pass the club of a player without one.
int squad_slot_of_player(int club, int player) {
    if (club < 0 || club >= ALL_CLUBS) return -1;
    const Club& c = clubs[static_cast<std::size_t>(club)];
    for (int s = 0; s < c.squad_size && s < SQUAD_MAX; ++s)
        if (c.squad[s] == player) return s;
    return -1;
}

// Works on the current manager's club and moves his per-slot data with the players. An array added
// per slot needs a line here, and usually a reset in add_to_club, or its values pass to the wrong
// man.
void swap_squad_slots(int a, int b) {
    if (a < 0 || b < 0 || a >= SQUAD_MAX || b >= SQUAD_MAX || a == b) return;
    ManagerSlot& ms = current_slot();
    if (ms.club < 0 || ms.club >= ALL_CLUBS) return;
    Club& club = clubs[static_cast<std::size_t>(ms.club)];
    // The captain is stored as a slot number, so it must follow the player. Only the first eleven
    // slots can hold it: a captain in slot 3 swapped with 7 becomes 7, swapped with 14 becomes
    // 255, meaning none.
    if (club.captain == a)
        club.captain = static_cast<uint8_t>(b < 11 ? b : 255);
    else if (club.captain == b)
        club.captain = static_cast<uint8_t>(a < 11 ? a : 255);
    std::swap(club.squad[a], club.squad[b]);
    // Everything kept per slot goes with its player.
    swap_entry(ms.trainee_assignment, a, b);
    swap_entry(ms.training_progress, a, b);
    swap_entry(ms.training_load, a, b);
    swap_entry(ms.natural_position, a, b);
    swap_entry(ms.training_intensity, a, b);
    swap_entry(ms.skill_in_training, a, b);
    swap_entry(ms.start_value, a, b);
    swap_entry(ms.last_gain, a, b);
    swap_entry(ms.weeks_on_skill, a, b);
    swap_entry(ms.hard_weeks, a, b);
    swap_entry(ms.asking_prices, a, b);
    swap_entry(ms.contract_offers, a, b);
    swap_entry(ms.contract_refusal_weeks, a, b);
    swap_entry(ms.purchase_fee, a, b);
    swap_entry(ms.signing_weight, a, b);
    swap_entry(ms.second_countdown, a, b);
}

// The last player moves into the leaver's slot, so the squad has no gaps but its order can change.
// When the squad does not hold the player, his club is still cleared and the result is false.
bool remove_from_club(int player) {
    Player* p = player_at(player);
    if (!p) return false;
    const int club = p->club_index();
    const int slot = squad_slot_of_player(club, player);
    if (slot < 0) {
        p->club = 0;
        return false;
    }
    Club& c = clubs[static_cast<std::size_t>(club)];
    const int last = c.squad_size - 1;
    const int manager = find_manager_of_club(club);
    if (manager >= 0) {
        // swap_squad_slots acts on the current manager, so the manager of this club is made
        // current for the block.
        CurrentManagerScope scope(manager);
        // The leaver's captaincy ends with him; a captain moving into his
        // slot keeps it.
        const bool was_captain = c.captain == slot;
        swap_squad_slots(slot, last);
        // was_captain is read before the swap because the swap rewrites c.captain. If captain 4
        // leaves a squad of eleven, the swap makes it 10 and this clears it; if slot 10 was
        // captain instead, it becomes 4 and stays.
        if (was_captain) c.captain = 255;
    } else {
        std::swap(c.squad[slot], c.squad[last]);
    }
    c.squad[last] = 0;
    --c.squad_size;
    p->club = 0;
    return true;
}

// fee also tells the kind of move: LOAN_FEE leaves the player's purchase terms as they are. The
// checks come first, so a refused move changes nothing.
bool add_to_club(int player, int club, int32_t fee) {
    Player* p = player_at(player);
    if (!p || club < 0 || club >= ALL_CLUBS) return false;
    Club& c = clubs[static_cast<std::size_t>(club)];
    if (c.squad_size >= SQUAD_MAX) return false;
    // Stored one higher than the index, because 0 means no club.
    p->club = static_cast<int16_t>(club + 1);
    const int slot = c.squad_size;
    c.squad[slot] = static_cast<int16_t>(player);

    const int manager = find_manager_of_club(club);
    if (manager >= 0) {
        ManagerSlot& ms = manager_slots[static_cast<std::size_t>(manager)];
        // Nothing of the slot's last occupant stays with the newcomer.
        ms.trainee_assignment[slot] = 0;
        for (int16_t& w : ms.training_progress[slot]) w = 0;
        ms.training_load[slot] = 0;
        ms.training_intensity[slot] = 0;
        ms.skill_in_training[slot] = 0;
        ms.start_value[slot] = 0;
        ms.last_gain[slot] = 0;
        ms.weeks_on_skill[slot] = 0;
        ms.hard_weeks[slot] = 0;
        ms.asking_prices[slot] = -1;
        ms.contract_offers[slot] = 0;
        ms.contract_refusal_weeks[slot] = 0;
        ms.second_countdown[slot] = 0;
        // A manager's scouts stop watching a man who now plays for him; the targets of other
        // managers are left alone.
        for (int32_t& target : ms.scout_targets)
            if (target == player) target = -1;
        if (fee == LOAN_FEE) ms.signing_weight[slot] = 0;
    }
    ++c.squad_size;

    if (fee != LOAN_FEE) {
        p->morale = 100;
        p->seasons_at_club = 0;
        p->games_clause = 255;
        p->extra_fee = 0;
        // The field is a byte and keeps the low eight bits: day 300 is stored as 44.
        p->day_joined = static_cast<uint8_t>(calendar.day & 0xFF);
        p->fee_paid = fee;
    } else {
        // A loan lifts morale by 20 up to 100: 70 becomes 90, and 90 becomes 100.
        p->morale = static_cast<uint8_t>(std::min(p->morale + 20, 100));
    }
    transfer_history_seam->player_moved(player);
    // Loans leave both lists too, and the calls clear the flags in the record.
    remove_from_transfer_list(player);
    remove_from_loan_list(player);
    p->weeks_to_assessment = 0;
    // The assessments come after the club, squad and morale have been set, so that they find the
    // player in his new place.
    assess_player_against_division(player);
    assess_transfer_wish(*p);
    if (fee != LOAN_FEE) start_signing_draw(player, fee);
    return true;
}

// Newest entry first: the rows move down one and the oldest falls off the end.
void log_manager_transfer(int player, int32_t fee, uint8_t sold_flag) {
    const Player* p = player_at(player);
    if (!p) return;
    ManagerSlot& ms = current_slot();
    // The two ranges overlap, which memmove allows and memcpy does not.
    std::memmove(&ms.transfer_log[1], &ms.transfer_log[0], sizeof(TransferHistoryEntry) * (TRANSFER_LOG - 1));
    TransferHistoryEntry& row = ms.transfer_log[0];
    row = TransferHistoryEntry{};
    set_text(row.surname, text_of(p->surname));
    set_text(row.first_name, text_of(p->first_name));
    row.fee = fee;
    row.age = p->age;
    // The season takes the low seven bits and sold_flag shares the byte, so the flag must use the
    // top bit only: season 5 with 0x80 gives 0x85.
    row.direction_season = static_cast<uint8_t>((calendar.season & 0x7F) | sold_flag);
    if (ms.transfer_log_count < TRANSFER_LOG) ++ms.transfer_log_count;
}

}  // namespace vlm2
