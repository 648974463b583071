// The line ratings' speed memos: each record's ratings by fitness factor
// and each record's ratings with the ten skill bytes they came from, kept
// with the whole key they were worked out from (common/memos.h). Shared by
// team_selection.cpp and line_rating_memos.cpp alone; the storage, the fills
// and the world's reset of them are in line_rating_memos.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/memos.h"
#include "records/club_records.h"
#include "season/team_selection.h"

namespace vlm2::line_rating_detail {

// The fitness and stamina enter the ratings only through this factor.
inline int fitness_factor(const SkillBytes& skills) {
    return (skills[SKILL_STAMINA - 1] + 100) * skills[SKILL_FITNESS - 1] / 200;
}

// The ratings of every line at fitness factor `f`, worked out afresh
// (team_selection.cpp).
LineRatingSet ratings_at_factor(const SkillBytes& skills, int f);

// Each record's line ratings by fitness factor, for the eight skills besides
// fitness and stamina that they were worked out with. A player's fitness
// falls after each match and recovers through the week, and the daily
// positions rate him with a fitness lowered by his morale, so the same few
// factors come back again and again while his other skills stay put. An
// entry answers only for its own factor and the eight skills of its record's
// table, and a change of those skills empties the table: it cannot go stale
// and nothing else clears it.
//
// Ratings are kept as 16-bit values: every rating of skills 0..255 lies in
// 0..3,999.
using PackedRatings = std::array<int16_t, LINE_COUNT>;
inline PackedRatings packed(const LineRatingSet& r) {
    PackedRatings p;
    for (std::size_t line = 0; line < p.size(); ++line) p[line] = static_cast<int16_t>(r[line]);
    return p;
}
inline LineRatingSet unpacked(const PackedRatings& p) {
    LineRatingSet r;
    for (std::size_t line = 0; line < r.size(); ++line) r[line] = p[line];
    return r;
}
struct FactorRatings {
    uint16_t factor_mark = 0;  // the factor + 1; 0 for an empty entry
    PackedRatings ratings{};
};
constexpr std::size_t FACTOR_ENTRIES = 8;  // an entry per factor modulo 8
struct RecordFactorRatings {
    uint64_t other_skills = 0;  // the eight skills as one word (see `other_skills_word`)
    std::array<FactorRatings, FACTOR_ENTRIES> entry{};
};
extern std::array<RecordFactorRatings, PLAYERS> factor_ratings;

// Skills 1..5, 7, 9 and 10 as one word: the places of fitness (6) and
// stamina (8) in the first eight bytes hold skills 9 and 10 instead.
inline uint64_t other_skills_word(const SkillBytes& skills) {
    uint64_t word;
    std::memcpy(&word, skills.data(), 8);
    constexpr uint64_t FITNESS_AND_STAMINA = uint64_t{0xFF} << 8 * (SKILL_FITNESS - 1) | uint64_t{0xFF}
                                                                                             << 8 * (SKILL_STAMINA - 1);
    return (word & ~FITNESS_AND_STAMINA) | uint64_t{skills[8]} << 8 * (SKILL_FITNESS - 1) |
           uint64_t{skills[9]} << 8 * (SKILL_STAMINA - 1);
}

// Works out an entry's ratings (out of line: most look-ups end at a kept
// entry, and then need few registers).
void rate_factor_entry(FactorRatings& e, const SkillBytes& skills, int f);

// The kept ratings of record `record` (below PLAYERS) for these skills,
// worked out when its table has none for them.
inline const PackedRatings& factor_ratings_of(std::size_t record, const SkillBytes& skills) {
    RecordFactorRatings& table = factor_ratings[record];
    const uint64_t others = other_skills_word(skills);
    if (table.other_skills != others || !memos_enabled()) {
        table.other_skills = others;
        table.entry.fill(FactorRatings{});
    }
    const int f = fitness_factor(skills);
    FactorRatings& e = table.entry[static_cast<std::size_t>(f) % FACTOR_ENTRIES];
    if (e.factor_mark != f + 1) rate_factor_entry(e, skills, f);
    return e.ratings;
}

// Each record's line ratings with the ten skill bytes they came from, all
// that `effective_skills` reads: the line-ups of a fixture day rate every
// squad player, and most skills have not moved since the last one. A slot
// answers only for exactly the bytes it holds, so it cannot go stale and
// nothing clears it.
struct RatingSlot {
    uint64_t skills_low = 0;   // skills 1..8 as the record holds them
    uint16_t skills_high = 0;  // skills 9 and 10
    bool filled = false;
    PackedRatings ratings{};
};
extern std::array<RatingSlot, PLAYERS> rating_slots;

// The ten skill bytes of a record as two words.
struct SkillWords {
    uint64_t low;
    uint16_t high;
};
inline SkillWords skill_words(const Player& player) {
    static_assert(sizeof(player.skills) == SKILL_COUNT);
    SkillWords w;
    std::memcpy(&w.low, player.skills, 8);
    std::memcpy(&w.high, player.skills + 8, 2);
    return w;
}

// Rates the player at record `index` into his slot.
void rate_into_slot(RatingSlot& slot, const Player& player, std::size_t index, SkillWords w);

// The ratings of the player at record `index` of the table (inline: the
// line-ups look up every squad player).
inline const PackedRatings& record_line_ratings(const Player& player, std::size_t index) {
    const SkillWords w = skill_words(player);
    RatingSlot& slot = rating_slots[index];
    if (!slot.filled || slot.skills_low != w.low || slot.skills_high != w.high || !memos_enabled())
        rate_into_slot(slot, player, index, w);
    return slot.ratings;
}

}  // namespace vlm2::line_rating_detail
