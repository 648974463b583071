// Checks the look-and-sound files the data kit wrote into this edition's game
// directory: sizes and frame tables, the font formats with their maps, the
// palettes' fixed colours, WAV headers and limits, and that a fresh run of the
// generator writes the same bytes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "editions/edition.h"
#include "support/scratch_dir.h"

namespace vlm2 {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

fs::path build_dir() {
    const char* b = std::getenv("VLM2_BUILD_DIR");
    return b ? fs::path(b) : fs::path(".");
}

fs::path game_dir() { return build_dir() / "game" / std::string(1, EDITION_LETTER); }

Bytes read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::uint32_t le32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t le16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }

// The header the music stream skips and the effect player reads: plain PCM,
// 8-bit mono at 22,050 Hz, one data chunk filling the rest of the file (with
// the pad byte RIFF puts after a chunk of odd length).
::testing::AssertionResult is_game_wav(const fs::path& p, std::size_t limit) {
    const Bytes b = read_all(p);
    if (b.size() < 45)
        return ::testing::AssertionFailure() << p << " is missing or too short (" << b.size() << " bytes)";
    if (b.size() > limit) return ::testing::AssertionFailure() << p << " has " << b.size() << " bytes, above " << limit;
    if (std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVEfmt ", 8) ||
        std::memcmp(b.data() + 36, "data", 4))
        return ::testing::AssertionFailure() << p << " has no plain 44-byte WAV header";
    if (le32(b, 4) != b.size() - 8 || le32(b, 16) != 16 || le16(b, 20) != 1 || le16(b, 22) != 1 ||
        le32(b, 24) != 22050 || le32(b, 28) != 22050 || le16(b, 32) != 1 || le16(b, 34) != 8 ||
        le32(b, 40) + (le32(b, 40) & 1) != b.size() - 44)
        return ::testing::AssertionFailure() << p << " is not 8-bit mono 22,050 Hz PCM with a whole data chunk";
    // A sound that can be heard: it swings well away from the silence level 128.
    int swing = 0;
    for (std::size_t i = 44; i < b.size(); ++i) swing = std::max(swing, std::abs(b[i] - 128));
    if (swing < 48) return ::testing::AssertionFailure() << p << " is nearly silent (largest swing " << swing << ")";
    return ::testing::AssertionSuccess();
}

// ------------------------------------------------------------------ palettes

TEST(Palettes, EightPalettesOfSixBitValuesWithTheToolkitColoursFixed) {
    const Bytes pal = read_all(game_dir() / "all.pal");
    ASSERT_EQ(pal.size(), 6144u);
    for (std::uint8_t v : pal) ASSERT_LE(v, 63);
    // The toolkit's indices mean the same colour in every palette.
    for (int index : {0, 3, 5, 6, 7, 10, 16, 17, 23, 26, 30, 31, 44, 48, 50, 54, 59, 60, 74, 79})
        for (int p = 1; p < 8; ++p)
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(pal[768 * p + 3 * index + k], pal[3 * index + k]) << "index " << index << " palette " << p;
    auto lum = [&](int i) { return pal[3 * i] * 3 + pal[3 * i + 1] * 6 + pal[3 * i + 2]; };
    EXPECT_EQ(lum(0), 0);
    EXPECT_GT(lum(48), lum(54)) << "dimmed text must be darker than standard text";
    EXPECT_GT(lum(54) - lum(79), 150) << "dimmed text must still stand out from the panel shadow";
    EXPECT_GT(lum(3), lum(7)) << "the light panel edge is lighter than the dark one";
    EXPECT_GT(pal[3 * 17], pal[3 * 17 + 1] + 20) << "expenditure (17) is red";
    EXPECT_GT(pal[3 * 60 + 1], pal[3 * 60] + 20) << "income (60) is green";
    // Every palette is a palette of its own: the room ramps differ.
    std::set<Bytes> distinct;
    for (int p = 0; p < 8; ++p) distinct.insert(Bytes(pal.begin() + 768 * p, pal.begin() + 768 * (p + 1)));
    EXPECT_GE(distinct.size(), 7u);
}

// ------------------------------------------------------------------ sprites

struct Group {
    int w, h, n;
};

