// Packing, expanding and copying the slot copies of the temporary history files.
#include "setup/slot_copies.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/packed.h"
#include "common/pointer_upkeep.h"
#include "platform/dos.h"
#include "setup/file_access.h"
#include "setup/history_files.h"
#include "setup/progress_box.h"
#include "setup/saved_game.h"
#include "setup/user_file_numbers.h"

namespace vlm2 {

namespace {

constexpr int KEEP_ALIVE_STEPS = 2000;
constexpr int MAX_RUN = 64;

void put_int32(uint8_t* at, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    at[0] = static_cast<uint8_t>(u);
    at[1] = static_cast<uint8_t>(u >> 8);
    at[2] = static_cast<uint8_t>(u >> 16);
    at[3] = static_cast<uint8_t>(u >> 24);
}

int32_t get_int32(const uint8_t* at) { return static_cast<int32_t>(le32(at)); }

// The temporary files and the slot copies, in copy order.
struct CopyPair {
    std::string temp;
    std::string copy;
};
std::array<CopyPair, 3> copy_pairs() {
    return {{{player_history_file_name(), slot_file_name(SlotFile::PlayerHistory)},
             {team_history_file_name(), slot_file_name(SlotFile::TeamHistory)},
             {match_file_name(), slot_file_name(SlotFile::Matches)}}};
}

}  // namespace

std::array<int64_t, 3> temp_file_bytes() {
    return {history_option != 0 ? int64_t{PLAYERS} * static_cast<int64_t>(sizeof(PlayerHistory)) : int64_t{-1},
            int64_t{LEAGUE_CLUBS} * static_cast<int64_t>(sizeof(TeamHistory)),
            int64_t{match_day_count} * ALL_CLUBS * static_cast<int64_t>(sizeof(MatchRecord))};
}

std::size_t rle_pack(std::span<const uint8_t> source, std::span<uint8_t> dest) {
    const std::size_t n = source.size();
    if (n > static_cast<std::size_t>(SLOT_PIECE_BYTES) || dest.size() < rle_packed_bound(n)) return 0;
    uint8_t* out = dest.data();
    put_int32(out, static_cast<int32_t>(n));
    out[8] = SLOT_RUN_A;
    out[9] = SLOT_RUN_B;
    std::size_t w = SLOT_CHUNK_HEADER;
    std::size_t i = 0;
    const uint8_t* src = source.data();
    // The byte at i starts a run when the next one equals it; the last byte
    // of the piece has no successor and goes into a literal.
    auto starts_run = [&](std::size_t at) { return at + 1 < n && src[at] == src[at + 1]; };
    // The length of the literal from `at`: up to MAX_RUN bytes, ending
    // before the first byte that starts a run. Eight neighbour pairs are
    // compared at once while nine bytes are left to read.
    auto literal_length = [&](std::size_t at) {
        const std::size_t end = std::min(at + MAX_RUN, n);
        std::size_t k = at;
        while (k + 9 <= n && k < end) {
            uint64_t here, next;
            std::memcpy(&here, src + k, 8);
            std::memcpy(&next, src + k + 1, 8);
            const uint64_t diff = here ^ next;  // a zero byte: a pair that starts a run
            const uint64_t zero = (diff - 0x0101010101010101ull) & ~diff & 0x8080808080808080ull;
            if (zero != 0) {
                // The lowest flagged byte is always a true zero (little-endian order).
                return std::min(k + static_cast<std::size_t>(std::countr_zero(zero) / 8), end) - at;
            }
            k += 8;
        }
        k = std::min(k, end);
        while (k < end && !starts_run(k)) ++k;
        return k - at;
    };
    // The length of the run from `at`: up to MAX_RUN bytes equal to the
    // first, compared eight at a time while eight are left to read.
    auto run_length = [&](std::size_t at) {
        const std::size_t end = std::min(at + MAX_RUN, n);
        const uint64_t same = 0x0101010101010101ull * src[at];
        std::size_t k = at + 1;
        for (; k + 8 <= end; k += 8) {
            uint64_t here;
            std::memcpy(&here, src + k, 8);
            if (const uint64_t diff = here ^ same; diff != 0)
                return k + static_cast<std::size_t>(std::countr_zero(diff) / 8) - at;
        }
        while (k < end && src[k] == src[at]) ++k;
        return k - at;
    };
    while (i < n) {
        if (starts_run(i)) {
            const uint8_t v = src[i];
            const std::size_t len = run_length(i);
            const auto code = static_cast<uint8_t>(len - 1);
            if (v == SLOT_RUN_A) {
                out[w++] = 0x40 | code;
            } else if (v == SLOT_RUN_B) {
                out[w++] = 0x80 | code;
            } else {
                out[w++] = code;
                out[w++] = v;
            }
            i += len;
        } else {
            const std::size_t len = literal_length(i);
            out[w++] = static_cast<uint8_t>(0xC0 | (len - 1));
            std::memcpy(out + w, src + i, len);
            w += len;
            i += len;
        }
    }
    put_int32(out + 4, static_cast<int32_t>(w));
    return w;
}

bool rle_unpack(std::span<const uint8_t> chunk, std::span<uint8_t> dest) {
    if (chunk.size() < 2) return false;
    const uint8_t a = chunk[0];
    const uint8_t b = chunk[1];
    std::size_t r = 2;
    std::size_t w = 0;
    int steps = 0;
    while (r < chunk.size()) {
        if (++steps % KEEP_ALIVE_STEPS == 0) pointer_upkeep_seam->keep_alive();
        const uint8_t op = chunk[r++];
        const std::size_t len = (op & 0x3F) + 1u;
        if (len > dest.size() - w) return false;
        switch (op >> 6) {
            case 3:
                if (len > chunk.size() - r) return false;
                std::memcpy(dest.data() + w, chunk.data() + r, len);
                r += len;
                break;
            case 2:
                std::memset(dest.data() + w, b, len);
                break;
            case 1:
                std::memset(dest.data() + w, a, len);
                break;
            default:
                if (r >= chunk.size()) return false;
                std::memset(dest.data() + w, chunk[r++], len);
                break;
        }
        w += len;
    }
    return w == dest.size();
}

namespace {

void put_stamp_trailer(std::vector<uint8_t>& out, SaveStamp stamp) {
    const std::size_t at = out.size();
    out.resize(at + SLOT_STAMP_BYTES);
    put_int32(out.data() + at, static_cast<int32_t>(SLOT_STAMP_MARK));
    put_int32(out.data() + at + 4, static_cast<int32_t>(stamp & 0xFFFFFFFFu));
    put_int32(out.data() + at + 8, static_cast<int32_t>(stamp >> 32));
}

// The stamp of a trailer that fills `rest` exactly, NO_SAVE_STAMP otherwise.
SaveStamp stamp_of_trailer(std::span<const uint8_t> rest) {
    if (rest.size() != SLOT_STAMP_BYTES) return NO_SAVE_STAMP;
    if (static_cast<uint32_t>(get_int32(rest.data())) != SLOT_STAMP_MARK) return NO_SAVE_STAMP;
    return SaveStamp{static_cast<uint32_t>(get_int32(rest.data() + 4))} |
           SaveStamp{static_cast<uint32_t>(get_int32(rest.data() + 8))} << 32;
}

// Packs `file` into `out` chunk by chunk, telling `on_chunk` of each; touches
// nothing else, so that the workers of a save can run it side by side.
void pack_copy_into(std::span<const uint8_t> file, SaveStamp stamp, std::vector<uint8_t>& out,
                    const SlotChunkDone& on_chunk) {
    out.assign(4, 0);
    put_int32(out.data(), static_cast<int32_t>(file.size()));
    std::vector<uint8_t> chunk(rle_packed_bound(SLOT_PIECE_BYTES));
    for (std::size_t at = 0; at < file.size();) {
        std::size_t n = std::min<std::size_t>(file.size() - at, SLOT_PIECE_BYTES);
        std::size_t c = rle_pack(file.subspan(at, n), chunk);
        // Bytes that pack badly (single bytes between pairs) can make a chunk
        // longer than a reader takes: such a piece is packed in halves.
        while (c - 8 > static_cast<std::size_t>(SLOT_CHUNK_LIMIT)) {
            n /= 2;
            c = rle_pack(file.subspan(at, n), chunk);
        }
        out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(c));
        at += n;
        if (on_chunk) on_chunk(static_cast<int32_t>(n));
    }
    if (stamp != NO_SAVE_STAMP) put_stamp_trailer(out, stamp);
}

}  // namespace

