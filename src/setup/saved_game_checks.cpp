// The field checks of a saved game.
#include "setup/saved_game_checks.h"

#include <span>

#include "club/commercial_income.h"
#include "club/injuries.h"
#include "club/offers.h"
#include "club/squad_membership.h"
#include "club/transfer_market.h"
#include "editions/edition.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/manager_slot.h"
#include "season/cups.h"
#include "season/weekly_update.h"
#include "setup/ground_tiles.h"
#include "setup/history_files.h"

namespace vlm2 {

namespace {

// Judges whether the values of a world lie in the ranges that the game can index, count and
// calculate with. Each kind of record has its own function, which changes nothing and returns an
// empty view when all is well, or the short name of the first fault it meets. live_world_fault
// runs them over the live tables after a load has filled them, testing counts before the entries
// they bound. calendar_fault takes plain numbers, so a file's header can be judged before anything
// is loaded.
constexpr int STAFF_SPECIALITIES = 13;
constexpr int STAFF_RATINGS = 3;
// Marks an empty place in byte fields, which have no room for the -1 that the wider fields use.
constexpr uint8_t NONE_BYTE = 255;
constexpr int CHARACTERS = 40;
constexpr int CONTENTMENT_REASONS = 7;
constexpr int TRANSFER_WISH_REASONS = 10;
constexpr int COMPETITIONS = 5;
constexpr int STAGES = 5;
constexpr int LEGS = 4;
constexpr int PITCHES = 5;
constexpr int MAX_COACHES = 5;
constexpr int MAX_SCOUTS = 3;
constexpr int HELD_ADVERTISERS = 15;
constexpr int CONFIDENCE_TOP = 100;
constexpr int LOAN_WEEKS_CYCLE = 4;
constexpr int32_t INTEREST_RATE_TOP = 100;

// Both ends are included. Taking 64-bit values lets byte, 16-bit and 32-bit fields be compared
// without a change of sign or a wrap.
bool in(int64_t v, int64_t low, int64_t high) { return v >= low && v <= high; }
bool is_player(int64_t v) { return in(v, 0, PLAYERS - 1); }
bool is_club(int64_t v) { return in(v, 0, ALL_CLUBS - 1); }
bool is_club_or_none(int64_t v) { return v == -1 || is_club(v); }
bool is_club_byte_or_none(uint8_t v) { return v == NONE_BYTE || is_club(v); }

template <class Draw>
std::string_view cup_fault(const Draw& d, std::string_view name) {
    // The last round played may be -1, before any round. Both values may also equal ROUNDS, one
    // more than the highest round index used below.
    if (!in(d.round_counter, 0, Draw::ROUNDS) || !in(d.last_round_played, -1, Draw::ROUNDS)) return name;
    for (int r = 0; r < Draw::ROUNDS; ++r) {
        const int32_t ties = d.ties_per_round[static_cast<std::size_t>(r)];
        const int32_t second = d.second_ties_per_round[static_cast<std::size_t>(r)];
        // Tested before the loops that use them as limits. A count equal to ROOM is a full round
        // and passes; pairs behind the count are not looked at.
        if (!in(ties, 0, Draw::ROOM) || !in(second, 0, Draw::ROOM)) return name;
        for (int t = 0; t < ties; ++t) {
            const FixturePair& f = d.ties[static_cast<std::size_t>(r)][static_cast<std::size_t>(t)];
            // Either side of a tie may be 255, a place with no club in it.
            if (!is_club_byte_or_none(f.home) || !is_club_byte_or_none(f.away)) return name;
        }
        for (int t = 0; t < second; ++t) {
            const FixturePair& f = d.second_ties[static_cast<std::size_t>(r)][static_cast<std::size_t>(t)];
            if (!is_club_byte_or_none(f.home) || !is_club_byte_or_none(f.away)) return name;
        }
    }
    return {};
}

}  // namespace

std::string_view player_fault(const Player& p, int index) {
    // Records below FIRST_REAL_PLAYER and records with club 0 pass unread, so whatever their other
    // fields hold cannot refuse a load.
    if (index < FIRST_REAL_PLAYER || p.club == 0) return {};
    // Club numbers start at 1 here, 0 having passed above, so ALL_CLUBS itself is valid.
    // loan_owner on the next line starts at 0 and has -1 for none.
    if (p.club > ALL_CLUBS) return "player club";
    if (!is_club_or_none(p.loan_owner)) return "player loan owner";
    if (p.wage < 0) return "player wage";
    if (!(p.injury_kind == NONE_BYTE || p.injury_kind < INJURY_KINDS)) return "player injury kind";
    if (p.available > 1) return "player available";
    if (!in(p.morale, 0, 100)) return "player morale";
    for (int k = SKILL_KEEPING; k <= SKILL_BALL_CONTROL; ++k) {
        // Fitness alone may reach 100: a value of 100 passes there and is refused in any other
        // skill.
        const int top = k == SKILL_FITNESS ? 100 : 99;
        if (p.skill(k) > top) return "player skill";
    }
    if (p.character >= CHARACTERS) return "player character";
    if (p.contentment_reason >= CONTENTMENT_REASONS) return "player contentment reason";
    if (p.transfer_wish_reason >= TRANSFER_WISH_REASONS) return "player transfer-wish reason";
    if (p.position > POSITION_ATTACKER) return "player position";
    return {};
}

std::string_view club_fault(const Club& c, int index) {
    // Comes first because the loop below uses it as its limit, and a larger size would read past
    // the squad array.
    if (c.squad_size > SQUAD_MAX) return "club squad size";
    for (int i = 0; i < c.squad_size; ++i)
        if (!is_player(c.squad[i])) return "club squad entry";
    // The division is judged for league clubs alone; for the clubs behind them the field is not
    // examined.
    if (index < LEAGUE_CLUBS && c.division >= DIVISIONS) return "club division";
    // Starts at 1, so a club record left at zero is refused.
    if (!in(c.reputation, 1, REPUTATIONS - 1)) return "club reputation";
    // Either no captain or one of eleven places, 0 to 10.
    if (!(c.captain == NONE_BYTE || c.captain <= 10)) return "club captain";
    return {};
}

std::string_view manager_slot_fault(const ManagerSlot& s) {
    // Narrower than is_club: a manager can hold a league club only, and loading uses this number
    // as an index into clubs.
    if (!in(s.club, 0, LEAGUE_CLUBS - 1)) return "manager club";
    if (!(s.pitch == NONE_BYTE || s.pitch < PITCHES)) return "manager pitch";
    if (!(s.competition == NONE_BYTE || s.competition < COMPETITIONS)) return "manager competition";
    if (s.stage >= STAGES || s.leg >= LEGS) return "manager stage or leg";
    if (s.referee >= REFEREE_COUNT) return "manager referee";
    if (s.salary < 0 || s.deposit < 0 || s.overdraft_limit < 0 || s.loan < 0 || s.loan_term < 0) return "manager money";
    // Counts 0, 1, 2, 3; a stored 4 is already out of range.
    if (!in(s.loan_week_counter, 0, LOAN_WEEKS_CYCLE - 1)) return "manager loan week counter";
    if (s.division >= DIVISIONS) return "manager division";
    // Both counts limit the two loops below, so they are tested before any coach or scout is read.
    if (s.coach_count > MAX_COACHES || s.scout_count > MAX_SCOUTS) return "manager staff counts";
    for (int i = 0; i < s.coach_count; ++i)
        if (s.coaches[i] >= STAFF_POOL) return "manager coaches";
    for (int i = 0; i < s.scout_count; ++i)
        if (s.scouts[i] >= STAFF_POOL) return "manager scouts";
    // The physio's number is judged only when there is one, so an old number left behind after
    // has_physio became 0 does no harm.
    if (s.has_physio > 1 || (s.has_physio && s.physio >= STAFF_POOL)) return "manager physio";
    // The whole array is walked, as no count goes with it; -1 marks a free place.
    for (int32_t t : s.scout_targets)
        if (!(t == -1 || is_player(t))) return "manager scout targets";
    // Each count may equal the length of its queue, which is then full.
    if (!in(s.fax_count, 0, FAX_QUEUE) || !in(s.phone_count, 0, PHONE_QUEUE) || !in(s.notice_count, 0, NOTICE_QUEUE) ||
        !in(s.news_count, 0, NEWS_QUEUE) || !in(s.side_news_count, 0, SIDE_NEWS_QUEUE))
        return "manager message queues";
    if (s.transfer_log_count > TRANSFER_LOG) return "manager transfer log count";
    if (!in(s.advertiser_count, 0, HELD_ADVERTISERS)) return "manager advertiser count";
    if (!in(s.candidate_count, 0, ADVERTISERS)) return "manager advertiser candidates";
    // The sponsor is a row of the sponsor table plus one; the offer a row or none.
    if (s.sponsor > SPONSOR_ROWS) return "manager sponsor";
    // The two fields count differently: row 0 of the table is 1 in sponsor but 0 here.
    // SPONSOR_ROWS is thus the last valid value above and the first invalid one in this test.
    if (!(s.offering_sponsor == NONE_BYTE || s.offering_sponsor < SPONSOR_ROWS)) return "manager sponsor offer";
    // Boards and lists name advertisers, 255 for an empty place.
    const auto advertiser_or_none = [](uint8_t a) { return a == NONE_BYTE || a < ADVERTISERS; };
    for (uint8_t b : s.boards)
        if (!advertiser_or_none(b)) return "manager advertising boards";
    // Goes through the whole array and not just the first advertiser_count places, so unused
    // places must hold 255 or a valid number too.
    for (uint8_t a : s.advertisers)
        if (!advertiser_or_none(a)) return "manager advertisers";
    for (uint8_t a : s.advertiser_candidates)
        if (!advertiser_or_none(a)) return "manager advertiser candidates";
    // Display places name an item, 255 for an empty place; the home games
    // recorded index the season's columns.
    for (const OutletRange& r : s.outlet_ranges)
        for (uint8_t d : r.items)
            if (!(d == NONE_BYTE || d < MERCHANDISE_ITEMS)) return "manager outlet ranges";
    if (!in(s.home_matches, 0, HOME_MATCH_ENTRIES)) return "manager home matches";
    // Limits the loop over retired_players below, so it has to be tested first.
    if (!in(s.retired_count, 0, SQUAD_MAX)) return "manager retired count";
    for (int i = 0; i < s.retired_count; ++i)
        if (!is_player(s.retired_players[i])) return "manager retired players";
    for (uint8_t c : s.confidence)
        if (c > CONFIDENCE_TOP) return "manager confidence";
    for (const StaffMember& m : s.staff_pool) {
        // Every member of the pool must be complete, since coaches, scouts and physio refer to it
        // by index. The speciality runs from 1 to 13 and the rating from 0 to 2.
        if (!in(m.speciality, 1, STAFF_SPECIALITIES) || m.rating >= STAFF_RATINGS || m.wage < 0)
            return "manager staff pool";
    }
    // The ground: each building of its slot's kind with its anchor on the
    // map, the kinds' counts within their slots, the stands' figures those
    // the ground screens can make.
    const auto anchor_on_ground = [](const BuildingEntry& b) {
        // The column stops at GROUND_LAST_BUILDING_COLUMN, a limit of its own for buildings, while
        // the row may be any row of the map.
        return in(b.column, 0, GROUND_LAST_BUILDING_COLUMN) && in(b.row, 0, GROUND_ROWS - 1);
    };
    for (int k = 0; k < BUILDINGS; ++k) {
        const BuildingEntry& b = s.buildings[k];
        if (b.in_use > 1) return "manager buildings";
        // An entry that is not in use is passed over, whatever its type, place and age hold.
        if (!b.in_use) continue;
        // A building's place in the array fixes its kind. The first OUTLETS_PER_KIND entries are
        // kind 0, the next as many kind 1, and so on; everything after the last outlet kind must
        // be a car park.
        const int kind = k < OUTLET_KINDS * OUTLETS_PER_KIND ? k / OUTLETS_PER_KIND : TYPE_CAR_PARK;
        if (b.type != kind || !anchor_on_ground(b) || b.age_weeks < 0) return "manager buildings";
    }
    // Runs one step past the outlet kinds on purpose: the count at index OUTLET_KINDS is that of
    // the car parks, which have their own limit.
    for (int k = 0; k <= OUTLET_KINDS; ++k)
        if (s.buildings_per_kind[k] > (k < OUTLET_KINDS ? OUTLETS_PER_KIND : CAR_PARKS))
            return "manager building counts";
    for (int k = 0; k < FIXED_STRUCTURES; ++k) {
        const BuildingEntry& b = s.fixed_structures[k];
        // Each fixed structure has one place, so entry 0 must be of type FIRST_STRUCTURE_TYPE,
        // entry 1 of the type after it. One that is not in use may hold anything.
        if (b.in_use > 1 || (b.in_use && (b.type != FIRST_STRUCTURE_TYPE + k || !anchor_on_ground(b))))
            return "manager structures";
    }
    for (int p = 0; p < STAND_POSITIONS; ++p) {
        // The number of boxes is one of three values and not a range: 20 and 50 pass, 30 does not.
        // A stand of 10000 places is the largest accepted.
        if (!in(s.stand_capacity[p], 0, 10000) || s.stand_works[p] < 0 || s.box_kind[p] > 2 ||
            !(s.box_count[p] == 0 || s.box_count[p] == 20 || s.box_count[p] == 50))
            return "manager stands";
    }
    return {};
}

std::string_view calendar_fault(int32_t season, int32_t day, int32_t previous_day, int32_t league_days_played) {
    if (!in(season, 0, SAVE_SEASON_LIMIT)) return "season";
    if (!in(day, 0, SAVE_LAST_DAY)) return "calendar day";
    // One lower than the day itself may go: -1 is the state before any day has been played.
    if (!in(previous_day, -1, SAVE_LAST_DAY)) return "calendar previous day";
    if (!in(league_days_played, 0, DAY_TYPE_ENTRIES)) return "calendar league days";
    return {};
}

std::string_view live_world_fault() {
    // Comes first because all that follows relies on it. The current manager is compared with the
    // count just tested, and slots past that count are not examined.
    if (!in(manager_count, 1, MANAGER_SLOTS) || !in(current_manager, 0, manager_count - 1)) return "manager count";
    for (int m = 0; m < manager_count; ++m)
        if (const std::string_view f = manager_slot_fault(manager_slots[static_cast<std::size_t>(m)]); !f.empty())
            return f;
    // The index goes along with the record, since club_fault asks for a valid division in the
    // league clubs only.
    for (int c = 0; c < ALL_CLUBS; ++c)
        if (const std::string_view f = club_fault(clubs[static_cast<std::size_t>(c)], c); !f.empty()) return f;
    const std::span<const Player> table = players();
    // Here too the index matters: player_fault uses it to pass over the first records of the
    // table.
    for (std::size_t i = 0; i < table.size(); ++i)
        if (const std::string_view f = player_fault(table[i], static_cast<int>(i)); !f.empty()) return f;
    if (const std::string_view f =
            calendar_fault(calendar.season, calendar.day, calendar.previous_day, calendar.league_days_played);
        !f.empty())
        return f;

    // The lists and tables the game indexes with.
    if (!in(transfer_list.count, 0, PLAYER_LIST_CAPACITY) || !in(loan_list.count, 0, PLAYER_LIST_CAPACITY))
        return "list counts";
    // The counts were tested just above, so neither this loop nor the next can run past its list.
    // Entries behind the count are ignored.
    for (int i = 0; i < transfer_list.count; ++i)
        if (!is_player(transfer_list.players[static_cast<std::size_t>(i)])) return "transfer list";
    for (int i = 0; i < loan_list.count; ++i)
        if (!is_player(loan_list.players[static_cast<std::size_t>(i)])) return "loan list";
    if (!in(transfer_news_count, 0, TRANSFER_NEWS_CAPACITY)) return "transfer news count";
    if (!in(match_day_count, 0, DAY_TYPE_ENTRIES)) return "match day count";
    // Every entry is -1 or an index below match_day_count. With a count of 40 the values -1 to 39
    // pass; with a count of 0 nothing but -1 does.
    for (int16_t b : match_day_index)
        if (!in(b, -1, match_day_count - 1)) return "match day index";
    for (int d = 0; d < DIVISIONS; ++d) {
        const int32_t n = clubs_per_division[static_cast<std::size_t>(d)];
        // Tested before it limits the walk along the division's row. The table holds club numbers
        // from 0, and only league clubs may stand in it.
        if (!in(n, 0, LARGEST_DIVISION)) return "clubs per division";
        for (int p = 0; p < n; ++p)
            if (!in(division_table[static_cast<std::size_t>(d)][static_cast<std::size_t>(p)], 0, LEAGUE_CLUBS - 1))
                return "division table";
    }
    if (!in(base_interest_rate, 0, INTEREST_RATE_TOP)) return "base interest rate";
    if (!in(market_throttle_countdown(), 0, MARKET_THROTTLE_LIMIT)) return "market throttle countdown";

    // The cups.
    for (std::string_view f : {cup_fault(national_cup, "national cup draw"), cup_fault(league_cup, "league cup draw"),
                               cup_fault(champions_cup, "champions cup draw"), cup_fault(uefa_cup, "uefa cup draw"),
                               cup_fault(cup_winners_cup, "cup winners cup draw")})
        if (!f.empty()) return f;
    // All the play-off draws share one name, so the refusal does not tell which of them was at
    // fault.
    for (const PlayOffDraw& po : play_offs)
        if (const std::string_view f = cup_fault(po, "play-off draw"); !f.empty()) return f;
    const CompetitionWinners& w = competition_winners;
    // These winners are wide fields with -1 for none, while the play-off winners and the group
    // roster below are bytes with 255 for none.
    for (int32_t c : {w.national_cup_winner, w.national_cup_runner_up, w.league_cup_winner, w.league_cup_runner_up,
                      w.champions_cup_winner, w.champions_cup_runner_up, w.uefa_cup_winner, w.uefa_cup_runner_up,
                      w.cup_winners_cup_winner, w.cup_winners_cup_runner_up})
        if (!is_club_or_none(c)) return "competition winners";
    for (uint8_t c : w.play_off_winners)
        if (!is_club_byte_or_none(c)) return "play-off winners";
    for (uint8_t r : champions_groups.roster)
        if (!is_club_byte_or_none(r)) return "champions cup groups";
    // Bounded by the number of clubs in the groups and not by ALL_CLUBS, so a club number that is
    // valid in the roster can be refused here.
    for (uint8_t o : champions_groups.order)
        if (!(o == NONE_BYTE || o < CHAMPIONS_CUP_CLUBS)) return "champions cup groups";
    // Reached once every check has passed; the caller takes the empty view as leave to keep the
    // loaded world.
    return {};
}

}  // namespace vlm2
