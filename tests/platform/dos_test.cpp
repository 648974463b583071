// DOS files, drives, searches and the time of day over the game and disc directories.
#include "platform/dos.h"

#include <unistd.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/bios.h"
#include "platform_fixture.h"

namespace vlm2::platform::test {
namespace {

// Runs the DOS file, search, clock and printer calls against real files in a game directory and a
// disc directory on the host. Tests that need files, links or a cd.cfg lay them out first, then
// call start(), then use DOS paths and compare the result with what is on the host. Most failures
// show as -1, null or false with the reason in dos_last_error(), which is read before another DOS
// call can replace it; dos_find_first returns its error directly.
class DosTest : public PlatformTest {};

std::string read_all(int handle) {
    std::string out;
    char buf[64];
    // Reads from the handle's current position in pieces of up to 64 bytes until a read gives 0 at
    // the end or -1 on an error, so a failed read shows as a shorter text. The handle stays open
    // for the caller to close.
    for (std::int32_t n; (n = dos_read(handle, buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    return out;
}

TEST_F(DosTest, DosPathsFindFilesWithoutRegardToCase) {
    write_file("music/music1.wav", "RIFF-music");
    write_file("SPEECH_E/A/A1.WAV", "speech");
    write_file("HardBall.wav", "effect");
    start();
    const int h = dos_open("MUSIC\\MUSIC1.WAV", DOS_READ);
    // DOS keeps handles 0 to 4 for the standard devices, so the first handle a file can get is 5.
    ASSERT_GE(h, 5);
    EXPECT_EQ(read_all(h), "RIFF-music");
    EXPECT_TRUE(dos_close(h));
    EXPECT_FALSE(dos_close(h));
    EXPECT_EQ(dos_last_error(), DOS_INVALID_HANDLE);
    // The host path comes back with the spelling on disk, not the one asked for, as the host may
    // tell upper from lower case.
    EXPECT_EQ(dos_host_path("speech_e\\a\\a1.wav"), game_ / "SPEECH_E/A/A1.WAV");
    EXPECT_EQ(dos_host_path("C:\\HARDBALL.WAV"), game_ / "HardBall.wav");
    EXPECT_EQ(dos_host_path("music/./music1.wav"), game_ / "music/music1.wav");
    EXPECT_EQ(dos_open("music\\missing.wav", DOS_READ), -1);
    EXPECT_EQ(dos_last_error(), DOS_FILE_NOT_FOUND);
    // A missing folder and a missing file in an existing folder give different errors.
    EXPECT_EQ(dos_open("nofolder\\x.wav", DOS_READ), -1);
    EXPECT_EQ(dos_last_error(), DOS_PATH_NOT_FOUND);
}

TEST_F(DosTest, NothingOutsideTheGameDirectoryCanBeReached) {
    write_at(root_ / "secret.txt", "outside");
    write_file("saves/x.sve", "in");
    // Two host links that lead out, one to a file and one to a whole directory, so that a path
    // without any ".." can also end outside.
    ASSERT_EQ(symlink((root_ / "secret.txt").c_str(), (game_ / "link.txt").c_str()), 0);
    ASSERT_EQ(symlink(root_.c_str(), (game_ / "up").c_str()), 0);
    start();
    struct Refused {
        const char* path;
        int error;
    };
    // Leaving the directory by "..", by an absolute host path or through a link gives access
    // denied, in whatever case the link is written. A letter without a drive, as in "a:b", is an
    // invalid drive. A wildcard in a folder name, a second colon or a control character makes the
    // path not found, and an empty name is a file not found.
    const Refused refused[] = {
        {"..\\secret.txt", DOS_ACCESS_DENIED}, {"saves\\..\\..\\secret.txt", DOS_ACCESS_DENIED},
        {"/etc/passwd", DOS_ACCESS_DENIED},    {"Q:\\secret.txt", DOS_INVALID_DRIVE},
        {"link.txt", DOS_ACCESS_DENIED},       {"up\\secret.txt", DOS_ACCESS_DENIED},
        {"sav*\\x.sve", DOS_PATH_NOT_FOUND},   {"a:b", DOS_INVALID_DRIVE},
        {"c:x:y", DOS_PATH_NOT_FOUND},         {"", DOS_FILE_NOT_FOUND},
        {"bad\x01name", DOS_PATH_NOT_FOUND},   {"LINK.TXT", DOS_ACCESS_DENIED},
        {"Up\\secret.txt", DOS_ACCESS_DENIED},
    };
    for (const Refused& r : refused) {
        EXPECT_EQ(dos_open(r.path, DOS_READ), -1) << r.path;
        EXPECT_EQ(dos_last_error(), r.error) << r.path;
        EXPECT_EQ(dos_fopen(r.path, "rb"), nullptr) << r.path;
    }
    EXPECT_EQ(dos_create("..\\made.txt"), -1);
    EXPECT_EQ(dos_create("up\\made.txt"), -1);  // a new file behind a link that leads out
    EXPECT_EQ(dos_last_error(), DOS_ACCESS_DENIED);
    // Looks on the host itself, since a refused create must also leave no file behind.
    EXPECT_FALSE(std::filesystem::exists(root_ / "made.txt"));
    DosFindData d;
    EXPECT_EQ(dos_find_first("UP\\*.*", 0, d), DOS_ACCESS_DENIED);
    EXPECT_FALSE(dos_delete("..\\secret.txt"));
    EXPECT_TRUE(std::filesystem::exists(root_ / "secret.txt"));
    // One name of 130 characters is too long to be accepted, though it has no forbidden character.
    EXPECT_EQ(dos_open(std::string(130, 'a'), DOS_READ), -1);
}

TEST_F(DosTest, LinksThatStayInsideTheGameDirectoryAreFollowed) {
    write_at(root_ / "secret.txt", "outside");
    write_file("saves/x.sve", "in");
    // Four kinds of link: an absolute one to a folder inside, a relative one to a file inside, one
    // inside that leads out, and one whose target does not exist.
    ASSERT_EQ(symlink((game_ / "saves").c_str(), (game_ / "alias").c_str()), 0);
    ASSERT_EQ(symlink("saves/x.sve", (game_ / "alias.sve").c_str()), 0);
    ASSERT_EQ(symlink(root_.c_str(), (game_ / "saves/out").c_str()), 0);
    ASSERT_EQ(symlink((game_ / "gone").c_str(), (game_ / "broken").c_str()), 0);
    start();
    const int h = dos_open("ALIAS\\X.SVE", DOS_READ);
    ASSERT_GE(h, 5);
    EXPECT_EQ(read_all(h), "in");
    dos_close(h);
    // The path keeps the link's own name and does not replace it by the folder it points to.
    EXPECT_EQ(dos_host_path("alias\\x.sve"), game_ / "alias/x.sve");
    // dos_fopen follows a link in the last place as long as it stays inside, while dos_open
    // refuses the same name in the table below.
    std::FILE* f = dos_fopen("Alias.sve", "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::fgetc(f), 'i');
    std::fclose(f);
    const int made = dos_create("alias\\new.sve");
    ASSERT_GE(made, 5);
    dos_close(made);
    // The file made through the alias is in the folder behind it.
    EXPECT_TRUE(std::filesystem::exists(game_ / "saves/new.sve"));

    struct Refused {
        const char* path;
        int error;
    };
    // A link may stand for a folder on the way but not for the file that dos_open opens, and a
    // folder itself cannot be opened. A broken link or a plain file used as a folder gives path
    // not found, while a link that leads out is denied even when it is reached through another
    // link.
    const Refused refused[] = {
        {"alias.sve", DOS_ACCESS_DENIED},  // a handle is never opened through a link
        {"alias\\out\\secret.txt", DOS_ACCESS_DENIED},
        {"SAVES\\OUT\\secret.txt", DOS_ACCESS_DENIED},
        {"saves", DOS_ACCESS_DENIED},
        {"alias", DOS_ACCESS_DENIED},
        {"broken\\x.sve", DOS_PATH_NOT_FOUND},
        {"alias.sve\\x.sve", DOS_PATH_NOT_FOUND},
    };
    for (const Refused& r : refused) {
        EXPECT_EQ(dos_open(r.path, DOS_READ), -1) << r.path;
        EXPECT_EQ(dos_last_error(), r.error) << r.path;
    }
    EXPECT_EQ(dos_fopen("alias\\out\\secret.txt", "rb"), nullptr);
    // An empty path is how dos_host_path refuses.
    EXPECT_EQ(dos_host_path("saves\\out\\secret.txt"), std::filesystem::path());
    EXPECT_FALSE(dos_delete("alias"));
    EXPECT_TRUE(std::filesystem::exists(game_ / "saves/x.sve"));
}

TEST_F(DosTest, CreateWriteSeekUpdateAndDelete) {
    start();
    const int h = dos_create("VLMETEMP.PHS");
    ASSERT_GE(h, 5);
    EXPECT_TRUE(std::filesystem::exists(game_ / "vlmetemp.phs"));  // new files get lower-case names
    EXPECT_EQ(dos_write(h, "abcdefgh", 8), 8);
    EXPECT_EQ(dos_seek(h, 2, DOS_SEEK_SET), 2);
    EXPECT_EQ(dos_write(h, "XY", 2), 2);
    // The text is now abXYefgh. Its end is at 8, three back is 5, and the empty write there leaves
    // the five bytes abXYe.
    EXPECT_EQ(dos_seek(h, 0, DOS_SEEK_END), 8);
    EXPECT_EQ(dos_seek(h, -3, DOS_SEEK_CUR), 5);
    EXPECT_EQ(dos_write(h, "", 0), 0);  // a write of nothing cuts the file there
    EXPECT_TRUE(dos_close(h));
    EXPECT_EQ(read_at(game_ / "vlmetemp.phs"), "abXYe");

    // Mode "r+b" keeps the contents, so writing at offset 1 changes just the b to Q.
    std::FILE* f = dos_fopen("vlmetemp.PHS", "r+b");
    ASSERT_NE(f, nullptr);
    std::fseek(f, 1, SEEK_SET);
    std::fputc('Q', f);
    std::fclose(f);
    EXPECT_EQ(read_at(game_ / "vlmetemp.phs"), "aQXYe");
    const int r = dos_open("vlmetemp.phs", DOS_READ);
    EXPECT_EQ(dos_write(r, "z", 1), -1);  // opened for reading only
    dos_close(r);

    EXPECT_TRUE(dos_delete("VLMETEMP.PHS"));
    EXPECT_FALSE(std::filesystem::exists(game_ / "vlmetemp.phs"));
    EXPECT_FALSE(dos_delete("VLMETEMP.PHS"));
    EXPECT_EQ(dos_last_error(), DOS_FILE_NOT_FOUND);
}

TEST_F(DosTest, AReadAtAPositionLeavesTheHandlesPositionAlone) {
    write_file("records.dat", "abcdefgh");
    start();
    const int h = dos_open("records.dat", DOS_READ);
    ASSERT_GE(h, 5);
    char buf[16] = {};
    ASSERT_EQ(dos_read(h, buf, 2), 2);
    EXPECT_EQ(dos_read_at(h, 5, buf, 3), 3);
    EXPECT_EQ(std::string(buf, 3), "fgh");
    EXPECT_EQ(dos_read(h, buf, 2), 2);  // on from where the last plain read ended
    EXPECT_EQ(std::string(buf, 2), "cd");
    EXPECT_EQ(dos_read_at(h, 6, buf, 10), 2);  // short at the end
    EXPECT_EQ(std::string(buf, 2), "gh");
    // A position at the end or past it reads 0 bytes and is no error; a negative position is one.
    EXPECT_EQ(dos_read_at(h, 8, buf, 1), 0);
    EXPECT_EQ(dos_read_at(h, 100, buf, 1), 0);
    EXPECT_EQ(dos_read_at(h, -1, buf, 1), -1);
    EXPECT_EQ(dos_last_error(), DOS_ACCESS_DENIED);
    EXPECT_TRUE(dos_close(h));
    EXPECT_EQ(dos_read_at(h, 0, buf, 1), -1);
    EXPECT_EQ(dos_last_error(), DOS_INVALID_HANDLE);
}

TEST_F(DosTest, FindFirstAndNextMatchWildcardsAsDosDoes) {
    // A mix of cases, two extensions, one near miss (vlmf) and three names that do not fit 8.3,
    // which must not turn up in any search below.
    for (const char* n : {"vlme0001.sve", "VLME0003.SVE", "vlme0002.sve", "vlmf0001.sve", "vlme0001.phs",
                          "vlmetemp.mch", "21.for", "Formation.for", "longername.sve", ".hidden.sve"}) {
        write_file(n, "x");
    }
    // A folder whose name fits VLME*.SVE: it is found only when the search asks for directories.
    std::filesystem::create_directories(game_ / "vlme9999.sve");
    write_file("tactics/30.FOR", "abc");
    start();
    auto find_all = [](const char* pattern, std::uint8_t attributes = 0) {
        std::vector<std::string> names;
        DosFindData d;
        // The find data carries the search from one call to the next, so the same `d` must go to
        // dos_find_next; any result other than 0 ends the list.
        for (int rc = dos_find_first(pattern, attributes, d); rc == 0; rc = dos_find_next(d)) names.push_back(d.name);
        return names;
    };
    // Names come back in upper case and in sorted order, whatever the spelling and the order in
    // which the files were made.
    EXPECT_EQ(find_all("VLME*.SVE"), (std::vector<std::string>{"VLME0001.SVE", "VLME0002.SVE", "VLME0003.SVE"}));
    EXPECT_EQ(find_all("vlme*.sve", DOS_ATTR_DIRECTORY),
              (std::vector<std::string>{"VLME0001.SVE", "VLME0002.SVE", "VLME0003.SVE", "VLME9999.SVE"}));
    EXPECT_EQ(find_all("*.for"), (std::vector<std::string>{"21.FOR"}));  // "Formation" is no 8.3 name
    EXPECT_EQ(find_all("vlme000?.*"),
              (std::vector<std::string>{"VLME0001.PHS", "VLME0001.SVE", "VLME0002.SVE", "VLME0003.SVE"}));
    EXPECT_EQ(find_all("TACTICS\\*.FOR"), (std::vector<std::string>{"30.FOR"}));
    DosFindData d;
    ASSERT_EQ(dos_find_first("tactics\\30.for", 0, d), 0);
    EXPECT_EQ(d.size, 3u);
    EXPECT_EQ(d.attributes, DOS_ATTR_ARCHIVE);
    // The upper seven bits of a DOS date count years from 1980, so 16 stands for 1996.
    EXPECT_GE(d.date >> 9, 16);  // a year after 1995
    EXPECT_EQ(dos_find_first("*.xyz", 0, d), DOS_NO_MORE_FILES);
    EXPECT_EQ(dos_find_first("nowhere\\*.sve", 0, d), DOS_PATH_NOT_FOUND);
    EXPECT_EQ(dos_find_first("..\\*.*", 0, d), DOS_ACCESS_DENIED);
}

TEST_F(DosTest, DiscDriveFromCdCfgMapsToTheDiscDirectory) {
    // The letter in cd.cfg names the disc drive, and lower case is accepted.
    write_file("cd.cfg", "e");
    write_at(root_ / "disc/ANIMS/VLMTROPH.SMK", "video");
    set_disc_directory(root_ / "disc");
    start();
    // Drives are numbered from A as 1, so C is 3 and 'E' - 64 is 5.
    EXPECT_EQ(dos_current_drive(), 3);
    EXPECT_EQ(dos_open("anims\\vlmtroph.smk", DOS_READ), -1);  // not on C:
    // The call returns a number of drives, 26, not the drive chosen; whether the change took place
    // shows only in dos_current_drive().
    EXPECT_EQ(dos_set_current_drive('E' - 64), 26);
    EXPECT_EQ(dos_current_drive(), 5);
    const int h = dos_open("anims\\vlmtroph.smk", DOS_READ);
    ASSERT_GE(h, 5);
    EXPECT_EQ(read_all(h), "video");
    dos_close(h);
    dos_set_current_drive(3);
    // A path with a letter reaches the disc although C: is the current drive.
    EXPECT_GE(dos_open("E:\\ANIMS\\VLMTROPH.SMK", DOS_READ), 5);
    dos_set_current_drive('F' - 64);  // no such drive: nothing changes
    EXPECT_EQ(dos_current_drive(), 3);
    EXPECT_EQ(dos_version().major * 100 + dos_version().minor, 622);
}

// Counts the handler's calls. The handler is a plain function without state of its own, so the
// count is global and each test that uses it sets it to 0 first.
int g_critical_calls = 0;
int answer_fail(int, int) {
    ++g_critical_calls;
    return CRITICAL_FAIL;
}

TEST_F(DosTest, MissingDiscAsksTheCriticalErrorHandlerAndFails) {
    write_file("cd.cfg", "D");
    set_disc_directory(root_ / "no-disc");
    start();
    dos_set_critical_error_handler(answer_fail);
    g_critical_calls = 0;
    EXPECT_EQ(dos_open("D:\\music\\music1.wav", DOS_READ), -1);
    EXPECT_EQ(dos_last_error(), DOS_FAIL_ON_CRITICAL_ERROR);
    // Exactly one call: the answer CRITICAL_FAIL ends the open without asking again.
    EXPECT_EQ(g_critical_calls, 1);
}

// A plain name in the drive's directory is opened at once; every other case
// must still get what the full lookup gives.
TEST_F(DosTest, PlainNamesOpenAsTheFullLookupDoes) {
    write_file("vlmetemp.mch", "match");
    write_file("HardBall.wav", "effect");
    write_file("saves/x.sve", "in");
    write_file("prn.txt", "not the printer");
    write_at(root_ / "secret.txt", "outside");
    ASSERT_EQ(symlink((root_ / "secret.txt").c_str(), (game_ / "out.txt").c_str()), 0);
    ASSERT_EQ(symlink("hardball.wav", (game_ / "inside.wav").c_str()), 0);
    start();
    struct Case {
        const char* path;
        int mode;
        const char* contents;  // null: refused with `error`
        int error;
    };
    const Case cases[] = {
        {"vlmetemp.mch", DOS_READ_WRITE, "match", DOS_OK},
        {"VLMETEMP.MCH", DOS_READ, "match", DOS_OK},   // another case: found by the search
        {"hardball.wav", DOS_READ, "effect", DOS_OK},  // only the other case exists
        {"out.txt", DOS_READ, nullptr, DOS_ACCESS_DENIED},
        {"inside.wav", DOS_READ, nullptr, DOS_ACCESS_DENIED},  // a handle is never opened through a link
        {"saves", DOS_READ, nullptr, DOS_ACCESS_DENIED},
        {"saves", DOS_READ_WRITE, nullptr, DOS_ACCESS_DENIED},
        {"missing.dat", DOS_READ, nullptr, DOS_FILE_NOT_FOUND},
        {"..", DOS_READ, nullptr, DOS_ACCESS_DENIED},
        {".", DOS_READ, nullptr, DOS_FILE_NOT_FOUND},
    };
    for (const Case& c : cases) {
        const int h = dos_open(c.path, c.mode);
        // Checked for the successful opens too, which must report DOS_OK, and before read_all
        // makes further DOS calls.
        EXPECT_EQ(dos_last_error(), c.error) << c.path;
        if (c.contents == nullptr) {
            EXPECT_EQ(h, -1) << c.path;
            continue;
        }
        ASSERT_GE(h, 5) << c.path;
        EXPECT_EQ(read_all(h), c.contents) << c.path;
        EXPECT_TRUE(dos_close(h));
    }
    // DOS takes PRN as the device even with an extension, so the text goes to printer.txt and the
    // file prn.txt keeps its contents.
    const int printer = dos_open("prn.txt", DOS_WRITE);  // the device, though a file has its name
    ASSERT_GE(printer, 5);
    dos_write(printer, "p", 1);
    dos_close(printer);
    EXPECT_EQ(read_at(game_ / "printer.txt"), "p");
    EXPECT_EQ(read_at(game_ / "prn.txt"), "not the printer");
}

TEST_F(DosTest, APlainNameOnAMissingDriveAsksTheCriticalErrorHandler) {
    write_file("cd.cfg", "D");
    set_disc_directory(root_ / "no-disc");
    start();
    dos_set_critical_error_handler(answer_fail);
    g_critical_calls = 0;
    // Drive 4 is D, whose directory does not exist. The name has no letter, so the missing drive
    // can only be noticed through the current drive.
    dos_set_current_drive(4);
    EXPECT_EQ(dos_open("music1.wav", DOS_READ), -1);
    EXPECT_EQ(dos_last_error(), DOS_FAIL_ON_CRITICAL_ERROR);
    EXPECT_EQ(g_critical_calls, 1);
    dos_set_current_drive(3);
}

TEST_F(DosTest, TimeOfDayAdvancesOneHundredthAReadAndWrapsAtMidnight) {
    HeadlessConfig config;
    // The clock starts at 23:59:59.97, which is 8,639,997 hundredths. Each read first moves it on
    // by one: the first gives 8,639,998, the second shows 99 hundredths, and the third reaches
    // 8,640,000, a full day, and so gives 0.
    config.time_of_day_us = (23LL * 3600 + 59 * 60 + 59) * 1'000'000 + 970'000;
    start(config);
    EXPECT_EQ(dos_time_hundredths(), 8'639'998);
    const DosTime t = dos_get_time();
    EXPECT_EQ(t.hour, 23);
    EXPECT_EQ(t.minute, 59);
    EXPECT_EQ(t.second, 59);
    EXPECT_EQ(t.hundredths, 99);
    EXPECT_EQ(dos_time_hundredths(), 0);
    EXPECT_EQ(dos_time_hundredths(), 1);
}

TEST_F(DosTest, PrinterDeviceAndInterrupt17hPrintIntoTheGameDirectory) {
    start();
    EXPECT_EQ(bios_printer_status(0), PRINTER_READY);
    std::FILE* prn = dos_fopen("PRN", "w");
    ASSERT_NE(prn, nullptr);
    std::fprintf(prn, "Team list\n");
    std::fclose(prn);
    // PRN and LPT1 are the same printer, and the second opening adds to the text already printed
    // instead of starting it afresh.
    const int h = dos_open("LPT1", DOS_WRITE);
    ASSERT_GE(h, 5);
    dos_write(h, "\n\f", 2);
    dos_close(h);
    EXPECT_EQ(read_at(game_ / "printer.txt"), "Team list\n\n\f");

    set_printer_status(PRINTER_OUT_OF_PAPER | PRINTER_NOT_BUSY);
    RealModeRegisters r{};
    // AH selects the function of interrupt 17h, 2 being the status request, and the status comes
    // back in AH, hence the shift by 8 below.
    r.eax = 0x0200;
    ASSERT_TRUE(bios_printer_interrupt(r));
    EXPECT_EQ((r.eax >> 8) & 0xFF, PRINTER_OUT_OF_PAPER | PRINTER_NOT_BUSY);
    EXPECT_EQ(bios_printer_write(0, 'x'), PRINTER_OUT_OF_PAPER | PRINTER_NOT_BUSY);
    EXPECT_EQ(read_at(game_ / "printer.txt"), "Team list\n\n\f");  // nothing printed
    // Printer 1 answers with a time-out, unlike printer 0, whose status was set above.
    EXPECT_TRUE(bios_printer_status(1) & PRINTER_TIMED_OUT);
}

}  // namespace
}  // namespace vlm2::platform::test
