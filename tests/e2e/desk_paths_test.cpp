// The English program driven headless through the desk: a new game from the
// title, the rooms reached by their keys and by clicks on the
// navigation bar, and Config / Status from the strip above the icons. Each
// script pictures the screens it passes; every picture must be its room.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "e2e_pictures.h"
#include "e2e_saved_world.h"
#include "e2e_support.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "setup/packed_files.h"
#include "shell/toolkit/text.h"
#include "support/ground_free_pixels.h"
#include "support/png_reader.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A room picture of the data kit, unpacked when packed.
Bytes read_picture(const std::string& name) {
    const fs::path p = fs::path(VLM2E_DATA) / name;
    Bytes raw = read_bytes(p);
    if (raw.size() < 3 || std::memcmp(raw.data(), "PAK", 3) != 0) return raw;
    Bytes out(640 * 480);
    std::FILE* f = std::fopen(p.c_str(), "rb");
    const std::size_t n = f ? vlm2::unpack_pak_stream(f, std::as_writable_bytes(std::span(out))) : 0;
    if (f) std::fclose(f);
    vlm2::set_packed_stream(nullptr);  // a later file may get the same FILE address
    out.resize(n);
    return out;
}

// The share of the picture under the navigation bar that the snapshot shows unchanged.
// The bank keeps its lower panel of balances over its picture from row 320:
// only the rows above it are the room's.
double share_of_room(const fs::path& shot_path, const std::string& picture_name) {
    vlm2::test::PalettePicture shot;
    if (!vlm2::test::read_palette_png(shot_path, shot) || shot.pixels.size() != 640u * 480) return 0;
    const Bytes pic = read_picture(picture_name);
    if (pic.size() != 640u * 480) return 0;
    // The main screen: the grass the ground leaves uncovered.
    if (picture_name == "mainscr.pic")
        return vlm2::test::share_of_ground_free_pixels(
            shot.pixels, pic, vlm2::test::ground_free_pixels(fs::path(VLM2E_DATA) / "stadiums.map"));
    const std::size_t end = picture_name == "bankscr.pic" ? 320u * 640 : pic.size();
    long same = 0;
    for (std::size_t i = 43 * 640; i < end; ++i) same += shot.pixels[i] == pic[i];
    return static_cast<double>(same) / static_cast<double>(end - 43 * 640);
}

// The share of rows y0..y1 of a snapshot in one colour.
double share_of_colour(const fs::path& shot_path, int y0, int y1, int colour) {
    vlm2::test::PalettePicture shot;
    if (!vlm2::test::read_palette_png(shot_path, shot) || shot.pixels.size() != 640u * 480) return 0;
    long n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = 0; x < 640; ++x) n += shot.pixels[static_cast<std::size_t>(y * 640 + x)] == colour;
    return static_cast<double>(n) / (640.0 * (y1 - y0 + 1));
}
// Both pictures of every comparison are checked whole screens first.
using vlm2::e2e::pixels_changed;

// The teletext's colours: the menus' title band and blocks, the header's title.
constexpr int TELETEXT_BAND = 45, TELETEXT_BLOCKS = 18, TELETEXT_YELLOW = 16;

class DeskPaths : public vlm2::e2e::GameDirTest {
protected:
    DeskPaths() : GameDirTest("e2e-desk") {}
    // Runs a script from the desk's scripts, after a key at time 0 that
    // skips the intro (held until the intro flushes its input).
    int run(const char* script) {
        vlm2::e2e::write_script_skipping_intro(VLM2E_SCRIPTS, script, root_ / "script.txt");
        return vlm2::e2e::run_headless(VLM2E_PROGRAM, root_ / "game", root_ / "script.txt");
    }
    fs::path shot(const char* name) const { return root_ / "game" / name; }
};

