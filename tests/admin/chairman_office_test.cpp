// The chairman's office on the headless host over a new game: the club's
// colours in the palette, the trophies won, the sponsor's name, the summons
// answered on walking in, the talk's panel, the hot areas, and the honours
// list with its rows, bars, window and competitions.
#include "admin/chairman_office.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "admin/honours_list.h"
#include "club/commercial_income.h"
#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "season/chairman_advice.h"
#include "season/season_review.h"
#include "shell/desk_fixture.h"
#include "shell/dos/input.h"
#include "shell/dos/palette.h"
#include "shell/dos/sprites.h"
#include "shell/toolkit/room_art.h"
#include "shell/toolkit/screen_codes.h"
#include "support/text_log.h"

namespace vlm2::test {
namespace {

class ChairmanOfficeTest : public DeskTest {
protected:
    void SetUp() override {
        start_game(1);
        for (auto& row : honours_rows) row.fill(-1);
        calendar.season = 0;
        desk_state().room = ROOM_CHAIRMAN;
        desk_state().drawn_room = -1;
    }
    static int32_t own() { return current_slot().club; }
    // Season s's row: word w names the club.
    static void won(int season, int word, int club) {
        honours_rows[static_cast<std::size_t>(season)][static_cast<std::size_t>(word)] = static_cast<int16_t>(club);
    }
};

TEST_F(ChairmanOfficeTest, ClubColoursTintTheirEntries) {
    Club& club = clubs[static_cast<std::size_t>(own())];
    struct Case {
        uint8_t first, second;
        int first_colour, second_colour;
    };
    // Red and green; then the nibbles 9 and 14 with high bits set, which wrap to 1 and 6.
    for (const Case c : {Case{0x00, 0x07, 0, 7}, Case{0xF9, 0x3E, 1, 6}}) {
        club.kit_colours = c.first;
        club.second_kit_colours = c.second;
        desk_state().drawn_room = -1;
        chairman_office_setup();
        const Palette& pal = palette_state().working;
        for (int s = 0; s < 4; ++s) {
            const KitColourShade a = KIT_COLOUR_SHADES[static_cast<std::size_t>(c.first_colour)][s];
            const KitColourShade b = KIT_COLOUR_SHADES[static_cast<std::size_t>(c.second_colour)][s];
            const std::size_t at = static_cast<std::size_t>(144 + s) * 3, bt = static_cast<std::size_t>(128 + s) * 3;
            EXPECT_EQ(pal[at], a.red * 63 / 100);
            EXPECT_EQ(pal[at + 1], a.green * 63 / 100);
            EXPECT_EQ(pal[at + 2], a.blue * 63 / 100);
            EXPECT_EQ(pal[bt], b.red * 63 / 100);
            EXPECT_EQ(pal[bt + 1], b.green * 63 / 100);
            EXPECT_EQ(pal[bt + 2], b.blue * 63 / 100);
        }
    }
    // Red's lightest shade, 94, 27, 27 per cent.
    club.kit_colours = 0;
    desk_state().drawn_room = -1;
    chairman_office_setup();
    EXPECT_EQ(palette_state().working[144 * 3], 59);
    EXPECT_EQ(palette_state().working[144 * 3 + 1], 17);
}

TEST_F(ChairmanOfficeTest, OneTrophyPerCompetitionWon) {
    calendar.season = 3;
    won(0, HONOURS_NATIONAL_CUP, own());
    won(2, HONOURS_NATIONAL_CUP, own());
    won(1, 0, own());                     // the top division's title
    won(1, 2, own());                     // a lower division's title: no trophy
    won(2, HONOURS_EUROPEAN + 2, own());  // the Cup Winners Cup
    won(2, HONOURS_EUROPEAN + 4, 77);     // somebody else's UEFA Cup
    won(2, HONOURS_EUROPEAN + 1, own());  // a runner-up
    const std::array<bool, 6> want{true, true, false, false, true, false};
    EXPECT_EQ(trophies_won(own()), want);
    // Drawn over the office as a fresh drawing of just those trophies shows them.
    chairman_office_setup();
    const auto shelf = [] {
        std::vector<uint8_t> out;
        for (int y = 91; y <= 300; ++y)
            for (int x = 415; x <= 615; ++x) out.push_back(screen_buffer(0)[y * SCREEN_W + x]);
        return out;
    };
    const std::vector<uint8_t> drawn = shelf();
    copy_image_to_buffer(picture_buffer());
    const std::vector<uint8_t> bare = shelf();
    for (std::size_t t = 0; t < 6; ++t)
        if (want[t]) draw_sprite(TROPHY_FRAME[t], TROPHY_X[t], TROPHY_Y[t]);
    EXPECT_EQ(drawn, shelf());
    EXPECT_NE(drawn, bare);
    // Only completed seasons count: the current season's row once its review
    // wrote it, and no row past it.
    // An edition without a league cup never shows its trophy.
    won(3, HONOURS_LEAGUE_CUP, own());
    EXPECT_EQ(trophies_won(own())[5], EDITION.league_cup_rounds != 0);
    calendar.season = 1;
    EXPECT_FALSE(trophies_won(own())[1]) << "season 2's Cup Winners Cup is not completed yet";
    EXPECT_TRUE(trophies_won(own())[0]);
}

TEST_F(ChairmanOfficeTest, WalkingInAnswersTheSummonsAndTheChairmanSpeaksOnce) {
    ManagerSlot& slot = current_slot();
    slot.chairman_summons = 2;
    slot.sponsor = 3;
    set_text(sponsors[2].name, "Zibblo");
    TextLog log;
    chairman_office_setup();
    EXPECT_EQ(slot.chairman_summons, 0);
    const TextLog::Drawn* name = log.find("Zibblo");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->colour, 72);
    EXPECT_EQ(name->y, 128);
    // The talk in its panel; Esc then leaves for the main screen.
    add_script("wait 20\nsnapshot talk.png\nwait 2000\nkey esc\n");
    chairman_office_loop();
    EXPECT_EQ(desk_state().room, ROOM_MAIN);
    ASSERT_EQ(log.rendered.size(), 1u);
    EXPECT_EQ(log.rendered[0].x, 170);
    EXPECT_EQ(log.rendered[0].y, 385);
    EXPECT_GE(log.rendered[0].number, 629);
    const PalettePicture shot = snapshot("talk.png");
    ASSERT_EQ(shot.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES));
    // The panel's shadow right of its lower edge, in the panel shadow colour.
    EXPECT_EQ(shot.pixels[474 * SCREEN_W + 495], 79);
    // The display's DAC holds the club's two colours' shades.
    const Club& club = clubs[static_cast<std::size_t>(own())];
    ASSERT_EQ(shot.palette.size(), 768u);
    for (int k = 0; k < 4; ++k) {
        const KitColourShade first = KIT_COLOUR_SHADES[static_cast<std::size_t>((club.kit_colours & 15) % 8)][k];
        const KitColourShade second =
            KIT_COLOUR_SHADES[static_cast<std::size_t>((club.second_kit_colours & 15) % 8)][k];
        const auto dac = [&](int entry, int c) { return shot.palette[static_cast<std::size_t>(entry * 3 + c)] >> 2; };
        EXPECT_EQ(dac(144 + k, 0), first.red * 63 / 100);
        EXPECT_EQ(dac(144 + k, 2), first.blue * 63 / 100);
        EXPECT_EQ(dac(128 + k, 1), second.green * 63 / 100);
    }
    // Back from a screen of the office the room is not drawn afresh: no talk.
    desk_state().room = ROOM_CHAIRMAN;
    chairman_office_setup();
    add_script("wait 100\nkey esc\n");
    chairman_office_loop();
    EXPECT_EQ(log.rendered.size(), 1u);
}

