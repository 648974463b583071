// The player card and Player Information on the headless host over a new
// game: what the card says for each state of a player, its history rows,
// scrolling and graphs, its buttons and keys, and the squad table's views,
// rows and competitions, read through the texts the screens draw.
#include "squad/player_card.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "club/bid_prompts.h"
#include "club/squad_membership.h"
#include "club/transfer_market.h"
#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "setup/history_files.h"
#include "shell/desk_fixture.h"
#include "shell/toolkit/screen_codes.h"
#include "squad/office.h"
#include "squad/player_information.h"
#include "support/text_log.h"
#include "top/bid_dialogs.h"

namespace vlm2::test {
namespace {

// Takes the place of the card's dialogs. A call leaves one line of text in `calls`, in the order
// made, so a test can check with one comparison which dialogs opened, for whom and in what
// sequence. The overrides change nothing in the game, so whatever a test then finds changed was
// done by the card itself.
class RecordingDialogs final : public PlayerCardDialogs {
public:
    void renew_contract(int32_t player, int32_t slot) override { calls.push_back("renew " + pair(player, slot)); }
    void insure(int32_t player) override { calls.push_back("insure " + std::to_string(player)); }
    // The answer tells the card whether a price was set. It stays true in these tests, so R goes
    // on to list the player. No price is stored here, so a test that needs one in the slot has to
    // put it there itself.
    bool ask_asking_price(int32_t slot) override {
        calls.push_back("price " + std::to_string(slot));
        return set_price;
    }
    void out_of_contract(int32_t slot) override { calls.push_back("out of contract " + std::to_string(slot)); }
    static std::string pair(int32_t a, int32_t b) { return std::to_string(a) + "/" + std::to_string(b); }
    std::vector<std::string> calls;
    bool set_price = true;
};

// The log lives as long as the test, not as long as one card. A test that opens several cards must
// clear it in between, or texts of an earlier card would satisfy or spoil the later checks.
class PlayerCardTest : public DeskTest {
protected:
    // Must come first in a test: club(), player_at() and own() go through the current slot's club
    // and need a started game.
    void open_office() {
        start_game(1);
        office_setup();
    }
    Club& club() { return clubs[static_cast<std::size_t>(current_slot().club)]; }
    // Turns a squad slot, counted from 0, into the player's number, which indexes players(). Keep
    // the two apart: player_card takes a slot with CARD_MODE_OWN, but a player number with
    // CARD_MODE_ANY and CARD_MODE_OWN_BY_PLAYER.
    int32_t player_at(int slot) { return club().squad[static_cast<std::size_t>(slot)]; }
    // Gives the game's own record, not a copy, so a field set through it is what the screens read
    // next.
    Player& own(int slot) { return players()[static_cast<std::size_t>(player_at(slot))]; }
    // A plain state: fit, not banned, not listed, under contract.
    static void settle(Player& p) {
        p.injury_kind = 255;
        p.injury_length = p.injury_weeks = 0;
        p.matches_banned = 0;
        p.morale = 50;
        // Clears just the listing bit; the other flags of the player stay as the new game made
        // them.
        p.flags &= static_cast<uint8_t>(~PLAYER_TRANSFER_LISTED);
        p.contract_weeks = 52;
        p.games_clause = 255;
        p.set_skill(SKILL_FITNESS, 90);
    }
    // The player's career: `seasons` season rows, with transfer rows after
    // the rows listed in `transfers_after`, into the squad history cache.
    void give_history(int32_t player, int seasons, std::vector<int> transfers_after = {},
                      const std::function<void(PlayerHistory&, int row, int season_row)>& fill = {}) {
        PlayerHistory h{};
        // `row` counts both kinds of row while `s` counts seasons alone. With 8 seasons and
        // transfers after 0 and 5 there are ten rows: transfers at 1 and 7, seasons at 0, 2 to 6,
        // 8 and 9. The caller has to keep the sum within the arrays of PlayerHistory.
        int row = 0;
        for (int s = 0; s < seasons; ++s) {
            h.kind[row] = HISTORY_ROW_SEASON;
            h.appearances[row] = static_cast<int16_t>(10 + s);
            h.fee[row] = -1;
            if (fill) fill(h, row, s);
            ++row;
            for (const int t : transfers_after)
                if (t == s) {
                    h.kind[row] = HISTORY_ROW_TRANSFER;
                    // A marker no season row can hold, since those get 10 + s appearances. If
                    // "4321" turns up in the log, a transfer row was drawn as though it were a
                    // season.
                    h.appearances[row] = 4321;
                    ++row;
                }
        }
        h.rows = static_cast<uint8_t>(row);
        // The index entry names the player whose history the cache entry of the same place holds,
        // so the two must be written together.
        squad_history_index[0] = player;
        squad_history_cache[0] = h;
    }
    // The cache index is global and outlives the test. Setting it to -1 throughout keeps a later
    // test from finding the made-up history under the same player number.
    void TearDown() override {
        squad_history_index.fill(-1);
        DeskTest::TearDown();
    }
    // Texts drawn at the first history row's year place, in order.
    std::vector<std::string> first_row_years() const {
        std::vector<std::string> out;
        // A redraw of the list adds an entry, so the result gives the position of the list at each
        // drawing and not merely where it ended.
        for (const TextLog::Drawn& d : log.drawn)
            if (d.x == 265 && d.y == 154) out.push_back(d.text);
        return out;
    }
    // Row 0 is the newest season and the years fall by one per row: in season 8, row 0 is 2003 and
    // row 7 is 1996. `i` counts season rows only, without the transfers between them.
    static std::string year_of_row(int i) { return std::to_string(1995 + calendar.season - i); }
    // Pixels of a colour in a row of a snapshot between two x.
    int count_colour(const PalettePicture& shot, int y, int x1, int x2, int colour) {
        int n = 0;
        // Both ends are included, and a matching pixel adds 1 because the comparison converts to 0
        // or 1.
        for (int x = x1; x <= x2; ++x) n += shot.pixels[static_cast<std::size_t>(y * SCREEN_W + x)] == colour;
        return n;
    }

