// The player's display access on the platform's VESA display: mode choice,
// the linear buffer and the bank window, clearing and copying rectangles
// across bank boundaries with clipping, the DAC, the colour remap, and
// frames decoded straight into the bank window.
#include "video/video_display.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <numeric>
#include <vector>

#include "platform/dos.h"
#include "platform/host/headless/headless_host.h"
#include "platform/vesa.h"
#include "support/scratch_dir.h"
#include "video/video_playback.h"

namespace vlm2 {
namespace {

namespace fs = std::filesystem;

// The BIOS of the platform, with the window positions it was asked for
// noted, and optionally mode 0x101 reported unsupported.
class WatchedBios final : public VideoBios {
public:
    bool interrupt(uint8_t number, platform::RealModeRegisters& regs) override {
        const uint16_t ax = regs.eax & 0xFFFF;
        if (number == 0x10 && ax == 0x4F05 && (regs.ebx & 0xFF00) == 0) positions.push_back(regs.edx & 0xFFFF);
        if (number == 0x10 && ax == 0x1A00 && no_vga) return true;
        if (number == 0x10 && ax == 0x4F00 && no_vesa) {
            regs.eax = 0x0100;
            return true;
        }
        const bool ok = VideoBios::interrupt(number, regs);
        if (number == 0x10 && ax == 0x4F01 && (regs.ecx & 0xFFFF) == refused_mode) {
            // The mode is listed but its information says it is not supported.
            uint8_t* info = platform::dpmi_linear_pointer((uint32_t{regs.es} << 4) + (regs.edi & 0xFFFF), 256);
            info[0] &= 0xFE;
        }
        return ok;
    }
    std::vector<uint16_t> positions;
    uint16_t refused_mode = 0;
    bool no_vga = false;
    bool no_vesa = false;
};

class VideoDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = scratch_.path();
        platform::start_headless(root_);
        reset_video_display();
    }
    void TearDown() override {
        reset_video_display();
        platform::remove_host();
    }
    // The platform's display in mode 0x101, reached the way the BIOS offers it.
    void select_640(bool linear, int granularity_kb = 64) {
        platform::vesa_configure({granularity_kb, linear});
        ASSERT_TRUE(platform::vesa_set_mode(0x101));
        ASSERT_EQ(video_detect_display(1), 1);
        ASSERT_EQ(video_select_mode(640, 480), 1);
    }
    static uint8_t* memory() { return platform::vesa_video_memory(); }

    test::ScratchDir scratch_{"video-display"};
    fs::path root_;
    WatchedBios bios_;
    ScopedSeam<VideoBios> bios_seam_{video_bios_seam, bios_};
};

TEST_F(VideoDisplay, TheSmallestAvailableModeIsChosenAndReachedAsTheBiosOffersIt) {
    platform::vesa_configure({64, true});
    ASSERT_EQ(video_detect_display(1), 1);
    EXPECT_EQ(video_display_type(), VIDEO_DISPLAY_VESA);
    for (const VideoModeRow& row : video_mode_table()) EXPECT_NE(row.set_function, 0) << row.mode;
    ASSERT_EQ(video_select_mode(640, 480), 1);
    const VideoCurrentMode& m = video_current_mode();
    EXPECT_EQ(m.width, 640);
    EXPECT_EQ(m.mode, 0x101 | VIDEO_MODE_LINEAR_BIT);
    EXPECT_FALSE(m.banked);
    EXPECT_EQ(video_get_bank_switch(), nullptr);
    char text[80];
    EXPECT_STREQ(video_describe_display(text, sizeof text), "VESA Extensions using 32 bit linear buffering.");
    // A second selection of the same mode maps nothing new.
    const uint32_t screen = m.screen;
    ASSERT_EQ(video_select_mode(600, 400), 1);
    EXPECT_EQ(video_current_mode().screen, screen);
    EXPECT_EQ(video_select_mode(320, 200), 1);
    EXPECT_EQ(video_current_mode().mode, 0x13);
    EXPECT_EQ(video_select_mode(1281, 1024), 0);

    // Without a linear buffer the window is banked, 64 / granularity positions a bank.
    reset_video_display();
    platform::vesa_configure({16, false});
    ASSERT_EQ(video_detect_display(1), 1);
    ASSERT_EQ(video_select_mode(640, 480), 1);
    EXPECT_TRUE(video_current_mode().banked);
    EXPECT_EQ(video_get_bank_table()[3], 12);
    EXPECT_NE(video_get_bank_switch(), nullptr);
    EXPECT_EQ(video_get_pitch(), 640u);
    EXPECT_STREQ(video_describe_display(text, sizeof text), "VESA Extensions");

    // 0x101 listed but not supported: 800 x 600 holds 640 x 480.
    reset_video_display();
    bios_.refused_mode = 0x101;
    ASSERT_EQ(video_detect_display(1), 1);
    EXPECT_EQ(video_mode_table()[1].set_function, 0);
    ASSERT_EQ(video_select_mode(640, 480), 1);
    EXPECT_EQ(video_current_mode().width, 800);

    // A VGA without VESA: only 320 x 200; nothing at all: no mode.
    reset_video_display();
    bios_.no_vesa = true;
    EXPECT_EQ(video_detect_display(1), 0);
    EXPECT_EQ(video_display_type(), VIDEO_DISPLAY_VGA);
    EXPECT_EQ(video_select_mode(640, 480), 0);
    EXPECT_EQ(video_select_mode(320, 200), 1);
    bios_.no_vga = true;
    EXPECT_EQ(video_detect_display(0), 0);
    EXPECT_EQ(video_select_mode(320, 200), 0);
}

