// The current manager's message queues.
#include "records/message_queues.h"

#include <algorithm>
#include <cstring>

#include "records/calendar.h"
#include "records/manager_slot.h"

namespace vlm2 {

namespace {

// A count read from a loaded slot is kept inside its array.
int32_t& checked_count(int32_t& count, int capacity) {
    // The clamped value is written back into the slot, so later index arithmetic starts in range:
    // with a capacity of 30, a stored 40 becomes 30 and a stored -2 becomes 0.
    count = std::clamp(count, 0, capacity);
    return count;
}

// Index 0 holds the oldest item. The count goes down first, so it is also the number of items to
// shift: from 30 items, 1..29 move to 0..28. The ranges overlap, hence memmove; with one item
// left, nothing is moved.
template <typename Item>
void drop_oldest(Item* items, int32_t& count) {
    if (count <= 0) return;
    --count;
    std::memmove(static_cast<void*>(items), static_cast<const void*>(items + 1),
                 sizeof(Item) * static_cast<std::size_t>(count));
}

// Needs a count above 0, which both callers test first. The copy must come before the shift, which
// overwrites entry 0.
template <typename Item>
void take_oldest(Item* items, int32_t& count, Item& out) {
    out = items[0];
    drop_oldest(items, count);
}

// A message or a news item dated today.
template <typename Item>
void stamp(Item& item) {
    item.day = static_cast<int16_t>(calendar.day);
    item.season = static_cast<uint8_t>(calendar.season);
}

// One of the current manager's message queues: its items and count in his
// slot, its room, and whether an item already among the last few is kept
// only once.
struct MessageQueue {
    MessageItem* items;
    // A reference into the slot, so a push or pop changes the stored count even through a const
    // MessageQueue.
    int32_t& count;
    int capacity;
    bool skip_duplicates;
};

// Built afresh on each call, because the pointers belong to whichever manager is current at that
// moment; a kept one would go on addressing the earlier manager's slot.
MessageQueue fax_queue() {
    ManagerSlot& slot = current_slot();
    return {slot.fax, slot.fax_count, FAX_QUEUE, true};
}
MessageQueue phone_queue() {
    ManagerSlot& slot = current_slot();
    return {slot.phone, slot.phone_count, PHONE_QUEUE, false};
}
MessageQueue notice_queue() {
    ManagerSlot& slot = current_slot();
    return {slot.notices, slot.notice_count, NOTICE_QUEUE, true};
}

// Making room comes first, so that items[count] below is inside the array.
void push_message(const MessageQueue& queue, int32_t number, int32_t parameter) {
    int32_t& count = checked_count(queue.count, queue.capacity);
    if (count == queue.capacity) drop_oldest(queue.items, count);
    if (queue.skip_duplicates) {
        // With 12 items queued, entries 11 down to 7 are compared; with 3, all of them. An equal
        // message further back does not stop the push.
        const int32_t oldest_looked_at = std::max(0, count - DUPLICATE_WINDOW);
        for (int32_t i = count - 1; i >= oldest_looked_at; --i) {
            if (queue.items[i].number == number && queue.items[i].parameter == parameter) return;
        }
    }
    MessageItem& item = queue.items[count];
    item.number = number;
    item.parameter = parameter;
    stamp(item);
    ++count;
}

void pop_message(const MessageQueue& queue, MessageItem& out) {
    int32_t& count = checked_count(queue.count, queue.capacity);
    if (count == 0) {
        // Only the number is written here; the other fields of the caller's item keep what they
        // held.
        out.number = 0;
        return;
    }
    take_oldest(queue.items, count, out);
}

// The item at the end of a queue of news, the oldest dropped when it is full.
void append_news_to(NewsItem* items, int32_t& stored_count, int capacity, const NewsItem& item) {
    int32_t& count = checked_count(stored_count, capacity);
    if (count == capacity) drop_oldest(items, count);
    items[count] = item;
    ++count;
}

void append_news(const NewsItem& item) {
    ManagerSlot& slot = current_slot();
    append_news_to(slot.news, slot.news_count, NEWS_QUEUE, item);
}

}  // namespace

void push_fax(int32_t number, int32_t parameter) { push_message(fax_queue(), number, parameter); }
void pop_fax(MessageItem& out) { pop_message(fax_queue(), out); }

void push_phone_message(int32_t number, int32_t parameter) { push_message(phone_queue(), number, parameter); }
void pop_phone_message(MessageItem& out) { pop_message(phone_queue(), out); }

void push_notice(int32_t number, int32_t parameter) { push_message(notice_queue(), number, parameter); }
void pop_notice(MessageItem& out) { pop_message(notice_queue(), out); }

void push_news(NewsItem& item) {
    stamp(item);
    append_news(item);
}

void push_side_news(NewsItem& item) {
    ManagerSlot& slot = current_slot();
    stamp(item);
    append_news_to(slot.side_news, slot.side_news_count, SIDE_NEWS_QUEUE, item);
}

// Goes from oldest to newest, so the items keep their order in the newspaper. If that is full,
// each one pushes out its oldest item.
void post_pending_news() {
    ManagerSlot& slot = current_slot();
    const int32_t pending = checked_count(slot.side_news_count, SIDE_NEWS_QUEUE);
    for (int32_t i = 0; i < pending; ++i) {
        stamp(slot.side_news[i]);
        append_news(slot.side_news[i]);
    }
    // Resetting the count is enough to empty the list; the old entries stay in memory until
    // overwritten.
    slot.side_news_count = 0;
}

void pop_news(NewsItem& out) {
    ManagerSlot& slot = current_slot();
    int32_t& count = checked_count(slot.news_count, NEWS_QUEUE);
    if (count == 0) {
        out.story1 = -1;
        return;
    }
    take_oldest(slot.news, count, out);
}

NewsItem blank_news_item() {
    // The braces zero every field; the story numbers then need -1, since 0 does not mean "none"
    // for them.
    NewsItem item{};
    item.story1 = -1;
    item.story2 = -1;
    item.story3 = -1;
    return item;
}

}  // namespace vlm2
