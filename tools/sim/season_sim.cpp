// The season simulation.
#include "season_sim.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "club/bid_prompts.h"
#include "club/crowds.h"
#include "club/game_text.h"
#include "club/offers.h"
#include "club/player_generation.h"
#include "club/squad_membership.h"
#include "club/transfer_market.h"
#include "club/valuation.h"
#include "common/cp437.h"
#include "common/fixed_text.h"
#include "editions/edition.h"
#include "headless_prompts.h"
#include "match/squad_check.h"
#include "news/newspaper_text.h"
#include "platform/dos.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/ledger.h"
#include "records/manager_slot.h"
#include "records/message_queues.h"
#include "records/random.h"
#include "records/world.h"
#include "season/cups.h"
#include "season/leaving_managers.h"
#include "season/new_game.h"
#include "season/season_end.h"
#include "season/season_end_prompts.h"
#include "season/team_selection.h"
#include "season/turn_end.h"
#include "season/turn_prompts.h"
#include "setup/file_access.h"
#include "setup/game_file_checks.h"
#include "setup/history_files.h"
#include "setup/saved_game.h"
#include "setup/saved_game_checks.h"
#include "setup/tactics_files.h"
#include "setup/world_loading.h"
#include "sim_managers.h"
#include "tool_run.h"

namespace vlm2::sim {

namespace {

// Handed to set_starting_cash just before open_books notes each manager's opening cash, so the
// first season's books are measured from this figure.
constexpr int32_t SIM_STARTING_CASH = 1'000'000;
// Counts passes of the turn loop, each one play_turn_policy and one end_turn, and not calendar
// days. The count starts again each season, and pass 200,001 is the one that reports the season as
// broken.
constexpr long MAX_TURNS_PER_SEASON = 200000;  // a stuck calendar ends the run, not the machine
constexpr int TEAM_PLAYERS = 11;

// The season end answered by the fixed rule: the renewal when offered, else
// the first offer; what each manager was offered and took is kept to print.
class SimSeasonEndPrompts final : public SeasonEndPrompts {
public:
    // What one manager met at the last season change. While `asked` is false neither prompt
    // reached him, which print_job_outcomes prints as staying; `row` indexes the rows of `view`
    // and has no meaning when `retired` is set.
    struct Outcome {
        bool asked = false;
        bool retired = false;
        JobMarketView view;
        int row = 0;
    };
    // Indexed by the slot that was current when the prompt came. forget_slot does not shift this
    // array, so the outcomes have to be printed before handle_leaving_managers moves the slots
    // down.
    std::array<Outcome, MANAGER_SLOTS> outcomes{};

    void fade_music() override {}
    void play_video(const char*) override {}
    void restart_music() override {}
    void begin_review() override {}
    void end_review() override {}
    void show_review_page(const ReviewPage&) override {}
    // Row 0 is the renewal when the view has one and otherwise the first offer, so a constant 0
    // carries out the whole rule. The view is copied because it is printed only after
    // change_season has returned.
    int choose_job(const JobMarketView& view) override {
        Outcome& o = outcomes[static_cast<std::size_t>(current_manager)];
        o = Outcome{true, false, view, 0};
        return 0;
    }
    void begin_season_step(SeasonChangeStep) override {}
    // Sets `asked` as well as `retired`: print_job_outcomes tests `asked` first, and without it a
    // forced retirement would be printed as a manager who stays.
    void show_forced_retirement(const JobMarketView& view) override {
        outcomes[static_cast<std::size_t>(current_manager)] = Outcome{true, true, view, 0};
    }
};

// The turn panels answered as every headless run answers them (silent
// panels, matches settled at once, a squad that cannot field a team
// forfeits), with each manager's forfeits of the season counted, and those
// where he still had a fit team or money to find one.
class SimTurnPrompts final : public TurnPrompts {
public:
    // `while_able` counts a part of `all`, never something beside it: choose_squad_action raises
    // `all` on every call and `while_able` only when its test passes.
    struct Forfeits {
        int all = 0;
        int while_able = 0;
    };
    // Per manager slot for the running season. forget_slot shifts the entries when a manager
    // leaves, and run_simulation clears them once record_managed_seasons has copied them.
    std::array<Forfeits, MANAGER_SLOTS> forfeits{};

    void show_next_manager(std::string_view) override {}
    void show_calculating(std::string_view) override {}
    void message_box(std::string_view) override {}
    // Counts against the current manager, so current_manager must be the one whose squad is in
    // question. With 10 fit players and cash 5 both counters rise; with 10 fit and cash 0 only
    // `all` does.
    SquadChoice choose_squad_action(std::string_view) override {
        Forfeits& f = forfeits[static_cast<std::size_t>(current_manager)];
        ++f.all;
        const ManagerSlot& ms = current_slot();
        if (count_squad(ms.club).fit >= TEAM_PLAYERS || ms.cash > 0) ++f.while_able;
        return SquadChoice::Forfeit;
    }
    MatchStart choose_match_start(bool) override { return MatchStart::Instant; }
};

}  // namespace

// Puts the one name into both the game and the team field of the current save header and dates it
// from the live calendar. It writes no saved game itself: save_and_stamp calls save_game
// afterwards.
void prepare_save(const char* name) {
    list_saved_games();
    set_text(current_save_header.game_name, name);
    set_text(current_save_header.team_name, name);
    current_save_header.day = calendar.day;
    current_save_header.season = calendar.season;
    set_save_slot_names();
}

// Reads the whole saved game back from the host's disk and stamps those bytes. A file that does
// not open yields an empty vector and no error, which is why save_and_stamp comes here only after
// save_game has reported success.
uint64_t stamp_of_saved_game() {
    std::ifstream in(platform::dos_host_path(slot_file_name(SlotFile::SavedGame)), std::ios::binary);
    // The extra parentheses round the first iterator keep the line from being parsed as the
    // declaration of a function.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return saved_game_stamp(bytes);
}

// On failure `stamp` keeps the value it had, but the save header has already been overwritten by
// prepare_save. Only a result of exactly 1 from save_game counts as saved.
bool save_and_stamp(const char* name, uint64_t& stamp) {
    prepare_save(name);
    if (save_game() != 1) return false;
    stamp = stamp_of_saved_game();
    return true;
}

// Converts byte by byte: the lower half is ASCII and the upper half goes through a table of 16-bit
// code points, so two or three output bytes are enough. For example 0x81 is U+00FC and becomes C3
// BC, and 0xC4 is U+2500 and becomes E2 94 80.
std::string utf8_of_cp437(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        // Control codes also pass through unchanged, so a newline in a text is still a newline
        // afterwards; print_news replaces those before it converts.
        if (byte < 0x80) {
            out += ch;
            continue;
        }
        const char16_t u = CP437_HIGH[static_cast<std::size_t>(byte - 0x80)];
        if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
        } else {
            // Three-byte form: the top four bits go into the lead byte and the middle six into the
            // first continuation byte. For U+2500 these are E2 and 94.
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        }
        // The low six bits close the two-byte and the three-byte form alike, so this stands
        // outside the branch.
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
    return out;
}