std::vector<uint8_t> pack_slot_copy(std::span<const uint8_t> file, SaveStamp stamp, const SlotChunkDone& on_chunk) {
    std::vector<uint8_t> out;
    pack_copy_into(file, stamp, out, [&on_chunk](int32_t bytes) {
        pointer_upkeep_seam->keep_alive();
        if (on_chunk) on_chunk(bytes);
    });
    return out;
}

bool unpack_slot_copy(std::span<const uint8_t> copy, std::vector<uint8_t>& out, SaveStamp* stamp,
                      const SlotChunkDone& on_chunk) {
    out.clear();
    if (stamp) *stamp = NO_SAVE_STAMP;
    if (copy.size() < 4) return false;
    const int32_t total = get_int32(copy.data());
    if (total < 0 || total > SLOT_COPY_MAX_LENGTH) return false;
    // The output grows chunk by chunk: a damaged length fills no more memory
    // than the chunks that are really there give. Room is reserved at once
    // for as much as they can give (an opcode byte stands for at most 64
    // bytes), so a sound copy is expanded without moving what it has
    // already given.
    const std::size_t length = static_cast<std::size_t>(total);
    out.reserve(std::min(length, (copy.size() - 4) * MAX_RUN));
    std::size_t r = 4;
    std::size_t w = 0;
    while (w < length) {
        if (copy.size() - r < static_cast<std::size_t>(SLOT_CHUNK_HEADER)) break;
        const int32_t s = get_int32(copy.data() + r);
        const int32_t c = get_int32(copy.data() + r + 4);
        // S of zero or less would never bring the length down; C below the
        // header would run backwards.
        if (s <= 0 || s > SLOT_CHUNK_LIMIT || c < SLOT_CHUNK_HEADER || c - 8 > SLOT_CHUNK_LIMIT) break;
        if (static_cast<std::size_t>(s) > length - w || static_cast<std::size_t>(c) > copy.size() - r) break;
        out.resize(w + static_cast<std::size_t>(s));
        if (!rle_unpack(copy.subspan(r + 8, static_cast<std::size_t>(c) - 8),
                        std::span<uint8_t>(out).subspan(w, static_cast<std::size_t>(s))))
            break;
        w += static_cast<std::size_t>(s);
        r += static_cast<std::size_t>(c);
        pointer_upkeep_seam->keep_alive();
        if (on_chunk) on_chunk(s);
    }
    const SaveStamp found = r < copy.size() ? stamp_of_trailer(copy.subspan(r)) : NO_SAVE_STAMP;
    if (w != length || (r != copy.size() && found == NO_SAVE_STAMP)) {
        out.clear();
        return false;
    }
    if (stamp) *stamp = found;
    return true;
}

