// The report on today's opponent, reached from the changing room's "View
// Opposition": a league club's record and form, a club of the European
// pool, no match today, and a player's row opening his card.
#include "squad/opponent_report.h"

#include <gtest/gtest.h>

#include <string>

#include "common/fixed_text.h"
#include "squad/squad_fixture.h"
#include "support/text_log.h"

namespace vlm2::test {
namespace {

// Desk -> changing room -> View Opposition.
std::string to_report() {
    // Left Ctrl goes down and up as separate events around F2, so the key arrives while the
    // modifier is held. The closing wait lets the report come up before any script appended after
    // it runs.
    return "wait 200\ndown lctrl\nwait 5\nkey f2\nwait 30\nup lctrl\nwait 200\n" + click_at(420, 110) + "wait 200\n";
}

class OpponentReportTest : public SquadScreenTest {
protected:
    // The caller's script is queued between the way in and a final X, so it has to end with the
    // report still open for that X to leave it. Everything is queued before the desk starts, and
    // the tests create their TextLog before calling this so that it catches the drawing.
    void run(const std::string& script) {
        add_script(to_report() + script + "key x\nwait 100\n");
        run_desk_until_end();
    }
};

TEST_F(OpponentReportTest, ALeagueClubsRecordAndForm) {
    start_game(1);
    // Club 3 unless the manager runs it, then 4, so the opponent is never his own club.
    const int32_t opponent = current_slot().club == 3 ? 4 : 3;
    current_slot().opponent = opponent;
    Club& c = clubs[static_cast<std::size_t>(opponent)];
    // Home and away parts differ so that the sums show: won 3 + 1 = 4, drawn 1 + 2 = 3, lost 0 + 2
    // = 2, goals 10 + 4 = 14 for and 2 + 7 = 9 against.
    c.league_matches_played = 9;
    c.home_won = 3;
    c.away_won = 1;
    c.home_drawn = 1;
    c.away_drawn = 2;
    c.home_lost = 0;
    c.away_lost = 2;
    c.home_goals_for = 10;
    c.away_goals_for = 4;
    c.home_goals_against = 2;
    c.away_goals_against = 7;
    // Three points a win would give 4 * 3 + 3 = 15, so 17 can only come from this stored field.
    c.league_points = 17;
    // Result codes read 1 as W, 2 as D, 3 as L and 0 as a dash for no result, kept in array order:
    // 3, 3, 2, 1 becomes "LLDW".
    const uint8_t home[4] = {1, 2, 1, 0}, away[4] = {3, 3, 2, 1};
    std::copy(home, home + 4, c.last_four_home);
    std::copy(away, away + 4, c.last_four_away);
    c.offside_trap = 1;
    TextLog log;
    run("");
    EXPECT_TRUE(log.has_exact(std::string(text_of(c.name))));
    EXPECT_EQ(opponent_record_figures(opponent), (std::array<std::string, 7>{"9", "4", "3", "2", "14", "9", "17"}));
    EXPECT_EQ(opponent_form_row(opponent, true), "WDW-");
    EXPECT_EQ(opponent_form_row(opponent, false), "LLDW");
    for (const char* t :
         {"Pld", "W", "D", "L", "F", "A", "Pts", "14", "17", "Home", "Away", "Form", "Position", "Using Offside Trap"})
        EXPECT_TRUE(log.has_exact(t)) << t << ": " << log.all();
    EXPECT_TRUE(log.has_exact(std::string(EDITION.division_names[c.division])));
    const Player& first = players()[static_cast<std::size_t>(c.squad[0])];
    EXPECT_TRUE(log.has_exact(std::string(text_of(first.surname)) + ", " + std::string(text_of(first.first_name))));
}

TEST_F(OpponentReportTest, ItsTextReadsOnAnEvenGroundOverTheChangingRoom) {
    start_game(1);
    const int32_t opponent = current_slot().club == 3 ? 4 : 3;
    current_slot().opponent = opponent;
    // The pointer is parked in the corner, away from the measured text, and the picture is taken
    // before the X added by run() closes the report.
    run("move 630 470\nwait 5\nsnapshot report.png\n");
    const PalettePicture shot = snapshot("report.png");
    ASSERT_EQ(shot.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES));
    const Club& c = clubs[static_cast<std::size_t>(opponent)];
    std::vector<std::pair<std::string, std::array<int, 2>>> texts{
        {"Player", {78, 104}}, {"Using Formation : ", {340, 168}}, {"Position", {340, 212}}, {"Form", {340, 284}}};
    // The rows stop at fourteen, or sooner for a smaller squad; the last possible one is at y 122
    // + 15 * 13 = 317.
    for (int k = 0; k < std::min<int>(c.squad_size, 14); ++k) {
        const Player& p = players()[static_cast<std::size_t>(c.squad[k])];
        texts.push_back(
            {std::string(text_of(p.surname)) + ", " + std::string(text_of(p.first_name)), {78, 122 + 15 * k}});
    }
    for (const auto& [text, at] : texts) {
        EXPECT_GE(text_contrast(shot, text, at[0], at[1], newfont), 80) << text;
        EXPECT_GE(text_ground_plainness(shot, text, at[0], at[1], newfont), 95) << text;
    }
}

TEST_F(OpponentReportTest, APoolClubAndNoMatch) {
    start_game(1);
    const int32_t pool = LEAGUE_CLUBS + 2;
    // The complement is negative, -(pool + 1), so the report must turn it back before it can index
    // clubs; the helpers below take the plain index.
    current_slot().opponent = ~pool;
    TextLog log;
    run("");
    EXPECT_TRUE(log.has_exact("Europe"));
    EXPECT_TRUE(log.has_exact(std::string(text_of(clubs[static_cast<std::size_t>(pool)].name))));
    // A pool club has no league record, so each figure and form place is a dash rather than a
    // zero.
    EXPECT_EQ(opponent_record_figures(pool), (std::array<std::string, 7>{"--", "--", "--", "--", "--", "--", "--"}));
    EXPECT_EQ(opponent_form_row(pool, true), "----");
    EXPECT_EQ(opponent_form_row(pool, false), "----");

    current_slot().opponent = NO_OPPONENT;
    // The first visit left its own room and hotspot behind, and the script in to_report() starts
    // from the desk.
    desk_state() = DeskState{};
    TextLog none;
    run("");
    EXPECT_TRUE(none.has_exact("No Match Today"));
    EXPECT_FALSE(none.has_exact("Pld"));
}

TEST_F(OpponentReportTest, APlayersRowOpensHisCard) {
    start_game(1);
    const int32_t opponent = current_slot().club == 3 ? 4 : 3;
    current_slot().opponent = opponent;
    TextLog log;
    // The fourth row; the card's Esc comes back to the report.
    run(click_at(120, 122 + 15 * 3 + 4) + "wait 300\nkey esc\nwait 200\n");
    ASSERT_TRUE(log.has_exact("Personal Stats")) << log.all();
    const Player& p = players()[static_cast<std::size_t>(clubs[static_cast<std::size_t>(opponent)].squad[3])];
    // The surname also stands in the report's own list, so a match counts only once the card's
    // heading has been drawn.
    bool named_after_card = false, card_seen = false;
    for (const TextLog::Drawn& d : log.drawn) {
        if (d.text == "Personal Stats") card_seen = true;
        if (card_seen && d.text.find(std::string(text_of(p.surname))) != std::string::npos) named_after_card = true;
    }
    EXPECT_TRUE(named_after_card);
}

}  // namespace
}  // namespace vlm2::test
