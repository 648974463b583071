// The assistant manager as a manager meets him, through Team Selection's
// "Asst Manager": his opinions of the line-up (two a week), his formation
// advice with Accept, and his training programme with its tick boxes and
// warnings; and the choice of his standard formation by itself.
#include "squad/assistant_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "records/calendar.h"
#include "season/weekly_update.h"
#include "shell/toolkit/screen_codes.h"
#include "squad/squad_fixture.h"
#include "support/text_log.h"

namespace vlm2::test {
namespace {

// What he says, in order.
class RecordingVoice final : public AssistantVoice {
public:
    // The text is kept as a std::string of its own, since say() gets only a view, which need not
    // outlive the call.
    struct Said {
        std::string text;
        int32_t sample;
    };
    std::vector<Said> said;
    void say(std::string_view text, int32_t sample) override { said.push_back({std::string(text), sample}); }
};

constexpr int MENU_X = 320, TEAM_CHANGE_Y = 182, FORMATION_Y = 218, TRAINING_Y = 254;

// Desk -> changing room -> Team Selection -> Asst Manager.
std::string to_assistant() {
    // Ctrl is held down around F2 to reach the changing room; the waits give each screen time to
    // open before the next click.
    return "wait 200\ndown lctrl\nwait 5\nkey f2\nwait 30\nup lctrl\nwait 200\n" + click_at(230, 140) + "wait 200\n" +
           click_at(549, 240) + "wait 200\n";
}

// The voice records nothing until a test puts it in the seam with a ScopedSeam, so that must stand
// before run(). Its record goes on through several runs in one test unless the test clears it.
class AssistantTest : public SquadScreenTest {
protected:
    // The menu's buttons pressed in turn, then Esc.
    void run(const std::string& script) {
        // Every script starts from the desk, so a test that runs a second one resets desk_state()
        // first.
        add_script(to_assistant() + script + "key esc\nwait 100\n");
        run_desk_until_end();
    }
    std::string press(int y) { return click_at(MENU_X, y) + "wait 100\n"; }
    RecordingVoice voice;
};

TEST_F(AssistantTest, TwoOpinionsAWeekThenHeIsNotSure) {
    start_game(1);
    ScopedSeam<AssistantVoice> scope{assistant_voice_seam, voice};
    Club& club = own_club();
    // The best player of the squad sits among the reserves.
    for (int k = 1; k <= 10; ++k) at_slot(16).set_skill(k, 99);
    at_slot(16).position = POSITION_MIDFIELDER;
    // With the week's count at zero both opinions are still to be had; the third press in the same
    // run then meets the limit.
    current_slot().lineup_opinions = 0;
    run(press(TEAM_CHANGE_Y) + press(TEAM_CHANGE_Y) + press(TEAM_CHANGE_Y));
    ASSERT_EQ(voice.said.size(), 3u);
    const std::string named = std::string(text_of(at_slot(16).surname)) + " ought to be in your team, Boss";
    EXPECT_EQ(voice.said[0].text, named);
    EXPECT_EQ(voice.said[0].sample, 133);
    EXPECT_EQ(voice.said[1].text, named);
    EXPECT_EQ(voice.said[2].text, "I'm not sure, Boss");
    EXPECT_EQ(voice.said[2].sample, 140);
    // The refused third request is not counted: the count stays at 2.
    EXPECT_EQ(current_slot().lineup_opinions, 2);

    // A new week; with the best eleven picked all is well.
    current_slot().lineup_opinions = 0;
    // The whole order is taken before the squad is written, because the loops below overwrite the
    // squad it is worked out from. The list has to reach squad_size entries, as the second loop
    // reads the reserves from it too.
    const std::vector<int32_t> best = best_eleven_order(current_slot().club);
    for (int s = 0; s < 11; ++s) club.squad[s] = static_cast<int16_t>(best[static_cast<std::size_t>(s)]);
    for (int s = 11; s < club.squad_size; ++s) club.squad[s] = static_cast<int16_t>(best[static_cast<std::size_t>(s)]);
    voice.said.clear();
    desk_state() = DeskState{};
    run(press(TEAM_CHANGE_Y));
    ASSERT_EQ(voice.said.size(), 1u);
    EXPECT_EQ(voice.said[0].text, "It seems OK to me, Boss");
    EXPECT_EQ(voice.said[0].sample, 134);
}

TEST_F(AssistantTest, AcceptingTheAdvicePlaysTheFormation) {
    start_game(1);
    ScopedSeam<AssistantVoice> scope{assistant_voice_seam, voice};
    ManagerSlot& slot = current_slot();
    const int32_t opponent = slot.club == 5 ? 6 : 5;
    // An away match is held as the complement of the opponent's number, so club 5 is stored as -6.
    slot.opponent = ~opponent;
    // The day that makes v = 54: "3 6 1".
    const int32_t base = opponent + clubs[static_cast<std::size_t>(opponent)].squad[0];
    // Solves (base + day) % 55 == 54 for the day. 54 - base is usually negative and % keeps the
    // sign, hence the second + 55 and % 55. With base 105: -51, then 4, then day 59, and 105 + 59
    // = 164 leaves 54. The last + 55 puts the day between 55 and 109. The assertion below checks
    // that the advice really follows this sum.
    calendar.day = ((54 - base) % 55 + 55) % 55 + 55;
    ASSERT_EQ(formation_advice_value(opponent), 54);
    TextLog log;
    run(press(FORMATION_Y) + "key a\nwait 100\n");
    EXPECT_TRUE(
        log.has_exact("Try 3-6-1 against " + std::string(text_of(clubs[static_cast<std::size_t>(opponent)].name))))
        << log.all();
    const Club& club = own_club();
    EXPECT_EQ(text_of(club.formation_name), "3 6 1");
    EXPECT_EQ(text_of(slot.formation.name), "3 6 1");
    EXPECT_EQ(club.defenders, 3);
    EXPECT_EQ(club.midfielders, 6);
    EXPECT_EQ(club.attackers, 1);
    EXPECT_EQ(slot.formation.defenders, 3);

    // Cancel leaves it; with no match today he says so.
    calendar.day += 1;
    // One day later the value wraps from 54 to 0, which stands for "4 4 2". Advice taken in spite
    // of Cancel would therefore show as a changed formation name.
    desk_state() = DeskState{};
    run(press(FORMATION_Y) + "key c\nwait 100\n");
    EXPECT_EQ(text_of(club.formation_name), "3 6 1");
    slot.opponent = NO_OPPONENT;
    desk_state() = DeskState{};
    run(press(FORMATION_Y));
    // The voice was not cleared between the three runs, so a single entry also proves that giving
    // the advice twice said nothing through it.
    ASSERT_EQ(voice.said.size(), 1u);
    EXPECT_EQ(voice.said[0].text, "There's no game today, Boss");
    EXPECT_EQ(voice.said[0].sample, SPEECH_NO_GAME_TODAY);
}

// A coach of any skill in place `place`, from the staff pool's entry `number`.
void hire_coach(ManagerSlot& ms, int place, int number, const char* name) {
    // The place holds the number of a staff pool entry, so the name and speciality are set in the
    // pool.
    ms.coaches[place] = static_cast<uint8_t>(number);
    StaffMember& m = ms.staff_pool[static_cast<std::size_t>(number)];
    set_text(m.name, name);
    m.speciality = 11;
    // The count only grows: filling place 0 after place 3 leaves it at 4.
    ms.coach_count = static_cast<uint8_t>(std::max<int>(ms.coach_count, place + 1));
}

class TrainingProgrammeTest : public AssistantTest {
protected:
    // The game is started here, before the slot is touched, so these tests do not call start_game
    // themselves. Clearing the assignments and the weekly check leaves each player free to be
    // proposed and the first request open.
    void SetUp() override {
        start_game(1);
        ManagerSlot& ms = current_slot();
        std::fill(std::begin(ms.trainee_assignment), std::end(ms.trainee_assignment), 0);
        ms.coach_count = 0;
        ms.assistant_training_check = 0;
    }
    void run_programme(const std::string& script) { run(press(TRAINING_Y) + script); }
};

TEST_F(TrainingProgrammeTest, WithoutACoachThereIsNoTraining) {
    ScopedSeam<AssistantVoice> scope{assistant_voice_seam, voice};
    run_programme("");
    ASSERT_EQ(voice.said.size(), 1u);
    EXPECT_EQ(voice.said[0].text, "You can't do any training\nif you don't have a coach!");
    EXPECT_EQ(voice.said[0].sample, SPEECH_NO_COACH);
    bool programme = false;
    // The log is searched to show that the programme's own handler ran, and that the message did
    // not come from an earlier screen.
    for (const DeskPass& p : desk_pass_log()) programme = programme || p.handler == "assistant_training_programme";
    EXPECT_TRUE(programme);
}

TEST_F(TrainingProgrammeTest, ATickedRowWritesItsAssignmentAndATooSmallStaffIsNoted) {
    ScopedSeam<AssistantVoice> scope{assistant_voice_seam, voice};
    ManagerSlot& ms = current_slot();
    hire_coach(ms, 0, 3, "Tolley");
    // Any value but zero would do: it lets the check below see that writing an assignment sets the
    // coach's weeks back to 0.
    ms.coach_weeks[0] = 9;
    // Everyone short of fitness: each proposal is Fitness.
    for (int s = 0; s < own_club().squad_size; ++s) at_slot(s).set_skill(SKILL_FITNESS, 60);
    TextLog log;
    // The first row ticked, then OK.
    run_programme(click_at(64, 122 + 5) + "wait 50\nkey o\nwait 100\n");
    // Which player stands in the first row is not assumed; he is found by his assignment, and his
    // surname is then looked for in the drawn text.
    int written = 0, slot_written = -1;
    for (int s = 0; s < own_club().squad_size; ++s)
        if (ms.trainee_assignment[s] != 0) {
            ++written;
            slot_written = s;
        }
    ASSERT_EQ(written, 1);
    // The training and the coach's place are both stored plus one, the place times 16, so 0 is
    // left to mean no assignment. Training 5 with the coach in place 0 gives 6 + 16 = 22.
    EXPECT_EQ(ms.trainee_assignment[slot_written], (5 + 1) + 16 * (0 + 1));
    EXPECT_EQ(ms.coach_weeks[0], 0);
    EXPECT_TRUE(log.has(text_of(at_slot(slot_written).surname)));
    EXPECT_TRUE(log.has_exact("Fitness"));
    // One coach for more than seven men.
    ASSERT_EQ(voice.said.size(), 1u);
    EXPECT_EQ(voice.said[0].sample, SPEECH_ANOTHER_COACH);

    // A second request the same week.
    voice.said.clear();
    // Only the desk is reset, not assistant_training_check, so this request still falls in the
    // same week.
    desk_state() = DeskState{};
    run_programme("");
    ASSERT_EQ(voice.said.size(), 1u);
    EXPECT_EQ(voice.said[0].text, "I'm not sure, Boss");
}

TEST_F(TrainingProgrammeTest, AnOverloadedCoachIsNamed) {
    ScopedSeam<AssistantVoice> scope{assistant_voice_seam, voice};
    ManagerSlot& ms = current_slot();
    for (int place = 0; place < 4; ++place) hire_coach(ms, place, 10 + place, place == 0 ? "Bramble" : "Other");
    // Four coaches at seven men each cover 28 players. A larger squad could bring the warning
    // about too few coaches instead of the one tested here.
    ASSERT_LE(own_club().squad_size, 28);
    // Eight men with the first coach already.
    for (int s = 0; s < 8; ++s) ms.trainee_assignment[s] = training_assignment(2, 0);
    run_programme("key o\nwait 100\n");
    ASSERT_EQ(voice.said.size(), 1u);
    EXPECT_EQ(voice.said[0].text, "coach Bramble is working too hard.\nReduce the number of men he's training.");
    EXPECT_EQ(voice.said[0].sample, SPEECH_COACH_TOO_HARD);
    // Nothing was ticked: nothing new written.
    for (int s = 8; s < own_club().squad_size; ++s) EXPECT_EQ(ms.trainee_assignment[s], 0);
}

TEST_F(TrainingProgrammeTest, NothingToProposeWhenEveryoneHasAnAssignment) {
    ScopedSeam<AssistantVoice> scope{assistant_voice_seam, voice};
    ManagerSlot& ms = current_slot();
    hire_coach(ms, 0, 3, "Tolley");
    // With no player at 0 there is no row to propose, although a coach is there.
    for (int s = 0; s < own_club().squad_size; ++s) ms.trainee_assignment[s] = training_assignment(1, 0);
    run_programme("");
    ASSERT_EQ(voice.said.size(), 1u);
    EXPECT_EQ(voice.said[0].sample, SPEECH_NOTHING_TO_DO);
}

}  // namespace

TEST(AssistantRules, TheWeightedRowOfTheStandardFormations) {
    int sum = 0;
    for (const StandardFormation& f : STANDARD_FORMATIONS) sum += f.weight;
    // The weights must add up to the total, or some values would fall outside the rows.
    EXPECT_EQ(sum, STANDARD_WEIGHTS);
    // The cases stand at the edges of rows: 14 is the last value of "4 4 2" and 15 the first of "4
    // 3 3", so a boundary moved by one fails.
    struct Case {
        int v;
        const char* name;
    } cases[] = {{0, "4 4 2"},  {14, "4 4 2"}, {15, "4 3 3"}, {19, "4 3 3"},
                 {20, "4 2 4"}, {53, "5 4 1"}, {54, "3 6 1"}};
    for (const Case& c : cases)
        EXPECT_STREQ(STANDARD_FORMATIONS[static_cast<std::size_t>(standard_formation_row(c.v))].name, c.name) << c.v;
}

}  // namespace vlm2::test