namespace {

// XXH64 (seed 0), fed in pieces: 32-byte stripes into four lanes, eight
// bytes at a time, then the tail.
class Xxh64 {
public:
    void add(std::span<const uint8_t> bytes) {
        // An empty piece (an empty history copy) may come with no data
        // pointer at all, which memcpy must never be given.
        if (bytes.empty()) return;
        total_ += bytes.size();
        std::size_t at = 0;
        if (held_ > 0) {
            const std::size_t n = std::min(bytes.size(), STRIPE - held_);
            std::memcpy(buffer_ + held_, bytes.data(), n);
            held_ += n;
            at = n;
            if (held_ < STRIPE) return;
            stripe(buffer_);
            held_ = 0;
        }
        for (; bytes.size() - at >= STRIPE; at += STRIPE) stripe(bytes.data() + at);
        held_ = bytes.size() - at;
        if (held_ > 0) std::memcpy(buffer_, bytes.data() + at, held_);
    }
    void add_zeros(std::size_t n) {
        static constexpr uint8_t zeros[STRIPE] = {};
        for (; n > 0; n -= std::min(n, STRIPE)) add(std::span(zeros, std::min(n, STRIPE)));
    }
    uint64_t result() const {
        uint64_t h;
        if (total_ >= STRIPE) {
            h = std::rotl(lanes_[0], 1) + std::rotl(lanes_[1], 7) + std::rotl(lanes_[2], 12) + std::rotl(lanes_[3], 18);
            for (uint64_t lane : lanes_) {
                h ^= round(0, lane);
                h = h * P1 + P4;
            }
        } else {
            h = P5;
        }
        h += total_;
        const uint8_t* p = buffer_;
        std::size_t left = held_;
        for (; left >= 8; left -= 8, p += 8) {
            h ^= round(0, le64(p));
            h = std::rotl(h, 27) * P1 + P4;
        }
        if (left >= 4) {
            h ^= uint64_t{le32(p)} * P1;
            h = std::rotl(h, 23) * P2 + P3;
            left -= 4;
            p += 4;
        }
        for (; left > 0; --left, ++p) {
            h ^= *p * P5;
            h = std::rotl(h, 11) * P1;
        }
        h ^= h >> 33;
        h *= P2;
        h ^= h >> 29;
        h *= P3;
        h ^= h >> 32;
        return h;
    }

private:
    static constexpr std::size_t STRIPE = 32;
    static constexpr uint64_t P1 = 0x9E3779B185EBCA87ull;
    static constexpr uint64_t P2 = 0xC2B2AE3D27D4EB4Full;
    static constexpr uint64_t P3 = 0x165667B19E3779F9ull;
    static constexpr uint64_t P4 = 0x85EBCA77C2B2AE63ull;
    static constexpr uint64_t P5 = 0x27D4EB2F165667C5ull;

    static uint64_t round(uint64_t lane, uint64_t input) { return std::rotl(lane + input * P2, 31) * P1; }
    void stripe(const uint8_t* p) {
        for (int i = 0; i < 4; ++i) lanes_[i] = round(lanes_[i], le64(p + 8 * i));
    }

    uint64_t lanes_[4] = {P1 + P2, P2, 0, 0 - P1};
    uint8_t buffer_[STRIPE] = {};
    std::size_t held_ = 0;
    uint64_t total_ = 0;
};

SaveStamp as_stamp(uint64_t h) { return h == NO_SAVE_STAMP ? 1 : h; }

}  // namespace

uint64_t xxh64(std::span<const uint8_t> bytes) {
    Xxh64 h;
    h.add(bytes);
    return h.result();
}

SaveStamp compute_save_stamp(std::span<const uint8_t> sve, std::size_t stamp_at,
                             const std::array<std::vector<uint8_t>, 3>& files) {
    return compute_save_stamp(sve, stamp_at, std::array<std::span<const uint8_t>, 3>{files[0], files[1], files[2]});
}

SaveStamp compute_save_stamp(std::span<const uint8_t> sve, std::size_t stamp_at,
                             const std::array<std::span<const uint8_t>, 3>& files) {
    Xxh64 h;
    const std::size_t cut = std::min(stamp_at, sve.size());
    const std::size_t resume = std::min(sve.size(), cut + 8);
    h.add(sve.first(cut));
    h.add_zeros(resume - cut);
    h.add(sve.subspan(resume));
    static constexpr uint8_t FILE_END[1] = {0xFF};
    for (const std::span<const uint8_t> f : files) {
        h.add(f);
        h.add(FILE_END);  // files of different lengths never run into each other
    }
    return as_stamp(h.result());
}

SaveStamp compute_byte_save_stamp(std::span<const uint8_t> sve, std::size_t stamp_at,
                                  const std::array<std::vector<uint8_t>, 3>& files) {
    // FNV-1a, 64 bits.
    uint64_t h = 0xCBF29CE484222325ull;
    auto mix = [&h](uint8_t byte) {
        h ^= byte;
        h *= 0x100000001B3ull;
    };
    for (std::size_t i = 0; i < sve.size(); ++i) mix(i >= stamp_at && i < stamp_at + 8 ? 0 : sve[i]);
    for (const std::vector<uint8_t>& f : files) {
        for (uint8_t b : f) mix(b);
        mix(0xFF);
    }
    return as_stamp(h);
}

