// Pricing a player and judging him against his division. Every money figure
// attached to a player (his transfer value, the wage and signing-on fee he
// asks for, the years he wants) is computed here from his skills, form, age,
// contract, club and division, never stored. Around it stand the player
// assessments the weekly update refreshes and the player screens show: the
// contentment reason, the transfer-wish reason and the three description
// remarks, with their drawing as text.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/seam.h"
#include "editions/edition.h"
#include "records/club_records.h"
#include "records/world.h"

namespace vlm2 {

// The output of `value_player`, nine int32 in this order.
struct PlayerValuation {
    int32_t years_wanted;    // 1..4
    int32_t wage_demand;     // weekly
    int32_t signing_fee;     // for the years wanted
    int32_t transfer_value;  // the asking price when one is set; 0 without a club
    int32_t wage_ceiling;
    int32_t line_rating;     // his rating in his best line
    int32_t best_line;       // 0 goalkeeper, 1 defence, 2 midfield, 3 attack
    int32_t computed_value;  // before any asking price
    int32_t basic_wage;      // the division's wage band before the pay-rise rule
};
static_assert(sizeof(PlayerValuation) == 36);

// A low and a high figure per division.
struct MoneyBand {
    int32_t low;
    int32_t high;
};

// The season money tables of valuation: built at new game, raised at each new
// season, saved with the season tables.
extern std::array<MoneyBand, MAX_DIVISIONS> value_bands;
extern std::array<MoneyBand, MAX_DIVISIONS> wage_bands;
// Sets both band tables to their new-game figures.
void reset_money_bands();
// The money bands and the division averages, for comparing two worlds.
void add_valuation_state(StateBytes& out);
// The new-season rise: value bands as (figure / 100) x 108, wage bands as
// figure x 108 / 100.
void raise_money_bands();

inline constexpr int YOUNGEST_AGE = 16;
inline constexpr int OLDEST_AGE = 42;
extern const std::array<uint8_t, OLDEST_AGE - YOUNGEST_AGE + 1> AGE_VALUE_FACTORS;
extern const std::array<uint8_t, OLDEST_AGE - YOUNGEST_AGE + 1> AGE_CONTRACT_FACTORS;
extern const std::array<uint8_t, 101> RATING_VALUE_CURVE;

// The age tables' index of an age; ages outside 16..42 read the nearest end
// (free players keep ageing without retiring).
int age_index(int age);

// The value with all but its leading `digits` digits set to zero; values below
// 10^digits and negative values come back unchanged. Inline: every valuation
// rounds five figures with it.
namespace truncation {
inline constexpr int64_t POWERS[11] = {1,         10,         100,         1'000,         10'000,        100'000,
                                       1'000'000, 10'000'000, 100'000'000, 1'000'000'000, 10'000'000'000};
// x / 10^u for 0 <= x < 2^31 as (x * multiplier) >> shift, without a
// division: with c = ceil(log2 10^u), shift = 31 + c and multiplier =
// ceil(2^shift / 10^u), the multiplier overshoots 2^shift / 10^u by e / 10^u
// with e < 10^u <= 2^c, so x e < 2^shift and the error stays below the gap
// to the next whole quotient.
struct Reciprocal {
    uint64_t multiplier;
    int shift;
};
constexpr Reciprocal reciprocal_of_power(int u) {
    const uint64_t d = static_cast<uint64_t>(POWERS[u]);
    const int shift = 31 + std::bit_width(d - 1);
    return {((uint64_t{1} << shift) + d - 1) / d, shift};
}
inline constexpr Reciprocal RECIPROCALS[10] = {
    {1, 0},
    reciprocal_of_power(1),
    reciprocal_of_power(2),
    reciprocal_of_power(3),
    reciprocal_of_power(4),
    reciprocal_of_power(5),
    reciprocal_of_power(6),
    reciprocal_of_power(7),
    reciprocal_of_power(8),
    reciprocal_of_power(9),
};
}  // namespace truncation

inline int32_t truncate_to_digits(int32_t value, int digits) {
    if (value < 0 || digits <= 0 || digits > 9) return value;
    // The unit kept to is 10^(n - digits) for a value of n > digits decimal
    // digits, and 1 otherwise. The digit count comes from the bit width: a
    // value of b bits has floor(b x 1233 / 4096) digits or one more.
    const int bits = std::bit_width(static_cast<uint32_t>(value));
    int n = bits * 1233 >> 12;
    if (value >= truncation::POWERS[n]) ++n;
    const int u = n - digits;
    if (u <= 0) return value;
    const truncation::Reciprocal r = truncation::RECIPROCALS[u];
    const uint64_t quotient = static_cast<uint64_t>(value) * r.multiplier >> r.shift;
    return static_cast<int32_t>(quotient * static_cast<uint64_t>(truncation::POWERS[u]));
}

// Prices the player. Fills `out` when given; returns his transfer value.
int32_t value_player(PlayerValuation* out, const Player& player);

// The two figures of `value_player`'s valuation that the weekly morale pass
// reads, worked out without the transfer value, the fee and the contract
// years it does not need: the same `wage_demand` and `line_rating`.
struct WageDemand {
    int32_t wage_demand;
    int32_t line_rating;
};
WageDemand value_wage_demand(const Player& player);

// A quick test for the weekly morale pass: whether a player's wage demand
// (`value_wage_demand(player).wage_demand`) surely lies between his wage and
// his wage x 130 / 100, so that his pay neither pleases nor upsets him. It
// needs no line ratings: the division's band figure rises with the rating, so
// it is worked out once per division, age and standing at the highest rating
// the value curve gives, and a player under 33 whose wage x 130 / 100 is at
// least that figure is settled either way (asking a rise on his wage, or the
// band figure). Short of that, the figure is bounded at the bound of his
// rating at full form that the top values keep per record. Made from the
// wage bands as they stand, so it is for use at once (while no band
// changes). It never says "settled" wrongly; it says false when it cannot
// tell: at 33 or over, for a wage below zero or too large to raise, with a
// band below zero or too wide, or at a fitness or morale above 100.
class PaySettledTest {
public:
    PaySettledTest();
    bool settled(const Player& player) const;
    // The same answer for the player at record `number` (-1 for a copy held
    // elsewhere) whose club prices him in `division` (his club's division,
    // at most the lowest): the first test inline, for the morale pass.
    bool settled(const Player& player, int number, int division) const {
        // Under 33 with 0 <= wage <= HIGHEST_RAISED_WAGE, the demand is either
        // - the pay rise r x wage / 100 (r from 112 to 128) with its rounding
        //   to two digits: at most wage x 130 / 100, and at least the wage,
        //   since the rounding keeps more than 10/11 of at least
        //   1.12 x wage - 1; or
        // - the band figure when it is above the wage: at most the figure at
        //   the highest rating, which is at most wage x 130 / 100 here.
        if (player.age >= RAISING_AGES || static_cast<uint32_t>(player.wage) > HIGHEST_RAISED_WAGE) return false;
        const std::size_t d = static_cast<std::size_t>(division);
        // Most wages are settled whatever the player's standing.
        if (player.wage >= least_wage_any_standing_[d][player.age]) return true;
        const int top_main = std::max({player.skill(SKILL_KEEPING), player.skill(SKILL_TACKLING),
                                       player.skill(SKILL_PASSING), player.skill(SKILL_SHOOTING)});
        const int standing = (top_main > star_threshold_[d] ? 2 : 0) +
                             (std::max<int>(top_main, player.skill(SKILL_INSPIRATION)) > 95 ? 1 : 0);
        const std::size_t at = static_cast<std::size_t>(4 * player.age + standing);
        if (player.wage >= least_wage_[d][at]) return true;
        return settled_at_full_form(player, number, d, at);
    }

private:
    static constexpr int RAISING_AGES = 33;  // the pay-rise rule's ages, 0..32
    // The pay rise asked is at most 128 times the wage / 100: wages up to
    // this keep that product in range.
    static constexpr int32_t HIGHEST_RAISED_WAGE = INT32_MAX / 128;
    // The second test, short of the highest rating. Out of line: the first
    // usually tells.
    [[gnu::noinline]] bool settled_at_full_form(const Player& player, int number, std::size_t d, std::size_t at) const;
    // By division, then age x 4 + 2 for a star + 1 for an exceptional
    // player: the least wage whose 130 % is at least the band figure at the
    // highest rating (INT32_MAX when no test can be made).
    // (The tables are filled whole by the constructor, so they are not
    // zeroed first.)
    std::array<std::array<int32_t, 4 * RAISING_AGES>, MAX_DIVISIONS> least_wage_;
    // By division and age: the highest of the four standings' least wages.
    std::array<std::array<int32_t, RAISING_AGES>, MAX_DIVISIONS> least_wage_any_standing_;
    std::array<int32_t, MAX_DIVISIONS> star_threshold_{};
    // The same places: the band figure's bound as a line in the full-form
    // figure P of the rating's bound (which holds the age factor and the
    // exceptional player's factor with the value curve's figure), settled
    // when slope x P + base <= scale x wage.
    struct FigureLine {
        int64_t slope;
        int64_t base;
        int64_t scale;
    };
    std::array<std::array<FigureLine, 4 * RAISING_AGES>, MAX_DIVISIONS> figure_line_;
};

// The pay test of the wage bands as they stand, kept with the bands it was
// made from: it is made again whenever they differ (a new game, the
// new-season rise, a loaded game), so it cannot go stale. The morale pass
// runs weekly; the bands move once a season.
const PaySettledTest& pay_settled_test_of_bands();

// A quick test for the players of one club: whether a player's transfer value
// (`value_player(nullptr, player)`) is surely at most a limit. It works the
// valuation's steps out without their roundings, which only ever lower them,
// first from a bound of his rating at full form (kept per player record with
// the skills and age it comes from), then from his line ratings. The club's
// own figures are taken once, when the test is made, so it is for use at once
// (while no club, band or manager changes). It never says "at most" wrongly;
// it says false when it cannot tell: for a player of another club, at a
// managed club (whose prices the manager sets), without a club, or with bands
// below zero.
class ClubValueTest {
public:
    explicit ClubValueTest(int club);
    bool at_most(const Player& player, int32_t limit) const;
    // The first position from `from` on whose player (by record number) is
    // worth more than the limit (`value_player(nullptr, player)`), his value
    // in `value`; the list's size when none is. A number outside the table
    // is passed over. The bound at full form passes over most of the club's
    // players without valuing them; the rest are valued.
    std::size_t find_first_above(std::span<const int16_t> records, std::size_t from, int32_t limit,
                                 int32_t& value) const;

private:
    // `at_most` for a player of the club, `room` being the limit x 1,500,000.
    bool surely_at_most(const Player& player, int number, int64_t room) const;
    // The first bound alone (true when it tells), `tenths` at least ten times
    // the contract's factor in hundredths and `room` the limit x 15,000,000.
    bool at_most_at_full_form(const Player& player, int number, int64_t tenths, int64_t room) const;
    // The second, closer bound (from his line ratings as they stand), for
    // when the first is not enough. Out of line: the first usually tells.
    [[gnu::noinline]] bool at_most_by_line_ratings(const Player& player, int64_t weeks, int64_t room) const;

