// The English program driven headless through the tactics editor: a
// formation dragged into shape and saved, a move and a corner built step by
// step and saved, each loaded back; then both picked in the team talk with
// the formation as the club's, and the game saved. The files are read back
// byte for byte, the saved game with the game's own loader, and seeded
// matches of it, watched through the match-day driver, attempt the saved
// move and the saved corner under their names.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "club/training.h"
#include "common/fixed_text.h"
#include "e2e_saved_world.h"
#include "e2e_support.h"
#include "headless_prompts.h"
#include "match/engine/match_hooks.h"
#include "match/match_day.h"
#include "match/match_day_screens.h"
#include "records/club_records.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "records/tactic_records.h"
#include "support/png_reader.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

template <class Record>
bool read_record(const fs::path& path, Record& record, std::size_t& size) {
    const std::vector<std::uint8_t> bytes = read_bytes(path);
    size = bytes.size();
    if (bytes.size() != sizeof(Record)) return false;
    std::memcpy(&record, bytes.data(), sizeof(Record));
    return true;
}

// Snapshot pixels of a board point (the board's top-left at (14, 82)).
int board_pixel(const vlm2::test::PalettePicture& shot, int x, int y) {
    return shot.pixels[static_cast<std::size_t>((82 + y) * 640 + 14 + x)];
}

long pixels_of_colour(const vlm2::test::PalettePicture& shot, int colour, int x1, int y1, int x2, int y2) {
    long n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += shot.pixels[static_cast<std::size_t>(y * 640 + x)] == colour;
    return n;
}

// The banners a match shows, and its frames fed a kick-off.
class BannerLog final : public vlm2::MatchPresentation {
public:
    void show_move_banner(std::string_view text) override { texts.emplace_back(text); }
    std::vector<std::string> texts;
};
class KickOffClock final : public vlm2::MatchFrameClock {
public:
    void wait_frame() override { ++frames_; }
    vlm2::MatchInput read_input() override { return {frames_ == 3 ? 'K' : vlm2::INPUT_NONE, 0, 0}; }

private:
    int frames_ = 0;
};

constexpr int32_t FIRST_MATCH_SEED = 1, LAST_MATCH_SEED = 8;
constexpr int DEFENDER_MARKER = 24, PITCH = 21, STRIPE = 100, SHOT_ARROW = 18;

class TacticsEditorPath : public ::testing::Test {
protected:
    void SetUp() override { root_ = scratch_.path(); }
    void TearDown() override {
        if (started_here_) vlm2::e2e::stop_game_here();
    }
    fs::path game() const { return root_ / "game"; }
    vlm2::test::ScratchDir scratch_{"e2e-tactics"};
    fs::path root_;
    bool started_here_ = false;
};

