// "Next Season" on the main screen on the last day of a played English
// season: the last manager's button, and the season's change it runs.
#include <algorithm>
#include <string>
#include <vector>

#include "headless_prompts.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "season/season_end_prompts.h"
#include "season/team_selection.h"
#include "season/turn_end.h"
#include "shell/desk_fixture.h"
#include "shell/dos/input.h"
#include "shell/dos/sound.h"
#include "shell/toolkit/rooms.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/widgets.h"
#include "top/main_screen.h"

namespace vlm2::test {
namespace {

static_assert(EDITION.id == EditionId::English, "the English season: built into the English edition only");

using MainScreenSeasonTest = DeskTest;

// Logs each step of the season's change with the manager then current.
class StepLog final : public SeasonEndPrompts {
public:
    std::vector<std::pair<SeasonChangeStep, int>> steps;
    void fade_music() override {}
    void play_video(const char*) override {}
    void restart_music() override {}
    void begin_review() override {}
    void end_review() override {}
    void show_review_page(const ReviewPage&) override {}
    int choose_job(const JobMarketView&) override { return 0; }
    void show_forced_retirement(const JobMarketView&) override {}
    void begin_season_step(SeasonChangeStep step) override { steps.emplace_back(step, current_manager); }
};

TEST_F(MainScreenSeasonTest, NextSeasonIsTheLastManagersOnTheSeasonsLastDayAndChangesTheSeason) {
    start_game(2);
    {
        HeadlessTurnPrompts turns;
        HeadlessBidPrompts bids;
        const ScopedSeam<TurnPrompts> turn_seam(turn_prompts_seam, turns);
        const ScopedSeam<BidPrompts> bid_seam(bid_prompts_seam, bids);
        for (long turns_taken = 0; day_type_of(calendar.day) != DayType::SeasonEnd; ++turns_taken) {
            ASSERT_LT(turns_taken, 200000) << "the season never reached its last day";
            ManagerSlot& ms = current_slot();
            pick_computer_team(ms.club);
            ms.chairman_summons = 0;
            end_turn();
            ASSERT_EQ(manager_count, 2);
        }
    }
    StepLog log;
    const ScopedSeam<SeasonEndPrompts> season_seam(season_end_prompts_seam, log);
    const int32_t season = calendar.season;

    // Manager 1 first: no button; a click there does what the ground beneath does (nothing).
    current_manager = 0;
    EXPECT_FALSE(next_season_due());
    desk_state() = DeskState{};
    main_screen_setup();
    add_script("wait 20\nmove 600 470\nwait 5\nclick left\nwait 20\nkey esc\nwait 20\nkey n\n");
    main_screen();
    EXPECT_TRUE(log.steps.empty());
    EXPECT_EQ(calendar.season, season);
    int text = 0;
    const uint8_t* shown = platform::last_presented_frame().pixels;
    for (int y = 458; y < 475; ++y)
        for (int x = 540; x < 630; ++x) text += shown[y * SCREEN_W + x] == DIALOG_TEXT_COLOUR;
    EXPECT_EQ(text, 0);

    // Manager 2: the button, and a click on it runs the season's change.
    current_manager = 1;
    EXPECT_TRUE(next_season_due());
    desk_state() = DeskState{};
    main_screen_setup();
    add_script("wait 20\nmove 600 470\nwait 5\nsnapshot button.png\nclick left\n");
    main_screen();
    text = 0;
    const PalettePicture button = snapshot("button.png");
    for (int y = 458; y < 475; ++y)
        for (int x = 540; x < 630; ++x)
            text += button.pixels[static_cast<std::size_t>(y * SCREEN_W + x)] == DIALOG_TEXT_COLOUR;
    EXPECT_GT(text, 30);  // "Next Season"

    using S = SeasonChangeStep;
    const std::vector<std::pair<S, int>> want = {{S::Retirements, 1},  {S::Review, 1},    {S::Close, 1},
                                                 {S::JobMarket, 0},    {S::JobMarket, 1}, {S::NewSeason, 1},
                                                 {S::NewSeasonDone, 0}};  // the new season starts with manager 1
    EXPECT_EQ(log.steps, want);
    EXPECT_EQ(calendar.season, season + 1);
    EXPECT_NE(day_type_of(calendar.day), DayType::SeasonEnd);
    EXPECT_EQ(desk_state().room, ROOM_MAIN);
    EXPECT_EQ(desk_state().hotspot, 0);
    EXPECT_EQ(desk_state().drawn_room, -1);  // drawn afresh for the new season
    ASSERT_NE(find_desk_handler(ROOM_MAIN, 0), nullptr);
    EXPECT_EQ(find_desk_handler(ROOM_MAIN, 0)->name, "main_screen");
}

}  // namespace
}  // namespace vlm2::test
