// The watched match of the match tool.
#include "match_watch.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "club/player_generation.h"
#include "common/fixed_text.h"
#include "common/pointer_upkeep.h"
#include "editions/edition.h"
#include "match/engine/match_state.h"
#include "match/match_day.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "records/world.h"
#include "season/match_stats.h"
#include "season/new_game.h"
#include "season/team_selection.h"
#include "setup/game_file_checks.h"
#include "setup/load_file.h"
#include "setup/world_loading.h"
#include "shell/dos/fonts.h"
#include "shell/dos/sprites.h"
#include "shell/dos/startup.h"
#include "top/screen_dialogs.h"
#include "top/screen_tables.h"

namespace vlm2::match_tool {

namespace {

TimeOfDay no_clock() { return TimeOfDay{0, 0, 1, 0}; }

// The platform's pacing of the watched match, counted: the frames shown,
// their pace on the host's clock (virtual on the headless host) and the
// frames played at "X8".
class CountingClock final : public MatchFrameClock {
public:
    explicit CountingClock(MatchFrameClock& inner) : inner_(inner) {}
    void start() override {
        inner_.start();
        last_us_ = -1;
    }
    void wait_frame() override {
        inner_.wait_frame();
        ++frames_;
        if (match_state.steps_per_frame == 8 && !match_state.paused) ++frames_at_x8_;
        // The pace between frames that follow one another; a screen between
        // two frames (Match Details, the replay) is left out.
        const int64_t t = now();
        if (last_us_ >= 0 && t - last_us_ < FOLLOWING_US) {
            paced_us_ += t - last_us_;
            ++paced_frames_;
        }
        last_us_ = t;
    }
    void stop() override { inner_.stop(); }
    MatchInput read_input() override { return inner_.read_input(); }