    TextLog log;
};

// Cases share one player, and each differs from the settled state by what its `set` changes. The
// texts are looked for as parts of what was drawn, so a wrong plural or a second status line has
// to be ruled out through `not_shown`.
TEST_F(PlayerCardTest, StatusLinesSayWhatStateThePlayerIsIn) {
    open_office();
    struct Case {
        const char* name;
        std::function<void(Player&)> set;
        std::vector<std::string> shown;
        std::vector<std::string> not_shown;
    };
    const std::vector<Case> cases = {
        {"banned one match", [](Player& p) { p.matches_banned = 1; }, {"Banned for 1 match"}, {"matches"}},
        {"banned three", [](Player& p) { p.matches_banned = 3; }, {"Banned for 3 matches"}, {}},
        {"injured 3 weeks in the second week",
         [](Player& p) {
             // A length of 3 with 2 weeks gives the "1 week" of the expected line, 3 - 2. Fitness
             // stays at the 90 from settle(), so the unfit line must not appear beside the injury.
             p.injury_kind = 17;
             p.injury_length = 3;
             p.injury_weeks = 2;
         },
         {"Carrying injury for 1 week with A Broken Leg"},
         {"Currently unfit"}},
        {"unfit", [](Player& p) { p.set_skill(SKILL_FITNESS, 29); }, {"Currently unfit to play"}, {}},
        {"listed out of contract",
         [](Player& p) {
             // Both states hold at once here. The missing contract wins: its line replaces "On the
             // transfer list.", though the player still counts as listed and can be taken off.
             p.flags |= PLAYER_TRANSFER_LISTED;
             p.contract_weeks = 0;
         },
         {"Out of contract.", "Remove From List", " (Listed)"},
         {"On the transfer list."}},
        {"listed under contract", [](Player& p) { p.flags |= PLAYER_TRANSFER_LISTED; }, {"On the transfer list."}, {}},
        {"games clause",
         [](Player& p) {
             p.games_clause = 1;
             p.extra_fee = 25000;
         },
         {"@25,000 due after 1 appearance."},
         {}},
        {"morale 100", [](Player& p) { p.morale = 100; }, {"Delighted"}, {}},
        {"morale 9", [](Player& p) { p.morale = 9; }, {"Distressed"}, {"Banned", "Carrying"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player& p = own(0);
        // The order matters: settle() wipes what the previous case left on the same player, and
        // only then does the case make its change.
        settle(p);
        c.set(p);
        log.clear();
        // The script is queued before the call because player_card does not return until something
        // closes it. The wait gives the card time to draw, and Esc ends it with 0.
        add_script("wait 30\nkey esc\n");
        EXPECT_EQ(player_card(0, CARD_MODE_OWN, CARD_CONTEXT_PLAIN), 0);
        for (const std::string& s : c.shown) EXPECT_TRUE(log.has(s)) << s << " in " << log.all();
        for (const std::string& s : c.not_shown) EXPECT_FALSE(log.has(s)) << s;
    }
    // The morale words by tens.
    EXPECT_EQ(morale_word(100), "Delighted");
    // By plain division 100 / 10 is 10, a step above the 9 of 99, yet both must give the top word.
    // 9 and 10 lie on the two sides of the lowest boundary.
    EXPECT_EQ(morale_word(99), "Delighted");
    EXPECT_EQ(morale_word(9), "Distressed");
    EXPECT_EQ(morale_word(10), "Very Unhappy");
}

TEST_F(PlayerCardTest, TitleLinesNameSlotClubOrYouth) {
    open_office();
    // Slot 12 is one the title calls "Sub"; slot 0, opened further down, gets a number instead,
    // "No. 1", one more than its index.
    Player& p = own(12);
    settle(p);
    const std::string name = std::string(text_of(p.first_name)) + " " + std::string(text_of(p.surname));
    add_script("wait 30\nkey esc\n");
    player_card(12, CARD_MODE_OWN, CARD_CONTEXT_PLAIN);
    EXPECT_TRUE(log.has_exact(name));
    EXPECT_TRUE(log.has("Sub   Nationality - "));
    EXPECT_TRUE(log.has_exact("New Contract"));

    // Another club's player seen from outside: his club, and no own buttons.
    const int other = current_slot().club == 0 ? 1 : 0;
    const int32_t stranger = clubs[static_cast<std::size_t>(other)].squad[0];
    log.clear();
    add_script("wait 30\nkey esc\n");
    player_card(stranger, CARD_MODE_ANY, CARD_CONTEXT_PLAIN);
    EXPECT_TRUE(log.has("Club - " + std::string(text_of(clubs[static_cast<std::size_t>(other)].name))));
    // CARD_MODE_ANY leaves out the owner's buttons. The approach button is absent too because the
    // context is plain; the same kind of player opened with CARD_CONTEXT_BUYING can be approached.
    EXPECT_FALSE(log.has_exact("New Contract"));
    EXPECT_FALSE(log.has_exact("Approach Player"));

    // The fax's form: an own player by his number.
    log.clear();
    add_script("wait 30\nkey esc\n");
    // This mode is given the player's number, so the card has to find the squad slot itself; "No.
    // 1" shows that it arrived at slot 0.
    player_card(player_at(0), CARD_MODE_OWN_BY_PLAYER, CARD_CONTEXT_PLAIN);
    EXPECT_TRUE(log.has("No. 1"));
    EXPECT_TRUE(log.has_exact("New Contract"));
}

TEST_F(PlayerCardTest, PlayersWithoutALeagueClubShowNoContract) {
    open_office();
    // A youth player: the value stands, the other four contract lines do not.
    const int32_t youth = player_at(3);
    Player& p = players()[static_cast<std::size_t>(youth)];
    const int16_t club_field = p.club;
    // The field holds the club's index plus one, so 0 means no club. The old value is put back
    // afterwards because the player still stands in the squad.
    p.club = 0;
    add_script("wait 30\nkey esc\n");
    player_card(youth, CARD_MODE_ANY, CARD_CONTEXT_PLAIN);
    EXPECT_TRUE(log.has("Youth Player"));
    EXPECT_EQ(log.count_exact("----"), 4) << log.all();
    EXPECT_EQ(log.count_exact("--"), 7);
    EXPECT_FALSE(log.has("Morale: "));
    p.club = club_field;

    // A record that holds no real player: all five.
    log.clear();
    add_script("wait 30\nkey esc\n");
    player_card(FIRST_REAL_PLAYER - 1, CARD_MODE_ANY, CARD_CONTEXT_PLAIN);
    EXPECT_EQ(log.count_exact("----"), 5) << log.all();
}

TEST_F(PlayerCardTest, HistoryShowsSeasonRowsAndScrollsPastSeven) {
    open_office();
    const int32_t player = player_at(0);
    settle(own(0));

    // Seven seasons (with a transfer row among them): no arrows, Down does nothing.
    give_history(player, 7, {2});
    // With the transfer there are eight rows in the record but seven to show. A scroll limit taken
    // from the row count would let the list move, so both the key and a click at the arrow's place
    // are tried.
    add_script("wait 30\nkey down\nwait 30\nmove 597 225\nclick left\nwait 30\nkey esc\n");
    player_card(0, CARD_MODE_OWN, CARD_CONTEXT_PLAIN);
    EXPECT_EQ(first_row_years(), std::vector<std::string>{year_of_row(0)});
    EXPECT_TRUE(log.has_exact(year_of_row(6)));
    EXPECT_FALSE(log.has_exact(year_of_row(7)));
    EXPECT_FALSE(log.has_exact("4321")) << "a transfer row drawn as a season";

    // Eight: the list scrolls by one row and no further.
    give_history(player, 8, {0, 5});
    log.clear();
    add_script("wait 30\nkey down\nwait 30\nkey down\nwait 30\nkey up\nwait 30\nkey esc\n");
    player_card(0, CARD_MODE_OWN, CARD_CONTEXT_PLAIN);
    // Four drawings: the opening, Down to row 1, a second Down that redraws at row 1, and Up. The
    // furthest position is 8 - 7 = 1. Unlike the list of seven, which is not redrawn at all, a
    // scrolling list at its end is drawn again in place.
    EXPECT_EQ(first_row_years(),
              (std::vector<std::string>{year_of_row(0), year_of_row(1), year_of_row(1), year_of_row(0)}));
    EXPECT_TRUE(log.has_exact(year_of_row(7)));
    EXPECT_FALSE(log.has_exact("4321"));

    // The arrow clicked scrolls as the key does.
    log.clear();
    add_script("wait 30\nmove 597 225\nclick left\nwait 30\nkey esc\n");
    player_card(0, CARD_MODE_OWN, CARD_CONTEXT_PLAIN);
    // One click gives two drawings at row 1 where the key gave one. The second must not move on to
    // row 2, which would leave a place empty at the foot.
    EXPECT_EQ(first_row_years(), (std::vector<std::string>{year_of_row(0), year_of_row(1), year_of_row(1)}));
}

TEST_F(PlayerCardTest, GraphBarsScaleToTheLargestValue) {
    open_office();
    const int32_t player = player_at(0);
    Player& p = own(0);
    settle(p);
    // This season's goals are cleared as well as those of the history rows, so the Goals column
    // has nothing above zero to take its scale from.
    for (int c = 0; c < 4; ++c) p.goals[c] = 0;
    p.performance[STAT_TOTAL] = 30;
    // Best performance 60 in the newest season row; no goals anywhere.
    give_history(player, 3, {}, [](PlayerHistory& h, int row, int s) {
        h.performance[row] = static_cast<uint8_t>(s == 0 ? 60 : 40);
        h.goals[row] = 0;
    });
    // The three clicks choose the Performance column, the Goals column and a place outside the
    // columns. A snapshot follows each, because a later click changes the picture.
    add_script(
        "wait 30\nmove 495 200\nclick left\nwait 30\nsnapshot perf.png\n"
        "move 410 200\nclick left\nwait 30\nsnapshot goals.png\n"
        "move 100 200\nclick left\nwait 30\nsnapshot none.png\nkey esc\n");
    player_card(0, CARD_MODE_OWN, CARD_CONTEXT_PLAIN);
    EXPECT_TRUE(log.has_exact("Performance"));
    const PalettePicture perf = snapshot("perf.png");
    // Stops the test if the snapshot is missing or of the wrong size, since count_colour indexes
    // the pixels without a check.
    ASSERT_EQ(perf.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES));
    // Scale 100: 60 draws 123 pixels, 40 draws 82, this season's 30 draws 61.
    EXPECT_EQ(count_colour(perf, 154 + 4, 300, 600, 61), 123);
    EXPECT_EQ(count_colour(perf, 166 + 4, 300, 600, 61), 82);
    // The full scale is 205 pixels wide and fractions are dropped: 205 * 60 / 100 = 123, 205 * 40
    // / 100 = 82, and 205 * 30 / 100 = 61.5, drawn as 61.
    EXPECT_EQ(count_colour(perf, 134 + 4, 300, 600, 61), 61);
    const PalettePicture goals = snapshot("goals.png");
    // The lines sampled lie 4 pixels into the current season's row at 134 and the three history
    // rows at 154, 166 and 178. A column of zeros must still be drawn, with no bar in any of them.
    for (const int y : {138, 158, 170, 182}) EXPECT_EQ(count_colour(goals, y, 300, 600, 61), 0) << y;
    // A click elsewhere takes the graph away.
    const PalettePicture none = snapshot("none.png");
    EXPECT_EQ(count_colour(none, 158, 300, 600, 61), 0);
    EXPECT_TRUE(log.has_exact("Apps (Subs)"));
}

TEST_F(PlayerCardTest, OwnPlayerKeysOpenTheDialogsAndTheList) {
    open_office();
    RecordingDialogs dialogs;
    // `dialogs` is declared before the scope and so is destroyed after it; the seam never refers
    // to an object already gone.
    ScopedSeam<PlayerCardDialogs> scope(player_card_dialogs_seam, dialogs);
    const int32_t player = player_at(2);
    settle(own(2));
    // A price has to be there beforehand, as the recorder sets none. The -1 checked below then
    // shows that taking the player off the list wiped it.
    current_slot().asking_prices[2] = 500000;

    // T insures, R asks a price and lists him, R again takes him off, N renews.
    add_script("wait 30\nkey t\nwait 30\nkey r\nwait 30\nkey r\nwait 30\nkey n\nwait 30\nkey x\n");
    EXPECT_EQ(player_card(2, CARD_MODE_OWN, CARD_CONTEXT_PLAIN), 0);
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"insure " + std::to_string(player), "price 2",
                                                       "renew " + RecordingDialogs::pair(player, 2)}));
    EXPECT_FALSE(own(2).flags & PLAYER_TRANSFER_LISTED);
    EXPECT_EQ(current_slot().asking_prices[2], -1);

