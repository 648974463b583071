// vlm2-video-encode: raw frames in, tree data and frame parts out, which the
// decoder turns back into the frames.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "video/video_blocks.h"

namespace vlm2 {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(VideoEncodeTool, WritesTreesAndFramesTheDecoderReadsBack) {
    const char* build = std::getenv("VLM2_BUILD_DIR");
    ASSERT_NE(build, nullptr) << "VLM2_BUILD_DIR is not set (run the tests through ctest)";
    const fs::path tool = fs::path(build) / "bin" / "vlm2-video-encode";
    ASSERT_TRUE(fs::exists(tool)) << tool;
    const fs::path dir = fs::temp_directory_path() / ("vlm2_video_encode_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);

    constexpr uint32_t W = 24, H = 8;
    std::vector<uint8_t> raw(3 * W * H);
    for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<uint8_t>(i < W * H ? i % 7 : (i / 5) % 3);
    std::ofstream(dir / "frames.raw", std::ios::binary)
        .write(reinterpret_cast<const char*>(raw.data()), static_cast<std::streamsize>(raw.size()));
    const std::string command = "'" + tool.string() + "' --width 24 --height 8 --kind two-colour --out '" +
                                (dir / "out").string() + "' '" + (dir / "frames.raw").string() + "' > '" +
                                (dir / "log.txt").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    // "trees: N bytes, sizes a b c d"
    std::ifstream log(dir / "log.txt");
    std::string word;
    uint32_t sizes[4] = {};
    while (log >> word && word != "sizes") {
    }
    for (uint32_t& s : sizes) log >> s;
    auto area = std::make_unique<VideoWorkArea>();
    ASSERT_TRUE(video_setup_trees(read_all(dir / "out" / "trees.bin"), *area, sizes[0], sizes[1], sizes[2], sizes[3]));
    std::vector<uint8_t> buffer(W * H);
    VideoBufferGeometry g;
    g.buffer = buffer.data();
    g.pitch = W;
    g.buffer_height = H;
    g.width = W;
    g.height = H;
    VideoOutputTarget target;
    fill_buffer_target(target, g);
    for (int f = 1; f <= 3; ++f) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%04d.bin", f);
        video_decode_blocks(read_all(dir / "out" / name), *area, target);
        EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), raw.begin() + (f - 1) * W * H)) << "frame " << f;
    }
    fs::remove_all(dir);
}

TEST(VideoEncodeTool, RefusesInputThatIsNoWholeNumberOfFrames) {
    const char* build = std::getenv("VLM2_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    const fs::path dir = fs::temp_directory_path() / ("vlm2_video_encode_bad_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "short.raw", std::ios::binary).write("abc", 3);
    const std::string command = "'" + (fs::path(build) / "bin" / "vlm2-video-encode").string() +
                                "' --width 8 --height 4 --out '" + (dir / "out").string() + "' '" +
                                (dir / "short.raw").string() + "' 2> /dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_FALSE(fs::exists(dir / "out" / "trees.bin"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vlm2
