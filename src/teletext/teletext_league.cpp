// The league teletext pages of the fixtures and the results: the fixtures of
// the divisions, the play-offs and the cups, and the results of the last
// match day; and the menus and fixture sections the league pages share
// (teletext_league_internal.h). They read the season engine's tables,
// rounds, draws and calendar and change none of them.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/number_text.h"
#include "season/cups.h"
#include "shell/dos/fonts.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "teletext/teletext.h"
#include "teletext/teletext_frame.h"
#include "teletext/teletext_league_internal.h"
#include "teletext/teletext_pages.h"

namespace vlm2 {

using namespace teletext;

namespace {

// Builds and shows the fixtures and results pages and their menus. A page takes its screen code
// from the hotspot, works out the section or the kind of the last match day, and gathers rows of
// TieRow, for cups and play-offs inside a CupListing that the drawing code then lays out. Fixture
// lists follow a draw's round_counter and the next fitting calendar day, while result lists follow
// last_round_played and the last day played. The fall-back screen goes into the hotspot before
// input is read, so a page left without a choice leads there.
const ScreenCodes& C = SCREEN_CODES;

}  // namespace

namespace teletext_league_detail {

// The Champions Cup counts its group days and its knock-out rounds in one counter, group days
// first, so reaching the number of group days means the groups are done.
bool european_group_stage_over() { return champions_cup.round_counter >= CHAMPIONS_CUP_GROUP_DAYS; }

// ------------------------------------------------------------------ menus

void draw_division_menu(const DivisionMenu& m, PageButtons& buttons) {
    for (int d = 0; d < DIVISIONS; ++d) {
        // Two divisions share a row: d = 0 and 1 stand at first_y, d = 2 and 3 one step lower.
        const int32_t y = m.first_y + m.step * (d / 2);
        // With an odd number of divisions the last one has no partner and is centred. Of five, d =
        // 4 stands alone; of six, d = 5 takes the right column as usual.
        const bool centred = d == DIVISIONS - 1 && d % 2 == 0;
        if (centred) {
            draw_centred_menu_item(division_name(d), m.first_number + d, 344, y);
            buttons.add(120, y + m.top, 520, y + m.bottom, d + 1);
        } else {
            const int32_t x = d % 2 == 0 ? 128 : 408;
            draw_menu_item(division_name(d), x, y);
            // draw_menu_item has just put newfont back, and the number should match the item, so
            // the big font is selected once more around it.
            select_font(&bigfont);
            const std::array<PageNumberMark, 1> mark{{{m.first_number + d, x - 48, y}}};
            draw_page_numbers(mark);
            select_font(&newfont);
            // The id is d + 1, since 0 means leave. The choices list that goes with this menu
            // therefore has to hold division d at place d.
            buttons.add(d % 2 == 0 ? 40 : 320, y + m.top, d % 2 == 0 ? 320 : 600, y + m.bottom, d + 1);
        }
    }
}

void menu_item(PageButtons& buttons, std::string_view text, int number, int column, int32_t y, int32_t id,
               int32_t centred_x1, int32_t centred_x2) {
    // A negative column asks for the centred form, where the caller gives the button's width. In
    // the other form the two columns meet at x 320.
    if (column < 0) {
        draw_centred_menu_item(text, number, 344, y);
        buttons.add(centred_x1, y - 10, centred_x2, y + 30, id);
        return;
    }
    const int32_t x = column == 0 ? 128 : 408;
    draw_menu_item(text, x, y);
    select_font(&bigfont);
    const std::array<PageNumberMark, 1> mark{{{number, x - 48, y}}};
    draw_page_numbers(mark);
    select_font(&newfont);
    // The button reaches from 10 pixels above the text to 30 below it, so rows 40 apart, as the
    // fixtures menu sets them, meet without a gap.
    buttons.add(column == 0 ? 40 : 320, y - 10, column == 0 ? 320 : 600, y + 30, id);
}

int32_t menu_choice(const PageButtons& buttons, std::span<const int32_t> choices, const Fastext& keys,
                    int32_t bar_room) {
    DeskState& desk = desk_state();
    const int32_t input = wait_for_page_input(buttons, bar_room);
    // On Esc the hotspot still holds the menu's fall-back from begin_menu_page, and on leave it
    // holds the target already chosen, so neither case writes to the desk.
    if (input == PAGE_LEAVE || input == PAGE_ESC) return 0;
    int32_t screen = screen_of_fastext(input, keys);
    // The fastext keys are tried first. Other ids count from 1, so id 2 takes choices[1], and an
    // id beyond the list finds no screen.
    if (screen == 0 && input >= 1 && input <= static_cast<int32_t>(choices.size()))
        screen = choices[static_cast<std::size_t>(input - 1)];
    if (screen <= 0) return 0;
    // Covers a results menu reached through the choices; the fastext route has set the way back
    // already.
    if (screen == C.results_index) set_teletext_return_to_index();
    desk.hotspot = screen;
    return screen;
}

}  // namespace teletext_league_detail

using namespace teletext_league_detail;

namespace {

void draw_number(int32_t value, int32_t x, int32_t y) {
    std::array<char, NUMBER_TEXT_SIZE> n{};
    draw_text(int_to_text(value, n), x, y);
}
void draw_date_centred(int32_t day, int32_t y) {
    std::array<char, DATE_TEXT_SIZE> date{};
    draw_text_centred(format_date_long(date, day, calendar.season), 320, y);
}

// ------------------------------------------------------------------ the day's fixtures

// The section and division of a fixture page.
struct FixtureSection {
    // None stands for a code that is no fixture page. The division matters only together with
    // Section::Division and is 0 otherwise.
    Section section = Section::None;
    int division = 0;
};
// Tries the three code ranges in turn. The first starts with the divisions and goes on with the
// play-offs and cups; the other two hold cups, and which ones depends on the edition. The result
// drives the title, the list and the keys of a page, so a new code range has to be entered here as
// well as in the page table.
FixtureSection fixture_section_of(int32_t screen) {
    const CodeRange first = C.fixture_pages;
    if (first.holds(screen)) {
        const int d = screen - first.first;
        if (d < DIVISIONS) return {Section::Division, d};
        constexpr std::array<Section, 6> TAIL{Section::PlayOffs,     Section::NationalCup,   Section::LeagueCup,
                                              Section::ChampionsCup, Section::CupWinnersCup, Section::UefaCup};
        // The place after the last division: with five divisions, the sixth code of the range
        // gives k = 0, the play-offs. Codes past the end of the list name no section.
        const int k = d - DIVISIONS;
        if (k < static_cast<int>(TAIL.size())) return {TAIL[static_cast<std::size_t>(k)], 0};
        return {};
    }
    if (C.fixture_pages_more.holds(screen)) {
        const int k = screen - C.fixture_pages_more.first;
        // The French range lists all its cups in this order, while in the other editions only its
        // first code has a page, the national cup's.
        if constexpr (EDITION.id == EditionId::French) {
            constexpr std::array<Section, 5> MORE{Section::NationalCup, Section::LeagueCup, Section::ChampionsCup,
                                                  Section::CupWinnersCup, Section::UefaCup};
            if (k < 5) return {MORE[static_cast<std::size_t>(k)], 0};
        } else {
            if (k == 0) return {Section::NationalCup, 0};
        }
        return {};
    }
    if (C.fixture_pages_last.holds(screen)) {
        constexpr std::array<Section, 3> LAST{Section::ChampionsCup, Section::CupWinnersCup, Section::UefaCup};
        const int k = screen - C.fixture_pages_last.first;
        if (k < 3) return {LAST[static_cast<std::size_t>(k)], 0};
    }
    return {};
}

}  // namespace

int32_t teletext_league_detail::fixture_screen_of(Section s) {
    // Runs fixture_section_of backwards by trying codes from 1 to 199 and takes the lowest that
    // fits. Asked for divisions it would give the first one's page.
    for (int32_t code = 1; code < 200; ++code) {
        const FixtureSection f = fixture_section_of(code);
        if (f.section == s) return code;
    }
    // An edition without such a page ends here. A caller that must know the difference tests the
    // section of the result, as the menu does for the play-offs.
    return C.fixtures_index;
}

namespace {

bool is_national_cup_day(DayType t) { return t == DayType::NationalCup || t == DayType::NationalCupReplays; }
bool is_league_cup_day(DayType t) { return t == DayType::LeagueCup || t == DayType::LeagueCupReplays; }
bool is_play_off_day(DayType t) { return t == DayType::PlayOffFirstLegs || t == DayType::PlayOffSecondLegs; }
// The remaining European days count as second legs, because callers use the opposite of this test.
bool is_first_leg_european_day(DayType t) {
    return t == DayType::EuropeanFirstLegsTwo || t == DayType::EuropeanFirstLegsAll;
}
// The days on which the Cup Winners Cup plays along with the other two competitions.
bool is_all_european_day(DayType t) {
    return t == DayType::EuropeanFirstLegsAll || t == DayType::EuropeanSecondLegsAll;
}

// The first day from today whose type passes the test; -1 when none is left.
template <class Test>
int next_day_where(Test test) {
    // Today counts as still to come. A day below 0 is raised to 0, so the search begins inside the
    // calendar.
    for (int d = std::max(calendar.day, 0); d <= SEASON_LAST_DAY; ++d)
        if (test(day_type_of(d))) return d;
    return -1;
}

// Whether any day of the season's calendar has a type that passes the test.
template <class Test>
bool calendar_holds(Test test) {
    // Starts at day 0 whatever today is, so a cup that has finished still counts.
    for (int d = 0; d <= SEASON_LAST_DAY; ++d)
        if (test(day_type_of(d))) return true;
    return false;
}

// The league day (0-based) of a calendar day of type League.
int league_day_of(int day) {
    // Counts the league days before this one. With league days 3, 10 and 17, day 17 gives 2, the
    // index league_round_of_day expects.
    int k = 0;
    for (int d = 0; d < day; ++d) k += day_type_of(d) == DayType::League;
    return k;
}

// A tie to list: the clubs, and the first leg's score when shown.
struct TieRow {
    uint8_t home, away;
    int16_t first_leg = -1;  // home goals x 256 + away goals of the first leg (home of this match first)
    // Packed like the first leg, home goals x 256 + away goals: 2 - 1 is 513. A fixture without a
    // result keeps -1.
    int16_t result = -1;
    // Stays at this value unless ties_of finds a deciding match, and draw_match_row then marks no
    // shoot-out winner.
    uint8_t settled_by = SETTLED_IN_PLAY;
    // The settled-by byte names the clubs as the deciding match was played
    // (replays, second legs, the play-off final: 1 its away club, 2 its home
    // club), not as the tie was drawn (1 the home club, 2 the away club).
    bool settled_as_played = false;
};

// Finds the first match of the pair `p`, whose clubs stand the other way round there, and returns
// its score as stored. The high byte thus holds the goals of the club that is away in `p`. If A
// beat B 3 - 1 in the first leg, the match B against A gets 769, that is 3 x 256 + 1. Without such
// a match it returns -1, and no first leg is drawn.
template <class Draw>
int16_t first_leg_score(const Draw& draw, int round, const FixturePair& p) {
    // The stored count is held to the room of the arrays, so a count out of range cannot lead past
    // them.
    const int n = std::clamp(draw.ties_per_round[static_cast<std::size_t>(round)], 0, Draw::ROOM);
    for (int j = 0; j < n; ++j) {
        const FixturePair& f = draw.ties[static_cast<std::size_t>(round)][static_cast<std::size_t>(j)];
        if (f.home == p.away && f.away == p.home)
            return draw.results[static_cast<std::size_t>(round)][static_cast<std::size_t>(j)];
    }
    return -1;
}

// The tie has a replay or a second leg (its second club at home).
template <class Draw>
bool has_second_match(const Draw& draw, int round, const FixturePair& p) {
    // Looks for the tie's away club as the home club of a second match. That one comparison is
    // enough as long as a club stands in one tie per round.
    const int n = std::clamp(draw.second_ties_per_round[static_cast<std::size_t>(round)], 0, Draw::ROOM);
    for (int j = 0; j < n; ++j)
        if (draw.second_ties[static_cast<std::size_t>(round)][static_cast<std::size_t>(j)].home == p.away) return true;
    return false;
}

// The ties of a round (the first matches, or the replays and second legs).
// `single_as_played`: a level first match settled on the day has its
// settled-by byte as played (the play-off final).
template <class Draw>
std::vector<TieRow> ties_of(const Draw& draw, int round, bool second, bool with_first_legs,
                            bool single_as_played = false) {
    std::vector<TieRow> rows;
    // Callers pass counters that may stand before the first round or after the last. Such a round
    // gives an empty list and no array is read.
    if (round < 0 || round >= Draw::ROUNDS) return rows;
    const std::size_t r = static_cast<std::size_t>(round);
    const int n = std::clamp(second ? draw.second_ties_per_round[r] : draw.ties_per_round[r], 0, Draw::ROOM);
    for (int j = 0; j < n; ++j) {
        const std::size_t k = static_cast<std::size_t>(j);
        const FixturePair p = second ? draw.second_ties[r][k] : draw.ties[r][k];
        // A bye has no opponent to show, and numbers outside the club table have no name. Skipping
        // them means a row's place in the list can differ from its place in the draw.
        if (p.away == BYE || p.home >= ALL_CLUBS || p.away >= ALL_CLUBS) continue;
        TieRow row{p.home, p.away};
        // Copied even when the match is still to be played. Fixture pages pass with_result as
        // false when drawing, so the value does not show there.
        row.result = second ? draw.second_results[r][k] : draw.results[r][k];
        if (second && with_first_legs) row.first_leg = first_leg_score(draw, round, p);
        if (second) {
            // For second matches the settled-by bytes are read by the second match's own place k,
            // the same place that gave its clubs and its result.
            row.settled_by = draw.settled_by[r][k];
            row.settled_as_played = true;
        } else if ((row.result >> 8) == (row.result & 0xFF) && !has_second_match(draw, round, p)) {
            // A level single match settled on the day, on penalties.
            row.settled_by = draw.settled_by[r][k];
            row.settled_as_played = single_as_played;
        }
        rows.push_back(row);
    }
    // Rows keep the order of the draw, which draw_group_matches relies on to tell the groups
    // apart.
    return rows;
}

// The rooms of a row's names: the home name ends before the home goals,
// the shoot-out's "P" in front of them or the "V"; the away name before
// the first leg's score or the screen's edge.
constexpr int32_t HOME_NAME_END_RESULT = 303, HOME_NAME_END_SHOOT_OUT = 292, HOME_NAME_END_FIXTURE = 312;
// 506 stops four pixels short of the first leg's goals, which draw_match_row puts at 510. Without
// a first leg the name may run on to 630.
constexpr int32_t AWAY_NAME_END_FIRST_LEG = 506, AWAY_NAME_END = 630;

// One match row of a fixtures or results page.
void draw_match_row(const TieRow& t, int32_t y, bool with_result, int32_t home_x = 160, int32_t away_x = 360) {
    // The shoot-out's winner: "P" before the home club's goals or after the away club's.
    const uint8_t home_won = t.settled_as_played ? SETTLED_SECOND_BY_SHOOT_OUT : SETTLED_FIRST_BY_SHOOT_OUT;
    // The two constants change places with settled_as_played, because a match played the other way
    // round names its away club first.
    const uint8_t away_won = t.settled_as_played ? SETTLED_FIRST_BY_SHOOT_OUT : SETTLED_SECOND_BY_SHOOT_OUT;
    const bool home_p = with_result && t.settled_by == home_won, away_p = with_result && t.settled_by == away_won;
    // The home name gives way to what stands right of it: the "P" at 295, the goals at 307 or the
    // centred "V". The limit goes to draw_club_name_marked, which narrows or cuts the name to fit.
    const int32_t home_end = !with_result ? HOME_NAME_END_FIXTURE
                             : home_p     ? HOME_NAME_END_SHOOT_OUT
                                          : HOME_NAME_END_RESULT;
    draw_club_name_marked(t.home, home_x, y, home_end);
    draw_club_name_marked(t.away, away_x, y, t.first_leg >= 0 ? AWAY_NAME_END_FIRST_LEG : AWAY_NAME_END);
    if (!with_result) {
        draw_text_centred("V", 320, y);
    } else {
        draw_text_centred("-", 320, y);
        // The high byte holds the home goals and the low byte the away goals, so 513 is drawn as 2
        // - 1.
        draw_number((t.result >> 8) & 0xFF, 307, y);
        draw_number(t.result & 0xFF, 326, y);
        if (home_p) draw_text("P", 295, y);
        if (away_p) draw_text("P", 336, y);
    }
    if (t.first_leg >= 0) {
        // The first leg was played the other way round.
        draw_number(t.first_leg & 0xFF, 140, y);
        // The high byte belongs to the club that is away today, so it goes on the right. For a
        // first leg of 769, 1 stands on the left and 3 here.
        draw_number((t.first_leg >> 8) & 0xFF, 510, y);
    }
}

// Takes the number as it is read, counted from 1. The "/" stays at x 600 and the two numbers grow
// away from it, so the counter does not shift as its digits change.
void draw_sub_page_counter(int k, int m) {
    set_colour(TT_WHITE);
    draw_number_right(k, 598, 90);
    draw_text("/", 600, 90);
    draw_number(m, 600 + char_advance('/'), 90);
}

// Rows k*12 .. of a list in alternating colours from y0.
void draw_rows(const std::vector<TieRow>& rows, int sub_page, int32_t y0, bool with_result, int32_t home_x = 160,
               int32_t away_x = 360) {
    for (int n = 0; n < TIES_PER_SUB_PAGE; ++n) {
        // With twelve ties to a sub-page, sub-page 1 begins at row 12. The list may end anywhere
        // on a sub-page, and the loop stops there.
        const std::size_t i = static_cast<std::size_t>(sub_page * TIES_PER_SUB_PAGE + n);
        if (i >= rows.size()) break;
        // The colour goes by the row's place on the page, so each sub-page starts in cyan.
        set_colour(n % 2 == 0 ? TT_CYAN : TT_WHITE);
        draw_match_row(rows[i], y0 + 16 * n, with_result, home_x, away_x);
    }
}

// A round outside the table counts as one sub-page, so the page counter still has a number to show
// and to divide by.
int sub_pages_of_round(std::span<const int> table, int round) {
    return round >= 0 && round < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(round)] : 1;
}
// Rounds up: 12 ties make (12 - 1) / 12 + 1 = 1 sub-page and 13 make 2. An empty list still gives
// 1, because the pages take a remainder by this number.
int sub_pages_of_count(int count) { return count <= 0 ? 1 : (count - 1) / TIES_PER_SUB_PAGE + 1; }

// The round names of the cups.
constexpr std::array<const char*, 8> NATIONAL_ROUNDS{"1st Round", "2nd Round", "3rd Round",  "4th Round",
                                                     "5th Round", "6th Round", "Semi Final", "Final"};
// Has to run in step with the round names above, since both are read by the same round number.
constexpr std::array<const char*, 8> NATIONAL_REPLAYS{"1st Round Replays",  "2nd Round Replays", "3rd Round Replays",
                                                      "4th Round Replays",  "5th Round Replays", "6th Round Replays",
                                                      "Semi Final Replays", "Final Replay"};
// The DFB-Pokal's seven rounds end with the semi-final and the final.
constexpr std::array<const char*, 7> GERMAN_NATIONAL_ROUNDS{"1st Round", "2nd Round",  "3rd Round", "4th Round",
                                                            "5th Round", "Semi Final", "Final"};
// Rounds 0, 1 and 5 are the ones called a first leg, and league_cup_two_legged names the same
// three, so the two have to agree.
constexpr std::array<const char*, 7> ENGLISH_LEAGUE_ROUNDS{
    "1st Round 1st Leg", "2nd Round 1st Leg", "3rd Round", "4th Round", "5th Round", "Semi Final 1st Leg", "Final"};
constexpr std::array<const char*, 7> ENGLISH_LEAGUE_SECONDS{
    "1st Round 2nd Leg", "2nd Round 2nd Leg",  "3rd Round Replays", "4th Round Replays",
    "5th Round Replays", "Semi Final 2nd Leg", "Final Replay"};
// The Coupe de Ligue plays single games, a level one replayed.
constexpr std::array<const char*, 6> FRENCH_LEAGUE_ROUNDS{"1st Round", "2nd Round",  "3rd Round",
                                                          "4th Round", "Semi Final", "Final"};
constexpr std::array<const char*, 6> FRENCH_LEAGUE_REPLAYS{"1st Round Replays",  "2nd Round Replays",
                                                           "3rd Round Replays",  "4th Round Replays",
                                                           "Semi Final Replays", "Final Replay"};
using RoundNames = std::span<const char* const>;
// Chosen at compile time. The spans let lists of different length share one type, and name_of
// checks the length.
constexpr RoundNames NATIONAL_ROUND_NAMES =
    EDITION.id == EditionId::German ? RoundNames(GERMAN_NATIONAL_ROUNDS) : RoundNames(NATIONAL_ROUNDS);
constexpr RoundNames LEAGUE_ROUNDS =
    EDITION.id == EditionId::French ? RoundNames(FRENCH_LEAGUE_ROUNDS) : RoundNames(ENGLISH_LEAGUE_ROUNDS);
constexpr RoundNames LEAGUE_SECONDS =
    EDITION.id == EditionId::French ? RoundNames(FRENCH_LEAGUE_REPLAYS) : RoundNames(ENGLISH_LEAGUE_SECONDS);
constexpr std::array<const char*, 3> CHAMPIONS_ROUNDS{"1st Round 1st Leg", "Semi Final 1st Leg", "Final"};
constexpr std::array<const char*, 3> CHAMPIONS_SECONDS{"1st Round 2nd Leg", "Semi Final 2nd Leg", "Final 2nd Leg"};
constexpr std::array<const char*, 5> CUP_WINNERS_ROUNDS{"1st Round 1st Leg", "2nd Round 1st Leg", "3rd Round 1st Leg",
                                                        "Semi Final 1st Leg", "Final"};
// The final has no second match here, and its empty name keeps the list as long as the one above.
// An empty heading is not drawn.
constexpr std::array<const char*, 5> CUP_WINNERS_SECONDS{"1st Round 2nd Leg", "2nd Round 2nd Leg", "3rd Round 2nd Leg",
                                                         "Semi Final 2nd Leg", ""};
constexpr std::array<const char*, 6> UEFA_ROUNDS{"1st Round 1st Leg", "2nd Round 1st Leg",  "3rd Round 1st Leg",
                                                 "4th Round 1st Leg", "Semi Final 1st Leg", "Final 1st Leg"};
constexpr std::array<const char*, 6> UEFA_SECONDS{"1st Round 2nd Leg", "2nd Round 2nd Leg",  "3rd Round 2nd Leg",
                                                  "4th Round 2nd Leg", "Semi Final 2nd Leg", "Final 2nd Leg"};
// A round outside the list gives an empty name. This covers the callers that ask for round r - 1
// while r is still 0.
std::string_view name_of(RoundNames names, int round) {
    return round >= 0 && round < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(round)] : "";
}
// The English league cup's two-legged rounds show the first legs on their
// second day; the French one's second days are replays.
bool league_cup_two_legged(int round) {
    // Counted from 0, so these are the first round, the second round and the semi-final.
    return EDITION.id == EditionId::English && (round == 0 || round == 1 || round == 5);
}

