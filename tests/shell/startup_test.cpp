// Start-up and shutdown: the refusals and their exit codes, the video
// markers, the disc letter, and the whole program ending with Esc.
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editions/edition.h"
#include "platform/dpmi.h"
#include "platform/vesa.h"
#include "records/club_records.h"
#include "records/random.h"
#include "setup/game_file_checks.h"
#include "setup/stadium_layout.h"
#include "shell/dos/fonts.h"
#include "shell/dos/palette.h"
#include "shell/dos/pointer.h"
#include "shell/dos/sound.h"
#include "shell_fixture.h"
#include "top/game_main.h"

namespace vlm2::test {
namespace {

using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

// The whole program checks every data file at start: the game directory
// holds them all, but for the optional videos (so no intro plays).
class StartUpTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        namespace fs = std::filesystem;
        for (const fs::directory_entry& e : fs::directory_iterator(built_game_directory()))
            if (e.path().filename() != "anims")
                fs::copy(e.path(), game_ / e.path().filename(),
                         fs::copy_options::recursive | fs::copy_options::skip_existing);
    }
};

// A machine that answers start-up as the case asks: its DOS version, its
// mouse driver, the one buffer it has no memory for.
class StandInMachine final : public StartUpServices {
public:
    platform::DosVersion (*version)() = platform::dos_version;
    platform::MouseReset (*mouse)() = platform::mouse_reset;
    int refused_code = 0;
    platform::DosVersion dos_version() override { return version(); }
    platform::MouseReset mouse_reset() override { return mouse(); }
    bool refuses_memory(int code) override { return code == refused_code; }
};

platform::DosVersion dos_3_29() { return {3, 29}; }
platform::DosVersion dos_3_30() { return {3, 30}; }
platform::DosVersion dos_2_99() { return {2, 99}; }
platform::DosVersion dos_4_00() { return {4, 0}; }

TEST_F(StartUpTest, DosVersionBelow330StopsWithCode2) {
    struct Case {
        platform::DosVersion (*version)();
        int rc;
    };
    for (const Case c : {Case{dos_3_29, 2}, Case{dos_2_99, 2}, Case{dos_3_30, 0}, Case{dos_4_00, 0}}) {
        start();
        StandInMachine machine;
        machine.version = c.version;
        const ScopedSeam<StartUpServices> seam(start_up_services_seam, machine);
        CaptureStdout();
        EXPECT_EQ(start_up(), c.rc) << c.version().major << "." << c.version().minor;
        const std::string out = GetCapturedStdout();
        EXPECT_EQ(out, c.rc ? "You must have DOS 3.30\r\n" : "");
        shut_down();
    }
}

// A cd.cfg that is missing, empty, or begins with no drive letter (a zeroed
// file, a digit, a space) names no disc drive.
TEST_F(StartUpTest, MissingOrEmptyCdConfigStopsWith255) {
    for (const char* content : {static_cast<const char*>(nullptr), "", "\0", "4", " D"}) {
        remove_file("cd.cfg");
        if (content) write_file("cd.cfg", std::string(content, content[0] == '\0' ? 1 : std::strlen(content)));
        start();
        CaptureStdout();
        EXPECT_EQ(start_up(), 255) << (content ? content : "missing");
        EXPECT_EQ(GetCapturedStdout(), "No CD Config found.\n");
    }
}

TEST_F(StartUpTest, DiscLetterIsUpperCased) {
    write_file("cd.cfg", "e");
    start();
    ASSERT_EQ(start_up(), 0);
    EXPECT_EQ(disc_drive_letter, 'E');
}

