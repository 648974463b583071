// Writing SMK2 video files: header, frame tables, tree data and frames.
#include "video_container.h"

#include <algorithm>
#include <cstring>

#include "common/packed.h"

namespace vlm2 {

namespace {

// Builds the bytes of one SMK2 file from pictures, palettes and sound tracks. write_smk2 checks
// the source, has the picture encoder code the pictures, then joins per frame a palette chunk,
// sound chunks and picture bits, in that order, with a type byte telling which chunks are there.
// Palettes go out as changes from the frame before, sound in slices cut by the frame period. The
// output vector is filled at the very end, so a failed call leaves it as it was.
bool same_entry(const VideoPalette& a, std::size_t i, const VideoPalette& b, std::size_t j) {
    return a[3 * i] == b[3 * j] && a[3 * i + 1] == b[3 * j + 1] && a[3 * i + 2] == b[3 * j + 2];
}

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

// Goes through the 256 entries and takes the first way that fits: keep, copy from elsewhere in the
// old palette, or give the colour itself. Both comparisons are with `before`, not with a
// half-updated palette.
std::vector<uint8_t> palette_chunk(const VideoPalette& before, const VideoPalette& after) {
    // A literal colour starts with its red byte, in the place where the commands below set bit 7
    // or 6; a larger component could read as a command.
    if (std::any_of(after.begin(), after.end(), [](uint8_t c) { return c > 63; })) return {};
    std::vector<uint8_t> chunk{0};
    std::size_t i = 0;
    while (i < 256) {
        std::size_t keep = 0;
        while (i + keep < 256 && keep < 128 && same_entry(after, i + keep, before, i + keep)) ++keep;
        if (keep > 0) {
            // Two equal palettes give 0xFF twice (128 entries each); with the length byte and one
            // byte of padding that makes 4 bytes.
            chunk.push_back(static_cast<uint8_t>(0x80 | (keep - 1)));
            i += keep;
            continue;
        }
        // The longest run of old entries that the next entries repeat.
        std::size_t best = 0;
        std::size_t best_from = 0;
        for (std::size_t from = 0; from < 256; ++from) {
            std::size_t n = 0;
            while (i + n < 256 && from + n < 256 && n < 64 && same_entry(after, i + n, before, from + n)) ++n;
            if (n > best) {
                best = n;
                best_from = from;
            }
        }
        if (best > 0) {
            chunk.push_back(static_cast<uint8_t>(0x40 | (best - 1)));
            chunk.push_back(static_cast<uint8_t>(best_from));
            i += best;
            continue;
        }
        chunk.insert(chunk.end(), after.begin() + 3 * i, after.begin() + 3 * i + 3);
        ++i;
    }
    while (chunk.size() % 4 != 0) chunk.push_back(0);
    // The length counts units of 4 bytes, itself included. At worst 256 literal colours make 769
    // bytes, padded to 772, and 193 still fits the byte.
    chunk[0] = static_cast<uint8_t>(chunk.size() / 4);
    return chunk;
}

// Collects and counts the differences first, because the trees must stand in the stream before the
// codes that use them.
std::vector<uint8_t> compress_audio(std::span<const uint8_t> samples, bool stereo, bool sixteen_bit) {
    BitWriter out;
    const int channels = stereo ? 2 : 1;
    const std::size_t sample_bytes = static_cast<std::size_t>(channels) * (sixteen_bit ? 2 : 1);
    const std::size_t count = samples.size() / sample_bytes;
    if (count == 0) {
        out.put_bit(0);
        return out.finish();
    }
    out.put_bit(1);
    out.put_bit(stereo ? 1 : 0);
    out.put_bit(sixteen_bit ? 1 : 0);
    const int trees = channels * (sixteen_bit ? 2 : 1);
    // The differences, in the order the decoder takes them, with their tree.
    std::vector<std::pair<uint8_t, uint8_t>> deltas;
    std::vector<std::vector<uint64_t>> weights(trees, std::vector<uint64_t>(256, 0));
    auto sample_at = [&](std::size_t n, int c) -> uint32_t {
        const std::size_t at = n * sample_bytes + static_cast<std::size_t>(c) * (sixteen_bit ? 2 : 1);
        return sixteen_bit ? le16(samples.data() + at) : samples[at];
    };
    for (std::size_t n = 1; n < count; ++n) {
        for (int c = 0; c < channels; ++c) {
            const uint32_t now = sample_at(n, c);
            const uint32_t before = sample_at(n - 1, c);
            if (sixteen_bit) {
                // The bytes are coded apart, so the high difference leaves out the carry that
                // adding the low one produces. From 0x00FF to 0x0100 the low difference is 1, the
                // carry 1 and the high difference 0.
                const uint32_t low = ((now & 0xFF) - (before & 0xFF)) & 0xFF;
                const uint32_t carry = ((before & 0xFF) + low) >> 8;
                const uint32_t high = ((now >> 8) - (before >> 8) - carry) & 0xFF;
                deltas.push_back({static_cast<uint8_t>(2 * c), static_cast<uint8_t>(low)});
                deltas.push_back({static_cast<uint8_t>(2 * c + 1), static_cast<uint8_t>(high)});
            } else {
                deltas.push_back({static_cast<uint8_t>(c), static_cast<uint8_t>((now - before) & 0xFF)});
            }
        }
    }
    for (const auto& [tree, value] : deltas) ++weights[tree][value];
    std::vector<std::vector<Code>> codes;
    for (int t = 0; t < trees; ++t) {
        CodeTree tree = build_huffman_tree(weights[t]);
        // A single sample has no differences and so no leaves; one leaf 0 still gives a tree that
        // can be written.
        if (tree.root < 0) tree.root = add_leaf(tree, 0);
        out.put_bit(1);
        write_byte_tree(out, tree);
        codes.push_back(leaf_codes(tree, 256));
    }
    // Start values go last channel first and high byte first, the reverse of the order of the
    // differences.
    for (int c = channels - 1; c >= 0; --c) {
        const uint32_t first = sample_at(0, c);
        if (sixteen_bit) {
            out.put_bits(first >> 8, 8);
            out.put_bits(first & 0xFF, 8);
        } else {
            out.put_bits(first, 8);
        }
    }
    for (const auto& [tree, value] : deltas) put_code(out, codes[tree][value]);
    return out.finish();
}

uint32_t frame_period_of(int32_t frame_rate) {
    // Widened before the sign change, since the lowest int32 has no positive counterpart. -6667
    // gives 6667, and 66 ms gives 6600 below.
    if (frame_rate < 0) return static_cast<uint32_t>(-static_cast<int64_t>(frame_rate));
    return static_cast<uint32_t>(frame_rate) * 100;
}

bool write_smk2(const VideoSource& source, std::vector<uint8_t>& file, std::string& error) {
    const std::size_t count = source.frames.size();
    if (count == 0) {
        error = "a video needs at least one frame";
        return false;
    }
    if (source.palettes.size() != count) {
        error = "every frame needs its palette";
        return false;
    }
    if (source.tracks.size() > VIDEO_TRACKS) {
        error = "at most 7 audio tracks";
        return false;
    }
    if (source.interlaced && source.doubled) {
        error = "a video is interlaced or doubled, not both";
        return false;
    }
    const uint32_t period = frame_period_of(source.frame_rate);
    for (const VideoTrackSource& track : source.tracks) {
        const std::size_t sample_bytes = (track.stereo ? 2u : 1u) * (track.sixteen_bit ? 2u : 1u);
        // The rate shares a word with the track flags, so it must fit the mask. The period is
        // checked for sound only: a source without tracks may have frame rate 0.
        if (track.rate == 0 || track.rate > TRACK_RATE_MASK || track.samples.size() % sample_bytes != 0 ||
            period == 0) {
            error = "an audio track needs a rate, whole samples and a frame period";
            return false;
        }
    }

    // The pictures: with a ring frame, frame 0 again after the last.
    std::vector<std::vector<uint8_t>> pictures = source.frames;
    std::vector<VideoPalette> palettes = source.palettes;
    if (source.ring_frame) {
        // Coded as the change from the last picture, like a further frame. The header's frame
        // count leaves it out, but both frame tables have an entry for it.
        pictures.push_back(source.frames[0]);
        palettes.push_back(source.palettes[0]);
    }
    const std::size_t n = pictures.size();
    EncodedPictures encoded;
    if (!encode_video_pictures(source.width, source.height, pictures, source.options, encoded, error)) return false;

    Smk2Header header{};
    std::memcpy(header.signature, "SMK2", 4);
    header.width = source.width;
    header.height = source.height;
    header.frame_count = static_cast<uint32_t>(count);
    header.frame_rate = source.frame_rate;
    header.flags = (source.ring_frame ? SMK2_RING_FRAME : 0) | (source.interlaced ? SMK2_INTERLACED : 0) |
                   (source.doubled ? SMK2_DOUBLED : 0);
    header.tree_data_size = static_cast<uint32_t>(encoded.tree_data.size());
    for (int t = 0; t < 4; ++t) header.tree_sizes[t] = encoded.tree_sizes[t];

    std::vector<std::vector<uint8_t>> frames(n);
    std::vector<uint8_t> types(n, 0);
    VideoPalette previous{};  // a rewind to frame 0 clears the palette
    for (std::size_t f = 0; f < n; ++f) {
        std::vector<uint8_t>& frame = frames[f];
        // Frame 0 gets a chunk even when its palette equals the cleared one.
        if (f == 0 || palettes[f] != previous) {
            const std::vector<uint8_t> chunk = palette_chunk(previous, palettes[f]);
            if (chunk.empty()) {
                error = "palette components run from 0 to 63";
                return false;
            }
            frame.insert(frame.end(), chunk.begin(), chunk.end());
            types[f] |= FRAME_HAS_PALETTE;
        }
        previous = palettes[f];
        for (std::size_t t = 0; t < source.tracks.size() && f < count; ++t) {
            const VideoTrackSource& track = source.tracks[t];
            const uint64_t sample_bytes = (track.stereo ? 2u : 1u) * (track.sixteen_bit ? 2u : 1u);
            const uint64_t samples = track.samples.size() / sample_bytes;
            // The samples due by the start of frame k.
            auto due = [&](uint64_t k) { return std::min<uint64_t>(samples, k * track.rate * period / 100000); };
            // Counting from the start of the track keeps rounding errors from adding up, and one
            // frame's end is the next one's start. At 22050 Hz, period 6667 and a lead of 2, frame
            // 0 takes samples 0 to 4409, as due(3) is 4410, and frame 1 goes on to 5879.
            const uint64_t lead = source.audio_lead_frames;
            const uint64_t first = f == 0 ? 0 : due(f + lead);
            const uint64_t last = due(f + 1 + lead);
            // With nothing due, or the track used up, the frame has neither a chunk nor a type bit
            // for it.
            if (last <= first) continue;
            const std::span<const uint8_t> part(track.samples.data() + first * sample_bytes,
                                                (last - first) * sample_bytes);
            if (track.compressed) {
                const std::vector<uint8_t> bits = compress_audio(part, track.stereo, track.sixteen_bit);
                // The size counts its own 4 bytes and the 4 of the decoded size that follows.
                put_u32(frame, static_cast<uint32_t>(8 + bits.size()));
                put_u32(frame, static_cast<uint32_t>(part.size()));
                frame.insert(frame.end(), bits.begin(), bits.end());
            } else {
                put_u32(frame, static_cast<uint32_t>(4 + part.size()));
                frame.insert(frame.end(), part.begin(), part.end());
            }
            // Measured in decoded bytes, for compressed tracks too.
            header.largest_chunk[t] = std::max(header.largest_chunk[t], static_cast<uint32_t>(part.size()));
            types[f] |= frame_track_bit(static_cast<int>(t));
        }
        frame.insert(frame.end(), encoded.frames[f].begin(), encoded.frames[f].end());
    }
    for (std::size_t t = 0; t < source.tracks.size(); ++t) {
        const VideoTrackSource& track = source.tracks[t];
        header.track_formats[t] = track.rate | TRACK_PRESENT | (track.stereo ? TRACK_STEREO : 0) |
                                  (track.sixteen_bit ? TRACK_16BIT : 0) | (track.compressed ? TRACK_COMPRESSED : 0);
    }

    file.clear();
    const auto* head = reinterpret_cast<const uint8_t*>(&header);
    // The header goes out as its memory image, so the layout of Smk2Header is the file layout.
    file.insert(file.end(), head, head + sizeof header);
    for (const auto& frame : frames) put_u32(file, static_cast<uint32_t>(frame.size()));
    file.insert(file.end(), types.begin(), types.end());
    file.insert(file.end(), encoded.tree_data.begin(), encoded.tree_data.end());
    for (const auto& frame : frames) file.insert(file.end(), frame.begin(), frame.end());
    return true;
}

}  // namespace vlm2
