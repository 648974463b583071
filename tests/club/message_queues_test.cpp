// The current manager's message queues: full queues, the duplicate test,
// popping order, the empty markers and the pending news list.
#include "records/message_queues.h"

#include <gtest/gtest.h>

#include <utility>

#include "records/calendar.h"
#include "records/manager_slot.h"
#include "records/world.h"

namespace vlm2 {
namespace {

// Runs the current manager's message queues through pushing, popping and overflow, with slot 1 as
// the current manager and slot 0 as the one that must stay untouched. SetUp empties the world and
// fixes the date at day 40 of season 2, which a push copies into the item. The tests check popped
// items and the counts held in the slot. Some call SetUp again halfway to start over with empty
// queues.
class QueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_world();
        manager_count = 2;
        current_manager = 1;
        calendar.day = 40;
        calendar.season = 2;
    }
    static ManagerSlot& slot() { return manager_slots[1]; }
};

NewsItem story(int32_t number) {
    NewsItem item = blank_news_item();
    item.story1 = number;
    return item;
}

TEST_F(QueueTest, FaxesPopOldestFirstWithTheirDate) {
    push_fax(100, 7);
    calendar.day = 41;
    push_fax(101, 8);
    MessageItem item{};
    pop_fax(item);
    EXPECT_EQ(item.number, 100);
    EXPECT_EQ(item.parameter, 7);
    EXPECT_EQ(item.day, 40);
    EXPECT_EQ(item.season, 2);
    pop_fax(item);
    EXPECT_EQ(item.number, 101);
    EXPECT_EQ(item.day, 41);
    item.parameter = 55;
    pop_fax(item);
    EXPECT_EQ(item.number, 0) << "an empty queue gives number 0";
    EXPECT_EQ(item.parameter, 55) << "and leaves the rest of the item alone";
    EXPECT_EQ(manager_slots[0].fax_count, 0) << "only the current manager's queue is touched";
}

TEST_F(QueueTest, FullQueuesLoseTheirOldestItem) {
    struct Case {
        void (*push)(int32_t, int32_t);
        void (*pop)(MessageItem&);
        int32_t ManagerSlot::*count;
        int capacity;
    };
    const Case cases[] = {
        {push_fax, pop_fax, &ManagerSlot::fax_count, FAX_QUEUE},
        {push_phone_message, pop_phone_message, &ManagerSlot::phone_count, PHONE_QUEUE},
        {push_notice, pop_notice, &ManagerSlot::notice_count, NOTICE_QUEUE},
    };
    for (const Case& c : cases) {
        SetUp();
        // Pushes one more than fits, numbered 500 to 500 + capacity, so the last push forces 500
        // out. The numbers differ, so the duplicate test of faxes and notices does not skip one.
        for (int i = 0; i <= c.capacity; ++i) c.push(500 + i, i);
        EXPECT_EQ(slot().*c.count, c.capacity);
        MessageItem item{};
        c.pop(item);
        EXPECT_EQ(item.number, 501) << "the first one pushed is gone";
        // Starts at 2 because one item is already out; capacity - 1 pops empty the queue and leave
        // the newest in item.
        for (int i = 2; i <= c.capacity; ++i) c.pop(item);
        EXPECT_EQ(item.number, 500 + c.capacity);
        c.pop(item);
        EXPECT_EQ(item.number, 0);
    }
}

TEST_F(QueueTest, FaxAndNoticeSkipDuplicatesOfTheFiveNewest) {
    using Push = void (*)(int32_t, int32_t);
    for (auto [push, count] : {std::pair<Push, int32_t ManagerSlot::*>{push_fax, &ManagerSlot::fax_count},
                               std::pair<Push, int32_t ManagerSlot::*>{push_notice, &ManagerSlot::notice_count}}) {
        SetUp();
        for (int i = 0; i < 6; ++i) push(600 + i, 1);  // 600 is now the sixth newest
        push(601, 1);
        EXPECT_EQ(slot().*count, 6) << "equal to the fifth newest: not queued";
        // This makes 602 to 605 and the new 601 the five newest, so the 600 pushed below meets no
        // equal among them.
        push(601, 2);
        EXPECT_EQ(slot().*count, 7) << "another parameter is another message";
        push(600, 1);
        EXPECT_EQ(slot().*count, 8) << "equal only to an older one: queued again";
    }
}

