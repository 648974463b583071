// Checks the market screens' tests run after every scripted deal: squads,
// club fields, both lists, loan counts and the human clubs' per-slot data
// agree, and every human manager's cash moved exactly as his ledger booked.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>

#include "club/squad_membership.h"
#include "records/club_records.h"
#include "records/ledger.h"
#include "records/manager_slot.h"

namespace vlm2::test {

inline Club& club_at(int c) { return clubs[static_cast<std::size_t>(c)]; }
inline Player& player_no(int n) { return players()[static_cast<std::size_t>(n)]; }

inline bool on_list(const int32_t* entries, int32_t count, int n) {
    for (int i = 0; i < count; ++i)
        if (entries[i] == n) return true;
    return false;
}
inline bool on_transfer_list(int n) { return on_list(transfer_list.players.data(), transfer_list.count, n); }
inline bool on_loan_list(int n) { return on_list(loan_list.players.data(), loan_list.count, n); }

// A mark of each squad slot of the human clubs in a per-slot field the
// market screens do not write, so that a move that loses a slot's data
// from its player shows.
inline int16_t slot_mark(int player) { return static_cast<int16_t>(player % 10'000 + 1); }
inline void mark_human_slots() {
    for (int m = 0; m < manager_count; ++m) {
        ManagerSlot& ms = manager_slots[static_cast<std::size_t>(m)];
        const Club& c = club_at(ms.club);
        for (int s = 0; s < c.squad_size; ++s) ms.last_gain[s] = slot_mark(c.squad[s]);
    }
}

// Squad lists and club fields agree both ways, the list bits match the lists,
// each club's players-out-on-loan count matches the players it lent, and
// every marked slot still holds its player's mark (a newcomer's slot starts
// at 0).
inline void expect_market_consistent() {
    for (int c = 0; c < ALL_CLUBS; ++c) {
        std::set<int> seen;
        for (int s = 0; s < club_at(c).squad_size; ++s) {
            const int n = club_at(c).squad[s];
            EXPECT_EQ(player_no(n).club, c + 1) << "club " << c << " slot " << s;
            EXPECT_TRUE(seen.insert(n).second) << "player " << n << " twice in club " << c;
        }
    }
    std::array<int, ALL_CLUBS> lent{};
    for (std::size_t i = 0; i < players().size(); ++i) {
        const Player& p = players()[i];
        const int n = static_cast<int>(i);
        if (p.club_index() >= 0 && p.club <= ALL_CLUBS) {
            EXPECT_GE(squad_slot_of_player(p.club_index(), n), 0) << n;
        }
        EXPECT_EQ((p.flags & PLAYER_TRANSFER_LISTED) != 0, on_transfer_list(n)) << "player " << n;
        EXPECT_EQ((p.flags & PLAYER_LOAN_LISTED) != 0, on_loan_list(n)) << "player " << n;
        if (p.club > 0 && p.loan_owner >= 0 && p.loan_owner < ALL_CLUBS) ++lent[static_cast<std::size_t>(p.loan_owner)];
    }
    for (int c = 0; c < ALL_CLUBS; ++c) EXPECT_EQ(club_at(c).out_on_loan, lent[static_cast<std::size_t>(c)]) << c;
    for (int m = 0; m < manager_count; ++m) {
        const ManagerSlot& ms = manager_slots[static_cast<std::size_t>(m)];
        const Club& c = club_at(ms.club);
        for (int s = 0; s < c.squad_size; ++s)
            EXPECT_TRUE(ms.last_gain[s] == slot_mark(c.squad[s]) || ms.last_gain[s] == 0)
                << "manager " << m << " slot " << s;
    }
}

// Every human manager's cash and the season's ledger, taken at construction;
// `expect_in_step` then checks each cash change against the bookings since.
class LedgerWatch {
public:
    LedgerWatch() {
        for (int m = 0; m < manager_count; ++m) {
            cash_[static_cast<std::size_t>(m)] = manager_slots[static_cast<std::size_t>(m)].cash;
            booked_[static_cast<std::size_t>(m)] = net_booked(m);
        }
    }
    void expect_in_step() const {
        for (int m = 0; m < manager_count; ++m) {
            const int64_t cash_change =
                int64_t{manager_slots[static_cast<std::size_t>(m)].cash} - cash_[static_cast<std::size_t>(m)];
            EXPECT_EQ(cash_change, net_booked(m) - booked_[static_cast<std::size_t>(m)]) << "manager " << m;
        }
    }
    int64_t cash_change(int m) const {
        return int64_t{manager_slots[static_cast<std::size_t>(m)].cash} - cash_[static_cast<std::size_t>(m)];
    }

private:
    // Season income less season expenses, by the ledger's own headings.
    static int64_t net_booked(int m) {
        std::set<int> income;
        for (int category = 1; category <= 12; ++category) income.insert(ledger_slot_of_income(category));
        int64_t net = 0;
        const ManagerSlot& ms = manager_slots[static_cast<std::size_t>(m)];
        for (int s = 0; s < LEDGER_SLOTS; ++s)
            net += income.count(s) ? ms.ledger[s].season : -int64_t{ms.ledger[s].season};
        return net;
    }
    std::array<int32_t, MANAGER_SLOTS> cash_{};
    std::array<int64_t, MANAGER_SLOTS> booked_{};
};

}  // namespace vlm2::test
