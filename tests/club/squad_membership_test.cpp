// Squad membership: the lists, news and history, slot swaps with their
// per-slot data, joining and leaving, and a property test over random moves.
#include "club/squad_membership.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "records/calendar.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "records/world.h"
#include "support/test_world.h"

namespace vlm2 {
namespace {

// Tests the moves that change who belongs to a squad and the records that must follow: the
// player's club field, the transfer and loan lists with their flags, the captain, and the
// manager's arrays indexed by squad slot. The fixture makes club 0 human under manager 0, since
// those arrays exist per manager. Single moves are checked first with hand-set values. The last
// test then mixes thousands of moves and checks that squads, lists, flags and slot data still
// agree.
class SquadTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::build_test_world();
        RNG_STATE = 777;
        manager_count = 1;
        manager_slots[0].club = 0;
        // An asking price of -1 means none is set, so 0 would not do as the empty value.
        for (auto& a : manager_slots[0].asking_prices) a = -1;
        current_manager = 0;
    }
    static Club& club(int c) { return clubs[static_cast<std::size_t>(c)]; }
    static Player& player(int n) { return players()[static_cast<std::size_t>(n)]; }
    // A free player record past the test world's players.
    static int free_player(int k) {
        // Records are taken from the end of the table backwards, so each k gives a different
        // player: 0 is the last record, 1 the one before it.
        const int n = PLAYERS - 1 - k;
        Player& p = player(n);
        // Clearing the record makes him a free player with club 0. The loan owner and injury kind
        // need their own markers for none, -1 and 255, because zero is not the empty value there.
        p = Player{};
        p.loan_owner = -1;
        p.injury_kind = 255;
        p.age = 24;
        p.morale = 50;
        for (auto& s : p.skills) s = 50;
        return n;
    }
};

TEST_F(SquadTest, ListsRefuseDuplicatesAndFullness) {
    const int a = FIRST_REAL_PLAYER;
    add_to_transfer_list(a);
    // The repeated call must change nothing, so the count stays at one.
    add_to_transfer_list(a);
    EXPECT_EQ(transfer_list.count, 1);
    EXPECT_TRUE(player(a).flags & PLAYER_TRANSFER_LISTED);
    // The loop relies on every number being new, as a refused duplicate would not raise the count.
    // It ends before reaching the extra player chosen below.
    for (int n = a + 1; transfer_list.count < PLAYER_LIST_CAPACITY; ++n) add_to_transfer_list(n);
    const int extra = a + PLAYER_LIST_CAPACITY + 5;
    add_to_transfer_list(extra);
    EXPECT_EQ(transfer_list.count, PLAYER_LIST_CAPACITY);
    // A refused player must not get the flag either, or flag and list would disagree.
    EXPECT_FALSE(player(extra).flags & PLAYER_TRANSFER_LISTED);

    add_to_loan_list(a);
    EXPECT_TRUE(player(a).flags & PLAYER_LOAN_LISTED);
    remove_from_loan_list(a);
    EXPECT_EQ(loan_list.count, 0);
    EXPECT_FALSE(player(a).flags & PLAYER_LOAN_LISTED);
}

TEST_F(SquadTest, RemovingTakesEveryDuplicateAndKeepsWeeksWithTheirEntries) {
    // An older list may hold a player twice.
    const int p = FIRST_REAL_PLAYER, q = FIRST_REAL_PLAYER + 1, r = FIRST_REAL_PLAYER + 2;
    // The entries are written directly because add_to_transfer_list refuses duplicates. The weeks
    // 7 and 9 belong to q and r; once both entries of p are gone, these two close up to places 0
    // and 1 and must bring their weeks along.
    transfer_list.players[0] = p;
    transfer_list.players[1] = q;
    transfer_list.players[2] = p;
    transfer_list.players[3] = r;
    transfer_list.weeks = {};
    transfer_list.weeks[1] = 7;
    transfer_list.weeks[3] = 9;
    transfer_list.count = 4;
    player(p).flags |= PLAYER_TRANSFER_LISTED;
    remove_from_transfer_list(p);
    ASSERT_EQ(transfer_list.count, 2);
    EXPECT_EQ(transfer_list.players[0], q);
    EXPECT_EQ(transfer_list.weeks[0], 7);
    EXPECT_EQ(transfer_list.players[1], r);
    EXPECT_EQ(transfer_list.weeks[1], 9);
    EXPECT_FALSE(player(p).flags & PLAYER_TRANSFER_LISTED);

    // His entry was written straight into the list, so his flag is set by hand to match.
    player(q).flags |= PLAYER_TRANSFER_LISTED;
    // He starts at 7 weeks, and the count must stop at the cap however often the list ages.
    for (int i = 0; i < 300; ++i) age_transfer_list();
    EXPECT_EQ(weeks_on_transfer_list(q), WEEKS_ON_LIST_CAP);
}

