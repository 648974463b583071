// The long clock: the English program played headless through a whole
// season as a person plays it. A new game from the title; then, sitting
// after sitting, the game loaded from the title, the team put right in Team
// Selection when a banned or unfit player stands in the match squad, and
// day after day the chairman's office visited, Start Match, OK on Match
// Details, Instant and Exit on the Final Result box; the game saved and the
// program left. What each sitting saved is read back with the game's own
// loader, as the person reads the screen, to see what the next sitting must
// do. At the season's end "Next Season" starts the second season. A manager
// who visits the chairman is never sacked for ignoring him; one who never
// goes is.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "e2e_pictures.h"
#include "e2e_saved_world.h"
#include "e2e_scripts.h"
#include "e2e_support.h"
#include "match/squad_check.h"
#include "records/calendar.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "season/team_selection.h"
#include "setup/packed_files.h"
#include "support/png_reader.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* GAME_NAME = "Clock";
constexpr int DAYS_A_SITTING = 12;
constexpr int MOST_SITTINGS = 80;

// What a sitting found in the saved game.
struct Seen {
    bool saved = false;
    int season = -1;
    int day = -1;
    int club = -1;
    int summons = 0;
    int opinion = 0;
    bool leaving = false;
    int league_played = 0;  // league matches of his club this season
    // Swaps of Team Selection rows that put the match squad right.
    std::vector<std::pair<int, int>> swaps;
};

using vlm2::e2e::ctrl_key;
using vlm2::e2e::day_script;
using vlm2::e2e::new_game_script;
using vlm2::e2e::next_season_script;
using vlm2::e2e::team_fix_script;

std::string load_game_script() {
    return "wait 500\nsnapshot title.png\nkey l\nwait 300\nmove 100 172\nclick left\nwait 10\nclick left\nwait 2000\n";
}

// Save And Quit under the game's name; Yes to replacing the file a
// sitting before saved, and Quit in the box that follows the save.
std::string save_and_quit_script(bool replacing) { return vlm2::e2e::save_and_quit_script(GAME_NAME, replacing); }

// A look at the manager's file as a person takes one between matches: a
// player's card from Player Information and back, the office's Club File
// with Transfer History and back, the Manager and Misc pages, and Esc to
// the office, where the sitting saves. Nothing here changes the game.
std::string records_visit_script() {
    return "key alt+f5\nwait 300\nmove 100 120\nwait 20\nclick left\nwait 300\nsnapshot card.png\nkey esc\n"
           "wait 200\nkey x\nwait 300\nmove 430 205\nwait 50\nclick left\nwait 300\nsnapshot club-records.png\n"
           "key t\nwait 300\nsnapshot transfer-history.png\nkey x\nwait 300\nkey m\nwait 300\n"
           "snapshot manager-records.png\nkey s\nwait 300\nsnapshot misc.png\nkey esc\nwait 300\n";
}

// A look round the changing room between matches: Individual Training and
// the tactics board opened by their keys and left by Esc, each changing
// nothing, so the sitting saves what it played.
std::string changing_room_visit_script() {
    return ctrl_key("f4") + "wait 1500\nsnapshot training.png\nkey esc\nwait 500\n" + ctrl_key("f3") +
           "wait 1500\nsnapshot tactics-board.png\nkey esc\nwait 500\nsnapshot changing-room.png\n";
}

// A look at the Ground Improvements screen from the navigation bar's key,
// left by Esc to the main screen with nothing planned.
std::string ground_visit_script() {
    return "key alt+f2\nwait 500\nsnapshot ground-improvements.png\nkey esc\nwait 500\nsnapshot ground-left.png\n";
}

// True when a picture shows the title screen: its logo rows are those of
// the title as the sitting's start pictured it.
bool at_title(const fs::path& shot_path, const fs::path& title_path) {
    vlm2::test::PalettePicture shot, title;
    if (!vlm2::test::read_palette_png(shot_path, shot) || !vlm2::test::read_palette_png(title_path, title))
        return false;
    if (shot.pixels.size() != 640u * 480 || title.pixels.size() != shot.pixels.size()) return false;
    long same = 0;
    for (std::size_t i = 0; i < 50 * 640; ++i) same += shot.pixels[i] == title.pixels[i];
    return same > 50 * 640 * 9 / 10;
}