namespace {

// A text of the data (code page 437) as the UTF-8 the run prints.
std::string printable(std::string_view cp437) { return utf8_of_cp437(cp437); }

// An index outside the club table gives "-", so a cup without a winner or a slot without a club
// can be printed without a test at the caller.
std::string club_name(int c) {
    if (c < 0 || c >= ALL_CLUBS) return "-";
    return printable(text_of(clubs[static_cast<std::size_t>(c)].name));
}

// Left-aligned in `width` characters (not bytes: the names may hold UTF-8).
std::string padded(const std::string& text, std::size_t width) {
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), which is one for each
    // character. "Köln" is five bytes but four characters, so a width of 20 adds 16 spaces. A
    // longer text is returned whole, not cut.
    std::size_t chars = 0;
    for (const char ch : text)
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++chars;
    return chars >= width ? text : text + std::string(width - chars, ' ');
}

// Does no range check, and the cast turns a negative index into a huge one. Callers test an index
// of doubtful origin first, as check_squads does with squad slots.
Player& player_at(int i) { return players()[static_cast<std::size_t>(i)]; }

// True when somebody is left to play. `on_removal` is told of each slot
// before it is taken out and the slots after it move down.
template <class OnRemoval>
bool handle_leaving_managers(std::FILE* out, bool quiet, OnRemoval on_removal) {
    // The index moves on only past a manager who stays. After a removal the next manager stands in
    // slot m and has to be looked at too: if slot 1 of three leaves, the former slot 2 is examined
    // as the new slot 1. The loop ends because remove_manager lowers manager_count.
    for (int m = 0; m < manager_count;) {
        if (manager_slots[static_cast<std::size_t>(m)].leaving == 0) {
            ++m;
            continue;
        }
        if (!quiet)
            std::fprintf(out, "  season %d day %d: the manager of %s leaves\n", calendar.season, calendar.day,
                         club_name(manager_slots[static_cast<std::size_t>(m)].club).c_str());
        // The last manager is never removed. His slot and his tallies stay as they are, on_removal
        // is not called, and the caller learns from the false result that the run is over.
        if (manager_count == 1) return false;
        // Told first, while m still names the leaver's slot, so the caller's own per-slot arrays
        // drop the same entry that remove_manager is about to drop.
        on_removal(m);
        remove_manager(m);
    }
    return manager_count > 0;
}

// Three separate bars: a ban, not being available, and fitness below the minimum. Fitness exactly
// at MIN_FITNESS is enough.
bool can_play(int i) {
    const Player& p = player_at(i);
    return p.matches_banned == 0 && p.available != 0 && p.skill(SKILL_FITNESS) >= MIN_FITNESS;
}

// Players who meet `may_play` brought into the first fourteen of the squad
// in place of those who do not, from further down.
template <class MayPlay>
void bring_into_first(int club, MayPlay may_play) {
    // A reference to the live club, not a copy, so each test of a slot reads the squad as the
    // swaps before it left it.
    const Club& c = clubs[static_cast<std::size_t>(club)];
    const int first = std::min<int>(c.squad_size, MATCH_SQUAD_MIN);
    // The search for spares starts behind the first fourteen and never goes back, so one walk
    // through the squad serves all slots. If slots 3 and 7 fail, 14 fails and 15 and 16 pass, then
    // 3 changes with 15 and 7 with 16. A squad of fourteen or fewer has no spares and stays as it
    // was.
    int spare = first;
    for (int s = 0; s < first; ++s) {
        if (may_play(c.squad[s])) continue;
        while (spare < c.squad_size && !may_play(c.squad[spare])) ++spare;
        // With no spare left the remaining slots keep their players, fit for the test or not;
        // pick_line_up's second pass with its easier test may still improve them.
        if (spare >= c.squad_size) break;
        // The man taken out lands in the spare's old slot. Stepping past that slot keeps him from
        // being considered again in this pass.
        swap_squad_slots(s, spare++);
    }
}

// The automatic line-up, then anyone banned or unfit among the first
// fourteen swapped for a fit player from further down, as a manager would;
// when too few are fit, unfit players stand in for banned ones, who may not
// be named at all.
void pick_line_up(int club) {
    // The automatic choice has to come first, because the two passes only repair what it left. A
    // banned man is still among the first fourteen after the strict pass only when no playable
    // spare remained; the second pass then accepts anyone who is not banned, whatever his fitness.
    pick_computer_team(club);
    bring_into_first(club, can_play);
    bring_into_first(club, [](int i) { return player_at(i).matches_banned == 0; });
}

// The current manager's turn: his club run (a summons raised during the
// advance is already counted as ignored, but the visit answers it all the
// same), then his line-up picked.
void play_turn_policy(ManagerDeeds& deeds) {
    // The club run goes first so that the line-up is picked from the squad as that run leaves it.
    // `deeds` must be the entry of the current manager, since both steps act on the current slot.
    manage_club_turn(deeds);
    const ManagerSlot& ms = current_slot();
    // A slot whose club is not a league club gets no line-up, which also keeps clubs[] from being
    // indexed with a negative number.
    if (ms.club >= 0 && ms.club < LEAGUE_CLUBS) pick_line_up(ms.club);
}

// A manager's money at the start of a season. The entry is found again by club and not by slot,
// because slots move down when a manager leaves while the club keeps naming the same books.
struct ManagerBooks {
    int club = -1;
    int32_t cash = 0;
    int32_t deposit = 0;
};

// Marks the ledger slots of the twelve income and twelve expense headings first and adds them up
// afterwards, so two headings that share a slot are counted once. The sum is 64-bit because the
// 32-bit figures together may exceed their own range.
int64_t season_total(const ManagerSlot& ms, bool income) {
    std::array<bool, LEDGER_SLOTS> is_income{}, is_expense{};
    for (int c = 1; c <= 12; ++c) {
        // A negative slot number means the heading has no place in the ledger and is passed over.
        const int i = ledger_slot_of_income(c), e = ledger_slot_of_expense(c);
        if (i >= 0) is_income[static_cast<std::size_t>(i)] = true;
        if (e >= 0) is_expense[static_cast<std::size_t>(e)] = true;
    }
    int64_t total = 0;
    for (int s = 0; s < LEDGER_SLOTS; ++s)
        if (income ? is_income[static_cast<std::size_t>(s)] : is_expense[static_cast<std::size_t>(s)])
            total += ms.ledger[s].season;
    return total;
}