bool save_stamp_holds(std::span<const uint8_t> sve, std::size_t stamp_at,
                      const std::array<std::vector<uint8_t>, 3>& files, SaveStamp stamp) {
    return compute_save_stamp(sve, stamp_at, files) == stamp || compute_byte_save_stamp(sve, stamp_at, files) == stamp;
}

bool read_whole_file(std::string_view name, std::vector<uint8_t>& out, std::size_t limit) {
    out.clear();
    std::FILE* f = platform::dos_fopen(name, "rb");
    if (!f) return false;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(f) : -1;
    ok = ok && size >= 0 && static_cast<unsigned long>(size) <= limit && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        out.resize(static_cast<std::size_t>(size));
        ok = out.empty() || std::fread(out.data(), 1, out.size(), f) == out.size();
    }
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

namespace {

class HostSaveDisc final : public SaveDiscCalls {
public:
    int open(const char* path, int flags, unsigned mode) override {
        return ::open(path, flags, static_cast<mode_t>(mode));
    }
    long pwrite(int fd, const void* bytes, std::size_t n, long long at) override {
        return ::pwrite(fd, bytes, n, static_cast<off_t>(at));
    }
    int ftruncate(int fd, long long length) override { return ::ftruncate(fd, static_cast<off_t>(length)); }
    int fsync(int fd) override { return ::fsync(fd); }
    int close(int fd) override { return ::close(fd); }
    int exchange(const char* from, const char* to) override {
#ifdef RENAME_EXCHANGE
        return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_EXCHANGE);
#else
        (void)from;
        (void)to;
        errno = ENOSYS;
        return -1;
#endif
    }
    int rename(const char* from, const char* to) override { return ::rename(from, to); }
    int unlink(const char* path) override { return ::unlink(path); }
};
HostSaveDisc host_disc;

}  // namespace

constinit Seam<SaveDiscCalls> save_disc_seam{host_disc};
SaveDiscCalls& host_save_disc() { return host_disc; }

std::string replacement_name_of(std::string_view name) {
    std::string temp(name);
    if (!temp.empty()) temp.back() = '~';
    return temp;
}

namespace {

// Writes `bytes` under `name`, flushed to the system but not yet synced;
// the file stays open for sync_and_close. Null when it cannot be written.
std::FILE* write_unsynced(const std::string& name, std::span<const uint8_t> bytes) {
    std::FILE* f = create_data_file(name);
    if (!f) return nullptr;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    if (!ok) {
        std::fclose(f);
        return nullptr;
    }
    return f;
}

// Syncs every file to the disc at once and closes it: the syncs run side by
// side, so the file system can commit them together rather than one after
// another. True when every file was written, synced and closed.
bool sync_and_close(std::span<std::FILE* const> files) {
    std::vector<char> synced(files.size(), 1);
    std::vector<std::thread> syncs;
    for (std::size_t k = 1; k < files.size(); ++k) {
        if (files[k]) syncs.emplace_back([&synced, &files, k] { synced[k] = ::fsync(fileno(files[k])) == 0; });
    }
    if (!files.empty() && files[0]) synced[0] = ::fsync(fileno(files[0])) == 0;
    for (std::thread& t : syncs) t.join();
    bool ok = true;
    for (std::size_t k = 0; k < files.size(); ++k) {
        if (!files[k]) {
            ok = false;
            continue;
        }
        ok = std::fclose(files[k]) == 0 && synced[k] && ok;
    }
    return ok;
}

// Writes `bytes` under `name`, flushed and synced to the disc.
bool write_synced(const std::string& name, std::span<const uint8_t> bytes) {
    std::FILE* f = write_unsynced(name, bytes);
    return f && sync_and_close(std::span<std::FILE* const>(&f, 1));
}

// The host directory that holds `name`; empty when the name cannot be
// resolved.
std::filesystem::path host_directory_of(std::string_view name) {
    const std::filesystem::path host = platform::dos_host_path(name);
    if (host.empty()) return {};
    return host.has_parent_path() ? host.parent_path() : std::filesystem::path(".");
}

// The directory entry of a rename reaches the disc only when the directory
// itself is synced. False when the sync failed; a directory that cannot be
// opened, or a file system that does not sync directories, passes. Touches
// no state of the DOS services, so a worker thread may run it.
bool sync_directory(const std::filesystem::path& dir) {
    if (dir.empty()) return true;
    SaveDiscCalls& disc = save_disc_seam.get();
    const int fd = disc.open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return true;
    const bool synced = disc.fsync(fd) == 0 || errno == EINVAL;
    disc.close(fd);
    return synced;
}

bool sync_directory_of(std::string_view name) { return sync_directory(host_directory_of(name)); }

// Renames the temporary file of `name` over it.
bool rename_into_place(std::string_view name) {
    const std::filesystem::path from = platform::dos_host_path(replacement_name_of(name));
    const std::filesystem::path to = platform::dos_host_path(name);
    if (from.empty() || to.empty()) return false;
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    return !ec;
}

}  // namespace

bool replace_file(std::string_view name, std::span<const uint8_t> bytes) {
    const std::string temp = replacement_name_of(name);
    if (write_synced(temp, bytes) && rename_into_place(name)) {
        sync_directory_of(name);
        return true;
    }
    platform::dos_delete(temp);
    return false;
}