// What a cup or play-off page lists: its heading, its rows, its sub-pages,
// the day, and a fixed message when there is nothing to list.
struct CupListing {
    std::string heading;
    std::vector<TieRow> rows;
    // At least 1, since the pages step with a remainder by it.
    int sub_pages = 1;
    // Stays -1 when no day is left. show_fixtures_page tests that to send some cup pages straight
    // back to the menu.
    int day = -1;
    // When set, it takes the place of the date, the counter and the rows.
    const char* message = nullptr;
    // Play-off blocks: each division's heading and its ties.
    std::vector<std::pair<std::string, std::vector<TieRow>>> blocks;
    bool groups = false;                 // the Champions Cup's group matches
    int32_t home_x = 160, away_x = 360;  // the clubs' places in a row
};

// Looks at the next day that belongs to the cup and lists what will be played on it: the round's
// first matches, its replays, or a note that there are none. The round comes from the draw's
// counter, while the day's type decides which of its two lists is read.
CupListing national_cup_fixtures() {
    CupListing l;
    l.day = next_day_where(is_national_cup_day);
    if (l.day < 0) {
        l.message = "Results will appear here";
        return l;
    }
    const int r = national_cup.round_counter;
    if (day_type_of(l.day) == DayType::NationalCup) {
        l.heading = name_of(NATIONAL_ROUND_NAMES, r);
        l.rows = ties_of(national_cup, r, false, false);
        // The number comes from a table by round and not from the rows found, unlike the replays
        // below, whose number is known only from the list itself.
        l.sub_pages = sub_pages_of_round(NATIONAL_CUP_SUB_PAGES, r);
    } else if (cup_pending.national_cup) {
        l.heading = name_of(NATIONAL_REPLAYS, r);
        // Replays belong to the round the counter still shows, so the same r reads the second
        // matches. No first legs are asked for, as the ties are single games.
        l.rows = ties_of(national_cup, r, true, false);
        l.sub_pages = sub_pages_of_count(static_cast<int>(l.rows.size()));
    } else {
        // A replay day with nothing pending: the counter has moved on to the next round, so the
        // round the replays would have belonged to is r - 1.
        l.heading = name_of(NATIONAL_REPLAYS, r - 1);
        l.message = "No Replays This Round";
    }
    return l;
}