const Group TOOLS[15] = {{26, 26, 14}, {14, 16, 2}, {8, 14, 2},   {16, 15, 1}, {20, 8, 1},
                         {28, 8, 1},   {16, 15, 1}, {20, 8, 1},   {28, 8, 1},  {16, 15, 2},
                         {14, 16, 2},  {8, 23, 18}, {192, 64, 2}, {8, 19, 18}, {26, 26, 24}};

struct Frame {
    int w = 0, h = 0;
    Bytes px;
    std::uint8_t at(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
    bool operator==(const Frame&) const = default;
};

std::vector<Frame> frames_of(const Bytes& sheet, const std::vector<Group>& groups) {
    std::vector<Frame> out;
    std::size_t at = 0;
    for (const Group& g : groups)
        for (int k = 0; k < g.n; ++k) {
            Frame f{g.w, g.h, Bytes(sheet.begin() + at, sheet.begin() + at + g.w * g.h)};
            at += static_cast<std::size_t>(g.w) * g.h;
            out.push_back(f);
        }
    return out;
}

TEST(Sprites, ToolsSheetHoldsItsNinetyFramesWithDistinctIcons) {
    const Bytes sheet = read_all(game_dir() / "tools.bit");
    ASSERT_EQ(sheet.size(), 59160u);
    const auto f = frames_of(sheet, std::vector<Group>(std::begin(TOOLS), std::end(TOOLS)));
    ASSERT_EQ(f.size(), 90u);
    for (std::size_t n = 0; n < f.size(); ++n) {
        std::set<std::uint8_t> colours(f[n].px.begin(), f[n].px.end());
        EXPECT_GE(colours.size(), 2u) << "frame " << n << " is a flat block";
    }
    // The 24 pressed navigation icons, the large icons and the pressed arrows are all different pictures.
    std::set<Bytes> nav;
    for (int n = 66; n < 90; ++n) nav.insert(f[n].px);
    EXPECT_EQ(nav.size(), 24u);
    std::set<Bytes> large;
    for (int n = 0; n < 14; ++n) large.insert(f[n].px);
    EXPECT_EQ(large.size(), 14u);
    EXPECT_NE(f[14], f[26]);
    EXPECT_NE(f[15], f[27]);
    EXPECT_NE(f[18], f[24]);
    EXPECT_NE(f[21], f[25]);
    EXPECT_NE(f[14], f[15]);
    // Middle pieces of the button bars are repeated side by side: each of
    // their rows is one colour, so the joins do not show.
    for (int n : {29, 32, 35, 38, 41, 44, 49, 52, 55, 58, 61, 64})
        for (int y = 0; y < f[n].h; ++y)
            for (int x = 1; x < 8; ++x) ASSERT_EQ(f[n].at(x, y), f[n].at(0, y)) << "bar piece " << n << " row " << y;
}

TEST(Sprites, BackgroundTilesJoinWithoutSeams) {
    const Bytes sheet = read_all(game_dir() / "tools.bit");
    ASSERT_EQ(sheet.size(), 59160u);
    const auto f = frames_of(sheet, std::vector<Group>(std::begin(TOOLS), std::end(TOOLS)));
    // Across a join the colour changes no more than it does inside the tile.
    for (int n : {46, 47}) {
        const Frame& t = f[n];
        auto diff_cols = [&](int a, int b) {
            int d = 0;
            for (int y = 0; y < t.h; ++y) d += t.at(a, y) != t.at(b, y);
            return d;
        };
        auto diff_rows = [&](int a, int b) {
            int d = 0;
            for (int x = 0; x < t.w; ++x) d += t.at(x, a) != t.at(x, b);
            return d;
        };
        int inner_cols = 0, inner_rows = 0;
        for (int x = 0; x + 1 < t.w; ++x) inner_cols = std::max(inner_cols, diff_cols(x, x + 1));
        for (int y = 0; y + 1 < t.h; ++y) inner_rows = std::max(inner_rows, diff_rows(y, y + 1));
        EXPECT_LE(diff_cols(t.w - 1, 0), inner_cols) << "tile " << n;
        EXPECT_LE(diff_rows(t.h - 1, 0), inner_rows) << "tile " << n;
    }
}

TEST(Sprites, PointerHasArrowSecondShapeAndSixteenBusyFrames) {
    const Bytes sheet = read_all(game_dir() / "pointer.spr");
    ASSERT_EQ(sheet.size(), 4864u);
    const auto f = frames_of(sheet, {{16, 16, 19}});
    // The arrow's tip is the hot spot (0, 0); the pointer is drawn with colour 0 transparent.
    EXPECT_NE(f[0].at(0, 0), 0);
    EXPECT_EQ(f[0].at(15, 0), 0);
    EXPECT_EQ(f[0].at(15, 15), 0);
    EXPECT_NE(f[2], f[0]);
    std::set<Bytes> busy;
    for (int k = 3; k < 19; ++k) {
        EXPECT_EQ(f[k].at(15, 15), 0) << "busy frame " << k << " has no transparent corner";
        busy.insert(f[k].px);
    }
    EXPECT_GE(busy.size(), 8u) << "the busy pointer does not move";
}

TEST(Sprites, TitlePictureIsAFullScreenThatLeavesTheVersionReadable) {
    const Bytes pic = read_all(game_dir() / "start.pic");
    ASSERT_EQ(pic.size(), 640u * 480u);
    std::set<std::uint8_t> colours(pic.begin(), pic.end());
    EXPECT_GT(colours.size(), 40u);
    // The version text is drawn at the top right in the standard text colour:
    // what lies under it must be clearly darker.
    const Bytes pal = read_all(game_dir() / "all.pal");
    ASSERT_EQ(pal.size(), 6144u);
    auto lum = [&](int i) {
        return pal[768 * 7 + 3 * i] * 3 + pal[768 * 7 + 3 * i + 1] * 6 + pal[768 * 7 + 3 * i + 2];
    };
    for (int y = 2; y <= 30; ++y)
        for (int x = 560; x < 640; ++x) ASSERT_LT(lum(pic[y * 640 + x]) * 2, lum(48)) << "at " << x << "," << y;
}

// ------------------------------------------------------------------ fonts

struct FontCase {
    const char* file;
    int w, h, glyphs;
    bool one_bit, capitals, packed;
};

const FontCase FONTS[5] = {
    {"newfont.bit", 16, 13, 117, true, false, false},  {"smallfnt.bit", 6, 6, 85, true, true, true},
    {"bigfont.bit", 12, 24, 85, true, true, true},     {"titlefnt.bit", 16, 16, 117, false, false, false},
    {"newfont8.bit", 16, 10, 117, true, false, false},
};

// Method '2' of the packed-file format, decoded here so the check does not
// lean on the game's own unpacker.
Bytes unpack(const Bytes& file) {
    if (file.size() < 10 || std::memcmp(file.data(), "PAK", 3)) return file;
    Bytes out;
    if (file[3] != '2') return out;
    const std::uint32_t total =
        (static_cast<std::uint32_t>(file[4]) << 24) | (file[5] << 16) | (file[6] << 8) | file[7];
    if (total != file.size()) return out;
    const std::uint8_t a = file[8], b = file[9];
    std::size_t i = 10;
    while (i < file.size()) {
        const std::uint8_t op = file[i++];
        const int n = (op & 63) + 1;
        switch (op >> 6) {
            case 3:
                for (int k = 0; k < n && i < file.size(); ++k) out.push_back(file[i++]);
                break;
            case 2:
                out.insert(out.end(), n, b);
                break;
            case 1:
                out.insert(out.end(), n, a);
                break;
            default:
                if (i < file.size()) out.insert(out.end(), n, file[i++]);
                break;
        }
    }
    return out;
}

void PrintTo(const FontCase& fc, std::ostream* os) { *os << fc.file; }

class FontFiles : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontFiles, SizeMapAndGlyphs) {
    const FontCase& fc = GetParam();
    const Bytes file = read_all(game_dir() / fc.file);
    ASSERT_FALSE(file.empty()) << fc.file;
    const bool packed = file.size() >= 3 && !std::memcmp(file.data(), "PAK", 3);
    EXPECT_EQ(packed, fc.packed) << fc.file << (fc.packed ? " must be packed" : " must be raw");
    const Bytes data = unpack(file);
    const int row_bytes = ((fc.w - 1) / 16) * 2 + 2;
    const int glyph_bytes = fc.one_bit ? row_bytes * fc.h : fc.w * fc.h;
    ASSERT_EQ(data.size(), static_cast<std::size_t>(glyph_bytes) * fc.glyphs) << fc.file;

