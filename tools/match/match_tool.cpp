// The match tool.
#include "match_tool.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <span>

#include "club/player_generation.h"
#include "club/training.h"
#include "common/fixed_text.h"
#include "editions/edition.h"
#include "match/engine/match_clock.h"
#include "match/engine/match_engine.h"
#include "match/engine/match_hooks.h"
#include "match/engine/match_moves.h"
#include "match/engine/match_state.h"
#include "platform/dos.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "records/world.h"
#include "season/new_game.h"
#include "season/team_selection.h"
#include "setup/file_access.h"
#include "setup/game_file_checks.h"
#include "setup/tactics_files.h"
#include "setup/world_loading.h"
#include "tool_run.h"

namespace vlm2::match_tool {

namespace {

// The wide band the averages of a batch must fall in. The engine's rules
// give few tackles close enough to foul (about 4 fouls and half a card a
// match) and corners almost only from a goalkeeper's parry (about 1.3 a
// match), so those two bands reach further down than a real match would.
struct Band {
    // Both ends belong to the band: an average exactly on `low` or `high` passes.
    double low, high;
};
// Goals of both sides together, per match.
constexpr Band GOALS_BAND{1.5, 4.5};
// Sendings-off count as cards here, on top of the bookings.
constexpr Band CARDS_BAND{0.2, 8.0};
// A limit the average must stay under; reaching 0.5 is already reported.
constexpr double SENDINGS_OFF_MAX = 0.5;
constexpr Band CORNERS_BAND{0.5, 16.0};

std::string club_name(int c) { return std::string(text_of(clubs[c].name)); }

// An index outside the player list gives "-", so a list entry without a player can still be
// printed.
std::string player_name(int index) {
    if (index < 0 || index >= static_cast<int>(players().size())) return "-";
    const Player& p = players()[index];
    return std::string(text_of(p.first_name)) + " " + std::string(text_of(p.surname));
}

// What one match left for the printout and the batch.
struct Played {
    // In the pairs index 0 is the home side and 1 the away side, except in `added`, which goes by
    // period.
    int home = 0, away = 0;
    std::array<int, 2> goals{}, half_time{}, bookings{}, sendings_off{}, corners{}, free_kicks{}, penalties{};
    // `possession` holds percentages that add up to 100, not the engine's raw counts.
    std::array<int, 2> shots_on{}, shots_off{}, possession{}, injuries{};
    int fouls = 0, throw_ins = 0;
    // First half, then second half.
    std::array<int, 2> added{};
};

// A copy of the clubs, players and manager slots as the new game left them. Restoring it before
// each later match keeps what one match did to them out of the next.
struct World {
    std::array<Club, ALL_CLUBS> clubs_copy{};
    std::vector<Player> players_copy;
    std::vector<ManagerSlot> slots_copy;
    // Has to run before the first match and after the managers are cleared, as this is the state
    // each later match starts from.
    void keep() {
        clubs_copy = clubs;
        players_copy.assign(players().begin(), players().end());
        slots_copy.assign(manager_slots.begin(), manager_slots.end());
    }
    // Copies over the elements in place, so the player list and the slots must be at least as long
    // as when they were kept. The manager count isn't part of the copy.
    void restore() const {
        clubs = clubs_copy;
        std::copy(players_copy.begin(), players_copy.end(), players().begin());
        std::copy(slots_copy.begin(), slots_copy.end(), manager_slots.begin());
    }
};

// The lines themselves count as inside, on all four edges.
bool inside_pitch(int x, int y) { return x >= 0 && x <= PITCH_LENGTH && y >= 0 && y <= PITCH_WIDTH; }

// Plays one match step by step, checking the invariants on the way.
class MatchRun {
public:
    // `broken` belongs to the caller and is shared by the whole batch; `where` goes in front of
    // each message, so a failure names the match and its seed.
    MatchRun(std::vector<std::string>& broken, std::string where) : broken_(broken), where_(std::move(where)) {}

