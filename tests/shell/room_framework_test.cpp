// The room framework with the bank's hot areas as the fixture: a still area
// sounds once per entry, a hover animation runs to its hold and finishes
// once the pointer leaves, a click plays to the hold point before the action,
// and nothing animates with the room animations switched off. Every shipped
// clickable script has a hold point and stays inside its sheet.
#include <gtest/gtest.h>

#include <array>

#include "setup/save_blocks.h"
#include "shell/desk_fixture.h"
#include "shell/dos/clock.h"
#include "shell/dos/pointer.h"
#include "shell/dos/sound.h"
#include "shell/toolkit/room_art.h"
#include "shell/toolkit/rooms.h"
#include "shell/toolkit/screen_codes.h"

namespace vlm2::test {
namespace {

constexpr uint8_t PICTURE_COLOUR = 7;
constexpr int32_t TILL = 18;

// Frame f of the bank's sheet is filled with colour 100 + f.
class BankFramework : public DeskTest {
protected:
    void SetUp() override {
        start_game(1);
        saved_room_animations = 1;
        uint8_t* sheet = work_buffer().data();
        int frame = 0;
        std::size_t at = 0;
        for (const RoomSheetGroup& g : BANK_SHEET)
            for (int k = 0; k < g.frames; ++k, ++frame) {
                const std::size_t n = static_cast<std::size_t>(g.width) * g.height;
                std::fill_n(sheet + at, n, static_cast<uint8_t>(100 + frame));
                at += n;
            }
        for (std::size_t g = 0; g < BANK_SHEET.size(); ++g)
            headers_[g] = {BANK_SHEET[g].width, BANK_SHEET[g].height, BANK_SHEET[g].frames, 0, 0, 0, nullptr, 0};
        init_sprite_set(headers_, work_buffer());
        std::fill_n(picture_buffer(), SCREEN_BYTES, PICTURE_COLOUR);
        set_draw_target(0);
        copy_image_to_buffer(picture_buffer());
        copy_target_to_buffer_b();
        desk_state().room = ROOM_BANK;
        set_room_title_strip(2, 325, 637, 340, 48);
    }
    void TearDown() override {
        saved_room_animations = 0;
        DeskTest::TearDown();
    }
    void point_at(int32_t x, int32_t y) {
        pointer_state().x = pointer_state().mouse_x = x;
        pointer_state().y = pointer_state().mouse_y = y;
    }
    // Updates and polls until the phase is reached (or a bound runs out).
    bool run_until_phase(int32_t phase) {
        for (int i = 0; i < 2000; ++i) {
            if (hotspot_animation_state().phase == phase) return true;
            update_room_hotspots(table_.data(), BANK_BUTTONS.data());
            poll_input();
        }
        const HotspotAnimationState& st = hotspot_animation_state();
        ADD_FAILURE() << "phase " << st.phase << " step " << st.step << " running " << (st.running != nullptr)
                      << " pending " << (st.pending != nullptr) << " countdown " << clock_state().countdown;
        return false;
    }
    uint8_t shown_at(int32_t x, int32_t y) const { return screen_buffer(0)[y * SCREEN_W + x]; }