TEST_F(TacticsEditorPath, FormationMoveAndCornerAreDrawnSavedLoadedAndPicked) {
    vlm2::e2e::write_script_skipping_intro(VLM2E_SCRIPTS, "bench-tactics-editor.txt", root_ / "script.txt");
    ASSERT_EQ(vlm2::e2e::run_headless(VLM2E_PROGRAM, game(), root_ / "script.txt"), 0);

    // The formation: one whole record under the first user number.
    vlm2::Formation f{};
    std::size_t size = 0;
    ASSERT_TRUE(read_record(game() / "vlme0020.for", f, size)) << size;
    EXPECT_EQ(vlm2::text_of(f.name), "My 352");
    EXPECT_EQ(f.file_number, 20);
    EXPECT_EQ(f.defenders, 3);
    EXPECT_EQ(f.midfielders, 5);
    EXPECT_EQ(f.attackers, 2);
    EXPECT_EQ(f.sets[5].position[1].x, 130);
    EXPECT_EQ(f.sets[5].position[1].y, 40);
    EXPECT_EQ(f.sets[18].position[9].x, 260);
    EXPECT_EQ(f.sets[18].position[9].y, 100);
    // Only the dragged players moved: the rest of the sets are the 4 4 2's.
    vlm2::Formation base{};
    ASSERT_TRUE(read_record(game() / "vlme0000.for", base, size));
    EXPECT_EQ(std::memcmp(&f.sets[27], &base.sets[27], sizeof f.sets[27]), 0);
    EXPECT_EQ(f.sets[5].position[2].x, base.sets[5].position[2].x);

    // Loaded back, area 5 shows the second player where he was dropped.
    vlm2::test::PalettePicture loaded;
    ASSERT_TRUE(vlm2::test::read_palette_png(game() / "te-loaded.png", loaded));
    ASSERT_EQ(loaded.pixels.size(), 640u * 480);
    EXPECT_EQ(board_pixel(loaded, 130 - 4, 40 + 3), DEFENDER_MARKER);
    const int left_behind = board_pixel(loaded, 105 - 4, 52 + 3);
    EXPECT_TRUE(left_behind == PITCH || left_behind == STRIPE) << left_behind;

    // The move: a pass to the tenth, who dribbles and shoots in the third step.
    vlm2::TacticMove m{};
    ASSERT_TRUE(read_record(game() / "vlme0020.mov", m, size)) << size;
    EXPECT_EQ(vlm2::text_of(m.name), "My Move");
    EXPECT_EQ(vlm2::text_of(m.formation_name), "My 352");
    EXPECT_EQ(m.step_count, 3);
    EXPECT_TRUE(vlm2::is_valid_tactic_move(m));
    EXPECT_EQ(m.steps[0].position_set, 5);
    EXPECT_EQ(m.steps[0].ball_holder, 6);
    for (int p = 0; p < 11; ++p) EXPECT_EQ(m.involved[p], p == 6 || p == 7 || p == 9 ? 1 : 0) << p;
    EXPECT_EQ(m.steps[1].action[6], vlm2::MOVE_PASS);
    EXPECT_EQ(m.steps[1].ball_flag[9], vlm2::BALL_RECEIVES);
    EXPECT_EQ(m.steps[1].x[9], 330);
    EXPECT_EQ(m.steps[1].y[9], 70);
    EXPECT_EQ(m.steps[2].ball_holder, 9);
    EXPECT_EQ(m.steps[2].action[9], vlm2::MOVE_MOVE);
    EXPECT_EQ(m.steps[2].x[9], 360);
    EXPECT_EQ(m.steps[3].action[9], vlm2::MOVE_SHOOT);

    // The corner: the sixth on the top flag, a pass to the ninth, his shot.
    vlm2::TacticMove c{};
    ASSERT_TRUE(read_record(game() / "vlme0020.set", c, size)) << size;
    EXPECT_EQ(vlm2::text_of(c.name), "My Corner");
    EXPECT_EQ(c.step_count, 2);
    EXPECT_TRUE(vlm2::is_valid_tactic_move(c));
    EXPECT_EQ(c.steps[0].position_set, vlm2::SET_TAKING_TOP_CORNER);
    EXPECT_EQ(c.steps[0].ball_holder, 5);
    EXPECT_EQ(c.steps[0].x[5], vlm2::BOARD_TOP_CORNER_FLAG.x);
    EXPECT_EQ(c.steps[0].y[5], vlm2::BOARD_TOP_CORNER_FLAG.y);
    EXPECT_EQ(c.steps[0].x[8], 350);
    EXPECT_EQ(c.steps[0].y[8], 115);
    EXPECT_EQ(c.steps[1].action[5], vlm2::MOVE_PASS);
    EXPECT_EQ(c.steps[1].ball_flag[8], vlm2::BALL_RECEIVES);
    EXPECT_EQ(c.steps[2].position_set, vlm2::SET_TAKING_TOP_CORNER);
    EXPECT_EQ(c.steps[2].action[8], vlm2::MOVE_SHOOT);

    // Each loaded back on its last step: the shot's arrow is on the board.
    for (const char* name : {"te-move-loaded.png", "te-set-loaded.png"}) {
        vlm2::test::PalettePicture shot;
        ASSERT_TRUE(vlm2::test::read_palette_png(game() / name, shot)) << name;
        ASSERT_EQ(shot.pixels.size(), 640u * 480) << name;
        EXPECT_GT(pixels_of_colour(shot, SHOT_ARROW, 300, 82, 421, 323), 10) << name;
    }

    // The saved game keeps both picks.
    started_here_ = true;
    vlm2::e2e::start_game_here(game());
    vlm2::e2e::load_saved_game("Tactics");
    vlm2::ManagerSlot& slot = vlm2::manager_slots[0];
    EXPECT_EQ(vlm2::text_of(slot.moves[0]), "My Move");
    EXPECT_EQ(vlm2::text_of(slot.set_pieces[0]), "My Corner");
    // The club plays the formation the move was built on: a move's men are
    // its formation's entries, so only there do they stand at its set-up.
    EXPECT_EQ(vlm2::text_of(vlm2::clubs[static_cast<std::size_t>(slot.club)].formation_name), "My 352");

    // Seeded matches of that game, watched through the match-day driver,
    // attempt them; the club's moves and set pieces trained in full. A few
    // seeds, so that the check does not hang on one seed's run of play.
    slot.training_levels[vlm2::TRAINING_MOVES] = 100;
    slot.training_levels[vlm2::TRAINING_SET_PIECES] = 100;
    const int home = slot.club;
    int away = -1;
    for (int c = 0; c < vlm2::LEAGUE_CLUBS && away < 0; ++c)
        if (c != home &&
            vlm2::clubs[static_cast<std::size_t>(c)].division == vlm2::clubs[static_cast<std::size_t>(home)].division)
            away = c;
    ASSERT_GE(away, 0);
    slot.opponent = away;
    slot.tie_kind = 0;
    slot.first_leg_score = 0;
    const vlm2::ManagerSlot before_match = slot;
    vlm2::HeadlessTurnPrompts prompts{vlm2::SquadChoice::Exit, vlm2::MatchStart::KickOff};
    vlm2::ScopedSeam<vlm2::TurnPrompts> prompts_seam{vlm2::turn_prompts_seam, prompts};
    BannerLog banners;
    vlm2::ScopedSeam<vlm2::MatchPresentation> banner_seam{vlm2::match_presentation_seam, banners};
    vlm2::MatchDayScreens quiet;
    vlm2::ScopedSeam<vlm2::MatchDayScreens> screens_seam{vlm2::match_day_screens_seam, quiet};
    int move_attempts = 0, corner_attempts = 0;
    std::string shown;
    for (int32_t seed = FIRST_MATCH_SEED; seed <= LAST_MATCH_SEED && (move_attempts == 0 || corner_attempts == 0);
         ++seed) {
        slot = before_match;
        slot.stage = 4;
        slot.match_state = -1;
        vlm2::RNG_STATE = seed;
        KickOffClock clock;
        vlm2::ScopedSeam<vlm2::MatchFrameClock> clock_seam{vlm2::match_frame_clock_seam, clock};
        banners.texts.clear();
        vlm2::play_match(home, away);
        shown += "seed " + std::to_string(seed) + ":";
        for (const std::string& text : banners.texts) {
            move_attempts += text == "Attempting My Move Move";
            corner_attempts += text == "Attempting My Corner Set Piece";
            if (!text.empty()) shown += " " + text;
        }
        shown += "\n";
    }
    EXPECT_GT(move_attempts, 0) << shown;
    EXPECT_GT(corner_attempts, 0) << shown;
}

}  // namespace