CupListing league_cup_fixtures() {
    CupListing l;
    // An edition without a league cup returns the empty listing, whose day of -1 counts as none
    // left.
    if (EDITION.league_cup_rounds == 0) return l;
    l.day = next_day_where(is_league_cup_day);
    if (l.day < 0) return l;
    const int r = league_cup.round_counter;
    if (day_type_of(l.day) == DayType::LeagueCup) {
        l.heading = name_of(LEAGUE_ROUNDS, r);
        l.rows = ties_of(league_cup, r, false, false);
        l.sub_pages = sub_pages_of_round(LEAGUE_CUP_SUB_PAGES, r);
    } else if (cup_pending.league_cup) {
        l.heading = name_of(LEAGUE_SECONDS, r);
        // First-leg scores are asked for in the two-legged rounds alone. In the others the second
        // match is a replay, and the earlier score would read as part of an aggregate.
        l.rows = ties_of(league_cup, r, true, league_cup_two_legged(r));
        l.sub_pages = sub_pages_of_count(static_cast<int>(l.rows.size()));
    } else {
        l.heading = name_of(LEAGUE_SECONDS, r - 1);
        l.message = "No Replays This Round";
    }
    return l;
}

bool has_play_offs(int d) { return EDITION.play_off_clubs[static_cast<std::size_t>(d)] > 0; }

