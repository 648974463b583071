// The fax and notice texts (see message_texts.h).
#include "season/message_texts.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

#include "editions/edition.h"
#include "records/club_records.h"
#include "records/league_tables.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "season/ground_repairs.h"

namespace vlm2 {

namespace {

// Turns a queued fax or notice into a message number and its argument list, choosing the argument
// layout by the incoming number. The clubs, staff and buildings are read through the current
// manager slot, so that slot must be set before a call. Bills, wages, morale and table places are
// looked up when the text is built, not when the message was queued. A number that no branch knows
// comes back as 0 with no arguments. Notices and second fax texts also draw random numbers, so
// building one advances the shared random sequence.
constexpr int32_t MORALE_LOW = 40;
constexpr int OUTLET_BURGER_BAR = 5, OUTLET_CAFE = 6, OUTLET_RESTAURANT = 8;
constexpr int32_t STAFF_SCOUT = 12, STAFF_PHYSIO = 13;

int32_t manager_club() { return current_slot().club; }

// Some parameters carry two values in one 32-bit number: 0x00030005 splits into 5 here and 3 in
// high_half. The low part is signed, so 0xFFFF reads as -1.
int16_t low_half(int32_t v) { return static_cast<int16_t>(v & 0xFFFF); }
int32_t high_half(int32_t v) { return v >> 16; }

bool in(int32_t n, std::initializer_list<int32_t> set) { return std::find(set.begin(), set.end(), n) != set.end(); }
bool between(int32_t n, int32_t a, int32_t b) { return n >= a && n <= b; }

// The club at the top of the manager's division, or the second when he is top.
int32_t division_leader_but_self(int32_t club) {
    // A division outside the table range gives the club itself back, which keeps the index below
    // in bounds.
    const int d = clubs[static_cast<std::size_t>(club)].division;
    if (d < 0 || d >= DIVISIONS) return club;
    const auto& table = division_table[static_cast<std::size_t>(d)];
    return table[0] == club ? table[1] : table[0];
}

int32_t staff_kind(int32_t member) {
    // Members outside the pool get 0, the same answer as staff who are neither physio nor scout.
    if (member < 0 || member >= STAFF_POOL) return 0;
    const uint8_t s = current_slot().staff_pool[static_cast<std::size_t>(member)].speciality;
    return s == STAFF_PHYSIO ? 1 : s == STAFF_SCOUT ? 2 : 0;
}

const Player* player_of(int32_t p) {
    if (p < 0 || p >= static_cast<int32_t>(players().size())) return nullptr;
    return &players()[static_cast<std::size_t>(p)];
}

bool more_than_three_unhappy() {
    // Squad entries that name no valid player are skipped. Morale of exactly 40 does not count as
    // unhappy, and three unhappy players are not enough.
    const Club& c = clubs[static_cast<std::size_t>(manager_club())];
    int unhappy = 0;
    for (int s = 0; s < c.squad_size; ++s)
        if (const Player* p = player_of(c.squad[static_cast<std::size_t>(s)]); p && p->morale < MORALE_LOW) ++unhappy;
    return unhappy > 3;
}

}  // namespace

MessageText fax_text(const MessageItem& fax) {
    const int32_t n = fax.number, d = fax.parameter;
    const int32_t mc = manager_club();
    MessageText m{n, {}};
    auto& a = m.args;
    if (n == 618) {
        a = {mc, d, d / 52};
    } else if (in(n, {619, 620, 623})) {
        a = {d, mc};
    } else if (in(n, {621, 624, 625})) {
        a = {low_half(d), high_half(d)};
    } else if (n == 622) {
        a = {high_half(d), low_half(d)};
    } else if (n == 732 || n == FAX_REPAIR_DEMAND) {
        // The bill is added to the parameter at the time of reading, so the amount shown follows
        // the current state of the ground.
        a = {mc, d + ground_repair_bill()};
    } else if (between(n, 734, 740) || between(n, 754, 760) || in(n, {762, 763}) || between(n, 766, 769)) {
        a = {d, d, d};
    } else if (n == 741) {
        a = {d, mc, d};
    } else if (between(n, 742, 747)) {
        a = {d, d};
    } else if (n == 752 || n == 753) {
        a = {d, d, mc};
    } else if (n == 761 || n == 765) {
        const Player* p = player_of(d);
        a = {d, mc, d, p ? p->wage : 0};
    } else if (n == 764) {
        a = {d, d, division_leader_but_self(mc)};
    } else {
        // The arguments are still empty here, as no branch has filled them.
        m.number = 0;
    }
    return m;
}

MessageText fax_second_text() {
    const int32_t mc = manager_club();
    const int position = find_league_position(mc);
    const int d = clubs[static_cast<std::size_t>(mc)].division;
    // An invalid division gives size 0, so any position above 0 then counts as the lower half.
    const int size = d >= 0 && d < MAX_DIVISIONS ? EDITION.division_sizes[static_cast<std::size_t>(d)] : 0;
    // In a division of 22 the half is 11, so places 12 and below get text 748 or 749. Morale is
    // only looked at for clubs above that.
    if (position > size / 2) {
        const int32_t variant = random_below(2);
        return {748 + variant, {position}};
    }
    if (more_than_three_unhappy()) {
        const int32_t variant = random_below(2);
        return {750 + variant, {}};
    }
    return {};
}

MessageText notice_text(const MessageItem& notice) {
    const int32_t n = notice.number, p = notice.parameter;
    const int32_t mc = manager_club();
    // Drawn before the number is examined, even for notices that have no variants. Moving it into
    // the branches would change every later random result.
    const int32_t r = random_below(2);
    MessageText m{n, {}};
    auto& a = m.args;
    if (n == 599 || n == 601) {
        m.number = n + r;
        a = {mc, 0};
    } else if (n == 603) {
        m.number = n + r;
        a = {mc, fewest_catering_word()};
    } else if (in(n, {605, 626, 698, 702, 708, 720, 726, 728})) {
        m.number = n + r;
        a = {mc, mc};
    } else if (n == 607 || n == 700) {
        m.number = n + r;
        a = {mc, p};
    } else if (in(n, {628, 704, 710, 722})) {
        a = {mc, mc};
    } else if (n == 730) {
        m.number = n + r;
        a = {mc, mc, p};
    } else if (between(n, 770, 777) || between(n, 780, 786)) {
        a = {mc, p};
    } else if (n == 778 || n == 779) {
        // The stored sponsor is lowered by one for the argument, so a stored 0 becomes -1.
        a = {mc, int32_t{current_slot().sponsor} - 1, p};
    } else if (between(n, 1244, 1249)) {
        m.number = n + r;
        const Player* player = player_of(p);
        a = {p, player ? int32_t{player->injury_kind} : 0, p};
    } else if (in(n, {1250, 1253, 1256, 1259, 1262, 1265, 1268, 1271, 1274, 1282})) {
        // Three variants need their own draw, and r goes unused: 1250 becomes 1250, 1251 or 1252.
        const int32_t variant = random_below(3);
        m.number = n + variant;
        a = {p};
    } else if (n == 1277) {
        // The division rounds towards zero, unlike the shift in high_half, so the two differ for
        // negative parameters.
        a = {p / 65536, staff_kind(low_half(p)), low_half(p)};
    } else if (n == 1278 || n == 1279) {
        a = {staff_kind(p), p};
    } else if (n == 1280) {
        m.number = n + r;
        const Player* player = player_of(p);
        a = {mc, p, player ? player->club_index() : -1};
    } else {
        m.number = 0;
    }
    return m;
}

std::string_view fewest_catering_word() {
    const ManagerSlot& slot = current_slot();
    // The count is read as a signed byte, so a stored 255 compares as -1.
    const auto built = [&](int kind) { return static_cast<int>(static_cast<int8_t>(slot.buildings_per_kind[kind])); };
    const std::array<std::pair<int, std::string_view>, 3> kinds{{{built(OUTLET_CAFE), "cafe"},
                                                                 {built(OUTLET_BURGER_BAR), "burger bar"},
                                                                 {built(OUTLET_RESTAURANT), "restaurant"}}};
    std::size_t fewest = 0;
    for (std::size_t k = 1; k < kinds.size(); ++k)
        if (kinds[k].first < kinds[fewest].first) fewest = k;
    return kinds[fewest].second;
}

}  // namespace vlm2