    std::array<SpriteFrameHeader, 4> headers_{};
    std::array<RoomHotspot, 8> table_{{
        {BANK_LOAN_SCRIPT.data(), 6, 23},
        {nullptr, -1, -1},
        {BANK_OVERDRAFT_SCRIPT.data(), 8, 23},
        {BANK_ACCOUNTS_SCRIPT.data(), 9, 23},
        {BANK_DEPOSIT_SCRIPT.data(), 11, 23},
        {nullptr, -1, -1},
        {nullptr, -1, -1},
        {nullptr, 48, TILL},  // the whole screen: no animation, a sound
    }};
};

TEST_F(BankFramework, StillAreaSoundsOncePerEntry) {
    ASSERT_TRUE(sound_hardware_present);
    point_at(600, 100);
    update_room_hotspots(table_.data(), BANK_BUTTONS.data());
    EXPECT_TRUE(sound_status().channel_busy[0]);
    EXPECT_EQ(hotspot_animation_state().title_shown, 48);
    stop_channel(0);
    for (int i = 0; i < 20; ++i) {
        update_room_hotspots(table_.data(), BANK_BUTTONS.data());
        poll_input();
    }
    EXPECT_FALSE(sound_status().channel_busy[0]) << "the sound played again while the pointer stayed";
    // Over the ledger and back is a new entry: once its animation has finished, the sound again.
    point_at(300, 290);
    update_room_hotspots(table_.data(), BANK_BUTTONS.data());
    stop_channel(0);
    point_at(600, 100);
    ASSERT_TRUE(run_until_phase(HOTSPOT_PHASE_ENDED));
    update_room_hotspots(table_.data(), BANK_BUTTONS.data());
    EXPECT_TRUE(sound_status().channel_busy[0]);
}

TEST_F(BankFramework, HoverRunsHoldsAndFinishesAfterThePointerLeaves) {
    point_at(300, 290);  // the accounts ledger: frames 10..14 at (286, 246)
    ASSERT_TRUE(run_until_phase(HOTSPOT_PHASE_HELD));
    EXPECT_EQ(hotspot_animation_state().step, 5);
    EXPECT_EQ(shown_at(300, 260), 114);
    EXPECT_EQ(hotspot_animation_state().title_shown, 9);
    // Held while the pointer stays.
    for (int i = 0; i < 50; ++i) {
        update_room_hotspots(table_.data(), BANK_BUTTONS.data());
        poll_input();
    }
    EXPECT_EQ(hotspot_animation_state().phase, HOTSPOT_PHASE_HELD);
    point_at(600, 100);
    ASSERT_TRUE(run_until_phase(HOTSPOT_PHASE_ENDED));
    EXPECT_EQ(shown_at(300, 260), 110);
    EXPECT_EQ(hotspot_animation_state().running, nullptr);
}

TEST_F(BankFramework, ClickPlaysToTheHoldPointFirst) {
    point_at(200, 290);  // the loan papers: frames 5..9 at (148, 239)
    play_hotspot_animation(table_.data(), BANK_BUTTONS.data(), 1);
    EXPECT_EQ(shown_at(200, 260), 109);
    EXPECT_FALSE(hotspot_animation_state().locked);
    EXPECT_EQ(hotspot_animation_state().running, nullptr);
    EXPECT_FALSE(hotspot_animation_state().click);
}

TEST_F(BankFramework, NothingAnimatesWithTheOptionOff) {
    saved_room_animations = 0;
    point_at(300, 290);
    for (int i = 0; i < 200; ++i) {
        update_room_hotspots(table_.data(), BANK_BUTTONS.data());
        poll_input();
    }
    play_hotspot_animation(table_.data(), BANK_BUTTONS.data(), 4);
    for (int y = 246; y < 246 + 63; ++y)
        for (int x = 286; x < 286 + 121; ++x) ASSERT_EQ(shown_at(x, y), PICTURE_COLOUR);
}

// Every clickable or hover script of the rooms has a hold point, ends, and
// draws frames its sheet holds.
template <std::size_t S, std::size_t N>
void expect_scripts_sound(const std::array<RoomAnimStep, S>& steps, const std::array<int16_t, N>& starts, int frames) {
    for (const int16_t first : starts) {
        if (first < 0) continue;
        bool hold = false, ended = false;
        for (std::size_t i = static_cast<std::size_t>(first); i < S && !ended; ++i) {
            hold |= steps[i].type == ANIM_STEP_HOLD || steps[i].type == ANIM_STEP_CLICK_HOLD;
            ended = steps[i].type == ANIM_STEP_END;
            EXPECT_LT(steps[i].frame, frames) << "step " << i;
        }
        EXPECT_TRUE(hold) << "script at " << first;
        EXPECT_TRUE(ended) << "script at " << first;
    }
}

TEST(RoomScripts, EveryShippedScriptHoldsAndEnds) {
    expect_scripts_sound(BENCH_SCRIPTS, BENCH_SCRIPT_OF_HOTSPOT, sheet_frame_count(BENCH_SHEET));
    expect_scripts_sound(OFFICE_SCRIPTS, OFFICE_SCRIPT_OF_HOTSPOT, sheet_frame_count(OFFICE_SHEET));
    expect_scripts_sound(CHAIRMAN_SCRIPTS, CHAIRMAN_SCRIPT_OF_HOTSPOT, sheet_frame_count(CHAIRMAN_SHEET));
    for (const auto* s : {&BANK_LOAN_SCRIPT, &BANK_OVERDRAFT_SCRIPT, &BANK_ACCOUNTS_SCRIPT, &BANK_DEPOSIT_SCRIPT})
        expect_scripts_sound(*s, std::array<int16_t, 1>{0}, sheet_frame_count(BANK_SHEET));
    EXPECT_EQ(sheet_frame_count(CHAIRMAN_SHEET), 37);
    EXPECT_LE(sheet_bytes(CHAIRMAN_SHEET), static_cast<int32_t>(WORK_BUFFER_BYTES));
    EXPECT_LE(sheet_bytes(BENCH_SHEET), static_cast<int32_t>(WORK_BUFFER_BYTES));
    EXPECT_LE(sheet_bytes(OFFICE_SHEET), static_cast<int32_t>(WORK_BUFFER_BYTES));
}

}  // namespace
}  // namespace vlm2::test