std::string play_off_heading(int d, int stage, bool second_leg) {
    // Divisions 1 to 3 by their number in words.
    constexpr std::array<const char*, 6> NUMBER_WORDS{"", "One", "Two", "Three", "Four", "Five"};
    std::string s = "Division ";
    // Division index 2 reads "Two", so index 2 at stage 1 with a second leg gives "Division Two
    // Final 2nd Leg". The clamp keeps the index within the six words.
    s += NUMBER_WORDS[static_cast<std::size_t>(std::clamp(d, 0, 5))];
    s += stage == 0 ? " Semi Final" : " Final";
    if (second_leg) s += " 2nd Leg";
    return s;
}

// Fills `blocks`, one for each division that has play-offs, and leaves `rows` empty, so a single
// page shows them together without a counter.
CupListing play_off_fixtures() {
    CupListing l;
    constexpr int LAST_DAY_WITHOUT_PLAY_OFFS = 288;
    l.day = next_day_where(is_play_off_day);
    // Up to and including day 288 the message stands even though play-off days lie ahead; from 289
    // it appears only when none is left.
    if (calendar.day <= LAST_DAY_WITHOUT_PLAY_OFFS || l.day < 0) {
        l.message = "No Playoffs Yet.";
        return l;
    }
    const bool second = day_type_of(l.day) == DayType::PlayOffSecondLegs;
    for (int d = 0; d < DIVISIONS; ++d) {
        if (!has_play_offs(d)) continue;
        const PlayOffDraw& p = play_offs[static_cast<std::size_t>(d)];
        // Once the last stage is over the counter may stand past it. The clamp keeps both the
        // heading and the ties on a stage that exists.
        const int stage = std::clamp(p.round_counter, 0, PLAY_OFF_STAGES - 1);
        // First-leg scores go with second legs, which is why `second` is passed twice. The last
        // argument says that a level single match has its winner stored as played.
        l.blocks.emplace_back(play_off_heading(d, stage, second), ties_of(p, stage, second, second, true));
    }
    return l;
}