TEST_F(ChairmanOfficeTest, TheSponsorsNameReadsOnItsBoard) {
    current_slot().sponsor = 3;
    set_text(sponsors[2].name, "Zibblo Foods");
    chairman_office_setup();
    add_script("wait 2000\nsnapshot office.png\nkey esc\n");
    chairman_office_loop();
    const PalettePicture shot = snapshot("office.png");
    EXPECT_GE(text_contrast(shot, "Zibblo Foods", 129, 128, newfont8, true), 100);
    EXPECT_GE(text_ground_plainness(shot, "Zibblo Foods", 129, 128, newfont8, true), 95);
}

TEST_F(ChairmanOfficeTest, HotAreasLeadToTheirScreens) {
    const ScreenCodes& c = SCREEN_CODES;
    struct Case {
        const char* what;
        int x, y;
        int32_t hotspot;
    };
    const Case cases[] = {
        {"trophies", 500, 150, c.honours_list}, {"shirt", 50, 120, c.sponsor},
        {"sponsor board", 120, 130, c.sponsor}, {"ticket book", 200, 370, c.ticket_prices},
        {"folder", 120, 345, c.advertising},
    };
    chairman_office_setup();
    add_script("wait 2000\nkey esc\n");  // the talk of the visit
    chairman_office_loop();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        desk_state().room = ROOM_CHAIRMAN;
        chairman_office_setup();
        add_script("wait 30\nmove " + std::to_string(k.x) + " " + std::to_string(k.y) + "\nwait 30\nclick left\n");
        chairman_office_loop();
        EXPECT_EQ(desk_state().room, ROOM_CHAIRMAN);
        EXPECT_EQ(desk_state().hotspot, k.hotspot);
        drain_input();
    }
    // The clock chimes and leads nowhere: the room stays until Esc.
    desk_state().room = ROOM_CHAIRMAN;
    chairman_office_setup();
    add_script("wait 30\nmove 585 290\nwait 30\nclick left\nwait 100\nclick left\nwait 100\nkey esc\n");
    chairman_office_loop();
    EXPECT_EQ(desk_state().room, ROOM_MAIN);
    EXPECT_EQ(desk_state().hotspot, 0);
}