// A BIOS that refuses in one of three ways.
class FaultyBios final : public ScreenBios {
public:
    explicit FaultyBios(int fault) : fault_(fault) {}
    bool interrupt(uint8_t number, platform::RealModeRegisters& regs) override {
        if (number == 0x10 && (regs.eax & 0xFFFF) == 0x4F00) {
            if (fault_ == 1) return false;  // the real-mode call fails
            if (fault_ == 2) {
                regs.eax = 0x0100;  // no VESA BIOS
                return true;
            }
            // A controller whose mode list offers only 0x103.
            uint8_t* info = platform::dpmi_linear_pointer((uint32_t{regs.es} << 4) + (regs.edi & 0xFFFF), 512);
            platform::VbeControllerInfo c{};
            std::memcpy(c.signature, "VESA", 4);
            c.version = 0x200;
            c.mode_list = (uint32_t{regs.es} << 16) | 0x100;
            std::memcpy(info, &c, sizeof c);
            const uint16_t modes[] = {0x103, 0xFFFF};
            std::memcpy(info + 0x100, modes, sizeof modes);
            regs.eax = 0x004F;
            return true;
        }
        return platform::dpmi_simulate_real_mode_interrupt(number, regs);
    }

private:
    int fault_;
};

TEST_F(StartUpTest, VesaFailuresStopWith255AndTheirCode) {
    for (int code = 1; code <= 3; ++code) {
        start();
        FaultyBios bios(code);
        const ScopedSeam<ScreenBios> seam(screen_bios_seam, bios);
        CaptureStdout();
        EXPECT_EQ(start_up(), 255);
        EXPECT_EQ(GetCapturedStdout(), "Setup VESA mode failure -- error code " + std::to_string(code) + "\n");
    }
}

platform::MouseReset no_mouse() { return {0, 0}; }

TEST_F(StartUpTest, MissingMouseStopsWithCode1InTextMode) {
    start();
    StandInMachine machine;
    machine.mouse = no_mouse;
    const ScopedSeam<StartUpServices> seam(start_up_services_seam, machine);
    CaptureStdout();
    EXPECT_EQ(start_up(), 1);
    EXPECT_EQ(GetCapturedStdout(), "error -- Mouse NOT installed...\n");
    EXPECT_EQ(platform::vesa_current_mode() & 0x3FFF, 3);
}

TEST_F(StartUpTest, MemoryFailuresCleanUpAndStop) {
    struct Case {
        int code, rc;
    };
    // The player table is the world's static table: code 5 cannot occur.
    for (const Case c : {Case{1, 255}, Case{2, 255}, Case{3, 255}, Case{4, 255}, Case{6, 254}, Case{7, 254}}) {
        start();
        StandInMachine machine;
        machine.refused_code = c.code;
        const ScopedSeam<StartUpServices> seam(start_up_services_seam, machine);
        CaptureStdout();
        EXPECT_EQ(start_up(), c.rc) << c.code;
        EXPECT_EQ(GetCapturedStdout(), "Not enough memory code:" + std::to_string(c.code) + "\r\n");
        EXPECT_EQ(platform::vesa_current_mode() & 0x3FFF, 3) << "display left in graphics mode, code " << c.code;
        EXPECT_EQ(screen_buffer(0), nullptr);
        EXPECT_EQ(picture_buffer(), nullptr);
        EXPECT_TRUE(work_buffer().empty());
    }
}

TEST_F(StartUpTest, VideoMarkers) {
    struct Case {
        bool hdanims, noanims, trophy;
        bool from_hard_disk, off;
    };
    const Case cases[] = {
        {false, false, false, false, false}, {false, true, false, false, true}, {true, false, true, true, false},
        {true, false, false, false, true},   {true, true, true, true, false},   {false, true, true, false, true},
    };
    for (const Case& c : cases) {
        remove_file("hdanims");
        remove_file("noanims");
        remove_file("vlmtroph.smk");
        if (c.hdanims) write_file("hdanims", "x");
        if (c.noanims) write_file("noanims", "x");
        if (c.trophy) write_file("vlmtroph.smk", "x");
        start();
        ASSERT_EQ(start_up(), 0);
        EXPECT_EQ(videos_from_hard_disk, c.from_hard_disk) << c.hdanims << c.noanims << c.trophy;
        EXPECT_EQ(videos_off, c.off) << c.hdanims << c.noanims << c.trophy;
        // The display offers 640 x 480: videos are shown unless they are off.
        EXPECT_EQ(video_display_usable, !c.off);
        shut_down();
    }
}

