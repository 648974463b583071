// Shirt sponsors, advertising boards, television fees and the season bonus.
#include "club/commercial_income.h"

#include <algorithm>
#include <cstring>

#include "club/game_text.h"
#include "club/valuation.h"
#include "editions/edition.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/league_tables.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/message_queues.h"
#include "records/random.h"
#include "records/world.h"

namespace vlm2 {

// Works on the current manager's slot and moves money from four sources into the ledger. Shirt
// sponsorship runs from a band of firms, through a drawn offer held in the slot, to a deal that
// may be paid at once. Advertising rebuilds a list of candidates, and each signing moves one of
// them to the signed list and fills boards. Television fees and the season bonus are chance
// payments with their own conditions. The sponsor and advertiser tables are shared by all
// managers, so a firm taken by one stays out of reach of the others until start_commercial_season.
uint8_t commercial_game_option = 0;
int32_t season_bonus_base = SEASON_BONUS_BASE_AT_START;

namespace {

// The row number counts as much as the fields: it sets the price of an offer (75 - row) and is
// what a slot stores, so moving a firm changes its terms.
struct SponsorRow {
    const char* name;
    uint8_t payment;
    int32_t weeks;
};

// The firms, most generous first: payment kind and deal length by row.
constexpr std::array<SponsorRow, SPONSOR_ROWS> SPONSOR_ROWS_AT_START{{
    {"Corvane", PAID_UPFRONT, 40},       {"Halmor Gas", PAID_WEEKLY, 25},     {"Brennick Cars", PAID_WEEKLY, 52},
    {"Quelby Ales", PAID_UPFRONT, 30},   {"Rudmar Tyres", PAID_WEEKLY, 60},   {"Tarvo Paints", PAID_UPFRONT, 30},
    {"Norvelle TV", PAID_WEEKLY, 15},    {"Pelvane Foods", PAID_UPFRONT, 50}, {"Ambrel Homes", PAID_UPFRONT, 35},
    {"Kestavia Air", PAID_WEEKLY, 50},   {"Wendrake", PAID_UPFRONT, 20},      {"Bluvale", PAID_WEEKLY, 100},
    {"Orvellin", PAID_WEEKLY, 25},       {"Harvela Bank", PAID_WEEKLY, 40},   {"Fenmoor Steel", PAID_UPFRONT, 35},
    {"Calderin", PAID_UPFRONT, 80},      {"Larvo Cola", PAID_UPFRONT, 60},    {"Greymar Ins", PAID_UPFRONT, 30},
    {"Vantaro PCs", PAID_WEEKLY, 20},    {"Morvick Mills", PAID_WEEKLY, 50},  {"Sunvella Milk", PAID_UPFRONT, 20},
    {"Asbrin Bricks", PAID_WEEKLY, 15},  {"Cobrel Phones", PAID_UPFRONT, 35}, {"Westmar Buses", PAID_WEEKLY, 45},
    {"Pinvale", PAID_UPFRONT, 50},       {"Rivelto Inn", PAID_WEEKLY, 150},   {"Halvio Soap", PAID_UPFRONT, 40},
    {"Bromerin", PAID_WEEKLY, 75},       {"Tridora Oil", PAID_UPFRONT, 25},   {"Saxel Crisps", PAID_WEEKLY, 20},
    {"Eastvel Ferry", PAID_WEEKLY, 70},  {"Irvendale", PAID_WEEKLY, 40},      {"Mapvel Tea", PAID_UPFRONT, 50},
    {"Summora Sport", PAID_UPFRONT, 20}, {"Dunvell Glass", PAID_WEEKLY, 100}, {"Fairvo Cars", PAID_UPFRONT, 100},
    {"Herval Hotels", PAID_UPFRONT, 45}, {"Lindoro Radio", PAID_WEEKLY, 100}, {"Oakvel Ales", PAID_WEEKLY, 100},
    {"Pilgora Post", PAID_UPFRONT, 20},  {"Starvel Jeans", PAID_UPFRONT, 50}, {"Thorvane", PAID_UPFRONT, 40},
    {"Ulvon Kitchen", PAID_UPFRONT, 30}, {"Valdora Water", PAID_UPFRONT, 20}, {"Windrel", PAID_UPFRONT, 10},
    {"Yardo Pumps", PAID_UPFRONT, 30},   {"Zenvor Tools", PAID_UPFRONT, 30},  {"Bellamo Print", PAID_UPFRONT, 30},
    {"Crestova", PAID_UPFRONT, 30},      {"Drumvel Cabs", PAID_UPFRONT, 50},
}};

// The table starts zeroed, so no firm is taken. Copying one byte less than the field holds keeps
// every name terminated.
std::array<Sponsor, SPONSOR_ROWS> fresh_sponsors() {
    std::array<Sponsor, SPONSOR_ROWS> table{};
    for (int i = 0; i < SPONSOR_ROWS; ++i) {
        const SponsorRow& row = SPONSOR_ROWS_AT_START[static_cast<std::size_t>(i)];
        Sponsor& s = table[static_cast<std::size_t>(i)];
        std::strncpy(s.name, row.name, sizeof(s.name) - 1);
        s.payment = row.payment;
        s.weeks = row.weeks;
    }
    return table;
}

// Positions count from 0 at the top, and a club without one is treated as 0. Code that must tell
// the two apart calls find_league_position itself.
int league_position_of(int club) { return std::max(0, find_league_position(club)); }

bool valid_club(int club) { return club >= 0 && club < ALL_CLUBS; }

int32_t clamp_to_int32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// The space groups round the pitch: first space, count, and the stand they
// lie along.
struct SpaceGroup {
    int first;
    int count;
    int stand;
};
// The order is also the filling order: spaces 0-6, 7-13, 14-18, then 19-23.
constexpr std::array<SpaceGroup, 4> SPACE_GROUPS{{{0, 7, 2}, {7, 7, 3}, {14, 5, 0}, {19, 5, 1}}};

}  // namespace

std::array<Sponsor, SPONSOR_ROWS> sponsors = fresh_sponsors();

void reset_commercial_income() {
    sponsors = fresh_sponsors();
    season_bonus_base = SEASON_BONUS_BASE_AT_START;
    commercial_game_option = 0;
}

void start_commercial_season() {
    for (Sponsor& s : sponsors) s.taken = 0;
    // Dividing first drops anything below a hundred: 12,345 becomes 123 * 110 = 13,530.
    season_bonus_base = (season_bonus_base / 100) * 110;
}

std::string_view sponsor_name(int32_t row) {
    if (row < 0 || row >= SPONSOR_ROWS) return {};
    const Sponsor& s = sponsors[static_cast<std::size_t>(row)];
    return {s.name, strnlen(s.name, sizeof(s.name))};
}

// Good form and reputation raise the band, a lower league place sinks it. It is 20 wide, and the
// limits shift it whole, between 0-20 and 30-50. Reputation 25 with 3 wins and 1 defeat gives n =
// 49; in position 4 that is 62 and 42, cut to 50 and 30.
SponsorBand sponsor_band(int club) {
    const Club& c = clubs[static_cast<std::size_t>(club)];
    const RecentForm form = recent_form(c);
    const int n = c.reputation + 20 + 2 * form.wins - 2 * form.defeats;
    const int p = league_position_of(club);
    int high = n + 17 - p;
    int low = n - 3 - p;
    if (high > 50) {
        high = 50;
        if (low > 30) low = 30;
    }
    if (low < 0) {
        low = 0;
        if (high < 20) high = 20;
    }
    return {high, low};
}

// Turns the offer in the slot into a deal. The amount must already be in sponsor_amount, and a row
// outside the table changes nothing.
void accept_sponsor_offer() {
    ManagerSlot& ms = current_slot();
    const int row = ms.offering_sponsor;
    if (row >= SPONSOR_ROWS) return;
    const Sponsor& s = sponsors[static_cast<std::size_t>(row)];
    // Stored as row + 1 because 0 means no sponsor.
    ms.sponsor = static_cast<uint8_t>(row + 1);
    // Only an upfront deal pays here, with the whole sum at once; a weekly one just leaves its
    // amount in the slot.
    if (s.payment == PAID_UPFRONT) receive_income(ms.sponsor_amount, INCOME_SPONSORSHIP);
    ms.sponsor_weeks = static_cast<uint8_t>(std::clamp<int32_t>(s.weeks, 0, 255));
    ms.sponsor_state = 0;  // offers made since the last deal
    ms.offering_sponsor = NO_OFFER;
    ms.commercial_state = 0;
}

// Each call takes one step: a running deal is left alone, a pending offer counts down and may
// lapse, a waiting slot counts down, and otherwise a new firm is drawn.
void update_shirt_sponsor() {
    ManagerSlot& ms = current_slot();
    if (!valid_club(ms.club)) return;
    if (ms.sponsor != 0 || ms.offering_sponsor != NO_OFFER) {
        if (ms.offering_sponsor == NO_OFFER) return;  // a deal is running
        if (ms.sponsor_countdown > 0) --ms.sponsor_countdown;
        if (ms.sponsor_countdown != 0) return;
        if (ms.commercial_state != 2) {
            // The offer lapsed unseen: the board holds it against the manager.
            const int fall = ms.sponsor_state < 3 ? 8 : 15;
            ms.confidence[0] = static_cast<uint8_t>(std::max(0, ms.confidence[0] - fall));
            ms.rating_adjustments[0] = static_cast<int8_t>(std::max(-128, ms.rating_adjustments[0] - fall));
            // The size of the fall also selects the notice, so changing the 8 above means changing
            // it here.
            if (fall == 8) {
                push_notice(NOTICE_SPONSOR_LAPSED, ms.offering_sponsor);
            } else {
                push_notice(ms.confidence[0] >= 50 ? NOTICE_SPONSOR_LAPSED_AGAIN : NOTICE_SPONSOR_LAPSED_ANGRY, 0);
                ms.chairman_matters[0] = 1;
                ms.matter_countdowns[0] = 2;
            }
        }
        ms.commercial_state = 0;
        // The countdown is 0 here, so a manager without a sponsor gets a new draw on the next
        // call.
        ms.offering_sponsor = NO_OFFER;
        return;
    }
    if (ms.sponsor_countdown != 0) {
        --ms.sponsor_countdown;
        return;
    }

    const SponsorBand band = sponsor_band(ms.club);
    int row = 0;
    // Six tries to find a firm that is still free. If all fail, the last taken row is kept and
    // caught below.
    for (int draw = 0; draw < 6; ++draw) {
        // A draw past the last row (only possible at the bottom of the band)
        // is not a firm: draw again.
        do {
            // The top band (low 30) reaches rows 20 down to 1, the bottom band (low 0) rows 50
            // down to 31.
            row = 50 - band.low - random_below(band.high - band.low);
        } while (row >= SPONSOR_ROWS);
        if (!sponsors[static_cast<std::size_t>(row)].taken) break;
    }
    // Set before the taken check, so it serves either as the life of the offer or as the wait
    // before the next attempt.
    ms.sponsor_countdown = static_cast<uint8_t>(1 + random_below(10));
    Sponsor& s = sponsors[static_cast<std::size_t>(row)];
    if (s.taken) return;  // every firm drawn has already made its offer this season

    if (commercial_game_option) push_notice(NOTICE_SPONSOR_OFFER, row);
    // Blocks the firm for every manager for the rest of the season, even if this offer lapses.
    s.taken = 1;
    ms.commercial_state = 1;
    ms.sponsor_state = static_cast<uint8_t>(std::min(255, ms.sponsor_state + 1));
    ms.offering_sponsor = static_cast<uint8_t>(row);

    const Club& club = clubs[static_cast<std::size_t>(ms.club)];
    int64_t wages = 0;
    for (int i = 0; i < club.squad_size && i < SQUAD_MAX; ++i) {
        const int p = club.squad[i];
        if (p >= 0 && static_cast<std::size_t>(p) < players().size())
            wages += players()[static_cast<std::size_t>(p)].wage;
    }
    // The firm pays 75 - row per cent of the wage bill. Row 15 on a bill of 40,000 gives 24,000 a
    // week; paid upfront for 80 weeks that is 1,920,000 before truncation. The sum is 64-bit so
    // that the product with the weeks cannot overflow before the clamp.
    int64_t amount = (75 - row) * (wages + ms.salary / 52 + ms.shop_staff_wages) / 100;
    if (s.payment == PAID_UPFRONT) amount *= s.weeks;
    ms.sponsor_amount = truncate_to_digits(clamp_to_int32(amount), 2);

    if (commercial_game_option) return;  // the offer waits on the sponsor screen
    accept_sponsor_offer();
}

// Takes the first free spaces in group order, passing over stands without capacity, and stops when
// the count is used up or no space is left.
void assign_advert_spaces(int advertiser, int count) {
    ManagerSlot& ms = current_slot();
    for (const SpaceGroup& g : SPACE_GROUPS) {
        if (ms.stand_capacity[g.stand] == 0) continue;
        for (int i = g.first; i < g.first + g.count; ++i) {
            if (count <= 0) return;
            if (ms.boards[i] != FREE_SPACE) continue;
            ms.boards[i] = static_cast<uint8_t>(advertiser);
            --count;
        }
    }
}

// Frees only the spaces; the free board count, the holding flag and the signed list are not
// touched.
void clear_advert_spaces(int advertiser) {
    for (uint8_t& space : current_slot().boards)
        if (space == advertiser) space = FREE_SPACE;
}

// The index is a place in the candidate list, not an advertiser number. All refusals come before
// the first change, so a refused offer stays in the list and the slot is as it was.
AdvertAcceptance accept_advert_offer(int index) {
    ManagerSlot& ms = current_slot();
    if (index < 0 || index >= ms.candidate_count || index >= ADVERTISERS) return AdvertAcceptance::NoOffer;
    const int r = ms.advertiser_candidates[index];
    if (r >= ADVERTISERS) return AdvertAcceptance::NoOffer;
    const std::size_t m = static_cast<std::size_t>(current_manager);
    Advertiser& adv = advertisers[static_cast<std::size_t>(r)];
    if (adv.boards_wanted[m] > ms.free_boards) return AdvertAcceptance::TooFewBoards;
    // The list holds 15 advertisers: a sixteenth is turned away.
    if (ms.advertiser_count >= ADVERTISER_LIST) return AdvertAcceptance::ListFull;
    // Closes the gap, so places after the index shift down by one.
    for (int i = index; i + 1 < ms.candidate_count; ++i) ms.advertiser_candidates[i] = ms.advertiser_candidates[i + 1];
    ms.advertiser_candidates[ms.candidate_count - 1] = FREE_SPACE;
    --ms.candidate_count;
    // The advertiser and his period share one index in two parallel lists.
    ms.advertisers[ms.advertiser_count] = static_cast<uint8_t>(r);
    ms.advertiser_periods[ms.advertiser_count] = adv.period[m];
    ++ms.advertiser_count;
    adv.holding[m] = 1;
    ms.free_boards -= adv.boards_wanted[m];
    assign_advert_spaces(r, adv.boards_wanted[m]);
    return AdvertAcceptance::Accepted;
}

// Better clubs reach lower advertiser rows. Reputation 15, 3 wins and 1 defeat give a = 64; in
// mid-table the window is rows 30 to 44, and in the top five places 27 to 47.
void update_advertisers() {
    ManagerSlot& ms = current_slot();
    if (!valid_club(ms.club)) return;
    const std::size_t m = static_cast<std::size_t>(current_manager);
    const Club& club = clubs[static_cast<std::size_t>(ms.club)];
    const RecentForm form = recent_form(club);
    const int a = 4 * club.reputation + 2 * form.wins - 2 * form.defeats;
    int w = 6 + form.wins;
    int s = 6;
    const int p = league_position_of(ms.club);
    if (p < 5) {
        s = 9;
        w += 3;
    } else if (p > 15) {
        s = 3;
        w -= 3;
    }
    int low = 100 - (s + a);
    int high = 100 - a + w;
    // A window past either end is slid back rather than cut, which keeps its width: 90-102 becomes
    // 87-99.
    if (low < 0) {
        high += -low;
        low = 0;
    }
    if (high > 99) {
        low -= high - 99;
        high = 99;
    }
    low = std::max(low, 0);

    // The list is rebuilt on each call, so earlier offers not accepted are dropped.
    std::fill(std::begin(ms.advertiser_candidates), std::end(ms.advertiser_candidates), FREE_SPACE);
    for (Advertiser& adv : advertisers) adv.candidate[m] = 0;
    ms.candidate_count = 0;
    for (int r = low; r < high && r < ADVERTISERS; ++r) {
        Advertiser& adv = advertisers[static_cast<std::size_t>(r)];
        if (adv.holding[m]) continue;
        ms.advertiser_candidates[ms.candidate_count++] = static_cast<uint8_t>(r);
        adv.candidate[m] = 1;
    }

    if (ms.advertising_on) {
        int failed = 0;
        // The list holds 15 advertisers: signing stops when it is full.
        while (ms.free_boards > 0 && ms.candidate_count > 0 && failed < 5 && ms.advertiser_count < ADVERTISER_LIST) {
            // A signing shortens the list and a refusal counts towards the limit of five, so the
            // loop must end.
            const int k = random_below(ms.candidate_count);
            if (accept_advert_offer(k) != AdvertAcceptance::Accepted) ++failed;
        }
    }

    if (calendar.day > 28 && random_below(5) == 2 && ms.free_boards * 2 > ms.board_capacity)
        push_notice(NOTICE_EMPTY_BOARDS, 0);
}

// Returns 1 when the match is televised and the fee paid, otherwise 0.
int award_tv_coverage(int opponent, int day_type, int ties_in_round) {
    ManagerSlot& ms = current_slot();
    if (!valid_club(ms.club)) return 0;
    // A negative opponent is the complement of a club number: -1 is club 0, -8 is club 7. The
    // notices get the signed value unchanged.
    const int other = opponent >= 0 ? opponent : ~opponent;
    if (!valid_club(other)) return 0;
    const Club& own = clubs[static_cast<std::size_t>(ms.club)];
    const Club& them = clubs[static_cast<std::size_t>(other)];

    int32_t fee = price_level * 5 / 2;
    if (day_type == static_cast<int>(DayType::League)) {
        if (own.division > 1) return 0;
        if (own.division == 1) fee = price_level;
    }
    fee = truncate_to_digits(fee, 2);

    // A match already marked as televised skips the draw but is still paid.
    if (!ms.television_today) {
        // q is the chance in a thousand. Starting from 90, a league match of two top-five clubs
        // gets 180, with one of them 135, and with a club below position 12 and none in the top
        // five 60.
        int q = (own.division > 0 && them.division > 0) ? 30 : 90;
        const bool league_or_play_off = day_type == 1 || day_type == 6 || day_type == 7;
        // A round of no ties cannot share out the chance: count it as one tie.
        const int b = std::max(1, ties_in_round);
        if (!league_or_play_off && ms.stage <= 1) {
            // The draw below cannot fail at 1000.
            q = 1000;
        } else if (day_type == 1) {
            const int own_pos = find_league_position(ms.club), their_pos = find_league_position(other);
            const bool own_top = own_pos >= 0 && own_pos < 5, their_top = their_pos >= 0 && their_pos < 5;
            if (own_top && their_top)
                q *= 2;
            else if (own_top || their_top)
                q = q * 3 / 2;
            else if (own_pos > 12 || their_pos > 12)
                q = q * 2 / 3;
        } else if (day_type == 2 || day_type == 4) {
            // Divides before doubling, so the remainder is lost: 90 over 16 ties gives 5, then 10.
            q = q / b * 2;
        } else if (day_type == 3 || day_type == 5) {
            q = q / b;
        } else if (day_type == 6 || day_type == 7 || (day_type >= 10 && day_type <= 13)) {
            q *= 2;
        }
        // With q = 90, draws up to 909 fail and the 90 values from 910 succeed.
        if (random_below(1000) <= 999 - q) return 0;
        const int theirs = find_manager_of_club(other);
        // The opposing human manager is marked too, so his own call for this match skips the draw.
        if (theirs >= 0) manager_slots[static_cast<std::size_t>(theirs)].television_today = 1;
    }

    ms.television_today = 1;
    receive_income(fee, INCOME_TELEVISION);
    if (ms.sponsor == 0)
        push_notice(NOTICE_TELEVISED_NO_SPONSOR, opponent);
    else
        push_notice(random_below(2) == 0 ? NOTICE_TELEVISED : NOTICE_TELEVISED + 1, opponent);
    return 1;
}

void award_season_bonus() {
    ManagerSlot& ms = current_slot();
    if (!valid_club(ms.club)) return;
    const Club& club = clubs[static_cast<std::size_t>(ms.club)];
    const int division = club.division;
    if (division == 0 || division >= DIVISIONS) return;
    const int n = EDITION.division_sizes[static_cast<std::size_t>(division)];
    const int played = club.league_matches_played;
    // In a division of 20 clubs the bonus can come only after 30 to 36 matches played.
    if (played < 2 * n - 10 || played > 2 * n - 4) return;
    // Lets 11 draws in a hundred through.
    if (random_below(100) > 10) return;
    if (ms.season_bonus) return;
    // With three promoted, positions 0 to 6 qualify.
    if (league_position_of(ms.club) >= EDITION.promoted[static_cast<std::size_t>(division)] + 4) return;
    // Five steps down from the top; a sixth division is paid as the fifth.
    const int64_t a = static_cast<int64_t>(std::max(1, 5 - division)) * season_bonus_base;
    const int32_t a32 = clamp_to_int32(a);
    // Lands between 90 and just under 110 per cent: base 50,000 in division 2 gives 150,000, so
    // 135,000 to 164,999 before truncation.
    const int32_t bonus = truncate_to_digits(clamp_to_int32(a - a / 10 + random_below(a32 / 5)), 2);
    // Picks one of six consecutive notice numbers, which must stay together.
    push_notice(NOTICE_SEASON_BONUS + random_below(6), bonus);
    receive_income(bonus, INCOME_MISCELLANEOUS);
    ms.season_bonus = 1;
}

}  // namespace vlm2
