// DOS services: the version, drives mapped to directories, files opened by
// DOS path, directory search with wildcards, the time of day and the
// critical-error handler.
//
// Drive C: is the game directory and the current drive at start; the disc
// drive named by the first byte of cd.cfg maps to the disc directory (by
// default the game directory too). Paths use "\" (or "/") between names;
// names are matched without regard to case, and files are created with
// lower-case names. A path with "..", a drive without a mapping, a host
// absolute path ("/..."), wildcards or control characters is refused, so
// nothing outside the game and disc directories can be reached.
// The printer device is "PRN" (also "LPT1"): what is written to it goes to
// the file "printer.txt" in the game directory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace vlm2::platform {

// DOS error codes (dos_last_error).
inline constexpr int DOS_OK = 0;
inline constexpr int DOS_FILE_NOT_FOUND = 2;
inline constexpr int DOS_PATH_NOT_FOUND = 3;
inline constexpr int DOS_TOO_MANY_OPEN_FILES = 4;
inline constexpr int DOS_ACCESS_DENIED = 5;
inline constexpr int DOS_INVALID_HANDLE = 6;
inline constexpr int DOS_INVALID_ACCESS = 12;
inline constexpr int DOS_INVALID_DRIVE = 15;
inline constexpr int DOS_NO_MORE_FILES = 18;
inline constexpr int DOS_FAIL_ON_CRITICAL_ERROR = 83;

// Open modes of dos_open.
inline constexpr int DOS_READ = 0;
inline constexpr int DOS_WRITE = 1;
inline constexpr int DOS_READ_WRITE = 2;

// Seek origins of dos_seek.
inline constexpr int DOS_SEEK_SET = 0;
inline constexpr int DOS_SEEK_CUR = 1;
inline constexpr int DOS_SEEK_END = 2;

// File attributes.
inline constexpr std::uint8_t DOS_ATTR_READ_ONLY = 0x01;
inline constexpr std::uint8_t DOS_ATTR_DIRECTORY = 0x10;
inline constexpr std::uint8_t DOS_ATTR_ARCHIVE = 0x20;

struct DosVersion {
    int major;
    int minor;
};
// Function 30h: reports DOS 6.22.
DosVersion dos_version();

// Function 19h: the current drive, 1 = A:.
int dos_current_drive();
// Function 0Eh: makes a mapped drive current (1 = A:); an unmapped drive
// leaves the current one as it is. Returns the number of drive letters (26).
int dos_set_current_drive(int drive);
// Maps a drive (1 = A: .. 26 = Z:) to a directory; an empty path removes the mapping.
void dos_map_drive(int drive, const std::filesystem::path& dir);
bool dos_drive_mapped(int drive);

// Function 3Dh: a handle (5 and up) or -1 with dos_last_error set.
int dos_open(std::string_view path, int mode);
// Function 3Ch: creates or truncates; a handle or -1.
int dos_create(std::string_view path);
// Functions 3Fh / 40h: bytes transferred or -1.
std::int32_t dos_read(int handle, void* buffer, std::uint32_t count);
std::int32_t dos_write(int handle, const void* buffer, std::uint32_t count);
// Function 42h: the new position or -1.
std::int32_t dos_seek(int handle, std::int32_t offset, int origin);
// Up to `count` bytes read at `offset` from the start of the file, leaving
// the handle's position where it was: one host call for what a seek and a
// read do in two, for code that reads records scattered over a file. Bytes
// read (0 at or past the end), or -1.
std::int32_t dos_read_at(int handle, std::int32_t offset, void* buffer, std::uint32_t count);
// Function 3Eh.
bool dos_close(int handle);
// Function 41h.
bool dos_delete(std::string_view path);
// Function 440Ah: whether the handle's file lies on a network drive (1; the
// directory's file system is a network one) or a local one (0); -1 for a
// handle that is not open.
int dos_handle_is_remote(int handle);
// Functions 5700h and 5701h: the file's last-written time and date, packed
// as DOS packs them (dos_stamp); false for a handle that is not open.
bool dos_get_file_time(int handle, std::uint16_t& time, std::uint16_t& date);
bool dos_set_file_time(int handle, std::uint16_t time, std::uint16_t date);
// The standard C stream over a DOS path, for code that reads and writes
// with stdio: mode as fopen's ("rb", "wb", "r+b", "ab"...). Null on failure.
std::FILE* dos_fopen(std::string_view path, const char* mode);
// The host path a DOS path names (for tests and tools); empty when refused.
// For a file that does not exist yet, the path it would be created at.
std::filesystem::path dos_host_path(std::string_view path);
int dos_last_error();

#pragma pack(push, 1)
// The disk transfer area of functions 4Eh / 4Fh.
struct DosFindData {
    std::uint8_t reserved[21];  // the search's own state
    std::uint8_t attributes;
    std::uint16_t time;  // DOS packed time and date of the last change
    std::uint16_t date;
    std::uint32_t size;
    char name[13];  // "NAME.EXT", upper case, NUL-ended
};
static_assert(sizeof(DosFindData) == 43);
#pragma pack(pop)

// Function 4Eh: the first entry matching the pattern ("VLME*.SVE",
// "SAVES\*.FOR"; "?" one character, "*" the rest of the name or extension).
// Ordinary files only, directories too when attributes has DOS_ATTR_DIRECTORY.
// Entries come in name order. Returns 0 or a DOS error code (2, 3 or 18).
int dos_find_first(std::string_view pattern, std::uint8_t attributes, DosFindData& data);
// Function 4Fh: 0 or DOS_NO_MORE_FILES.
int dos_find_next(DosFindData& data);

struct DosTime {
    int hour, minute, second, hundredths;
};
struct DosDate {
    int year, month, day, weekday;
};
// Function 2Ch. On the headless host each read moves the virtual clock on by one hundredth.
DosTime dos_get_time();
// The same reading as hundredths since midnight (0 .. 8,639,999).
std::int32_t dos_time_hundredths();
// Function 2Ah (the host's date; the headless host's is 1 January 1996).
DosDate dos_get_date();

// Critical-error answers.
inline constexpr int CRITICAL_IGNORE = 0;
inline constexpr int CRITICAL_RETRY = 1;
inline constexpr int CRITICAL_ABORT = 2;
inline constexpr int CRITICAL_FAIL = 3;
// Interrupt 24h: called with the drive (0 = A:) and the error code when a
// mapped drive's directory has gone; the failing call then returns an error
// (DOS_FAIL_ON_CRITICAL_ERROR), whatever the answer: this layer never aborts the program.
using CriticalErrorHandler = int (*)(int drive, int error);
void dos_set_critical_error_handler(CriticalErrorHandler handler);

}  // namespace vlm2::platform