    // Plays two periods and returns at the first broken rule, leaving the match unfinished. The
    // step limits turn an engine that hangs into a message instead of an endless loop.
    void play() {
        for (int period = 0; period < 2; ++period) {
            start_period(period);
            // Only the first period calls this, once start_period has run.
            if (period == 0) give_kick_off();
            // The earliest minute a goal of this period may carry.
            const int first_minute = period == 0 ? 0 : PERIOD_END_MINUTES[0];
            int steps = 0, same_state = 0, last_state = -1;
            while (!period_over()) {
                if (++steps > PERIOD_STEP_LIMIT) {
                    fail("period " + std::to_string(period + 1) + " did not end within " +
                         std::to_string(PERIOD_STEP_LIMIT) + " steps");
                    return;
                }
                run_engine_step();
                const int state = match_state.state;
                // A throw-in lasts several steps, so it is counted on the step that enters the
                // state and not on those that stay in it.
                if (state == PHASE_THROW_IN && last_state != PHASE_THROW_IN) ++throw_ins_;
                // Counts repeats, so the first step in a state is 0. Open play is left out of the
                // limit below because it may rightly go on for long.
                same_state = state == last_state ? same_state + 1 : 0;
                last_state = state;
                if (state != PHASE_OPEN_PLAY && same_state > STATE_STEP_LIMIT) {
                    fail("state " + std::to_string(state) + " lasted more than " + std::to_string(STATE_STEP_LIMIT) +
                         " steps at minute " + std::to_string(match_state.minute));
                    return;
                }
                check_positions();
                // The list is empty when a match begins, since a batch stops at its first broken
                // match; anything in it now comes from this one.
                if (!broken_.empty()) return;
            }
            // Taken for each period before end_period runs, and also part of the latest minute a
            // goal may have.
            added_[period] = match_state.added_minutes;
            for (int side = 0; side < 2; ++side)
                for (int g = 0; g < match_state.goal_count[side]; ++g) {
                    const GoalEntry& e = match_state.goal_list[side][g];
                    // Only goals new in this period are tested; a first-half goal would otherwise
                    // fall below the second half's first minute.
                    if (e.player >= 0 && !seen_goal(side, g)) {
                        const int last = PERIOD_END_MINUTES[period] + match_state.added_minutes;
                        if (e.minute < first_minute || e.minute > last)
                            fail("a goal at minute " + std::to_string(e.minute) + " in period " +
                                 std::to_string(period + 1));
                    }
                }
            // Updated after the goals are checked, as seen_goal measures against the count from
            // the period before.
            seen_goals_ = match_state.goal_count;
            end_period();
        }
    }

    std::array<int, 2> added() const { return added_; }
    int throw_ins() const { return throw_ins_; }

private:
    // With 3 goals now and 1 from the first half, indexes 0 and 1 are new and index 2 is the old
    // one.
    bool seen_goal(int side, int newest_first_index) const {
        // Entries from earlier periods sit at the end of the newest-first list.
        return newest_first_index >= match_state.goal_count[side] - seen_goals_[side];
    }

    void fail(const std::string& what) { broken_.push_back(where_ + ": " + what); }

    // Runs after every engine step. The ball must be on the pitch at all times, while a player is
    // held to it only after he has once stood on it.
    void check_positions() {
        const MatchPlayer& b = match_ball;
        if (!inside_pitch(b.x, b.y))
            fail("the ball left the pitch at (" + std::to_string(b.x) + ", " + std::to_string(b.y) + ") in state " +
                 std::to_string(match_state.state) + ", ball mode " + std::to_string(b.mode) + ", holder " +
                 std::to_string(b.holder));
        for (int i = 0; i < MATCH_PLAYERS; ++i) {
            const MatchPlayer& p = match_players[i];
            // A player with this status has no position to check.
            if (p.status == STATUS_OFF) continue;
            const bool in = inside_pitch(p.x, p.y);
            // The walk on from (320, 410) is allowed until he first stands on the pitch.
            if (in) arrived_[i] = true;
            if (!in && arrived_[i])
                fail("player " + std::to_string(i) + " left the pitch at (" + std::to_string(p.x) + ", " +
                     std::to_string(p.y) + ") in state " + std::to_string(match_state.state));
        }
    }

