// The newspaper's words from this edition's game.txt: every message number
// the newspaper draws from each stored slot has its text, every number the
// code queues for a message page (as scripts/list-queued-messages reads them
// from the sources) renders a page, and the stories queued to every manager
// (the month's awards, the season's close) render with the month, the
// winners and the year they name.
#include "news/newspaper_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "club/game_text.h"
#include "common/fixed_text.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/message_queues.h"
#include "season/monthly_awards.h"
#include "season/season_end.h"
#include "shell/shell_fixture.h"
#include "support/test_world.h"
#include "top/message_screens.h"

namespace vlm2::test {
namespace {

class NewspaperTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_path_ = game_text_path();
        set_game_text_path((built_game_directory() / "game.txt").string());
        build_test_world();
        manager_count = 1;
        current_manager = 0;
        current_slot().club = 3;
        current_slot().news_count = 0;
    }
    void TearDown() override { set_game_text_path(saved_path_); }

    // The text of stored number `number` in `slot` of `item`, "" when the
    // page draws nothing for it.
    static std::string text_of_slot(const NewsItem& item, int slot, int32_t number) {
        const std::vector<NewsParagraph> paragraphs = news_item_paragraphs(item, current_slot().club);
        const std::vector<std::string> texts = render_news_item(item, current_slot().club);
        for (std::size_t i = 0; i < paragraphs.size() && i < texts.size(); ++i)
            if (paragraphs[i].slot == slot && paragraphs[i].number == number) return texts[i];
        return "";
    }

    // An item holding number n in stored slot `slot`, its clubs and values set.
    static NewsItem item_with(int slot, int32_t n) {
        NewsItem item = blank_news_item();
        item.kind = slot == 1 && n <= 84 ? 1 : 2;
        item.club1 = 3;
        item.club2 = 4;
        item.goals1 = 2;
        item.goals2 = 1;
        item.stage = 3;
        item.fixture_kind = -1;
        for (int32_t& v : item.story2_args) v = 1;
        for (int32_t& v : item.story3_args) v = 1;
        (slot == 1 ? item.story1 : slot == 2 ? item.story2 : item.story3) = n;
        return item;
    }

    // A fax, phone or notice page's text, "" when it draws none.
    static std::string page_text(const MessageText& m) {
        const GameTextBlock saved = game_text_block();
        game_text_block().mode = TextMode::ReturnText;
        const RenderedText r = render_game_text(0, 0, m.number, GameTextArgs(m.args.data(), m.args.size()));
        std::string text = r.y < 0 ? std::string() : std::string(r.text);
        game_text_block() = saved;
        return text;
    }

    std::string saved_path_;
};

TEST_F(NewspaperTextTest, EveryNumberTheNewspaperDrawsHasItsText) {
    for (int slot = 1; slot <= 3; ++slot) {
        const std::vector<int32_t> numbers = newspaper_numbers(slot);
        ASSERT_FALSE(numbers.empty());
        for (const int32_t n : numbers)
            EXPECT_NE(text_of_slot(item_with(slot, n), slot, n), "") << "message " << n << " in slot " << slot;
    }
    // The stories every manager is sent are this edition's numbers.
    const std::vector<int32_t> first = newspaper_numbers(1);
    EXPECT_EQ(STORY_MANAGERS_OF_MONTH, EDITION.manager_of_month_story);
    for (const int32_t story : {EDITION.manager_of_month_story, EDITION.season_close_story})
        EXPECT_NE(std::find(first.begin(), first.end(), story), first.end()) << story;
}