    auto pixel = [&](int g, int x, int y) -> int {
        if (fc.one_bit) return (data[g * glyph_bytes + y * row_bytes + x / 8] >> (7 - x % 8)) & 1;
        return data[g * glyph_bytes + y * fc.w + x];
    };
    auto glyph = [&](int g) { return Bytes(data.begin() + g * glyph_bytes, data.begin() + (g + 1) * glyph_bytes); };
    auto ink_count = [&](int g) {
        int n = 0;
        for (int y = 0; y < fc.h; ++y)
            for (int x = 0; x < fc.w; ++x) n += pixel(g, x, y) != 0;
        return n;
    };
    // Glyph 0 is the blank every unmapped character shows; bits past the cell width stay clear.
    EXPECT_EQ(ink_count(0), 0);
    if (fc.one_bit) {
        for (int g = 0; g < fc.glyphs; ++g)
            for (int y = 0; y < fc.h; ++y)
                for (int x = fc.w; x < row_bytes * 8; ++x) ASSERT_EQ(pixel(g, x, y), 0) << fc.file << " glyph " << g;
    }
    // Every printable character of the map has ink, and the glyphs differ.
    const int last = fc.capitals ? 84 : 116;
    std::set<Bytes> seen;
    for (int g = 1; g <= last; ++g) {
        EXPECT_GT(ink_count(g), 0) << fc.file << " glyph " << g << " is blank";
        seen.insert(glyph(g));
    }
    // The capitals fonts draw the two forms of each umlaut alike (both maps send them to capitals).
    const std::size_t alike = fc.capitals ? 3 : 0;
    EXPECT_GE(seen.size() + alike + (fc.capitals ? 2 : 0), static_cast<std::size_t>(last)) << fc.file;
    // "@" is the currency sign, not the at sign, and the accented letters are not their plain letters.
    if (!fc.capitals) {
        EXPECT_NE(glyph(95), glyph('u' - 32)) << "u-umlaut";
        EXPECT_NE(glyph(96), glyph('U' - 32)) << "U-umlaut";
        EXPECT_NE(glyph(101), glyph('e' - 32)) << "e-acute";
        EXPECT_NE(glyph(101), glyph(100)) << "e-acute and e-grave";
    } else {
        EXPECT_NE(glyph(64), glyph('U' - 32)) << "U-umlaut";
        EXPECT_NE(glyph(69), glyph('E' - 32)) << "E-acute";
    }
    // Proportional fonts: the width computed from the glyphs keeps "i" narrower than "m".
    if (!fc.capitals) {
        auto extent = [&](int g) {
            int e = 0;
            for (int y = 0; y < fc.h; ++y)
                for (int x = 0; x < fc.w; ++x)
                    if (pixel(g, x, y)) e = std::max(e, x + 1);
            return e;
        };
        EXPECT_LT(extent('i' - 32), extent('m' - 32));
        EXPECT_LT(extent('m' - 32), fc.w) << "no glyph may fill the cell, or letters touch";
    }
    if (!fc.one_bit) {
        // Colour glyphs use more than one colour (shading), with 0 as the transparent ground.
        std::set<int> colours;
        for (int x = 0; x < fc.w; ++x)
            for (int y = 0; y < fc.h; ++y) colours.insert(pixel('A' - 32, x, y));
        EXPECT_TRUE(colours.count(0));
        EXPECT_GE(colours.size(), 4u);
    }
}