TEST_F(QueueTest, DuplicateOnAFullFaxQueueStillDropsTheOldest) {
    for (int i = 0; i < FAX_QUEUE; ++i) push_fax(700 + i, 0);
    push_fax(700 + FAX_QUEUE - 1, 0);
    // Room is made before the duplicate test: 700 goes out, then the new fax matches the newest
    // one and is not queued, which leaves one place free.
    EXPECT_EQ(slot().fax_count, FAX_QUEUE - 1);
    MessageItem item{};
    pop_fax(item);
    EXPECT_EQ(item.number, 701);
}

TEST_F(QueueTest, PhoneKeepsEqualMessages) {
    push_phone_message(609, 3);
    push_phone_message(609, 3);
    EXPECT_EQ(slot().phone_count, 2);
}

TEST_F(QueueTest, NewsIsStampedAndPoppedInOrder) {
    NewsItem a = story(541);
    a.day = 3;
    push_news(a);
    EXPECT_EQ(a.day, 40) << "the caller's item is stamped too";
    EXPECT_EQ(a.season, 2);
    NewsItem b = story(542);
    push_news(b);
    NewsItem out{};
    pop_news(out);
    EXPECT_EQ(out.story1, 541);
    pop_news(out);
    EXPECT_EQ(out.story1, 542);

    NewsItem marker = story(777);
    marker.story2 = 12;
    marker.day = 9;
    pop_news(marker);
    // An empty news queue is marked by -1, where the message queues use number 0.
    EXPECT_EQ(marker.story1, -1);
    EXPECT_EQ(marker.story2, 12) << "only the first story number is written";
    EXPECT_EQ(marker.day, 9);
}

TEST_F(QueueTest, NewspaperAndPendingListDropTheirOwnOldest) {
    for (int i = 0; i <= NEWS_QUEUE; ++i) {
        // push_news writes the date into its argument, so the story needs a named variable.
        NewsItem item = story(800 + i);
        push_news(item);
    }
    EXPECT_EQ(slot().news_count, NEWS_QUEUE);
    EXPECT_EQ(slot().news[0].story1, 801);

    SetUp();
    NewsItem in_paper = story(1);
    push_news(in_paper);
    for (int i = 0; i <= SIDE_NEWS_QUEUE; ++i) {
        NewsItem item = story(900 + i);
        push_side_news(item);
    }
    EXPECT_EQ(slot().side_news_count, SIDE_NEWS_QUEUE);
    EXPECT_EQ(slot().side_news[0].story1, 901);
    EXPECT_EQ(slot().news_count, 1) << "the newspaper is untouched";
}

TEST_F(QueueTest, PostingPendingNewsIntoANearlyFullNewspaper) {
    for (int i = 0; i < 9; ++i) {
        NewsItem item = story(300 + i);
        push_news(item);
    }
    for (int i = 0; i < 3; ++i) {
        NewsItem item = story(400 + i);
        push_side_news(item);
    }
    // The day moves on between queueing and posting, so a stamp of 41 has to come from
    // post_pending_news.
    calendar.day = 41;
    post_pending_news();
    EXPECT_EQ(slot().side_news_count, 0);
    ASSERT_EQ(slot().news_count, NEWS_QUEUE);
    // Nine stories and three pending ones make 12 for 10 places: 300 and 301 go, 302 to 308 fill
    // places 0 to 6 and the posted ones 7 to 9.
    EXPECT_EQ(slot().news[0].story1, 302) << "the two oldest newspaper items are gone";
    for (int i = 0; i < 3; ++i) {
        const NewsItem& posted = slot().news[7 + i];
        EXPECT_EQ(posted.story1, 400 + i);
        EXPECT_EQ(posted.day, 41) << "re-stamped with the day of posting";
    }
    post_pending_news();
    EXPECT_EQ(slot().news_count, NEWS_QUEUE);
    EXPECT_EQ(slot().news[9].story1, 402);
}

TEST_F(QueueTest, CountsFromACorruptSlotAreKeptInRange) {
    // A count above the capacity is read as a full queue, so the push drops one item and adds one.
    slot().fax_count = 1000;
    push_fax(5, 5);
    EXPECT_EQ(slot().fax_count, FAX_QUEUE);
    // A negative count is read as empty and put back to 0.
    slot().news_count = -4;
    NewsItem out = story(1);
    pop_news(out);
    EXPECT_EQ(out.story1, -1);
    EXPECT_EQ(slot().news_count, 0);
    // 99 is cut to the size of the list, and with the newspaper empty that many items arrive in
    // it.
    slot().side_news_count = 99;
    post_pending_news();
    EXPECT_EQ(slot().side_news_count, 0);
    EXPECT_EQ(slot().news_count, SIDE_NEWS_QUEUE);
}

}  // namespace
}  // namespace vlm2