// The season totals of the 21 ledger headings, on one line, read before the
// new season clears them.
void print_ledger(std::FILE* out, const ManagerSlot& ms) {
    // The order must be that of the ledger's slots, as one index reads both. If LEDGER_SLOTS
    // grows, a name has to be added here: the missing entry would be a null pointer, from which
    // std::string cannot be built.
    static constexpr std::array<const char*, LEDGER_SLOTS> HEADINGS{
        "gate",       "wages",   "xfer-in",    "xfer-out",   "misc-out", "misc-in", "merch",
        "merch-cost", "cater",   "cater-cost", "loan-repay", "loans",    "ground",  "sponsor",
        "season-tkt", "bonuses", "fines",      "staff",      "advert",   "tv",      "interest"};
    std::string line =
        "    ledger (division " + std::to_string(clubs[static_cast<std::size_t>(ms.club)].division) + ")";
    for (int s = 0; s < LEDGER_SLOTS; ++s) {
        // Headings at zero are left off the line, so a heading that does not appear had no total
        // for the season.
        const int32_t v = ms.ledger[s].season;
        if (v != 0) line += " " + std::string(HEADINGS[static_cast<std::size_t>(s)]) + "=" + std::to_string(v);
    }
    std::fprintf(out, "%s\n", line.c_str());
}

// Compares the two records of who plays where: each player's club number and each club's squad
// list. The player holds the club as index plus one, so club number 5 is counted under index 4.
void check_squads(std::vector<std::string>& broken, const std::string& where) {
    std::array<int, ALL_CLUBS> counted{};
    for (int i = 0; i < PLAYERS; ++i) {
        const int c = player_at(i).club;
        if (c > 0 && c <= ALL_CLUBS) ++counted[static_cast<std::size_t>(c - 1)];
    }
    for (int c = 0; c < ALL_CLUBS; ++c) {
        const Club& club = clubs[static_cast<std::size_t>(c)];
        // A size beyond the array is reported and the club skipped, because the slot loop below
        // would read past the end of the squad.
        if (club.squad_size > SQUAD_MAX) {
            broken.push_back(where + ": squad of club " + std::to_string(c) + " holds " +
                             std::to_string(club.squad_size));
            continue;
        }
        // The head count has to match for league clubs only. For the others a player may carry the
        // club's number without being listed, but every slot they do list is still checked below.
        if (c < LEAGUE_CLUBS && counted[static_cast<std::size_t>(c)] != club.squad_size)
            broken.push_back(where + ": club " + std::to_string(c) + " lists " + std::to_string(club.squad_size) +
                             " players but " + std::to_string(counted[static_cast<std::size_t>(c)]) + " play for it");
        for (int s = 0; s < club.squad_size; ++s) {
            const int i = club.squad[s];
            // The range tests stand before player_at because that function does none. One wrong
            // slot is enough for a report, and the rest of that squad is then skipped so that one
            // fault does not fill the output.
            if (i < FIRST_REAL_PLAYER || i >= PLAYERS || player_at(i).club != c + 1) {
                broken.push_back(where + ": club " + std::to_string(c) + " slot " + std::to_string(s) +
                                 " names player " + std::to_string(i) + " of another club");
                break;
            }
        }
    }
}

// `bounds` chooses the reputation limits: false accepts 1 to 20 in every division, true demands
// the edition's own range for the club's division. The run passes false at a season's end and true
// once the close or the new season's start is done.
void check_divisions(std::vector<std::string>& broken, const std::string& where, bool bounds) {
    std::array<int, DIVISIONS> count{};
    for (int c = 0; c < LEAGUE_CLUBS; ++c) {
        const Club& club = clubs[static_cast<std::size_t>(c)];
        // Has to come before the lines below, which use the division as an index into the count
        // and the reputation tables.
        if (club.division >= DIVISIONS) {
            broken.push_back(where + ": club " + std::to_string(c) + " in division " + std::to_string(club.division));
            continue;
        }
        ++count[club.division];
        const int low = bounds ? EDITION.reputation_low[club.division] : 1;
        const int high = bounds ? EDITION.reputation_high[club.division] : 20;
        if (club.reputation < low || club.reputation > high)
            broken.push_back(where + ": club " + std::to_string(c) + " has reputation " +
                             std::to_string(club.reputation));
    }
    for (int d = 0; d < DIVISIONS; ++d)
        if (count[static_cast<std::size_t>(d)] != EDITION.division_sizes[static_cast<std::size_t>(d)])
            broken.push_back(where + ": division " + std::to_string(d) + " holds " +
                             std::to_string(count[static_cast<std::size_t>(d)]) + " clubs");
}

// Proves for each manager that closing cash less opening cash equals income less expenses less
// what was clipped. Opening with 1,000,000, earning 500,000 and spending 300,000 with nothing
// clipped must show a change of 200,000. It has to run before the season change clears the ledger.
void check_books(const std::vector<ManagerBooks>& start, std::vector<std::string>& broken, const std::string& where,
                 std::FILE* out, bool quiet) {
    for (int m = 0; m < manager_count; ++m) {
        const ManagerSlot& ms = manager_slots[static_cast<std::size_t>(m)];
        const auto it =
            std::find_if(start.begin(), start.end(), [&](const ManagerBooks& b) { return b.club == ms.club; });
        // A manager whose present club has no opening entry cannot be checked, and nothing is
        // printed for him either. run_simulation adds an entry for each manager who changes clubs
        // for this reason.
        if (it == start.end()) continue;
        const int64_t income = season_total(ms, true), expense = season_total(ms, false);
        const int64_t clipped = cash_clipped[static_cast<std::size_t>(m)];
        if (!quiet)
            std::fprintf(out, "  %s cash %11d  income %11lld  expenses %11lld  clipped %11lld  salary %8d\n",
                         padded(club_name(ms.club), 20).c_str(), ms.cash, static_cast<long long>(income),
                         static_cast<long long>(expense), static_cast<long long>(clipped), ms.salary);
        if (!quiet) print_ledger(out, ms);
        // The bank moves no money in this run unless the deposit changed.
        // What the cap (or the int32 range) cut off the cash was booked but
        // not kept.
        if (it->deposit != 0 || ms.deposit != 0) continue;
        // Widened before the subtraction, since the difference between two 32-bit amounts of
        // opposite sign may not fit in 32 bits.
        const int64_t change = static_cast<int64_t>(ms.cash) - it->cash;
        if (change != income - expense - clipped)
            broken.push_back(where + ": " + club_name(ms.club) + " cash moved " + std::to_string(change) +
                             " but the ledger says " + std::to_string(income - expense) + " less " +
                             std::to_string(clipped) + " clipped");
    }
}