    // Listed and out of contract: the out-of-contract dialog instead.
    dialogs.calls.clear();
    add_to_transfer_list(player);
    own(2).contract_weeks = 0;
    add_script("wait 30\nkey r\nwait 30\nkey esc\n");
    player_card(2, CARD_MODE_OWN, CARD_CONTEXT_PLAIN);
    EXPECT_EQ(dialogs.calls, std::vector<std::string>{"out of contract 2"});
    // Opening the out-of-contract dialog does not by itself take him off the list; the recorder
    // did nothing, so the flag must still stand.
    EXPECT_TRUE(own(2).flags & PLAYER_TRANSFER_LISTED);

    // A loaned-in player has none of the three.
    dialogs.calls.clear();
    // This field is a plain club index, with -1 for no loan, and not the index plus one of
    // Player::club. He is still listed and out of contract from the step above, so R would record
    // a call if the loan did not stop it.
    own(2).loan_owner = 5;
    log.clear();
    add_script("wait 30\nkey t\nwait 30\nkey r\nwait 30\nkey esc\n");
    player_card(2, CARD_MODE_OWN, CARD_CONTEXT_PLAIN);
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_TRUE(log.has("(Loaned from " + std::string(text_of(clubs[5].name)) + ")"));
    EXPECT_TRUE(log.has_exact("On Loan"));
    own(2).loan_owner = -1;
}

