// The fixture list of the manager's office and its printout.
#include <algorithm>
#include <cstdio>
#include <span>

#include "common/fixed_text.h"
#include "editions/edition.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/number_text.h"
#include "season/club_calendar.h"
#include "season/match_stats.h"
#include "setup/history_files.h"
#include "shell/dos/clock.h"
#include "shell/dos/fonts.h"
#include "shell/dos/input.h"
#include "shell/dos/pointer.h"
#include "shell/dos/screen.h"
#include "shell/toolkit/desk_state.h"
#include "shell/toolkit/message_box.h"
#include "shell/toolkit/nav_bar.h"
#include "shell/toolkit/number_drawing.h"
#include "shell/toolkit/printer.h"
#include "shell/toolkit/screen_codes.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"
#include "squad/bench_room.h"
#include "squad/office_lists.h"
#include "squad/screen_exits.h"

namespace vlm2 {

namespace {

// Builds a club's season as a list of dated entries and shows, scrolls and prints it.
// `build_fixture_list` puts the matches of the club's calendar in day order and adds undrawn cup
// days still to come; entries before `played` show a result and the rest a date. Screen and
// printout share the helpers that decode opponents, results and competition names. The match
// records are read into shared storage, one pair at a time, so each result must be used before the
// next is read.
constexpr std::array<std::string_view, 15> ENGLISH_COMPETITIONS{
    "League",           "FA Cup",           "FA Cup Replay",    "League Cup", "Lge Cup replay",
    "Play Off",         "Play Off 2nd Leg", "Lge Cup 2nd leg",  "Friendly",   "European Cup",
    "Euro Cup 2nd Leg", "Cup Winners Cup",  "Cup wins 2nd Leg", "UEFA Cup",   "UEFA Cup 2nd Leg"};
constexpr std::array<std::string_view, 15> FRENCH_COMPETITIONS{
    "League",           "Coupe de France",  "C. France Rply",   "Coupe de Ligue", "C. Ligue Replay",
    "Play Off",         "Play Off 2nd Leg", "C. Ligue 2nd Leg", "Friendly",       "European Cup",
    "Euro Cup 2nd Leg", "Cup Winners Cup",  "Cup Wins 2nd Leg", "UEFA Cup",       "UEFA Cup 2nd Leg"};
constexpr std::array<std::string_view, 15> GERMAN_COMPETITIONS{
    "League",           "DFB-pokal",        "DFB-pokal replay", "ligapokal", "ligapokal replay",
    "Play Off",         "Play Off 2nd Leg", "Lge Cup 2nd leg",  "Friendly",  "European Cup",
    "Euro Cup 2nd Leg", "Cup Winners Cup",  "Cup Wins 2nd Leg", "UEFA Cup",  "UEFA Cup 2nd Leg"};

// Chosen at compile time. An edition that is neither French nor German uses the English names. The
// tables must keep the same order, since `fixture_competition_name` picks by position.
constexpr const std::array<std::string_view, 15>& competitions_of_edition() {
    if constexpr (EDITION.id == EditionId::French) return FRENCH_COMPETITIONS;
    if constexpr (EDITION.id == EditionId::German) return GERMAN_COMPETITIONS;
    return ENGLISH_COMPETITIONS;
}

constexpr int32_t PANEL_X1 = 60, PANEL_Y1 = 50, PANEL_X2 = 580, PANEL_Y2 = 463;
constexpr int32_t ROWS_TOP = 100, ROW_STEP = 15;
constexpr int32_t UP_ICON = 14, DOWN_ICON = 15, UP_PRESSED = 28, DOWN_PRESSED = 29;
constexpr int32_t UP_X = 307, DOWN_X = 327, ICON_Y = 440;
constexpr std::string_view TEXT_NO_PREVIEW = "Cannot preview this game";

enum ButtonId : int32_t { BUTTON_UP = 1, BUTTON_DOWN, BUTTON_EXIT, BUTTON_SELECT, BUTTON_PRINT, BUTTON_ROWS };
constexpr std::array<HotspotButton, 7> BUTTONS{{
    {305, 438, 319, 456, BUTTON_UP, NO_HOT_KEY},
    {325, 438, 340, 456, BUTTON_DOWN, NO_HOT_KEY},
    {458, 437, 561, 458, BUTTON_EXIT, 'X'},
    {78, 437, 181, 458, BUTTON_SELECT, NO_HOT_KEY},
    {486, 52, 561, 71, BUTTON_PRINT, NO_HOT_KEY},
    {60, 99, 580, 428, BUTTON_ROWS, NO_HOT_KEY},
    {-1, 0, 0, 0, 0, NO_HOT_KEY},
}};

// Counts days whose type lies from `first` to `last`, both included, leaving out `day` itself.
// Callers use it to tell how many rounds of a kind have gone by.
int32_t days_of_types_before(int32_t day, int first, int last) {
    int32_t n = 0;
    for (int32_t d = 0; d < day; ++d) {
        const int t = static_cast<int>(day_type_of(d));
        if (t >= first && t <= last) ++n;
    }
    return n;
}

bool plays_league_cup(int32_t club) {
    // The English edition's lowest division does not play the league cup.
    if constexpr (EDITION.id == EditionId::English)
        return clubs[static_cast<std::size_t>(club)].division != DIVISIONS - 1;
    return true;
}

// A club out of range falls back to the manager's own, which is itself clamped so that the result
// can index `clubs`.
int32_t bounded_club(int32_t club) {
    if (club >= 0 && club < ALL_CLUBS) return club;
    return std::clamp<int32_t>(current_slot().club, 0, ALL_CLUBS - 1);
}

// Unlike `bounded_club`, a bad index gives an empty name here, so a wrong opponent shows as blank
// and not as the manager's club.
std::string club_name(int32_t club) {
    return club >= 0 && club < ALL_CLUBS ? std::string(text_of(clubs[static_cast<std::size_t>(club)].name))
                                         : std::string();
}

// An away match is stored as the complement of the club: club 5 away is -6, and ~-6 gives 5 again.
// A plain minus could not mark club 0 as away, whereas ~0 is -1.
int32_t opponent_club(int16_t opponent) { return opponent < 0 ? ~opponent : opponent; }

// The played entry's result as the list's club saw it; false when its
// records cannot be read.
bool entry_result(int32_t club, const FixtureEntry& e, PlayedResult& out) {
    if (read_match_record_pair(club, e.day) != HISTORY_OK) return false;
    // The second record is taken as the home side and the first as the away side. Swapping them
    // would turn round both the score and the outcome.
    out = played_result(match_record_second, match_record_first, e.opponent >= 0);
    return true;
}

// `european` and `list` are worked out from `club`, so the three have to be set together.
struct Screen {
    int32_t club = 0;
    int32_t european = 0;
    FixtureList list;
};

void draw_rows(const Screen& s) {
    select_font(&newfont);
    for (int32_t r = 0; r < FIXTURE_ROWS; ++r) {
        const int32_t index = s.list.first_shown + r;
        if (index >= s.list.count) break;
        const FixtureEntry& e = s.list.entries[static_cast<std::size_t>(index)];
        const int32_t y = ROWS_TOP + ROW_STEP * r;
        // Stripes follow the position in the list and not the row on the screen, so a match keeps
        // its colour while the list scrolls.
        const bool odd = index % 2 == 1;
        PlayedResult result{};
        // A played match whose records cannot be read falls through to the other branch and shows
        // its date.
        if (index < s.list.played && entry_result(s.club, e, result)) {
            // The even played rows' colour is dark: they lie on a light band.
            if (!odd) draw_heading_band(PANEL_X1 + 2, y - 2, PANEL_X2 - 2, y + 12);
            set_colour(odd ? 29 : 176);
            draw_text(result_word(result.outcome, false), 70, y);
            draw_text(result_score(result), 125, y);
        } else {
            set_colour(odd ? 48 : 54);
            draw_date_short(e.day, calendar.season, 70, y);
        }
        // Tested before the sign is read, because the marker for an undrawn match is not a club
        // number and has no venue.
        if (e.opponent != UNDRAWN_OPPONENT) {
            draw_text(e.opponent >= 0 ? "Home" : "Away", 210, y);
            draw_text(club_name(opponent_club(e.opponent)), 260, y);
        }
        draw_text(fixture_competition_name(e.day, s.european), 430, y);
    }
}

// Both icons are drawn each time, so pressing one or releasing either also resets the other.
void draw_scroll_icons(bool up_pressed, bool down_pressed) {
    draw_icon(up_pressed ? UP_PRESSED : UP_ICON, UP_X, ICON_Y);
    draw_icon(down_pressed ? DOWN_PRESSED : DOWN_ICON, DOWN_X, ICON_Y);
}

void draw_screen(const Screen& s) {
    set_draw_target(0);
    if (const uint8_t* picture = picture_buffer()) copy_image_to_buffer(picture);
    draw_top_bar();
    copy_target_to_buffer_b();
    draw_panel(PANEL_X1, PANEL_Y1, PANEL_X2, PANEL_Y2);
    // A solid ground, so that the office behind does not speak through the rows.
    set_colour(SOLID_PANEL_COLOUR);
    fill_rect(PANEL_X1, PANEL_Y1, PANEL_X2, PANEL_Y2);
    draw_hrule(PANEL_X1 + 2, 75, PANEL_X2 - 2);
    draw_hrule(PANEL_X1 + 2, 96, PANEL_X2 - 2);
    draw_hrule(PANEL_X1 + 2, 430, PANEL_X2 - 2);
    set_colour(DIALOG_TEXT_COLOUR);
    // A season spans two years: season 2 is headed by the first season's year plus 2 and plus 3.
    const int32_t year = FIRST_SEASON_YEAR + calendar.season;
    draw_title_text_centred(club_name(s.club) + " - Fixtures " + std::to_string(year) + "/" + std::to_string(year + 1),
                            270, 57);
    select_font(&newfont);
    set_colour(16);
    draw_text("Date/Result", 70, 81);
    draw_text("Venue", 210, 81);
    draw_text("Opposition", 260, 81);
    draw_text("Competition", 430, 81);
    draw_scroll_icons(false, false);
    set_colour(DIALOG_TEXT_COLOUR);
    draw_button(DIALOG_BUTTONS, 460, 438, 560, "Exit", 510, 442);
    draw_button(DIALOG_BUTTONS, 80, 438, 180, "Select Team", 130, 442);
    select_font(&newfont8);
    set_colour(16);
    draw_button(SMALL_BUTTONS, 488, 54, 560, "Print", 524, 58);
    // What lies under the rows, for their later redraws.
    copy_target_to_buffer_b();
    draw_rows(s);
    show_screen();
}

void redraw_rows(const Screen& s) {
    // Puts back the background saved before any row was drawn. Without it the new text would lie
    // over the old.
    copy_rect_between_buffers(60, 100, 580, 429, 1);
    draw_rows(s);
    present_rect(60, 100, 580, 429);
}

// Scrolls and redraws when the first row shown moved.
void scroll(Screen& s, int32_t rows) {
    const int32_t first = scroll_fixture_list(s.list, rows);
    // At either end of the list the clamped position does not change, so holding an icon there
    // causes no needless redrawing.
    if (first == s.list.first_shown) return;
    s.list.first_shown = first;
    redraw_rows(s);
}

// A click on a row: the match's statistics, the opponent's report, or why not.
bool open_row(Screen& s, int32_t row) {
    // True means that another screen has been set on the desk and the list must close. False keeps
    // it open.
    const int32_t index = s.list.first_shown + row;
    if (row < 0 || index >= s.list.count) return false;
    const FixtureEntry& e = s.list.entries[static_cast<std::size_t>(index)];
    if (index < s.list.played) {
        // The pair is read again because drawing the rows leaves the last result read in the
        // shared records. If the read fails, the click does nothing.
        if (read_match_record_pair(s.club, e.day) == HISTORY_OK) {
            match_statistics_screen();
            draw_screen(s);
        }
        return false;
    }
    const int32_t opponent = opponent_club(e.opponent);
    // Only drawn opponents below `LEAGUE_CLUBS` have a report. The club is set before the hotspot
    // is handed over; other rows get the message.
    if (e.opponent != UNDRAWN_OPPONENT && opponent >= 0 && opponent < LEAGUE_CLUBS) {
        opponent_report_club() = opponent;
        desk_state().hotspot = SCREEN_CODES.office_opponent_report;
        return true;
    }
    select_font(&newfont);
    message_box(TEXT_NO_PREVIEW);
    draw_screen(s);
    return false;
}

}  // namespace

const std::array<std::string_view, 15> FIXTURE_COMPETITIONS = competitions_of_edition();

int32_t european_competition_of(int32_t club) {
    if (club < 0 || club >= ALL_CLUBS) return 0;
    const Club& c = clubs[static_cast<std::size_t>(club)];
    int32_t found = 0;
    // A progress value of 255 counts as not taking part. The tests do not exclude one another, so
    // the last match wins: a club marked in both the first and the third gets 3.
    if (c.progress[PROGRESS_CHAMPIONS_CUP] != 255) found = 1;
    if (c.progress[PROGRESS_CUP_WINNERS_CUP] != 255) found = 2;
    if (c.progress[PROGRESS_UEFA_CUP] != 255) found = 3;
    return found;
}

FixtureList build_fixture_list(int32_t club) {
    FixtureList list;
    club = bounded_club(club);
    std::array<int16_t, SEASON_DAYS> days{};
    build_club_calendar(club, days);
    const int32_t today = calendar.day;
    const int32_t european = european_competition_of(club);
    // Both counts stop at today, not at the day examined in the loop below, so they stay the same
    // for the whole list.
    const int32_t european_days = days_of_types_before(today, 10, 13);
    const int32_t late_european_days = days_of_types_before(today, 12, 13);
    bool cup_listed = false, league_cup_listed = false, european_listed = false;
    // There is no bounds test: each day adds at most one entry, so `entries` must have room for
    // `SEASON_DAYS`.
    auto add = [&](int16_t opponent, int32_t day) {
        list.entries[static_cast<std::size_t>(list.count)] = {opponent, static_cast<int16_t>(day)};
        ++list.count;
    };
    for (int32_t day = 0; day < SEASON_DAYS; ++day) {
        const int16_t opponent = days[static_cast<std::size_t>(day)];
        if (opponent != NO_OPPONENT) {
            add(opponent, day);
            // Days are visited in rising order, so the played matches form the front of the list.
            // Code that tests an index against `played` relies on this.
            if (day < today) ++list.played;
            continue;
        }
        // A past day without a match is dropped. From today on, the flags below let in one undrawn
        // entry per cup, the earliest day that qualifies.
        if (day < today) continue;
        const int type = static_cast<int>(day_type_of(day));
        if (type == 2 && !cup_listed) {
            add(UNDRAWN_OPPONENT, day);
            cup_listed = true;
        } else if ((type == 4 || type == 5) && !league_cup_listed && plays_league_cup(club)) {
            add(UNDRAWN_OPPONENT, day);
            league_cup_listed = true;
        } else if (type >= 10 && type <= 13 && !european_listed && european != 0) {
            bool counts = true;
            // Competition 1 takes types 10 to 12 at any time, but type 13 only while fewer than 8
            // European days have passed. Competition 2 takes type 12, and type 13 only while fewer
            // than 4 days of types 12 and 13 have passed. Competition 3 takes all four types. A
            // day turned down leaves the flag unset, so a later one can still be listed.
            if (european == 1 && type == 13) counts = european_days < 8;
            if (european == 2) counts = type == 12 || (type == 13 && late_european_days < 4);
            if (counts) {
                add(UNDRAWN_OPPONENT, day);
                european_listed = true;
            }
        }
    }
    // Opens with up to seven played matches above the next one: 12 played starts at entry 5, and 7
    // or fewer at the top.
    list.first_shown = std::max<int32_t>(list.played - 7, 0);
    return list;
}

int32_t scroll_fixture_list(const FixtureList& list, int32_t rows) {
    // The last start that still fills the page. A list shorter than a page gives 0 and so cannot
    // scroll.
    const int32_t last = std::max<int32_t>(list.count - FIXTURE_ROWS, 0);
    return std::clamp<int32_t>(list.first_shown + rows, 0, last);
}

std::string_view fixture_competition_name(int32_t day, int32_t european) {
    const int type = static_cast<int>(day_type_of(day));
    // A type outside the range gives an empty name. Otherwise the name stands at type minus 1,
    // unless a case below replaces it.
    if (type < 1 || type > 13) return {};
    std::size_t index = static_cast<std::size_t>(type - 1);
    if (type == 5) {
        if constexpr (EDITION.id == EditionId::French) {
            index = 4;
        } else {
            // The same day type serves second legs and replays, told apart by how many such days
            // came before. The first two and the sixth of the season are second legs, and the
            // others are replays.
            const int32_t before = days_of_types_before(day, 5, 5);
            index = before < 2 || before == 5 ? 7 : 4;
        }
    } else if ((type == 10 || type == 12) && european != 0) {
        // These types are shared by the European cups, so the club's own competition decides the
        // name. A club in none keeps the name at type minus 1.
        index = european == 1 ? 9 : european == 2 ? 11 : 13;
    } else if ((type == 11 || type == 13) && european != 0) {
        if (european == 1)
            index = days_of_types_before(day, 10, 13) < 6 ? 9 : 10;
        else
            index = european == 2 ? 12 : 14;
    }
    return FIXTURE_COMPETITIONS[index];
}

int32_t decode_record_goals(uint8_t stored, bool& won_on_penalties) {
    // A negative byte marks a win on penalties and holds the goals as their complement: 253 reads
    // as -3 and gives 2 goals. A side without a goal can be marked too, as 255 gives -1 and then
    // 0.
    const auto value = static_cast<int8_t>(stored);
    won_on_penalties = value < 0;
    return value < 0 ? ~value : value;
}

PlayedResult played_result(const MatchRecord& home, const MatchRecord& away, bool club_at_home) {
    PlayedResult r{};
    r.home_goals = decode_record_goals(home.goals, r.home_won_on_penalties);
    r.away_goals = decode_record_goals(away.goals, r.away_won_on_penalties);
    // Worked out for the home side first: 1 win, 2 draw, 3 loss. Penalties are tested before the
    // goals, since the score alone would call such a match a draw.
    int32_t home_outcome = 2;
    if (r.home_won_on_penalties)
        home_outcome = 1;
    else if (r.away_won_on_penalties)
        home_outcome = 3;
    else if (r.home_goals != r.away_goals)
        home_outcome = r.home_goals > r.away_goals ? 1 : 3;
    // The away club sees the reverse: at 1-2 the home outcome is 3, and 4 - 3 gives it a win. A
    // draw is the same for both.
    r.outcome = club_at_home || home_outcome == 2 ? home_outcome : 4 - home_outcome;
    return r;
}

std::string_view result_word(int32_t outcome, bool padded) {
    switch (outcome) {
        case 1:
            // The padded words are all five characters long, so the scores after them line up in
            // print. An outcome other than 1 or 3 reads as a draw.
            return padded ? "Win  " : "Win";
        case 3:
            return padded ? "Loss " : "Loss";
        default:
            return padded ? "Draw " : "Draw";
    }
}

std::string result_score(const PlayedResult& r) {
    // The p stands on the side that won on penalties: p2-2 for the home side, 2-2p for the away
    // side.
    std::string s = r.home_won_on_penalties ? "p" : "";
    s += std::to_string(r.home_goals) + "-" + std::to_string(r.away_goals);
    if (r.away_won_on_penalties) s += "p";
    return s;
}

std::string printed_result(const PlayedResult& r) {
    // A space takes the place of a missing leading p, so that the home goals start in the same
    // column on each printed line.
    return std::string(result_word(r.outcome, true)) + (r.home_won_on_penalties ? "p" : " ") +
           std::to_string(r.home_goals) + "-" + std::to_string(r.away_goals) + (r.away_won_on_penalties ? "p" : "");
}

std::vector<std::string> fixture_list_lines(int32_t club, const FixtureList& list) {
    std::vector<std::string> lines;
    club = bounded_club(club);
    const int32_t european = european_competition_of(club);
    char line[200];
    std::snprintf(line, sizeof line, " Fixture List For %s %d/%d\n", club_name(club).c_str(),
                  FIRST_SEASON_YEAR + calendar.season, FIRST_SEASON_YEAR + 1 + calendar.season);
    lines.emplace_back(line);
    lines.emplace_back(" Date/Result        Venue Opposition            Competition");
    for (int32_t k = 0; k < list.count; ++k) {
        const FixtureEntry& e = list.entries[static_cast<std::size_t>(k)];
        std::string when;
        PlayedResult r{};
        // The same fallback as on the screen: a result that cannot be read is printed as a date.
        if (k < list.played && e.opponent != UNDRAWN_OPPONENT && entry_result(club, e, r)) {
            when = printed_result(r);
        } else {
            char date[40];
            when = format_date_short(date, e.day, calendar.season);
        }
        const bool undrawn = e.opponent == UNDRAWN_OPPONENT;
        const std::string venue = undrawn ? " " : e.opponent >= 0 ? "Home" : "Away";
        const std::string opponent = undrawn ? " " : club_name(opponent_club(e.opponent));
        // The widths are minimums, so a longer name pushes the later columns to the right. The
        // size limit cuts off a line that would not fit the buffer.
        std::snprintf(line, sizeof line, " %-17s  %-4s  %-20s  %-s", when.c_str(), venue.c_str(), opponent.c_str(),
                      std::string(fixture_competition_name(e.day, european)).c_str());
        lines.emplace_back(line);
    }
    return lines;
}

void fixture_list_screen() {
    DeskState& desk = desk_state();
    desk.hotspot = 0;
    Screen s;
    s.club = bounded_club(desk.selected_club);
    s.european = european_competition_of(s.club);
    s.list = build_fixture_list(s.club);
    draw_screen(s);
    int32_t holding = 0;  // the scroll icon held down
    for (;;) {
        // Paces the scrolling while an icon is held, at three hundredths of a second per pass.
        // Without it the list would run as fast as the loop.
        if (holding != 0) delay_hundredths(3);
        const int32_t code = poll_input();
        if (read_only_screen_left(code)) return;
        if (code == KEY_UP || code == KEY_DOWN) {
            // Drops key repeats that piled up during drawing, so the list does not run on after
            // the key is released.
            drain_input();
            scroll(s, code == KEY_UP ? -1 : 1);
            continue;
        }
        if (code == INPUT_LEFT_RELEASE) {
            if (holding != 0) {
                draw_scroll_icons(false, false);
                present_rect(305, 438, 347, 458);
            }
            holding = 0;
            continue;
        }
        // The held icon repeats only while the pointer is still on it. Sliding off pauses the
        // scrolling and sliding back resumes it, until the release clears `holding`.
        if (code == INPUT_NONE) {
            if (holding != 0 && hit_hotspots(pointer_state().x, pointer_state().y, BUTTONS.data()) == holding)
                scroll(s, holding == BUTTON_UP ? -1 : 1);
            continue;
        }
        const int32_t id = code == INPUT_LEFT_PRESS || code == INPUT_RIGHT_PRESS ? hit_button_table(BUTTONS.data()) : 0;
        // The right button moves a whole page per press and does not set `holding`, so it never
        // repeats. On anything but the two icons it is ignored.
        if (code == INPUT_RIGHT_PRESS) {
            if (id == BUTTON_UP || id == BUTTON_DOWN) {
                press_icon(id == BUTTON_UP ? UP_ICON : DOWN_ICON, id == BUTTON_UP ? UP_X : DOWN_X, ICON_Y);
                scroll(s, id == BUTTON_UP ? -FIXTURE_ROWS : FIXTURE_ROWS);
            }
            continue;
        }
        if (code != INPUT_LEFT_PRESS) continue;
        switch (id) {
            case BUTTON_UP:
            case BUTTON_DOWN:
                draw_scroll_icons(id == BUTTON_UP, id == BUTTON_DOWN);
                present_rect(305, 438, 347, 458);
                // The first step happens at the press itself; `holding` then lets the idle passes
                // carry on from there.
                scroll(s, id == BUTTON_UP ? -1 : 1);
                holding = id;
                break;
            case BUTTON_EXIT:
                press_read_only_screen_button(460, 438, 560, "Exit");
                return;
            case BUTTON_SELECT:
                press_read_only_screen_button(80, 438, 180, "Select Team");
                // Naming this list as the follow-up brings the player back here once a club has
                // been picked, and the new selection is read on entry.
                desk.follow_up_hotspot = SCREEN_CODES.fixture_list;
                desk.hotspot = SCREEN_CODES.select_club;
                return;
            case BUTTON_PRINT:
                select_font(&newfont8);
                set_colour(16);
                press_button_centred(SMALL_BUTTONS, 488, 54, 560, "Print", 524, 58);
                print_list(fixture_list_lines(s.club, s.list));
                // Draws the whole screen again after printing, which also shows the Print button
                // released.
                draw_screen(s);
                break;
            case BUTTON_ROWS:
                // The rows' hotspot starts at y 99 and each row takes 15 pixels: y 145 gives 46 /
                // 15, row 3. The 99 must match the hotspot table.
                if (open_row(s, (pointer_state().y - 99) / ROW_STEP)) return;
                break;
            default:
                break;
        }
    }
}

}  // namespace vlm2
