// The season end's screens on the headless host: an "End Of Season" page
// drawn and left on a key, the job screen answered only by a click on a row
// of offers, and the forced-retirement screen; each checked on the presented
// frame and kept as a PNG in the test's game directory.
#include "top/season_end_dialogs.h"

#include <cstring>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "dialog_fixture.h"
#include "platform/host.h"
#include "platform/png_writer.h"
#include "records/club_records.h"
#include "setup/load_file.h"
#include "shell/dos/fonts.h"
#include "shell/dos/palette.h"
#include "shell/dos/sprites.h"
#include "shell/dos/startup.h"
#include "support/legibility.h"
#include "support/png_reader.h"
#include "support/run_end.h"
#include "support/test_world.h"
#include "support/text_log.h"
#include "top/screen_dialogs.h"

namespace vlm2::test {
namespace {

class SeasonEndDialogsTest : public DialogTest {
protected:
    void begin(const std::string& input, int palette = 4) {
        build_test_world();
        start_dialog_screen("wait 300\n" + input + "\n", palette);
        std::memset(screen_buffer(1), 90, SCREEN_BYTES);
    }
    // The same in the main screen's palette, which the season end comes
    // from, with its navigation bar left in buffer B: the icons drawn as
    // stripes of white and black.
    void begin_over_bar(const std::string& input) {
        begin(input, 3);
        for (int y = 17; y <= 42; ++y)
            for (int x = 0; x < SCREEN_W; ++x) screen_buffer(1)[y * SCREEN_W + x] = (x / 3 + y) % 2 ? 15 : 0;
    }
    // A fresh "End Of Season" page with its rules and the champions' heading.
    static ReviewPage champions_page() {
        ReviewPage page;
        page.title = "End Of Season";
        page.rules = {26, 80};
        page.fresh = true;
        page.texts.push_back({"League Champions", 320, 30, ReviewFont::Default, ReviewAlign::Centred, 29});
        return page;
    }
    static JobMarketView two_rows() {
        JobMarketView v;
        v.manager_name = "Test Manager";
        v.approached = true;
        v.has_renewal = true;
        v.renewal = JobOffer{first_club_of_division(1), 66000, 3};
        v.offers[0] = JobOffer{first_club_of_division(0), 120000, 4};
        v.offer_count = 1;
        return v;
    }
};

TEST_F(SeasonEndDialogsTest, AnEndOfSeasonPageShowsItsBandRulesAndLines) {
    begin("key a");
    ReviewPage page = champions_page();
    page.texts.push_back({std::string(text_of(clubs[0].name)), 320, 50, ReviewFont::Big, ReviewAlign::Centred, 48});
    screen_season_end_prompts().show_review_page(page);
    EXPECT_GT(presented(40, 1, 1, 635, 26), 5000);  // the title band
    EXPECT_GT(presented(29, 200, 30, 440, 46), 0);  // the heading
    EXPECT_GT(presented(48, 100, 50, 540, 78), 0);  // the champion in the big font
    EXPECT_EQ(presented(29, 0, 100, 639, 479), 0);
    keep_png("review-page");
}

TEST_F(SeasonEndDialogsTest, OnlyAClickOnARowChoosesAJob) {
    struct Case {
        const char* input;
        int row;
    };
    // Rows lie at y 74 and 90; the bar below them from 109 to 130.
    // Row -1: nothing chosen, so the run ends on the screen once the script is used up.
    const Case cases[] = {
        {"move 300 80\nclick left", 0},
        {"move 300 116\nclick left\nwait 10\nkey esc", -1},
        {"move 300 116\nclick left\nwait 10\nkey 1\nwait 10\nkey esc\nwait 10\nmove 10 95\nclick left\nwait 10\n"
         "move 300 95\nclick right\nwait 10\nmove 300 95\nclick left",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        begin(c.input);
        int row = -1;
        EXPECT_EQ(ends_run([&] { row = screen_season_end_prompts().choose_job(two_rows()); }), c.row < 0);
        EXPECT_EQ(row, c.row);
        EXPECT_GT(presented(17, 1, 112, 635, 127), 5000);  // the "Select Club To Join" bar
        EXPECT_GT(presented(29, 100, 12, 540, 40), 0);     // the two heading lines
        EXPECT_GT(presented(48, 130, 74, 600, 104), 0);    // the rows
        keep_png("job-screen");
        next_case();
    }
}

TEST_F(SeasonEndDialogsTest, ThePagesStandOnASolidGroundOverTheNavigationBar) {
    begin_over_bar("key a");
    screen_season_end_prompts().show_review_page(champions_page());
    keep_png("review-over-bar");
    PalettePicture shot;
    ASSERT_TRUE(read_palette_png(game_ / "review-over-bar.png", shot));
    EXPECT_GE(text_contrast(shot, "League Champions", 320, 30, newfont, true), 80);
    EXPECT_GE(text_ground_plainness(shot, "League Champions", 320, 30, newfont, true), 95);
    next_case();

    begin_over_bar("move 300 80\nclick left");
    screen_season_end_prompts().choose_job(two_rows());
    keep_png("job-over-bar");
    ASSERT_TRUE(read_palette_png(game_ / "job-over-bar.png", shot));
    EXPECT_GE(text_contrast(shot, "by another club", 320, 28, newfont, true), 80);
    EXPECT_GE(text_ground_plainness(shot, "by another club", 320, 28, newfont, true), 95);
}

TEST_F(SeasonEndDialogsTest, TheWagesShowThousandsSeparatorsWithoutTheMoneySign) {
    begin("move 300 80\nclick left");
    TextLog log;
    screen_season_end_prompts().choose_job(two_rows());
    std::vector<std::string> wages;
    for (const TextLog::Drawn& d : log.drawn)
        if (d.x == 460 && d.y >= 74) wages.push_back(d.text);
    EXPECT_EQ(wages, (std::vector<std::string>{"66,000", "120,000"}));
}

TEST_F(SeasonEndDialogsTest, TheForcedRetirementScreenWaitsForAKey) {
    begin("key x");
    JobMarketView v;
    v.manager_name = "Test Manager";
    screen_season_end_prompts().show_forced_retirement(v);
    EXPECT_GT(presented(29, 100, 12, 540, 40), 0);
    EXPECT_GT(presented(48, 100, 60, 540, 90), 0);
    EXPECT_EQ(presented(17, 1, 100, 635, 479), 0);  // no bar: nothing to choose
    keep_png("forced-retirement");
}

}  // namespace
}  // namespace vlm2::test
