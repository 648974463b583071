// The journalist's question: its values, the reply, and the fans' reaction.
#include "news/journalist.h"

#include <algorithm>

#include "common/fixed_text.h"
#include "news/match_report.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/random.h"

namespace vlm2 {

namespace {

// Lets ask_journalist_question run with no screen installed. The fixed answer 0 means the reply
// falls in T + 5 .. T + 7, so question 1 gives message 181, 182 or 183.
class SilentJournalistPrompts final : public JournalistPrompts {
public:
    int choose_answer(const JournalistQuestion&) override { return 0; }
};

SilentJournalistPrompts silent_prompts;

// Replies that move the fans' morale, as inclusive ranges.
struct ReplyDelta {
    int32_t first, last;
    int delta;
};
// The ranges do not overlap, so their order does not matter. A range of three covers one answer in
// all its variants: 201..203 is question 2 (T = 193), answer 1. A shorter one costs or pays for
// some variants: 219 is question 3 (T = 210), answer 1, variant 1.
constexpr ReplyDelta REPLY_DELTAS[] = {
    {190, 192, -5},  {224, 226, -5}, {388, 390, -5},  {408, 410, -5},  {201, 203, -8},  {219, 219, -8},
    {223, 223, -8},  {258, 260, -8}, {209, 209, -15}, {292, 294, -15}, {300, 302, -15}, {385, 387, -15},
    {238, 240, -4},  {284, 284, -4}, {291, 291, -4},  {256, 256, -6},  {309, 311, -20}, {326, 328, -10},
    {368, 370, -10}, {335, 335, -2}, {394, 396, -2},  {343, 344, 5},   {411, 413, 5},
};

constexpr int FAN_MORALE = 2;  // the fans' entry of the four confidence ratings

}  // namespace

constinit Seam<JournalistPrompts> journalist_prompts_seam{silent_prompts};

int fan_morale_delta_of_reply(int32_t reply) {
    for (const ReplyDelta& d : REPLY_DELTAS)
        if (reply >= d.first && reply <= d.last) return d.delta;
    return 0;
}

JournalistQuestion make_journalist_question(int number) {
    JournalistQuestion q;
    number = std::clamp(number, 1, 15);
    // The table entry of question 14 is 0, which would yield message numbers belonging to no
    // question.
    if (number == 14) number = 13;  // question 14 is never asked
    q.number = number;
    q.first_message = JOURNALIST_QUESTION_TABLE[static_cast<std::size_t>(number - 1)];
    // Question 15 takes sample 14, so the samples run on without a gap.
    q.speech_sample = number <= 13 ? number : 14;
    const ManagerSlot& ms = current_slot();
    const int mc = ms.club;
    if (mc >= 0 && mc < ALL_CLUBS) q.club_name = std::string(text_of(clubs[static_cast<std::size_t>(mc)].name));
    const int32_t competition = ms.competition;
    switch (number) {
        case 9:
            q.question_args = {competition};
            break;
        case 10:
            // The run is -1 until the match report has counted it, so question 10 has to follow
            // that count; the same holds for question 11.
            q.question_args = {winning_run};
            break;
        case 11:
            q.question_args = {scoreless_run};
            break;
        case 12:
            q.question_args = {ms.last_signing};
            break;
        case 15:
            q.question_args = {mc, mc, GameTextArg(ms.stage == 2 ? "Quarter-Final" : "Semi-Final"), competition};
            break;
        default:
            q.question_args = {mc};
            break;
    }
    return q;
}

int32_t ask_journalist_question(int number) {
    const JournalistQuestion q = make_journalist_question(number);
    // Clamped because an answer outside 0..3 would move the reply into another question's
    // messages.
    const int answer = std::clamp(journalist_prompts().choose_answer(q), 0, JOURNALIST_ANSWERS - 1);
    const int variant = random_below(3);
    // Question 2, answer 1, variant 2 gives 193 + 5 + 3 + 2 = 203, which costs the fans' morale 8.
    const int32_t reply = q.first_message + 5 + 3 * answer + variant;
    int8_t& adjustment = current_slot().rating_adjustments[FAN_MORALE];
    // Held at the ends of its range: many penalised answers never wrap into a bonus.
    adjustment = static_cast<int8_t>(std::clamp(adjustment + fan_morale_delta_of_reply(reply), -128, 127));
    return reply;
}

}  // namespace vlm2
