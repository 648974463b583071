// Offers, loans and computer clubs' contract renewals.
#include "club/offers.h"

#include <algorithm>

#include "club/squad_membership.h"
#include "club/squad_summary.h"
#include "club/valuation.h"
#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/ledger.h"
#include "records/random.h"

namespace vlm2 {

// Judges offers made for a player, loan requests and computer clubs' renewals. `answer_offer`
// values the player, scales his figures by a mood kept between calls, then tests the selling
// club's side before the player's; the first test to fail leaves through `refuse`, so the order of
// the tests decides which verdict is shown. `renew_computer_contract` uses the same valuation
// without the mood and weighs it against `wage_caps`. The caps are all 0 until `reset_wage_caps`
// has run, so that comes before any renewal.
int32_t offer_verdict = VERDICT_NONE;
bool loan_refused_as_too_long = false;
std::array<int32_t, REPUTATIONS> wage_caps{};

namespace {

// A computer club of this many players or fewer lets none go.
constexpr int KEPT_SQUAD = 16;

// Indexed by club reputation, 0 to 20. A club of reputation 0 has a cap of 0, so any demand above
// 0 is over it.
constexpr std::array<int32_t, REPUTATIONS> START_WAGE_CAPS{
    0, 170, 190, 200, 270, 300, 400, 550, 600, 650, 780, 1000, 1100, 1200, 1300, 2000, 5000, 8000, 10000, 11000, 12000};

// The negotiation mood: drawn once per player asked about.
int mood_player = -1;
// Belongs to `mood_player`: asking again about the same player meets the same mood, while asking
// about another one replaces it.
int32_t mood = 0;

Player& player_ref(int n) { return players()[static_cast<std::size_t>(n)]; }

// Any index outside the league gives 0, a negative one included, so callers may pass the index of
// a player without a club.
int club_division(int club) {
    if (club < 0 || club >= LEAGUE_CLUBS) return 0;  // the European pool counts as the top
    return clubs[static_cast<std::size_t>(club)].division;
}

// The squad's average total appearances.
int32_t average_appearances(int club) {
    // Substitute appearances are not counted. The average is rounded down, and the early return
    // for an empty squad keeps the division from dividing by 0.
    const Club& c = clubs[static_cast<std::size_t>(club)];
    if (c.squad_size == 0) return 0;
    int64_t sum = 0;
    for (int s = 0; s < c.squad_size && s < SQUAD_MAX; ++s) sum += player_ref(c.squad[s]).appearances[STAT_TOTAL];
    return static_cast<int32_t>(sum / c.squad_size);
}

int listed_in_squad(int club) {
    const Club& c = clubs[static_cast<std::size_t>(club)];
    int n = 0;
    for (int s = 0; s < c.squad_size && s < SQUAD_MAX; ++s)
        if (player_ref(c.squad[s]).flags & PLAYER_TRANSFER_LISTED) ++n;
    return n;
}

// The product is taken in 64 bits because a large value times the percentage could pass 32 bits.
// The result is cut towards 0: 999 at 95 percent gives 949.
int32_t scale(int32_t v, int32_t percent) { return static_cast<int32_t>(int64_t{v} * percent / 100); }

// Returns 0, the refusal answer of `answer_offer`, so that a test can store its verdict and leave
// in one statement.
int refuse(int32_t verdict) {
    offer_verdict = verdict;
    return 0;
}

}  // namespace

std::string offer_verdict_text(int32_t verdict, int player, int buying_club) {
    switch (verdict) {
        case VERDICT_CLUB_WONT_RELEASE:
            return "The Club will Not\nRelease The Player";
        case VERDICT_CLUB_WANTS_MORE:
            return "The Club wants more money";
        case VERDICT_HIGHER_WAGES:
            return "The Player wants higher wages";
        case VERDICT_SHORTER_CONTRACT:
            return "The Player wants\na shorter contract";
        case VERDICT_HIGHER_SIGNING_FEE:
            return "The Player wants a\nhigher signing fee";
        case VERDICT_WONT_ACCEPT:
            return "The Player won't accept this";
        case VERDICT_REFUSES_DIVISION: {
            std::string text;
            // With an invalid player number the sentence is built without a name instead of
            // reading past the table.
            if (player >= 0 && static_cast<std::size_t>(player) < players().size())
                text = std::string(text_of(player_ref(player).surname));
            text += " refuses to play\nin ";
            const int d = club_division(buying_club);
            if (d >= 0 && d < DIVISIONS) text += EDITION.division_names[static_cast<std::size_t>(d)];
            return text;
        }
        case VERDICT_WONT_JOIN:
            return "The player does not wish to\njoin your club.";
        default:
            return "";
    }
}

void reset_negotiation_mood() {
    // `answer_offer` turns negative numbers away before it compares, so -1 matches no player and
    // the next valid offer draws afresh.
    mood_player = -1;
    mood = 0;
}

int32_t negotiation_mood() { return mood; }

int answer_offer(int player, int32_t years, int32_t wage, int32_t signing_fee, int32_t club_fee, int32_t games,
                 int32_t extra_fee, int buying_club) {
    // Cleared first, so an accepted offer leaves no verdict of an earlier one behind.
    offer_verdict = VERDICT_NONE;
    if (player < 0 || static_cast<std::size_t>(player) >= players().size()) return refuse(VERDICT_WONT_ACCEPT);
    Player& p = player_ref(player);
    const bool fee_offer = club_fee != NO_CLUB_FEE;

    const int listing_weeks = weeks_on_transfer_list(player);
    // The mood is 0 to 14, so the demands start at 85 to 99 percent of the valuation; a mood of 4
    // gives 95.
    if (player != mood_player) {
        mood = random_below(15);
        mood_player = player;
    }
    int32_t fee_percent = 99 - mood;
    int32_t wage_percent = 99 - mood;

    const int own_club = p.club_index();
    const bool human_seller = own_club >= 0 && find_manager_of_club(own_club) >= 0;
    // Also covers a player without a club. The random part is drawn on every call, so the fee
    // asked can shift between two equal bids while the wage asked does not. With mood 4 and 30
    // weeks listed the fee stands at 88 to 92 percent and the wage at 93.
    if (!human_seller) {
        fee_percent = fee_percent - listing_weeks / 10 - random_below(5);
        wage_percent -= listing_weeks / 15;
    }

    const int buyer_manager = buying_club >= 0 ? find_manager_of_club(buying_club) : -1;
    bool free_to_leave = p.contract_weeks == 0;
    if (own_club >= 0 && buyer_manager >= 0) {
        const uint8_t bribery = clubs[static_cast<std::size_t>(own_club)].bribery;
        // The low six bits are compared with the buyer's manager slot and count only while bit
        // 0x40 is set. A match works like a contract that has run out: the first-team refusal is
        // lifted and the value drops by a tenth.
        if ((bribery & 0x40) && (bribery & 0x3F) == buyer_manager) free_to_leave = true;
    }

    PlayerValuation v{};
    value_player(&v, p);
    // Kept at 1 or more because the signing demand is divided by it below.
    const int32_t years_wanted = std::max(v.years_wanted, 1);
    int32_t value = scale(v.transfer_value, fee_percent);
    int32_t signing_demand = scale(v.signing_fee, wage_percent);
    const int32_t wage_demand = scale(v.wage_demand, wage_percent);
    // The signing demand follows the length offered: 3000 for 3 years wanted becomes 2000 when 2
    // years are offered.
    signing_demand = static_cast<int32_t>(int64_t{signing_demand / years_wanted} * years);
    if (free_to_leave || p.age > 35) value = static_cast<int32_t>(int64_t{value} * 9 / 10);

    // The selling club's side, for a computer club asked for a fee.
    if (own_club >= 0 && !human_seller && fee_offer) {
        const Club& c = clubs[static_cast<std::size_t>(own_club)];
        // Comes before the listing test, so a squad this small holds on to its listed players too.
        if (c.squad_size <= 16) return refuse(VERDICT_CLUB_WONT_RELEASE);
        if (!(p.flags & PLAYER_TRANSFER_LISTED)) {
            const int slot = squad_slot_of_player(own_club, player);
            const bool old_reserve = p.age >= 35 && slot >= 14;
            const bool first_team =
                p.appearances[STAT_TOTAL] > average_appearances(own_club) || p.performance[STAT_TOTAL] > 60;
            if (!old_reserve && !free_to_leave && first_team) {
                // The low four bits of the personality set the multiple, from 2 to 5 times the
                // value: 7 gives 7 / 5 + 2 = 3. Without bit 0x40 no fee tempts the club.
                const int64_t tempting = int64_t{(p.personality & 0x0F) / 5 + 2} * value;
                if (!((p.personality & 0x40) && club_fee > tempting)) return refuse(VERDICT_CLUB_WONT_RELEASE);
            }
        }
    }

    // A fee below the value passes only with a games clause worth the rest.
    if (!human_seller && fee_offer && club_fee < value) {
        // With a value of 100000 and 20 games in a one-year contract, the fee must reach 50000,
        // and fee and extra together must exceed the value by (20 + 10) percent. A fee of 60000
        // thus needs an extra of 70000. Testing `years` first protects the division after it.
        const bool clause_ok = games != 0 && extra_fee != 0 && years > 0 && games / years <= 25 &&
                               club_fee >= value / 2 && int64_t{club_fee} + extra_fee >= value &&
                               int64_t{club_fee} + extra_fee - value >= int64_t{games + 10} * value / 100;
        if (!clause_ok) return refuse(VERDICT_CLUB_WANTS_MORE);
    }

    if (years > years_wanted && wage < wage_demand) return refuse(VERDICT_SHORTER_CONTRACT);
    if (years <= 0) return refuse(VERDICT_SHORTER_CONTRACT);
    // One year beyond his wish is accepted; more takes over five times his wage demand. If he
    // wants 3 years at 1000, a fifth year needs a wage of at least 5001.
    const bool length_ok = years <= years_wanted + 1 || int64_t{wage} > int64_t{5} * wage_demand;

    bool wage_ok = wage >= wage_demand;
    bool fee_ok = signing_fee >= signing_demand || !fee_offer;
    // Wage and signing fee can make up for each other, the fee being spread over 42 weeks a year.
    // For one year at demands of 1000 and 4200, a wage of 1100 without any fee passes, as 1000 +
    // 100 is reached.
    if (fee_offer) {
        const int64_t weeks = int64_t{42} * years;
        if (wage_demand + signing_demand / weeks <= wage + signing_fee / weeks) wage_ok = fee_ok = true;
    }
    if (!fee_ok) return refuse(VERDICT_HIGHER_SIGNING_FEE);
    if (!wage_ok) return refuse(VERDICT_HIGHER_WAGES);

    if (fee_offer && buying_club >= 0 && buying_club < ALL_CLUBS) {
        const int buyer_division = club_division(buying_club);
        if (p.age < 35 && p.club > 0) {
            // Higher numbers are lower divisions, so this concerns a drop of two or more. He takes
            // it only at twice his wage demand or better, for at most 2 years, and outside the
            // ages 21 to 27.
            if (buyer_division > club_division(own_club) + 1 &&
                (int64_t{2} * wage_demand > wage || years > 2 || (p.age >= 21 && p.age <= 27)))
                return refuse(VERDICT_REFUSES_DIVISION);
        } else if (p.club < 0) {
            if (buyer_division > 1) return refuse(VERDICT_REFUSES_DIVISION);
            if (buyer_division == 1 && (v.line_rating < 60 || (p.personality & 7) == 2))
                return refuse(VERDICT_REFUSES_DIVISION);
            // One remainder in eight passes, so which unlisted players are willing changes with
            // the season.
            if (!(p.flags & PLAYER_TRANSFER_LISTED) && (p.personality + calendar.season) % 8 != 3)
                return refuse(VERDICT_WONT_JOIN);
        }
    }

    // Wage and fee have passed their own tests by now, so the length decides, and failing it gives
    // the general refusal.
    if (wage_ok && fee_ok && length_ok) return 1;
    return refuse(VERDICT_WONT_ACCEPT);
}

int test_loan_acceptance(int player, int borrowing_club, int32_t weeks) {
    // Set again only where the length is the reason, so other refusals leave it false.
    loan_refused_as_too_long = false;
    if (player < 0 || static_cast<std::size_t>(player) >= players().size()) return 0;
    if (borrowing_club < 0 || borrowing_club >= ALL_CLUBS) return 0;
    const Player& p = player_ref(player);
    const int own_club = p.club_index();
    if (own_club < 0) return 0;
    if (p.age < 34 && club_division(borrowing_club) > club_division(own_club) + 1) return 0;
    if (weeks < 4) return 0;
    if (weeks > 12) {
        loan_refused_as_too_long = true;
        return 0;
    }
    // A managed club's squad size is not examined, nor the borrower's; the tests below apply to
    // computer owners.
    if (find_manager_of_club(own_club) >= 0) return 1;
    const int squad = clubs[static_cast<std::size_t>(own_club)].squad_size;
    if (squad < 17) return 0;
    if (squad == 17 && weeks > 8) {
        loan_refused_as_too_long = true;
        return 0;
    }
    if (clubs[static_cast<std::size_t>(borrowing_club)].squad_size > 23 && !(p.personality & 0x10)) return 0;
    return 1;
}

void reset_wage_caps() { wage_caps = START_WAGE_CAPS; }

void raise_wage_caps() {
    // Rounded down and compounding each call: 170 becomes 183.
    for (int32_t& c : wage_caps) c = c * 108 / 100;
}

int32_t wage_cap_of_club(int club) {
    if (club < 0 || club >= ALL_CLUBS) return 0;
    return wage_caps[static_cast<std::size_t>(std::min<int>(clubs[static_cast<std::size_t>(club)].reputation, 20))];
}

// Nothing here checks that the club is a computer club; the caller does, as `morale_of_player`
// shows. It also stores the morale before calling and reads it back afterwards, because the
// unhappy mode may raise it.
void renew_computer_contract(int player, int mode) {
    if (player < 0 || static_cast<std::size_t>(player) >= players().size()) return;
    Player& p = player_ref(player);
    const int club = p.club_index();
    if (p.flags & PLAYER_TRANSFER_LISTED) {
        // A listed player is left to the market while his contract runs. Once
        // it has run out unsold his club lets him go to the free list (still
        // listed, for any club to sign without a fee), unless its squad
        // cannot spare him: then he is kept on a new contract. Left alone, he
        // would stay out of contract for good, as no club renews a listed
        // player.
        if (mode != CONTRACT_ENDING || p.contract_weeks > 0 || club < 0) return;
        if (clubs[static_cast<std::size_t>(club)].squad_size > KEPT_SQUAD) {
            remove_from_loan_list(player);
            remove_from_club(player);
            return;
        }
        PlayerValuation kept{};
        value_player(&kept, p);
        // The wage cap is not consulted here: he gets his full demand whatever the club's
        // reputation.
        p.contract_weeks = static_cast<int16_t>(kept.years_wanted * 52);
        p.wage = kept.wage_demand;
        return;
    }
    if (club < 0) return;
    PlayerValuation v{};
    value_player(&v, p);
    const int32_t cap = wage_cap_of_club(club);

    if (mode == CONTRACT_ENDING) {
        const int slot = squad_slot_of_player(club, player);
        // One reason is enough. The random draw comes last and is made only when the others fail;
        // it keeps him in 69 cases of 100.
        bool keep = (slot >= 0 && slot < 11) || p.appearances[STAT_TOTAL] > average_appearances(club) ||
                    p.performance[STAT_TOTAL] > 60 || random_below(100) > 30;
        if (keep && v.wage_demand > cap) keep = false;
        // The limit varies from 33 to 37: at 33 he is not dropped for age, at 34 in one case of
        // five, at 38 for certain.
        if (keep && p.age > 33 + random_below(5)) keep = false;
        // A player not kept who cannot be listed falls through to a new contract, even above the
        // cap.
        if (!keep && transfer_list.count <= 380 && listed_in_squad(club) <= 3 && can_list_for_transfer(player)) {
            add_to_transfer_list(player);
            return;
        }
        p.contract_weeks = static_cast<int16_t>(v.years_wanted * 52);
        p.wage = v.wage_demand;
        return;
    }
    if (v.wage_demand > cap && transfer_list.count < 380 && listed_in_squad(club) < 3 &&
        can_list_for_transfer(player)) {
        add_to_transfer_list(player);
        return;
    }
    // Reached when the cap allows the demand or listing is not possible, so the new wage can
    // exceed the cap.
    p.wage = v.wage_demand;
    p.morale = static_cast<uint8_t>(std::min(p.morale + 30, 100));
}

// Any further value that negotiations keep between calls belongs here too, or two differing worlds
// would compare as equal.
void add_negotiation_state(StateBytes& out) {
    add_state_bytes(out, mood);
    add_state_bytes(out, mood_player);
    add_state_bytes(out, offer_verdict);
    add_state_bytes(out, loan_refused_as_too_long);
    add_state_bytes(out, wage_caps);
}

}  // namespace vlm2