TEST_F(StartUpTest, StartUpLeavesTheMachineReady) {
    start();
    ASSERT_EQ(start_up(), 0);
    EXPECT_EQ(platform::vesa_current_mode() & 0x3FFF, 0x101);
    EXPECT_NE(RNG_STATE, 0);
    EXPECT_EQ(pointer_state().hide_count, 0);
    EXPECT_EQ(pointer_state().x, 320);
    EXPECT_EQ(pointer_state().y, 240);
    EXPECT_EQ(draw_target_index(), 0);
    const ClipRect clip = clip_rect();
    EXPECT_EQ(clip.right, 640);
    EXPECT_EQ(clip.bottom, 480);
    EXPECT_EQ(work_buffer().size(), WORK_BUFFER_BYTES);
    EXPECT_NE(palette_state().file[768 * 7 + 3 * 15], 0) << "all.pal not loaded";
    EXPECT_EQ(sound_hardware_present, 1);
    shut_down();
    EXPECT_EQ(platform::vesa_current_mode() & 0x3FFF, 3);
    EXPECT_EQ(sound_hardware_present, 0);
}

TEST_F(StartUpTest, WholeProgramShowsTheTitleAndEndsOnEscAndYes) {
    platform::HeadlessHost& host = start({.script = "wait 300\nkey esc\nwait 50\nkey y\n"});
    CaptureStdout();
    EXPECT_EQ(game_main(), 0);
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_EQ(host.events_left(), 0u);
    // The front end's music was playing: the mix is not silence.
    bool heard = false;
    for (int16_t v : host.audio()) heard = heard || v > 2000 || v < -2000;
    EXPECT_TRUE(heard);
    EXPECT_EQ(platform::vesa_current_mode() & 0x3FFF, 3);
    EXPECT_EQ(newfont.file_data, nullptr) << "fonts freed at the end";
}

TEST_F(StartUpTest, MissingFontEndsWithItsNameAndCode255) {
    for (const char* font : {"newfont.bit", "titlefnt.bit"}) {
        remove_file(font);
        start({.script = "key esc\n"});
        CaptureStdout();
        EXPECT_EQ(game_main(), 255);
        EXPECT_EQ(GetCapturedStdout(), std::string("Cannot load font ") + font + "\n");
        EXPECT_EQ(platform::vesa_current_mode() & 0x3FFF, 3);
        EXPECT_EQ(smallfnt.file_data, nullptr);
        std::filesystem::copy_file(built_game_directory() / font, game_ / font);
    }
}

// Every data file the program checks, missing, cut short, run on or
// overwritten with noise: the program ends with the file's name and its own
// code, in text mode, never with a black screen and 0.
TEST_F(StartUpTest, DamagedGameFilesEndWithTheirNameAndCode6) {
    const std::vector<std::string> files = {"all.pal",
                                            "start.pic",
                                            "pointer.spr",
                                            "tools.bit",
                                            "sector.map",
                                            "coach.dat",
                                            "advert.dat",
                                            "stadiums.map",
                                            std::string(EDITION.club_file),
                                            std::string(EDITION.player_file)};
    uint32_t noise = 12345;
    for (const std::string& name : files) {
        const std::filesystem::path path = game_ / name;
        std::ifstream in(path, std::ios::binary);
        const std::vector<char> good((std::istreambuf_iterator<char>(in)), {});
        in.close();
        ASSERT_FALSE(good.empty()) << name;
        std::vector<char> noisy = good;
        for (char& c : noisy) c = static_cast<char>((noise = noise * 1103515245u + 12345u) >> 16);
        std::vector<char> longer = good;
        longer.insert(longer.end(), 4000, '\x55');
        const std::vector<std::pair<const char*, std::vector<char>>> damages = {
            {"missing", {}},
            {"cut short", std::vector<char>(good.begin(), good.begin() + good.size() / 2)},
            {"run on", longer},
            {"noise", noisy}};
        for (const auto& [what, bytes] : damages) {
            // Noise in a raw picture, sheet or map is still one of those: the
            // platform layer's repair restores those instead.
            const bool raw_noise =
                std::string(what) == "noise" && (name == "start.pic" || name == "pointer.spr" || name == "tools.bit" ||
                                                 name == "sector.map" || name == "advert.dat");
            if (raw_noise) continue;
            std::filesystem::remove(path);
            if (std::string(what) != "missing") {
                std::ofstream out(path, std::ios::binary);
                out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            }
            start({.script = "key esc\n"});
            CaptureStdout();
            const int rc = game_main();
            const std::string said = GetCapturedStdout();
            EXPECT_EQ(rc, GAME_FILE_DAMAGED_EXIT) << name << " " << what;
            EXPECT_EQ(said.rfind("Cannot load game file " + name, 0), 0u) << name << " " << what << ": " << said;
            EXPECT_EQ(platform::vesa_current_mode() & 0x3FFF, 3);
        }
        std::ofstream restore(path, std::ios::binary | std::ios::trunc);
        restore.write(good.data(), static_cast<std::streamsize>(good.size()));
    }
}

