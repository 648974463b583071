// The English program driven headless through the manager's file: a
// player's new contract, another's refused offer and the squad's insurance
// from their cards, Club Records with its second page, Transfer History and
// another club's records by Select Team, Manager Records and Misc; the game
// saved at the end is read back with the game's own loader, beside the same
// new game saved untouched, and played on to the weekly update that pays
// the insurer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "club/valuation.h"
#include "e2e_fixture.h"
#include "e2e_pictures.h"
#include "e2e_saved_world.h"
#include "e2e_support.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "shell/dos/fonts.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/text.h"
#include "support/png_reader.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Days played on after the records sitting: past two weekly updates, the
// first of which pays nothing.
constexpr int DAYS_PLAYED_ON = 10;

class RecordsPaths : public vlm2::e2e::GameDirTest {
protected:
    RecordsPaths() : GameDirTest("e2e-records") {}
    int run(const char* script) {
        vlm2::e2e::write_script_skipping_intro(VLM2E_SCRIPTS, script, root_ / "script.txt");
        return vlm2::e2e::run_headless(VLM2E_PROGRAM, root_ / "game", root_ / "script.txt");
    }
    // A script of the test's own, run over the game directory `game`.
    int run_text(const std::string& script, const char* game) {
        vlm2::e2e::write_text_skipping_intro(script, root_ / "own-script.txt");
        return vlm2::e2e::run_headless(VLM2E_PROGRAM, root_ / game, root_ / "own-script.txt");
    }
    static long changed(const vlm2::test::PalettePicture& a, const vlm2::test::PalettePicture& b, int x1, int y1,
                        int x2, int y2) {
        return vlm2::e2e::pixels_changed(a, b, x1, y1, x2, y2);
    }
};

// The new game of the records script as it starts, saved untouched.
const std::string FRESH_GAME =
    "wait 500\nkey s\nwait 100\nkey 1\nkey enter\nwait 100\ntype Manager 1\nkey enter\nwait 100\nkey enter\n"
    "wait 100\nkey 4\nwait 100\nkey enter\nwait 3000\n"
    "down lctrl\nwait 5\nkey f12\nwait 30\nup lctrl\nwait 300\ntype Fresh\nkey enter\nwait 1000\nkey q\nwait 200\n";

// The records script's saved game loaded from the title and played on for
// `days` days as the long clock plays them (Start Match, OK, Instant, Exit on
// the result), then saved as "Week".
std::string week_script(int days) {
    std::string s = "wait 500\nkey l\nwait 300\nmove 100 172\nclick left\nwait 10\nclick left\nwait 2000\n";
    for (int d = 0; d < days; ++d)
        s += "down lctrl\nwait 5\nkey f10\nwait 30\nup lctrl\nwait 300\nkey o\nwait 300\nkey i\nwait 300\nkey x\n"
             "wait 3000\nkey space\nwait 100\n";
    return s +
           "down lctrl\nwait 5\nkey f12\nwait 30\nup lctrl\nwait 300\ntype Week\nkey enter\nwait 1000\nkey q\nwait "
           "200\n";
}

// True when every pixel of `text`, drawn here in the dialogs' font centred
// on x at y, has `colour` in the snapshot.
bool text_in_shot(const vlm2::test::PalettePicture& shot, const std::string& text, int cx, int y, int colour) {
    if (shot.pixels.size() != static_cast<std::size_t>(vlm2::SCREEN_BYTES)) return false;
    vlm2::set_draw_target(0);
    vlm2::set_clip_rect(0, 0, vlm2::SCREEN_W - 1, vlm2::SCREEN_H - 1);
    std::memset(vlm2::screen_buffer(0), 0, vlm2::SCREEN_BYTES);
    vlm2::select_font(&vlm2::newfont);
    vlm2::set_colour(255);
    vlm2::draw_text_centred(text, cx, y);
    int inked = 0;
    bool all = true;
    for (int i = 0; i < vlm2::SCREEN_BYTES; ++i)
        if (vlm2::screen_buffer(0)[i] == 255) {
            ++inked;
            all = all && shot.pixels[static_cast<std::size_t>(i)] == colour;
        }
    return inked > 0 && all;
}

