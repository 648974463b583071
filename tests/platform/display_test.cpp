// The display: the VESA BIOS as the game's start-up reaches it through DPMI,
// pictures written through the bank window and the linear frame buffer, the
// DAC through its ports, the retrace status.
#include <cstring>
#include <vector>

#include "platform/dpmi.h"
#include "platform/ports.h"
#include "platform/vesa.h"
#include "platform_fixture.h"

namespace vlm2::platform::test {
namespace {

class DisplayTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        start();
        ASSERT_TRUE(dpmi_allocate_dos_memory(4096, segment_, selector_));  // 64 KB, as init_vesa asks
    }

    RealModeRegisters vbe(std::uint16_t ax, std::uint16_t bx = 0, std::uint16_t cx = 0, std::uint16_t dx = 0) {
        RealModeRegisters r{};
        r.eax = ax;
        r.ebx = bx;
        r.ecx = cx;
        r.edx = dx;
        r.es = segment_;
        r.edi = 0;
        EXPECT_TRUE(dpmi_simulate_real_mode_interrupt(0x10, r));
        return r;
    }
    std::uint8_t* block() { return dpmi_linear_pointer(std::uint32_t{segment_} << 4, 512); }

    // The start-up's VESA detection: controller information, the mode list
    // walked through its far pointer, the mode information of 0x101.
    VbeModeInfo detect_mode_101() {
        EXPECT_EQ(vbe(0x4F00).eax & 0xFFFF, VBE_SUCCESS);
        VbeControllerInfo info;
        std::memcpy(&info, block(), 262);
        EXPECT_EQ(std::string(info.signature, 4), "VESA");
        const std::uint16_t* list =
            reinterpret_cast<const std::uint16_t*>(dpmi_linear_pointer(real_pointer_to_linear(info.mode_list), 2 * 8));
        EXPECT_NE(list, nullptr);
        std::vector<std::uint16_t> modes;
        for (int i = 0; list && list[i] != 0xFFFF && i < 8; ++i) modes.push_back(list[i]);
        EXPECT_EQ(modes, (std::vector<std::uint16_t>{0x101, 0x103, 0x105, 0x107}));
        EXPECT_EQ(vbe(0x4F01, 0, 0x101).eax & 0xFFFF, VBE_SUCCESS);
        VbeModeInfo mode;
        std::memcpy(&mode, block(), sizeof mode);
        return mode;
    }

    // A picture whose every byte differs from its neighbours and from the
    // same place in other banks.
    static std::vector<std::uint8_t> test_picture() {
        std::vector<std::uint8_t> p(640 * 480);
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) p[y * 640 + x] = static_cast<std::uint8_t>(x * 7 + y * 13 + (x * y >> 6));
        }
        return p;
    }

    static std::vector<std::uint8_t> captured() {
        present_display();
        const DisplayFrame f = last_presented_frame();
        return std::vector<std::uint8_t>(f.pixels, f.pixels + 640 * 480);
    }

    std::uint16_t segment_ = 0, selector_ = 0;
};

TEST_F(DisplayTest, ModeInformationDescribesA640By480BankedAndLinearScreen) {
    const VbeModeInfo mode = detect_mode_101();
    EXPECT_EQ(mode.attributes & 0x81, 0x81);  // supported, linear buffer offered
    EXPECT_EQ(mode.granularity_kb, 64);
    EXPECT_EQ(mode.window_size_kb, 64);
    EXPECT_EQ(mode.window_a_segment, 0xA000);
    EXPECT_EQ(mode.bytes_per_scan_line, 640);
    EXPECT_EQ(mode.x_resolution, 640);
    EXPECT_EQ(mode.y_resolution, 480);
    EXPECT_EQ(mode.bits_per_pixel, 8);
    EXPECT_EQ(mode.physical_base, VESA_LFB_PHYSICAL);
    EXPECT_EQ(vbe(0x4F01, 0, 0x100).eax & 0xFFFF, VBE_FAILED);  // not offered
    EXPECT_NE(vbe(0x4F0A).eax & 0xFFFF, VBE_SUCCESS);           // no protected-mode interface
}

