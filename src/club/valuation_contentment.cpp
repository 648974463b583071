// A player's contentment and transfer wish: why he is unhappy, and whether
// and why he asks to leave.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "club/morale.h"
#include "club/valuation.h"
#include "club/valuation_internal.h"
#include "records/club_records.h"

namespace vlm2 {

using namespace valuation_detail;

namespace {

// The demand offset of contentment by character / 2.
constexpr std::array<int, 10> DEMAND_OFFSETS{-20, -10, 0, 10, 20, -10, 0, 0, 0, 0};

// The player's role by squad slot: 0 keeper, 1 defence, 2 midfield, 3 the
// rest of the first eleven, -1 outside it or without a club.
int squad_role(const Player& p) {
    if (p.club <= 0 || p.club > ALL_CLUBS) return -1;
    const Club& c = clubs[static_cast<std::size_t>(p.club - 1)];
    const int slot = squad_slot_of(p.club - 1, player_record_number(p));
    // The first eleven is slots 0 to 10. With 4 defenders and 4 midfielders, slots 1-4 are
    // defence, 5-8 midfield and 9-10 give role 3.
    if (slot < 0 || slot > 10) return -1;
    if (slot == 0) return 0;
    if (slot <= c.defenders) return 1;
    if (slot <= c.defenders + c.midfielders) return 2;
    return 3;
}

}  // namespace

// Without a club the 0 keeps the two playing-time rules below from firing, since appearances are
// not below zero.
int valuation_detail::club_matches(const Player& p) {
    if (p.club <= 0 || p.club > ALL_CLUBS) return 0;
    return clubs[static_cast<std::size_t>(p.club - 1)].matches_played;
}

// His role (a walk of the squad list) is looked up only by the rules that
// read it.
uint8_t unhappy_contentment_reason(const Player& p) {
    // Characters 8 and 9 read offset 20, the most patient; 0 and 1 read -20; 18 and above share
    // the last entry.
    const int g = DEMAND_OFFSETS[static_cast<std::size_t>(std::clamp(p.character / 2, 0, 9))];
    const int32_t demand = value_wage_demand(p).wage_demand;
    const int apps = p.appearances[STAT_TOTAL];
    const int matches = club_matches(p);
    // The first rule that holds wins. On a wage of 1000 and a demand of 1200, offset 20 gives 1100
    // and he is unhappy, while offset 0 gives 1300 and he is not.
    if (int64_t{130 - g} * p.wage / 100 < demand) return UNHAPPY_UNDERPAID;  // 64 bits: any wage
    const int role = squad_role(p);
    if (apps * (5 - g / 10) < matches && role == -1) return UNHAPPY_DROPPED;
    // At offset 0 this means under half the matches, the rule above under a fifth. Whoever meets
    // that one meets this too, so the narrower test must come first.
    if ((20 - g / 10) * apps / 10 < matches) return UNHAPPY_TOO_FEW_GAMES;
    if (p.position != role && p.morale < g / 2 + 35) return UNHAPPY_OUT_OF_POSITION;
    if (p.morale < g / 3 + 25) return UNHAPPY_GENERALLY;
    return CONTENT;
}

void assess_transfer_wish(Player& p) {
    const int a = p.personality / 16;
    // This return and the next leave only clubs 1 to ALL_CLUBS, so the club index used below is
    // never -1.
    if (p.club == 0 || p.club > ALL_CLUBS) {
        p.transfer_wish_reason = 8;
        p.contentment_reason = CONTENT;
        return;
    }
    if (p.club < 0) {
        p.transfer_wish_reason = a == 5 ? 9 : 0;
        p.contentment_reason = CONTENT;
        return;
    }
    const ClubContext ctx = club_context(p);
    const int d = ctx.division;
    const Club& club = clubs[static_cast<std::size_t>(ctx.club_index)];
    const int apps = p.appearances[STAT_TOTAL];
    const int matches = club.matches_played;
    const int KP = p.skill(SKILL_KEEPING), TA = p.skill(SKILL_TACKLING), PS = p.skill(SKILL_PASSING),
              SH = p.skill(SKILL_SHOOTING);
    const int half_character = p.character / 2;
    const bool restless = half_character == 18 || half_character == 19 || a < 10;
    uint8_t reason = 0;
    // The age limit runs from 32 upwards, a year more for every 3 points of `a`. Past it he always
    // gets a non-zero reason.
    if (p.age > a / 3 + 32) {
        if (2 * apps < matches && matches > 3)
            reason = 5;
        else if (p.performance[STAT_TOTAL] < 45 && d < 2 && apps > 2)
            reason = a > 8 ? 3 : 6;
        else
            reason = 7;
    } else if (a > 1) {
        if (d == 0) {
            if ((KP > 93 || TA > 93 || PS > 93 || SH > 93) && a > 10 && p.age < 32) reason = 1;
        } else if (p.age < 20 && a > 13) {
            const DivisionAverages& avg = division_averages(d);
            if (KP > avg.keeping * 140 / 100 || TA > avg.tackling * 140 / 100 || PS > avg.passing * 140 / 100 ||
                SH > avg.shooting * 140 / 100)
                reason = 1;
        }
        // Reason 1 stands once set, but 4 replaces 3 when both hold. With an average wage of 1000,
        // reason 4 needs a wage under 900.
        if (reason == 0) {
            if (d > 1 && p.age < 20 && restless) reason = 3;
            const DivisionAverages& avg = division_averages(d);
            if (avg.wage * 90 / 100 > p.wage && restless && club.reputation < 18) reason = 4;
        }
    }
    p.transfer_wish_reason = reason;
    assess_contract_contentment(p);
}

}  // namespace vlm2