// A club of the club file whose layout byte names a layout past the last
// one of stadiums.map: the club file and the club are named, not the
// layouts; the layouts cut to fewer than the game comes with are their own
// file's fault.
TEST_F(StartUpTest, AClubNeedingALayoutPastTheLayoutsNamesTheClubFile) {
    const std::string clubs(EDITION.club_file);
    auto read_back = [this](const std::string& name) {
        std::ifstream in(game_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string good_clubs = read_back(clubs), good_layouts = read_back("stadiums.map");
    constexpr int CLUB = LEAGUE_CLUBS - 1;
    std::string bad_clubs = good_clubs;
    bad_clubs[std::size_t{CLUB} * sizeof(Club) + offsetof(Club, stadium_layout)] = static_cast<char>(254);
    const std::string short_layouts = good_layouts.substr(0, good_layouts.size() - STADIUM_LAYOUT_BYTES);
    struct Case {
        const std::string& club_file;
        const std::string& layout_file;
        std::string said;
    };
    const Case cases[] = {
        {bad_clubs, good_layouts,
         clubs + ": damaged (club " + std::to_string(CLUB) + " needs layout 254; stadiums.map holds 6)"},
        {good_clubs, short_layouts, "stadiums.map: damaged (5 layouts where 6 belong)"},
    };
    for (const Case& c : cases) {
        write_file(clubs, c.club_file);
        write_file("stadiums.map", c.layout_file);
        start({.script = "key esc\n"});
        CaptureStdout();
        EXPECT_EQ(game_main(), GAME_FILE_DAMAGED_EXIT);
        EXPECT_EQ(GetCapturedStdout(), "Cannot load game file " + c.said + "\n");
    }
}

// Keys scripted at time 0 wait for the title's input flush and then end
// the program; a script used up ends a program that waits on with code 7.
TEST_F(StartUpTest, ScriptedKeysAtTimeZeroReachTheTitleAndAUsedUpScriptEndsTheRun) {
    start({.script = "key esc\nkey y\n", .hold_first_keys = true, .end_when_used_up = true});
    CaptureStdout();
    EXPECT_EQ(game_main(), 0);
    GetCapturedStdout();
    shut_down();
    platform::remove_host();
    start({.script = "wait 50\nmotion 3 0\n", .hold_first_keys = true, .end_when_used_up = true});
    EXPECT_EQ(game_main(), platform::SCRIPT_USED_UP_EXIT);
    shut_down();
    platform::remove_host();
    // A loop that never polls for input: the host ends it too, once.
    start({.script = "motion 3 0\n", .end_when_used_up = true});
    int reads = 0;
    EXPECT_THROW(
        {
            for (; reads < 10'000; ++reads) platform::current_host()->advance_us(10'000);
        },
        platform::RunEnded);
    EXPECT_GT(reads, 900);                                             // not before 10 s of virtual time
    EXPECT_NO_THROW(platform::current_host()->advance_us(1'000'000));  // the shutdown after it reads on
}

TEST_F(StartUpTest, CriticalErrorsAreAnsweredFail) { EXPECT_EQ(critical_error_handler(3, 2), platform::CRITICAL_FAIL); }

}  // namespace
}  // namespace vlm2::test