TEST_F(DeskPaths, RoomsByTheirKeys) {
    ASSERT_EQ(run("desk-walk-keys.txt"), 0);
    const std::pair<const char*, const char*> rooms[] = {
        {"main.png", "mainscr.pic"},   {"office.png", "manascr.pic"}, {"chairman.png", "chairscr.pic"},
        {"bench.png", "benchscr.pic"}, {"bank.png", "bankscr.pic"},   {"main-again.png", "mainscr.pic"}};
    for (const auto& [png, pic] : rooms) EXPECT_GT(share_of_room(shot(png), pic), 0.9) << png;
    // The teletext opens on its index: the television's black with the block title band.
    EXPECT_GT(share_of_colour(shot("teletext.png"), 65, 160, TELETEXT_BAND), 0.5);
}

// The share of a rectangle of a snapshot (edges included) in the grass
// ramp of the room palettes, 96..111.
double share_of_grass(const fs::path& shot_path, int x1, int y1, int x2, int y2) {
    vlm2::test::PalettePicture shot;
    if (!vlm2::test::read_palette_png(shot_path, shot) || shot.pixels.size() != 640u * 480) return 0;
    long n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            const int c = shot.pixels[static_cast<std::size_t>(y * 640 + x)];
            n += c >= 96 && c <= 111;
        }
    return static_cast<double>(n) / ((x2 - x1 + 1) * (y2 - y1 + 1));
}

TEST_F(DeskPaths, TheChairmansTicketBookFolderAndShirtOpenTheirScreens) {
    ASSERT_EQ(run("chairman-commercial.txt"), 0);
    for (const char* png : {"office.png", "office-after.png"})
        EXPECT_GT(share_of_room(shot(png), "chairscr.pic"), 0.9) << png;
    // The ticket prices screen's plan: the pitch from above between the stands.
    for (const char* png : {"tickets.png", "tickets-key.png"}) {
        EXPECT_LT(share_of_room(shot(png), "chairscr.pic"), 0.5) << png;
        EXPECT_GT(share_of_grass(shot(png), 75, 137, 231, 209), 0.8) << png;
    }
    // The advertising screen's pitch at the angle of the board rows: grass
    // round the centre spot, none beyond the pitch's corners.
    for (const char* png : {"adverts.png", "adverts-key.png"}) {
        EXPECT_LT(share_of_room(shot(png), "chairscr.pic"), 0.5) << png;
        EXPECT_GT(share_of_grass(shot(png), 290, 150, 350, 190), 0.8) << png;
        EXPECT_LT(share_of_grass(shot(png), 150, 90, 200, 120), 0.05) << png;
    }
    // The sponsor's panel over the office.
    vlm2::test::PalettePicture office, sponsor;
    ASSERT_TRUE(vlm2::test::read_palette_png(shot("office.png"), office));
    ASSERT_TRUE(vlm2::test::read_palette_png(shot("sponsor.png"), sponsor));
    EXPECT_GT(pixels_changed(office, sponsor, 150, 380, 490, 470), 10000);
    EXPECT_LT(pixels_changed(office, sponsor, 0, 50, 639, 300), 2000);
}

TEST_F(DeskPaths, RoomsByClicksOnTheBar) {
    ASSERT_EQ(run("desk-walk-clicks.txt"), 0);
    const std::pair<const char*, const char*> rooms[] = {{"office.png", "manascr.pic"},
                                                         {"chairman.png", "chairscr.pic"},
                                                         {"bench.png", "benchscr.pic"},
                                                         {"bank.png", "bankscr.pic"},
                                                         {"main.png", "mainscr.pic"}};
    for (const auto& [png, pic] : rooms) EXPECT_GT(share_of_room(shot(png), pic), 0.9) << png;
}