TEST_F(ChairmanOfficeTest, HonoursListRowsWindowAndCompetitions) {
    const int other = own() == 0 ? 1 : 0;
    // The arrows' place as each case shows it.
    std::vector<std::vector<uint8_t>> arrow_area;
    for (const int seasons : {0, 16, 17}) {
        SCOPED_TRACE(seasons);
        for (auto& row : honours_rows) row.fill(-1);
        calendar.season = seasons;
        for (int s = 0; s < seasons; ++s) {
            won(s, 0, s % 2 == 0 ? own() : other);
            won(s, 1, s % 2 == 0 ? other : own());
        }
        ASSERT_EQ(completed_seasons(), seasons);
        TextLog log;
        // Two clicks on the right arrow, then the previous competition.
        add_script(
            "wait 20\nsnapshot honours.png\nmove 330 384\nwait 10\nclick left\nwait 10\nclick left\nwait 20\n"
            "snapshot scrolled.png\nmove 110 80\nwait 10\nclick left\nwait 20\nkey esc\n");
        honours_list_screen();
        EXPECT_EQ(desk_state().hotspot, 0);
        EXPECT_TRUE(log.has_exact(HONOURS_TITLES[0]));
        EXPECT_TRUE(log.has_exact("Runner Up"));
        EXPECT_TRUE(log.has_exact(HONOURS_TITLES.back())) << "back from the first competition: the last";
        const PalettePicture shot = snapshot("honours.png");
        ASSERT_EQ(shot.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES));
        std::vector<uint8_t> area;
        for (int y = 374; y <= 394; ++y)
            for (int x = 302; x <= 345; ++x) area.push_back(shot.pixels[static_cast<std::size_t>(y * SCREEN_W + x)]);
        arrow_area.push_back(area);
        if (seasons == 0) {
            EXPECT_FALSE(log.has("199")) << "no rows";
            continue;
        }
        // The newest season on top, 1995 + S; the club's side of each row
        // carries the bar.
        const auto bar_at = [](const PalettePicture& p, int x) {
            return p.pixels[static_cast<std::size_t>(125 * SCREEN_W + x)] == 69;
        };
        const bool top_is_own = (seasons - 1) % 2 == 0;
        EXPECT_EQ(bar_at(shot, 335), top_is_own);
        EXPECT_EQ(bar_at(shot, 525), !top_is_own);
        // The window moves past 16 seasons, once, to S - 16.
        const PalettePicture moved = snapshot("scrolled.png");
        ASSERT_EQ(moved.pixels.size(), static_cast<std::size_t>(SCREEN_BYTES));
        const int first = seasons > 16 ? 1 : 0;
        EXPECT_EQ(bar_at(moved, 335), (seasons - 1 - first) % 2 == 0);
        // 1996, the oldest, on the last line once the window reaches it, and
        // again with the other competition's rows.
        EXPECT_EQ(log.count_exact("1996"), 2);
        EXPECT_EQ(log.count_exact(std::to_string(1995 + seasons)), seasons > 16 ? 1 : 2);
    }
    ASSERT_EQ(arrow_area.size(), 3u);
    EXPECT_EQ(arrow_area[0], arrow_area[1]) << "no arrows for 0 and 16 seasons";
    EXPECT_NE(arrow_area[1], arrow_area[2]) << "arrows for 17";
}