// The money of each managed club at the season end, on one line: the
// covered-seating prices (league and season ticket), the ground's places,
// the mean home crowd, the gate, season-ticket and wage totals, the cash and
// what the cap clipped. scripts/money-table builds docs/money.md from it.
void print_money(std::FILE* out) {
    for (int m = 0; m < manager_count; ++m) {
        const ManagerSlot& ms = manager_slots[static_cast<std::size_t>(m)];
        // The crowd is added over all kinds of seat and all recorded home matches and becomes a
        // mean only when printed. The match count is capped at HOME_MATCH_ENTRIES so the loop
        // stays within the crowd array.
        int64_t places = 0, crowd = 0;
        for (const SeatKind& k : ms.seat_kinds) {
            places += k.capacity;
            for (int n = 0; n < std::min(ms.home_matches, HOME_MATCH_ENTRIES); ++n) crowd += k.crowd[n];
        }
        const SeatKind& covered = ms.seat_kinds[SEAT_COVERED_SEATING];
        // A club without a home match prints a crowd of 0 instead of dividing by zero. The
        // division drops the remainder: 19,001 spectators over two matches print as 9500.
        std::fprintf(out,
                     "  money %d: season %d division %d price %d season-price %d places %lld crowd %lld gate %d "
                     "season-tkt %d wages %d cash %d clipped %lld club %s\n",
                     m + 1, calendar.season, clubs[static_cast<std::size_t>(ms.club)].division, covered.league_price,
                     covered.season_price, static_cast<long long>(places),
                     static_cast<long long>(ms.home_matches > 0 ? crowd / ms.home_matches : 0),
                     ms.ledger[LEDGER_GATE_RECEIPTS].season, ms.ledger[LEDGER_SEASON_TICKETS].season,
                     ms.ledger[LEDGER_PLAYER_WAGES].season, ms.cash,
                     static_cast<long long>(cash_clipped[static_cast<std::size_t>(m)]), club_name(ms.club).c_str());
    }
}

// Takes copies of the figures, so later changes to the slots do not reach the books that
// check_books compares with at the season's end.
std::vector<ManagerBooks> open_books() {
    std::vector<ManagerBooks> books;
    for (int m = 0; m < manager_count; ++m) {
        const ManagerSlot& ms = manager_slots[static_cast<std::size_t>(m)];
        books.push_back({ms.club, ms.cash, ms.deposit});
    }
    return books;
}

// Every manager holds a formation whose three lines add up to ten outfield players.
void check_formations(std::vector<std::string>& broken, std::FILE* out, bool quiet) {
    for (int m = 0; m < manager_count; ++m) {
        const Formation& f = manager_slots[static_cast<std::size_t>(m)].formation;
        const int club = manager_slots[static_cast<std::size_t>(m)].club;
        if (!quiet)
            std::fprintf(out, "  manager %d: %s plays \"%s\" (%d-%d-%d)\n", m + 1, club_name(club).c_str(),
                         printable(text_of(f.name)).c_str(), f.defenders, f.midfielders, f.attackers);
        // The sum alone would let 5-5-0 through, so each line also needs at least one player;
        // 4-4-2 passes.
        if (f.defenders < 1 || f.midfielders < 1 || f.attackers < 1 || f.defenders + f.midfielders + f.attackers != 10)
            broken.push_back("new game: the manager of " + club_name(club) + " holds a formation of " +
                             std::to_string(f.defenders) + "-" + std::to_string(f.midfielders) + "-" +
                             std::to_string(f.attackers));
    }
}

void print_tables(std::FILE* out) {
    for (int d = 0; d < DIVISIONS; ++d) {
        std::fprintf(out, "  %s:", printable(EDITION.division_names[static_cast<std::size_t>(d)]).c_str());
        for (int p = 0; p < clubs_per_division[static_cast<std::size_t>(d)]; ++p) {
            const int c = division_table[static_cast<std::size_t>(d)][static_cast<std::size_t>(p)];
            std::fprintf(out, "%s %s %d", p == 0 ? "" : ",", club_name(c).c_str(),
                         clubs[static_cast<std::size_t>(c)].league_points);
        }
        std::fprintf(out, "\n");
    }
    const CompetitionWinners& w = competition_winners;
    std::string league_cup;
    // In an edition without a league cup the string stays empty, and its place in the line below
    // prints nothing.
    if (EDITION.league_cup_rounds != 0)
        league_cup = printable(EDITION.league_cup_name) + ": " + club_name(w.league_cup_winner) + "; ";
    std::fprintf(out, "  %s: %s; %sChampions Cup: %s; UEFA Cup: %s; Cup Winners Cup: %s\n",
                 printable(EDITION.national_cup_name).c_str(), club_name(w.national_cup_winner).c_str(),
                 league_cup.c_str(), club_name(w.champions_cup_winner).c_str(), club_name(w.uefa_cup_winner).c_str(),
                 club_name(w.cup_winners_cup_winner).c_str());
    // The English edition ends here with the winners' line; the others also name the beaten
    // finalists.
    if (EDITION.id == EditionId::English) return;
    std::fprintf(out, "  %s final: %s beat %s\n", printable(EDITION.national_cup_name).c_str(),
                 club_name(w.national_cup_winner).c_str(), club_name(w.national_cup_runner_up).c_str());
    if (EDITION.league_cup_rounds != 0)
        std::fprintf(out, "  %s final: %s beat %s\n", printable(EDITION.league_cup_name).c_str(),
                     club_name(w.league_cup_winner).c_str(), club_name(w.league_cup_runner_up).c_str());
}

// Each domestic cup was played to its final.
void check_domestic_cups(std::vector<std::string>& broken, const std::string& where) {
    const CompetitionWinners& w = competition_winners;
    // Both finalists must be league clubs and not the same one, so a slot left at a value outside
    // the league or a final of a club against itself counts as not played.
    const auto decided = [](int32_t winner, int32_t runner_up) {
        return winner >= 0 && winner < LEAGUE_CLUBS && runner_up >= 0 && runner_up < LEAGUE_CLUBS &&
               winner != runner_up;
    };
    if (!decided(w.national_cup_winner, w.national_cup_runner_up))
        broken.push_back(where + ": the " + printable(EDITION.national_cup_name) + " has no winner and runner-up");
    if (EDITION.league_cup_rounds != 0 && !decided(w.league_cup_winner, w.league_cup_runner_up))
        broken.push_back(where + ": the " + printable(EDITION.league_cup_name) + " has no winner and runner-up");
}

// Next season's European entrants by competition: from the places the close
// wrote, or, once the new season has drawn them, from the first-round tables.
struct LeagueEntrants {
    // One form for both sources, so check_entrants and print_entrants need not know whether the
    // new season has been drawn yet.
    std::vector<int> champions_cup, cup_winners_cup, uefa_cup;
};

// `drawn` must be true only when the new season has really begun, since the first-round tables are
// read then; otherwise the places written by the close are read.
LeagueEntrants league_entrants(bool drawn) {
    LeagueEntrants e;
    // Drops every index outside the league, so unfilled places and other clubs in the drawn tables
    // fall away and only league clubs remain in the lists.
    const auto add = [](std::vector<int>& list, int c) {
        if (c >= 0 && c < LEAGUE_CLUBS) list.push_back(c);
    };
    const EuropeanQualifiers& q = european_qualifiers;
    if (!drawn) {
        add(e.champions_cup, q.champion);
        for (uint8_t c : q.cup_winners) add(e.cup_winners_cup, c);
        for (uint8_t c : q.uefa_places) add(e.uefa_cup, c);
        return e;
    }
    for (uint8_t c : champions_groups.roster) add(e.champions_cup, c);
    const auto add_round = [&](std::vector<int>& list, const auto& draw) {
        // The stored number of ties is held between 0 and the room of that cup's own table, so a
        // bad count cannot read past it. decay_t is needed because `draw` is a reference, and a
        // reference type has no ROOM member to name.
        for (int i = 0; i < std::clamp<int>(draw.ties_per_round[0], 0, std::decay_t<decltype(draw)>::ROOM); ++i) {
            add(list, draw.ties[0][i].home);
            add(list, draw.ties[0][i].away);
        }
    };
    add_round(e.cup_winners_cup, cup_winners_cup);
    add_round(e.uefa_cup, uefa_cup);
    return e;
}

