// The fixture of the end-of-season review tests: the test world with its
// season's tables filled and no manager, and the season-end prompts that
// log every call in order.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "club/valuation.h"
#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "season/cups.h"
#include "season/new_game.h"
#include "season/season_end.h"
#include "season/season_review.h"
#include "support/test_world.h"

namespace vlm2::test {

// Logs every call in order: "fade", "video NAME", "restart", "page TITLE".
class RecordingPrompts final : public SeasonEndPrompts {
public:
    std::vector<std::string> events;
    // Full copies of the pages, so tests can read texts, rules and flags after the review has
    // returned.
    std::vector<ReviewPage> pages;

    void fade_music() override { events.push_back("fade"); }
    void play_video(const char* file) override { events.push_back(std::string("video ") + file); }
    void restart_music() override { events.push_back("restart"); }
    // Calls with empty bodies leave no entry in events, so the sequences compared in expect_videos
    // hold music, videos and pages alone.
    void begin_review() override {}
    void end_review() override {}
    void show_review_page(const ReviewPage& page) override {
        events.push_back("page " + page.title);
        pages.push_back(page);
    }
    int choose_job(const JobMarketView&) override { return 0; }
    void show_forced_retirement(const JobMarketView&) override {}
    void begin_season_step(SeasonChangeStep) override {}
};

// Both the whole text and its height must match; column and font are not looked at.
inline bool has_text(const ReviewPage& page, const std::string& text, int y) {
    return std::any_of(page.texts.begin(), page.texts.end(),
                       [&](const ReviewText& t) { return t.text == text && t.y == y; });
}

// Tests set winners, managers and retired players after SetUp, run the review and read the results
// from prompts and the club records.
class SeasonReview : public ::testing::Test {
protected:
    void SetUp() override {
        test::build_test_world();
        fill_season_money_tables();
        fill_division_tables();
        for (int d = 0; d < DIVISIONS; ++d) clubs_per_division[d] = EDITION.division_sizes[d];
        competition_winners = CompetitionWinners{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, {}};
        competition_winners.play_off_winners.fill(NO_CLUB);
        // The review adds to these points, so starting at zero lets a test read the awards
        // directly.
        for (Club& c : clubs) c.standing_points = 0;
        manager_count = 0;
        player_of_the_year = top_scorer = NO_PLAYER_OF_SEASON;
        // From here on the review's prompts reach the recorder.
        seam_.emplace(season_end_prompts_seam, prompts);
    }
    // Both the division and the place count from 0, so place(0, 0) is the champion.
    static int place(int d, int p) { return division_table[d][p]; }
    // Counts upwards from the bottom: in a division of 18, last(d) is index 17 and last(d, 2)
    // index 15. It relies on clubs_per_division, which SetUp fills.
    static int last(int d, int k = 0) { return division_table[d][clubs_per_division[d] - 1 - k]; }
    static std::string name(int c) { return std::string(text_of(clubs[c].name)); }
    // Managers take slots in the order of the calls, starting with an empty retirement list.
    void manage(int club) {
        manager_slots[manager_count].club = club;
        manager_slots[manager_count].retired_count = 0;
        ++manager_count;
    }
    // The events before the review's first two pages with managers at the
    // case's clubs: `before_page_one`, the first page, `before_page_two`,
    // the second page.
    struct VideoCase {
        std::vector<int> clubs;
        std::vector<std::string> before_page_one;
        std::vector<std::string> before_page_two;
    };
    // Runs the review once per case on the same world, so club points pile up from case to case
    // and are not compared here. Each case needs at least one club, as the failure message names
    // the first.
    void expect_videos(const std::vector<VideoCase>& cases) {
        for (const VideoCase& c : cases) {
            manager_count = 0;
            for (int club : c.clubs) manage(club);
            prompts.events.clear();
            prompts.pages.clear();
            show_end_of_season_review();
            std::vector<std::string> expected = c.before_page_one;
            expected.push_back("page End Of Season");
            expected.insert(expected.end(), c.before_page_two.begin(), c.before_page_two.end());
            expected.push_back("page End Of Season");
            // Compares just as many events as expected and ignores later ones. The smaller size
            // keeps the range inside events when too few were logged; the shorter list then fails
            // the comparison.
            const auto seen = static_cast<long>(std::min(expected.size(), prompts.events.size()));
            EXPECT_EQ(std::vector<std::string>(prompts.events.begin(), prompts.events.begin() + seen), expected)
                << "managers at " << name(c.clubs[0]);
        }
    }

    RecordingPrompts prompts;
    // Declared after prompts and therefore destroyed before it, so the seam ends while the
    // recorder still exists.
    std::optional<ScopedSeam<SeasonEndPrompts>> seam_;
};

}  // namespace vlm2::test
