// The four message screens: the newspaper (room 7), the fax machine, the
// phone's answering machine and the notice board. Each shows the current
// manager's queued messages one at a time, oldest first, and consumes them as
// they are shown: a popped item is gone, and leaving after the first keeps
// the rest queued. The words are those of the message file, expanded with the
// arguments each screen picks by message number.
//
// While any of them runs the default font's line gap is 2, so that wrapped
// message texts stand a little apart.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "club/game_text.h"
#include "records/message_records.h"

namespace vlm2 {

inline constexpr int32_t MESSAGE_LINE_GAP = 2;
inline constexpr int32_t FAX_REPAIR_DEMAND = 733;
inline constexpr int32_t STORY_STAND_CLOSED = 568;  // and its body 569

// The newspaper's room set-up: its page with the top bar as the clean
// background, unless the room is already drawn.
void newspaper_setup();
void show_newspaper();
void show_fax_messages();
void show_phone_messages();
void show_notice_board();

// A message as a screen draws it: the number of the message file and its
// arguments; number 0 when the screen does not know the message (it is then
// shown as its bare number).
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

// Faxes about one of the manager's own players (his contract, his pay) offer
// "Player Details", which opens the player's card.
bool fax_offers_player_details(const MessageItem& fax);
// The speech sample of a phone message, 0 for none.
int32_t phone_call_speech(int32_t number);

// The repair bill of the demand fax: (3 x the ground-upkeep figure) / 2.
int32_t ground_repair_bill();
// Pay: every building's and structure's wear cleared, the bill paid under
// ground improvements (the wear is cleared even when the payment is refused).
void pay_ground_repairs();
// Don't Pay: the most worn of the four side stands standing is closed (and
// the seat kinds recounted at once), and the newspaper tells of it.
void refuse_ground_repairs();
// The catering word of notice 603: the kind the manager has built fewest of.
std::string_view fewest_catering_word();

}  // namespace vlm2
