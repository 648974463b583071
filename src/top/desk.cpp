// The desk loop, its dispatch table and the leaving managers.
#include "top/desk.h"

#include <vector>

#include "admin/accounts_screens.h"
#include "admin/bank.h"
#include "admin/building_stats.h"
#include "admin/chairman_office.h"
#include "admin/commercial_screens.h"
#include "admin/ground_improvements.h"
#include "admin/honours_list.h"
#include "admin/merchandise.h"
#include "admin/ticket_prices.h"
#include "platform/host.h"
#include "records/manager_slot.h"
#include "season/leaving_managers.h"
#include "shell/dos/clock.h"
#include "shell/dos/input.h"
#include "shell/dos/palette.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/dos/sound.h"
#include "shell/dos/startup.h"
#include "shell/toolkit/config_status.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/rooms.h"
#include "shell/toolkit/screen_codes.h"
#include "squad/assistant_manager.h"
#include "squad/bench_room.h"
#include "squad/club_selection.h"
#include "squad/friendlies.h"
#include "squad/injuries_screen.h"
#include "squad/loan_negotiation.h"
#include "squad/negotiation.h"
#include "squad/office.h"
#include "squad/office_lists.h"
#include "squad/opponent_report.h"
#include "squad/player_information.h"
#include "squad/records_screens.h"
#include "squad/scouts_screen.h"
#include "squad/sell_screens.h"
#include "squad/staff_screens.h"
#include "squad/tactics_editor.h"
#include "squad/team_selection.h"
#include "squad/team_talk.h"
#include "squad/training_screens.h"
#include "squad/transfer_history.h"
#include "squad/transfer_screens.h"
#include "squad/underhand.h"
#include "teletext/teletext.h"
#include "teletext/teletext_pages.h"
#include "top/main_screen.h"
#include "top/message_screens.h"

