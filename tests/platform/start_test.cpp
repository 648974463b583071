// Program start and stop: the host switches, the game directory and the snapshot.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/game_dir.h"
#include "platform/host/headless/input_script.h"
#include "platform/mouse.h"
#include "platform/vesa.h"
#include "platform/window_host.h"
#include "platform_fixture.h"
#include "support/png_reader.h"

namespace vlm2::platform::test {
namespace {

class StartTest : public PlatformTest {
protected:
    void TearDown() override {
        for (const char* v : {"VLM2_HOST", "VLM2_DIR", "VLM2_INPUT", "VLM2_SNAPSHOT", "VLM2_CLOCK", "XDG_DATA_HOME"})
            unsetenv(v);
        PlatformTest::TearDown();
    }
};

TEST_F(StartTest, HeadlessSwitchesDriveAProgramAndTheSnapshotHoldsTheLastFrame) {
    write_at(root_ / "input.txt", "motion 7 0\n");
    setenv("VLM2_HOST", "headless", 1);
    setenv("VLM2_DIR", game_.c_str(), 1);
    setenv("VLM2_INPUT", (root_ / "input.txt").c_str(), 1);
    setenv("VLM2_SNAPSHOT", "shot.png", 1);
    ASSERT_EQ(start_platform('e'), 0);
    ASSERT_NE(current_host(), nullptr);
    EXPECT_STREQ(current_host()->name(), "headless");
    EXPECT_EQ(game_directory(), game_);
    ASSERT_TRUE(vesa_set_mode(0x101 | VBE_MODE_LINEAR));
    for (int i = 0; i < 640 * 480; ++i) vesa_video_memory()[i] = static_cast<std::uint8_t>(i % 251);
    const std::uint8_t red[3] = {63, 0, 0};
    dac_set(5, 1, red);
    current_host()->advance_us(0);
    EXPECT_EQ(mouse_read_motion().dx, 7);
    stop_platform();
    EXPECT_EQ(current_host(), nullptr);

    vlm2::test::PalettePicture shot;
    ASSERT_TRUE(vlm2::test::read_palette_png(game_ / "shot.png", shot));
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 480);
    for (int i = 0; i < 640 * 480; ++i) ASSERT_EQ(shot.pixels[i], i % 251) << i;
    ASSERT_EQ(shot.palette.size(), 768u);
    EXPECT_EQ(shot.palette[15], 255);  // DAC 63 is full red
    EXPECT_EQ(shot.palette[16], 0);
}

// A program that goes back to text mode before it ends still leaves the
// picture it last showed; a "snapshot" line pictures the display mid-run.
TEST_F(StartTest, SnapshotsKeepTheLastGraphicsFrameAndTheScriptTakesOnesMidRun) {
    write_at(root_ / "input.txt", "wait 10\nsnapshot mid.png\n");
    setenv("VLM2_HOST", "headless", 1);
    setenv("VLM2_DIR", game_.c_str(), 1);
    setenv("VLM2_INPUT", (root_ / "input.txt").c_str(), 1);
    setenv("VLM2_SNAPSHOT", "end.png", 1);
    ASSERT_EQ(start_platform('e'), 0);
    ASSERT_TRUE(vesa_set_mode(0x101 | VBE_MODE_LINEAR));
    const std::uint8_t grey[3] = {32, 32, 32};
    dac_set(9, 1, grey);
    std::fill_n(vesa_video_memory(), 640 * 480, std::uint8_t{9});
    current_host()->advance_us(200'000);  // past the snapshot line
    std::fill_n(vesa_video_memory(), 640 * 480, std::uint8_t{4});
    present_display();
    vesa_set_text_mode();
    present_display();  // a black text screen
    stop_platform();

    vlm2::test::PalettePicture mid, end;
    ASSERT_TRUE(vlm2::test::read_palette_png(game_ / "mid.png", mid));
    ASSERT_TRUE(vlm2::test::read_palette_png(game_ / "end.png", end));
    ASSERT_EQ(mid.pixels.size(), 640u * 480);
    ASSERT_EQ(end.pixels.size(), 640u * 480);
    EXPECT_EQ(std::count(mid.pixels.begin(), mid.pixels.end(), 9), 640 * 480);
    EXPECT_EQ(mid.palette[27], 130);  // DAC 32
    EXPECT_EQ(std::count(end.pixels.begin(), end.pixels.end(), 4), 640 * 480);
}

TEST_F(StartTest, SnapshotLinesNeedAPlainFileName) {
    std::vector<ScriptEvent> events;
    std::string error;
    for (const char* bad : {"snapshot\n", "snapshot ../out.png\n", "snapshot a/b.png\n", "snapshot a b\n"}) {
        EXPECT_FALSE(parse_input_script(bad, 0, events, error)) << bad;
        EXPECT_NE(error.find("plain file name"), std::string::npos) << error;
    }
    ASSERT_TRUE(parse_input_script("wait 5\nsnapshot title.png\n", 0, events, error)) << error;
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, ScriptEvent::Kind::Snapshot);
    EXPECT_EQ(events[0].at_us, 50'000);
    EXPECT_EQ(events[0].name, "title.png");
}

// "printer" sets the printer's status byte at its time, decimal or 0x hex.
TEST_F(StartTest, PrinterLinesSetTheStatusAtTheirTime) {
    std::vector<ScriptEvent> events;
    std::string error;
    for (const char* bad : {"printer\n", "printer 256\n", "printer 0x100\n", "printer 0xg0\n", "printer -1\n"}) {
        EXPECT_FALSE(parse_input_script(bad, 0, events, error)) << bad;
        EXPECT_NE(error.find("status byte"), std::string::npos) << error;
    }
    ASSERT_TRUE(parse_input_script("printer 0xB0\nwait 5\nprinter 144\n", 0, events, error)) << error;
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, ScriptEvent::Kind::PrinterStatus);
    EXPECT_EQ(events[0].a, 0xB0);
    EXPECT_EQ(events[1].at_us, 50'000);
    EXPECT_EQ(events[1].a, 0x90);

    start({.script = "wait 5\nprinter 0x80\n"});
    EXPECT_EQ(bios_printer_status(0), PRINTER_READY);
    current_host()->advance_us(60'000);
    EXPECT_EQ(bios_printer_status(0), PRINTER_NOT_BUSY);
    set_printer_status(PRINTER_READY);
}

TEST_F(StartTest, ProgramEndingWithExitStillWritesItsSnapshot) {
    setenv("VLM2_HOST", "headless", 1);
    setenv("VLM2_DIR", game_.c_str(), 1);
    setenv("VLM2_SNAPSHOT", "failed.png", 1);
    EXPECT_EXIT(
        {
            if (start_platform('e') != 0) std::exit(9);
            std::exit(255);  // as a start-up failure ends the program
        },
        ::testing::ExitedWithCode(255), "");
    EXPECT_TRUE(std::filesystem::exists(game_ / "failed.png"));
}

TEST_F(StartTest, BadSwitchesAreRefusedWithAMessage) {
    setenv("VLM2_HOST", "headless", 1);
    setenv("VLM2_DIR", game_.c_str(), 1);
    setenv("VLM2_SNAPSHOT", "../escape.png", 1);
    EXPECT_NE(start_platform('e'), 0);
    unsetenv("VLM2_SNAPSHOT");
    setenv("VLM2_INPUT", (root_ / "missing.txt").c_str(), 1);
    EXPECT_NE(start_platform('e'), 0);
    write_at(root_ / "bad.txt", "jump 3\n");
    setenv("VLM2_INPUT", (root_ / "bad.txt").c_str(), 1);
    EXPECT_NE(start_platform('e'), 0);
    setenv("VLM2_HOST", "telepathy", 1);
    EXPECT_NE(start_platform('e'), 0);
    EXPECT_EQ(current_host(), nullptr);
}

// VLM2_CLOCK sets the time of day a headless run starts at (10:00:00 when
// unset); a reading that is not a time of day HH:MM:SS is refused with code 3.
TEST_F(StartTest, TheClockSwitchSetsTheHeadlessStartTime) {
    setenv("VLM2_HOST", "headless", 1);
    setenv("VLM2_DIR", game_.c_str(), 1);
    const std::pair<const char*, std::int64_t> readings[] = {
        {nullptr, 36'000'000'000},
        {"21:13:07", ((21 * 60 + 13) * 60 + 7) * 1'000'000LL},
        {"00:00:00", 0},
        {"23:59:59", 86'399'000'000},
    };
    for (const auto& [clock, us] : readings) {
        SCOPED_TRACE(clock ? clock : "unset");
        if (clock) setenv("VLM2_CLOCK", clock, 1);
        ASSERT_EQ(start_platform('e'), 0);
        EXPECT_EQ(current_host()->time_of_day_at_start_us(), us);
        const DosTime t = dos_get_time();
        EXPECT_EQ(t.hour * 3600 + t.minute * 60 + t.second, us / 1'000'000);
        stop_platform();
    }
    for (const char* bad :
         {"24:00:00", "10:60:00", "10:00:60", "9:00:00", "10:00", "10:00:00 ", "1a:00:00", "10-00-00"}) {
        SCOPED_TRACE(bad);
        setenv("VLM2_CLOCK", bad, 1);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(start_platform('e'), 3);
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("VLM2_CLOCK"), std::string::npos);
        EXPECT_EQ(current_host(), nullptr);
    }
}

// With VLM2_HOST unset or "sdl" the window host seam opens the host: a
// program that installed no window host (this test, the tools) is refused
// with code 4 and the reason; one that did gets the host it opens.
TEST_F(StartTest, TheWindowHostComesFromTheSeamAndItsDefaultOpensNone) {
    class FakeWindow final : public WindowHostOpener {
    public:
        std::unique_ptr<Host> open(std::string&) override {
            ++opened;
            return std::make_unique<HeadlessHost>(HeadlessConfig{});
        }
        int opened = 0;
    } fake;
    setenv("VLM2_DIR", game_.c_str(), 1);
    for (const char* host : {"", "sdl"}) {
        SCOPED_TRACE(host);
        setenv("VLM2_HOST", host, 1);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(start_platform('e'), 4);
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot open a window"), std::string::npos);
        EXPECT_EQ(current_host(), nullptr);

        ScopedSeam<WindowHostOpener> window(window_host_seam, fake);
        ASSERT_EQ(start_platform('e'), 0);
        EXPECT_NE(current_host(), nullptr);
        stop_platform();
    }
    EXPECT_EQ(fake.opened, 2);
    EXPECT_TRUE(window_host_seam.holds_default());
}

// A script that cannot be what it claims is refused at start with code 5
// and the reason, before anything is read without bound: a directory, the
// zero device (a file that never ends), a line that never ends.
TEST_F(StartTest, AnUnreadableOrEndlessInputScriptIsRefusedWithItsReason) {
    write_at(root_ / "long-line.txt", "wait 10\n" + std::string(MAX_INPUT_SCRIPT_LINE + 1, 'x') + "\n");
    std::filesystem::create_directories(root_ / "script-dir");
    const std::pair<std::string, std::string> cases[] = {
        {(root_ / "script-dir").string(), "cannot read the input script"},
        {"/dev/zero", "is longer than"},
        {(root_ / "long-line.txt").string(), "line 2: longer than"},
    };
    setenv("VLM2_HOST", "headless", 1);
    setenv("VLM2_DIR", game_.c_str(), 1);
    for (const auto& [path, why] : cases) {
        SCOPED_TRACE(path);
        setenv("VLM2_INPUT", path.c_str(), 1);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(start_platform('e'), 5);
        EXPECT_NE(::testing::internal::GetCapturedStderr().find(why), std::string::npos) << why;
        EXPECT_EQ(current_host(), nullptr);
    }
}

// A headless program run without a script has nothing to wait for: once 10 s
// of virtual time have passed, it ends with the script-end code.
TEST_F(StartTest, AHeadlessRunWithoutAScriptEndsWithTheScriptEndCode) {
    setenv("VLM2_HOST", "headless", 1);
    setenv("VLM2_DIR", game_.c_str(), 1);
    ASSERT_EQ(start_platform('e'), 0);
    int reads = 0;
    ::testing::internal::CaptureStderr();
    try {
        for (; reads < 400; ++reads) current_host()->advance_us(100'000);
    } catch (const RunEnded& end) {
        EXPECT_EQ(end.exit_code, SCRIPT_USED_UP_EXIT);
    }
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("input script is used up"), std::string::npos);
    EXPECT_EQ(reads, 100);  // the read that passed 10 s
    stop_platform();
}

TEST_F(StartTest, GameDirectoryIsPerUserFilledWholeAndRepairedFromTheGeneratedData) {
    std::string error;
    setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
    EXPECT_EQ(choose_game_directory('f', error), root_ / "xdg/vlm2/f");
    setenv("VLM2_DIR", (root_ / "mine").c_str(), 1);
    EXPECT_EQ(choose_game_directory('f', error), root_ / "mine");

    write_at(root_ / "generated/teamn.dat", "clubs");
    write_at(root_ / "generated/music/music1.wav", "music");
    write_at(root_ / "generated/.generated", "");
    const std::filesystem::path dir = root_ / "xdg/vlm2/e";
    ASSERT_TRUE(fill_game_directory(dir, root_ / "generated", error)) << error;
    EXPECT_EQ(read_at(dir / "teamn.dat"), "clubs");
    EXPECT_EQ(read_at(dir / "music/music1.wav"), "music");
    EXPECT_FALSE(std::filesystem::exists(dir / ".generated"));
    EXPECT_TRUE(std::filesystem::exists(dir / ".vlm2-installed"));
    // A directory so filled gets back every data file that went missing or
    // was changed (cut short, run on, overwritten), and the ones added since;
    // the player's own files stay, and the source never changes.
    write_at(root_ / "generated/new.dat", "new");
    write_at(dir / "vlme0001.sve", "a saved game");
    for (const char* damage : {"", "cl", "clubs and more", "xxxxx"}) {
        if (*damage)
            write_at(dir / "teamn.dat", damage);
        else
            std::filesystem::remove(dir / "teamn.dat");
        std::filesystem::remove(dir / "music/music1.wav");
        ASSERT_TRUE(fill_game_directory(dir, root_ / "generated", error)) << error;
        EXPECT_EQ(read_at(dir / "teamn.dat"), "clubs") << damage;
        EXPECT_EQ(read_at(dir / "music/music1.wav"), "music") << damage;
    }
    EXPECT_EQ(read_at(dir / "new.dat"), "new");
    EXPECT_EQ(read_at(dir / "vlme0001.sve"), "a saved game");
    // The built-in moves and set pieces are the player's to save over or
    // delete: the repair leaves them as he left them.
    write_at(root_ / "generated/vlme0000.mov", "built-in move");
    write_at(root_ / "generated/vlme0001.mov", "another move");
    write_at(root_ / "generated/VLME0000.SET", "built-in set piece");
    write_at(dir / "vlme0000.mov", "his move");
    write_at(dir / "VLME0000.SET", "his set piece");
    for (int start = 0; start < 2; ++start) {
        ASSERT_TRUE(fill_game_directory(dir, root_ / "generated", error)) << error;
        EXPECT_EQ(read_at(dir / "vlme0000.mov"), "his move");
        EXPECT_EQ(read_at(dir / "VLME0000.SET"), "his set piece");
        EXPECT_FALSE(std::filesystem::exists(dir / "vlme0001.mov"));
    }
    EXPECT_EQ(read_at(root_ / "generated/teamn.dat"), "clubs");
    // A directory the player filled is left alone.
    const std::filesystem::path own = root_ / "own";
    write_at(own / "teamn.dat", "edited");
    ASSERT_TRUE(fill_game_directory(own, root_ / "generated", error));
    EXPECT_EQ(read_at(own / "teamn.dat"), "edited");
    EXPECT_FALSE(std::filesystem::exists(own / "new.dat"));
    // A first start stopped half way left a partial copy beside the target:
    // the next start clears it and fills the directory whole.
    const std::filesystem::path later = root_ / "xdg/vlm2/g";
    write_at(root_ / "xdg/vlm2/g.vlm2-partial-abc123/teamn.dat", "cl");
    ASSERT_TRUE(fill_game_directory(later, root_ / "generated", error)) << error;
    EXPECT_EQ(read_at(later / "teamn.dat"), "clubs");
    EXPECT_FALSE(std::filesystem::exists(root_ / "xdg/vlm2/g.vlm2-partial-abc123"));
    EXPECT_FALSE(fill_game_directory("/proc/vlm2-cannot", root_ / "generated", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace vlm2::platform::test
