// vlm2-video-encode: encodes raw 8-bit frames into the game's video pictures.
//
//   vlm2-video-encode --width W --height H [--kind own|two-colour|full|skip|solid] --out DIR FRAMES
//
// FRAMES holds the frames one after another, W x H bytes each, row after row.
// DIR receives trees.bin (the tree data) and frame-NNNN.bin (each frame's
// video part, from 0001); the tree sizes and frame sizes are printed.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "video/video_blocks.h"
#include "video_encoder.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: vlm2-video-encode --width W --height H [--kind own|two-colour|full|skip|solid] --out DIR "
                 "FRAMES\n");
    return 2;
}

bool write_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    uint32_t width = 0;
    uint32_t height = 0;
    vlm2::VideoEncodeOptions options;
    std::string out_dir;
    std::string input;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (arg == "--width" && has_value) {
            width = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--height" && has_value) {
            height = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--out" && has_value) {
            out_dir = argv[++i];
        } else if (arg == "--kind" && has_value) {
            const std::string_view kind = argv[++i];
            if (kind == "own")
                options.forced_kind = vlm2::VIDEO_OWN_CHOICE;
            else if (kind == "two-colour")
                options.forced_kind = vlm2::BLOCK_TWO_COLOUR;
            else if (kind == "full")
                options.forced_kind = vlm2::BLOCK_FULL;
            else if (kind == "skip")
                options.forced_kind = vlm2::BLOCK_SKIP;
            else if (kind == "solid")
                options.forced_kind = vlm2::BLOCK_SOLID;
            else
                return usage();
        } else if (!arg.starts_with("--") && input.empty()) {
            input = arg;
        } else {
            return usage();
        }
    }
    if (width == 0 || height == 0 || out_dir.empty() || input.empty()) return usage();

    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "vlm2-video-encode: cannot read %s\n", input.c_str());
        return 1;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t frame_bytes = static_cast<std::size_t>(width) * height;
    if (bytes.empty() || bytes.size() % frame_bytes != 0) {
        std::fprintf(stderr, "vlm2-video-encode: %s is not a whole number of %u x %u frames\n", input.c_str(), width,
                     height);
        return 1;
    }
    std::vector<std::vector<uint8_t>> frames;
    for (std::size_t at = 0; at < bytes.size(); at += frame_bytes)
        frames.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                            bytes.begin() + static_cast<std::ptrdiff_t>(at + frame_bytes));

    vlm2::EncodedPictures encoded;
    std::string error;
    if (!vlm2::encode_video_pictures(width, height, frames, options, encoded, error)) {
        std::fprintf(stderr, "vlm2-video-encode: %s\n", error.c_str());
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(out_dir, ec);
    const std::filesystem::path dir(out_dir);
    bool written = write_file(dir / "trees.bin", encoded.tree_data);
    std::printf("trees: %zu bytes, sizes %u %u %u %u\n", encoded.tree_data.size(), encoded.tree_sizes[0],
                encoded.tree_sizes[1], encoded.tree_sizes[2], encoded.tree_sizes[3]);
    for (std::size_t f = 0; f < encoded.frames.size(); ++f) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%04zu.bin", f + 1);
        written = write_file(dir / name, encoded.frames[f]) && written;
        std::printf("frame %zu: %zu bytes\n", f + 1, encoded.frames[f].size());
    }
    if (!written) {
        std::fprintf(stderr, "vlm2-video-encode: cannot write into %s\n", out_dir.c_str());
        return 1;
    }
    return 0;
}
