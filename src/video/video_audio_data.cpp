// Decompressing a video's audio chunks.
#include "video/video_audio_data.h"

namespace vlm2 {

// Rebuilds samples from byte differences. Leading flag bits tell whether there are samples, stereo
// and 16-bit, which sets how many trees are read into area. Each channel's starting sample
// follows, then one difference per byte, added to that channel's running value and put into the
// ring.
std::size_t decompress_audio(std::span<const uint8_t> stream, std::size_t length, AudioTreeArea& area,
                             std::span<uint8_t> ring, std::size_t at) {
    if (ring.empty()) return 0;
    BitReader r;
    start_bit_reader(r, stream);
    if (!read_bit(r)) return 0;  // no samples
    const bool stereo = read_bit(r);
    const bool sixteen = read_bit(r);
    const int channels = stereo ? 2 : 1;
    const int trees = channels * (sixteen ? 2 : 1);
    for (int t = 0; t < trees; ++t) {
        read_bit(r);
        if (!read_byte_tree(r, area.trees[t])) return 0;
    }
    if (length == 0) return 0;

    std::size_t written = 0;
    at %= ring.size();
    auto put = [&](uint32_t byte) {
        // Drops the bytes past length, so a length ending inside a sample still leaves written
        // equal to it.
        if (written == length) return;
        ring[at] = static_cast<uint8_t>(byte);
        if (++at == ring.size()) at = 0;
        ++written;
    };
    // Per channel (first, second): the sample's low and high bytes.
    uint32_t low[2] = {0, 0};
    uint32_t high[2] = {0, 0};
    if (sixteen) {
        // The stream holds starting values last channel first, high byte before low; the ring
        // takes the reverse.
        for (int c = channels - 1; c >= 0; --c) {
            high[c] = read_8_bits(r);
            low[c] = read_8_bits(r);
        }
        for (int c = 0; c < channels; ++c) {
            put(low[c]);
            put(high[c]);
        }
    } else {
        for (int c = channels - 1; c >= 0; --c) low[c] = read_8_bits(r);
        for (int c = 0; c < channels; ++c) put(low[c]);
    }
    while (written < length) {
        for (int c = 0; c < channels; ++c) {
            if (sixteen) {
                // The low byte's carry passes into the high byte: 0xF0 plus 0x20 is 0x110, leaving
                // low 0x10 and adding 1 to high.
                const uint32_t sum = low[c] + decode_byte(r, area.trees[2 * c]);
                low[c] = sum & 0xFF;
                high[c] = (high[c] + (sum >> 8) + decode_byte(r, area.trees[2 * c + 1])) & 0xFF;
                put(low[c]);
                put(high[c]);
            } else {
                low[c] = (low[c] + decode_byte(r, area.trees[c])) & 0xFF;
                put(low[c]);
            }
        }
    }
    return written;
}

}  // namespace vlm2
