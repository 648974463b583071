// What the fuzz targets share: files served from memory (the input as one
// file, the edition's data for the rest), read once and kept, so that an
// execution never goes to the disk for the data it does not change.
#pragma once

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vlm2::fuzz {

// A stdio stream over bytes (an empty one for no bytes: fmemopen refuses a
// zero length). The bytes must outlive the stream.
inline std::FILE* memory_file(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return std::fopen("/dev/null", "rb");
    return fmemopen(const_cast<uint8_t*>(bytes.data()), bytes.size(), "rb");
}

// A data file's name as the game asks for it ("music\\music1.wav") in the
// form the cache keys it by: lower case, forward slashes.
inline std::string file_key(std::string_view name) {
    std::string key(name);
    for (char& c : key) c = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

// Every file of the edition's data directory (VLM2_FUZZ_GAME_DIR, which
// scripts/run-fuzz sets), read once; empty when it is not set.
struct DataFiles {
    std::filesystem::path dir;
    std::map<std::string, std::vector<uint8_t>> files;  // by file_key of the relative path
};

inline const DataFiles& data_files() {
    static const DataFiles data = [] {
        DataFiles d;
        const char* dir = std::getenv("VLM2_FUZZ_GAME_DIR");
        if (!dir || !std::filesystem::is_directory(dir)) return d;
        d.dir = dir;
        for (const auto& e : std::filesystem::recursive_directory_iterator(d.dir)) {
            if (!e.is_regular_file()) continue;
            std::ifstream in(e.path(), std::ios::binary);
            d.files[file_key(std::filesystem::relative(e.path(), d.dir).generic_string())] =
                std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        }
        return d;
    }();
    return data;
}

// The data's file under `key`, or null when the data has none.
inline const std::vector<uint8_t>* data_file(const std::string& key) {
    const auto& files = data_files().files;
    const auto it = files.find(key);
    return it == files.end() ? nullptr : &it->second;
}

}  // namespace vlm2::fuzz
