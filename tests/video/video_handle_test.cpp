// Opening and reading video files: frame periods, the read-ahead ring and
// the whole video in memory, palettes and the rewind, the ring frame,
// seeking, and damaged or foreign files.
#include "video/video_handle.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/dos.h"
#include "support/scratch_drive.h"
#include "video/video_blocks.h"
#include "video/video_playback.h"
#include "video_container.h"
#include "video_fixtures.h"

namespace vlm2 {
namespace {

namespace fs = std::filesystem;

// Opens videos made in the test and checks the handle after each call: current frame, palette,
// picture data, ring and counters. Most files come from sized_video, whose frames are filled with
// their own index, so a single byte tells which frame was loaded; palette_video supplies real
// pictures where decoding matters. Opening already loads frame 0, and video_next_frame and
// video_goto_frame move on from there. The player's settings and its clock are shared by the whole
// process, so tests that change them put them back.
class VideoFiles : public ::testing::Test {
protected:
    void SetUp() override { dir_ = scratch_.path(); }
    void write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(dir_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The tests write through dir_ but open by bare name, so the scratch drive has to live as long
    // as the test. It is built before SetUp runs, which is why its path can be taken there.
    test::ScratchDrive scratch_{"video"};
    fs::path dir_;
};

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    // Lowest byte first: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A file of frames of the given sizes: frame 0 with a palette chunk (entry 0
// set to (1, 2, 3)), every video part a tree whose only value skips.
std::vector<uint8_t> sized_video(const std::vector<uint32_t>& sizes, int32_t rate, uint32_t flags = 0) {
    video_test::HandTrees trees;
    // One leaf is enough, because the picture data of these files only has to be loaded and
    // compared, not to show anything.
    trees.trees[TREE_TYPE] = video_test::tree_of({type_value(BLOCK_SKIP, 63)});
    trees.write();
    Smk2Header header{};
    std::memcpy(header.signature, "SMK2", 4);
    header.width = 16;
    header.height = 16;
    // The size list includes the ring frame when there is one, but the header's count does not:
    // five sizes with the flag give a count of 4.
    header.frame_count = static_cast<uint32_t>(sizes.size() - ((flags & SMK2_RING_FRAME) ? 1 : 0));
    header.frame_rate = rate;
    header.flags = flags;
    header.tree_data_size = static_cast<uint32_t>(trees.tree_data.size());
    for (int t = 0; t < 4; ++t) header.tree_sizes[t] = trees.sizes[t];
    // The parts are appended in the order the reader takes them: header, sizes, type bytes, trees,
    // frames.
    std::vector<uint8_t> file(reinterpret_cast<const uint8_t*>(&header),
                              reinterpret_cast<const uint8_t*>(&header) + sizeof header);
    for (uint32_t s : sizes) put_u32(file, s);
    for (std::size_t f = 0; f < sizes.size(); ++f) file.push_back(f == 0 ? FRAME_HAS_PALETTE : 0);
    file.insert(file.end(), trees.tree_data.begin(), trees.tree_data.end());
    for (std::size_t f = 0; f < sizes.size(); ++f) {
        // The index as filler identifies the frame; the tests compare video_part[0] with the frame
        // number.
        std::vector<uint8_t> frame(sizes[f], static_cast<uint8_t>(f));
        if (f == 0) {
            // The leading 2 makes the chunk 2 * 4 = 8 bytes. It overwrites the start of the frame,
            // so the first size must be at least 8 and the frame's video part is 8 bytes shorter
            // than the table says.
            const uint8_t chunk[8] = {2, 0x01, 0x02, 0x03, 0xFF, 0xFF, 0x7E, 0};
            std::copy(chunk, chunk + 8, frame.begin());
        }
        file.insert(file.end(), frame.begin(), frame.end());
    }
    return file;
}

TEST(VideoPlayerSettings, FramePeriodsOfTheHeaderRates) {
    EXPECT_EQ(video_frame_period(0), 0u);
    // A positive header rate counts milliseconds and a negative one hundredths of a millisecond,
    // so 15 and -1500 would both give 1500.
    EXPECT_EQ(video_frame_period(15), 1500u);
    EXPECT_EQ(video_frame_period(-6667), 6667u);
    // The override reads a positive number as frames per second: 100,000 / 15, cut to 6666 and
    // stored as negative. A negative number is stored unchanged.
    EXPECT_EQ(video_set_frame_rate_override(15), -6666);
    EXPECT_EQ(video_set_frame_rate_override(-500), -500);
    EXPECT_EQ(video_set_simulated_rate(50000), 50000);
    // These settings outlive the test; left in place, they would change the videos that later
    // tests open.
    reset_video_player_settings();
    EXPECT_EQ(video_frame_rate_override(), 0);
    EXPECT_EQ(video_simulated_rate(), 0);
}

TEST(VideoPlayerSettings, PopTrackBitTakesTheLowestTrack) {
    uint32_t mask = VIDEO_OPEN_GAME;
    std::vector<uint8_t> tracks;
    // Each call removes the bit it reports from the mask, and 255 says that no track is left. The
    // last bit, 0x40, belongs to no track and must survive.
    for (uint8_t t = pop_track_bit(mask); t != 255; t = pop_track_bit(mask)) tracks.push_back(t);
    EXPECT_EQ(tracks, (std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(mask, 0x40u);
}

TEST(VideoPlayerSettings, KitAllocGivesAlignedBlocks) {
    EXPECT_EQ(kit_alloc(0), nullptr);
    // The largest possible size leaves no room for the alignment bytes, so it must be refused and
    // not wrap to a small block.
    EXPECT_EQ(kit_alloc(static_cast<std::size_t>(-1)), nullptr);
    for (std::size_t size : {1u, 15u, 16u, 1000u}) {
        void* block = kit_alloc(size);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
        // The byte before the block holds a distance from 1 to 16. As it is never 0, that byte
        // always exists in front of the aligned address.
        const uint8_t distance = static_cast<uint8_t*>(block)[-1];
        EXPECT_GE(distance, 1);
        EXPECT_LE(distance, 16);
        // Fills the whole requested size, so that the free which follows runs after a full use of
        // the block.
        std::memset(block, 0xAB, size);
        kit_free(block);
    }
}

TEST_F(VideoFiles, ATenFrameVideoAsksForTheMinimumAndIsLoadedWhole) {
    write("ten.smk", sized_video(std::vector<uint32_t>(10, 1000), -6667));
    auto h = video_open("ten.smk", VIDEO_OPEN_GAME, -1);
    ASSERT_NE(h, nullptr);
    // The 10,000 bytes were taken into memory whole: no file is held, there is no ring, and the
    // frame buffer has the size of all frames together.
    EXPECT_EQ(h->file, -1);
    EXPECT_TRUE(h->ring.empty());
    EXPECT_EQ(h->frame_buffer_size, 10000u);
    EXPECT_EQ(h->frame_period, 6667u);
    EXPECT_EQ(h->palette[0], 1);
    EXPECT_EQ(h->palette[2], 3);
    // The palette is already in place because the open loads frame 0 and applies its chunk.
    EXPECT_EQ(h->new_palette, 1u);
}

TEST_F(VideoFiles, RequestedRingSizesAreRoundedToWholePieces) {
    write("long.smk", sized_video(std::vector<uint32_t>(100, 1000), -6667));
    // A piece is 4096 bytes. 5000 is rounded up to two pieces and 9000 to three, while 0 still
    // gives two.
    const std::pair<int32_t, std::size_t> cases[] = {{0, 8192}, {5000, 8192}, {9000, 12288}};
    for (const auto& [requested, ring] : cases) {
        SCOPED_TRACE(requested);
        auto h = video_open("long.smk", VIDEO_OPEN_GAME, requested);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->ring_size, ring);
        EXPECT_GE(h->file, 0);
        // With a ring the frame buffer only has to hold the largest single frame, not all the
        // data.
        EXPECT_EQ(h->frame_buffer_size, 1000u);
        video_close(std::move(h));
    }
    // -1 at 15 frames a second: the busiest second, 15,000 bytes, within a
    // quarter of the data.
    auto h = video_open("long.smk", VIDEO_OPEN_GAME, -1);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->ring_size, 16384u);
}

// A video clock that moves on by `step` ms each time it is read.
class SteppingClock final : public VideoClock {
public:
    explicit SteppingClock(uint32_t step) : step_(step) {}
    uint32_t now_ms() override {
        // Returns the time before moving on, so the first read gives 1000. With a step of 0 the
        // clock stands still, and measured times are exactly 0.
        const uint32_t now = ms_;
        ms_ += step_;
        return now;
    }

private:
    uint32_t ms_ = 1000;
    uint32_t step_;
};

TEST_F(VideoFiles, TheSummaryGivesTheVideosSizesAndItsReading) {
    // 100 frames of 1,000 bytes at a period of 6,667 (14 whole frames a
    // second), frames 40 to 54 twice as big: the busiest second is 28,000
    // bytes from frame 41 (counted from 1), the first of the two.
    std::vector<uint32_t> sizes(100, 1000);
    for (int f = 40; f < 55; ++f) sizes[f] = 2000;
    write("busy.smk", sized_video(sizes, -6667));
    {
        SteppingClock still(0);
        // Puts the test clock in place until the end of this block, so the second half can install
        // another one.
        ScopedSeam<VideoClock> use(video_clock_seam, still);
        auto h = video_open("busy.smk", VIDEO_OPEN_GAME | VIDEO_OPEN_FILL_READ_AHEAD, -1);
        ASSERT_NE(h, nullptr);
        VideoSummary s{};
        video_get_summary(h.get(), &s);
        // (85 * 1000 + 15 * 2000) / 100 = 1150.
        EXPECT_EQ(s.average_frame_size, 1150u);
        EXPECT_EQ(s.busiest_second_bytes, 28000u);
        EXPECT_EQ(s.busiest_second_frame, 41u);
        EXPECT_EQ(s.ring_size, 28672u);  // the busiest second in whole pieces
        // Only whole pieces are read ahead, so a full ring may have up to one piece less a byte
        // unused.
        EXPECT_GT(s.largest_ring_fill, 28672u - VIDEO_READ_PIECE) << "filled at the open";
        EXPECT_LE(s.largest_ring_fill, 28672u);
        // A lower bound: the handle, the ring, one piece and the largest frame must all have been
        // allocated at once.
        EXPECT_GE(s.most_allocated, sizeof(VideoHandle) + 28672 + VIDEO_READ_PIECE + 2000);
        EXPECT_EQ(s.open_ms, 0u);
        // With no time measured the rate is given as 0, as there is nothing to divide by.
        EXPECT_EQ(s.read_rate, 0u) << "no time passed";
        video_close(std::move(h));
    }
    SteppingClock clock(1);
    ScopedSeam<VideoClock> use(video_clock_seam, clock);
    auto h = video_open("busy.smk", VIDEO_OPEN_GAME | VIDEO_OPEN_FILL_READ_AHEAD, -1);
    ASSERT_NE(h, nullptr);
    VideoSummary s{};
    video_get_summary(h.get(), &s);
    EXPECT_GT(s.open_ms, 0u);
    EXPECT_EQ(s.read_ms, 0u) << "the open's own reading is not counted";
    EXPECT_EQ(s.read_ahead_ms, 0u) << "reading ahead during the open counts as the open's";
    // Each step takes a frame and then refills the ring until nothing more fits, so both kinds of
    // reading occur and both counters grow.
    for (int f = 0; f < 30; ++f) {
        video_next_frame(h.get());
        while (video_read_ahead(*h) != 0) {
        }
    }
    video_get_summary(h.get(), &s);
    EXPECT_GT(s.read_ms, 0u);
    EXPECT_GT(s.read_ahead_ms, 0u);
    const uint64_t bytes = h->bytes_read + h->bytes_read_ahead;
    // The rate covers both kinds of reading together. The product is formed in 64 bits, which the
    // byte count times 1000 may need.
    EXPECT_EQ(s.read_rate, bytes * 1000 / (h->read_ms + h->read_ahead_ms));
    EXPECT_GT(h->bytes_read_ahead, 0u);
    video_close(std::move(h));
}

// A video of our writer: frames with their own pictures and palettes.
VideoSource palette_video(bool ring_frame) {
    VideoSource source;
    source.width = 32;
    source.height = 16;
    source.frame_rate = 66;
    source.ring_frame = ring_frame;
    for (int f = 0; f < 4; ++f) {
        std::vector<uint8_t>& frame = source.frames.emplace_back(32 * 16);
        // Every frame shifts the pattern by 3 modulo 11, so no two of the four pictures are the
        // same.
        for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>((i / 7 + f * 3) % 11);
        VideoPalette palette{};  // mostly 0: frame 0's commands keep what the rewind cleared
        // Frame f sets only entry 10 + f, so the entry of the frame before must go back to black.
        for (int k = 0; k < 3; ++k) palette[3 * (10 + f) + k] = static_cast<uint8_t>(20 + f);
        // Frames 1 to 3 also set entries 100 to 139, which are black in frame 0. If going back to
        // the start did not clear the palette, these entries would show it.
        if (f > 0)
            for (int e = 100; e < 140; ++e) palette[3 * e] = static_cast<uint8_t>(f);
        source.palettes.push_back(palette);
    }
    return source;
}

// Decodes a handle's frames into a buffer of its own. It keeps a reference to the handle and the
// target points into the buffer, so the handle must outlive it.
struct Playback {
    explicit Playback(VideoHandle& h) : handle(h), buffer(h.header.width * h.header.height) {
        VideoBufferGeometry g;
        g.buffer = buffer.data();
        g.pitch = h.header.width;
        g.buffer_height = h.header.height;
        g.width = h.header.width;
        g.height = h.header.height;
        fill_buffer_target(target, g);
    }
    // Draws the current frame over the previous picture; frames have to be decoded in playing
    // order, or skipped blocks would show the wrong pixels.
    void decode() { video_decode_blocks(handle.video_part, *handle.work_area, target); }
    VideoHandle& handle;
    std::vector<uint8_t> buffer;
    VideoOutputTarget target;
};

TEST_F(VideoFiles, AfterTheLastFrameComesFrameZeroWithTheClearedPalette) {
    const VideoSource source = palette_video(false);
    std::vector<uint8_t> file;
    std::string error;
    ASSERT_TRUE(write_smk2(source, file, error)) << error;
    write("p.smk", file);
    auto h = video_open("p.smk", VIDEO_OPEN_GAME, -1);
    ASSERT_NE(h, nullptr);
    Playback play(*h);
    // Ten steps over four frames pass the end twice, after steps 3 and 7, so the second rewind is
    // checked too.
    for (int step = 0; step < 10; ++step) {
        SCOPED_TRACE(step);
        const uint32_t f = static_cast<uint32_t>(step % 4);
        ASSERT_EQ(h->frame, f);
        EXPECT_TRUE(h->palette == source.palettes[f]);
        play.decode();
        EXPECT_EQ(play.buffer, source.frames[f]);
        h->reported_palette_frame = static_cast<int32_t>(h->frame);
        video_next_frame(h.get());
    }
    EXPECT_EQ(h->damaged, 0);
}

TEST_F(VideoFiles, TheRingFrameLeadsBackToFrameOne) {
    const VideoSource source = palette_video(true);
    std::vector<uint8_t> file;
    std::string error;
    ASSERT_TRUE(write_smk2(source, file, error)) << error;
    write("r.smk", file);
    // Runs once with the video preloaded and once through a ring of 8192 bytes.
    for (int32_t read_ahead : {-1, 8192}) {
        SCOPED_TRACE(read_ahead);
        auto h =
            video_open("r.smk", read_ahead == -1 ? VIDEO_OPEN_GAME | VIDEO_OPEN_PRELOAD : VIDEO_OPEN_GAME, read_ahead);
        ASSERT_NE(h, nullptr);
        Playback play(*h);
        // Index 4 is the ring frame, which repeats the picture and palette of frame 0. The step
        // after it goes to 1, because showing frame 0 again would double that picture.
        const uint32_t order[] = {0, 1, 2, 3, 4, 1, 2, 3, 4, 1};
        for (uint32_t expected : order) {
            ASSERT_EQ(h->frame, expected);
            play.decode();
            EXPECT_EQ(play.buffer, source.frames[expected % 4]);
            EXPECT_TRUE(h->palette == source.palettes[expected % 4]);
            video_next_frame(h.get());
        }
    }
}

TEST_F(VideoFiles, RingAndWholeModesGiveTheSameFramesAndSeekingInsideTheRingReadsNothing) {
    std::vector<uint32_t> sizes;
    // Sizes run from 700 to 1599 without a simple pattern, so frames cross the ends of pieces and
    // of the ring at many different places.
    for (int f = 0; f < 60; ++f) sizes.push_back(static_cast<uint32_t>(700 + f * 37 % 900));
    write("s.smk", sized_video(sizes, -6667));
    auto whole = video_open("s.smk", VIDEO_OPEN_GAME | VIDEO_OPEN_PRELOAD, -1);
    auto ring = video_open("s.smk", VIDEO_OPEN_GAME, 8192);
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(ring, nullptr);
    ASSERT_EQ(ring->ring_size, 8192u);
    // 130 steps over 60 frames go past the end twice, which also tests the ring across a rewind.
    for (int step = 0; step < 130; ++step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(ring->frame, whole->frame);
        // The sizes must agree first, as std::equal takes the second range's length for granted.
        ASSERT_EQ(ring->video_part.size(), whole->video_part.size());
        ASSERT_TRUE(std::equal(ring->video_part.begin(), ring->video_part.end(), whole->video_part.begin()));
        while (video_read_ahead(*ring) != 0) {
        }
        video_next_frame(ring.get());
        video_next_frame(whole.get());
    }
    // After a seek to frame 20 and a step to 21, the ring holds the frames
    // after it: going to one of them reads nothing from the file.
    video_goto_frame(ring.get(), 20);
    video_goto_frame(ring.get(), 21);
    while (video_read_ahead(*ring) != 0) {
    }
    const uint64_t read_before = ring->bytes_read;
    // Index 20 is loaded now. Going to index 23 passes over 21 and 22, so more than 1477 + 1514 =
    // 2991 bytes must be held already.
    ASSERT_GT(ring->held, sizes[21] + sizes[22]);
    video_goto_frame(ring.get(), 24);
    EXPECT_EQ(ring->bytes_read, read_before);
    // Frame 24 counted from one is index 23, whose size and filler confirm that the skipped bytes
    // were counted correctly.
    EXPECT_EQ(ring->frame, 23u);
    EXPECT_EQ(ring->video_part.size(), sizes[23]);
    EXPECT_EQ(ring->video_part[0], 23);
    EXPECT_EQ(ring->damaged, 0);
}

TEST_F(VideoFiles, GotoFrameCountsFromOne) {
    write("g.smk", sized_video(std::vector<uint32_t>(30, 900), -6667));
    auto h = video_open("g.smk", VIDEO_OPEN_GAME, 8192);
    ASSERT_NE(h, nullptr);
    video_goto_frame(h.get(), 5);
    EXPECT_EQ(h->frame, 4u);
    EXPECT_EQ(h->video_part[0], 4);
    const uint64_t read = h->bytes_read;
    // Going to the frame that is already loaded reads nothing.
    video_goto_frame(h.get(), 5);
    EXPECT_EQ(h->bytes_read, read);
    // 0 is taken as the first frame, the same as 1.
    video_goto_frame(h.get(), 0);
    EXPECT_EQ(h->frame, 0u);
    video_goto_frame(h.get(), 7);
    video_goto_frame(h.get(), 1);
    EXPECT_EQ(h->frame, 0u);
    EXPECT_EQ(h->palette[0], 1);  // the rewind cleared and rebuilt the palette
    // Loading the current frame again returns its size in the file, palette chunk included, and
    // does not move on.
    EXPECT_EQ(video_reload_frame(h.get()), 900u);
    EXPECT_EQ(h->frame, 0u);
}

// A video behind `prefix` bytes of other data, as a video packed inside a
// larger file is: opened through a DOS handle standing at its start.
TEST_F(VideoFiles, AVideoOpensFromAHandleStandingAtItsStartAndTheHandleStaysOpen) {
    std::vector<uint32_t> sizes;
    for (int f = 0; f < 40; ++f) sizes.push_back(static_cast<uint32_t>(650 + f * 53 % 700));
    const std::vector<uint8_t> video = sized_video(sizes, -6667);
    // The offset of 1234 is no multiple of the piece size, so reads that assume the video starts
    // on such a boundary would show up.
    std::vector<uint8_t> packed(1234, 0x5A);
    packed.insert(packed.end(), video.begin(), video.end());
    write("packed.dat", packed);
    write("alone.smk", video);
    auto alone = video_open("alone.smk", VIDEO_OPEN_GAME, 8192);
    ASSERT_NE(alone, nullptr);

    for (bool preload : {false, true}) {
        SCOPED_TRACE(preload);
        const int32_t file = platform::dos_open("packed.dat", platform::DOS_READ);
        ASSERT_GE(file, 0);
        ASSERT_EQ(sys_seek_set(file, 1234), 1234);
        auto h = video_open_file_handle(file, VIDEO_OPEN_GAME | (preload ? VIDEO_OPEN_PRELOAD : 0), 8192);
        ASSERT_NE(h, nullptr) << video_open_refusal();
        EXPECT_TRUE(h->flags & VIDEO_OPEN_FILE_HANDLE);
        EXPECT_EQ(h->file, preload ? -1 : file) << "a video read whole lets go of the handle";
        // Brings the reference video back to its first frame for each pass, so the two run in
        // step.
        video_goto_frame(alone.get(), 1);
        // Fifty steps over forty frames force a rewind, which must return to offset 1234 and not
        // to the start of the packed file.
        for (int step = 0; step < 50; ++step) {
            SCOPED_TRACE(step);
            ASSERT_EQ(h->frame, alone->frame);
            ASSERT_EQ(h->video_part.size(), alone->video_part.size());
            ASSERT_TRUE(std::equal(h->video_part.begin(), h->video_part.end(), alone->video_part.begin()));
            while (video_read_ahead(*h) != 0) {
            }
            video_next_frame(h.get());
            video_next_frame(alone.get());
        }
        EXPECT_EQ(h->damaged, 0);
        video_close(std::move(h));
        // The caller's handle is still open and still his to read.
        uint8_t byte = 0;
        // Offset 0 lies in the filler before the video, so reading 0x5A shows that the handle
        // survived the close and can still seek over the whole file.
        ASSERT_EQ(sys_seek_set(file, 0), 0);
        EXPECT_EQ(sys_read(file, &byte, 1), 1u);
        EXPECT_EQ(byte, 0x5A);
        sys_close(file);
    }
}

TEST_F(VideoFiles, AVideoIsBuiltInTheCallersRecordWhichTheCloseLeavesToHim) {
    const std::vector<uint8_t> video = sized_video(std::vector<uint32_t>(30, 900), -6667);
    std::vector<uint8_t> packed(100, 0);
    packed.insert(packed.end(), video.begin(), video.end());
    packed.insert(packed.end(), 300, 0);  // no video here
    write("packed.dat", packed);
    const int32_t file = platform::dos_open("packed.dat", platform::DOS_READ);
    ASSERT_GE(file, 0);

    VideoHandle block;
    // The handle is passed in through the record itself and must be set before the open.
    block.file = file;
    ASSERT_EQ(sys_seek_set(file, 100), 100);
    VideoHandle* h = video_open_caller_block(block, VIDEO_OPEN_GAME, 8192);
    ASSERT_EQ(h, &block) << video_open_refusal();
    EXPECT_EQ(block.header.frame_count, 30u);
    EXPECT_EQ(block.flags & (VIDEO_OPEN_FILE_HANDLE | VIDEO_OPEN_CALLER_BLOCK),
              VIDEO_OPEN_FILE_HANDLE | VIDEO_OPEN_CALLER_BLOCK);
    EXPECT_EQ(block.palette[0], 1);
    video_next_frame(h);
    video_next_frame(h);
    EXPECT_EQ(block.frame, 2u);
    // Two steps from frame 0 lead to index 2, and the filler confirms it.
    EXPECT_EQ(block.video_part[0], 2);
    video_close_caller_block(block);
    EXPECT_EQ(block.header.frame_count, 0u) << "the record is cleared";
    EXPECT_TRUE(block.ring.empty());

    // No video at the handle's position: refused, the record holding only
    // the handle again, the handle open.
    block.file = file;
    // The position just after the video, where only zero bytes follow and no signature can be
    // found.
    ASSERT_GE(sys_seek_set(file, static_cast<int32_t>(100 + video.size())), 0);
    EXPECT_EQ(video_open_caller_block(block, VIDEO_OPEN_GAME, 8192), nullptr);
    EXPECT_EQ(block.file, file);
    EXPECT_EQ(block.header.frame_count, 0u);
    uint8_t byte = 1;
    ASSERT_EQ(sys_seek_set(file, 0), 0);
    EXPECT_EQ(sys_read(file, &byte, 1), 1u);
    sys_close(file);
}

TEST_F(VideoFiles, ASimulatedDataRateHoldsEveryReadToItsTime) {
    write("slow.smk", sized_video(std::vector<uint32_t>(100, 1000), -6667));
    constexpr uint32_t RATE = 40'960;  // ten pieces a second: 100 ms a piece
    video_set_simulated_rate(RATE);
    // A local object resets the settings when the test ends, also when an ASSERT returns early.
    struct Settings {
        ~Settings() { reset_video_player_settings(); }
    } restore;
    SteppingClock clock(1);
    ScopedSeam<VideoClock> use(video_clock_seam, clock);

    auto fast = video_open("slow.smk", VIDEO_OPEN_GAME, 8192);
    auto slow = video_open("slow.smk", VIDEO_OPEN_GAME | VIDEO_OPEN_SIMULATE_RATE, 8192);
    ASSERT_NE(fast, nullptr);
    ASSERT_NE(slow, nullptr);
    // The rate setting is global, but only a video opened with VIDEO_OPEN_SIMULATE_RATE takes it
    // up.
    EXPECT_EQ(fast->simulated_rate, 0u);
    EXPECT_EQ(slow->simulated_rate, RATE);
    // The open's reading (header, tables, trees, the first piece and frame)
    // took at least what the rate allows for its bytes.
    EXPECT_GE(uint64_t{slow->read_ms}, slow->bytes_read * 1000 / RATE);
    // The same clock and file without the limit must stay under a quarter of that time, which
    // shows the delay comes from the rate.
    EXPECT_LT(uint64_t{fast->read_ms}, fast->bytes_read * 1000 / RATE / 4);

    // A piece read ahead takes its 100 ms; without the rate it takes the
    // few reads of the clock it costs.
    const uint32_t slow_before = slow->read_ahead_ms;
    ASSERT_EQ(video_read_ahead(*slow), VIDEO_READ_PIECE);
    EXPECT_GE(slow->read_ahead_ms - slow_before, 100u);
    // The clock moves 1 ms whenever it is read, so the wait may end a little late; two
    // milliseconds are allowed.
    EXPECT_LE(slow->read_ahead_ms - slow_before, 102u);
    const uint32_t fast_before = fast->read_ahead_ms;
    ASSERT_EQ(video_read_ahead(*fast), VIDEO_READ_PIECE);
    EXPECT_LE(fast->read_ahead_ms - fast_before, 2u);

    // Frames read through the ring: the time grows with the bytes taken from
    // the file, none for bytes already held.
    for (int f = 0; f < 20; ++f) {
        const uint64_t bytes = slow->bytes_read;
        const uint32_t ms = slow->read_ms;
        video_next_frame(slow.get());
        // Compares the growth of each counter over one step. A frame that was already in the ring
        // adds no bytes and so demands no time.
        EXPECT_GE(uint64_t{slow->read_ms - ms}, (slow->bytes_read - bytes) * 1000 / RATE);
    }
    video_close(std::move(fast));
    video_close(std::move(slow));
}

TEST_F(VideoFiles, TheFileCallsReadAndSetAFilesTimeAndKnowALocalDisc) {
    write("stamp.dat", std::vector<uint8_t>(10, 7));
    const int32_t file = platform::dos_open("stamp.dat", platform::DOS_READ_WRITE);
    ASSERT_GE(file, 0);
    // 25th December 2026, 13:45:20, packed as DOS packs it.
    const uint32_t time = (13u << 11) | (45u << 5) | (20u / 2);
    // DOS counts years from 1980 in the top seven bits and seconds in units of two, so an even
    // number of seconds comes back exactly. The file calls put the time in the high half and the
    // date in the low half.
    const uint32_t date = ((2026u - 1980) << 9) | (12u << 5) | 25u;
    sys_set_file_time(file, time << 16 | date);
    EXPECT_EQ(sys_get_file_time(file), time << 16 | date);
    // A find sees the same stamp.
    platform::DosFindData found{};
    ASSERT_EQ(platform::dos_find_first("stamp.dat", 0, found), 0);
    const uint32_t found_time = found.time, found_date = found.date;
    EXPECT_EQ(found_time, time);
    EXPECT_EQ(found_date, date);
    EXPECT_EQ(sys_is_remote(file), 0) << "a scratch directory is a local disc";
    sys_close(file);
    EXPECT_EQ(sys_get_file_time(file), 0u) << "a closed handle has no time";
    EXPECT_EQ(sys_is_remote(file), 0);
}

TEST(VideoPlayerSettings, CountedBlocksGrowTheVideosAllocationStatistics) {
    VideoHandle h;
    // The peak starts above the current total. 1000 + 400 = 1400 leaves it at 1500; another 300
    // makes 1700 and moves it.
    h.allocated = 1000;
    h.most_allocated = 1500;
    void* a = video_alloc_counted(&h, 400);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(h.allocated, 1400u);
    EXPECT_EQ(h.most_allocated, 1500u);
    void* b = video_alloc_counted(&h, 300);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(h.allocated, 1700u);
    EXPECT_EQ(h.most_allocated, 1700u);
    kit_free(a);
    kit_free(b);
    // Without a handle there is nothing to count against, and no block is given.
    EXPECT_EQ(video_alloc_counted(nullptr, 64), nullptr);
}

struct DamageCase {
    const char* name;
    std::size_t at;  // a byte to change, or the length to cut the file to
    uint32_t value;
    bool cut;
};

TEST_F(VideoFiles, DamagedAndForeignFilesAreNotOpened) {
    const std::vector<uint8_t> good = sized_video(std::vector<uint32_t>(5, 600), -6667);
    const std::size_t tables = sizeof(Smk2Header);
    // Offsets below the header's size name its fields. A count of 0x40000000 times 4 bytes a table
    // entry is 2^32, which is 0 in 32 bits, so a 32-bit length check would let it through.
    const DamageCase cases[] = {
        {"a wrong signature", 0, 'X', false},
        {"a short header", 60, 0, true},
        {"short tables", tables + 10, 0, true},
        {"a frame count that wraps 32 bits", 12, 0x40000000, false},
        {"frame sizes past the file", tables + 4, 0xFFFFFF00, false},
        {"tree data past the file", 52, 0x7FFFFFFF, false},
        {"a cut last frame", 0, 1, true},
        {"a palette chunk longer than its frame", 0, 200, false},
        {"an audio chunk longer than its frame", 1, 0, false},
        {"trees the decoder refuses", 56, 6, false},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> file = good;
        // Counted back from the end, as the length of the trees before the frames is not fixed
        // here.
        const std::size_t frame0 = file.size() - 5 * 600;
        if (c.cut) {
            // With `at` 0, `value` bytes are cut off the end; otherwise `at` is the new length.
            file.resize(c.at == 0 ? file.size() - c.value : c.at);
        } else if (std::string(c.name) == "a palette chunk longer than its frame") {
            // 200 units of four bytes are 800, more than the frame's 600.
            file[frame0] = static_cast<uint8_t>(c.value);
        } else if (std::string(c.name) == "an audio chunk longer than its frame") {
            // The type bytes follow five sizes of four bytes. The sound length is written after
            // the 8-byte palette chunk and reads as 65,535.
            file[tables + 4 * 5] |= frame_track_bit(0);  // frame 0 says it has sound
            std::memcpy(file.data() + frame0 + 8, "\xFF\xFF\x00\x00", 4);
        } else {
            // The signature case changes a single byte, so the other three letters stay right; the
            // remaining cases replace a whole 32-bit field.
            std::memcpy(file.data() + c.at, &c.value, c.at == 0 ? 1 : 4);
        }
        write("bad.smk", file);
        EXPECT_EQ(video_open("bad.smk", VIDEO_OPEN_GAME, -1), nullptr);
    }
    EXPECT_EQ(video_open("missing.smk", VIDEO_OPEN_GAME, -1), nullptr);
    EXPECT_EQ(video_open("", VIDEO_OPEN_GAME, -1), nullptr);
    write("good.smk", good);
    // The unchanged file opens, so the refusals above come from the damage and not from the way
    // the file was built.
    EXPECT_NE(video_open("good.smk", VIDEO_OPEN_GAME, -1), nullptr);
}

TEST_F(VideoFiles, ALaterDamagedFrameStopsTheVideo) {
    std::vector<uint8_t> file = sized_video(std::vector<uint32_t>(5, 600), -6667);
    const std::size_t frame2 = file.size() - 3 * 600;
    // Marks frame 2 as having a palette; its table entry lies two bytes into the types, after the
    // five sizes.
    file[sizeof(Smk2Header) + 4 * 5 + 2] = FRAME_HAS_PALETTE;
    file[frame2] = 255;  // 1,020 bytes of palette in a frame of 600
    write("late.smk", file);
    // The open succeeds because the tables are sound and only frame 0 is taken apart at this
    // point.
    auto h = video_open("late.smk", VIDEO_OPEN_GAME, -1);
    ASSERT_NE(h, nullptr);
    video_next_frame(h.get());
    EXPECT_EQ(h->damaged, 0);
    video_next_frame(h.get());
    EXPECT_EQ(h->damaged, 1);
    // A damaged frame leaves no picture data, so a caller that decodes it anyway is given nothing
    // from the bad frame.
    EXPECT_TRUE(h->video_part.empty());
}

}  // namespace
}  // namespace vlm2