namespace {

// A temporary history file mapped for reading while a save hashes and
// packs it: the bytes are read where the system keeps them, with nothing
// allocated, filled or copied. Nothing writes the file meanwhile (the game
// waits for its save).
class MappedFile {
public:
    enum class Found { Mapped, Missing, Unreadable };

    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile() {
        if (data_ != nullptr) ::munmap(data_, size_);
    }
    // A name that is no file, or no regular one, is Missing; one that
    // exists but cannot be read whole, or is longer than `limit`, Unreadable.
    Found map(std::string_view name, std::size_t limit) {
        const std::filesystem::path host = platform::dos_host_path(name);
        if (host.empty()) return Found::Missing;
        const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? Found::Missing : Found::Unreadable;
        struct stat st {};
        Found found = Found::Mapped;
        if (::fstat(fd, &st) != 0) {
            found = Found::Unreadable;
        } else if (!S_ISREG(st.st_mode)) {
            found = Found::Missing;
        } else if (static_cast<uint64_t>(st.st_size) > limit) {
            found = Found::Unreadable;
        } else if (st.st_size > 0) {
            void* at = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (at == MAP_FAILED) {
                found = Found::Unreadable;
            } else {
                data_ = at;
                size_ = static_cast<std::size_t>(st.st_size);
            }
        }
        ::close(fd);
        return found;
    }
    std::span<const uint8_t> bytes() const { return {static_cast<const uint8_t*>(data_), size_}; }

private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
};

// The three temporary files as they stand. Each must hold at least the
// records the running game keeps in it; only the player history may be
// missing, and only with the history option off (its copy is then an empty
// one). A file missing or cut short is a history lost: packing it would
// replace the slot's good copies with empty or short ones, so the save is
// refused instead.
bool map_temp_files(std::array<MappedFile, 3>& maps, std::array<std::span<const uint8_t>, 3>& files) {
    const auto pairs = copy_pairs();
    const std::array<int64_t, 3> lengths = temp_file_bytes();
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        switch (maps[k].map(pairs[k].temp, SLOT_COPY_MAX_LENGTH)) {
            case MappedFile::Found::Mapped:
                files[k] = maps[k].bytes();
                if (static_cast<int64_t>(files[k].size()) < lengths[k]) return false;
                break;
            case MappedFile::Found::Missing:
                if (lengths[k] >= 0) return false;
                files[k] = {};
                break;
            case MappedFile::Found::Unreadable:
                return false;
        }
    }
    return true;
}

// The four files of the current slot in the order a save swaps them in.
std::array<std::string, 4> unit_names() {
    const auto pairs = copy_pairs();
    return {slot_file_name(SlotFile::SavedGame), pairs[0].copy, pairs[1].copy, pairs[2].copy};
}

// The stamp a file of a slot carries (the .sve's in its list places, a
// copy's in its trailer), read without reading the file whole;
// NO_SAVE_STAMP for a missing file, one of the wrong length or a copy
// without a trailer. `unreadable` is set for a file that is there but
// cannot be opened or read: what it carries is not known.
SaveStamp stamp_in_file(const std::string& name, bool is_sve, bool& unreadable) {
    const std::filesystem::path host = platform::dos_host_path(name);
    if (host.empty()) return NO_SAVE_STAMP;
    SaveDiscCalls& disc = save_disc_seam.get();
    const int fd = disc.open(host.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR) unreadable = true;
        return NO_SAVE_STAMP;
    }
    SaveStamp stamp = NO_SAVE_STAMP;
    std::array<uint8_t, SLOT_STAMP_BYTES> bytes{};
    auto read_at = [fd, &bytes, &unreadable](off_t at, std::size_t n) {
        const bool whole = ::pread(fd, bytes.data(), n, at) == static_cast<ssize_t>(n);
        if (!whole) unreadable = true;
        return whole;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        unreadable = true;
    } else if (is_sve) {
        if (static_cast<uint64_t>(st.st_size) == saved_game_bytes() &&
            read_at(static_cast<off_t>(save_stamp_offset()), 8))
            for (int i = 7; i >= 0; --i) stamp = stamp << 8 | bytes[static_cast<std::size_t>(i)];
    } else if (st.st_size >= static_cast<off_t>(4 + SLOT_STAMP_BYTES) &&
               read_at(st.st_size - static_cast<off_t>(SLOT_STAMP_BYTES), bytes.size())) {
        stamp = stamp_of_trailer(bytes);
    }
    disc.close(fd);
    return stamp;
}

// How a file of a unit reached its place (or did not): swapped with the
// old file, renamed where none stood, or renamed over the old one.
enum class Moved { No, Swapped, Renamed, Replaced };