INSTANTIATE_TEST_SUITE_P(AllFive, FontFiles, ::testing::ValuesIn(FONTS), [](const auto& info) {
    return std::string(info.param.file).substr(0, std::string(info.param.file).find('.'));
});

TEST(Fonts, CurrencySignDiffersByEdition) {
    // The money sign of the edition ("@" in texts) is drawn, and it is no letter of the font.
    const Bytes data = read_all(game_dir() / "newfont.bit");
    ASSERT_EQ(data.size(), 3042u);
    const Bytes at(data.begin() + 32 * 26, data.begin() + 33 * 26);
    EXPECT_NE(std::count(at.begin(), at.end(), 0), 26);
    for (int g = 33; g < 117; ++g) EXPECT_NE(Bytes(data.begin() + g * 26, data.begin() + (g + 1) * 26), at) << g;
}

// ------------------------------------------------------------------ sound

const char* const EFFECTS[] = {"hardball", "normball", "boolit",   "bigooh", "cheer", "inicheer", "jeer",    "ooh",
                               "roar",     "doorclse", "dooropen", "const",  "till",  "turn",     "fax",     "filing",
                               "folder",   "paper",    "phone",    "tv",     "whis3", "whishort", "whislong"};

TEST(Sound, EveryEffectFitsEitherChannel) {
    for (const char* e : EFFECTS) EXPECT_TRUE(is_game_wav(game_dir() / (std::string(e) + ".wav"), 220000));
}

