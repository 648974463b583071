// The season-end prompts in use, and the silent ones of a run without screens.
#include "season/season_end_prompts.h"

namespace vlm2 {

namespace {

// Without screens: no music or video, pages unseen, the first row taken.
class SilentSeasonEndPrompts final : public SeasonEndPrompts {
public:
    void fade_music() override {}
    void play_video(const char*) override {}
    void restart_music() override {}
    void begin_review() override {}
    void end_review() override {}
    void show_review_page(const ReviewPage&) override {}
    int choose_job(const JobMarketView&) override { return 0; }
    void show_forced_retirement(const JobMarketView&) override {}
    void begin_season_step(SeasonChangeStep) override {}
};

SilentSeasonEndPrompts silent_prompts;

}  // namespace

constinit Seam<SeasonEndPrompts> season_end_prompts_seam{silent_prompts};

}  // namespace vlm2