TEST_F(DeskPaths, ConfigStatusFromTheTopStrip) {
    ASSERT_EQ(run("desk-config-status.txt"), 0);
    vlm2::test::PalettePicture config, off, after;
    ASSERT_TRUE(vlm2::test::read_palette_png(shot("config.png"), config));
    ASSERT_TRUE(vlm2::test::read_palette_png(shot("music-off.png"), off));
    ASSERT_TRUE(vlm2::test::read_palette_png(shot("after-ok.png"), after));
    // The panel covers the main screen; switching the music redraws its button.
    EXPECT_GT(pixels_changed(config, after, 0, 43, 639, 479), 640 * 437 / 4);
    EXPECT_GT(pixels_changed(config, off, 160, 305, 319, 329), 20);
    // OK went back to the main screen.
    EXPECT_GT(share_of_room(shot("after-ok.png"), "mainscr.pic"), 0.9);
}

TEST_F(DeskPaths, PlayerFileFromTheFilingCabinet) {
    ASSERT_EQ(run("office-player-file.txt"), 0);
    EXPECT_GT(share_of_room(shot("office.png"), "manascr.pic"), 0.9);
    // The squad table and the card each cover the office with a panel of their own.
    EXPECT_LT(share_of_room(shot("players.png"), "manascr.pic"), 0.5);
    vlm2::test::PalettePicture players, card;
    ASSERT_TRUE(vlm2::test::read_palette_png(shot("players.png"), players));
    ASSERT_TRUE(vlm2::test::read_palette_png(shot("card.png"), card));
    ASSERT_EQ(players.pixels.size(), card.pixels.size());
    EXPECT_GT(pixels_changed(players, card, 0, 43, 639, 479), 20000);
    EXPECT_GT(share_of_room(shot("office-again.png"), "manascr.pic"), 0.9);
}

TEST_F(DeskPaths, TeletextPagesFromTheOfficeTelevision) {
    ASSERT_EQ(run("teletext-pages.txt"), 0);
    // Menus carry the block title on its band; content pages have none.
    for (const char* menu : {"tt-index.png", "tt-fixtures-menu.png", "tt-extra.png", "tt-index-again.png"}) {
        EXPECT_GT(share_of_colour(shot(menu), 65, 160, TELETEXT_BAND), 0.5) << menu;
        EXPECT_GT(share_of_colour(shot(menu), 65, 160, TELETEXT_BLOCKS), 0.05) << menu;
    }
    for (const char* page : {"tt-table.png", "tt-table-home.png", "tt-form.png", "tt-fixtures.png", "tt-scorers.png",
                             "tt-transfers.png"}) {
        EXPECT_LT(share_of_colour(shot(page), 65, 160, TELETEXT_BAND), 0.3) << page;
        EXPECT_GT(share_of_colour(shot(page), 45, 60, TELETEXT_YELLOW), 0.005) << page << " has its header";
    }
    // The click on the table showed its home view: the page changed.
    vlm2::test::PalettePicture total, home;
    ASSERT_TRUE(vlm2::test::read_palette_png(shot("tt-table.png"), total));
    ASSERT_TRUE(vlm2::test::read_palette_png(shot("tt-table-home.png"), home));
    EXPECT_GT(pixels_changed(total, home, 200, 66, 439, 81), 20);
    // Esc on the index went back to the office.
    EXPECT_GT(share_of_room(shot("tt-office.png"), "manascr.pic"), 0.9);
}

TEST_F(DeskPaths, FaxNoticeBoardAndNewspaperFromTheOffice) {
    ASSERT_EQ(run("office-messages.txt"), 0);
    EXPECT_GT(share_of_room(shot("office.png"), "manascr.pic"), 0.9);
    // The fax covers the office with its panel; read, it leaves the machine empty.
    EXPECT_LT(share_of_room(shot("fax.png"), "manascr.pic"), 0.6);
    vlm2::test::PalettePicture before, after, box;
    ASSERT_TRUE(vlm2::test::read_palette_png(shot("office.png"), before));
    ASSERT_TRUE(vlm2::test::read_palette_png(shot("office-after-fax.png"), after));
    ASSERT_TRUE(vlm2::test::read_palette_png(shot("no-notices.png"), box));
    ASSERT_EQ(before.pixels.size(), 640u * 480);
    ASSERT_EQ(after.pixels.size(), before.pixels.size());
    ASSERT_EQ(box.pixels.size(), before.pixels.size());
    EXPECT_GT(pixels_changed(before, after, 59, 288, 102, 300), 50) << "the fax still in the machine";
    // No notices: the message box over the office, the rest as it was.
    EXPECT_GT(pixels_changed(after, box, 130, 210, 510, 270), 5000);
    EXPECT_LT(pixels_changed(after, box, 0, 300, 639, 479), 200);
    // The newspaper's spot without news leaves the office as it is.
    EXPECT_GT(share_of_room(shot("office-again.png"), "manascr.pic"), 0.9);
}

