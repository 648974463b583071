// The whole-file loader, both unpack methods and the packers.
#include "setup/packed_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "setup/file_access.h"
#include "setup/load_file.h"
#include "support/scratch_dir.h"

namespace vlm2 {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = scratch_.path();
        opener_ = std::make_unique<ScopedFileOpener>(directory_opener(dir_));
    }
    void TearDown() override { opener_.reset(); }
    void write(const std::string& name, const Bytes& bytes) {
        std::ofstream out(dir_ / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Loads into a buffer of `capacity` bytes that lies between two guard
    // areas; fails the test when a guard byte changed.
    Bytes load(const std::string& name, std::size_t capacity, uint8_t fill = 0xAA) {
        Bytes buffer(capacity + 2 * GUARD, fill);
        std::fill(buffer.begin(), buffer.begin() + GUARD, 0x5C);
        std::fill(buffer.end() - GUARD, buffer.end(), 0x5C);
        placed_ = load_file(name, std::span(reinterpret_cast<std::byte*>(buffer.data()) + GUARD, capacity));
        for (std::size_t i = 0; i < GUARD; ++i) {
            EXPECT_EQ(buffer[i], 0x5C) << "wrote before the buffer";
            EXPECT_EQ(buffer[buffer.size() - 1 - i], 0x5C) << "wrote past the buffer";
        }
        return Bytes(buffer.begin() + GUARD, buffer.end() - GUARD);
    }
    static constexpr std::size_t GUARD = 64;
    test::ScratchDir scratch_{"loader"};
    fs::path dir_;
    std::unique_ptr<ScopedFileOpener> opener_;
    std::size_t placed_ = 0;
};

Bytes method1_file(uint8_t e, uint8_t z, uint8_t f, const Bytes& body, int length_override = -1) {
    const uint32_t length =
        length_override >= 0 ? static_cast<uint32_t>(length_override) : static_cast<uint32_t>(body.size() + 10);
    Bytes out{'P',
              'A',
              'K',
              '1',
              e,
              static_cast<uint8_t>(length >> 16),
              static_cast<uint8_t>(length >> 8),
              static_cast<uint8_t>(length),
              z,
              f};
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes method2_file(uint8_t a, uint8_t b, const Bytes& body, int64_t length_override = -1) {
    const auto length =
        static_cast<uint32_t>(length_override >= 0 ? length_override : static_cast<int64_t>(body.size() + 10));
    Bytes out{'P',
              'A',
              'K',
              '2',
              static_cast<uint8_t>(length >> 24),
              static_cast<uint8_t>(length >> 16),
              static_cast<uint8_t>(length >> 8),
              static_cast<uint8_t>(length),
              a,
              b};
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes prefix(const Bytes& b, std::size_t n) { return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n)); }

TEST_F(LoaderTest, MethodOneDecodesMarkersEscapesAndRuns) {
    const uint8_t E = 0xE5, Z = 0x5A, F = 0xF0;
    write("m1.dat", method1_file(E, Z, F, {Z, F, E, 0, E, 1, E, 2, E, 5, 0x07, 'x'}));
    const Bytes got = load("m1.dat", 32);
    EXPECT_EQ(placed_, 13u);
    EXPECT_EQ(prefix(got, 14), (Bytes{0, 0, 0xFF, 0xFF, E, Z, F, 7, 7, 7, 7, 7, 'x', 0xAA}));
}

TEST_F(LoaderTest, MethodTwoDecodesAllFourOpcodes) {
    const uint8_t A = 0x11, B = 0x22;
    write("m2.dat", method2_file(A, B, {0xC2, 1, 2, 3, 0x85, 0x40, 0x3F, 0x77}));
    const Bytes got = load("m2.dat", 100);
    Bytes want{1, 2, 3, B, B, B, B, B, B, A};
    want.insert(want.end(), 64, 0x77);
    EXPECT_EQ(placed_, want.size());
    EXPECT_EQ(prefix(got, want.size()), want);
    EXPECT_EQ(got[want.size()], 0xAA);
}

// A packed file whose header states another length than its own is refused
// before anything is written: cut short, run on, or a length of no body.
TEST_F(LoaderTest, StatedLengthOtherThanTheFilesIsRefused) {
    const Bytes body = {0xE0, 5, 0x07, 0x33};
    for (int length : {0, 5, 10, 13, 15, 0xFFFFFF}) {
        write("a.dat", method1_file(0xE0, 1, 2, body, length));
        write("b.dat", method2_file(1, 2, {0x3F, 9, 0x41, 0x41}, length));
        for (const char* name : {"a.dat", "b.dat"}) {
            EXPECT_EQ(load(name, 16), Bytes(16, 0xAA)) << name << " length " << length;
            EXPECT_EQ(placed_, 0u) << name << " length " << length;
            EXPECT_EQ(last_file_refused, 1) << name << " length " << length;
        }
    }
    write("head.dat", {'P', 'A', 'K', '2', 0, 0});  // not even a whole header
    EXPECT_EQ(load("head.dat", 16), Bytes(16, 0xAA));
    EXPECT_EQ(last_file_refused, 1);
}

// Opcodes that need bytes past the end of the body: the file is damaged.
TEST_F(LoaderTest, OpcodesRunningPastTheBodyAreRefused) {
    write("m1.dat", method1_file(0xE0, 1, 2, {0x07, 0xE0, 5}));  // the run's byte is missing
    write("m2.dat", method2_file(1, 2, {0xC0 | 63, 1, 2}));      // a literal of 64 with two bytes
    for (const char* name : {"m1.dat", "m2.dat"}) {
        load(name, 300);
        EXPECT_EQ(placed_, 0u) << name;
        EXPECT_EQ(last_file_refused, 1) << name;
    }
    write("ok.dat", method1_file(0xE0, 1, 2, {0x07, 0xE0, 5, 0x07}));
    EXPECT_EQ(prefix(load("ok.dat", 16), 7), (Bytes{7, 7, 7, 7, 7, 7, 0xAA}));
    EXPECT_EQ(placed_, 6u);
    EXPECT_EQ(last_file_refused, 0);
}

TEST_F(LoaderTest, DecodingStopsAtTheCapacityInsideARun) {
    write("m1.dat", method1_file(0xE0, 1, 2, {0xE0, 200, 0x07}));
    write("m2.dat", method2_file(1, 2, {0x3F, 0x07}));
    for (const char* name : {"m1.dat", "m2.dat"}) {
        const Bytes got = load(name, 10);
        EXPECT_EQ(placed_, 10u) << name;
        EXPECT_EQ(got, Bytes(10, 7)) << name;
    }
}

TEST_F(LoaderTest, UnknownMethodLeavesOnlyTheTag) {
    write("m3.dat", {'P', 'A', 'K', '3', 1, 2, 3, 4, 5, 6, 7, 8});
    const Bytes got = load("m3.dat", 16);
    EXPECT_EQ(prefix(got, 4), (Bytes{'P', 'A', 'K', 0xAA}));
}

// A buffer of no bytes takes nothing, packed or raw.
TEST_F(LoaderTest, EmptyBufferTakesNothing) {
    write("m1.dat", method1_file(0xE0, 1, 2, {0xE0, 9, 7}));
    write("raw.dat", {1, 2, 3, 4});
    EXPECT_EQ(load_file("m1.dat", {}), 0u);
    EXPECT_EQ(load_file("raw.dat", {}), 0u);
    EXPECT_EQ(last_file_refused, 1);
}

TEST_F(LoaderTest, LargeRawFileLoadsByteForByte) {
    Bytes picture(PICTURE_BYTES);
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint8_t>(i * 7 + i / 640);
    write("big.pic", picture);
    Bytes buffer(PICTURE_BYTES);
    EXPECT_EQ(load_picture("big.pic", std::span<std::byte, PICTURE_BYTES>(reinterpret_cast<std::byte*>(buffer.data()),
                                                                          PICTURE_BYTES)),
              PICTURE_BYTES);
    EXPECT_EQ(buffer, picture);
    EXPECT_EQ(file_size_of("big.pic"), static_cast<int32_t>(PICTURE_BYTES));
}

// A picture that is not whole (cut short raw, a packed one that unpacks
// short, missing) shows nothing of itself or of the one before it: the
// buffer is cleared and nothing counts as loaded.
TEST_F(LoaderTest, APictureThatIsNotWholeClearsTheBuffer) {
    write("short.pic", Bytes(PICTURE_BYTES - 1, 9));
    write("packed.pic", method1_file(0xE0, 1, 2, {0xE0, 9, 7}));
    for (const char* name : {"short.pic", "packed.pic", "absent.pic"}) {
        Bytes buffer(PICTURE_BYTES, 0xAA);
        EXPECT_EQ(load_picture(name, std::span<std::byte, PICTURE_BYTES>(reinterpret_cast<std::byte*>(buffer.data()),
                                                                         PICTURE_BYTES)),
                  0u)
            << name;
        EXPECT_EQ(buffer, Bytes(PICTURE_BYTES, 0)) << name;
    }
}

TEST_F(LoaderTest, MissingAndEmptyFilesLeaveTheBufferUntouched) {
    write("empty.dat", {});
    EXPECT_EQ(load("empty.dat", 8), Bytes(8, 0xAA));
    EXPECT_EQ(last_file_missing, 0);
    EXPECT_EQ(load("absent.dat", 8), Bytes(8, 0xAA));
    EXPECT_EQ(last_file_missing, 1);
    EXPECT_EQ(file_size_of("absent.dat"), 0);
    // A name that tries to leave the directory is not opened.
    EXPECT_EQ(load("../empty.dat", 8), Bytes(8, 0xAA));
    EXPECT_EQ(last_file_missing, 1);
}

// The directory opener takes relative DOS names in any letter case and
// refuses every name that could reach outside its directory.
TEST_F(LoaderTest, DirectoryOpenerStaysInsideItsDirectory) {
    fs::create_directories(dir_ / "music");
    write("music/track1.wav", {7, 8, 9});
    EXPECT_EQ(prefix(load("MUSIC\\Track1.WAV", 4), 3), (Bytes{7, 8, 9}));
    EXPECT_EQ(prefix(load("music/track1.wav", 4), 3), (Bytes{7, 8, 9}));
    for (const char* name : {"..\\music\\track1.wav", "music\\..\\music\\track1.wav", "\\music\\track1.wav",
                             "/etc/passwd", "C:track1.wav", "music\\", "music", ""}) {
        EXPECT_EQ(load(name, 4), Bytes(4, 0xAA)) << name;
        EXPECT_EQ(last_file_missing, 1) << name;
    }
}

// Files of one or two bytes are read whole by the tag probe.
TEST_F(LoaderTest, TinyRawFilesKeepWhatTheProbeRead) {
    write("one.dat", {0x42});
    write("two.dat", {0x42, 0x43});
    EXPECT_EQ(prefix(load("one.dat", 4), 2), (Bytes{0x42, 0xAA}));
    EXPECT_EQ(placed_, 1u);
    EXPECT_EQ(prefix(load("two.dat", 4), 3), (Bytes{0x42, 0x43, 0xAA}));
    EXPECT_EQ(placed_, 2u);
}

TEST_F(LoaderTest, RawFileLongerThanTheBufferIsRefused) {
    write("long.dat", Bytes(100, 0x01));
    EXPECT_EQ(load("long.dat", 99), Bytes(99, 0xAA));
    EXPECT_EQ(last_file_refused, 1);
    EXPECT_EQ(last_file_missing, 0);
    EXPECT_EQ(load("long.dat", 100), Bytes(100, 0x01));
    EXPECT_EQ(last_file_refused, 0);
}

// The packers are exact inverses: packed and raw copies load to the same
// bytes, for data full of marker bytes and runs of every length.
TEST_F(LoaderTest, PackedAndRawCopiesLoadIdentically) {
    std::vector<Bytes> inputs;
    inputs.push_back({});
    inputs.push_back({0});
    inputs.push_back({0xFF, 0xFF, 0, 0, 0});
    Bytes all;
    for (int i = 0; i < 256; ++i) all.insert(all.end(), static_cast<std::size_t>(i % 70 + 1), static_cast<uint8_t>(i));
    inputs.push_back(all);
    Bytes noisy(5000);
    uint32_t x = 12345;
    for (auto& b : noisy) {
        x = x * 1103515245u + 12345u;
        b = (x >> 29) == 0 ? 0 : static_cast<uint8_t>(x >> 16);
    }
    inputs.push_back(noisy);
    for (std::size_t k = 0; k < inputs.size(); ++k) {
        const Bytes& raw = inputs[k];
        for (int method : {1, 2}) {
            const Bytes packed = method == 1 ? pack_method1(raw) : pack_method2(raw);
            ASSERT_GE(packed.size(), PAK_HEADER_SIZE);
            write("p.dat", packed);
            const Bytes got = load("p.dat", raw.size() + 8);
            EXPECT_EQ(prefix(got, raw.size()), raw) << "input " << k << " method " << method;
            EXPECT_EQ(placed_, raw.size()) << "input " << k << " method " << method;
            // Behind the unpacked bytes the buffer is untouched (short
            // outputs keep the rest of the tag that was read into it).
            if (raw.size() >= 3) {
                EXPECT_EQ(got[raw.size()], 0xAA) << "input " << k << " method " << method;
            }
        }
    }
    // Runs shrink.
    EXPECT_LT(pack_method1(Bytes(10000, 3)).size(), 200u);
    EXPECT_LT(pack_method2(Bytes(10000, 3)).size(), 400u);
}

}  // namespace
}  // namespace vlm2
