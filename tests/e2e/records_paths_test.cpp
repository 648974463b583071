// The English program driven headless through the manager's file: a
// player's new contract and the squad's insurance from his card, Club
// Records with its second page, Transfer History and another club's
// records by Select Team, Manager Records and Misc; the game saved at the
// end is read back with the game's own loader.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e_saved_world.h"
#include "e2e_support.h"
#include "season/club_records.h"
#include "season/manager_slot.h"
#include "support/png_reader.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

class RecordsPaths : public ::testing::Test {
protected:
    void SetUp() override { root_ = scratch_.path(); }
    void TearDown() override {
        if (started_here_) vlm2::e2e::stop_game_here();
    }
    int run(const char* script) {
        vlm2::e2e::write_script_skipping_intro(VLM2E_SCRIPTS, script, root_ / "script.txt");
        return vlm2::e2e::run_headless(VLM2E_PROGRAM, root_ / "game", root_ / "script.txt");
    }
    vlm2::test::PalettePicture shot(const char* name) {
        vlm2::test::PalettePicture p;
        EXPECT_TRUE(vlm2::test::read_palette_png(root_ / "game" / name, p)) << name;
        EXPECT_EQ(p.pixels.size(), 640u * 480) << name;
        return p;
    }
    // Pixels of a rectangle (edges included) that differ between two snapshots.
    static long changed(const vlm2::test::PalettePicture& a, const vlm2::test::PalettePicture& b, int x1, int y1,
                        int x2, int y2) {
        if (a.pixels.size() != 640u * 480 || b.pixels.size() != a.pixels.size()) return -1;
        long n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                n += a.pixels[static_cast<std::size_t>(y * 640 + x)] != b.pixels[static_cast<std::size_t>(y * 640 + x)];
        return n;
    }
    void load_saved(const char* game_name) {
        started_here_ = true;
        vlm2::e2e::start_game_here(root_ / "game");
        vlm2::e2e::load_saved_game(game_name);
    }
    vlm2::test::ScratchDir scratch_{"e2e-records"};
    fs::path root_;
    bool started_here_ = false;
};

TEST_F(RecordsPaths, ContractInsuranceAndTheRecordsPagesFromTheOffice) {
    ASSERT_EQ(run("office-records.txt"), 0);

    // The talks cover the card with their panel and shade the navigation
    // bar; once over, the bar is lit again.
    const auto renewal = shot("renewal.png"), renewed = shot("renewed.png"), insurance = shot("insurance.png");
    EXPECT_GT(changed(renewal, renewed, 140, 125, 500, 340), 12000);
    EXPECT_GT(changed(renewal, renewed, 8, 17, 631, 42), 5000);
    EXPECT_GT(changed(insurance, renewed, 180, 150, 469, 333), 20000);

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

    // The saved game: the first player's new contract and the whole squad insured.
    load_saved("Records");
    const vlm2::ManagerSlot& ms = vlm2::manager_slots[0];
    const vlm2::Club& c = vlm2::clubs[static_cast<std::size_t>(ms.club)];
    const vlm2::Player& p = vlm2::players()[static_cast<std::size_t>(c.squad[0])];
    EXPECT_EQ(ms.contract_offers[0], 1);
    EXPECT_EQ(ms.contract_refusal_weeks[0], 0);
    EXPECT_EQ(ms.asking_prices[0], -1);
    EXPECT_EQ(p.contract_weeks % 52, 0);
    EXPECT_GE(p.contract_weeks, 52);
    EXPECT_LE(p.contract_weeks, 5 * 52);
    // The demand is a round figure; the offer one step of 100 above it.
    EXPECT_EQ(p.wage % 100, 0);
    EXPECT_GE(p.morale, 70);
    EXPECT_EQ(p.flags & vlm2::PLAYER_TRANSFER_LISTED, 0);
    for (int i = 0; i < c.squad_size; ++i)
        EXPECT_EQ(vlm2::players()[static_cast<std::size_t>(c.squad[i])].insured, 1) << "slot " << i;
}

}  // namespace
