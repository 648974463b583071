// The line ratings' speed memos: their storage, the fills of an entry or a
// slot whose key differs, and the reset and bytes the world register holds
// them by.
#include "season/line_rating_memos.h"

#include <array>
#include <cstring>
#include <type_traits>

#include "records/speed_memos.h"

namespace vlm2 {

namespace line_rating_detail {

std::array<RecordFactorRatings, PLAYERS> factor_ratings;
std::array<RatingSlot, PLAYERS> rating_slots;

[[gnu::noinline]] void rate_factor_entry(FactorRatings& e, const SkillBytes& skills, int f) {
    e.ratings = packed(ratings_at_factor(skills, f));
    e.factor_mark = static_cast<uint16_t>(f + 1);
}

[[gnu::noinline]] void rate_into_slot(RatingSlot& slot, const Player& player, std::size_t index, SkillWords w) {
    SkillBytes skills;
    std::memcpy(skills.data(), player.skills, skills.size());
    slot.ratings = factor_ratings_of(index, skills);
    slot.skills_low = w.low;
    slot.skills_high = w.high;
    slot.filled = true;
}

}  // namespace line_rating_detail

using namespace line_rating_detail;

void forget_line_rating_memos() {
    // Cleared byte for byte, the records' padding too, as a fresh program
    // has them.
    static_assert(std::is_trivially_copyable_v<RecordFactorRatings> && std::is_trivially_copyable_v<RatingSlot>);
    std::memset(static_cast<void*>(factor_ratings.data()), 0, sizeof factor_ratings);
    std::memset(static_cast<void*>(rating_slots.data()), 0, sizeof rating_slots);
}

void add_line_rating_memo_bytes(StateBytes& out) {
    add_state_bytes(out, factor_ratings);
    add_state_bytes(out, rating_slots);
}

}  // namespace vlm2
