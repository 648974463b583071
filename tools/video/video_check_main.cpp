// vlm2-video-check: compares what a window showed and what an audio device
// played with a video as the player decodes it. Used by the window test
// under Xvfb.
//
//   vlm2-video-check --video FILE.smk --screen SHOT.rgb
//       SHOT.rgb: 640 x 480 raw RGB bytes (ImageMagick's "rgb:" output).
//       Exit 0, printing the frame's number (from 0), when the screenshot is
//       one of the video's frames as the game shows it: centred on colour
//       0, the DAC's 6-bit colours widened to 8 bits. A screenshot of one
//       colour everywhere (a black screen before the video) matches nothing.
//       Exit 1 otherwise.
//   vlm2-video-check --video FILE.smk --sound OUT.raw
//       OUT.raw: the signed 16-bit mono 22,050 Hz stream an audio device was
//       given. Exit 0, printing where it lies, when half a second of the
//       video's first track from one second in, as the sound library mixes
//       it, lies in the stream unchanged; exit 1 otherwise.
//   Exit 2 for a usage error, a video the player does not open or an input
//   of the wrong size.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/packed.h"
#include "platform/dos.h"
#include "video/video_audio.h"
#include "video/video_playback.h"

namespace {

constexpr uint32_t SHOT_W = 640, SHOT_H = 480;
constexpr uint64_t MIX_RATE = 22050;

std::vector<uint8_t> read_whole_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

uint8_t widen(uint8_t v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); }

bool one_colour(const std::vector<uint8_t>& shot) {
    for (std::size_t at = 3; at < shot.size(); at += 3)
        if (std::memcmp(shot.data(), shot.data() + at, 3) != 0) return false;
    return true;
}

// The shown frame against the screenshot, pixel by pixel.
bool shows_frame(const vlm2::VideoHandle& h, const std::vector<uint8_t>& picture, const std::vector<uint8_t>& shot) {
    const uint32_t w = h.header.width, ht = h.header.height;
    const uint32_t x0 = (SHOT_W - w) / 2, y0 = (SHOT_H - ht) / 2;
    for (uint32_t y = 0; y < SHOT_H; ++y)
        for (uint32_t x = 0; x < SHOT_W; ++x) {
            const bool inside = x >= x0 && x < x0 + w && y >= y0 && y < y0 + ht;
            const uint8_t index = inside ? picture[(y - y0) * w + (x - x0)] : 0;
            const uint8_t* rgb = shot.data() + (static_cast<std::size_t>(y) * SHOT_W + x) * 3;
            for (uint32_t c = 0; c < 3; ++c)
                if (rgb[c] != widen(h.palette[index * 3u + c])) return false;
        }
    return true;
}

int check_screen(vlm2::VideoHandle& h, const std::vector<uint8_t>& shot) {
    if (shot.size() != std::size_t{SHOT_W} * SHOT_H * 3) {
        std::fprintf(stderr, "vlm2-video-check: the screenshot is not %u x %u RGB\n", SHOT_W, SHOT_H);
        return 2;
    }
    if (one_colour(shot)) return 1;
    const uint32_t w = h.header.width, ht = h.header.height;
    if (w == 0 || ht == 0 || w > SHOT_W || ht > SHOT_H) return 1;
    // Decoded as the game decodes it: into a buffer of colour 0 with the
    // video's width as its pitch (interlaced lines leave the others alone).
    std::vector<uint8_t> picture(static_cast<std::size_t>(w) * ht, 0);
    if (!vlm2::video_set_output_buffer(&h, 0, 0, w, ht, picture.data(), false)) return 1;
    for (uint32_t f = 0; f < h.header.frame_count && !h.damaged; ++f) {
        vlm2::video_decode_frame(&h);
        if (shows_frame(h, picture, shot)) {
            std::printf("%u\n", f);
            return 0;
        }
        if (f + 1 < h.header.frame_count) vlm2::video_next_frame(&h);
    }
    return 1;
}

int check_sound(vlm2::VideoHandle& h, const std::vector<uint8_t>& raw) {
    // The first track as the player reads it, frame by frame.
    std::vector<uint8_t> samples, chunk(1 << 20);
    for (uint32_t f = 0; f < h.header.frame_count && !h.damaged; ++f) {
        const int32_t n =
            vlm2::video_get_audio(&h, chunk.data(), static_cast<uint32_t>(chunk.size()), vlm2::VIDEO_OPEN_TRACK_0);
        if (n > 0) samples.insert(samples.end(), chunk.begin(), chunk.begin() + n);
        if (f + 1 < h.header.frame_count) vlm2::video_next_frame(&h);
    }
    // As the sound library mixes it: one 16-bit channel at 22,050 Hz, each
    // output sample the track's sample at or before it, stereo averaged.
    const uint32_t format = h.header.track_formats[0];
    const bool stereo = format & vlm2::TRACK_STEREO, sixteen = format & vlm2::TRACK_16BIT;
    const uint64_t rate = format & vlm2::TRACK_RATE_MASK;
    const std::size_t frame = (stereo ? 2u : 1u) * (sixteen ? 2u : 1u);
    auto one = [&](std::size_t at) -> int {
        return sixteen ? static_cast<int16_t>(vlm2::le16(samples.data() + at)) : (samples[at] - 128) * 256;
    };
    std::vector<int16_t> mixed;
    const uint64_t step = (rate << 16) / MIX_RATE;
    for (uint64_t pos = 0; step != 0 && (pos >> 16) < samples.size() / frame; pos += step) {
        const std::size_t at = static_cast<std::size_t>(pos >> 16) * frame;
        mixed.push_back(static_cast<int16_t>(stereo ? (one(at) + one(at + frame / 2)) / 2 : one(at)));
    }
    const std::size_t from = MIX_RATE, length = MIX_RATE / 2;
    if (mixed.size() < from + length) {
        std::fprintf(stderr, "vlm2-video-check: the video's first track is shorter than 1.5 s\n");
        return 2;
    }
    std::vector<int16_t> stream(raw.size() / 2);
    if (!stream.empty()) std::memcpy(stream.data(), raw.data(), stream.size() * 2);
    const auto wanted = mixed.begin() + static_cast<std::ptrdiff_t>(from);
    const auto found = std::search(stream.begin(), stream.end(), wanted, wanted + static_cast<std::ptrdiff_t>(length));
    if (found == stream.end()) return 1;
    std::printf("at %td\n", found - stream.begin());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string video, screen, sound;
    bool usage = argc != 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--video")
            video = argv[i + 1];
        else if (arg == "--screen")
            screen = argv[i + 1];
        else if (arg == "--sound")
            sound = argv[i + 1];
        else
            usage = true;
    }
    if (usage || video.empty() || screen.empty() == sound.empty()) {
        std::fprintf(stderr, "usage: vlm2-video-check --video FILE.smk (--screen SHOT.rgb | --sound OUT.raw)\n");
        return 2;
    }
    // The video's folder is drive C: and its name the file the player opens.
    const std::string::size_type slash = video.find_last_of('/');
    vlm2::platform::dos_map_drive(3, slash == std::string::npos ? "." : video.substr(0, slash));
    vlm2::platform::dos_set_current_drive(3);
    auto h = vlm2::video_open(slash == std::string::npos ? video : video.substr(slash + 1), 0, -1);
    if (!h) {
        std::fprintf(stderr, "vlm2-video-check: %s is not a video the player opens\n", video.c_str());
        return 2;
    }
    const int rc = screen.empty() ? check_sound(*h, read_whole_file(sound)) : check_screen(*h, read_whole_file(screen));
    vlm2::video_close(std::move(h));
    return rc;
}