TEST(Sound, MusicTracksOfTheEditionLoopWithoutAClick) {
    const int tracks = EDITION.id == EditionId::French ? 6 : 1;
    std::set<Bytes> distinct;
    for (int t = 1; t <= tracks; ++t) {
        const fs::path p = game_dir() / "music" / ("music" + std::to_string(t) + ".wav");
        ASSERT_TRUE(is_game_wav(p, 2000000));
        const Bytes b = read_all(p);
        EXPECT_GT(b.size(), 44u + 22050u * 4) << "a loop of a few seconds at least";
        // The wrap from the last sample to the first is no bigger a step than the music takes anyway.
        int largest = 0;
        for (std::size_t i = 45; i < b.size(); ++i) largest = std::max(largest, std::abs(b[i] - b[i - 1]));
        EXPECT_LE(std::abs(b.back() - b[44]), largest / 2 + 2) << p;
        distinct.insert(b);
    }
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(tracks));
    if (tracks == 1) {
        EXPECT_FALSE(fs::exists(game_dir() / "music" / "music2.wav"));
    }
}

TEST(Sound, AllSpeechSamplesInTheirFolders) {
    struct Folder {
        const char* name;
        const char* prefix;
        int count;
    };
    const Folder folders[] = {{"a", "a", 14},  {"b", "b", 7},   {"c", "c", 9},   {"d", "d", 84},  {"e", "e", 29},
                              {"f1", "f", 11}, {"f2", "f", 11}, {"f3", "f", 11}, {"f4", "f", 11}, {"f5", "f", 11}};
    int total = 0;
    for (const Folder& f : folders)
        for (int k = 1; k <= f.count; ++k, ++total) {
            const fs::path p = game_dir() / "speech_e" / f.name / (std::string(f.prefix) + std::to_string(k) + ".wav");
            EXPECT_TRUE(is_game_wav(p, 500000));
        }
    EXPECT_EQ(total, 198);
}

// ------------------------------------------------------------------ repeatability

TEST(Generator, AFreshRunWritesTheSameBytes) {
    const fs::path tool = build_dir() / "bin" / "datakit-media";
    if (!fs::exists(tool)) GTEST_SKIP() << "datakit-media is not built here";
    const test::ScratchDir scratch("media");
    const fs::path& tmp = scratch.path();
    // A data directory without the speech lines: the speech is compared by its own test run.
    fs::create_directories(tmp / "data");
    const std::string ed(1, EDITION_LETTER), out = (tmp / "out").string(), data = (tmp / "data").string();
    const pid_t pid = fork();
    if (pid == 0) {
        const char* args[] = {tool.c_str(), "--edition", ed.c_str(),   "--out",
                              out.c_str(),  "--data",    data.c_str(), nullptr};
        std::freopen("/dev/null", "w", stderr);
        execv(tool.c_str(), const_cast<char* const*>(args));
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(tmp / "out")) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), tmp / "out");
        EXPECT_EQ(read_all(entry.path()), read_all(game_dir() / rel)) << rel;
        ++compared;
    }
    EXPECT_GE(compared, 30);
}

}  // namespace
}  // namespace vlm2
