// The current manager's message queues.
#include "club/message_queues.h"

#include <algorithm>
#include <cstring>

#include "season/calendar.h"
#include "season/manager_slot.h"

namespace vlm2 {

namespace {

// A count read from a loaded slot is kept inside its array.
int32_t& checked_count(int32_t& count, int capacity) {
    // The corrected value is written back to the slot, and the returned reference lets callers
    // raise or lower the stored count directly.
    count = std::clamp(count, 0, capacity);
    return count;
}

template <typename Item>
void drop_oldest(Item* items, int32_t& count) {
    // Entry 0 is the oldest. The count is lowered first because it then equals the entries left to
    // move: of 5, the last 4 shift down by one. The ranges overlap, hence memmove.
    if (count <= 0) return;
    --count;
    std::memmove(static_cast<void*>(items), static_cast<const void*>(items + 1),
                 sizeof(Item) * static_cast<std::size_t>(count));
}

template <typename Item>
void take_oldest(Item* items, int32_t& count, Item& out) {
    // Copied out before the shift overwrites it. Callers make sure the queue is not empty.
    out = items[0];
    drop_oldest(items, count);
}

void stamp(MessageItem& item) {
    item.day = static_cast<int16_t>(calendar.day);
    item.season = static_cast<uint8_t>(calendar.season);
}

void stamp(NewsItem& item) {
    item.day = static_cast<int16_t>(calendar.day);
    item.season = static_cast<uint8_t>(calendar.season);
}

void push_message(MessageItem* items, int32_t& stored_count, int capacity, bool skip_duplicates, int32_t number,
                  int32_t parameter) {
    int32_t& count = checked_count(stored_count, capacity);
    if (count == capacity) drop_oldest(items, count);
    if (skip_duplicates) {
        // Only the newest DUPLICATE_WINDOW entries are searched, or the whole queue when it is
        // shorter. The date is not compared, so a repeat is dropped and the earlier message keeps
        // its place and stamp.
        const int32_t oldest_looked_at = std::max(0, count - DUPLICATE_WINDOW);
        for (int32_t i = count - 1; i >= oldest_looked_at; --i) {
            if (items[i].number == number && items[i].parameter == parameter) return;
        }
    }
    // The index is within the array because a full queue has already given up its oldest entry.
    MessageItem& item = items[count];
    item.number = number;
    item.parameter = parameter;
    stamp(item);
    ++count;
}

void pop_message(MessageItem* items, int32_t& stored_count, int capacity, MessageItem& out) {
    int32_t& count = checked_count(stored_count, capacity);
    if (count == 0) {
        // Number 0 tells the caller that the queue was empty; the other fields of `out` keep what
        // they held.
        out.number = 0;
        return;
    }
    take_oldest(items, count, out);
}

// Stores the item with the date it carries, so callers stamp it first.
void append_news(const NewsItem& item) {
    ManagerSlot& slot = current_slot();
    int32_t& count = checked_count(slot.news_count, NEWS_QUEUE);
    if (count == NEWS_QUEUE) drop_oldest(slot.news, count);
    slot.news[count] = item;
    ++count;
}

}  // namespace

void push_fax(int32_t number, int32_t parameter) {
    ManagerSlot& slot = current_slot();
    push_message(slot.fax, slot.fax_count, FAX_QUEUE, true, number, parameter);
}

void pop_fax(MessageItem& out) {
    ManagerSlot& slot = current_slot();
    pop_message(slot.fax, slot.fax_count, FAX_QUEUE, out);
}

void push_phone_message(int32_t number, int32_t parameter) {
    ManagerSlot& slot = current_slot();
    // Unlike faxes and notices, phone messages may repeat: the same number and parameter pushed
    // twice are queued twice.
    push_message(slot.phone, slot.phone_count, PHONE_QUEUE, false, number, parameter);
}

void pop_phone_message(MessageItem& out) {
    ManagerSlot& slot = current_slot();
    pop_message(slot.phone, slot.phone_count, PHONE_QUEUE, out);
}

void push_notice(int32_t number, int32_t parameter) {
    ManagerSlot& slot = current_slot();
    push_message(slot.notices, slot.notice_count, NOTICE_QUEUE, true, number, parameter);
}

void pop_notice(MessageItem& out) {
    ManagerSlot& slot = current_slot();
    pop_message(slot.notices, slot.notice_count, NOTICE_QUEUE, out);
}

void push_news(NewsItem& item) {
    // The stamp is set on the caller's own item, which therefore comes back changed.
    stamp(item);
    append_news(item);
}

void push_side_news(NewsItem& item) {
    ManagerSlot& slot = current_slot();
    int32_t& count = checked_count(slot.side_news_count, SIDE_NEWS_QUEUE);
    if (count == SIDE_NEWS_QUEUE) drop_oldest(slot.side_news, count);
    stamp(item);
    slot.side_news[count] = item;
    ++count;
}

void post_pending_news() {
    ManagerSlot& slot = current_slot();
    const int32_t pending = checked_count(slot.side_news_count, SIDE_NEWS_QUEUE);
    for (int32_t i = 0; i < pending; ++i) {
        // Replaces the date given when the item was queued, so the news carries the day it is
        // posted. Items go over oldest first, and a full news queue drops its oldest entry for
        // each one.
        stamp(slot.side_news[i]);
        append_news(slot.side_news[i]);
    }
    // Emptying the queue keeps the same items from being posted again by the next call.
    slot.side_news_count = 0;
}

void pop_news(NewsItem& out) {
    ManagerSlot& slot = current_slot();
    int32_t& count = checked_count(slot.news_count, NEWS_QUEUE);
    if (count == 0) {
        // A first story of -1 marks an empty queue; the rest of `out` is untouched.
        out.story1 = -1;
        return;
    }
    take_oldest(slot.news, count, out);
}

NewsItem blank_news_item() {
    // The other fields start at zero, but the stories need -1, the value pop_news also uses for no
    // news.
    NewsItem item{};
    item.story1 = -1;
    item.story2 = -1;
    item.story3 = -1;
    return item;
}

}  // namespace vlm2
