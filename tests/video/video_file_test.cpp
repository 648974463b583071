// The video file's parts: palette commands, compressed audio, and whole
// files from our writer split the way the layout gives and decoded back.
#include "video/video_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "video/video_audio_data.h"
#include "video/video_blocks.h"
#include "video/video_palette.h"
#include "video_container.h"

namespace vlm2 {
namespace {

// Checks the palette, sound and container code in pairs: what our writer encodes, the player's
// decoder must turn back into the source. Hand-written palette commands come first, then random
// palettes and sound sent through both directions. The largest test then walks a whole file in
// layout order, carrying the palette, the picture buffer and the trees from frame to frame as a
// player does. The last one changes a valid source step by step to find what the writer refuses.
// Random data comes from fixed seeds, so each run sees the same bytes.
VideoPalette patterned_palette() {
    VideoPalette p{};
    for (int i = 0; i < 256; ++i) {
        // Modulo 64 keeps the components in range. Entry 10 becomes (10, 30, 6), as 70 % 64 is 6,
        // and entry 254 becomes (62, 58, 50); the copy cases expect these values.
        p[3 * i] = static_cast<uint8_t>(i % 64);
        p[3 * i + 1] = static_cast<uint8_t>((i * 3) % 64);
        p[3 * i + 2] = static_cast<uint8_t>((i * 7) % 64);
    }
    return p;
}

struct PaletteCase {
    const char* name;
    std::vector<uint8_t> commands;
    // The result expected of apply_palette_commands: true when the commands account for all 256
    // entries, false when they run out or reach past either palette.
    bool complete;
    // The entries that change: entry, red, green, blue.
    std::vector<std::array<uint8_t, 4>> changes;
};

TEST(VideoPaletteCommands, TheCommandsBuildTheFramesColours) {
    // A complete list adds up to 256 entries. In the first case 0x80 keeps 1, 0xFF keeps 128 and
    // 0xFE keeps 127. In the fourth, 0x80 keeps 1, 0x41 copies 2, and 0xFF and 0xFC keep 128 +
    // 125.
    const PaletteCase cases[] = {
        {"0x80 keeps one entry, 0xFF keeps 128", {0x80, 0xFF, 0xFE}, true, {}},
        {"0x40 then 10 copies entry 10", {0x40, 10, 0xFF, 0xFE}, true, {{0, 10, 30, 6}}},
        {"0x3F 0x00 0x00 is one entry (63, 0, 0)", {0x3F, 0x00, 0x00, 0xFF, 0xFE}, true, {{0, 63, 0, 0}}},
        {"a copy of two entries from 254", {0x80, 0x41, 254, 0xFF, 0xFC}, true, {{1, 62, 58, 50}, {2, 63, 61, 57}}},
        {"keeping past entry 255 drops the rest", {0xFF, 0xFE, 0x81, 0x01, 0x02, 0x03}, false, {}},
        {"copying past the old palette's end", {0x7F, 250}, false, {}},
        {"commands that run out in an entry", {0x80, 0x05, 0x06}, false, {}},
    };
    for (const PaletteCase& c : cases) {
        SCOPED_TRACE(c.name);
        VideoPalette palette = patterned_palette();
        // Both start equal, so the comparison also catches a change to an entry that the case does
        // not list.
        VideoPalette expected = palette;
        for (const auto& [entry, r, g, b] : c.changes) {
            expected[3 * entry] = r;
            expected[3 * entry + 1] = g;
            expected[3 * entry + 2] = b;
        }
        EXPECT_EQ(apply_palette_commands(palette, c.commands), c.complete);
        EXPECT_TRUE(palette == expected);
    }
}

TEST(VideoPaletteCommands, OurChunksTurnOnePaletteIntoAnother) {
    std::mt19937 rng(5);
    for (int round = 0; round < 20; ++round) {
        VideoPalette before{}, after{};
        for (uint8_t& c : before) c = static_cast<uint8_t>(rng() % 64);
        after = before;
        // Some entries changed, some moved, some new.
        for (int i = 0; i < 256; ++i) {
            // 0 and 3 leave the entry alone, so about half the palette is unchanged and gives the
            // writer runs to keep.
            const uint32_t what = rng() % 4;
            // The colour is taken from the old palette, 17 entries on and wrapping at 256: entry
            // 250 receives old entry 11.
            if (what == 1) std::copy_n(before.begin() + 3 * ((i + 17) % 256), 3, after.begin() + 3 * i);
            if (what == 2)
                for (int k = 0; k < 3; ++k) after[3 * i + k] = static_cast<uint8_t>(rng() % 64);
        }
        const std::vector<uint8_t> chunk = palette_chunk(before, after);
        // An empty chunk is the writer's refusal; stopping here also keeps chunk[0] below valid.
        ASSERT_FALSE(chunk.empty());
        EXPECT_EQ(chunk.size() % 4, 0u);
        // The first byte gives the chunk's length in units of four bytes and counts itself: a
        // chunk of 8 bytes starts with 2.
        EXPECT_EQ(chunk[0] * 4u, chunk.size());
        VideoPalette palette = before;
        EXPECT_TRUE(apply_palette_commands(palette, std::span(chunk).subspan(1)));
        EXPECT_TRUE(palette == after);
    }
    VideoPalette too_bright{};
    // 64 is one above the largest component, so no chunk may come back.
    too_bright[5] = 64;
    EXPECT_TRUE(palette_chunk(VideoPalette{}, too_bright).empty());
}

struct AudioFormat {
    bool stereo, sixteen;
};

// Makes sound-like bytes: a level that moves by at most 4 each time, with about one byte in
// sixteen replaced by a random one. The small steps let the data compress, while the jumps bring
// in large differences.
std::vector<uint8_t> wandering_samples(std::size_t bytes, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> samples(bytes);
    int level = 128;
    for (uint8_t& s : samples) {
        // The cast comes before the subtraction, as an unsigned 0 - 4 would wrap. The step is then
        // -4 to 4.
        level = std::clamp(level + static_cast<int>(rng() % 9) - 4, 0, 255);
        s = static_cast<uint8_t>(rng() % 16 == 0 ? rng() : level);
    }
    return samples;
}

TEST(VideoAudioData, CompressedChunksComeBackByteForByte) {
    for (const AudioFormat f :
         {AudioFormat{false, false}, AudioFormat{true, false}, AudioFormat{false, true}, AudioFormat{true, true}}) {
        SCOPED_TRACE(std::string(f.stereo ? "stereo" : "mono") + (f.sixteen ? " 16-bit" : " 8-bit"));
        // 5880 bytes divide evenly by the 1, 2 or 4 bytes that one moment of sound takes in these
        // formats. The two flags also form the seed, 0 to 3, so each format gets its own data.
        const std::vector<uint8_t> samples = wandering_samples(4 * 1470, f.stereo * 2 + f.sixteen);
        const std::vector<uint8_t> bits = compress_audio(samples, f.stereo, f.sixteen);
        EXPECT_LT(bits.size(), samples.size());
        AudioTreeArea area;
        // Into a ring that wraps: from 100 bytes before its end.
        std::vector<uint8_t> ring(8192, 0xEE);
        const std::size_t at = ring.size() - 100;
        ASSERT_EQ(decompress_audio(bits, samples.size(), area, ring, at), samples.size());
        std::vector<uint8_t> out(ring.begin() + static_cast<std::ptrdiff_t>(at), ring.end());
        // The first 100 bytes lie at the ring's end and the other 5780 at its start; joined, they
        // must give the samples in order.
        out.insert(out.end(), ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(samples.size() - 100));
        EXPECT_EQ(out, samples);
        // The byte just after the wrapped data still has its filler, so nothing was written too
        // far.
        EXPECT_EQ(ring[samples.size() - 100], 0xEE);

        // A length cut mid-sample writes exactly that many bytes.
        std::vector<uint8_t> small(64, 0xEE);
        // Seven bytes are one 4-byte stereo 16-bit pair and three bytes of the next. The tree area
        // is used again here without being reset.
        ASSERT_EQ(decompress_audio(bits, 7, area, small, 0), 7u);
        EXPECT_TRUE(std::equal(small.begin(), small.begin() + 7, samples.begin()));
        EXPECT_EQ(small[7], 0xEE);
    }
}

TEST(VideoAudioData, AChunkWithoutSamplesWritesNothing) {
    const std::vector<uint8_t> bits = compress_audio({}, false, false);
    AudioTreeArea area;
    std::vector<uint8_t> ring(16, 0xEE);
    // Ten bytes are asked for, but the chunk says it has no sound; the result is 0 and the ring
    // stays as it was.
    EXPECT_EQ(decompress_audio(bits, 10, area, ring, 0), 0u);
    EXPECT_EQ(ring, std::vector<uint8_t>(16, 0xEE));
}

// Copies the four bytes out, since the fields of a frame can start at any offset and a direct
// 32-bit read would need alignment.
uint32_t u32_at(const std::vector<uint8_t>& b, std::size_t at) {
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

TEST(VideoFile, OurFilesSplitIntoPalettesSoundAndPicturesThatDecodeBack) {
    constexpr uint32_t W = 64, H = 32;
    VideoSource source;
    source.width = W;
    source.height = H;
    source.frame_rate = -6667;  // 15 frames a second
    source.ring_frame = true;
    source.audio_lead_frames = 2;
    std::mt19937 rng(9);
    for (int f = 0; f < 6; ++f) {
        // The reference stays valid only until frames grows again, so the picture is finished
        // within this pass. Bars eight pixels wide move four pixels to the left with each frame
        // over a background of 5.
        std::vector<uint8_t>& frame = source.frames.emplace_back(W * H, 5);
        for (uint32_t y = 0; y < H; ++y)
            for (uint32_t x = 0; x < W; ++x)
                if ((x + static_cast<uint32_t>(f) * 4) % 32 < 8)
                    frame[y * W + x] = static_cast<uint8_t>(rng() % 4 + 10);
        VideoPalette palette = patterned_palette();
        if (f >= 3) palette[30] = static_cast<uint8_t>(f);  // the palette changes at frame 3, 4 and 5
        source.palettes.push_back(palette);
    }
    source.tracks.push_back({22050, false, false, false, wandering_samples(22050 / 2, 1)});
    // 4 * 5000 bytes are 5000 stereo 16-bit pairs. This track is compressed and the other is not,
    // so both chunk layouts occur in the file.
    source.tracks.push_back({11025, true, true, true, wandering_samples(4 * 5000, 2)});
    std::vector<uint8_t> file;
    std::string error;
    ASSERT_TRUE(write_smk2(source, file, error)) << error;

    Smk2Header header;
    ASSERT_GE(file.size(), sizeof header);
    std::memcpy(&header, file.data(), sizeof header);
    EXPECT_EQ(std::string(header.signature, 4), "SMK2");
    EXPECT_EQ(header.width, W);
    EXPECT_EQ(header.height, H);
    // The header leaves the ring frame out of its count, but both tables below have an entry for
    // it.
    EXPECT_EQ(header.frame_count, 6u);
    EXPECT_EQ(header.frame_rate, -6667);
    EXPECT_EQ(header.flags, SMK2_RING_FRAME);
    EXPECT_EQ(header.track_formats[0], 22050u | TRACK_PRESENT);
    EXPECT_EQ(header.track_formats[1], 11025u | TRACK_PRESENT | TRACK_STEREO | TRACK_16BIT | TRACK_COMPRESSED);
    EXPECT_EQ(header.track_formats[2], 0u);

    const std::size_t n = 7;  // with the ring frame
    // From here `at` walks the layout: header, n sizes of 32 bits, n type bytes, the tree data,
    // then the frames.
    std::size_t at = sizeof header;
    std::vector<uint32_t> sizes(n);
    for (std::size_t f = 0; f < n; ++f) sizes[f] = u32_at(file, at + 4 * f);
    at += 4 * n;
    const std::vector<uint8_t> types(file.begin() + static_cast<std::ptrdiff_t>(at),
                                     file.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
    const std::span<const uint8_t> tree_data(file.data() + at, header.tree_data_size);
    at += header.tree_data_size;
    auto area = std::make_unique<VideoWorkArea>();
    ASSERT_TRUE(video_setup_trees(tree_data, *area, header.tree_sizes[0], header.tree_sizes[1], header.tree_sizes[2],
                                  header.tree_sizes[3]));
    std::size_t total = at;
    // The sizes must account for every byte after the trees, with no gap and nothing left over.
    for (uint32_t s : sizes) total += s;
    EXPECT_EQ(total, file.size());

    // One buffer serves all frames, because blocks that a frame skips must keep the picture
    // decoded before.
    std::vector<uint8_t> buffer(W * H, 0);
    VideoBufferGeometry g;
    g.buffer = buffer.data();
    g.pitch = W;
    g.buffer_height = H;
    g.width = W;
    g.height = H;
    VideoOutputTarget target;
    fill_buffer_target(target, g);
    // Starts black and is never reset in the loop, since each chunk only describes changes to the
    // palette before it.
    VideoPalette palette{};
    std::vector<uint8_t> sound[2];
    AudioTreeArea audio_trees;
    uint32_t largest[2] = {0, 0};
    for (std::size_t f = 0; f < n; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        std::size_t p = at;
        const std::size_t end = at + sizes[f];
        // Frames 3, 4 and 5 each change one component. Ring frame 6 goes back to the colours of
        // frame 0, so it needs a chunk as well.
        const bool palette_expected = f == 0 || f == 3 || f == 4 || f == 5 || f == 6;
        EXPECT_EQ((types[f] & FRAME_HAS_PALETTE) != 0, palette_expected);
        if (types[f] & FRAME_HAS_PALETTE) {
            const std::size_t length = 4u * file[p];
            ASSERT_TRUE(apply_palette_commands(palette, std::span(file).subspan(p + 1, length - 1)));
            p += length;
        }
        // The remainder maps ring frame 6 to source frame 0.
        EXPECT_TRUE(palette == source.palettes[f % 6]);
        for (int t = 0; t < VIDEO_TRACKS; ++t) {
            if (!(types[f] & frame_track_bit(t))) continue;
            ASSERT_LT(t, 2);
            // The length counts its own four bytes, so plain sound is length - 4 bytes long and
            // the next part starts at p + length.
            const uint32_t length = u32_at(file, p);
            ASSERT_LE(p + length, end);
            if (t == 0) {
                sound[0].insert(sound[0].end(), file.begin() + static_cast<std::ptrdiff_t>(p + 4),
                                file.begin() + static_cast<std::ptrdiff_t>(p + length));
                largest[0] = std::max(largest[0], length - 4);
            } else {
                // A compressed chunk has a second 32-bit field, the size after decoding, so its
                // bits start eight bytes in.
                const uint32_t bytes = u32_at(file, p + 4);
                std::vector<uint8_t> out(bytes);
                ASSERT_EQ(decompress_audio(std::span(file).subspan(p + 8, length - 8), bytes, audio_trees, out, 0),
                          bytes);
                sound[1].insert(sound[1].end(), out.begin(), out.end());
                // The header's largest chunk is compared in decoded bytes, not in the bytes the
                // chunk takes in the file.
                largest[1] = std::max(largest[1], bytes);
            }
            p += length;
        }
        // Whatever is left of the frame after palette and sound is picture data.
        video_decode_blocks(std::span(file).subspan(p, end - p), *area, target);
        EXPECT_TRUE(buffer == source.frames[f % 6]);
        at = end;
    }
    // Frame 0 carries three frames of sound (its own and a lead of two);
    // the ring frame carries none. Both tracks are shorter than the six
    // frames and the lead, so all of their sound is in the file.
    EXPECT_FALSE(types[6] & (frame_track_bit(0) | frame_track_bit(1)));
    EXPECT_EQ(sound[0], source.tracks[0].samples);
    EXPECT_EQ(sound[1], source.tracks[1].samples);
    EXPECT_EQ(header.largest_chunk[0], largest[0]);
    EXPECT_EQ(header.largest_chunk[1], largest[1]);
    // Three frames of 6667 units, 100,000 to the second, at 22050 bytes a second: 4410 bytes.
    EXPECT_EQ(largest[0], 3 * 22050 * 6667 / 100000);
}

TEST(VideoFile, SourcesTheFormatCannotHoldAreRefused) {
    VideoSource source;
    source.width = 8;
    source.height = 8;
    source.frames.push_back(std::vector<uint8_t>(64));
    source.palettes.push_back(VideoPalette{});
    std::vector<uint8_t> file;
    std::string error;
    // A rate of 0 is accepted while there is no sound; the track added next needs a period to be
    // divided among the frames.
    EXPECT_TRUE(write_smk2(source, file, error)) << error;
    source.tracks.push_back({22050, false, false, false, std::vector<uint8_t>(100)});
    EXPECT_FALSE(write_smk2(source, file, error)) << "sound without a frame period";
    source.frame_rate = 66;
    EXPECT_TRUE(write_smk2(source, file, error)) << error;
    source.tracks[0].sixteen_bit = true;
    // 101 bytes cannot be whole 16-bit samples.
    source.tracks[0].samples.push_back(1);
    EXPECT_FALSE(write_smk2(source, file, error)) << "half a sample";
    // Without the track, the palette is the only thing left to refuse.
    source.tracks.clear();
    source.palettes[0][0] = 64;
    EXPECT_FALSE(write_smk2(source, file, error)) << "a component above 63";
}

}  // namespace
}  // namespace vlm2