TEST_F(SquadTest, NewsAndHistory) {
    // Three more items are pushed than fit, and the count must stay at the capacity. Entry 99
    // holds the push with i = 99 and fee 99,000, so news stays in order of arrival.
    for (int i = 0; i < TRANSFER_NEWS_CAPACITY + 3; ++i) push_transfer_news(FIRST_REAL_PLAYER + i, 1, 2, 1000 * i);
    EXPECT_EQ(transfer_news_count, TRANSFER_NEWS_CAPACITY);
    EXPECT_EQ(transfer_news[99].player, FIRST_REAL_PLAYER + 99);
    EXPECT_EQ(transfer_news[99].fee, 99000);

    calendar.season = 3;
    // Even numbers are purchases and odd ones sales. The log puts each new entry in front and
    // drops the oldest, so after five too many, entry 0 is the last call and entry 1 the sale
    // before it.
    for (int i = 0; i < TRANSFER_LOG + 5; ++i)
        log_manager_transfer(FIRST_REAL_PLAYER + i, i, i % 2 ? SOLD_OR_LOANED_OUT : 0);
    const ManagerSlot& ms = manager_slots[0];
    EXPECT_EQ(ms.transfer_log_count, TRANSFER_LOG);
    EXPECT_EQ(ms.transfer_log[0].fee, TRANSFER_LOG + 4);  // newest first
    EXPECT_EQ(ms.transfer_log[0].direction_season, 3);    // 104: bought
    EXPECT_EQ(ms.transfer_log[1].direction_season, SOLD_OR_LOANED_OUT | 3);
    const Player& newest = player(FIRST_REAL_PLAYER + TRANSFER_LOG + 4);
    // The surname is a fixed-width field, so both sides are compared over its full width and not
    // up to a terminator.
    EXPECT_EQ(std::string(ms.transfer_log[0].surname, sizeof newest.surname),
              std::string(newest.surname, sizeof newest.surname));
    EXPECT_EQ(ms.transfer_log[0].age, newest.age);
}

TEST_F(SquadTest, SwapMovesPerSlotDataAndTheCaptain) {
    ManagerSlot& ms = manager_slots[0];
    // Only slot 2 gets values, so after the swap slot 12 must hold them and slot 2 what slot 12
    // had: no asking price and no refusal weeks.
    ms.asking_prices[2] = 5000;
    ms.purchase_fee[2] = 7000;
    ms.contract_refusal_weeks[2] = 4;
    ms.second_countdown[2] = 6;
    ms.training_progress[2][5] = 321;
    club(0).captain = 2;
    const int16_t at2 = club(0).squad[2], at12 = club(0).squad[12];
    swap_squad_slots(2, 12);
    EXPECT_EQ(club(0).squad[12], at2);
    EXPECT_EQ(club(0).squad[2], at12);
    EXPECT_EQ(ms.asking_prices[12], 5000);
    EXPECT_EQ(ms.asking_prices[2], -1);
    EXPECT_EQ(ms.purchase_fee[12], 7000);
    EXPECT_EQ(ms.contract_refusal_weeks[12], 4);
    EXPECT_EQ(ms.contract_refusal_weeks[2], 0);
    EXPECT_EQ(ms.second_countdown[12], 6);
    EXPECT_EQ(ms.training_progress[12][5], 321);
    EXPECT_EQ(club(0).captain, 255);  // slot 12 cannot captain
    // Here both slots may hold the captain, so the captaincy follows the player from 3 to 5,
    // although his slot is given second.
    club(0).captain = 3;
    swap_squad_slots(5, 3);
    EXPECT_EQ(club(0).captain, 5);
}

