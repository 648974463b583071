// What the season end shows and asks behind one interface: the review's
// videos and pages, and each manager's job screen with its choice. The
// screens draw them; tests and the headless runs answer them by script.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/seam.h"

namespace vlm2 {

inline constexpr int JOB_OFFERS = 10;

enum class ReviewFont : uint8_t { Default, Big, Small };
enum class ReviewAlign : uint8_t { Left, Centred, Right };

// One text of a review page, drawn at (x, y) in its font and colour.
struct ReviewText {
    std::string text;
    int x = 0;
    int y = 0;
    ReviewFont font = ReviewFont::Default;
    ReviewAlign align = ReviewAlign::Centred;
    uint8_t colour = 48;
    int clip_right = -1;  // a left-aligned text is cut at this x (-1 not cut)
};

// A whole "End Of Season" page: the title band with its title, the rules
// across the page at their y values and the texts.
struct ReviewPage {
    std::string title;
    std::vector<int> rules;
    std::vector<ReviewText> texts;
    bool fresh = false;  // drawn on a cleared buffer and faded in
};

// One job on offer: the club, the yearly wage and the contract years.
struct JobOffer {
    int club = -1;
    int32_t wage = 0;
    int years = 0;
};

// The job screen of one manager: the renewal (when offered) is row 0 and
// the other clubs' offers follow.
struct JobMarketView {
    std::string manager_name;
    bool approached = false;  // the contract still runs
    bool has_renewal = false;
    JobOffer renewal;
    std::array<JobOffer, JOB_OFFERS> offers{};
    int offer_count = 0;

    int rows() const { return offer_count + (has_renewal ? 1 : 0); }
    const JobOffer& row(int r) const {
        if (has_renewal) return r == 0 ? renewal : offers[static_cast<std::size_t>(r - 1)];
        return offers[static_cast<std::size_t>(r)];
    }
};

// The steps of "Next Season", in the order they run.
enum class SeasonChangeStep : uint8_t { Retirements, Review, Close, JobMarket, NewSeason, NewSeasonDone };

class SeasonEndPrompts {
public:
    virtual ~SeasonEndPrompts() = default;
    // The review's music and videos.
    virtual void fade_music() = 0;
    virtual void play_video(const char* file) = 0;
    virtual void restart_music() = 0;
    // The review begins (the room drawn is no longer on the screen) and ends
    // (the long promotion and relegation pass follows).
    virtual void begin_review() = 0;
    virtual void end_review() = 0;
    // Draws the page and waits for a key or a button.
    virtual void show_review_page(const ReviewPage& page) = 0;
    // The job screen; the row chosen, 0 .. view.rows() - 1.
    virtual int choose_job(const JobMarketView& view) = 0;
    // The screen of a manager nobody wants; waits for a key or a button.
    virtual void show_forced_retirement(const JobMarketView& view) = 0;
    // A step of the season's change begins (the job market once for each
    // manager, made current); NewSeasonDone when the new season is set up.
    virtual void begin_season_step(SeasonChangeStep step) = 0;
};

// The prompts in use. The default is a silent one that takes the first row
// (the renewal when offered, else the first offer); start-up installs the
// screens.
extern Seam<SeasonEndPrompts> season_end_prompts_seam;
inline SeasonEndPrompts& season_end_prompts() { return season_end_prompts_seam.get(); }

}  // namespace vlm2
