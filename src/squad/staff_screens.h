// The staff screen of the changing room: the club's physio, scouts and
// coaches and the staff on the market, with hiring, firing (paying off the
// contract), renewing a contract and changing a wage. The rules are the
// club's (club/staff_contracts.h); the questions are asked here.
#pragma once

#include <cstdint>
#include <string>

namespace vlm2 {

struct StaffMember;

// Hotspot 57.
void staff_screen();

// The pay-off question before a member goes early; 1 when he may go (the
// payment is then booked). `kind` (0 physio, 1 scout, 2 coach) changes
// nothing.
uint8_t confirm_early_termination(int kind, StaffMember& member);
// The contract renewal and wage dialogs.
void renew_staff_contract(StaffMember& member);
void staff_wage_dialog(StaffMember& member);
// The wage dialog's field: a click on an arrow, OK or Cancel; 1 ends the
// typing.
bool wage_field_click(const char* text);

// The end of a contract of `weeks` more weeks from day `today`: the Saturday
// of that week, as "12th Mar '98".
std::string contract_end_text(int32_t today, int32_t weeks);

}  // namespace vlm2
