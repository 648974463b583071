// Youth players, squad top-ups and the pool clubs' match refresh.
#include "club/player_generation.h"

#include <algorithm>
#include <cstring>

#include "club/squad_membership.h"
#include "club/valuation.h"
#include "common/fixed_text.h"
#include "records/club_records.h"
#include "records/random.h"

namespace vlm2 {

namespace {

// Fills player records by drawing each skill from a rule chosen by skill and position group.
// `generate_player` first resets a record's season and fitness state, and with `REFRESH_ONLY`
// stops there, leaving club, position and the other skills alone. `create_youth_player` runs it in
// full on a record it has emptied and named after two league players, while `fill_club_squad` uses
// the refresh for a club's first fourteen.
enum Base : uint8_t { R20, R35, R40 };
// The letters pick one of the figures `generate_player` works out from the quality, and the number
// is what the product is divided by.
enum Factor : uint8_t { NONE, QA_100, QB_100, QC_100, QB_40 };

// A skill is the base draw times `weight` percent, then times the factor.
struct SkillRule {
    Base base;
    uint8_t weight;
    Factor factor;
};

// By skill row (keeping .. ball control, fitness left out) and position group.
struct SkillRow {
    int skill;
    SkillRule rule[4];
};

// The columns are keeper, defender, midfielder and attacker. QA_100, the factor that rises to 100
// with the smallest loss at low quality, stands at each group's main skill: keeping, tackling,
// passing and shooting.
constexpr SkillRow SKILL_ROWS[9] = {
    {SKILL_KEEPING, {{R20, 100, QA_100}, {R35, 30, QB_100}, {R35, 30, QB_100}, {R35, 30, QB_100}}},
    {SKILL_TACKLING, {{R35, 95, QB_100}, {R20, 100, QA_100}, {R20, 70, QC_100}, {R35, 85, QB_100}}},
    {SKILL_PASSING, {{R20, 75, QC_100}, {R20, 75, QC_100}, {R20, 100, QA_100}, {R20, 85, QC_100}}},
    {SKILL_SHOOTING, {{R35, 40, QB_100}, {R35, 85, QB_100}, {R20, 60, QC_100}, {R20, 100, QA_100}}},
    {SKILL_PACE, {{R40, 70, NONE}, {R40, 80, NONE}, {R40, 95, NONE}, {R40, 100, NONE}}},
    {SKILL_THROWING, {{R20, 85, QC_100}, {R20, 85, QC_100}, {R20, 85, QC_100}, {R20, 85, QC_100}}},
    {SKILL_STAMINA, {{R40, 100, QB_40}, {R40, 100, QB_40}, {R40, 100, QB_40}, {R40, 100, QB_40}}},
    {SKILL_INSPIRATION, {{R40, 80, QB_40}, {R40, 60, QB_40}, {R40, 95, QB_40}, {R40, 100, QB_40}}},
    {SKILL_BALL_CONTROL, {{R35, 85, QC_100}, {R35, 75, QC_100}, {R35, 95, QC_100}, {R35, 85, QC_100}}},
};

// The ranges are 80 to 99, 60 to 94 and, for R40, 60 to 99.
int32_t draw_base(Base b) {
    switch (b) {
        case R20:
            return 80 + random_below(20);
        case R35:
            return 60 + random_below(35);
        default:
            return 60 + random_below(40);
    }
}

// Draws for a name lender before giving up on finding one at random.
constexpr int NAME_DRAWS = 20000;

// A random player record from 28 on that belongs to a league club, other than
// `not_this`; -1 when there is none.
int draw_name_lender(int not_this) {
    const std::span<Player> table = players();
    auto fits = [&](int n) {
        const Player& p = table[static_cast<std::size_t>(n)];
        return n >= FIRST_REAL_PLAYER && n != not_this && p.club > 0 && p.club <= LEAGUE_CLUBS;
    };
    // The random tries are bounded so that a table with few or no league players cannot hold the
    // loop for ever. The scan after it settles the matter: it takes the lowest fitting number, and
    // -1 means that nobody fits.
    for (int i = 0; i < NAME_DRAWS; ++i) {
        const int n = random_below(static_cast<int32_t>(table.size()));
        if (fits(n)) return n;
    }
    for (int n = FIRST_REAL_PLAYER; static_cast<std::size_t>(n) < table.size(); ++n)
        if (fits(n)) return n;
    return -1;
}

}  // namespace

void generate_player(Player& p, int group, int club, int32_t quality) {
    p.loan_owner = -1;
    p.morale = 99;
    p.set_skill(SKILL_FITNESS, 100);
    p.seasons_at_club = 0;
    for (int c = STAT_LEAGUE; c <= STAT_EUROPE; ++c) {
        p.appearances[c] = p.sub_appearances[c] = p.assists[c] = p.goals[c] = 0;
        p.performance[c] = p.man_of_match[c] = p.yellow_cards[c] = p.red_cards[c] = 0;
    }
    p.injury_kind = 255;
    p.injury_length = 0;
    p.injury_weeks = 0;
    p.recovery_stage = 0;
    p.available = 1;
    p.matches_banned = 0;
    p.character = static_cast<uint8_t>(random_below(20));
    // Ranges from -3 to 4 and is drawn once, so it shifts all the weights of a player the same
    // way. It is drawn before the early return, so a refresh uses up this random number too.
    const int32_t variation = random_below(8) - 3;
    if (quality == REFRESH_ONLY) return;

    // Records hold the club index plus 1, so -1 is stored as 0, no club.
    p.club = static_cast<int16_t>(club + 1);
    const int g = std::clamp(group, 0, 3);
    p.position = static_cast<uint8_t>(g);
    // At quality 20 these are 100, 40 and 100, where each factor leaves the skill as drawn. At
    // quality 2 they are 46, 22 and 28.
    const int32_t qa = 3 * quality + 40, qb = quality + 20, qc = 4 * quality + 20;
    for (const SkillRow& row : SKILL_ROWS) {
        const SkillRule& r = row.rule[g];
        // A keeper's keeping with base 90, variation 1 and quality 2: 90 x 101 / 100 gives 90, and
        // 90 x 46 / 100 gives 41. Each division rounds down.
        int32_t s = draw_base(r.base) * (variation + r.weight) / 100;
        switch (r.factor) {
            case QA_100:
                s = s * qa / 100;
                break;
            case QB_100:
                s = s * qb / 100;
                break;
            case QC_100:
                s = s * qc / 100;
                break;
            case QB_40:
                s = s * qb / 40;
                break;
            case NONE:
                break;
        }
        // The clamp is needed even without a factor: an attacker's pace can reach 99 x 104 / 100 =
        // 102.
        p.set_skill(row.skill, static_cast<uint8_t>(std::clamp(s, 0, 99)));
    }
}

bool create_youth_player(int number) {
    const std::span<Player> table = players();
    if (number < 0 || static_cast<std::size_t>(number) >= table.size()) return false;
    Player& p = table[static_cast<std::size_t>(number)];
    // Whoever held the record before leaves every list and squad with it.
    remove_from_transfer_list(number);
    // The removals come before the record is wiped, as the club number tested next would be gone
    // afterwards.
    remove_from_loan_list(number);
    if (p.club > 0) remove_from_club(number);
    std::memset(static_cast<void*>(&p), 0, sizeof(Player));
    const int surname_from = draw_name_lender(number);
    // The record has already been emptied and taken off its lists here, so false does not mean
    // that it is unchanged.
    if (surname_from < 0) return false;
    // Two different players lend the names.
    int first_from = draw_name_lender(number);
    // Limited to eight redraws, because with a single league player to draw from the two would
    // stay equal for ever; he then lends both names.
    for (int i = 0; i < 8 && first_from == surname_from; ++i) first_from = draw_name_lender(number);
    set_text(p.surname, text_of(table[static_cast<std::size_t>(surname_from)].surname));
    set_text(p.first_name, text_of(table[static_cast<std::size_t>(first_from)].first_name));
    p.age = 17;
    const int group = random_below(4);
    // Youth quality is 1 to 3, which keeps the skills with a quality factor well below their base
    // draws.
    const int32_t quality = 1 + random_below(3);
    generate_player(p, group, -1, quality);
    p.seasons_at_club = 0;
    p.loan_owner = -1;
    add_to_transfer_list(number);
    assess_transfer_wish(p);
    return true;
}

void fill_club_squad(int club) {
    if (club < 0 || club >= ALL_CLUBS) return;
    const Club& c = clubs[static_cast<std::size_t>(club)];
    // Line-up order: keeper, the formation's defenders, midfielders and
    // attackers, then the keeper, defender and attacker on the bench.
    int groups[14];
    int k = 0;
    groups[k++] = GROUP_GOALKEEPER;
    // The lines follow the group numbers 1 to 3. A 4-4-2 gives slots 1 to 4 to defenders, 5 to 8
    // to midfielders and 9 and 10 to attackers. A formation of more than ten is cut off at slot
    // 10, and a shorter one is filled up with midfielders.
    const int lines[3] = {c.defenders, c.midfielders, c.attackers};
    for (int line = 0; line < 3; ++line)
        for (int i = 0; i < lines[line] && k < 11; ++i) groups[k++] = line + 1;
    while (k < 11) groups[k++] = GROUP_MIDFIELDER;
    groups[11] = GROUP_GOALKEEPER;
    groups[12] = GROUP_DEFENDER;
    groups[13] = GROUP_ATTACKER;
    // `groups` has 14 entries, so later squad slots are left out, and a smaller squad ends the
    // loop sooner.
    const int n = std::min<int>({c.squad_size, SQUAD_MAX, 14});
    for (int s = 0; s < n; ++s)
        generate_player(players()[static_cast<std::size_t>(c.squad[s])], groups[s], club, REFRESH_ONLY);
}

}  // namespace vlm2