// A champion, and no league club in two places.
void check_entrants(const LeagueEntrants& e, std::vector<std::string>& broken, const std::string& where) {
    // More than one champion is reported by the same message as none, as the test asks for exactly
    // one.
    if (e.champions_cup.size() != 1) broken.push_back(where + ": the Champions Cup has no league champion");
    // The three lists are merged and sorted so that a club with two places stands next to itself.
    // A club with three places is reported twice, once for each equal pair of neighbours.
    std::vector<int> all = e.champions_cup;
    all.insert(all.end(), e.cup_winners_cup.begin(), e.cup_winners_cup.end());
    all.insert(all.end(), e.uefa_cup.begin(), e.uefa_cup.end());
    std::sort(all.begin(), all.end());
    for (std::size_t i = 1; i < all.size(); ++i)
        if (all[i] == all[i - 1]) broken.push_back(where + ": " + club_name(all[i]) + " holds two European places");
}

void print_entrants(std::FILE* out, const LeagueEntrants& e) {
    const auto names = [](const std::vector<int>& list) {
        std::string s;
        for (int c : list) s += (s.empty() ? "" : ", ") + club_name(c);
        return s;
    };
    std::fprintf(out, "  next season: Champions Cup: %s; Cup Winners Cup: %s; UEFA Cup: %s\n",
                 names(e.champions_cup).c_str(), names(e.cup_winners_cup).c_str(), names(e.uefa_cup).c_str());
}

// Each manager's job outcome of the season's end.
void print_job_outcomes(std::FILE* out, const SimSeasonEndPrompts& jobs, const std::vector<int>& clubs_before) {
    // Relies on slot m still being the manager whose club was noted in clubs_before[m], so it must
    // run before managers who leave are removed and the slots move down.
    for (int m = 0; m < manager_count && m < static_cast<int>(clubs_before.size()); ++m) {
        const ManagerSlot& ms = manager_slots[static_cast<std::size_t>(m)];
        const SimSeasonEndPrompts::Outcome& o = jobs.outcomes[static_cast<std::size_t>(m)];
        const std::string who = "  job: manager " + std::to_string(m + 1) + " of " +
                                club_name(clubs_before[static_cast<std::size_t>(m)]) + ": ";
        std::string what;
        // The order of the tests matters: a retired manager has `asked` set as well, and only in
        // the last case was a row of the view really taken.
        if (!o.asked) {
            what = "stays, " + std::to_string(ms.contract_seasons) + " contract years left";
        } else if (o.retired) {
            what = "no offers, forced to retire";
        } else {
            const JobOffer& taken = o.view.row(o.row);
            const std::string terms = std::to_string(taken.years) + " years at " + std::to_string(taken.wage);
            // Row 0 is a renewal only when the view has one. Without it the same row is the first
            // outside offer and is printed as a move.
            what = (o.view.has_renewal && o.row == 0 ? "renews, " : "moves to " + club_name(taken.club) + ", ") +
                   terms + " (" + std::to_string(o.view.rows()) + " on offer)";
        }
        std::fprintf(out, "%s%s\n", who.c_str(), what.c_str());
    }
}

// A smaller division number is the higher division, so going from 1 to 0 is printed as promotion.
// `before` must have been copied ahead of the close, which changes the divisions.
void print_moves(std::FILE* out, const std::array<uint8_t, LEAGUE_CLUBS>& before) {
    std::string up, down;
    for (int c = 0; c < LEAGUE_CLUBS; ++c) {
        const int now = clubs[static_cast<std::size_t>(c)].division, was = before[static_cast<std::size_t>(c)];
        if (now < was) up += (up.empty() ? "" : ", ") + club_name(c);
        if (now > was) down += (down.empty() ? "" : ", ") + club_name(c);
    }
    std::fprintf(out, "  promoted: %s\n  relegated: %s\n", up.c_str(), down.c_str());
}

// On a league day every manager whose division plays has the day's league
// match of his club as his own match (so it is played as his, with its gate
// and its report, not calculated with the others). Empty when it holds.
std::string missing_league_fixture() {
    // On other kinds of day there is no league round to compare with, and the empty result says
    // that all is well.
    if (day_type_of(calendar.day) != DayType::League) return {};
    for (int m = 0; m < manager_count; ++m) {
        const ManagerSlot& ms = manager_slots[static_cast<std::size_t>(m)];
        if (ms.club < 0 || ms.club >= LEAGUE_CLUBS) continue;
        const int d = clubs[static_cast<std::size_t>(ms.club)].division;
        // league_days_played counts the days already played and so is the zero-based index of
        // today's round; the message below adds one for the reader. A division without a round
        // today gives null and asks nothing of its managers.
        const FixtureRound* round = league_round_of_day(d, calendar.league_days_played);
        if (round == nullptr) continue;
        int32_t expected = NO_OPPONENT;
        for (int j = 0; j < std::min<int>(matches_per_round[d], PAIRS_PER_ROUND); ++j) {
            const FixturePair& pair = round->pairs[static_cast<std::size_t>(j)];
            // A home match is expected as the opponent's plain index and an away match as its
            // bitwise complement, as the slot stores it. A visit to club 5 is -6, and a visit to
            // club 0 is -1, which a plain minus sign could not tell from a home match against club
            // 0.
            if (pair.home == ms.club) expected = pair.away;
            if (pair.away == ms.club) expected = ~static_cast<int32_t>(pair.home);
        }
        // A club that is not in the round keeps NO_OPPONENT and is not faulted. Only the first
        // manager with a mismatch is reported.
        if (expected == NO_OPPONENT || ms.opponent == expected) continue;
        return "manager " + std::to_string(m + 1) + " of " + club_name(ms.club) +
               " has not his league match of league day " + std::to_string(calendar.league_days_played + 1);
    }
    return {};
}