TEST_F(PlayerCardTest, ApproachAndTheNavigationBarEndTheCardWithOne) {
    open_office();
    const int other = current_slot().club == 0 ? 1 : 0;
    const int32_t target = clubs[static_cast<std::size_t>(other)].squad[4];
    // No closing key is needed: approaching ends the card. It leaves the player, the screen to
    // open next and the one to follow it in the desk state.
    add_script("wait 30\nkey a\n");
    EXPECT_EQ(player_card(target, CARD_MODE_ANY, CARD_CONTEXT_BUYING), 1);
    EXPECT_EQ(desk_state().approach_player, target);
    EXPECT_EQ(desk_state().hotspot, SCREEN_CODES.transfer_negotiation());
    EXPECT_EQ(desk_state().follow_up_hotspot, SCREEN_CODES.transfer_list);
    // Both ways out return 1, so the caller has to read this flag to tell an approach from a click
    // on the bar.
    EXPECT_FALSE(desk_state().left_by_nav_bar);

    // The main-screen icon.
    add_script("wait 30\nmove 20 30\nclick left\nwait 30\n");
    EXPECT_EQ(player_card(0, CARD_MODE_OWN, CARD_CONTEXT_PLAIN), 1);
    EXPECT_TRUE(desk_state().left_by_nav_bar);
    EXPECT_FALSE(nav_exit_chosen());
    EXPECT_EQ(desk_state().room, ROOM_MAIN);

    // Without the bar (a negotiation's card) the icon does nothing.
    office_setup();
    // The icon just clicked left the room at ROOM_MAIN. It is set back to the office so that the
    // final check can tell whether the second click moved it.
    desk_state().room = ROOM_OFFICE;
    add_script("wait 30\nmove 20 30\nclick left\nwait 30\nkey esc\n");
    EXPECT_EQ(player_card(target, CARD_MODE_NO_BAR, CARD_CONTEXT_PLAIN), 0);
    EXPECT_EQ(desk_state().room, ROOM_OFFICE);
}

