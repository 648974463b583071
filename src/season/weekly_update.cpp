// The weekly tick in its fixed order, the update's globals, and the small
// services it calls: the weekly advice flags, building tiles and the
// assistant's weekly look at the line-up.
#include "season/weekly_update.h"

#include <algorithm>
#include <string>
#include <vector>

#include "club/commercial_income.h"
#include "club/crowds.h"
#include "club/list_criteria.h"
#include "club/morale.h"
#include "club/squad_membership.h"
#include "club/staff_market.h"
#include "club/training.h"
#include "club/transfer_market.h"
#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/league_tables.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/message_queues.h"
#include "season/board_confidence.h"
#include "season/monthly_awards.h"
#include "season/national_squads.h"
#include "season/negotiation_memory.h"
#include "season/team_selection.h"
#include "setup/ground_works.h"

namespace vlm2 {

int32_t base_interest_rate = 9;
// Zero means that the first call of drift_base_rate draws at once.
int32_t base_rate_countdown = 0;
uint8_t first_week_flag = 0;
int weekly_updates_run = 0;
uint8_t played_today_flag = 0;

namespace {
// The starting figures are constants of their own, so the live tables below and
// reset_weekly_update take them from the same place.
constexpr std::array<int32_t, SHOP_STAFF_KINDS> SHOP_STAFF_WAGES_AT_START{90,  100, 280, 350,  550,
                                                                          700, 400, 500, 2000, 140};
constexpr std::array<int32_t, 3> STAFF_WAGE_EXPECTATIONS_AT_START{140, 300, 450};
constexpr std::array<int32_t, 7> STAND_WORK_PRICES_AT_START{250000, 400000, 600000, 400000, 600000, 1000000, 800000};
constexpr std::array<int32_t, 4> BOX_PRICES_AT_START{500000, 650000, 1000000, 1300000};
constexpr int32_t SAFETY_FINE_AT_START = 10000;

constexpr int BEST_ELEVEN = 11;

// The advice flags that hold for one week only.
constexpr std::array<int, 9> WEEKLY_ADVICE_FLAGS{4, 5, 8, 10, 11, 12, 16, 19, 21};

// Runs `step` with every manager made current in turn.
template <typename Step>
void for_every_manager(Step step) {
    // Leaves current_manager on the last manager visited, so run_weekly_update sets it back to 0
    // before steps that are not run per manager.
    for (int m = 0; m < manager_count && m < MANAGER_SLOTS; ++m) {
        current_manager = m;
        step();
    }
}
}  // namespace

std::array<int32_t, SHOP_STAFF_KINDS> shop_staff_wages = SHOP_STAFF_WAGES_AT_START;
std::array<int32_t, 3> staff_wage_expectations = STAFF_WAGE_EXPECTATIONS_AT_START;
std::array<int32_t, 7> stand_work_prices = STAND_WORK_PRICES_AT_START;
std::array<int32_t, 4> box_prices = BOX_PRICES_AT_START;
int32_t safety_fine = SAFETY_FINE_AT_START;

// Any further global of this kind needs its line here too, or its value would carry over from one
// game into the next.
void reset_weekly_update() {
    weekly_updates_run = 0;
    base_interest_rate = 9;
    base_rate_countdown = 0;
    first_week_flag = 0;
    played_today_flag = 0;
    shop_staff_wages = SHOP_STAFF_WAGES_AT_START;
    staff_wage_expectations = STAFF_WAGE_EXPECTATIONS_AT_START;
    stand_work_prices = STAND_WORK_PRICES_AT_START;
    box_prices = BOX_PRICES_AT_START;
    safety_fine = SAFETY_FINE_AT_START;
    reset_commercial_income();
    reset_monthly_awards();
    reset_national_squads();
}

// Flags not in the list stay up until something else clears them.
void clear_chairman_advice_flags() {
    for (int flag : WEEKLY_ADVICE_FLAGS) current_slot().advice_flags[flag] = 0;
}

void clear_weekly_ledger() {
    ManagerSlot& ms = current_slot();
    // The match-day slots keep the week of the last home match.
    for (int i = 0; i < LEDGER_SLOTS; ++i)
        if (!is_match_day_ledger_slot(i)) ms.ledger[i].week = 0;
    ms.overdraft_notice = 0;
    ms.rich_notice = 0;
}

// Draws on the current manager's map, so the building must be one of his.
void stamp_building_tiles(const BuildingEntry& building) {
    stamp_template(current_slot().ground_map, building.type, building.row, building.column, true);
}

// Gives the whole squad as player numbers, the best side first. It works on a copy, so the club's
// own order stays as it is; a club outside the table gives an empty list.
std::vector<int32_t> best_eleven_order(int club_index) {
    if (club_index < 0 || club_index >= ALL_CLUBS) return {};
    const Club& club = clubs[static_cast<std::size_t>(club_index)];
    const int size = std::min<int>(club.squad_size, SQUAD_MAX);
    std::vector<int32_t> order(club.squad, club.squad + size);
    std::vector<int> lines{LINE_GOALKEEPER};
    for (int i = 0; i < club.defenders; ++i) lines.push_back(LINE_DEFENDER);
    for (int i = 0; i < club.midfielders; ++i) lines.push_back(LINE_MIDFIELDER);
    for (int i = 0; i < club.attackers; ++i) lines.push_back(LINE_ATTACKER);
    // A second goalkeeper follows the eleven. With 4 defenders, 4 midfielders and 2 attackers the
    // list has 12 entries, and places from 12 on are filled with line -1.
    lines.push_back(LINE_GOALKEEPER);
    for (int pos = 0; pos < size; ++pos) {
        const int line = pos < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(pos)] : -1;
        // Each pick sees only the places from pos on, so the choices already made are not
        // disturbed.
        pick_best_for_line(std::span<int32_t>(order).subspan(static_cast<std::size_t>(pos)), line);
    }
    return order;
}