// Every manager's newspaper items, read as the newspaper reads them (which
// empties the queue), one line per paragraph. A stored message number that
// draws no text would leave that part of the page blank: it is reported as
// broken.
void print_news(std::FILE* out, std::vector<std::string>& broken) {
    for (int m = 0; m < manager_count; ++m) {
        // pop_news takes no manager, so the scope makes m the current one and his queue is the one
        // being emptied.
        CurrentManagerScope scope(m);
        const int club = current_slot().club;
        for (;;) {
            NewsItem item{};
            pop_news(item);
            // The loop has no other way out: pop_news marks an empty queue by a first story of -1,
            // and each item before that is consumed by being read.
            if (item.story1 == -1) break;
            // Every item but a kind-0 one is dated the day after it was queued.
            const int day = item.day + (item.kind != 0 ? 1 : 0);
            std::fprintf(out, "  news season %d day %d, %s (kind %d; %d %d %d):\n", item.season, day,
                         club_name(club).c_str(), item.kind, item.story1, item.story2, item.story3);
            // Paragraphs and rendered texts are matched by position, the first giving slot and
            // message number and the second the words. Both must therefore come from the same item
            // and the same club.
            const std::vector<NewsParagraph> paragraphs = news_item_paragraphs(item, club);
            const std::vector<std::string> texts = render_news_item(item, club);
            const std::array<int32_t, 3> stored{item.story1, item.story2, item.story3};
            for (int slot = 1; slot <= 3; ++slot) {
                const int32_t number = stored[static_cast<std::size_t>(slot - 1)];
                // -1 marks an unused story slot, which may stay blank on the page.
                if (number == -1) continue;
                // The slot and the number must both match a paragraph with text. Comparing only
                // the slot would let another message drawn there hide the one that is missing.
                bool drawn = false;
                for (std::size_t i = 0; i < paragraphs.size() && i < texts.size(); ++i)
                    drawn |= paragraphs[i].slot == slot && paragraphs[i].number == number && !texts[i].empty();
                if (!drawn)
                    broken.push_back("season " + std::to_string(item.season) + " day " + std::to_string(day) +
                                     ": newspaper message " + std::to_string(number) + " in slot " +
                                     std::to_string(slot) + " draws nothing");
            }
            // The message texts and the names in them are code page 437, as
            // the data stores them; the run prints UTF-8.
            for (std::string text : texts) {
                // Works on a copy of the text and turns inner line breaks into spaces, so each
                // paragraph stays on one printed line.
                std::replace(text.begin(), text.end(), '\n', ' ');
                std::fprintf(out, "    %s\n", printable(text).c_str());
            }
        }
    }
}

// The club's league matches of the season, from its division's fixtures.
int league_fixtures_of(int club) {
    // Walks the whole season's calendar and counts the pairs that name the club, home or away.
    // This does not depend on what was played, so it can be set against league_matches_played.
    const int d = clubs[static_cast<std::size_t>(club)].division;
    int fixtures = 0;
    for (int day = 0, k = 0; day <= SEASON_LAST_DAY; ++day) {
        if (day_type_of(day) != DayType::League) continue;
        // k goes up on every league day, even one on which this division has no round, because the
        // rounds are indexed by league day. Raising it only for rounds found would shift all the
        // later ones.
        if (const FixtureRound* round = league_round_of_day(d, k++))
            for (int j = 0; j < std::min<int>(matches_per_round[d], PAIRS_PER_ROUND); ++j) {
                const FixturePair& pair = round->pairs[static_cast<std::size_t>(j)];
                fixtures += pair.home == club || pair.away == club ? 1 : 0;
            }
    }
    return fixtures;
}

// Each managed club's season as it ends.
void record_managed_seasons(SimResult& result, const SimTurnPrompts& turns,
                            const std::array<ManagerDeeds, MANAGER_SLOTS>& deeds,
                            const std::array<int32_t, MANAGER_SLOTS>& lowest_cash, std::FILE* out, bool quiet) {
    // Slot m must mean the same manager here as in the tallies passed in; forget_slot keeps them
    // in step during the season. run_simulation clears the tallies only after this call.
    for (int m = 0; m < manager_count; ++m) {
        const ManagerSlot& ms = manager_slots[static_cast<std::size_t>(m)];
        if (ms.club < 0 || ms.club >= LEAGUE_CLUBS) continue;
        const Club& club = clubs[static_cast<std::size_t>(ms.club)];
        ManagedSeason season;
        season.season = calendar.season;
        season.manager = m;
        season.club = ms.club;
        season.league_fixtures = league_fixtures_of(ms.club);
        season.league_played = club.league_matches_played;
        season.points = league_figures(club).points;
        season.forfeits = turns.forfeits[static_cast<std::size_t>(m)].all;
        season.forfeits_while_able = turns.forfeits[static_cast<std::size_t>(m)].while_able;
        season.squad = club.squad_size;
        season.cash = ms.cash;
        // The tally holds the largest int32 until a turn has ended, so taking the smaller of it
        // and the present cash gives a real amount in that case too.
        season.lowest_cash = std::min(lowest_cash[static_cast<std::size_t>(m)], ms.cash);
        season.deeds = deeds[static_cast<std::size_t>(m)];
        // Stored before the test for quiet, so a quiet run returns the same figures and only
        // leaves out the printed line.
        result.managed_seasons.push_back(season);
        if (quiet) continue;
        const ManagerDeeds& d = season.deeds;
        std::fprintf(out,
                     "  manager %d of %s: %d of %d league matches, %d points, %d forfeits, squad %d; "
                     "renewed %d, bought %d, borrowed %d, chairman visits %d\n",
                     m + 1, club_name(ms.club).c_str(), season.league_played, season.league_fixtures, season.points,
                     season.forfeits, season.squad, d.renewals, d.purchases, d.loans, d.chairman_visits);
    }
}

// The players of league clubs whose contract has run out (those on loan
// carry their loan's weeks instead): all, and those of computer clubs.
std::pair<int, int> count_out_of_contract() {
    // The second count is a part of the first: a player is counted there too when
    // find_manager_of_club returns a negative number, meaning no manager of the run holds his
    // club.
    int all = 0, computer = 0;
    for (int i = FIRST_REAL_PLAYER; i < PLAYERS; ++i) {
        const Player& p = player_at(i);
        const int c = p.club_index();
        // A player on loan is passed over because his weeks are those of the loan, and players
        // outside the league clubs are not counted at all.
        if (c < 0 || c >= LEAGUE_CLUBS || p.loan_owner != -1 || p.contract_weeks > 0) continue;
        ++all;
        if (find_manager_of_club(c) < 0) ++computer;
    }
    return {all, computer};
}

// No money figure has wrapped below zero: the managers' season and week
// totals, every wage and fee, the computer clubs' caps and budgets.
void check_money(std::vector<std::string>& broken, const std::string& where) {
    // Each kind of figure stops at its first bad one, for the ledger once per manager, so a single
    // widespread fault gives a few lines and not thousands.
    for (int m = 0; m < manager_count; ++m) {
        const ManagerSlot& ms = manager_slots[static_cast<std::size_t>(m)];
        for (int s = 0; s < LEDGER_SLOTS; ++s)
            if (ms.ledger[s].season < 0 || ms.ledger[s].week < 0) {
                broken.push_back(where + ": " + club_name(ms.club) + " books " + std::to_string(ms.ledger[s].season) +
                                 " under ledger heading " + std::to_string(s));
                break;
            }
    }
    for (int i = FIRST_REAL_PLAYER; i < PLAYERS; ++i) {
        const Player& p = player_at(i);
        // A fee of -1 is accepted and only lower values are faulted; a wage may be 0 but not less.
        if (p.wage < 0 || p.fee_paid < -1) {
            broken.push_back(where + ": player " + std::to_string(i) + " has wage " + std::to_string(p.wage) +
                             " and fee " + std::to_string(p.fee_paid));
            break;
        }
    }
    for (int r = 0; r < REPUTATIONS; ++r)
        if (wage_caps[static_cast<std::size_t>(r)] < 0 || transfer_budgets[static_cast<std::size_t>(r)] < 0) {
            broken.push_back(where + ": the wage cap or transfer budget of reputation " + std::to_string(r) +
                             " is below zero");
            break;
        }
}

}  // namespace

