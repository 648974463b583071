// The valuation's speed memos: their storage, the fills of a slot whose key
// differs, the pay test with the wage bands it was made from, and the reset
// and bytes the world register holds them by.
#include "club/valuation_memos.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <new>
#include <span>
#include <type_traits>
#include <vector>

#include "club/valuation.h"
#include "club/valuation_internal.h"
#include "common/memos.h"
#include "records/speed_memos.h"

namespace vlm2 {

namespace valuation_detail {

std::array<uint64_t, PLAYERS> main_skill_slots{};
std::vector<LineRatingsSlot> line_ratings_slots;
std::array<ValueSlot, PLAYERS> value_slots;
std::array<WageSlot, PLAYERS> wage_slots;
std::array<FullFormSlot, PLAYERS> full_form_slots;

[[gnu::noinline]] int32_t fill_value_slot(ValueSlot& slot, const ValueTag& tag, int form, int step, const Player& p,
                                          const ClubContext& ctx) {
    if (std::memcmp(&slot.tag, &tag, sizeof tag) != 0) {
        slot.tag = tag;
        slot.forms.fill(NO_FORM);
    }
    const auto at = static_cast<std::size_t>(form & (VALUE_FORMS - 1));
    slot.forms[at] = static_cast<int16_t>(form);
    slot.steps[at] = static_cast<int16_t>(step);
    slot.figures[at] = value_before_contract(valuation_basis(p, ctx), ctx);
    slot.values[at] = value_at_contract(slot.figures[at], step, ctx.has_club);
    return slot.values[at];
}

[[gnu::noinline]] WageFigures fill_wage_slot(WageSlot& slot, WageSlot wanted, const Player& p, const ClubContext& ctx) {
    wanted.figures = work_out_wage_figures(p, ctx);
    slot = wanted;
    return wanted.figures;
}

}  // namespace valuation_detail

using namespace valuation_detail;

namespace {

// The pay test last made, with the wage bands it was made from (the test
// reads them and constant tables alone). Its room is zero until the first
// test is made in it.
struct PayTestMemo {
    std::array<MoneyBand, MAX_DIVISIONS> made_from{};
    bool made = false;
    alignas(PaySettledTest) std::array<std::byte, sizeof(PaySettledTest)> test{};
};
static_assert(std::is_trivially_copyable_v<PaySettledTest> && std::is_trivially_destructible_v<PaySettledTest>);
PayTestMemo pay_test_memo;

}  // namespace

const PaySettledTest& pay_settled_test_of_bands() {
    static_assert(sizeof(MoneyBand) == 2 * sizeof(int32_t));
    PayTestMemo& m = pay_test_memo;
    if (!m.made || !memos_enabled() || std::memcmp(m.made_from.data(), wage_bands.data(), sizeof wage_bands) != 0) {
        new (m.test.data()) PaySettledTest();
        m.made_from = wage_bands;
        m.made = true;
    }
    return *std::launder(reinterpret_cast<const PaySettledTest*>(m.test.data()));
}

void forget_valuation_memos() {
    std::vector<LineRatingsSlot>().swap(line_ratings_slots);
    // Cleared byte for byte, the records' padding too, as a fresh program
    // has them.
    std::memset(static_cast<void*>(value_slots.data()), 0, sizeof value_slots);
    std::memset(static_cast<void*>(wage_slots.data()), 0, sizeof wage_slots);
    std::memset(static_cast<void*>(full_form_slots.data()), 0, sizeof full_form_slots);
    std::memset(main_skill_slots.data(), 0, sizeof main_skill_slots);
    // The assessment's attribute lanes, kept by the marks they were filled
    // from; the rest of the marks are made with the averages.
    std::memset(static_cast<void*>(assessment_marks.data()), 0, sizeof assessment_marks);
    std::memset(static_cast<void*>(&pay_test_memo), 0, sizeof pay_test_memo);
}

void add_valuation_memo_bytes(StateBytes& out) {
    const auto lines = std::as_bytes(std::span(line_ratings_slots));
    out.insert(out.end(), lines.begin(), lines.end());
    add_state_bytes(out, value_slots);
    add_state_bytes(out, wage_slots);
    add_state_bytes(out, full_form_slots);
    add_state_bytes(out, main_skill_slots);
    add_state_bytes(out, assessment_marks);
    add_state_bytes(out, pay_test_memo);
}

}  // namespace vlm2