// Each edition's pages in the arrows' order: the title, and the clubs of the
// honours words of its winner and runner-up.
struct HonoursPage {
    const char* title;
    int winner, runner_up;
};
std::vector<HonoursPage> expected_honours_pages() {
    if constexpr (EDITION.id == EditionId::French)
        return {{"Division One History", 0, 1},
                {"Division Two History", 2, 5},
                {"CN 1 Groupe A History", 3, 6},
                {"CN 1 Groupe B History", 4, 7},
                {"Coupe De France History", 8, 9},
                {"Coupe De Ligue History", 10, 11},
                {"European Champions Cup History", 12, 13},
                {"Cup Winner Cup History", 14, 15},
                {"UEFA Cup History", 16, 17}};
    else if constexpr (EDITION.id == EditionId::German)
        return {{"1. Bundesliga History", 0, 1},        {"2. Bundesliga History", 2, 7},
                {"Regionalliga Sudwest History", 3, 8}, {"Regionalliga Sud History", 4, 9},
                {"Regionalliga Nord History", 5, 10},   {"Regionalliga Nordost History", 6, 11},
                {"DFB-Pokal History", 12, 13},          {"European Champions Cup History", 16, 17},
                {"Cup Winner Cup History", 18, 19},     {"UEFA Cup History", 20, 21}};
    else
        return {{"Premiership History", 0, 1},      {"Division One History", 2, 6},
                {"Division Two History", 3, 7},     {"Division Three History", 4, 8},
                {"Conference History", 5, 9},       {"FA Cup History", 10, 11},
                {"League Cup History", 12, 13},     {"European Champions Cup History", 14, 15},
                {"Cup Winner Cup History", 16, 17}, {"UEFA Cup History", 18, 19}};
}

TEST_F(ChairmanOfficeTest, TheHonoursListReadsOverTheOffice) {
    calendar.season = 17;
    for (int s = 0; s < 17; ++s) won(s, 0, s % 2 == 0 ? own() : 1 - own() % 2);
    // Through the desk, as the trophies' hot area leads there, and a step of
    // the right arrow, which redraws the rows alone.
    desk_state().hotspot = SCREEN_CODES.honours_list;
    add_script("wait 30\nsnapshot full.png\nmove 330 384\nwait 10\nclick left\nwait 20\nsnapshot rows.png\nkey esc\n");
    run_desk_pass();
    for (const auto& [name, first] : {std::pair{"full.png", 0}, std::pair{"rows.png", 1}}) {
        SCOPED_TRACE(name);
        const PalettePicture shot = snapshot(name);
        for (const auto& [heading, x] :
             {std::pair{"Year", 120}, std::pair{"Winner", 170}, std::pair{"Runner Up", 360}}) {
            EXPECT_GE(text_contrast(shot, heading, x, 102, newfont), 100) << heading;
            EXPECT_GE(text_ground_plainness(shot, heading, x, 102, newfont), 95) << heading;
        }
        for (int n = 0; n < 16; ++n) {
            const std::string year = std::to_string(1995 + 17 - first - n);
            EXPECT_GE(text_contrast(shot, year, 120, 123 + 15 * n, newfont), 100) << year;
            EXPECT_GE(text_ground_plainness(shot, year, 120, 123 + 15 * n, newfont), 95) << year;
        }
    }
}

TEST_F(ChairmanOfficeTest, HonoursPagesStepForwardThroughTheEditionsCompetitionsAndWrap) {
    const std::vector<HonoursPage> pages = expected_honours_pages();
    calendar.season = 1;
    // Word w of the one completed season names club 10 + w.
    for (int w = 0; w < EDITION.honours_row_words; ++w) won(0, w, 10 + w);
    TextLog log;
    std::string script = "wait 20\n";
    for (std::size_t k = 0; k < pages.size(); ++k) script += "move 523 80\nwait 10\nclick left\nwait 20\n";
    add_script(script + "key esc\n");
    honours_list_screen();

    // The pages as drawn: each title (drawn just before the "Year" heading)
    // with the clubs of its one row.
    std::vector<std::string> titles;
    std::vector<std::pair<std::string, std::string>> clubs_of_page;
    for (std::size_t i = 1; i < log.drawn.size(); ++i) {
        const TextLog::Drawn& d = log.drawn[i];
        if (d.text == "Year") {
            titles.push_back(log.drawn[i - 1].text);
            clubs_of_page.emplace_back();
        } else if (!titles.empty() && d.y == 123 && d.x == 170) {
            clubs_of_page.back().first = d.text;
        } else if (!titles.empty() && d.y == 123 && d.x == 360) {
            clubs_of_page.back().second = d.text;
        }
    }
    ASSERT_EQ(titles.size(), pages.size() + 1) << log.all();
    for (std::size_t k = 0; k <= pages.size(); ++k) {
        const HonoursPage& want = pages[k % pages.size()];
        EXPECT_EQ(titles[k], want.title) << "page " << k;
        EXPECT_EQ(clubs_of_page[k].first, std::string(text_of(clubs[10 + want.winner].name))) << want.title;
        EXPECT_EQ(clubs_of_page[k].second, std::string(text_of(clubs[10 + want.runner_up].name))) << want.title;
    }
}

}  // namespace
}  // namespace vlm2::test