// True when most of a picture below the navigation bar is the newspaper's.
bool on_newspaper(const fs::path& shot_path) {
    vlm2::test::PalettePicture shot;
    if (!vlm2::test::read_palette_png(shot_path, shot) || shot.pixels.size() != 640u * 480) return false;
    const fs::path p = fs::path(VLM2E_DATA) / "news.pic";
    std::vector<std::uint8_t> pic(640 * 480);
    std::FILE* f = std::fopen(p.c_str(), "rb");
    if (!f) return false;
    std::array<char, 3> magic{};
    const bool packed = std::fread(magic.data(), 1, 3, f) == 3 && std::memcmp(magic.data(), "PAK", 3) == 0;
    std::rewind(f);
    const std::size_t n = packed ? vlm2::unpack_pak_stream(f, std::as_writable_bytes(std::span(pic)))
                                 : std::fread(pic.data(), 1, pic.size(), f);
    std::fclose(f);
    vlm2::set_packed_stream(nullptr);  // a later file may get the same FILE address
    if (n < pic.size()) return false;
    long same = 0;
    for (std::size_t i = 43 * 640; i < pic.size(); ++i) same += shot.pixels[i] == pic[i];
    return same > static_cast<long>(pic.size() - 43 * 640) / 2;
}

class LongClock : public ::testing::Test {
protected:
    void SetUp() override { root_ = scratch_.path(); }

    void run(const std::string& script) {
        vlm2::e2e::write_text_skipping_intro(script, root_ / "script.txt");
        vlm2::e2e::run_headless(VLM2E_PROGRAM, root_ / "game", root_ / "script.txt");
    }