TEST_F(SquadTest, RemovingTheCaptainClearsHimAndTheLastPlayerFillsTheGap) {
    ManagerSlot& ms = manager_slots[0];
    const int last = club(0).squad_size - 1;
    const int leaver = club(0).squad[4], mover = club(0).squad[last];
    // This price marks the last player's slot data, which must move with him into the gap.
    ms.asking_prices[last] = 1234;
    club(0).captain = 4;
    EXPECT_TRUE(remove_from_club(leaver));
    EXPECT_EQ(player(leaver).club, 0);
    EXPECT_EQ(club(0).squad_size, last);
    EXPECT_EQ(club(0).squad[4], mover);
    EXPECT_EQ(ms.asking_prices[4], 1234);
    // The captaincy is cleared and not inherited: slot 4 is filled again at once, but by another
    // player.
    EXPECT_EQ(club(0).captain, 255);
    // A captain in the last slot who moves into the gap stays captain.
    while (club(0).squad_size > 10) ASSERT_TRUE(remove_from_club(club(0).squad[club(0).squad_size - 1]));
    // With ten players left, the last slot is 9, which may still hold the captain. Removing the
    // player in slot 1 moves him there, and the captain's number must change from 9 to 1.
    club(0).captain = 9;
    const int captain = club(0).squad[9];
    EXPECT_TRUE(remove_from_club(club(0).squad[1]));
    EXPECT_EQ(club(0).squad[1], captain);
    EXPECT_EQ(club(0).captain, 1);
    EXPECT_FALSE(remove_from_club(leaver));  // not in any squad any more
}

// Stands in for the transfer history and remembers just the last player reported to it; -1 means
// no move has been reported.
class LastMoveRecorder final : public TransferHistoryRecorder {
public:
    void player_moved(int player) override { last = player; }
    int last = -1;
};