    std::vector<std::string>& broken_;
    std::string where_;
    // Kept for the whole match, so a player who arrived in the first half is held to the pitch
    // from the start of the second.
    std::array<bool, MATCH_PLAYERS> arrived_{};
    std::array<int, 2> added_{};
    int throw_ins_ = 0;
    std::array<int32_t, 2> seen_goals_{};
};

// The line-ups of the two clubs, as the computer picks them.
void prepare_club(int club) {
    // Clubs numbered from LEAGUE_CLUBS up have their squad filled here instead of a team picked
    // from it.
    if (club >= LEAGUE_CLUBS)
        fill_club_squad(club);
    else
        pick_computer_team(club);
}

// Prepares both clubs before the match starts, plays it and copies the figures out of the engine's
// shared match state, which the next match will reuse. Broken rules go to `broken`, and the
// figures are returned even when the match stopped early.
Played play_one(int home, int away, int pitch, int referee, std::vector<std::string>& broken,
                const std::string& where) {
    prepare_club(home);
    prepare_club(away);
    start_match(MatchSetup{home, away, pitch, referee});
    MatchRun run(broken, where);
    run.play();
    const MatchState& m = match_state;
    Played r;
    r.home = home;
    r.away = away;
    r.goals = {m.goals[0], m.goals[1]};
    r.half_time = {m.half_time_goals[0], m.half_time_goals[1]};
    r.added = run.added();
    for (int s = 0; s < 2; ++s) {
        r.bookings[s] = m.bookings[s];
        r.sendings_off[s] = m.sendings_off[s];
        r.corners[s] = m.corners[s];
        r.free_kicks[s] = m.free_kicks[s];
        r.penalties[s] = m.penalties[s];
        // Keeps the shots on target from falling below the goals: 1 shot counted and 2 goals are
        // shown as 2 shots.
        r.shots_on[s] = std::max(m.shots_on_target[s], m.goals[s]);
        r.shots_off[s] = m.shots_off_target[s];
        r.injuries[s] = m.injury_count[s];
    }
    r.fouls = m.fouls;
    r.throw_ins = run.throw_ins();
    // The sum and the product are made in 64 bits, since a count times 100 could overflow 32.
    // Counts of 300 and 500 give 30000 / 800 = 37 for the home side, and the away side takes the
    // rest, 63. With nothing counted both sides get 50.
    const int64_t held = static_cast<int64_t>(m.possession[0]) + m.possession[1];
    r.possession[0] = held > 0 ? static_cast<int>(static_cast<int64_t>(m.possession[0]) * 100 / held) : 50;
    r.possession[1] = 100 - r.possession[0];
    // The share leaves the range only when one of the counts is negative: -1 and 3 would give -50.
    if (r.possession[0] < 0 || r.possession[0] > 100) broken.push_back(where + ": possession out of range");
    if (m.bookings[0] < 0 || m.bookings[1] < 0) broken.push_back(where + ": a negative booking count");
    return r;
}

// Takes the totals from `r` but the lists of goals, cards, injuries and penalties from the live
// match state, so it must be called before another match starts.
void print_match(std::FILE* out, const Played& r) {
    const MatchState& m = match_state;
    const std::string home = club_name(r.home), away = club_name(r.away);
    std::fprintf(out, "%s %d - %d %s (half time %d - %d)\n", home.c_str(), r.goals[0], r.goals[1], away.c_str(),
                 r.half_time[0], r.half_time[1]);
    for (int side = 0; side < 2; ++side) {
        std::fprintf(out, "%s goals:", side == 0 ? home.c_str() : away.c_str());
        if (m.goal_count[side] == 0) std::fprintf(out, " none");
        // Oldest first, as they were scored.
        for (int g = m.goal_count[side] - 1; g >= 0; --g) {
            const GoalEntry& e = m.goal_list[side][g];
            std::fprintf(out, " %s %d'", player_name(e.player).c_str(), e.minute);
            if (e.assist >= 0) std::fprintf(out, " (assist %s)", player_name(e.assist).c_str());
            std::fprintf(out, "%s", g > 0 ? "," : "");
        }
        // Own goals are in the score but not in the scorers' list, so the difference is their
        // number: 3 goals with 2 entries prints "and 1 own goal".
        const int own = m.goals[side] - m.goal_count[side];
        if (own > 0) std::fprintf(out, " and %d own goal%s", own, own > 1 ? "s" : "");
        std::fprintf(out, "\n");
    }
    for (int side = 0; side < 2; ++side) {
        std::string booked, sent;
        // The count may run past what the list can hold; the smaller of the two keeps the index
        // inside it. The injuries below are read the same way.
        for (int k = 0; k < std::min(m.card_count[side], CARD_LIST_SIZE); ++k) {
            const CardEntry& c = m.card_list[side][k];
            std::string& list = c.card == CARD_SENDING_OFF ? sent : booked;
            list += (list.empty() ? "" : ", ") + player_name(c.player);
        }
        std::fprintf(out, "%s bookings: %s; sent off: %s\n", side == 0 ? home.c_str() : away.c_str(),
                     booked.empty() ? "none" : booked.c_str(), sent.empty() ? "none" : sent.c_str());
    }
    for (int side = 0; side < 2; ++side) {
        std::string hurt;
        for (int k = 0; k < std::min(m.injury_count[side], INJURED_LIST_ENTRIES); ++k) {
            const InjuryEntry& e = m.injury_list[side][k];
            hurt += (hurt.empty() ? "" : ", ") + player_name(e.player) + " " + std::to_string(e.minute) + "'";
        }
        std::fprintf(out, "%s injuries: %s\n", side == 0 ? home.c_str() : away.c_str(),
                     hurt.empty() ? "none" : hurt.c_str());
    }
    std::fprintf(out, "fouls: %d, throw-ins: %d\n", r.fouls, r.throw_ins);
    std::fprintf(out, "%-18s %6s %6s\n", "", "home", "away");
    auto row = [&](const char* name, const std::array<int, 2>& v) {
        std::fprintf(out, "%-18s %6d %6d\n", name, v[0], v[1]);
    };
    row("free kicks", r.free_kicks);
    row("penalties", r.penalties);
    row("corners", r.corners);
    row("shots on target", r.shots_on);
    row("shots off target", r.shots_off);
    row("possession %", r.possession);
    for (int k = 0; k < m.penalty_count; ++k) {
        const PenaltyEntry& e = m.penalty_list[k];
        std::fprintf(out, "penalty %d': %s %s\n", e.minute, player_name(e.taker).c_str(),
                     e.scored ? "scored" : "missed");
    }
    std::fprintf(out, "added minutes: first half %d, second half %d\n", r.added[0], r.added[1]);
}

// Sums over a batch. The totals are doubles so that the averages keep their fractions; each
// `most_` field is the highest figure of a single match, both sides together.
struct Summary {
    int matches = 0, home_wins = 0, draws = 0, away_wins = 0;
    double goals = 0, bookings = 0, sendings_off = 0, corners = 0, fouls = 0, free_kicks = 0, penalties = 0;
    double shots_on = 0, shots_off = 0, home_possession = 0, added = 0, injuries = 0, throw_ins = 0;
    int most_goals = 0, most_bookings = 0, most_corners = 0, most_added = 0;
    // The score and seed of the highest-scoring match, so it can be found again; empty while every
    // match has been goalless.
    std::string most_goals_at;