TEST_F(DeskPaths, TeamSelectionSwapThenStartMatchIsSaved) {
    ASSERT_EQ(run("bench-team-selection.txt"), 0);
    vlm2::test::PalettePicture before, after;
    ASSERT_TRUE(vlm2::test::read_palette_png(shot("ts-before.png"), before));
    ASSERT_TRUE(vlm2::test::read_palette_png(shot("ts-after.png"), after));
    ASSERT_EQ(before.pixels.size(), 640u * 480);
    ASSERT_EQ(after.pixels.size(), before.pixels.size());
    // The table covers the changing room.
    EXPECT_LT(share_of_room(shot("ts-before.png"), "benchscr.pic"), 0.5);
    // The names of rows 3 and 15 changed places: the ink of each name area
    // (in any line's text colour) reads the same in the other row.
    const auto ink = [](const vlm2::test::PalettePicture& p, int row) {
        std::vector<bool> m;
        for (int y = 124 + 11 * row; y < 134 + 11 * row; ++y)
            for (int x = 50; x < 188; ++x) {
                const int c = p.pixels[static_cast<std::size_t>(y * 640 + x)];
                m.push_back(c == 54 || c == 36 || c == 32 || c == 3 || c == 45 || c == 14);
            }
        return m;
    };
    EXPECT_NE(ink(before, 3), ink(before, 15));
    EXPECT_EQ(ink(after, 15), ink(before, 3));
    EXPECT_EQ(ink(after, 3), ink(before, 15));
    // "Match Details" came up over the table (the manager had a match), and
    // the day's results followed on the teletext.
    vlm2::test::PalettePicture details;
    ASSERT_TRUE(vlm2::test::read_palette_png(shot("match-details.png"), details));
    ASSERT_EQ(details.pixels.size(), after.pixels.size());
    EXPECT_GT(pixels_changed(details, after, 160, 95, 480, 305), 10000);
    EXPECT_GT(share_of_colour(shot("results.png"), 45, 60, TELETEXT_YELLOW), 0.005);
    // The first day, a friendly day with nothing on the teletext, ended on the main screen.
    EXPECT_GT(share_of_room(shot("first-day.png"), "mainscr.pic"), 0.9);

    // The save made on the way out holds the order chosen: the names the
    // table showed in rows 3 and 15 after the drag are those of squad slots
    // 3 and 15, drawn here as the table draws a name.
    load_saved("Bench");
    if (HasFatalFailure()) return;
    const vlm2::Club& club = vlm2::clubs[static_cast<std::size_t>(vlm2::manager_slots[0].club)];
    const auto drawn_name = [&](int slot) {
        const vlm2::Player& p = vlm2::players()[static_cast<std::size_t>(club.squad[static_cast<std::size_t>(slot)])];
        const int y = 124 + 11 * slot;
        std::memset(vlm2::screen_buffer(0), 0, vlm2::SCREEN_BYTES);
        vlm2::set_draw_target(0);
        vlm2::select_font(&vlm2::newfont8);
        vlm2::set_colour(54);
        vlm2::set_clip_rect(40, y - 2, 190, y + 10);
        vlm2::draw_text(std::string(vlm2::text_of(p.surname)) + ", " + std::string(vlm2::text_of(p.first_name)), 50, y);
        vlm2::set_clip_rect(0, 0, vlm2::SCREEN_W - 1, vlm2::SCREEN_H - 1);
        vlm2::test::PalettePicture drawn;
        drawn.pixels.assign(vlm2::screen_buffer(0), vlm2::screen_buffer(0) + vlm2::SCREEN_BYTES);
        return ink(drawn, slot);
    };
    EXPECT_EQ(drawn_name(3), ink(after, 3));
    EXPECT_EQ(drawn_name(15), ink(after, 15));
    // And the day the match moved the calendar to, as the results page's top
    // bar showed it.
    vlm2::test::PalettePicture results;
    ASSERT_TRUE(vlm2::test::read_palette_png(shot("results.png"), results));
    EXPECT_GT(vlm2::calendar.day, 5);
    EXPECT_EQ(vlm2::e2e::top_bar_differences(results), 0);
}

