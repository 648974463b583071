// Speech generation. espeak-ng and sox are started with argument vectors
// through posix_spawnp (no shell), the words are handed over in a file so no
// text can be taken for an option, and sox runs with -R so its output repeats.
// Results are cached by a hash of the voice and words, so the three editions
// speak each line once.
#include "speech.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

extern char** environ;

namespace vlm2::media {

namespace fs = std::filesystem;

namespace {

struct Folder {
    const char* name;
    const char* file_prefix;
    int first;
    int count;
    const char* voice;  // espeak-ng voice
    const char* pitch;
};

// Each folder speaks with its own fixed voice.
constexpr Folder FOLDERS[] = {
    {"A", "A", 1, 14, "en-gb", "45"},
    {"B", "B", 15, 7, "en-gb+f3", "50"},
    {"C", "C", 22, 9, "en-gb-x-gbclan", "45"},
    {"D", "D", 31, 84, "en-gb-x-rp+m3", "35"},
    {"E", "E", 115, 29, "en-gb-scotland", "45"},
    {"F1", "F", 144, 11, "en-gb+m1", "55"},
    {"F2", "F", 155, 11, "en-gb+m2", "35"},
    {"F3", "F", 166, 11, "en-gb-x-rp+m4", "50"},
    {"F4", "F", 177, 11, "en-gb+m5", "60"},
    {"F5", "F", 188, 11, "en-us+m2", "45"},
};

const Folder& folder_of(int n) {
    for (const Folder& f : FOLDERS)
        if (n >= f.first && n < f.first + f.count) return f;
    return FOLDERS[0];
}

std::uint64_t fnv1a(const std::string& s) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

pid_t spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Keep the tools quiet; their diagnostics would only clutter the build.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

struct Job {
    const SpeechLine* line;
    fs::path words_file, raw_wav, tmp_out, cached;
    int stage = 0;  // 0 not started, 1 speaking, 2 converting, 3 done
    pid_t pid = -1;
};

}  // namespace

std::string speech_game_name(int n) {
    const Folder& f = folder_of(n);
    return std::string("SPEECH_E\\") + f.name + "\\" + f.file_prefix + std::to_string(n - f.first + 1) + ".WAV";
}

std::string stored_path(const std::string& game_name) {
    std::string s;
    for (char c : game_name)
        s.push_back(c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return s;
}

bool read_speech_lines(const fs::path& file, std::vector<SpeechLine>& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    std::map<std::string, int> known;
    for (int n = 1; n <= SPEECH_SAMPLES; ++n) known[stored_path(speech_game_name(n))] = n;
    std::vector<bool> seen(SPEECH_SAMPLES + 1, false);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const auto tab = line.find('\t');
        if (tab == std::string::npos) {
            error = file.string() + ":" + std::to_string(number) + ": no tab between path and words";
            return false;
        }
        // The path may be written with one or two backslashes per separator.
        std::string path = line.substr(0, tab);
        std::string collapsed;
        for (char c : path)
            if (!(c == '\\' && !collapsed.empty() && collapsed.back() == '\\')) collapsed.push_back(c);
        const auto it = known.find(stored_path(collapsed));
        if (it == known.end()) {
            error = file.string() + ":" + std::to_string(number) + ": \"" + path + "\" is not a speech sample name";
            return false;
        }
        std::string words = line.substr(tab + 1);
        for (char& c : words)
            if (static_cast<unsigned char>(c) < 32) c = ' ';
        if (words.find_first_not_of(' ') == std::string::npos) {
            error = file.string() + ":" + std::to_string(number) + ": no words";
            return false;
        }
        if (seen[it->second]) {
            error = file.string() + ":" + std::to_string(number) + ": \"" + path + "\" is given twice";
            return false;
        }
        seen[it->second] = true;
        out.push_back({it->second, words});
    }
    return true;
}

bool build_speech(const std::vector<SpeechLine>& lines, const fs::path& out_dir, const fs::path& cache_dir,
                  std::string& error) {
    std::error_code ec;
    fs::create_directories(cache_dir, ec);
    // The editions are built side by side: the first to take the lock speaks
    // the lines, the others then find them in the cache.
    const int lock = open((cache_dir / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock >= 0) flock(lock, LOCK_EX);
    struct Unlock {
        int fd;
        ~Unlock() {
            if (fd >= 0) close(fd);  // closing releases the lock
        }
    } unlock{lock};
    std::vector<Job> jobs;
    for (const SpeechLine& l : lines) {
        const Folder& f = folder_of(l.sample);
        Job j;
        j.line = &l;
        const std::string key = std::string(f.voice) + "|" + f.pitch + "|165|gain-1|" + l.words;
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fnv1a(key)));
        const std::string tag = std::string(hex) + "-" + std::to_string(getpid());
        j.cached = cache_dir / (std::string(hex) + ".wav");
        j.words_file = cache_dir / (tag + ".txt");
        j.raw_wav = cache_dir / (tag + "-16.wav");
        j.tmp_out = cache_dir / (tag + "-8.wav");
        if (fs::exists(j.cached)) j.stage = 3;
        jobs.push_back(j);
    }
    // A few speakers at a time: the build machine is shared.
    constexpr int PARALLEL = 4;
    std::map<pid_t, Job*> running;
    std::size_t next = 0;
    bool ok = true;
    for (;;) {
        while (ok && running.size() < PARALLEL && next < jobs.size()) {
            Job& j = jobs[next++];
            if (j.stage == 3) continue;
            {
                std::ofstream w(j.words_file, std::ios::binary);
                w << j.line->words << "\n";
            }
            const Folder& f = folder_of(j.line->sample);
            j.pid = spawn({"espeak-ng", "-v", f.voice, "-p", f.pitch, "-s", "165", "-w", j.raw_wav.string(), "-f",
                           j.words_file.string()});
            if (j.pid < 0) {
                error = "cannot start espeak-ng";
                ok = false;
                break;
            }
            j.stage = 1;
            running[j.pid] = &j;
        }
        if (running.empty()) break;
        int status = 0;
        const pid_t done = waitpid(-1, &status, 0);
        if (done < 0) break;
        const auto it = running.find(done);
        if (it == running.end()) continue;
        Job& j = *it->second;
        running.erase(it);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            error = std::string(j.stage == 1 ? "espeak-ng" : "sox") + " failed on " + speech_game_name(j.line->sample);
            ok = false;
            continue;
        }
        if (j.stage == 1 && ok) {
            // Normalised to 1 dB below full scale, so every voice is as loud and
            // the dither never clips.
            j.pid = spawn({"sox", "-R", "-V1", j.raw_wav.string(), "-r", "22050", "-c", "1", "-b", "8", "-e",
                           "unsigned-integer", j.tmp_out.string(), "gain", "-n", "-1"});
            if (j.pid < 0) {
                error = "cannot start sox";
                ok = false;
                continue;
            }
            j.stage = 2;
            running[j.pid] = &j;
        } else if (j.stage == 2) {
            fs::rename(j.tmp_out, j.cached, ec);  // atomic: editions built side by side share the cache
            j.stage = 3;
        }
    }
    for (Job& j : jobs) {
        fs::remove(j.words_file, ec);
        fs::remove(j.raw_wav, ec);
        fs::remove(j.tmp_out, ec);
    }
    if (!ok) return false;
    for (const Job& j : jobs) {
        const fs::path dest = out_dir / stored_path(speech_game_name(j.line->sample));
        fs::create_directories(dest.parent_path(), ec);
        fs::copy_file(j.cached, dest, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            error = "cannot write " + dest.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace vlm2::media
