// The season end's screens drawn with the toolkit.
#include "top/season_end_dialogs.h"

#include <array>
#include <string>

#include "common/fixed_text.h"
#include "editions/edition.h"
#include "records/club_records.h"
#include "records/number_text.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/palette.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/dos/sound.h"
#include "shell/dos/startup.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"

namespace vlm2 {

namespace {

// Draws the season end's pages over the whole 640 by 480 screen and waits for the manager's
// answer. A page is built in draw target 0 on the panel from draw_full_screen_panel, copied out
// with present_rect, and then held until input comes. The job screen and the forced retirement
// share one heading, which also leaves the font and colour set for the lines below it. Font,
// colour, clip and target are the toolkit's shared state, so the order of the select and set calls
// matters.
constexpr int32_t TITLE_BAND_COLOUR = 40;
constexpr int32_t HEADING_COLOUR = 29;
constexpr int32_t TEXT_COLOUR = 48;
constexpr int32_t BAR_COLOUR = 17;
constexpr int32_t BAR_TEXT_COLOUR = 16;
constexpr int32_t PAGE_GROUND_COLOUR = 0;
constexpr int32_t JOB_CHOICE_ID = 1;

// The job screen's one hot spot, over the rows of offers.
constexpr std::array<HotspotButton, 2> JOB_HOTSPOTS{
    {{20, 72, 620, 247, JOB_CHOICE_ID, NO_HOT_KEY}, {-1, 0, 0, 0, 0, NO_HOT_KEY}}};

// A font value other than Big or Small falls back to newfont.
FontDescriptor* font_of(ReviewFont font) {
    switch (font) {
        case ReviewFont::Big:
            return &bigfont;
        case ReviewFont::Small:
            return &newfont8;
        default:
            return &newfont;
    }
}

// A clip_right of zero or more cuts the text at that column, for left-aligned text alone; a
// negative one means no cut. The full clip and newfont are put back at the end, but the colour
// stays as the text set it.
void draw_review_text(const ReviewText& t) {
    select_font(font_of(t.font));
    set_colour(t.colour);
    switch (t.align) {
        case ReviewAlign::Left:
            if (t.clip_right >= 0) set_clip_rect(0, 0, t.clip_right, 479);
            draw_text(t.text, t.x, t.y);
            set_clip_rect(0, 0, 639, 479);
            break;
        case ReviewAlign::Right:
            draw_text_right(t.text, t.x, t.y);
            break;
        case ReviewAlign::Centred:
            draw_text_centred(t.text, t.x, t.y);
            break;
    }
    select_font(&newfont);
}

// The frame every full-screen page of the season end starts from, on a
// black ground, as a panel over a cleared screen is: the screen left behind
// (the main screen with its navigation bar) must not show through the
// headings and lines.
void draw_full_screen_panel() {
    // Target and clip come first, since the screen before may have left others. The fill stops
    // short of the panel's edges, so its frame stays visible.
    set_draw_target(0);
    set_clip_rect(0, 0, 639, 479);
    draw_panel(0, 0, 639, 479);
    set_colour(PAGE_GROUND_COLOUR);
    fill_rect(1, 1, 635, 475);
}

// A club number out of range gives an empty text, so a row shows a blank instead of reading past
// the table.
std::string club_name_of(int club) {
    if (club < 0 || club >= ALL_CLUBS) return {};
    return std::string(text_of(clubs[static_cast<std::size_t>(club)].name));
}

std::string short_division_of(int club) {
    if (club < 0 || club >= ALL_CLUBS) return {};
    // The division is checked as well, because it indexes the edition's short names.
    const int d = clubs[static_cast<std::size_t>(club)].division;
    if (d < 0 || d >= DIVISIONS) return {};
    return std::string(EDITION.division_short_names[static_cast<std::size_t>(d)]);
}

// The heading lines of the job screen and the pointer for choosing.
void draw_job_heading(const JobMarketView& view) {
    // Presents nothing: the caller adds its own lines, in the newfont and TEXT_COLOUR left
    // selected here, and then presents the screen.
    draw_full_screen_panel();
    draw_hrule(1, 50, 635);
    select_font(&newfont);
    set_colour(HEADING_COLOUR);
    draw_text_centred(
        view.manager_name + (view.approached ? " - You have been approached" : " - Your contract has expired"), 320,
        12);
    draw_text_centred(view.approached ? "by another club" : "Clubs interested in you", 320, 28);
    set_colour(TEXT_COLOUR);
    set_pointer_arrow();
}

}  // namespace

// Without the vlm2:: these three methods would call themselves without end.
void ScreenSeasonEndPrompts::fade_music() { vlm2::fade_music(); }
void ScreenSeasonEndPrompts::play_video(const char* file) { vlm2::play_video(file); }
void ScreenSeasonEndPrompts::restart_music() { vlm2::restart_music(); }

void ScreenSeasonEndPrompts::begin_review() {
    set_draw_target(0);
    set_clip_rect(0, 0, 639, 479);
}

// The pointer stays busy until something sets the arrow again, as the job heading and the
// NewSeasonDone step do.
void ScreenSeasonEndPrompts::end_review() { set_pointer_busy(); }

void ScreenSeasonEndPrompts::show_review_page(const ReviewPage& page) {
    set_draw_target(0);
    set_clip_rect(0, 0, 639, 479);
    if (page.fresh) clear_target_buffer();
    draw_full_screen_panel();
    set_colour(TITLE_BAND_COLOUR);
    fill_rect(1, 1, 635, 26);
    for (const int y : page.rules) draw_hrule(1, y, 635);
    draw_title_text_centred(page.title, 320, 8);
    for (const ReviewText& t : page.texts) draw_review_text(t);
    present_rect(0, 0, 639, 479);
    // The fade comes after the present, so the finished page is what appears. A page that isn't
    // fresh replaces the last one at once, with no clearing or fade.
    if (page.fresh) fade_in_palette(palette_state().working);
    wait_for_input();
}

// Returns the index of the chosen row, from 0 to rows - 1. The view must hold at least one offer,
// since without rows no press can end the loop.
int ScreenSeasonEndPrompts::choose_job(const JobMarketView& view) {
    draw_job_heading(view);
    draw_text("Div", 130, 54);
    draw_text("Club", 170, 54);
    draw_text_centred("Contract", 420, 54);
    draw_text("Wages", 460, 54);
    draw_hrule(1, 70, 635);
    const int rows = view.rows();
    for (int r = 0; r < rows; ++r) {
        const JobOffer& offer = view.row(r);
        const int y = 74 + 16 * r;
        draw_text(short_division_of(offer.club), 130, y);
        draw_text(club_name_of(offer.club), 170, y);
        draw_text(std::to_string(offer.years), 440, y);
        // The yearly wage with its thousands separators only.
        std::array<char, NUMBER_TEXT_SIZE> buffer{};
        draw_text(format_number(buffer, offer.wage, NUMBER_GROUPED), 460, y);
    }
    // The bar follows the last row: with 5 offers it starts from 154 and fills 157 to 178.
    const int bar = 74 + 16 * rows;
    set_colour(BAR_COLOUR);
    fill_rect(1, bar + 3, 635, bar + 24);
    draw_hrule(1, bar + 3, 635);
    draw_hrule(1, bar + 24, 635);
    set_colour(BAR_TEXT_COLOUR);
    draw_text_centred("Select Club To Join", 320, bar + 8);
    present_rect(0, 0, 639, 479);

    // Only a left press on a row chooses; there is no way out without one.
    for (;;) {
        if (poll_input() != INPUT_LEFT_PRESS) continue;
        if (hit_button_table(JOB_HOTSPOTS.data()) != JOB_CHOICE_ID) continue;
        // The hot spot covers a fixed area, so presses below the last offer are turned away here.
        // A press at y 110 gives 34 / 16, row 2; y 72 to 75 gives a small negative number that the
        // division cuts to row 0.
        const int row = (pointer_state().y - 76) / 16;
        if (row >= 0 && row < rows) return row;
    }
}

void ScreenSeasonEndPrompts::show_forced_retirement(const JobMarketView& view) {
    draw_job_heading(view);
    draw_text_centred(view.manager_name + " - No club requires your services.", 320, 60);
    draw_text_centred("So you are forced to retire.", 320, 76);
    present_rect(0, 0, 639, 479);
    wait_for_input();
}

ScreenSeasonEndPrompts& screen_season_end_prompts() {
    // Built on the first call and kept until the program ends, so a seam can hold its address.
    static ScreenSeasonEndPrompts prompts;
    return prompts;
}

// Steps other than these two leave the pointer as it is.
void ScreenSeasonEndPrompts::begin_season_step(SeasonChangeStep step) {
    if (step == SeasonChangeStep::NewSeason) set_pointer_busy();
    if (step == SeasonChangeStep::NewSeasonDone) set_pointer_arrow();
}

}  // namespace vlm2