// Puts the temporary of `name` in its place. Where a file stands there the
// two swap names in one step, so the old file's blocks are not freed now
// (which costs the file system far more than the swap) and the next save
// writes over them; with no file in place, or on a file system that cannot
// swap, the temporary is renamed. A swap that fails for any other reason
// (the disc's error) fails the move: a rename then would lose the old file.
Moved swap_into_place(std::string_view name) {
    const std::filesystem::path from = platform::dos_host_path(replacement_name_of(name));
    const std::filesystem::path to = platform::dos_host_path(name);
    if (from.empty() || to.empty()) return Moved::No;
    SaveDiscCalls& disc = save_disc_seam.get();
    if (disc.exchange(from.c_str(), to.c_str()) == 0) return Moved::Swapped;
    if (errno != ENOENT && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return Moved::No;
    std::error_code ec;
    const bool over_old = std::filesystem::exists(to, ec);
    if (disc.rename(from.c_str(), to.c_str()) != 0) return Moved::No;
    return over_old ? Moved::Replaced : Moved::Renamed;
}

// Undoes a move: a swapped file is swapped back (the old one in place
// again), a renamed one goes back under its temporary name (no file in
// place, as before). A file renamed over the old one cannot be undone.
bool move_back(std::string_view name, Moved moved) {
    if (moved == Moved::No) return true;
    if (moved == Moved::Replaced) return false;
    const std::filesystem::path temp = platform::dos_host_path(replacement_name_of(name));
    const std::filesystem::path place = platform::dos_host_path(name);
    if (temp.empty() || place.empty()) return false;
    SaveDiscCalls& disc = save_disc_seam.get();
    return moved == Moved::Swapped ? disc.exchange(temp.c_str(), place.c_str()) == 0
                                   : disc.rename(place.c_str(), temp.c_str()) == 0;
}

// A file of a save unit on its way to the disc, written over its temporary.
// The temporary is opened as it stands, not emptied: the bytes go over the
// blocks it already has and the file is then cut to their length, which
// spares the file system freeing and allocating them again.
class UnitFile {
public:
    UnitFile() = default;
    UnitFile(const UnitFile&) = delete;
    UnitFile& operator=(const UnitFile&) = delete;
    ~UnitFile() { close(); }
    bool open(const std::string& name) {
        const std::filesystem::path host = platform::dos_host_path(name);
        if (host.empty()) return false;
        fd_ = save_disc_seam->open(host.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        return fd_ >= 0;
    }
    // True when every byte was written, the file cut to them and synced.
    bool write_and_sync(std::span<const uint8_t> bytes) const {
        SaveDiscCalls& disc = save_disc_seam.get();
        std::size_t done = 0;
        while (done < bytes.size()) {
            const long n = disc.pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<long long>(done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return disc.ftruncate(fd_, static_cast<long long>(bytes.size())) == 0 && disc.fsync(fd_) == 0;
    }
    bool close() {
        const int fd = std::exchange(fd_, -1);
        return fd >= 0 && save_disc_seam->close(fd) == 0;
    }

private:
    int fd_ = -1;
};

// What the workers of a save and the thread that runs the box tell each
// other: the source bytes of each chunk packed and how many workers have
// finished, one way; the save's stamp, once worked out, the other.
struct WorkerReports {
    std::mutex lock;
    std::condition_variable news;
    std::vector<int32_t> chunks;
    std::size_t finished = 0;
    std::condition_variable stamp_news;
    bool stamped = false;
    SaveStamp stamp = NO_SAVE_STAMP;

    void give_stamp(SaveStamp s) {
        {
            const std::lock_guard<std::mutex> hold(lock);
            stamp = s;
            stamped = true;
        }
        stamp_news.notify_all();
    }
    SaveStamp wait_for_stamp() {
        std::unique_lock<std::mutex> hold(lock);
        stamp_news.wait(hold, [this] { return stamped; });
        return stamp;
    }

    void chunk(int32_t bytes) {
        {
            const std::lock_guard<std::mutex> hold(lock);
            chunks.push_back(bytes);
        }
        news.notify_one();
    }
    void finish() {
        {
            const std::lock_guard<std::mutex> hold(lock);
            ++finished;
        }
        news.notify_one();
    }
};

// A copy's worker: packs the file while the stamp is still being worked
// out, then puts the stamp behind the chunks, writes and syncs.
bool pack_write_and_sync(std::span<const uint8_t> file, std::vector<uint8_t>& copy, const UnitFile& out,
                         WorkerReports& reports) {
    pack_copy_into(file, NO_SAVE_STAMP, copy, [&reports](int32_t bytes) { reports.chunk(bytes); });
    put_stamp_trailer(copy, reports.wait_for_stamp());
    return out.write_and_sync(copy);
}

// Runs the jobs side by side, each on a thread of its own (in place when no
// thread can be had, after `meanwhile`), runs `meanwhile` here, and then
// moves the bar on for every chunk reported and keeps the pointer alive
// until all are done. True when every job succeeded. `meanwhile` must not
// throw: the jobs may wait for what it gives them. Whatever the bar or the
// pointer upkeep throws (the end of a run whose input script is used up,
// which comes with a read of the clock) is kept in `thrown` for the caller
// to pass on once the save is finished: the workers are always waited for,
// and from then on nothing more is drawn.
template <std::size_t N, typename Meanwhile>
bool run_workers(const std::array<std::function<bool()>, N>& jobs, WorkerReports& reports, ProgressBox& box,
                 Meanwhile&& meanwhile, std::exception_ptr& thrown) {
    static_assert(std::is_nothrow_invocable_v<Meanwhile>);
    std::array<bool, N> ok{};
    std::vector<std::thread> threads;
    threads.reserve(N);
    std::vector<std::size_t> in_place;
    for (std::size_t k = 0; k < N; ++k) {
        try {
            threads.emplace_back([&jobs, &ok, &reports, k] {
                ok[k] = jobs[k]();
                reports.finish();
            });
        } catch (const std::system_error&) {
            in_place.push_back(k);
        }
    }
    meanwhile();
    for (const std::size_t k : in_place) {
        ok[k] = jobs[k]();
        reports.finish();
    }
    std::vector<int32_t> shown;
    for (bool all = false; !all;) {
        {
            std::unique_lock<std::mutex> hold(reports.lock);
            reports.news.wait_for(hold, std::chrono::milliseconds(5),
                                  [&reports] { return !reports.chunks.empty() || reports.finished == N; });
            shown.swap(reports.chunks);
            all = reports.finished == N;
        }
        if (!thrown) {
            try {
                for (const int32_t bytes : shown) box.advance(bytes);
                pointer_upkeep_seam->keep_alive();
            } catch (...) {
                thrown = std::current_exception();
            }
        }
        shown.clear();
    }
    for (std::thread& t : threads) t.join();
    return std::all_of(ok.begin(), ok.end(), [](bool b) { return b; });
}

int save_copies() {
    std::vector<uint8_t> sve;
    if (!read_whole_file(slot_file_name(SlotFile::SavedGame), sve, saved_game_bytes() + 1) ||
        sve.size() != saved_game_bytes())
        return SLOT_COPY_FILE_FAILED;
    return write_save_unit(sve, save_stamp_offset());
}

int read_copies(std::array<std::vector<uint8_t>, 3>& files) {
    std::array<SaveStamp, 3> stamps{};
    return read_slot_copies(files, stamps);
}

// All three copies are read and expanded (the bar moving per chunk) before
// any temporary file is replaced, so a damaged copy leaves them as they were.
int load_copies() {
    const auto pairs = copy_pairs();
    std::array<std::vector<uint8_t>, 3> copies;
    int64_t total = SAVE_FILE_SHARE;
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        if (!read_whole_file(pairs[k].copy, copies[k], SLOT_COPY_MAX_LENGTH) || copies[k].size() < 4)
            return SLOT_COPY_DAMAGED;
        total += std::max<int32_t>(get_int32(copies[k].data()), 0);
    }
    ProgressBox box;
    box.open("Loading", total);
    const SlotChunkDone advance = [&box](int32_t bytes) { box.advance(bytes); };
    std::array<std::vector<uint8_t>, 3> files;
    // The loaded game says how long each file is (its match days, its
    // history option): a copy that gives less lost its history.
    const std::array<int64_t, 3> lengths = temp_file_bytes();
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        if (!unpack_slot_copy(copies[k], files[k], nullptr, advance)) return SLOT_COPY_DAMAGED;
        if (static_cast<int64_t>(files[k].size()) < lengths[k]) return SLOT_COPY_DAMAGED;
    }
    for (std::size_t k = 0; k < pairs.size(); ++k)
        if (!replace_file(pairs[k].temp, files[k])) return SLOT_COPY_FILE_FAILED;
    return SLOT_COPY_OK;
}

bool slot_in_range() { return current_save_number() >= 0 && current_save_number() < USER_FILE_NUMBERS; }

}  // namespace

int read_slot_copies(std::array<std::vector<uint8_t>, 3>& files, std::array<SaveStamp, 3>& stamps) {
    if (!slot_in_range()) return SLOT_COPY_FILE_FAILED;
    const auto pairs = copy_pairs();
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        std::vector<uint8_t> copy;
        if (!read_whole_file(pairs[k].copy, copy, SLOT_COPY_MAX_LENGTH)) return SLOT_COPY_DAMAGED;
        if (!unpack_slot_copy(copy, files[k], &stamps[k])) return SLOT_COPY_DAMAGED;
    }
    return SLOT_COPY_OK;
}