TEST_F(DisplayTest, PictureThroughTheBankWindowArrivesByteExactWithThePalette) {
    const VbeModeInfo mode = detect_mode_101();
    ASSERT_EQ(vbe(0x4F02, 0x101).eax & 0xFFFF, VBE_SUCCESS);
    EXPECT_EQ(vbe(0x4F03).ebx & 0xFFFF, 0x101);

    // The DAC through its ports: a grey ramp with a tint.
    std::uint8_t palette[768];
    for (int i = 0; i < 256; ++i) {
        palette[i * 3] = static_cast<std::uint8_t>(i >> 2);
        palette[i * 3 + 1] = static_cast<std::uint8_t>(63 - (i >> 2));
        palette[i * 3 + 2] = static_cast<std::uint8_t>(i & 63);
    }
    port_out(0x3C6, 0xFF);
    for (int i = 0; i < 256; ++i) {
        port_out(0x3C8, static_cast<std::uint8_t>(i));
        for (int c = 0; c < 3; ++c) port_out(0x3C9, palette[i * 3 + c]);
    }

    // Bank by bank as present_screen copies: step bytes a bank, the rest in the last.
    const std::vector<std::uint8_t> picture = test_picture();
    const std::uint32_t step = mode.granularity_kb * 1024u;
    std::uint8_t* window = dpmi_linear_pointer(std::uint32_t{mode.window_a_segment} << 4, 65536);
    ASSERT_NE(window, nullptr);
    for (std::uint32_t bank = 0, done = 0; done < picture.size(); ++bank, done += step) {
        ASSERT_EQ(vbe(0x4F05, 0, 0, static_cast<std::uint16_t>(bank)).eax & 0xFFFF, VBE_SUCCESS);
        std::memcpy(window, picture.data() + done, std::min<std::size_t>(step, picture.size() - done));
    }
    EXPECT_EQ(captured(), picture);
    EXPECT_EQ(std::memcmp(last_presented_frame().dac, palette, 768), 0);

    // Reading back through the window sees the same bytes (the pointer saves its background that way).
    ASSERT_EQ(vbe(0x4F05, 0, 0, 1).eax & 0xFFFF, VBE_SUCCESS);
    EXPECT_EQ(window[0], picture[65536]);
    EXPECT_EQ(vbe(0x4F05, 0x0100).edx & 0xFFFF, 1);  // BH 1: which bank is shown
}

TEST_F(DisplayTest, RowCrossingTheBankBoundaryIsWrittenInTwoPiecesThroughTheWindowFunction) {
    const VbeModeInfo mode = detect_mode_101();
    ASSERT_TRUE(vesa_set_mode(0x101));
    std::uint8_t* window = vesa_window();
    // Row 102 starts at 65,280 in bank 0: 256 bytes there, 384 at the start of bank 1.
    std::vector<std::uint8_t> row(640);
    for (int x = 0; x < 640; ++x) row[x] = static_cast<std::uint8_t>(x + 1);
    RealModeRegisters call{};
    call.cs = static_cast<std::uint16_t>(mode.window_function >> 16);
    call.ip = static_cast<std::uint16_t>(mode.window_function);
    call.edx = 0;
    ASSERT_TRUE(dpmi_call_real_mode_procedure(call));
    std::memcpy(window + 65280, row.data(), 256);
    call.edx = 1;
    ASSERT_TRUE(dpmi_call_real_mode_procedure(call));
    std::memcpy(window, row.data() + 256, 384);
    const std::vector<std::uint8_t> frame = captured();
    EXPECT_TRUE(std::equal(row.begin(), row.end(), frame.begin() + 102 * 640));
    EXPECT_EQ(frame[101 * 640 + 639], 0);
    EXPECT_EQ(frame[103 * 640], 0);
}