// The next European day on which the competition plays.
int next_european_day(Section s) {
    // The other two competitions accept any European day, while the Cup Winners Cup waits for one
    // on which all three play.
    return next_day_where([s](DayType t) {
        if (!is_european_day(t)) return false;
        return s != Section::CupWinnersCup || is_all_european_day(t);
    });
}

// Lists the competition's next day. The day's type tells first legs from second legs, and the
// draw's counter gives the round. The Champions Cup differs in having group days before its
// knock-out rounds.
CupListing european_fixtures(Section s) {
    CupListing l;
    l.day = next_european_day(s);
    if (l.day < 0) return l;
    const bool second = !is_first_leg_european_day(day_type_of(l.day));
    if (s == Section::ChampionsCup) {
        const int r = champions_cup.round_counter;
        // Group matches are stored as first matches, one round to a group day, so the leg of the
        // day plays no part. The early return keeps a single sub-page.
        if (r < CHAMPIONS_CUP_GROUP_DAYS) {
            l.heading = "Group Stage";
            l.rows = ties_of(champions_cup, r, false, false);
            l.groups = true;
            return l;
        }
        // Names are counted from the first knock-out round, but the ties from the first group day.
        // With six group days, a counter of 7 reads the name at 1, "Semi Final", and the ties at
        // 7.
        const int k = r - CHAMPIONS_CUP_GROUP_DAYS;
        l.heading = second ? name_of(CHAMPIONS_SECONDS, k) : name_of(CHAMPIONS_ROUNDS, k);
        l.rows = ties_of(champions_cup, r, second, true);
    } else if (s == Section::CupWinnersCup) {
        const int r = cup_winners_cup.round_counter;
        l.heading = second ? name_of(CUP_WINNERS_SECONDS, r) : name_of(CUP_WINNERS_ROUNDS, r);
        l.rows = ties_of(cup_winners_cup, r, second, true);
        // Second legs are counted from their rows, and first legs take their number from the table
        // by round.
        l.sub_pages = second ? sub_pages_of_count(static_cast<int>(l.rows.size()))
                             : sub_pages_of_round(CUP_WINNERS_CUP_SUB_PAGES, r);
    } else {
        const int r = uefa_cup.round_counter;
        l.heading = second ? name_of(UEFA_SECONDS, r) : name_of(UEFA_ROUNDS, r);
        l.rows = ties_of(uefa_cup, r, second, true);
        l.sub_pages =
            second ? sub_pages_of_count(static_cast<int>(l.rows.size())) : sub_pages_of_round(UEFA_CUP_SUB_PAGES, r);
    }
    return l;
}

// The Champions Cup's group matches of a day, two to a group.
void draw_group_matches(const std::vector<TieRow>& rows, bool with_result) {
    std::array<char, NUMBER_TEXT_SIZE> n{};
    int32_t y = 146;
    // Stops at eight matches, four groups of two. Rows are taken in pairs, so the draw has to list
    // the matches group by group.
    for (std::size_t i = 0; i < rows.size() && i < 8; ++i) {
        if (i % 2 == 0) {
            const int g = static_cast<int>(i / 2);
            set_colour(TT_YELLOW);
            const std::string head = joined("Group ", int_to_text(g + 1, n));
            draw_text_centred(head, 310, 130 + 56 * g);
        }
        set_colour(i % 2 == 0 ? TT_CYAN : TT_WHITE);
        draw_match_row(rows[i], y, with_result);
        // Within a group the rows stand 16 apart, and the 40 to the next leaves room for its
        // heading: rows at 146 and 162, the next heading at 186, its first row at 202.
        y += i % 2 == 0 ? 16 : 40;
    }
}

void draw_cup_listing(const CupListing& l, int sub_page, bool with_results) {
    set_colour(TT_WHITE);
    // The forms are tried in a fixed order: play-off blocks, then a message, then group matches,
    // and last the rows on sub-pages. The first that fits is drawn.
    if (!l.blocks.empty()) {
        int32_t y = 110;
        for (const auto& [heading, rows] : l.blocks) {
            set_colour(TT_YELLOW);
            draw_text_centred(heading, 320, y);
            for (std::size_t i = 0; i < rows.size(); ++i) {
                set_colour(i % 2 == 0 ? TT_CYAN : TT_WHITE);
                draw_match_row(rows[i], y + 20 + 16 * static_cast<int32_t>(i), with_results);
            }
            // A block has room for a heading and a few rows: heading at 110, rows at 130 and 146,
            // and the next heading at 180.
            y += 70;
        }
        return;
    }
    if (!l.heading.empty()) draw_text_centred(l.heading, 320, 90);
    if (l.message) {
        set_colour(TT_WHITE);
        draw_text_lines_centred(l.message, 320, 200, 16);
        return;
    }
    // A listing without a day leaves the date line empty, as -1 is no date.
    if (l.day >= 0) {
        set_colour(TT_WHITE);
        draw_date_centred(l.day, 110);
    }
    if (l.groups) {
        draw_group_matches(l.rows, with_results);
        return;
    }
    // Sub-pages count from 0 in the code and from 1 on the screen.
    draw_sub_page_counter(sub_page + 1, l.sub_pages);
    draw_rows(l.rows, sub_page, 130, with_results, l.home_x, l.away_x);
}

// ------------------------------------------------------------------ division fixtures

// The league days from today on which the division plays.
std::vector<int> remaining_league_days(int division) {
    std::vector<int> days;
    // Counts league days from the season's start, past ones too, because league_round_of_day is
    // asked by that number. Counting from today would give the wrong round.
    int k = 0;
    for (int d = 0; d <= SEASON_LAST_DAY; ++d) {
        if (day_type_of(d) != DayType::League) continue;
        // A division without a round on a league day gets no entry, so its page moves straight to
        // the next day on which it plays.
        if (d >= calendar.day && league_round_of_day(division, k) != nullptr) days.push_back(d);
        ++k;
    }
    return days;
}

std::vector<TieRow> league_rows(int division, int league_day, bool with_results) {
    std::vector<TieRow> rows;
    const FixtureRound* round = league_round_of_day(division, league_day);
    if (round == nullptr) return rows;
    // Takes the smaller of the division's match count and the room of a round, so neither limit is
    // passed.
    const int pairs = std::min<int>(matches_per_round[static_cast<std::size_t>(division)], PAIRS_PER_ROUND);
    for (int j = 0; j < pairs; ++j) {
        const FixturePair& p = round->pairs[j];
        // The result stays -1 unless results are asked for. They are read by division and pair
        // with no day in the index, so with_results suits only the league day whose results are
        // held now.
        TieRow row{p.home, p.away};
        if (with_results)
            row.result = league_results_of_day[static_cast<std::size_t>(division)][static_cast<std::size_t>(j)];
        rows.push_back(row);
    }
    return rows;
}

