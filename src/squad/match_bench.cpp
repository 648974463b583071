// The open bench of a match and the screen forms of a bench visit.
#include "squad/match_bench.h"

#include <span>

#include "common/fixed_text.h"
#include "records/club_records.h"
#include "shell/dos/fonts.h"
#include "shell/dos/pointer.h"
#include "shell/toolkit/choice_dialogs.h"
#include "shell/toolkit/message_box.h"
#include "squad/bench_room.h"
#include "squad/team_selection.h"
#include "squad/team_talk.h"

namespace vlm2 {

namespace {

// Answers questions about one row of a side's selection table during a match: its player, shirt
// number, rating and whether he is off the pitch. Rows 0 to 10 read the line-up on the pitch and
// rows 11 to 13 the bench places, and the side is read afresh from match_bench() on each call,
// with anything but 1 taken as home. The class at the end passes the questions of a bench visit on
// to dialogs and the team talk.
int32_t side_of_bench() { return match_bench().side == 1 ? 1 : 0; }

const MatchPlayer& pitch_player(int32_t row) {
    return match_players[static_cast<std::size_t>(side_of_bench() * TEAM_PLAYERS + row)];
}

// The squad slot a bench place holds.
int32_t bench_place_slot(int32_t row) {
    // No range check here: callers must first make sure that row lies from TEAM_PLAYERS to
    // BENCH_ROWS - 1.
    return match_state.bench[static_cast<std::size_t>(side_of_bench())][static_cast<std::size_t>(row - TEAM_PLAYERS)];
}

ScreenBenchScreens screen_bench;

}  // namespace

int32_t bench_side_base() { return side_of_bench() * TEAM_PLAYERS + 1; }

int32_t bench_row_player(int32_t row) {
    int32_t index = -1;
    if (row >= 0 && row < TEAM_PLAYERS) {
        index = pitch_player(row).player;
    } else if (row >= TEAM_PLAYERS && row < BENCH_ROWS) {
        const int32_t club = bench_club();
        const int32_t slot = bench_place_slot(row);
        // A place whose slot is negative or beyond the squad leaves index at -1, so the row reads
        // as empty.
        if (club >= 0 && club < ALL_CLUBS && slot >= 0 && slot < clubs[static_cast<std::size_t>(club)].squad_size &&
            slot < SQUAD_MAX)
            index = clubs[static_cast<std::size_t>(club)].squad[static_cast<std::size_t>(slot)];
    }
    const std::span<Player> table = players();
    // Checked for both kinds of row, so a result of 0 or more can index players() directly.
    return index >= 0 && static_cast<std::size_t>(index) < table.size() ? index : -1;
}

int32_t bench_row_shirt(int32_t row) {
    if (row >= 0 && row < TEAM_PLAYERS) return pitch_player(row).shirt;
    if (row >= TEAM_PLAYERS && row < BENCH_ROWS) return bench_place_slot(row) + 1;
    return 0;
}

bool bench_row_off_pitch(int32_t row) {
    if (row < 0 || row >= TEAM_PLAYERS) return false;
    return pitch_player(row).status == STATUS_OFF;
}

int32_t bench_row_rating(int32_t row) {
    const int32_t side = side_of_bench();
    if (row >= 0 && row < TEAM_PLAYERS) return match_state.ratings[static_cast<std::size_t>(side * TEAM_PLAYERS + row)];
    // Substitutes' ratings follow those of both line-ups, home bench first: away row 12 reads
    // entry MATCH_PLAYERS + 3 + 1.
    if (row >= TEAM_PLAYERS && row < BENCH_ROWS)
        return match_state.ratings[static_cast<std::size_t>(MATCH_PLAYERS + side * BENCH_SLOTS + row - TEAM_PLAYERS)];
    return 0;
}

int32_t bench_club() { return side_of_bench() == 0 ? match_state.home_club : match_state.away_club; }

bool ScreenBenchScreens::confirm_take_off(int32_t slot) { return substitution_dialog(slot, -1) == 1; }

void ScreenBenchScreens::show_message(std::string_view text) {
    select_font(&newfont);
    message_box(text);
}

int32_t ScreenBenchScreens::ask_subs_team() {
    const MatchState& m = match_state;
    const auto name = [](int32_t club) {
        return club >= 0 && club < ALL_CLUBS ? std::string(text_of(clubs[static_cast<std::size_t>(club)].name))
                                             : std::string();
    };
    select_font(&newfont);
    // The qualifier is needed because this member hides the free function of the same name.
    return vlm2::ask_subs_team(name(m.home_club), name(m.away_club)) == 1 ? 1 : 0;
}

void ScreenBenchScreens::visit_bench() {
    set_pointer_busy();
    bench_reload_icons();
    team_talk_screen();
}

ScreenBenchScreens& screen_bench_screens() { return screen_bench; }

}  // namespace vlm2