// A squad player's contract terms and the slot's renewal counters.
struct Terms {
    int16_t contract_weeks;
    int32_t wage;
    uint8_t morale, flags, offers, block;
    int32_t asking_price;
};
Terms terms_of(int slot) {
    const vlm2::ManagerSlot& ms = vlm2::manager_slots[0];
    const vlm2::Club& c = vlm2::clubs[static_cast<std::size_t>(ms.club)];
    const vlm2::Player& p = vlm2::players()[static_cast<std::size_t>(c.squad[slot])];
    return {p.contract_weeks,      p.wage, p.morale, p.flags, ms.contract_offers[slot], ms.contract_refusal_weeks[slot],
            ms.asking_prices[slot]};
}

TEST_F(RecordsPaths, ContractInsuranceAndTheRecordsPagesFromTheOffice) {
    ASSERT_EQ(run_text(FRESH_GAME, "fresh"), 0);
    ASSERT_EQ(run("office-records.txt"), 0);

    // The talks cover the card with their panel and shade the navigation
    // bar; once over, the bar is lit again.
    const auto renewal = shot("renewal.png"), renewed = shot("renewed.png"), insurance = shot("insurance.png");
    EXPECT_GT(changed(renewal, renewed, 140, 125, 500, 340), 12000);
    EXPECT_GT(changed(renewal, renewed, 8, 17, 631, 42), 5000);
    EXPECT_GT(changed(insurance, renewed, 180, 150, 469, 333), 20000);
    // The refused offer: his answer in the message box over the talks, which
    // are drawn again once it is read.
    const auto refused = shot("refused.png"), again_talks = shot("talks-again.png");
    EXPECT_GT(changed(refused, again_talks, 120, 200, 520, 280), 5000);
    EXPECT_EQ(changed(refused, again_talks, 8, 17, 631, 42), 0) << "the bar stays shaded while the talks go on";

    // Club Records and its second page; Transfer History's Exit comes back to it.
    const auto club = shot("club-records.png"), second = shot("club-records-2.png");
    const auto history = shot("transfer-history.png"), again = shot("club-records-again.png");
    EXPECT_GT(changed(club, second, 20, 140, 620, 420), 2000);
    EXPECT_EQ(changed(club, second, 20, 90, 620, 135), 0) << "the header is the same on both pages";
    EXPECT_GT(changed(club, second, 590, 76, 598, 88), 0) << "the page number";
    EXPECT_GT(changed(history, again, 20, 50, 620, 469), 20000);
    EXPECT_EQ(changed(club, again, 20, 80, 620, 135), 0) << "back on the first page";
    // Select Team's club: another name, and Graph and Transfer History shaded.
    const auto other = shot("other-club.png");
    EXPECT_GT(changed(club, other, 150, 96, 320, 108), 50);
    EXPECT_GT(changed(club, other, 40, 435, 300, 457), 1000);
    EXPECT_EQ(changed(club, other, 320, 435, 600, 457), 0) << "Select Team and Exit as they were";
    // The Manager and Misc pages.
    EXPECT_GT(changed(shot("manager-records.png"), shot("misc.png"), 20, 80, 620, 440), 10000);

    // The first and third players as the new game made them.
    load_saved("Fresh", "fresh");
    const Terms first_before = terms_of(0), third_before = terms_of(2);
    ASSERT_EQ(first_before.offers, 0);
    ASSERT_EQ(third_before.offers, 0);

    // The saved game: the first player accepted three years at the typed
    // 99,900 and the arrow's step; the third refused nothing a week and
    // kept his contract, with the attempt counted; the whole squad insured.
    load_saved("Records");
    const vlm2::ManagerSlot& ms = vlm2::manager_slots[0];
    const vlm2::Club& c = vlm2::clubs[static_cast<std::size_t>(ms.club)];
    const Terms first = terms_of(0), third = terms_of(2);
    const int32_t records_day = vlm2::calendar.day;
    EXPECT_EQ(first.contract_weeks, 3 * 52);
    EXPECT_EQ(first.wage, 100'000);
    EXPECT_EQ(first.morale, first_before.morale <= 60 ? first_before.morale + 40 : 100);
    EXPECT_EQ(first.flags & vlm2::PLAYER_TRANSFER_LISTED, 0);
    EXPECT_EQ(first.asking_price, -1);
    EXPECT_EQ(first.offers, 1);
    EXPECT_EQ(first.block, 0);
    EXPECT_EQ(third.contract_weeks, third_before.contract_weeks);
    EXPECT_EQ(third.wage, third_before.wage);
    EXPECT_EQ(third.morale, third_before.morale);
    EXPECT_EQ(third.offers, 1);
    EXPECT_EQ(third.block, 0);
    for (int i = 0; i < c.squad_size; ++i)
        EXPECT_EQ(vlm2::players()[static_cast<std::size_t>(c.squad[i])].insured, 1) << "slot " << i;
    // The insurance's costs as its dialog showed them on the third player's
    // card: his value and the squad's sum, each a hundredth, the sum cut to
    // two leading digits.
    int64_t squad_value = 0;
    for (int i = 0; i < c.squad_size; ++i)
        squad_value += vlm2::value_player(nullptr, vlm2::players()[static_cast<std::size_t>(c.squad[i])]);
    const int32_t own_value = vlm2::value_player(nullptr, vlm2::players()[static_cast<std::size_t>(c.squad[2])]);
    std::array<char, vlm2::NUMBER_TEXT_SIZE> a{}, b{};
    const std::string own_cost(vlm2::format_number(a, own_value / 100, vlm2::NUMBER_GROUPED | vlm2::NUMBER_MONEY));
    const std::string team_cost(
        vlm2::format_number(b, vlm2::truncate_to_digits(static_cast<int32_t>(squad_value / 100), 2),
                            vlm2::NUMBER_GROUPED | vlm2::NUMBER_MONEY));
    EXPECT_TRUE(text_in_shot(insurance, "Costs " + own_cost + " (aprx) per year", 320, 171, 48)) << own_cost;
    EXPECT_TRUE(text_in_shot(insurance, "Costs " + team_cost + " (aprx) per year", 320, 211, 48)) << team_cost;
    EXPECT_FALSE(text_in_shot(insurance, "Costs " + team_cost + " (aprx) per year", 320, 171, 48))
        << "the player's cost is not the team's";

    // Played on past the next weekly updates beside the same sitting with
    // "Uninsure All Team" in place of "Insure All Team": the insured week's
    // miscellaneous expenditure is higher by the premium, each insured
    // player's value / 5200 (the values read a few days after the update,
    // which the days' training and matches move a little).
    std::ifstream in(fs::path(VLM2E_SCRIPTS) / "office-records.txt", std::ios::binary);
    std::string uninsuring((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string insure_all = "move 320 265   # Insure All Team";
    ASSERT_NE(uninsuring.find(insure_all), std::string::npos);
    uninsuring.replace(uninsuring.find(insure_all), insure_all.size(), "move 320 290   # Uninsure All Team");
    ASSERT_EQ(run_text(uninsuring, "uninsured"), 0);
    ASSERT_EQ(run_text(week_script(DAYS_PLAYED_ON), "game"), 0);
    ASSERT_EQ(run_text(week_script(DAYS_PLAYED_ON), "uninsured"), 0);
    load_saved("Week", "uninsured");
    const int32_t day_uninsured = vlm2::calendar.day;
    const int32_t misc_uninsured = vlm2::manager_slots[0].ledger[vlm2::LEDGER_MISC_EXPENDITURE].week;
    {
        const vlm2::Club& uc = vlm2::clubs[static_cast<std::size_t>(vlm2::manager_slots[0].club)];
        for (int i = 0; i < uc.squad_size; ++i)
            EXPECT_EQ(vlm2::players()[static_cast<std::size_t>(uc.squad[i])].insured, 0) << "slot " << i;
    }
    load_saved("Week");
    EXPECT_EQ(vlm2::calendar.day, day_uninsured);
    EXPECT_GT(vlm2::calendar.day, records_day + 14) << "two weekly updates played";
    const vlm2::ManagerSlot& week = vlm2::manager_slots[0];
    const vlm2::Club& wc = vlm2::clubs[static_cast<std::size_t>(week.club)];
    int64_t premium = 0;
    for (int i = 0; i < wc.squad_size; ++i) {
        const vlm2::Player& p = vlm2::players()[static_cast<std::size_t>(wc.squad[i])];
        EXPECT_EQ(p.insured, 1) << "slot " << i;
        premium += vlm2::value_player(nullptr, p) / 5200;
    }
    const int64_t booked = int64_t{week.ledger[vlm2::LEDGER_MISC_EXPENDITURE].week} - misc_uninsured;
    ASSERT_GT(premium, 0);
    EXPECT_GE(booked, premium * 9 / 10) << "premium " << premium;
    EXPECT_LE(booked, premium * 11 / 10) << "premium " << premium;
}

}  // namespace
