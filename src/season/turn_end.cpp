// The turn end and the day's matches.
#include "season/turn_end.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "club/list_criteria.h"
#include "match/match_day.h"
#include "match/squad_check.h"
#include "news/general_news.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "season/chairman_advice.h"
#include "season/cups.h"
#include "season/day_advance.h"
#include "season/result_calculator.h"
#include "season/turn_prompts.h"
#include "season/weekly_update.h"
#include "setup/history_files.h"

namespace vlm2 {

namespace {

// Ends a manager's turn and, once the last manager is through, plays the day and moves the
// calendar on. end_turn drives the rest: the helpers above it read the manager slots to find
// fixtures, names and pitches, and results_title_of labels a day on which no manager plays. State
// is shared through manager_slots, current_manager and other_matches_played_early, so the steps
// depend on their order. A pitch is drawn before the matches and cleared after them, and an
// ignored summons is charged before new ones are marked.
bool has_match(const ManagerSlot& slot) { return slot.opponent != NO_OPPONENT; }

// The view points into the club record itself and is empty for a slot without a valid club.
// strnlen bounds the length because a name may fill its array with no terminator.
std::string_view manager_name_of(const ManagerSlot& slot) {
    if (slot.club < 0 || slot.club >= ALL_CLUBS) return {};
    const Club& club = clubs[slot.club];
    return std::string_view(club.manager_name, strnlen(club.manager_name, sizeof club.manager_name));
}

// Home and away clubs of a manager's fixture.
void clubs_of_fixture(const ManagerSlot& slot, int& home, int& away) {
    // A negative opponent is an away fixture holding the complement of the home club, so -8 means
    // away at club 7 and -1 away at club 0. NO_OPPONENT is not tested here; callers check
    // has_match first.
    if (slot.opponent >= 0) {
        home = slot.club;
        away = slot.opponent;
    } else {
        home = ~slot.opponent;
        away = slot.club;
    }
}

void draw_pitches() {
    DateRecord today{};
    date_of_day(today, calendar.day);
    for (int m = 0; m < manager_count; ++m) {
        ManagerSlot& slot = manager_slots[m];
        // 255 marks a pitch not drawn yet. A slot with a drawn pitch keeps it, so ending the turn
        // again after a cancelled match does not draw a new one.
        if (!has_match(slot) || slot.pitch != 255) continue;
        int home, away;
        clubs_of_fixture(slot, home, away);
        const int division = home >= 0 && home < ALL_CLUBS ? clubs[home].division : 0;
        slot.pitch =
            static_cast<uint8_t>(draw_match_pitch_condition(division, today.month, slot.competition, slot.stage));
    }
}

void clear_all_match_day_ledgers() {
    for (int m = 0; m < manager_count; ++m) {
        // clear_match_day_ledger takes no argument and works on the current manager, hence the
        // scope around each call.
        CurrentManagerScope scope(m);
        clear_match_day_ledger();
    }
}

// "<cup name> Results", from the edition's names of its domestic cups.
std::string_view national_cup_results_title() {
    // Static, so the returned view stays valid after the call; the edition's name is read once, at
    // the first call.
    static const std::string title = std::string(EDITION.national_cup_name) + " Results";
    return title;
}
std::string_view league_cup_results_title() {
    static const std::string title = std::string(EDITION.league_cup_name) + " Results";
    return title;
}

}  // namespace

std::string_view results_title_of(int day_type) {
    switch (static_cast<DayType>(day_type)) {
        case DayType::League:
            return "League Results";
        case DayType::NationalCup:
        case DayType::NationalCupReplays:
            return national_cup_results_title();
        case DayType::LeagueCup:
        case DayType::LeagueCupReplays:
            return league_cup_results_title();
        case DayType::PlayOffFirstLegs:
        case DayType::PlayOffSecondLegs:
            return "Play Off Results";
        case DayType::Friendly:
            return "Friendly Results";
        case DayType::EuropeanFirstLegsTwo:
        case DayType::EuropeanSecondLegsTwo:
        case DayType::EuropeanFirstLegsAll:
        case DayType::EuropeanSecondLegsAll:
            return "European Results";
        default:
            return "";
    }
}

void apply_ignored_summons_penalty() {
    for (int m = 0; m < manager_count; ++m) {
        ManagerSlot& slot = manager_slots[m];
        if (slot.chairman_summons != 2) continue;
        // The subtraction is done in int before the narrowing: a confidence of 20 becomes 0
        // instead of wrapping to 246.
        slot.confidence[0] = static_cast<uint8_t>(std::max(slot.confidence[0] - IGNORED_SUMMONS_PENALTY, 0));
        // The adjustment is a signed byte: held at its bottom rather than wrapping into a bonus.
        slot.rating_adjustments[0] =
            static_cast<int8_t>(std::max(slot.rating_adjustments[0] - IGNORED_SUMMONS_PENALTY, INT8_MIN));
    }
}

void reset_turn_state() {
    other_matches_played_early = 0;
    reset_day_advance();
    reset_history_files();
}

int end_turn() {
    // Both globals index manager_slots below, so they are brought into range before anything uses
    // them.
    manager_count = std::clamp(manager_count, 1, MANAGER_SLOTS);
    current_manager = std::clamp(current_manager, 0, manager_count - 1);

    // The current manager's turn.
    if (check_match_squad() == 0) return 0;
    // Reached only when the squad check passes; on a 0 the same manager stays at the desk with his
    // turn unchanged.
    reset_list_criteria_for_turn();
    ++current_manager;
    if (current_manager < manager_count) {
        advice_turn_flag = 1;
        turn_prompts().show_next_manager(manager_name_of(current_slot()));
        return 0;
    }

    // After the last manager.
    other_matches_played_early = 0;
    // A flag left from earlier is dropped, so only other matches played from here on, during the
    // managers' own matches, can suppress play_other_matches below.
    current_manager = 0;
    const DayType today = day_type_of(calendar.day);
    if (today == DayType::SeasonEnd) {
        turn_prompts().message_box(TEXT_SEASON_OVER);
        // The desk goes back to the last manager, so ending the turn again repeats his squad check
        // and arrives at this message once more.
        current_manager = manager_count - 1;
        return 0;
    }

    // Pitches, and the match fields made ready.
    draw_pitches();
    for (int m = 0; m < manager_count; ++m) {
        ManagerSlot& slot = manager_slots[m];
        // A cancelled state from the previous attempt must go, or the single-manager test further
        // down would stop the day again. The -1 marks a match still to be played.
        slot.match_state = 0;
        slot.match_result = -1;
        slot.shoot_out = SHOOT_OUT_NONE;
    }

    // The managers' matches.
    bool anyone_played = false;
    for (int m = 0; m < manager_count; ++m) anyone_played = anyone_played || has_match(manager_slots[m]);
    if (anyone_played) {
        for (int m = 0; m < manager_count; ++m) {
            ManagerSlot& slot = manager_slots[m];
            // A slot that already has a result is skipped, so a match settled while an earlier
            // slot was being played is not played twice.
            if (!has_match(slot) || slot.match_result != -1) continue;
            int home, away;
            clubs_of_fixture(slot, home, away);
            CurrentManagerScope scope(m);
            play_match(home, away);
            if (manager_count == 1 && slot.match_state == MATCH_CANCELLED) break;
        }
        played_today_flag = 1;
        // Managers without a fixture get their match-day ledger cleared here, since no match of
        // their own is played today.
        for (int m = 0; m < manager_count; ++m) {
            if (has_match(manager_slots[m])) continue;
            CurrentManagerScope scope(m);
            clear_match_day_ledger();
        }
    } else {
        // On a day without managers' matches the ledgers are cleared only when the remainder is 5,
        // as on days 5, 12 and 19.
        if (calendar.day % 7 == 5) clear_all_match_day_ledgers();
        turn_prompts().show_calculating(results_title_of(static_cast<int>(today)));
        played_today_flag = 0;
    }

    // A single manager who cancelled before kick-off keeps his day (and his pitch).
    if (manager_count == 1 && manager_slots[0].match_state == MATCH_CANCELLED) {
        current_manager = 0;
        return 0;
    }

    // Every other match, the chairman, the competitions, the records.
    if (other_matches_played_early == 0) play_other_matches();
    other_matches_played_early = 0;
    // Back to undrawn, so that the next fixture gets a fresh pitch. The cancelled return above
    // leaves before this line.
    for (int m = 0; m < manager_count; ++m) manager_slots[m].pitch = 255;
    apply_ignored_summons_penalty();
    advance_competitions(static_cast<int>(today));
    store_day_match_records(calendar.day);

    // On to the next day with something to do.
    advance_calendar(anyone_played);

    // Summons not answered by the end of the advance are being ignored.
    for (int m = 0; m < manager_count; ++m) {
        // Marked after today's penalty has been charged, so a summons turning from 1 to 2 here
        // first costs confidence on the next day played.
        ManagerSlot& slot = manager_slots[m];
        if (slot.chairman_summons != 1) continue;
        slot.chairman_summons = 2;
        std::string text(manager_name_of(slot));
        text += TEXT_IGNORING_CHAIRMAN;
        turn_prompts().message_box(text);
    }
    current_manager = 0;
    return 1;
}

}  // namespace vlm2
