// vlm2-video-encode: encodes raw 8-bit frames (and raw sound) into one of the
// game's video files.
//
//   vlm2-video-encode --width W --height H --out FILE.smk [options] FRAMES
//
// FRAMES holds the frames one after another, W x H bytes each, row after row.
// Options:
//   --rate R            the header's frame rate: ms per frame, or minus the
//                       period in 10 microseconds (default -6667, 15 a second)
//   --palette FILE      768 bytes, red, green, blue 0..63 (default a grey ramp)
//   --kind K            own | two-colour | full | skip | solid
//   --interlaced, --doubled, --ring-frame
//   --audio FILE --audio-rate HZ [--audio-stereo] [--audio-16bit]
//               [--audio-compressed] [--audio-lead FRAMES]
//                       one sound track of raw samples
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "video/video_blocks.h"
#include "video_container.h"

namespace {

// Gathers a VideoSource from the command line and raw files, has write_smk2 turn it into a video
// in memory, and saves that. The arguments are read to the end before a file is opened, so an
// option may stand before or after those it belongs with. Bad arguments end with the usage text
// and exit code 2, failures in reading, coding or writing with a message and exit code 1. Limits
// of the format, such as sizes in multiples of 4, are left to write_smk2.
int usage() {
    std::fprintf(stderr,
                 "usage: vlm2-video-encode --width W --height H --out FILE.smk [--rate R] [--palette FILE] "
                 "[--kind own|two-colour|full|skip|solid] [--interlaced|--doubled] [--ring-frame] "
                 "[--audio FILE --audio-rate HZ [--audio-stereo] [--audio-16bit] [--audio-compressed] "
                 "[--audio-lead FRAMES]] FRAMES\n");
    return 2;
}

// An empty file counts as read, so a caller that needs data has to check the size.
bool read_file(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    vlm2::VideoSource source;
    source.frame_rate = -6667;
    std::string out_path, input, palette_path, audio_path;
    vlm2::VideoTrackSource track;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option without its value falls through the whole chain to the usage text, since it
        // starts with two dashes.
        const bool has_value = i + 1 < argc;
        if (arg == "--width" && has_value) {
            // Text that is no number gives 0, which the check after the loop turns away.
            source.width = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--height" && has_value) {
            source.height = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--out" && has_value) {
            out_path = argv[++i];
        } else if (arg == "--rate" && has_value) {
            source.frame_rate = static_cast<int32_t>(std::strtol(argv[++i], nullptr, 10));
        } else if (arg == "--palette" && has_value) {
            palette_path = argv[++i];
        } else if (arg == "--interlaced") {
            source.interlaced = true;
        } else if (arg == "--doubled") {
            source.doubled = true;
        } else if (arg == "--ring-frame") {
            source.ring_frame = true;
        } else if (arg == "--audio" && has_value) {
            audio_path = argv[++i];
        } else if (arg == "--audio-rate" && has_value) {
            track.rate = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--audio-stereo") {
            track.stereo = true;
        } else if (arg == "--audio-16bit") {
            track.sixteen_bit = true;
        } else if (arg == "--audio-compressed") {
            track.compressed = true;
        } else if (arg == "--audio-lead" && has_value) {
            source.audio_lead_frames = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--kind" && has_value) {
            // A forced kind applies where a block can be coded that way; other blocks are coded
            // full.
            const std::string_view kind = argv[++i];
            if (kind == "own")
                source.options.forced_kind = vlm2::VIDEO_OWN_CHOICE;
            else if (kind == "two-colour")
                source.options.forced_kind = vlm2::BLOCK_TWO_COLOUR;
            else if (kind == "full")
                source.options.forced_kind = vlm2::BLOCK_FULL;
            else if (kind == "skip")
                source.options.forced_kind = vlm2::BLOCK_SKIP;
            else if (kind == "solid")
                source.options.forced_kind = vlm2::BLOCK_SOLID;
            else
                return usage();
        } else if (!arg.starts_with("--") && input.empty()) {
            // The first argument without two dashes names the frames; a second one ends in the
            // usage text.
            input = arg;
        } else {
            return usage();
        }
    }
    // Sizes of 0 must stop here, because their product divides the file size below.
    if (source.width == 0 || source.height == 0 || out_path.empty() || input.empty()) return usage();

    std::vector<uint8_t> bytes;
    if (!read_file(input, bytes)) {
        std::fprintf(stderr, "vlm2-video-encode: cannot read %s\n", input.c_str());
        return 1;
    }
    const std::size_t frame_bytes = static_cast<std::size_t>(source.width) * source.height;
    // 0 is a multiple of any frame size, so an empty file needs its own test.
    if (bytes.empty() || bytes.size() % frame_bytes != 0) {
        std::fprintf(stderr, "vlm2-video-encode: %s is not a whole number of %u x %u frames\n", input.c_str(),
                     source.width, source.height);
        return 1;
    }
    for (std::size_t at = 0; at < bytes.size(); at += frame_bytes)
        source.frames.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                   bytes.begin() + static_cast<std::ptrdiff_t>(at + frame_bytes));

    vlm2::VideoPalette palette{};
    if (palette_path.empty()) {
        // i / 3 is the entry and a quarter of it the grey, so four neighbours share a level and
        // entry 255 gets 63, the highest that can be coded.
        for (int i = 0; i < 768; ++i) palette[i] = static_cast<uint8_t>(i / 3 / 4);
    } else {
        std::vector<uint8_t> p;
        if (!read_file(palette_path, p) || p.size() != palette.size()) {
            std::fprintf(stderr, "vlm2-video-encode: %s is no palette of 768 bytes\n", palette_path.c_str());
            return 1;
        }
        // Components above 63 pass here and make write_smk2 fail.
        std::copy(p.begin(), p.end(), palette.begin());
    }
    // With one palette throughout, write_smk2 puts a palette chunk in frame 0 and in no later
    // frame.
    source.palettes.assign(source.frames.size(), palette);

    if (!audio_path.empty()) {
        if (!read_file(audio_path, track.samples)) {
            std::fprintf(stderr, "vlm2-video-encode: cannot read %s\n", audio_path.c_str());
            return 1;
        }
        // Added after the samples are read, because push_back copies the track.
        source.tracks.push_back(track);
    }

    std::vector<uint8_t> file;
    std::string error;
    if (!vlm2::write_smk2(source, file, error)) {
        std::fprintf(stderr, "vlm2-video-encode: %s\n", error.c_str());
        return 1;
    }
    // Opened after the coding has succeeded, so a source that cannot be coded leaves an existing
    // file alone.
    std::ofstream out(out_path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // Catches a failed open too, as such a stream stays in its failed state.
    if (!out) {
        std::fprintf(stderr, "vlm2-video-encode: cannot write %s\n", out_path.c_str());
        return 1;
    }
    // The count leaves out the ring frame.
    std::printf("%s: %zu frames, %zu bytes\n", out_path.c_str(), source.frames.size(), file.size());
    return 0;
}