TEST_F(DisplayTest, SmallGranularityMovesTheWindowInItsOwnSteps) {
    vesa_configure(VesaConfig{4, true});
    const VbeModeInfo mode = detect_mode_101();
    EXPECT_EQ(mode.granularity_kb, 4);
    ASSERT_TRUE(vesa_set_mode(0x101));
    ASSERT_TRUE(vesa_set_bank(0, 3));  // shows video memory from 12 KB on
    vesa_window()[5] = 0xAB;
    EXPECT_EQ(vesa_video_memory()[3 * 4096 + 5], 0xAB);
    EXPECT_FALSE(vesa_set_bank(1, 0));  // there is no window B
}

TEST_F(DisplayTest, PictureThroughTheLinearFrameBufferArrivesByteExact) {
    detect_mode_101();
    ASSERT_EQ(vbe(0x4F02, 0x101 | VBE_MODE_LINEAR).eax & 0xFFFF, VBE_SUCCESS);
    EXPECT_EQ(vbe(0x4F03).ebx & 0xFFFF, 0x101 | VBE_MODE_LINEAR);
    std::uint32_t linear = 0;
    ASSERT_TRUE(dpmi_map_physical_address(VESA_LFB_PHYSICAL, 640 * 480, linear));
    std::uint8_t* screen = dpmi_linear_pointer(linear, 640 * 480);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(dpmi_linear_pointer(linear, vesa_video_memory_size() + 1), nullptr);  // no reach past the end

    const std::vector<std::uint8_t> picture = test_picture();
    std::memcpy(screen, picture.data(), picture.size());
    std::uint8_t dac[6] = {63, 0, 0, 0, 0, 63};
    dac_set(254, 2, dac);
    EXPECT_EQ(captured(), picture);
    EXPECT_EQ(std::memcmp(last_presented_frame().dac + 254 * 3, dac, 6), 0);
    // The bank window shows the same memory.
    ASSERT_TRUE(vesa_set_bank(0, 2));
    EXPECT_EQ(vesa_window()[100], picture[2 * 65536 + 100]);
    EXPECT_FALSE(dpmi_map_physical_address(0x12345000, 4096, linear));
}

TEST_F(DisplayTest, DacValuesKeepSixBitsAndReadBackThroughThePorts) {
    port_out(0x3C8, 10);
    port_out(0x3C9, 0xFF);
    port_out(0x3C9, 0x40);
    port_out(0x3C9, 0x21);
    port_out(0x3C7, 10);
    EXPECT_EQ(port_in(0x3C9), 63);
    EXPECT_EQ(port_in(0x3C9), 0);
    EXPECT_EQ(port_in(0x3C9), 0x21);
}

TEST_F(DisplayTest, RetraceComesAndGoesWithinABoundedNumberOfReads) {
    int starts = 0;
    bool before = (port_in(0x3DA) & 8) != 0;
    for (int i = 0; i < 200; ++i) {
        const bool now = (port_in(0x3DA) & 8) != 0;
        if (now && !before) ++starts;
        before = now;
    }
    EXPECT_GE(starts, 3);
}

TEST_F(DisplayTest, TextModeShowsNothingAndDosBlocksAreFreedBySelector) {
    ASSERT_TRUE(vesa_set_mode(0x101));
    vesa_window()[0] = 9;
    vesa_set_text_mode();
    EXPECT_EQ(vesa_current_mode(), 3);
    EXPECT_EQ(captured()[0], 0);
    EXPECT_TRUE(dpmi_free_dos_memory(selector_));
    EXPECT_FALSE(dpmi_free_dos_memory(selector_));
    std::uint16_t seg, sel;
    EXPECT_FALSE(dpmi_allocate_dos_memory(0xF000, seg, sel));  // more than conventional memory holds
    EXPECT_TRUE(dpmi_allocate_dos_memory(17, seg, sel));
    EXPECT_GT(seg, 0x40);
}

}  // namespace
}  // namespace vlm2::platform::test
