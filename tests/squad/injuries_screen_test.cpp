// The injuries screen through the desk of a new game: the message when no
// one is hurt, the first nine of twelve in squad order, an injury still
// waiting for its diagnosis, the unfit, and the physio's weekly remark.
#include "squad/injuries_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "club/staff_contracts.h"
#include "common/fixed_text.h"
#include "records/calendar.h"
#include "records/manager_slot.h"
#include "shell/toolkit/screen_codes.h"
#include "squad/squad_fixture.h"
#include "support/text_log.h"

namespace vlm2::test {
namespace {

// Runs the injuries screen through a desk pass and judges it by the text it drew. SetUp gives a
// one-manager game whose whole squad is healthy and fit, so a test lists only the players it then
// marks by squad slot. Each test builds its TextLog before enter(), because the whole visit, from
// the first wait to the closing keys, happens inside that call.
class InjuriesScreenTest : public SquadScreenTest {
protected:
    void SetUp() override {
        start_game(1);
        for (int s = 0; s < own_club().squad_size; ++s) {
            Player& p = at_slot(s);
            p.injury_length = 0;
            p.injury_weeks = 0;
            p.diagnosis_pending = 0;
            // Skill 6 matters as well as the injury fields: at 20 it gets an uninjured player
            // listed as "Unfit", so 90 keeps the rest of the squad off the list.
            p.set_skill(6, 90);
        }
    }
    void enter(const std::string& script = {}) {
        DeskState& desk = desk_state();
        desk.room = ROOM_BENCH;
        desk.hotspot = SCREEN_CODES.injuries;
        desk.follow_up_hotspot = 0;
        desk.drawn_room = -1;
        // The caller's script runs after the first wait and before the snapshot and the keys that
        // leave the screen.
        add_script("wait 30\n" + script + "snapshot injuries.png\nkey esc\nwait 30\nkey enter\nwait 20\n");
        run_desk_pass();
    }
    // Leaves injury_weeks at the 0 from SetUp, so the injury has its whole length to run.
    void injure(int slot, uint8_t kind, uint8_t length) {
        Player& p = at_slot(slot);
        p.injury_kind = kind;
        p.injury_length = length;
        p.available = 0;
    }
    // Gives "Surname, F", the form the tests look up in the log. The first name must not be empty,
    // since its first letter is taken unchecked.
    std::string short_name(int slot) {
        Player& p = at_slot(slot);
        return std::string(text_of(p.surname)) + ", " + std::string(1, text_of(p.first_name).front());
    }
};

TEST_F(InjuriesScreenTest, NoOneHurtIsOnlyTheMessage) {
    TextLog log;
    enter();
    EXPECT_TRUE(log.has("There are no injuries in your team"));
    EXPECT_FALSE(log.has_exact("Injuries"));
    EXPECT_EQ(desk_state().hotspot, 0);
}

TEST_F(InjuriesScreenTest, TwelveHurtListTheFirstNineInSquadOrder) {
    for (int s = 0; s < 12; ++s) injure(s, 12, 4);
    TextLog log;
    enter();
    for (int s = 0; s < 9; ++s) EXPECT_TRUE(log.has_exact(short_name(s))) << s;
    for (int s = 9; s < 12; ++s) EXPECT_FALSE(log.has_exact(short_name(s))) << s;
    const TextLog::Drawn* first = log.find(short_name(0));
    const TextLog::Drawn* ninth = log.find(short_name(8));
    ASSERT_TRUE(first && ninth);
    EXPECT_LT(first->y, ninth->y);
    // Nine rows: the panel is 28 x 9 + 109 high, centred on 260.
    EXPECT_EQ(first->y, 260 - (28 * 9 + 109) / 2 + 73);
}

TEST_F(InjuriesScreenTest, AWaitingDiagnosisAndTheUnfitAreListed) {
    injure(2, 14, 3);
    Player& waiting = at_slot(2);
    waiting.diagnosis_pending = 1;
    waiting.injury_weeks = 5;  // counts the wait: more than the length
    // Slot 4 has no injury at all, so only the low skill can list him.
    at_slot(4).set_skill(6, 20);
    current_slot().has_physio = 0;
    TextLog log;
    enter();
    EXPECT_TRUE(log.has_exact(short_name(2)));
    EXPECT_TRUE(log.has_exact(short_name(4)));
    EXPECT_TRUE(log.has_exact("Unfit"));
    EXPECT_TRUE(log.has("Physio - None"));
    EXPECT_TRUE(log.rendered.empty());  // no physio, no remark
}

TEST_F(InjuriesScreenTest, ThePhysioRemarksOneWeekInFour) {
    Player p{};
    for (uint8_t personality : {0, 1, 2, 3, 6}) {
        p.personality = personality;
        int weeks = 0;
        // Days 0, 7, 14 and 21 stand for four successive weeks, and exactly one of them must bring
        // a remark.
        for (int32_t day = 0; day < 28; day += 7) weeks += physio_remarks_on(p, true, day);
        EXPECT_EQ(weeks, 1) << int(personality);
        // This is the day on which the remark would otherwise fall: personality 6 gives 6 % 4 = 2,
        // so day 14.
        EXPECT_FALSE(physio_remarks_on(p, false, 7 * (personality % 4)));
    }
    ManagerSlot& ms = current_slot();
    ms.has_physio = 1;
    ms.physio = 10;
    ms.staff_pool[10].speciality = SPECIALITY_PHYSIO;
    injure(1, 12, 4);
    // Matches the only injured player's personality to the current week, so that his remark is due
    // now whatever day the new game starts on.
    at_slot(1).personality = static_cast<uint8_t>((calendar.day / 7) % 4);
    TextLog log;
    enter();
    ASSERT_EQ(log.rendered.size(), 1u);
    EXPECT_EQ(log.rendered[0].x, 320);
}

}  // namespace
}  // namespace vlm2::test