TEST_F(SquadTest, JoiningAHumanClubStartsTheSlotAfresh) {
    ManagerSlot& ms = manager_slots[0];
    // The squad size before joining is the slot the newcomer will get. Leftovers are written there
    // first, so the test can tell a cleared field from one that was empty anyway.
    const int slot = club(0).squad_size;
    ms.training_load[slot] = 9;
    ms.contract_offers[slot] = 2;
    ms.contract_refusal_weeks[slot] = 5;
    ms.second_countdown[slot] = 6;
    ms.asking_prices[slot] = 999;
    ms.signing_weight[slot] = 8;
    const int n = free_player(0);
    ms.scout_targets[1] = n;
    add_to_transfer_list(n);
    add_to_loan_list(n);
    // The day is too large for one byte on purpose: the record keeps only the low eight bits, so
    // 300 is stored as 44.
    calendar.day = 300;
    // Declared outside the inner block so that it outlives the seam object built from it and can
    // be read afterwards.
    LastMoveRecorder recorder;
    {
        const ScopedSeam<TransferHistoryRecorder> seam(transfer_history_seam, recorder);
        EXPECT_TRUE(add_to_club(n, 0, 250'000));
    }
    EXPECT_EQ(recorder.last, n);
    EXPECT_EQ(club(0).squad[slot], n);
    EXPECT_EQ(player(n).club, 1);
    EXPECT_EQ(ms.training_load[slot], 0);
    EXPECT_EQ(ms.contract_offers[slot], 0);
    EXPECT_EQ(ms.contract_refusal_weeks[slot], 0);
    EXPECT_EQ(ms.second_countdown[slot], 0);
    EXPECT_EQ(ms.asking_prices[slot], -1);
    EXPECT_EQ(ms.signing_weight[slot], 8);  // a purchase: the negotiation screen sets it
    // A player who has joined is dropped from the manager's scout targets.
    EXPECT_EQ(ms.scout_targets[1], -1);
    EXPECT_EQ(player(n).morale, 100);
    EXPECT_EQ(player(n).fee_paid, 250'000);
    EXPECT_EQ(player(n).games_clause, 255);
    EXPECT_EQ(player(n).day_joined, 300 & 0xFF);
    EXPECT_EQ(player(n).flags & (PLAYER_TRANSFER_LISTED | PLAYER_LOAN_LISTED), 0);
    EXPECT_EQ(transfer_list.count, 0);
    EXPECT_EQ(loan_list.count, 0);

    // A loan keeps his fee and lifts his morale by 20.
    const int m = free_player(1);
    player(m).fee_paid = 10;
    // Unlike a purchase, a loan clears the signing weight, so the 8 written here must become 0.
    ms.signing_weight[slot + 1] = 8;
    // The special fee value is what marks the move as a loan. Morale goes from 50 to 70, where the
    // purchase above set it to 100.
    EXPECT_TRUE(add_to_club(m, 0, LOAN_FEE));
    EXPECT_EQ(player(m).morale, 70);
    EXPECT_EQ(player(m).fee_paid, 10);
    EXPECT_EQ(ms.signing_weight[slot + 1], 0);
}

TEST_F(SquadTest, FullSquadRefusesAnotherPlayer) {
    int k = 0;
    while (club(5).squad_size < SQUAD_MAX) ASSERT_TRUE(add_to_club(free_player(k++), 5, 1000));
    // The loop has already moved k past everyone who joined, so this record is unused and the
    // refusal can only come from the full squad.
    const int n = free_player(k);
    EXPECT_FALSE(add_to_club(n, 5, 1000));
    EXPECT_EQ(player(n).club, 0);
    EXPECT_EQ(club(5).squad_size, SQUAD_MAX);
}

// Each slot of a human club carries a signature of its player in every
// per-slot field; moves must keep signature and player together.
void sign_slot(ManagerSlot& ms, int slot, int player) {
    // The byte keeps the low eight bits, and each byte field adds its own offset, so a value that
    // landed in the wrong field is noticed too. Player 100 gives 701, stored as 189, and his
    // training load becomes 190. Players 256 apart share these bytes, but the price and fee below
    // use the whole number and tell them apart.
    const auto b = static_cast<uint8_t>(player * 7 + 1);
    ms.trainee_assignment[slot] = b;
    for (int i = 0; i < 6; ++i) ms.training_progress[slot][i] = static_cast<int16_t>(player + i);
    ms.training_load[slot] = static_cast<uint8_t>(b + 1);
    ms.natural_position[slot] = static_cast<uint8_t>(b + 2);
    ms.training_intensity[slot] = static_cast<uint8_t>(b + 3);
    ms.skill_in_training[slot] = static_cast<uint8_t>(b + 4);
    ms.start_value[slot] = static_cast<uint8_t>(b + 5);
    ms.last_gain[slot] = static_cast<int16_t>(player * 3);
    ms.weeks_on_skill[slot] = static_cast<uint8_t>(b + 6);
    ms.hard_weeks[slot] = static_cast<uint8_t>(b + 7);
    ms.asking_prices[slot] = player * 11;
    ms.contract_offers[slot] = static_cast<uint8_t>(b + 8);
    ms.contract_refusal_weeks[slot] = static_cast<uint8_t>(b + 9);
    ms.purchase_fee[slot] = player * 13;
    ms.signing_weight[slot] = static_cast<uint8_t>(b + 10);
    ms.second_countdown[slot] = static_cast<uint8_t>(b + 11);
}

// Recomputes the signature and compares every field, so it must match sign_slot in fields, offsets
// and casts. The casts matter: with a byte of 255 the sum is 256 as an int, while the stored value
// has wrapped to 0.
bool slot_signed_for(const ManagerSlot& ms, int slot, int player) {
    const auto b = static_cast<uint8_t>(player * 7 + 1);
    bool ok =
        ms.trainee_assignment[slot] == b && ms.training_load[slot] == static_cast<uint8_t>(b + 1) &&
        ms.natural_position[slot] == static_cast<uint8_t>(b + 2) &&
        ms.training_intensity[slot] == static_cast<uint8_t>(b + 3) &&
        ms.skill_in_training[slot] == static_cast<uint8_t>(b + 4) &&
        ms.start_value[slot] == static_cast<uint8_t>(b + 5) && ms.last_gain[slot] == static_cast<int16_t>(player * 3) &&
        ms.weeks_on_skill[slot] == static_cast<uint8_t>(b + 6) && ms.hard_weeks[slot] == static_cast<uint8_t>(b + 7) &&
        ms.asking_prices[slot] == player * 11 && ms.contract_offers[slot] == static_cast<uint8_t>(b + 8) &&
        ms.contract_refusal_weeks[slot] == static_cast<uint8_t>(b + 9) && ms.purchase_fee[slot] == player * 13 &&
        ms.signing_weight[slot] == static_cast<uint8_t>(b + 10) &&
        ms.second_countdown[slot] == static_cast<uint8_t>(b + 11);
    for (int i = 0; i < 6; ++i) ok = ok && ms.training_progress[slot][i] == static_cast<int16_t>(player + i);
    return ok;
}

TEST_F(SquadTest, RandomMovesKeepEverythingInStep) {
    constexpr int CLUBS = 6;  // clubs 0 and 1 human, the rest computer
    // Managers 0 and 1 own clubs 0 and 1, so below one number serves as both manager and club
    // index.
    manager_count = 2;
    manager_slots[1].club = 1;
    for (int m = 0; m < 2; ++m)
        for (int s = 0; s < club(m).squad_size; ++s)
            sign_slot(manager_slots[static_cast<std::size_t>(m)], s, club(m).squad[s]);
    std::vector<int> pool;
    // The pool is fixed before the moves begin, so players who leave a club can still be drawn and
    // join another one.
    for (int c = 0; c < CLUBS; ++c)
        for (int s = 0; s < club(c).squad_size; ++s) pool.push_back(club(c).squad[s]);
    for (int k = 0; k < 40; ++k) pool.push_back(free_player(k));

    // A fixed seed and a plain remainder give the same sequence with every standard library, so a
    // failure can be repeated. This generator is separate from the game's random state.
    std::mt19937 rng(2024);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    for (int step = 0; step < 10'000; ++step) {
        const int n = pool[static_cast<std::size_t>(pick(static_cast<int>(pool.size())))];
        Player& p = player(n);
        // Joining gets two of the seven cases and leaving one, so that squads do not simply drain.
        switch (pick(7)) {
            case 0:
            case 1:
                if (p.club == 0) {
                    const int c = pick(CLUBS);
                    // Read before the call, because joining raises the size and this is the slot
                    // the player gets.
                    const int slot = club(c).squad_size;
                    // A full squad refuses him, and then nothing may be signed. Joining resets
                    // several slot fields, so a human club's slot is signed afresh; clubs from 2
                    // up have no manager and no slot data.
                    if (add_to_club(n, c, pick(2) ? LOAN_FEE : 1000 * pick(500)) && c < 2)
                        sign_slot(manager_slots[static_cast<std::size_t>(c)], slot, n);
                }
                break;
            case 2:
                if (p.club > 0) remove_from_club(n);
                break;
            case 3: {
                // The swap works on the current manager's club, so he is chosen first.
                current_manager = pick(2);
                const int size = club(current_manager).squad_size;
                // The size check also keeps pick from dividing by zero on an empty squad. Both
                // picks may give the same slot, so a swap with itself is covered too.
                if (size > 1) swap_squad_slots(pick(size), pick(size));
                break;
            }
            case 4:
                // Called whatever the player's state, so repeated listings, free players and full
                // lists all occur.
                add_to_transfer_list(n);
                break;
            case 5:
                add_to_loan_list(n);
                break;
            default:
                // The player may well not be on the list, so removing someone absent is tested as
                // well.
                if (pick(2))
                    remove_from_transfer_list(n);
                else
                    remove_from_loan_list(n);
                break;
        }
    }
    // Squad lists and club fields agree, both ways.
    for (int c = 0; c < CLUBS; ++c)
        for (int s = 0; s < club(c).squad_size; ++s) {
            const int n = club(c).squad[s];
            EXPECT_EQ(player(n).club, c + 1);
            // Only later slots are compared, which covers each pair once and shows that nobody
            // fills two slots.
            for (int t = s + 1; t < club(c).squad_size; ++t) EXPECT_NE(club(c).squad[t], n);
        }
    // The other direction: a player whose record names a club must be found in its squad. Free
    // players have a negative club index and skip that check.
    for (int n : pool) {
        const int c = player(n).club_index();
        if (c >= 0) {
            EXPECT_GE(squad_slot_of_player(c, n), 0) << n;
        }
        // Entries are counted, not just looked for, so a duplicate, an entry without its flag and
        // a flag without its entry all fail.
        int on_transfer = 0, on_loan = 0;
        for (int i = 0; i < transfer_list.count; ++i)
            on_transfer += transfer_list.players[static_cast<std::size_t>(i)] == n;
        for (int i = 0; i < loan_list.count; ++i) on_loan += loan_list.players[static_cast<std::size_t>(i)] == n;
        EXPECT_EQ(on_transfer, (player(n).flags & PLAYER_TRANSFER_LISTED) ? 1 : 0) << n;
        EXPECT_EQ(on_loan, (player(n).flags & PLAYER_LOAN_LISTED) ? 1 : 0) << n;
    }
    // Every per-slot field still belongs to the player in its slot.
    for (int m = 0; m < 2; ++m) {
        const Club& c = club(m);
        for (int s = 0; s < c.squad_size; ++s)
            EXPECT_TRUE(slot_signed_for(manager_slots[static_cast<std::size_t>(m)], s, c.squad[s])) << m << "/" << s;
        // The captain is either 255 for none or a filled slot among the first eleven: with 8
        // players the highest allowed slot is 7, with 20 it is 10.
        EXPECT_TRUE(c.captain == 255 || c.captain < std::min<int>(c.squad_size, 11));
    }
}

}  // namespace
}  // namespace vlm2
