// datakit-videos: writes the game's videos into an edition's game directory
// (anims/vlm_inte.smk, vlmsace.smk, vlmtroph.smk, vlmprome.smk,
// vlmrele.smk), and two levels up from it, in video-checksums/<ed>/,
// one text file per video with the checksum of every source frame, palette
// and soundtrack, which the tests compare with what the player decodes.
//
//   datakit-videos --edition e|f|g --out DIR --data SOURCE_DATA_DIR
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../common/datakit_args.h"
#include "videos.h"

namespace fs = std::filesystem;

namespace {

uint64_t fnv1a(const uint8_t* data, std::size_t size) {
    uint64_t h = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

bool write_if_changed(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    {
        std::ifstream old(path, std::ios::binary);
        if (old) {
            const std::vector<uint8_t> have((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
            if (have == bytes) return true;
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    vlm2::datakit_cli::DatakitArgs args;
    if (!vlm2::datakit_cli::parse_datakit_args(argc, argv, "datakit-videos", args)) return 2;
    const fs::path out(args.out);
    // Beside the build tree's game directories (build/game/<ed>): build/video-checksums/<ed>.
    const fs::path sums = out.parent_path().parent_path() / "video-checksums" / std::string(1, args.edition);
    for (const vlm2::videos::GameVideo& video : vlm2::videos::game_videos()) {
        std::vector<uint8_t> file;
        std::string error;
        if (!vlm2::write_smk2(video.source, file, error)) {
            std::fprintf(stderr, "datakit-videos: %s: %s\n", video.name.c_str(), error.c_str());
            return 1;
        }
        std::string text;
        char line[96];
        for (std::size_t f = 0; f < video.source.frames.size(); ++f) {
            const auto& frame = video.source.frames[f];
            const auto& palette = video.source.palettes[f];
            std::snprintf(line, sizeof line, "frame %zu %016" PRIx64 " %016" PRIx64 "\n", f,
                          fnv1a(frame.data(), frame.size()), fnv1a(palette.data(), palette.size()));
            text += line;
        }
        for (std::size_t t = 0; t < video.source.tracks.size(); ++t) {
            const auto& samples = video.source.tracks[t].samples;
            std::snprintf(line, sizeof line, "track %zu %016" PRIx64 " %zu\n", t, fnv1a(samples.data(), samples.size()),
                          samples.size());
            text += line;
        }
        if (!write_if_changed(out / "anims" / video.name, file) ||
            !write_if_changed(sums / (video.name + ".txt"), std::vector<uint8_t>(text.begin(), text.end()))) {
            std::fprintf(stderr, "datakit-videos: cannot write %s\n", video.name.c_str());
            return 1;
        }
    }
    return 0;
}
