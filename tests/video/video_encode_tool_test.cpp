// vlm2-video-encode: raw frames, a palette and raw sound in, the video file
// that our writer makes of them out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/scratch_dir.h"
#include "video/video_blocks.h"
#include "video_container.h"

namespace vlm2 {
namespace {

namespace fs = std::filesystem;

// Runs the encoder binary through the shell and checks its exit status and the file it leaves. The
// first test builds one source in memory, encodes it with write_smk2 and hands the same frames,
// palette and sound to the tool as raw files; the two results must match byte for byte. So a field
// set on the source needs its matching option in the command. The second test gives data that
// cannot be cut into frames.
std::vector<uint8_t> read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(VideoEncodeTool, WritesTheVideoTheWriterMakesOfTheSameSource) {
    const char* build = std::getenv("VLM2_BUILD_DIR");
    ASSERT_NE(build, nullptr) << "VLM2_BUILD_DIR is not set (run the tests through ctest)";
    const fs::path tool = fs::path(build) / "bin" / "vlm2-video-encode";
    ASSERT_TRUE(fs::exists(tool)) << tool;
    const test::ScratchDir scratch("video-encode");
    const fs::path& dir = scratch.path();

    constexpr uint32_t W = 24, H = 8;
    VideoSource source;
    source.width = W;
    source.height = H;
    source.frame_rate = 66;
    source.doubled = true;
    source.ring_frame = true;
    source.audio_lead_frames = 1;
    source.options.forced_kind = BLOCK_TWO_COLOUR;
    std::vector<uint8_t> raw(3 * W * H);
    // The first W * H = 192 bytes follow i % 7, the other two frames change every five bytes and
    // use only 0 to 2, so the pictures differ.
    for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<uint8_t>(i < W * H ? i % 7 : (i / 5) % 3);
    for (std::size_t at = 0; at < raw.size(); at += W * H)
        source.frames.emplace_back(raw.begin() + static_cast<std::ptrdiff_t>(at),
                                   raw.begin() + static_cast<std::ptrdiff_t>(at + W * H));
    VideoPalette palette{};
    // Components stay in 0 to 63, the range a palette may hold.
    for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>((i * 5) % 64);
    source.palettes.assign(3, palette);
    VideoTrackSource track{11025, false, true, true, {}};
    // 2000 bytes are 1000 whole 16-bit samples; an odd count would be refused as half a sample.
    for (int i = 0; i < 2000; ++i) track.samples.push_back(static_cast<uint8_t>(i * 7));
    source.tracks.push_back(track);
    std::vector<uint8_t> expected;
    std::string error;
    ASSERT_TRUE(write_smk2(source, expected, error)) << error;

    auto write = [&](const fs::path& path, const std::vector<uint8_t>& bytes) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the tool opens the file.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    write(dir / "frames.raw", raw);
    write(dir / "palette.bin", std::vector<uint8_t>(palette.begin(), palette.end()));
    write(dir / "sound.raw", track.samples);
    // The quotes keep a path with spaces in one shell argument.
    const std::string command = "'" + tool.string() + "' --width 24 --height 8 --rate 66 --doubled --ring-frame" +
                                " --kind two-colour --palette '" + (dir / "palette.bin").string() + "' --audio '" +
                                (dir / "sound.raw").string() +
                                "' --audio-rate 11025 --audio-16bit --audio-compressed --audio-lead 1 --out '" +
                                (dir / "v.smk").string() + "' '" + (dir / "frames.raw").string() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(read_all(dir / "v.smk"), expected);
}

TEST(VideoEncodeTool, RefusesInputThatIsNoWholeNumberOfFrames) {
    const char* build = std::getenv("VLM2_BUILD_DIR");
    ASSERT_NE(build, nullptr) << "VLM2_BUILD_DIR is not set (run the tests through ctest)";
    const test::ScratchDir scratch("video-encode-bad");
    const fs::path& dir = scratch.path();
    // A frame of 8 by 4 takes 32 bytes, so three bytes do not fill even one.
    std::ofstream(dir / "short.raw", std::ios::binary).write("abc", 3);
    const std::string command = "'" + (fs::path(build) / "bin" / "vlm2-video-encode").string() +
                                "' --width 8 --height 4 --out '" + (dir / "out.smk").string() + "' '" +
                                (dir / "short.raw").string() + "' 2> /dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
    // A refusal must not leave an empty or partial video behind.
    EXPECT_FALSE(fs::exists(dir / "out.smk"));
}

}  // namespace
}  // namespace vlm2