namespace {

// The four files swapped in, in order; a file already moved is passed
// over. True when every one is in place.
bool move_unit_in(const std::array<std::string, 4>& names, std::array<Moved, 4>& moved) {
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (moved[k] != Moved::No) continue;
        moved[k] = swap_into_place(names[k]);
        if (moved[k] == Moved::No) return false;
    }
    return true;
}

// The files moved put back, the last first, so that a .sve put back never
// stands beside copies of the new save alone. True when all went back.
bool move_unit_back(const std::array<std::string, 4>& names, std::array<Moved, 4>& moved) {
    for (std::size_t k = names.size(); k-- > 0;) {
        if (!move_back(names[k], moved[k])) return false;
        moved[k] = Moved::No;
    }
    return true;
}

// The body of `write_save_unit`; what the bar or the pointer upkeep threw
// while the workers ran is left in `thrown`.
int write_unit(std::vector<uint8_t>& sve, std::size_t stamp_at, std::exception_ptr& thrown) {
    if (!slot_in_range() || stamp_at > sve.size() || sve.size() - stamp_at < 8) return SAVE_UNIT_UNCHANGED;
    // A slot left mixed by a save stopped in its swaps is made whole first,
    // so that this save's writing over the temporaries cannot take the files
    // it still needs; when it cannot be, nothing is touched.
    if (finish_interrupted_save() == SlotRecovery::Failed) return SAVE_UNIT_UNCHANGED;
    std::array<MappedFile, 3> maps;
    std::array<std::span<const uint8_t>, 3> files;
    if (!map_temp_files(maps, files)) return SAVE_UNIT_UNCHANGED;
    pointer_upkeep_seam->keep_alive();

    int64_t total = SAVE_FILE_SHARE;
    for (const auto& f : files) total += static_cast<int64_t>(f.size());
    ProgressBox box;
    box.open("Saving", total);

    // Every file of the unit is written whole and synced under its temporary
    // name before any of them takes the place of the old one. The slot in
    // place is whole, so its temporaries are no longer needed: a save that
    // fails before its swaps removes them.
    const std::array<std::string, 4> names = unit_names();
    std::array<UnitFile, 4> unit;
    auto give_up = [&names, &unit] {
        for (UnitFile& f : unit) f.close();
        for (const std::string& n : names) {
            const std::filesystem::path temp = platform::dos_host_path(replacement_name_of(n));
            if (!temp.empty()) save_disc_seam->unlink(temp.c_str());
        }
        return SAVE_UNIT_UNCHANGED;
    };
    for (std::size_t k = 0; k < names.size(); ++k)
        if (!unit[k].open(replacement_name_of(names[k]))) return give_up();
    // One worker per file packs, writes and syncs it; one more syncs the
    // directory, which from here on holds every temporary's name. The copies
    // are packed while this thread works out the stamp that all four carry;
    // the workers only report their chunks: the bar and the pointer upkeep
    // stay on this thread.
    const std::filesystem::path directory = host_directory_of(names[0]);
    WorkerReports reports;
    std::array<std::vector<uint8_t>, 3> copies;
    const std::array<std::function<bool()>, 5> jobs = {
        [&] {
            reports.wait_for_stamp();
            return unit[0].write_and_sync(sve);
        },
        [&] { return pack_write_and_sync(files[0], copies[0], unit[1], reports); },
        [&] { return pack_write_and_sync(files[1], copies[1], unit[2], reports); },
        [&] { return pack_write_and_sync(files[2], copies[2], unit[3], reports); },
        [&directory] { return sync_directory(directory); },
    };
    const auto stamp_the_save = [&]() noexcept {
        const SaveStamp stamp = compute_save_stamp(sve, stamp_at, files);
        for (int i = 0; i < 8; ++i)
            sve[stamp_at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(stamp >> (8 * i));
        reports.give_stamp(stamp);
    };
    if (!run_workers(jobs, reports, box, stamp_the_save, thrown)) return give_up();
    bool closed = true;
    for (UnitFile& f : unit) closed = f.close() && closed;
    if (!closed) return give_up();
    // From the first swap on, the new unit is the slot: what a stop leaves
    // half-swapped, finish_interrupted_save completes. A swap keeps the old
    // file under the temporary name, for the next save to write over. A swap
    // that fails is tried once more; when the unit still cannot go in
    // whole, what went in is put back, so the answer says what the slot
    // holds: the old game, or (when neither way works) the new one half in
    // place, which the next load or save completes.
    std::array<Moved, 4> moved{};
    if (!move_unit_in(names, moved) && !move_unit_in(names, moved)) {
        if (!move_unit_back(names, moved)) return SAVE_UNIT_UNFINISHED;
        sync_directory(directory);
        return SAVE_UNIT_UNCHANGED;
    }
    // Every file is the new game's now: a failed sync cannot be undone, and
    // the slot is not known to be on the disc.
    return sync_directory(directory) ? SAVE_UNIT_SAVED : SAVE_UNIT_UNCONFIRMED;
}

}  // namespace

