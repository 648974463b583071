// The journalist's question on the headless screen: the panel, its title
// for a long club name, the answer by key or by click, the reply and what
// it does to the fans' morale.
#include "news/journalist.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "club/game_text.h"
#include "common/fixed_text.h"
#include "platform/host.h"
#include "records/manager_slot.h"
#include "records/random.h"
#include "setup/load_file.h"
#include "shell/dialog_fixture.h"
#include "shell/dos/fonts.h"
#include "shell/dos/palette.h"
#include "shell/dos/screen.h"
#include "shell/dos/sound.h"
#include "shell/dos/sprites.h"
#include "shell/toolkit/text.h"
#include "shell/toolkit/widgets.h"
#include "support/run_end.h"
#include "support/test_world.h"
#include "support/text_log.h"
#include "top/journalist_panel.h"

namespace vlm2::test {
namespace {

class JournalistTest : public DialogTest {
public:
    void begin(const std::string& input) {
        start_dialog_screen("wait 100\n" + input + "\n", 4);
        set_game_text_path((built_game_directory() / "game.txt").string());
        build_test_world();
        manager_count = 1;
        current_manager = 0;
        current_slot().club = 3;
        journalist_prompts_seam.install(&screen_journalist_prompts());
    }
    void TearDown() override {
        journalist_prompts_seam.install(nullptr);
        game_text_block() = GameTextBlock{};
        set_game_text_path("game.txt");
        ButtonStyle = 0;
        DialogTest::TearDown();
    }
};

TEST_F(JournalistTest, TheTitleNamesTheClubAndTheQuestionIsDrawn) {
    const JournalistQuestion q = [] {
        build_test_world();
        current_manager = 0;
        current_slot().club = 3;
        return make_journalist_question(1);
    }();
    EXPECT_EQ(q.first_message, 176);
    EXPECT_EQ(q.speech_sample, 1);
    EXPECT_EQ(std::string(TEXT_JOURNALIST_TITLE) + q.club_name,
              "Journalist's Question for " + std::string(clubs[3].name, strnlen(clubs[3].name, 20)));
    ASSERT_EQ(q.question_args.size(), 1u);
    EXPECT_EQ(q.question_args[0].value, 3);
    EXPECT_EQ(make_journalist_question(15).first_message, 397);
    EXPECT_EQ(make_journalist_question(15).speech_sample, 14);
    EXPECT_EQ(make_journalist_question(15).question_args.size(), 4u);

    begin("key 1");
    speech_on = 1;
    seed_random(3, nullptr);
    const int32_t reply = ask_journalist_question(1);
    EXPECT_GE(reply, 176 + 5);
    EXPECT_LE(reply, 176 + 7);
    // The panel, its title band and text in colour 48 were presented.
    EXPECT_GT(presented(48, 164, 90, 476, 130), 0);
    EXPECT_GT(presented(48, 164, 145, 476, 180), 0);
    EXPECT_TRUE(sound_status().channel_busy[0]);  // speech sample 1
}

// The panel takes only an answer: a used-up script ends the run on it.
TEST_F(JournalistTest, AUsedUpScriptEndsTheRunOnThePanel) {
    begin("key esc\nwait 10\nmove 10 10\nclick left");
    EXPECT_TRUE(ends_run([] { ask_journalist_question(1); }));
    EXPECT_GT(presented(48, 164, 90, 476, 130), 0);  // still up
}

// A long club name: the whole title stands inside its band, whose ends
// show the band as a short name leaves them.
TEST_F(JournalistTest, ALongClubNamesTitleFitsItsBand) {
    const auto band_ends = [] {
        std::vector<uint8_t> ends;
        for (int y = 52; y <= 75; ++y)
            for (const int x0 : {141, 492})
                for (int x = x0; x < x0 + 7; ++x) ends.push_back(screen_buffer(0)[y * SCREEN_W + x]);
        return ends;
    };
    begin("key 1");
    set_text(clubs[3].name, "Cotterwick");
    ask_journalist_question(1);
    const std::vector<uint8_t> short_ends = band_ends();
    next_case();

    begin("key 1");
    set_text(clubs[3].name, "Baxencombe County");
    TextLog log;
    ask_journalist_question(1);
    keep_png("journalist-long-title");
    EXPECT_TRUE(log.has_exact("Journalist's Question for Baxencombe County")) << log.all();
    EXPECT_EQ(band_ends(), short_ends) << "the title runs into the ends of its band";
}

TEST_F(JournalistTest, KeyThreeAndAClickOnTheThirdBoxGiveTheSameReply) {
    const char* inputs[] = {
        "key 3",
        "move 300 270\nclick left",
        "key esc\nwait 10\nmove 600 20\nclick left\nwait 10\nmove 20 460\nclick left\nwait 10\nkey 3",
    };
    std::set<int32_t> replies;
    for (const char* input : inputs) {
        SCOPED_TRACE(input);
        begin(input);
        seed_random(11, nullptr);
        replies.insert(ask_journalist_question(2));
        next_case();
    }
    ASSERT_EQ(replies.size(), 1u);  // the same answer and the same draw
    const int32_t reply = *replies.begin();
    EXPECT_GE(reply, 193 + 5 + 3 * 2);
    EXPECT_LE(reply, 193 + 5 + 3 * 2 + 2);
}

TEST_F(JournalistTest, RepliesMoveTheFansMoraleAdjustmentWithinItsRange) {
    EXPECT_EQ(fan_morale_delta_of_reply(190), -5);
    EXPECT_EQ(fan_morale_delta_of_reply(209), -15);
    EXPECT_EQ(fan_morale_delta_of_reply(311), -20);
    EXPECT_EQ(fan_morale_delta_of_reply(343), 5);
    EXPECT_EQ(fan_morale_delta_of_reply(345), 0);
    EXPECT_EQ(fan_morale_delta_of_reply(181), 0);

    // Question 8, answer 4: every reply -20; many of them stop at -128.
    begin("key 4\nwait 5\nkey 4\nwait 5\nkey 4\nwait 5\nkey 4\nwait 5\nkey 4\nwait 5\nkey 4\nwait 5\nkey 4");
    int8_t& adjustment = current_slot().rating_adjustments[2];
    adjustment = -100;
    const int32_t reply = ask_journalist_question(8);
    EXPECT_GE(reply, 309);
    EXPECT_LE(reply, 311);
    EXPECT_EQ(adjustment, -120);
    for (int i = 0; i < 6; ++i) ask_journalist_question(8);
    EXPECT_EQ(adjustment, -128);
}

}  // namespace
}  // namespace vlm2::test
