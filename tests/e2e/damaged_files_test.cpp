// The program started headless in a player's own game directory (one it did
// not fill, so it repairs nothing) whose data files were damaged: a damaged
// video is left out with a line on stderr and the game goes on.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vlm2::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void write_file(const fs::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

std::string read_text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void put32(Bytes& b, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// What a headless run gave: its exit code (-1 when it did not end by itself),
// what it wrote, and its peak resident memory.
struct RunResult {
    int code = -1;
    std::string out, err;
    long peak_kb = 0;
};

RunResult run_program(const char* program, const std::vector<std::string>& args, const fs::path& game,
                      const fs::path& script) {
    const fs::path out = game.parent_path() / "stdout.txt", err = game.parent_path() / "stderr.txt";
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("VLM2_HOST", "headless", 1);
        setenv("VLM2_DIR", game.c_str(), 1);
        setenv("VLM2_INPUT", script.c_str(), 1);
        unsetenv("VLM2_SNAPSHOT");
        if (!freopen(out.c_str(), "wb", stdout) || !freopen(err.c_str(), "wb", stderr)) _exit(126);
        execv(program, argv.data());
        _exit(127);
    }
    RunResult r;
    int status = 0;
    rusage usage{};
    if (pid > 0 && wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status)) r.code = WEXITSTATUS(status);
    r.peak_kb = usage.ru_maxrss;
    r.out = read_text(out);
    r.err = read_text(err);
    return r;
}

class DamagedFiles : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/vlm2-e2e-damaged-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        root_ = name;
        game_ = root_ / "game";
        // A player's own directory: the files without the mark of one the
        // program filled.
        fs::copy(VLM2E_DATA, game_, fs::copy_options::recursive);
        std::ofstream(root_ / "quit.txt") << "wait 500\nkey esc\nwait 100\nkey y\nwait 200\n";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path root_, game_;
};

// The intro cut to 245 bytes: its own header with one frame of sound, the
// frame period stretched to 25 s and the track at the highest rate the
// header can give, 16-bit stereo. Sized as the header asks, the track's
// ring would be 3.5 GB. The player refuses the video at start, names it,
// and the title comes up as without it.
TEST_F(DamagedFiles, ADamagedIntroIsLeftOutWithinASmallMemory) {
    const fs::path intro = game_ / "anims" / "vlm_inte.smk";
    Bytes b = read_file(intro);
    ASSERT_GT(b.size(), 245u);
    b.resize(104);
    put32(b, 12, 1);                                  // one frame
    put32(b, 16, static_cast<uint32_t>(-2'500'000));  // 25 s a frame
    put32(b, 24, 128);                                // the track's largest chunk
    put32(b, 52, 4);                                  // tree data: four absent trees
    for (std::size_t t = 0; t < 4; ++t) put32(b, 56 + 4 * t, 4);
    put32(b, 72, 0x00FFFFFFu | 1u << 28 | 1u << 29 | 1u << 30);  // 16,777,215 Hz, stereo, 16-bit
    for (std::size_t t = 1; t < 7; ++t) put32(b, 72 + 4 * t, 0);
    const std::size_t frame_at = b.size() + 5 + 4;
    b.resize(245, 0);
    put32(b, 104, static_cast<uint32_t>(245 - frame_at));  // the frame: its audio chunk alone
    b[108] = 2;
    put32(b, frame_at, static_cast<uint32_t>(245 - frame_at));
    write_file(intro, b);

    const RunResult r = run_program(VLM2E_PROGRAM, {}, game_, root_ / "quit.txt");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.err.find("Cannot play video anims\\vlm_inte.smk: damaged"), std::string::npos) << r.err;
    EXPECT_LT(r.peak_kb, 64 * 1024);
}

}  // namespace
}  // namespace vlm2::test
