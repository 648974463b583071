// How the setup code opens the game's data files for reading.
//
// Every whole-file read goes through one replaceable opener, so the loaders
// work over the platform layer's DOS file services in the game and over a
// plain host directory in the tools and tests.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string_view>

namespace vlm2 {

// Opens a data file by its DOS name for binary reading; null when it cannot.
using FileOpener = std::function<std::FILE*(std::string_view name)>;
// Creates (or cuts to nothing) a file by its DOS name for binary writing;
// null when it cannot.
using FileCreator = std::function<std::FILE*(std::string_view name)>;

// Opens `name` with the current opener (the DOS services by default).
std::FILE* open_data_file(std::string_view name);

// Replaces the opener; an empty function puts the default back.
void set_file_opener(FileOpener opener);

// Creates `name` with the current creator (the DOS services by default). The
// saved games and the slot copies, in both directions, write through it, so
// a test can stand in a disc that is full or cannot be written.
std::FILE* create_data_file(std::string_view name);

// Makes `creator` current for its lifetime, then puts the previous one back.
class ScopedFileCreator {
public:
    explicit ScopedFileCreator(FileCreator creator);
    ~ScopedFileCreator();
    ScopedFileCreator(const ScopedFileCreator&) = delete;
    ScopedFileCreator& operator=(const ScopedFileCreator&) = delete;

private:
    FileCreator previous_;
};

// An opener for files under `dir`, by relative DOS name ("\\" or "/"
// between names, matched without regard to case). Absolute names, drives
// and ".." are refused, so a name read from data cannot reach outside it.
FileOpener directory_opener(std::filesystem::path dir);

// Makes the directory opener current for its lifetime, then puts the
// previous opener back (for tools and tests).
class ScopedFileOpener {
public:
    explicit ScopedFileOpener(FileOpener opener);
    ~ScopedFileOpener();
    ScopedFileOpener(const ScopedFileOpener&) = delete;
    ScopedFileOpener& operator=(const ScopedFileOpener&) = delete;

private:
    FileOpener previous_;
};

}  // namespace vlm2