TEST_F(PlayerCardTest, ABidPanelAnsweredVShowsTheCardAndReturnsToThePanel) {
    open_office();
    ScopedSeam<BidPrompts> prompts(bid_prompts_seam, screen_bid_prompts());
    settle(own(5));
    const int buyer = current_slot().club == 0 ? 1 : 0;
    // V, the card, Esc closes it; the panel again, Esc rejects the bid.
    add_script("wait 30\nkey v\nwait 30\nkey esc\nwait 30\nkey esc\nwait 30\n");
    EXPECT_EQ(show_transfer_bid(player_at(5), buyer, 100'000'000), 0);
    std::vector<std::string> seen;
    // Keeps the panel's and the card's titles and drops repeats that follow one another, so the
    // number of redraws does not matter. What remains is the order of the screens: panel, card,
    // panel.
    for (const TextLog::Drawn& d : log.drawn)
        if (d.text.ends_with(" wish to buy") || d.text == "Personal Stats")
            if (seen.empty() || seen.back() != d.text) seen.push_back(d.text);
    const std::string panel = std::string(text_of(clubs[static_cast<std::size_t>(buyer)].name)) + " wish to buy";
    EXPECT_EQ(seen, (std::vector<std::string>{panel, "Personal Stats", panel}));
    // The rejected bid must leave him where he was: the field is again the club's index plus one.
    EXPECT_EQ(own(5).club, current_slot().club + 1);
}