TEST_F(DeskPaths, TransferListFilterAndSelectClubFromTheOffice) {
    ASSERT_EQ(run("office-transfer-list.txt"), 0);
    std::vector<vlm2::test::PalettePicture> p(6);
    const char* names[] = {"list.png",         "criteria.png",    "criteria-name.png",
                           "list-by-name.png", "select-club.png", "select-player.png"};
    for (std::size_t i = 0; i < p.size(); ++i) {
        ASSERT_TRUE(vlm2::test::read_palette_png(shot(names[i]), p[i])) << names[i];
        ASSERT_EQ(p[i].pixels.size(), 640u * 480) << names[i];
    }
    const auto changed = [&](std::size_t a, std::size_t b, int x1, int y1, int x2, int y2) {
        return pixels_changed(p[a], p[b], x1, y1, x2, y2);
    };
    // Alt+F9 covered the room with the list; Filter put the criteria over it.
    EXPECT_LT(share_of_room(shot("list.png"), "manascr.pic"), 0.5);
    EXPECT_GT(changed(0, 1, 120, 50, 519, 466), 50000);
    // Name pressed and Value released: the sort column's first two buttons
    // changed, the filter column did not (but for the pointer).
    EXPECT_GT(changed(1, 2, 150, 105, 290, 150), 200);
    EXPECT_LT(changed(1, 2, 300, 101, 518, 430), 400);
    // Back on the list, sorted by name: its rows differ, its frame does not.
    EXPECT_GT(changed(0, 3, 22, 110, 478, 431), 5000);
    EXPECT_LT(changed(0, 3, 20, 436, 619, 469), 400);
    // Exit left the list for the office; Select Club and Select Player each drew their panel over it.
    EXPECT_GT(share_of_room(shot("office.png"), "manascr.pic"), 0.9);
    EXPECT_LT(share_of_room(shot("select-club.png"), "manascr.pic"), 0.85);
    EXPECT_GT(changed(4, 5, 20, 55, 619, 454), 50000);
}

TEST_F(DeskPaths, TeamTalkFromTheChangingRoom) {
    ASSERT_EQ(run("bench-team-talk.txt"), 0);
    vlm2::test::PalettePicture before, after;
    ASSERT_TRUE(vlm2::test::read_palette_png(shot("tt-before.png"), before));
    ASSERT_TRUE(vlm2::test::read_palette_png(shot("tt-after.png"), after));
    ASSERT_EQ(before.pixels.size(), 640u * 480);
    ASSERT_EQ(after.pixels.size(), before.pixels.size());
    // The screen covers the changing room.
    EXPECT_LT(share_of_room(shot("tt-before.png"), "benchscr.pic"), 0.6);
    // "30%" is drawn pressed and the team style button shows another style;
    // the other bonus buttons stay as they were.
    const auto changed = [&](int x1, int y1, int x2, int y2) { return pixels_changed(before, after, x1, y1, x2, y2); };
    EXPECT_GT(changed(300, 258, 356, 280), 50);
    EXPECT_GT(changed(236, 342, 420, 364), 50);
    EXPECT_EQ(changed(236, 258, 292, 280), 0);
    // Exit goes back to the room.
    EXPECT_GT(share_of_room(shot("tt-room.png"), "benchscr.pic"), 0.9);
}

