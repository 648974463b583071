// The "PAK" decoders and packers.
#include "setup/packed_files.h"

#include <algorithm>
#include <array>
#include <vector>

#include "common/pointer_upkeep.h"

namespace vlm2 {

namespace {

// The body of the current packed stream, read in one go from where the
// stream stood when it was set.
std::FILE* packed_stream = nullptr;
// packed_at indexes the next unread byte here, and never passes the body's size.
std::vector<uint8_t> packed_body;
std::size_t packed_at = 0;
// Stays set once raised, until another stream is set or the state is released, so it can be
// checked after decoding.
bool packed_overrun = false;
constexpr std::size_t PACKED_BODY_LIMIT = 64u * 1024 * 1024;

constexpr int METHOD2_KEEP_ALIVE_OPCODES = 2000;

// Writes into the caller's buffer, never past its capacity.
class BoundedWriter {
public:
    explicit BoundedWriter(std::span<std::byte> dest) : dest_(dest) {}
    // False once the buffer is full: the decoder stops at once.
    bool put(uint8_t b) {
        // A run that does not fit is written as far as it goes, and only then reported as false.
        if (written_ >= dest_.size()) return false;
        dest_[written_++] = std::byte{b};
        return true;
    }
    bool put_run(uint8_t b, int count) {
        for (int i = 0; i < count; ++i)
            if (!put(b)) return false;
        return true;
    }
    bool full() const { return written_ >= dest_.size(); }
    std::size_t written() const { return written_; }

private:
    std::span<std::byte> dest_;
    std::size_t written_ = 0;
};

// Big-endian, highest byte first: length 0x012345 in 3 bytes at 5 puts 01, 23, 45 into out[5..7].
void put_length(std::vector<uint8_t>& out, std::size_t at, uint32_t length, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<uint8_t>(length >> (8 * (bytes - 1 - i)));
}

// Gives the length of the run of equal bytes starting at p, from 1 to longest; p must lie inside
// data.
std::size_t run_at(std::span<const uint8_t> data, std::size_t p, std::size_t longest) {
    std::size_t r = 1;
    while (p + r < data.size() && r < longest && data[p + r] == data[p]) ++r;
    return r;
}

}  // namespace

void release_packed_stream() {
    packed_stream = nullptr;
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    std::vector<uint8_t>().swap(packed_body);
    packed_at = 0;
    packed_overrun = false;
}

void add_packed_stream_state(StateBytes& out) {
    add_state_bytes(out, packed_stream);
    const auto body = std::as_bytes(std::span(packed_body));
    out.insert(out.end(), body.begin(), body.end());
    add_state_bytes(out, packed_at);
    add_state_bytes(out, packed_overrun);
}

void set_packed_stream(std::FILE* stream) {
    // Streams are told apart by pointer alone. load_file therefore sets null before closing its
    // file, as a file opened later could get the same address and be taken for this one.
    if (stream && stream == packed_stream) return;  // the same stream goes on where it stood
    packed_stream = stream;
    packed_body.clear();
    packed_at = 0;
    packed_overrun = false;
    if (!stream) return;
    uint8_t chunk[65536];
    // This reads the file to its end or the limit, so afterwards the file's own position says
    // nothing about how far decoding has come.
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, stream)) > 0;) {
        // The size never exceeds the limit, so the subtraction cannot wrap; bytes beyond the limit
        // are dropped and read as the stream's end.
        const std::size_t room = PACKED_BODY_LIMIT - packed_body.size();
        packed_body.insert(packed_body.end(), chunk, chunk + std::min(n, room));
        if (n > room) break;
        pointer_upkeep_seam->keep_alive();
    }
}

uint8_t read_packed_byte() {
    // Reading the last byte does not count as an overrun; only asking for one more does.
    if (packed_at >= packed_body.size()) {
        packed_overrun = true;
        return 0xFF;
    }
    return packed_body[packed_at++];
}

bool packed_stream_overran() { return packed_overrun; }