TEST_F(PlayerCardTest, BestAtHisLineAndTopScorerSpeaksOfHisLine) {
    open_office();
    const int32_t player = player_at(5);
    Player& p = own(5);
    settle(p);
    for (int k = 1; k <= 10; ++k) p.set_skill(k, 99);
    p.goals[STAT_TOTAL] = 30;
    p.performance[STAT_TOTAL] = 100;
    const int32_t message = player_comment_message(player);
    EXPECT_EQ(message, 793 + p.position);
    p.personality = 7;
    // Samples lie in blocks of eleven, one for each message from 793 to 803, and personality
    // chooses the block: 7 gives the one at 22, 4 the one at 44. Message 803 is position 10, so
    // its sample is 144 + 10 + 44 = 198.
    EXPECT_EQ(comment_speech_sample(message, p.personality), 144 + p.position + 11 * 2);
    EXPECT_EQ(comment_speech_sample(803, 4), 154 + 44);

    add_script("wait 30\nkey esc\n");
    EXPECT_EQ(player_description(player), 1);
    // Exactly one message may be rendered, and the size has to be asserted before its first entry
    // is read.
    ASSERT_EQ(log.rendered.size(), 1u);
    EXPECT_EQ(log.rendered[0].number, message);
    EXPECT_EQ(log.rendered[0].values, std::vector<int32_t>{player});

    // A player without a club has nothing to say.
    EXPECT_EQ(player_comment_message(FIRST_REAL_PLAYER - 1), 0);
}

// ------------------------------------------------------------------ Player Information

TEST_F(PlayerCardTest, PlayerInformationViewsRowsAndCompetitions) {
    open_office();
    desk_state().room = ROOM_OFFICE;
    // The hotspot starts as this screen's own code, so finding 0 afterwards shows that Exit
    // cleared it.
    desk_state().hotspot = SCREEN_CODES.player_information;
    Player& first = own(0);
    settle(first);
    first.flags |= PLAYER_TRANSFER_LISTED;
    int32_t wages = 0;
    // The total is worked out from the squad, as the wages come from the new game's data and are
    // not fixed by the test.
    for (int s = 0; s < club().squad_size; ++s) wages += own(s).wage;
    std::array<char, NUMBER_TEXT_SIZE> buffer{};
    const std::string wage_total(format_number(buffer, wages, NUMBER_GROUPED | NUMBER_MONEY));

    // Wages, then Stats, Apprs with its competition stepped, Morale, a row's card, Exit.
    add_script(
        "wait 30\nkey t\nwait 30\nkey a\nwait 30\nmove 510 104\nclick left\nwait 30\nclick left\nwait 30\n"
        "key o\nwait 30\nmove 100 130\nclick left\nwait 30\nkey esc\nwait 30\nkey x\n");
    player_information_screen();
    EXPECT_EQ(desk_state().hotspot, 0);
    EXPECT_TRUE(log.has_exact("Valuation"));
    EXPECT_TRUE(log.has_exact("Listed"));
    EXPECT_TRUE(log.has_exact(wage_total)) << wage_total;
    EXPECT_TRUE(log.has_exact("KP"));
    EXPECT_TRUE(log.has_exact("Apps (Subs)"));
    std::vector<std::string> competitions;
    // The chosen competition is drawn at this place: "Total" on entering the view, then one step
    // for each of the two clicks.
    for (const TextLog::Drawn& d : log.drawn)
        if (d.x == 500 && d.y == 98) competitions.push_back(d.text);
    EXPECT_EQ(competitions, (std::vector<std::string>{"Total", "League", "Cup"}));
    EXPECT_TRUE(log.has_exact("Morale"));
    // The second row's card.
    const Player& second = own(1);
    // The table writes "Surname, First" and the card "First Surname", so this exact text points to
    // the card. Rows begin at y 116 and are 11 apart, so the click at y 130 falls in the second
    // row, 127 to 137.
    EXPECT_TRUE(log.has_exact(std::string(text_of(second.first_name)) + " " + std::string(text_of(second.surname))));
    EXPECT_TRUE(log.has(std::string(text_of(second.surname)) + ", " + std::string(text_of(second.first_name))));
}