    int64_t frames() const { return frames_; }
    int64_t frames_at_x8() const { return frames_at_x8_; }
    double frames_a_second() const {
        return paced_us_ > 0 ? static_cast<double>(paced_frames_) * 1e6 / static_cast<double>(paced_us_) : 0.0;
    }

private:
    static int64_t now() {
        platform::Host* host = platform::current_host();
        return host ? host->now_us() : 0;
    }
    static constexpr int64_t FOLLOWING_US = 100'000;
    MatchFrameClock& inner_;
    int64_t frames_ = 0, frames_at_x8_ = 0;
    int64_t last_us_ = -1, paced_us_ = 0, paced_frames_ = 0;
};

// The first day of the calendar of this type; -1 when the edition has none.
int first_day_of(DayType type) {
    for (int d = 0; d < DAY_TYPE_ENTRIES; ++d)
        if (day_type_of(d) == type) return d;
    return -1;
}

// The manager's fixture: the day, the competition and the stage for the tie kind.
bool set_fixture(ManagerSlot& slot, const WatchOptions& o, int away) {
    DayType day = DayType::League;
    slot.competition = 255;
    slot.stage = 4;
    switch (o.tie_kind) {
        case 1:  // the national cup final
            day = DayType::NationalCup;
            slot.competition = 0;
            slot.stage = 0;
            break;
        case 2:  // a national cup replay, decided on the day
            day = DayType::NationalCupReplays;
            slot.competition = 0;
            slot.stage = 2;
            break;
        case 4:  // a league cup second leg
            day = DayType::LeagueCupReplays;
            slot.competition = 1;
            slot.stage = 2;
            break;
        default:
            break;
    }
    const int d = first_day_of(day);
    if (d < 0) return false;
    calendar.day = d;
    slot.opponent = away;
    slot.tie_kind = static_cast<uint8_t>(o.tie_kind);
    // Kept as the day advance keeps it: today's home side's first-leg goals in the low byte.
    slot.first_leg_score = static_cast<int16_t>(o.tie_kind == 4 ? o.first_leg[0] + 256 * o.first_leg[1] : 0);
    slot.match_flag = 0;
    return true;
}

void print_result(int home, int away, const CountingClock& clock) {
    const ManagerSlot& slot = manager_slots[0];
    const int score = slot.match_result;
    std::printf("%s %d - %d %s\n", std::string(text_of(clubs[home].name)).c_str(), (score >> 8) & 0xFF, score & 0xFF,
                std::string(text_of(clubs[away].name)).c_str());
    std::printf("match state %d, shoot-out %d\n", slot.match_state, slot.shoot_out);
    int appearances = 0;
    const auto table = players();
    const Club& c = clubs[home];
    for (int s = 0; s < std::min<int>(c.squad_size, SQUAD_MAX); ++s) {
        const int index = c.squad[s];
        if (index >= 0 && index < static_cast<int>(table.size())) appearances += table[index].appearances[0];
    }
    // A club through a level tie on penalties has 255 - its goals in its record.
    const MatchRecord& record = today_match_records[static_cast<std::size_t>(home)];
    const bool through_on_penalties = record.goals > 127;
    std::printf("home record: opponent %d, goals %d%s; home appearances %d\n", record.opponent,
                through_on_penalties ? 255 - record.goals : record.goals,
                through_on_penalties ? " (through on penalties)" : "", appearances);
    std::printf("frames %lld (%.1f a second), %lld at X8\n", static_cast<long long>(clock.frames()),
                clock.frames_a_second(), static_cast<long long>(clock.frames_at_x8()));
    std::fflush(stdout);
}

}  // namespace

int run_watched_match(const WatchOptions& o) {
    if (!o.game_dir.empty()) setenv("VLM2_DIR", o.game_dir.c_str(), 1);
    if (const int rc = platform::start_platform(EDITION_LETTER); rc != 0) return rc;
    register_screen_tables();
    reset_world();
    install_game_seams();
    if (const int rc = start_up(); rc != 0) {
        remove_game_seams();
        return rc;
    }
    int rc = 0;
    if (const char* font = load_fonts()) {
        std::fprintf(stderr, "vlm2-match: cannot load font %s\n", font);
        rc = 2;
    }
    if (rc == 0) {
        // No pointer upkeep inside the checks' loads, as at the game's start.
        const ScopedSeam<PointerUpkeep> quiet(pointer_upkeep_seam, no_pointer_upkeep);
        if (const std::string bad = check_game_files(); !bad.empty()) {
            std::fprintf(stderr, "vlm2-match: Cannot load game file %s\n", bad.c_str());
            rc = 2;
        }
    }
    if (rc == 0) {
        load_file("tools.bit", std::as_writable_bytes(sprite_buffer()));
        init_sprite_set(tools_sprite_set(), sprite_buffer());
        install_screen_dialogs();
        seed_random(o.seed, no_clock);
        const WorldLoadReport report = load_world();
        if (report.clubs_missing || report.players_missing || report.clubs_short || report.players_short) {
            std::fprintf(stderr, "vlm2-match: cannot load the club and player data\n");
            rc = 2;
        }
    }
    if (rc == 0) {
        manager_count = 1;
        manager_slots[0].club = o.home;
        start_new_game();
        cheat_mode = o.cheats ? 1 : 0;
        int away = o.away;
        if (away < 0) {
            away = random_below(LEAGUE_CLUBS - 1);
            if (away >= o.home) ++away;
        }
        ManagerSlot& slot = manager_slots[0];
        if (!set_fixture(slot, o, away)) {
            std::fprintf(stderr, "vlm2-match: this edition's calendar has no day for tie kind %d\n", o.tie_kind);
            rc = 2;
        } else {
            // Today's pitch and referee, as the day advance draws them unless given.
            const int division = clubs[o.home].division;
            DateRecord today{};
            date_of_day(today, calendar.day);
            slot.pitch = static_cast<uint8_t>(
                o.pitch >= 0 ? o.pitch
                             : draw_match_pitch_condition(division, today.month, slot.competition, slot.stage));
            if (o.referee >= 0) slot.referee = static_cast<uint8_t>(o.referee);
            slot.match_state = 0;
            slot.match_result = -1;
            slot.shoot_out = SHOOT_OUT_NONE;
            // Both line-ups as the clubs' staff pick them.
            for (int club : {o.home, away}) {
                if (club >= LEAGUE_CLUBS)
                    fill_club_squad(club);
                else
                    pick_computer_team(club);
            }
            CountingClock clock(match_frame_clock());
            bool run_ended = false;
            try {
                ScopedSeam<MatchFrameClock> counted(match_frame_clock_seam, clock);
                CurrentManagerScope scope(0);
                play_match(o.home, away);
            } catch (const platform::RunEnded& end) {
                // A headless script that ran out before the match was over
                // (or no script at all) ends the run with the script's own code.
                run_ended = true;
                rc = end.exit_code;
            }
            if (run_ended) {
                std::fprintf(stderr, "vlm2-match: the input script is used up before the match was played\n");
            } else if (slot.match_state == MATCH_CANCELLED) {
                // Left before kick-off: no result, no frames, nothing booked.
                std::printf("match not played: left before kick-off\n");
                std::fflush(stdout);
                rc = MATCH_NOT_PLAYED_EXIT;
            } else {
                print_result(o.home, away, clock);
            }
        }
    }
    free_fonts();
    shut_down();
    remove_game_seams();
    platform::stop_platform();
    return rc;
}

}  // namespace vlm2::match_tool