std::size_t unpack_method1(std::span<std::byte> dest) {
    const uint8_t escape = read_packed_byte();
    // Six header bytes are read here, in file order: escape, three length bytes, zeros, ones. The
    // calls must stay separate statements to keep that order.
    int32_t length = read_packed_byte() << 16;
    length |= read_packed_byte() << 8;
    length |= read_packed_byte();
    const uint8_t zeros = read_packed_byte();
    const uint8_t ones = read_packed_byte();
    // The stated length includes the header, so 15 leaves 5 body bytes; a length of 10 or less
    // leaves nothing to decode and the result is 0.
    int32_t left = length - static_cast<int32_t>(PAK_HEADER_SIZE);

    BoundedWriter out(dest);
    // The loop ends once the body is used up; an escape sequence near the
    // end can overshoot by its extra bytes, which also ends it.
    while (left > 0 && !out.full()) {
        const uint8_t g = read_packed_byte();
        --left;
        bool room = true;
        // zeros and ones are marker values chosen per file, not the bytes 0x00 and 0xFF: one
        // marker byte stands for a pair of those.
        if (g == zeros) {
            room = out.put_run(0x00, 2);
        } else if (g == ones) {
            room = out.put_run(0xFF, 2);
        } else if (g == escape) {
            // Counts 0, 1 and 2 are free to mean a literal marker byte, because the packer only
            // writes runs of 3 or more this way. Escape, 5, 0x41 gives five bytes of 0x41 and uses
            // three body bytes.
            const uint8_t n = read_packed_byte();
            --left;
            if (n == 0) {
                room = out.put(escape);
            } else if (n == 1) {
                room = out.put(zeros);
            } else if (n == 2) {
                room = out.put(ones);
            } else {
                const uint8_t v = read_packed_byte();
                --left;
                room = out.put_run(v, n);
            }
        } else {
            room = out.put(g);
        }
        if (!room) break;
    }
    return out.written();
}

std::size_t unpack_method2(std::span<std::byte> dest) {
    uint32_t length = 0;
    for (int i = 0; i < 4; ++i) length = (length << 8) | read_packed_byte();
    const uint8_t run_a = read_packed_byte();
    const uint8_t run_b = read_packed_byte();
    // Signed 64 bits hold any 32-bit length, and let one below 10 go negative and skip the loop
    // instead of wrapping to a huge count.
    int64_t left = static_cast<int64_t>(length) - static_cast<int64_t>(PAK_HEADER_SIZE);

    BoundedWriter out(dest);
    long opcodes = 0;
    while (left > 0 && !out.full()) {
        if (opcodes % METHOD2_KEEP_ALIVE_OPCODES == 0) pointer_upkeep_seam->keep_alive();
        ++opcodes;
        // Past the end this reads 0xFF, a literal of 64 bytes that are themselves 0xFF, so a short
        // body pads the output until left or the buffer runs out.
        const uint8_t op = read_packed_byte();
        --left;
        // The low six bits hold the count less one, giving 1..64: 0x45 has top bits 01 and count
        // 6, so it writes six bytes of run_a.
        const int count = (op & 0x3F) + 1;
        bool room = true;
        switch (op >> 6) {
            case 3:
                // left is not tested inside a literal, so one that crosses the stated end is still
                // copied whole and takes left below zero, which ends the outer loop.
                for (int i = 0; i < count && room; ++i) {
                    const uint8_t b = read_packed_byte();
                    --left;
                    room = out.put(b);
                }
                break;
            case 2:
                room = out.put_run(run_b, count);
                break;
            case 1:
                room = out.put_run(run_a, count);
                break;
            default: {
                // Top bits 00 carry their value in the next byte: 0x04, 0x41 gives five bytes of
                // 0x41.
                const uint8_t v = read_packed_byte();
                --left;
                room = out.put_run(v, count);
                break;
            }
        }
        if (!room) break;
    }
    return out.written();
}

std::size_t unpack_pak_body(std::FILE* stream, std::span<std::byte> dest) {
    // Coming from unpack_pak_stream the stream is already current, so this changes nothing and the
    // method byte is read right after the skipped tag.
    set_packed_stream(stream);
    const uint8_t method = read_packed_byte();
    if (method == PAK_METHOD_ESCAPE) return unpack_method1(dest);
    if (method == PAK_METHOD_OPCODE) return unpack_method2(dest);
    return 0;
}

std::size_t unpack_pak_stream(std::FILE* stream, std::span<std::byte> dest) {
    set_packed_stream(stream);
    for (int i = 0; i < 3; ++i) read_packed_byte();
    return unpack_pak_body(stream, dest);
}

