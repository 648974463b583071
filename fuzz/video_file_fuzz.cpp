// Fuzzes opening and playing video files: any bytes as a file, opened whole
// or through a read-ahead ring (byte 0 chooses), then played frame by frame
// into a buffer for twice its frame count, its changed rectangles taken in
// one of the three modes, its sound tracks opened (byte 0's bit 6) on an
// output that takes what the rings hold, and the sound turned off and on
// (bit 7). Nothing may be read or written
// outside the player's buffers (ASan), and no read may repeat for ever.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "video/video_audio.h"
#include "video/video_handle.h"
#include "video/video_playback.h"

namespace {

// Opens every track and plays at once whatever its ring holds.
class DrainingOutput final : public vlm2::VideoAudioOutput {
public:
    bool open(vlm2::VideoAudioTrack&, uint32_t) override { return true; }
    uint64_t play_position(vlm2::VideoAudioTrack& t) override { return t.bytes_written; }
};
DrainingOutput draining_output;

const std::filesystem::path& fuzz_dir() {
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vlm2-video-fuzz-XXXXXX").string();
        char* name = pattern.data();
        const char* made = mkdtemp(name);
        std::filesystem::path d = made ? made : "/tmp";
        vlm2::platform::dos_map_drive(3, d);
        // The run's directory goes when the fuzzer ends.
        if (made)
            std::atexit([] {
                std::error_code ec;
                std::filesystem::remove_all(fuzz_dir(), ec);
            });
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t mode = data[0];
    {
        std::ofstream out(fuzz_dir() / "fuzz.smk", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    const uint32_t flags = vlm2::VIDEO_OPEN_GAME | ((mode & 1) ? vlm2::VIDEO_OPEN_PRELOAD : 0) |
                           ((mode & 2) ? vlm2::VIDEO_OPEN_FILL_READ_AHEAD : 0);
    const int32_t read_ahead = (mode & 4) ? 8192 : -1;
    vlm2::video_audio_output_seam.install((mode & 64) ? &draining_output : nullptr);
    auto h = vlm2::video_open("fuzz.smk", flags, read_ahead);
    if (!h) return 0;
    std::vector<uint8_t> played(1 << 16);
    const uint32_t width = h->header.width;
    const uint32_t height = h->header.height;
    std::vector<uint8_t> buffer;
    if (width <= 640 && height <= 480) buffer.assign(static_cast<std::size_t>(width) * height, 0);
    vlm2::video_set_output_buffer(h.get(), 0, 0, width, height, buffer.empty() ? nullptr : buffer.data(),
                                  (mode & 8) != 0);
    const uint64_t steps = std::min<uint64_t>(2ull * h->header.frame_count + 2, 400);
    for (uint64_t step = 0; step < steps && !h->damaged; ++step) {
        vlm2::video_decode_frame(h.get());
        for (auto& t : h->tracks)
            if (t)
                vlm2::ring_copy_out(*t, played.data(),
                                    std::min<uint32_t>(t->held, static_cast<uint32_t>(played.size())));
        if ((mode & 128) && step == 3) {
            vlm2::video_sound_on_off(h.get(), 0);
            vlm2::video_sound_on_off(h.get(), 1);
        }
        vlm2::video_wait(h.get());
        for (int rects = 0; vlm2::video_next_dirty_rect(h.get(), (mode >> 4) % 3) != 0; ++rects)
            if (rects > 100000) __builtin_trap();
        vlm2::video_read_ahead(*h);
        vlm2::video_next_frame(h.get());
    }
    vlm2::video_close(std::move(h));
    return 0;
}
