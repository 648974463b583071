// What the end-to-end tests share: running a program (with arguments) on
// the headless host over a game directory with an input script, and
// writing a script from the scripts folder with the key that skips the
// intro in front of it.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vlm2::e2e {

// Runs `program` with `args` on the headless host over `game` (which it
// fills from the shipped data when empty; an empty path leaves VLM2_DIR
// unset, so the program takes its default game directory) with the input
// script `script`, its standard output into `output` and its standard
// error into `errors` when they are named; its exit code, or -1 when it did not end by itself.
// Its peak resident memory in kilobytes goes to `peak_kb` when given.
inline int run_headless(const char* program, const std::vector<std::string>& args, const std::filesystem::path& game,
                        const std::filesystem::path& script, const std::filesystem::path& output = {},
                        const std::filesystem::path& errors = {}, long* peak_kb = nullptr) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("VLM2_HOST", "headless", 1);
        if (game.empty())
            unsetenv("VLM2_DIR");
        else
            setenv("VLM2_DIR", game.c_str(), 1);
        setenv("VLM2_INPUT", script.c_str(), 1);
        unsetenv("VLM2_SNAPSHOT");
        if (!output.empty()) {
            const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0) _exit(126);
            close(fd);
        }
        if (!errors.empty()) {
            const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(126);
            close(fd);
        }
        execv(program, argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    const bool waited = pid > 0 && wait4(pid, &status, 0, &usage) == pid;
    if (peak_kb) *peak_kb = usage.ru_maxrss;
    if (!waited || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

inline int run_headless(const char* program, const std::filesystem::path& game, const std::filesystem::path& script) {
    return run_headless(program, {}, game, script);
}

// Writes the script `text` to `out` after a key at time 0 that skips the
// intro (held until the intro flushes its input).
inline void write_text_skipping_intro(const std::string& text, const std::filesystem::path& out) {
    std::ofstream(out, std::ios::binary) << "key esc   # skips the intro\n" << text;
}

// Writes the script `name` of `scripts` to `out` the same way.
inline void write_script_skipping_intro(const std::filesystem::path& scripts, const char* name,
                                        const std::filesystem::path& out) {
    std::ifstream in(scripts / name, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    write_text_skipping_intro(text, out);
}

}  // namespace vlm2::e2e
