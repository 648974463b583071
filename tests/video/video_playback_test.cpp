// Playback sequencing: the change-map walk and the changed rectangles, the
// frame cadence on a scripted clock, and a video decoded through the handle.
#include "video/video_playback.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/dos.h"
#include "support/scratch_drive.h"
#include "video_container.h"
#include "video_fixtures.h"

namespace vlm2 {
namespace {

struct DirtyRun {
    int32_t x, y, width;
    // The defaulted equality lets EXPECT_EQ compare whole vectors of runs.
    bool operator==(const DirtyRun&) const = default;
};

// A target of width x h whose map marks the given cells, its walk reset.
VideoOutputTarget marked(uint32_t width, uint32_t h, const std::vector<int>& cells) {
    std::vector<uint8_t> buffer(width * h);
    VideoBufferGeometry g;
    g.buffer = buffer.data();
    g.pitch = width;
    g.buffer_height = h;
    g.width = width;
    g.height = h;
    VideoOutputTarget t;
    fill_buffer_target(t, g);
    // The target was filled from a buffer that dies when this function returns, so the pixel
    // pointer is cleared. Nothing done with a target from here may touch pixels.
    t.first_pixel = nullptr;
    // A cell stands for 16 blocks of 4 x 4 pixels, counted row by row without stopping at the
    // right edge, and a partly filled last cell still counts. For 200 x 8 that is 50 * 2 = 100
    // blocks, so 7 cells, numbered 0 to 6. The entry after the last cell is cleared too.
    const std::size_t groups = (width / 4 * (h / 4) + 15) / 16;
    std::fill(t.change_map.begin(), t.change_map.begin() + static_cast<std::ptrdiff_t>(groups + 1), 0);
    for (int c : cells) t.change_map[c] = 1;
    return t;
}

// Collects the runs until the walk reports no more. The target is taken by value, so the position
// the walk keeps in it is lost with the copy, and the cap of 100 ends a walk that would never
// finish.
std::vector<DirtyRun> walk(VideoOutputTarget t) {
    std::vector<DirtyRun> runs;
    DirtyRun r{};
    while (next_dirty_run(t, r.x, r.y, r.width) && runs.size() < 100) runs.push_back(r);
    return runs;
}

TEST(VideoDirtyRuns, TheWalkCutsCellsAtTheBands) {
    struct Case {
        const char* name;
        uint32_t width, h;
        std::vector<int> cells;
        std::vector<DirtyRun> runs;
    };
    // A run is at most one band of 4 lines high, and neighbouring marked cells join into one run.
    // At 200 wide a band holds 50 blocks, so cell 3 (blocks 48 to 63) gives 2 blocks at x 192 in
    // the first band and 14 blocks, 56 pixels, in the second. Cell 4 carries on from there to x
    // 120. At 20 wide a band holds 5 blocks, so one cell spreads as 5 + 5 + 5 + 1.
    const Case cases[] = {
        {"200 x 8, cells 0, 3, 4", 200, 8, {0, 3, 4}, {{0, 0, 64}, {192, 0, 8}, {0, 4, 120}}},
        {"200 x 8, cell 3", 200, 8, {3}, {{192, 0, 8}, {0, 4, 56}}},
        {"200 x 8, every cell", 200, 8, {0, 1, 2, 3, 4, 5, 6}, {{0, 0, 200}, {0, 4, 200}}},
        {"40 wide, cell 0", 40, 8, {0}, {{0, 0, 40}, {0, 4, 24}}},
        {"20 wide, a cell over three bands", 20, 16, {0}, {{0, 0, 20}, {0, 4, 20}, {0, 8, 20}, {0, 12, 4}}},
        {"nothing marked", 200, 8, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(walk(marked(c.width, c.h, c.cells)), c.runs);
    }
}

// Builds a handle without opening a file. No frame is decoded here, so rect_state is set by hand
// before rectangles are asked for; the output position stays at 0, 0 unless the test changes it.
VideoHandle handle_over(VideoOutputTarget target, uint32_t flags = 0) {
    VideoHandle h{};
    h.header.flags = flags;
    h.target = std::make_unique<VideoOutputTarget>(std::move(target));
    h.rect_state = 1;
    return h;
}

// Each successful call leaves its rectangle in the handle's rect fields, so it has to be copied
// out before the next call. The handle is used up by this: a test takes a new one for each list it
// wants.
std::vector<std::array<int32_t, 4>> rects(VideoHandle& h, int mode) {
    std::vector<std::array<int32_t, 4>> out;
    while (video_next_dirty_rect(&h, mode) && out.size() < 100)
        out.push_back({h.rect_x, h.rect_y, h.rect_width, h.rect_height});
    return out;
}

TEST(VideoDirtyRects, ThreeModesOfMerging) {
    using R = std::vector<std::array<int32_t, 4>>;
    {
        VideoHandle h = handle_over(marked(200, 8, {0, 3, 4}));
        // Mode 0 keeps these three runs apart, because a box around them would also cover
        // unchanged pixels. Each is one band, 4 lines high.
        EXPECT_EQ(rects(h, 0), (R{{0, 0, 64, 4}, {192, 0, 8, 4}, {0, 4, 120, 4}}));
    }
    {
        VideoHandle h = handle_over(marked(200, 8, {0, 3, 4}));
        h.output_x = 220;
        h.output_y = 236;
        // Mode 1 gives a single box around all the runs, moved by the output position: x 0 to 200
        // and y 0 to 8 become 220, 236, 200, 8.
        EXPECT_EQ(rects(h, 1), (R{{220, 236, 200, 8}}));
    }
    {
        VideoHandle h = handle_over(marked(200, 8, {0, 3, 4}));
        EXPECT_EQ(rects(h, 2), R{});
    }
    {
        // Runs that fill their box merge: both bands of a full map.
        VideoHandle h = handle_over(marked(200, 8, {0, 1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(rects(h, 0), (R{{0, 0, 200, 8}}));
    }
    {
        // A doubled video's rectangles cover twice the lines.
        VideoHandle h = handle_over(marked(40, 8, {0}), SMK2_DOUBLED);
        // Cell 0 covers 40 pixels of the first band and 24 of the second, so the box is 40 x 8
        // before the lines are doubled to 16.
        EXPECT_EQ(rects(h, 1), (R{{0, 0, 40, 16}}));
    }
}

// With no cell marked, a new palette still has to reach the caller, so one rectangle of zero size
// is handed out and then the list ends. Without a new palette there is none at all.
TEST(VideoDirtyRects, APaletteChangeAloneGivesOneEmptyRectangle) {
    VideoHandle h = handle_over(marked(200, 8, {}));
    h.new_palette = 1;
    EXPECT_EQ(rects(h, 0), (std::vector<std::array<int32_t, 4>>{{0, 0, 0, 0}}));
    VideoHandle quiet = handle_over(marked(200, 8, {}));
    EXPECT_TRUE(rects(quiet, 0).empty());
}

// Time stands still unless a test moves ms, which makes every measured interval exact.
class ScriptedClock final : public VideoClock {
public:
    uint32_t now_ms() override { return ms; }
    uint32_t ms = 1000;
};

// Waits until the next frame is due, polling every millisecond; returns the
// time it came and lets the frame go (as the frame set-up does).
uint32_t next_frame_time(VideoHandle& h, ScriptedClock& clock) {
    // The clock moves only after a wait that says "not yet", so a frame that is already due
    // returns the time unchanged. The poll limit keeps a wait that never ends from hanging the
    // test.
    for (int polls = 0; video_wait(&h) != 0 && polls < 100000; ++polls) ++clock.ms;
    h.frame_released = 0;
    return clock.ms;
}

TEST(VideoCadence, FramesKeepTheirPeriodThroughShortStallsAndStartAgainAfterLongOnes) {
    ScriptedClock clock;
    // Declared after the clock, so it is destroyed first and the seam is never left in use with a
    // dead clock.
    ScopedSeam<VideoClock> use(video_clock_seam, clock);
    VideoHandle h{};
    // The period is in hundredths of a millisecond: 6667 is 66.67 ms.
    h.frame_period = 6667;  // 15 frames a second
    std::vector<uint32_t> t;
    for (int f = 0; f <= 30; ++f) t.push_back(next_frame_time(h, clock));
    EXPECT_EQ(t[1] - t[0], 67u);
    // The clock has whole milliseconds, so a single gap shows as 67. Over 30 frames the fraction
    // must be carried along: rounding each gap up would average 67.0 and fall outside the
    // tolerance.
    EXPECT_NEAR(static_cast<double>(t[30] - t[0]) / 30.0, 66.67, 0.05);

    // A stall of 100 ms: that frame is late, the next comes at once, the
    // one after keeps the old cadence.
    const uint32_t due_31 = t[30] + 67;
    clock.ms = t[30] + 100;
    // Frame 31 comes 33 ms late, but the one after is still expected near t[30] + 134, counted
    // from when frame 31 was due. Counting from its late arrival would give about t[30] + 167.
    const uint32_t late = next_frame_time(h, clock);
    EXPECT_EQ(late, t[30] + 100);
    const uint32_t after = next_frame_time(h, clock);
    EXPECT_NEAR(static_cast<double>(after), static_cast<double>(due_31 + 67), 1.0);

    // A stall of 300 ms: a new cadence from the moment it ends.
    clock.ms = after + 300;
    // This frame is about 233 ms late, more than three periods, so the missed time is dropped and
    // the next frame comes a full period after the resumed one.
    const uint32_t resumed = next_frame_time(h, clock);
    EXPECT_EQ(resumed, after + 300);
    EXPECT_EQ(next_frame_time(h, clock) - resumed, 67u);
}

TEST(VideoCadence, WithoutAPeriodOnlyTheFirstWaitHoldsBack) {
    ScriptedClock clock;
    ScopedSeam<VideoClock> use(video_clock_seam, clock);
    VideoHandle h{};
    // The handle is all zero, so its period is 0. The clock does not move in this test, so the
    // change from 1 to 0 comes from the first call itself and not from time passing.
    EXPECT_EQ(video_wait(&h), 1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(video_wait(&h), 0);
}

// Gives each test a scratch drive of its own. The tests write their video into dir_ and then open
// it by its bare name.
class VideoPlaying : public ::testing::Test {
protected:
    void SetUp() override { dir_ = scratch_.path(); }
    test::ScratchDrive scratch_{"video-play"};
    std::filesystem::path dir_;
};

TEST_F(VideoPlaying, FramesDecodeIntoTheOutputBufferAndReportTheirChanges) {
    VideoSource source;
    source.width = 64;
    source.height = 32;
    source.frame_rate = 66;
    source.doubled = true;
    for (int f = 0; f < 3; ++f) {
        std::vector<uint8_t>& frame = source.frames.emplace_back(64 * 32, 9);
        for (uint32_t y = 8; y < 12; ++y)
            for (uint32_t x = 16u * f; x < 16u * f + 16; ++x) frame[y * 64 + x] = 200;
        source.palettes.push_back(VideoPalette{});
    }
    std::vector<uint8_t> file;
    std::string error;
    ASSERT_TRUE(write_smk2(source, file, error)) << error;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before video_open reads it.
    std::ofstream(dir_ / "play.smk", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    ScriptedClock clock;
    ScopedSeam<VideoClock> use(video_clock_seam, clock);
    auto h = video_open("play.smk", VIDEO_OPEN_GAME, -1);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->header.height, 64u);  // shown doubled

    std::vector<uint8_t> buffer(64 * 64, 0);
    // The doubled picture is 64 x 64 and fills the buffer exactly, so an offset of 1 runs past its
    // end and is refused.
    EXPECT_EQ(video_set_output_buffer(h.get(), 0, 1, 64, 64, buffer.data(), false), 0) << "does not fit";
    ASSERT_EQ(video_set_output_buffer(h.get(), 0, 0, 64, 64, buffer.data(), false), 1);
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(video_decode_frame(h.get()), 0);
        for (uint32_t y = 0; y < 64; ++y)
            for (uint32_t x = 0; x < 64; ++x) ASSERT_EQ(buffer[y * 64 + x], source.frames[f][(y / 2) * 64 + x]);
        ASSERT_EQ(video_next_dirty_rect(h.get(), 1), 1);
        if (f == 0) {
            EXPECT_EQ(h->rect_height, 64);  // the whole first frame
        } else {
            // Block row 2 changed (lines 8 to 11, shown 16 to 23).
            EXPECT_EQ(h->rect_y, 16);
            EXPECT_EQ(h->rect_height, 8);
        }
        // Mode 1 hands out its one box per frame and then reports the end, until another frame is
        // decoded.
        EXPECT_EQ(video_next_dirty_rect(h.get(), 1), 0);
        video_next_frame(h.get());
    }
    // A null buffer of no size takes the output away again: the call succeeds and the target is
    // released.
    EXPECT_EQ(video_set_output_buffer(h.get(), 0, 0, 0, 0, nullptr, false), 1);
    EXPECT_EQ(h->target, nullptr);
    video_close(std::move(h));
}

TEST_F(VideoPlaying, FramesDecodedIntoTheBankWindowMatchTheBufferPath) {
    // 640 x 128 on a screen of pitch 640: lines 102 and 103 cross the first
    // bank boundary (65,536 = 102 lines and 256 pixels).
    VideoSource source;
    source.width = 640;
    source.height = 128;
    source.frame_rate = 66;
    for (int f = 0; f < 5; ++f) {
        std::vector<uint8_t>& frame = source.frames.emplace_back(640 * 128, 3);
        for (uint32_t y = 0; y < 128; ++y)
            for (uint32_t x = 0; x < 640; ++x)
                if ((x / 8 + y / 8 + f) % 5 == 0 || (y >= 96 && y < 108 && (x + f * 40) % 200 < 60))
                    frame[y * 640 + x] = static_cast<uint8_t>(40 + (x + y) % 7);
        source.palettes.push_back(VideoPalette{});
    }
    std::vector<uint8_t> file;
    std::string error;
    ASSERT_TRUE(write_smk2(source, file, error)) << error;
    std::ofstream(dir_ / "banks.smk", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    ScriptedClock clock;
    ScopedSeam<VideoClock> use(video_clock_seam, clock);
    auto h = video_open("banks.smk", VIDEO_OPEN_GAME, -1);
    ASSERT_NE(h, nullptr);

    // Frame 0 into a buffer, the rest straight into the window: the skipped
    // blocks of the split block row come from the buffer's picture.
    std::vector<uint8_t> buffer(640 * 128, 0);
    ASSERT_EQ(video_set_output_buffer(h.get(), 0, 0, 640, 128, buffer.data(), false), 1);
    video_decode_frame(h.get());
    ASSERT_EQ(buffer, source.frames[0]);
    video_test::SimulatedBanks banks(640 * 128, 0);
    // Later frames write only what changed, so the display must already hold frame 0.
    std::copy(buffer.begin(), buffer.end(), banks.display.begin());
    EXPECT_EQ(video_set_output_screen(h.get(), 2, 0, 640, &banks, banks.window.data()), 0) << "x not a multiple of 4";
    ASSERT_EQ(video_set_output_screen(h.get(), 0, 0, 640, &banks, banks.window.data()), 1);
    ASSERT_EQ(h->target->kind, VIDEO_TARGET_BANKED);
    for (int f = 1; f < 5; ++f) {
        SCOPED_TRACE(f);
        video_next_frame(h.get());
        video_decode_frame(h.get());
        // The decoder writes to the window but the check reads the display, so the window is
        // flushed first.
        banks.flush();
        ASSERT_EQ(banks.display, source.frames[f]);
    }
    // The picture has 81,920 bytes, so bank 0 alone cannot hold it and bank 1 must be selected at
    // some point.
    EXPECT_EQ(banks.selected.front(), 0);
    EXPECT_NE(std::find(banks.selected.begin(), banks.selected.end(), 1), banks.selected.end());
}

// A 32 x 16 video of `frames` frames at 66 ms, each a picture of its own.
VideoSource small_video(int frames) {
    VideoSource source;
    source.width = 32;
    source.height = 16;
    source.frame_rate = 66;
    for (int f = 0; f < frames; ++f) {
        // Each frame is one solid colour, different from the one before, so every decode has a
        // changed rectangle to hand out, as play_timed expects.
        source.frames.emplace_back(32 * 16, static_cast<uint8_t>(10 + f));
        source.palettes.push_back(VideoPalette{});
    }
    return source;
}

// One frame decoded at the clock's time, its rectangles first asked for
// `decode_ms` later (never when negative, the frame then taking -decode_ms),
// the advance `rect_ms` (at least 1) after that.
void play_timed(VideoHandle& h, ScriptedClock& clock, int decode_ms, uint32_t rect_ms) {
    video_decode_frame(&h);
    clock.ms += static_cast<uint32_t>(std::abs(decode_ms));
    if (decode_ms >= 0) {
        EXPECT_EQ(video_next_dirty_rect(&h, 2), 0) << "mode 2 hands out nothing";
        EXPECT_EQ(video_next_dirty_rect(&h, 0), 1);
        // One millisecond passes between the two requests. If the second one moved the mark
        // between decoding and rectangles, this millisecond would land in the decoding time and
        // the totals would be wrong.
        clock.ms += 1;
        video_next_dirty_rect(&h, 0);  // a later request is not the first
        clock.ms += rect_ms - 1;
    } else {
        clock.ms += rect_ms;
    }
    // The advance closes the frame's time, so it must come after the clock has been moved.
    video_next_frame(&h);
}

TEST_F(VideoPlaying, TheSummaryRanksTheSlowestFramesAndSplitsDecodingFromRectangles) {
    std::vector<uint8_t> file;
    std::string error;
    ASSERT_TRUE(write_smk2(small_video(5), file, error)) << error;
    std::ofstream(dir_ / "timed.smk", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    ScriptedClock clock;
    ScopedSeam<VideoClock> use(video_clock_seam, clock);
    auto h = video_open("timed.smk", VIDEO_OPEN_GAME, -1);
    ASSERT_NE(h, nullptr);
    std::vector<uint8_t> buffer(32 * 16, 0);
    ASSERT_EQ(video_set_output_buffer(h.get(), 0, 0, 32, 16, buffer.data(), false), 1);
    VideoSummary summary{};
    video_get_summary(h.get(), &summary);
    EXPECT_EQ(summary.frames_decoded, 0u);
    EXPECT_EQ(summary.ms_since_first_decode, 0u);
    // Frames are numbered from 1 in the summary, which leaves 0 free to mean none.
    EXPECT_EQ(summary.slowest_frame, 0u) << "no frame yet";

    const uint32_t first_decode = clock.ms;
    // Frame times 8, 20 (no rectangle asked for), 14, 3 and 1 (none asked).
    play_timed(*h, clock, 5, 3);
    play_timed(*h, clock, -20, 0);
    play_timed(*h, clock, 4, 10);
    play_timed(*h, clock, 2, 1);
    play_timed(*h, clock, -1, 0);
    // These 7 ms fall after the last advance, so they count in the time since the first decode (46
    // + 7 = 53) but in no frame's time.
    clock.ms += 7;
    video_get_summary(h.get(), &summary);
    EXPECT_EQ(summary.frames_decoded, 5u);
    EXPECT_EQ(summary.frames_skipped, 0u);
    EXPECT_EQ(summary.ms_since_first_decode, clock.ms - first_decode);
    EXPECT_EQ(summary.frame_period, 6600u);
    // A frame whose rectangles were never asked for counts wholly as decoding, so the 20 and the 1
    // are in this sum of 32 and add nothing to the rectangle time of 14.
    EXPECT_EQ(summary.decode_ms, 5u + 20 + 4 + 2 + 1);
    EXPECT_EQ(summary.rect_ms, 3u + 10 + 1);
    EXPECT_EQ(summary.slowest_ms, 20u);
    EXPECT_EQ(summary.slowest_frame, 2u);
    // Ranking uses decoding and rectangles together: frame 3 took 4 + 10 = 14.
    EXPECT_EQ(summary.second_slowest_ms, 14u);
    EXPECT_EQ(summary.second_slowest_frame, 3u);

    // Back at frame 0 after the last: a new slowest pushes the old one down.
    ASSERT_EQ(h->frame, 0u);
    // Frame 1 now takes 25 + 5 = 30. The earlier 20 of frame 2 drops to second place and the 14 of
    // frame 3 leaves the ranking.
    play_timed(*h, clock, 25, 5);
    video_get_summary(h.get(), &summary);
    EXPECT_EQ(summary.slowest_ms, 30u);
    EXPECT_EQ(summary.slowest_frame, 1u);
    EXPECT_EQ(summary.second_slowest_ms, 20u);
    EXPECT_EQ(summary.second_slowest_frame, 2u);
    EXPECT_EQ(summary.frames_decoded, 6u);

    // An advance without a decode times nothing.
    clock.ms += 500;
    video_next_frame(h.get());
    video_get_summary(h.get(), &summary);
    EXPECT_EQ(summary.slowest_ms, 30u);
    // Still 32 + 25, so the 500 ms of waiting were not charged to decoding.
    EXPECT_EQ(summary.decode_ms, 57u);
    video_close(std::move(h));
}

TEST_F(VideoPlaying, AFrameThatBeatsItsOwnTimeLeavesSecondPlaceToAnother) {
    std::vector<uint8_t> file;
    std::string error;
    ASSERT_TRUE(write_smk2(small_video(2), file, error)) << error;
    std::ofstream(dir_ / "two.smk", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    ScriptedClock clock;
    ScopedSeam<VideoClock> use(video_clock_seam, clock);
    auto h = video_open("two.smk", VIDEO_OPEN_GAME, -1);
    ASSERT_NE(h, nullptr);
    // Frame 1 takes 10, frame 2 takes 4, then frame 1 again 30 and frame 2 8.
    for (const int ms : {10, 4, 30, 8}) play_timed(*h, clock, -ms, 0);
    VideoSummary summary{};
    video_get_summary(h.get(), &summary);
    EXPECT_EQ(summary.slowest_ms, 30u);
    EXPECT_EQ(summary.slowest_frame, 1u);
    EXPECT_EQ(summary.second_slowest_ms, 8u) << "frame 1's own 10 ms is not second place";
    EXPECT_EQ(summary.second_slowest_frame, 2u);
    // A null handle or a null summary must simply return; nothing is checked afterwards.
    video_get_summary(nullptr, &summary);
    video_get_summary(h.get(), nullptr);
    video_close(std::move(h));
}

}  // namespace
}  // namespace vlm2
