// The tactics editor's rules (see tactics_board.h).
#include "squad/tactics_board.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "common/fixed_text.h"
#include "setup/tactics_files.h"

namespace vlm2 {

namespace {

// Stands in for a file name in both the formation and the move buffer until one is loaded or saved
// under its own name.
constexpr std::string_view UNTITLED = "Untitled";

// Both far edges count as on the board, so x may equal BOARD_LENGTH and y may equal BOARD_WIDTH.
constexpr bool on_board(int x, int y) { return x >= 0 && x <= BOARD_LENGTH && y >= 0 && y <= BOARD_WIDTH; }
// One coordinate differing from NO_BOARD_POSITION is enough; a man is unplaced when both hold it.
constexpr bool placed(const BoardPosition& p) { return p.x != NO_BOARD_POSITION || p.y != NO_BOARD_POSITION; }

// Where the ball marker stands for each set-piece situation; a defending one
// is the attacking one seen from the other end.
constexpr std::array<BoardPosition, 5> SET_PIECE_BALL{{{398, 3}, {398, 238}, {22, 121}, {201, 121}, {351, 121}}};

// Open-play situations have no fixed ball place and get the unplaced value. The remainder folds a
// defending situation onto its attacking twin, so both share one table row.
BoardPosition set_piece_ball(int situation) {
    if (situation < SITUATION_TOP_CORNER) return {NO_BOARD_POSITION, NO_BOARD_POSITION};
    const int k = (situation - SITUATION_TOP_CORNER) % SITUATION_DEFENDING;
    const BoardPosition b = SET_PIECE_BALL[static_cast<std::size_t>(k)];
    if (situation < SITUATION_TOP_CORNER + SITUATION_DEFENDING) return b;
    // Both axes are mirrored: an attacking ball at (398, 3) becomes (BOARD_LENGTH - 398,
    // BOARD_WIDTH - 3).
    return {static_cast<int16_t>(BOARD_LENGTH - b.x), static_cast<int16_t>(BOARD_WIDTH - b.y)};
}

// Fills the editor's working copy from one set of formation_buffer. Whatever the copy held before
// is lost, so callers that want to keep it run store_working_positions first.
void load_working_positions(TacticsEditor& e, int set) {
    const PositionSet& s = formation_buffer.sets[static_cast<std::size_t>(set)];
    for (int p = 0; p < TEAM_PLAYERS; ++p) {
        e.x[p] = s.position[p].x;
        e.y[p] = s.position[p].y;
    }
    // The pick history goes too: undo_last_pick would otherwise put a man back at a place that
    // belongs to another set.
    e.picked = -1;
    e.last_picked = -1;
}

bool is_set_piece_record(const TacticsEditor& e) { return e.mode == EDITOR_SET_PIECE; }

// Starts the two undo levels afresh: undo is renewed before each single action, while
// step_snapshot keeps the record as it was when the step was entered. Call it after the record has
// its final form for that step.
void enter_step(TacticsEditor& e) {
    e.undo = move_buffer;
    e.step_snapshot = move_buffer;
}

// A cleared record: no steps, nobody involved, everybody waiting at his
// place of the starting set in the set-up and in step 1.
void clear_move(TacticsEditor& e, int set) {
    move_buffer = TacticMove{};
    set_text(move_buffer.name, UNTITLED);
    set_text(move_buffer.formation_name, text_of(formation_buffer.name));
    move_buffer.file_number = -1;
    const PositionSet& s = formation_buffer.sets[static_cast<std::size_t>(set)];
    // Step 0 is the set-up and step 1 the first played step; both start alike, so a man who does
    // nothing in step 1 stands still.
    for (int k = 0; k <= 1; ++k) {
        MoveStep& step = move_buffer.steps[k];
        step.position_set = static_cast<uint8_t>(set);
        for (int p = 0; p < TEAM_PLAYERS; ++p) {
            step.x[p] = s.position[p].x;
            step.y[p] = s.position[p].y;
        }
    }
    e.step = 0;
    e.acting = -1;
    e.placing = -1;
    e.move_changed = false;
    enter_step(e);
}

// Writes both records because step 1 must begin with the man at his set-up place.
void place_in_setup(int player, BoardPosition at) {
    for (int k = 0; k <= 1; ++k) {
        move_buffer.steps[k].x[player] = at.x;
        move_buffer.steps[k].y[player] = at.y;
    }
}

// Gives the ball to one man in the set-up and step 1, taking it from whoever had it, and moves the
// dialogue on to choosing the other men. The new snapshot means that the step undo cannot take
// this choice back.
void set_first_man(TacticsEditor& e, int player) {
    for (int k = 0; k <= 1; ++k) {
        MoveStep& step = move_buffer.steps[k];
        step.ball_holder = static_cast<uint8_t>(player);
        std::fill(std::begin(step.ball_flag), std::end(step.ball_flag), BALL_NONE);
        step.ball_flag[player] = BALL_HAS;
    }
    move_buffer.involved[player] = 1;
    e.entry = ENTRY_MEN_INVOLVED;
    e.step = 0;
    enter_step(e);
}

// Compares the area under the man's set-up place with the situation, so it has meaning for
// open-play situations, whose numbers are area numbers.
bool in_player_area(const TacticsEditor& e, int player) {
    const BoardPosition at{move_buffer.steps[0].x[player], move_buffer.steps[0].y[player]};
    return placed(at) && board_area(at.x, at.y) == e.situation;
}

// Edits of the record end here, so that the steps are normalised before anything shows them.
void changed_move(TacticsEditor& e) {
    normalise_move_steps();
    e.move_changed = true;
}

// The editor is const but the step is not: it lives in the shared move_buffer. e.step must be a
// valid record index.
MoveStep& current_step(const TacticsEditor& e) { return move_buffer.steps[e.step]; }

// Judged from the set-up's position set, not from e.situation, which follows the ball as a move
// grows. A free kick starts from an area's set, so it does not count here.
bool corner_or_restart_start(const TacticsEditor& e) {
    const int set = move_buffer.steps[0].position_set;
    if (is_set_piece_record(e)) return set == SET_TAKING_TOP_CORNER || set == SET_TAKING_BOTTOM_CORNER;
    return set == SET_TAKING_GOAL_KICK || set == SET_KICKING_OFF;
}

// With Trails on, the set on show (and the ball) joins the trail before
// another set is shown; the oldest goes once twenty are kept.
void add_to_trail(TacticsEditor& e) {
    if (!e.trails) return;
    Trail& t = e.trail;
    // The rotation brings the oldest entry to the last slot, where the new one then overwrites it;
    // the ball array turns with the sets so that their indexes still match.
    if (t.count == TRAIL_SETS) {
        std::rotate(t.sets.begin(), t.sets.begin() + 1, t.sets.end());
        std::rotate(t.ball.begin(), t.ball.begin() + 1, t.ball.end());
        --t.count;
    }
    for (int p = 0; p < TEAM_PLAYERS; ++p) t.sets[static_cast<std::size_t>(t.count)].position[p] = {e.x[p], e.y[p]};
    t.ball[static_cast<std::size_t>(t.count)] = e.ball;
    ++t.count;
}

}  // namespace

// Resets the editor and both shared buffers, then tries to read the club's formation and after it
// the default one. It ends on the attacking tab at the kick-off with that set in the working copy.
void open_tactics_editor(TacticsEditor& e, std::string_view club_formation) {
    e = TacticsEditor{};
    formation_buffer = Formation{};
    // Coordinates of zero are a valid corner of the board, so empty sets have to be marked as
    // unplaced explicitly.
    for (PositionSet& s : formation_buffer.sets)
        for (BoardPosition& p : s.position) p = {NO_BOARD_POSITION, NO_BOARD_POSITION};
    set_text(formation_buffer.name, UNTITLED);
    formation_buffer.unused_22 = 1;
    formation_buffer.defenders = 4;
    formation_buffer.midfielders = 4;
    formation_buffer.attackers = 2;
    move_buffer = TacticMove{};
    set_text(move_buffer.name, UNTITLED);
    list_formation_files(0);
    // The loop stops at the first name that can be read; an empty club name is passed over without
    // touching the disk.
    for (std::string_view name : {club_formation, DEFAULT_FORMATION_NAME}) {
        formation_files.current = TacticsFileHeader{};
        set_text(formation_files.current.name, name);
        if (!name.empty() && set_formation_slot_name() == 1 && read_formation_file() == 1) break;
    }
    e.mode = EDITOR_ATTACK;
    e.situation = SITUATION_KICK_OFF;
    e.ball = set_piece_ball(e.situation);
    load_working_positions(e, SET_KICKING_OFF);
}

// The tab matters in open play alone, where one area has an attacking and a defending set. Set
// pieces have separate situation numbers for the two sides, so a plain shift by PITCH_AREAS finds
// their set.
int set_of_situation(int mode, int situation) {
    if (situation < PITCH_AREAS) return mode == EDITOR_DEFEND ? situation + SET_DEFENDING_AREA_0 : situation;
    return situation + PITCH_AREAS;
}

// On the formation tabs the set follows from mode and situation; in a move or set piece it is the
// step's own. The limit keeps a position_set from the record inside the formation's array.
int shown_set(const TacticsEditor& e) {
    if (e.mode == EDITOR_ATTACK || e.mode == EDITOR_DEFEND) return set_of_situation(e.mode, e.situation);
    return std::min<int>(current_step(e).position_set, POSITION_SETS - 1);
}

// The way back from set_of_situation. Whether an open-play set was attacking or defending is lost;
// show_loaded_move works that out separately.
int situation_of_set(int set) { return set < PITCH_AREAS ? set : set - PITCH_AREAS; }

// Writes the working copy back to the set on show. It must run before mode or situation changes,
// since shown_set derives the target from them. In the move modes it does nothing, as the men
// shown there come from the record.
void store_working_positions(TacticsEditor& e) {
    if (e.mode != EDITOR_ATTACK && e.mode != EDITOR_DEFEND) return;
    PositionSet& s = formation_buffer.sets[static_cast<std::size_t>(shown_set(e))];
    for (int p = 0; p < TEAM_PLAYERS; ++p) s.position[p] = {e.x[p], e.y[p]};
}

// The order matters: store and trail use the old situation, then the new one is set and its
// positions loaded. A mode other than the two formation tabs leaves the tab as it is.
void choose_situation(TacticsEditor& e, int situation, int mode) {
    store_working_positions(e);
    add_to_trail(e);
    if (mode == EDITOR_ATTACK || mode == EDITOR_DEFEND) e.mode = mode;
    e.situation = std::clamp(situation, 0, SITUATIONS - 1);
    // In open play the ball stays where it was; choose_area_at moves it afterwards.
    if (e.situation >= SITUATION_TOP_CORNER) e.ball = set_piece_ball(e.situation);
    load_working_positions(e, shown_set(e));
}

// Leaves the move dialogue without storing anything. A set piece situation decides the tab itself,
// while an open-play area goes back to the tab remembered in first_mode.
void back_to_formation_tab(TacticsEditor& e) {
    const int s = e.situation;
    e.mode = s >= SITUATION_TOP_CORNER + SITUATION_DEFENDING ? EDITOR_DEFEND
             : s >= SITUATION_TOP_CORNER                     ? EDITOR_ATTACK
                                                             : e.first_mode;
    e.entry = ENTRY_IDLE;
    e.step = 0;
    e.acting = -1;
    e.placing = -1;
    load_working_positions(e, shown_set(e));
}

// The ball is set last, so that the trail entry made inside choose_situation still has the old
// ball place.
void choose_area_at(TacticsEditor& e, int x, int y) {
    choose_situation(e, board_area(x, y));
    e.ball = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

// Shows the same area or set piece from the other side; choosing the tab already open changes
// nothing, not even the trail.
void switch_formation_tab(TacticsEditor& e, int mode) {
    if (mode == e.mode) return;
    store_working_positions(e);
    add_to_trail(e);
    int situation = e.situation;
    // Set pieces change number with the side: an attacking top corner becomes the defending one by
    // adding SITUATION_DEFENDING, and back by subtracting it. Area numbers are the same on both
    // tabs.
    if (situation >= SITUATION_TOP_CORNER)
        situation += mode == EDITOR_DEFEND ? SITUATION_DEFENDING : -SITUATION_DEFENDING;
    situation = std::clamp(situation, 0, SITUATIONS - 1);
    // The set on show changes with the tab: store under the old one first.
    const BoardPosition ball = e.ball;
    e.situation = situation;
    e.mode = mode;
    if (situation >= SITUATION_TOP_CORNER)
        e.ball = set_piece_ball(situation);
    else
        e.ball = ball;
    load_working_positions(e, shown_set(e));
}

// On the formation tabs the working copy is shown, including unsaved drags. In a record the men
// involved stand where the step puts them, and the others follow the formation's set for that
// step.
BoardPosition displayed_position(const TacticsEditor& e, int player) {
    if (e.mode == EDITOR_ATTACK || e.mode == EDITOR_DEFEND) return {e.x[player], e.y[player]};
    const MoveStep& step = current_step(e);
    if (move_buffer.involved[player]) return {step.x[player], step.y[player]};
    return formation_buffer.sets[std::min<std::size_t>(step.position_set, POSITION_SETS - 1)].position[player];
}

// Finds the nearest man within PICK_REACH, or -1. It searches the displayed places, so it works in
// the formation and the move modes alike.
int player_near(const TacticsEditor& e, int x, int y) {
    // Starting one above the squared reach lets a man at exactly PICK_REACH count. With equal
    // distances the lower player number wins, because a later one must be strictly nearer.
    int best = -1, best_d = PICK_REACH * PICK_REACH + 1;
    for (int p = 0; p < TEAM_PLAYERS; ++p) {
        const BoardPosition at = displayed_position(e, p);
        if (!placed(at)) continue;
        const int d = (at.x - x) * (at.x - x) + (at.y - y) * (at.y - y);
        if (d < best_d) {
            best = p;
            best_d = d;
        }
    }
    return best;
}

bool ball_near(const TacticsEditor& e, int x, int y) {
    if (!placed(e.ball)) return false;
    return (e.ball.x - x) * (e.ball.x - x) + (e.ball.y - y) * (e.ball.y - y) <= PICK_REACH * PICK_REACH;
}

// Remembers where the man came from for undo_last_pick; he keeps his old place until drop_picked
// accepts a new one.
void pick_up(TacticsEditor& e, int player) {
    if (player < 0 || player >= TEAM_PLAYERS) return;
    e.picked = player;
    e.last_picked = player;
    e.last_picked_from = {e.x[player], e.y[player]};
}

// Tells whether a man may stand at a point in the given set. Sets not named here, among them open
// play and corners, are limited by the board's edges alone.
bool drop_allowed(int set, int player, int x, int y) {
    if (!on_board(x, y)) return false;
    switch (set) {
        case SET_TAKING_GOAL_KICK:
        case SET_DEFENDING_PENALTY:
            // Player 0 may stay in his own penalty area at these two set pieces; his ten
            // team-mates must be outside it.
            return player == 0 || !in_own_penalty_area(x, y);
        case SET_TAKING_PENALTY:
        case SET_DEFENDING_GOAL_KICK:
            return !in_opponents_penalty_area(x, y);
        case SET_KICKING_OFF:
            // The halfway line itself still belongs to the own half.
            return x <= BOARD_CENTRE_X;
        case SET_DEFENDING_KICK_OFF:
            return x <= BOARD_CENTRE_X && !in_centre_circle(x, y);
        default:
            return true;
    }
}

// A refused drop leaves the man picked, so another place can be tried at once. After a good one
// last_picked remains, which is what allows the undo.
bool drop_picked(TacticsEditor& e, int x, int y) {
    if (e.picked < 0) return false;
    if (!drop_allowed(shown_set(e), e.picked, x, y)) return false;
    e.x[e.picked] = static_cast<int16_t>(x);
    e.y[e.picked] = static_cast<int16_t>(y);
    e.picked = -1;
    e.formation_changed = true;
    return true;
}

// Rows are player numbers, with player 0 on row 0. A divider's row is that of the first man below
// it: in 4-4-2 they are 1 + 4 = 5 and 1 + 4 + 4 = 9.
int divider_row(const TacticsEditor&, int divider) {
    const int d = formation_buffer.defenders;
    return divider == 0 ? 1 + d : 1 + d + formation_buffer.midfielders;
}

// Moves men between the two lines beside the divider and leaves the third line alone. From 4-4-2,
// the first divider on row 4 gives 3 defenders and 9 - 4 = 5 midfielders; the second on row 8
// instead gives 3 midfielders and 11 - 8 = 3 attackers.
void move_divider(TacticsEditor& e, int divider, int row) {
    const int first = divider_row(e, 0), second = divider_row(e, 1);
    if (divider == 0) {
        // The limits leave at least one man in each line beside the divider.
        row = std::clamp(row, 2, second - 1);
        if (row == first) return;
        formation_buffer.defenders = static_cast<uint8_t>(row - 1);
        formation_buffer.midfielders = static_cast<uint8_t>(second - row);
    } else {
        row = std::clamp(row, first + 1, TEAM_PLAYERS - 1);
        if (row == second) return;
        formation_buffer.midfielders = static_cast<uint8_t>(row - first);
        formation_buffer.attackers = static_cast<uint8_t>(TEAM_PLAYERS - row);
    }
    e.formation_changed = true;
}

int line_of(int player) {
    if (player == 0) return 0;
    if (player <= formation_buffer.defenders) return 1;
    if (player <= formation_buffer.defenders + formation_buffer.midfielders) return 2;
    return 3;
}

// The copy is kept apart from the working positions, so it survives a change of set and can be
// pasted repeatedly.
void copy_positions(TacticsEditor& e) {
    std::copy(std::begin(e.x), std::end(e.x), std::begin(e.copy_x));
    std::copy(std::begin(e.y), std::end(e.y), std::begin(e.copy_y));
    e.copied = true;
}

// The copied places may break the rules of the set on show, so they go through
// enforce_set_piece_positions. The formation itself gets them at the next store.
void paste_positions(TacticsEditor& e) {
    if (!e.copied) return;
    std::copy(std::begin(e.copy_x), std::end(e.copy_x), std::begin(e.x));
    std::copy(std::begin(e.copy_y), std::end(e.copy_y), std::begin(e.y));
    enforce_set_piece_positions(e.x, e.y, shown_set(e));
    e.formation_changed = true;
}

// The working copy is filled as well as the sets; otherwise the next store would put the old
// places back into the set on show.
void paste_to_all_sets(TacticsEditor& e) {
    if (!e.copied) return;
    std::copy(std::begin(e.copy_x), std::end(e.copy_x), std::begin(e.x));
    std::copy(std::begin(e.copy_y), std::end(e.copy_y), std::begin(e.y));
    for (PositionSet& s : formation_buffer.sets)
        for (int p = 0; p < TEAM_PLAYERS; ++p) s.position[p] = {e.copy_x[p], e.copy_y[p]};
    enforce_set_piece_positions(e.x, e.y, shown_set(e));
    e.formation_changed = true;
}

// Swaps the man's present and former place, so a second call brings the move back. It is refused
// while a man is still in hand.
void undo_last_pick(TacticsEditor& e) {
    const int p = e.last_picked;
    if (p < 0 || e.picked >= 0) return;
    const BoardPosition now{e.x[p], e.y[p]};
    e.x[p] = e.last_picked_from.x;
    e.y[p] = e.last_picked_from.y;
    e.last_picked_from = now;
    e.formation_changed = true;
}

// Reloads the set from formation_buffer, which drops the changes made since it was last stored.
void undo_all_positions(TacticsEditor& e) { load_working_positions(e, shown_set(e)); }

// Switching on starts an empty trail with all players shown. Switching off stops the recording but
// leaves the kept sets in place.
void set_trails(TacticsEditor& e, bool on) {
    e.trails = on;
    if (!on) return;
    e.trail = Trail{};
    e.trail.player_on.fill(true);
}

void toggle_player_trail(TacticsEditor& e, int player) {
    if (player < 0 || player >= TEAM_PLAYERS) return;
    e.trail.player_on[static_cast<std::size_t>(player)] = !e.trail.player_on[static_cast<std::size_t>(player)];
}

// Starts a move from the situation on show. It returns the reason when that is impossible, and
// empty text on success; the mode changes after the checks have passed, so a refusal stays on the
// formation tab.
std::string_view start_move(TacticsEditor& e) {
    if (e.mode == EDITOR_ATTACK || e.mode == EDITOR_DEFEND) e.first_mode = e.mode;
    // The checks below and clear_move read formation_buffer, so unsaved drags must reach it first.
    store_working_positions(e);
    const int s = e.situation;
    if (s == SITUATION_TOP_CORNER || s == SITUATION_BOTTOM_CORNER) return "Use Set Piece for attacking corners";
    if (s == SITUATION_PENALTY) return "You cannot start a move from a penalty";
    if (s >= SITUATION_TOP_CORNER + SITUATION_DEFENDING) return "You can only start a move if you have the ball";
    const int set = set_of_situation(e.first_mode, s);
    // `only` ends as the last man found and is used when the count is exactly one. For a goal kick
    // or kick-off the count stays 0 and is not consulted.
    int in_area = 0, only = -1;
    if (s < PITCH_AREAS) {
        for (int p = 0; p < TEAM_PLAYERS; ++p) {
            const BoardPosition at = formation_buffer.sets[static_cast<std::size_t>(set)].position[p];
            if (placed(at) && board_area(at.x, at.y) == s) {
                ++in_area;
                only = p;
            }
        }
        if (in_area == 0) return "There are no players in this area";
    }
    e.mode = EDITOR_MOVE;
    clear_move(e, set);
    e.move_named = false;
    if (s == SITUATION_GOAL_KICK) {
        set_first_man(e, 0);
    } else if (s == SITUATION_KICK_OFF) {
        // The man nearest the centre spot takes the kick-off; -1 means that none has been measured
        // yet. If nobody is placed, player 0 takes it.
        int nearest = 0, best = -1;
        for (int p = 0; p < TEAM_PLAYERS; ++p) {
            const BoardPosition at{move_buffer.steps[0].x[p], move_buffer.steps[0].y[p]};
            if (!placed(at)) continue;
            const int d =
                (at.x - BOARD_CENTRE_X) * (at.x - BOARD_CENTRE_X) + (at.y - BOARD_CENTRE_Y) * (at.y - BOARD_CENTRE_Y);
            if (best < 0 || d < best) {
                best = d;
                nearest = p;
            }
        }
        place_in_setup(nearest, KICK_OFF_BALL_PLACE);
        set_first_man(e, nearest);
    } else if (in_area == 1) {
        set_first_man(e, only);
    } else {
        // With several men in the area the user picks one, and choose_first_man checks the choice.
        e.entry = ENTRY_FIRST_MAN;
    }
    return {};
}

// Corners have a fixed ball place and go straight to choosing the taker. From other situations a
// free kick is made, whose spot is asked for first. Storing comes before the mode change, after
// which it would do nothing.
void start_set_piece(TacticsEditor& e) {
    if (e.mode == EDITOR_ATTACK || e.mode == EDITOR_DEFEND) e.first_mode = e.mode;
    store_working_positions(e);
    e.mode = EDITOR_SET_PIECE;
    e.set_piece_named = false;
    e.free_kick_spot = {NO_BOARD_POSITION, NO_BOARD_POSITION};
    if (e.situation == SITUATION_TOP_CORNER || e.situation == SITUATION_BOTTOM_CORNER) {
        clear_move(e, e.situation == SITUATION_TOP_CORNER ? SET_TAKING_TOP_CORNER : SET_TAKING_BOTTOM_CORNER);
        e.entry = ENTRY_FIRST_MAN;
    } else {
        // The centre area's set is provisional; set_free_kick_spot clears the record again for the
        // area chosen.
        clear_move(e, board_area(BOARD_CENTRE_X, BOARD_CENTRE_Y));
        e.entry = ENTRY_FREE_KICK_SPOT;
    }
}

void set_free_kick_spot(TacticsEditor& e, int x, int y) {
    if (e.entry != ENTRY_FREE_KICK_SPOT || !on_board(x, y)) return;
    e.situation = board_area(x, y);
    // An area number is also the number of its attacking open-play set, so it can be passed on
    // directly.
    clear_move(e, e.situation);
    e.free_kick_spot = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
    e.entry = ENTRY_FIRST_MAN;
}

// In a move the man must already be in the starting area. In a set piece any man can be chosen,
// and he is brought to the corner flag or beside the free kick.
bool choose_first_man(TacticsEditor& e, int player) {
    if (e.entry != ENTRY_FIRST_MAN || player < 0 || player >= TEAM_PLAYERS) return false;
    if (e.mode == EDITOR_MOVE) {
        if (!in_player_area(e, player)) return false;
    } else if (move_buffer.steps[0].position_set == SET_TAKING_TOP_CORNER) {
        place_in_setup(player, BOARD_TOP_CORNER_FLAG);
    } else if (move_buffer.steps[0].position_set == SET_TAKING_BOTTOM_CORNER) {
        place_in_setup(player, BOARD_BOTTOM_CORNER_FLAG);
    } else {
        // Beside the ball, kept on the board so that the record stays loadable.
        const int x = std::clamp(e.free_kick_spot.x - FREE_KICK_BEHIND_X, 0, BOARD_LENGTH);
        const int y = std::clamp(e.free_kick_spot.y - FREE_KICK_ABOVE_Y, 0, BOARD_WIDTH);
        place_in_setup(player, {static_cast<int16_t>(x), static_cast<int16_t>(y)});
    }
    set_first_man(e, player);
    e.move_changed = true;
    return true;
}

int involved_count() {
    int n = 0;
    for (uint8_t f : move_buffer.involved) n += f != 0;
    return n;
}

// Adds a man to the record or takes him out; false means that nothing changed. Somebody who has or
// receives the ball in any step cannot be taken out, as the ball's path would break.
bool toggle_involved(TacticsEditor& e, int player) {
    if (e.entry != ENTRY_MEN_INVOLVED || player < 0 || player >= TEAM_PLAYERS) return false;
    TacticMove& m = move_buffer;
    // While the men are first chosen step_count can still be 0, but step 1 is already filled and
    // must be kept up.
    const int last = std::max<int>(m.step_count, 1);
    if (m.involved[player]) {
        if (m.steps[0].ball_holder == player) return false;
        for (int k = 1; k <= last; ++k)
            if (m.steps[k].ball_holder == player || m.steps[k].ball_flag[player] != BALL_NONE) return false;
        m.involved[player] = 0;
        changed_move(e);
        return true;
    }
    // A man without a place in the starting set has nowhere to begin and cannot join.
    const PositionSet& home = formation_buffer.sets[std::min<std::size_t>(m.steps[0].position_set, POSITION_SETS - 1)];
    if (!placed(home.position[player])) return false;
    m.involved[player] = 1;
    m.steps[0].x[player] = home.position[player].x;
    m.steps[0].y[player] = home.position[player].y;
    // In a longer record he runs in each step to his place in the following step's set. With three
    // steps, step 1 takes him to his place in step 2's set, step 2 to that of step 3, and step 3
    // waits there.
    for (int k = 1; k < last; ++k) {
        const BoardPosition to =
            formation_buffer.sets[std::min<std::size_t>(m.steps[k + 1].position_set, POSITION_SETS - 1)]
                .position[player];
        m.steps[k].action[player] = MOVE_MOVE;
        m.steps[k].x[player] = to.x;
        m.steps[k].y[player] = to.y;
    }
    // This follows the loop because it copies the place he reached in the step before; with a
    // single step that is his set-up place.
    m.steps[last].action[player] = MOVE_WAIT;
    m.steps[last].x[player] = m.steps[last - 1].x[player];
    m.steps[last].y[player] = m.steps[last - 1].y[player];
    changed_move(e);
    if (e.mode == EDITOR_SET_PIECE) e.placing = player;
    return true;
}

// Follows toggle_involved in a set piece, where a newly added man is put down by a click. A click
// off the board leaves him waiting for his place.
void place_new_man(TacticsEditor& e, int x, int y) {
    const int p = e.placing;
    if (p < 0 || !on_board(x, y)) return;
    TacticMove& m = move_buffer;
    m.steps[0].x[p] = static_cast<int16_t>(x);
    m.steps[0].y[p] = static_cast<int16_t>(y);
    // With more steps, step 1 already holds his run and its destination is kept; the click then
    // changes just where the run begins.
    if (m.step_count <= 1) {
        m.steps[1].x[p] = static_cast<int16_t>(x);
        m.steps[1].y[p] = static_cast<int16_t>(y);
        m.steps[1].action[p] = MOVE_WAIT;
    }
    e.placing = -1;
    changed_move(e);
}

// Closes the choice of men and opens step 1, or returns a message and goes back to the attacking
// tab when fewer than two are involved.
std::string_view end_men_involved(TacticsEditor& e) {
    if (e.entry != ENTRY_MEN_INVOLVED) return {};
    e.placing = -1;
    if (involved_count() < 2) {
        int situation = e.situation;
        // The attacking tab needs an attacking situation, so a defending set piece is turned into
        // its twin.
        if (situation >= SITUATION_TOP_CORNER + SITUATION_DEFENDING) situation -= SITUATION_DEFENDING;
        e.mode = EDITOR_ATTACK;
        e.entry = ENTRY_IDLE;
        e.step = 0;
        e.situation = situation;
        load_working_positions(e, shown_set(e));
        return "You must have more than one player\ninvolved in a move or set piece.";
    }
    if (move_buffer.step_count == 0) move_buffer.step_count = 1;
    e.step = 1;
    e.entry = ENTRY_STEPS;
    // Normalising comes before enter_step, so that the undo copies hold the steps in their final
    // form.
    normalise_move_steps();
    enter_step(e);
    return {};
}

// In such a step the man on the ball may neither run with it nor wait. In a set piece it is step 1
// whatever the set; in a move it depends on a goal kick or kick-off start.
bool dead_ball_step(const TacticsEditor& e) {
    if (e.step != 1) return false;
    if (is_set_piece_record(e)) return true;
    const int set = move_buffer.steps[0].position_set;
    return set == SET_TAKING_GOAL_KICK || set == SET_KICKING_OFF;
}

bool begin_move_action(TacticsEditor& e) {
    if (e.entry != ENTRY_STEPS || e.step < 1) return false;
    e.entry = ENTRY_WHICH_PLAYER;
    return true;
}

// No player is asked for, since the man to dribble is the step's ball holder; the next click is
// the destination.
bool begin_dribble(TacticsEditor& e) {
    if (e.entry != ENTRY_STEPS || e.step < 1 || dead_ball_step(e)) return false;
    e.acting = current_step(e).ball_holder;
    e.entry = ENTRY_DRIBBLE_TO;
    return true;
}

bool begin_wait(TacticsEditor& e) {
    if (e.entry != ENTRY_STEPS || e.step < 1) return false;
    e.entry = ENTRY_WAIT;
    return true;
}

bool begin_pass(TacticsEditor& e) {
    if (e.entry != ENTRY_STEPS || e.step < 1) return false;
    e.entry = ENTRY_PASS_TO;
    return true;
}

// Answers the question opened by begin_move_action, begin_wait or begin_pass. A man who is not
// involved is refused and the question stays open.
bool action_player(TacticsEditor& e, int player) {
    if (player < 0 || player >= TEAM_PLAYERS || !move_buffer.involved[player]) return false;
    MoveStep& step = current_step(e);
    // The begin functions demand step 1 or later, so there is a previous record; it holds the
    // places where this step starts.
    const MoveStep& before = move_buffer.steps[e.step - 1];
    const int holder = step.ball_holder;
    switch (e.entry) {
        case ENTRY_WHICH_PLAYER:
            // The taker of a dead ball cannot be moved; choosing him closes the question instead
            // of asking for a destination.
            if (player == holder && dead_ball_step(e)) {
                e.entry = ENTRY_STEPS;
                return false;
            }
            e.acting = player;
            e.entry = player == holder ? ENTRY_DRIBBLE_TO : ENTRY_MOVE_TO;
            return true;
        case ENTRY_WAIT:
            if (player == holder && dead_ball_step(e)) {
                e.entry = ENTRY_STEPS;
                return false;
            }
            // The undo copy is taken just before the first write, so refused clicks do not replace
            // it.
            e.undo = move_buffer;
            step.action[player] = MOVE_WAIT;
            step.x[player] = before.x[player];
            step.y[player] = before.y[player];
            break;
        case ENTRY_PASS_TO:
            if (player == holder) return false;
            e.undo = move_buffer;
            // A step has one receiver: an earlier choice is cleared before the new one is marked.
            // The passer goes back to where the step began, which cancels a dribble set before.
            for (uint8_t& f : step.ball_flag)
                if (f == BALL_RECEIVES) f = BALL_NONE;
            step.ball_flag[player] = BALL_RECEIVES;
            step.ball_flag[holder] = BALL_HAS;
            step.action[holder] = MOVE_PASS;
            step.x[holder] = before.x[holder];
            step.y[holder] = before.y[holder];
            break;
        default:
            return false;
    }
    e.entry = ENTRY_STEPS;
    changed_move(e);
    return true;
}

// Completes a run or a dribble. Both are stored as MOVE_MOVE; what makes it a dribble is that the
// man holds the ball.
bool action_destination(TacticsEditor& e, int x, int y) {
    if ((e.entry != ENTRY_MOVE_TO && e.entry != ENTRY_DRIBBLE_TO) || e.acting < 0 || !on_board(x, y)) return false;
    e.undo = move_buffer;
    MoveStep& step = current_step(e);
    step.x[e.acting] = static_cast<int16_t>(x);
    step.y[e.acting] = static_cast<int16_t>(y);
    step.action[e.acting] = MOVE_MOVE;
    e.acting = -1;
    e.entry = ENTRY_STEPS;
    changed_move(e);
    return true;
}

// A shot ends the record, so steps after the present one would have to go.
bool shoot_needs_cut(const TacticsEditor& e) { return e.step < move_buffer.step_count; }

// No shot straight from a corner, goal kick or kick-off; a free kick may be shot in step 1.
bool shoot_allowed(const TacticsEditor& e) {
    return e.entry == ENTRY_STEPS && e.step >= 1 && !(e.step == 1 && corner_or_restart_start(e));
}

// When later steps exist the caller must have agreed to lose them through cut_later; otherwise
// nothing changes.
bool shoot(TacticsEditor& e, bool cut_later) {
    if (!shoot_allowed(e)) return false;
    if (shoot_needs_cut(e) && !cut_later) return false;
    // Taken before step_count is cut, so undo_step also brings the later steps back.
    e.undo = move_buffer;
    if (shoot_needs_cut(e)) move_buffer.step_count = static_cast<uint8_t>(e.step);
    MoveStep& step = current_step(e);
    step.action[step.ball_holder] = MOVE_SHOOT;
    changed_move(e);
    return true;
}

void abandon_prompt(TacticsEditor& e) {
    // The range test relies on the order of the entry values: the open questions must lie between
    // these two.
    if (e.entry >= ENTRY_DRIBBLE_TO && e.entry <= ENTRY_PASS_TO) {
        e.entry = ENTRY_STEPS;
        e.acting = -1;
    }
}

// The ball changes hands at the end of a step when its holder passes to an involved receiver.
// Without a receiver he keeps it.
int holder_after(const MoveStep& step) {
    const int holder = step.ball_holder;
    if (holder < TEAM_PLAYERS && step.action[holder] == MOVE_PASS)
        for (int p = 0; p < TEAM_PLAYERS; ++p)
            if (p != holder && move_buffer.involved[p] && step.ball_flag[p] == BALL_RECEIVES) return p;
    return holder;
}

bool someone_shoots(const MoveStep& step) {
    for (uint8_t a : step.action)
        if (a == MOVE_SHOOT) return true;
    return false;
}

// Goes to the next step, adding one at the end of the record. The text is empty except when
// end_men_involved refuses.
std::string_view step_forward(TacticsEditor& e) {
    if (e.entry == ENTRY_MEN_INVOLVED) return end_men_involved(e);
    if (e.entry < ENTRY_STEPS || e.entry == ENTRY_FREE_KICK_SPOT) return {};
    abandon_prompt(e);
    TacticMove& m = move_buffer;
    if (e.step < m.step_count) {
        ++e.step;
        enter_step(e);
        return {};
    }
    // Nothing is added to a full record or after a shot.
    if (m.step_count >= MOVE_STEPS_MAX || someone_shoots(m.steps[m.step_count])) return {};
    const MoveStep& last = m.steps[m.step_count];
    MoveStep& next = m.steps[m.step_count + 1];
    // Copying carries the places over, so the men start the new step where the last one left them;
    // actions and ball flags are then set anew.
    next = last;
    std::fill(std::begin(next.action), std::end(next.action), MOVE_WAIT);
    std::fill(std::begin(next.ball_flag), std::end(next.ball_flag), BALL_NONE);
    const int holder = holder_after(last);
    next.ball_holder = static_cast<uint8_t>(holder);
    next.ball_flag[holder] = BALL_HAS;
    // A set piece keeps its starting set throughout, while in a move the other men follow the area
    // of the ball holder. Negative coordinates are raised to 0 before the area is looked up.
    next.position_set =
        is_set_piece_record(e)
            ? m.steps[0].position_set
            : static_cast<uint8_t>(board_area(std::max<int>(next.x[holder], 0), std::max<int>(next.y[holder], 0)));
    ++m.step_count;
    e.step = m.step_count;
    if (!is_set_piece_record(e)) e.situation = next.position_set;
    changed_move(e);
    // The snapshot is taken with the new step included, so undoing within the step does not remove
    // it.
    enter_step(e);
    return {};
}

// Going back from step 1 reopens the choice of men in the set-up; the steps themselves are kept.
void step_back(TacticsEditor& e) {
    if (e.entry < ENTRY_STEPS || e.entry == ENTRY_FREE_KICK_SPOT) return;
    abandon_prompt(e);
    if (e.step > 1) {
        --e.step;
        enter_step(e);
    } else if (e.step == 1) {
        e.step = 0;
        e.entry = ENTRY_MEN_INVOLVED;
        enter_step(e);
    }
}

// Removes the step on show and those after it: on step 3 of 5, two remain and step 2 is shown. The
// closing enter_step makes this final for the step undo.
void delete_steps(TacticsEditor& e) {
    if (e.step < 1) return;
    abandon_prompt(e);
    TacticMove& m = move_buffer;
    m.step_count = static_cast<uint8_t>(e.step - 1);
    // A record keeps at least one step, so deleting step 1 resets it to the set-up with everybody
    // waiting.
    if (m.step_count == 0) {
        m.steps[1] = m.steps[0];
        std::fill(std::begin(m.steps[1].action), std::end(m.steps[1].action), MOVE_WAIT);
        m.step_count = 1;
    }
    for (int k = m.step_count + 1; k < MOVE_STEP_RECORDS; ++k) m.steps[k] = MoveStep{};
    e.step = m.step_count;
    changed_move(e);
    enter_step(e);
}

// Takes back the last action. The undo copy is left as it is, so calling this again has no further
// effect and does not redo.
void undo_step(TacticsEditor& e) {
    move_buffer = e.undo;
    e.step = std::min<int>(e.step, move_buffer.step_count);
    e.move_changed = true;
}

// Goes back to the record as it was on entering the step. The undo copy is set to the same state,
// or undo_step could return to an edit just dropped.
void undo_step_all(TacticsEditor& e) {
    move_buffer = e.step_snapshot;
    e.step = std::min<int>(e.step, move_buffer.step_count);
    e.undo = move_buffer;
}

// Expects the formation to be in formation_buffer already. The trail is emptied because its sets
// belong to the formation shown before.
void show_loaded_formation(TacticsEditor& e) {
    e.mode = EDITOR_ATTACK;
    e.situation = SITUATION_KICK_OFF;
    e.entry = ENTRY_IDLE;
    e.step = 0;
    e.ball = set_piece_ball(e.situation);
    e.formation_named = true;
    e.formation_changed = false;
    e.trail.count = 0;
    load_working_positions(e, SET_KICKING_OFF);
}

// Expects the record to be in move_buffer and opens it on its last step; one without steps opens
// at the choice of men.
void show_loaded_move(TacticsEditor& e, int mode) {
    e.mode = mode;
    e.placing = -1;
    e.acting = -1;
    // The count comes from the record, so it is limited before it is used as an index.
    const int count = std::min<int>(move_buffer.step_count, MOVE_STEPS_MAX);
    e.step = count;
    e.entry = count >= 1 ? ENTRY_STEPS : ENTRY_MEN_INVOLVED;
    const int set = std::min<int>(move_buffer.steps[e.step].position_set, POSITION_SETS - 1);
    e.situation = situation_of_set(set);
    // The tab to return to later is read from the set: defending for a defending open-play set,
    // attacking for the rest.
    e.first_mode = set >= SET_DEFENDING_AREA_0 && set < SET_TAKING_TOP_CORNER ? EDITOR_DEFEND : EDITOR_ATTACK;
    if (mode == EDITOR_MOVE)
        e.move_named = true;
    else
        e.set_piece_named = true;
    e.move_changed = false;
    enter_step(e);
}

// Returns to the kick-off of the chosen tab; any mode but defending means attacking. The record in
// move_buffer is left alone.
void leave_move_mode(TacticsEditor& e, int mode) {
    e.mode = mode == EDITOR_DEFEND ? EDITOR_DEFEND : EDITOR_ATTACK;
    e.situation = e.mode == EDITOR_DEFEND ? SITUATION_KICK_OFF + SITUATION_DEFENDING : SITUATION_KICK_OFF;
    e.entry = ENTRY_IDLE;
    e.step = 0;
    e.acting = -1;
    e.placing = -1;
    e.ball = set_piece_ball(e.situation);
    load_working_positions(e, shown_set(e));
}

std::string_view set_title(int set) {
    // The titles follow the set order from SET_TAKING_TOP_CORNER: five for the side taking the set
    // piece, then five for the side defending it.
    static constexpr std::array<std::string_view, 10> SET_PIECES{
        "Positions When Taking Top Corner",       "Positions When Taking Bottom Corner",
        "Positions When Taking A Goal Kick",      "Positions When Kicking Off",
        "Positions When Taking A Penalty",        "Positions When Defending Top Corner",
        "Positions When Defending Bottom Corner", "Positions When Defending A Goal Kick",
        "Positions When Defending Kick Off",      "Positions When Defending A Penalty"};
    if (set < SET_DEFENDING_AREA_0) return "Attacking Positions in Open Play";
    if (set < SET_TAKING_TOP_CORNER) return "Defending Positions in Open Play";
    return SET_PIECES[static_cast<std::size_t>(std::min(set, POSITION_SETS - 1) - SET_TAKING_TOP_CORNER)];
}

// The remainder gives both sides one name: the defending kick-off lies SITUATION_DEFENDING above
// the attacking one, and both come out as 3.
std::string_view situation_kind(int situation) {
    if (situation < SITUATION_TOP_CORNER) return "In Open Play";
    switch ((situation - SITUATION_TOP_CORNER) % SITUATION_DEFENDING) {
        case 0:
        case 1:
            return "Corner";
        case 2:
            return "Goal Kick";
        case 3:
            return "Kick Off";
        default:
            return "Penalty";
    }
}

}  // namespace vlm2