TEST_F(VideoDisplay, RectanglesLandAtTheirScreenPositionAcrossBankBoundariesAndClipped) {
    std::vector<uint8_t> source(640 * 480);
    std::iota(source.begin(), source.end(), uint8_t{1});
    struct Case {
        const char* name;
        bool linear;
        int granularity;
        int32_t x, y, w, h, sx, sy;
    };
    const Case cases[] = {
        {"rows 102 and 103, banked", false, 64, 0, 0, 640, 2, 0, 102},
        {"rows 102 and 103, 4 KB granularity", false, 4, 0, 0, 640, 2, 0, 102},
        {"rows 102 and 103, linear", true, 64, 0, 0, 640, 2, 0, 102},
        {"a block across a boundary", false, 64, 13, 7, 300, 40, 200, 80},
        {"off the bottom right", false, 64, 0, 0, 100, 50, 600, 450},
        {"off the top left", true, 64, 10, 10, 100, 50, -30, -20},
        {"height 0", false, 64, 0, 0, 640, 0, 0, 102},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_video_display();
        select_640(c.linear, c.granularity);
        std::memset(memory(), 0xEE, 640 * 480 + 65536);
        bios_.positions.clear();
        video_blit_rect(source.data(), c.x, c.y, c.w, c.h, 640, c.sx, c.sy);
        std::vector<uint8_t> expected(640 * 480 + 65536, 0xEE);
        for (int32_t r = 0; r < c.h; ++r)
            for (int32_t col = 0; col < c.w; ++col) {
                const int32_t sx = c.sx + col, sy = c.sy + r;
                if (sx < 0 || sy < 0 || sx >= 640 || sy >= 480) continue;
                expected[static_cast<std::size_t>(sy * 640 + sx)] =
                    source[static_cast<std::size_t>((c.y + r) * 640 + c.x + col)];
            }
        ASSERT_EQ(std::memcmp(memory(), expected.data(), expected.size()), 0);
        if (c.granularity == 64 && !c.linear && c.sy == 102 && c.h == 2) {
            // Row 102 (offsets 65,280 to 65,919) is cut at the boundary: 256 bytes, then 384 in bank 1,
            // where row 103 lies whole.
            EXPECT_EQ(bios_.positions, (std::vector<uint16_t>{0, 1}));
        }
        if (c.granularity == 4) {
            EXPECT_EQ(bios_.positions, (std::vector<uint16_t>{0, 16}));
        }
        if (c.h == 0) {
            EXPECT_TRUE(bios_.positions.empty());
        }
    }
}

TEST_F(VideoDisplay, ClearingFillsTheWholeScreenOnly) {
    for (bool linear : {false, true}) {
        SCOPED_TRACE(linear ? "linear" : "banked");
        reset_video_display();
        select_640(linear);
        std::memset(memory(), 0xEE, 640 * 480 + 65536);
        // A bank left selected by someone else is forgotten first.
        platform::vesa_set_bank(0, 3);
        video_forget_banks();
        video_clear_screen(7);
        for (std::size_t i = 0; i < 640 * 480; ++i) ASSERT_EQ(memory()[i], 7) << i;
        EXPECT_EQ(memory()[640 * 480], 0xEE);
    }
}

TEST_F(VideoDisplay, PaletteGoesIntoTheDac) {
    std::vector<uint8_t> palette(768);
    for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>(i * 7 % 64);
    video_load_palette(palette.data());
    std::vector<uint8_t> dac(768);
    platform::dac_get(0, 256, dac.data());
    EXPECT_EQ(dac, palette);
}