// The first five places are the English divisions in order, and fixture_title reads the later ones
// by fixed index, so places must not move.
constexpr std::array<const char*, 11> FIXTURE_TITLES{
    "Premiership Fixtures",  "Division 1 Fixtures",      "Division 2 Fixtures", "Division 3 Fixtures",
    "Conference Fixtures",   "Play off Fixtures",        "FA Cup Fixtures",     "League Cup Fixtures",
    "European Cup Fixtures", "Cup winners Cup Fixtures", "UEFA Cup Fixtures"};

std::string fixture_title(const FixtureSection& f) {
    switch (f.section) {
        case Section::Division:
            // English titles use the division index directly as the place in the list. The other
            // editions build theirs from the division's own name.
            if (EDITION.id == EditionId::English) return FIXTURE_TITLES[static_cast<std::size_t>(f.division)];
            return joined(division_name(f.division), " Fixtures");
        case Section::PlayOffs:
            return FIXTURE_TITLES[5];
        case Section::NationalCup:
            // Built from the edition's name for the cup, so one line serves the three editions.
            return joined(EDITION.national_cup_name, " Fixtures");
        case Section::LeagueCup:
            return joined(EDITION.league_cup_name, " Fixtures");
        case Section::ChampionsCup:
            return FIXTURE_TITLES[8];
        case Section::CupWinnersCup:
            return FIXTURE_TITLES[9];
        case Section::UefaCup:
            return FIXTURE_TITLES[10];
        default:
            return {};
    }
}

}  // namespace

// ------------------------------------------------------------------ fixtures

void show_fixtures_index() {
    begin_menu_page(C.fixtures_index, 310, MOSAIC_FIXTURES, C.teletext_index);
    PageButtons buttons;
    std::array<int32_t, 16> choices{};
    int32_t id = 0;
    // Gives the item the next free id and stores its screen at id - 1. Ids run without gaps even
    // when a cup is left out, which lets the menu's choices be a plain list.
    auto item = [&](std::string_view text, int column, int32_t y, int32_t screen) {
        const int32_t number = page_of(screen);
        ++id;
        choices[static_cast<std::size_t>(id - 1)] = screen;
        menu_item(buttons, text, number, column, y, id);
    };
    int slot = 0;
    // Hands out places from left to right, two to a row: slot 0 is the left column at y 190, slot
    // 3 the right column at 230.
    auto next_place = [&slot](int& column, int32_t& y) {
        column = slot % 2;
        y = 190 + 40 * (slot / 2);
        ++slot;
    };
    int column = 0;
    int32_t y = 0;
    for (int d = 0; d < DIVISIONS; ++d) {
        next_place(column, y);
        item(division_name(d), column, y, C.fixture_pages.first + d);
    }
    const int32_t play_off_screen = fixture_screen_of(Section::PlayOffs);
    // fixture_screen_of falls back to the menu's own code when the edition has no play-off page.
    // Its section is then None, and the item is left out.
    if (fixture_section_of(play_off_screen).section == Section::PlayOffs) {
        next_place(column, y);
        item("playoff", column, y, play_off_screen);
    }
    // Rounds up to an even slot, so the cups begin on a new row even after an odd number of items.
    if (slot % 2) ++slot;
    // The cups while a day of theirs is still to come; the German entries
    // whenever the calendar holds a day of theirs (their pages lead back
    // here once no day is left).
    constexpr bool GERMAN = EDITION.id == EditionId::German;
    const bool national = GERMAN ? calendar_holds(is_national_cup_day) : next_day_where(is_national_cup_day) >= 0;
    const bool league = EDITION.league_cup_rounds != 0 && next_day_where(is_league_cup_day) >= 0;
    const bool european = GERMAN ? calendar_holds(is_european_day) : next_day_where(is_european_day) >= 0;
    // The French and German UEFA Cup button spans the middle half of its row.
    const int32_t uefa_x1 = EDITION.id == EditionId::English ? 120 : 160;
    const int32_t uefa_x2 = EDITION.id == EditionId::English ? 520 : 480;
    next_place(column, y);
    // The other editions' cups by their own names (the big font draws capitals).
    constexpr bool ENGLISH = EDITION.id == EditionId::English;
    if constexpr (EDITION.id == EditionId::German) {
        // The DFB-Pokal, the only domestic cup, is centred on its row.
        if (national) item(EDITION.national_cup_name, -1, y, fixture_screen_of(Section::NationalCup));
        // The centred item fills its row, so the right-hand place is used up as well and the
        // European cups start on the next one.
        ++slot;
    } else {
        if (national)
            item(ENGLISH ? "fa cup" : EDITION.national_cup_name, column, y, fixture_screen_of(Section::NationalCup));
        // Moves on even if the national cup was not offered, so the league cup keeps its place on
        // the right.
        next_place(column, y);
        if (league)
            item(ENGLISH ? "league cup" : EDITION.league_cup_name, column, y, fixture_screen_of(Section::LeagueCup));
    }
    if (european) {
        next_place(column, y);
        item("European cup", column, y, fixture_screen_of(Section::ChampionsCup));
        next_place(column, y);
        item("Cup Winners Cup", column, y, fixture_screen_of(Section::CupWinnersCup));
        next_place(column, y);
        // Done by hand and not through `item`, because this centred button needs its own left and
        // right edges. The id and the choice still have to be stored together.
        ++id;
        choices[static_cast<std::size_t>(id - 1)] = fixture_screen_of(Section::UefaCup);
        menu_item(buttons, "UEFA Cup", page_of(choices[static_cast<std::size_t>(id - 1)]), -1, y, id, uefa_x1, uefa_x2);
    }
    show_screen();
    // Only the `id` places that were filled are passed on. The fixtures key leads to the index
    // here, which is what its "Menu" label stands for.
    menu_choice(buttons, std::span<const int32_t>(choices.data(), static_cast<std::size_t>(id)),
                {C.teletext_index, C.results_index, C.tables_index, C.form_index});
}

