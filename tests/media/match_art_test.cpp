// The match screen's files as the data kit wrote them: five full-screen
// pitch pictures whose markings lie where the projection puts the model
// pitch's lines, which leave the kit entries and the team bar's fills to
// the match, and the match sheet holding every frame of its shared table,
// the players in their own side's kit entries only.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editions/edition.h"
#include "match/view/pitch_projection.h"
#include "match/view/pitch_sheet.h"
#include "setup/packed_files.h"

namespace vlm2 {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

fs::path game_dir() {
    const char* b = std::getenv("VLM2_BUILD_DIR");
    return (b ? fs::path(b) : fs::path(".")) / "game" / std::string(1, EDITION_LETTER);
}

Bytes read_unpacked(const char* name, std::size_t size) {
    const fs::path p = game_dir() / name;
    std::ifstream in(p, std::ios::binary);
    Bytes raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (raw.size() < 3 || std::memcmp(raw.data(), "PAK", 3) != 0) return raw;
    Bytes out(size);
    std::FILE* f = std::fopen(p.c_str(), "rb");
    const std::size_t n = f ? unpack_pak_stream(f, std::as_writable_bytes(std::span(out))) : 0;
    if (f) std::fclose(f);
    set_packed_stream(nullptr);
    out.resize(n);
    return out;
}

constexpr const char* MATCH_PICTURES[5] = {"matchscr.pic", "matchbar.pic", "matchice.pic", "matchmud.pic",
                                           "matchwet.pic"};
constexpr std::uint8_t LINE_WHITE = 15;

TEST(MatchPictures, FullScreensWithTheLinesWhereTheEnginePlays) {
    Bytes first;
    for (const char* name : MATCH_PICTURES) {
        SCOPED_TRACE(name);
        const Bytes pic = read_unpacked(name, 640 * 480);
        ASSERT_EQ(pic.size(), 640u * 480u);
        auto at = [&](ScreenPoint p) { return pic[static_cast<std::size_t>(p.y) * 640 + p.x]; };
        // Touchlines, goal lines, the halfway line, the areas and the centre spot.
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{{200, 0},
                                                                   {500, 0},
                                                                   {100, 400},
                                                                   {450, 400},
                                                                   {0, 60},
                                                                   {640, 330},
                                                                   {320, 100},
                                                                   {320, 300},
                                                                   {117, 200},
                                                                   {521, 250},
                                                                   {60, 84},
                                                                   {580, 315},
                                                                   {320, 200},
                                                                   {84, 200},
                                                                   {556, 200}})
            EXPECT_EQ(at(project_point(x, y)), LINE_WHITE) << x << "," << y;
        // Open grass between the lines is not line colour.
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{{200, 200}, {450, 120}, {250, 350}})
            EXPECT_NE(at(project_point(x, y)), LINE_WHITE) << x << "," << y;
        // The match writes the kits into 96..111 and the bar's fills into 224 and 232.
        for (std::size_t i = 0; i < pic.size(); ++i) {
            const std::uint8_t v = pic[i];
            ASSERT_FALSE((v >= 96 && v <= 111) || v == 224 || v == 232) << "pixel " << i % 640 << "," << i / 640;
        }
        if (first.empty())
            first = pic;
        else
            EXPECT_NE(pic, first) << "each condition has a surface of its own";
    }
}

TEST(MatchSheet, EveryFrameOfTheTableWithTheKitsOnTheirOwnSide) {
    const Bytes sheet = read_unpacked("pitch.spr", static_cast<std::size_t>(PITCH_SHEET_BYTES));
    ASSERT_EQ(sheet.size(), static_cast<std::size_t>(PITCH_SHEET_BYTES));
    EXPECT_EQ(PITCH_SHEET_FRAMES, 591);
    // Frame n's pixels.
    std::vector<std::pair<const std::uint8_t*, const PitchSheetGroup*>> frames;
    std::size_t at = 0;
    for (const PitchSheetGroup& g : PITCH_SHEET)
        for (int k = 0; k < g.frames; ++k) {
            frames.push_back({sheet.data() + at, &g});
            at += static_cast<std::size_t>(g.width) * g.height;
        }
    auto uses = [&](int frame, int lo, int hi) {
        const auto& [px, g] = frames[frame];
        for (int i = 0; i < g->width * g->height; ++i)
            if (px[i] >= lo && px[i] <= hi) return true;
        return false;
    };
    auto inked = [&](int frame) {
        const auto& [px, g] = frames[frame];
        int n = 0;
        for (int i = 0; i < g->width * g->height; ++i) n += px[i] != 0;
        return n;
    };
    for (int f = 0; f < PITCH_SHEET_FRAMES; ++f) {
        if ((f >= 565 && f <= 569) || f == 582) {
            EXPECT_EQ(inked(f), 0) << f;
            continue;
        }
        EXPECT_GT(inked(f), 4) << f;
    }
    // Home figures wear 96..103 only, away figures 104..111 only; nobody else wears a kit.
    struct Run {
        int first, last;
        bool home, away;
    };
    const Run runs[] = {{0, 55, true, false},    {56, 111, false, true},  {112, 255, false, false},
                        {256, 295, true, false}, {296, 335, false, true}, {336, 369, false, false},
                        {370, 401, true, false}, {402, 433, false, true}, {434, 457, false, false},
                        {458, 497, true, false}, {498, 537, false, true}, {538, 549, true, false},
                        {550, 561, false, true}, {562, 590, false, false}};
    for (const Run& r : runs)
        for (int f = r.first; f <= r.last; ++f) {
            EXPECT_EQ(uses(f, 96, 103), r.home) << f;
            EXPECT_EQ(uses(f, 104, 111), r.away) << f;
            EXPECT_FALSE(uses(f, 224, 224) || uses(f, 232, 232)) << f;
        }
    // Walking frames differ from the standing one, so players are seen to run.
    EXPECT_NE(std::memcmp(frames[FRAME_HOME_WALK + 14].first, frames[FRAME_HOME_WALK + 14 + 6].first, 16 * 28), 0);
    EXPECT_NE(std::memcmp(frames[FRAME_HOME_WALK + 14 + 1].first, frames[FRAME_HOME_WALK + 14 + 3].first, 16 * 28), 0);
}

}  // namespace
}  // namespace vlm2