// The game's own videos, from the build's English game directory (the
// videos are the same in every edition).
class VideoDisplayWithVideos : public VideoDisplay {
protected:
    void SetUp() override {
        VideoDisplay::SetUp();
        const char* build = std::getenv("VLM2_BUILD_DIR");
        ASSERT_NE(build, nullptr) << "VLM2_BUILD_DIR is not set (run the tests through ctest)";
        platform::dos_map_drive(3, fs::path(build) / "game" / "e");
        platform::dos_set_current_drive(3);
    }
};

// Decodes every frame of a video into a buffer; the pictures as shown.
std::vector<std::vector<uint8_t>> decode_all(VideoHandle& h) {
    std::vector<std::vector<uint8_t>> pictures;
    std::vector<uint8_t> buffer(h.header.width * h.header.height);
    EXPECT_EQ(video_set_output_buffer(&h, 0, 0, h.header.width, h.header.height, buffer.data(), false), 1);
    for (uint32_t f = 0; f < h.header.frame_count; ++f) {
        video_decode_frame(&h);
        pictures.push_back(buffer);
        if (f + 1 < h.header.frame_count) video_next_frame(&h);
    }
    return pictures;
}

TEST_F(VideoDisplayWithVideos, RemapsRewriteTheColoursOfTheTreesOnly) {
    auto plain = video_open("anims\\vlmsace.smk", VIDEO_OPEN_GAME, -1);
    ASSERT_NE(plain, nullptr);
    const std::vector<std::vector<uint8_t>> original = decode_all(*plain);
    video_close(std::move(plain));

    // The video's own palette as the target: every colour is its own nearest.
    auto same = video_open("anims\\vlmsace.smk", VIDEO_OPEN_GAME, -1);
    ASSERT_NE(same, nullptr);
    const std::vector<uint32_t> nodes = same->work_area->nodes;
    video_remap_to_palette(same.get(), same->palette.data(), 256, 0);
    EXPECT_EQ(same->work_area->nodes, nodes);
    video_remap_to_palette(same.get(), same->palette.data(), 0, 0);  // refused
    EXPECT_EQ(same->work_area->nodes, nodes);
    video_close(std::move(same));

    // A table: every picture comes out through it.
    uint8_t table[256];
    for (int i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(255 - i);
    auto mapped = video_open("anims\\vlmsace.smk", VIDEO_OPEN_GAME, -1);
    ASSERT_NE(mapped, nullptr);
    video_apply_remap(mapped.get(), table);
    const std::vector<std::vector<uint8_t>> through = decode_all(*mapped);
    video_close(std::move(mapped));
    ASSERT_EQ(through.size(), original.size());
    for (std::size_t f = 0; f < original.size(); ++f) {
        std::vector<uint8_t> expected = original[f];
        for (uint8_t& p : expected) p = table[p];
        ASSERT_EQ(through[f], expected) << "frame " << f;
    }
    video_apply_remap(nullptr, table);  // nothing for no video
}

TEST_F(VideoDisplayWithVideos, FramesDecodedIntoTheBankWindowEqualTheBufferPath) {
    auto buffered = video_open("anims\\vlm_inte.smk", VIDEO_OPEN_GAME, -1);
    ASSERT_NE(buffered, nullptr);
    const std::vector<std::vector<uint8_t>> pictures = decode_all(*buffered);
    video_close(std::move(buffered));

    select_640(false);
    std::memset(memory(), 0, 640 * 480);
    auto h = video_open("anims\\vlm_inte.smk", VIDEO_OPEN_GAME, -1);
    ASSERT_NE(h, nullptr);
    const uint32_t w = h->header.width, shown = h->header.height, y0 = (480 - shown) / 2;
    ASSERT_EQ(w, 640u);
    std::vector<uint8_t> buffer(w * shown);
    ASSERT_EQ(video_set_output_buffer(h.get(), 0, 0, w, shown, buffer.data(), false), 1);
    video_forget_banks();
    ASSERT_EQ(
        video_set_output_screen(h.get(), 0, y0, video_get_pitch(), video_get_bank_switch(), video_screen_memory()), 1);
    for (uint32_t f = 0; f < h->header.frame_count; ++f) {
        video_decode_frame(h.get());
        // The window holds the last bank written: what the display shows is the memory behind it.
        for (uint32_t r = 0; r < shown; r += 2)
            ASSERT_EQ(std::memcmp(memory() + (y0 + r) * 640, pictures[f].data() + r * w, w), 0)
                << "frame " << f << " row " << r;
        if (f + 1 < h->header.frame_count) video_next_frame(h.get());
    }
    video_close(std::move(h));
}

}  // namespace
}  // namespace vlm2