std::vector<uint8_t> pack_method1(std::span<const uint8_t> data) {
    // The three marker bytes are the three rarest values, so few ordinary
    // bytes need escaping.
    std::array<std::size_t, 256> counts{};
    for (uint8_t b : data) ++counts[b];
    std::array<int, 256> order{};
    for (int i = 0; i < 256; ++i) order[i] = i;
    // The stable sort settles ties by the lower byte value, so the same data always packs to the
    // same bytes. Empty data gives the markers 0, 1 and 2.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return counts[a] < counts[b]; });
    const auto escape = static_cast<uint8_t>(order[0]);
    const auto zeros = static_cast<uint8_t>(order[1]);
    const auto ones = static_cast<uint8_t>(order[2]);

    std::vector<uint8_t> out(PAK_HEADER_SIZE);
    out[0] = 'P', out[1] = 'A', out[2] = 'K', out[3] = PAK_METHOD_ESCAPE;
    // Bytes 5 to 7 wait for the total length, which is known only once the body is written.
    out[4] = escape, out[8] = zeros, out[9] = ones;
    for (std::size_t p = 0; p < data.size();) {
        const uint8_t b = data[p];
        // The count must fit one byte, so 300 equal bytes become a run of 255 and a run of 45.
        const std::size_t r = run_at(data, p, 255);
        if (r >= 3) {
            out.insert(out.end(), {escape, static_cast<uint8_t>(r), b});
            p += r;
        } else if (r == 2 && b == 0x00) {
            out.push_back(zeros);
            p += 2;
        } else if (r == 2 && b == 0xFF) {
            out.push_back(ones);
            p += 2;
        } else {
            // A plain byte equal to a marker would decode as that marker, so it is written as the
            // escape and its index 0, 1 or 2.
            if (b == escape)
                out.insert(out.end(), {escape, 0});
            else if (b == zeros)
                out.insert(out.end(), {escape, 1});
            else if (b == ones)
                out.insert(out.end(), {escape, 2});
            else
                out.push_back(b);
            ++p;
        }
        if (out.size() > PAK_METHOD1_LARGEST) return {};
    }
    put_length(out, 5, static_cast<uint32_t>(out.size()), 3);
    return out;
}

std::vector<uint8_t> pack_method2(std::span<const uint8_t> data) {
    // The two run bytes are the bytes that start the most runs of two or more.
    std::array<std::size_t, 256> runs{};
    for (std::size_t p = 0; p < data.size();) {
        // Capped at 64 like the opcodes, so a stretch of 130 equal bytes counts as three runs: 64,
        // 64 and 2.
        const std::size_t r = run_at(data, p, 64);
        if (r >= 2) ++runs[data[p]];
        p += r;
    }
    std::array<int, 256> order{};
    for (int i = 0; i < 256; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return runs[a] > runs[b]; });
    const auto run_a = static_cast<uint8_t>(order[0]);
    const auto run_b = static_cast<uint8_t>(order[1]);

    std::vector<uint8_t> out(PAK_HEADER_SIZE);
    out[0] = 'P', out[1] = 'A', out[2] = 'K', out[3] = PAK_METHOD_OPCODE;
    out[8] = run_a, out[9] = run_b;
    // A run byte costs one opcode even when it stands alone. Other values need a second byte, so a
    // pair saves nothing over a literal and only runs of 3 or more count.
    auto worth_a_run = [&](std::size_t p) {
        const std::size_t r = run_at(data, p, 64);
        return data[p] == run_a || data[p] == run_b || r >= 3;
    };
    for (std::size_t p = 0; p < data.size();) {
        if (worth_a_run(p)) {
            const uint8_t b = data[p];
            const std::size_t r = run_at(data, p, 64);
            // At most 63, so the top two bits stay clear for the opcode kind; n unchanged is
            // already the kind whose value follows.
            const auto n = static_cast<uint8_t>(r - 1);
            if (b == run_a)
                out.push_back(0x40 | n);
            else if (b == run_b)
                out.push_back(0x80 | n);
            else
                out.insert(out.end(), {n, b});
            p += r;
            continue;
        }
        // The literal stops before the next worthwhile run, at 64 bytes or at the end of the data.
        // Three bytes are written as 0xC2 and then the bytes themselves.
        std::size_t end = p + 1;
        while (end < data.size() && end - p < 64 && !worth_a_run(end)) ++end;
        out.push_back(static_cast<uint8_t>(0xC0 | (end - p - 1)));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(p),
                   data.begin() + static_cast<std::ptrdiff_t>(end));
        p = end;
    }
    put_length(out, 4, static_cast<uint32_t>(out.size()), 4);
    return out;
}

}  // namespace vlm2
