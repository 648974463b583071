// Slot copies: the run-length packing and its limits, whole copies with their
// chunks, damaged copies refused, the progress bar's width.
#include "setup/slot_copies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <span>
#include <vector>

#include "setup/progress_box.h"

namespace vlm2 {
namespace {

// Checks the run-length packing and the slot copies built on it by three means: lengths and
// opcodes worked out by hand, a second packer written the simple way, and round trips through the
// unpacker. A chunk starts with two int32 fields, the source length and the chunk's own length
// counted from its start, then two run bytes, then opcodes; a slot copy puts the total length
// before its chunks. The helpers read and overwrite those fields at byte offsets, so tests can
// walk the chunks or damage one field at a time. The stamp's hash and the progress box's drawing
// are checked against fixed figures.
int32_t int32_at(const std::vector<uint8_t>& v, std::size_t at) {
    int32_t x;
    std::memcpy(&x, v.data() + at, 4);
    return x;
}
// Overwrites four bytes in place and never grows the vector, so at + 4 must lie within it. memcpy
// is used because chunk lengths are arbitrary and a field may start at an unaligned offset.
void put_int32(std::vector<uint8_t>& v, std::size_t at, int32_t x) { std::memcpy(v.data() + at, &x, 4); }

// Sizes the buffer for the longest possible result, since the packed length is known only once
// rle_pack returns it, then trims it to that length. The result is a whole chunk, header included.
std::vector<uint8_t> pack(const std::vector<uint8_t>& src) {
    std::vector<uint8_t> out(rle_packed_bound(src.size()));
    out.resize(rle_pack(src, out));
    return out;
}

TEST(RlePack, ChunkLengthsOfTheBoundaryPieces) {
    struct Case {
        const char* what;
        std::vector<uint8_t> source;
        std::size_t chunk_length;
    };
    std::vector<uint8_t> distinct(200'000);
    for (std::size_t i = 0; i < distinct.size(); ++i) distinct[i] = static_cast<uint8_t>(i);  // no byte repeats
    // A chunk has 10 bytes before its opcodes, and an opcode covers at most 64 source bytes.
    // 200,000 / 64 = 3125, so the zeros take 10 + 3125 = 3135 and the literals 10 + 3125 * 65 =
    // 203,135. The short ones take 10 + 1 + 3 = 14 and 10 + 1 + 1 = 12.
    const std::vector<Case> cases = {
        {"200,000 zero bytes: 3125 opcodes 0x7F", std::vector<uint8_t>(200'000, 0), 3135},
        {"all bytes differ: 3125 literals of 64", distinct, 203'135},
        {"00 01 00: one literal of three", {0x00, 0x01, 0x00}, 14},
        {"a single byte", {0x42}, 12},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> chunk = pack(c.source);
        EXPECT_EQ(chunk.size(), c.chunk_length) << c.what;
        EXPECT_EQ(int32_at(chunk, 0), static_cast<int32_t>(c.source.size())) << c.what;
        EXPECT_EQ(int32_at(chunk, 4), static_cast<int32_t>(chunk.size())) << c.what;
        EXPECT_EQ(chunk[8], 0x00);
        EXPECT_EQ(chunk[9], 0x01);
        // The unpacker is handed the chunk without its two length fields, so the expected length
        // reaches it only as the size of this buffer.
        std::vector<uint8_t> back(c.source.size());
        EXPECT_TRUE(rle_unpack(std::span(chunk).subspan(8), back)) << c.what;
        EXPECT_EQ(back, c.source) << c.what;
    }
    // The low six bits hold the length less one: 0x7F is 0x40 | 63, a run of 64 zeros, and 0xC2 is
    // 0xC0 | 2, a literal of three.
    EXPECT_EQ(pack(std::vector<uint8_t>(200'000, 0))[10], 0x7F);
    EXPECT_EQ(pack({0x00, 0x01, 0x00})[10], 0xC2);
}

TEST(RlePack, RunKindsAndRandomRoundTrip) {
    // Runs of A, of B and of another byte take their own opcode kinds.
    const std::vector<uint8_t> chunk = pack({0, 0, 0, 1, 1, 7, 7, 7, 7});
    // Three runs: 0x40 | 2 for three zeros, 0x80 | 1 for two ones, and 3 followed by the byte
    // itself for four sevens. That is four bytes after the ten of the header. ASSERT stops here on
    // a wrong length, so the indexing below stays in range.
    ASSERT_EQ(chunk.size(), 14u);
    EXPECT_EQ(chunk[10], 0x42);
    EXPECT_EQ(chunk[11], 0x81);
    EXPECT_EQ(chunk[12], 0x03);
    EXPECT_EQ(chunk[13], 7);

    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        std::vector<uint8_t> src(rng() % 5000 + 1);
        // Three bytes in four are 0, 1 or 2, so short runs of all three opcode kinds turn up among
        // the literals.
        for (auto& b : src) b = static_cast<uint8_t>(rng() % 4 == 0 ? rng() : rng() % 3);  // mostly small counts
        const std::vector<uint8_t> c = pack(src);
        std::vector<uint8_t> back(src.size());
        ASSERT_TRUE(rle_unpack(std::span(c).subspan(8), back));
        EXPECT_EQ(back, src);
    }
}

// The packing written the plain way, a byte at a time: the packer, which
// looks at eight neighbour pairs or eight bytes of a run at once, must give
// the same bytes.
std::vector<uint8_t> pack_byte_by_byte(const std::vector<uint8_t>& src) {
    // Two int32 fields and the two run bytes. The chunk length at offset 4 stays zero until the
    // opcodes are in place and is filled in last.
    std::vector<uint8_t> out(10);
    const auto n = static_cast<int32_t>(src.size());
    put_int32(out, 0, n);
    out[8] = 0x00;
    out[9] = 0x01;
    // The last byte has no neighbour and so never starts a run. The same holds for what is left of
    // a run cut at 64: of 65 equal bytes, the 65th opens a literal, together with any unpaired
    // bytes after it.
    auto starts_run = [&](std::size_t at) { return at + 1 < src.size() && src[at] == src[at + 1]; };
    for (std::size_t i = 0; i < src.size();) {
        std::size_t len = 0;
        if (starts_run(i)) {
            while (len < 64 && i + len < src.size() && src[i + len] == src[i]) ++len;
            if (src[i] == 0x00 || src[i] == 0x01) {
                out.push_back(static_cast<uint8_t>((src[i] == 0x00 ? 0x40 : 0x80) | (len - 1)));
            } else {
                out.push_back(static_cast<uint8_t>(len - 1));
                out.push_back(src[i]);
            }
        } else {
            while (len < 64 && i + len < src.size() && !starts_run(i + len)) ++len;
            out.push_back(static_cast<uint8_t>(0xC0 | (len - 1)));
            out.insert(out.end(), src.begin() + static_cast<std::ptrdiff_t>(i),
                       src.begin() + static_cast<std::ptrdiff_t>(i + len));
        }
        i += len;
    }
    put_int32(out, 4, static_cast<int32_t>(out.size()));
    return out;
}

TEST(RlePack, GivesTheBytesOfThePlainPacking) {
    // Literals of every length up to past 64 broken by pairs at every place
    // of an eight-byte word, pieces of every length round the word's end,
    // and (from round 400) runs of every length to past 64 among them, of
    // the two run bytes and of others, ending anywhere in a word.
    std::mt19937 rng(11);
    for (int round = 0; round < 800; ++round) {
        std::vector<uint8_t> src(rng() % 300 + 1);
        // At 1 every byte after the first repeats its neighbour, giving one long run; near 80 many
        // literals pass 64 bytes and must be split.
        const unsigned pair_every = rng() % 80 + 1;
        const bool runs = round >= 400;
        uint8_t b = 2;
        for (std::size_t i = 0; i < src.size(); ++i) {
            if (runs && rng() % 16 == 0) {
                const std::size_t len = rng() % 150 + 2;
                const auto v = static_cast<uint8_t>(rng() % 4);
                for (std::size_t k = 0; k < len && i < src.size(); ++k, ++i) src[i] = v;
                // The run may have filled the source to its end; without this the write below
                // would go one past it.
                if (i == src.size()) break;
            }
            const bool pair = i > 0 && rng() % pair_every == 0;
            // The step is 1 to 200 modulo 256, never 0, so a byte drawn this way always differs
            // from the last value of b.
            b = pair ? src[i - 1] : static_cast<uint8_t>(b + 1 + rng() % 200);
            src[i] = b;
        }
        ASSERT_EQ(pack(src), pack_byte_by_byte(src)) << "round " << round << ", " << src.size() << " bytes";
    }
    std::vector<uint8_t> distinct(200'000);
    // Neighbours differ by 7, or by 8 where i / 256 steps up, so no pair occurs and the whole
    // source packs as literals.
    for (std::size_t i = 0; i < distinct.size(); ++i) distinct[i] = static_cast<uint8_t>(i * 7 + i / 256);
    EXPECT_EQ(pack(distinct), pack_byte_by_byte(distinct));
}

TEST(RlePack, BytesThatPackBadlyStayInTheirBoundAndInChunksAReaderTakes) {
    // A single byte between pairs: each three bytes cost four.
    std::vector<uint8_t> worst(600'000);
    for (std::size_t i = 0; i < worst.size(); ++i) {
        const std::size_t group = i / 3;
        // Each group is one byte from 2..101 and two equal ones from 120..219. The ranges don't
        // meet, so groups never merge, and neither run byte appears. A literal of one costs two
        // bytes and the pair two more: four for three.
        worst[i] = static_cast<uint8_t>(i % 3 == 0 ? 2 + group % 100 : 120 + group % 100);
    }
    const std::vector<uint8_t> piece(worst.begin(), worst.begin() + SLOT_PIECE_BYTES);
    std::vector<uint8_t> chunk(rle_packed_bound(piece.size()));
    const std::size_t c = rle_pack(piece, chunk);
    // The limit leaves out the chunk's two length fields, hence the 8 added here and taken off in
    // the loop below.
    EXPECT_GT(c, static_cast<std::size_t>(SLOT_CHUNK_LIMIT) + 8);  // one chunk would be too long to read
    EXPECT_LE(c, chunk.size());

    const std::vector<uint8_t> copy = pack_slot_copy(worst, 99, nullptr);
    // Chunks start after the four-byte total and end before the stamp, which closes the copy.
    // Without the subtraction the stamp's bytes could be read as a chunk header.
    for (std::size_t r = 4; r + 8 <= copy.size() - SLOT_STAMP_BYTES;) {
        const int32_t length = int32_at(copy, r + 4);
        EXPECT_LE(length - 8, SLOT_CHUNK_LIMIT) << "chunk at " << r;
        r += static_cast<std::size_t>(length);
    }
    std::vector<uint8_t> back;
    SaveStamp stamp = NO_SAVE_STAMP;
    ASSERT_TRUE(unpack_slot_copy(copy, back, &stamp));
    EXPECT_EQ(back, worst);
    EXPECT_EQ(stamp, 99u);
}

TEST(RleUnpack, RefusesOpcodesThatDoNotGiveTheSourceLength) {
    std::vector<uint8_t> c = pack({9, 9, 9, 9});
    // The packed run gives four bytes: one too many for the first buffer, one too few for the
    // second. Both must fail, so filling the buffer isn't enough, nor is using up the opcodes.
    std::vector<uint8_t> shorter(3), longer(5);
    EXPECT_FALSE(rle_unpack(std::span(c).subspan(8), shorter));
    EXPECT_FALSE(rle_unpack(std::span(c).subspan(8), longer));
    const std::vector<uint8_t> cut_literal = {0, 1, 0xC5, 1, 2};  // a literal of six with two bytes left
    std::vector<uint8_t> six(6);
    EXPECT_FALSE(rle_unpack(cut_literal, six));
}

TEST(SlotCopy, PiecesOfAtMost200000Bytes) {
    for (std::size_t n : {std::size_t{0}, std::size_t{200'000}, std::size_t{200'001}, std::size_t{450'123}}) {
        std::vector<uint8_t> file(n);
        for (std::size_t i = 0; i < n; ++i) file[i] = static_cast<uint8_t>(i * 7 / 1000);
        const std::vector<uint8_t> copy = pack_slot_copy(file);
        EXPECT_EQ(int32_at(copy, 0), static_cast<int32_t>(n));
        std::vector<int32_t> sources;
        // The chunk length counts its own header, so adding it lands on the next chunk. This copy
        // is packed without a stamp, so the walk can run to the very end.
        for (std::size_t at = 4; at < copy.size(); at += static_cast<std::size_t>(int32_at(copy, at + 4)))
            sources.push_back(int32_at(copy, at));
        // Division rounded up: 0 gives no chunks, 200,000 one, 200,001 two and 450,123 three. An
        // empty file is thus just its four-byte total.
        const std::size_t pieces = (n + 199'999) / 200'000;
        ASSERT_EQ(sources.size(), pieces) << n;
        if (n == 200'001) {
            EXPECT_EQ(sources.back(), 1);
        }
        std::vector<uint8_t> back;
        ASSERT_TRUE(unpack_slot_copy(copy, back));
        EXPECT_EQ(back, file);
    }
}

TEST(SlotCopy, DamagedCopiesAreRefused) {
    std::vector<uint8_t> file(300'000);
    for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<uint8_t>(i % 251 < 100 ? 0 : i);
    const std::vector<uint8_t> good = pack_slot_copy(file);
    const std::size_t first = 4;
    const std::size_t second = first + static_cast<std::size_t>(int32_at(good, first + 4));
    struct Case {
        const char* what;
        std::size_t at;
        int32_t value;
    };
    // S is a chunk's source length and C its chunk length. 300,000 bytes make two chunks, so some
    // cases damage the second while the first is still whole. A C of 9 falls short of the ten
    // bytes before the opcodes, and a total of 200,000 is met by the first chunk alone, leaving
    // the second over.
    const std::vector<Case> cases = {
        {"S = 300,000", second, 300'000},
        {"S = 0", first, 0},
        {"S negative", first, -5},
        {"C = 0", first + 4, 0},
        {"C negative", second + 4, -1},
        {"C over the limit", first + 4, 260'000},
        {"C below the header", first + 4, 9},
        {"total negative", 0, -1},
        {"total past the chunks", 0, 300'001},
        {"total short of the chunks", 0, 200'000},
    };
    std::vector<uint8_t> out;
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        put_int32(bad, c.at, c.value);
        EXPECT_FALSE(unpack_slot_copy(bad, out)) << c.what;
        // A refusal must leave no partial result, even when the chunk before the damage could be
        // unpacked.
        EXPECT_TRUE(out.empty()) << c.what;
    }
    std::vector<uint8_t> cut(good.begin(), good.end() - 1);
    EXPECT_FALSE(unpack_slot_copy(cut, out));
    EXPECT_FALSE(unpack_slot_copy(std::vector<uint8_t>{1, 0}, out));
    std::vector<uint8_t> extra = good;
    extra.push_back(0);
    EXPECT_FALSE(unpack_slot_copy(extra, out));
    // The undamaged copy is still accepted, so the refusals above come from the changes made to
    // it.
    EXPECT_TRUE(unpack_slot_copy(good, out));
}

// Stands in for the real drawer and keeps titles and bar widths in call order. Since each draw_bar
// call adds an entry, a needless redraw shows up as an extra width. The pointer and message calls
// are ignored.
class RecordingDrawer : public ProgressBoxDrawer {
public:
    void set_busy_pointer(bool) override {}
    void draw_box(std::string_view title) override { titles.emplace_back(title); }
    void draw_bar(int width) override { widths.push_back(width); }
    void show_message(std::string_view) override {}
    std::vector<std::string> titles;
    std::vector<int> widths;
};

// The stamp's hash is XXH64: the reference tool's figures, and the stamp fed
// in pieces (the .sve around its zeroed stamp, each file and its end mark)
// equal to the hash of the same bytes in one piece, at every alignment.
TEST(SaveStamp, IsXxh64OfTheSaveAndItsFiles) {
    std::vector<uint8_t> pattern(1000);
    for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<uint8_t>(i * 7 + 3);
    const std::vector<uint8_t> abc = {'a', 'b', 'c'};
    struct Case {
        std::span<const uint8_t> bytes;
        uint64_t xxh64;
    };
    // XXH64 takes its input in 32-byte stripes and then a tail: the lengths 0 and 3 have only a
    // tail, 37 is one stripe and 5 bytes, and 1000 is 31 stripes and 8 bytes.
    for (const Case& c :
         {Case{{}, 0xEF46DB3751D8E999ull}, Case{abc, 0x44BC2CF5AD770999ull},
          Case{std::span(pattern).first(37), 0xE32EF63802F5A3FDull}, Case{pattern, 0x5F235FA033F1A3FBull}})
        EXPECT_EQ(xxh64(c.bytes), c.xxh64) << c.bytes.size() << " bytes";

    const std::array<std::vector<uint8_t>, 3> files = {std::vector<uint8_t>(pattern.begin(), pattern.begin() + 45),
                                                       std::vector<uint8_t>{},
                                                       std::vector<uint8_t>(pattern.begin() + 3, pattern.end())};
    const std::vector<uint8_t> sve(pattern.begin(), pattern.begin() + 300);
    // The eight stamp bytes lie at the start, inside the first stripe, across the border at 32,
    // right after it, and at the very end of the 300 bytes.
    for (std::size_t at : {std::size_t{0}, std::size_t{5}, std::size_t{31}, std::size_t{32}, std::size_t{292}}) {
        std::vector<uint8_t> whole = sve;
        // Only the comparison copy is zeroed; sve goes in with its pattern bytes still at that
        // place. The stamp must count them as zero, or it would depend on its own stored value.
        std::fill_n(whole.begin() + static_cast<std::ptrdiff_t>(at), 8, 0);
        for (const std::vector<uint8_t>& f : files) {
            whole.insert(whole.end(), f.begin(), f.end());
            // The mark follows the empty file too. Without it an empty file would leave the hash
            // unchanged, and bytes moved from the end of one file to the start of the next would
            // go unnoticed.
            whole.push_back(0xFF);
        }
        EXPECT_EQ(compute_save_stamp(sve, at, files), xxh64(whole)) << "stamp at " << at;
    }
}

TEST(ProgressBar, WidthGrowsFromTheSaveShareAndRedrawsOnlyOnChange) {
    RecordingDrawer drawer;
    {
        const ScopedSeam<ProgressBoxDrawer> seam(progress_box_seam, drawer);
        // Declared after the seam, so the box is destroyed while the recording drawer is still in
        // place; the seam then puts the default back at the end of the block, which is checked
        // below.
        ProgressBox box;
        box.open("Saving", SAVE_FILE_SHARE + 1'300'000);  // the .sve counts for half
        box.advance(1);                                   // same width: no redraw
        box.advance(649'999);                             // three quarters
        box.advance(650'000);                             // all
    }
    EXPECT_TRUE(progress_box_seam.holds_default()) << "the drawer before the test is back";
    EXPECT_EQ(drawer.titles, std::vector<std::string>{"Saving"});
    // The full bar is 124 wide. Opening draws half of it, 62; one unit more still rounds to 62 and
    // draws nothing; 1,950,000 of 2,600,000 gives 93, and the whole gives 124.
    EXPECT_EQ(drawer.widths, (std::vector<int>{62, 93, 124}));
}

}  // namespace
}  // namespace vlm2
