// The transfer and loan lists' view and filter masks, and the bubble sort
// and filter that both list screens run on entry.
#include "squad/market_lists.h"

#include <algorithm>
#include <cstring>

#include "club/valuation.h"
#include "setup/progress_box.h"
#include "setup/world_loading.h"

namespace vlm2 {

ListViewState list_view_state{};
// Masks run parallel to the list entries and hold only until the list changes; the next sort
// rebuilds them.
std::array<uint8_t, PLAYER_LIST_CAPACITY> transfer_list_filter{};
std::array<uint8_t, PLAYER_LIST_CAPACITY> loan_list_filter{};
int32_t transfer_list_visible = 0;
int32_t loan_list_visible = 0;
// Parallel to transfer_list.players, so a swap of two entries has to swap these too.
std::array<int32_t, PLAYER_LIST_CAPACITY> transfer_list_values{};

namespace {

Player& player_at(int32_t index) { return players()[static_cast<std::size_t>(index)]; }

// The key of an entry; the value-like keys are passed in.
int32_t entry_key(const Player& p, int32_t key, int32_t value) {
    // For the transfer list this is the computed value, for the loan list the wage.
    if (key == SORT_VALUE) return value;
    if (key == SORT_AGE) return p.age;
    // Any other key is taken as a skill. SORT_SURNAME must not get here; bubble_sort compares
    // names itself.
    return p.skill(CRITERIA_SKILL_ORDER[static_cast<std::size_t>(key - SORT_FIRST_SKILL)]);
}

// True when the first surname sorts after the second, byte by byte.
bool surname_after(const Player& a, const Player& b) {
    // The bounded length copes with a surname that fills its field without a terminating zero.
    const std::size_t na = strnlen(a.surname, sizeof a.surname);
    const std::size_t nb = strnlen(b.surname, sizeof b.surname);
    const int c = std::memcmp(a.surname, b.surname, std::min(na, nb));
    // When one name is the start of the other, the longer sorts after: "Smithson" comes after
    // "Smith".
    return c > 0 || (c == 0 && na > nb);
}

// Bubble sort of `count` entries: passes over neighbouring pairs, each one
// pair shorter, until a pass swaps nothing. `swap_entries` moves whatever
// travels with an entry.
template <typename Value, typename Swap>
void bubble_sort(int count, int32_t key, const int32_t* entries, Value value_of, Swap swap_entries) {
    // Each pass carries the lowest entry to the end, so the next can stop one pair earlier. Ages
    // 20, 30, 25 become 30, 25, 20 in the first pass; the second swaps nothing and ends the sort.
    // A count of 0 or 1 makes no pass.
    for (int end = count - 1; end > 0; --end) {
        bool swapped = false;
        for (int i = 0; i < end; ++i) {
            const Player& a = player_at(entries[i]);
            const Player& b = player_at(entries[i + 1]);
            // Both comparisons are strict, so equal entries are not swapped and keep their order.
            const bool out_of_order = key == SORT_SURNAME
                                          ? surname_after(a, b)
                                          : entry_key(a, key, value_of(i)) < entry_key(b, key, value_of(i + 1));
            if (out_of_order) {
                // Must change the same array that `entries` points to, since the next pair is read
                // from it.
                swap_entries(i);
                swapped = true;
            }
        }
        if (!swapped) break;
    }
}

// True when the player passes the criteria; `value` is his value or wage.
bool passes_filter(const Player& p, int32_t value, int32_t low, int32_t high) {
    const ListCriteria& c = list_criteria;
    if (p.club >= 0 && c.domestic == 0) return false;
    if (p.club < 0 && c.european == 0) return false;
    // A position beyond the criteria's table is not filtered out.
    if (p.position < c.positions.size() && c.positions[p.position] == 0) return false;
    // Both limits are inclusive, as are the skill limits below.
    if (value < low || value > high) return false;
    for (int k = 0; k < CRITERIA_SKILLS; ++k)
        if (p.skill(CRITERIA_SKILL_ORDER[static_cast<std::size_t>(k)]) < c.skill_min(k)) return false;
    for (int k = 0; k < CRITERIA_SKILLS; ++k)
        if (p.skill(CRITERIA_SKILL_ORDER[static_cast<std::size_t>(k)]) > c.skill_max(k)) return false;
    return true;
}

// An unknown key falls back to the value, which also keeps the skill index in entry_key from being
// formed from a stray number.
int32_t clamp_sort_key(int32_t key) { return key >= 0 && key < LIST_SORT_KEYS ? key : SORT_VALUE; }

// Keeps a bad count from running past the fixed arrays.
int list_count(int32_t count) { return std::clamp(count, 0, PLAYER_LIST_CAPACITY); }

}  // namespace

void reset_list_view() { list_view_state = ListViewState{}; }

// With the masks empty, visible_entry finds no row until a sort has run.
void reset_market_lists() {
    reset_list_criteria_and_scrolls();
    reset_list_view();
    transfer_list_filter = {};
    loan_list_filter = {};
    transfer_list_visible = loan_list_visible = 0;
    transfer_list_values = {};
}

void sort_transfer_list() {
    set_busy_pointer(true);
    TransferList& list = transfer_list;
    const int count = list_count(list.count);
    // Values are worked out once, before sorting, because the comparison reads them by index on
    // every pass.
    for (int i = 0; i < count; ++i)
        transfer_list_values[static_cast<std::size_t>(i)] =
            value_player(nullptr, player_at(list.players[static_cast<std::size_t>(i)]));
    bubble_sort(
        count, clamp_sort_key(list_criteria.sort_key), list.players.data(),
        [](int i) { return transfer_list_values[static_cast<std::size_t>(i)]; },
        [](int i) {
            const auto a = static_cast<std::size_t>(i);
            std::swap(transfer_list.players[a], transfer_list.players[a + 1]);
            std::swap(transfer_list.weeks[a], transfer_list.weeks[a + 1]);
            std::swap(transfer_list_values[a], transfer_list_values[a + 1]);
        });
    transfer_list_visible = 0;
    // Runs over the whole capacity so that marks left by a longer list are cleared. The test of i
    // against count comes first, so unused slots are never looked up as players.
    for (int i = 0; i < PLAYER_LIST_CAPACITY; ++i) {
        const auto a = static_cast<std::size_t>(i);
        const bool shown = i < count && passes_filter(player_at(list.players[a]), transfer_list_values[a],
                                                      list_criteria.value_min, list_criteria.value_max);
        transfer_list_filter[a] = shown;
        transfer_list_visible += shown;
    }
    set_busy_pointer(false);
}

// The wage stands in for the value here, both as sort key and as filter limit. It is read from the
// player each time, so only the player index has to be swapped.
void sort_loan_list() {
    set_busy_pointer(true);
    LoanList& list = loan_list;
    const int count = list_count(list.count);
    bubble_sort(
        count, clamp_sort_key(list_criteria.sort_key), list.players.data(),
        [](int i) { return player_at(loan_list.players[static_cast<std::size_t>(i)]).wage; },
        [](int i) {
            const auto a = static_cast<std::size_t>(i);
            std::swap(loan_list.players[a], loan_list.players[a + 1]);
        });
    loan_list_visible = 0;
    for (int i = 0; i < PLAYER_LIST_CAPACITY; ++i) {
        const auto a = static_cast<std::size_t>(i);
        bool shown = false;
        if (i < count) {
            const Player& p = player_at(list.players[a]);
            shown = passes_filter(p, p.wage, list_criteria.wage_min, list_criteria.wage_max);
        }
        loan_list_filter[a] = shown;
        loan_list_visible += shown;
    }
    set_busy_pointer(false);
}

int visible_entry(MarketList list, int row) {
    const auto& mask = list == MarketList::transfer ? transfer_list_filter : loan_list_filter;
    if (row < 0) return -1;
    // The row counts down only on shown entries, as && skips the decrement for hidden ones. With
    // mask 0, 1, 1 and row 1, index 1 lowers row to 0 and index 2 is returned.
    for (int i = 0; i < PLAYER_LIST_CAPACITY; ++i)
        if (mask[static_cast<std::size_t>(i)] && row-- == 0) return i;
    return -1;
}

std::string listed_club_text(const Player& p) {
    // The sign of the raw club field decides this before club_index is used, the same test that
    // passes_filter makes for European players.
    if (p.club < 0) return "European player";
    const int club = p.club_index();
    if (club < 0 || club >= ALL_CLUBS) return "Youth Player";
    const Club& c = clubs[static_cast<std::size_t>(club)];
    return std::string(c.name, strnlen(c.name, sizeof c.name));
}

}  // namespace vlm2
