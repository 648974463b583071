// Items of a manager's message queues: faxes, phone messages and notices
// (MessageItem) and newspaper items (NewsItem). Both live inside the saved
// manager slot.
#pragma once

#include <cstdint>

#include "common/packed.h"

namespace vlm2 {

#pragma pack(push, 1)

struct MessageItem {
    int32_t number;     // message number; 0 marks an empty queue in a popped item
    int32_t parameter;  // the one argument of the message text
    int16_t day;        // season day on which it was queued
    uint8_t season;
};

struct NewsItem {
    int16_t day;
    uint8_t season;
    int32_t story1;  // -1 in a popped item: the queue was empty
    uint8_t club1;   // home club of a match item
    uint8_t club2;
    uint8_t goals1;
    uint8_t goals2;
    int8_t fixture_kind;
    uint8_t aggregate1;
    uint8_t aggregate2;
    uint8_t subject;  // 0 the first club, 1 the second
    uint8_t settled;  // 0 not a settled tie, 1 aggregate, 2 away goals, 3 penalties
    uint8_t stage;    // 0 final .. 4 league match
    int32_t story2;   // -1 none
    int32_t story2_args[5];
    uint8_t kind;    // 0 ordinary, 1 match report, 2 club story after a match, 4 transfer story
    int32_t story3;  // -1 none
    int32_t story3_args[3];
};

#pragma pack(pop)

static_assert(sizeof(MessageItem) == 11);
static_assert(sizeof(NewsItem) == 58);
VLM2_CHECK_OFFSET(NewsItem, story2, 17);
VLM2_CHECK_OFFSET(NewsItem, kind, 41);
VLM2_CHECK_OFFSET(NewsItem, story3_args, 46);

}  // namespace vlm2
