// The season end's screens: the review's videos with their music, the
// "End Of Season" pages, and each manager's job screen with its one hot
// spot over the rows of offers.
#pragma once

#include "season/season_end_prompts.h"

namespace vlm2 {

class ScreenSeasonEndPrompts final : public SeasonEndPrompts {
public:
    void fade_music() override;
    void play_video(const char* file) override;
    void restart_music() override;
    void begin_review() override;
    void end_review() override;
    void show_review_page(const ReviewPage& page) override;
    int choose_job(const JobMarketView& view) override;
    void show_forced_retirement(const JobMarketView& view) override;
    // The new season is set up under the busy pointer.
    void begin_season_step(SeasonChangeStep step) override;
};

// The screen prompts, for start-up to install with set_season_end_prompts.
ScreenSeasonEndPrompts& screen_season_end_prompts();

}  // namespace vlm2
