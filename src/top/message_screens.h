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

#include "records/message_records.h"
#include "season/ground_repairs.h"
#include "season/message_texts.h"

namespace vlm2 {

inline constexpr int32_t MESSAGE_LINE_GAP = 2;

// The newspaper's room set-up: its page with the top bar as the clean
// background, unless the room is already drawn.
void newspaper_setup();
void show_newspaper();
void show_fax_messages();
void show_phone_messages();
void show_notice_board();

// Faxes about one of the manager's own players (his contract, his pay) offer
// "Player Details", which opens the player's card.
bool fax_offers_player_details(const MessageItem& fax);
// The speech sample of a phone message, 0 for none.
int32_t phone_call_speech(int32_t number);

}  // namespace vlm2