TEST_F(PlayerCardTest, PlayerInformationWagesOfFourFiguresBeginRightOfTheirRule) {
    // Wages end at 355 and the rule before their column covers 305 and 306:
    // a four-figure wage with the edition's money sign in front must begin
    // right of it, or the rule cuts the sign.
    open_office();
    const int32_t wages[] = {1000, 4500, 8888, 9999};
    for (int s = 0; s < 4; ++s) own(s).wage = wages[s];
    add_script("wait 30\nkey x\n");
    player_information_screen();
    for (int s = 0; s < 4; ++s) {
        std::array<char, NUMBER_TEXT_SIZE> buffer{};
        const std::string text(format_number(buffer, wages[s], NUMBER_GROUPED | NUMBER_MONEY));
        // Found by text and row together, since the same amount could stand elsewhere on the
        // screen. Row s is at 116 + 11 * s, so slot 3 is looked for at y 149.
        const TextLog::Drawn* wage = nullptr;
        for (const TextLog::Drawn& d : log.drawn)
            if (d.text == text && d.y == 116 + 11 * s) wage = &d;
        ASSERT_NE(wage, nullptr) << text;
        EXPECT_GT(wage->x, 306) << text;
    }
}

TEST_F(PlayerCardTest, PlayerInformationSixFigureWagesKeepClearOfTheValuations) {
    // Rows' wages end at 355 right of the rule at 305 and 306; the total's
    // at 365, right of the valuations' total, which ends at 295.
    open_office();
    const int32_t wages[] = {123'456, 999'999, 100'000};
    int32_t total = 0;
    for (int s = 0; s < club().squad_size; ++s) {
        // The new wage must be stored before the sum on the next line, or the expected total would
        // hold the old one.
        if (s < 3) own(s).wage = wages[s];
        total += own(s).wage;
    }
    add_script("wait 30\nkey x\n");
    player_information_screen();
    auto drawn_x = [&](int32_t wage, int y) {
        std::array<char, NUMBER_TEXT_SIZE> buffer{};
        const std::string text(format_number(buffer, wage, NUMBER_GROUPED | NUMBER_MONEY));
        for (const TextLog::Drawn& d : log.drawn)
            if (d.text == text && d.y == y) return d.x;
        // A fatal assertion cannot be used in a lambda that returns a value, so the failure is
        // added and 0 returned, which also fails the comparison at the call.
        ADD_FAILURE() << text << " not drawn at y " << y;
        return 0;
    };
    for (int s = 0; s < 3; ++s) EXPECT_GE(drawn_x(wages[s], 116 + 11 * s), 309) << wages[s];
    EXPECT_GE(drawn_x(total, 432), 300) << total;
}

TEST_F(PlayerCardTest, PlayerInformationReadsAtAGlance) {
    open_office();
    // A row whose ball control has two figures and whose fitness has three.
    own(0).set_skill(SKILL_BALL_CONTROL, 57);
    own(0).set_skill(SKILL_FITNESS, 100);
    // The pointer is first sent to the bottom right corner, away from the headings and rows whose
    // pixels are measured.
    add_script(
        "wait 30\nmove 630 470\nwait 5\nsnapshot wages.png\nkey t\nwait 30\nsnapshot stats.png\nkey a\nwait "
        "30\nsnapshot apps.png\nkey x\n");
    player_information_screen();
    const PalettePicture wages = snapshot("wages.png"), stats = snapshot("stats.png");
    ASSERT_EQ(stats.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES));
    // The headings stand out from their ground, and so do the names of both
    // kinds of row (even and odd).
    for (const char* heading : {"Valuation", "Wages", "Contract", "Status"}) {
        const TextLog::Drawn* d = nullptr;
        // Headings stand above y 110 and the rows start at 116; the limit keeps a like text
        // further down from being taken for the heading.
        for (const TextLog::Drawn& t : log.drawn)
            if (t.text == heading && t.y < 110) d = &t;
        ASSERT_NE(d, nullptr) << heading;
        EXPECT_GE(text_contrast(wages, heading, d->x, d->y, newfont8), 100) << heading;
    }
    for (int slot : {0, 1}) {
        const std::string name =
            std::string(text_of(own(slot).surname)) + ", " + std::string(text_of(own(slot).first_name));
        EXPECT_GE(text_contrast(wages, name, 30, 116 + 11 * slot, newfont), 80) << name;
    }
    // No two headings of a view run into each other.
    const auto widths_apart = [&](const char* a, const char* b) {
        const TextLog::Drawn *da = nullptr, *db = nullptr;
        for (const TextLog::Drawn& t : log.drawn) {
            if (t.text == a && t.y < 110) da = &t;
            if (t.text == b && t.y < 110) db = &t;
        }
        // A heading not found gives -1, which fails the check for a gap of 3 instead of reading
        // through a null pointer.
        if (!da || !db) return -1;
        // text_width measures in the font selected at that moment, so the headings' font has to be
        // chosen first.
        select_font(&newfont8);
        return db->x - (da->x + text_width(a));
    };
    for (const auto& [a, b] :
         {std::pair{"Wages", "Contract"}, std::pair{"Perf", "Yellow"}, std::pair{"MOM", "Perf"}, std::pair{"BC", "FT"}})
        EXPECT_GE(widths_apart(a, b), 3) << a << " / " << b;
    // The first row's ball control and fitness keep a gap between them.
    int longest = 0, run = 0;
    bool inked = false;
    for (int x = 420; x <= 462; ++x) {
        bool ink = false;
        for (int y = 117; y < 127; ++y) ink = ink || stats.pixels[static_cast<std::size_t>(y * SCREEN_W + x)] == 59;
        if (ink) {
            // A blank run counts only once ink has been seen and when more ink closes it, so the
            // margins left and right of the figures are ignored. Gaps inside a number are counted
            // too, but the widest must reach 3 pixels.
            if (inked) longest = std::max(longest, run);
            inked = true;
            run = 0;
        } else {
            ++run;
        }
    }
    EXPECT_GE(longest, 3) << "57 and 100 run together";
}