int write_save_unit(std::vector<uint8_t>& sve, std::size_t stamp_at) {
    std::exception_ptr thrown;
    const int result = write_unit(sve, stamp_at, thrown);
    if (thrown) std::rethrow_exception(thrown);
    return result;
}

SlotRecovery finish_interrupted_save() {
    if (!slot_in_range()) return SlotRecovery::Whole;
    const std::array<std::string, 4> names = unit_names();
    bool unreadable = false;
    std::array<SaveStamp, 4> in_place{};
    for (std::size_t k = 0; k < names.size(); ++k) in_place[k] = stamp_in_file(names[k], k == 0, unreadable);
    // A file that is there but cannot be read may be the one that tells a
    // half-swapped slot: its temporaries stay untouched.
    if (unreadable) return SlotRecovery::Failed;
    if (std::all_of(in_place.begin(), in_place.end(), [&](SaveStamp s) { return s == in_place[0]; }))
        return SlotRecovery::Whole;
    std::array<SaveStamp, 4> waiting{};
    for (std::size_t k = 0; k < names.size(); ++k)
        waiting[k] = stamp_in_file(replacement_name_of(names[k]), k == 0, unreadable);
    if (unreadable) return SlotRecovery::Failed;
    // The slot holds files of two saves. A save is taken whole when every
    // one of its four files is either in place or waiting under its
    // temporary name; the one the .sve in place belongs to comes first.
    for (const SaveStamp s : in_place) {
        if (s == NO_SAVE_STAMP) continue;
        bool whole = true;
        for (std::size_t k = 0; k < names.size(); ++k) whole = whole && (in_place[k] == s || waiting[k] == s);
        if (!whole) continue;
        // A swap that fails leaves each file in place or waiting, as
        // before: the next try can still complete the save.
        for (std::size_t k = 0; k < names.size(); ++k)
            if (in_place[k] != s && swap_into_place(names[k]) == Moved::No) return SlotRecovery::Failed;
        return sync_directory_of(names[0]) ? SlotRecovery::Completed : SlotRecovery::Failed;
    }
    return SlotRecovery::NoWholeSave;
}

int copy_slot_files(int direction) {
    if (!slot_in_range()) return SLOT_COPY_FILE_FAILED;
    return direction == SLOT_COPY_SAVE ? save_copies() : load_copies();
}

int check_slot_copies() {
    if (!slot_in_range()) return SLOT_COPY_FILE_FAILED;
    std::array<std::vector<uint8_t>, 3> files;
    return read_copies(files);
}

}  // namespace vlm2