    int16_t club_number_ = 0;  // club index + 1, 0 when no test can be made
    // The division the club prices by and its strength, as the valuation
    // reads them for its players.
    int16_t division_ = 0;
    int16_t strength_ = 0;
    int32_t star_threshold_ = 0;
    int64_t weighted_band_ = 0;  // the band figure w
    int64_t band_floor_ = 0;     // the low band figure / 1000
    // The first bound's figures made once: w x 10 (x 15 for a star), and the
    // low band figure / 1000 x 20,000,000.
    std::array<int64_t, 2> band_by_standing_{};
    int64_t floor_term_ = 0;
};

// The current manager's record purchase fee := 9/10 and record sale fee :=
// 7/10 of the highest transfer value in his squad.
void seed_record_fees();

// A player's skills as his form lets him use them: keeping, tackling and pace
// scaled by form, passing, shooting, throwing and ball control by the mean of
// form and 100, inspiration untouched. Both the valuation's line ratings and
// the computer market's rating start from these.
struct FormWeightedSkills {
    int kp, ta, pc, ps, sh, th, bc, in;
};
FormWeightedSkills weigh_skills_by_form(const Player& player);

// The four line ratings of the valuation (goalkeeper, defence, midfield,
// attack) with their form and specialist bonus, and the best line.
struct LineRatings {
    std::array<int32_t, 4> rating;
    int32_t best_line;
};
LineRatings rate_lines(const Player& player);

// The division averages the description remarks and the transfer wish compare
// a player with. Keeping doubles as the mark: -1 means recompute before use.
struct DivisionAverages {
    int32_t keeping;   // of the keeper-type players
    int32_t tackling;  // of the defender-type players
    int32_t passing;   // of the midfielder-type players
    int32_t shooting;  // of the attacker-type players (and the rest)
    int32_t pace;
    int32_t fitness;
    int32_t throwing;
    int32_t stamina;
    int32_t inspiration;
    int32_t ball_control;
    int32_t wage;
};
// Marks every division for recomputing.
void mark_division_averages_stale();
// The averages of a division, recomputed first when marked.
const DivisionAverages& division_averages(int division);

// The highest and lowest wage in each club's squad, worked out at most once
// per club during one pass over the player table. The pass forgets a club's
// figures whenever one of its squad's wages or its squad list may have
// changed (see `forget`); a fresh object knows nothing.
class SquadWageExtremes {
public:
    struct Extremes {
        int32_t highest;  // INT32_MIN for an empty squad
        int32_t lowest;   // INT32_MAX for an empty squad
    };
    // The figures of the club's squad list as it stands (worked out now if
    // not held).
    Extremes of(int club) {
        if (club >= 0 && club < ALL_CLUBS && held_[static_cast<std::size_t>(club)])
            return figures_[static_cast<std::size_t>(club)];
        return work_out(club);
    }
    // Forgets the club's figures (any value outside the clubs is ignored).
    void forget(int club);

private:
    // Works the club's figures out from its squad and holds them.
    Extremes work_out(int club);
    std::array<Extremes, ALL_CLUBS> figures_{};
    std::array<bool, ALL_CLUBS> held_{};
};

// Player assessments (the player's record number is needed for the 29th
// record rule of the weekly pass). `extremes`, when given, supplies the squad
// wage extremes; without it they are worked out from the squad.
void assess_player_against_division(int player, SquadWageExtremes* extremes = nullptr);
void assess_transfer_wish(Player& player);

// Contentment reasons.
enum ContentmentReason : uint8_t {
    CONTENT = 0,
    UNHAPPY_GENERALLY = 1,
    UNHAPPY_UNDERPAID = 2,
    UNHAPPY_DROPPED = 3,
    UNHAPPY_TOO_FEW_GAMES = 4,
    UNHAPPY_CONTRACT_ENDING = 5,
    UNHAPPY_OUT_OF_POSITION = 6,
};

// The contentment reason of a player whose morale is under 60.
uint8_t unhappy_contentment_reason(const Player& player);
// Sets the player's contentment reason. Inline: the weekly pass asks it of
// every player, and most of them are in good heart.
inline void assess_contract_contentment(Player& p) {
    if (p.morale >= 60) {
        p.contentment_reason = p.contract_weeks < 4 && p.transfer_wish_reason == 0 ? UNHAPPY_CONTRACT_ENDING : CONTENT;
        return;
    }
    p.contentment_reason = unhappy_contentment_reason(p);
}

inline constexpr uint8_t NO_REMARK = 255;

// The message and argument count of each remark, for the drawing and tests.
struct RemarkMessage {
    int32_t first;  // 0: none
    int32_t variants;
};
RemarkMessage skill_remark_message(int remark);    // remark = 5 x category + grade
RemarkMessage attribute_remark_message(int flag);  // 0..16
RemarkMessage record_remark_message(int flag);     // 0..26

// The description paragraph as text (at most DESCRIPTION_LIMIT characters,
// unwrapped); empty when all three remarks are empty.
inline constexpr std::size_t DESCRIPTION_LIMIT = 271;
std::string_view describe_player(const Player& player);
// Draws the description, word-wrapped between the two x positions.
void draw_player_description(const Player& player, int left_x, int y, int right_x);
// Draws one comment line; 0 for a contentment comment, 1 for a transfer-wish one.
int draw_player_comment(const Player& player, int x, int y, int right_x);

// The country name of a nationality, for the comment that names it ("I want
// to play for ^x"). The default reads the nationality table.
class CountryNames {
public:
    virtual ~CountryNames() = default;
    // Empty for a number outside the table.
    virtual std::string_view country_of(int nationality) = 0;
};
extern Seam<CountryNames> country_names_seam;
// The game's own: the nationality table.
CountryNames& nationality_table_country_names();

}  // namespace vlm2