TEST_F(PlayerCardTest, TheCardsHeadingsReadOnTheirGround) {
    open_office();
    add_script("wait 30\nmove 630 470\nwait 5\nsnapshot card.png\nkey x\n");
    player_card(0, CARD_MODE_OWN, CARD_CONTEXT_PLAIN);
    const PalettePicture card = snapshot("card.png");
    EXPECT_GE(text_contrast(card, "Personal Stats", 140, 111, newfont, true), 100);
    EXPECT_GE(text_contrast(card, "Contract Info", 140, 309, newfont, true), 100);
    EXPECT_GE(text_contrast(card, "Total", 265, 112, newfont), 100);
    // These small headings are checked at their own x because they stand closer together and in a
    // smaller font than the titles above.
    for (const auto& [heading, x] : {std::pair{"Gls", 418}, std::pair{"Perf", 508}, std::pair{"Yellow", 538}})
        EXPECT_GE(text_contrast(card, heading, x, 114, newfont8, true), 100) << heading;
    // The rows in the card's first pair of colours read too.
    EXPECT_GE(text_contrast(card, "Keeping", 60, 134, newfont), 80);
}

TEST_F(PlayerCardTest, PlayerInformationTabsLeadToTheOtherPages) {
    open_office();
    struct Case {
        const char* key;
        int32_t hotspot;
    };
    for (const Case c : {Case{"c", SCREEN_CODES.club_records}, Case{"m", SCREEN_CODES.club_records + 1},
                         Case{"s", SCREEN_CODES.club_records + 2}}) {
        desk_state().selected_club = -1;
        // A tab's key ends the screen by itself, so the script has no closing key and the screen
        // is opened anew for each case. The three tabs lead to consecutive codes.
        add_script(std::string("wait 30\nkey ") + c.key + "\n");
        player_information_screen();
        EXPECT_EQ(desk_state().hotspot, c.hotspot) << c.key;
    }
    add_script("wait 30\nmove 240 60\nclick left\n");
    player_information_screen();
    EXPECT_EQ(desk_state().hotspot, SCREEN_CODES.club_records);
    // The Club tab must also choose whose records are shown: the manager's own club.
    EXPECT_EQ(desk_state().selected_club, current_slot().club);
}

}  // namespace
}  // namespace vlm2::test