// Every number a queueing call in the sources can pass renders its page in
// this edition: a newspaper number has its row in its slot and its text, a
// fax or notice number its arguments and text, a phone number its text. The
// lister fails on a call whose numbers it cannot work out.
TEST_F(NewspaperTextTest, EveryNumberTheCodeQueuesRendersAPage) {
    const std::string root = VLM2_SOURCE_ROOT;
    const std::string command = "python3 '" + root + "/scripts/list-queued-messages' '" + root + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string listing;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) listing.append(buffer, n);
    ASSERT_EQ(pclose(pipe), 0) << "the lister failed (its errors are above)";

    std::istringstream lines(listing);
    std::string queue, number, where;
    int slot = 0, listed = 0;
    while (lines >> queue >> slot >> number >> where) {
        ++listed;
        int32_t n = 0;
        if (number == "EDITION.manager_of_month_story")
            n = EDITION.manager_of_month_story;
        else if (number == "EDITION.season_close_story")
            n = EDITION.season_close_story;
        else if (number.find_first_not_of("0123456789") == std::string::npos)
            n = std::stoi(number);
        else {
            ADD_FAILURE() << where << ": no value for " << number;
            continue;
        }
        const MessageItem message{n, 1, 0, 0};
        std::string text;
        if (queue == "news") {
            text = text_of_slot(item_with(slot, n), slot, n);
        } else if (queue == "fax" || queue == "notice") {
            // The page may draw one of the number's variants (the number plus
            // a draw); 0 when the page has no arguments for it.
            const MessageText m = queue == "fax" ? fax_text(message) : notice_text(message);
            EXPECT_NE(m.number, 0) << queue << " " << n << " has no arguments (" << where << ")";
            if (m.number != 0) text = page_text(m);
        } else if (queue == "phone") {
            text = page_text({n, {GameTextArg(1)}});
        } else {
            ADD_FAILURE() << where << ": unknown queue " << queue;
            continue;
        }
        EXPECT_NE(text, "") << queue << " " << n << " (slot " << slot << ") draws an empty page, queued at " << where;
    }
    EXPECT_TRUE(lines.eof()) << "unreadable listing line after " << listed << " lines";
    EXPECT_GT(listed, 0);
}

TEST_F(NewspaperTextTest, TheMonthsAwardsAndTheSeasonsCloseNameTheirWinners) {
    // October's awards: the first club of each division has the best score.
    reset_monthly_awards();
    award_counter = 1;
    for (Club& c : clubs) c.result_count = 0;
    std::vector<int> winners;
    for (int d = 0; d < DIVISIONS; ++d) {
        const auto first =
            std::find_if(clubs.begin(), clubs.begin() + LEAGUE_CLUBS, [d](const Club& c) { return c.division == d; });
        ASSERT_NE(first, clubs.begin() + LEAGUE_CLUBS);
        first->result_score = 30;
        first->result_count = 1;
        winners.push_back(static_cast<int>(first - clubs.begin()));
    }
    award_managers_of_month();
    ASSERT_EQ(current_slot().news_count, 1);
    const NewsItem month = current_slot().news[0];
    EXPECT_EQ(month.story1, EDITION.manager_of_month_story);
    const std::string awards = text_of_slot(month, 1, month.story1);
    EXPECT_NE(awards.find("October"), std::string::npos) << awards;
    // The edition's text names the winners of every division.
    const int named = DIVISIONS;
    for (int d = 0; d < named; ++d) {
        const Club& w = clubs[static_cast<std::size_t>(winners[static_cast<std::size_t>(d)])];
        EXPECT_NE(awards.find(std::string(text_of(w.manager_name)) + " of " + std::string(text_of(w.name))),
                  std::string::npos)
            << awards;
    }

    // The close of the third season (1998/99) names each division's manager of the year.
    for (int d = 0; d < DIVISIONS; ++d) {
        managers_of_season[static_cast<std::size_t>(d)][0].club = static_cast<int16_t>(d);
        set_text(managers_of_season[static_cast<std::size_t>(d)][0].manager_name, "Ada Quill " + std::to_string(d));
    }
    NewsItem close = blank_news_item();
    close.kind = 2;
    close.season = 2;
    close.story1 = EDITION.season_close_story;
    const std::string year = text_of_slot(close, 1, close.story1);
    EXPECT_NE(year.find("1999"), std::string::npos) << year;
    for (int d = 0; d < EDITION.manager_of_year_divisions; ++d) {
        const std::string who = "Ada Quill " + std::to_string(d) + " (" +
                                std::string(text_of(clubs[static_cast<std::size_t>(d)].name)) + ")";
        EXPECT_NE(year.find(who), std::string::npos) << year;
    }
}

}  // namespace
}  // namespace vlm2::test