    std::vector<char> saved_bytes() const {
        std::ifstream in(root_ / "game" / "vlme0001.sve", std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    }

    // The saved game read back in this process.
    Seen look() {
        Seen seen;
        vlm2::e2e::start_game_here(root_ / "game");
        vlm2::list_saved_games();
        vlm2::set_text(vlm2::current_save_header.game_name, GAME_NAME);
        if (vlm2::set_save_slot_names() == 1 && vlm2::load_game() == 1) {
            seen.saved = true;
            const vlm2::ManagerSlot& slot = vlm2::manager_slots[0];
            seen.season = vlm2::calendar.season;
            seen.day = vlm2::calendar.day;
            seen.club = slot.club;
            seen.summons = slot.chairman_summons;
            seen.opinion = slot.confidence[0];
            seen.leaving = slot.leaving != 0;
            if (slot.club >= 0 && slot.club < vlm2::ALL_CLUBS)
                seen.league_played = vlm2::clubs[static_cast<std::size_t>(slot.club)].league_matches_played;
            seen.swaps = vlm2::e2e::match_squad_swaps(slot.club);
        }
        vlm2::e2e::stop_game_here();
        return seen;
    }

    // Sittings until the second season has begun (and as many more as asked
    // for), the manager has gone, or the sittings run out; what the last
    // sitting saved.
    Seen play_season(bool visit_chairman, int sittings_into_second_season = 0) {
        run(new_game_script() + save_and_quit_script(false));
        Seen seen = look();
        EXPECT_TRUE(seen.saved) << "the new game was not saved";
        int into_second = 0;
        for (int sitting = 0; sitting < MOST_SITTINGS && seen.saved; ++sitting) {
            if (seen.season > 0 && into_second++ == sittings_into_second_season) break;
            first_club_ = first_club_ < 0 ? seen.club : first_club_;
            std::string script = load_game_script() + vlm2::e2e::team_fix_script(seen.swaps);
            // Ignoring the chairman, the days near his summons are played one a
            // sitting, so that the last save before the end shows them.
            const int days = visit_chairman || seen.day < 30 ? DAYS_A_SITTING : 1;
            for (int d = 0; d < days; ++d) script += day_script(visit_chairman);
            // The last day of the season: on to the next one.
            if (seen.day >= 300) script += next_season_script();
            // The first sitting ends with a look round the changing room.
            const bool visiting_changing_room = !changing_room_visited_;
            if (visiting_changing_room) script += changing_room_visit_script() + ground_visit_script();
            changing_room_visited_ = true;
            // The first sitting of the second season ends with a look at the records.
            const bool visiting_records = seen.season > 0 && !records_visited_;
            // The computer clubs' bids that came with the last day are turned
            // down first, should their boxes stand (R does nothing without one).
            if (visiting_records) script += vlm2::e2e::turn_down_bids_script() + records_visit_script();
            records_visited_ = records_visited_ || visiting_records;
            const std::vector<char> before = saved_bytes();
            const fs::path end = root_ / "game" / "end.png";
            fs::remove(end);
            run(script + "snapshot end.png\n" + save_and_quit_script(true));
            const Seen next = look();
            if (saved_bytes() == before) {
                // The game over: the sitting ended on the sacked manager's
                // newspaper or the title (where its later keys may even
                // have left the program before its last picture) and saved
                // nothing.
                sacked_ = !fs::exists(end) || at_title(end, root_ / "game" / "title.png") || on_newspaper(end);
                EXPECT_TRUE(sacked_) << "a sitting from day " << seen.day << " saved nothing\n" << trace_;
                return seen;
            }
            trace_ += "day " + std::to_string(next.day) + " of season " + std::to_string(next.season) + ": summons " +
                      std::to_string(next.summons) + ", opinion " + std::to_string(next.opinion) + "\n";
            seen = next;
        }
        return seen;
    }

    vlm2::test::ScratchDir scratch_{"e2e-clock"};
    fs::path root_;
    int first_club_ = -1;
    bool sacked_ = false;
    bool records_visited_ = false;
    bool changing_room_visited_ = false;
    std::string trace_;  // what each sitting saved
};

TEST_F(LongClock, VisitingTheChairmanTheManagerSeesTheSecondSeason) {
    const Seen end = play_season(true, 1);
    ASSERT_TRUE(end.saved);
    EXPECT_FALSE(sacked_) << "sacked after day " << end.day << "\n" << trace_;
    EXPECT_EQ(end.season, 1) << trace_;
    EXPECT_EQ(end.club, first_club_);
    EXPECT_EQ(end.summons, 0);
    // A sitting into the second season: his club has played in its league.
    EXPECT_GT(end.day, 5) << trace_;
    EXPECT_GT(end.league_played, 0) << trace_;

    // The records looked at in the second season: each page drawn whole,
    // Club Records with the first season's history row and Manager Records
    // with that season's line (at the club he still manages: no club line).
    ASSERT_TRUE(records_visited_);
    const auto page = [this](const char* name) {
        vlm2::test::PalettePicture p;
        EXPECT_TRUE(vlm2::test::read_palette_png(root_ / "game" / name, p)) << name;
        return p;
    };
    // The colours of a rectangle: one for an empty band, more where text stands.
    const auto colours = [](const vlm2::test::PalettePicture& p, int x1, int y1, int x2, int y2) {
        std::array<bool, 256> seen{};
        if (p.pixels.size() != 640u * 480) return 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) seen[p.pixels[static_cast<std::size_t>(y * 640 + x)]] = true;
        return static_cast<int>(std::count(seen.begin(), seen.end(), true));
    };
    // The changing room's screens looked at in the first sitting: Individual
    // Training's squad table, the tactics board's pitch, and the room again.
    ASSERT_TRUE(changing_room_visited_);
    const auto training = page("training.png"), board = page("tactics-board.png"), room = page("changing-room.png");
    EXPECT_GT(colours(training, 50, 125, 440, 380), 3) << "the squad's rows and skills";
    EXPECT_GT(colours(board, 20, 90, 410, 320), 3) << "the pitch with its markers";
    EXPECT_NE(board.pixels, room.pixels) << "Esc left the tactics board";
    EXPECT_NE(training.pixels, room.pixels) << "Esc left Individual Training";
    EXPECT_NE(training.pixels, board.pixels);
    // The ground's screen over the main screen, then the main screen again.
    const auto improvements = page("ground-improvements.png"), left = page("ground-left.png");
    EXPECT_GT(colours(improvements, 46, 246, 594, 436), 3) << "the building buttons";
    EXPECT_GT(vlm2::e2e::pixels_changed(improvements, left, 46, 246, 594, 436), 20'000) << "Esc left the screen";
    const auto card = page("card.png"), club = page("club-records.png"), history = page("transfer-history.png");
    const auto manager = page("manager-records.png"), misc = page("misc.png");
    EXPECT_GT(colours(club, 40, 330, 600, 343), 1) << "the first season's history row";
    EXPECT_EQ(colours(club, 40, 344, 600, 357), 1) << "one season played, one row";
    EXPECT_GT(colours(manager, 30, 180, 600, 193), 1) << "the first season's line";
    EXPECT_EQ(colours(manager, 30, 194, 400, 207), 1) << "one season, no club line (the pointer stands further right)";
    EXPECT_GT(colours(misc, 380, 132, 579, 145), 1) << "the chairman's bar";
    EXPECT_GT(colours(history, 20, 50, 620, 100), 1) << "the transfer history's headers";
    EXPECT_GT(colours(card, 40, 60, 600, 420), 2);
}

TEST_F(LongClock, IgnoringTheChairmanTheManagerIsSacked) {
    const Seen end = play_season(false);
    EXPECT_TRUE(sacked_) << trace_;
    // The last save before the sacking, in the first autumn: the summons
    // ignored and the chairman's opinion run down.
    EXPECT_EQ(end.summons, 2) << trace_;
    EXPECT_LT(end.opinion, 50) << trace_;
    EXPECT_LT(end.day, 150) << trace_;
}

}  // namespace
