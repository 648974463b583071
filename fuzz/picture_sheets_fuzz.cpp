// Fuzz target for the pictures, the sprite and animation sheets and the
// palette file, loaded through the whole-file loader into the buffers the
// game gives them and used as the screens use them: a picture copied to the
// screen, every frame of a sheet drawn (plain and as a silhouette) at the
// screen's corners and edges, every palette of all.pal selected, shaded and
// put into the DAC. Every buffer is exactly as long as the game's, so ASan
// sees any read or write past one. The first byte picks the kind and the
// sheet; the rest is the file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz_support.h"
#include "match/view/match_scene.h"
#include "match/view/pitch_sheet.h"
#include "platform/host/headless/headless_host.h"
#include "setup/file_access.h"
#include "setup/load_file.h"
#include "shell/dos/palette.h"
#include "shell/dos/screen.h"
#include "shell/dos/sprites.h"
#include "shell/dos/startup.h"
#include "shell/toolkit/room_art.h"

namespace {

using namespace vlm2;

template <std::size_t N>
std::vector<SpriteFrameHeader> headers_of(const std::array<RoomSheetGroup, N>& sheet) {
    std::vector<SpriteFrameHeader> h;
    for (const RoomSheetGroup& g : sheet) h.push_back({g.width, g.height, g.frames, g.flags, 0, 0, nullptr, 0});
    return h;
}

struct Screens {
    std::vector<uint8_t> a = std::vector<uint8_t>(SCREEN_BYTES), b = std::vector<uint8_t>(SCREEN_BYTES),
                         picture = std::vector<uint8_t>(SCREEN_BYTES);
    Screens() {
        platform::start_headless("/nonexistent-fuzz-dir");
        set_screen_buffers(a.data(), b.data(), picture.data());
        set_draw_target(0);
        set_clip_rect(0, 0, 640, 480);
    }
};

// Every frame of the selected set at the corners, the edges and the middle.
void draw_every_frame(std::span<SpriteFrameHeader> headers) {
    int frames = 0;
    for (const SpriteFrameHeader& h : headers) frames += std::max<int>(0, h.frame_count);
    static constexpr int PLACES[][2] = {{-10, -10}, {630, 470}, {320, 240}, {639, 0}};
    for (int n = -1; n <= frames; ++n)
        for (const auto& p : PLACES) {
            draw_sprite(n, p[0], p[1]);
            draw_sprite_silhouette(n, p[0], p[1], 15);
        }
}

void fuzz_sheet(std::span<const uint8_t> file, int which) {
    std::vector<SpriteFrameHeader> rooms;
    std::span<SpriteFrameHeader> headers;
    std::size_t buffer_bytes = WORK_BUFFER_BYTES;
    switch (which % 7) {
        case 0:
            headers = tools_sprite_set();
            buffer_bytes = TOOLS_SHEET_BYTES;
            break;
        case 1:
            headers = pointer_sprite_set();
            buffer_bytes = POINTER_SHEET_BYTES;
            break;
        case 2:
            headers = pitch_sprite_set();
            break;
        case 3:
            rooms = headers_of(CHAIRMAN_SHEET);
            break;
        case 4:
            rooms = headers_of(BANK_SHEET);
            break;
        case 5:
            rooms = headers_of(OFFICE_SHEET);
            break;
        default:
            rooms = headers_of(BENCH_SHEET);
            break;
    }
    if (!rooms.empty()) headers = rooms;
    // One buffer of each size for the whole run, as long as the game's.
    static std::vector<uint8_t> tools(TOOLS_SHEET_BYTES), pointer(POINTER_SHEET_BYTES), work(WORK_BUFFER_BYTES);
    std::vector<uint8_t>& sheet = buffer_bytes == TOOLS_SHEET_BYTES     ? tools
                                  : buffer_bytes == POINTER_SHEET_BYTES ? pointer
                                                                        : work;
    ScopedFileOpener opener([&](std::string_view) { return fuzz::memory_file(file); });
    load_file("sheet.anm", std::as_writable_bytes(std::span(sheet)));
    init_sprite_set(headers, sheet);
    draw_every_frame(headers);
    select_sprite_set({});
}

void fuzz_picture(std::span<const uint8_t> file) {
    static std::vector<std::byte> picture(PICTURE_BYTES);
    ScopedFileOpener opener([&](std::string_view) { return fuzz::memory_file(file); });
    load_picture("mainscr.pic", std::span<std::byte, PICTURE_BYTES>(picture.data(), PICTURE_BYTES));
    copy_image_to_buffer(reinterpret_cast<const uint8_t*>(picture.data()));
    copy_image_rect_to_buffer(600, 440, 639, 479, reinterpret_cast<const uint8_t*>(picture.data()));
}

void fuzz_palettes(std::span<const uint8_t> file) {
    ScopedFileOpener opener([&](std::string_view) { return fuzz::memory_file(file); });
    load_palette_file();
    for (int n = -1; n <= PALETTE_COUNT; ++n) {
        select_palette(n);
        load_dac_palette(palette_state().working.data());
    }
    build_shade_table(0);
    build_shade_table(100);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static Screens screens;
    if (size == 0) return 0;
    const std::span<const uint8_t> file(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            fuzz_picture(file);
            break;
        case 1:
            fuzz_sheet(file, data[0] / 3);
            break;
        default:
            fuzz_palettes(file);
            break;
    }
    return 0;
}
