// What a save's files cost the file system alone, without the game: four
// files of an English mid-season save's sizes (the .sve and its three packed
// copies) written and made durable in a scratch directory of /tmp (or of
// VLM2_SYNC_DIR), by
// - the earlier way: fresh temporaries, synced side by side, the directory
//   synced, renamed over the old files, the directory synced again;
// - the save's way: written over the temporaries the save before left,
//   synced side by side with the directory, swapped into place, the
//   directory synced again;
// - the same with fdatasync for the four files (the save keeps fsync: the
//   copies' lengths change from save to save, so their metadata goes to the
//   journal whichever sync is used);
// - four files written over in place and synced: no rename, so not safe
//   from a stop half-way, the floor that no safe save gets below;
// - one sync of a directory with nothing to write: the disc's flush alone.
// The figures are milliseconds of wall time per save.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::array<std::size_t, 4> SIZES = {1'347'636, 56'527, 739, 242'192};
constexpr std::array<const char*, 4> NAMES = {"vlme0001.sve", "vlme0001.phs", "vlme0001.ths", "vlme0001.mch"};

class Scratch {
public:
    Scratch() {
        const char* root = std::getenv("VLM2_SYNC_DIR");
        std::string pattern = std::string(root != nullptr ? root : "/tmp") + "/vlm2-syncs-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
        bytes_.resize(SIZES[0]);
        for (std::size_t i = 0; i < bytes_.size(); ++i) bytes_[i] = static_cast<char>(i * 131 + i / 4096);
    }
    ~Scratch() {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    bool ok() const { return !dir_.empty(); }
    std::string path(std::size_t k, bool temporary) const {
        std::string p = (dir_ / NAMES[k]).string();
        if (temporary) p.back() = '~';
        return p;
    }
    // Writes file k under its name or its temporary's; `flags` say how it is
    // opened. Returns the open descriptor, -1 on failure.
    int write(std::size_t k, bool temporary, int flags) {
        ++bytes_[0];  // every save differs from the one before
        const int fd = ::open(path(k, temporary).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0666);
        if (fd < 0) return -1;
        if (::pwrite(fd, bytes_.data(), SIZES[k], 0) != static_cast<ssize_t>(SIZES[k]) ||
            ::ftruncate(fd, static_cast<off_t>(SIZES[k])) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
    bool sync_directory() const {
        const int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        const bool synced = ::fsync(fd) == 0;
        ::close(fd);
        return synced;
    }
    // Syncs the files (and the directory too when asked) side by side and
    // closes them.
    bool sync_all(const std::array<int, 4>& fds, bool with_directory, bool data_only = false) const {
        std::array<bool, 5> synced{};
        std::vector<std::thread> threads;
        auto sync = [data_only](int fd) { return (data_only ? ::fdatasync(fd) : ::fsync(fd)) == 0; };
        for (std::size_t k = 1; k < fds.size(); ++k)
            threads.emplace_back([&synced, &fds, &sync, k] { synced[k] = sync(fds[k]); });
        if (with_directory) threads.emplace_back([this, &synced] { synced[4] = sync_directory(); });
        synced[0] = sync(fds[0]);
        for (std::thread& t : threads) t.join();
        bool ok = true;
        for (std::size_t k = 0; k < fds.size(); ++k) ok = ::close(fds[k]) == 0 && synced[k] && ok;
        return ok && (!with_directory || synced[4]);
    }

private:
    fs::path dir_;
    std::vector<char> bytes_;
};

enum class Way { Earlier, Swaps, SwapsDataSync, InPlace, DirectoryOnly };

bool save_once(Scratch& s, Way way) {
    std::array<int, 4> fds{};
    switch (way) {
        case Way::Earlier:
            for (std::size_t k = 0; k < fds.size(); ++k)
                if ((fds[k] = s.write(k, true, O_TRUNC)) < 0) return false;
            if (!s.sync_all(fds, false) || !s.sync_directory()) return false;
            for (std::size_t k = 0; k < fds.size(); ++k)
                if (::rename(s.path(k, true).c_str(), s.path(k, false).c_str()) != 0) return false;
            return s.sync_directory();
        case Way::Swaps:
        case Way::SwapsDataSync:
            for (std::size_t k = 0; k < fds.size(); ++k)
                if ((fds[k] = s.write(k, true, 0)) < 0) return false;
            if (!s.sync_all(fds, true, way == Way::SwapsDataSync)) return false;
            for (std::size_t k = 0; k < fds.size(); ++k)
                if (::renameat2(AT_FDCWD, s.path(k, true).c_str(), AT_FDCWD, s.path(k, false).c_str(),
                                RENAME_EXCHANGE) != 0)
                    return false;
            return s.sync_directory();
        case Way::InPlace:
            for (std::size_t k = 0; k < fds.size(); ++k)
                if ((fds[k] = s.write(k, false, 0)) < 0) return false;
            return s.sync_all(fds, false);
        case Way::DirectoryOnly:
            return s.sync_directory();
    }
    return false;
}

void saves(benchmark::State& state, Way way) {
    Scratch s;
    if (!s.ok()) {
        state.SkipWithError("no scratch directory");
        return;
    }
    // The slot as a save before leaves it: the four files in place and, for
    // the swaps, the four before them under the temporary names.
    for (std::size_t k = 0; k < SIZES.size(); ++k)
        for (const bool temporary : {false, true}) {
            const int fd = s.write(k, temporary, O_TRUNC);
            if (fd < 0 || ::fsync(fd) != 0 || ::close(fd) != 0) {
                state.SkipWithError("cannot write the first files");
                return;
            }
        }
    if (way == Way::Earlier)
        for (std::size_t k = 0; k < SIZES.size(); ++k) ::unlink(s.path(k, true).c_str());
    s.sync_directory();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!save_once(s, way)) {
            state.SkipWithError(std::strerror(errno));
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

constexpr int ROUNDS = 30;
BENCHMARK_CAPTURE(saves, earlier_renames, Way::Earlier)
    ->Iterations(ROUNDS)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(saves, swaps, Way::Swaps)->Iterations(ROUNDS)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(saves, swaps_data_sync, Way::SwapsDataSync)
    ->Iterations(ROUNDS)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(saves, in_place_floor, Way::InPlace)
    ->Iterations(ROUNDS)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(saves, directory_sync_only, Way::DirectoryOnly)
    ->Iterations(ROUNDS)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
