// The valuation's speed memos: figures of a player record kept with the
// whole key they were worked out from, so that a lookup gives them back only
// for exactly those bytes (common/memos.h). Shared by the valuation's files
// alone; the storage, the fills and the world's reset of them are in
// valuation_memos.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "club/valuation_internal.h"
#include "common/memos.h"

namespace vlm2::valuation_detail {

constexpr uint32_t FILLED_SLOT = 1u << 24;

// The last main skill of each player record, kept with the four skill bytes
// it comes from (skills 1-4, one word): the low word is those bytes, the
// high word the main skill + 1, 0 while the slot is empty. A lookup gives it
// back only for exactly those bytes, so a slot cannot go stale and nothing
// needs to clear it. The four bytes rarely move from one week's assessment to
// the next (training and age move them), and the division averages read the
// same players again.
static_assert(SKILL_KEEPING == 1 && SKILL_TACKLING == 2 && SKILL_PASSING == 3 && SKILL_SHOOTING == 4);
extern std::array<uint64_t, PLAYERS> main_skill_slots;

// `main_skill` of record `number`.
inline int remembered_main_skill(const Player& p, std::size_t number) {
    uint32_t four;
    std::memcpy(&four, p.skills, sizeof four);
    uint64_t& slot = main_skill_slots[number];
    if (static_cast<uint32_t>(slot) == four && slot > UINT32_MAX && memos_enabled())
        return static_cast<int>(slot >> 32) - 1;
    const int m = main_skill(p);
    slot = four | static_cast<uint64_t>(m + 1) << 32;
    return m;
}

// The last line ratings of each player record, kept with the whole of what
// they were worked out from: the ten skills and the morale. A lookup gives
// them back only for exactly those bytes, so a slot cannot go stale and
// nothing needs to clear it. The key is held as two words: skills 1-8, and
// skills 9 and 10 with the morale and a mark that the slot is filled.
struct LineRatingsSlot {
    uint64_t first_skills;
    uint32_t rest;
    LineRatings lines;
};
static_assert(sizeof(Player::skills) == 10);
extern std::vector<LineRatingsSlot> line_ratings_slots;

inline const LineRatings& remembered_lines(const Player& p, LineRatingsSlot& scratch) {
    uint64_t first_skills;
    std::memcpy(&first_skills, p.skills, sizeof first_skills);
    const uint32_t rest = static_cast<uint32_t>(p.skills[8]) | static_cast<uint32_t>(p.skills[9]) << 8 |
                          static_cast<uint32_t>(p.morale) << 16 | FILLED_SLOT;
    const int number = player_record_number(p);
    LineRatingsSlot* slot = &scratch;
    if (number >= 0) {
        if (line_ratings_slots.empty()) line_ratings_slots.assign(PLAYERS, LineRatingsSlot{});
        slot = &line_ratings_slots[static_cast<std::size_t>(number)];
        if (slot->first_skills == first_skills && slot->rest == rest && memos_enabled()) return slot->lines;
    }
    slot->first_skills = first_skills;
    slot->rest = rest;
    slot->lines = compute_line_ratings(p);
    return slot->lines;
}

// The last wage demand of each player record, kept with the whole of what it
// was worked out from: the ten skills and the morale through the line
// ratings, the age, the club context (the club number, the division it
// prices by and the club's strength), the wage and the division's wage band.
// Every other figure it uses is a constant table. A slot gives its figures
// back only for exactly that key, so it cannot go stale and nothing needs to
// clear it.
struct ValuationKey {
    uint64_t first_skills;  // skills 1-8
    uint32_t rest;          // skills 9 and 10, the morale and the age
    uint32_t club;          // club number, pricing division and strength
};

inline ValuationKey valuation_key(const Player& p, const ClubContext& ctx) {
    ValuationKey k;
    std::memcpy(&k.first_skills, p.skills, sizeof k.first_skills);
    uint16_t last_skills;
    std::memcpy(&last_skills, p.skills + 8, sizeof last_skills);
    k.rest = last_skills | static_cast<uint32_t>(p.morale) << 16 | static_cast<uint32_t>(p.age) << 24;
    k.club = static_cast<uint32_t>(static_cast<uint16_t>(p.club)) | static_cast<uint32_t>(ctx.division) << 16 |
             static_cast<uint32_t>(ctx.strength) << 24;
    return k;
}

// The transfer values of each player record by form, each kept with the
// whole of what it was worked out from. The line ratings read fitness,
// stamina and the morale only through the form, so the value reads the other
// eight skills, the form, the age, the club context (the club number, the
// division it prices by and the club's strength), the division's value band
// and the contract step; every other figure it uses is a constant table. The
// asking prices and purchase drift of a managed club are applied afresh on
// every valuation. A slot holds the figures of a few forms under one tag
// (the key but the form and the contract): a lookup whose tag differs
// empties every entry before it fills one, and an entry gives its figures
// back only for exactly its form. Each entry keeps the figure before the
// contract step (all the costly part) and the value finished at the last
// step it was asked for, which is given back only at that same step. So no
// figure can go stale and nothing needs to clear the slots. A player's
// fitness falls after a match and recovers, and his morale moves by a few
// points a week, so the same forms come back.
struct ValueTag {
    uint64_t skills;  // skills 1-8 with fitness's and stamina's bytes cleared
    uint32_t rest;    // skills 9 and 10, the age and a mark that the tag is set
    uint32_t club;    // club number, pricing division and strength
    MoneyBand band;
};
static_assert(sizeof(ValueTag) == 24);

constexpr uint64_t skill_byte(int k) { return uint64_t{0xff} << (8 * (k - 1)); }
constexpr uint64_t FORM_SKILL_BYTES = skill_byte(SKILL_FITNESS) | skill_byte(SKILL_STAMINA);
constexpr uint32_t VALUE_TAG_SET = 1u << 24;

inline ValueTag value_tag(const Player& p, const ClubContext& ctx) {
    ValueTag t;
    std::memcpy(&t.skills, p.skills, sizeof t.skills);
    t.skills &= ~FORM_SKILL_BYTES;
    uint16_t last_skills;
    std::memcpy(&last_skills, p.skills + 8, sizeof last_skills);
    t.rest = last_skills | static_cast<uint32_t>(p.age) << 16 | VALUE_TAG_SET;
    t.club = static_cast<uint32_t>(static_cast<uint16_t>(p.club)) | static_cast<uint32_t>(ctx.division) << 16 |
             static_cast<uint32_t>(ctx.strength) << 24;
    t.band = value_bands[static_cast<std::size_t>(ctx.division)];
    return t;
}

// An entry is chosen by the form's last two bits. Forms lie in -17..479, so
// NO_FORM marks an empty entry.
constexpr int VALUE_FORMS = 4;
constexpr int16_t NO_FORM = INT16_MIN;

struct ValueSlot {
    ValueTag tag;  // all zero while the slot is empty: the set mark tells
    std::array<int16_t, VALUE_FORMS> forms;
    std::array<int16_t, VALUE_FORMS> steps;    // `contract_step` of `values`
    std::array<int32_t, VALUE_FORMS> figures;  // `value_before_contract`
    std::array<int32_t, VALUE_FORMS> values;   // `value_at_contract`
};
static_assert(sizeof(ValueSlot) == 72);

struct WageSlot {
    ValuationKey key;
    int32_t wage;
    MoneyBand band;
    uint32_t filled;  // 0 while the slot is empty
    WageFigures figures;
};
constexpr std::size_t WAGE_KEY_BYTES = offsetof(WageSlot, figures);
static_assert(WAGE_KEY_BYTES == sizeof(ValuationKey) + 2 * sizeof(int32_t) + sizeof(MoneyBand));

extern std::array<ValueSlot, PLAYERS> value_slots;
extern std::array<WageSlot, PLAYERS> wage_slots;

// The fills of a slot whose key differs. Out of line: the remembered figures
// are the common case.
int32_t fill_value_slot(ValueSlot& slot, const ValueTag& tag, int form, int step, const Player& p,
                        const ClubContext& ctx);
WageFigures fill_wage_slot(WageSlot& slot, WageSlot wanted, const Player& p, const ClubContext& ctx);

// The transfer value before a manager's asking price or purchase drift, from
// the record's slot when it holds the figures.
inline int32_t remembered_transfer_value(const Player& p, const ClubContext& ctx, int number) {
    const int step = contract_step(p);
    if (number < 0) return value_at_contract(value_before_contract(valuation_basis(p, ctx), ctx), step, ctx.has_club);
    const ValueTag tag = value_tag(p, ctx);
    const int form = form_of(p);
    ValueSlot& slot = value_slots[static_cast<std::size_t>(number)];
    const auto at = static_cast<std::size_t>(form & (VALUE_FORMS - 1));
    if (slot.forms[at] != form || std::memcmp(&slot.tag, &tag, sizeof tag) != 0 || !memos_enabled())
        return fill_value_slot(slot, tag, form, step, p, ctx);
    if (slot.steps[at] != step) {
        slot.steps[at] = static_cast<int16_t>(step);
        slot.values[at] = value_at_contract(slot.figures[at], step, ctx.has_club);
    }
    return slot.values[at];
}

// The wage demand's figures, from the record's slot when its key is the same.
inline WageFigures remembered_wage_figures(const Player& p, const ClubContext& ctx, const ValuationKey& key,
                                           int number) {
    if (number < 0) return work_out_wage_figures(p, ctx);
    WageSlot wanted;
    wanted.key = key;
    wanted.wage = p.wage;
    wanted.band = wage_bands[static_cast<std::size_t>(ctx.division)];
    wanted.filled = 1;
    WageSlot& slot = wage_slots[static_cast<std::size_t>(number)];
    if (std::memcmp(&slot, &wanted, WAGE_KEY_BYTES) == 0 && memos_enabled()) return slot.figures;
    return fill_wage_slot(slot, wanted, p, ctx);
}

// Each player record's last full-form figures, kept with the whole of what
// they were worked out from: the nine skills other than fitness, and the age.
// A lookup gives them back only for exactly those bytes, so a slot cannot go
// stale and nothing needs to clear it. The key is held as two words: skills
// 1-8 with fitness's byte cleared, and skills 9 and 10 with the age and a
// mark that the slot is filled.
struct FullFormSlot {
    uint64_t skills;
    uint32_t rest;
    FullFormFigures figures;
};
static_assert(sizeof(FullFormSlot) == 16);
extern std::array<FullFormSlot, PLAYERS> full_form_slots;

constexpr uint64_t FITNESS_BYTE = uint64_t{0xff} << (8 * (SKILL_FITNESS - 1));

inline FullFormFigures remembered_full_form_figures(const Player& p, int number) {
    uint64_t skills;
    std::memcpy(&skills, p.skills, sizeof skills);
    skills &= ~FITNESS_BYTE;
    uint16_t last_skills;
    std::memcpy(&last_skills, p.skills + 8, sizeof last_skills);
    const uint32_t rest = last_skills | static_cast<uint32_t>(p.age) << 16 | FILLED_SLOT;
    if (number < 0) return work_out_full_form_figures(p);
    FullFormSlot& slot = full_form_slots[static_cast<std::size_t>(number)];
    if (slot.skills != skills || slot.rest != rest || !memos_enabled()) {
        slot.skills = skills;
        slot.rest = rest;
        slot.figures = work_out_full_form_figures(p);
    }
    return slot.figures;
}

}  // namespace vlm2::valuation_detail
