// The end-of-season review and the honours table.
#include "season/season_review.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "club/valuation.h"
#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/fixtures.h"
#include "records/league_tables.h"
#include "records/manager_slot.h"
#include "records/number_text.h"
#include "season/cups.h"
#include "season/season_end.h"

namespace vlm2 {

// Builds the season's review pages from the final tables, the cup winners and the awards, hands
// them to the season-end prompts one after another, and records the season's honours in a table
// with one row per season. Constant tables picked at compile time by edition give the headings,
// positions and points of the first three pages. Building those pages and the European one also
// changes the clubs: each club named gains or loses standing points, so building a page twice
// would count them twice. The division tables, the cup winners, the two player awards and the
// managers' retirement lists must be final before the review starts, as nothing here works them
// out.
std::array<HonoursRow, HONOURS_SEASONS> honours_rows{};

namespace {

constexpr uint8_t HEADING_COLOUR = 29;
constexpr uint8_t LINE_COLOUR = 48;
constexpr int CENTRE_X = 320;
constexpr int RETIREMENT_ROWS_PER_PAGE = 30;  // 54 + 14 x 29 is the last row that fits

// Tests an index into the clubs array; the lookups below turn whatever fails it into -1, the mark
// for no club that the page code skips.
bool is_club(int c) { return c >= 0 && c < ALL_CLUBS; }

// The clamp keeps a place below this count inside a row of division_table, and an unknown division
// counts as empty.
int division_count(int d) {
    if (d < 0 || d >= DIVISIONS) return 0;
    return std::clamp<int>(clubs_per_division[static_cast<std::size_t>(d)], 0, LARGEST_DIVISION);
}

// The club at a place (0 first) of a division's final table, or -1.
int club_at_place(int d, int place) {
    // Places outside the division give -1 rather than a neighbouring row's club, so callers may
    // ask for more places than it has.
    if (place < 0 || place >= division_count(d)) return -1;
    const int c = division_table[static_cast<std::size_t>(d)][static_cast<std::size_t>(place)];
    return is_club(c) ? c : -1;
}

// The club at a place counted from the bottom (0 last), or -1.
int club_from_bottom(int d, int place) { return club_at_place(d, division_count(d) - 1 - place); }

// The top division is refused along with divisions whose edition entry has no play-off clubs, so a
// value left in their slot is not read.
int play_off_winner(int d) {
    if (d <= 0 || d >= DIVISIONS || EDITION.play_off_clubs[static_cast<std::size_t>(d)] == 0) return -1;
    const int c = competition_winners.play_off_winners[static_cast<std::size_t>(d)];
    return c != NO_CLUB && is_club(c) ? c : -1;
}

// Brings the cup winners' 32-bit fields to the same -1 for no club that the table lookups use.
int finalist(int32_t c) { return is_club(c) ? c : -1; }

// Adds to the club's standing points, or takes away when points is negative; no club means no
// change.
void award(int club, int points) {
    if (!is_club(club)) return;
    Club& c = clubs[static_cast<std::size_t>(club)];
    // The sum is made as an int and clamped before it is narrowed, so 32760 + 30 stays at 32767
    // instead of wrapping to a negative number.
    c.standing_points = static_cast<int16_t>(std::clamp(c.standing_points + points, INT16_MIN, INT16_MAX));
}

std::string club_name(int club) { return is_club(club) ? std::string(text_of(clubs[club].name)) : std::string(); }

// Searches only the first manager_count slots; the slots after them are not looked at.
bool managed_by_human(int club) {
    for (int m = 0; m < manager_count; ++m)
        if (manager_slots[static_cast<std::size_t>(m)].club == club) return true;
    return false;
}

// Takes the rules by value and moves them into the page, so a caller can pass a temporary list
// without a second copy.
ReviewPage page_frame(std::vector<int> rules, bool fresh) {
    ReviewPage page;
    page.title = "End Of Season";
    page.rules = std::move(rules);
    page.fresh = fresh;
    return page;
}

void heading(ReviewPage& page, std::string text, int y) {
    page.texts.push_back({std::move(text), CENTRE_X, y, ReviewFont::Default, ReviewAlign::Centred, HEADING_COLOUR});
}

void line(ReviewPage& page, std::string text, int y, ReviewFont font = ReviewFont::Default) {
    page.texts.push_back({std::move(text), CENTRE_X, y, font, ReviewAlign::Centred, LINE_COLOUR});
}

// A missing club leaves its line blank, and since each y is fixed beforehand the lines below it do
// not move up.
void club_line(ReviewPage& page, int club, int y, ReviewFont font = ReviewFont::Default) {
    if (club >= 0) line(page, club_name(club), y, font);
}

// A club named on a page: its name, its prestige points.
struct Placed {
    // May be -1 for a place without a club; drawing, awarding and the search for human managers
    // each check for it.
    int club;
    int y;
    int points;
};

// The promoted clubs of a lower division as page 1 lists them: its
// automatic places (the edition's promotion count, at most four), then its
// play-off winner where it has play-offs. Points 0 award nothing.
struct PromotedRows {
    int division;
    const char* heading;
    int heading_y;
    // Indexed by the order of promotion, together with points: entry k of both belongs to the same
    // club.
    std::array<int, 4> ys;
    std::array<int, 4> points;
};

// The relegated clubs of a division as page 2 lists them: the edition's
// relegation count, the highest placed first, 20 pixels under the heading
// and 16 apart.
struct RelegatedRows {
    // The division the clubs leave, not the one they drop into.
    int division;
    const char* heading;
    int heading_y;
};

// Which finalist of a domestic cup a line of page 3 names.
enum class Finalist : uint8_t { NationalWinner, NationalRunnerUp, LeagueWinner, LeagueRunnerUp };

struct CupLine {
    const char* heading;
    Finalist club;
    // Given on top of what the club earned elsewhere: winning both English cups brings 20 + 20 =
    // 40.
    int points;
};

// The zeros only fill the four slots. A club that reached one would be drawn at y 0 and get no
// points, so a higher promotion count in the edition needs real values here.
constexpr std::array<PromotedRows, 4> ENGLISH_PROMOTED{{
    {1, "Promoted from Division One", 84, {104, 120, 136, 0}, {20, 10, 5, 0}},
    {2, "Promoted from Division Two", 156, {176, 192, 208, 0}, {20, 10, 5, 0}},
    {3, "Promoted from Division Three", 228, {248, 264, 280, 296}, {20, 10, 7, 5}},
    {4, "Promoted from Conference", 316, {336, 0, 0, 0}, {20, 0, 0, 0}},
}};
// Consecutive headings are 72 or 88 pixels apart, which has to hold the 20 pixels down to the
// first club and 16 for each further one.
constexpr std::array<RelegatedRows, 4> ENGLISH_RELEGATED{{
    {0, "Relegated from Premiership", 30},
    {1, "Relegated from Division One", 102},
    {2, "Relegated from Division Two", 174},
    {3, "Relegated from Division Three", 262},
}};
constexpr std::array<CupLine, 4> ENGLISH_CUPS{{
    {"FA Cup Winners", Finalist::NationalWinner, 20},
    {"FA Cup Runners Up", Finalist::NationalRunnerUp, 10},
    {"League Cup Winners", Finalist::LeagueWinner, 20},
    {"League Cup Runners Up", Finalist::LeagueRunnerUp, 10},
}};

constexpr std::array<PromotedRows, 3> FRENCH_PROMOTED{{
    {1, "Promoted From Division 2", 84, {104, 120, 136, 0}, {20, 10, 5, 0}},
    {2, "Promoted From CN1 Groupe A", 156, {176, 192, 0, 0}, {20, 10, 0, 0}},
    {3, "Promoted From CN1 Groupe B", 212, {232, 248, 0, 0}, {20, 10, 0, 0}},
}};
constexpr std::array<RelegatedRows, 2> FRENCH_RELEGATED{{
    {0, "Relegated From Division 1", 30},
    {1, "Relegated From Division 2", 102},
}};
constexpr std::array<CupLine, 4> FRENCH_CUPS{{
    {"Coupe de France Winners", Finalist::NationalWinner, 20},
    {"Coupe de France Runners Up", Finalist::NationalRunnerUp, 10},
    {"Coupe de Ligue Winners", Finalist::LeagueWinner, 20},
    {"Coupe de Ligue Runners Up", Finalist::LeagueRunnerUp, 10},
}};

// The regional leagues' seconds are not shown: they get no points, only
// their honours word.
constexpr std::array<PromotedRows, 5> GERMAN_PROMOTED{{
    {1, "Promoted from 2. Bundesliga", 84, {104, 120, 136, 0}, {20, 10, 5, 0}},
    {2,
     "Promoted from Regionalliga West/S\x81"
     "dwest",
     156,
     {176, 0, 0, 0},
     {20, 0, 0, 0}},
    {3,
     "Promoted from Regionalliga S\x81"
     "d",
     196,
     {216, 0, 0, 0},
     {20, 0, 0, 0}},
    {4, "Promoted from Regionalliga Nord", 236, {256, 0, 0, 0}, {20, 0, 0, 0}},
    {5, "Promoted from Regionalliga Nord/Ost", 276, {296, 0, 0, 0}, {20, 0, 0, 0}},
}};
constexpr std::array<RelegatedRows, 2> GERMAN_RELEGATED{{
    {0, "Relegated from 1. Bundesliga", 30},
    {1, "Relegated from 2. Bundesliga", 102},
}};
// One cup only, so this edition's page has two headings and uses the shorter list of rules.
constexpr std::array<CupLine, 2> GERMAN_CUPS{{
    {"DFB-Pokal Winners", Finalist::NationalWinner, 20},
    {"DFB-Pokal Runners Up", Finalist::NationalRunnerUp, 10},
}};

// One edition's first three pages: their rules and the tables above.
struct ReviewTables {
    // The spans only point at the arrays, which therefore have to be constants at namespace scope
    // that last as long as the program.
    std::span<const int> champions_rules;
    std::span<const PromotedRows> promoted;
    std::span<const int> relegation_rules;
    std::span<const RelegatedRows> relegated;
    std::span<const int> cups_rules;
    std::span<const CupLine> cups;
};

// A rule lies 4 pixels above each heading (26 for 30, 80 for 84, 152 for 156) and the last, 352,
// closes the page; a heading that moves needs its rule moved too.
constexpr std::array<int, 6> ENGLISH_CHAMPIONS_RULES{26, 80, 152, 224, 312, 352};
constexpr std::array<int, 5> ENGLISH_RELEGATION_RULES{26, 98, 170, 258, 298};
constexpr std::array<int, 5> FRENCH_CHAMPIONS_RULES{26, 80, 152, 208, 264};
constexpr std::array<int, 7> GERMAN_CHAMPIONS_RULES{26, 80, 152, 192, 232, 272, 312};
// Shared by the French and German pages, whose two relegation headings both stand at 30 and 102.
constexpr std::array<int, 3> SHORT_RELEGATION_RULES{26, 98, 186};
constexpr std::array<int, 5> TWO_CUPS_RULES{26, 80, 134, 188, 242};
constexpr std::array<int, 3> ONE_CUP_RULES{26, 80, 134};

constexpr ReviewTables ENGLISH_REVIEW{ENGLISH_CHAMPIONS_RULES, ENGLISH_PROMOTED, ENGLISH_RELEGATION_RULES,
                                      ENGLISH_RELEGATED,       TWO_CUPS_RULES,   ENGLISH_CUPS};
constexpr ReviewTables FRENCH_REVIEW{FRENCH_CHAMPIONS_RULES, FRENCH_PROMOTED, SHORT_RELEGATION_RULES,
                                     FRENCH_RELEGATED,       TWO_CUPS_RULES,  FRENCH_CUPS};
constexpr ReviewTables GERMAN_REVIEW{GERMAN_CHAMPIONS_RULES, GERMAN_PROMOTED, SHORT_RELEGATION_RULES,
                                     GERMAN_RELEGATED,       ONE_CUP_RULES,   GERMAN_CUPS};

// The choice is made while compiling, and an edition that is neither French nor German gets the
// English tables.
constexpr const ReviewTables& edition_review() {
    if constexpr (EDITION.id == EditionId::French) return FRENCH_REVIEW;
    if constexpr (EDITION.id == EditionId::German) return GERMAN_REVIEW;
    return ENGLISH_REVIEW;
}
constexpr const ReviewTables& REVIEW = edition_review();

// Every table names divisions the edition has.
constexpr bool tables_fit(const ReviewTables& t) {
    // Division 0 is refused because there is no division above it to be promoted to.
    for (const PromotedRows& r : t.promoted)
        if (r.division <= 0 || r.division >= DIVISIONS) return false;
    // The division below must exist as well, since the relegated clubs go down into it.
    for (const RelegatedRows& r : t.relegated)
        if (r.division < 0 || r.division + 1 >= DIVISIONS) return false;
    return true;
}
static_assert(tables_fit(REVIEW), "the review's pages name a division the edition does not have");

// Copies the constant rules into a vector because the page owns its list.
ReviewPage rules_frame(std::span<const int> rules, bool fresh) {
    return page_frame(std::vector<int>(rules.begin(), rules.end()), fresh);
}

// The promoted clubs of page 1, in page order.
std::vector<Placed> promoted_clubs() {
    // Both the video choice and the first page use this one list, so they cannot disagree about
    // who went up.
    std::vector<Placed> out;
    for (const PromotedRows& rows : REVIEW.promoted) {
        const int d = rows.division;
        const int automatic = EDITION.promoted[static_cast<std::size_t>(d)];
        int k = 0;
        // Stops at four because ys and points have four entries; k is kept after the loop as the
        // play-off winner's slot.
        for (; k < automatic && k < 4; ++k)
            out.push_back(
                {club_at_place(d, k), rows.ys[static_cast<std::size_t>(k)], rows.points[static_cast<std::size_t>(k)]});
        // The winner takes the slot after the automatic places: after three of them in English
        // division 3 that is index 3, at y 296 for 5 points. With four or more automatic places no
        // slot is left and he is not listed.
        if (play_off_winner(d) >= 0 && k < 4)
            out.push_back(
                {play_off_winner(d), rows.ys[static_cast<std::size_t>(k)], rows.points[static_cast<std::size_t>(k)]});
    }
    return out;
}

// The relegated clubs of page 2: each division's last clubs, the highest
// placed of them first, one line every 16 pixels under the heading.
std::vector<Placed> relegated_clubs() {
    std::vector<Placed> out;
    for (const RelegatedRows& rows : REVIEW.relegated) {
        const int d = rows.division;
        const int n = EDITION.relegated[static_cast<std::size_t>(d)];
        // Counts down to the last club: with n = 3 and a heading at 30, the third from bottom
        // stands at y 50, the next at 66 and the last at 82. Each is set to lose 20 points.
        for (int k = 0; k < n; ++k) out.push_back({club_from_bottom(d, n - 1 - k), rows.heading_y + 20 + 16 * k, -20});
    }
    return out;
}

// Places without a club are passed over before the managers are searched, so -1 is not compared
// with a slot's club.
bool any_human(const std::vector<Placed>& list) {
    return std::any_of(list.begin(), list.end(),
                       [](const Placed& p) { return p.club >= 0 && managed_by_human(p.club); });
}

// Leaves the music alone when there is nothing to play; when both apply, one fade and one restart
// enclose the two videos, the champion's first.
void play_videos(bool champion, bool promoted) {
    if (!champion && !promoted) return;
    SeasonEndPrompts& prompts = season_end_prompts();
    prompts.fade_music();
    if (champion) prompts.play_video("vlmtroph.smk");
    if (promoted) prompts.play_video("vlmprome.smk");
    prompts.restart_music();
}

// Draws the first page and awards its points in the same pass, so it is to be called once a
// season.
ReviewPage champions_page(const std::vector<Placed>& promoted) {
    ReviewPage page = rules_frame(REVIEW.champions_rules, true);
    heading(page, "League Champions", 30);
    for (const PromotedRows& rows : REVIEW.promoted) heading(page, rows.heading, rows.heading_y);
    // The list runs through the divisions in table order, but each entry carries its own y, so the
    // headings can be added beforehand in a separate loop.
    for (const Placed& p : promoted) {
        club_line(page, p.club, p.y);
        award(p.club, p.points);
    }
    const int champion = club_at_place(0, 0);
    club_line(page, champion, 50, ReviewFont::Big);
    // The champion of the top division gets 30, against 20 for the first club promoted from a
    // lower one.
    award(champion, 30);
    return page;
}

ReviewPage relegation_page(const std::vector<Placed>& relegated) {
    ReviewPage page = rules_frame(REVIEW.relegation_rules, true);
    for (const RelegatedRows& rows : REVIEW.relegated) heading(page, rows.heading, rows.heading_y);
    for (const Placed& p : relegated) {
        club_line(page, p.club, p.y);
        // The points are already negative here, so the same award call takes them away.
        award(p.club, p.points);
    }
    return page;
}

// Headings and finalists, each name in the big font 20 pixels below its
// heading and headings 54 pixels apart.
struct FinalLine {
    const char* heading;
    int club;
    int points;
};
// Lays out any number of finalists by their order: the second heading stands at 30 + 54 = 84 and
// its club at 104. The rules passed in must follow the same 54-pixel step.
ReviewPage finals_page(std::span<const int> rules, const std::vector<FinalLine>& finalists) {
    ReviewPage page = rules_frame(rules, false);
    for (std::size_t i = 0; i < finalists.size(); ++i) {
        const int y = 30 + 54 * static_cast<int>(i);
        heading(page, finalists[i].heading, y);
        club_line(page, finalists[i].club, y + 20, ReviewFont::Big);
        award(finalists[i].club, finalists[i].points);
    }
    return page;
}

// Turns the constant tables' choice into this season's club, since the tables are fixed while
// compiling and the winners are not.
int finalist_of(Finalist which) {
    const CompetitionWinners& w = competition_winners;
    switch (which) {
        case Finalist::NationalWinner:
            return finalist(w.national_cup_winner);
        case Finalist::NationalRunnerUp:
            return finalist(w.national_cup_runner_up);
        case Finalist::LeagueWinner:
            return finalist(w.league_cup_winner);
        case Finalist::LeagueRunnerUp:
            return finalist(w.league_cup_runner_up);
    }
    // Reached only by a value outside the enumeration; it then counts as no club.
    return -1;
}

ReviewPage domestic_cups_page() {
    std::vector<FinalLine> lines;
    for (const CupLine& cup : REVIEW.cups) lines.push_back({cup.heading, finalist_of(cup.club), cup.points});
    return finals_page(REVIEW.cups_rules, lines);
}

// Six finalists put the last heading at 30 + 5 x 54 = 300 with its rule at 296; 350 closes the
// page.
constexpr std::array<int, 7> EUROPEAN_RULES{26, 80, 134, 188, 242, 296, 350};

ReviewPage european_cups_page() {
    const CompetitionWinners& w = competition_winners;
    // The order of the lines decides their position, and winners get 30 points and runners-up 15
    // whatever the competition.
    return finals_page(EUROPEAN_RULES, {{"European Champions Cup Winners", finalist(w.champions_cup_winner), 30},
                                        {"European Champions Cup Runners Up", finalist(w.champions_cup_runner_up), 15},
                                        {"Cup Winners Cup Winners", finalist(w.cup_winners_cup_winner), 30},
                                        {"Cup Winners Cup Runners Up", finalist(w.cup_winners_cup_runner_up), 15},
                                        {"UEFA Cup Winners", finalist(w.uefa_cup_winner), 30},
                                        {"UEFA Cup Runners Up", finalist(w.uefa_cup_runner_up), 15}});
}

// "First Surname - Club"; nobody when the award has no player.
std::string award_line(int player) {
    // The empty text tells the caller to draw no line; it covers NO_PLAYER_OF_SEASON as well as
    // numbers outside the player table.
    if (player < FIRST_REAL_PLAYER || player >= PLAYERS) return {};
    const Player& p = players()[static_cast<std::size_t>(player)];
    return std::string(text_of(p.first_name)) + " " + std::string(text_of(p.surname)) + " - " +
           club_name(p.club_index());
}

ReviewPage awards_page() {
    ReviewPage page = page_frame({26, 80, 134}, false);
    heading(page, "Player Of The Year", 30);
    heading(page, "Golden Boot Award Winner", 84);
    if (const std::string text = award_line(player_of_the_year); !text.empty()) line(page, text, 50, ReviewFont::Big);
    if (std::string text = award_line(top_scorer); !text.empty()) {
        // The index can be used here because award_line gave a text only after checking that the
        // same number is in range.
        text += " (" + std::to_string(players()[static_cast<std::size_t>(top_scorer)].goals[STAT_TOTAL]) + ")";
        line(page, text, 104, ReviewFont::Big);
    }
    return page;
}

constexpr std::array<const char*, 12> RETIREMENT_COLUMNS{"KP", "TA", "PS", "SH", "PC", "TH",
                                                         "ST", "IN", "BC", "FT", "PF", "Age"};
// The order must match the first ten of RETIREMENT_COLUMNS, as values and headings are paired by
// position only; the last two columns, PF and Age, are filled separately.
constexpr std::array<int, 10> RETIREMENT_SKILLS{SKILL_KEEPING,      SKILL_TACKLING, SKILL_PASSING, SKILL_SHOOTING,
                                                SKILL_PACE,         SKILL_THROWING, SKILL_STAMINA, SKILL_INSPIRATION,
                                                SKILL_BALL_CONTROL, SKILL_FITNESS};

// Makes only the title and the column headings, which is why each further page of a long list
// starts with them again.
ReviewPage retirement_page(const ManagerSlot& ms) {
    ReviewPage page;
    page.title = "Player Retirements - " + club_name(ms.club);
    page.rules = {26, 46};
    page.texts.push_back({"Player", 35, 30, ReviewFont::Default, ReviewAlign::Left, LINE_COLOUR});
    page.texts.push_back({"Valuation", 600, 30, ReviewFont::Default, ReviewAlign::Right, LINE_COLOUR});
    for (std::size_t k = 0; k < RETIREMENT_COLUMNS.size(); ++k)
        page.texts.push_back({RETIREMENT_COLUMNS[k], 200 + 24 * static_cast<int>(k), 30, ReviewFont::Default,
                              ReviewAlign::Centred, LINE_COLOUR});
    return page;
}

// One row of a retirement page: his value is taken as if he still played
// for the manager's club, and his club field is put back as it was.
void add_retirement_row(ReviewPage& page, const ManagerSlot& ms, int player, int row) {
    Player& p = players()[static_cast<std::size_t>(player)];
    const int y = 54 + 14 * row;
    // Adds one text in the small font; a clip of -1 leaves it uncut.
    const auto cell = [&](std::string text, int x, ReviewAlign align, int clip = -1) {
        page.texts.push_back({std::move(text), x, y, ReviewFont::Small, align, HEADING_COLOUR, clip});
    };
    // Long names are cut at x 190, just short of the first skill column, whose heading is centred
    // at 200.
    cell(std::string(text_of(p.surname)) + ", " + std::string(text_of(p.first_name)), 35, ReviewAlign::Left, 190);
    // The figures end 8 pixels right of their heading's centre, so column k ends at 208 + 24k: 208
    // for the first skill and 424 for the tenth.
    for (std::size_t k = 0; k < RETIREMENT_SKILLS.size(); ++k)
        cell(std::to_string(p.skill(RETIREMENT_SKILLS[k])), 208 + 24 * static_cast<int>(k), ReviewAlign::Right);
    // Column 10, under PF, ends at x 448, and the age in column 11 at 472.
    cell(std::to_string(p.performance[STAT_TOTAL]), 208 + 24 * 10, ReviewAlign::Right);
    cell(std::to_string(p.age), 208 + 24 * 11, ReviewAlign::Right);
    const int16_t kept = p.club;
    // The club field holds the club index plus one, hence the + 1. It has to be set before the
    // valuation and put back straight after, or the retired player would be left in the manager's
    // squad.
    p.club = static_cast<int16_t>(ms.club + 1);
    const int32_t value = value_player(nullptr, p);
    p.club = kept;
    std::array<char, NUMBER_TEXT_SIZE> buffer{};
    cell(std::string(format_number(buffer, value, NUMBER_GROUPED | NUMBER_MONEY)), 600, ReviewAlign::Right);
}

void show_retirement_pages() {
    SeasonEndPrompts& prompts = season_end_prompts();
    for (int m = 0; m < manager_count; ++m) {
        const ManagerSlot& ms = manager_slots[static_cast<std::size_t>(m)];
        // The clamp keeps a bad count from reading beyond the list; a manager with no retired
        // players gets no page at all.
        const int count = std::clamp<int>(ms.retired_count, 0, SQUAD_MAX);
        // A long list goes on over further pages rather than off the screen.
        for (int first = 0; first < count; first += RETIREMENT_ROWS_PER_PAGE) {
            // Each page is built anew: 45 players give one page of 30 rows and one of 15.
            ReviewPage page = retirement_page(ms);
            for (int i = first; i < count && i < first + RETIREMENT_ROWS_PER_PAGE; ++i) {
                const int player = ms.retired_players[i];
                // An entry that is no real player is passed over, but its row stays blank because
                // the row number comes from i.
                if (player < FIRST_REAL_PLAYER || player >= PLAYERS) continue;
                // Subtracting first starts each page at row 0 again, so player 30 of the list
                // stands at y 54 on the second page.
                add_retirement_row(page, ms, player, i - first);
            }
            prompts.show_review_page(page);
        }
    }
}

}  // namespace

// Counts the honours rows that can be shown. Seasons before the current one count as complete, and
// the current one is added once its row is written: in season 3 the answer is 3 before the review
// and 4 after.
int completed_seasons() {
    const int season = calendar.season;
    if (season < 0) return 0;
    if (season >= HONOURS_SEASONS) return HONOURS_SEASONS;
    const HonoursRow& row = honours_rows[static_cast<std::size_t>(season)];
    // Unwritten means -1 in each word; a 0 would count as written because it is a valid club
    // number.
    const bool written = std::any_of(row.begin(), row.end(), [](int16_t c) { return c != -1; });
    return season + (written ? 1 : 0);
}

void write_honours_row() {
    const int season = calendar.season;
    // Seasons past the table keep no row: row s stays season s's.
    if (season < 0 || season >= HONOURS_SEASONS) return;
    HonoursRow& row = honours_rows[static_cast<std::size_t>(season)];
    // Clearing first means that words not put below stay at none, and that writing the row again
    // leaves nothing of the earlier result.
    row.fill(-1);
    // Words beyond the edition's row length are dropped, so the code below can be the same for
    // each edition.
    const auto put = [&](int word, int club) {
        if (word >= 0 && word < EDITION.honours_row_words)
            row[static_cast<std::size_t>(word)] = static_cast<int16_t>(club);
    };
    put(0, club_at_place(0, 0));
    put(1, club_at_place(0, 1));
    // The lower divisions' winners come first and then their seconds: with five divisions the
    // winners fill words 2 to 5 and the seconds 6 to 9, after the top division's two in words 0
    // and 1.
    for (int d = 1; d < DIVISIONS; ++d) {
        put(1 + d, club_at_place(d, 0));
        put(DIVISIONS + d, club_at_place(d, 1));
    }
    const CompetitionWinners& w = competition_winners;
    put(HONOURS_NATIONAL_CUP, finalist(w.national_cup_winner));
    put(HONOURS_NATIONAL_CUP + 1, finalist(w.national_cup_runner_up));
    // An edition without a league cup keeps its two words at none.
    if (EDITION.league_cup_rounds != 0) {
        put(HONOURS_LEAGUE_CUP, finalist(w.league_cup_winner));
        put(HONOURS_LEAGUE_CUP + 1, finalist(w.league_cup_runner_up));
    }
    const std::array<int32_t, 6> european{w.champions_cup_winner,   w.champions_cup_runner_up,
                                          w.cup_winners_cup_winner, w.cup_winners_cup_runner_up,
                                          w.uefa_cup_winner,        w.uefa_cup_runner_up};
    // The list's order is the order of the stored words, winner before runner-up for each cup, so
    // whatever reads the row relies on it.
    for (std::size_t k = 0; k < european.size(); ++k)
        put(HONOURS_EUROPEAN + static_cast<int>(k), finalist(european[k]));
}

// Runs the whole review between begin_review and end_review. Each page is built, and its points
// awarded, before the prompts show it, so the points do not depend on what the screens do.
void show_end_of_season_review() {
    SeasonEndPrompts& prompts = season_end_prompts();
    prompts.begin_review();

    const std::vector<Placed> promoted = promoted_clubs();
    // The videos come before the page that names the clubs; the promotion one plays when any
    // listed club has a human manager, play-off winners included.
    play_videos(managed_by_human(club_at_place(0, 0)), any_human(promoted));
    prompts.show_review_page(champions_page(promoted));

    const std::vector<Placed> relegated = relegated_clubs();
    // One video serves all human managers who went down, however many there are.
    if (any_human(relegated)) {
        prompts.fade_music();
        prompts.play_video("vlmrele.smk");
        prompts.restart_music();
    }
    prompts.show_review_page(relegation_page(relegated));
    prompts.show_review_page(domestic_cups_page());
    prompts.show_review_page(european_cups_page());
    // Written whatever the prompts do, so a run without screens keeps its honours too; the
    // retirement pages that follow do not affect the row.
    write_honours_row();
    prompts.show_review_page(awards_page());
    show_retirement_pages();

    prompts.end_review();
}

}  // namespace vlm2