    void add(const Played& r, int32_t seed) {
        ++matches;
        const int g = r.goals[0] + r.goals[1];
        if (r.goals[0] > r.goals[1]) ++home_wins;
        if (r.goals[0] == r.goals[1]) ++draws;
        if (r.goals[0] < r.goals[1]) ++away_wins;
        goals += g;
        // Adds the sendings-off too, so this total stands for all cards: 3 bookings and 1
        // sending-off make 4. The printout and the cards band use it in that sense.
        bookings += r.bookings[0] + r.bookings[1] + r.sendings_off[0] + r.sendings_off[1];
        sendings_off += r.sendings_off[0] + r.sendings_off[1];
        corners += r.corners[0] + r.corners[1];
        fouls += r.fouls;
        throw_ins += r.throw_ins;
        free_kicks += r.free_kicks[0] + r.free_kicks[1];
        penalties += r.penalties[0] + r.penalties[1];
        shots_on += r.shots_on[0] + r.shots_on[1];
        shots_off += r.shots_off[0] + r.shots_off[1];
        home_possession += r.possession[0];
        added += r.added[0] + r.added[1];
        injuries += r.injuries[0] + r.injuries[1];
        // The first match to reach a total keeps the place; a later equal one doesn't replace it.
        if (g > most_goals) {
            most_goals = g;
            most_goals_at =
                std::to_string(r.goals[0]) + "-" + std::to_string(r.goals[1]) + ", seed " + std::to_string(seed);
        }
        most_bookings = std::max(most_bookings, r.bookings[0] + r.bookings[1] + r.sendings_off[0] + r.sendings_off[1]);
        most_corners = std::max(most_corners, r.corners[0] + r.corners[1]);
        most_added = std::max(most_added, r.added[0] + r.added[1]);
    }