// Counts the chosen players who stand outside the first eleven squad slots. Their order within
// those slots does not matter, and a squad of fewer than eleven is compared only as far as it
// goes.
int count_best_eleven_missing(int club_index) {
    const std::vector<int32_t> order = best_eleven_order(club_index);
    const int best = std::min<int>(BEST_ELEVEN, static_cast<int>(order.size()));
    int missing = 0;
    for (int pos = 0; pos < best; ++pos) {
        const int slot = squad_slot_of_player(club_index, order[static_cast<std::size_t>(pos)]);
        if (slot < 0 || slot >= BEST_ELEVEN) ++missing;
    }
    return missing;
}

namespace {

class SilentAssistant final : public AssistantVoice {
public:
    void say(std::string_view, int32_t) override {}
};
// The seam below starts out with this voice, so the assistant can be asked to speak before another
// one is put in; the words are then dropped.
SilentAssistant silent_assistant;

// The spoken answer to "Suggest Team Change": the first of the best eleven
// left out of the first eleven slots, or that all is well.
void answer_on_lineup() {
    ManagerSlot& ms = current_slot();
    // Past the week's limit the question gets no real answer, and it is not counted either.
    if (ms.lineup_opinions >= ASSISTANT_OPINIONS_A_WEEK) {
        assistant_voice().say("I'm not sure, Boss", SPEECH_NOT_SURE);
        return;
    }
    ++ms.lineup_opinions;
    if (ms.club >= 0 && ms.club < ALL_CLUBS) {
        const std::vector<int32_t> order = best_eleven_order(ms.club);
        const int best = std::min<int>(BEST_ELEVEN, static_cast<int>(order.size()));
        const std::span<Player> table = players();
        // The order runs from goalkeeper to attackers, so a missing goalkeeper is named before any
        // missing outfield player. Only one name is given for each question.
        for (int pos = 0; pos < best; ++pos) {
            const int32_t index = order[static_cast<std::size_t>(pos)];
            const int slot = squad_slot_of_player(ms.club, index);
            if (slot >= 0 && slot < BEST_ELEVEN) continue;
            if (index < 0 || static_cast<std::size_t>(index) >= table.size()) continue;
            const std::string text = std::string(text_of(table[static_cast<std::size_t>(index)].surname)) +
                                     " ought to be in your team, Boss";
            assistant_voice().say(text, SPEECH_OUGHT_TO_BE_IN);
            return;
        }
    }
    assistant_voice().say("It seems OK to me, Boss", SPEECH_SEEMS_OK);
}

}  // namespace

// Set up at compile time, so other static objects may use it while they are being built.
constinit Seam<AssistantVoice> assistant_voice_seam{silent_assistant};

// Mode 0 answers the manager's question aloud, mode 1 is the weekly look that may push a notice,
// and any other mode does nothing.
void assistant_team_opinion(int mode) {
    if (mode == 0) {
        answer_on_lineup();
        return;
    }
    if (mode != 1) return;
    const ManagerSlot& ms = current_slot();
    if (ms.club < 0 || ms.club >= ALL_CLUBS) return;
    // The cheap tests first: working out the best eleven reads but changes nothing.
    if (calendar.day <= 42 || calendar.day >= 288) return;
    if (recent_form(clubs[static_cast<std::size_t>(ms.club)]).defeats <= 3) return;
    if (count_best_eleven_missing(ms.club) >= 5) push_notice(NOTICE_ASSISTANT_LINEUP, 0);
}

// The order of the steps is part of the rules: later ones read what earlier ones leave behind, and
// many act on current_manager, which has to be set for them.
void run_weekly_update() {
    ++weekly_updates_run;
    // Read once for the whole run; the flag itself stays up until the end, where it is cleared for
    // the next week.
    const bool first_week = first_week_flag != 0;

    // Both clearings come before the finances, which can raise advice flag 21 again; clearing
    // afterwards would wipe out this week's flag.
    for_every_manager(clear_weekly_ledger);
    for_every_manager(clear_chairman_advice_flags);
    rank_top_values();
    if (!first_week) {
        for_every_manager([] {
            settle_manager_finances();
            review_board_expectations();
            report_last_signing();
            age_negotiation_memory();
        });
        // Moves only after every manager has settled, so all of them pay and earn at the same rate
        // this week.
        drift_base_rate();
        // Comes after the finances because it takes a week off the contracts that pay_squad has
        // just looked at.
        run_player_pass();
        age_transfer_list();
    }
    // Follows the player pass, so a player whose injury length has reached zero there already
    // recovers this week. In the first week it runs without that pass.
    recover_fitness();
    for_every_manager(run_board_pass);
    current_manager = 0;
    if (is_award_week(calendar.day)) {
        award_managers_of_month();
        pick_national_squads();
    }
    if (!first_week) update_player_morale();
    for_every_manager([] {
        update_shirt_sponsor();
        update_advertisers();
        refresh_staff_market();
        apply_team_training();
        apply_individual_training();
    });
    boost_computer_players();
    // Set to zero in every week, the first included, before the computer clubs' bids.
    transfer_news_count = 0;
    if (!first_week) {
        run_computer_bids();
        list_computer_players();
    }
    for_every_manager([] {
        sell_season_tickets();
        sum_stadium_capacity();
        award_season_bonus();
    });
    first_week_flag = 0;
    reset_list_scrolls();
    // The last loop left the last manager current; the update ends with manager 0.
    current_manager = 0;
}

}  // namespace vlm2