void show_fixtures_page() {
    DeskState& desk = desk_state();
    // Read first, since the hotspot is the only sign of which page was asked for and is
    // overwritten two lines on.
    const int32_t screen = desk.hotspot;
    const FixtureSection f = fixture_section_of(screen);
    // The fall-back for Esc and for the early return below. The bar, typed numbers and arrows
    // write their own target over it.
    desk.hotspot = C.fixtures_index;
    PageButtons buttons;
    const bool division = f.section == Section::Division;
    // Added before the body button so that it is tried first, and a press on the "<" steps back
    // instead of on.
    if (division) buttons.add(563, 88, 583, 100, 2);
    buttons.add(BODY_X1, BODY_Y1, BODY_X2, BODY_Y2, 1);
    // From a division the other keys lead to the same division's pages; from a cup they open the
    // menus of the sections.
    const Fastext keys = division ? Fastext{C.teletext_index, C.result_pages.first + f.division,
                                            C.table_pages.first + f.division, C.form_pages.first + f.division}
                                  : Fastext{C.teletext_index, C.results_index, C.tables_index, C.form_index};
    // The rounds a division page browses, from today's.
    const std::vector<int> days = division ? remaining_league_days(f.division) : std::vector<int>{};
    CupListing listing;
    // The listing is built once, before the loop, and turning sub-pages only draws another part of
    // it. A division keeps the empty listing and works from `days`.
    switch (f.section) {
        case Section::PlayOffs:
            listing = play_off_fixtures();
            break;
        case Section::NationalCup:
            listing = national_cup_fixtures();
            break;
        case Section::LeagueCup:
            listing = league_cup_fixtures();
            break;
        case Section::ChampionsCup:
        case Section::CupWinnersCup:
        case Section::UefaCup:
            listing = european_fixtures(f.section);
            break;
        default:
            break;
    }
    // A French or German domestic cup with no day of its own left: back to the menu at once.
    const bool domestic_cup = f.section == Section::NationalCup || f.section == Section::LeagueCup;
    if (EDITION.id != EditionId::English && domestic_cup && listing.day < 0) return;
    // `first` is 1 for the opening view alone, so later sub-pages are presented at once. The loop
    // has no end test of its own and is left through the returns inside.
    for (int k = 0, first = 1;; first = 0) {
        begin_page(screen, page_of(screen));
        draw_page_title(fixture_title(f));
        if (division) {
            // An empty list must be caught before days[k] is read.
            if (days.empty()) {
                draw_text_centred("End of League Season", 320, 200);
                draw_text_centred("in this division", 320, 216);
            } else {
                const int day = days[static_cast<std::size_t>(k)];
                draw_date_centred(day, 110);
                draw_sub_page_counter(k + 1, static_cast<int>(days.size()));
                draw_text("<", 570, 90);
                draw_text(">", 630, 90);
                draw_rows(league_rows(f.division, league_day_of(day), false), 0, 130, false);
            }
        } else {
            draw_cup_listing(listing, k, false);
        }
        const int32_t input = show_page_and_wait(first, buttons);
        if (input == PAGE_LEAVE || input == PAGE_ESC) return;
        // At least 1, because the step below takes a remainder by it and a division at the
        // season's end has no days.
        const int count = division ? std::max(1, static_cast<int>(days.size())) : listing.sub_pages;
        if (input == 1) {
            // Goes round: with three days, k runs 0, 1, 2 and back to 0.
            k = (k + 1) % count;
            continue;
        }
        if (input == 2) {
            // Stops at the first round instead of wrapping to the last.
            if (k > 0) --k;
            continue;
        }
        const int32_t to = screen_of_fastext(input, keys);
        if (to > 0) {
            // On a division page the results key opens a single results page, for which
            // screen_of_fastext sets no way back. It is set here, so the results menu behind that
            // page returns to the index.
            if (to == keys.results) set_teletext_return_to_index();
            desk.hotspot = to;
            return;
        }
    }
}

// ------------------------------------------------------------------ results

namespace {

// The last match day played this season, -1 before any. The calendar keeps
// the last season's last match day until the new season's first one is
// played, but its results went with the new season's draws and fixtures.
int last_played_day() { return calendar.previous_day <= calendar.day ? calendar.previous_day : -1; }

enum class LastDay { League, European, Domestic };
// Sorts the last day played into the three layouts of the results pages. No day played yet, or a
// day of another type, counts as League, so callers still have to check for a real league round.
LastDay last_match_day_kind() {
    const int day = last_played_day();
    if (day < 0) return LastDay::League;
    const DayType t = day_type_of(day);
    if (is_european_day(t)) return LastDay::European;
    if (is_national_cup_day(t) || is_league_cup_day(t) || is_play_off_day(t)) return LastDay::Domestic;
    return LastDay::League;
}

}  // namespace

void show_results_index() {
    DeskState& desk = desk_state();
    // A copy, so the menu keeps the way back it was opened with for both its bar room and its Esc.
    const TeletextReturn back = teletext_return();
    const LastDay kind = last_match_day_kind();
    // A domestic cup day has one results page and needs no menu. The code of the first results
    // page is set and the desk is left to open it.
    if (kind == LastDay::Domestic) {
        // The cup's results page at once.
        desk.hotspot = C.result_pages.first;
        return;
    }
    begin_menu_page(C.results_index, 330, MOSAIC_RESULTS, back.page_index);
    PageButtons buttons;
    // Sized by the divisions, and the European branch fills its first four places, so there must
    // be at least four. Places left at 0 open nothing.
    std::array<int32_t, DIVISIONS> choices{};
    if (kind == LastDay::League) {
        draw_division_menu({331, C.result_pages.first}, buttons);
        // Place d belongs to id d + 1, the numbering draw_division_menu gives its buttons.
        for (int d = 0; d < DIVISIONS; ++d) choices[static_cast<std::size_t>(d)] = C.result_pages.first + d;
    } else {
        menu_item(buttons, "European cup", 331, 0, 200, 1);
        menu_item(buttons, "Cup Winners Cup", 332, 1, 200, 2);
        draw_centred_menu_item("UEFA Cup", 333, 344, 280);
        // The centred item is covered by two buttons side by side, with ids 3 and 4, so the
        // choices need the same screen at both places.
        buttons.add(40, 270, 320, 310, 3);
        buttons.add(320, 270, 600, 310, 4);
        choices[0] = C.result_pages.first;
        choices[1] = C.result_pages.first + 1;
        choices[2] = choices[3] = C.result_pages.first + 2;
    }
    show_screen();
    // The bar runs with the room the menu was opened from, which need not be the teletext.
    const int32_t input = wait_for_page_input(buttons, back.exit_room);
    if (input == PAGE_LEAVE) {
        // The bar ran with the way back as the room; a page number goes on in the teletext.
        return;
    }
    if (input == PAGE_ESC) {
        desk.room = back.exit_room;
        desk.hotspot = back.page_index;
        return;
    }
    // The results key leads to the index, as this menu is already the results section.
    const Fastext keys{C.fixtures_index, C.teletext_index, C.tables_index, C.form_index};
    int32_t to = screen_of_fastext(input, keys);
    if (to == 0 && input >= 1 && input <= static_cast<int32_t>(choices.size()))
        to = choices[static_cast<std::size_t>(input - 1)];
    // Without a screen the hotspot stays as begin_menu_page set it, on the way back.
    if (to > 0) desk.hotspot = to;
}