    // Gives 0 for an empty batch instead of dividing by zero.
    double mean(double total) const { return matches > 0 ? total / matches : 0.0; }

    void print(std::FILE* out) const {
        std::fprintf(out, "matches: %d  home wins %d, draws %d, away wins %d\n", matches, home_wins, draws, away_wins);
        std::fprintf(out, "per match: goals %.2f, cards %.2f (sendings-off %.3f), corners %.2f, fouls %.2f\n",
                     mean(goals), mean(bookings), mean(sendings_off), mean(corners), mean(fouls));
        std::fprintf(out, "per match: free kicks %.2f, penalties %.3f, shots on %.2f, off %.2f, injuries %.3f\n",
                     mean(free_kicks), mean(penalties), mean(shots_on), mean(shots_off), mean(injuries));
        std::fprintf(out, "per match: home possession %.1f %%, added minutes %.2f, throw-ins %.2f\n",
                     mean(home_possession), mean(added), mean(throw_ins));
        std::fprintf(out, "extremes: most goals %d (%s), most cards %d, most corners %d, most added minutes %d\n",
                     most_goals, most_goals_at.c_str(), most_bookings, most_corners, most_added);
    }

    // Judges the batch as a whole and adds a line for each average outside its band, so one run
    // can report several.
    void check(std::vector<std::string>& broken) const {
        auto band = [&](const char* what, double v, Band b) {
            if (v < b.low || v > b.high)
                broken.push_back(std::string("average ") + what + " " + std::to_string(v) + " outside " +
                                 std::to_string(b.low) + " to " + std::to_string(b.high));
        };
        band("goals", mean(goals), GOALS_BAND);
        band("cards", mean(bookings), CARDS_BAND);
        band("corners", mean(corners), CORNERS_BAND);
        if (mean(sendings_off) >= SENDINGS_OFF_MAX)
            broken.push_back("average sendings-off " + std::to_string(mean(sendings_off)));
        // Needs at least one home win, one draw and one away win, so a batch must have three
        // matches or more to pass.
        if (home_wins == 0 || draws == 0 || away_wins == 0)
            broken.push_back("not every outcome occurred: " + std::to_string(home_wins) + " home wins, " +
                             std::to_string(draws) + " draws, " + std::to_string(away_wins) + " away wins");
    }
};

// The match's own moves, counted on the way: every move and set piece that
// starts, the ones whose last step is issued, and the Shoot steps taken.
class CountedMoves final : public MatchMoveHooks {
public:
    // `counts` is the caller's and must outlive this object; each method passes the call on and
    // returns the answer unchanged, so counting doesn't alter the match.
    explicit CountedMoves(MoveCounts& counts) : counts_(counts) {}
    int find_move_for_holder() override { return own().find_move_for_holder(); }
    int start_move(int move, int holder) override {
        // Only an answer of 1 counts as a start. It also clears the mark, so that the new move can
        // be counted at its last step.
        const int started = own().start_move(move, holder);
        if (started == 1) {
            ++counts_.moves_started;
            last_step_seen_ = false;
        }
        return started;
    }
    // Steps the move first and then reads the running move from the match state, so it sees where
    // the step has led. An answer of 3 is counted as a shot.
    int step_move() override {
        const int result = own().step_move();
        if (result == 3) ++counts_.shots;
        const MatchState& m = match_state;
        const RunningMove& r = m.running;
        if (m.move_running && !last_step_seen_) {
            // The clamps keep the side and the index within the prepared arrays whatever the
            // running move holds.
            const SidePrepared& p = m.prepared[std::clamp(r.side, 0, 1)];
            const int index = std::clamp(r.index, 0, PREPARED_MAX - 1);
            const TacticMove& record = r.kind == 0 ? p.moves[index] : p.set_pieces[index];
            // A move can stay on its last step for several calls; the mark lets it count once.
            // Asking for step 1 or later keeps a record without steps from matching step 0.
            if (r.step >= 1 && r.step == record.step_count) {
                last_step_seen_ = true;
                ++(r.kind == 0 ? counts_.moves_to_last_step : counts_.set_pieces_to_last_step);
                if (passes_before_last_step(record)) ++counts_.passing_to_last_step;
            }
        }
        return result;
    }
    int find_set_piece(int kind, int position_set, int side) override {
        return own().find_set_piece(kind, position_set, side);
    }
    int start_set_piece(int piece, int kind, int side) override {
        const int started = own().start_set_piece(piece, kind, side);
        if (started == 1) {
            ++counts_.set_pieces_started;
            last_step_seen_ = false;
        }
        return started;
    }
    bool is_next_move_holder(int index) override { return own().is_next_move_holder(index); }

private:
    // Asks the prepared moves directly: during the run the seam leads to this object, and a call
    // through it would come straight back.
    static MatchMoveHooks& own() { return prepared_moves(); }
    // Looks at the action of the ball holder in records 1 up to, but not including, `step_count`:
    // with a count of 4 that is 1, 2 and 3. The smaller bound keeps the index inside the array of
    // steps.
    static bool passes_before_last_step(const TacticMove& record) {
        for (int k = 1; k < std::min<int>(record.step_count, MOVE_STEP_RECORDS); ++k) {
            const MoveStep& step = record.steps[k];
            if (step.action[std::min<int>(step.ball_holder, TEAM_PLAYERS - 1)] == MOVE_PASS) return true;
        }
        return false;
    }
    MoveCounts& counts_;
    bool last_step_seen_ = false;
};

// Both clubs run by a manager who selected the first five moves and set
// pieces the data lists and trained his side to the full.
void hand_both_clubs_to_managers(int home, int away) {
    // Both lists must be filled before the loop below takes names from them.
    list_move_files();
    list_set_piece_files();
    const int club_of[2] = {home, away};
    // Slot 0 goes to the home club and slot 1 to the away club. This runs again for each match,
    // because restoring the world wipes the slots and the managed marks.
    manager_count = 2;
    for (int k = 0; k < 2; ++k) {
        clubs[club_of[k]].managed = 1;
        ManagerSlot& slot = manager_slots[static_cast<std::size_t>(k)];
        slot.club = static_cast<int16_t>(club_of[k]);
        for (int n = 0; n < PREPARED_MAX; ++n) {
            // A move is selected by its file name; when the data lists fewer than PREPARED_MAX,
            // the remaining places are left empty.
            set_text(slot.moves[n], n < move_files.count ? text_of(move_files.entries[n].name) : "");
            set_text(slot.set_pieces[n], n < set_piece_files.count ? text_of(set_piece_files.entries[n].name) : "");
        }
        // Sets every level first, so the two raised ones must come after it or they would be
        // overwritten.
        for (uint8_t& level : slot.training_levels) level = 50;
        slot.training_levels[TRAINING_MOVES] = 110;
        slot.training_levels[TRAINING_SET_PIECES] = 110;
    }
}

}  // namespace

// Sets up one world, then plays the batch from it. Problems before the first match go to
// `setup_error`, and anything that breaks in play or in the averages goes to `broken`.
MatchToolResult run_match_tool(const MatchToolOptions& options) {
    MatchToolResult result;
    // The opener, the tactics and the scratch drive last until the function returns, so the
    // loading, the new game and all matches run with them in place.
    ScopedFileOpener opener(directory_opener(options.game_dir));
    const tools::FolderTactics tactics(options.game_dir);
    // Whatever the new game writes goes to a scratch directory, never the data.
    const tools::ScratchGameDrive scratch("/tmp/vlm2-match-XXXXXX");

    result.setup_error = tools::load_checked_world(options.game_dir, options.seed);
    if (!result.setup_error.empty()) return result;
    // The new game is started with one manager, at the last league club; he is taken out again
    // right after it.
    manager_count = 1;
    manager_slots[0].club = LEAGUE_CLUBS - 1;
    start_new_game();
    // Both sides of every match are computer clubs.
    manager_count = 0;
    for (Club& c : clubs) c.managed = 0;
    World world;
    // Kept only now, so that the copy has no managed clubs.
    world.keep();

    Summary summary;
    CountedMoves counted(result.moves);
    // In place for the whole batch, also without --moves; the counts are printed only with it.
    ScopedSeam<MatchMoveHooks> counting(match_move_hooks_seam, counted);
    for (int k = 0; k < options.matches; ++k) {
        const int32_t seed = options.seed + k;
        // The first match starts from the world just kept, so there is nothing to put back.
        if (k > 0) world.restore();
        // Seeded before the clubs and the referee are drawn, so those follow from the seed as
        // well. Match 7 of a batch with seed 100 is played again by --seed 106 --matches 1 and the
        // same other options.
        seed_random(seed, tools::no_clock);
        int home = options.home, away = options.away;
        if (home < 0) home = random_below(LEAGUE_CLUBS);
        if (away < 0) {
            // Draws from one club fewer and moves up past the home club, so a league side can't
            // meet itself: with home club 5, a draw of 4 stays 4 and a draw of 5 becomes 6.
            away = random_below(LEAGUE_CLUBS - 1);
            if (away >= home) ++away;
        }
        const int referee = options.referee >= 0 ? options.referee : random_below(REFEREE_COUNT);
        // Must follow the restore above, which would undo it, and come before the teams are
        // prepared.
        if (options.moves) hand_both_clubs_to_managers(home, away);
        const Played r =
            play_one(home, away, options.pitch, referee, result.broken, "match with seed " + std::to_string(seed));
        if (options.matches == 1) print_match(options.out, r);
        summary.add(r, seed);
        // Stops after adding the match, so the summary includes the one that failed.
        if (!result.broken.empty()) break;
    }
    if (options.matches > 1) {
        summary.print(options.out);
        // The averages are judged only when every match kept the rules; a batch cut short would
        // give figures from too few matches.
        if (result.broken.empty()) summary.check(result.broken);
    }
    if (options.moves) {
        const MoveCounts& c = result.moves;
        std::fprintf(options.out,
                     "moves: %d started, %d to their last step; set pieces: %d started, %d to their last step; "
                     "%d of those after a pass; %d shots\n",
                     c.moves_started, c.moves_to_last_step, c.set_pieces_started, c.set_pieces_to_last_step,
                     c.passing_to_last_step, c.shots);
        // In a short batch a move may simply never get this far, so a zero counts as broken only
        // from 100 matches on.
        if (result.broken.empty() && options.matches >= 100) {
            if (c.moves_to_last_step == 0) result.broken.push_back("no move ran to its last step");
            if (c.set_pieces_to_last_step == 0) result.broken.push_back("no set piece ran to its last step");
            if (c.passing_to_last_step == 0) result.broken.push_back("no move or set piece got past a pass");
            if (c.shots == 0) result.broken.push_back("no move or set piece ended in a shot");
        }
    }
    return result;
}

}  // namespace vlm2::match_tool
