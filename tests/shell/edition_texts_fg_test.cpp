// Every French and German title, heading and name the screens draw for
// their editions, drawn in its place's font: no character without a glyph,
// and no text past the area it stands in.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "admin/honours_list.h"
#include "records/league_tables.h"
#include "season/cups.h"
#include "season/season_end_prompts.h"
#include "season/season_review.h"
#include "shell/desk_fixture.h"
#include "shell/dos/fonts.h"
#include "shell/toolkit/text.h"
#include "squad/office_lists.h"
#include "teletext/teletext_frame.h"

namespace vlm2::test {
namespace {

static_assert(EDITION.id != EditionId::English, "the French and German texts only");

// A text, its font and the span of x it must stay in once placed: from x
// (left-aligned), or centred on cx.
struct Placed {
    std::string text;
    FontDescriptor* font;
    int32_t x;  // left edge, or the centre when centred
    bool centred;
    int32_t area_left, area_right;
};

// Collects the review's pages as the screens would draw them.
class PageCollector final : public SeasonEndPrompts {
public:
    std::vector<ReviewPage> pages;
    void fade_music() override {}
    void play_video(const char*) override {}
    void restart_music() override {}
    void begin_review() override {}
    void end_review() override {}
    void show_review_page(const ReviewPage& page) override { pages.push_back(page); }
    int choose_job(const JobMarketView&) override { return 0; }
    void show_forced_retirement(const JobMarketView&) override {}
    void begin_season_step(SeasonChangeStep) override {}
};

std::vector<std::string> teletext_titles() {
    using teletext::division_name;
    std::vector<std::string> t;
    for (int d = 0; d < DIVISIONS; ++d) {
        const std::string n(division_name(d));
        for (const char* tail : {" Tables", " Tables - Home", " Tables - Away", " Fixtures", " Results",
                                 " Current Form", " Manager of the Month Awards", " Manager of the Year Awards"})
            t.push_back(n + tail);
        t.push_back("Top scorers in " + n);
        t.push_back("Top players in " + n);
    }
    for (const char* s :
         {"European Cup Groups", "European Cup Groups - Home", "European Cup Groups - Away", "European Cup Fixtures",
          "Cup winners Cup Fixtures", "UEFA Cup Fixtures", "European Cup results", "Cup Winners Cup results",
          "UEFA Cup results", "Manager Of The Month Awards", "Manager Of The Year Awards"})
        t.push_back(s);
    t.push_back(std::string(EDITION.national_cup_name) + " Fixtures");
    t.push_back(std::string(EDITION.national_cup_name) + " Results");
    if (EDITION.league_cup_rounds != 0) {
        t.push_back(std::string(EDITION.league_cup_name) + " Fixtures");
        t.push_back(std::string(EDITION.league_cup_name) + " Results");
    }
    t.push_back(std::string(EDITION.national_squad_headings[1]));
    t.push_back(std::string(EDITION.national_squad_headings[2]));
    return t;
}

std::vector<std::string> round_names() {
    if constexpr (EDITION.id == EditionId::French)
        return {"1st Round",
                "2nd Round",
                "3rd Round",
                "4th Round",
                "5th Round",
                "6th Round",
                "Semi Final",
                "Final",
                "1st Round Replays",
                "2nd Round Replays",
                "3rd Round Replays",
                "4th Round Replays",
                "5th Round Replays",
                "6th Round Replays",
                "Semi Final Replays",
                "Final Replay",
                "No Replays This Round"};
    else
        return {"1st Round", "2nd Round", "3rd Round", "4th Round", "5th Round", "Semi Final", "Final"};
}

class EditionTexts : public DeskTest {
protected:
    void SetUp() override { start_game(1); }

