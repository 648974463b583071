// How the setup code opens the game's data files for reading.
//
// Every whole-file read goes through one replaceable opener (a seam), so the
// loaders work over the platform layer's DOS file services in the game and
// over a plain host directory in the tools and tests.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string_view>
#include <utility>

#include "common/seam.h"

namespace vlm2 {

// Opens a data file by its DOS name, for binary reading or (the creator)
// writing; null when it cannot.
class DataFileOpener {
public:
    virtual ~DataFileOpener() = default;
    virtual std::FILE* open(std::string_view name) = 0;
};
// Every whole-file read opens through this one (the DOS services, "rb").
extern Seam<DataFileOpener> file_opener_seam;
// The saved games and the slot copies, in both directions, create (or cut to
// nothing) the files they write through this one (the DOS services, "wb"),
// so a test can stand in a disc that is full or cannot be written.
extern Seam<DataFileOpener> file_creator_seam;
// The DOS services of each.
DataFileOpener& dos_file_opener();
DataFileOpener& dos_file_creator();

// Opens `name` with the opener in use.
std::FILE* open_data_file(std::string_view name);
// Creates `name` with the creator in use.
std::FILE* create_data_file(std::string_view name);

// An opener or creator as a function (for tools and tests).
using FileOpener = std::function<std::FILE*(std::string_view name)>;
using FileCreator = FileOpener;

// An opener for files under `dir`, by relative DOS name ("\\" or "/"
// between names, matched without regard to case). Absolute names, drives
// and ".." are refused, so a name read from data cannot reach outside it.
FileOpener directory_opener(std::filesystem::path dir);

// Installs a function in a seam for as long as the scope lasts, then puts
// back what was there (an empty function stands for the DOS services).
class ScopedFileFunction {
public:
    ScopedFileFunction(Seam<DataFileOpener>& seam, FileOpener function);
    ScopedFileFunction(const ScopedFileFunction&) = delete;
    ScopedFileFunction& operator=(const ScopedFileFunction&) = delete;

private:
    class Adapter final : public DataFileOpener {
    public:
        explicit Adapter(FileOpener function) : function_(std::move(function)) {}
        std::FILE* open(std::string_view name) override { return function_(name); }

    private:
        FileOpener function_;
    };
    Adapter adapter_;
    ScopedSeam<DataFileOpener> scope_;
};

// The opener (reading) and the creator (writing) as scoped functions.
class ScopedFileOpener : public ScopedFileFunction {
public:
    explicit ScopedFileOpener(FileOpener opener) : ScopedFileFunction(file_opener_seam, std::move(opener)) {}
};
class ScopedFileCreator : public ScopedFileFunction {
public:
    explicit ScopedFileCreator(FileCreator creator) : ScopedFileFunction(file_creator_seam, std::move(creator)) {}
};

}  // namespace vlm2
