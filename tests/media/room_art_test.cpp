// The desk's room pictures and sheets as the data kit wrote them: full
// screens that share the navigation bar, sheets of the sizes the program's
// header tables give, and animation frames whose first step is the picture
// itself, so a hover starts without a jump.
#include "shell/toolkit/room_art.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editions/edition.h"
#include "setup/packed_files.h"

namespace vlm2 {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

fs::path game_dir() {
    const char* b = std::getenv("VLM2_BUILD_DIR");
    return (b ? fs::path(b) : fs::path(".")) / "game" / std::string(1, EDITION_LETTER);
}

Bytes read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A picture read whole, unpacked when packed.
Bytes read_picture(const char* name) {
    const fs::path p = game_dir() / name;
    Bytes raw = read_all(p);
    if (raw.size() < 3 || std::memcmp(raw.data(), "PAK", 3) != 0) return raw;
    Bytes out(640 * 480);
    std::FILE* f = std::fopen(p.c_str(), "rb");
    const std::size_t n = f ? unpack_pak_stream(f, std::as_writable_bytes(std::span(out))) : 0;
    if (f) std::fclose(f);
    set_packed_stream(nullptr);  // a later file may get the same FILE address
    out.resize(n);
    return out;
}

constexpr const char* PICTURES[7] = {"mainscr.pic", "benchscr.pic", "chairscr.pic", "manascr.pic",
                                     "bankscr.pic", "tv.pic",       "news.pic"};

TEST(RoomPictures, FullScreensUnderOneNavigationBar) {
    const Bytes first = read_picture(PICTURES[0]);
    ASSERT_EQ(first.size(), 640u * 480u);
    bool some_packed = false;
    for (const char* name : PICTURES) {
        const Bytes pic = read_picture(name);
        ASSERT_EQ(pic.size(), 640u * 480u) << name;
        EXPECT_TRUE(std::equal(pic.begin(), pic.begin() + 43 * 640, first.begin())) << name << ": the top rows differ";
        some_packed |= read_all(game_dir() / name).size() < 640u * 480u;
        // The status line is black, where the program writes the manager, the club and the date.
        for (int y = 2; y <= 13; ++y)
            for (int x = 2; x <= 637; ++x) ASSERT_EQ(pic[y * 640 + x], 0) << name;
    }
    EXPECT_TRUE(some_packed);
    // The teletext screen is black under the bar.
    const Bytes tv = read_picture("tv.pic");
    EXPECT_TRUE(std::all_of(tv.begin() + 43 * 640, tv.end(), [](std::uint8_t c) { return c == 0; }));
}

// Frame n of a sheet.
template <std::size_t N>
const std::uint8_t* frame_of(const Bytes& sheet, const std::array<RoomSheetGroup, N>& groups, int n, int& w, int& h) {
    std::size_t at = 0;
    for (const RoomSheetGroup& g : groups) {
        const std::size_t bytes = static_cast<std::size_t>(g.width) * g.height;
        if (n < g.frames) {
            w = g.width;
            h = g.height;
            return sheet.data() + at + bytes * n;
        }
        at += bytes * g.frames;
        n -= g.frames;
    }
    return nullptr;
}

// Each script's first frame is the picture at the script's place.
template <std::size_t N>
void expect_first_frames_match(const char* sheet_name, const std::array<RoomSheetGroup, N>& groups,
                               const char* picture_name, std::initializer_list<const RoomAnimStep*> scripts) {
    const Bytes sheet = read_all(game_dir() / sheet_name);
    ASSERT_EQ(static_cast<int32_t>(sheet.size()), sheet_bytes(groups)) << sheet_name;
    const Bytes pic = read_picture(picture_name);
    ASSERT_EQ(pic.size(), 640u * 480u);
    for (const RoomAnimStep* s : scripts) {
        int w = 0, h = 0;
        const std::uint8_t* f = frame_of(sheet, groups, s->frame, w, h);
        ASSERT_NE(f, nullptr);
        int differ = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) differ += f[y * w + x] != pic[(s->y + y) * 640 + s->x + x];
        EXPECT_EQ(differ, 0) << sheet_name << " frame " << s->frame << " at " << s->x << "," << s->y;
    }
}

TEST(RoomSheets, SizesAndFirstFramesAgreeWithThePictures) {
    expect_first_frames_match(
        "bankicon.anm", BANK_SHEET, "bankscr.pic",
        {&BANK_LOAN_SCRIPT[0], &BANK_OVERDRAFT_SCRIPT[0], &BANK_ACCOUNTS_SCRIPT[0], &BANK_DEPOSIT_SCRIPT[0]});
    expect_first_frames_match("benchicn.anm", BENCH_SHEET, "benchscr.pic",
                              {&BENCH_SCRIPTS[0], &BENCH_SCRIPTS[7], &BENCH_SCRIPTS[14], &BENCH_SCRIPTS[21]});
    expect_first_frames_match("manaicon.anm", OFFICE_SHEET, "manascr.pic",
                              {&OFFICE_SCRIPTS[0], &OFFICE_SCRIPTS[5], &OFFICE_SCRIPTS[10], &OFFICE_SCRIPTS[30]});
    expect_first_frames_match("chairman.anm", CHAIRMAN_SHEET, "chairscr.pic",
                              {&CHAIRMAN_SCRIPTS[0], &CHAIRMAN_SCRIPTS[9], &CHAIRMAN_SCRIPTS[20]});
}

TEST(RoomSheets, AnimationsMove) {
    // The hold frame of every bank script differs from its first frame.
    const Bytes sheet = read_all(game_dir() / "bankicon.anm");
    for (const auto* s : {&BANK_LOAN_SCRIPT, &BANK_OVERDRAFT_SCRIPT, &BANK_ACCOUNTS_SCRIPT, &BANK_DEPOSIT_SCRIPT}) {
        int w = 0, h = 0;
        const std::uint8_t* a = frame_of(sheet, BANK_SHEET, (*s)[0].frame, w, h);
        const std::uint8_t* b = frame_of(sheet, BANK_SHEET, (*s)[4].frame, w, h);
        ASSERT_TRUE(a && b);
        EXPECT_NE(std::memcmp(a, b, static_cast<std::size_t>(w) * h), 0) << "frame " << (*s)[4].frame;
    }
}

}  // namespace
}  // namespace vlm2
