// The current manager's message queues: fax, phone, notice board, newspaper
// and the pending news that reaches the newspaper the next day. They hold
// message numbers and arguments, never text; the message screens pop them
// oldest first and expand the text when it is shown. A full queue loses its
// oldest item, so a push never fails.
#pragma once

#include <cstdint>

#include "records/message_records.h"

namespace vlm2 {

// Fax and notice pushes skip a message equal (number and parameter) to one of
// the newest this many items.
inline constexpr int DUPLICATE_WINDOW = 5;

void push_fax(int32_t number, int32_t parameter);
void pop_fax(MessageItem& out);  // out.number 0 when the queue was empty

void push_phone_message(int32_t number, int32_t parameter);  // no duplicate test
void pop_phone_message(MessageItem& out);

void push_notice(int32_t number, int32_t parameter);
void pop_notice(MessageItem& out);

// Stamps the caller's item with today's day and season and queues it in the
// newspaper.
void push_news(NewsItem& item);
// Stamps the item likewise and puts it on the pending list (3 items).
void push_side_news(NewsItem& item);
// Moves every pending item into the newspaper, re-stamped with today's date,
// and empties the pending list. Run once a day by the daily fixture set-up.
void post_pending_news();
// Takes the oldest newspaper item; when the queue is empty only
// out.story1 is written, as -1.
void pop_news(NewsItem& out);

// A news item with no stories: story numbers -1, everything else 0.
NewsItem blank_news_item();

}  // namespace vlm2