TEST_F(DeskPaths, SellPlayersListsTheFirstPlayerAtHisMarketValue) {
    ASSERT_EQ(run("office-sell-player.txt"), 0);
    vlm2::test::PalettePicture list, before, price, after, back;
    for (auto [name, picture] :
         {std::pair{"list.png", &list}, std::pair{"sell-before.png", &before}, std::pair{"price.png", &price},
          std::pair{"sell-after.png", &after}, std::pair{"list-after.png", &back}}) {
        ASSERT_TRUE(vlm2::test::read_palette_png(shot(name), *picture)) << name;
        ASSERT_EQ(picture->pixels.size(), 640u * 480) << name;
    }
    // The ink of the first row's name in the listed players' colour.
    const auto listed_ink = [](const vlm2::test::PalettePicture& p) {
        long n = 0;
        for (int y = 109; y <= 119; ++y)
            for (int x = 35; x <= 187; ++x) n += p.pixels[static_cast<std::size_t>(y * 640 + x)] == 29;
        return n;
    };
    // The Sell Players screen replaced the list, the price dialog came up over it.
    EXPECT_GT(pixels_changed(list, before, 20, 55, 619, 454), 20000);
    EXPECT_GT(pixels_changed(before, price, 170, 190, 469, 300), 5000);
    EXPECT_LT(pixels_changed(before, price, 20, 320, 619, 454), 200);
    // Set listed him: his row turns to the listed colour, the rest stays.
    EXPECT_EQ(listed_ink(before), 0);
    EXPECT_GT(listed_ink(after), 20);
    EXPECT_GT(pixels_changed(after, back, 20, 55, 619, 454), 20000);
}

TEST_F(DeskPaths, TheBankMovesMoneyToTheDepositAndShowsItsAccounts) {
    ASSERT_EQ(run("bank-money.txt"), 0);
    for (const char* png : {"bank.png", "deposited.png", "bank-again.png"})
        EXPECT_GT(share_of_room(shot(png), "bankscr.pic"), 0.9) << png;
    // The accounts' panel covers the bank; the weekly and yearly titles differ.
    vlm2::test::PalettePicture weekly, yearly, bank, deposited;
    ASSERT_TRUE(vlm2::test::read_palette_png(shot("weekly.png"), weekly));
    ASSERT_TRUE(vlm2::test::read_palette_png(shot("yearly.png"), yearly));
    ASSERT_TRUE(vlm2::test::read_palette_png(shot("bank.png"), bank));
    ASSERT_TRUE(vlm2::test::read_palette_png(shot("deposited.png"), deposited));
    EXPECT_GT(pixels_changed(bank, weekly, 100, 100, 539, 400), 40'000);
    EXPECT_GT(pixels_changed(weekly, yearly, 110, 55, 530, 92), 200);
    EXPECT_EQ(pixels_changed(weekly, yearly, 110, 120, 530, 340), 0);  // a new game's week is its season
    // The panel's deposit line changed with the transfer.
    EXPECT_GT(pixels_changed(bank, deposited, 100, 405, 182, 420), 20);

    load_saved("Money");
    EXPECT_EQ(vlm2::manager_slots[0].deposit, 50'000);
}

TEST_F(DeskPaths, TheShopOnTheGroundTakesATypedPriceAndGivesTheGroundBack) {
    ASSERT_EQ(run("shop-from-ground.txt"), 0);
    EXPECT_LT(share_of_room(shot("shop.png"), "mainscr.pic"), 0.6);
    EXPECT_LT(share_of_room(shot("shop-all.png"), "mainscr.pic"), 0.6);
    EXPECT_GT(share_of_room(shot("main-after.png"), "mainscr.pic"), 0.9);
    load_saved("Shop");
    int typed = 0;
    for (const vlm2::MerchandiseItem& m : vlm2::manager_slots[0].merchandise) typed += m.price == 777;
    EXPECT_EQ(typed, 1);
}

}  // namespace