// Loads the world, seats the managers, then for each season plays turns up to the season's last
// day, checks and records it, and closes it. A setup error returns before any play. Faults gather
// in `broken`; the run does not go on to another season once there is one.
SimResult run_simulation(const SimOptions& options) {
    SimResult result;
    std::FILE* out = options.out;
    SimTurnPrompts turn_answers;
    std::array<ManagerDeeds, MANAGER_SLOTS> deeds{};
    std::array<int32_t, MANAGER_SLOTS> lowest_cash{};
    // Starts at the largest value so that the first cash figure seen always replaces it.
    lowest_cash.fill(std::numeric_limits<int32_t>::max());
    // A manager who leaves takes his season's tally with him; the slots after
    // his move down.
    const auto forget_slot = [&](int m) {
        // Moves the later entries one place down and blanks the last. With four slots and m = 1,
        // entry 2 goes to 1, 3 to 2, and slot 3 starts afresh. The blank is passed in because the
        // lowest cash must restart at the maximum and not at zero.
        const auto drop = [m](auto& per_slot, auto blank) {
            std::move(per_slot.begin() + m + 1, per_slot.end(), per_slot.begin() + m);
            per_slot.back() = blank;
        };
        drop(deeds, ManagerDeeds{});
        drop(turn_answers.forfeits, SimTurnPrompts::Forfeits{});
        drop(lowest_cash, std::numeric_limits<int32_t>::max());
    };
    HeadlessBidPrompts bid_answers;
    SimSeasonEndPrompts job_answers;
    // The seams are declared after the answer objects they point to, so they are destroyed before
    // them and none can outlive its target.
    const ScopedSeam<TurnPrompts> turn_seam(turn_prompts_seam, turn_answers);
    const ScopedSeam<BidPrompts> bid_seam(bid_prompts_seam, bid_answers);
    const ScopedSeam<SeasonEndPrompts> job_seam(season_end_prompts_seam, job_answers);
    ScopedFileOpener opener(directory_opener(options.game_dir));
    // The formations come from the data directory too (drive C: is the scratch one).
    const tools::FolderTactics tactics(options.game_dir);
    // The season's history files go to a scratch game directory of the run,
    // never into the data directory.
    const tools::ScratchGameDrive scratch("/tmp/vlm2-sim-XXXXXX");

    // The message file of the run's game directory; the newspaper's
    // paragraphs are printed in one long line each.
    const std::string saved_text_path = game_text_path();
    // A copy by value: game_text_block() gives access to the live block, which is overwritten two
    // lines below.
    const GameTextBlock saved_text_block = game_text_block();
    set_game_text_path((options.game_dir / "game.txt").string());
    game_text_block() = GameTextBlock{1 << 20, TextMode::ReturnText};
    // Puts the text path and block back from its destructor, so every way out of the function
    // restores them, including the early returns for a setup error and for stop_day.
    struct TextRestore {
        std::string path;
        GameTextBlock block;
        ~TextRestore() {
            set_game_text_path(path);
            game_text_block() = block;
        }
    } text_restore{saved_text_path, saved_text_block};

    result.setup_error = tools::load_checked_world(options.game_dir, options.seed);
    if (!result.setup_error.empty()) return result;

    // Manager m takes a club of division m mod the division count.
    manager_count = std::clamp(options.managers, 1, MANAGER_SLOTS);
    // Clubs already given out in each division. With four divisions, managers 0 to 5 get divisions
    // 0, 1, 2, 3, 0, 1, and manager 4 takes the second club of division 0.
    std::array<int, MAX_DIVISIONS> taken{};
    for (int m = 0; m < manager_count; ++m) {
        const int d = m % DIVISIONS;
        // `seen` rises only for clubs of the right division, and the search stops at the one whose
        // place equals the number already taken there.
        int seen = 0, club = -1;
        for (int c = 0; c < LEAGUE_CLUBS && club < 0; ++c)
            if (clubs[static_cast<std::size_t>(c)].division == d && seen++ == taken[static_cast<std::size_t>(d)])
                club = c;
        ++taken[static_cast<std::size_t>(d)];
        // When the division has no further club the search ends with -1, and the manager is given
        // club 0 so that the index is still valid.
        manager_slots[static_cast<std::size_t>(m)].club = std::max(club, 0);
        set_text(clubs[static_cast<std::size_t>(std::max(club, 0))].manager_name,
                 "Sim Manager " + std::to_string(m + 1));
    }
    set_starting_cash(SIM_STARTING_CASH);
    // Opened after the clubs and the cash are set, as it records both, and before start_new_game,
    // so money moved by the new game counts in the first season's check.
    std::vector<ManagerBooks> books = open_books();
    start_new_game();
    check_formations(result.broken, out, options.quiet);

    const int seasons = options.seasons;
    for (int s = 0; s < seasons; ++s) {
        const auto started = std::chrono::steady_clock::now();
        // Fixed at the start of the season, so faults found after change_season has advanced the
        // calendar are still filed under the season that was closed.
        const std::string where = "season " + std::to_string(calendar.season);
        long turns = 0;
        bool anyone_left = true;
        while (day_type_of(calendar.day) != DayType::SeasonEnd) {
            // Zero or less means no stop. The return is immediate: the unfinished season gets no
            // end checks and is not counted, and at_stop sees the world with the run's prompts
            // still installed.
            if (options.stop_day > 0 && calendar.day >= options.stop_day) {
                if (options.at_stop) options.at_stop();
                return result;
            }
            if (++turns > MAX_TURNS_PER_SEASON) {
                const ManagerSlot& stuck = current_slot();
                result.broken.push_back(
                    where + ": the season never reached its last day (day " + std::to_string(calendar.day) + ", type " +
                    std::to_string(static_cast<int>(day_type_of(calendar.day))) + ", manager " +
                    std::to_string(current_manager) + " of " + club_name(stuck.club) + " with " +
                    std::to_string(clubs[static_cast<std::size_t>(std::max(stuck.club, 0))].squad_size) + " players)");
                break;
            }
            // Looked at only before the first manager's turn, so it is made once per round of
            // turns and not again for each manager.
            if (current_manager == 0) {
                if (const std::string missing = missing_league_fixture(); !missing.empty()) {
                    result.broken.push_back(where + " day " + std::to_string(calendar.day) + ": " + missing);
                    break;
                }
            }
            // The entry is chosen before end_turn, which may make another manager the current one.
            play_turn_policy(deeds[static_cast<std::size_t>(current_manager)]);
            const int day_played = end_turn();
            // Every manager is read after each turn, not just the one who played, since end_turn
            // may have advanced the day for all. It has to come before handle_leaving_managers,
            // while slots and tallies still agree.
            for (int m = 0; m < manager_count; ++m)
                lowest_cash[static_cast<std::size_t>(m)] =
                    std::min(lowest_cash[static_cast<std::size_t>(m)], manager_slots[static_cast<std::size_t>(m)].cash);
            if (options.news && day_played == 1) print_news(out, result.broken);
            // A saved game of this moment must pass the load's field checks.
            if (turns % 50 == 0) {
                // Done on every fiftieth turn only; the check after the loop covers the turns
                // since the last one.
                if (const std::string_view fault = live_world_fault(); !fault.empty()) {
                    result.broken.push_back(where + " day " + std::to_string(calendar.day) +
                                            ": a load would refuse the world (" + std::string(fault) + ")");
                    break;
                }
            }
            if (!handle_leaving_managers(out, options.quiet, forget_slot)) {
                anyone_left = false;
                break;
            }
        }
        // A fault found during the turns ends the run at once, without the end-of-season checks
        // and tallies, which would describe a season that was not finished.
        if (!result.broken.empty()) break;
        if (!anyone_left) {
            result.stopped_early = true;
            break;
        }

        if (const std::string_view fault = live_world_fault(); !fault.empty())
            result.broken.push_back(where + " end: a load would refuse the world (" + std::string(fault) + ")");
        check_squads(result.broken, where + " end");
        check_divisions(result.broken, where + " end", false);
        if (!options.quiet) {
            std::fprintf(out, "Season %d (%d-%d)\n", calendar.season, FIRST_SEASON_YEAR + calendar.season,
                         FIRST_SEASON_YEAR + calendar.season + 1);
            print_tables(out);
        }
        // Has to stay ahead of change_season and end_season, because the totals it reads are
        // cleared for the new season.
        check_books(books, result.broken, where, out, options.quiet);
        if (options.money) print_money(out);
        check_domestic_cups(result.broken, where);
        check_money(result.broken, where + " end");
        record_managed_seasons(result, turn_answers, deeds, lowest_cash, out, options.quiet);
        // The tallies start again only now that record_managed_seasons has copied them; clearing
        // them earlier would record empty seasons.
        turn_answers.forfeits = {};
        deeds = {};
        lowest_cash.fill(std::numeric_limits<int32_t>::max());
        const auto [out_of_contract, computer_out_of_contract] = count_out_of_contract();
        result.out_of_contract.push_back(out_of_contract);
        result.computer_out_of_contract.push_back(computer_out_of_contract);
        ++result.seasons_completed;
        // Called before the close, so the callback sees the final tables and ledgers with every
        // club still in its old division.
        if (options.at_season_end) options.at_season_end();

        {
            std::array<uint8_t, LEAGUE_CLUBS> before{};
            for (int c = 0; c < LEAGUE_CLUBS; ++c)
                before[static_cast<std::size_t>(c)] = clubs[static_cast<std::size_t>(c)].division;
            // The new opening figures are taken before the season change, so any cash that moves
            // during it belongs to the next season's check.
            books = open_books();
            // The last season asked for is closed without starting another, which decides below
            // between change_season and the shorter pair of calls.
            const bool goes_on = s + 1 < seasons;
            if (goes_on) {
                std::vector<int> clubs_before;
                for (int m = 0; m < manager_count; ++m)
                    clubs_before.push_back(manager_slots[static_cast<std::size_t>(m)].club);
                job_answers.outcomes = {};
                // A contract still running always brings the own club's
                // renewal, which the fixed rule takes (the first row).
                if (options.keep_managers)
                    for (int m = 0; m < manager_count; ++m) {
                        ManagerSlot& ms = manager_slots[static_cast<std::size_t>(m)];
                        // Raises a shorter contract to two seasons and leaves a longer one alone:
                        // 0 becomes 2 and 3 stays 3.
                        ms.contract_seasons = std::max<uint8_t>(ms.contract_seasons, 2);
                    }
                // Kept because change_season may alter the price level, while the starting cash of
                // a manager's new club is worked out below from the level at the close.
                const int32_t prices_at_close = price_level;
                const bool anyone_stays = change_season();
                // A manager who moved starts his new club's books with its starting cash.
                for (int m = 0; m < manager_count && m < static_cast<int>(clubs_before.size()); ++m) {
                    const ManagerSlot& ms = manager_slots[static_cast<std::size_t>(m)];
                    if (ms.club == clubs_before[static_cast<std::size_t>(m)]) continue;
                    const int d = clubs[static_cast<std::size_t>(ms.club)].division;
                    // Multiplied in 64 bits, as the level times the price level is not known to
                    // fit in 32 until the product is made.
                    const int64_t cash =
                        static_cast<int64_t>(EDITION.starting_cash_levels[static_cast<std::size_t>(d)]) *
                        prices_at_close;
                    books.push_back({ms.club, truncate_to_digits(static_cast<int32_t>(cash), 2), 0});
                }
                if (!options.quiet) print_job_outcomes(out, job_answers, clubs_before);
                // A manager forced to retire leaves before the new season's first turn.
                if (!anyone_stays || !handle_leaving_managers(out, options.quiet, forget_slot)) {
                    // The run still prints the news and checks the European places of this close;
                    // the test at the end of the loop then stops it.
                    result.stopped_early = true;
                } else {
                    // Uses the calendar's season and not `where`, because change_season has moved
                    // on to the new one. From here the edition's own reputation ranges apply.
                    check_divisions(result.broken, "season " + std::to_string(calendar.season) + " start", true);
                    check_squads(result.broken, "season " + std::to_string(calendar.season) + " start");
                }
            } else {
                retire_players();
                end_season();
                check_divisions(result.broken, where + " close", true);
            }
            // The close's stories (the managers of the year, promotion and
            // relegation, a job move) as the managers read them next.
            if (options.news) print_news(out, result.broken);
            // The drawn tables are read only if a new season really started. After the last
            // season, or when nobody is left to play on, the places written by the close are used.
            const LeagueEntrants entrants = league_entrants(goes_on && !result.stopped_early);
            check_entrants(entrants, result.broken, where + " close");
            if (!options.quiet) {
                print_moves(out, before);
                if (EDITION.id != EditionId::English) print_entrants(out, entrants);
            }
        }
        // The time covers the turns, the checks, the printing and the close, since `started` was
        // taken at the top of the loop. Seasons broken off during their turns leave no entry.
        const auto ended = std::chrono::steady_clock::now();
        result.season_milliseconds.push_back(std::chrono::duration<double, std::milli>(ended - started).count());
        if (!result.broken.empty() || result.stopped_early) break;
    }
    return result;
}

}  // namespace vlm2::sim
