// What the fax machine and the notice board say: each queued message's
// number in the message file and the arguments it is expanded with, chosen
// by the message's number from its parameter and the current manager's club
// (the amounts worked out here: the repair bill, a player's wage, the
// league position). The message screens draw them; the tests of the texts
// and any tool read them without a screen.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "club/game_text.h"
#include "records/message_records.h"

namespace vlm2 {

// The fax that demands the ground's repairs, answered by Pay or Don't Pay.
inline constexpr int32_t FAX_REPAIR_DEMAND = 733;

// A message as a screen draws it: the number of the message file and its
// arguments; number 0 when the message is not known (a screen then shows its
// bare number).
struct MessageText {
    int32_t number = 0;
    std::vector<GameTextArg> args;
};
// The fax's text (without the second text of 742..747).
MessageText fax_text(const MessageItem& fax);
// The second text under faxes 742..747, or number 0 for none (draws one
// random number when there is one).
MessageText fax_second_text();
// The notice's text; draws the notice's random variant first, and a second
// draw for the notices of three variants.
MessageText notice_text(const MessageItem& notice);
// The catering word of notice 603: the kind the manager has built fewest of.
std::string_view fewest_catering_word();

}  // namespace vlm2