namespace vlm2 {

namespace {

// The log keeps at most this many passes, the newest ones.
constexpr std::size_t PASS_LOG_LIMIT = 256;

// Passes left before the desk gives up on a code nothing handles. A handled pass fills it up
// again, and the end of every pass takes one off.
int32_t unhandled_counter = DESK_IDLE_PASSES;
// Oldest pass first; it outlives a single desk loop and is emptied only by clear_desk_pass_log and
// reset_desk.
std::vector<DeskPass> pass_log;

// A dispatch entry: a room and a run of hotspot values.
struct DeskEntry {
    // An entry matches when the room is equal and the hotspot lies in its run of codes, so the
    // same code can lead to different handlers in different rooms.
    int32_t room;
    CodeRange codes;
    DeskHandler handler;
};

// Turns a single code into a run that starts and ends on it, so that lone codes and page runs go
// through the same lookup.
constexpr CodeRange one(int32_t code) { return {code, code}; }

// Handlers by name.
#define VLM2_HANDLER(fn)                     \
    DeskHandler {                            \
#fn, [](int32_t) { fn(); }, 0, false \
    }

// Entering the room arrives here with code 0. The hotspot is moved to the index before the page is
// shown, so the desk state names the page on screen just as if its own code had been chosen.
void teletext_room_itself(int32_t) {
    DeskState& desk = desk_state();
    desk.hotspot = SCREEN_CODES.teletext_index;
    show_teletext_index();
}
// Passes the entry's argument on as the view, which lets the stands and corners share one screen
// function under different codes.
void ground_improvements(int32_t view) { ground_improvements_screen(view); }

// Built once, at the first call, and not changed afterwards, so pointers to its handlers stay
// valid for the rest of the run.
const std::vector<DeskEntry>& dispatch_table() {
    static const std::vector<DeskEntry> table = [] {
        const ScreenCodes& c = SCREEN_CODES;
        // A handler's fields are its name for the log, the function, the argument passed to it and
        // whether the room's set-up is skipped. VLM2_HANDLER wraps a function without parameters
        // and fills in 0 and false; entries that need anything else are written out. The lookup
        // takes the first match, so order matters where codes overlap.
        std::vector<DeskEntry> t = {
            {ROOM_MAIN, one(0), VLM2_HANDLER(main_screen)},
            {ROOM_MAIN, one(c.merchandise), VLM2_HANDLER(merchandise_screen)},
            {ROOM_MAIN,
             one(c.ground_improvements),
             {"ground_improvements_screen", ground_improvements, STAND_NORTH, false}},
            {ROOM_MAIN,
             one(c.ground_stand_information),
             {"ground_improvements_screen", ground_improvements, STAND_NORTH, false}},
            {ROOM_MAIN,
             one(c.ground_south_stand),
             {"ground_improvements_screen", ground_improvements, STAND_SOUTH, false}},
            {ROOM_MAIN,
             one(c.ground_west_stand()),
             {"ground_improvements_screen", ground_improvements, STAND_WEST, false}},
            {ROOM_MAIN,
             one(c.ground_east_stand()),
             {"ground_improvements_screen", ground_improvements, STAND_EAST, false}},
            {ROOM_MAIN, one(c.ground_ne_corner), {"ground_improvements_screen", ground_improvements, CORNER_NE, false}},
            {ROOM_MAIN, one(c.ground_sw_corner), {"ground_improvements_screen", ground_improvements, CORNER_SW, false}},
            {ROOM_MAIN, one(c.ground_se_corner), {"ground_improvements_screen", ground_improvements, CORNER_SE, false}},
            {ROOM_MAIN, one(c.ground_nw_corner), {"ground_improvements_screen", ground_improvements, CORNER_NW, false}},
            {ROOM_MAIN,
             one(c.building_stats),
             {"building_stats_screen", [](int32_t) { building_stats_screen(); }, 0, true}},

            {ROOM_BENCH, one(0), VLM2_HANDLER(bench_loop)},
            {ROOM_BENCH, one(c.individual_training), VLM2_HANDLER(individual_training_screen)},
            {ROOM_BENCH, one(c.bench_opponent_report), VLM2_HANDLER(next_opponent_report)},
            {ROOM_BENCH, one(c.select_club), VLM2_HANDLER(select_club_screen)},
            {ROOM_BENCH, one(c.select_player()), VLM2_HANDLER(select_player_screen)},
            {ROOM_BENCH, one(c.transfer_negotiation()), VLM2_HANDLER(transfer_negotiation_screen)},
            {ROOM_BENCH, one(c.staff), VLM2_HANDLER(staff_screen)},
            {ROOM_BENCH, one(c.scouts), VLM2_HANDLER(scouts_screen)},
            {ROOM_BENCH, one(c.assistant_menu), VLM2_HANDLER(assistant_manager_menu)},
            {ROOM_BENCH, one(c.team_selection), VLM2_HANDLER(team_selection_screen)},
            {ROOM_BENCH, one(c.team_talk), VLM2_HANDLER(team_talk_screen)},
            {ROOM_BENCH, one(c.assistant_training_programme), VLM2_HANDLER(assistant_training_programme)},
            {ROOM_BENCH, one(c.injuries), VLM2_HANDLER(injuries_screen)},
            {ROOM_BENCH, one(c.team_training), VLM2_HANDLER(team_training_screen)},
            {ROOM_BENCH, one(c.training_camp()), VLM2_HANDLER(training_camp_screen)},
            {ROOM_BENCH, one(c.assistant_team_training()), VLM2_HANDLER(assistant_team_training_screen)},
            {ROOM_BENCH, one(c.tactics_editor), VLM2_HANDLER(tactics_editor)},
            {ROOM_BENCH, one(c.start_match), {"bench_start_match", [](int32_t) { bench_start_match(); }, 0, true}},

            {ROOM_CHAIRMAN, one(0), VLM2_HANDLER(chairman_office_loop)},
            {ROOM_CHAIRMAN, one(c.ticket_prices), VLM2_HANDLER(ticket_prices_screen)},
            {ROOM_CHAIRMAN, one(c.sponsor), VLM2_HANDLER(sponsor_dialog)},
            {ROOM_CHAIRMAN, one(c.advertising), VLM2_HANDLER(advertising_screen)},
            {ROOM_CHAIRMAN, one(c.honours_list), VLM2_HANDLER(honours_list_screen)},

            {ROOM_OFFICE, one(0), VLM2_HANDLER(office_loop)},
            {ROOM_OFFICE, one(c.transfer_menu), VLM2_HANDLER(transfer_menu)},
            {ROOM_OFFICE, one(c.underhand_menu), VLM2_HANDLER(underhand_dealings_menu)},
            {ROOM_OFFICE, one(c.club_records), VLM2_HANDLER(club_records_screen)},
            {ROOM_OFFICE, one(c.manager_records()), VLM2_HANDLER(manager_records_screen)},
            {ROOM_OFFICE, one(c.misc_information()), VLM2_HANDLER(misc_information_screen)},
            {ROOM_OFFICE, one(c.office_opponent_report), VLM2_HANDLER(next_opponent_report)},
            {ROOM_OFFICE, one(c.notice_board), VLM2_HANDLER(show_notice_board)},
            {ROOM_OFFICE, one(c.transfer_list), VLM2_HANDLER(transfer_list_screen)},
            {ROOM_OFFICE, one(c.loan_list), VLM2_HANDLER(transfer_list_screen)},
            {ROOM_OFFICE, one(c.select_club), VLM2_HANDLER(select_club_screen)},
            {ROOM_OFFICE, one(c.select_player()), VLM2_HANDLER(select_player_screen)},
            {ROOM_OFFICE, one(c.transfer_negotiation()), VLM2_HANDLER(transfer_negotiation_screen)},
            {ROOM_OFFICE, one(c.fax_messages), VLM2_HANDLER(show_fax_messages)},
            {ROOM_OFFICE, one(c.rig_match), VLM2_HANDLER(rig_match_dialog)},
            {ROOM_OFFICE, one(c.place_bet()), VLM2_HANDLER(place_bet_dialog)},
            {ROOM_OFFICE, one(c.offer_bung()), VLM2_HANDLER(offer_bung_dialog)},
            {ROOM_OFFICE, one(c.fixture_list), VLM2_HANDLER(fixture_list_screen)},
            {ROOM_OFFICE, one(c.current_team), VLM2_HANDLER(current_team_screen)},
            {ROOM_OFFICE, one(c.newspaper), VLM2_HANDLER(show_newspaper)},
            {ROOM_OFFICE, one(c.phone_messages), VLM2_HANDLER(show_phone_messages)},
            {ROOM_OFFICE, one(c.arrange_friendly), VLM2_HANDLER(arrange_friendly_screen)},
            {ROOM_OFFICE, one(c.player_information), VLM2_HANDLER(player_information_screen)},
            {ROOM_OFFICE, one(c.sell_players), VLM2_HANDLER(sell_loan_players_screen)},
            {ROOM_OFFICE, one(c.loan_out_players), VLM2_HANDLER(sell_loan_players_screen)},
            {ROOM_OFFICE, one(c.transfer_history), VLM2_HANDLER(transfer_history_screen)},
            {ROOM_OFFICE, one(c.sort_filter), VLM2_HANDLER(sort_filter_criteria_screen)},
            {ROOM_OFFICE,
             one(c.loan_in_negotiation),
             {"loan_in_negotiation", [](int32_t) { loan_in_negotiation(); }, 0, true}},

            {ROOM_BANK, one(0), VLM2_HANDLER(bank_loop)},
            {ROOM_BANK, one(c.weekly_accounts), VLM2_HANDLER(weekly_accounts_screen)},
            {ROOM_BANK, one(c.yearly_accounts), VLM2_HANDLER(yearly_accounts_screen)},

            {ROOM_TELETEXT, one(0), {"show_teletext_index", teletext_room_itself, 0, false}},
            {ROOM_TELETEXT, one(c.teletext_index), VLM2_HANDLER(show_teletext_index)},
            {ROOM_TELETEXT, one(c.tables_index), VLM2_HANDLER(show_tables_index)},
            {ROOM_TELETEXT, c.table_pages, VLM2_HANDLER(show_league_table_page)},
            {ROOM_TELETEXT, one(-6), VLM2_HANDLER(show_league_table_page)},
            {ROOM_TELETEXT, one(c.fixtures_index), VLM2_HANDLER(show_fixtures_index)},
            {ROOM_TELETEXT, c.fixture_pages, VLM2_HANDLER(show_fixtures_page)},
            {ROOM_TELETEXT, c.fixture_pages_more, VLM2_HANDLER(show_fixtures_page)},
            {ROOM_TELETEXT, c.fixture_pages_last, VLM2_HANDLER(show_fixtures_page)},
            {ROOM_TELETEXT, one(-5), VLM2_HANDLER(show_fixtures_page)},
            {ROOM_TELETEXT, one(c.results_index), VLM2_HANDLER(show_results_index)},
            {ROOM_TELETEXT, c.result_pages, VLM2_HANDLER(show_results_page)},
            {ROOM_TELETEXT, one(-4), VLM2_HANDLER(show_results_page)},
            {ROOM_TELETEXT, one(c.form_index), VLM2_HANDLER(show_form_index)},
            {ROOM_TELETEXT, c.form_pages, VLM2_HANDLER(show_form_page)},
            {ROOM_TELETEXT, one(-3), VLM2_HANDLER(show_form_page)},
            {ROOM_TELETEXT, one(c.scorers_index), VLM2_HANDLER(show_scorers_index)},
            {ROOM_TELETEXT, c.scorer_pages, VLM2_HANDLER(show_top_scorers_page)},
            {ROOM_TELETEXT, one(-2), VLM2_HANDLER(show_top_scorers_page)},
            {ROOM_TELETEXT, one(c.players_index), VLM2_HANDLER(show_top_players_index)},
            {ROOM_TELETEXT, c.player_pages, VLM2_HANDLER(show_top_players_page)},
            {ROOM_TELETEXT, one(-1), VLM2_HANDLER(show_top_players_page)},
            {ROOM_TELETEXT, c.month_award_pages, VLM2_HANDLER(show_month_awards_page)},
            {ROOM_TELETEXT, one(-7), VLM2_HANDLER(show_month_awards_page)},
            {ROOM_TELETEXT, one(c.month_awards_index), VLM2_HANDLER(show_month_awards_index)},
            {ROOM_TELETEXT, c.year_award_pages, VLM2_HANDLER(show_year_awards_page)},
            {ROOM_TELETEXT, one(-8), VLM2_HANDLER(show_year_awards_page)},
            {ROOM_TELETEXT, one(c.year_awards_index), VLM2_HANDLER(show_year_awards_index)},
            {ROOM_TELETEXT, one(c.football_extra), VLM2_HANDLER(show_football_extra_menu)},
            {ROOM_TELETEXT, one(c.national_squad), VLM2_HANDLER(show_national_squad_page)},
            {ROOM_TELETEXT, one(c.under21_squad), VLM2_HANDLER(show_under21_squad_page)},
            {ROOM_TELETEXT, one(c.transfers_page), VLM2_HANDLER(show_transfers_page)},

            {ROOM_NEWSPAPER, one(c.newspaper), VLM2_HANDLER(show_newspaper)},
        };
        // Config / Status in every room but the newspaper.
        for (int32_t room = ROOM_MAIN; room <= ROOM_TELETEXT; ++room)
            t.push_back({room, one(c.config_status), VLM2_HANDLER(config_status_screen)});
        return t;
    }();
    return table;
}

#undef VLM2_HANDLER

// Pairs a set-up function with the name the pass log shows for it.
struct RoomSetup {
    std::string_view name;
    void (*run)();
};
// Must follow the order of the room codes, because it is indexed with room - 1: room 1 takes entry
// 0, main_screen_setup, and room 7 takes entry 6, newspaper_setup. A new room needs its entry at
// the matching place.
constexpr std::array<RoomSetup, 7> ROOM_SETUPS{{
    {"main_screen_setup", main_screen_setup},
    {"bench_setup", bench_setup},
    {"chairman_office_setup", chairman_office_setup},
    {"office_setup", office_setup},
    {"bank_setup", bank_setup},
    {"teletext_setup", teletext_setup},
    {"newspaper_setup", newspaper_setup},
}};

// Makes room before adding, so the log never grows past its limit: the 257th pass pushes out the
// first.
void log_pass(const DeskPass& pass) {
    if (pass_log.size() >= PASS_LOG_LIMIT) pass_log.erase(pass_log.begin());
    pass_log.push_back(pass);
}

// The index checks come first, so current_slot() is reached only when current_manager names a
// manager in play. With no managers the answer is false.
bool current_manager_leaving() {
    return manager_count > 0 && current_manager >= 0 && current_manager < manager_count && current_slot().leaving != 0;
}

}  // namespace

int32_t desk_unhandled_counter() { return unhandled_counter; }
// The span looks straight into the log. Logging another pass can move or shift the entries, so it
// must be fetched again after each pass.
std::span<const DeskPass> desk_pass_log() { return pass_log; }
void clear_desk_pass_log() { pass_log.clear(); }

// Searches from the front and returns the first match, or null when the room has no entry for the
// code. The pointer leads into the lasting table, so the caller may use it but does not own it.
const DeskHandler* find_desk_handler(int32_t room, int32_t hotspot) {
    // The later entries (Config / Status) do not hide an earlier one of the same code.
    for (const DeskEntry& e : dispatch_table())
        if (e.room == room && e.codes.holds(hotspot)) return &e.handler;
    return nullptr;
}

// A room without a set-up gives an empty name; the check also keeps room - 1 inside the array.
std::string_view room_setup_name(int32_t room) {
    if (room < ROOM_MAIN || room > ROOM_NEWSPAPER) return {};
    return ROOM_SETUPS[static_cast<std::size_t>(room - 1)].name;
}

// Only these story numbers, as the first item of a leaving manager's news, bring on the video;
// with any other he goes straight to his newspaper.
bool is_sacking_story(int32_t story) {
    return story == 572 || story == 574 || story == 576 || story == 583 || story == 585;
}

// Runs the whole departure in one call: the video if it applies, the newspaper, then either the
// end of the game or the removal of the slot. The slot must still be there for the news test, so
// removal comes last, and the slot reference is not used after it. The news count is tested before
// the first item is read.
void run_leaving_manager_steps() {
    DeskState& desk = desk_state();
    ManagerSlot& slot = current_slot();
    // A sacked manager sees the sacking video first.
    if (slot.news_count > 0 && is_sacking_story(slot.news[0].story1)) {
        // Logged by hand with no set-up name, because the video does not go through the dispatch
        // table.
        log_pass({desk.room, desk.hotspot, {}, "play_video"});
        // The music is faded out before the video and started again after it, so the two calls
        // belong together around play_video.
        fade_music();
        play_video("vlmsace.smk");
        restart_music();
    }
    // His newspaper.
    desk.drawn_room = -1;
    // The room is entered by hand instead of by leaving the codes for the next pass, because the
    // newspaper has to be seen before the slot is removed further down.
    desk.room = ROOM_NEWSPAPER;
    desk.hotspot = SCREEN_CODES.newspaper;
    log_pass({desk.room, desk.hotspot, "newspaper_setup", "show_newspaper"});
    // Set-up first and then the page, the same order run_desk_pass keeps for every room.
    newspaper_setup();
    show_newspaper();
    // The last manager leaving ends the game.
    if (manager_count <= 1) {
        // This room code ends run_desk_loop. The count is tested before any removal, so with two
        // managers the game goes on, and with one it stops here and his slot is left in place.
        desk.room = ROOM_FRONT_END;
        desk.hotspot = 0;
        return;
    }
    // His club goes back to the computer and his slot goes.
    remove_manager(current_manager);
    // Whoever is current after the removal starts at the main screen, and not in the newspaper
    // room set above.
    desk.room = ROOM_MAIN;
    desk.hotspot = 0;
    desk.drawn_room = -1;
}

// One turn of the desk: it reads the room and hotspot, runs the set-up and the handler, lets a
// leaving manager go, polls the input once and counts down idle passes. Handlers steer the desk by
// changing the room and hotspot, which the next pass reads.
void run_desk_pass() {
    DeskState& desk = desk_state();
    // The room's set-up, then its handler.
    DeskPass pass{desk.room, desk.hotspot, {}, {}};
    // Tested here and again below. A manager already leaving at the start gets no more handlers,
    // while one whose leaving mark is set during this pass's handler goes before the pass is over.
    if (!current_manager_leaving()) {
        // The countdown and the animation step start from zero on each pass, so a screen does not
        // carry on from the values the last one left.
        clock_state().countdown = 0;
        hotspot_animation_state().step = 0;
        set_pointer_busy();
        if (desk.room < ROOM_MAIN || desk.room > ROOM_NEWSPAPER) {
            // A code outside the rooms cannot index ROOM_SETUPS, so it becomes the quit code, one
            // of the two that stop run_desk_loop. Such a pass is not logged.
            desk.room = ROOM_QUIT;
        } else if (const DeskHandler* h = find_desk_handler(desk.room, desk.hotspot)) {
            // A handler that skips the set-up leaves the set-up name empty in the log, which shows
            // that the room was not set up on that pass.
            if (!h->skips_setup) {
                pass.setup = room_setup_name(desk.room);
                ROOM_SETUPS[static_cast<std::size_t>(desk.room - 1)].run();
            }
            pass.handler = h->name;
            // Logged before the handler runs, and from the copy taken at the top, since handlers
            // change the hotspot: the entry keeps the code that was asked for.
            log_pass(pass);
            h->run(h->argument);
            unhandled_counter = DESK_IDLE_PASSES;
        } else {
            // Set-ups run on an unhandled pass too: the room is drawn, nothing acts.
            pass.setup = room_setup_name(desk.room);
            // The counter is not filled up on this path, so repeated passes on an unknown code run
            // it down to the return to the main screen.
            ROOM_SETUPS[static_cast<std::size_t>(desk.room - 1)].run();
            log_pass(pass);
        }
    }
    // A manager who is leaving goes now.
    if (current_manager_leaving()) {
        run_leaving_manager_steps();
        // The steps may just have chosen the front end; a full counter keeps the countdown below
        // from replacing that with the main screen.
        unhandled_counter = DESK_IDLE_PASSES;
    }
    // One poll; after a run of passes that nothing handled, back to the main
    // screen.
    poll_input();
    // Handled passes pay this step too. If DESK_IDLE_PASSES were 3, a handled pass would leave 2,
    // the next unhandled one 1, and the second unhandled one 0, which brings back the main screen.
    if (--unhandled_counter <= 0) {
        unhandled_counter = DESK_IDLE_PASSES;
        // The main room with code 0 has an entry in the dispatch table, so the next pass finds a
        // handler again.
        desk.room = ROOM_MAIN;
        desk.hotspot = 0;
    }
}

// The room to start in must already be set. If it is the front end or the quit code, the loop
// returns without running a pass.
void run_desk_loop() {
    DeskState& desk = desk_state();
    unhandled_counter = DESK_IDLE_PASSES;
    // Set to -1 here as after a manager has left, so the desk does not start with a room from
    // before still marked as drawn.
    desk.drawn_room = -1;
    while (desk.room != ROOM_FRONT_END && desk.room != ROOM_QUIT) run_desk_pass();
}

// Puts the desk back to its starting state for a new game or run, including the screens that keep
// state of their own between visits.
void reset_desk() {
    DeskState& desk = desk_state();
    // Assigns through the reference, so the shared desk state itself goes back to its defaults and
    // other holders of the reference see the change.
    desk = DeskState{};
    unhandled_counter = DESK_IDLE_PASSES;
    // The log goes as well, so passes from before the reset do not mix with those that follow.
    pass_log.clear();
    reset_nav_bar();
    reset_room_framework();
    reset_main_screen();
    reset_chairman_office();
    reset_bank();
    reset_teletext();
}

}  // namespace vlm2