namespace {

// The results of the competition of the last match day.
CupListing last_day_cup_results(int32_t& header, std::string& title) {
    // One screen code serves the three domestic competitions, so the type of the last day chooses
    // among them and supplies the page number for the header: 336, 337 or 338.
    CupListing l;
    const int day = last_played_day();
    l.day = day;
    const DayType t = day_type_of(day);
    if (is_national_cup_day(t)) {
        header = 336;
        title = joined(EDITION.national_cup_name, " Results");
        // The round last played and not round_counter, which may already stand on the next round.
        const int r = national_cup.last_round_played;
        const bool replays = t == DayType::NationalCupReplays;
        l.heading = replays ? name_of(NATIONAL_REPLAYS, r) : name_of(NATIONAL_ROUND_NAMES, r);
        l.rows = ties_of(national_cup, r, replays, false);
        if constexpr (EDITION.id == EditionId::German) {
            // The DFB-Pokal's results stand wider apart; the scores and the
            // shoot-out's "P" keep the other rows' places.
            l.home_x = 150;
            l.away_x = 370;
        }
    } else if (is_league_cup_day(t)) {
        header = 337;
        title = joined(EDITION.league_cup_name, " Results");
        const int r = league_cup.last_round_played;
        const bool second = t == DayType::LeagueCupReplays;
        l.heading = second ? name_of(LEAGUE_SECONDS, r) : name_of(LEAGUE_ROUNDS, r);
        // First legs are shown beside the second legs of two-legged rounds and left out beside
        // replays.
        l.rows = ties_of(league_cup, r, second, second && league_cup_two_legged(r));
    } else if (is_play_off_day(t)) {
        header = 338;
        title = "Play Off Results";
        const bool second = t == DayType::PlayOffSecondLegs;
        for (int d = 0; d < DIVISIONS; ++d) {
            if (!has_play_offs(d)) continue;
            const PlayOffDraw& p = play_offs[static_cast<std::size_t>(d)];
            // Held to the existing stages, as on the fixtures page.
            const int stage = std::clamp(p.last_round_played, 0, PLAY_OFF_STAGES - 1);
            l.blocks.emplace_back(play_off_heading(d, stage, second), ties_of(p, stage, second, second, true));
        }
    }
    // Counted from the rows listed. Play-offs keep theirs in `blocks`, so their empty `rows` gives
    // one sub-page.
    l.sub_pages = sub_pages_of_count(static_cast<int>(l.rows.size()));
    return l;
}

CupListing last_day_european_results(int k, std::string& title) {
    CupListing l;
    const int day = last_played_day();
    l.day = day;
    const bool second = !is_first_leg_european_day(day_type_of(day));
    // The French and German titles end in a small "results".
    constexpr std::array<const char*, 3> TITLES =
        EDITION.id == EditionId::English
            ? std::array<const char*, 3>{"European Cup Results", "Cup Winners Cup Results", "UEFA Cup Results"}
            : std::array<const char*, 3>{"European Cup results", "Cup Winners Cup results", "UEFA Cup results"};
    constexpr std::array<const char*, 3> EMPTY{"European Cup\nResults will appear here",
                                               "Cup Winners Cup\nResults will appear here", "Results will appear here"};
    // k follows the order of the results menu: 0 the European Cup, 1 the Cup Winners Cup, and 2 or
    // more the UEFA Cup.
    title = TITLES[static_cast<std::size_t>(std::clamp(k, 0, 2))];
    if (k == 0) {
        const int r = champions_cup.last_round_played;
        // Up to the last group day the round counts as group stage, and after it the knock-out
        // names start again from 0.
        if (r < CHAMPIONS_CUP_GROUP_DAYS) {
            l.heading = "Group Stage";
            l.rows = ties_of(champions_cup, r, false, false);
            l.groups = true;
        } else {
            const int knock_out = r - CHAMPIONS_CUP_GROUP_DAYS;
            l.heading = second ? name_of(CHAMPIONS_SECONDS, knock_out) : name_of(CHAMPIONS_ROUNDS, knock_out);
            l.rows = ties_of(champions_cup, r, second, true);
        }
    } else if (k == 1) {
        // On a day when only the other two competitions played, the rows stay empty and the
        // message below takes over. An older round is not shown.
        if (is_all_european_day(day_type_of(day))) {
            const int r = cup_winners_cup.last_round_played;
            l.heading = second ? name_of(CUP_WINNERS_SECONDS, r) : name_of(CUP_WINNERS_ROUNDS, r);
            l.rows = ties_of(cup_winners_cup, r, second, true);
        }
    } else {
        const int r = uefa_cup.last_round_played;
        l.heading = second ? name_of(UEFA_SECONDS, r) : name_of(UEFA_ROUNDS, r);
        l.rows = ties_of(uefa_cup, r, second, true);
    }
    // A result not yet played reads 0 - 0 in the draw: nothing listed means nothing played.
    if (l.rows.empty()) {
        // The heading and the group layout go as well, so the message stands alone under the title
        // and date of no match are not mixed in.
        l.heading.clear();
        l.groups = false;
        l.message = EMPTY[static_cast<std::size_t>(std::clamp(k, 0, 2))];
    }
    l.sub_pages = sub_pages_of_count(static_cast<int>(l.rows.size()));
    return l;
}

}  // namespace

void show_results_page() {
    DeskState& desk = desk_state();
    const int32_t screen = desk.hotspot;
    // The place in the results range: a division on league days and a competition on European
    // ones. The clamp keeps a code outside the range from reading past the names.
    const int d = std::clamp(screen - C.result_pages.first, 0, DIVISIONS - 1);
    const LastDay kind = last_match_day_kind();
    // After a domestic cup day the results menu would lead straight back to this page, so Esc goes
    // to the index instead.
    desk.hotspot = kind == LastDay::Domestic ? C.teletext_index : C.results_index;
    const int day = last_played_day();
    // The kind also reads League when nothing has been played or the day was of another type, so
    // the day's type is checked again. A division may also have had no round that day; its page
    // then shows the title alone.
    const bool league_round = kind == LastDay::League && day >= 0 && day_type_of(day) == DayType::League &&
                              league_round_of_day(d, league_day_of(day)) != nullptr;
    // The page number of the code, which last_day_cup_results replaces with the cup's own number.
    int32_t header = page_of(screen);
    std::string title;
    CupListing listing;
    if (kind == LastDay::Domestic)
        listing = last_day_cup_results(header, title);
    else if (kind == LastDay::European)
        listing = last_day_european_results(d, title);
    else
        title = joined(division_name(d), " Results");
    PageButtons buttons;
    // The whole body is one button: a press turns the sub-page, or opens the results menu when
    // there is just one.
    buttons.add(BODY_X1, BODY_Y1, BODY_X2, BODY_Y2, 1);
    // Cup pages lead to the European fixtures and the menus of the other sections.
    const Fastext keys = kind == LastDay::League ? Fastext{C.fixture_pages.first + d, C.teletext_index,
                                                           C.table_pages.first + d, C.form_pages.first + d}
                                                 : Fastext{fixture_screen_of(Section::ChampionsCup) + std::min(d, 2),
                                                           C.teletext_index, C.tables_index, C.form_index};
    for (int k = 0, first = 1;; first = 0) {
        begin_page(screen, header);
        draw_page_title(title);
        if (kind == LastDay::League) {
            if (league_round) {
                set_colour(TT_WHITE);
                draw_date_centred(day, 90);
                const std::vector<TieRow> rows = league_rows(d, league_day_of(day), true);
                // League rows start at 110, since the date stands at 90 where cup pages have their
                // heading.
                for (std::size_t i = 0; i < rows.size(); ++i) {
                    set_colour(i % 2 == 0 ? TT_CYAN : TT_WHITE);
                    draw_match_row(rows[i], 110 + 16 * static_cast<int32_t>(i), true);
                }
            }
        } else {
            draw_cup_listing(listing, k, true);
        }
        const int32_t input = show_page_and_wait(first, buttons);
        if (input == PAGE_LEAVE || input == PAGE_ESC) return;
        if (input == 1) {
            // A league page keeps the default listing with one sub-page, so a press on its body
            // takes this way too.
            if (listing.sub_pages <= 1) {
                desk.hotspot = C.results_index;
                return;
            }
            // Goes round the sub-pages: with two of them, k runs 0, 1 and back to 0.
            k = (k + 1) % listing.sub_pages;
            continue;
        }
        const int32_t to = screen_of_fastext(input, keys);
        // An id without a screen draws the page again and waits on.
        if (to > 0) {
            desk.hotspot = to;
            return;
        }
    }
}

}  // namespace vlm2