    // Where a text fails: a character the font has no glyph for, or ink past its area.
    static std::string fault(const Placed& p) {
        for (const char c : p.text) {
            const auto u = static_cast<uint8_t>(c);
            if (u != ' ' && glyph_index(*p.font, u) == 0)
                return "no glyph for character " + std::to_string(u) + " in \"" + p.text + "\"";
        }
        FontDescriptor* before = current_font();
        select_font(p.font);
        const int32_t width = text_width(p.text);
        select_font(before);
        const int32_t left = p.centred ? p.x - width / 2 : p.x;
        if (left < p.area_left || left + width > p.area_right)
            return "\"" + p.text + "\" spans x " + std::to_string(left) + " to " + std::to_string(left + width) +
                   ", outside " + std::to_string(p.area_left) + " to " + std::to_string(p.area_right);
        return {};
    }
    static void check(const std::vector<Placed>& texts) {
        for (const Placed& p : texts) {
            const std::string f = fault(p);
            EXPECT_TRUE(f.empty()) << f;
        }
    }
};

TEST_F(EditionTexts, TeletextTitlesMenusAndRoundNamesFitTheirPlaces) {
    std::vector<Placed> texts;
    // Titles centred at x 320 between the page's side borders.
    for (const std::string& t : teletext_titles()) texts.push_back({t, &newfont, 320, true, 16, 623});
    for (const std::string& r : round_names()) texts.push_back({r, &newfont, 320, true, 16, 623});
    // Menu entries in the big font: the left column ends before the right
    // column's page numbers, the right one and the centred ones inside the borders.
    for (int d = 0; d < DIVISIONS; ++d) {
        const std::string n(teletext::division_name(d));
        texts.push_back({n, &bigfont, d % 2 == 0 ? 128 : 408, false, d % 2 == 0 ? 128 : 408, d % 2 == 0 ? 356 : 623});
    }
    texts.push_back({"European cup", &bigfont, 128, false, 128, 356});
    texts.push_back({"Cup Winners Cup", &bigfont, 408, false, 408, 623});
    texts.push_back({"UEFA Cup", &bigfont, 344, true, 16, 623});
    texts.push_back({"European cup", &bigfont, 344, true, 16, 623});
    if constexpr (EDITION.id == EditionId::French) {
        texts.push_back({"Coupe de France", &bigfont, 128, false, 128, 356});
        texts.push_back({"Coupe de Ligue", &bigfont, 408, false, 408, 623});
    } else {
        texts.push_back({"DFB-Pokal", &bigfont, 344, true, 16, 623});
    }
    texts.push_back({std::string(EDITION.national_squad_headings[0]), &bigfont, 168, false, 168, 623});
    check(texts);
}

TEST_F(EditionTexts, HonoursTitlesAndFixtureCompetitionsFitTheirPanels) {
    std::vector<Placed> texts;
    for (const std::string_view t : HONOURS_TITLES) texts.push_back({std::string(t), &titlefnt, 320, true, 120, 515});
    for (const std::string_view c : FIXTURE_COMPETITIONS)
        texts.push_back({std::string(c), &newfont, 430, false, 430, 578});
    check(texts);
}

// The review's first three pages as the edition's tables make them, with
// the longest club names of the world in the places of the clubs.
TEST_F(EditionTexts, ReviewHeadingsAndNamesFitThePage) {
    PageCollector pages;
    ScopedSeam<SeasonEndPrompts> seam(season_end_prompts_seam, pages);
    for (int d = 0; d < DIVISIONS; ++d) clubs_per_division[d] = EDITION.division_sizes[d];
    // The longest names in the first places of every division and in the finals.
    int longest = 0;
    for (int c = 1; c < LEAGUE_CLUBS; ++c)
        if (text_of(clubs[c].name).size() > text_of(clubs[longest].name).size()) longest = c;
    for (int d = 0; d < DIVISIONS; ++d) division_table[d][0] = static_cast<uint8_t>(longest);
    competition_winners.national_cup_winner = longest;
    competition_winners.league_cup_winner = longest;
    manager_count = 0;
    show_end_of_season_review();
    ASSERT_GE(pages.pages.size(), 3u);
    std::vector<Placed> texts;
    for (std::size_t k = 0; k < 3; ++k)
        for (const ReviewText& t : pages.pages[k].texts) {
            FontDescriptor* font = t.font == ReviewFont::Big ? &bigfont : &newfont;
            texts.push_back({t.text, font, t.x, t.align == ReviewAlign::Centred, 2, 634});
        }
    EXPECT_GT(texts.size(), 10u);
    check(texts);
}

}  // namespace
}  // namespace vlm2::test
